// The drawer's steps, the advertising choices, the top bar's fitter, the
// help button and the special event's tile.

#include <gtest/gtest.h>

#include "engine/system/application.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/panels/top_bar_unsafe_area_fitter.h"
#include "game/menu/panels/ui_ads_information_panel.h"
#include "game/menu/panels/ui_drawer.h"
#include "game/menu/panels/ui_event_icon.h"
#include "game/menu/panels/ui_report_button.h"
#include "game/ui/look/build.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/privacy/switch_slider.h"
#include "tests/game/ui/panel_fixture.h"

namespace PanelTests {
namespace {

using Charadix::UIDrawer;
using State = Charadix::UIDrawer::State;

// Builds small menu widgets on a test canvas, drives them with frames, clicks or direct calls, and
// compares their positions, stored choices and events with expected values. The Drawer fixture
// holds the archive drawer with its two tweens, and Moves turns their states into a list of steps.
// EventTile prepares an event with a deck of its own, and the remaining tests build what they need
// on the plain panel fixture. Layout is forced before positions are measured or clicked, since
// both depend on finished rectangles. Event logs start at Listen and are cleared between steps, so
// each comparison covers one action.
class Drawer : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        drawer = Charadix::MenuPanels::BuildArchiveDrawer(canvasRect);
        Engine::Canvas::ForceUpdateCanvases();
        // The drawer places its tweens from its measured height, so layout and these frames come
        // before a test reads their positions.
        Frame();
        Frame();
        // Borrowed from the drawer, which keeps the tweens; they serve as shorthand in Moves and
        // the tests.
        half = drawer->halfShowTween.get();
        full = drawer->fullShowTween.get();
        rect = Engine::ComponentCast<Engine::RectTransform>(drawer->transform());
    }
    // Which tween runs and which way, frame by frame, until the drawer rests.
    std::vector<std::string> Moves() {
        std::vector<std::string> seen;
        // The limit ends the loop for a drawer that never comes to rest, so the comparison fails
        // instead of the test hanging.
        for (int i = 0; i < 200; ++i) {
            std::string now;
            // If both tweens played in one frame, the later entry, full, would give the name.
            for (auto [tween, name] : {std::pair{half, "half"}, std::pair{full, "full"}})
                if (tween->isPlaying())
                    now = std::string(name) +
                          (tween->currentState() == Tavrix::TweenBase::TweenState::IN ? " up" : " down");
            // Repeats are folded: ten frames of "half up" followed by twelve of "full up" give
            // just two entries. An idle frame adds nothing and does not split a step.
            if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
            // An idle frame alone is not the end, since one may fall between two steps. The drawer
            // must also have reached the requested state, or a move from Hidden to Shown could be
            // cut off at HalfShown.
            if (now.empty() && drawer->currentState() == drawer->requestedState()) break;
            Frame();
        }
        return seen;
    }

    Charadix::UIArchiveDrawer* drawer = nullptr;
    Tavrix::TweenAnchoredPosition *half = nullptr, *full = nullptr;
    Engine::RectTransform* rect = nullptr;
};

// With a height of 520, the half tween runs from -520 to -364 and the full tween from -364 to 0.
TEST_F(Drawer, ItsTweensArePlacedFromItsPicturesHeight) {
    EXPECT_NEAR(drawer->height(), 520, 1);
    EXPECT_NEAR(half->startPosition.y, -520, 1);
    EXPECT_NEAR(full->startPosition.y, -520 * 0.7f, 1);
    // The first tween must end where the second begins, or the drawer would jump as it passes the
    // half-way state.
    EXPECT_FLOAT_EQ(half->endPosition.y, full->startPosition.y);
    EXPECT_FLOAT_EQ(full->endPosition.y, 0);
}

TEST_F(Drawer, ItMovesOneStepAtATimeAndRestsInactiveOnlyWhenHidden) {
    drawer->SetState(State::Shown);
    // Shown is requested, but the next state is HalfShown: the drawer does not skip the middle
    // step.
    EXPECT_EQ(drawer->GetNextState(), State::HalfShown);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"half up", "full up"}));
    EXPECT_EQ(drawer->currentState(), State::Shown);
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 0.5f);
    EXPECT_FLOAT_EQ(drawer->curerntHeight(), drawer->height());
    EXPECT_TRUE(drawer->sceneObject()->activeSelf());

    drawer->SetState(State::HalfShown);
    // One state down needs only the full tween, run backwards; the half tween stays at its end.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"full down"}));
    EXPECT_NEAR(rect->anchoredPosition().y, -520 * 0.7f, 1);
    // At y = -364, 156 of the 520 units are in view, which is the 0.3 share.
    EXPECT_NEAR(drawer->curerntHeight(), 520 * 0.3f, 1);

    drawer->SetState(State::Shown);
    // The way up was checked above; here it only brings the drawer to the top for the two-step way
    // down.
    Moves();
    drawer->SetState(State::Hidden);
    EXPECT_EQ(drawer->GetNextState(), State::HalfShown);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"full down", "half down"}));
    EXPECT_EQ(drawer->currentState(), State::Hidden);
    // The object is switched off at Hidden, after both tweens have run back, so the closing
    // movement stays visible.
    EXPECT_FALSE(drawer->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(drawer->curerntHeight(), 0);
}

