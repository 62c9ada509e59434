/*
 * Puts the recorder in an empty scene with fake devices, raises a round's events at it and keeps
 * what comes back. SetUp brings the process-wide services to a known state, FreshScene makes the
 * provider and the speakers, MakeRecorder adds the recorder, and the round's events then go out
 * through the one dispatcher in the registry. Results gather as text in the card doubles and in
 * the fixture's own lists. MakeRecorder has to come before StartRound, SmallVideo, ListenForPath
 * and the card getters, which follow recorder_ without a check.
 */
#include "tests/game/round/recording/recorder_fixture.h"

#include <cstdio>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/fake_camera.h"
#include "engine/capture/microphone.h"
#include "engine/capture/webcam_texture.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/localization/localization.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/os/permissions.h"
#include "engine/os/storage_paths.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/application.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/event_config.h"
#include "game/content/events/game_events.h"
#include "game/round/recording/recording_scene.h"
#include "game/ui/look/build.h"

namespace RecordingTestSupport {

using Charadix::GameplayEvent;
using Charadix::GameplayRecorder;

namespace {

// Writes a colour with two decimals and without its alpha, so (1, 0.5, 0) becomes
// "1.00,0.50,0.00". A colour that isn't set becomes "-", which keeps it apart from black.
std::string Color(const std::optional<Charadix::ColorWrapper>& c) {
    if (!c) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f,%.2f,%.2f", c->color.r, c->color.g, c->color.b);
    return text;
}

// Handed to BuildGameplayRecorder as the card builder, so the recorder talks to doubles through
// the same interface as to real cards. The flag is kept on the double so a test can tell which
// kind was asked for.
Charadix::IRecordingCard* BuildCardDouble(Engine::Transform* parent, bool photoPrint) {
    Engine::RectTransform* rect = Charadix::Look::Node(parent, photoPrint ? "PhotoPrintCard" : "Card",
                                                       Engine::Vector2(0, 0));
    Charadix::Look::Stretch(rect, 40);
    // A face the video shows, so a frame of the recording holds the card.
    rect->sceneObject()->AddComponent<Engine::Image>()->setColor(Engine::Color(1, 1, 1, 0.5f));
    auto* card = rect->sceneObject()->AddComponent<CardDouble>();
    card->photoPrint = photoPrint;
    return card;
}

}  // namespace

// The four colours keep the parameter order, so an override of the normal colour alone with red
// reads "OverrideColors 1.00,0.00,0.00 - - -".
void CardDouble::OverrideColors(const std::optional<Charadix::ColorWrapper>& normal,
                                const std::optional<Charadix::ColorWrapper>& correct,
                                const std::optional<Charadix::ColorWrapper>& pass,
                                const std::optional<Charadix::ColorWrapper>& timesUp) {
    calls.push_back("OverrideColors " + Color(normal) + " " + Color(correct) + " " + Color(pass) +
                    " " + Color(timesUp));
}

void CardDouble::SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    calls.push_back(texture ? "SetGameOverlay texture" : "SetGameOverlay none");
}

// Both arguments may be null: with neither, the entry is "SetFont none -".
void CardDouble::SetFont(Engine::Font* font, const Charadix::DeckData* deck) {
    calls.push_back(std::string("SetFont ") + (font ? "font" : "none") + " " +
                    (deck ? deck->deckId() : "-"));
}

// %g keeps six significant digits and drops trailing zeros: 60 gives "SetTime 60", and one 60 Hz
// frame later 59.98333 gives "SetTime 59.9833". Expected strings have to be written that way.
void CardDouble::SetTime(float time) {
    char text[32];
    std::snprintf(text, sizeof text, "SetTime %g", time);
    calls.push_back(text);
}

void CardDouble::SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    calls.push_back(texture ? "SetInstruction image" : "SetInstruction none");
}

// The decorator is noted but not run, so nothing it would do to a card shows up on a double.
void CardDouble::Decorate(const Charadix::GameplayManager::CardDecorator::Action& decorator) {
    calls.push_back("Decorate");
    (void)decorator;
}

// Besides the entry, the object really is switched on or off, so a hidden card's face stays out of
// the recorded picture.
void CardDouble::SetShown(bool shown) {
    calls.push_back(shown ? "SetShown true" : "SetShown false");
    sceneObject()->SetActive(shown);
}

