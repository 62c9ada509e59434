// The results screen after a scripted round: the rows in their order, one
// per wait, the total counting up with its sounds, the replay or the
// permission row, the banner; the attribution of completed rounds; sharing
// and saving with the single review question and its answers; the
// permission poll; the return to the menu on a language change; the word
// row's hyphens, scripts and colours.

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/scene.h"
#include "engine/system/input.h"
#include "engine/ui/text.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/common/popup_list.h"
#include "game/content/events/attribution_events.h"
#include "game/round/results/result_list_commands.h"
#include "game/ui/popups/yes_no_popup.h"
#include "tests/game/round/results/result_screen_fixture.h"
#include "tests/support/log_capture.h"

namespace Charadix::ResultTests {
namespace {

using RowNames = std::vector<std::string>;

// Adds what the looping tests need to the fixture. SetUp runs once per test, not once per case, so
// a test that walks a table of cases carries sounds, stored data and popups from one pass into the
// next unless it resets them itself.
class ResultScreenTest : public ResultScreenFixture {
  protected:
    // Takes the count before emptying the start times. The collection is static and is cleared
    // whole, not just for id, which is why the stepwise test can expect 1 for ScoreCardCorrect at
    // its first row and again at its third.
    int PlayedNow(SoundID id) {
        const int played = Played(id);
        Tavrix::SFX::PlayedSound::soundStartTimes.clear();
        return played;
    }
    // The registry holds a plain pointer, so the old data is unregistered before the assignment
    // destroys it. The new memory store starts empty, which puts the round count, the save and
    // share count and the review flag back to their beginning. Call it before the screen is built
    // and shown.
    void FreshStoredData() {
        registry.Unregister(localData.get());
        localData = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        registry.Register(localData.get());
    }
    // Null in two cases: no popup is open, or the open one is of another kind. A test that expects
    // null here therefore rules out a yes/no question, not every popup.
    YesNoPopup* Question() const { return dynamic_cast<YesNoPopup*>(popups->CurrentPopup()); }
};

// ShowResults already runs the frames in which the first row arrives, so the loop checks a step
// first and waits afterwards. Hippo was passed: its row is added, but the total stays at 1 until
// Zebra makes it 2.
TEST_F(ResultScreenTest, RowsComeOnePerWaitAndTheTotalCountsTheCorrectOnes) {
    BuildResults();
    auto session = Session({{"Giraffe", true}, {"Hippo", false}, {"Zebra", true}}, true);
    Recording();
    // The path is set before the screen is shown, so the replay row finds its video ready.
    session->setPreviewFileUrl(files->roundRecording());
    auto deck = Deck();
    // A deck with a banner texture gets a banner row; the plain Deck() of the other tests ends its
    // list without one.
    deck->banner = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(400, 100));
    ShowResults(session, deck);

    // Each row with the total it leaves and the sound it plays.
    const struct {
        RowNames rows;
        std::string total;
        SoundID sound;
    } steps[] = {
        {{"Word"}, "1", SoundID::ScoreCardCorrect},
        {{"Word", "Word"}, "1", SoundID::CardPass},
        {{"Word", "Word", "Word"}, "2", SoundID::ScoreCardCorrect},
    };
    // Three passes make three waits, and the third one brings the replay and save rows checked
    // below.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rows.size());
        EXPECT_EQ(Rows(), step.rows);
        EXPECT_EQ(Total(), step.total);
        EXPECT_EQ(PlayedNow(step.sound), 1);
        NextRow();
    }
    // The replay and its save row come together after the last word's wait,
    // then the banner after one more.
    EXPECT_EQ(Rows(), (RowNames{"Word", "Word", "Word", "Replay", "Save"}));
    // The show still counts as running here because the banner is outstanding; AllRows relies on
    // this flag to know when to stop.
    EXPECT_TRUE(resultScreen->isResultShowInProgress());
    NextRow();
    EXPECT_EQ(Rows(), (RowNames{"Word", "Word", "Word", "Replay", "Save", "Banner"}));
    EXPECT_FALSE(resultScreen->isResultShowInProgress());
    EXPECT_EQ(resultScreen->correctAnswersCount(), 2);
}

