#include "game/flow/startup/game_scene.h"

#include "engine/localization/localization.h"
#include "engine/scene/scriptable_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/presentation/widgets/version_text.h"
#include "framework/services/storage/app_settings.h"
#include "game/content/locale/available_locales.h"
#include "game/content/locale/language_util.h"
#include "game/content/remote/network_monitor.h"
#include "game/flow/components/scene_components.h"
#include "game/flow/devtools/debug_tools_panel.h"
#include "game/flow/startup/scene_sound.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "game/menu/editor/cover_panel_prefab.h"
#include "game/menu/editor/custom_deck_editor_prefab.h"
#include "game/menu/editor/ui_customize_cover_manager.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/screen/main_menu_view.h"
#include "game/round/container/gameplay_scene.h"
#include "game/round/container/round_texts.h"
#include "game/round/input/device_orientation_proxy.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/recording_scene.h"
#include "game/round/results/result_screen_builder.h"
#include "game/round/screens/recording_card_view.h"
#include "game/ui/look/look.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/link_settings.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/analytics/service_initializers.h"
#include "platform/devtools/debug_tools.h"
#include "platform/handlers/vantor_app_event_handler.h"
#include "platform/offline/development_profile.h"
#include "platform/offline/offline_sdk.h"
#include "platform/sdk/sdk_provider.h"

namespace Charadix {

using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Screens are laid out in a 1280-unit height, whatever the window.
constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;

LocalePtr LocaleOfCode(const std::string& code) {
    if (LocalePtr known = LocalizationSettings::GetLocale(code)) return known;
    auto made = std::make_shared<Engine::Localization::Locale>(code);
    LocalizationSettings::AddLocale(made);
    return made;
}

AvailableLocales* MakeLocales(const GameSceneOptions& options) {
    auto* locales = Engine::ScriptableObject::CreateInstance<AvailableLocales>();
    for (const std::string& code : options.localeCodes) locales->allowedLocales.push_back(LocaleOfCode(code));
    locales->fallbackLocale = LocaleOfCode(options.fallbackLocale);
    if (!LocalizationSettings::SelectedLocale())
        LocalizationSettings::SetSelectedLocale(locales->fallbackLocale);
    return locales;
}

Engine::RectTransform* StretchedChild(Engine::Transform* parent, const std::string& name) {
    Engine::RectTransform* r = Look::Node(parent, name, Vector2(0, 0));
    Look::Stretch(r);
    return r;
}

}  // namespace

void InstallDesktopPlatform(const Tavrix::AppSettings& settings) {
    Vantor::DevelopmentProfileSettings::SetCurrent(
        Vantor::DevelopmentProfileSettings::FromSettings(settings));
    Vantor::OfflineSdk::Install();
    LinkSettings::SetCurrent(LinkSettings::FromSettings(settings));
}