void RecorderFixture::SetUp() {
    SceneFixture::SetUp();
    Engine::Debug::SetConsoleEcho(false);
    // These services are shared by the whole process, so what an earlier test left in them is
    // cleared first. The folders and devices are set after the resets, which could otherwise undo
    // them.
    Engine::Permissions::ResetForTests();
    Engine::DeviceInfo::ResetForTests();
    Engine::Screen::ResetForTests();
    Engine::StoragePaths::ResetForTests();
    Engine::Localization::LocalizationSettings::ResetForTests();
    Engine::Application::SetPersistentDataPath(data_.str());
    Engine::StoragePaths::SetMoviesFolder(movies_.str());
    // Only the starting choice: a derived fixture may set another camera once this SetUp has
    // returned, as long as it does so before recording.
    Engine::Cameras::SetBackend(std::make_shared<Engine::FakeCamera>());
    Engine::Microphone::SetBackend(std::make_shared<Engine::SineMicrophone>());
    Engine::CaptureAuthorization::SetHook({});

    // The dispatcher is registered once and outlives each FreshScene, so the listeners below are
    // added here and not there. Adding them per scene would write every event down twice from the
    // second scene on.
    registry_.Register(&dispatcher_);
    FreshScene();
    for (const char* name : {Charadix::RecordingEvent::RECORDING_STARTED,
                             Charadix::RecordingEvent::RECORDING_STOPPED}) {
        dispatcher_.Register(
            name,
            Tavrix::EventListener([this](Tavrix::Event& e) {
                auto* recording = dynamic_cast<Charadix::RecordingEvent*>(&e);
                // An entry is the event's name, with " texture" added when the event carries one.
                recordingEvents_.push_back(e.name() +
                                           (recording && recording->texture ? " texture" : ""));
            }),
            0);
    }
}

void RecorderFixture::FreshScene(Engine::AudioFormat speakers) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    // The registry was given a plain pointer, so the session is taken out before the shared
    // pointer lets go of it.
    if (session_) registry_.Unregister(session_.get());
    session_ = nullptr;
    // The recorder and the file manager were components of the scene just reset, and the writer
    // belonged to the recorder, so these pointers must not be followed any more.
    recorder_ = nullptr;
    files_ = nullptr;
    writer_ = nullptr;
    writerSettings_.clear();
    delivered_.clear();
    recordingEvents_.clear();
    failWriter_ = false;
    provider_ = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
    provider_->setComponents(&registry_);
    // The scene's timed actions (the instruction's picture, the end card).
    Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
    // The fixture shares the sink with the output, so a test can still read what was played.
    speakers_ = std::make_shared<Engine::RecordingAudioSink>(speakers);
    Engine::SceneObject::Create("Speakers")->AddComponent<Engine::AudioOutput>()->setSink(speakers_);
}

void RecorderFixture::TearDown() {
    // The scene goes first, while the fake camera and microphone are still in place for whatever
    // its components do as they are destroyed.
    Engine::Scene::ResetForTests();
    if (session_) registry_.Unregister(session_.get());
    Engine::Microphone::ResetForTests();
    Engine::Cameras::SetBackend(nullptr);
    Engine::CaptureAuthorization::SetHook({});
    Engine::Permissions::ResetForTests();
    Engine::DeviceInfo::ResetForTests();
    Engine::Screen::ResetForTests();
    Engine::StoragePaths::ResetForTests();
    Engine::Localization::LocalizationSettings::ResetForTests();
    SceneFixture::TearDown();
    Engine::Application::SetPersistentDataPath("");
}

void RecorderFixture::MakeRecorder(bool realWriter) {
    auto* filesObject = Engine::SceneObject::Create("FileManager");
    files_ = filesObject->AddComponent<Charadix::FileManager>();
    registry_.Register(files_);
    // The provider carries the registry in which the file manager has just been registered, so it
    // can already be found while the recorder is being built.
    recorder_ = Charadix::BuildGameplayRecorder(provider_, &BuildCardDouble);
    registry_.Register(recorder_);
    // With a real writer the recorder keeps the factory it was built with, and the test may still
    // put its own in place.
    if (realWriter) return;
    recorder_->writerFactory = [this](const GameplayRecorder::WriterSettings& s)
        -> std::unique_ptr<Engine::IMediaRecorder> {
        // Noted before the failure below, so a refused writer still counts as asked for.
        // failWriter_ is read at each call, so a test can let one recording fail and the next
        // succeed.
        writerSettings_.push_back(s);
        if (failWriter_) throw Engine::IOException("the disk is full");
        auto made = std::make_unique<Engine::FakeMediaRecorder>(s.width, s.height, s.sampleRate,
                                                                s.channelCount);
        // The recorder takes ownership on return; writer_ only looks on and is good for as long as
        // the recorder keeps that writer.
        writer_ = made.get();
        return made;
    };
}