// A replay decides first: with one, the replay and save rows come. Without one, the permission row
// comes if the device can record at all, and otherwise the list stays empty. The total must read 0
// in each case, though no word row ever sets it.
TEST_F(ResultScreenTest, ARoundWithoutWordsShowsZeroAndStillTheReplayOrThePermissionRow) {
    const struct {
        bool replay;
        bool recordingSupported;
        RowNames rows;
    } cases[] = {
        {true, true, {"Replay", "Save"}},
        {false, true, {"Permission"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        // The level has to be in place before the screen is shown, since the choice of rows
        // depends on it. 30 stands for a device that can record, 23 for one that cannot.
        Engine::DeviceInfo::setAndroidSdkLevel(c.recordingSupported ? 30 : 23);
        BuildResults();
        ShowResults(Session({}, c.replay), Deck());
        AllRows();
        EXPECT_EQ(Total(), "0");
        EXPECT_EQ(Rows(), c.rows);
        // BuildResults puts a further screen under the same canvas and overwrites the fixture's
        // pointer, so the old one is switched off first and no longer reacts to frames or events.
        resultScreen->SetActive(false);
    }
}

// The session starts without a path, so the list is complete before there is anything to save.
// This shows that the automatic save waits for the path and is not tied to the moment the row
// appears.
TEST_F(ResultScreenTest, AnAutoRecordingDeckSavesByItselfWithoutASaveRow) {
    BuildResults();
    auto deck = Deck();
    deck->isAutoRecording = true;
    auto session = Session({{"Giraffe", true}}, true);
    ShowResults(session, deck);
    AllRows();
    EXPECT_EQ(Rows(), (RowNames{"Word", "Replay"}));
    // Saved once the recording's path is written.
    Recording();
    session->setPreviewFileUrl(files->roundRecording());
    // A few frames for the copy to run; no button is pressed and no key is tapped.
    Frames(3);
    // The copy keeps the recording's file name and lands in the movies folder set by the fixture,
    // apart from the data folder where the recording was written.
    EXPECT_TRUE(Engine::File::Exists((movies.path() / "Movies" / "recording_2026_12_29_19_30_00_000.mp4").string()));
}

TEST_F(ResultScreenTest, OnlyTheFirstTenthAndFiftiethRoundsAreAttributed) {
    const struct {
        int round;
        std::vector<std::string> tokens;
    } cases[] = {
        {1, {AttributionEvents::ONE_ROUND_COMPLETE}},
        {2, {}},
        {10, {AttributionEvents::TEN_ROUNDS_COMPLETE}},
        {11, {}},
        {50, {AttributionEvents::FIFTY_ROUNDS_COMPLETE}},
        {51, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        FreshStoredData();
        // Counts one round fewer than the case names, because showing the results counts the round
        // itself. For round 10 the loop runs nine times and ShowResults makes it ten; for round 1
        // it does not run.
        for (int i = 1; i < c.round; ++i) localData->IncreaseRoundCompleteCount();
        // A new service for each pass, so that the tokens compared below are this round's alone
        // and an empty list really means nothing was tracked.
        attribution = std::make_shared<Engine::Telemetry::RecordingAttributionService>();
        Engine::Telemetry::Attribution::SetService(attribution);
        BuildResults();
        ShowResults(Session({{"Giraffe", true}}, false), Deck());
        EXPECT_EQ(localData->GetRoundCompleteCount(), c.round);
        // Compares the whole list, so a round between the milestones fails on any token, and a
        // milestone fails on a second one.
        EXPECT_EQ(attribution->TrackedEvents(), c.tokens);
        resultScreen->SetActive(false);
    }
}

// The recording here is a short text file, so nothing is decoded. The test follows the row's
// state: which of the two views is active and which address the player was given.
TEST_F(ResultScreenTest, TheReplayPlaysAtOnceWhenReadyElseAfterTheWaitingView) {
    for (const bool readyBefore : {true, false}) {
        SCOPED_TRACE(readyBefore);
        BuildResults();
        auto session = Session({}, true);
        const std::string path = Recording();
        if (readyBefore) session->setPreviewFileUrl(path);
        ShowResults(session, Deck());
        UIReplayPreview* replay = resultScreen->replayPreview();
        ASSERT_NE(replay, nullptr);
        EXPECT_EQ(replay->processingImage->sceneObject()->activeSelf(), !readyBefore);
        EXPECT_EQ(replay->video->activeSelf(), readyBefore);
        EXPECT_EQ(replay->videoPlayer->url(), readyBefore ? path : "");
        if (!readyBefore) {
            // No frame runs between this call and the checks, so the row must switch views and
            // pass on the path within the call itself.
            session->setPreviewFileUrl(path);
            EXPECT_FALSE(replay->processingImage->sceneObject()->activeSelf());
            EXPECT_TRUE(replay->video->activeSelf());
            EXPECT_EQ(replay->videoPlayer->url(), path);
        }
        resultScreen->SetActive(false);
    }
}

TEST_F(ResultScreenTest, ATapOnTheReplaySharesTheReadyVideoWithTheDecksTitle) {
    InstallStrings("en");
    // The sentence with its placeholder is added to the table by hand. For this deck the
    // placeholder comes out blank, which leaves the space before the exclamation mark in the
    // subject expected below.
    Engine::Localization::LocalizationSettings::AddTable(
        LanguageUtil::STRING_TABLE, Engine::Localization::LocalizationSettings::GetLocale("en"))
        .AddEntry(LanguageUtil::MAIL_TOPIC, "Watch us play {deckTopic}!");
    BuildResults();
    Record({RecordingEvent::VIDEO_SHARED});
    auto session = Session({}, true);
    ShowResults(session, Deck());
    UIReplayPreview* replay = resultScreen->replayPreview();
    ASSERT_NE(replay, nullptr);
    // Not ready: nothing.
    Engine::PointerEventData press;
    press.position = {400, 300};
    // A press before the path is known is dropped, not kept for later: setting the path further
    // down brings no share of its own.
    replay->OnPointerDown(press);
    Frame();
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(localData->GetSaveAndShareCount(), 0);

    session->setPreviewFileUrl(Recording());
    // A press that moved by more than 1% of the screen's height is no tap.
    replay->OnPointerDown(press);
    // The button is held in the input as well as reported to the row, because the movement is read
    // from the mouse position while the press lasts.
    Engine::Input::PressMouseButton(0);
    // Twice the allowed distance. On a screen 1000 high the limit would be 10 and this moves 20.
    Engine::Input::SetMousePosition({400, 300 + 0.02f * float(Engine::Screen::height())});
    Frame();
    Engine::Input::ReleaseMouseButton(0);
    replay->OnPointerUp(press);
    Frame();
    EXPECT_TRUE(shares.empty());
    // The release is heard although the press was no tap; the missing ButtonDown sound is what
    // tells the two apart.
    EXPECT_EQ(PlayedNow(SoundID::ButtonUp), 1);
    EXPECT_EQ(PlayedNow(SoundID::ButtonDown), 0);
    // One that stayed put is.
    replay->OnPointerDown(press);
    // No OnPointerUp is sent this time. With no mouse button held in the input, one frame is
    // enough for the press to count as a tap.
    Frame();
    EXPECT_EQ(PlayedNow(SoundID::ButtonDown), 1);
    // Stops the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].first, session->previewFileUrl());
    EXPECT_EQ(shares[0].second, "Watch us play !");
    // One share moves three records together: the stored count, the event and the attribution
    // token.
    EXPECT_EQ(localData->GetSaveAndShareCount(), 1);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SHARED), 1);
    EXPECT_EQ(attribution->TrackedEvents().back(), AttributionEvents::SAVE_SHARE_VIDEO);
    // The V key shares too.
    Engine::Input::TapKey(Engine::KeyCode::V);
    Frame();
    EXPECT_EQ(shares.size(), 2u);
}

TEST_F(ResultScreenTest, AShareReadyCallSharesOnlyAReadyVideo) {
    BuildResults();
    Record({RecordingEvent::VIDEO_SHARED});
    auto session = Session({}, true);
    ShowResults(session, Deck());
    // Without a path the call must leave no trace: neither a share nor the event that would report
    // one.
    resultScreen->OnShareReady();
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SHARED), 0);

    session->setPreviewFileUrl(Recording());
    resultScreen->OnShareReady();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].first, session->previewFileUrl());
    EXPECT_EQ(localData->GetSaveAndShareCount(), 1);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SHARED), 1);
}

