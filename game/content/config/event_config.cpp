/*
 * Finds the event that belongs to a deck and reads what the event's JSON says about artwork,
 * sounds and play. EventConfig::MatchDeck goes over the items valid at the moment of the call, and
 * each item reads its own keys from its JSON object. After GenerateGameplayModeSettings an item
 * also carries a settings object over one member of that JSON. The settings keep the parsed colour
 * and size, while their other values are looked up at each call.
 */
#include "game/content/config/event_config.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/config.h"
#include "game/content/config/config_keys.h"
#include "game/content/decks/game_data.h"

namespace Charadix {
namespace {

// The deck model asks for a deck's event and an event's mode through hooks,
// so it needs none of these headers; anything that makes an event or an
// event container installs them.
void AttachToDecks() {
    // Only an empty hook is filled, so this can run for each item and container made, and a hook
    // that is already set stays.
    auto& hooks = GetDeckEventHooks();
    if (!hooks.matchDeck)
        hooks.matchDeck = [](EventConfig& config, const DeckData& deck) {
            return config.MatchDeck(deck);
        };
    if (!hooks.gameplayMode)
        hooks.gameplayMode = [](const EventConfigItem& item) { return item.gameplayMode(); };
}

}  // namespace

EventGameplayModeSettings::EventGameplayModeSettings(
    std::shared_ptr<const Engine::OrderedJson> metaData_)
    : metaData(std::move(metaData_)) {}

// The result points into metaData and is good only as long as that object lives. Null means that
// the key is absent; a key holding JSON null still gives a pointer, so the getters treat it as a
// value of the wrong kind.
const Engine::OrderedJson* EventGameplayModeSettings::Find(std::string_view key) const {
    if (!metaData || !metaData->is_object()) return nullptr;
    const auto it = metaData->find(key);
    return it == metaData->end() ? nullptr : &*it;
}

void EventGameplayModeSettings::LogOnce(std::string_view key, std::string_view problem) const {
    // emplace gives false for a key already in the set, so a getter called again and again logs a
    // bad value once per settings object. The set is mutable because const getters log too.
    if (!loggedKeys_.emplace(key).second) return;
    Engine::Debug::LogError("Gameplay mode settings: \"" + std::string(key) + "\" " +
                            std::string(problem));
}

// A number is returned as it stands, with no range check. For the round length, 90 gives 90, a
// missing key gives 60 without a log line, and the text "90" gives 60 with one.
float EventGameplayModeSettings::Seconds(std::string_view key, float whenAbsent) const {
    const Engine::OrderedJson* value = Find(key);
    if (value == nullptr) return whenAbsent;
    if (!value->is_number()) {
        LogOnce(key, "is not a number");
        return whenAbsent;
    }
    return value->get<float>();
}

std::optional<float> EventGameplayModeSettings::wordShrinkFactor() const {
    const Engine::OrderedJson* value = Find(configKeys::wordShrinkFactor);
    if (value == nullptr) return std::nullopt;
    return value->is_number() ? value->get<float>() : 1.0f;
}

float EventGameplayModeSettings::roundLengthSeconds() const {
    return Seconds(configKeys::roundLengthSeconds, 60.0f);
}

std::optional<ColorWrapper> EventGameplayModeSettings::exportVideoTextColor() {
    if (_exportVideoTextColor) return _exportVideoTextColor;
    const Engine::OrderedJson* value = Find(configKeys::exportVideoTextColor);
    // Absence is not cached: each call looks again until the key is found.
    if (value == nullptr) return std::nullopt;
    ColorWrapper color;
    if (!value->is_string() || !Config::TryParseColor(value->get_ref<const std::string&>(), color))
        LogOnce(configKeys::exportVideoTextColor, "does not read as a colour");
    // A text that did not parse leaves the colour not inited; the parser's result for empty input
    // then takes its place. Either way the cache is filled, so the text is not parsed again.
    _exportVideoTextColor = color.inited ? color : Config::ParseColor({});
    return _exportVideoTextColor;
}

std::string EventGameplayModeSettings::exportVideoFont() const {
    const Engine::OrderedJson* value = Find(configKeys::exportVideoFont);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

Engine::Vector2 EventGameplayModeSettings::exportVideoSize() {
    if (_exportVideoSize) return *_exportVideoSize;
    const Engine::OrderedJson* value = Find(configKeys::exportVideoSize);
    if (value == nullptr) return Engine::Vector2::zero();
    // Zero is stored before parsing, so when the parser throws, the assignment below never happens
    // and zero stays as the cached answer. A value that is not a text takes the same path through
    // the handler.
    _exportVideoSize = Engine::Vector2::zero();
    try {
        if (!value->is_string()) throw Engine::FormatException("The value is not a text.");
        _exportVideoSize = Config::ParseVector2(value->get_ref<const std::string&>());
    } catch (const Engine::Exception& error) {
        LogOnce(configKeys::exportVideoSize, "does not read as a vector: " + error.message());
    }
    return *_exportVideoSize;
}

float EventGameplayModeSettings::exportVideoEndCardDuration() const {
    return Seconds(configKeys::exportVideoEndCardDuration, 10.0f);
}

EventConfigItem::EventConfigItem() {
    AttachToDecks();
}

EventConfigItem::EventConfigItem(std::string name, JsonPtr metaData)
    : ConfigItem(std::move(name), std::move(metaData)) {
    AttachToDecks();
}

EventConfigItem::EventConfigItem(const EventConfigItem& item, const Json* overrides)
    : ConfigItem(item, overrides) {
    AttachToDecks();
}

std::string EventConfigItem::type() const {
    return GetString(configKeys::type);
}
std::string EventConfigItem::deck() const {
    return GetString(configKeys::deck);
}
std::string EventConfigItem::gameplayMode() const {
    return GetString(configKeys::gameplayMode);
}
bool EventConfigItem::showDeckInGrid() const {
    return GetBool(configKeys::showDeckInGrid, true);
}
std::string EventConfigItem::AndroidBannerURL() const {
    return GetString(configKeys::AndroidBanner);
}
std::string EventConfigItem::BundlesSectionHeaderURL() const {
    return GetString(configKeys::BundlesSectionHeader);
}
std::string EventConfigItem::StoreSectionBackgroundURL() const {
    return GetString(configKeys::StoreSectionBackground);
}
std::string EventConfigItem::BundleBannerOverlayURL() const {
    return GetString(configKeys::BundleBannerOverlay);
}
std::string EventConfigItem::InstructionImageURL() const {
    return GetString(configKeys::InstructionImage);
}
std::string EventConfigItem::jumpscareAnimationURL() const {
    return GetString(configKeys::jumpscareAnimation);
}
std::string EventConfigItem::jumpscareSoundURL() const {
    return GetString(configKeys::jumpscareSound);
}
std::string EventConfigItem::videoOverlayURL() const {
    return GetString(configKeys::videoOverlay);
}
std::string EventConfigItem::exportVideoMusicURL() const {
    return GetString(configKeys::exportVideoMusic);
}
std::string EventConfigItem::exportVideoEndCardURL() const {
    return GetString(configKeys::exportVideoEndCard);
}
std::string EventConfigItem::exportProgressAnimationURL() const {
    return GetString(configKeys::exportProgressAnimation);
}
std::string EventConfigItem::scorecardVideoPreviewBezelURL() const {
    return GetString(configKeys::scorecardVideoPreviewBezel);
}

// Each call with the key present makes a new settings object, whose cached values and logged keys
// start empty. Without the key, settings made earlier stay in place.
void EventConfigItem::GenerateGameplayModeSettings() {
    const Json* settings = Find(configKeys::gameplayModeSettings);
    if (settings == nullptr) return;
    // Shares the item's object: the settings live as long as it does.
    gameplayModeSettings = std::make_shared<EventGameplayModeSettings>(
        std::shared_ptr<const Json>(GetMetaData(), settings));
}

// deckData changes only on a match: without the key, or when no deck has the short id, it keeps
// what it held. Table entries without a deck are skipped.
void EventConfigItem::GetDeck(GameData& gameData) {
    if (!Has(configKeys::deck)) return;
    const std::string shortId = deck();
    for (const auto& entry : gameData.decks().Entries())
        if (entry.Value && entry.Value->shortDeckId() == shortId) {
            deckData = entry.Value;
            return;
        }
}

// The base copy shares the index, tests and items with the given container, so an item generated
// for an entry through one is seen by the other. detailsGenerated and the allDetails list are not
// taken over.
EventConfig::EventConfig(const GenericConfig<EventConfigItem>& config)
    : GenericConfig<EventConfigItem>(config) {
    AttachToDecks();
}

// The empty section name selects all sections, and for that GetActiveDetails gives a list, never
// null, so it can be dereferenced. The list has at most one item per entry: if an event is no
// longer valid but its alternate is, the alternate's deck is the one compared. Validity is asked
// at each call, so the same deck can get another answer later.
std::shared_ptr<EventConfigItem> EventConfig::MatchDeck(const DeckData& deck) {
    const auto active = GetActiveDetails("");
    for (const auto& event : *active)
        if (event->deck() == deck.deckId()) return event;
    return nullptr;
}

}  // namespace Charadix