void RecorderFixture::SmallVideo() {
    // A quarter of the pixels of a 320 by 160 video, in the same 2:1 shape.
    recorder_->gameplayManager().DEFAULT_VIDEO_SIZE = Engine::Vector2(160, 80);
}

std::shared_ptr<Charadix::DeckData> RecorderFixture::Deck(const std::string& id) {
    auto config = std::make_shared<Charadix::DeckConfig>();
    config->deckId = id;
    return std::make_shared<Charadix::DeckData>(config);
}

std::shared_ptr<Charadix::DeckData> RecorderFixture::PhotoPrintDeck(
    std::optional<std::string> settings, bool endCard) {
    std::string json = R"({"gameplay-mode": "lumigram")";
    // The settings go in unquoted, so they must be valid JSON themselves: {"a": 1} ends up as a
    // nested object, not as a string. Without settings the key is left out altogether, which is
    // not the same as an empty object.
    if (settings) json += R"(, "gameplay-mode-settings": )" + *settings;
    json += "}";
    auto event = std::make_shared<Charadix::EventConfigItem>(
        "event", std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::parse(json)));
    // Has to follow the construction, since it works from the JSON the item was given.
    event->GenerateGameplayModeSettings();
    if (endCard) {
        auto texture = std::make_shared<Engine::Texture2D>(8, 8);
        event->exportVideoEndCard = std::make_shared<Tavrix::AdvancedTexture>(texture);
    }
    auto deck = Deck("net.charadix.Deck.PhotoPrint");
    deck->eventDetails = event;
    return deck;
}

void RecorderFixture::InitGameplay(const std::shared_ptr<Charadix::DeckData>& deck, bool restart) {
    // The manager reference is left null, so listeners get only the deck from this event.
    GameplayEvent init(restart ? GameplayEvent::RESTART_LEVEL : GameplayEvent::INIT_GAMEPLAY, deck,
                       Engine::Ref<Charadix::GameplayManager>());
    dispatcher_.Dispatch(init);
}

void RecorderFixture::ShowInstruction(const std::string& text) {
    RaiseCard(GameplayEvent::SHOW_INSTRUCTION, text);
}

void RecorderFixture::Raise(const std::string& name) {
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher_, name);
}

void RecorderFixture::RaiseCard(const std::string& name, const std::string& text) {
    GameplayEvent event(name, text);
    dispatcher_.Dispatch(event);
}

void RecorderFixture::RaiseTime(float time) {
    GameplayEvent event(GameplayEvent::UPDATE_TIME, time);
    dispatcher_.Dispatch(event);
}

// The same deck goes into the event and into Init, and the instruction comes last because it is
// what starts the recording.
void RecorderFixture::StartRound(const std::shared_ptr<Charadix::DeckData>& deck) {
    InitGameplay(deck);
    recorder_->Init(deck);
    ShowInstruction();
}

// The session is owned here and only lent to the registry; the reference returned is good until
// FreshScene drops it.
Charadix::GameplaySessionResult& RecorderFixture::RegisterSession() {
    session_ = std::make_shared<Charadix::GameplaySessionResult>();
    registry_.Register(session_.get());
    return *session_;
}

void RecorderFixture::ListenForPath() {
    recorder_->onRecordingFinished = [this](const std::string& path) {
        delivered_.push_back(path);
        // session_ is looked up when the path arrives, so the session may be registered after this
        // call, and without one the path is still kept in delivered_.
        if (session_) session_->setPreviewFileUrl(path);
    };
}

// The recorder holds its cards as interfaces. The cast gives null for a card that BuildCardDouble
// didn't make.
CardDouble* RecorderFixture::regularCard() const {
    return dynamic_cast<CardDouble*>(recorder_->regularCard.get());
}

CardDouble* RecorderFixture::lumigramCard() const {
    return dynamic_cast<CardDouble*>(recorder_->lumigramCard.get());
}

}  // namespace RecordingTestSupport
