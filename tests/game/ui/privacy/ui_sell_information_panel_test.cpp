// The sale-of-information switch: hidden outside the US, taps and presses,
// the commit a second after the last release with its event and the
// attribution service, presses after a commit, the knob's glide and its
// colouring, and the mirrored switch of a right-to-left language, all
// through real pointer events on the canvas.

#include <cmath>

#include "engine/device/device_info.h"
#include "game/ui/look/look_text.h"
#include "game/ui/privacy/privacy_panels.h"
#include "game/ui/privacy/ui_sell_information_panel.h"
#include "tests/game/ui/panel_fixture.h"

namespace PanelTests {
namespace {

using Charadix::UISellInformationPanel;
using Charadix::UIEvent;
using Engine::Vector2;

class SellSwitch : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        Engine::DeviceInfo::setDefaultLocaleCountry("US");
        events.Listen(dispatcher, {UIEvent::SELL_INFO_STATUS_CHANGED});
    }
    UISellInformationPanel* Build() {
        panel = Charadix::PrivacyPanels::BuildSellInformationPanel(canvasRect, provider);
        Engine::Canvas::ForceUpdateCanvases();
        Frame();
        return panel;
    }
    float KnobX() const { return panel->button->anchoredPosition().x; }
    // The screen point over the track at a local x of the toggle.
    Vector2 At(float localX) const { return ScreenPoint(panel->toggle.get(), Vector2(localX, 0)); }
    void Press(float localX) {
        Engine::Input::SetMousePosition(At(localX));
        Frame();
        Engine::Input::PressMouseButton(0);
        Frame();
    }
    void DragTo(float localX) {
        Engine::Input::SetMousePosition(At(localX));
        Frame();
    }
    void Release() {
        Engine::Input::ReleaseMouseButton(0);
        Frame();
    }
    // A press held for that long, then let go.
    void Hold(float localX, float seconds, std::optional<float> dragTo = std::nullopt) {
        Press(localX);
        if (dragTo) DragTo(*dragTo);
        Run(seconds);
        Release();
    }
    void Tap(float localX) {
        Press(localX);
        Release();
    }
    std::vector<EventLog::Entry> Sent() const { return events.entries; }

    UISellInformationPanel* panel = nullptr;
};

TEST_F(SellSwitch, OutsideTheUsThePanelIsHiddenAndDoesNothing) {
    for (const char* country : {"CA", "GB", ""}) {
        SCOPED_TRACE(country);
        Engine::DeviceInfo::setDefaultLocaleCountry(country);
        Build();
        EXPECT_FALSE(panel->shown());
        EXPECT_FALSE(panel->content->activeSelf());
        Engine::PointerEventData data;
        panel->OnPointerDown(data);
        panel->OnPointerUp(data);
        Run(1.5f);
        EXPECT_FALSE(store->HasKey("SELL_INFORMATION"));
        EXPECT_TRUE(Sent().empty());
        Engine::Object::DestroyImmediate(panel->sceneObject());
    }
}

TEST_F(SellSwitch, TheKnobStartsAtTheEndOfTheStoredChoice) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        localData->SetSellInfo(stored);
        Build();
        ASSERT_TRUE(panel->shown());
        const float half = panel->slider->sizeDelta().x / 2 - panel->slider->sizeDelta().y / 2;
        EXPECT_FLOAT_EQ(panel->sellPosition.x, -half) << "the sell end is on the left";
        EXPECT_FLOAT_EQ(panel->dontSellPosition.x, half);
        EXPECT_FLOAT_EQ(KnobX(), stored ? -half : half);
        EXPECT_EQ(panel->pendingState, stored);
        // The "on" colouring shows at the don't-sell end only.
        EXPECT_FLOAT_EQ(panel->activeBackground->color().a, stored ? 0.0f : 1.0f);
        Engine::Object::DestroyImmediate(panel->sceneObject());
    }
}

TEST_F(SellSwitch, ATapFlipsTheChoiceWhereverItTouches) {
    Build();
    const float sellX = panel->sellPosition.x;
    Tap(sellX);  // on the sell end itself, where the knob already is
    EXPECT_FALSE(panel->pendingState);
    EXPECT_FLOAT_EQ(panel->destinationPoitionX, panel->dontSellPosition.x);
    EXPECT_TRUE(Played(Charadix::SoundID::ButtonDown));
    EXPECT_TRUE(Played(Charadix::SoundID::ButtonUp));
    EXPECT_TRUE(Sent().empty()) << "nothing before the commit";
}

