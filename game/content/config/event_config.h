#pragma once
// Special events: an event attaches to a deck (changing how its round is
// played and bringing artwork, sounds and video settings of its own) or
// promotes bundles. The event file's container finds the event of a deck.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "game/common/color_wrapper.h"
#include "game/content/config/config_item.h"
#include "game/content/config/generic_config.h"

namespace Engine {
class AudioClip;
}
namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class DeckData;
class GameData;

// The "gameplay-mode-settings" object of an event: what the round, its
// recorder and the word decoration read of the event's mode. A value that
// does not read gives the key's default and is logged once.
class EventGameplayModeSettings {
  public:
    explicit EventGameplayModeSettings(std::shared_ptr<const Engine::OrderedJson> metaData);

    // No value when absent; 1 when present but not a number.
    std::optional<float> wordShrinkFactor() const;
    float roundLengthSeconds() const;
    // Null when absent.
    std::optional<ColorWrapper> exportVideoTextColor();
    std::string exportVideoFont() const;
    // The zero vector when absent.
    Engine::Vector2 exportVideoSize();
    float exportVideoEndCardDuration() const;

    std::shared_ptr<const Engine::OrderedJson> metaData;

  private:
    const Engine::OrderedJson* Find(std::string_view key) const;
    float Seconds(std::string_view key, float whenAbsent) const;
    void LogOnce(std::string_view key, std::string_view problem) const;

    std::optional<ColorWrapper> _exportVideoTextColor;
    std::optional<Engine::Vector2> _exportVideoSize;
    mutable std::set<std::string, std::less<>> loggedKeys_;
};

class EventConfigItem : public ConfigItem {
  public:
    // Each makes sure the deck model can reach the events.
    EventConfigItem();
    EventConfigItem(std::string name, JsonPtr metaData);
    EventConfigItem(const EventConfigItem& item, const Json* overrides);

    std::string type() const;
    std::string deck() const;
    std::string gameplayMode() const;
    bool showDeckInGrid() const;
    std::string AndroidBannerURL() const;
    std::string BundlesSectionHeaderURL() const;
    std::string StoreSectionBackgroundURL() const;
    std::string DecksGridCustomSectionBackgroundURL() const {
        return decksGridCustomSectionBackgroundURL();
    }
    std::string BundleBannerOverlayURL() const;
    std::string InstructionImageURL() const;
    std::string jumpscareAnimationURL() const;
    std::string jumpscareSoundURL() const;
    std::string videoOverlayURL() const;
    std::string exportVideoMusicURL() const;
    std::string exportVideoEndCardURL() const;
    std::string exportProgressAnimationURL() const;
    std::string scorecardVideoPreviewBezelURL() const;

    // Settings over the item's "gameplay-mode-settings"; nothing without it.
    void GenerateGameplayModeSettings();
    bool HasBanner() const { return banner != nullptr; }
    bool HasBundleSectionBanner() const { return bundleSectionHeader != nullptr; }
    bool IsAssetsLoaded() override { return true; }
    // The first deck of the table whose short id is "deck-name"; nothing
    // without the key.
    void GetDeck(GameData& gameData);

    std::shared_ptr<EventGameplayModeSettings> gameplayModeSettings;
    // Nothing fills it.
    std::shared_ptr<CountdownTimer> shopCountdownTimer;
    std::shared_ptr<Tavrix::AdvancedTexture> instructionImage;
    std::shared_ptr<Tavrix::AdvancedTexture> banner;
    std::shared_ptr<Tavrix::AdvancedTexture> bundleSectionHeader;
    std::shared_ptr<Tavrix::AdvancedTexture> storeSectionBackground;
    std::shared_ptr<Tavrix::AdvancedTexture> bundleBannerOverlay;
    std::shared_ptr<DeckData> deckData;
    // No key fills it.
    std::string androidAction;
    std::shared_ptr<Tavrix::AdvancedTexture> jumpscareAnimation;
    std::shared_ptr<Engine::AudioClip> jumpscareSound;
    std::shared_ptr<Tavrix::AdvancedTexture> videoOverlay;
    std::shared_ptr<Engine::AudioClip> exportVideoMusic;
    std::shared_ptr<Tavrix::AdvancedTexture> exportVideoEndCard;
    std::shared_ptr<Tavrix::AdvancedTexture> exportProgressAnimation;
    std::shared_ptr<Tavrix::AdvancedTexture> scorecardVideoPreviewBezel;
};

class EventConfig : public GenericConfig<EventConfigItem> {
  public:
    static constexpr const char* DECK_CUSTOM_GAMEPLAY = "deck-custom-gameplay";
    static constexpr const char* BUNDLES_PROMO = "bundles-promo";

    explicit EventConfig(const GenericConfig<EventConfigItem>& config);

    // The first valid event of all sections whose "deck-name" is the deck's
    // full id; null when none is.
    std::shared_ptr<EventConfigItem> MatchDeck(const DeckData& deck);
};

}  // namespace Charadix