// The save is acted out by switching on the busy pill and sending focus changes. Regaining the
// focus is taken as the end of the save, so the handler has to remove itself, or each later return
// to the game would report another save.
TEST_F(ResultScreenTest, TheFocusComingBackEndsASaveOnceAndIsNotHeardAfterTheScreenGoes) {
    BuildResults();
    Record({RecordingEvent::VIDEO_SAVED});
    auto session = Session({}, true);
    session->setPreviewFileUrl(Recording());
    ShowResults(session, Deck());
    // Made from the object and its method, so an equal delegate can be found and removed by value.
    // The test uses it to ask whether the screen is still listening.
    const Engine::Delegate<void(bool)> focus(resultScreen, &UIResultScreen::OnFocusChanged);
    // As a platform whose save leaves the game would listen.
    Engine::FrameDriver::ApplicationFocusChanged().Add(focus);
    resultScreen->savingProgress->SetActive(true);

    TestSupport::LogCapture log;
    // Losing the focus means the save has just left the game: nothing is reported, the pill stays
    // and the listener remains for the return.
    Engine::FrameDriver::SendApplicationFocus(false);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SAVED), 0);
    EXPECT_TRUE(resultScreen->savingProgress->activeSelf());
    Engine::FrameDriver::SendApplicationFocus(true);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SAVED), 1);
    EXPECT_FALSE(resultScreen->savingProgress->activeSelf());
    EXPECT_EQ(attribution->TrackedEvents().back(), AttributionEvents::SAVE_SHARE_VIDEO);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "On Focus changed! True"));
    EXPECT_FALSE(Engine::FrameDriver::ApplicationFocusChanged().Contains(focus));
    // A second return finds no listener, so the count stays at 1.
    Engine::FrameDriver::SendApplicationFocus(true);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SAVED), 1);

    // Switched off, the screen stops listening to the focus.
    Engine::FrameDriver::ApplicationFocusChanged().Add(focus);
    resultScreen->SetActive(false);
    EXPECT_FALSE(Engine::FrameDriver::ApplicationFocusChanged().Contains(focus));
    // The count is still the one from the first half of the test; a listener left behind would
    // raise it to 2 and act on a screen that is switched off.
    Engine::FrameDriver::SendApplicationFocus(true);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SAVED), 1);
}

