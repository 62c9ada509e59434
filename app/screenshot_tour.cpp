/*
 * Drives a headless run of the game from its splash to a played round and saves PNG pictures on
 * the way. Update reads the flow's state once per call and takes the splash, notice and loading
 * pictures as those states turn up; in the main menu it waits for the view to settle, then plays
 * the rest inside a single call by stepping FrameDriver itself. The steps press real buttons, tap
 * keys and pose the device, then wait through SettleUntil for the game to reach the state they
 * need. They share failure_: once it is set, waits and pictures return at once and the next Update
 * ends the tour. Screen size and motion source are global to the engine, so Take and the
 * destructor put back what they change.
 */
#include "app/screenshot_tour.h"

#include <filesystem>

#include "engine/graphics/scene_renderer.h"
#include "engine/localization/localization.h"
#include "engine/math/random.h"
#include "engine/motion/motion.h"
#include "engine/motion/scripted_motion.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/events/game_events.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "game/flow/views/startup_views.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/editor/ui_build_your_own_deck_manager.h"
#include "game/menu/layout/ui_layout_manager.h"
#include "game/menu/panels/ui_bottom_card_panel.h"
#include "game/menu/panels/ui_language_switcher.h"
#include "game/round/settings/gameplay_manager.h"
#include "game/round/state/gameplay_state.h"
#include "game/round/state/gameplay_state_machine.h"
#include "game/round/state/round_end_states.h"
#include "game/round/state/round_play_states.h"
#include "game/round/state/round_start_states.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/look_popup.h"

