// The round's recorder with a writer that records its calls: when it may
// record, what it does without a camera, what it makes the writer with, how
// its card copy follows the round, the frames and the sound it hands over
// (with speakers or without), a camera lost mid-round, and every way a
// recording ends (a file, no file, an abort, the end card).

#include "game/round/recording/gameplay_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/capture/capture_authorization.h"
#include "engine/capture/fake_camera.h"
#include "engine/capture/microphone.h"
#include "engine/device/device_info.h"
#include "engine/os/permissions.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/files.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/tween_base.h"
#include "game/common/debug_settings.h"
#include "game/content/events/game_events.h"
#include "tests/game/round/recording/recorder_fixture.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using RecordingTestSupport::CardDouble;

// Drives a recorder whose writer is a fake kept in writer_. The usual path is MakeRecorder,
// StartRound, some frames, StopAsTheRoundDoes and then CompleteFinish, after which the path shows
// up in delivered_. The fake finishes a file only when a test tells it to, so the time between
// stop and finished file can be stretched or used for an abort.
class GameplayRecorderTest : public RecordingTestSupport::RecorderFixture {
  protected:
    // The position of the first message holding the text, or -1.
    static int IndexOf(const TestSupport::LogCapture& log, LogType type, const std::string& text) {
        const auto messages = log.Messages();
        for (std::size_t i = 0; i < messages.size(); ++i)
            if (messages[i].type == type && messages[i].message.find(text) != std::string::npos)
                return static_cast<int>(i);
        // Positions start at 0, so -1 cannot be mistaken for a message and a test can check both
        // presence and order by comparing numbers.
        return -1;
    }
    static std::size_t CountOf(const std::vector<std::string>& calls, const std::string& prefix) {
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(prefix, 0) == 0;
        }));
    }
    // What the round state does 3 s after "TIMES_UP".
    void StopAsTheRoundDoes() {
        // Set before the stop, because the stop may take the replay away again when there is no
        // video. The other way round, a round without a writer would keep hasReplay. Tests that
        // register no session skip this.
        if (session_) session_->hasReplay = recorder_->CheckPermission();
        // Must come before the stop: without a writer the empty path is delivered inside
        // StopRecording, and a later listener would miss it.
        ListenForPath();
        // False is the ordinary end that delivers a path. True, used elsewhere, aborts and
        // delivers nothing.
        recorder_->StopRecording(false);
    }
    // Lets the fake writer's finish arrive.
    void CompleteFinish(const std::string& path) {
        // In a helper a failed ASSERT returns from the helper only; the calling test goes on.
        ASSERT_NE(writer_, nullptr);
        writer_->CompleteFinish(path);
        // The finish is announced to the writer's side first; the recorder hands it on during a
        // frame.
        Frame();
    }
};

TEST_F(GameplayRecorderTest, RecordsOnlyOnASupportedDeviceWithEveryPermissionUnlessRefusedForDebugging) {
    MakeRecorder();
    // Levels 23 and 24 stand on either side of the limit. The three refusals are tried at level
    // 30, so the level cannot be what stops them.
    const struct {
        const char* what;
        int apiLevel;
        const char* refused;  // null: everything granted
        bool forceFail;
        bool records;
    } cases[] = {
        {"a recent device", 30, nullptr, false, true},
        {"the first supported level", 24, nullptr, false, true},
        {"the last unsupported level", 23, nullptr, false, false},
        {"the camera refused", 30, "android.permission.CAMERA", false, false},
        {"the microphone refused", 30, "android.permission.RECORD_AUDIO", false, false},
        {"the shared storage refused", 30, "android.permission.WRITE_EXTERNAL_STORAGE", false, false},
        {"permission failure forced", 30, nullptr, true, false},
    };
    for (const auto& c : cases) {
        // One recorder serves all rows, so each sets every input afresh: policies are reset, and
        // level and forced failure are assigned. A refusal left over would make later rows fail
        // for the wrong reason.
        Engine::Permissions::ResetForTests();
        Engine::DeviceInfo::setAndroidSdkLevel(c.apiLevel);
        if (c.refused) Engine::Permissions::SetPolicy(c.refused, Engine::PermissionPolicy::Refused);
        recorder_->forceCheckPermissionFail = c.forceFail;
        EXPECT_EQ(recorder_->CheckPermission(), c.records) << c.what;
    }
}

TEST_F(GameplayRecorderTest, WithoutPermissionNothingIsPreparedOrAskedFor) {
    // One below the first supported level, so the permission check is false from the start of the
    // round.
    Engine::DeviceInfo::setAndroidSdkLevel(23);
    MakeRecorder();
    TestSupport::LogCapture log;
    InitGameplay(Deck());
    recorder_->Init(Deck());
    ShowInstruction();
    Frames(3);
    EXPECT_EQ(recorder_->cameraTexture(), nullptr);
    // The recorder must not even subscribe to the round's events, or its card copy would go on
    // working for a video that does not exist.
    EXPECT_FALSE(recorder_->listeningToRound());
    EXPECT_TRUE(writerSettings_.empty());
    // The recorder checks permissions without asking the player for them, even when the check
    // fails.
    EXPECT_TRUE(Engine::Permissions::requests().empty());
    EXPECT_FALSE(log.Contains(LogType::Log, "TEST: Start Recording"));
    EXPECT_FALSE(recorder_->renderCamera->sceneObject()->activeSelf());
}