// Follows one button through a failed save and a good one. The failure must leave it usable and
// uncounted; the good save must count once even when pressed again while the copy is running.
TEST_F(ResultScreenTest, SeveralPressesOfOneSaveButtonCountOnceAndAFailedCopyEnablesItAgain) {
    BuildResults();
    Record({RecordingEvent::VIDEO_SAVED});
    auto session = Session({}, true);
    session->setPreviewFileUrl(Recording());
    ShowResults(session, Deck());
    UISaveVideoButton* save = resultScreen->saveVideoButton();
    ASSERT_NE(save, nullptr);

    // Too little space: the copy fails, the popup says why, the button is back.
    Engine::DeviceInfo::setFreeSpaceBytes(10);
    // The button is called directly, and the copy fails over the next frames, so the popup and the
    // returned button are checked after them.
    save->SaveVideo();
    Frames(3);
    EXPECT_TRUE(save->saveButton->activeSelf());
    EXPECT_FALSE(resultScreen->savingProgress->activeSelf());
    EXPECT_NE(popups->CurrentPopup(), nullptr);
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SAVED), 0);

    // Back to four times the minimum, or the second attempt would fail for the same reason as the
    // first.
    Engine::DeviceInfo::setFreeSpaceBytes(FileManager::kDefaultMinDiskSpaceInBytes * 4);
    // The S key presses it; the busy pill shows until the copy is done.
    Engine::Input::TapKey(Engine::KeyCode::S);
    Frame();
    EXPECT_TRUE(resultScreen->savingProgress->activeSelf());
    // A press while the copy is still under way. It must be swallowed: the count of 1 below covers
    // the key, this press and the failed attempt before them.
    save->SaveVideo();
    Frames(3);
    EXPECT_FALSE(resultScreen->savingProgress->activeSelf());
    EXPECT_FALSE(save->saveButton->activeSelf());
    EXPECT_TRUE(save->savedCompleteMessage->activeSelf());
    EXPECT_EQ(Heard(RecordingEvent::VIDEO_SAVED), 1);
    EXPECT_EQ(localData->GetSaveAndShareCount(), 1);
}

