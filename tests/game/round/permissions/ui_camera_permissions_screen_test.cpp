// The recording-permission screen on its own, with the platform's
// permissions scripted: granted before it shows, the request and its
// refusal half a second later, a grant that comes late or in the system's
// settings and is seen when the game has the focus again, the slide in,
// half away and out (waiting for a half-hide under way), the Enter key.

#include "game/round/permissions/ui_camera_permissions_screen.h"

#include <gtest/gtest.h>

#include "engine/os/permissions.h"
#include "engine/scene/scene.h"
#include "engine/system/input.h"
#include "game/round/permissions/permission_screen.h"
#include "game/round/recording/recording_support.h"
#include "tests/game/round/container/gameplay_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::PermissionPolicy;
using Engine::Permissions;

// Builds the screen hidden behind counters for its three events: rights granted, rights declined
// and slide-in finished. Tests set the policies first and then call ShowScreen, because an
// existing grant is reported during that call.
class PermissionScreenTest : public GameplaySceneFixture {
  protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        screen = BuildPermissionScreen(canvasRect);
        screen->onRightsGranted.Add(Engine::Delegate<void()>::Keyed(this, 1, [this] {
            ++granted;
            // Sticky: it turns true if a grant arrives while no slide-in has finished yet, and
            // later grants cannot turn it back.
            grantedBeforeSlideEnded = grantedBeforeSlideEnded || appeared == 0;
        }));
        screen->onRightsDeclined.Add(Engine::Delegate<void()>::Keyed(this, 2, [this] { ++declined; }));
        screen->onAnimationComplete.Add(Engine::Delegate<void()>::Keyed(this, 3, [this] { ++appeared; }));
    }
    // Applies whatever policy it is given, the granting ones included, to each recording
    // permission. The delay is in seconds and matters for GrantedLater, as with 1.0 or 0.2 below.
    void Refuse(PermissionPolicy policy, double delay = 2.0) {
        for (const std::string& name : RecordingSupport::PermissionNames())
            Permissions::SetPolicy(name, policy, delay);
    }
    // The object is made active before Init hands over the context, and Show comes last. It can be
    // called again on the same screen, as the loop over late grants does.
    void ShowScreen() {
        screen->SetActive(true);
        CardScreenContext context;
        shownDeck = Deck();
        context.deck = shownDeck;
        context.soundManager = manager;
        context.registry = &registry;
        screen->Init(context);
        screen->Show();
    }
    float Y() const {
        return Engine::ComponentCast<Engine::RectTransform>(screen->transform())->anchoredPosition().y;
    }
    // Focus is taken away first, so that the second call is a real return to the game and not a
    // repeat of the state it already had.
    static void Focus() {
        Engine::FrameDriver::SendApplicationFocus(false);
        Engine::FrameDriver::SendApplicationFocus(true);
    }

    UICameraPermissionsScreen* screen = nullptr;
    // Kept so that a test can check that the screen holds this very deck and not another one.
    std::shared_ptr<DeckData> shownDeck;
    int granted = 0, declined = 0, appeared = 0;
    bool grantedBeforeSlideEnded = false;
};

// No policy is set here, so the permissions stand as granted by default.
TEST_F(PermissionScreenTest, AlreadyGrantedIsReportedWhileTheScreenSlidesIn) {
    ShowScreen();
    // Checked before a single frame has run: the grant is reported from within ShowScreen, and the
    // slide's 40 frames must not report it again.
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(grantedBeforeSlideEnded);
    Frames(40);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(granted, 1);
}

TEST_F(PermissionScreenTest, SlidesInFromBelowWithTheInstructionSound) {
    Refuse(PermissionPolicy::Refused);
    ShowScreen();
    // The sum is -1430, the same height at which the screen comes to rest after sliding out in the
    // hiding test.
    EXPECT_EQ(screen->appearTween->startPosition.y, -(640.0f + 640.0f + 150.0f));
    EXPECT_FALSE(screen->isHalfHidden());
    EXPECT_EQ(Played(SoundID::InstructionCard), 1);
    EXPECT_EQ(screen->deckData(), shownDeck);
    EXPECT_EQ(screen->soundManager(), manager);
    Frames(40);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(granted, 0);
}

TEST_F(PermissionScreenTest, TheRequestAsksForTheThreeAndARefusalIsReportedHalfASecondLater) {
    Refuse(PermissionPolicy::Refused);
    ShowScreen();
    Frames(40);
    screen->AskForPermission();
    ASSERT_EQ(Permissions::requests().size(), 1u);
    EXPECT_EQ(Permissions::requests()[0].requestCode, 575757);
    EXPECT_EQ(Permissions::requests()[0].names,
              (std::vector<std::string>{"android.permission.CAMERA", "android.permission.RECORD_AUDIO",
                                        "android.permission.WRITE_EXTERNAL_STORAGE"}));
    Frames(27);  // 0.45 s
    EXPECT_EQ(declined, 0);
    // 31 frames in all, about 0.52 s, so the half second has just passed. The further 60 frames
    // show that the refusal is not reported again.
    Frames(4);
    EXPECT_EQ(declined, 1);
    Frames(60);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(granted, 0);
}

