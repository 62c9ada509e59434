#include "game/content/decks/deck_data.h"

#include "engine/core/log.h"
#include "game/content/decks/deck_fields.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/locale/available_locales.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

constexpr std::string_view kPhotoPrintMode = "lumigram";

void DropIfUnset(DeckColor& color) {
    if (color && !color->inited) color.reset();
}

bool IsSet(const DeckColor& color) {
    return color.has_value() && color->inited;
}

// A set that reports empty is dropped.
void CheckSet(ColorSetDataPtr& set) {
    if (set && !set->Validate()) set.reset();
}

// What Merge takes of a newer reading, by kind of field.
void Take(std::string& own, const std::string& newer, DeckFieldTable::Text) {
    if (!newer.empty()) own = newer;
}
void Take(int& own, int newer, DeckFieldTable::Number) {
    if (newer != 0) own = newer;
}
void Take(DeckColor& own, const DeckColor& newer, DeckFieldTable::Color) {
    if (IsSet(newer)) own = newer;
}
// Once a reading says the cards go in order, no later one undoes it.
void Take(bool& own, bool newer, DeckFieldTable::Flag) {
    if (newer) own = true;
}
void Take(ColorSetDataPtr& own, const ColorSetDataPtr& newer, DeckFieldTable::Set) {
    if (newer) own = newer;
    CheckSet(own);
}
void Take(std::vector<std::string>& own, const std::vector<std::string>& newer,
          DeckFieldTable::Words) {
    if (!newer.empty()) own = newer;
}
// The languages are merged by Merge itself.
void Take(std::vector<LocalizedDeckDataPtr>&, const std::vector<LocalizedDeckDataPtr>&,
          DeckFieldTable::Records) {}

template <class Ptr>
void TakePresent(Ptr& own, const Ptr& newer) {
    if (newer) own = newer;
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
    DeckFieldTable::ForEach(
        [](const DeckFieldTable::Info& info, auto& own, const auto& newer, auto kind) {
            if (info.keep & DeckFieldTable::kMerged) Take(own, newer, kind);
        },
        *this, n);
    TakePresent(parentConfig, n.parentConfig);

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
    DeckFieldTable::ForEach(
        [](const DeckFieldTable::Info& info, auto& own, auto) {
            if (info.keep & DeckFieldTable::kCleared) own = {};
        },
        *this);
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