TEST_F(GameplayRecorderTest, WithoutAFrontCameraTheRoundIsPlayedUnrecordedAndTheResultsWaitForNothing) {
    // The last value in the device entry is false for a camera that does not face the player. Such
    // a device must count as no camera at all.
    const struct {
        const char* what;
        std::vector<Engine::WebCamDevice> cameras;
    } cases[] = {
        {"no camera at all", {}},
        {"only a camera facing away", {{"Rear", "rear", false}}},
    };
    for (const auto& c : cases) {
        FreshScene();
        // The backend is chosen before the recorder is made and the round starts, so the search
        // for a camera already sees this row's devices.
        Engine::Cameras::SetBackend(std::make_shared<Engine::FakeCamera>(c.cameras));
        MakeRecorder();
        GameplaySessionResult& session = RegisterSession();
        TestSupport::LogCapture log;
        StartRound(Deck());
        const int noCamera = IndexOf(log, LogType::Error, "No front camera found!");
        const int aborted = IndexOf(log, LogType::Error, "Recording aborted - no cameraTexture found");
        ASSERT_GE(noCamera, 0) << c.what;
        // Being greater than a position that is at least 0 also proves that this message was
        // logged, since a missing one gives -1.
        EXPECT_GT(aborted, noCamera) << c.what;
        EXPECT_TRUE(recordingEvents_.empty()) << c.what;

        // The helper first stores the permission check in hasReplay, and a missing camera does not
        // change that check. The stop itself has to clear the flag.
        StopAsTheRoundDoes();
        EXPECT_TRUE(log.Contains(LogType::Error, "eve ")) << c.what;
        // No writer ever ran: no replay, and the empty path at once.
        EXPECT_TRUE(writerSettings_.empty()) << c.what;
        EXPECT_FALSE(session.hasReplay) << c.what;
        // No frame has run since the stop, so the empty path came from within it. The results
        // screen would otherwise wait for a file nobody writes.
        EXPECT_EQ(delivered_, std::vector<std::string>{""}) << c.what;
        EXPECT_FALSE(recorder_->listeningToRound()) << c.what;
    }
}

TEST_F(GameplayRecorderTest, TheWriterTakesTheVideoSizeTheSpeakersFormatAndTheRoundsRates) {
    // The screen height decides the size and the depth: 1080 gives 640x320 with 8 bits, 1440 gives
    // 1280x720 with 24. Sample rate and channels follow the speakers alone, as the 44100 Hz mono
    // row shows with its unchanged picture size.
    const struct {
        const char* what;
        int screenHeight;
        bool photoPrintWithoutSize;
        Engine::AudioFormat speakers;
        int width, height, depth;
    } cases[] = {
        {"a 1080-pixel screen", 1080, false, {48000, 2}, 640, 320, 8},
        {"a 1440-pixel screen", 1440, false, {48000, 2}, 1280, 720, 24},
        {"a photo-print event naming no size", 1440, true, {48000, 2}, 1280, 720, 24},
        {"mono speakers at 44.1 kHz", 1080, false, {44100, 1}, 640, 320, 8},
    };
    for (const auto& c : cases) {
        FreshScene(c.speakers);
        // Multiplied before divided: 1080 * 16 / 9 is 1920 and 1440 * 16 / 9 is 2560. With 16 / 9
        // taken first, integer division would give 1 and a square screen.
        Engine::Screen::SetResolution(c.screenHeight * 16 / 9, c.screenHeight);
        MakeRecorder();
        StartRound(c.photoPrintWithoutSize ? PhotoPrintDeck("{}", false) : Deck());
        // One writer for each round started. The settings below are read from the first entry, so
        // a second writer or none must stop the test here.
        ASSERT_EQ(writerSettings_.size(), 1u) << c.what;
        const GameplayRecorder::WriterSettings& s = writerSettings_[0];
        EXPECT_EQ(s.width, c.width) << c.what;
        EXPECT_EQ(s.height, c.height) << c.what;
        EXPECT_EQ(s.frameRate, 30) << c.what;
        EXPECT_EQ(s.sampleRate, c.speakers.sampleRate) << c.what;
        EXPECT_EQ(s.channelCount, c.speakers.channels) << c.what;
        EXPECT_EQ(s.videoBitRate, 1477440) << c.what;
        EXPECT_EQ(s.keyframeInterval, 2) << c.what;
        EXPECT_EQ(s.audioBitRate, 64000) << c.what;
        ASSERT_NE(recorder_->gameplayRecorderTexture(), nullptr) << c.what;
        // The texture the scene is drawn into must have the writer's size, since its pixels are
        // handed over as the video's frame.
        EXPECT_EQ(recorder_->gameplayRecorderTexture()->width(), c.width) << c.what;
        EXPECT_EQ(recorder_->gameplayRecorderTexture()->height(), c.height) << c.what;
        EXPECT_EQ(recorder_->gameplayRecorderTexture()->depthBits(), c.depth) << c.what;
        // The camera is asked for the video's size.
        ASSERT_NE(recorder_->cameraTexture(), nullptr) << c.what;
        EXPECT_EQ(recorder_->cameraTexture()->requestedWidth(), c.width) << c.what;
        EXPECT_EQ(recorder_->cameraTexture()->requestedHeight(), c.height) << c.what;
        Frame();
        EXPECT_EQ(writer_->framesCommitted(), 1) << c.what;
        // An abort, so the row leaves no path to wait for before the next scene is built.
        recorder_->StopRecording(true);
    }
}