// Walks both answers to both questions. The reported parameter joins them in order: enjoying the
// game but declining to rate gives .Yes followed by .No_Thanks.
TEST_F(ResultScreenTest, TheReviewIsAskedAtTheSecondSaveOrShareOnlyAndItsAnswersAreReported) {
    const struct {
        bool enjoying;
        bool yes;
        std::string param;
        std::string opened;  // the start of the address opened, empty for none
    } cases[] = {
        {true, true, ".Yes.Rate_App", "https://"},
        {true, false, ".Yes.No_Thanks", ""},
        {false, true, ".No.Open_Email", "mailto:support@charadix.org?subject=Charadix!&body="},
        {false, false, ".No.No_Thanks", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        // The review flag is stored data, so without a fresh store the second case would already
        // count as asked.
        FreshStoredData();
        OpenedUrls().clear();
        heard.clear();
        Record({UIEvent::RATE_POPUP_SHOWN});
        std::vector<std::string> params;
        // Keeps the event's parameter, which Record's list of names does not hold. The listener
        // refers to the vector of this pass, so it must be unregistered before the pass ends.
        dispatcher.Register(UIEvent::RATE_POPUP_SHOWN,
                            Tavrix::EventListener::Keyed(this, 2, [&params](Tavrix::Event& e) {
                                // The cast is to a reference, so an event of another type would
                                // throw here instead of being skipped.
                                params.push_back(dynamic_cast<UIEvent&>(e).param);
                            }),
                            1000);
        BuildResults();
        auto session = Session({}, true);
        session->setPreviewFileUrl(Recording());
        ShowResults(session, Deck());

        // The first share asks nothing; the second asks.
        resultScreen->Share();
        EXPECT_EQ(Question(), nullptr);
        resultScreen->Share();
        ASSERT_NE(Question(), nullptr);
        // The flag is set as soon as the question appears, before any answer, so leaving it
        // unanswered does not bring it back.
        EXPECT_TRUE(localData->WasAskForReviewAsked());
        if (c.enjoying)
            Question()->OnYes();
        else
            Question()->OnNo();
        Frame();
        // The first answer leads to a second question in the next frame, whichever way it went;
        // the same helper now returns that one.
        ASSERT_NE(Question(), nullptr);
        if (c.yes)
            Question()->OnYes();
        else
            Question()->OnNo();
        Frame();
        // Both answers make one report with one parameter, not one report for each question.
        EXPECT_EQ(params, std::vector<std::string>{c.param});
        if (c.opened.empty()) {
            EXPECT_TRUE(OpenedUrls().empty());
        } else {
            ASSERT_EQ(OpenedUrls().size(), 1u);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The address itself is printed on failure.
            EXPECT_EQ(OpenedUrls()[0].rfind(c.opened, 0), 0u) << OpenedUrls()[0];
        }
        // A third share, and a save in a later round, ask no more.
        resultScreen->Share();
        EXPECT_EQ(Question(), nullptr);
        resultScreen->SetActive(false);
        // A new screen over the same stored data. If the screen alone remembered the question,
        // this share would ask again.
        BuildResults();
        ShowResults(session, Deck());
        resultScreen->Share();
        EXPECT_EQ(Question(), nullptr);
        // A listener is identified by its owner and number, here this and 2, so one with the same
        // key and an empty body removes the one registered above.
        dispatcher.Unregister(UIEvent::RATE_POPUP_SHOWN, Tavrix::EventListener::Keyed(this, 2, [](Tavrix::Event&) {}));
        resultScreen->SetActive(false);
    }
}

// The version 1.4+2 holds a real plus sign, which must become %2B, while spaces become %20 and not
// a plus. The exclamation mark is escaped in the body but stays plain in the subject. The function
// is static and takes all its values, so no screen is built.
TEST_F(ResultScreenTest, TheFeedbackMailEscapesItsBodyWithSpacesAsPercentTwenty) {
    EXPECT_EQ(UIResultScreen::FeedbackMailUrl("help@example.org", "1.4+2", "Acme Laptop", "Debian 12"),
              "mailto:help@example.org?subject=Charadix!&body="
              "Here%27s%20what%20I%27d%20love%20to%20see%20in%20Charadix%21%3A%20%0D%0A%0A%0A%0A"
              "Version%3A%201.4%2B2%0AModel%3A%20Acme%20Laptop%20-%20Debian%2012");
}

TEST_F(ResultScreenTest, ALanguageChangeLeadsBackToTheMenuAfterOneSecondOnlyWhileShown) {
    BuildResults();
    Record({GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED, GameplayEvent::BACK_TO_MAIN_MENU,
            MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER});
    ShowResults(Session({{"Giraffe", true}}, false), Deck());
    Send(UIEvent::LOCALE_CHANGED);
    // Both events go out at once with the language change, in this order; the return to the menu
    // itself is still to come.
    EXPECT_EQ(heard, (std::vector<std::string>{GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED,
                                               MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER}));
    // 54 frames at 60 a second are 0.9 seconds, just short of the countdown; the 8 that follow
    // bring it to about 1.03.
    Frames(54);
    EXPECT_EQ(Heard(GameplayEvent::BACK_TO_MAIN_MENU), 0);
    Frames(8);
    EXPECT_EQ(Heard(GameplayEvent::BACK_TO_MAIN_MENU), 1);

    heard.clear();
    resultScreen->SetActive(false);
    Send(UIEvent::LOCALE_CHANGED);
    // 70 frames are longer than the full countdown, so a late return to the menu would show up as
    // well.
    Frames(70);
    EXPECT_TRUE(heard.empty());
}

// The row asks for the permission's state frame by frame. It must report the change to granted,
// not the granted state, or the five frames after the grant would give five events. A revoke arms
// it again.
TEST_F(ResultScreenTest, APermissionGrantedOutsideIsReportedOnceAndARevokeEnablesTheButton) {
    // Takes the permission away before the screen is shown, so that the row starts with something
    // left to ask for.
    Engine::Permissions::SetPolicy(RecordingSupport::kStoragePermission, Engine::PermissionPolicy::Refused);
    BuildResults();
    Record({GameplayEvent::CAMERA_PERMISSION_GRANTED});
    ShowResults(Session({}, false), Deck());
    ASSERT_EQ(Rows(), RowNames{"Permission"});
    Engine::Button* button = Row("Permission")->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(button, nullptr);
    Frames(3);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(Heard(GameplayEvent::CAMERA_PERMISSION_GRANTED), 0);

    Engine::Permissions::Grant(RecordingSupport::kStoragePermission);
    Frames(5);
    EXPECT_EQ(Heard(GameplayEvent::CAMERA_PERMISSION_GRANTED), 1);
    EXPECT_FALSE(button->interactable());

    Engine::Permissions::Revoke(RecordingSupport::kStoragePermission);
    Frame();
    EXPECT_TRUE(button->interactable());
    Engine::Permissions::Grant(RecordingSupport::kStoragePermission);
    Frames(3);
    // The count runs on from the first grant, so 2 means that the second grant was reported once.
    EXPECT_EQ(Heard(GameplayEvent::CAMERA_PERMISSION_GRANTED), 2);
}

TEST_F(ResultScreenTest, ARefusedRequestFromThePermissionRowShowsTheReminder) {
    Engine::Permissions::SetPolicy(RecordingSupport::kCameraPermission, Engine::PermissionPolicy::Refused);
    BuildResults();
    ShowResults(Session({}, false), Deck());
    auto* row = dynamic_cast<UIResultPermissionRow*>(Row("Permission")->GetComponent<UIResultPermissionRow>());
    ASSERT_NE(row, nullptr);
    // Calls the request directly in place of a click on the row's button; the refusal set above
    // then answers it.
    row->Ask();
    Frames(3);
    ASSERT_NE(popups->CurrentPopup(), nullptr);
    // Asks for the name to begin with the popup's, which leaves room for a suffix on the instance.
    EXPECT_EQ(popups->CurrentPopup()->sceneObject()->name().find(PopupList::GrantPermissionsReminderPopup), 0u);
}

// A plain hyphen is shown as U+2011, which does not break, so T-Rex cannot be split over two
// lines. Wrapping stays on for a word in one script and is turned off when Arabic and Latin
// letters share the word.
TEST_F(ResultScreenTest, WordRowsKeepHyphensAndMixedScriptsOnOneLineAndTakeTheDecksColours) {
    const struct {
        const char* language;
        const char* word;
        std::string shown;
        bool wraps;
    } cases[] = {
        {"en", "T-Rex", "T\u2011Rex", true},
        {"ar", "زرافة", "زرافة", true},
        {"ar", "ماريو Kart", "ماريو Kart", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The language has to be set before the screen is built and its rows are filled.
        InstallStrings(c.language);
        BuildResults();
        ShowResults(Session({{c.word, true}}, false), Deck());
        auto* entry = Row("Word")->GetComponent<UITextResultEntry>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->textField->text(), c.shown);
        EXPECT_EQ(entry->textField->horizontalOverflow() == Engine::Text::HorizontalWrapMode::Wrap, c.wraps);
        EXPECT_EQ(entry->textField->color(), Look::Palette::resultCorrect);
        resultScreen->SetActive(false);
    }
    // A deck's colours win for its correct and passed words.
    InstallStrings("en");
    auto deck = Deck();
    deck->scoreCardWordLabelTextColorCorrect = ColorWrapper(Engine::Color(0, 0, 1, 1));
    deck->scoreCardWordLabelTextColorPass = ColorWrapper(Engine::Color(1, 0, 0, 1));
    BuildResults();
    ShowResults(Session({{"Giraffe", true}, {"Hippo", false}}, false), deck);
    // ShowResults brings the first word; the passed one needs another wait. The cases above have a
    // single word and can do without this.
    AllRows();
    Engine::RectTransform* list = resultScreen->resultEntryContainer.get();
    EXPECT_EQ(list->GetChild(0)->sceneObject()->GetComponent<UITextResultEntry>()->textField->color(),
              Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(list->GetChild(1)->sceneObject()->GetComponent<UITextResultEntry>()->textField->color(),
              Engine::Color(1, 0, 0, 1));
}

// Each case needs two rounds of the same deck, because the permission row and the save row exclude
// each other: the first round has no replay and the second has one.
TEST_F(ResultScreenTest, TheHeaderAndTheListReadOnTheDecksOwnBackground) {
    const Engine::Color dark(0.07f, 0.2f, 0.36f, 1), light(0.95f, 0.9f, 0.6f, 1),
        tint(1, 0.37f, 0.36f, 1);
    const Engine::Color white(1, 1, 1, 1), whiteMuted(1, 1, 1, 0.8f);
    using P = Look::Palette;
    const struct {
        const char* what;
        // An empty value leaves the deck's own setting untouched, so the fallback colours are
        // tested and not a colour that happens to be equal.
        std::optional<Engine::Color> background, headerTint, deckCorrect;
        Engine::Color title, label, explanation, correct, passed, saved;
    } cases[] = {
        {"the sheet's own colour", std::nullopt, std::nullopt, std::nullopt, P::ink, P::inkMuted, P::inkMuted,
         P::resultCorrect, P::resultPass, P::resultCorrect},
        {"a light colour of the deck's", light, std::nullopt, std::nullopt, P::ink, P::inkMuted, P::inkMuted,
         P::resultCorrect, P::resultPass, P::resultCorrect},
        {"a dark colour of the deck's", dark, std::nullopt, std::nullopt, white, whiteMuted, P::snowMuted, P::lime,
         P::cardPass, P::snow},
        // The tint is the header's: the list's texts still follow the
        // background, a word colour of the deck's stays its own.
        {"the deck's header tint", dark, tint, light, tint, tint, P::snowMuted, light, P::cardPass, P::snow},
    };
    InstallStrings("en");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto deck = Deck();
        if (c.background) deck->scoreCardBackgroundColor = ColorWrapper(*c.background);
        if (c.headerTint) deck->scoreCardHeaderTintColor = ColorWrapper(*c.headerTint);
        if (c.deckCorrect) deck->scoreCardWordLabelTextColorCorrect = ColorWrapper(*c.deckCorrect);
        BuildResults();
        ShowResults(Session({{"Giraffe", true}, {"Hippopotamus", false}}, false), deck);
        EXPECT_EQ(resultScreen->titleText->color(), c.title);
        EXPECT_EQ(resultScreen->correctLabel->color(), c.label);
        EXPECT_EQ(resultScreen->keysText->color(), c.label);
        AllRows();
        // Stops on an unexpected list, since the loop below takes the first two rows to be words.
        ASSERT_EQ(Rows(), (RowNames{"Word", "Word", "Permission"}));
        // In the order of the session's words: Giraffe was correct, Hippopotamus was passed.
        const Engine::Color words[] = {c.correct, c.passed};
        for (int i = 0; i < 2; ++i) {
            auto* entry =
                resultScreen->resultEntryContainer->GetChild(i)->sceneObject()->GetComponent<UITextResultEntry>();
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->textField->color(), words[i]) << i;
        }
        auto* permission = Row("Permission")->GetComponent<UIResultPermissionRow>();
        ASSERT_NE(permission, nullptr);
        ASSERT_NE(permission->explanation.get(), nullptr);
        EXPECT_EQ(permission->explanation->color(), c.explanation);
        resultScreen->SetActive(false);

        // A filmed round of the same deck: its save row's message.
        BuildResults();
        ShowResults(Session({}, true), deck);
        AllRows();
        ASSERT_NE(resultScreen->saveVideoButton(), nullptr);
        auto* saved = resultScreen->saveVideoButton()->savedCompleteMessage->GetComponent<Engine::Graphic>();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->color(), c.saved);
        resultScreen->SetActive(false);
    }
}

