#pragma once
// A whole round's surroundings: the "app" dispatcher, a registry with the
// game data, the sound manager, the device pose over a scripted motion
// source, a ticker, and doubles of the recorder, the recorded files and the
// round screen container; an application flow of a menu state and the
// round state; a log of every round event in dispatch order with the clock
// time it came at. Frames are driven by the manual clock.
//
// The round screens are stood in for by `screens`: unless told otherwise
// they answer the instruction with "START_COUNTDOWN" after the round
// settings' instruction delay, as the round screen does.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/scripted_motion.h"
#include "engine/scene/behaviour.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/common/state_machine_ticking.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/sound/sound_id.h"
#include "game/round/input/device_orientation_proxy.h"
#include "game/round/recording/recording_interfaces.h"
#include "game/round/settings/gameplay_manager.h"
#include "game/round/state/gameplay_container.h"
#include "game/round/state/gameplay_state.h"
#include "game/round/state/gameplay_state_machine.h"
#include "tests/framework/sound/sound_fixture.h"

namespace RoundTests {

using Charadix::DevicePose;

// Ticks the machines handed to it, in that order, every frame.
class TestTicker final : public Engine::Behaviour, public Charadix::IStateMachineTicker {
  public:
    void Register(Tavrix::StateMachine* machine) override;
    void Unregister(Tavrix::StateMachine* machine) override;
    const std::vector<Tavrix::StateMachine*>& machines() const { return machines_; }

  protected:
    void Update() override;

  private:
    std::vector<Tavrix::StateMachine*> machines_;
};

class FakeRecorder final : public Engine::SystemObject, public Charadix::IGameplayRecorder {
  public:
    FakeRecorder();
    // The player's answer; the device must also be able to record.
    bool permission = true;
    int initCalls = 0;
    int settingsCleaned = 0;
    // Every StopRecording, with its aborted flag.
    std::vector<bool> stops;

    bool CheckPermission() override;
    void Init(const std::shared_ptr<Charadix::DeckData>& deck) override;
    void StopRecording(bool aborted) override;
    Charadix::GameplayManager& gameplayManager() override { return *settings_; }
    // The writer hands over a finished file.
    void Finish(const std::string& path);

    std::shared_ptr<Charadix::DeckData> deck;

  private:
    std::unique_ptr<Charadix::GameplayManager> settings_;
};

// The recorded files: deletions counted, a copy that runs until told to end.
class FakeVideoFiles final : public Engine::Object, public Charadix::IVideoFiles {
  public:
    int deletions = 0;
    bool saving = false;
    Engine::CallbackList<> saveEnded;

    void CleanVideoFiles() override { ++deletions; }
    bool saveInProgress() const override { return saving; }
    Engine::CallbackList<>& onSaveEnded() override { return saveEnded; }
    void EndSave() {
        saving = false;
        saveEnded.Raise();
    }
};

class FakeContainer final : public Engine::SystemObject, public Charadix::IGameplayContainer {
  public:
    bool active = false;
    int resets = 0;
    bool results = false;
    void SetContainerActive(bool value) override { active = value; }
    void Reset() override { ++resets; }
    bool OnResultsScreen() const override { return results; }
};

// One event as it was dispatched.
struct Logged {
    std::string name;
    std::string cardText;
    std::string cardID;
    float time = 0;  // the record's own time field
    bool abortOnFocus = false;
    bool hasDeck = false;
    bool hasSettings = false;
    bool hasResults = false;
    float at = 0;  // the clock when it came
};

class RoundFixture : public SoundTests::SoundFixture {
  protected:
    static constexpr const char* kDeckId = "net.charadix.Deck.Animals";
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A deck of the catalogue with those cards (ids "<n>"), in English.
    std::shared_ptr<Charadix::DeckData> AddDeck(const std::vector<std::string>& cards,
                                                const std::string& deckId = kDeckId);
    // The same, made a photo-print event's deck.
    std::shared_ptr<Charadix::DeckData> AddPhotoPrintDeck(const std::vector<std::string>& cards,
                                                          const std::string& deckId);
    // The bundled content's Animals deck, its English cards in deck order.
    std::shared_ptr<Charadix::DeckData> AddBundledAnimalsDeck();
    // The developer's round length.
    void SetDebugRoundTime(int seconds);

    // The menu hands the deck over and the flow moves to the round.
    void StartRound(const std::string& deckId = kDeckId);
    std::string FlowState() const { return flow->CurrentStateName(); }
    std::string SubState() const;
    Charadix::GameplayStateStateMachine& Machine() const;

    // The device held in the pose from the next frame on.
    void Hold(DevicePose pose);
    // Frames of kFrame until the sub-state is `name` (at most `limit` s).
    bool RunUntilSubState(const std::string& name, float limit = 30.0f);
    // Frames until the event is logged (at most `limit` s).
    bool RunUntilEvent(const std::string& name, float limit = 30.0f);
    void RunFor(float seconds);
    // Upright, through the countdown, to the first card on show.
    void PlayToFirstCard();
    // A whole round time spent upright (no verdicts), to the results.
    void PlayToResults();

    void Send(const std::string& name);
    void SendBackToMainMenu(bool abortOnFocus = false);

    // The logged names, optionally without "UPDATE_TIME".
    std::vector<std::string> Names(bool withTime = false) const;
    std::vector<std::string> NamesFrom(std::size_t first, bool withTime = false) const;
    const Logged* Find(const std::string& name, std::size_t from = 0) const;
    int Count(const std::string& name) const;

    int Playing(Charadix::SoundID id) const;

    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents registry;
    Charadix::GameData gameData;
    std::shared_ptr<Engine::ScriptedMotion> motion;
    Charadix::DeviceOrientationProxy* pose = nullptr;
    TestTicker* ticker = nullptr;
    FakeRecorder recorder;
    FakeContainer container;
    FakeVideoFiles* files = nullptr;
    std::unique_ptr<FakeVideoFiles> filesOwner;

    // The round screens' stand-in.
    bool answerInstruction = true;

    std::unique_ptr<Tavrix::StateMachine> flow;
    Tavrix::State* menu = nullptr;
    Charadix::GameplayState* gameplay = nullptr;
    Tavrix::Transition* menuToGameplay = nullptr;

    std::vector<Logged> log;

  private:
    void OnEvent(Tavrix::Event& event);
    void OnShowInstruction(Tavrix::Event& event);
    void OnInitGameplay(Tavrix::Event& event);
    Engine::Ref<Charadix::GameplayManager> roundSettings_;
    std::vector<std::string> loggedNames_;
};

}  // namespace RoundTests
