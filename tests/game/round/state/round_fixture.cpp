/*
 * Builds the world a round test runs in and drives it by hand, frame by frame. SetUp fills a
 * registry with real game services and recording doubles, then puts a two-state flow (menu and
 * round) on a ticker that updates it each frame. StartRound passes a deck id through the flow and
 * performs the menu's transition; the RunUntil helpers then step frames until a sub-state or a
 * logged event turns up. Events sent through the dispatcher are copied into one log, which the
 * Names, Find and Count helpers read.
 */
#include "tests/game/round/state/round_fixture.h"

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/localization/localization.h"
#include "engine/motion/motion.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/os/permissions.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"
#include "game/common/debug_settings.h"
#include "game/common/gameplay_state_data.h"
#include "game/content/config/event_config.h"
#include "game/content/remote/game_statics.h"
#include "game/content/sound/sound_id.h"
#include "game/round/recording/recording_support.h"

namespace RoundTests {

using namespace Charadix;

// ---- TestTicker

void TestTicker::Register(Tavrix::StateMachine* machine) {
    // Null is ignored, and so is a machine already on the list, so registering twice still gives
    // one Update per frame.
    if (machine && std::find(machines_.begin(), machines_.end(), machine) == machines_.end())
        machines_.push_back(machine);
}

void TestTicker::Unregister(Tavrix::StateMachine* machine) {
    std::erase(machines_, machine);
}

// The live list is searched again before each call, so a machine unregistered by an earlier one in
// the same pass is skipped and its pointer, perhaps no longer valid, is not used. A machine
// registered during the pass waits for the next frame.
void TestTicker::Update() {
    // A copy: a machine may come or go while the others are updated.
    const std::vector<Tavrix::StateMachine*> pass = machines_;
    for (Tavrix::StateMachine* machine : pass)
        if (std::find(machines_.begin(), machines_.end(), machine) != machines_.end())
            machine->Update();
}

// ---- FakeRecorder

FakeRecorder::FakeRecorder() : settings_(std::make_unique<GameplayManager>()) {
    // The callback captures this, which works because the settings are owned by the recorder and
    // do not outlive it.
    settings_->clean = [this] { ++settingsCleaned; };
}

bool FakeRecorder::CheckPermission() {
    return RecordingSupport::IsRecordingSupported() && permission && !forceCheckPermissionFail;
}

void FakeRecorder::Init(const std::shared_ptr<DeckData>& d) {
    ++initCalls;
    deck = d;
}

// An abort also drops the finished callback, so a later Finish does nothing. A normal stop keeps
// it, and the test then calls Finish to hand over the path.
void FakeRecorder::StopRecording(bool aborted) {
    stops.push_back(aborted);
    if (aborted) onRecordingFinished = nullptr;
}

void FakeRecorder::Finish(const std::string& path) {
    if (onRecordingFinished) onRecordingFinished(path);
}

// ---- RoundFixture

void RoundFixture::SetUp() {
    // The base goes first: the sound list filled below and the manager put in the registry come
    // from it.
    SoundFixture::SetUp();
    Engine::Debug::SetConsoleEcho(false);
    Engine::DeviceInfo::setAndroidSdkLevel(30);
    Engine::Permissions::ResetForTests();
    GameStatics::clearMemoryOnGameplay = false;

    namespace L = Engine::Localization;
    L::LocalizationSettings::ResetForTests();
    auto english = std::make_shared<L::Locale>("en");
    L::StringTable& table = L::LocalizationSettings::AddTable("StringTable", english);
    table.AddEntry("GetReady", "Get ready!");
    table.AddEntry("TimeUp", "Time's up!");
    L::LocalizationSettings::SetSelectedLocale(english);

    // Sounds long enough to count every start while a round lasts.
    for (SoundID id :
         {SoundID::Countdown, SoundID::CardCorrect, SoundID::CardPass, SoundID::TimeLowLoop})
        list->sounds.push_back(
            SoundTests::Entry(Tavrix::SFX::SFXUtils::EnumToString(id), {SoundTests::Level(30.f)}));
    // The manager starts only once the sounds above are in its list.
    StartManager();

    motion = std::make_shared<Engine::ScriptedMotion>();
    // The motion source has its pose before the proxy is created, so the proxy starts with
    // landscape left to read.
    motion->Pose(DevicePose::LandscapeLeft);
    Engine::Motion::SetSource(motion);
    pose = Engine::SceneObject::Create("Orientation")->AddComponent<DeviceOrientationProxy>();
    ticker = Engine::SceneObject::Create("Ticker")->AddComponent<TestTicker>();
    filesOwner = std::make_unique<FakeVideoFiles>();
    files = filesOwner.get();

    // The registry is given bare addresses, so these objects have to stay alive while the flow
    // uses them. Doubles are registered under their interface type, the type by which the round
    // can ask for them without knowing of the test classes.
    registry.RegisterAs<Tavrix::IEventDispatcher>(&dispatcher);
    registry.Register(&gameData);
    registry.Register(manager);
    registry.Register(pose);
    registry.RegisterAs<IStateMachineTicker>(ticker);
    registry.RegisterAs<IGameplayRecorder>(&recorder);
    registry.RegisterAs<IGameplayContainer>(&container);
    registry.RegisterAs<IVideoFiles>(files);

    // Only the names listed here reach the log. A test that waits for another event with
    // RunUntilEvent runs to its time limit and gets false, so a new event must be added here
    // first.
    for (const char* name : {GameplayEvent::BACK_TO_MAIN_MENU,
                             GameplayEvent::CAMERA_PERMISSION_GRANTED,
                             GameplayEvent::END_GAMEPLAY_EARLY,
                             GameplayEvent::GAMEPLAY_TIME_END,
                             GameplayEvent::INIT_GAMEPLAY,
                             GameplayEvent::OUT_OF_PASSWORDS,
                             GameplayEvent::PASSWORD_CORRECT,
                             GameplayEvent::PASSWORD_PASSED,
                             GameplayEvent::RESTART_LEVEL,
                             GameplayEvent::SET_POSITION_SHOWN,
                             GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN,
                             GameplayEvent::SHOW_EVENT_SCREEN,
                             GameplayEvent::SHOW_INITIAL_CARD,
                             GameplayEvent::SHOW_INSTRUCTION,
                             GameplayEvent::SHOW_NEW_CARD,
                             GameplayEvent::SHOW_RESULT_SCREEN,
                             GameplayEvent::START_COUNTDOWN,
                             GameplayEvent::START_GAMEPLAY_TIME,
                             GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP,
                             GameplayEvent::TIMES_UP,
                             GameplayEvent::UPDATE_CARD_TEXT,
                             GameplayEvent::UPDATE_TIME,
                             DeckEvent::HIDE_CARDS,
                             DeckEvent::HIDE_CURRENT_DECK,
                             DeckEvent::RETURN_DECK,
                             DeckEvent::RETURN_DECK_IMMEDIATLY,
                             MainMenuOverlayEvent::SHOW_OVERLAY,
                             MainMenuOverlayEvent::HIDE_OVERLAY,
                             ApplicationEvent::LOW_MEMORY_DETECTED,
                             ApplicationEvent::APPLICATION_FOCUS_LOST})
        dispatcher.Register(name, Tavrix::EventListener(this, &RoundFixture::OnEvent), -1000);
    // This name and the next are registered a second time, apart from the logging. The first
    // handler keeps the round's settings, from which the second takes its delay.
    dispatcher.Register(GameplayEvent::INIT_GAMEPLAY,
                        Tavrix::EventListener(this, &RoundFixture::OnInitGameplay), 100);
    dispatcher.Register(GameplayEvent::SHOW_INSTRUCTION,
                        Tavrix::EventListener(this, &RoundFixture::OnShowInstruction), 100);

    // The flow owns its states and transitions; menu, gameplay and menuToGameplay are plain
    // pointers into it, valid until TearDown resets it. It enters the menu before the ticker gets
    // it, so the first tick finds it in a state and no round starts before StartRound.
    flow = std::make_unique<Tavrix::StateMachine>();
    menu = &flow->MakeState<Tavrix::State>("mainMenu");
    gameplay = &flow->MakeState<GameplayState>(&registry);
    menuToGameplay = &menu->MakeTransition(gameplay);
    gameplay->onGoToMainMenu = &gameplay->MakeTransition(menu);
    flow->Enter("mainMenu");
    ticker->Register(flow.get());
}

// The flow goes first, while the registry, the scene and the sound manager that the round state
// may reach are still there. The static settings are reset last so that the next test does not
// inherit them.
void RoundFixture::TearDown() {
    flow.reset();
    SoundFixture::TearDown();
    Engine::Motion::ResetForTests();
    Engine::DeviceInfo::ResetForTests();
    Engine::Permissions::ResetForTests();
    Engine::Application::ResetForTests();
    Engine::Localization::LocalizationSettings::ResetForTests();
    GameStatics::clearMemoryOnGameplay = false;
}

// Card ids count from 1: {"Cat", "Dog"} becomes "1" Cat and "2" Dog. No cards gives a deck whose
// English list is empty. Use the returned deck, which is the one AddData gives back.
std::shared_ptr<DeckData> RoundFixture::AddDeck(const std::vector<std::string>& cards,
                                                const std::string& deckId) {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = deckId;
    auto deck = std::make_shared<DeckData>(config);
    auto english = std::make_shared<LocalizedDeckData>();
    english->language = "en";
    for (std::size_t i = 0; i < cards.size(); ++i)
        english->cards.emplace_back(std::to_string(i + 1), cards[i]);
    deck->localizedDeckData["en"] = english;
    return gameData.AddData(deck);
}

std::shared_ptr<DeckData> RoundFixture::AddPhotoPrintDeck(const std::vector<std::string>& cards,
                                                          const std::string& deckId) {
    auto deck = AddDeck(cards, deckId);
    auto event = std::make_shared<EventConfigItem>(
        "photo-print", std::make_shared<Engine::OrderedJson>(
                           Engine::OrderedJson::parse(R"({"gameplay-mode": "lumigram"})")));
    // The mode settings are generated from the JSON handed over above, so this call comes after
    // construction and before the event is put on the deck.
    event->GenerateGameplayModeSettings();
    deck->eventDetails = event;
    return deck;
}

std::shared_ptr<DeckData> RoundFixture::AddBundledAnimalsDeck() {
    std::ifstream in(std::string(CHARADIX_SOURCE_CONTENT) + "/decks/Animals/en.txt");
    std::vector<std::string> cards;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) cards.push_back(line);
    EXPECT_GE(cards.size(), 40u) << "the bundled deck's cards were not found";
    auto deck = AddDeck(cards, kDeckId);
    deck->playInOrder = true;
    return deck;
}

