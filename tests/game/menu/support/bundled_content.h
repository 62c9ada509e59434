#pragma once
// The sample content as a start of the game leaves it: a copy of the tree
// the build generated, served by the embedded loopback server, read by the
// content road into a game model (configuration, deck list, decks with
// their covers). It runs once per process and stays up, so that menus built
// over it fetch their pictures from the server as the game does.

#include <functional>
#include <memory>

#include "engine/net/http/curl_http_client.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"

namespace MenuTests {

class BundledContent {
  public:
    // The content, read the first time it is asked for. A failed road
    // leaves `ready` false (the test reports it).
    static BundledContent& Get();

    bool ready = false;
    Charadix::GameData gameData;
    std::shared_ptr<Charadix::DeckConfigList> deckList;
    Tavrix::EventDispatcher dispatcher{"app"};
    // The game data, the local data and the dispatcher.
    Tavrix::GameComponents components;
    std::unique_ptr<Charadix::CharadixLocalData> localData;

    // A frame of the game: the server's answers taken in first.
    void Frame(float seconds = 1.0f / 60.0f);
    void Frames(int count, float seconds = 1.0f / 60.0f);
    // Frames until `done` holds, for at most a minute of wall time: the
    // server's answers come on its own threads, and a loaded machine can
    // take longer than any count of frames. False when time ran out.
    bool FramesUntil(const std::function<bool()>& done);

    // Puts the process back on this content (the data folder, the
    // settings, the HTTP client) after a test that changed them.
    void Use();

  private:
    BundledContent() = default;
    void Load();
    struct Server;
    std::shared_ptr<Server> server_;
    std::shared_ptr<Engine::CurlHttpClient> client_;
};

}  // namespace MenuTests
