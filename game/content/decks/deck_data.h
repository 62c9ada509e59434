#pragma once
// The runtime model of one deck: its appearance (colours, fonts, text
// attribute sets, read from the deck's property lists or its JSON copy),
// its languages with their cards, and its decoded images, which come and go.
// Later readings of a deck refine the model through Merge.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "game/common/color_wrapper.h"
#include "game/content/decks/deck_config.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class CharadixLocalData;
class EventConfig;
class EventConfigItem;

// A colour field of a deck: absent, or present and possibly unset.
using DeckColor = std::optional<ColorWrapper>;
using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;

// A text attribute set. A new set has its three colours absent and both
// numbers 0.
class ColorSetData {
  public:
    DeckColor foregroundColor;
    DeckColor shadowColor;
    int shadowBlurRadius = 0;
    DeckColor strokeColor;
    int strokeWidth = 0;

    ColorSetData() = default;

    // False, changing nothing, for a set that holds nothing (three colours
    // present but unset, both numbers 0); otherwise the unset colours become
    // absent and the result is true.
    bool Validate();
};

using ColorSetDataPtr = std::shared_ptr<ColorSetData>;

// One card. Its text is fixed at construction: a text holding the katakana
// middle dot is wrapped in no-break runs between the dots, so lines break
// only there.
class CardTextData {
  public:
    static constexpr std::string_view nobrBegin = "<nobr>";
    static constexpr std::string_view nobrEnd = "</nobr>";
    static constexpr std::string_view japaneseSpace = "\xE3\x83\xBB";  // U+30FB

    CardTextData(std::string id, std::string_view text);

    const std::string& id() const noexcept { return id_; }
    const std::string& text() const noexcept { return text_; }

    bool operator==(const CardTextData&) const = default;

  private:
    std::string id_;
    std::string text_;
};

// One language of a deck.
class LocalizedDeckData {
  public:
    TexturePtr coverOverlay;
    TexturePtr backOverlay;
    bool useCoverText = false;
    std::string coverOverlayTexturePath;
    std::string backOverlayTexturePath;
    std::string title;
    std::string titleBack;
    std::string deckDescription;
    std::string language;
    std::vector<std::string> sampleWords;
    std::vector<CardTextData> cards;

    LocalizedDeckData() = default;

    // At least one card.
    bool IsValid() const { return !cards.empty(); }
};

using LocalizedDeckDataPtr = std::shared_ptr<LocalizedDeckData>;

class DeckData {
  public:
    // 14 days in milliseconds: a deck played within them counts as recent.
    static constexpr double RecentlyPlayedMilliseconds = 1209600000.0;

    explicit DeckData(DeckConfigPtr config);
    virtual ~DeckData() = default;
    DeckData(const DeckData&) = delete;
    DeckData& operator=(const DeckData&) = delete;

    const std::string& deckId() const noexcept { return deckId_; }
    const std::string& shortDeckId() const noexcept { return shortDeckId_; }

