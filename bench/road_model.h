#pragma once
// The registry the content road runs against outside the game: the "app"
// dispatcher, the scrambled preferences store and the local data, registered
// as the game's start-up registers them, and the game data the road fills.

#include <memory>

#include "engine/core/type_registry.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"

namespace Bench {

struct RoadModel {
    Tavrix::GameComponents components;
    Tavrix::EventDispatcher dispatcher{"app"};
    std::shared_ptr<Tavrix::ObscuredDataStore> store = std::make_shared<Tavrix::ObscuredDataStore>(
        std::make_shared<Tavrix::PreferencesDataStore>(),
        Tavrix::ObscuredDataStoreSettings::BuiltIn());
    Charadix::CharadixLocalData localData{store};
    Charadix::GameData gameData;

    RoadModel() {
        components.Register(static_cast<Tavrix::IEventDispatcher*>(&dispatcher),
                            {&Engine::TypeOf<Tavrix::IEventDispatcher>()});
        components.Register(static_cast<Tavrix::IDataStore*>(store.get()),
                            {&Engine::TypeOf<Tavrix::IDataStore>()});
        components.Register(&localData);
    }
    ~RoadModel() {
        components.Unregister(&localData);
        components.Unregister(static_cast<Tavrix::IDataStore*>(store.get()));
        components.Unregister(static_cast<Tavrix::IEventDispatcher*>(&dispatcher));
    }
};

}  // namespace Bench