TEST_F(GameplayRecorderTest, TheCardCopyFollowsTheRoundsEvents) {
    MakeRecorder();
    auto deck = Deck();
    // Set before InitGameplay, which passes the deck's colours to the card. Later changes to the
    // deck would not show in the calls compared below.
    deck->cardColorCorrect = ColorWrapper(Engine::Color(0, 1, 0, 1));
    InitGameplay(deck);
    CardDouble* card = regularCard();
    ASSERT_NE(card, nullptr);
    // Of the four colour slots only the second is filled. The slots the deck leaves open stay "-"
    // and keep the card's own colours.
    EXPECT_EQ(card->calls, (std::vector<std::string>{
                               "OverrideColors - 0.00,1.00,0.00 - -", "SetGameOverlay none",
                               "SetDefaultFont"}));
    recorder_->Init(deck);

    // A decorator for every card and one for the first only.
    recorder_->gameplayManager().decoratorList.emplace_back(
        GameplayManager::CardDecorator::Action([](UICard&) {}), false);
    recorder_->gameplayManager().decoratorList.emplace_back(
        GameplayManager::CardDecorator::Action([](UICard&) {}), true);

    // The steps build on each other and must keep their order. The same SHOW_NEW_CARD event gives
    // SetNormal before TIMES_UP and SetTimesUp after it, with no decoration any more. For correct
    // and passed cards the event's own word is dropped in favour of a localized text, which here
    // is the message for a missing key.
    const struct {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> calls;
    } steps[] = {
        {"the instruction starts the recording",
         [&] { ShowInstruction("Get ready"); },
         {"SetNormal", "HideTime", "SetText ", "SetShown true", "SetText Get ready"}},
        {"a count", [&] { RaiseCard(GameplayEvent::UPDATE_CARD_TEXT, "3"); },
         {"SetText 3", "AnimateText"}},
        {"the time", [&] { RaiseTime(59.5f); }, {"SetTime 59.5"}},
        {"the first card", [&] { RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Giraffe"); },
         {"SetText Giraffe", "SetNormal", "Decorate", "Decorate"}},
        {"correct", [&] { RaiseCard(GameplayEvent::PASSWORD_CORRECT, "Giraffe"); },
         {"SetText Key Correct doesn't have a value for current locale", "SetCorrect"}},
        {"the next card", [&] { RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Zebra"); },
         {"SetText Zebra", "SetNormal", "Decorate"}},
        {"passed", [&] { RaiseCard(GameplayEvent::PASSWORD_PASSED, "Zebra"); },
         {"SetText Key Pass doesn't have a value for current locale", "SetPassed"}},
        {"the time is up", [&] { Raise(GameplayEvent::TIMES_UP); }, {}},
        {"the times-up card", [&] { RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Time's up!"); },
         {"SetText Time's up!", "SetTimesUp"}},
        {"the countdown's end changes nothing", [&] { Raise(GameplayEvent::START_GAMEPLAY_TIME); }, {}},
    };
    for (const auto& step : steps) {
        // Cleared for each step, so the lists are exact: an extra call fails as surely as a
        // missing one.
        card->calls.clear();
        step.raise();
        EXPECT_EQ(card->calls, step.calls) << step.what;
    }
    EXPECT_TRUE(recorder_->isTimesUp());
    // Two decorators ran on Giraffe and one on Zebra: the decorator added with true is removed
    // after its first card, the other stays.
    EXPECT_EQ(recorder_->gameplayManager().decoratorList.size(), 1u);
}

TEST_F(GameplayRecorderTest, AnInstructionPictureShowsForTheInstructionDelayWithoutText) {
    MakeRecorder();
    SmallVideo();
    InitGameplay(Deck());
    recorder_->Init(Deck());
    auto picture = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(4, 4));
    // Placed before the instruction event, because the picture is looked up when that event
    // arrives.
    recorder_->gameplayManager().instructionImage = picture;
    CardDouble* card = regularCard();
    card->calls.clear();
    ShowInstruction("Get ready");
    // The event still carries "Get ready", but the text is set empty. With a picture the words
    // would cover it.
    EXPECT_EQ(card->calls, (std::vector<std::string>{"SetNormal", "HideTime", "SetText ",
                                                     "SetShown true", "SetText ",
                                                     "SetInstruction image"}));
    card->calls.clear();
    // At 60 frames a second, 80 frames are 1.33 s and the 12 more make 92 / 60 = 1.53 s. The two
    // counts enclose the delay of 1.5 s, so a change of the delay or the frame step needs new
    // counts.
    Frames(80);  // 1.33 s
    EXPECT_TRUE(card->calls.empty());
    Frames(12);  // past 1.5 s
    EXPECT_EQ(card->calls, std::vector<std::string>{"SetInstruction none"});
}

TEST_F(GameplayRecorderTest, EveryFrameTheRecordingScenesPictureGoesToTheWriterOnTheRecordingClock) {
    // A dark camera picture, the same in every frame.
    auto camera = std::make_shared<Engine::FakeCamera>();
    const Engine::Color32 dark(10, 20, 30, 255);
    // Eight pictures, more than the five frames counted below, so the camera does not run out
    // while the test compares.
    for (int i = 0; i < 8; ++i) {
        // Four bytes a pixel at 640x320, which is the size the recorder asks the camera for on
        // this screen: 819200 bytes.
        std::vector<std::uint8_t> rgba(640 * 320 * 4);
        for (std::size_t p = 0; p < rgba.size(); p += 4)
            rgba[p] = dark.r, rgba[p + 1] = dark.g, rgba[p + 2] = dark.b, rgba[p + 3] = 255;
        camera->QueueFrame(std::move(rgba));
    }
    Engine::Cameras::SetBackend(camera);
    MakeRecorder();
    StartRound(Deck());
    ASSERT_NE(writer_, nullptr);
    EXPECT_EQ(recordingEvents_, std::vector<std::string>{"RECORDING_STARTED texture"});
    EXPECT_TRUE(recorder_->cameraTexture()->isPlaying());
    EXPECT_TRUE(recorder_->renderCamera->sceneObject()->activeInHierarchy());
    // The camera's plane shows the camera's picture.
    EXPECT_EQ(recorder_->regularPlane->texture(), recorder_->cameraTexture()->texture());

    Frames(5);
    // One commit for each frame and none before them, so starting the round has not committed a
    // picture by itself.
    EXPECT_EQ(writer_->framesCommitted(), 5);
    // The stamps are the recording clock's: a frame apart.
    std::vector<std::int64_t> stamps;
    // The fake notes a commit as text with the stamp after "@". Other calls are skipped by their
    // prefix.
    for (const std::string& call : writer_->calls())
        if (call.rfind("CommitFrame", 0) == 0) stamps.push_back(std::stoll(call.substr(call.find('@') + 1)));
    // Checked with ASSERT, because the loop below would prove nothing on an empty list.
    ASSERT_EQ(stamps.size(), 5u);
    // Stamps are in nanoseconds: a frame of 1/60 s is about 16666667, and 1000 either way leaves
    // room for rounding.
    for (std::size_t i = 1; i < stamps.size(); ++i)
        EXPECT_NEAR(double(stamps[i] - stamps[i - 1]), 1e9 / 60, 1e3);

    // The frame is the picture the scene shows: the camera's, with the
    // card's half-transparent white face over its middle.
    const std::vector<std::uint8_t>& frame = writer_->lastFrame();
    const int w = writer_->frameWidth(), h = writer_->frameHeight();
    ASSERT_EQ(w, 640);
    // Guards the indexing below; a shorter buffer would be read past its end.
    ASSERT_EQ(frame.size(), std::size_t(w) * h * 4);
    // Row h - 2, column 2, a point outside the card. With h = 320 that is pixel 318 * 640 + 2 =
    // 203522, and four bytes each put its red at 814088. The camera's colour must arrive there
    // unchanged.
    const std::size_t corner = std::size_t(h - 2) * w + 2;
    EXPECT_EQ(frame[corner * 4 + 0], dark.r);
    EXPECT_EQ(frame[corner * 4 + 1], dark.g);
    EXPECT_EQ(frame[corner * 4 + 2], dark.b);
    const std::size_t middle = std::size_t(h / 2) * w + w / 2;
    // White at half opacity over the camera's red of 10 gives (255 + 10) / 2 = 132, and over its
    // blue of 30 it gives 142. One step of tolerance covers rounding in the blend.
    EXPECT_NEAR(frame[middle * 4 + 0], (255 + dark.r) / 2, 1);
    EXPECT_NEAR(frame[middle * 4 + 2], (255 + dark.b) / 2, 1);
}

TEST_F(GameplayRecorderTest, TheMicrophoneReachesTheWriterOnceItHasSoundAndNeverTheSpeakers) {
    // A steady tone, so there is a signal that would be heard if it leaked to the speakers.
    auto microphone = std::make_shared<Engine::SineMicrophone>();
    Engine::Microphone::SetBackend(microphone);
    MakeRecorder();
    SmallVideo();
    StartRound(Deck());
    ASSERT_NE(writer_, nullptr);
    EXPECT_TRUE(Engine::Microphone::IsRecording(""));
    Frames(30);
    // 30 frames are half a second, or 24000 sample frames at 48 kHz. Asking for more than 12000
    // leaves time for the microphone to deliver its first sound.
    EXPECT_GT(writer_->sampleFramesCommitted(), 48000 / 4);
    // The speakers must have played something, or a peak of zero would say nothing about the
    // microphone being kept out.
    ASSERT_GT(speakers_->frames(), 0);
    EXPECT_EQ(speakers_->Peak(0, speakers_->frames()), 0.0f);

    // The stop has to close the microphone and also silence the source that plays it; otherwise
    // the player's own voice could come back through the speakers.
    recorder_->StopRecording(false);
    EXPECT_FALSE(Engine::Microphone::IsRecording(""));
    EXPECT_FALSE(recorder_->audioSource->isPlaying());
    EXPECT_TRUE(recorder_->audioSource->mute());
}

TEST_F(GameplayRecorderTest, AMicrophoneThatFailsLeavesAVideoWithoutSound) {
    const struct {
        const char* what;
        std::function<void(Engine::SineMicrophone&)> fail;
        const char* logged;  // null: nothing logged, the video just has no sound
    } cases[] = {
        {"it cannot be opened", [](Engine::SineMicrophone& m) { m.FailNextOpen("busy"); },
         "Start Audio Recording error "},
        {"it is not authorised", [](Engine::SineMicrophone&) {
             // The hook refuses the microphone alone. Refusing both would also stop the camera and
             // blur what the row tests.
             Engine::CaptureAuthorization::SetHook([](Engine::CaptureDevice d) {
                 return d == Engine::CaptureDevice::Microphone ? Engine::AuthorizationStatus::Denied
                                                               : Engine::AuthorizationStatus::Authorized;
             });
         },
         "Start Audio Recording error "},
        {"there is none", [](Engine::SineMicrophone& m) { m.SetPresent(false); }, nullptr},
    };
    for (const auto& c : cases) {
        FreshScene();
        // The hook is static, so the refusal of the second row would reach the third. It is
        // cleared before c.fail, which may set a new one.
        Engine::CaptureAuthorization::SetHook({});
        auto microphone = std::make_shared<Engine::SineMicrophone>();
        // The failure is arranged before the round starts, since it strikes at the next opening of
        // the microphone.
        c.fail(*microphone);
        Engine::Microphone::SetBackend(microphone);
        MakeRecorder();
        SmallVideo();
        TestSupport::LogCapture log;
        StartRound(Deck());
        Frames(10);
        ASSERT_NE(writer_, nullptr) << c.what;
        EXPECT_EQ(writer_->framesCommitted(), 10) << c.what;
        // All ten pictures are written although no sound comes: the frames must not wait for the
        // microphone.
        EXPECT_EQ(writer_->sampleFramesCommitted(), 0) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.what;
        }
        recorder_->StopRecording(true);
    }
}

TEST_F(GameplayRecorderTest, AStopHandsTheFinishedPathOverLaterWhileTheFramesGoOn) {
    MakeRecorder();
    GameplaySessionResult& session = RegisterSession();
    StartRound(Deck());
    Frames(10);
    TestSupport::LogCapture log;
    StopAsTheRoundDoes();
    // The replay is promised while the file is still being written. Whether the video can be shown
    // yet is a separate question, answered by IsVideoReady.
    EXPECT_TRUE(session.hasReplay);
    EXPECT_EQ(recordingEvents_, (std::vector<std::string>{"RECORDING_STARTED texture", "RECORDING_STOPPED"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "TRY STOP RECORDING"));
    // The last call, so no frame or sound follows the request to finish.
    EXPECT_EQ(writer_->calls().back(), "FinishWriting");
    EXPECT_FALSE(recorder_->isRecording());
    EXPECT_FALSE(recorder_->listeningToRound());
    EXPECT_FALSE(recorder_->cameraTexture()->isPlaying());
    EXPECT_FALSE(recorder_->renderCamera->sceneObject()->activeSelf());
    EXPECT_EQ(regularCard()->calls.back(), "SetShown false");

    // The writer's thread takes its time: the frames go on, nothing more is committed.
    const std::size_t calls = writer_->calls().size();
    Frames(30);
    // An unchanged number of calls over 30 frames means that nothing was committed to a writer
    // that is already finishing.
    EXPECT_EQ(writer_->calls().size(), calls);
    EXPECT_TRUE(delivered_.empty());
    EXPECT_FALSE(session.IsVideoReady());

    const std::string path = data_.str() + "/recording_2026_12_29_17_30_00_000.mp4";
    CompleteFinish(path);
    EXPECT_EQ(delivered_, std::vector<std::string>{path});
    EXPECT_EQ(session.previewFileUrl(), path);
    EXPECT_TRUE(session.hasReplay);
    // The file manager learns the path here, which is what a later save to the movies folder
    // copies.
    EXPECT_EQ(files_->roundRecording(), path);
    EXPECT_EQ(recorder_->videoRecorder(), nullptr);
    // Both the running and the finishing writer are let go once the path is delivered, so the next
    // round starts with neither.
    EXPECT_EQ(recorder_->finishing(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Log, "STOPPED RECORDING"));
}

TEST_F(GameplayRecorderTest, AFinishThatFailsTakesTheReplayAwayAndDeliversTheEmptyPath) {
    MakeRecorder();
    GameplaySessionResult& session = RegisterSession();
    StartRound(Deck());
    Frames(3);
    StopAsTheRoundDoes();
    TestSupport::LogCapture log;
    // The failure is only arranged on the fake here. The recorder notices it in the frame below,
    // so the log capture has to exist before that.
    writer_->FailFinish("the encoder gave up");
    Frame();
    EXPECT_EQ(delivered_, std::vector<std::string>{""});
    EXPECT_FALSE(session.hasReplay);
    EXPECT_TRUE(session.videoNotWritten) << "the results say why there is no replay";
    // With no path set, a save asked for later fails instead of copying an older recording.
    EXPECT_EQ(files_->roundRecording(), "");
    EXPECT_TRUE(log.Contains(LogType::Error, "The round's video was not written"));
}

TEST_F(GameplayRecorderTest, AStopWithoutAWriterReportsNoPathAtOnce) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        // Separates a video left out on purpose from one that went wrong. Both end with the empty
        // path and no replay, but only the second may set videoNotWritten.
        bool failed;  // a video was meant to be written
    } cases[] = {
        {"do not record", [this] {
             auto* debug = Engine::SceneObject::Create("Debug")->AddComponent<DebugSettings>();
             debug->doNotRecord = true;
             registry_.Register(debug);
         }, false},
        {"a writer that cannot start", [this] { failWriter_ = true; }, true},
    };
    for (const auto& c : cases) {
        FreshScene();
        // Arranged after the fresh scene, which would otherwise take the debug object away, and
        // before the recorder is made and looks for its settings.
        c.arrange();
        MakeRecorder();
        GameplaySessionResult& session = RegisterSession();
        TestSupport::LogCapture log;
        StartRound(Deck());
        // The camera runs and the round screen gets its picture all the same.
        EXPECT_TRUE(recorder_->cameraTexture()->isPlaying()) << c.what;
        EXPECT_EQ(recorder_->videoRecorder(), nullptr) << c.what;
        Frames(3);
        StopAsTheRoundDoes();
        EXPECT_TRUE(log.Contains(LogType::Error, "eve ")) << c.what;
        EXPECT_EQ(delivered_, std::vector<std::string>{""}) << c.what;
        EXPECT_FALSE(session.hasReplay) << c.what;
        EXPECT_EQ(session.videoNotWritten, c.failed) << c.what;
        EXPECT_FALSE(recorder_->listeningToRound()) << c.what;
        EXPECT_FALSE(recorder_->cameraTexture()->isPlaying()) << c.what;
    }
}