TEST_F(SellSwitch, TheCommitComesOneSecondAfterTheLastReleaseNotThePress) {
    Build();
    // A long press, dragged over to the don't-sell end, released after 0.6 s.
    Hold(panel->sellPosition.x, 0.6f, panel->dontSellPosition.x);
    Run(0.9f);
    EXPECT_TRUE(Sent().empty()) << "1.5 s after the press, 0.9 s after the release";
    EXPECT_TRUE(localData->IsSellInfo());
    Run(0.15f);
    EXPECT_EQ(Sent(), (std::vector<EventLog::Entry>{{UIEvent::SELL_INFO_STATUS_CHANGED, "False"}}));
    EXPECT_FALSE(localData->IsSellInfo());
    EXPECT_FALSE(attribution->isEnabled());

    // And back: the knob slides home, "True", attribution on again.
    Tap(panel->dontSellPosition.x);
    Run(1.1f);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].param, "True") << "the text of a boolean, never 1";
    EXPECT_TRUE(localData->IsSellInfo());
    EXPECT_TRUE(attribution->isEnabled());
    EXPECT_FLOAT_EQ(KnobX(), panel->sellPosition.x);
}

TEST_F(SellSwitch, TwoTapsWithinASecondCommitNothing) {
    Build();
    Tap(0);
    Run(0.4f);
    Tap(0);
    Run(2.0f);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(store->HasKey("SELL_INFORMATION"));
    EXPECT_TRUE(panel->pendingState);
    EXPECT_FLOAT_EQ(KnobX(), panel->sellPosition.x);
}

TEST_F(SellSwitch, ALongPressSnapsToTheNearerEndAndTheMiddleToSell) {
    struct Case {
        const char* where;
        float fraction;  // of the way from the sell end to the other
        bool sell;
    };
    const Case cases[] = {
        {"near sell", 0.2f, true}, {"middle", 0.5f, true}, {"near don't sell", 0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Build();
        const float x = panel->sellPosition.x + (panel->dontSellPosition.x - panel->sellPosition.x) * c.fraction;
        Hold(0, 0.3f, x);
        EXPECT_EQ(panel->pendingState, c.sell);
        EXPECT_FLOAT_EQ(panel->destinationPoitionX, c.sell ? panel->sellPosition.x : panel->dontSellPosition.x);
        Run(1.2f);
        EXPECT_EQ(localData->IsSellInfo(), c.sell) << "a release on the stored choice commits nothing";
        Engine::Object::DestroyImmediate(panel->sceneObject());
        localData->SetSellInfo(true);
        events.entries.clear();
    }
}

TEST_F(SellSwitch, AfterACommitDragsAndReleasesAreIgnoredUntilTheNextPress) {
    Build();
    Tap(0);
    Run(1.1f);
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_TRUE(panel->ignorePointerEvents);
    // A drag and a release left over from before the commit move nothing.
    Engine::PointerEventData late;
    late.position = At(panel->sellPosition.x);
    panel->OnDrag(late);
    panel->OnPointerUp(late);
    Run(1.2f);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FLOAT_EQ(panel->destinationPoitionX, panel->dontSellPosition.x);
    // The next press listens again.
    Tap(0);
    EXPECT_FALSE(panel->ignorePointerEvents);
    EXPECT_TRUE(panel->pendingState);
}

TEST_F(SellSwitch, TheKnobGlidesAtItsSpeedAndTheColouringFollowsIt) {
    Build();
    panel->correctionSpeed = 60;  // one unit a frame
    Tap(0);
    Frame();
    const float start = panel->sellPosition.x;
    const float moved = KnobX() - start;
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, 5.0f) << "a glide, not a jump";
    const float travel = panel->dontSellPosition.x - start;
    EXPECT_NEAR(panel->activeBackground->color().a, moved / travel, 1e-3f);
    panel->correctionSpeed = 900;
    Run(0.5f);
    EXPECT_FLOAT_EQ(KnobX(), panel->dontSellPosition.x);
    EXPECT_FLOAT_EQ(panel->activeBackground->color().a, 1.0f);
}

TEST_F(SellSwitch, InARightToLeftLanguageTheSwitchIsMirroredAndTheTextsFollow) {
    Build();
    EXPECT_LT(At(panel->sellPosition.x).x + 1, At(panel->dontSellPosition.x).x);
    const float switchX = At(0).x;
    Engine::Localization::LocalizationSettings::SetSelectedLocale(ar);
    Frame();
    EXPECT_EQ(panel->title->language(), "ar");
    EXPECT_EQ(panel->title->text(), "لا تبِع معلوماتي الشخصية");
    // The switch moves to the card's left and its sell end to the switch's
    // right: a long press there keeps selling.
    EXPECT_LT(At(0).x + 1, switchX);
    EXPECT_GT(At(panel->sellPosition.x).x, At(panel->dontSellPosition.x).x + 1);
    Hold(panel->dontSellPosition.x, 0.3f, panel->sellPosition.x);
    EXPECT_TRUE(panel->pendingState);
    Hold(panel->sellPosition.x, 0.3f, panel->dontSellPosition.x);
    EXPECT_FALSE(panel->pendingState);
}

}  // namespace
}  // namespace PanelTests