GameScene GameScene::Build(const GameSceneOptions& options) {
    GameScene scene;
    scene.provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    scene.locales = MakeLocales(options);
    const std::string language =
        options.language.empty() ? LanguageUtil::GetLanguageCode(LocalizationSettings::SelectedLocale())
                                 : options.language;

    // The start-up's object comes first: the scene's other objects go
    // before it, while the registry they hold still lives.
    SceneObject* start = SceneObject::Create("Bootstrap");
    start->SetActive(false);
    scene.roots.push_back(start);
    // Every timed action and delayed call of the game steps here.
    start->AddComponent<Tavrix::ActionManager>();

    SceneObject* canvasObject = SceneObject::Create("Canvas");
    canvasObject->SetActive(false);
    scene.roots.push_back(canvasObject);
    auto* canvasRect = canvasObject->AddComponent<Engine::RectTransform>();
    canvasObject->AddComponent<Engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(kReferenceWidth, kReferenceHeight));
    scaler->setMatchWidthOrHeight(1);
    canvasObject->AddComponent<Engine::GraphicRaycaster>();

    // Behind every view: the night the screens stand on.
    Engine::Image* background = Look::Node(canvasRect, "Background", Vector2(0, 0))
                                    ->sceneObject()
                                    ->AddComponent<Engine::Image>();
    Look::Stretch(background->rectTransform());
    background->setColor(Look::Palette::night);
    background->setRaycastTarget(false);

    // The menu under the views: the loading view covers it until the menu
    // is ready, then slides away and is removed. The "MainMenu" view the
    // flow loads after a round is the menu's own place among the views
    // (nothing in it hides the menu).
    Engine::RectTransform* menuLayerRoot = StretchedChild(canvasRect, "Menu");
    Engine::RectTransform* views = StretchedChild(canvasRect, "Views");
    const StartupTexts texts = options.texts.value_or(StartupTexts::For(language));
    InitLoaderView loaderView = BuildInitLoaderView(views, scene.provider.get(), language, texts);
    scene.loader = loaderView.loader;
    scene.playButton = loaderView.playButton;
    scene.mainMenuView = StretchedChild(views, StateViewList::MAIN_MENU)->sceneObject();
    // The menu's boxes and slots are cloned from the prefabs the layout names.
    DeckBoxPrefab::RegisterPrefabs(scene.provider.get());
    MainMenuView menu = BuildMainMenuView(menuLayerRoot, scene.provider.get(), language);
    scene.menuManager = menu.manager;
    scene.deckDetails = menu.hub;
    // Over the deck event hub's layer: the cover photo's panel and the
    // custom deck's editor, which move an opened box up above them.
    UICustomizeCoverManager* cover = CoverPanelPrefab::BuildCoverPanel(menu.root, language);
    menu.hub->customizeCovermanager = cover;
    CustomDeckEditorPrefab::BuildEditor(menu.root, scene.provider.get(), nullptr, language);
    // An open bottom card moves over the menu, a blocker behind it.
    Tavrix::TweenBase* cardBlocker = MenuPanels::BuildClickBlocker(menu.root);
    menu.layout->clickBlocker = cardBlocker;
    menu.layout->footerAnimationLayer = MenuPanels::BuildAnimationLayer(menu.root);
    // The menu dims under an opened box and under the round: the overlay
    // stands between the sections and the deck event hub's layer.
    RoundTexts::Add();
    Engine::RectTransform* menuLayer = StretchedChild(menu.root, "Menu overlay layer");
    menuLayer->SetSiblingIndex(menu.hub->transform()->parent()->GetSiblingIndex());
    BuildMainMenuOverlay(menuLayer, scene.provider.get());
    scene.viewManager = views->sceneObject()->AddComponent<SimpleViewManager>();
    scene.viewManager->views = {loaderView.root->sceneObject(), scene.mainMenuView};

    // The round over the menu and its deck details.
    Engine::RectTransform* roundLayer = StretchedChild(canvasRect, "Round");
    GameplayScene round = BuildGameplayScene(roundLayer, scene.provider.get());
    round.screen.manager->resultScreen = BuildResultScreen(round.screen.rect, scene.provider.get());
    scene.gameplayContainer = round.container;

    SplashView splashView = BuildSplash(canvasRect, scene.provider.get(), language, texts);
    scene.splash = splashView.splash;

    // The popups over everything: their layer, the shadow behind a popup.
    Engine::RectTransform* popups = StretchedChild(canvasRect, "Popups");
    SceneObject* popupsObject = popups->sceneObject();
    auto* popupManager = popupsObject->AddComponent<Tavrix::PopupManager>();
    auto* popupFactory = popupsObject->AddComponent<Tavrix::PopupFactory>();
    Engine::RectTransform* shadow = StretchedChild(popups, "PopupShadow");
    auto* dim = shadow->sceneObject()->AddComponent<Engine::Image>();
    dim->setColor(Look::Palette::dim);
    shadow->sceneObject()->AddComponent<Engine::CanvasGroup>()->setAlpha(0);
    shadow->sceneObject()->SetActive(false);
    Engine::RectTransform* layer = StretchedChild(popups, "PopupsLayer");
    layer->sceneObject()->AddComponent<PopupLayerPanel>();
    popupManager->popupsLayer = layer->sceneObject();
    popupManager->popupShadow = shadow->sceneObject();
    auto* popupSetup = popupsObject->AddComponent<PopupManagerSetup>();
    popupSetup->popupMoveInCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    popupSetup->popupMoveOutCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    GamePopups::Register(*popupFactory, popups, scene.provider.get());
    // The campaign popups wait for the factory's templates.
    MenuPanels::BuildCampaignPopupQueue(popups, scene.provider.get());

    SceneObject* events = SceneObject::Create("EventSystem");
    events->SetActive(false);
    scene.roots.push_back(events);
    events->AddComponent<Engine::EventSystem>();

    // The platform and the network, found through the registry.
    SceneObject* platform = SceneObject::Create("Platform");
    platform->SetActive(false);
    scene.roots.push_back(platform);
    platform->AddComponent<Vantor::SdkProvider>();
    auto* analytics = platform->AddComponent<AnalyticsHandler>();
    auto* crashReporting = platform->AddComponent<CrashReportingInitializer>();
    auto* eventHandler = platform->AddComponent<VantorAppEventHandler>();
    eventHandler->gameComponents = scene.provider;
    eventHandler->availableLocales = scene.locales;
    auto* network = platform->AddComponent<NetworkMonitor>();
    network->gameComponents = scene.provider;

    SceneObject* sound = SceneObject::Create("Sound");
    sound->SetActive(false);
    scene.roots.push_back(sound);
    const SceneSound sceneSound = AddSoundManager(sound);
    scene.soundManager = sceneSound.manager;

    // The device's pose, read every frame, in rounds and out of them.
    SceneObject* device = SceneObject::Create("Device");
    device->SetActive(false);
    scene.roots.push_back(device);
    scene.deviceOrientation = device->AddComponent<DeviceOrientationProxy>();

    // The round's video files; the recorder is made once the registry is up.
    SceneObject* files = SceneObject::Create("VideoFiles");
    files->SetActive(false);
    scene.roots.push_back(files);
    scene.videoFiles = files->AddComponent<FileManager>();

    scene.bootstrap = start->AddComponent<Bootstrap>();
    scene.bootstrap->componentsProvider = scene.provider;
    scene.bootstrap->fontLookup = Engine::ScriptableObject::CreateInstance<Tavrix::BuiltinFontLookup>();
    scene.bootstrap->popupManager = popupManager;
    scene.bootstrap->popupFactory = popupFactory;
    scene.bootstrap->viewManager = scene.viewManager;
    auto* registerer = start->AddComponent<GameComponentRegisterer>();
    registerer->componentProvider = scene.provider;
    registerer->components = {scene.loader.get(), network,         analytics,
                              crashReporting,     eventHandler,    sceneSound.component,
                              scene.deviceOrientation.get(), scene.gameplayContainer.get(),
                              scene.videoFiles.get(), menu.manager};

    // Waking: the start-up fills the registry and the registerer adds the
    // scene's components to it; then the rest wake and find what they need.
    start->SetActive(true);
    loaderView.root->sceneObject()->SetActive(true);
    splashView.root->sceneObject()->SetActive(true);
    canvasObject->SetActive(true);
    events->SetActive(true);
    platform->SetActive(true);
    sound->SetActive(true);
    device->SetActive(true);
    files->SetActive(true);
    // The round's container wakes when a round shows it (the round state
    // switches it on).

    // The recorder wakes finding the "app" dispatcher, so after the
    // start-up; it joins the registry by hand. Its video carries a copy of
    // the round's card.
    GameplayRecorder* recorder = BuildGameplayRecorder(scene.provider.get(), &BuildRecordingCard);
    scene.roots.push_back(recorder->sceneObject());
    scene.bootstrap->gameComponents()->Register(recorder, {&Engine::TypeOf(*recorder)});
    scene.recorder = recorder;

    if (DebugSettings* debug = InstallDebugSettings(options.debug, *scene.bootstrap->gameComponents())) {
        debug->componentsProvider = scene.provider;
        scene.debugSettings = debug;
        scene.roots.push_back(debug->sceneObject());
    }
    // The developer tools over the game only when asked for: the screens a
    // player sees are the same in every build.
    DebugTools::SetShown(options.debug.debugTools);
    if (DebugTools::Shown()) {
        DebugToolsPanel tools = InstallDebugTools(scene.provider.get());
        if (Engine::RectTransform* root = tools.root.get()) {
            scene.debugTools = root->transform()->root()->sceneObject();
            scene.roots.push_back(scene.debugTools);
        }
    }
    return scene;
}

void GameScene::Teardown() {
    // What joined the registry by hand leaves it before it goes.
    if (GameplayRecorder* live = recorder.get())
        if (provider && provider->components()) provider->Unregister(live);
    std::vector<Engine::Object*> assets{locales.get(), provider.get()};
    if (Bootstrap* start = bootstrap.get()) assets.push_back(start->fontLookup.get());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (SceneObject* root = it->get()) Engine::Object::DestroyImmediate(root);
    roots.clear();
    for (Engine::Object* asset : assets)
        if (asset) Engine::Object::DestroyImmediate(asset);
}

}  // namespace Charadix