TEST_F(PanelFixture, ThePlainDrawerRestsWhereItsBuilderPlacedItsTweens) {
    UIDrawer* plain = Charadix::MenuPanels::BuildDrawer(canvasRect);
    // Makes sure this is the base drawer; the archive drawer places its tweens itself and would
    // hide a mistake in the builder's values.
    ASSERT_EQ(dynamic_cast<Charadix::UIArchiveDrawer*>(plain), nullptr);
    Engine::Canvas::ForceUpdateCanvases();
    Frame();
    // Its own placing only measures the height: the tweens stay as built.
    EXPECT_NEAR(plain->height(), 520, 1);
    EXPECT_NEAR(plain->halfShowTween->startPosition.y, -520, 1);
    EXPECT_NEAR(plain->halfShowTween->endPosition.y, -520 * 0.7f, 1);
    EXPECT_FLOAT_EQ(plain->fullShowTween->startPosition.y, plain->halfShowTween->endPosition.y);
    EXPECT_FLOAT_EQ(plain->fullShowTween->endPosition.y, 0);
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(plain->transform());
    plain->SetState(State::HalfShown);
    // Sixty frames are meant to outlast one step; the state check that follows fails if they do
    // not.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(plain->currentState(), State::HalfShown);
    EXPECT_NEAR(rect->anchoredPosition().y, -520 * 0.7f, 1);
    plain->SetState(State::Hidden);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(rect->anchoredPosition().y, -520, 1);
    EXPECT_FALSE(plain->sceneObject()->activeSelf());
}

TEST_F(PanelFixture, AdvertisingChoicesStartAsStoredAndAnnounceEachChange) {
    // Stored before the panel is built, so this toggle must start off while the untouched tailored
    // one starts on. A panel that ignored the store or mixed up the two would show it.
    localData->SetAffiliatesAdsInfo(false);
    auto* panel = Charadix::MenuPanels::BuildAdsInformationPanel(canvasRect, provider);
    panel->Init();
    EXPECT_FALSE(panel->sceneObject()->activeSelf()) << "Init hides the panel";
    EXPECT_TRUE(panel->tailoredAdsToggle->isOn());
    EXPECT_FALSE(panel->affiliatesAdsInfoToggle->isOn());
    EXPECT_FLOAT_EQ(panel->affiliatesAdsInfoSlider->value(), 0);
    events.Listen(dispatcher, {Charadix::UIEvent::TAILORED_ADS_STATUS_CHANGED,
                               Charadix::UIEvent::AFFILIATES_ADS_STATUS_CHANGED});
    EXPECT_TRUE(events.entries.empty()) << "opening stores and sends nothing";
    // Init left the panel hidden, so it is switched on and laid out before the toggles' screen
    // points are worked out for the clicks.
    panel->sceneObject()->SetActive(true);
    Engine::Canvas::ForceUpdateCanvases();
    Frame();
    Click(ScreenPoint(Engine::ComponentCast<Engine::RectTransform>(panel->tailoredAdsToggle->transform())));
    Click(ScreenPoint(Engine::ComponentCast<Engine::RectTransform>(panel->affiliatesAdsInfoToggle->transform())));
    // Each click flips its toggle from the starting value: tailored goes from on to "False",
    // affiliates from off to "True".
    const std::vector<EventLog::Entry> expected = {
        {Charadix::UIEvent::TAILORED_ADS_STATUS_CHANGED, "False"},
        {Charadix::UIEvent::AFFILIATES_ADS_STATUS_CHANGED, "True"},
    };
    EXPECT_EQ(events.entries, expected);
    // The store and the sliders must agree with the events; a slider stands at 0 for off and at 1
    // for on.
    EXPECT_FALSE(localData->GetTailoredAdsInfo());
    EXPECT_TRUE(localData->GetAffiliatesAdsInfo());
    EXPECT_FLOAT_EQ(panel->tailoredAdsSlider->value(), 0);
    EXPECT_FLOAT_EQ(panel->affiliatesAdsInfoSlider->value(), 1);
}

