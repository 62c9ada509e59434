/*
 * Names JSON keys as compile-time text constants, so that readers look a value up by constant
 * instead of by a literal. The class has no state and no methods and is used through its scope
 * alone, as in configKeys::contentType. ContentItemsConfigItem hands these constants to its typed
 * getters, and DecksComputation hands them to a JSON find. The record parsers in
 * config_records.cpp compare against literals of their own, "end-date", "start-date" and
 * "time-limit" among them, so a key respelt here has to be respelt there too.
 */
#pragma once
// Every key of the remote configuration files, each constant holding the
// key itself, so a key is spelt in one place.

namespace Charadix {

// Static constexpr members are implicitly inline since C++17, so many source files can include
// them without a separate definition. Each one is a bare pointer: == between two of them compares
// addresses, so one side of a comparison has to be a std::string or a string_view. Renaming a
// constant is harmless to the data, while changing its text changes which member of the
// configuration is read.
class configKeys {
  public:
    static constexpr const char* active = "active";
    static constexpr const char* endDate = "end-date";
    static constexpr const char* startDate = "start-date";
    static constexpr const char* decks = "decks";
    static constexpr const char* cardFront = "card-front";
    static constexpr const char* cardBack = "card-back";
    static constexpr const char* decksGridBackground = "decks-grid-background";
    // Holds the same text as DecksGridCustomSectionBackground further down. The two names differ
    // only in the case of their first letter, so a change to one text must be made to both or
    // their readers drift apart.
    static constexpr const char* decksGridCustomSectionBackground =
        "decks-grid-custom-section-background";
    static constexpr const char* offeredDecksCount = "offered-decks-count";
    static constexpr const char* hidden = "hidden";
    static constexpr const char* fgColor = "fg-color";
    static constexpr const char* decksGridCardShadowRadius = "decks-grid-card-shadow-radius";
    static constexpr const char* decksGridCardShadowOffset = "decks-grid-card-shadow-offset";
    static constexpr const char* decksGridCardShadowColor = "decks-grid-card-shadow-color";
    static constexpr const char* decksGridCardShadowOpacity = "decks-grid-card-shadow-opacity";
    static constexpr const char* decksGridCardAngle = "decks-grid-card-angle";
    static constexpr const char* decksGridCardScale = "decks-grid-card-scale";
    static constexpr const char* decksGridCardOffset = "decks-grid-card-offset";
    static constexpr const char* showDecksThumbnails = "show-decks-thumbnails";
    static constexpr const char* descriptionYPosition = "description-y-pos";
    static constexpr const char* description = "description";
    static constexpr const char* ignoreMinimumOfferedDecksCount =
        "ignore-minimum-offered-decks-count";
    // From here to decksPerRow the texts are camel case, unlike the hyphenated ones around them.
    // JSON member names match exactly, so "deck-scale" would not find a member called "deckScale".
    static constexpr const char* horizontalOffset = "horizontalOffset";
    static constexpr const char* deckRowPadding = "deckRowPadding";
    static constexpr const char* deckPaddingX = "deckPaddingX";
    static constexpr const char* deckScale = "deckScale";
    static constexpr const char* decksPerRow = "decksPerRow";
    static constexpr const char* dailyStartTime = "daily-start-time";
    static constexpr const char* dailyEndTime = "daily-end-time";
    static constexpr const char* appearanceSoundEffect = "appearance-sound-effect";
    static constexpr const char* inactiveOnFirstAppLaunch = "inactive-on-first-app-launch";
    static constexpr const char* timeLimit = "time-limit";
    static constexpr const char* ignoreDuring = "ignore-during";
    static constexpr const char* minimumOfferedDecksCount = "minimum-offered-decks-count";
    static constexpr const char* countdownCardGrid = "countdown-card-grid";
    static constexpr const char* countdownCardDescView = "countdown-card-desc-view";
    static constexpr const char* countdownTimer = "countdown-timer";
    static constexpr const char* cooldown = "cooldown";
    // The leading '#' and the capitals belong to the text and must be matched as they stand.
    static constexpr const char* copyItem = "#COPY_ITEM";
    static constexpr const char* beckonResourceUID = "beckon-resource-uid";
    static constexpr const char* confettiColors = "confetti-colors";
    static constexpr const char* bundleName = "bundle-name";
    static constexpr const char* backgroundImage = "background-image";
    static constexpr const char* contentID = "content-id";
    // ContentItemsConfigItem::contentType() compares the value under this key with its table of
    // names, for instance "bundle" or "footer", and reports a text outside the table as UNKNOWN.
    static constexpr const char* contentType = "content-type";
    static constexpr const char* type = "type";
    // The text is "deck-name", in the singular; deckNames below holds "deck-names", which is a
    // separate key read as a list.
    static constexpr const char* deck = "deck-name";
    static constexpr const char* gameplayMode = "gameplay-mode";
    static constexpr const char* gameplayModeSettings = "gameplay-mode-settings";
    // Several constants from here on leave out the "asset-" that their text begins with, while
    // others, such as exportVideoFont, have no such prefix in their text. A key therefore cannot
    // be worked out from the name of its constant; read the text itself.
    static constexpr const char* BundlesSectionHeader = "asset-bundles-section-header";
    static constexpr const char* StoreSectionBackground = "asset-store-section-background";
    static constexpr const char* DecksGridCustomSectionBackground =
        "decks-grid-custom-section-background";
    static constexpr const char* AndroidBanner = "asset-android-banner";
    static constexpr const char* InstructionImage = "asset-instructions-image";
    static constexpr const char* BundleBannerOverlay = "asset-bundle-banner-overlay";
    // The text begins with "shows", not "show" as the constant does.
    static constexpr const char* showDeckInGrid = "shows-deck-in-grid";
    static constexpr const char* jumpscareAnimation = "asset-jumpscare-animation";
    static constexpr const char* jumpscareSound = "asset-jumpscare-sound";
    static constexpr const char* wordShrinkFactor = "word-shrink-factor";
    static constexpr const char* videoOverlay = "asset-video-overlay";
    static constexpr const char* exportVideoMusic = "asset-export-video-music";
    static constexpr const char* exportVideoEndCard = "asset-export-video-end-card";
    static constexpr const char* exportProgressAnimation = "asset-export-progress-animation";
    static constexpr const char* scorecardVideoPreviewBezel = "asset-scorecard-video-preview-bezel";
    static constexpr const char* roundLengthSeconds = "round-length-seconds";
    static constexpr const char* exportVideoTextColor = "export-video-text-color";
    static constexpr const char* exportVideoFont = "export-video-font";
    // The text says "font-size", which the constant's name does not show.
    static constexpr const char* exportVideoSize = "export-video-font-size";
    static constexpr const char* exportVideoEndCardDuration = "export-video-end-card-duration";
    static constexpr const char* bgImage = "bg-image";
    static constexpr const char* headerImage = "header-image";
    static constexpr const char* bgOverlayTopLeftImage = "bg-overlay-top-left-image";
    static constexpr const char* bgOverlayTopRightImage = "bg-overlay-top-right-image";
    static constexpr const char* bgOverlayHorizontalTileImage = "bg-overlay-horizontal-tile-image";
    static constexpr const char* groupDecksByCategory = "group-decks-by-category";
    static constexpr const char* topSeparatorImage = "top-separator-image";
    // ContentItemsConfigItem reads this key and the colour key after it once per item and keeps
    // the results, so a later change to the item's data does not show in those two values.
    static constexpr const char* countdownText = "countdown-text";
    static constexpr const char* countdownTextColor = "countdown-text-color";
    static constexpr const char* tileBG = "tile-bg";
    // Images of a content item that the asset download fetches when given.
    static constexpr const char* buyButtonImage = "buyButtonImageURL";
    static constexpr const char* discountImage = "discountImageURL";
    // Two values are recognised, "scrollable" and "centered"; rowLayout() turns all other texts
    // into UNKNOWN.
    static constexpr const char* rowLayout = "row-layout";
    static constexpr const char* deckNames = "deck-names";
    static constexpr const char* hiddenDeckNames = "hidden-deck-names";
    static constexpr const char* music = "music";
    static constexpr const char* leftBorderImage = "left-border-image";
    static constexpr const char* rightBorderImage = "right-border-image";
    static constexpr const char* particleColors = "particle-colors";
    static constexpr const char* particleImage = "particle-image";
    static constexpr const char* particleBehavior = "particle-behavior";
    // The value is an object of its own, which DecksComputation wraps. The keys freeDecks,
    // paidDecks and excludedDecks are looked up inside that object, not on the item that contains
    // it.
    static constexpr const char* decksComputation = "decks-computation";
    // Absence of this key or of paidDecks counts as true, so data has to say false outright to
    // switch either one off.
    static constexpr const char* freeDecks = "free-decks";
    static constexpr const char* paidDecks = "paid-decks";
    static constexpr const char* excludedDecks = "excluded-decks";
};

}  // namespace Charadix
