/*
 * Films a round by turning dispatcher events into a card copy, rendering that scene to an image at
 * the end of each frame and feeding pixels and microphone sound to one writer. OnInitGameplay
 * picks the deck's set of card, canvas and planes, Init makes the camera and registers the round
 * handlers, and OnShowInstruction starts the recording. The handlers and the capture coroutine
 * meet only in shared members, above all videoRecorder_, isRecording_ and previewCard_.
 * StopRecording moves the writer into finishing_, and OnRecordingDone later delivers, drops or
 * reports that file. Awake has to run first, since it supplies the dispatcher that the rest relies
 * on.
 */
#include "game/round/recording/gameplay_recorder.h"

#include <exception>
#include <span>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/capture/microphone.h"
#include "engine/capture/webcam_texture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/files.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/video/audio_input.h"
#include "engine/video/media_recorder.h"
#include "engine/video/mp4_writer.h"
#include "engine/video/realtime_clock.h"
#include "engine/video/recording_finish.h"
#include "engine/video/video_size.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/presentation/widgets/version_text.h"
#include "game/common/debug_settings.h"
#include "game/content/config/event_config.h"
#include "game/content/deckassets/asset_pack_manager.h"
#include "game/content/deckassets/font_loader.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/recording_support.h"

namespace Charadix {

namespace {

constexpr const char* kPhotoPrintFallbackFont = "Marker-Felt";

// The round's events the card copy follows while a round is recorded.
struct RoundListener {
    const char* name;
    void (GameplayRecorder::*handler)(Tavrix::Event&);
};

// Switches the whole scene object, not just the component. A null component is ignored, so
// optional scene references can be passed in unchecked.
void SetShown(Engine::Component* component, bool shown) {
    if (component) component->sceneObject()->SetActive(shown);
}

// What the platform plays its sound in: the speakers' format when the scene
// has an output, else the mixer's default.
Engine::AudioFormat OutputFormat() {
    // An output that has no sink yet also falls through to the default. StartRecording hands this
    // one result to both the writer and the recorder's own mixer, so the two agree on rate and
    // channels.
    if (auto* output = Engine::Scene::FindObjectOfType<Engine::AudioOutput>())
        if (output->sink()) return output->sink()->format();
    return Engine::AudioFormat{};
}

// Gives null for an event of another type, so handlers must test the result before reading card
// text or time from it.
const GameplayEvent* AsGameplayEvent(const Tavrix::Event& event) {
    return dynamic_cast<const GameplayEvent*>(&event);
}

}  // namespace

// Clearing both fields makes a second Abort do nothing. The callbacks null the sequence themselves
// once they have fired, so a later Abort leaves a finished call alone.
void GameplayRecorder::PendingCall::Abort() {
    if (sequence) sequence->Abort(token);
    sequence = nullptr;
    token = 0;
}

std::unique_ptr<Engine::IMediaRecorder> GameplayRecorder::MakeMp4Writer(
    const WriterSettings& s) {
    return std::make_unique<Engine::Mp4Writer>(s.width, s.height, s.frameRate, s.sampleRate,
                                               s.channelCount, s.videoBitRate, s.keyframeInterval,
                                               s.audioBitRate);
}

GameplayRecorder::GameplayRecorder() {
    gameplayManager_ = std::make_unique<GameplayManager>();
}

GameplayRecorder::~GameplayRecorder() = default;
// The defaulted copy compiles although the class holds unique_ptr members because each of them
// sits in Engine::NotCloned. A new run-time member that owns something needs the same wrapper.
GameplayRecorder::GameplayRecorder(const GameplayRecorder& other) = default;
GameplayRecorder& GameplayRecorder::operator=(const GameplayRecorder& other) = default;

// Null when either the provider or its registry is absent. Awake treats that as an error, while
// the other callers skip the step that needed a component.
Tavrix::GameComponents* GameplayRecorder::registry() const {
    return gameComponents ? gameComponents->components() : nullptr;
}

void GameplayRecorder::Awake() {
    // Covers a recorder that reaches this point without settings, since later code dereferences
    // gameplayManager_ unchecked.
    if (!gameplayManager_) gameplayManager_ = std::make_unique<GameplayManager>();
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    if (Engine::AudioSource* source = audioSource.get()) {
        // Muted until MicrophoneRoutine has the writer's audio input attached. Looping is needed
        // because the microphone refills one short clip over and over.
        source->setMute(true);
        source->setLoop(true);
    }
    Tavrix::GameComponents* components = registry();
    if (!components)
        throw Engine::NullReferenceException("The recorder's components provider holds no registry.");
    eventDispatcher_ = &components->Get<Tavrix::IEventDispatcher>();
    SetShown(renderCamera.get(), false);
    SetShown(livePreview.get(), false);
    // Both events share one handler, so restarting a level rebuilds the recording scene exactly as
    // a first start does.
    const Tavrix::EventListener init(this, &GameplayRecorder::OnInitGameplay);
    eventDispatcher_.value()->Register(GameplayEvent::INIT_GAMEPLAY, init, 0);
    eventDispatcher_.value()->Register(GameplayEvent::RESTART_LEVEL, init, 0);
    // Set last: if the missing registry made Awake throw, OnDestroy sees false and does not touch
    // a dispatcher that was never stored.
    listeningToInit_ = true;
}

void GameplayRecorder::OnDestroy() {
    // The delayed calls are bound to this object, so they are cancelled before anything they would
    // use is torn down.
    prolongedCall_.Abort();
    instructionCall_.Abort();
    ListenToRound(false);
    if (listeningToInit_ && eventDispatcher_.value()) {
        const Tavrix::EventListener init(this, &GameplayRecorder::OnInitGameplay);
        eventDispatcher_.value()->Unregister(GameplayEvent::INIT_GAMEPLAY, init);
        eventDispatcher_.value()->Unregister(GameplayEvent::RESTART_LEVEL, init);
        listeningToInit_ = false;
    }
    // The audio input was built on a reference to the writer, so it is disposed of before the
    // writer is released.
    if (audioRecorder_) audioRecorder_->Dispose();
    audioRecorder_.reset();
    // A writer dropped unfinished removes its file.
    videoRecorder_.reset();
    if (cameraTexture_) cameraTexture_->Stop();
}

// Points a clone's scene references at the clone's own objects. Each scene-set Ref field of the
// class has a line here; a new one without a line would be left out of the remapping.
void GameplayRecorder::RemapReferences(const Engine::CloneMap& map) {
    gameComponents = map.Remap(gameComponents);
    renderCamera = map.Remap(renderCamera);
    livePreview = map.Remap(livePreview);
    regularCard = map.Remap(regularCard);
    lumigramCard = map.Remap(lumigramCard);
    regularCanvas = map.Remap(regularCanvas);
    lumigramCanvas = map.Remap(lumigramCanvas);
    regularPlane = map.Remap(regularPlane);
    lumigramPlane = map.Remap(lumigramPlane);
    lumigramCameraPlane = map.Remap(lumigramCameraPlane);
    lumigramName = map.Remap(lumigramName);
    lumigramOverlay = map.Remap(lumigramOverlay);
    lumigramBanner = map.Remap(lumigramBanner);
    lumigramBannerTween = map.Remap(lumigramBannerTween);
    audioSource = map.Remap(audioSource);
}

bool GameplayRecorder::CheckPermission() {
    return RecordingSupport::IsRecordingSupported() && RecordingSupport::HasRecordingPermission() &&
           !forceCheckPermissionFail;
}

void GameplayRecorder::Clear() {
    gameplayManager_->Clean();
}

void GameplayRecorder::MakeOffscreenImage() {
    // The size comes from the round settings, so OnInitGameplay runs the manager's Init before
    // calling this.
    const Engine::VideoSize size = Engine::VideoSize::FromRequested(gameplayManager_->videoSize);
    // The limit itself still counts as small: a screen 1400 pixels high gets 8 depth bits, one of
    // 1401 gets 24.
    const int depth = Engine::Screen::height() > kDeepDepthScreenHeight ? 24 : 8;
    Engine::RenderTexture* current = gameplayRecorderTexture_.get();
    // An image that already has the right size and depth is kept, so restarting a level with the
    // same settings allocates nothing.
    if (current && current->width() == size.width && current->height() == size.height &&
        current->depthBits() == depth)
        return;
    gameplayRecorderTexture_ = std::make_unique<Engine::RenderTexture>(size.width, size.height, depth);
    // The root canvas takes the image's size in pixels, so the scene is laid out for the frame it
    // is drawn into and not for the screen.
    if (Engine::Canvas* root = renderCamera.get())
        if (Engine::RectTransform* rect = root->rectTransform())
            rect->setSizeDelta(Engine::Vector2(static_cast<float>(size.width),
                                               static_cast<float>(size.height)));
}

void GameplayRecorder::OnInitGameplay(Tavrix::Event& event) {
    const GameplayEvent* gameplay = AsGameplayEvent(event);
    // A record without its deck goes on with the round's.
    if (gameplay && gameplay->deckData) deckData_ = gameplay->deckData;
    // With no deck from this event or an earlier one there is nothing to choose a set by, and the
    // present scene stays as it is.
    if (!deckData_.value()) return;
    const DeckData& deck = *deckData_.value();
    if (Tavrix::GameComponents* components = registry())
        gameplayManager_->Init(deck, *components);

    // These still refer to the previous deck's set. They are hidden before being reassigned, or
    // the old plane and canvas would stay visible beside the new ones.
    SetShown(videoRecorderPlane_.get(), false);
    SetShown(canvas_.get(), false);
    // An end card still running belongs to the round before. It is aborted while previewCard_
    // still names that round's card, so the right card is blanked and hidden.
    if (prolongedRecordingInProcess_) StopRecording(true);

    if (deck.isChristmasSpecial()) {
        videoRecorderPlane_ = lumigramPlane;
        canvas_ = lumigramCanvas;
        previewCard_ = lumigramCard;
        const std::shared_ptr<EventConfigItem>& special = deck.eventDetails;
        const std::shared_ptr<EventGameplayModeSettings> settings =
            special ? special->gameplayModeSettings : nullptr;
        if (Engine::Text* name = lumigramName.get()) {
            if (Tavrix::GameComponents* components = registry())
                if (CharadixLocalData* local = components->TryGet<CharadixLocalData>())
                    name->setText(local->GetLumigramName());
            std::optional<ColorWrapper> color =
                settings ? settings->exportVideoTextColor() : std::nullopt;
            // Opaque black stands in when the event has no settings or its settings give no
            // colour.
            name->setColor(color ? color->color : Engine::Color(0, 0, 0, 1));
            if (Tavrix::BuiltinFontLookup* fonts = Tavrix::BuiltinFontLookup::instance.get())
                name->setFont(fonts->GetFont(settings ? settings->exportVideoFont() : std::string(),
                                             kPhotoPrintFallbackFont));
        }
        if (Engine::RawImage* overlay = lumigramOverlay.get()) {
            const bool shown = special && special->videoOverlay;
            if (shown)
                special->videoOverlay->AttachTo(overlay);
            else
                Tavrix::AdvancedTexture::Detach(overlay);
            SetShown(overlay, shown);
        }
        // In this set the plane that is shown or hidden is the parent of the one that carries the
        // camera's picture. The regular set uses a single plane for both roles.
        videoRecordingPlaneMaterial_ = lumigramCameraPlane;
        // StopRecording shows the banner for an end card and does not hide it again, so each new
        // round starts by hiding it here.
        SetShown(lumigramBanner.get(), false);
    } else {
        videoRecorderPlane_ = regularPlane;
        canvas_ = regularCanvas;
        previewCard_ = regularCard;
        videoRecordingPlaneMaterial_ = regularPlane;
    }
    // The target plane may just have changed, so the picture is assigned again. Before the first
    // round there is no camera yet and the plane is switched off.
    ShowCameraPicture();
    MakeOffscreenImage();

    SetShown(videoRecorderPlane_.get(), true);
    SetShown(canvas_.get(), true);

    if (IRecordingCard* card = previewCard()) {
        card->OverrideColors(deck.cardColorNormal, deck.cardColorCorrect, deck.cardColorPass,
                             deck.cardColorTimeIsUp);
        card->SetGameOverlay(deck.gameOverlay);
        SetCardFont(deck);
    }
}

void GameplayRecorder::ShowCameraPicture() {
    Engine::RawImage* plane = videoRecordingPlaneMaterial_.get();
    if (!plane) return;
    std::shared_ptr<Engine::Texture2D> picture = cameraTexture_ ? cameraTexture_->texture() : nullptr;
    // Without a picture the plane would draw plain white over the video.
    plane->setEnabled(picture != nullptr);
    plane->setTexture(std::move(picture));
}

// There are three outcomes. A deck without a font name gets the default font, or a null font
// together with the deck when it has text attributes. A deck with a font name has it loaded from
// the asset packs, and without packs the card's font is left unchanged.
void GameplayRecorder::SetCardFont(const DeckData& deck) {
    IRecordingCard* card = previewCard();
    if (!card) return;
    if (deck.cardCopyFontName.empty()) {
        if (deck.cardTextAttributes)
            card->SetFont(nullptr, &deck);
        else
            card->SetDefaultFont();
        return;
    }
    Tavrix::GameComponents* components = registry();
    AssetPackManager* packs = components ? components->TryGet<AssetPackManager>() : nullptr;
    if (!packs) {
        Engine::Debug::LogWarning("No asset packs to load the card font " + deck.cardCopyFontName +
                                  " from.");
        return;
    }
    fontLoader_ = std::make_unique<FontLoader>(packs);
    // The callback may run after another deck has been chosen. It therefore holds the deck by
    // shared ownership and the card by reference, so the font goes to the card it was requested
    // for, if that still exists.
    std::shared_ptr<DeckData> kept = deckData_;
    Engine::Ref<IRecordingCard> target = previewCard_;
    fontLoader_->LoadFont(deck.deckId(), deck.cardCopyFontName, deck.cardCopyFontFileName,
                          FontLoader::OnFontLoaded::Bound(
                              this, [target, kept](Engine::Font* font) {
                                  if (IRecordingCard* c = target.get()) c->SetFont(font, kept.get());
                              }));
}

void GameplayRecorder::Init(const std::shared_ptr<DeckData>& deck) {
    if (!CheckPermission()) return;
    // The camera below is requested at this image's size, so the image must exist first.
    // StartRecording relies on it too: having a camera implies having an image.
    if (!gameplayRecorderTexture_) MakeOffscreenImage();
    // Made once and kept for later rounds, so the device-lost handler is also added only once. If
    // no front camera was found, the next call looks again.
    if (!cameraTexture_) {
        Engine::WebCamDevice device;
        if (Engine::Cameras::FirstFrontFacing(device)) {
            cameraTexture_ = std::make_unique<Engine::WebCamTexture>(
                device, gameplayRecorderTexture_->width(), gameplayRecorderTexture_->height());
            cameraTexture_->deviceLost().Add({this, &GameplayRecorder::OnCameraLost});
        }
    }
    // A null deck keeps the one that OnInitGameplay stored.
    if (deck) deckData_ = deck;
    if (!cameraTexture_) {
        // The round goes on unrecorded; its instruction still tells why.
        Engine::Debug::LogError("No front camera found!");
    } else {
        SetShown(renderCamera.get(), true);
    }
    ListenToRound(true);
}

void GameplayRecorder::OnCameraLost(Engine::WebCamTexture&, const std::string& reason) {
    // The video goes on with the camera's last picture, the card and the
    // sound; the results tell the players why it stands still.
    if (!videoRecorder_) return;
    Engine::Debug::LogWarning("The camera went away during the round (" + reason +
                              "): the video keeps its last picture.");
    if (Tavrix::GameComponents* components = registry())
        if (GameplaySessionResult* session = components->TryGet<GameplaySessionResult>())
            session->cameraLost = true;
}

// Asking for the state already in force does nothing, so Init may be called repeatedly without
// doubling the handlers and every stop path may switch them off. One table drives both directions,
// which keeps each registration paired with its removal.
void GameplayRecorder::ListenToRound(bool on) {
    static constexpr RoundListener kListeners[] = {
        {GameplayEvent::SHOW_INSTRUCTION, &GameplayRecorder::OnShowInstruction},
        {GameplayEvent::SHOW_NEW_CARD, &GameplayRecorder::OnShowNewCard},
        {GameplayEvent::UPDATE_CARD_TEXT, &GameplayRecorder::OnUpdateCardText},
        {GameplayEvent::UPDATE_TIME, &GameplayRecorder::OnUpdateTime},
        {GameplayEvent::PASSWORD_CORRECT, &GameplayRecorder::OnPasswordCorrect},
        {GameplayEvent::PASSWORD_PASSED, &GameplayRecorder::OnPasswordPassed},
        {GameplayEvent::TIMES_UP, &GameplayRecorder::OnTimesUp},
        {GameplayEvent::START_GAMEPLAY_TIME, &GameplayRecorder::OnStartGameplayTime},
    };
    Tavrix::IEventDispatcher* dispatcher = eventDispatcher_;
    if (on == listeningToRound_ || !dispatcher) return;
    listeningToRound_ = on;
    for (const RoundListener& l : kListeners) {
        const Tavrix::EventListener listener(this, l.handler);
        if (on)
            dispatcher->Register(l.name, listener, 0);
        else
            dispatcher->Unregister(l.name, listener);
    }
}

void GameplayRecorder::OnShowInstruction(Tavrix::Event& event) {
    // This comes before the card is filled because StartRecording blanks the card's text; in the
    // other order the instruction text would be wiped at once.
    StartRecording();
    // StartRecording returns before its own reset when there is no camera, and the card copy must
    // still leave the time-is-up state then.
    isTimesUp_ = false;
    IRecordingCard* card = previewCard();
    if (!card) return;
    // An instruction image takes precedence over the event's text, so the text is emptied to keep
    // the two from overlapping.
    if (gameplayManager_->instructionImage) {
        card->SetText("");
        card->SetInstruction(gameplayManager_->instructionImage);
    } else if (const GameplayEvent* gameplay = AsGameplayEvent(event)) {
        card->SetText(gameplay->cardText());
    }
    // Only one removal can be pending. An earlier one left running would take this instruction
    // away too soon.
    instructionCall_.Abort();
    instructionCall_.sequence =
        Tavrix::Delayed::Call(gameplayManager_->instructionDelay,
                              Tavrix::Call::Delegate(this, &GameplayRecorder::RemoveInstruction));
    instructionCall_.token = instructionCall_.sequence->token();
}

void GameplayRecorder::RemoveInstruction() {
    // The call has fired, so its handle is dropped and a later Abort finds nothing to cancel.
    instructionCall_.sequence = nullptr;
    if (IRecordingCard* card = previewCard()) card->SetInstruction(nullptr);
}

void GameplayRecorder::OnShowNewCard(Tavrix::Event& event) {
    IRecordingCard* card = previewCard();
    const GameplayEvent* gameplay = AsGameplayEvent(event);
    if (!card || !gameplay) return;
    card->SetText(gameplay->cardText());
    // Once time is up the card keeps the closing look, and the decorators are neither run nor used
    // up.
    if (isTimesUp_) {
        card->SetTimesUp();
        return;
    }
    card->SetNormal();
    std::vector<GameplayManager::CardDecorator>& decorators = gameplayManager_->decoratorList;
    // A decorator may change the list it is in: run a copy.
    const std::vector<GameplayManager::CardDecorator> running = decorators;
    for (const GameplayManager::CardDecorator& d : running)
        if (d.decorator) card->Decorate(d.decorator);
    // One-time decorators leave after this card. With three in the list and one marked oneTime,
    // all three are applied now and two remain for the next card.
    std::erase_if(decorators, [](const GameplayManager::CardDecorator& d) { return d.oneTime; });
}

void GameplayRecorder::OnUpdateCardText(Tavrix::Event& event) {
    IRecordingCard* card = previewCard();
    const GameplayEvent* gameplay = AsGameplayEvent(event);
    if (!card || !gameplay) return;
    card->SetText(gameplay->cardText());
    card->AnimateText();
}

void GameplayRecorder::OnUpdateTime(Tavrix::Event& event) {
    IRecordingCard* card = previewCard();
    const GameplayEvent* gameplay = AsGameplayEvent(event);
    if (card && gameplay) card->SetTime(gameplay->time());
}

void GameplayRecorder::OnPasswordCorrect(Tavrix::Event& /*event*/) {
    if (IRecordingCard* card = previewCard()) {
        // The member holds a text key, not the text itself. The verdict replaces the word on the
        // card until the next card event sets a new one.
        card->SetText(LanguageUtil::GetLocalizedString(correct));
        card->SetCorrect();
    }
}

void GameplayRecorder::OnPasswordPassed(Tavrix::Event& /*event*/) {
    if (IRecordingCard* card = previewCard()) {
        card->SetText(LanguageUtil::GetLocalizedString(pass));
        card->SetPassed();
    }
}

void GameplayRecorder::OnTimesUp(Tavrix::Event& /*event*/) {
    // Only records the fact; the card changes its look when the next SHOW_NEW_CARD arrives and
    // finds the flag set.
    isTimesUp_ = true;
}

void GameplayRecorder::OnStartGameplayTime(Tavrix::Event& /*event*/) {}

void GameplayRecorder::StartRecording() {
    Engine::Debug::Log("TEST: Start Recording");
    Engine::WebCamTexture* camera = cameraTexture_.get();
    if (!camera) {
        Engine::Debug::LogError("Recording aborted - no cameraTexture found");
        return;
    }
    isTimesUp_ = false;
    prolongedRecordingInProcess_ = false;
    if (IRecordingCard* card = previewCard()) {
        card->SetNormal();
        card->HideTime();
        card->SetText("");
        card->SetShown(true);
    }
    // Started first: the picture the event hands out exists from the first play.
    camera->Play();
    Engine::Debug::Log("RECORDING STARTED");
    RecordingEvent started(RecordingEvent::RECORDING_STARTED, camera->texture());
    eventDispatcher_.value()->Dispatch(started);
    // The plane was switched off if the camera had no picture at scene set-up; now that the camera
    // plays, it can be shown.
    ShowCameraPicture();
    // A new clock for each recording restarts its timestamps. Frames and microphone sound are
    // stamped from this same clock, which keeps them aligned in the file.
    recordingClock_ = std::make_unique<Engine::RealtimeClock>();

    Tavrix::GameComponents* components = registry();
    const DebugSettings* debug = components ? components->TryGet<DebugSettings>() : nullptr;
    // The camera and card still run for the players, but no writer is made, so the later stop
    // takes the path that reports no recording.
    if (debug && debug->doNotRecord) return;

    // A writer left from a recording that never stopped is dropped with its file.
    videoRecorder_.reset();
    const Engine::AudioFormat format = OutputFormat();
    WriterSettings settings;
    settings.width = gameplayRecorderTexture_->width();
    settings.height = gameplayRecorderTexture_->height();
    settings.sampleRate = format.sampleRate;
    settings.channelCount = format.channels;
    try {
        // An empty factory and a factory that throws both end without a writer, but only the
        // exception marks the round's video as not written.
        videoRecorder_ = writerFactory ? writerFactory(settings) : nullptr;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("The round's video cannot be written: ") + e.what());
        videoRecorder_.reset();
        MarkVideoNotWritten();
    }
    if (!videoRecorder_) return;
    // Sized from the writer's frame, not from the image; CaptureFrame compares the two before it
    // uses the buffer.
    pixelBuffer_.value().assign(static_cast<std::size_t>(videoRecorder_->frameWidth()) *
                                    static_cast<std::size_t>(videoRecorder_->frameHeight()),
                                Engine::Color32());
    if (Engine::Microphone::present()) {
        // The mixer has to exist before the microphone's source plays, because the source's sound
        // reaches the writer through the mix.
        MixWithoutSpeakers(format);
        StartMicrophone();
    }
    // Must be true by the first capture, since CaptureFrame returns false without it and that ends
    // the routine.
    isRecording_ = true;
    // A routine that is still running is reused. It keeps no writer of its own and looks up the
    // current one each frame, so it serves the new recording as well.
    if (!captureRoutine_.value().running()) captureRoutine_ = StartCoroutine(CaptureFrames(this));
}

