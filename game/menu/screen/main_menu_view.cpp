/*
 * Builds the main menu's object tree in code and returns pointers to the parts that others need.
 * Siblings under the root are made in drawing order, so the sections come first, then the side
 * borders, the top bar, the ring with the hints, and the deck box layer. Templates are built under
 * a holder that is switched off, and the layout manager receives them together with the empty
 * column it fills. The navigator comes last, because it is wired to the scroll, ring, hints and
 * hub made before it.
 */
#include "game/menu/screen/main_menu_view.h"

#include "engine/graphics/particle_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/system/application.h"
#include "framework/presentation/actions/action_manager.h"
#include "game/menu/carousel/carousel_template.h"
#include "game/menu/screen/menu_reading.h"
#include "game/menu/sections/section_names.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"

namespace Charadix {

using Engine::Vector2;

namespace {

// Sets both the height of the bar and the top padding of the sections' column, so the first
// section starts clear of the bar.
constexpr float kTopBarHeight = 128;

SectionTheme ThemeOf(const Look::SectionThemeColors& colors) {
    SectionTheme theme;
    theme.backgroundColor = colors.background;
    theme.textColor = colors.text;
    return theme;
}

constexpr float kFadeHeight = 48;

// A band of the background fading to nothing: downwards under the top bar,
// upwards behind the key hints.
Engine::Image* Fade(Engine::Transform* parent, const std::string& name, bool downwards) {
    const Engine::Color solid = Look::Palette::night;
    // Keeps the night colour's red, green and blue and drops only the alpha, so the two ends of
    // the gradient differ in opacity and not in hue.
    const Engine::Color clear(solid.r, solid.g, solid.b, 0);
    Engine::Image* image = Look::ShapeGraphic(
        parent, name,
        Look::Shape::Gradient(Look::GradientKind::Vertical, downwards ? solid : clear,
                              downwards ? clear : solid, Vector2(64, kFadeHeight)),
        Engine::Color::white(), Vector2(0, 0));
    return image;
}

// The system comes back switched off twice over: its object is inactive and playOnAwake is false.
// Whoever wants confetti has to activate the object and also play the system.
Engine::ParticleSystem* MakeConfetti(Engine::Transform* parent) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Confetti");
    object->transform()->SetParent(parent, false);
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    auto& main = system->main();
    main.playOnAwake = false;
    main.loop = true;
    main.startLifetime = Engine::MinMaxCurve(4.0f);
    // Before gravity acts, a piece covers between 120 x 4 = 480 and 260 x 4 = 1040 units in its
    // four seconds.
    main.startSpeed = Engine::MinMaxCurve(120.0f, 260.0f);
    main.startSize = Engine::MinMaxCurve(18.0f, 30.0f);
    main.gravityModifier = Engine::MinMaxCurve(0.4f);
    main.sampleBounds = true;
    for (const Engine::Color& c : Look::ConfettiColors()) main.startColorChoices.push_back(c);
    object->AddComponent<Engine::ParticleSystemRenderer>();
    object->SetActive(false);
    return system;
}

}  // namespace

Engine::RectTransform* MakeMenuCanvas() {
    Engine::SceneObject* root = Engine::SceneObject::Create("Main menu canvas");
    auto* rect = root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(720, UIMainMenuManagerScrollRect::CANVAS_HEIGHT));
    // At 1 the scale follows the height alone and the reference width of 720 has no effect. A 1920
    // x 1080 window gives a scale of 1080 / 1280 = 0.84, so the canvas is about 2276 units wide.
    scaler->setMatchWidthOrHeight(1);
    root->AddComponent<Engine::GraphicRaycaster>();
    // A current event system is reused. A new one is made as an object of its own, not as a child
    // of the canvas, so it does not go away with the canvas.
    if (!Engine::EventSystem::current())
        Engine::SceneObject::Create("Event system")->AddComponent<Engine::EventSystem>();
    return rect;
}