void RoundFixture::SetDebugRoundTime(int seconds) {
    auto* debug = Engine::SceneObject::Create("Debug")->AddComponent<DebugSettings>();
    debug->gameplayTime = seconds;
    registry.Register(debug);
}

// The deck id is stored before the transition is performed, so it is there when the round state is
// entered. The flow must be in the menu, since the transition belongs to that state.
void RoundFixture::StartRound(const std::string& deckId) {
    flow->StoreValue(GameplayStateData::kCacheKey,
                     std::make_shared<GameplayStateData>(deckId, true));
    menuToGameplay->Perform();
}

// Without a round machine the name is empty rather than an error, so RunUntilSubState can poll
// from before the round has begun.
std::string RoundFixture::SubState() const {
    GameplayStateStateMachine* machine = gameplay->gameplayMachine();
    return machine ? machine->CurrentStateName() : std::string();
}

GameplayStateStateMachine& RoundFixture::Machine() const {
    GameplayStateStateMachine* machine = gameplay->gameplayMachine();
    if (!machine) throw std::logic_error("no round machine yet");
    return *machine;
}

void RoundFixture::Hold(DevicePose held) {
    motion->Pose(held);
}

// The state is checked before each frame, so one already reached returns true without time
// passing, and once more after the last frame. A sub-state that comes and goes within a single
// frame is missed; RunUntilEvent reads the log and does not have that gap.
bool RoundFixture::RunUntilSubState(const std::string& name, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
        if (SubState() == name) return true;
        Frame(kFrame);
    }
    return SubState() == name;
}