Engine::Routine GameplayRecorder::CaptureFrames(GameplayRecorder* self) {
    while (true) {
        // Waiting for the end of the frame lets that frame's events and card changes land before
        // the scene is drawn.
        co_await Engine::WaitForEndOfFrame();
        if (!self->CaptureFrame()) co_return;
    }
}

bool GameplayRecorder::CaptureFrame() {
    Engine::IMediaRecorder* writer = videoRecorder_.get();
    Engine::RenderTexture* target = gameplayRecorderTexture_.get();
    Engine::Canvas* scene = renderCamera.get();
    if (!writer || !isRecording_ || !target || !recordingClock_) return false;
    std::vector<Engine::Color32>& pixels = pixelBuffer_;
    // Writer and image must agree on the frame size. A 640x480 writer gives a buffer of 307200
    // pixels, a 1280x720 image needs 921600, and capture ends rather than read past the buffer.
    if (pixels.size() != static_cast<std::size_t>(target->width()) *
                             static_cast<std::size_t>(target->height()))
        return false;
    if (scene) target->RenderCanvas(*scene);
    target->ReadPixels(std::span<Engine::Color32>(pixels));
    // The pixels go out as raw bytes, four to a pixel, so a 1280x720 frame is 3686400 bytes. The
    // same buffer is refilled on the next frame.
    writer->CommitFrame(std::span<const std::uint8_t>(
                            reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4),
                        recordingClock_->timestamp());
    return true;
}