TEST_F(PermissionScreenTest, AGrantAfterTheHalfSecondIsSeenWhenTheGameHasTheFocusAgain) {
    const struct {
        const char* what;
        PermissionPolicy policy;
        double delay;
    } cases[] = {
        {"granted in the dialog after a second", PermissionPolicy::GrantedLater, 1.0},
        {"granted in the system's settings", PermissionPolicy::GrantedOnFocus, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one screen, so the requests, the policies and the two counters read
        // below have to start afresh.
        Permissions::ResetForTests();
        granted = declined = 0;
        Refuse(c.policy, c.delay);
        ShowScreen();
        Frames(40);
        screen->AskForPermission();
        // About 0.52 s after asking: the half-second check finds no grant yet, even where one is
        // due after 1.0 s, and so reports a refusal.
        Frames(31);
        EXPECT_EQ(declined, 1);
        // Now 91 frames, about 1.5 s, have passed. The delayed grant is due by then, yet nothing
        // is reported until the focus returns.
        Frames(60);
        EXPECT_EQ(granted, 0) << "not before the game has the focus again";
        Focus();
        EXPECT_EQ(granted, 1);
        EXPECT_TRUE(RecordingSupport::HasRecordingPermission());
    }
}

TEST_F(PermissionScreenTest, AGrantInTimeIsNoRefusalAndAskingWhenGrantedAsksNothing) {
    // 0.2 s is 12 frames, well before the half-second check, which therefore finds the rights
    // granted and stays quiet.
    Refuse(PermissionPolicy::GrantedLater, 0.2);
    ShowScreen();
    Frames(40);
    screen->AskForPermission();
    Frames(40);
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(Permissions::requests().size(), 1u);
    screen->AskForPermission();
    EXPECT_EQ(Permissions::requests().size(), 1u) << "all granted: nothing to ask";
    Frames(40);
    EXPECT_EQ(declined, 0);
}

TEST_F(PermissionScreenTest, TheFocusCountsOnlyWhileTheScreenIsUp) {
    Refuse(PermissionPolicy::Refused);
    ShowScreen();
    Frames(40);
    Focus();
    EXPECT_EQ(granted, 0) << "still refused";
    // With the screen inactive, the focus must not trigger a report even though the rights are now
    // there. Calling CheckPermissions directly still reports them.
    screen->SetActive(false);
    for (const std::string& name : RecordingSupport::PermissionNames()) Permissions::Grant(name);
    Focus();
    EXPECT_EQ(granted, 0);
    screen->CheckPermissions();
    EXPECT_EQ(granted, 1);
}

TEST_F(PermissionScreenTest, HidingSlidesOutAfterAHalfHideUnderWayAndWarnsWhenHidden) {
    Refuse(PermissionPolicy::Refused);
    TestSupport::LogCapture log;
    // The screen has not been shown yet, so this call only warns. The count of one at the end of
    // the test shows that the later, real Hide adds no second warning.
    screen->Hide();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, UICameraPermissionsScreen::ALREADY_HIDDEN));

    ShowScreen();
    Frames(40);
    screen->StartHalfHideAnimation();
    // A repeated call must leave the screen half hidden; it does not flip it back.
    screen->StartHalfHideAnimation();
    EXPECT_TRUE(screen->isHalfHidden());
    EXPECT_TRUE(screen->halfHideTween->isPlaying());
    Frames(2);
    screen->Hide();
    EXPECT_FALSE(screen->disappearTween->isPlaying()) << "waits for the half-hide";
    // Bounded at 60 frames, so a half-hide that never ended would fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 60 && screen->halfHideTween->isPlaying(); ++i) Frame();
    EXPECT_TRUE(screen->disappearTween->isPlaying());
    // The half-hide ends at -360, and the slide out carries on downwards from there; a start from
    // 0 would show as a height above -300.
    EXPECT_LT(Y(), -300.0f) << "from where it stood";
    Frames(40);
    EXPECT_FALSE(screen->sceneObject()->activeSelf());
    EXPECT_EQ(Y(), -1430);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, UICameraPermissionsScreen::ALREADY_HIDDEN), 1u);
}

TEST_F(PermissionScreenTest, HalfHiddenAndBackFlipOnce) {
    Refuse(PermissionPolicy::Refused);
    ShowScreen();
    Frames(40);
    screen->StartHalfShowAnimation();
    EXPECT_FALSE(screen->halfHideTween->isPlaying()) << "not half hidden: nothing";
    screen->StartHalfHideAnimation();
    // Half a second, enough for the half-hide to finish; the way back is given the same time.
    Frames(30);
    EXPECT_NEAR(Y(), -360, 1e-3f);
    screen->StartHalfShowAnimation();
    EXPECT_FALSE(screen->isHalfHidden());
    Frames(30);
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(PermissionScreenTest, EnterPressesTheButtonUnlessTextIsBeingTyped) {
    Refuse(PermissionPolicy::Refused);
    ShowScreen();
    Frames(40);
    // While the input method is active, Enter belongs to the text, so this tap must not ask.
    Engine::Input::setImeActive(true);
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    EXPECT_TRUE(Permissions::requests().empty());
    Engine::Input::setImeActive(false);
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    EXPECT_EQ(Permissions::requests().size(), 1u);
    // Unlike the results list's button, this one can be pressed again while the rights are
    // refused.
    screen->askButton->Press();
    EXPECT_EQ(Permissions::requests().size(), 2u) << "the button asks too";
}

}  // namespace
}  // namespace Charadix::RoundScreenTests
