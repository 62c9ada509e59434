#pragma once
// The content road of one start: the configuration downloads (server time,
// versions, deck list, categories, the local content versions and the five
// index files), then the decks, then the catalogue the menus would show.
// It runs on whatever frames its caller drives, so the game's start-up
// drives it with the real clock and a test with the manual one.
//
// The caller owns the process-wide pieces the road reads: the persistent
// data folder and the content settings. It hands the road the HTTP client
// to use; the road installs it, behind a counter, as the process's client
// while it runs, and keeps a scene object of its own carrying the action
// manager the retry delays need.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/road/road_http_clients.h"
#include "engine/net/http/http_request.h"
#include "engine/scene/object.h"
#include "engine/system/datetime.h"
#include "framework/services/commands/command_queue.h"
#include "game/content/deckloading/deck_data_loading_manager.h"

namespace Tavrix {
class EventDispatcher;
class GameComponents;
}  // namespace Tavrix
namespace Engine {
class SceneObject;
}

namespace Charadix {

class DeckConfigList;
class NetworkMonitor;
class GameData;

class ContentRoad {
  public:
    // One frame of the caller's loop; it may wait on the network first.
    using Frame = std::function<void()>;
    // Called as commands end: the share done (0 to 1) and the step's name.
    using Progress = std::function<void(float done, const std::string& step)>;

    struct Outcome {
        // Every command reported before the time limit.
        bool finished = false;
        // Each command's outcome by its name.
        std::map<std::string, Tavrix::BaseCommand::Result> commands;
        // The deck list, from the server or its cache; null when it could
        // not be had.
        std::shared_ptr<DeckConfigList> deckList;
        // The deck step ran and ended before the time limit.
        bool decksLoaded = false;
        // The deck step gave up downloads that had not arrived near the time
        // limit; those decks play from the folders they had.
        bool downloadsGivenUp = false;
        // The server's deck list did not read and the stored one stood in.
        bool storedDeckList = false;
        // Decks of the deck list that can be played now (the build-your-own
        // slots not counted), and those that could not be read, downloaded
        // or saved, by id.
        int playableDecks = 0;
        int listedDecks = 0;
        std::vector<DeckDataLoadingManager::DeckProblem> deckProblems;
        // What was asked of the server.
        Road::RequestCounts requests;
        int frames = 0;

        std::size_t Succeeded() const;
        std::size_t Failed() const;
    };

    // With a registry (holding the game's local data), the decks follow
    // the configuration: the road registers the game data and the deck
    // list there for the deck loading and takes them out again at its end.
    // Without one it stops after the configuration.
    ContentRoad(GameData& gameData, Tavrix::EventDispatcher* dispatcher,
                std::shared_ptr<Engine::IHttpClient> client,
                Tavrix::GameComponents* components = nullptr);
    ~ContentRoad();
    ContentRoad(const ContentRoad&) = delete;
    ContentRoad& operator=(const ContentRoad&) = delete;

    // Runs the road to its end, until `limitSeconds` of wall time pass, or
    // until the application is asked to quit (a popup's answer). Deck
    // downloads still out when the limit is near are given up, so that the
    // decks they were for play from the folders they had.
    Outcome Run(const Frame& frame, double limitSeconds, const Progress& progress = {});

    // The longest the road takes against a server that accepts and never
    // answers, with these HTTP settings: the first probe, then the
    // configuration downloads in waves as wide as their queue, each ending
    // at its stall time-out (none is tried again after one); the deck step
    // then plays the folders it has.
    static double SilentServerSeconds(const Engine::HttpSettings& settings);
    // The limit a start gives the road: twice the worst of that (a host
    // that also takes each connection at the last moment), and never less
    // than two minutes, so a slow line has time before downloads are given
    // up.
    static double LimitSeconds(const Engine::HttpSettings& settings);

  private:
    GameData& gameData_;
    Tavrix::EventDispatcher* dispatcher_;
    std::shared_ptr<Engine::IHttpClient> client_;
    Tavrix::GameComponents* components_;
    // The scene owns them; a scene that went first leaves these empty.
    Engine::Ref<Engine::SceneObject> host_;
    Engine::Ref<NetworkMonitor> monitor_;
    bool probed_ = false;
};

// The catalogue as text, one line per entry: decks per section and
// language, then the offers and events valid at `now`.
std::string Catalogue(GameData& gameData, const DeckConfigList* deckList, Engine::DateTime now);

// Decks of the list (not counting the build-your-own slots), and how many of
// them the game data can play: read, with at least one language.
struct DeckCount {
    int listed = 0;
    int playable = 0;
};
DeckCount CountDecks(GameData& gameData, const DeckConfigList* deckList);

}  // namespace Charadix