void GameplayRecorder::MixWithoutSpeakers(const Engine::AudioFormat& format) {
    // The microphone's sound reaches the writer as the mixer renders it; a
    // machine without speakers (no sound card, a headless run) still needs
    // the mix, so the recorder renders it itself, into nothing, while it
    // records.
    if (ownMixer_.value() || Engine::Scene::FindObjectOfType<Engine::AudioOutput>()) return;
    auto* mixer = sceneObject()->AddComponent<Engine::AudioOutput>();
    mixer->setSink(std::make_shared<Engine::NullAudioSink>(format));
    ownMixer_ = mixer;
}

void GameplayRecorder::StartMicrophone() {
    // A second routine would start the microphone again on the same source. The rate is taken from
    // the writer, so videoRecorder_ must be set before this is called.
    if (!microphoneRoutine_.value().running())
        microphoneRoutine_ = StartCoroutine(MicrophoneRoutine(this, videoRecorder_->sampleRate()));
}

Engine::Routine GameplayRecorder::MicrophoneRoutine(GameplayRecorder* self, int sampleRate) {
    Engine::AudioSource* source = self->audioSource.get();
    if (!source) co_return;
    try {
        source->setClip(
            Engine::Microphone::Start("", true, kMicrophoneClipSeconds, sampleRate));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Start Audio Recording error ") + e.what());
        co_return;
    }
    // The position stays at zero until the device delivers samples, and playing earlier would play
    // an empty clip. If the microphone stops during the wait, the routine gives up and the video
    // goes on without sound.
    while (Engine::Microphone::GetPosition("") <= 0) {
        if (!Engine::Microphone::IsRecording("")) co_return;
        co_await Engine::NextFrame();
    }
    // Frames may have passed since the routine began and the recording may have ended, so writer,
    // source and clock are looked up again instead of reusing earlier pointers.
    Engine::IMediaRecorder* writer = self->videoRecorder_.get();
    source = self->audioSource.get();
    if (!writer || !source || !self->recordingClock_) co_return;
    try {
        source->Play();
        self->audioRecorder_ =
            std::make_unique<Engine::AudioInput>(*writer, *self->recordingClock_, *source, true);
        // Unmuting comes last, so a failure to build the audio input leaves the source muted.
        source->setMute(false);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Start Audio Recording error ") + e.what());
    }
}