// The limit is the list's width less 30. The banner 300 wide keeps its 300 by 100; the one 4000 by
// 400 is brought down to the limit, with a height of a tenth of that.
TEST_F(ResultScreenTest, ABannerNarrowerThanTheListKeepsItsSizeAWiderOneIsScaledDown) {
    const struct {
        int width, height;
        bool scaled;
    } cases[] = {{300, 100, false}, {4000, 400, true}};
    Record({DeckEvent::PROMO_URL_CLICKED});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        BuildResults();
        auto deck = Deck();
        deck->banner = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(c.width, c.height));
        deck->promotionURL = "www.example.org/deck";
        ShowResults(Session({}, false), deck);
        AllRows();
        auto* promo = Row("Banner")->GetComponent<UIResultPromoImage>();
        ASSERT_NE(promo, nullptr);
        const float listWidth = resultScreen->resultEntryContainer->rect().width - 30;
        const Engine::Vector2 size = promo->image->rectTransform()->sizeDelta();
        if (c.scaled) {
            EXPECT_NEAR(size.x, listWidth, 0.5f);
            // listWidth is a float, so the division keeps its fraction although width and height
            // are whole numbers.
            EXPECT_NEAR(size.y, listWidth / c.width * c.height, 0.5f);
        } else {
            EXPECT_EQ(size, Engine::Vector2(float(c.width), float(c.height)));
        }
        OpenedUrls().clear();
        promo->openUrlOnClick->Click();
        EXPECT_EQ(Heard(DeckEvent::PROMO_URL_CLICKED), 1);
        EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://www.example.org/deck"});
        // The next pass expects a count of 1 again, and the recorded events would otherwise add
        // up.
        heard.clear();
        resultScreen->SetActive(false);
    }
}