namespace Charadix::App {

namespace {

// The step of the ordinary waits. The waits count game time handed to FrameDriver, not time on the
// wall, so a slow machine gets the same number of frames.
constexpr float kFrame = 1.0f / 60.0f;
// Frames the menu is given to show once the loading view is gone (its
// pictures arrive from the content server meanwhile), and at most to get
// there.
constexpr int kMenuSettleFrames = 150;
constexpr int kMenuLimitFrames = 60 * 60;
// Meant to lie far past the end of a tour; Update writes it into the layout's nextPeekTime on each
// of its menu frames.
constexpr float kNoPeek = 1e6f;
// Longer frames for the middle of a round, where nothing is pictured.
constexpr float kRoundFrame = 4 * kFrame;
// Game seconds a step of the players may take to show.
constexpr float kStepLimit = 10;
// The seed the deck is shuffled from before each round's play.
constexpr int kCardSeed = 72;

}  // namespace

// Keeps the motion source found at the start, because Hold replaces the global one. The registry
// and the flow are held by reference and must outlive the tour.
ScreenshotTour::ScreenshotTour(std::string folder, Tavrix::GameComponents& registry,
                               SingleSceneApplicationFlow& flow)
    : folder_(std::move(folder)),
      registry_(registry),
      flow_(flow),
      previousMotion_(Engine::Motion::source()) {
    // The resting size between pictures. Take compares against the current screen, so a picture of
    // this size at one pixel per point needs no resize and steps no frames.
    Engine::Screen::SetResolution(kWidth, kHeight);
    Engine::Screen::setPixelsPerPoint(1);
}

ScreenshotTour::~ScreenshotTour() {
    if (previousMotion_) Engine::Motion::SetSource(previousMotion_);
}

// The pose stays in force until the next Hold, across every frame stepped in between, so a tip for
// a verdict must be followed by an upright pose before the next card.
void ScreenshotTour::Hold(Engine::DeviceOrientation pose) {
    auto motion = std::make_shared<Engine::ScriptedMotion>();
    motion->Pose(pose);
    Engine::Motion::SetSource(motion);
}

// Tests before each step, so a state already reached costs no frame. With a limit of 10 and the
// default frame it steps about 600 times. An earlier failure returns false without stepping and
// keeps its message, which lets callers chain waits and report the first thing that went wrong.
bool ScreenshotTour::SettleUntil(const std::function<bool()>& reached, float limit,
                                 const std::string& what, float frame) {
    if (!failure_.empty()) return false;
    for (float t = 0; t < limit; t += frame) {
        if (reached()) return true;
        Engine::FrameDriver::Step(frame);
    }
    // One more test after the last step, or a state reached in that very frame would be reported
    // as missed.
    if (reached()) return true;
    failure_ = what + " did not come";
    return false;
}

// The flow must be in the gameplay state itself: a round object alone is not enough. A non-empty
// name therefore also tells the caller that flow_.gameplay and its machine exist, which TakeRound
// relies on when it dereferences them.
std::string ScreenshotTour::RoundState() const {
    GameplayState* round = flow_.gameplay;
    if (!round || flow_.CurrentStateName() != GameplayState::kName || !round->gameplayMachine())
        return {};
    return round->gameplayMachine()->CurrentStateName();
}

// Settle(2 * kFrame) steps exactly two frames. It does not look at failure_, so frames still run
// after a failure.
void ScreenshotTour::Settle(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Engine::FrameDriver::Step(kFrame);
}

// A picture of another size steps the game two frames before it and two after, so the game moves
// on a little; one at the resting size captures the moment as it is. At 2560x1440 with two pixels
// per point the screen spans the same 1280x720 points as the plain picture, only sharper.
void ScreenshotTour::Take(const std::string& name, int width, int height, float pixelsPerPoint) {
    if (!failure_.empty()) return;
    const bool resized = width != Engine::Screen::width() || height != Engine::Screen::height() ||
                         pixelsPerPoint != Engine::Screen::pixelsPerPoint();
    if (resized) {
        Engine::Screen::SetResolution(width, height);
        Engine::Screen::setPixelsPerPoint(pixelsPerPoint);
        // The new size needs frames to reach the layout before the screen is drawn.
        Settle(2 * kFrame);
    }
    // The device is kept between pictures and made anew only when the size differs from the last
    // one.
    if (!device_ || device_->width() != width || device_->height() != height)
        device_ = Engine::RenderDevice::CreateHeadless(width, height);
    if (!device_) {
        failure_ = "the software renderer could not be made";
        return;
    }
    // Brings the canvases up to date before the draw list is built from them, since no frame is
    // stepped between here and the drawing.
    Engine::Canvas::ForceUpdateCanvases();
    device_->ServeCaptures();
    device_->BeginFrame(Engine::SceneRenderer::ClearColor());
    Engine::DrawList list;
    Engine::SceneRenderer::BuildDrawList(list);
    device_->Draw(list);
    const std::string path = (std::filesystem::path(folder_) / (name + ".png")).string();
    // A failed save does not return, so the resting size below is put back in that case too.
    if (!device_->SaveScreenshot(path))
        failure_ = "'" + path + "' could not be written";
    else
        written_.push_back(path);
    if (resized) {
        Engine::Screen::SetResolution(kWidth, kHeight);
        Engine::Screen::setPixelsPerPoint(1);
        Settle(2 * kFrame);
    }
}

// Needs the loading view still registered: its parent is where the extra notice is built, and its
// components are shared with it.
void ScreenshotTour::TakeNoticeIn(const std::string& language) {
    auto* loader = registry_.TryGet<UIInitLoader>();
    Engine::Transform* views = loader ? loader->transform()->parent() : nullptr;
    if (!views || !loader->gameComponents) {
        failure_ = "the first-launch notice has no view to stand beside";
        return;
    }
    // Over the notice of this launch, as its own view: the one a first
    // launch in that language builds.
    InitLoaderView view = BuildInitLoaderView(views, loader->gameComponents.get(), language,
                                              StartupTexts::For(language));
    view.root->sceneObject()->SetActive(true);
    view.loader->SetForFirstLaunch();
    Settle(2 * kFrame);
    Take("first-launch-" + language);
    // Reached even when Take did nothing, so the extra notice goes before the next language builds
    // its own over the same place.
    Engine::Object::DestroyImmediate(view.root->sceneObject());
    Settle(2 * kFrame);
}

// Each name gives three pictures, such as popup-NAME-en, popup-NAME-ar and popup-NAME-he. A name
// whose popup is not a LookPopup gives none and is no failure.
void ScreenshotTour::TakePopups() {
    auto* factory = registry_.TryGet<Tavrix::PopupFactory>();
    auto* manager = registry_.TryGet<Tavrix::PopupManager>();
    if (!factory || !manager) {
        failure_ = "the scene has no popups";
        return;
    }
    for (const std::string& name : GamePopups::Names())
        for (const char* language : {"en", "ar", "he"}) {
            auto* popup = dynamic_cast<LookPopup*>(factory->Create(name));
            if (!popup) continue;
            // Set before Show, so the popup has its language when it comes up.
            popup->language = language;
            popup->Show(manager, nullptr);
            Settle(1.0f);
            Take("popup-" + name + "-" + language);
            popup->Close();
            // Lets the closed popup leave before the next one is shown, or both would be in the
            // picture.
            Settle(1.0f);
        }
}

// Returns the first match in the layout's order. `fits` is called only for a box that has deck
// data, so the predicates read deckData() without a test. `what` completes the sentence "the main
// menu shows no ...", and after an earlier failure nothing is added to the skipped list.
UIDeckIcon* ScreenshotTour::FindBox(const std::function<bool(const UIDeckIcon&)>& fits,
                                    const std::string& what, bool required) {
    if (!failure_.empty()) return nullptr;
    auto* menu = registry_.TryGet<UIMainMenuManager>();
    UILayoutManager* layout = menu ? menu->layoutManager() : nullptr;
    if (layout)
        for (const auto& ref : layout->deckIcons)
            if (UIDeckIcon* b = ref.get(); b && b->isActiveAndEnabled() && b->deckData() &&
                                           b->currentState() == UIDeckIcon::State::COVER &&
                                           fits(*b))
                return b;
    if (required)
        failure_ = "the main menu shows no " + what;
    else
        skipped_.push_back("the main menu shows no " + what);
    return nullptr;
}

// The box is watched through a Ref, so one destroyed during the wait counts as not reached instead
// of being read.
bool ScreenshotTour::OpenBox(UIDeckIcon& box) {
    Engine::Ref<UIDeckIcon> ref(&box);
    Engine::PointerEventData tap;
    box.OnPointerClick(tap);
    // Zoomed in and turned over, and the card fan out.
    if (!SettleUntil([&] { return ref && ref->currentState() == UIDeckIcon::State::DETAILS; },
                     kStepLimit, "the deck box's details"))
        return false;
    Settle(1.0f);
    return true;
}

// Custom decks are left to TakeEditor. The box is required here, so null always comes with
// failure_ set, and the steps after it in Update fall through.
UIDeckIcon* ScreenshotTour::TakeDeckDetails() {
    // A deck of the game's own that plays in the language: its play button leads to a round.
    UIDeckIcon* box = FindBox(
        [](const UIDeckIcon& b) {
            return !b.deckData()->isCustomDeck && b.deckData()->GetLocalizedData();
        },
        "deck box to open");
    if (!box || !OpenBox(*box)) return nullptr;
    Take("deck-details");
    Take("deck-details-tall", kHeight, kWidth);
    return box;
}

// Needs the box open at its details, where its play button can be pressed, and ends on the results
// screen, from which BackToMenu leads on. Without everyState only the card is pictured, for
// example round-card-ar, though the round is still played to its end.
void ScreenshotTour::TakeRound(UIDeckIcon& box, const std::string& suffix, bool everyState) {
    if (!failure_.empty()) return;
    Engine::SceneObject* play = box.playButton.get();
    auto* button = play ? play->GetComponent<Engine::Button>() : nullptr;
    if (!button || !button->interactable()) {
        failure_ = "the open deck box has no play button to press";
        return;
    }
    // At the forehead, upright, as the players start. The deck is shuffled
    // from a fixed seed, so that every tour shows the same cards.
    Hold(Engine::DeviceOrientation::LandscapeLeft);
    // Seeded right before the press, so random draws made earlier in the tour do not change the
    // cards.
    Engine::Random::InitState(kCardSeed);
    button->Press();
    if (!SettleUntil(
            [&] {
                return RoundState() == GameplayCountdownState::kName ||
                       RoundState() == GameplayAskCameraPermissionsState::kName;
            },
            kStepLimit, "the round (after play" + suffix + ")"))
        return;
    if (RoundState() == GameplayAskCameraPermissionsState::kName) {
        // The players read why the game films them, then swipe the card up
        // past it: the round goes on without replays.
        Settle(1.5f);
        if (everyState) Take("round-permission" + suffix);
        // The swipe is played by sending its event directly, with this box's deck and the running
        // round's manager. RoundState just named a sub-state, so flow_.gameplay is not null here.
        GameplayEvent restart(GameplayEvent::RESTART_LEVEL, box.deckData(),
                              Engine::Ref<GameplayManager>(flow_.gameplay->gameplayManager()));
        registry_.Get<Tavrix::IEventDispatcher>().Dispatch(restart);
        if (!SettleUntil([&] { return RoundState() == GameplayCountdownState::kName; }, kStepLimit,
                         "the countdown after the permission screen"))
            return;
    }
    // Looked up anew on each call, because the machine changes states while frames run. The waits
    // below take null as reached: a countdown already over ends them at once instead of running
    // into the limit.
    auto countdown = [&]() -> GameplayCountdownState* {
        auto* machine = flow_.gameplay->gameplayMachine();
        return machine ? dynamic_cast<GameplayCountdownState*>(machine->CurrentState()) : nullptr;
    };
    if (everyState) {
        // The instruction comes in, then is read.
        Settle(0.8f);
        // Skipped when the count has already begun, as the instruction is then no longer what the
        // screen shows.
        if (GameplayCountdownState* c = countdown(); c && !c->countdownStarted())
            Take("round-get-ready");
        if (!SettleUntil(
                [&] {
                    GameplayCountdownState* c = countdown();
                    return !c || c->countdownStarted();
                },
                kStepLimit, "the countdown"))
            return;
        // The 3 shown, popped in and standing.
        if (!SettleUntil(
                [&] {
                    GameplayCountdownState* c = countdown();
                    return !c || c->currentCount < GameplayCountdownState::kCountFrom;
                },
                kStepLimit, "the count of 3"))
            return;
        Settle(0.5f);
        Take("round-countdown");
    }
    // Without everyState this one wait covers the instruction and the whole countdown.
    if (!SettleUntil([&] { return RoundState() == GameplayShowCardState::kName; }, kStepLimit,
                     "the first card" + suffix))
        return;
    Settle(0.8f);
    Take("round-card" + suffix);
    if (everyState) {
        // Tipped down: correct; upright again for the next card; tipped up: pass.
        Hold(Engine::DeviceOrientation::FaceDown);
        // Waits for the card state to be left, not for a named verdict; the short settle after it
        // lets the verdict come in.
        if (!SettleUntil([&] { return RoundState() != GameplayShowCardState::kName; }, kStepLimit,
                         "the verdict \"correct\""))
            return;
        Settle(0.3f);
        Take("round-correct");
        Hold(Engine::DeviceOrientation::LandscapeLeft);
        if (!SettleUntil([&] { return RoundState() == GameplayShowCardState::kName; }, kStepLimit,
                         "the second card"))
            return;
        Settle(0.8f);
        Hold(Engine::DeviceOrientation::FaceUp);
        if (!SettleUntil([&] { return RoundState() != GameplayShowCardState::kName; }, kStepLimit,
                         "the verdict \"pass\""))
            return;
        Settle(0.3f);
        Take("round-pass");
        // Upright again, so that the tip held for the pass does not answer the cards that follow.
        Hold(Engine::DeviceOrientation::LandscapeLeft);
    }
    // The rest of the round on one card, to the end of its time.
    const float roundTime = flow_.gameplay->gameplayManager()
                                ? flow_.gameplay->gameplayManager()->gameTime
                                : GameplayManager::kGameTime;
    // The limit is the full round time plus the step limit, although part of the round has already
    // been played. With a round time of 60 this allows 70 game seconds, about 1050 of the longer
    // frames instead of 4200.
    if (!SettleUntil([&] { return RoundState() == GameplayTimesUpState::kName; },
                     roundTime + kStepLimit, "the time's up" + suffix, kRoundFrame))
        return;
    Settle(0.8f);
    if (everyState) Take("round-times-up");
    if (!SettleUntil([&] { return RoundState() == GameplayShowResultsState::kName; }, kStepLimit,
                     "the results" + suffix))
        return;
    // The list's rows come one at a time.
    Settle(4.0f);
    if (everyState) Take("results");
}

// Waits not only for the flow's state but for every box to be back at COVER, because FindBox
// passes over boxes in any other state. Its result is not returned; a failed wait sets failure_,
// which stops the steps that follow.
void ScreenshotTour::BackToMenu() {
    if (!failure_.empty()) return;
    Engine::Input::TapKey(Engine::KeyCode::Escape);
    SettleUntil(
        [&] {
            if (flow_.CurrentStateName() != "mainMenu") return false;
            auto* menu = registry_.TryGet<UIMainMenuManager>();
            UILayoutManager* layout = menu ? menu->layoutManager() : nullptr;
            if (!layout) return false;
            for (const auto& ref : layout->deckIcons)
                if (UIDeckIcon* b = ref.get(); b && b->currentState() != UIDeckIcon::State::COVER)
                    return false;
            return true;
        },
        kStepLimit, "the menu after the results");
    Settle(1.0f);
}

// Goes in through the box's details, its customizing and the word editor, then back out in reverse
// order, so the menu is at rest for the language card. A menu without a custom deck is noted as
// skipped, not failed.
void ScreenshotTour::TakeEditor() {
    UIDeckIcon* box = FindBox([](const UIDeckIcon& b) { return b.deckData()->isCustomDeck; },
                              "deck of the player's own (no editor pictures)", false);
    if (!box || !OpenBox(*box)) return;
    Engine::Ref<UIDeckIcon> ref(box);
    auto press = [&](Engine::Button* button, const std::string& what) {
        if (!button || !button->interactable()) {
            failure_ = "the custom deck shows no " + what;
            return false;
        }
        button->Press();
        return true;
    };
    Engine::SceneObject* customize = box->customizeButton.get();
    if (!press(customize ? customize->GetComponent<Engine::Button>() : nullptr, "customize button"))
        return;
    if (!SettleUntil(
            [&] { return ref && ref->currentState() == UIDeckIcon::State::CUSTOMIZE_DETAILS; },
            kStepLimit, "the custom deck's customizing"))
        return;
    Settle(1.0f);
    Take("custom-deck-details");
    if (!press(box->customizeCardsButton.get(), "button for its words")) return;
    // Finds the editor afresh on each call, so the same test serves for opening and closing: an
    // editor that is gone counts as closed.
    auto editorOpen = [] {
        auto* editor = Engine::Scene::FindObjectOfType<UIBuildYourOwnDeckManager>();
        return editor && editor->isOpen();
    };
    if (!SettleUntil(editorOpen, kStepLimit, "the custom-deck editor")) return;
    Settle(1.5f);
    Take("editor");
    // Closed with the back key, the customizing ended, the box closed.
    Engine::Input::TapKey(Engine::KeyCode::Escape);
    if (!SettleUntil([&] { return !editorOpen(); }, kStepLimit, "the editor's closing")) return;
    Settle(0.5f);
    if (!press(box->customizeDoneButton.get(), "done button")) return;
    if (!SettleUntil([&] { return ref && ref->currentState() == UIDeckIcon::State::DETAILS; },
                     kStepLimit, "the custom deck's details after customizing"))
        return;
    Settle(0.5f);
    box->OnBackClicked();
    // The last wait, with nothing to return from; a box that does not come back leaves failure_
    // set for PickLanguage to see.
    SettleUntil([&] { return ref && ref->currentState() == UIDeckIcon::State::COVER; }, kStepLimit,
                "the custom deck's box back in its slot");
    Settle(1.0f);
}

// Leaves the game in the chosen language for all later pictures. The picture of the card is taken
// before the press, so it still shows the language in use until then.
void ScreenshotTour::PickLanguage(const std::string& language, bool take) {
    if (!failure_.empty()) return;
    auto* panel = registry_.TryGet<UIBottomCardPanel>();
    UIBottomCard* card = panel ? panel->languageCard.get() : nullptr;
    if (!card) {
        failure_ = "the menu has no language card";
        return;
    }
    panel->OnLanguageCardClicked();
    Settle(1.5f);
    if (take) Take("language-card");
    for (UILanguageButton* button :
         card->sceneObject()->GetComponentsInChildren<UILanguageButton>(true))
        if (button->locale && button->locale->code() == language && button->languageButton) {
            button->languageButton->Press();
            // The boxes read their cards in the new language and the
            // sections show again.
            Settle(5.0f);
            return;
        }
    failure_ = "the language card offers no '" + language + "'";
}

// Expects PickLanguage to have run with the same code: `language` only names the pictures and the
// skip note here, it selects nothing. A language without a playable deck still gets its menu
// picture.
void ScreenshotTour::TakeLanguage(const std::string& language) {
    if (!failure_.empty()) return;
    Take("main-menu-" + language);
    UIDeckIcon* box = FindBox(
        [](const UIDeckIcon& b) {
            return !b.deckData()->isCustomDeck && b.deckData()->GetLocalizedData();
        },
        "deck box that plays in '" + language + "' (no round pictured in it)", false);
    if (!box || !OpenBox(*box)) return;
    TakeRound(*box, "-" + language, false);
    BackToMenu();
}

void ScreenshotTour::Update() {
    // A failure set in one call ends the tour at the start of the next, so done() may still be
    // false right after failure() has become non-empty.
    if (done_ || !failure_.empty()) {
        done_ = true;
        return;
    }
    // Copied once, because the frames stepped below can move the flow on; the branches must all
    // judge the same state.
    const std::string state = flow_.CurrentStateName();
    if (!splashTaken_ && state == "start") {
        // The taken flags are set before any frame is stepped, so each of these screens is handled
        // once even if the flow stays in its state for many calls.
        splashTaken_ = true;
        Settle(0.5f);
        Take("splash");
    } else if (!noticeTaken_ && state == "firstLaunch") {
        noticeTaken_ = true;
        Settle(1.0f);  // the splash has gone, the notice has come in
        Take("first-launch");
        Take("first-launch-tall", kHeight, kWidth);
        Take("first-launch-hidpi", 2 * kWidth, 2 * kHeight, 2);
        TakeNoticeIn("ar");
        TakeNoticeIn("he");
    } else if (!loadingTaken_ && state == "loading") {
        loadingTaken_ = true;
        Take("loading");
    } else if (state == "mainMenu") {
        // The menu shows once its sections are ready and the loading view
        // has slid away (it leaves the registry then).
        ++menuFrames_;
        // No idle peek of a deck box: they come at random times, which the
        // pictures must not depend on.
        if (auto* menu = registry_.TryGet<UIMainMenuManager>())
            if (UILayoutManager* layout = menu->layoutManager()) layout->nextPeekTime = kNoPeek;
        // Zero can stand for "not yet" because menuFrames_ has already been raised to at least 1.
        if (!menuShownAt_ && !registry_.TryGet<UIInitLoader>()) menuShownAt_ = menuFrames_;
        if (!menuShownAt_) {
            // The limit applies only until the menu shows; the failure comes on call 3601 in this
            // state.
            if (menuFrames_ > kMenuLimitFrames) failure_ = "the main menu did not show";
            return;
        }
        // A menu that showed at frame 40 is pictured at frame 190.
        if (menuFrames_ - menuShownAt_ < kMenuSettleFrames) return;
        // The order matters from here on. Popups need a menu with no box open, each opened box
        // must be closed before FindBox looks for another, and the language comes last because it
        // changes everything shown after it.
        Take("main-menu");
        Take("main-menu-wide", 1920, 1080);
        Take("main-menu-tall", kHeight, kWidth);
        TakePopups();
        if (UIDeckIcon* box = TakeDeckDetails()) TakeRound(*box, "", true);
        BackToMenu();
        TakeEditor();
        PickLanguage("ar", true);
        TakeLanguage("ar");
        done_ = true;
    }
}

}  // namespace Charadix::App