void GameplayRecorder::StopMicrophone() {
    // The routine is stopped first; if it were still waiting for samples, it could start the
    // source again after it is silenced below.
    StopCoroutine(microphoneRoutine_);
    if (Engine::AudioSource* source = audioSource.get()) {
        source->setMute(true);
        source->Stop();
    }
    Engine::Microphone::End("");
    if (audioRecorder_) audioRecorder_->Dispose();
    audioRecorder_.reset();
    DropOwnMixer();
}

void GameplayRecorder::DropOwnMixer() {
    // Only a mixer this recorder added is removed, never the scene's own output. With none it does
    // nothing, so StopMicrophone and StopRecording can both call it.
    if (Engine::AudioOutput* mixer = ownMixer_.value().get()) {
        mixer->setSink(nullptr);
        Engine::Object::Destroy(mixer);
    }
    ownMixer_ = Engine::Ref<Engine::AudioOutput>();
}

// A normal stop may pass through here twice. The first call starts the end card and returns with
// the capture still running; the second, made by OnProlongedRecordingFinished, finds
// prolongedRecordingInProcess_ set, skips that branch and finishes the file.
void GameplayRecorder::StopRecording(bool aborted) {
    const std::shared_ptr<EventConfigItem> special =
        deckData_.value() ? deckData_.value()->eventDetails : nullptr;
    if (!aborted && !prolongedRecordingInProcess_ && special && special->exportVideoEndCard &&
        cameraTexture_ && videoRecorder_) {
        // The end card is recorded on the camera's last picture.
        cameraTexture_->Stop();
        if (Engine::RawImage* banner = lumigramBanner.get()) {
            special->exportVideoEndCard->AttachTo(banner);
            SetShown(banner, true);
        }
        if (Tavrix::TweenBase* tween = lumigramBannerTween.get()) tween->StartIn();
        prolongedRecordingInProcess_ = true;
        // An event with an end card but no settings gets the default, so its video runs on for 10
        // seconds.
        const float seconds = special->gameplayModeSettings
                                  ? special->gameplayModeSettings->exportVideoEndCardDuration()
                                  : kDefaultEndCardSeconds;
        prolongedCall_.sequence = Tavrix::Delayed::Call(
            seconds, Tavrix::Call::Delegate(this, &GameplayRecorder::OnProlongedRecordingFinished));
        prolongedCall_.token = prolongedCall_.sequence->token();
        return;
    }
    // Left pending, the end card's timer would fire later and stop whatever recording was running
    // by then.
    if (aborted && prolongedRecordingInProcess_) prolongedCall_.Abort();
    isRecording_ = false;
    prolongedRecordingInProcess_ = false;
    prolongedCall_.sequence = nullptr;
    if (aborted) {
        // The callback is dropped for good, so whoever wants the next recording has to set it
        // again.
        onRecordingFinished = nullptr;
        // A file still being finished is this round's too: it is not delivered.
        if (finishing_.finish) {
            finishing_.deliver = nullptr;
            finishing_.dropped = true;
        }
    }
    Engine::Debug::Log("TRY STOP RECORDING");
    instructionCall_.Abort();
    StopCoroutine(captureRoutine_);

    // The card copy and the camera rest until the next round, with or
    // without a file.
    ListenToRound(false);
    if (cameraTexture_) cameraTexture_->Stop();
    SetShown(livePreview.get(), false);
    if (IRecordingCard* card = previewCard()) {
        card->SetText("");
        card->SetShown(false);
    }

    // Without a writer there is no file to finish. A normal stop still answers its caller with the
    // empty path, while an aborted one stays silent.
    if (!eventDispatcher_.value() || !videoRecorder_) {
        Tavrix::IEventDispatcher* dispatcher = eventDispatcher_;
        Engine::Debug::LogError("eve " + (dispatcher ? Engine::TypeName(*dispatcher) : "") + ", " +
                                (videoRecorder_ ? Engine::TypeName(*videoRecorder_) : ""));
        SetShown(renderCamera.get(), false);
        if (!aborted) ReportNoRecording(onRecordingFinished);
        return;
    }
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_.value(),
                                                RecordingEvent::RECORDING_STOPPED);
    if (Engine::Microphone::present()) {
        try {
            StopMicrophone();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Stop Audio Recording error ") + e.what());
        }
    }
    // Repeated here for the cases where StopMicrophone did not run or threw partway. The audio
    // input feeds the writer and must be gone before FinishWriting.
    if (audioRecorder_) audioRecorder_->Dispose();
    audioRecorder_.reset();
    DropOwnMixer();

    // An earlier file still finishing keeps its writer until it is done.
    Finishing next;
    // Moving the writer out leaves videoRecorder_ null, so a new recording can start while this
    // file is being finished.
    next.writer = std::move(videoRecorder_.value());
    next.finish = next.writer->FinishWriting();
    next.deliver = aborted ? nullptr : onRecordingFinished;
    next.dropped = aborted;
    // A separate owner is needed because OnRecordingDone empties finishing_. It is taken before
    // Then and finishing_ is filled before Then, so even an immediate callback finds its record
    // and a live finish.
    std::shared_ptr<Engine::RecordingFinish> finish = next.finish;
    finishing_ = std::move(next);
    // The frames go on while the writer's thread finishes the file.
    SetShown(renderCamera.get(), false);
    // Holds a reference instead of a raw this, so a finish that arrives after the recorder is
    // destroyed is ignored.
    finish->Then([self = Engine::Ref<GameplayRecorder>(this)](const Engine::RecordingFinish& done) {
        if (GameplayRecorder* recorder = self.get()) recorder->OnRecordingDone(done);
    });
}

