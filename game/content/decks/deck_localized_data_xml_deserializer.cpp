/*
 * Turns property-list bytes into the settings and cards of one language record. Both byte readers
 * first test for the binary form: binary data is decoded to a whole tree and its root dictionary
 * looped over, while XML is walked forward, a key element setting the state that the following
 * value element uses. Settings from either form meet in AssignFieldValue, so the rules for each
 * field live in one place. The path overloads only load the file and pass its bytes on.
 */
#include "game/content/decks/deck_localized_data_xml_deserializer.h"

#include <array>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/plist/property_list.h"
#include "engine/system/files.h"
#include "game/content/decks/plist_walk.h"

namespace Charadix {

using Engine::PlistKind;
using Engine::PlistNode;
using Engine::XmlWalker;
using Fields = DeckLocalizedDataXMLDeserializer::DeckFields;

namespace {

// The position in this table is the numeric value of the DeckFields member, so the two must keep
// the same order. "Word2" stands at index 6, and FieldFor casts that 6 straight to Fields::Word2.
constexpr std::array<std::string_view, 8> kNames = {
    "None",         "DeckTitle", "DeckTitleBack", "DeckDescription",
    "UseCoverText", "Word1",     "Word2",         "Word3",
};

void LogUnknown(std::string_view key, const std::string& filePath) {
    Engine::Debug::LogError("Unknown xml field detected " + std::string(key) + " for file " +
                            filePath);
}

// A decoding failure becomes a FormatException carrying the file name, the same kind of error the
// XML branches raise through ThrowIfFailed.
PlistNode ReadBinaryRoot(std::span<const std::uint8_t> bytes, const std::string& filePath) {
    std::string error;
    auto root = Engine::PropertyList::ReadBinary(bytes, &error);
    if (!root) throw Engine::FormatException(filePath + ": " + error);
    return std::move(*root);
}

// A binary card value as text.
std::string CardText(const PlistNode& value) {
    // Numbers are formatted with the invariant culture so that the device's language settings
    // cannot change a card's text. Kinds without a text form, such as a nested dictionary, give an
    // empty string, and the caller still adds a card for them.
    switch (value.kind) {
        case PlistKind::String:
            return value.string;
        case PlistKind::Integer:
            return Engine::Culture::Invariant().ToString(value.integer);
        case PlistKind::Real:
            return Engine::Culture::Invariant().ToString(value.real);
        case PlistKind::Boolean:
            return value.boolean ? "True" : "False";
        default:
            return {};
    }
}

}  // namespace

Fields DeckLocalizedDataXMLDeserializer::FieldFor(std::string_view key) {
    // Slot 0 is passed over because None is the answer for no match anyway.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == key) return static_cast<Fields>(i);
    return Fields::None;
}

void DeckLocalizedDataXMLDeserializer::AssignFieldValue(LocalizedDeckData& target, DeckFields field,
                                                        const std::optional<std::string>& value) {
    const std::string text = value.value_or(std::string());
    switch (field) {
        case Fields::None:
            Engine::Debug::LogError("Unknown xml field detected None");
            break;
        case Fields::DeckTitle:
            target.title = text;
            break;
        case Fields::DeckTitleBack:
            target.titleBack = text;
            break;
        case Fields::DeckDescription:
            target.deckDescription = text;
            break;
        case Fields::UseCoverText:
            target.useCoverText = PlistWalk::ParseBool(text);
            break;
        // The number in the key is not kept: words are appended in file order, so Word3 written
        // before Word1 comes first in sampleWords. A repeated title or description key overwrites
        // instead, the last one winning.
        case Fields::Word1:
        case Fields::Word2:
        case Fields::Word3:
            target.sampleWords.push_back(text);
            break;
    }
}

void DeckLocalizedDataXMLDeserializer::DeserializeDataBytes(std::span<const std::uint8_t> bytes,
                                                            const std::string& filePath,
                                                            LocalizedDeckData& localizedData) {
    if (Engine::PropertyList::IsBinary(bytes)) {
        lastXmlType = XmlType::Binary;
        Engine::Debug::LogWarning("Unexpect binary plist " + filePath +
                                  ". Please double check categories for decks. If everything "
                                  "looks ok remove this warning.");
        const PlistNode root = ReadBinaryRoot(bytes, filePath);
        // A root of another kind ends the read without an error and leaves the record as it was.
        if (root.kind != PlistKind::Dictionary) return;
        for (const auto& [key, value] : root.dictionary) {
            const DeckFields field = FieldFor(key);
            if (field == Fields::None) LogUnknown(key, filePath);
            if (value.kind == PlistKind::String)
                AssignFieldValue(localizedData, field, value.string);
        }
        return;
    }
    lastXmlType = XmlType::Xml;
    XmlWalker walker(bytes);
    // The key stays in force until the next key element replaces it. A value met before the first
    // key therefore arrives as None, which AssignFieldValue logs and drops.
    DeckFields key = DeckFields::None;
    while (walker.Read()) {
        if (walker.nodeType() != XmlWalker::NodeType::Element) continue;
        if (PlistWalk::IsOpening(walker, "key")) {
            const std::string text = PlistWalk::KeyText(walker);
            key = FieldFor(text);
            if (key == Fields::None) LogUnknown(text, filePath);
        } else if (const auto value = PlistWalk::ValueAt(walker)) {
            AssignFieldValue(localizedData, key, value);
        }
    }
    // The loop also ends when the walker hits malformed XML, so the failure has to be checked
    // afterwards. Fields assigned up to that point keep their new values.
    PlistWalk::ThrowIfFailed(walker, filePath);
}

void DeckLocalizedDataXMLDeserializer::DeserializeCardsBytes(std::span<const std::uint8_t> bytes,
                                                             const std::string& filePath,
                                                             LocalizedDeckData& localizedData) {
    if (Engine::PropertyList::IsBinary(bytes)) {
        const PlistNode root = ReadBinaryRoot(bytes, filePath);
        if (root.kind != PlistKind::Dictionary) return;
        for (const auto& [key, value] : root.dictionary)
            localizedData.cards.emplace_back(key, CardText(value));
        return;
    }
    XmlWalker walker(bytes);
    // Carries the card id from a key element to the string after it: key "12" followed by string
    // "Cat" appends the card ("12", "Cat"). A string element without text appends nothing.
    std::string id;
    while (walker.Read()) {
        if (PlistWalk::IsOpening(walker, "key")) {
            id = PlistWalk::KeyText(walker);
        } else if (PlistWalk::IsOpening(walker, "string")) {
            std::string text;
            if (walker.ReadFollowingText(text)) localizedData.cards.emplace_back(id, text);
        }
    }
    PlistWalk::ThrowIfFailed(walker, filePath);
}

void DeckLocalizedDataXMLDeserializer::DeserializeData(const std::string& filePath,
                                                       LocalizedDeckData& localizedData) {
    // A temporary returned by ReadAllBytes lives until this full expression ends, which covers the
    // whole read; the span must not be stored beyond it.
    DeserializeDataBytes(Engine::File::ReadAllBytes(filePath), filePath, localizedData);
}

void DeckLocalizedDataXMLDeserializer::DeserializeCards(const std::string& filePath,
                                                        LocalizedDeckData& localizedData) {
    DeserializeCardsBytes(Engine::File::ReadAllBytes(filePath), filePath, localizedData);
}

}  // namespace Charadix