// Only events logged after the call count; an earlier one of the same name is not taken for the
// awaited one.
bool RoundFixture::RunUntilEvent(const std::string& name, float limit) {
    const std::size_t from = log.size();
    for (float t = 0; t < limit; t += kFrame) {
        if (Find(name, from)) return true;
        Frame(kFrame);
    }
    return Find(name, from) != nullptr;
}

void RoundFixture::RunFor(float seconds) {
    // Rounds to the nearest frame, since a float quotient just under a whole number would lose a
    // frame when cut off. 0.01 s is 0.6 frames and runs one; 0.005 s is 0.3 and runs none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(kFrame);
}

void RoundFixture::PlayToFirstCard() {
    Hold(DevicePose::LandscapeLeft);
    StartRound();
    ASSERT_TRUE(RunUntilSubState(GameplayShowCardState::kName));
}

// A failed ASSERT leaves only the function it stands in, so a failure in PlayToFirstCard is
// recorded but this function still goes on. The limit is raised from 30 to 120 s because a whole
// round has to pass.
void RoundFixture::PlayToResults() {
    PlayToFirstCard();
    ASSERT_TRUE(RunUntilSubState(GameplayShowResultsState::kName, 120.0f));
}

void RoundFixture::Send(const std::string& name) {
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, name);
}

