/*
 * Makes the services that the rest of the application looks up by type. Objects created here pass
 * through StartupServices::Keep, which holds the shared ownership and returns the raw pointer the
 * registry maps, while singletons are registered without it. The order counts because several
 * later services receive the registry in their constructors, when the store, game data and
 * dispatcher are already in it.
 */
#include "game/flow/startup/basic_components_initializer.h"

#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/io/log_to_file.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/app_settings.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/obscured_data_store_settings.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/engagement_manager.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/config/initial_decks_config.h"
#include "game/content/deckfiles/custom_deck_data_manager.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/remote_config_caching_manager.h"
#include "game/flow/deeplinks/deep_link_action_manager.h"
#include "game/flow/startup/session_data.h"
#include "game/flow/startup/state_machine_ticker.h"

namespace Charadix {

void BasicComponentsInitializer::Initialize(Tavrix::GameComponents& gameComponents,
                                            StartupServices& keep) {
    auto& registry = gameComponents;
    if (!registry.TryGet<SessionData>()) registry.Register(keep.Keep(std::make_shared<SessionData>()));
    if (!registry.TryGet<StateMachineTicker>()) registry.Register(StateMachineTicker::instance());
    if (!registry.TryGet<Tavrix::AdvancedTextureUpdated>())
        registry.Register(Tavrix::AdvancedTextureUpdated::instance());
    // Registered under the interface, the same type the check asks for, so a logger supplied
    // beforehand takes the place of this one.
    if (!registry.TryGet<Engine::ILogger>())
        registry.RegisterAs<Engine::ILogger>(keep.Keep(std::make_shared<EngineLogger>()));
    // The store and CharadixLocalData are made as a pair over one shared ObscuredDataStore, which
    // wraps the preferences store. When an IDataStore is already registered, neither is made here.
    if (!registry.TryGet<Tavrix::IDataStore>()) {
        // The scramble text and table are settings whose default is the
        // built-in pair: an installation reads back only what it wrote.
        auto store = std::make_shared<Tavrix::ObscuredDataStore>(
            std::make_shared<Tavrix::PreferencesDataStore>(),
            Tavrix::ObscuredDataStoreSettings::FromSettings(Tavrix::AppSettings::Load()));
        registry.RegisterAs<Tavrix::IDataStore>(keep.Keep(store));
        registry.Register(keep.Keep(std::make_shared<CharadixLocalData>(store)));
    }
    if (!registry.TryGet<GameData>()) {
        // The deck configuration is attached and initialised before GameData is registered, so
        // whoever finds GameData in the registry finds its initial decks ready.
        auto gameData = std::make_shared<GameData>();
        gameData->initialDecksConfig = std::make_shared<InitialDecksConfig>();
        gameData->initialDecksConfig->Init();
        registry.Register(keep.Keep(gameData));
    }
    // Holds only a dispatcher made by this call. If the registry already had one it stays null,
    // and DeepLinkActionManager is constructed with that null and the registry.
    Tavrix::EventDispatcher* madeDispatcher = nullptr;
    if (!registry.TryGet<Tavrix::IEventDispatcher>()) {
        madeDispatcher = keep.Keep(std::make_shared<Tavrix::EventDispatcher>("app"));
        registry.RegisterAs<Tavrix::IEventDispatcher>(madeDispatcher);
    }
    if (!registry.TryGet<Tavrix::LogToFile>())
        registry.Register(
            keep.Keep(std::make_shared<Tavrix::LogToFile>(Tavrix::LogMaskUtility::ErrorLogs)));
    // From here on constructors take the registry itself, so it must stay alive as long as the
    // kept services use it. Moving one of these above the dispatcher or the store would hand it a
    // registry still lacking them.
    if (!registry.TryGet<EngagementManager>())
        registry.Register(keep.Keep(std::make_shared<EngagementManager>(registry)));
    if (!registry.TryGet<CustomDeckDataManager>())
        registry.Register(keep.Keep(std::make_shared<CustomDeckDataManager>(registry)));
    if (!registry.TryGet<RemoteConfigCachingManager>())
        registry.Register(keep.Keep(std::make_shared<RemoteConfigCachingManager>(&registry)));
    if (!registry.TryGet<DeepLinkActionManager>())
        registry.Register(
            keep.Keep(std::make_shared<DeepLinkActionManager>(madeDispatcher, registry)));
    // The instance belongs to the process, so only its address is registered; giving it to Keep
    // would add a second owner that deletes it.
    if (!registry.TryGet<AssetDownloadingManager>())
        registry.Register(&AssetDownloadingManager::instance());
}

}  // namespace Charadix
