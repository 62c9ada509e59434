#include "game/content/decks/deck_config_xml_deserializer.h"

#include <algorithm>
#include <utility>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/decks/plist_walk.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

using Engine::XmlWalker;

namespace {

constexpr std::string_view kDecksKey = "Decks";
constexpr std::string_view kNoDeckYet =
    "Error parsing deck config xml. No deck has been yet created!";

int ParseContentVersion(const std::string& text) {
    const auto parsed = Engine::Culture::Invariant().ParseInteger<int>(text);
    if (parsed.status == Engine::NumberParseStatus::Overflow)
        throw Engine::OverflowException("Value was either too large or too small for an Int32.");
    if (!parsed.ok()) throw Engine::FormatException("Input string was not in a correct format.");
    return parsed.value;
}

bool IsDecksText(const XmlWalker& walker) {
    return walker.nodeType() == XmlWalker::NodeType::Text && walker.value() == kDecksKey;
}

}  // namespace

DeckConfigXMLDeserializer::DeckFields DeckConfigXMLDeserializer::FieldFor(std::string_view key) {
    static constexpr std::pair<std::string_view, DeckFields> names[] = {
        {"DeckIdentifier", DeckFields::DeckIdentifier},
        {"MinimalAppVersion", DeckFields::MinimalAppVersion},
        {"ContentVersion", DeckFields::ContentVersion},
        {"AllowInstallingUntilDate", DeckFields::AllowInstallingUntilDate},
        {"DisplayAfterDate", DeckFields::DisplayAfterDate},
        {"AllowPlayingUntilDate", DeckFields::AllowPlayingUntilDate},
        {"ShowNewCardsStickerBeginDate", DeckFields::ShowNewCardsStickerBeginDate},
        {"StopDisplayingNewDate", DeckFields::StopDisplayingNewDate},
        {"DownloadContentsURL", DeckFields::DownloadContentsURL},
        {"SectionID", DeckFields::SectionID},
    };
    for (const auto& [name, field] : names)
        if (name == key) return field;
    return DeckFields::None;
}

SectionIds DeckConfigXMLDeserializer::ParseSectionId(std::string_view xmlReaderValue) {
    static constexpr std::pair<std::string_view, SectionIds> fixed[] = {
        {"new-decks", SectionIds::NewDecks},
        {"limited-decks", SectionIds::LimitedDecks},
        {"free-decks", SectionIds::FreeDecks},
        {"best-sellers", SectionIds::BestSellers},
        {"bundles-bonanza", SectionIds::BundleBonanza},
        {"hidden", SectionIds::Hidden},
    };
    for (const auto& [text, section] : fixed)
        if (text == xmlReaderValue) return section;
    const ContentSettings& settings = ContentSettings::Current();
    if (xmlReaderValue == settings.franchiseOneSection) return SectionIds::FranchiseOne;
    if (xmlReaderValue == settings.franchiseTwoSection) return SectionIds::FranchiseTwo;
    return SectionIds::None;
}

void DeckConfigXMLDeserializer::AssignFieldValue(DeckConfig& target, DeckFields field,
                                                 const std::string& value) const {
    using Engine::DateTime;
    switch (field) {
        case DeckFields::None:
            break;
        case DeckFields::DeckIdentifier:
            target.deckId = value;
            break;
        case DeckFields::MinimalAppVersion:
            target.minimalAppVersion = value;
            break;
        case DeckFields::ContentVersion:
            target.contentVersion = ParseContentVersion(value);
            break;
        case DeckFields::AllowInstallingUntilDate:
            target.allowInstallingUntilDate = DateTime::Parse(value);
            break;
        case DeckFields::DisplayAfterDate:
            target.displayAfterDate = DateTime::Parse(value);
            break;
        case DeckFields::AllowPlayingUntilDate:
            target.allowPlayingUntilDate = DateTime::Parse(value);
            break;
        case DeckFields::ShowNewCardsStickerBeginDate:
            target.showNewCardsStickerBeginDate = DateTime::Parse(value);
            break;
        case DeckFields::StopDisplayingNewDate:
            target.stopDisplayingNewDate = DateTime::Parse(value);
            break;
        case DeckFields::DownloadContentsURL:
            target.downloadContentsUrl = value;
            break;
        case DeckFields::SectionID:
            target.sectionId = ParseSectionId(value);
            break;
    }
}

std::vector<DeckConfigPtr> DeckConfigXMLDeserializer::Deserialize(std::string_view data) const {
    std::vector<DeckConfigPtr> result;
    XmlWalker walker(data);
    while (walker.Read()) {
        if (!IsDecksText(walker)) continue;
        // One "Decks" list: from its key to the end tag of the array that
        // follows it. The depth of that array tells its own end tag apart
        // from those of arrays inside a deck.
        DeckConfigPtr current;
        DeckFields key = DeckFields::None;
        int listDepth = -1;
        // A record with a value that does not read is left out, not the list.
        std::vector<std::pair<DeckConfigPtr, std::string>> damaged;
        while (walker.Read()) {
            const auto type = walker.nodeType();
            if (type == XmlWalker::NodeType::EndElement && walker.name() == "array" &&
                walker.depth() == listDepth)
                break;
            if (type != XmlWalker::NodeType::Element) continue;
            if (listDepth < 0 && walker.name() == "array" && !walker.isEmptyElement()) {
                listDepth = walker.depth();
            } else if (PlistWalk::IsOpening(walker, "key")) {
                key = FieldFor(PlistWalk::KeyText(walker));
            } else if (PlistWalk::IsOpening(walker, "dict")) {
                current = std::make_shared<DeckConfig>();
                result.push_back(current);
            } else if (const auto value = PlistWalk::ValueAt(walker)) {
                if (!current) {
                    Engine::Debug::LogError(kNoDeckYet);
                    continue;
                }
                try {
                    AssignFieldValue(*current, key, *value);
                } catch (const Engine::Exception& error) {
                    damaged.emplace_back(current, error.message());
                }
            }
        }
        for (const auto& [record, why] : damaged) {
            const auto at = std::find(result.begin(), result.end(), record);
            if (at == result.end()) continue;
            LogDroppedDeckRecord(record->deckId, "a value that does not read (" + why + ")");
            result.erase(at);
        }
    }
    PlistWalk::ThrowIfFailed(walker, "Deck list");

    std::vector<DeckConfigPtr> accepted;
    accepted.reserve(result.size());
    for (DeckConfigPtr& record : result) {
        if (IsAcceptableDeckId(record->deckId))
            accepted.push_back(std::move(record));
        else
            LogDroppedDeckId(record->deckId);
    }
    return accepted;
}

}  // namespace Charadix