void GameplayRecorder::OnRecordingDone(const Engine::RecordingFinish& finish) {
    // Only the finish on record counts; one replaced by a later stop is ignored.
    if (&finish != finishing_.finish.get()) return;
    // The record is moved out and cleared before anything is delivered, so a callback that stops
    // another recording can store its own without it being wiped. The local copy also keeps the
    // finish alive until this method returns.
    Finishing done = std::move(finishing_.value());
    finishing_ = Finishing{};
    // With a new recording already running the source is playing for that one and must not be
    // stopped.
    if (!videoRecorder_)
        if (Engine::AudioSource* source = audioSource.get()) source->Stop();
    const bool written = finish.status() == Engine::RecordingFinish::Status::Succeeded;
    if (done.dropped) {
        if (written) {
            try {
                Engine::File::Delete(finish.path());
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(std::string("An aborted round's video stays: ") + e.what());
            }
        }
    } else if (written) {
        // The path is stored before the callback runs, so a receiver that asks the file manager
        // finds this round's video there.
        if (Tavrix::GameComponents* components = registry())
            if (FileManager* files = components->TryGet<FileManager>())
                files->setRoundRecording(finish.path());
        if (done.deliver) done.deliver(finish.path());
    } else {
        Engine::Debug::LogError("The round's video was not written: " + finish.error());
        MarkVideoNotWritten();
        ReportNoRecording(done.deliver);
    }
    Engine::Debug::Log("STOPPED RECORDING");
}

// Used when the writer could not be made or its file failed, not when recording was switched off
// or no camera was found.
void GameplayRecorder::MarkVideoNotWritten() {
    if (Tavrix::GameComponents* components = registry())
        if (GameplaySessionResult* session = components->TryGet<GameplaySessionResult>())
            session->videoNotWritten = true;
}

void GameplayRecorder::ReportNoRecording(const RecordingFinished& deliver) {
    if (Tavrix::GameComponents* components = registry())
        if (GameplaySessionResult* session = components->TryGet<GameplaySessionResult>())
            session->hasReplay = false;
    if (deliver) deliver(std::string());
}

void GameplayRecorder::OnProlongedRecordingFinished() {
    // The timer has fired, so only its handle is dropped. The in-process flag stays set, as it is
    // what sends StopRecording on to finish the file instead of starting another end card.
    prolongedCall_.sequence = nullptr;
    StopRecording(false);
}

}  // namespace Charadix