TEST_F(GameplayRecorderTest, AnAbortedRecordingDeliversNothingEvenWhenItsFileCompletesLater) {
    MakeRecorder();
    GameplaySessionResult& session = RegisterSession();
    StartRound(Deck());
    Frames(3);
    StopAsTheRoundDoes();
    // The player leaves while the file is being finished.
    recorder_->StopRecording(true);
    // The abort drops the listener, so a file that completes afterwards has nobody to be delivered
    // to.
    EXPECT_EQ(recorder_->onRecordingFinished, nullptr);
    const std::string path = data_.str() + "/recording_2026_12_29_17_30_00_000.mp4";
    // A real file is put at the path, as a writer would leave it. Without it the check that the
    // file is gone would pass by itself.
    Engine::File::WriteAllText(path, "video");
    CompleteFinish(path);
    EXPECT_TRUE(delivered_.empty());
    EXPECT_FALSE(session.IsVideoReady());
    // Nobody will ask for an aborted recording again, so the recorder deletes it when the finish
    // arrives; the round's path stays empty as well.
    EXPECT_FALSE(Engine::File::Exists(path));
    EXPECT_EQ(files_->roundRecording(), "");
}

TEST_F(GameplayRecorderTest, ARecordingAbortedWhileItRunsFinishesNothing) {
    MakeRecorder();
    StartRound(Deck());
    // The listener is there before the abort, so an empty delivered_ means that nothing was sent
    // and not that nobody listened.
    ListenForPath();
    Frames(3);
    recorder_->StopRecording(true);
    // Even an abort lets the writer finish its file. What differs from an ordinary stop is what
    // happens to the result.
    EXPECT_EQ(writer_->calls().back(), "FinishWriting");
    CompleteFinish(data_.str() + "/recording_2026_12_29_17_30_00_000.mp4");
    EXPECT_TRUE(delivered_.empty());
    // The next round records again, with its listeners once.
    writer_ = nullptr;
    StartRound(Deck());
    ASSERT_NE(writer_, nullptr);
    CardDouble* card = regularCard();
    card->calls.clear();
    RaiseTime(12);
    // Exactly one call. Had the aborted round left its listeners subscribed, the time would be set
    // twice.
    EXPECT_EQ(card->calls, std::vector<std::string>{"SetTime 12"});
}

