#pragma once
// The round's recorder: films the players with the front camera while a
// round runs, draws a copy of the round's card over the picture, and writes
// both with the microphone's sound into an MP4 file in the data folder, so
// the results can replay the players with the word they were guessing.
//
// The recording scene is an off-screen canvas (renderCamera) holding, for
// ordinary decks and for photo-print event decks, a plane showing the
// camera's picture and a canvas with the card copy (and, for photo-print
// decks, the player's name, the event's overlay and its end card). Every
// frame of a recording it is drawn into an off-screen image the size of the
// round's video, read back and handed to the writer.
//
// A round, as the recorder follows it:
//   "INIT_GAMEPLAY" / "RESTART_LEVEL"  the recording scene and the off-screen image for the deck
//   Init (the round state, on "START_PRIMARY_GAMEPLAY_LOOP")
//                                      the camera, made once; the eight round listeners
//   "SHOW_INSTRUCTION"                 the camera, the writer and the microphone start
//   every frame                        a frame for the writer, at the end of the frame
//   StopRecording(false)               with an end card the video goes on for its
//                                      duration; then the file is finished on the
//                                      writer's thread while the frames go on, and its
//                                      path reaches onRecordingFinished once written
//   StopRecording(true)                the player left: nothing is delivered
//
// A camera that goes away mid-round leaves the video going on its last
// picture, with the card and the sound, and marks the round's result
// (cameraLost) so the results can say why it stands still. Without
// speakers (no sound card, a headless run) the recorder renders the scene's
// mix itself while it records, so the microphone still reaches the writer.
//
// A stop that has no file to finish (no camera, "do not record", a writer
// that could not start, or a finish that failed or timed out) reports at
// once that there is none: onRecordingFinished gets the empty path and the
// registered round result loses its replay, so the results never wait for a
// video that will not come.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/webcam_texture.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/render/render_texture.h"
#include "engine/scene/routine.h"
#include "engine/video/audio_input.h"
#include "engine/video/media_recorder.h"
#include "engine/video/realtime_clock.h"
#include "engine/video/recording_finish.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/content/deckassets/font_loader.h"
#include "game/content/locale/language_util.h"
#include "game/round/recording/recording_card.h"
#include "game/round/recording/recording_interfaces.h"
#include "game/round/settings/gameplay_manager.h"

namespace Engine {
class AudioOutput;
struct AudioFormat;
class AudioSource;
class Canvas;
class RawImage;
class Text;
}  // namespace Engine

namespace Tavrix {
class Sequence;
class TweenBase;
}  // namespace Tavrix

namespace Charadix {

class DeckData;

class GameplayRecorder : public Engine::Behaviour, public IGameplayRecorder {
  public:
    // What the writer of a round's video is made with.
    static constexpr float kFrameRate = 30;
    static constexpr int kVideoBitRate = 1477440;
    static constexpr int kKeyframeInterval = 2;  // seconds
    static constexpr int kAudioBitRate = 64000;
    // The microphone's looping clip, in seconds.
    static constexpr int kMicrophoneClipSeconds = 1;
    // An end card's length when its event's settings are missing.
    static constexpr float kDefaultEndCardSeconds = 10;
    // Screens taller than this (pixels) get the deeper depth buffer.
    static constexpr int kDeepDepthScreenHeight = 1400;

    struct WriterSettings {
        int width = 0, height = 0;
        float frameRate = kFrameRate;
        int sampleRate = 0, channelCount = 0;
        int videoBitRate = kVideoBitRate;
        int keyframeInterval = kKeyframeInterval;
        int audioBitRate = kAudioBitRate;
    };
    // Makes the writer of a recording; the MP4 writer into the data folder
    // unless set otherwise. An exception from it is a writer that could not
    // start.
    using WriterFactory =
        std::function<std::unique_ptr<Engine::IMediaRecorder>(const WriterSettings&)>;
    static std::unique_ptr<Engine::IMediaRecorder> MakeMp4Writer(const WriterSettings& settings);

    // Scene-set.
    Engine::Ref<ComponentsProvider> gameComponents;
    // The off-screen root canvas of the recording scene; its object is
    // active only while a recording is prepared or running.
    Engine::Ref<Engine::Canvas> renderCamera;
    // Optional; hidden at start and when a recording stops.
    Engine::Ref<Engine::RawImage> livePreview;
    // The card copy, its canvas and the camera's plane, for ordinary decks
    // and for photo-print event decks.
    Engine::Ref<IRecordingCard> regularCard, lumigramCard;
    Engine::Ref<Engine::Canvas> regularCanvas, lumigramCanvas;
    Engine::Ref<Engine::RawImage> regularPlane, lumigramPlane;
    // The photo-print set's picture of the camera (inside lumigramPlane).
    Engine::Ref<Engine::RawImage> lumigramCameraPlane;
    Engine::Ref<Engine::Text> lumigramName;
    Engine::Ref<Engine::RawImage> lumigramOverlay;
    // The end card and its entry.
    Engine::Ref<Engine::RawImage> lumigramBanner;
    Engine::Ref<Tavrix::TweenBase> lumigramBannerTween;
    // Interface-text keys of the card after a verdict.
    std::string pass = LanguageUtil::PASS;
    std::string correct = LanguageUtil::CORRECT;
    // On the recorder's object: plays the microphone's clip into the writer.
    Engine::Ref<Engine::AudioSource> audioSource;
    WriterFactory writerFactory = &GameplayRecorder::MakeMp4Writer;

    GameplayRecorder();
    ~GameplayRecorder() override;
    GameplayRecorder(const GameplayRecorder& other);
    GameplayRecorder& operator=(const GameplayRecorder& other);

