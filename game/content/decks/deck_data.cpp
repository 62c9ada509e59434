#include "game/content/decks/deck_data.h"

#include "engine/core/log.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/locale/available_locales.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

constexpr std::string_view kPhotoPrintMode = "lumigram";

bool IsSet(const DeckColor& color) {
    return color.has_value() && color->inited;
}

void DropIfUnset(DeckColor& color) {
    if (color && !color->inited) color.reset();
}

void TakeText(std::string& own, const std::string& newer) {
    if (!newer.empty()) own = newer;
}

void TakeNumber(int& own, int newer) {
    if (newer != 0) own = newer;
}

void TakeColor(DeckColor& own, const DeckColor& newer) {
    if (IsSet(newer)) own = newer;
}

template <class Ptr>
void TakePresent(Ptr& own, const Ptr& newer) {
    if (newer) own = newer;
}

void TakeList(std::vector<std::string>& own, const std::vector<std::string>& newer) {
    if (!newer.empty()) own = newer;
}

// A set that reports empty is dropped.
void CheckSet(ColorSetDataPtr& set) {
    if (set && !set->Validate()) set.reset();
}

}  // namespace

bool IsDeckLanguageAllowed(const std::string& code) {
    const AvailableLocales* locales = AvailableLocales::Instance();
    return !locales || locales->IsLocaleAllowed(code);
}

// ColorSetData ------------------------------------------------------------

bool ColorSetData::Validate() {
    const auto presentUnset = [](const DeckColor& c) { return c && !c->inited; };
    if (presentUnset(foregroundColor) && presentUnset(shadowColor) && presentUnset(strokeColor) &&
        shadowBlurRadius == 0 && strokeWidth == 0)
        return false;
    DropIfUnset(foregroundColor);
    DropIfUnset(shadowColor);
    DropIfUnset(strokeColor);
    return true;
}

// CardTextData ------------------------------------------------------------

CardTextData::CardTextData(std::string id, std::string_view text) : id_(std::move(id)) {
    if (text.find(japaneseSpace) == std::string_view::npos) {
        text_ = std::string(text);
        return;
    }
    text_ = std::string(nobrBegin);
    std::size_t from = 0;
    for (;;) {
        const std::size_t dot = text.find(japaneseSpace, from);
        if (dot == std::string_view::npos) break;
        text_.append(text.substr(from, dot - from));
        text_.append(nobrEnd).append(japaneseSpace).append(nobrBegin);
        from = dot + japaneseSpace.size();
    }
    text_.append(text.substr(from));
    text_.append(nobrEnd);
}

// DeckData ------------------------------------------------------------

DeckData::DeckData(DeckConfigPtr config)
    : parentConfig(std::move(config)),
      deckId_(parentConfig ? parentConfig->deckId : std::string()),
      shortDeckId_(ShortDeckId(deckId_)) {}

LocalizedDeckDataPtr DeckData::GetLocalizedData(std::string_view languageCode) const {
    const std::string code = languageCode.empty()
                                 ? LanguageUtil::GetLanguageCode(
                                       Engine::Localization::LocalizationSettings::SelectedLocale())
                                 : std::string(languageCode);
    const auto it = localizedDeckData.find(code);
    return it == localizedDeckData.end() ? nullptr : it->second;
}

bool DeckData::HasLoadedCards() const {
    const LocalizedDeckDataPtr data = GetLocalizedData();
    return data && data->IsValid();
}

std::optional<std::string> DeckData::GetTitle() const {
    const LocalizedDeckDataPtr data = GetLocalizedData();
    if (!data) return std::nullopt;
    return data->title;
}

std::optional<std::string> DeckData::GetTitleBack() const {
    const LocalizedDeckDataPtr data = GetLocalizedData();
    if (!data) return std::nullopt;
    return data->titleBack;
}