TEST_F(GameplayRecorderTest, APhotoPrintDeckRecordsItsOwnSetWithTheNameInTheEventsColour) {
    MakeRecorder();
    // A missing settings text and an empty "{}" are different inputs, and both must end in black.
    // 0xFF0000 is read as red, green, blue and gives 1, 0, 0.
    const struct {
        const char* what;
        std::optional<std::string> settings;
        Engine::Color color;
    } cases[] = {
        {"a text colour named", R"({"export-video-text-color": "0xFF0000"})", Engine::Color(1, 0, 0, 1)},
        {"no colour named", "{}", Engine::Color(0, 0, 0, 1)},
        {"no settings", std::nullopt, Engine::Color(0, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        // The same recorder goes through all rows, so the second must turn the red of the first
        // back to black and not merely leave the colour alone.
        InitGameplay(PhotoPrintDeck(c.settings, false));
        EXPECT_TRUE(recorder_->lumigramCanvas->sceneObject()->activeSelf()) << c.what;
        EXPECT_TRUE(recorder_->lumigramPlane->sceneObject()->activeSelf()) << c.what;
        EXPECT_FALSE(recorder_->regularCanvas->sceneObject()->activeSelf()) << c.what;
        EXPECT_FALSE(recorder_->regularPlane->sceneObject()->activeSelf()) << c.what;
        // The banner belongs to the end card and has to stay hidden while the round is filmed.
        EXPECT_FALSE(recorder_->lumigramBanner->sceneObject()->activeSelf()) << c.what;
        EXPECT_EQ(recorder_->previewCard(), recorder_->lumigramCard.get()) << c.what;
        EXPECT_EQ(recorder_->lumigramName->color(), c.color) << c.what;
    }
    // Back to an ordinary deck: the regular set.
    InitGameplay(Deck());
    EXPECT_TRUE(recorder_->regularCanvas->sceneObject()->activeSelf());
    EXPECT_FALSE(recorder_->lumigramCanvas->sceneObject()->activeSelf());
    EXPECT_EQ(recorder_->previewCard(), recorder_->regularCard.get());
    // The camera's picture goes to the set's own plane.
    recorder_->Init(Deck());
    // The instruction starts the recording and with it the camera, whose texture the plane can
    // show from then on.
    ShowInstruction();
    EXPECT_EQ(recorder_->regularPlane->texture(), recorder_->cameraTexture()->texture());
    recorder_->StopRecording(true);
    InitGameplay(PhotoPrintDeck("{}", false));
    // Preparing the other deck is enough: the camera texture outlives the abort and is put on the
    // new set's plane before any round starts.
    EXPECT_EQ(recorder_->lumigramCameraPlane->texture(), recorder_->cameraTexture()->texture());
}

TEST_F(GameplayRecorderTest, TheEndCardProlongsTheVideoByItsDurationBeforeThePathIsHandedOver) {
    MakeRecorder();
    SmallVideo();
    RegisterSession();
    StartRound(PhotoPrintDeck(R"({"export-video-end-card-duration": 4})", true));
    Frames(10);
    StopAsTheRoundDoes();
    // An ordinary stop does not finish the writer here. The recorder goes on for the end card and
    // still counts as recording.
    EXPECT_TRUE(recorder_->prolongedRecordingInProcess());
    EXPECT_TRUE(recorder_->isRecording());
    EXPECT_TRUE(recorder_->lumigramBanner->sceneObject()->activeSelf());
    EXPECT_TRUE(recorder_->lumigramBannerTween->isPlaying());
    EXPECT_FALSE(recorder_->cameraTexture()->isPlaying());  // the last picture stays
    // Frames at the video's rate: the end card lasts 120 of them.
    const std::int64_t before = writer_->framesCommitted();
    // 4 s at 30 frames a second are 120 frames. This stops at 118, where the end card must still
    // run, and the three frames below reach 121, where it must be over. The margin absorbs
    // rounding of the summed frame times.
    Frames(4 * 30 - 2, 1.0f / 30);
    EXPECT_EQ(writer_->framesCommitted(), before + 4 * 30 - 2);
    EXPECT_NE(writer_->calls().back(), "FinishWriting");
    Frames(3, 1.0f / 30);
    EXPECT_FALSE(recorder_->prolongedRecordingInProcess());
    EXPECT_EQ(writer_->calls().back(), "FinishWriting");
    const std::string path = data_.str() + "/recording_2026_12_29_17_30_00_000.mp4";
    CompleteFinish(path);
    EXPECT_EQ(delivered_, std::vector<std::string>{path});
}

TEST_F(GameplayRecorderTest, LeavingOrRestartingDuringTheEndCardAbortsIt) {
    const struct {
        const char* what;
        bool restart;  // else the player leaves for the menu
    } cases[] = {{"leaving", false}, {"a restart", true}};
    for (const auto& c : cases) {
        FreshScene();
        MakeRecorder();
        SmallVideo();
        // Kept in a variable because the restart row passes the same deck to InitGameplay again.
        auto deck = PhotoPrintDeck(R"({"export-video-end-card-duration": 4})", true);
        StartRound(deck);
        Frames(5);
        StopAsTheRoundDoes();
        ASSERT_TRUE(recorder_->prolongedRecordingInProcess()) << c.what;
        // One second of the four, so the interruption falls in the middle of the end card.
        Frames(30, 1.0f / 30);
        if (c.restart)
            InitGameplay(deck, true);
        else
            recorder_->StopRecording(true);
        EXPECT_FALSE(recorder_->prolongedRecordingInProcess()) << c.what;
        EXPECT_EQ(writer_->calls().back(), "FinishWriting") << c.what;
        // The finish arrives after the abort. Five frames give the recorder ample time to deliver
        // the path by mistake.
        writer_->CompleteFinish(data_.str() + "/recording_2026_12_29_17_30_00_000.mp4");
        Frames(5);
        EXPECT_TRUE(delivered_.empty()) << c.what;
    }
}

TEST_F(GameplayRecorderTest, ACameraThatCannotPlayStillLetsTheCardBeRecorded) {
    auto camera = std::make_shared<Engine::FakeCamera>();
    // Only the next start fails. The device is still found, so this is not the case of a missing
    // camera, where no writer is made.
    camera->FailNextStart("busy");
    Engine::Cameras::SetBackend(camera);
    MakeRecorder();
    TestSupport::LogCapture log;
    StartRound(Deck());
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot start"));
    ASSERT_NE(writer_, nullptr);
    Frames(2);
    // The writer gets a picture for each frame even though the camera never ran: the scene is
    // drawn and recorded without it.
    EXPECT_EQ(writer_->framesCommitted(), 2);
}

TEST_F(GameplayRecorderTest, ACameraUnpluggedMidRoundLeavesTheVideoGoingAndMarksTheRound) {
    auto camera = std::make_shared<Engine::FakeCamera>();
    Engine::Cameras::SetBackend(camera);
    MakeRecorder();
    SmallVideo();
    GameplaySessionResult& session = RegisterSession();
    StartRound(Deck());
    Frames(5);
    ASSERT_TRUE(recorder_->cameraTexture()->isPlaying());
    EXPECT_FALSE(session.cameraLost);

    TestSupport::LogCapture log;
    camera->LoseDevice("the cable was pulled");
    // The recorder finds the loss while frames run, so the flag and the warning are checked only
    // after them.
    Frames(5);
    EXPECT_FALSE(recorder_->cameraTexture()->isPlaying());
    EXPECT_TRUE(session.cameraLost);
    EXPECT_TRUE(log.Contains(LogType::Warning, "the cable was pulled"));
    // The card, the sound and the frames go on over the last picture.
    EXPECT_TRUE(recorder_->isRecording());
    // Five frames before the loss and five after it. None was dropped while the camera went away.
    EXPECT_EQ(writer_->framesCommitted(), 10);
    RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Owl");
    EXPECT_EQ(regularCard()->calls.back(), "SetNormal");

    StopAsTheRoundDoes();
    const std::string path = data_.str() + "/recording_2026_12_29_17_30_00_000.mp4";
    CompleteFinish(path);
    EXPECT_EQ(delivered_, std::vector<std::string>{path});
    // A lost camera marks the round but leaves the replay, since the file itself was written. The
    // mark must still be there after the stop, for the results to use.
    EXPECT_TRUE(session.hasReplay);
    EXPECT_TRUE(session.cameraLost);

    // A loss between rounds, while nothing is filmed, is no round's.
    session.Clear();
    // The flag belongs to one round, so clearing the session for the next has to reset it.
    EXPECT_FALSE(session.cameraLost);
}

TEST_F(GameplayRecorderTest, WithoutSpeakersTheRecorderMixesTheMicrophoneItselfWhileItRecords) {
    for (bool speakers : {true, false}) {
        FreshScene();
        // The fresh scene comes with speakers. They are destroyed at once, before the recorder is
        // made, so it finds none when the round starts.
        if (!speakers)
            Engine::SceneObject::DestroyImmediate(
                Engine::Scene::FindObjectOfType<Engine::AudioOutput>()->sceneObject());
        MakeRecorder();
        SmallVideo();
        StartRound(Deck());
        Frames(30);
        const char* what = speakers ? "with speakers" : "without";
        ASSERT_NE(writer_, nullptr) << what;
        EXPECT_EQ(writer_->sampleRate(), 48000) << what;
        // Half a second gives 24000 sample frames, as with speakers. More than 12000 must arrive
        // in both runs, so the sound does not depend on there being speakers.
        EXPECT_GT(writer_->sampleFramesCommitted(), 48000 / 4) << what;
        // One mix only: the speakers' when there are some.
        EXPECT_EQ(recorder_->sceneObject()->GetComponent<Engine::AudioOutput>() != nullptr, !speakers)
            << what;
        recorder_->StopRecording(false);
        // The recorder's own output is given a frame to disappear before it is looked for.
        Frame();
        EXPECT_EQ(recorder_->sceneObject()->GetComponent<Engine::AudioOutput>(), nullptr) << what;
        // The stop removes only what the recorder added: the scene's speakers are still there in
        // the first run, and in the second no output is left at all.
        EXPECT_EQ(Engine::Scene::FindObjectOfType<Engine::AudioOutput>() != nullptr, speakers) << what;
    }
}

}  // namespace
}  // namespace Charadix