MainMenuView BuildMainMenuView(Engine::Transform* parent, ComponentsProvider* provider,
                               const std::string& language) {
    // Filled step by step as the tree grows. Its raw pointers own nothing: the objects belong to
    // the scene, and the pointers are of no use once the root is destroyed.
    MainMenuView v;
    SectionNames::Add();
    // The deck-play follow-up waits through the action manager.
    Tavrix::ActionManager::instance();
    v.root = Look::Node(parent, "Main menu", Vector2(0, 0));
    Look::Stretch(v.root);
    Engine::SceneObject* rootObject = v.root->sceneObject();

    Engine::Image* background = Look::ShapeGraphic(v.root, "Background", Look::Shape::RoundedRect(0),
                                                   Look::Palette::night, Vector2(0, 0));
    Look::Stretch(background->rectTransform());

    // The scroll of sections, over the whole menu; the top bar is drawn over its top.
    Engine::RectTransform* viewport = Look::Node(v.root, "Sections", Vector2(0, 0));
    Look::Stretch(viewport);
    // An image with zero alpha still takes pointer hits, so a drag or a wheel turn over the gaps
    // between sections reaches the scroll on this object.
    auto* catcher = viewport->sceneObject()->AddComponent<Engine::Image>();
    catcher->setColor(Engine::Color(0, 0, 0, 0));
    viewport->sceneObject()->AddComponent<Engine::RectMask2D>();
    v.content = Look::Node(viewport, "Layout", Vector2(0, 0));
    // Anchored and pivoted at the top edge, the column grows downwards as sections are added. Its
    // anchored y is then the distance scrolled, 0 at the top and larger further down, and its
    // local y runs from 0 into negative values. MenuNavigator's window sums depend on both.
    v.content->setAnchorMin(Vector2(0, 1));
    v.content->setAnchorMax(Vector2(1, 1));
    v.content->setPivot(Vector2(0.5f, 1));
    v.content->setSizeDelta(Vector2(0, 0));
    v.content->setAnchoredPosition(Vector2(0, 0));
    auto* column = v.content->sceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->setSpacing(Look::Space::m);
    column->setPadding({0, 0, int(kTopBarHeight + Look::Space::s), int(Look::Space::xxl + Look::Space::xl)});
    column->setChildControlWidth(true);
    column->setChildControlHeight(true);
    column->setChildForceExpandWidth(true);
    column->setChildForceExpandHeight(false);
    // Makes the column as tall as its sections need. The scroll range is worked out from this
    // height, so without the fitter the zero height set above would leave nothing to scroll.
    v.content->sceneObject()->AddComponent<Engine::ContentSizeFitter>()->setVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    v.scroll = viewport->sceneObject()->AddComponent<UIMainMenuManagerScrollRect>();
    v.scroll->setContent(v.content);
    v.scroll->setMovementType(Engine::ScrollRect::MovementType::Elastic);
    v.scroll->setScrollSensitivity(120);

    // The side borders, down both edges over the sections, hidden until a
    // decoration shows them.
    Engine::RectTransform* borders = Look::Node(v.root, "Side borders", Vector2(0, 0));
    Look::Stretch(borders);
    v.sideBorders = borders->sceneObject()->AddComponent<UISideBorders>();
    for (int side = 0; side < 2; ++side) {
        Engine::RectTransform* edge = Look::Node(borders, side == 0 ? "Left" : "Right", Vector2(48, 0));
        // The side number serves as anchor and pivot at once: 0 pins the left edge of the band to
        // the left of the menu, 1 its right edge to the right. On a menu 2000 units wide the right
        // band covers 1952 to 2000.
        edge->setAnchorMin(Vector2(float(side), 0));
        edge->setAnchorMax(Vector2(float(side), 1));
        edge->setPivot(Vector2(float(side), 0.5f));
        edge->setSizeDelta(Vector2(48, 0));
        edge->setAnchoredPosition(Vector2(0, 0));
        auto* image = edge->sceneObject()->AddComponent<Engine::Image>();
        (side == 0 ? v.sideBorders->leftBorder : v.sideBorders->rightBorder) = image;
    }
    borders->sceneObject()->SetActive(false);

    // The top bar: the game's name over a band of the background.
    v.topBar = Look::Node(v.root, "Top bar", Vector2(0, kTopBarHeight));
    v.topBar->setAnchorMin(Vector2(0, 1));
    v.topBar->setAnchorMax(Vector2(1, 1));
    v.topBar->setPivot(Vector2(0.5f, 1));
    v.topBar->setSizeDelta(Vector2(0, kTopBarHeight));
    v.topBar->setAnchoredPosition(Vector2(0, 0));
    // A solid band, fading out below it over what scrolls underneath.
    Engine::Image* band = Look::ShapeGraphic(v.topBar, "Band", Look::Shape::RoundedRect(0),
                                             Look::Palette::night, Vector2(0, 0));
    Look::Stretch(band->rectTransform());
    Engine::Image* fade = Fade(v.topBar, "Fade", true);
    // Anchored to the bottom of the bar and pivoted at its own top, the fade hangs outside the
    // bar, from 128 to 176 units below the menu's top. The bar's rect height does not include it,
    // so the navigator does not count it as covered space.
    fade->rectTransform()->setAnchorMin(Vector2(0, 0));
    fade->rectTransform()->setAnchorMax(Vector2(1, 0));
    fade->rectTransform()->setPivot(Vector2(0.5f, 1));
    fade->rectTransform()->setSizeDelta(Vector2(0, kFadeHeight));
    fade->rectTransform()->setAnchoredPosition(Vector2(0, 0));
    Look::LookText* title = Look::Label(v.topBar, "Title", Engine::Application::ProductName(),
                                        Look::TypeRole::Title, Look::Palette::sun, language,
                                        Vector2(1200, kTopBarHeight), Look::Align::Start);
    Engine::RectTransform* t = title->rectTransform();
    // At the start of the line: the left, or the right in a right-to-left language.
    const float start = Look::Fonts::IsRightToLeft(language) ? 1.0f : 0.0f;
    t->setAnchorMin(Vector2(start, 0.5f));
    t->setAnchorMax(Vector2(start, 0.5f));
    t->setPivot(Vector2(start, 0.5f));
    // The margin runs inwards from the chosen edge: positive from the left, negative from the
    // right.
    t->setAnchoredPosition(Vector2((start == 0 ? 1 : -1) * Look::Space::screenMargin, 0));
    FollowReading(title, language);
    // MenuNavigator reads the bar's height through this pointer. Without it the height counts as 0
    // and focused sections would be placed underneath the bar.
    v.scroll->topBar = v.topBar;

    // The focus ring and the key hints, over everything.
    Engine::RectTransform* overlay = Look::Node(v.root, "Keys", Vector2(0, 0));
    Look::Stretch(overlay);
    Engine::Image* ring = Look::ShapeGraphic(
        overlay, "Focus ring",
        Look::Shape::Outline(Look::Radius::large + Look::Size::focusRing, Look::Size::focusRing),
        Look::Palette::focus, Vector2(0, 0));
    // The ring has no size yet. The navigator's LateUpdate sizes and places it before enabling it.
    ring->setEnabled(false);
    KeyHints* hints = KeyHints::Make(overlay, language);

    // The templates, kept out of sight.
    Engine::RectTransform* holder = Look::Node(v.root, "Templates", Vector2(0, 0));
    // Switched off before anything is built in it, so the templates are not active in the scene
    // even while they are being made.
    holder->sceneObject()->SetActive(false);
    v.templates = SectionTemplates::Make(holder, provider, language);

    v.layout = rootObject->AddComponent<UILayoutManager>();
    v.layout->layout = v.content;
    v.layout->carouselTemplate = BuildCarouselTemplate(holder, provider, language);
    v.layout->myDecksTemplate = v.templates.myDecks;
    v.layout->decksSectionTemplate = v.templates.deckGrid;
    v.layout->newAndTrendingDecksSectionTemplate = v.templates.featured;
    v.layout->footerTemplate = v.templates.footer;
    v.layout->deckContainerTemplate = v.templates.deckSlot;
    v.layout->deckIconTemplate = v.templates.deckBox;
    // The footer's animation shares the layer of the ring and the hints, which puts it over the
    // sections and the top bar.
    v.layout->footerAnimationLayer = overlay;
    for (const auto& colors : Look::SectionThemes()) v.layout->sectionThemes.push_back(ThemeOf(colors));
    v.layout->featuredTheme = ThemeOf(Look::FeaturedTheme());
    v.layout->allDecksTheme = ThemeOf(Look::AllDecksTheme());
    v.layout->vantorSectionTheme = ThemeOf(Look::AllDecksTheme());
    v.layout->confetti = MakeConfetti(v.root);

    // An opened deck box comes over everything else the menu shows.
    v.hub = DeckBoxPrefab::BuildDeckDetailsLayer(v.root, provider, nullptr);

    v.manager = rootObject->AddComponent<UIMainMenuManager>();
    v.manager->componentsProvider = provider;
    v.manager->scrollRect = v.scroll;
    v.manager->sideBorders = v.sideBorders;
    auto* music = rootObject->AddComponent<Engine::AudioSource>();
    // The source is handed over silent: it gets no clip here, and starting it is left to its user.
    music->setPlayOnAwake(false);
    music->setLoop(true);
    v.manager->bgmSource = music;

    Engine::RectTransform* picture = Look::Node(v.root, "Snapshot", Vector2(0, 0));
    Look::Stretch(picture);
    auto* shot = picture->sceneObject()->AddComponent<Engine::RawImage>();
    // The picture stretches over the whole menu, so as a raycast target it would take the pointer
    // from everything under it while it shows.
    shot->setRaycastTarget(false);
    // Inactive while the controller is added and its fields are filled, so that it wakes with the
    // provider, the image and the canvas already set.
    picture->sceneObject()->SetActive(false);
    v.snapshot = picture->sceneObject()->AddComponent<UIMainMenuSnapshotController>();
    v.snapshot->componentsProvider = provider;
    v.snapshot->snapshot = shot;
    // The canvas is looked up from the parent, so the parent has to be placed on its canvas before
    // the menu is built.
    v.snapshot->menuCanvas = Engine::Canvas::Find(parent);
    // It wakes now, makes its picture's target and hides itself again.
    picture->sceneObject()->SetActive(true);

    // Last: a language chosen later turns everything above round.
    rootObject->AddComponent<MenuReading>();

    v.navigator = rootObject->AddComponent<MenuNavigator>();
    v.navigator->view = v.scroll;
    v.navigator->layout = v.content;
    v.navigator->focusRing = ring;
    v.navigator->hints = hints;
    v.navigator->hub = v.hub;
    return v;
}

}  // namespace Charadix