TEST_F(ResultScreenTest, TheSheetSlidesInHalfHidesAndLeavesBelowTheScreen) {
    BuildResults();
    auto* rect = dynamic_cast<Engine::RectTransform*>(resultScreen->transform());
    // Does by hand what ShowResults does, because the checks fall between Show and the frames that
    // follow, which ShowResults would already have run.
    CardScreenContext context;
    context.deck = Deck();
    context.sessionResult = Session({{"Giraffe", true}}, false);
    context.registry = &registry;
    resultScreen->Init(context);
    int appeared = 0;
    // Added before Show, so that the end of the sliding in cannot be missed; the count also shows
    // that it is announced once.
    resultScreen->onAnimationComplete.Add([&appeared] { ++appeared; });
    resultScreen->Show();
    // It starts below the screen and the list waits for it to stand.
    EXPECT_LT(rect->anchoredPosition().y, -float(kHeight) / 2);
    Frame();
    EXPECT_TRUE(Rows().empty());
    Frames(int(ResultMotion::appear * 60) + 3);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(rect->anchoredPosition().y, 0);
    EXPECT_EQ(Rows(), RowNames{"Word"});

    resultScreen->StartHalfHideAnimation();
    EXPECT_TRUE(resultScreen->isHalfHidden());
    Frames(3);
    // Asked to leave during the half-hide: it leaves once that has ended.
    resultScreen->Hide();
    Frames(3);
    EXPECT_TRUE(resultScreen->sceneObject()->activeSelf());
    // Six frames into the half-hide, the sheet must be no lower than that movement's own drop. A
    // position further down would mean that Hide had cut in.
    EXPECT_GE(rect->anchoredPosition().y, -ResultMotion::halfHideDrop);
    // Allows for both movements one after the other, with a few frames to spare.
    Frames(int((ResultMotion::halfHide + ResultMotion::disappear) * 60) + 3);
    EXPECT_FALSE(resultScreen->sceneObject()->activeSelf());
    EXPECT_LT(rect->anchoredPosition().y, -float(kHeight) / 2);
}

// --- the commands alone ---------------------------------------------------------

class ResultCommandsTest : public ResultScreenFixture {};