void RoundFixture::SendBackToMainMenu(bool abortOnFocus) {
    GameplayEvent back(GameplayEvent::BACK_TO_MAIN_MENU, abortOnFocus);
    dispatcher.Dispatch(back);
}

std::vector<std::string> RoundFixture::Names(bool withTime) const {
    return NamesFrom(0, withTime);
}

// Take log.size() before an action and pass it as first to get just what followed. A first past
// the end gives an empty list.
std::vector<std::string> RoundFixture::NamesFrom(std::size_t first, bool withTime) const {
    std::vector<std::string> names;
    for (std::size_t i = first; i < log.size(); ++i)
        if (withTime || log[i].name != GameplayEvent::UPDATE_TIME) names.push_back(log[i].name);
    return names;
}

// The result points into the log, which may move when another event is added, so read it or copy
// it before running more frames.
const Logged* RoundFixture::Find(const std::string& name, std::size_t from) const {
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].name == name) return &log[i];
    return nullptr;
}

int RoundFixture::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const Logged& l) { return l.name == name; }));
}

int RoundFixture::Playing(SoundID id) const {
    return Tavrix::SFX::PlayedSound::CountOf(Tavrix::SFX::SFXUtils::EnumToString(id));
}

// Values are copied out because the event is only lent for the call. Events that are not a
// GameplayEvent get just a name and a time and keep the defaults elsewhere. The deck, settings and
// results are logged as present or not, so the log keeps none of them alive.
void RoundFixture::OnEvent(Tavrix::Event& event) {
    Logged entry;
    entry.name = event.name();
    entry.at = Engine::Time::time();
    if (const auto* g = dynamic_cast<const GameplayEvent*>(&event)) {
        entry.cardText = g->cardText();
        entry.cardID = g->cardID();
        entry.time = g->time();
        entry.abortOnFocus = g->abortOnFocus;
        entry.hasDeck = g->deckData != nullptr;
        entry.hasSettings = static_cast<bool>(g->gameplayManager);
        entry.hasResults = g->sessionResult() != nullptr;
    }
    log.push_back(std::move(entry));
}

void RoundFixture::OnInitGameplay(Tavrix::Event& event) {
    if (const auto* g = dynamic_cast<const GameplayEvent*>(&event))
        roundSettings_ = g->gameplayManager;
}

// answerInstruction is read when the instruction is shown, so clearing it later does not stop an
// answer already waiting. If no settings came with INIT_GAMEPLAY, the default delay is used. The
// deck is fetched when the delay ends, not when it starts.
void RoundFixture::OnShowInstruction(Tavrix::Event& /*event*/) {
    if (!answerInstruction) return;
    const float delay =
        roundSettings_ ? roundSettings_->instructionDelay : GameplayManager::kInstructionDelay;
    Tavrix::Delayed::Call(delay, [this] {
        GameplayEvent start(GameplayEvent::START_COUNTDOWN, gameplay->deckData());
        dispatcher.Dispatch(start);
    });
}

}  // namespace RoundTests
