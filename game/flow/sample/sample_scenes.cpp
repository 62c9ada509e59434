/*
 * Builds the sample's five scenes in code and registers their builders by name. Each builder sets
 * up a canvas through Screen, fills it with labels and buttons, and hands its components the one
 * provider from SampleProvider, so that starters, buttons and screen components all work against
 * the same registry. A button made by EventButton doesn't call into its scene: it carries an event
 * name to raise through that provider. Whatever goes into build.Then is made in a later step, so
 * it holds the canvas by Ref and stops if the canvas is gone.
 */
#include "game/flow/sample/sample_scenes.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/sound/components/button_sounds.h"
#include "framework/sound/sfx_utils.h"
#include "game/flow/components/scene_components.h"
#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/sample_screens.h"
#include "game/flow/sample/scene_loading.h"
#include "game/flow/sample/scene_state_machine_starter.h"
#include "game/ui/look/look.h"

namespace Charadix::Sample {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Look::ButtonKind;
using Look::Palette;
using Look::TypeRole;

namespace {

// Screens are laid out in 1280 units of height; the content keeps within
// 720 units of width, so a tall phone and a wide window both show it whole.
constexpr float kReferenceWidth = 720;
// Together with the width this becomes the canvas scaler's reference resolution, so the positions
// and sizes below are in these units and not in window pixels.
constexpr float kReferenceHeight = 1280;
// Text measures and lays out its labels at this same width, so a measured height fits the lines as
// they wrap. The level list is as wide.
constexpr float kContentWidth = 720 - 2 * Look::Space::screenMargin;
const std::string kLanguage = "en";
// The other screens keep Screen's default order of 0, so 100 puts the loading canvas above them
// while both scenes are open.
constexpr int kLoadingSortingOrder = 100;

// The slot is a function-local static, so it is ready at first use whatever the order in which
// globals are initialised. It is returned by reference because SampleProvider fills it in place.
Engine::Ref<ComponentsProvider>& ProviderSlot() {
    static Engine::Ref<ComponentsProvider> provider;
    return provider;
}

// A screen-space canvas over the night background, drawn in that order
// among the open scenes' canvases.
RectTransform* Screen(const std::string& name, int sortingOrder = 0) {
    SceneObject* object = SceneObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    object->AddComponent<Engine::Canvas>()->setSortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // With Expand, the scale is the smaller of the two window-to-reference ratios. A 1080 by 1920
    // window scales by 1.5; a 1920 by 1080 one scales by 1080/1280, about 0.84, and has width to
    // spare at the sides.
    scaler->setReferenceResolution(Vector2(kReferenceWidth, kReferenceHeight));
    // The whole reference shows in any window, tall or wide.
    scaler->setScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    object->AddComponent<Engine::GraphicRaycaster>();
    // Made before the caller adds anything, so it is the canvas's first child and lies behind the
    // rest of the screen.
    Engine::Image* background =
        Look::Node(rect, "Background", Vector2(0, 0))->sceneObject()->AddComponent<Engine::Image>();
    Look::Stretch(background->rectTransform());
    background->setColor(Palette::night);
    // The image covers the whole canvas, so it is kept out of raycasts and doesn't take clicks.
    background->setRaycastTarget(false);
    return rect;
}

// Each of the five builders ends with this call, so a scene opened on its own can be heard.
void Listener() {
    SceneObject::Create("Audio Listener")->AddComponent<Engine::AudioListener>();
}

// A centred label at height y, where larger values are further up: the menu's title at 300 stands
// over its subtitle at 200. A height of zero or less means the text is measured for its role and
// language at the content width, with 8 units added. A label that starts empty has to be given its
// height, as the gameplay scene does.
Look::LookText* Text(RectTransform* parent, const std::string& name, const std::string& text,
                     TypeRole role, Engine::Color color, float y, float height = 0) {
    if (height <= 0) height = Look::TextHeight(text, role, kLanguage, kContentWidth) + 8;
    Look::LookText* label = Look::Label(parent, name, text, role, color, kLanguage,
                                        Vector2(kContentWidth, height), Look::Align::Center);
    label->rectTransform()->setAnchoredPosition(Vector2(0, y));
    return label;
}

// A styled button that raises eventName and plays the click sound when pressed. A width of 0 is
// passed on to MakeButton unchanged.
Look::StyledButton EventButton(RectTransform* parent, const std::string& name,
                               const std::string& label, ButtonKind kind, const char* eventName,
                               Vector2 at, float width = 0, std::optional<Look::Icon> icon = {}) {
    Look::StyledButton b = Look::MakeButton(parent, name, label, kind, kLanguage, icon, width);
    b.rect->setAnchoredPosition(at);
    auto* raise = b.rect->sceneObject()->AddComponent<DispatchEventOnClick>();
    raise->componentsProvider = SampleProvider();
    raise->eventName = eventName;
    // The sound is named by the same enum-to-string conversion that gives the entries of the
    // sample sound list their ids, so both sides have to keep using it to match.
    b.rect->sceneObject()->AddComponent<Tavrix::SFX::ButtonSounds>()->clickSound =
        Tavrix::SFX::SFXUtils::EnumToString(SampleSounds::BUTTON_CLICK);
    return b;
}

// First in its scene: a scene opened on its own gets its registry from the
// starter's creation, before the scene's other components look for it.
void Starter(const char* stateName) {
    // The provider and the state name are filled in after the component is added, so both have to
    // be set here before the starter begins its work.
    auto* starter = SceneObject::Create("Starter")->AddComponent<SceneStateMachineStarter>();
    starter->componentProvider = SampleProvider();
    starter->stateName = stateName;
}

// The loading text and bar, with the screen component.
void BuildLoadingScene(Engine::SceneBuild&) {
    // Over the scene loading beside it.
    RectTransform* screen = Screen("Loading Canvas", kLoadingSortingOrder);
    Look::LookText* text =
        Text(screen, "Loading Text", "LOADING...0%", TypeRole::Title, Palette::snow, 80);
    text->SetLeftToRight(true);
    // The track's width is also handed to the progress bar below, which multiplies it by the
    // progress. Keep both on this one constant, or a full bar won't match its track.
    const float barWidth = 480, barHeight = 24;
    Engine::Image* track = Look::ShapeGraphic(screen, "Loading Bar", Look::Shape::Pill(barHeight),
                                              Palette::nightRaised, Vector2(barWidth, barHeight));
    track->rectTransform()->setAnchoredPosition(Vector2(0, -40));
    // The fill starts as wide as it is high, 24 by 24, and keeps that size until the first
    // SetValue gives it a width.
    Engine::Image* fill = Look::ShapeGraphic(track->rectTransform(), "Fill",
                                             Look::Shape::Pill(barHeight), Palette::sun,
                                             Vector2(barHeight, barHeight));
    RectTransform* fillRect = fill->rectTransform();
    // Anchors and pivot sit at the middle of the track's left edge, so a change of width moves
    // only the right end. At a progress of 0.25 the fill reaches 120 of the 480 units from the
    // left.
    fillRect->setAnchorMin(Vector2(0, 0.5f));
    fillRect->setAnchorMax(Vector2(0, 0.5f));
    fillRect->setPivot(Vector2(0, 0.5f));
    fillRect->setAnchoredPosition(Vector2(0, 0));
    auto* bar = track->sceneObject()->AddComponent<SampleProgressBar>();
    bar->fill = fillRect;
    bar->width = barWidth;
    auto* loading = screen->sceneObject()->AddComponent<LoadingProgressScreen>();
    loading->componentProvider = SampleProvider();
    loading->loadingText = text;
    loading->loadingSlider = bar;
    Listener();
}

// The boot scene shows nothing but the night background; what happens next is up to the "start"
// state that its starter names.
void BuildBootScene(Engine::SceneBuild&) {
    Starter("start");
    Screen("Boot Canvas");
    Listener();
}

void BuildMainMenuScene(Engine::SceneBuild& build) {
    Starter("mainMenu");
    RectTransform* screen = Screen("Main Menu Canvas");
    Text(screen, "Title", "SAMPLE GAME", TypeRole::Title, Palette::snow, 300);
    Text(screen, "Subtitle", "Levels, wins and losses", TypeRole::Body, Palette::snowMuted, 200);
    // The buttons are made in a later step than the labels. The lambda keeps a Ref and not the raw
    // pointer, which would dangle if the canvas were destroyed before the step runs.
    build.Then([screen = Engine::Ref<RectTransform>(screen)] {
        if (!screen) return;
        EventButton(screen.get(), "Play Button", "PLAY", ButtonKind::Primary,
                    BaseEvents::GoToLevelSelector, Vector2(0, 0), 360, Look::Icon::Play);
        EventButton(screen.get(), "Quit Button", "QUIT", ButtonKind::Secondary,
                    BaseEvents::QuitApplication, Vector2(0, -150), 360);
    });
    Listener();
}

// A square button with the level's number: the level selector's template.
LevelSelectorButton* LevelButtonTemplate(RectTransform* parent) {
    // The same 128 as the cell size of the level selector's grid, so a copy fills its cell without
    // being stretched. Change the two together.
    const float side = 128;
    Look::StyledButton b = Look::MakeButton(parent, "Level Button", "0", ButtonKind::Secondary,
                                            kLanguage, std::nullopt, side, side);
    // The "0" given to MakeButton is a placeholder; UpdateView writes the real number on each
    // copy.
    b.label->SetRole(TypeRole::Heading);
    b.label->SetLeftToRight(true);
    auto* level = b.rect->sceneObject()->AddComponent<LevelSelectorButton>();
    // These references point into the template. LevelSelectorButton::RemapReferences turns them to
    // the copy's own label and button when the template is cloned.
    level->levelNumberText = b.label;
    level->button = b.button;
    // Inactive, the template neither shows nor listens for clicks. Its copies start inactive too,
    // and InitLevels switches them on.
    b.rect->sceneObject()->SetActive(false);
    return level;
}

void BuildLevelSelectorScene(Engine::SceneBuild& build) {
    Starter("levelSelector");
    RectTransform* screen = Screen("Level Selector Canvas");
    Text(screen, "Title", "SELECT A LEVEL", TypeRole::Title, Palette::snow, 500);
    EventButton(screen, "Back Button", "BACK", ButtonKind::Secondary, BaseEvents::GoToMainMenu,
                Vector2(0, -540), 300, Look::Icon::Back);

    // The list: a scroll view whose content is a grid of four columns.
    RectTransform* view = Look::Node(screen, "Levels", Vector2(kContentWidth, 760));
    view->setAnchoredPosition(Vector2(0, -20));
    // Rows scrolled past the view's edges are clipped here, so they don't run over the title or
    // the back button.
    view->sceneObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* content = Look::Node(view, "Content", Vector2(kContentWidth, 0));
    // The content hangs from the view's top edge and spans its width. With the pivot at the top as
    // well, added rows lengthen it downwards and the first row stays in place.
    content->setAnchorMin(Vector2(0, 1));
    content->setAnchorMax(Vector2(1, 1));
    content->setPivot(Vector2(0.5f, 1));
    // Between stretched anchors the size delta is added to the parent's width, so the width given
    // to Node above has to be cleared, or the content would be twice as wide as the view.
    content->setSizeDelta(Vector2(0, 0));
    auto* grid = content->sceneObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->setCellSize(Vector2(128, 128));
    grid->setSpacing(Vector2(Look::Space::s, Look::Space::s));
    grid->setConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four cells of 128 take 512 units, plus three gaps, inside the content width.
    grid->setConstraintCount(4);
    grid->setChildAlignment(Engine::TextAnchor::UpperCenter);
    auto* fitter = content->sceneObject()->AddComponent<Engine::ContentSizeFitter>();
    // The height follows the rows, which gives the scroll view its range. Ten levels make three
    // rows: 384 units plus two gaps.
    fitter->setVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->sceneObject()->AddComponent<Engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setViewport(view);

    // The manager registers itself in its Awake, which throws without a provider, so the provider
    // must be set before Awake runs. The template follows in the later step and has to be there
    // before the first InitLevels, the only call that makes buttons.
    auto* manager = screen->sceneObject()->AddComponent<LevelSelectorManager>();
    manager->componentProvider = SampleProvider();
    manager->scrollListContent = content;
    // The template waits outside the grid, so the layout leaves it out.
    build.Then([screen = Engine::Ref<RectTransform>(screen),
                manager = Engine::Ref<LevelSelectorManager>(manager)] {
        if (!screen || !manager) return;
        manager->buttonTemplate = LevelButtonTemplate(screen.get());
    });
    Listener();
}

// The result popup's template: a dark panel (the win and loss colours read
// on it), the message, the two counts and the two buttons.
SceneObject* ResultPopupTemplate(RectTransform* holder) {
    // The root covers its whole holder and carries both the dimming image and the popup component,
    // so dimmer, panel and buttons are cloned, shown and closed as one object.
    RectTransform* root = Look::Node(holder, "SampleResultPopup", Vector2(0, 0));
    Look::Stretch(root);
    auto* dim = root->sceneObject()->AddComponent<Engine::Image>();
    dim->setColor(Palette::dim);
    auto* popup = root->sceneObject()->AddComponent<SampleResultPopup>();
    Look::Surface panel = Look::Card(root, "Panel", Vector2(600, 640), Palette::nightRaised,
                                     Look::Radius::large, Look::Elevation::High());
    // The labels hold a blank until SampleResultPopup::Init writes them, so their height comes
    // from the role's type size, at 1.4 times that size, and not from measuring the text.
    auto text = [&](const char* name, TypeRole role, Engine::Color color, float y) {
        Look::LookText* t = Look::Label(panel.rect, name, " ", role, color, kLanguage,
                                        Vector2(520, Look::Type::Style(role).size * 1.4f),
                                        Look::Align::Center);
        t->rectTransform()->setAnchoredPosition(Vector2(0, y));
        return t;
    };
    popup->messageText = text("Message", TypeRole::Title, SampleResultPopup::kWonColor, 190);
    popup->winsCountText = text("Wins", TypeRole::Heading, Palette::snow, 50);
    popup->loosesCountText = text("Looses", TypeRole::Heading, Palette::snow, -40);
    Look::StyledButton restart = Look::MakeButton(panel.rect, "Restart Button", "RESTART",
                                                  ButtonKind::Quiet, kLanguage, std::nullopt, 248);
    // The centres are 268 units apart and each button is 248 wide, which leaves a gap of 20
    // between them.
    restart.rect->setAnchoredPosition(Vector2(-134, -200));
    Look::StyledButton finish = Look::MakeButton(panel.rect, "Finish Button", "FINISH",
                                                 ButtonKind::Primary, kLanguage, std::nullopt, 248);
    finish.rect->setAnchoredPosition(Vector2(134, -200));
    popup->restartButton = restart.button;
    popup->finishButton = finish.button;
    // Only copies are meant to be seen, so the template itself stays switched off.
    root->sceneObject()->SetActive(false);
    return root->sceneObject();
}

// The level label, the HUD and the three event buttons are made at once, the popup machinery in
// the later step. The label gets an explicit height because it has no text to measure yet.
void BuildGameplayScene(Engine::SceneBuild& build) {
    Starter("gameplay");
    RectTransform* screen = Screen("Gameplay Canvas");
    // Empty until the state names the level.
    Look::LookText* level = Text(screen, "Level", "", TypeRole::Title, Palette::sun, 440,
                                 Look::Type::Style(TypeRole::Title).size * 1.3f);
    level->SetLeftToRight(true);
    Text(screen, "Hint", "Win or lose this level", TypeRole::Body, Palette::snowMuted, 340);
    auto* hud = screen->sceneObject()->AddComponent<GameplayHUD>();
    hud->componentProvider = SampleProvider();
    hud->levelNumber = level;
    EventButton(screen, "Win Button", "WIN", ButtonKind::Primary, BaseEvents::GameplayWin,
                Vector2(0, 60), 360, Look::Icon::Check);
    EventButton(screen, "Lose Button", "LOSE", ButtonKind::Danger, BaseEvents::GameplayLose,
                Vector2(0, -90), 360, Look::Icon::Close);
    EventButton(screen, "Back Button", "LEVELS", ButtonKind::Secondary,
                BaseEvents::GoToLevelSelector, Vector2(0, -540), 300, Look::Icon::Back);

    build.Then([screen = Engine::Ref<RectTransform>(screen)] {
        if (!screen) return;
        // Created after the labels and buttons, so it follows them among the canvas's children and
        // open popups lie over them. Live popups and templates get separate parents, which keeps
        // the templates out of the manager's layer.
        RectTransform* popups = Look::Node(screen.get(), "Popups", Vector2(0, 0));
        Look::Stretch(popups);
        RectTransform* layer = Look::Node(popups, "PopupsLayer", Vector2(0, 0));
        Look::Stretch(layer);
        RectTransform* templates = Look::Node(popups, "Popup Templates", Vector2(0, 0));
        Look::Stretch(templates);
        // The manager with its slide, the factory with the result popup's
        // template, both in the registry while they live.
        SceneObject* object = popups->sceneObject();
        auto* manager = object->AddComponent<Tavrix::PopupManager>();
        manager->popupsLayer = layer->sceneObject();
        auto* factory = object->AddComponent<Tavrix::PopupFactory>();
        // The key comes from PopupName, so code that asks for a popup through the same function
        // gets the matching string.
        factory->popupTemplates.push_back(
            {PopupName(PopupNames::SampleResultPopup), ResultPopupTemplate(templates)});
        auto* setup = object->AddComponent<PopupManagerSetup>();
        // Both curves ease from 0 to 1 over a time of 0 to 1; the real lengths are the separate
        // durations below, with the way out shorter than the way in.
        setup->popupMoveInCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        setup->popupMoveOutCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        setup->popupMoveInDuration = 0.35f;
        setup->popupMoveOutDuration = 0.25f;
        // Added last, when the manager has its layer and the factory its template, so what it
        // registers is already filled in.
        auto* registerer = object->AddComponent<GameComponentRegisterer>();
        registerer->componentProvider = SampleProvider();
        registerer->components = {manager, factory};
    });
    Listener();
}

}  // namespace

// A Ref to a destroyed asset tests as empty, so one check covers both the first call and a call
// after a reset. Components built earlier keep the provider they were handed, so scenes have to be
// rebuilt to share the new one.
ComponentsProvider* SampleProvider() {
    Engine::Ref<ComponentsProvider>& slot = ProviderSlot();
    if (!slot) slot = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    return slot.get();
}

void RegisterSampleScenes() {
    // The name is checked first, so calling the function again is harmless, and a builder someone
    // registered earlier under one of these names stays in place.
    auto add = [](const char* name, Engine::SceneManager::Builder builder) {
        if (!Engine::SceneManager::IsRegistered(name))
            Engine::SceneManager::RegisterScene(name, std::move(builder));
    };
    add(SampleScenes::Boot, BuildBootScene);
    add(SampleScenes::Loading, BuildLoadingScene);
    add(SampleScenes::MainMenu, BuildMainMenuScene);
    add(SampleScenes::LevelSelector, BuildLevelSelectorScene);
    add(SampleScenes::Gameplay, BuildGameplayScene);
}

}  // namespace Charadix::Sample