// An invalid wait must not block the queue: it is logged and passed over, and the next command
// starts. Ten frames are about 0.17 seconds, enough for the wait of 0.1 behind it.
TEST_F(ResultCommandsTest, AWaitOfZeroOrLessIsSkippedAsInvalid) {
    for (const float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        TestSupport::LogCapture log;
        Tavrix::CommandQueue queue;
        int ran = 0;
        auto note = [&ran](Tavrix::BaseCommand&) { ++ran; };
        auto wait = std::make_shared<WaitCommand>(time);
        auto after = std::make_shared<WaitCommand>(0.1f);
        after->onSuccess.Add(note);
        queue.PushCommand(wait);
        queue.PushCommand(after);
        queue.StartProcessing();
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Invalid command detected: "));
        Frames(10);
        EXPECT_EQ(ran, 1);
    }
}

// Two ways to end a wait early. Abort settles the result for good, while stopping the queue only
// cuts the link to the next command and lets the running one finish.
TEST_F(ResultCommandsTest, AbortingAWaitCancelsItsTimerStoppingTheQueueLeavesIt) {
    Tavrix::CommandQueue queue;
    auto wait = std::make_shared<WaitCommand>(0.5f);
    queue.PushCommand(wait);
    queue.StartProcessing();
    ASSERT_TRUE(wait->delayed());
    auto timer = wait->delayed();
    wait->Abort();
    EXPECT_EQ(wait->result, Tavrix::BaseCommand::Result::Aborted);
    // 40 frames are about 0.67 seconds, past the 0.5 of the wait. A timer still alive would by now
    // have turned the result into Success.
    Frames(40);
    EXPECT_EQ(wait->result, Tavrix::BaseCommand::Result::Aborted);

    // Stopped without aborting: the timer runs out and reaches nobody.
    Tavrix::CommandQueue other;
    int next = 0;
    auto running = std::make_shared<WaitCommand>(0.2f);
    auto later = std::make_shared<WaitCommand>(0.1f);
    later->onSuccess.Add([&next](Tavrix::BaseCommand&) { ++next; });
    other.PushCommand(running);
    other.PushCommand(later);
    other.StartProcessing();
    other.StopProcessing();
    // Half a second covers both waits, 0.2 and 0.1, so the second would have finished if the
    // stopped queue had moved on to it.
    Frames(30);
    EXPECT_EQ(running->result, Tavrix::BaseCommand::Result::Success);
    EXPECT_EQ(next, 0);
}

// The table asks IsValid and executes nothing, so each invalid case differs from a valid one in a
// single missing part. The replay case shows that data can be present and still not do: its
// session has no replay.
TEST_F(ResultCommandsTest, RowCommandsNeedTheirTemplateAndTheirData) {
    BuildResults();
    Engine::RectTransform* list = resultScreen->resultEntryContainer.get();
    auto word = std::make_shared<GameplayPasswordResult>("Giraffe");
    auto noReplay = Session({}, false);
    auto replay = Session({}, true);
    const struct {
        const char* what;
        std::shared_ptr<Tavrix::BaseCommand> command;
        bool valid;
    } cases[] = {
        {"word", std::make_shared<ShowTextEntryCommand>(WordRowTemplate(), list, word, Deck(), nullptr), true},
        {"word without deck", std::make_shared<ShowTextEntryCommand>(WordRowTemplate(), list, word, nullptr, nullptr),
         false},
        {"word without template", std::make_shared<ShowTextEntryCommand>(nullptr, list, word, Deck(), nullptr), false},
        {"replay", std::make_shared<ShowReplayVideoCommand>(ReplayRowTemplate(provider, false), list, replay, nullptr),
         true},
        {"replay of a round without one",
         std::make_shared<ShowReplayVideoCommand>(ReplayRowTemplate(provider, false), list, noReplay, nullptr), false},
        {"save", std::make_shared<ShowSaveVideoButtonCommand>(SaveRowTemplate(), list, files, localData.get(), replay),
         true},
        {"save without files",
         std::make_shared<ShowSaveVideoButtonCommand>(SaveRowTemplate(), list, nullptr, localData.get(), replay), false},
        {"permission", std::make_shared<ShowAskPermissionCommand>(PermissionRowTemplate(), list), true},
        {"permission without container", std::make_shared<ShowAskPermissionCommand>(PermissionRowTemplate(), nullptr),
         false},
        {"banner", std::make_shared<ShowPromoUrlCommand>(Deck(), BannerRowTemplate(), list, provider), true},
        {"banner without deck", std::make_shared<ShowPromoUrlCommand>(nullptr, BannerRowTemplate(), list, provider),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.command->IsValid(), c.valid);
    }
    // The permission row's button bar takes the list's width.
    auto ask = std::make_shared<ShowAskPermissionCommand>(PermissionRowTemplate(), list);
    // Run directly and without a queue; the row and its button exist once the call returns.
    ask->Execute();
    ASSERT_NE(ask->askPermissionButton(), nullptr);
    // The bar is the button's parent, so this check depends on the button sitting directly inside
    // it in the row's template.
    auto* bar = dynamic_cast<Engine::RectTransform*>(ask->askPermissionButton()->transform()->parent());
    EXPECT_EQ(bar->sizeDelta().x, list->rect().width);
    EXPECT_NE(ask->permissionRow(), nullptr);
}

}  // namespace
}  // namespace Charadix::ResultTests