    TexturePtr cover;
    TexturePtr back;
    std::string backTexturePath;
    TexturePtr banner;
    std::string bannerTexturePath;
    DeckColor deckTextColor;
    int customRoundLength = 0;
    bool playInOrder = false;
    DeckColor deckGridPerspectiveTopTintColor;
    DeckColor deckGridPerspectiveBottomTintColor;
    DeckColor cardColorNormal;
    DeckColor cardColorCorrect;
    DeckColor cardColorPass;
    DeckColor cardColorTimeIsUp;
    DeckColor scoreCardWordLabelTextColorCorrect;
    DeckColor scoreCardWordLabelTextColorPass;
    DeckColor scoreCardBackgroundColor;
    DeckColor scoreCardAssetTintColor;
    DeckColor scoreCardHeaderTintColor;
    int descriptionTopMarginPhone = 0;
    int descriptionTopMarginPad = 0;
    std::string promotionURL;
    std::string cardCopyFontName;
    std::string cardCopyFontFileName;
    int cardCopyFontSizePhone = 0;
    int cardCopyFontSizePad = 0;
    std::string descriptionCopyFontName;
    std::string descriptionCopyFontFileName;
    int descriptionCopyFontSizePhone = 0;
    int descriptionCopyFontSizePad = 0;
    ColorSetDataPtr scoreCardWordLabelTextAttributesCorrect;
    ColorSetDataPtr cardTextAttributes;
    ColorSetDataPtr descriptionTextAttributes;
    TexturePtr gameOverlay;
    std::string customCustomizeOverlayIPhonePath;
    std::string customCustomizeOverlayIPadPath;
    Engine::Ref<Engine::Sprite> customCustomizeOverlayIPhoneSprite;
    Engine::Ref<Engine::Sprite> customCustomizeOverlayIPadSprite;
    bool isNew = false;
    std::map<std::string, LocalizedDeckDataPtr> localizedDeckData;
    std::vector<LocalizedDeckDataPtr> serializedLocalizedDeckData;
    std::vector<std::string> categoryStringKeys;
    std::vector<std::string> countryStringKeys;
    bool isCustomDeck = false;
    bool isAutoRecording = false;
    bool isOnlyCorrectFinish = false;
    bool isSuccessfullyLoaded = false;
    DeckConfigPtr parentConfig;
    std::shared_ptr<EventConfigItem> eventDetails;
    bool isInitialized = false;
    bool cleanCacheLock = false;

    // The record of the language; an empty code means the selected locale's
    // ("en" without one). Null when the deck lacks that language.
    LocalizedDeckDataPtr GetLocalizedData(std::string_view languageCode = {}) const;
    // The selected language's record exists and holds cards.
    virtual bool HasLoadedCards() const;
    // Takes what the newer deck sets; see the source for the rule per field.
    virtual void Merge(const DeckData* newer);
    void Merge(const std::shared_ptr<DeckData>& newer) { Merge(newer.get()); }
    // The selected language's title / card-back title; nullopt without it.
    virtual std::optional<std::string> GetTitle() const;
    virtual std::optional<std::string> GetTitleBack() const;

    // The language's record exists and holds cards; the menus show a deck
    // only while this holds.
    virtual bool IsAvailableInLocale(std::string_view languageCode = {}) const;
    // A custom deck, or one with a cover and a card-back file.
    bool IsValid() const;
    // An attached event plays the photo-print mode.
    bool isChristmasSpecial() const;
    bool isSponsored() const { return !promotionURL.empty(); }
    bool isSponsoredCustomDeck() const { return isCustomDeck && !promotionURL.empty(); }
    void SetAsNew() { isNew = true; }
    bool IsNew() const { return isNew; }

    // Forgets what a corrupted folder's reading set.
    void ClearLoadData();
    // Releases decoded images the loaders can decode again; nothing while
    // the clean-cache lock is set.
    void CleanCachedData();
    void SetCleanCacheLock(bool value) { cleanCacheLock = value; }

    // Less than 14 days since the deck's last action (milliseconds since
    // the Unix epoch).
    bool WasRecentlyPlayed(double timestamp, CharadixLocalData& localData) const;

  private:
    std::string deckId_;
    std::string shortDeckId_;
};

using DeckDataPtr = std::shared_ptr<DeckData>;

// Whether a deck keeps its language of this code. Without the locales asset
// (start-up has not loaded it) nothing is narrowed: every language stays.
bool IsDeckLanguageAllowed(const std::string& code);

// The event configuration lives in game/content/config and attaches itself
// here, so the deck model needs none of its headers.
struct DeckEventHooks {
    // The first valid special event made for the deck, or null.
    std::function<std::shared_ptr<EventConfigItem>(EventConfig&, const DeckData&)> matchDeck;
    // The gameplay mode of an event ("lumigram" is the photo-print mode).
    std::function<std::string(const EventConfigItem&)> gameplayMode;
};
DeckEventHooks& GetDeckEventHooks();

}  // namespace Charadix
