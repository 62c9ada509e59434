#pragma once
// A main menu over a game model the test writes: the configuration
// documents as JSON, decks made in memory, the registry the menu reads
// (game data, local data, the "app" dispatcher), a fixed clock, and the
// menu's scene built in the look on a 1280 x 720 screen. Pictures come
// through a scripted HTTP client; a test scripts what the server answers.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http/scripted_http_client.h"
#include "engine/system/datetime.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/menu/screen/main_menu_view.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace MenuTests {

// The bytes of a small PNG file: a carousel card's picture as the server sends it.
std::string CarouselPicture();

// Every event of the names it listens to, in order.
class EventLog {
  public:
    EventLog(Tavrix::EventDispatcher& dispatcher, std::vector<std::string> names);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    struct Heard {
        std::string name;
        // The deck a deck event carried, when it carried one by value.
        Charadix::DeckDataPtr deck;
    };
    std::vector<std::string> names;
    std::vector<Heard> events;
    // The name of each event heard, in order.
    std::vector<std::string> Names() const;
    std::size_t Count(const std::string& name) const;

  private:
    void OnEvent(Tavrix::Event& e);
    Tavrix::EventDispatcher& dispatcher_;
};

class MenuFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The fixed "now", UTC.
    static Engine::DateTime Now() { return Engine::DateTime(2026, 3, 10, 12, 0, 0); }

    // The configuration documents.
    void ContentItems(const std::string& json);
    void Categories(const std::string& json);
    void Carousel(const std::string& json);
    void Bundles(const std::string& json);
    // A deck with cards in each language (each language's title is the
    // short id followed by the code), loaded, in the table and the list.
    Charadix::DeckDataPtr AddDeck(const std::string& shortId,
                                  const std::vector<std::string>& languages = {"en"},
                                  const std::string& prefix = "net.charadix.Deck.");

    // A new empty scene (the provider made again), for the next case of a table.
    void NewScene();
    // Builds the menu's scene and runs the layout as the controller will:
    // Init, InitDecks with every record, RefreshActiveCategories. The scene
    // is laid out for `language`'s reading direction.
    void BuildMenu(bool initDecks = true, const std::string& language = "en");

    // The layout's children by name, in screen order (active or not).
    std::vector<std::string> ScreenOrder() const;
    // The names of the listed sections' category keys or item names, in list order.
    std::vector<std::string> ListOrder() const;
    Charadix::MyDecksSection* Category(const std::string& key) const;
    // The deck ids of a section's boxes, in row order.
    static std::vector<std::string> BoxIds(const std::vector<Engine::Ref<Charadix::UIDeckIcon>>& boxes);

    TestSupport::TempDir data_;
    std::string previousData_;
    std::shared_ptr<Engine::ScriptedHttpClient> http;
    Tavrix::GameComponents components;
    std::unique_ptr<Charadix::CharadixLocalData> localData;
    Charadix::GameData gameData;
    Tavrix::EventDispatcher dispatcher{"app"};
    Charadix::DeckConfigList deckList;
    Charadix::ComponentsProvider* provider = nullptr;
    Charadix::MainMenuView menu;
    Charadix::UILayoutManager* layout = nullptr;
};

}  // namespace MenuTests