void DeckData::Merge(const DeckData* newer) {
    if (!newer) {
        Engine::Debug::LogError("Cannot merge a null DeckData");
        return;
    }
    const DeckData& n = *newer;
    TakeText(backTexturePath, n.backTexturePath);
    TakeText(promotionURL, n.promotionURL);
    TakeText(cardCopyFontName, n.cardCopyFontName);
    TakeText(cardCopyFontFileName, n.cardCopyFontFileName);
    TakeText(descriptionCopyFontName, n.descriptionCopyFontName);
    TakeText(descriptionCopyFontFileName, n.descriptionCopyFontFileName);

    TakeNumber(customRoundLength, n.customRoundLength);
    TakeNumber(descriptionTopMarginPhone, n.descriptionTopMarginPhone);
    TakeNumber(descriptionTopMarginPad, n.descriptionTopMarginPad);
    TakeNumber(cardCopyFontSizePhone, n.cardCopyFontSizePhone);
    TakeNumber(cardCopyFontSizePad, n.cardCopyFontSizePad);
    TakeNumber(descriptionCopyFontSizePhone, n.descriptionCopyFontSizePhone);
    TakeNumber(descriptionCopyFontSizePad, n.descriptionCopyFontSizePad);

    TakeColor(deckTextColor, n.deckTextColor);
    TakeColor(deckGridPerspectiveTopTintColor, n.deckGridPerspectiveTopTintColor);
    TakeColor(deckGridPerspectiveBottomTintColor, n.deckGridPerspectiveBottomTintColor);
    TakeColor(cardColorNormal, n.cardColorNormal);
    TakeColor(cardColorCorrect, n.cardColorCorrect);
    TakeColor(cardColorPass, n.cardColorPass);
    TakeColor(cardColorTimeIsUp, n.cardColorTimeIsUp);
    TakeColor(scoreCardWordLabelTextColorCorrect, n.scoreCardWordLabelTextColorCorrect);
    TakeColor(scoreCardWordLabelTextColorPass, n.scoreCardWordLabelTextColorPass);
    TakeColor(scoreCardBackgroundColor, n.scoreCardBackgroundColor);
    TakeColor(scoreCardAssetTintColor, n.scoreCardAssetTintColor);
    TakeColor(scoreCardHeaderTintColor, n.scoreCardHeaderTintColor);

    TakePresent(scoreCardWordLabelTextAttributesCorrect, n.scoreCardWordLabelTextAttributesCorrect);
    TakePresent(cardTextAttributes, n.cardTextAttributes);
    TakePresent(descriptionTextAttributes, n.descriptionTextAttributes);
    TakePresent(parentConfig, n.parentConfig);

    TakeList(categoryStringKeys, n.categoryStringKeys);
    TakeList(countryStringKeys, n.countryStringKeys);
    // Once a reading says the cards go in order, no later one undoes it.
    if (n.playInOrder) playInOrder = true;

    CheckSet(scoreCardWordLabelTextAttributesCorrect);
    CheckSet(cardTextAttributes);
    CheckSet(descriptionTextAttributes);

    // Copied first: the newer deck may be this one.
    const std::vector<LocalizedDeckDataPtr> records = n.serializedLocalizedDeckData;
    for (const LocalizedDeckDataPtr& record : records) {
        if (!record || !IsDeckLanguageAllowed(record->language)) continue;
        bool held = false;
        for (const LocalizedDeckDataPtr& own : serializedLocalizedDeckData)
            if (own == record) held = true;
        if (!held) serializedLocalizedDeckData.push_back(record);
        localizedDeckData[record->language] = record;
    }
}

bool DeckData::IsAvailableInLocale(std::string_view languageCode) const {
    const LocalizedDeckDataPtr data = GetLocalizedData(languageCode);
    return data && !data->cards.empty();
}

bool DeckData::IsValid() const {
    return isCustomDeck || (cover && !backTexturePath.empty());
}

bool DeckData::isChristmasSpecial() const {
    const auto& mode = GetDeckEventHooks().gameplayMode;
    return eventDetails && mode && mode(*eventDetails) == kPhotoPrintMode;
}

void DeckData::ClearLoadData() {
    backTexturePath.clear();
    for (DeckColor* color :
         {&deckTextColor, &deckGridPerspectiveTopTintColor, &deckGridPerspectiveBottomTintColor,
          &cardColorNormal, &cardColorCorrect, &cardColorPass, &cardColorTimeIsUp,
          &scoreCardWordLabelTextColorCorrect, &scoreCardWordLabelTextColorPass,
          &scoreCardBackgroundColor, &scoreCardAssetTintColor, &scoreCardHeaderTintColor})
        color->reset();
    promotionURL.clear();
    cardCopyFontName.clear();
    cardCopyFontFileName.clear();
    descriptionCopyFontName.clear();
    descriptionCopyFontFileName.clear();
    scoreCardWordLabelTextAttributesCorrect.reset();
    cardTextAttributes.reset();
    descriptionTextAttributes.reset();
    playInOrder = false;
    descriptionTopMarginPad = 0;
    cardCopyFontSizePhone = 0;
    cardCopyFontSizePad = 0;
    descriptionCopyFontSizePhone = 0;
    descriptionCopyFontSizePad = 0;
    serializedLocalizedDeckData.clear();
    categoryStringKeys.clear();
    countryStringKeys.clear();
}

void DeckData::CleanCachedData() {
    if (cleanCacheLock) return;
    back.reset();
    const LocalizedDeckDataPtr selected = GetLocalizedData();
    for (auto& [code, record] : localizedDeckData) {
        if (!record) continue;
        record->backOverlay.reset();
        if (record != selected) record->coverOverlay.reset();
    }
}

bool DeckData::WasRecentlyPlayed(double timestamp, CharadixLocalData& localData) const {
    return timestamp - localData.GetLastActionTime(deckId_) < RecentlyPlayedMilliseconds;
}

DeckEventHooks& GetDeckEventHooks() {
    static DeckEventHooks hooks;
    return hooks;
}

}  // namespace Charadix