    // Recording is supported on the device and allowed, and the debug
    // setting does not refuse it.
    bool CheckPermission() override;
    // Prepares the camera and the round's listeners; nothing without
    // permission.
    void Init(const std::shared_ptr<DeckData>& deck) override;
    void StopRecording(bool aborted) override;
    GameplayManager& gameplayManager() override { return *gameplayManager_; }
    // Runs the recorder's own round settings' clean-up.
    void Clear();

    bool isRecording() const noexcept { return isRecording_; }
    // The end card is being recorded.
    bool prolongedRecordingInProcess() const noexcept { return prolongedRecordingInProcess_; }
    bool isTimesUp() const noexcept { return isTimesUp_; }
    // The front camera, once made.
    Engine::WebCamTexture* cameraTexture() const noexcept { return cameraTexture_.get(); }
    // The writer of the running recording; null between recordings.
    Engine::IMediaRecorder* videoRecorder() const noexcept { return videoRecorder_.get(); }
    // The finish of the file last stopped, until it is delivered.
    const std::shared_ptr<Engine::RecordingFinish>& finishing() const noexcept {
        return finishing_.finish;
    }
    Engine::RenderTexture* gameplayRecorderTexture() const noexcept {
        return gameplayRecorderTexture_.get();
    }
    IRecordingCard* previewCard() const noexcept { return previewCard_.value().get(); }
    const std::shared_ptr<DeckData>& deckData() const noexcept { return deckData_; }
    // Whether the eight round listeners are registered.
    bool listeningToRound() const noexcept { return listeningToRound_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    struct Finishing {
        std::unique_ptr<Engine::IMediaRecorder> writer;
        std::shared_ptr<Engine::RecordingFinish> finish;
        RecordingFinished deliver;
        bool dropped = false;  // aborted: the file is removed when it comes
    };
    struct PendingCall {
        std::shared_ptr<Tavrix::Sequence> sequence;
        std::uint64_t token = 0;
        void Abort();
        explicit operator bool() const noexcept { return sequence != nullptr; }
    };

    void OnInitGameplay(Tavrix::Event& event);
    void OnShowInstruction(Tavrix::Event& event);
    void OnShowNewCard(Tavrix::Event& event);
    void OnUpdateCardText(Tavrix::Event& event);
    void OnUpdateTime(Tavrix::Event& event);
    void OnPasswordCorrect(Tavrix::Event& event);
    void OnPasswordPassed(Tavrix::Event& event);
    void OnTimesUp(Tavrix::Event& event);
    void OnStartGameplayTime(Tavrix::Event& event);
    void OnCameraLost(Engine::WebCamTexture& camera, const std::string& reason);

    void SetCardFont(const DeckData& deck);
    // The chosen set's plane shows the camera's picture, or nothing.
    void ShowCameraPicture();
    void StartRecording();
    // Renders the scene's sound while recording when nothing else does.
    void MixWithoutSpeakers(const Engine::AudioFormat& format);
    void DropOwnMixer();
    void StartMicrophone();
    void StopMicrophone();
    void OnRecordingDone(const Engine::RecordingFinish& finish);
    void OnProlongedRecordingFinished();
    void RemoveInstruction();
    // Every frame of a recording: the scene into the off-screen image, back
    // into the pixel buffer and on to the writer. False once there is
    // nothing to record.
    bool CaptureFrame();
    void ListenToRound(bool on);
    // No file will come of this stop.
    void ReportNoRecording(const RecordingFinished& deliver);
    // A recording was meant to be written and could not be (the round's
    // result says so).
    void MarkVideoNotWritten();
    void MakeOffscreenImage();
    Tavrix::GameComponents* registry() const;

    static Engine::Routine CaptureFrames(GameplayRecorder* self);
    static Engine::Routine MicrophoneRoutine(GameplayRecorder* self, int sampleRate);

    // Run-time state.
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<std::unique_ptr<GameplayManager>> gameplayManager_;
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    Engine::NotCloned<Engine::Ref<Engine::RawImage>> videoRecorderPlane_;
    Engine::NotCloned<Engine::Ref<Engine::Canvas>> canvas_;
    Engine::NotCloned<Engine::Ref<IRecordingCard>> previewCard_;
    Engine::NotCloned<Engine::Ref<Engine::RawImage>> videoRecordingPlaneMaterial_;
    Engine::NotCloned<std::unique_ptr<Engine::WebCamTexture>> cameraTexture_;
    Engine::NotCloned<std::unique_ptr<Engine::AudioInput>> audioRecorder_;
    // The mix the recorder renders itself, without speakers; null otherwise.
    Engine::NotCloned<Engine::Ref<Engine::AudioOutput>> ownMixer_;
    Engine::NotCloned<std::unique_ptr<Engine::IMediaRecorder>> videoRecorder_;
    Engine::NotCloned<std::unique_ptr<Engine::RealtimeClock>> recordingClock_;
    Engine::NotCloned<std::unique_ptr<Engine::RenderTexture>> gameplayRecorderTexture_;
    Engine::NotCloned<std::vector<Engine::Color32>> pixelBuffer_;
    Engine::NotCloned<std::unique_ptr<FontLoader>> fontLoader_;
    Engine::NotCloned<Finishing> finishing_;
    Engine::NotCloned<PendingCall> prolongedCall_, instructionCall_;
    Engine::NotCloned<Engine::Coroutine> microphoneRoutine_, captureRoutine_;
    Engine::NotCloned<bool> isTimesUp_ = false;
    Engine::NotCloned<bool> isRecording_ = false;
    Engine::NotCloned<bool> prolongedRecordingInProcess_ = false;
    Engine::NotCloned<bool> listeningToRound_ = false;
    Engine::NotCloned<bool> listeningToInit_ = false;
};

}  // namespace Charadix
