/*
 * Fills a DeckData from property-list XML in one pass. DeserializeBytes turns each key element
 * into a DeckFields member through FieldFor and gives the values that follow to AssignFieldValue.
 * kNames ties the enum to the key texts and DeckFieldTable ties those texts to deck members, so
 * only the keys inside a text attribute set have cases of their own. Those go to
 * currentColorSetData, the state that carries over from one element to the next.
 */
#include "game/content/decks/deck_common_data_xml_deserializer.h"

#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/system/files.h"
#include "game/content/decks/deck_fields.h"
#include "game/content/decks/plist_walk.h"

namespace Charadix {

using Engine::XmlWalker;
using Fields = DeckCommonDataXMLDeserializer::DeckFields;

namespace {

// Indexed by the enum's number, so the order must match DeckFields exactly: position 6 is
// "PlayInOrder" and DeckFields::PlayInOrder is 6. A name inserted in the middle without
// renumbering the enum would send each later key to the wrong field. With too few names the array
// would still compile and end in empty texts.
constexpr std::array<std::string_view, 48> kNames = {
    "None",
    "IMPDeckTextColor",
    "IMPDeckType",
    "IMPDarkShadow",
    "IMPCardAspectRatio",
    "IMPCustomRoundLength",
    "PlayInOrder",
    "DisableCustomDeckEditingDetails",
    "DeckGridPerspectiveTopTintColor",
    "DeckGridPerspectiveBottomTintColor",
    "CardColorNormal",
    "CardColorCorrect",
    "CardColorPass",
    "CardColorTimeIsUp",
    "ScoreCardWordLabelBackgroundColor",
    "ScoreCardWordLabelTextColorEndedOn",
    "ScoreCardWordLabelTextColorCorrect",
    "ScoreCardWordLabelTextColorPass",
    "ScoreCardBackgroundColor",
    "ScoreCardAssetTintColor",
    "ScoreCardWordsScoredTintColor",
    "ScoreCardHeaderTintColor",
    "DescriptionTopMarginPhone",
    "DescriptionTopMarginPad",
    "ScoreCardImageIncludesPullDownCopy",
    "ScoreCardImageIncludesWatchVideoCopy",
    "VideoPreviewCardImageIncludesShareButtonCopy",
    "VideoPreviewCardImageIncludesPullDownCopy",
    "ScorecardImageIncludesTurnOnReplaysCopy",
    "PromotionURL",
    "CardCopyFontName",
    "CardCopyFontFileName",
    "CardCopyFontSizePhone",
    "CardCopyFontSizePad",
    "DescriptionCopyFontName",
    "DescriptionCopyFontFileName",
    "DescriptionCopyFontSizePhone",
    "DescriptionCopyFontSizePad",
    "ScoreCardWordLabelTextAttributesCorrect",
    "CardTextAttributes",
    "DescriptionTextAttributes",
    "ShadowColor",
    "ShadowBlurRadius",
    "StrokeColor",
    "StrokeWidth",
    "ForegroundColor",
    "DeckCategoryKeys",
    "DeckCountryKeys",
};

// The deck's value of a property-list key, by kind.
void AssignValue(DeckColor& field, const std::string& value, DeckFieldTable::Color) {
    field = DeckCommonDataXMLDeserializer::ParseColor(value);  // also clears a colour set before
}
// The unnamed third parameter only picks the overload by the field's kind. A member whose type
// does not fit the overload for its kind falls to the template below, and its value is ignored
// without an error.
void AssignValue(int& field, const std::string& value, DeckFieldTable::Number) {
    field = PlistWalk::ParseInt(value);
}
void AssignValue(std::string& field, const std::string& value, DeckFieldTable::Text) {
    field = value;
}
void AssignValue(bool& field, const std::string& value, DeckFieldTable::Flag) {
    field = PlistWalk::ParseBool(value);
}
void AssignValue(std::vector<std::string>& field, const std::string& value, DeckFieldTable::Words) {
    // Each string of a list arrives as a separate value under the same key, so it is appended.
    // Reading one file twice into the same deck therefore repeats its words.
    field.push_back(value);
}
// A set is a dictionary; a plain value under its key is ignored.
template <class F, class Kind>
void AssignValue(F&, const std::string&, Kind) {}

// The deck's text attribute set under the key, else none.
ColorSetDataPtr* AttributeSetOf(DeckData& deck, Fields field) {
    // Points into the deck itself, so the caller can replace the set in place; it is valid only as
    // long as the deck is.
    ColorSetDataPtr* found = nullptr;
    DeckFieldTable::ForEach(
        [&, name = kNames[static_cast<std::size_t>(field)]](const DeckFieldTable::Info& info,
                                                            auto& member, auto kind) {
            // The test has to be made at compile time: the lambda is instantiated for members of
            // other types too, and their address could not be assigned to found.
            if constexpr (std::is_same_v<decltype(kind), DeckFieldTable::Set>)
                if (info.plist == name) found = &member;
        },
        deck);
    return found;
}

}  // namespace

Fields DeckCommonDataXMLDeserializer::FieldFor(std::string_view key) {
    // The index found is the enum's value: "IMPDeckType" stands at 2 and gives the member numbered
    // 2.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == key) return static_cast<Fields>(i);
    return Fields::None;
}

std::optional<ColorWrapper> DeckCommonDataXMLDeserializer::ParseColor(std::string_view color) {
    std::vector<std::string_view> parts;
    // Splits at each comma and keeps empty parts, so "12,34," has three parts, the last one empty.
    for (std::size_t from = 0;;) {
        const std::size_t comma = color.find(',', from);
        parts.push_back(color.substr(from, comma == std::string_view::npos ? comma : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    // The count is tested before any part is read, so "a,b" gives nullopt and not an exception.
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    // Alpha starts at 255, so three parts make an opaque colour: "255,0,51" becomes 1, 0, 0.2 with
    // alpha 1.
    float channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The number grammar takes the blanks around a part ("12, 34, 56").
        const auto parsed = Engine::Culture::Invariant().ParseFloat(parts[i]);
        if (!parsed.ok())
            throw Engine::FormatException("The colour \"" + std::string(color) +
                                          "\" has a part that is not a number.");
        channels[i] = parsed.value;
    }
    return ColorWrapper(Engine::Color{channels[0] / 255.0f, channels[1] / 255.0f,
                                      channels[2] / 255.0f, channels[3] / 255.0f});
}

void DeckCommonDataXMLDeserializer::AssignFieldValue(DeckData& target, DeckFields field,
                                                     const std::string& value) {
    bool deckField = false;
    // The range test keeps a number outside the enum from indexing past the end of kNames.
    if (field != Fields::None && static_cast<std::size_t>(field) < kNames.size())
        DeckFieldTable::ForEach(
            [&, name = kNames[static_cast<std::size_t>(field)]](const DeckFieldTable::Info& info,
                                                                auto& member, auto kind) {
                // Only the first table entry with this name takes the value; the flag makes later
                // visits do nothing.
                if (deckField || info.plist != name) return;
                deckField = true;
                AssignValue(member, value, kind);
            },
            target);
    if (!deckField) {
        // Reached when no deck member has the key. The attribute keys write to the set opened last
        // and are dropped when none is open; their text is then not parsed either, so a bad colour
        // there does not throw.
        switch (field) {
            case Fields::ShadowColor:
                if (currentColorSetData) currentColorSetData->shadowColor = ParseColor(value);
                break;
            case Fields::ShadowBlurRadius:
                if (currentColorSetData)
                    currentColorSetData->shadowBlurRadius = PlistWalk::ParseInt(value);
                break;
            case Fields::StrokeColor:
                if (currentColorSetData) currentColorSetData->strokeColor = ParseColor(value);
                break;
            case Fields::StrokeWidth:
                if (currentColorSetData)
                    currentColorSetData->strokeWidth = PlistWalk::ParseInt(value);
                break;
            case Fields::ForegroundColor:
                if (currentColorSetData) currentColorSetData->foregroundColor = ParseColor(value);
                break;
            default:
                break;  // ignored keys
        }
    }
}

void DeckCommonDataXMLDeserializer::DeserializeBytes(std::span<const std::uint8_t> bytes,
                                                     DeckData& deckData, std::string_view origin) {
    // A set opened by an earlier file belongs to that file's reading: attribute
    // keys before this file's first set must not land in it (it may belong
    // to another deck).
    currentColorSetData.reset();
    XmlWalker walker(bytes);
    // Values that come before the first key are ignored, as None matches no field.
    DeckFields key = DeckFields::None;
    while (walker.Read()) {
        if (walker.nodeType() != XmlWalker::NodeType::Element) continue;
        if (PlistWalk::IsOpening(walker, "key")) {
            // An unknown key becomes None and so replaces the key before it; otherwise its value
            // would land in the previous key's field.
            key = FieldFor(PlistWalk::KeyText(walker));
        } else if (PlistWalk::IsOpening(walker, "dict")) {
            if (ColorSetDataPtr* set = AttributeSetOf(deckData, key)) {
                *set = std::make_shared<ColorSetData>();
                // Shares ownership with the deck's member, so attributes written through it show
                // up in the deck. It stays open after the dictionary ends, until the next set or
                // the next file.
                currentColorSetData = *set;
            }
            // Any other dictionary is read as if its keys stood at the top.
        } else if (const auto value = PlistWalk::ValueAt(walker)) {
            // The key is kept after a value, which lets each string of an array reach the same
            // field.
            AssignFieldValue(deckData, key, *value);
        }
    }
    // The loop ends on malformed XML as well as at the end of the document, so the failure has to
    // be asked for afterwards.
    PlistWalk::ThrowIfFailed(walker, origin);
}

void DeckCommonDataXMLDeserializer::DeserializeData(const std::string& filePath,
                                                    DeckData& deckData) {
    const std::vector<std::uint8_t> bytes = Engine::File::ReadAllBytes(filePath);
    DeserializeBytes(bytes, deckData, filePath);
}

}  // namespace Charadix
