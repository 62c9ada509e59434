/*
 * Holds what a player writes for a custom deck, maps it to JSON and merges a newer reading into an
 * existing deck. CustomDeckData::Merge lets the base class merge first and then passes the
 * player's part to CustomDeckSerializedData::Merge, which ends in Prep so that the marks cover the
 * merged fields. Nothing here saves a change: it is passed on only when NotifyChange calls the
 * delegate.
 */
#include "game/content/decks/custom_deck_data.h"

#include "engine/net/json/json_forms.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// An absent or empty text in other leaves own alone, so a merge can replace a text but cannot
// clear it: "A" merged with "" stays "A".
void TakeText(std::optional<std::string>& own, const std::optional<std::string>& other) {
    if (HasText(other)) own = other;
}

}  // namespace

// CustomCard ------------------------------------------------------------

CustomCard::CustomCard(std::string value, bool isText) {
    if (isText) text = std::move(value);
}

const Engine::JsonFieldMapper<CustomCard>& CustomCard::JsonMap() {
    static const auto map = Engine::JsonFieldMapper<CustomCard>().Field("text", &CustomCard::text);
    return map;
}

void to_json(Engine::OrderedJson& json, const CustomCard& card) {
    json = CustomCard::JsonMap().Write(card);
}

void from_json(const Engine::OrderedJson& json, CustomCard& card) {
    // Throwing the JSON library's own type error makes the conversion of a whole card array stop
    // at its first bad card.
    if (!CustomCard::JsonMap().Read(json, card))
        throw Engine::OrderedJson::type_error::create(302, "a card must be an object with a text",
                                                      &json);
}

// CustomDeckSerializedData ------------------------------------------------------------

void CustomDeckSerializedData::Prep() {
    if (title) isCustomTitle = true;
    if (description) isCustomDescription = true;
    if (customCoverPath) isCustomCover = true;
    if (!cards.empty()) hasCards = true;
}

void CustomDeckSerializedData::Validate() {
    // An unset mark drops the title just as false does. The mark is not in the saved form, so on a
    // record just read Prep has to run before this, or the title is lost.
    if (isCustomTitle != true) title.reset();
}

void CustomDeckSerializedData::Merge(const CustomDeckSerializedData& other) {
    TakeText(title, other.title);
    TakeText(description, other.description);
    TakeText(customCoverPath, other.customCoverPath);
    // An empty list in other keeps the own cards, so removing the last card does not carry over
    // through a merge.
    if (!other.cards.empty() && &other != this) cards = other.cards;
    // Vectors compare within the engine's tolerance (1e-5 apart).
    if (!(other.customCoverPosition == Engine::Vector2(0, 0)))
        customCoverPosition = other.customCoverPosition;
    // The default counts as not given: an own rotation of (0, 0, 90) survives a merge with (0, 0,
    // 0).
    if (!(other.customCoverRotation == Engine::Vector3(0, 0, 0)))
        customCoverRotation = other.customCoverRotation;
    if (!(other.customCoverScale == Engine::Vector3(1, 1, 1)))
        customCoverScale = other.customCoverScale;
    Prep();
}

const Engine::JsonFieldMapper<CustomDeckSerializedData>& CustomDeckSerializedData::JsonMap() {
    using D = CustomDeckSerializedData;
    static const auto map = Engine::JsonFieldMapper<D>()
                                .Field("title", &D::title)
                                .Field("description", &D::description)
                                .Field("isCustomDescription", &D::isCustomDescription)
                                .Field("cards", &D::cards)
                                .Field("hasCards", &D::hasCards)
                                .Field("customCoverPath", &D::customCoverPath)
                                .Field("isCustomCover", &D::isCustomCover)
                                .Field("customCoverPosition", &D::customCoverPosition)
                                .Field("customCoverRotation", &D::customCoverRotation)
                                .Field("customCoverScale", &D::customCoverScale);
    return map;
}

// CustomDeckData ------------------------------------------------------------

CustomDeckData::CustomDeckData(DeckConfigPtr config) : DeckData(std::move(config)) {
    isCustomDeck = true;
    // Reads the base class's parentConfig because the config argument has already been moved from.
    if (parentConfig) {
        hasAdditionalData = !parentConfig->downloadContentsUrl.empty();
        multiplePurchaseCounter = parentConfig->multiplePurchaseCounter;
    }
}

void CustomDeckData::Merge(const DeckData* deckData) {
    DeckData::Merge(deckData);
    const auto* custom = dynamic_cast<const CustomDeckData*>(deckData);
    // For a source that is not a custom deck, only the base class's merge applies.
    if (!custom) return;
    // These two are taken as they are, so a false or a 0 from the other deck does replace the own
    // value, unlike an empty text.
    hasAdditionalData = custom->hasAdditionalData;
    multiplePurchaseCounter = custom->multiplePurchaseCounter;
    customDeckSerializedData.Merge(custom->customDeckSerializedData);
}

std::optional<std::string> CustomDeckData::GetTitle() const {
    if (const LocalizedDeckDataPtr localized = GetLocalizedData();
        localized && !localized->title.empty())
        return localized->title;
    if (HasText(customDeckSerializedData.title)) return customDeckSerializedData.title;
    return LanguageUtil::GetLocalizedString(LanguageUtil::UNDEFINED);
}

void CustomDeckData::NotifyChange() {
    if (onDataUpdated) onDataUpdated(*this);
}

}  // namespace Charadix
