/*
 * Fills a deck's localized data with the cards of the selected language. Execute builds the path
 * from the language code, checks it, parses the file and ends in either NotifySuccess or
 * NotifyFail. IsValid has to hold beforehand, since Execute uses the deck and its localized data
 * without null tests.
 */
#include "game/content/deckassets/load_cards_from_disk_command.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_common_data_xml_deserializer.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/deck_localized_data_xml_deserializer.h"
#include "game/content/decks/game_data.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

using Engine::Path;

LoadCardsFromDiskCommand::LoadCardsFromDiskCommand(std::shared_ptr<DeckData> deck)
    : deckData(std::move(deck)) {
    // A null deck leaves the id empty, which IsValid refuses.
    if (deckData) deckId = deckData->deckId();
}

bool LoadCardsFromDiskCommand::IsValid() {
    return !deckId.empty() && deckData && deckData->GetLocalizedData("") != nullptr;
}

void LoadCardsFromDiskCommand::Execute() {
    const std::string code =
        LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
    const std::string language = code + LoadDeckDataFromDiskCommand::DIR_LANG_SUFFIX;
    // Used only in log messages; the file that is tested and read is the checked path below. For
    // code "en" it ends in "en.lproj/Cards.strings".
    const std::string plain = Path::Combine(
        Path::Combine(Path::Combine(Engine::Application::PersistentDataPath(), deckId), language),
        LoadDeckDataFromDiskCommand::FILE_CARDS_STRINGS);
    // The id names a folder: one that leads out of the data folder is
    // treated as missing.
    auto checked = DeckPaths::InDeckFolder(
        deckId, {language, LoadDeckDataFromDiskCommand::FILE_CARDS_STRINGS});
    if (!checked || !Engine::File::Exists(*checked)) {
        Engine::Debug::LogError("Can't find cards file " + plain);
        NotifyFail();
        return;
    }
    auto localized = deckData->GetLocalizedData(code);
    try {
        // The parser gets the deck's own data, not a copy, and nothing here takes back cards added
        // before an error.
        DeckLocalizedDataXMLDeserializer().DeserializeCards(*checked, *localized);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Error when parsing " + plain + " [" + e.what() + "]");
        NotifyFail();
        return;
    }
    // Outside the try block, so an exception from a listener is not logged as a parse error and
    // followed by a second report.
    NotifySuccess();
}

}  // namespace Charadix
