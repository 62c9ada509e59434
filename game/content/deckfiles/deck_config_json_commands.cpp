#include "game/content/deckfiles/deck_config_json_commands.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/errors.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/files.h"
#include "game/content/deckfiles/deck_data_json.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

bool LoadDeckConfigAsJsonCommand::IsValid() {
    return !path.empty() && Engine::File::Exists(path);
}

void LoadDeckConfigAsJsonCommand::Execute() {
    try {
        std::string why;
        const auto json = Engine::OutsideJson::Parse(Engine::File::ReadAllText(path), &why);
        if (json.is_discarded()) throw Engine::FormatException(why);
        auto parsed = std::make_shared<DeckData>(deckData->parentConfig);
        DeckDataJson::Read(json, *parsed);
        deckData->Merge(parsed);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Loading " + path + " failed! " + e.what());
    }
    NotifySuccess();
}

bool SaveDeckConfigAsJsonCommand::IsValid() {
    return deckData != nullptr && !Engine::File::Exists(path);
}

void SaveDeckConfigAsJsonCommand::Execute() {
    auto& listed = deckData->serializedLocalizedDeckData;
    for (const auto& [code, language] : deckData->localizedDeckData) {
        if (!language || !IsDeckLanguageAllowed(language->language)) continue;
        if (std::find(listed.begin(), listed.end(), language) == listed.end())
            listed.push_back(language);
    }
    try {
        Engine::File::WriteAtomically(path, DeckDataJson::Write(*deckData).dump());
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can't save " + path + " " + e.what());
        NotifyFail();
        return;
    }
    NotifySuccess();
}

}  // namespace Charadix
