#pragma once
// The platform's game side as the scene builds it: a registry holding the
// "app" dispatcher, the local data over a store in memory, the game data
// and the analytics handler, reached through the components asset; the
// allowed locales (English, French, German, Spanish, Spanish of Spain,
// Brazilian Portuguese; English the fallback) among the available ones,
// which also offer Italian; English selected. The platform event handler
// is made on demand, woken with its settings in place.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/components_provider.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/available_locales.h"
#include "game/content/localdata/charadix_local_data.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/handlers/vantor_app_event_handler.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTests {

using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

// Counts the dispatches of one name.
class Counter {
  public:
    Counter(Tavrix::EventDispatcher& dispatcher, const char* name) {
        Tavrix::EventDispatcherExtensions::Register(
            dispatcher, name, Tavrix::EventListener(this, &Counter::Count));
    }
    int count = 0;

  private:
    void Count(Tavrix::Event&) { ++count; }
};

class GameFixture : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        for (const char* code : {"en", "fr-FR", "de-DE", "es", "es-ES", "pt-BR", "it"}) {
            auto locale = std::make_shared<Engine::Localization::Locale>(code);
            LocalizationSettings::AddLocale(locale);
            locales[code] = locale;
        }
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = std::make_unique<Charadix::CharadixLocalData>(store);
        allowed = Engine::ScriptableObject::CreateInstance<Charadix::AvailableLocales>();
        for (const char* code : {"en", "fr-FR", "de-DE", "es", "es-ES", "pt-BR"})
            allowed->allowedLocales.push_back(locales[code]);
        allowed->fallbackLocale = locales["en"];
        LocalizationSettings::SetSelectedLocale(locales["en"]);

        analyticsHandler = Engine::SceneObject::Create("Analytics")
                               ->AddComponent<Charadix::AnalyticsHandler>();
        components.Register(&dispatcher);
        components.Register(localData.get());
        components.Register(&gameData);
        components.Register(analyticsHandler);
        provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider->setComponents(&components);
    }

    Charadix::VantorAppEventHandler* MakeHandler() {
        Engine::SceneObject* object = Engine::SceneObject::Create("VantorAppEventHandler");
        object->SetActive(false);
        auto* handler = object->AddComponent<Charadix::VantorAppEventHandler>();
        handler->gameComponents = provider;
        handler->availableLocales = allowed;
        object->SetActive(true);
        return handler;
    }

    static VantorSdk::VantorSdkState SignIn(VantorSdk::VantorProfile profile) {
        return {std::move(profile), std::nullopt};
    }
    void Named(const char* name) { Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, name); }
    static LocalePtr Selected() { return LocalizationSettings::SelectedLocale(); }
    std::string SelectedCode() const { return Selected() ? Selected()->code() : "-"; }
    Tavrix::OptionalText StoredLanguage(const std::string& profileId) {
        return Tavrix::IDataStoreExtension::GetString(*store, profileId + "LANGUAGE");
    }

    std::map<std::string, LocalePtr> locales;
    std::shared_ptr<Tavrix::RAMDataStore> store;
    std::unique_ptr<Charadix::CharadixLocalData> localData;
    Charadix::AvailableLocales* allowed = nullptr;
    Tavrix::EventDispatcher dispatcher{"app"};
    Charadix::GameData gameData;
    Charadix::AnalyticsHandler* analyticsHandler = nullptr;
    Tavrix::GameComponents components;
    Charadix::ComponentsProvider* provider = nullptr;
    Counter loginCompleted{dispatcher, Charadix::LoginEvent::LOGIN_COMPLETED};
    Counter localeChanged{dispatcher, Charadix::UIEvent::LOCALE_CHANGED};
};

}  // namespace PlatformTests