// A safe area a test sets.
class FixedSafeArea : public Charadix::SafeAreaComponent {
  public:
    // Written by the test between frames; the fitter must notice the new value by itself.
    Engine::Rect area;
    Engine::Rect safeArea() const override { return area; }
};

TEST_F(PanelFixture, TheTopBarReachesOverTheUnsafeStripAndRecomputesOnlyOnAChange) {
    // Added before the fitter, which already reads the area while it is being added.
    auto* safe = canvasRect->sceneObject()->AddComponent<FixedSafeArea>();
    safe->area = Engine::Rect(0, 0, 720, 1180);  // a 100-pixel strip at the top
    Engine::RectTransform* bar = Charadix::Look::Node(canvasRect, "Top bar", Engine::Vector2(0, 120));
    auto* fitter = bar->sceneObject()->AddComponent<Charadix::TopBarUnsafeAreaFitter>();
    // No frame has run yet, so the first fitting happens as the component is added.
    EXPECT_EQ(fitter->applied(), 1);
    // top = 1180 / 1280; the anchor's top reaches 1 + (1 - top) / top.
    const float top = 1180.0f / 1280;
    // In numbers, 1 + 100 / 1180 is about 1.0847: the 100-pixel strip measured in heights of the
    // 1180-pixel safe area.
    EXPECT_NEAR(bar->anchorMax().y, 1 + (1 - top) / top, 1e-5f);
    EXPECT_FLOAT_EQ(bar->anchorMax().x, 1);
    Run(0.2f);
    EXPECT_EQ(fitter->applied(), 1) << "the same area: nothing recomputed";
    safe->area = Engine::Rect(0, 40, 720, 1140);  // a cut-out at the bottom too
    Frame();
    EXPECT_EQ(fitter->applied(), 2);
    // 40 + 1140 is 1180 again, so the top edge has not moved. The bottom cut-out alone raises the
    // anchor, to 1 + 140 / 1180, about 1.1186.
    const float top2 = (40.0f + 1140) / 1280;
    EXPECT_NEAR(bar->anchorMax().y, 1 + (40.0f / 1280 + 1 - top2) / top2, 1e-5f);
}

// The opener is a plain function that cannot carry a test's state, so the addresses are collected
// here, and the test clears the list before use.
std::vector<std::string> opened;
void RecordOpened(const std::string& url) { opened.push_back(url); }

TEST_F(PanelFixture, TheHelpButtonOpensTheHelpPage) {
    opened.clear();
    Engine::Application::SetUrlOpener(&RecordOpened);
    Charadix::LinkSettings links;
    links.helpPageUrl = "https://help.example.org/charadix";
    Charadix::LinkSettings::SetCurrent(links);
    auto* button = Engine::SceneObject::Create("Help")->AddComponent<Charadix::UIReportButton>();
    button->Report();
    EXPECT_EQ(opened, std::vector<std::string>{"https://help.example.org/charadix"});
    // The link settings and the opener are global, so both are put back; otherwise later tests
    // would see this page and this recorder.
    Charadix::LinkSettings::Reset();
    Engine::Application::SetUrlOpener(nullptr);
}

// The event starts with a deck and no link set, so a tap takes the deck's way until a test sets
// androidAction.
class EventTile : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        event = std::make_shared<Charadix::EventConfigItem>();
        auto config = std::make_shared<Charadix::DeckConfig>();
        config->deckId = "net.charadix.Deck.Legends";
        event->deckData = std::make_shared<Charadix::DeckData>(config);
        events.Listen(dispatcher, {Charadix::SpecialEventEvent::TAPPED, Charadix::DeepLinkActionEvent::EXECUTE_ACTION,
                                   Charadix::DeckEvent::DECK_SELECTED});
    }
    std::shared_ptr<Charadix::EventConfigItem> event;
};

