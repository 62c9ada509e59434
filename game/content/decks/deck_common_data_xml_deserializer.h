#pragma once
// Reads a deck folder's "Deck.plist" and then its "Additions.plist" into the
// same deck: the second file's values replace the first's, its key lists
// add to them. A forward walk over the elements that ignores nesting: the
// last key seen decides where the next value goes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/content/decks/deck_data.h"

namespace Charadix {

class DeckCommonDataXMLDeserializer {
  public:
    enum class DeckFields {
        None = 0,
        IMPDeckTextColor = 1,
        IMPDeckType = 2,
        IMPDarkShadow = 3,
        IMPCardAspectRatio = 4,
        IMPCustomRoundLength = 5,
        PlayInOrder = 6,
        DisableCustomDeckEditingDetails = 7,
        DeckGridPerspectiveTopTintColor = 8,
        DeckGridPerspectiveBottomTintColor = 9,
        CardColorNormal = 10,
        CardColorCorrect = 11,
        CardColorPass = 12,
        CardColorTimeIsUp = 13,
        ScoreCardWordLabelBackgroundColor = 14,
        ScoreCardWordLabelTextColorEndedOn = 15,
        ScoreCardWordLabelTextColorCorrect = 16,
        ScoreCardWordLabelTextColorPass = 17,
        ScoreCardBackgroundColor = 18,
        ScoreCardAssetTintColor = 19,
        ScoreCardWordsScoredTintColor = 20,
        ScoreCardHeaderTintColor = 21,
        DescriptionTopMarginPhone = 22,
        DescriptionTopMarginPad = 23,
        ScoreCardImageIncludesPullDownCopy = 24,
        ScoreCardImageIncludesWatchVideoCopy = 25,
        VideoPreviewCardImageIncludesShareButtonCopy = 26,
        VideoPreviewCardImageIncludesPullDownCopy = 27,
        ScorecardImageIncludesTurnOnReplaysCopy = 28,
        PromotionURL = 29,
        CardCopyFontName = 30,
        CardCopyFontFileName = 31,
        CardCopyFontSizePhone = 32,
        CardCopyFontSizePad = 33,
        DescriptionCopyFontName = 34,
        DescriptionCopyFontFileName = 35,
        DescriptionCopyFontSizePhone = 36,
        DescriptionCopyFontSizePad = 37,
        ScoreCardWordLabelTextAttributesCorrect = 38,
        CardTextAttributes = 39,
        DescriptionTextAttributes = 40,
        ShadowColor = 41,
        ShadowBlurRadius = 42,
        StrokeColor = 43,
        StrokeWidth = 44,
        ForegroundColor = 45,
        DeckCategoryKeys = 46,
        DeckCountryKeys = 47,
    };

    // The text attribute set being filled.
    ColorSetDataPtr currentColorSetData;

    // Reads the file into the deck. Malformed XML and a colour part that is
    // not a number throw FormatException; the values read before stay.
    void DeserializeData(const std::string& filePath, DeckData& deckData);
    // The same over a file's bytes; origin names it in errors.
    void DeserializeBytes(std::span<const std::uint8_t> bytes, DeckData& deckData,
                          std::string_view origin = "Deck.plist");

    // Three or four numbers 0..255 separated by ",", as red, green, blue and
    // alpha; nullopt for any other number of parts. A part that is not a
    // number throws FormatException.
    static std::optional<ColorWrapper> ParseColor(std::string_view color);
    // The member whose name equals the key text exactly, else None.
    static DeckFields FieldFor(std::string_view key);

    void AssignFieldValue(DeckData& target, DeckFields field, const std::string& value);
};

}  // namespace Charadix
