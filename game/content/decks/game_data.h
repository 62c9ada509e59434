#pragma once
// The game's shared content model: every deck of this run, the remote
// configurations, the initial-deck list, the per-deck content versions and
// the device's country code. Registered once at start-up; the menus and
// the round read decks only through it.
//
// The configuration classes live in game/content/config; they are held by
// pointer over forward declarations so the deck model needs none of their
// headers.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/lifetime.h"
#include "engine/core/system_object.h"
#include "engine/localization/localization.h"
#include "framework/foundation/collections/dictionary.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

class BundleConfig;
class ContentItemsConfig;
class EventConfig;
class CarouselConfig;
class WelcomeEventConfig;
class InitialDecksConfig;
class CategoryConfigContainer;

// Held weakly (Engine::Ref) by the commands that fill it.
class GameData : public Engine::SystemObject, public Engine::Lifetime {
  public:
    // Until the device's region answers.
    static constexpr const char* DefaultCountryCode = "CA";

    GameData();
    ~GameData() override = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    std::shared_ptr<BundleConfig> bundleConfig;
    std::shared_ptr<ContentItemsConfig> contentItemsConfig;
    std::shared_ptr<EventConfig> eventConfig;
    std::shared_ptr<CarouselConfig> carouselConfig;
    std::shared_ptr<WelcomeEventConfig> welcomeEventConfig;
    std::shared_ptr<InitialDecksConfig> initialDecksConfig;
    std::shared_ptr<CategoryConfigContainer> categoryConfigContainer;
    ContentVersionList contentList;
    Engine::Localization::LocalePtr locale;

    int contentVersion() const noexcept { return contentVersion_; }
    void setContentVersion(int value) noexcept { contentVersion_ = value; }
    const std::string& countryCode() const noexcept { return countryCode_; }
    void setCountryCode(std::string code) { countryCode_ = std::move(code); }

    // The deck, with its special event attached when one matches; null for
    // an unknown id.
    DeckDataPtr GetDeckData(const std::string& deckId);
    // The first deck in table order whose short id equals shortId.
    DeckDataPtr GetDeckDataShortId(std::string_view shortId);
    // The deck kept in the table: the given one, or the one already held
    // under its id with the given one merged into it. A deck withheld in
    // the device's country is not added and comes back as it was.
    DeckDataPtr AddData(const DeckDataPtr& deck);
    void RemoveDeck(const std::string& deckId);

    // Every deck in table order.
    const Tavrix::Collections::Dictionary<std::string, DeckDataPtr>& decks() const noexcept {
        return decks_;
    }

  private:
    Tavrix::Collections::Dictionary<std::string, DeckDataPtr> decks_;
    int contentVersion_ = 0;
    std::string countryCode_{DefaultCountryCode};
};

}  // namespace Charadix
