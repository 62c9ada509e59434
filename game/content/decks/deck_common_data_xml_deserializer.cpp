#include "game/content/decks/deck_common_data_xml_deserializer.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/system/files.h"
#include "game/content/decks/plist_walk.h"

namespace Charadix {

using Engine::XmlWalker;
using Fields = DeckCommonDataXMLDeserializer::DeckFields;

namespace {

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

ColorSetDataPtr* AttributeSetOf(DeckData& deck, Fields field) {
    switch (field) {
        case Fields::ScoreCardWordLabelTextAttributesCorrect:
            return &deck.scoreCardWordLabelTextAttributesCorrect;
        case Fields::CardTextAttributes:
            return &deck.cardTextAttributes;
        case Fields::DescriptionTextAttributes:
            return &deck.descriptionTextAttributes;
        default:
            return nullptr;
    }
}

DeckColor* ColorOf(DeckData& deck, Fields field) {
    switch (field) {
        case Fields::IMPDeckTextColor:
            return &deck.deckTextColor;
        case Fields::DeckGridPerspectiveTopTintColor:
            return &deck.deckGridPerspectiveTopTintColor;
        case Fields::DeckGridPerspectiveBottomTintColor:
            return &deck.deckGridPerspectiveBottomTintColor;
        case Fields::CardColorNormal:
            return &deck.cardColorNormal;
        case Fields::CardColorCorrect:
            return &deck.cardColorCorrect;
        case Fields::CardColorPass:
            return &deck.cardColorPass;
        case Fields::CardColorTimeIsUp:
            return &deck.cardColorTimeIsUp;
        case Fields::ScoreCardWordLabelTextColorCorrect:
            return &deck.scoreCardWordLabelTextColorCorrect;
        case Fields::ScoreCardWordLabelTextColorPass:
            return &deck.scoreCardWordLabelTextColorPass;
        case Fields::ScoreCardBackgroundColor:
            return &deck.scoreCardBackgroundColor;
        case Fields::ScoreCardAssetTintColor:
            return &deck.scoreCardAssetTintColor;
        case Fields::ScoreCardHeaderTintColor:
            return &deck.scoreCardHeaderTintColor;
        default:
            return nullptr;
    }
}

int* NumberOf(DeckData& deck, Fields field) {
    switch (field) {
        case Fields::IMPCustomRoundLength:
            return &deck.customRoundLength;
        case Fields::DescriptionTopMarginPhone:
            return &deck.descriptionTopMarginPhone;
        case Fields::DescriptionTopMarginPad:
            return &deck.descriptionTopMarginPad;
        case Fields::CardCopyFontSizePhone:
            return &deck.cardCopyFontSizePhone;
        case Fields::CardCopyFontSizePad:
            return &deck.cardCopyFontSizePad;
        case Fields::DescriptionCopyFontSizePhone:
            return &deck.descriptionCopyFontSizePhone;
        case Fields::DescriptionCopyFontSizePad:
            return &deck.descriptionCopyFontSizePad;
        default:
            return nullptr;
    }
}

std::string* TextOf(DeckData& deck, Fields field) {
    switch (field) {
        case Fields::PromotionURL:
            return &deck.promotionURL;
        case Fields::CardCopyFontName:
            return &deck.cardCopyFontName;
        case Fields::CardCopyFontFileName:
            return &deck.cardCopyFontFileName;
        case Fields::DescriptionCopyFontName:
            return &deck.descriptionCopyFontName;
        case Fields::DescriptionCopyFontFileName:
            return &deck.descriptionCopyFontFileName;
        default:
            return nullptr;
    }
}

}  // namespace

Fields DeckCommonDataXMLDeserializer::FieldFor(std::string_view key) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == key) return static_cast<Fields>(i);
    return Fields::None;
}

std::optional<ColorWrapper> DeckCommonDataXMLDeserializer::ParseColor(std::string_view color) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t comma = color.find(',', from);
        parts.push_back(color.substr(from, comma == std::string_view::npos ? comma : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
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
    if (DeckColor* color = ColorOf(target, field)) {
        *color = ParseColor(value);  // also clears a colour set before
    } else if (int* number = NumberOf(target, field)) {
        *number = PlistWalk::ParseInt(value);
    } else if (std::string* text = TextOf(target, field)) {
        *text = value;
    } else {
        switch (field) {
            case Fields::PlayInOrder:
                target.playInOrder = PlistWalk::ParseBool(value);
                break;
            case Fields::DeckCategoryKeys:
                target.categoryStringKeys.push_back(value);
                break;
            case Fields::DeckCountryKeys:
                target.countryStringKeys.push_back(value);
                break;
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
    DeckFields key = DeckFields::None;
    while (walker.Read()) {
        if (walker.nodeType() != XmlWalker::NodeType::Element) continue;
        if (PlistWalk::IsOpening(walker, "key")) {
            key = FieldFor(PlistWalk::KeyText(walker));
        } else if (PlistWalk::IsOpening(walker, "dict")) {
            if (ColorSetDataPtr* set = AttributeSetOf(deckData, key)) {
                *set = std::make_shared<ColorSetData>();
                currentColorSetData = *set;
            }
            // Any other dictionary is read as if its keys stood at the top.
        } else if (const auto value = PlistWalk::ValueAt(walker)) {
            AssignFieldValue(deckData, key, *value);
        }
    }
    PlistWalk::ThrowIfFailed(walker, origin);
}

void DeckCommonDataXMLDeserializer::DeserializeData(const std::string& filePath,
                                                    DeckData& deckData) {
    const std::vector<std::uint8_t> bytes = Engine::File::ReadAllBytes(filePath);
    DeserializeBytes(bytes, deckData, filePath);
}

}  // namespace Charadix