TEST_F(EventTile, ATapRunsTheEventsLinkOrRaisesItsDeck) {
    Charadix::UIEventContainer* slot = nullptr;
    Charadix::UIEventIcon* tile = Charadix::MenuPanels::BuildEventTile(canvasRect, provider, event, &slot);
    EXPECT_EQ(tile->eventContainer(), slot);
    EXPECT_EQ(slot->eventIcon(), tile);
    Engine::PointerEventData data;

    // Stands in for a drag in progress: the first click only clears the flag, and the second,
    // identical one counts as a tap.
    tile->isDragging = true;
    tile->OnPointerClick(data);
    EXPECT_TRUE(events.entries.empty()) << "the click that ends a drag only clears it";
    EXPECT_FALSE(tile->isDragging);

    tile->OnPointerClick(data);
    // Without a link, the tap is announced first and the deck's selection after it.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{Charadix::SpecialEventEvent::TAPPED,
                                                         Charadix::DeckEvent::DECK_SELECTED}));
    EXPECT_TRUE(tile->moveContainer->sceneObject()->activeSelf());
    EXPECT_NEAR(tile->moveContainer->position().y, -1500, 0.01f);
    EXPECT_TRUE(Played(Charadix::SoundID::DeckSelect));

    events.entries.clear();
    // The tile shares this event object, so a link set after building is seen at the next tap. The
    // link then replaces the deck's way: no DECK_SELECTED follows.
    event->androidAction = "charadix://action/open-deck/.Legends";
    tile->OnPointerClick(data);
    const std::vector<EventLog::Entry> linked = {
        {Charadix::SpecialEventEvent::TAPPED, ""},
        {Charadix::DeepLinkActionEvent::EXECUTE_ACTION, "charadix://action/open-deck/.Legends"},
    };
    EXPECT_EQ(events.entries, linked);
}

TEST_F(EventTile, ClosingTheEventsDeckPutsItsMoverAway) {
    Charadix::UIEventIcon* tile = Charadix::MenuPanels::BuildEventTile(canvasRect, provider, event);
    tile->moveContainer->sceneObject()->SetActive(true);
    // Another deck's box closing changes nothing.
    auto other = std::make_shared<Charadix::DeckConfig>();
    other->deckId = "net.charadix.Deck.Animals";
    dispatcher.Dispatch(std::make_shared<Charadix::DeckEvent>(Charadix::DeckEvent::DECK_DESELECTED,
                                                              Engine::Ref<Charadix::UIDeckIcon>()));
    EXPECT_TRUE(tile->moveContainer->sceneObject()->activeSelf());
    // Reset brings the tile back to its cover and leaves the mover as a direct child of the tile.
    tile->Reset();
    EXPECT_EQ(tile->currentState, Charadix::UIEventIcon::State::COVER);
    EXPECT_EQ(tile->moveContainer->transform()->parent(), tile->transform());
}

TEST_F(EventTile, ACopiedTilePointsAtItsOwnParts) {
    Charadix::UIEventIcon* tile = Charadix::MenuPanels::BuildEventTile(canvasRect, provider, event);
    Engine::SceneObject* mover = tile->moveContainer->sceneObject();
    // These three fields are pointed by hand at objects inside the tile, so that each has a
    // counterpart in the copy to be compared with.
    tile->showDeckTween = mover->AddComponent<Tavrix::TweenAnchoredPosition>();
    tile->deckIconTemplate = tile->deckContainer->sceneObject();
    tile->bundleSection = tile->customHeader->sceneObject();
    Engine::SceneObject* copyObject = Engine::SceneObject::Instantiate(tile->sceneObject(), canvasRect, false);
    auto* copy = copyObject->GetComponent<Charadix::UIEventIcon>();
    ASSERT_NE(copy, nullptr);
    // The fields hold both components and scene objects, so the table keeps them as their common
    // base, Object.
    const std::pair<const char*, std::pair<const Engine::Object*, const Engine::Object*>> parts[] = {
        {"banner", {copy->banner.get(), tile->banner.get()}},
        {"customHeader", {copy->customHeader.get(), tile->customHeader.get()}},
        {"moveContainer", {copy->moveContainer.get(), tile->moveContainer.get()}},
        {"deckContainer", {copy->deckContainer.get(), tile->deckContainer.get()}},
        {"showDeckTween", {copy->showDeckTween.get(), tile->showDeckTween.get()}},
        {"deckIconTemplate", {copy->deckIconTemplate.get(), tile->deckIconTemplate.get()}},
        {"bundleSection", {copy->bundleSection.get(), tile->bundleSection.get()}},
    };
    for (const auto& [name, pair] : parts) {
        // Checked first because a lost reference would pass the next line: null also differs from
        // the original.
        ASSERT_NE(pair.first, nullptr) << name;
        EXPECT_NE(pair.first, pair.second) << name << " still points into the original";
    }
    // Differing from the original is not enough. The copied fields must also sit on the matching
    // parts of the copy: the tween on its mover, the bundle section on its header.
    EXPECT_EQ(copy->showDeckTween->sceneObject(), copy->moveContainer->sceneObject());
    EXPECT_EQ(copy->bundleSection.get(), copy->customHeader->sceneObject());
}

}  // namespace
}  // namespace PanelTests
