/*
 * Loads a deck's "data.json" into the deck and writes one from it. Loading fills a scratch
 * DeckData, strips what the deck's folder may not hold, and only then merges it, so a file that
 * fails to parse leaves the deck unchanged. The load command reports success even then; read()
 * tells whether the merge happened. Saving completes the deck's language list before it writes.
 */
#include "game/content/deckfiles/deck_config_json_commands.h"

#include <algorithm>
#include <exception>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/files.h"
#include "game/content/deckfiles/deck_data_json.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

void LoadDeckConfigAsJsonCommand::KeepOnlyWhatTheFolderHolds(DeckData& parsed) const {
    // The folder comes from path, so path must be set even when parsedAhead supplies the content.
    const std::string folder = Engine::Path::GetDirectoryName(path);
    const auto inside = [&](std::string& file, const char* key) {
        // An empty value names no file and passes without a warning.
        if (file.empty() || DeckPaths::LexicallyInside(folder, file)) return;
        Engine::Debug::LogWarning(path + ": \"" + key +
                                  "\" names a file outside the deck; left out");
        file.clear();
    };
    inside(parsed.backTexturePath, "backTexturePath");
    inside(parsed.bannerTexturePath, "bannerTexturePath");
    // The accepted languages are gathered in a new list, in their old order; null entries are
    // dropped without a warning.
    std::vector<LocalizedDeckDataPtr> kept;
    for (const LocalizedDeckDataPtr& language : parsed.serializedLocalizedDeckData) {
        if (!language) continue;
        // A code names a language folder: the allowed ones, as a folder
        // name of their own.
        const std::string lproj = language->language + LoadDeckDataFromDiskCommand::DIR_LANG_SUFFIX;
        if (language->language.empty() || !IsDeckLanguageAllowed(language->language) ||
            !DeckPaths::IsSingleComponent(lproj)) {
            Engine::Debug::LogWarning(path + ": a language that is not allowed is left out");
            continue;
        }
        // An overlay outside the folder costs the language only that path; the language itself
        // stays.
        inside(language->coverOverlayTexturePath, "coverOverlayTexturePath");
        inside(language->backOverlayTexturePath, "backOverlayTexturePath");
        kept.push_back(language);
    }
    parsed.serializedLocalizedDeckData = std::move(kept);
}

bool LoadDeckConfigAsJsonCommand::IsValid() {
    return !path.empty() && Engine::File::Exists(path);
}

Engine::OrderedJson LoadDeckConfigAsJsonCommand::ReadJson(const std::string& path) {
    std::string why;
    std::string text;
    // The limit is 16 * 2^20 = 16777216 bytes. A false return means larger than that, and becomes
    // an exception so that callers have one way to see a failure.
    if (!Engine::File::ReadOwnFile(path, kMaxBytes, text))
        throw Engine::IOException("the file is larger than a deck's data may be");
    Engine::OrderedJson json = Engine::OutsideJson::Parse(text, &why);
    // The parser reports bad text through a discarded value; throwing here carries its reason to
    // the log line in Execute.
    if (json.is_discarded()) throw Engine::FormatException(why);
    return json;
}

void LoadDeckConfigAsJsonCommand::Execute() {
    try {
        Engine::OrderedJson readHere;
        if (!parsedAhead) readHere = ReadJson(path);
        // Binds to whichever tree is in use without copying it; readHere is declared outside the
        // branch so that it lives long enough.
        const Engine::OrderedJson& json = parsedAhead ? *parsedAhead : readHere;
        auto parsed = std::make_shared<DeckData>(deckData->parentConfig);
        DeckDataJson::Read(json, *parsed);
        KeepOnlyWhatTheFolderHolds(*parsed);
        deckData->Merge(parsed);
        // Set only after the merge, so an exception in any step above leaves it false on a first
        // run.
        read_ = true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Loading " + path + " failed! " + e.what());
    }
    NotifySuccess();
}

// Execute replaces whatever is at the path, so this test is what keeps an existing file.
bool SaveDeckConfigAsJsonCommand::IsValid() {
    return deckData != nullptr && !Engine::File::Exists(path);
}

void SaveDeckConfigAsJsonCommand::Execute() {
    // A reference: the languages added below stay in the deck's list even when the write fails.
    auto& listed = deckData->serializedLocalizedDeckData;
    for (const auto& [code, language] : deckData->localizedDeckData) {
        if (!language || !IsDeckLanguageAllowed(language->language)) continue;
        // Compares pointers, not language codes: an entry counts as listed only when it is the
        // same object.
        if (std::find(listed.begin(), listed.end(), language) == listed.end())
            listed.push_back(language);
    }
    // Building the JSON text is inside the try too, so a failure there is logged and reported like
    // a write error.
    try {
        Engine::File::WriteAtomically(path, DeckDataJson::Write(*deckData).dump(),
                                      Engine::File::Flush::Batched);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can't save " + path + " " + e.what());
        NotifyFail();
        return;
    }
    NotifySuccess();
}

}  // namespace Charadix
