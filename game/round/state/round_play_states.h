#pragma once
// The sub-states of play: waiting for the device to be held upright, the
// instruction and the 3-2-1 countdown, and one card on show until the
// players tip the device (face down: correct, face up: pass).

#include <memory>
#include <optional>

#include "game/content/decks/deck_data.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/state/gameplay_sub_state.h"

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class DeviceOrientationProxy;
class GameplayPasswordProvider;

// "ADJUST POSITION" before the countdown and "RESTORE POSITION" between
// two cards: moves on in the first frame that reads the device upright.
class GameplaySetPositionState final : public GameplayTimedState {
  public:
    static constexpr const char* kAdjustName = "ADJUST POSITION";
    static constexpr const char* kRestoreName = "RESTORE POSITION";
    GameplaySetPositionState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                             std::string stateName)
        : GameplayTimedState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onPositionSet = nullptr;
    DeviceOrientationProxy* deviceOrientation = nullptr;

    bool CanCloseOnLostFocus() const override { return false; }

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnUpdate() override;
};

// Shows the instruction ("GetReady") and, once the round screen says the
// instruction has been read ("START_COUNTDOWN"), counts 3, 2, 1 a second
// apart; a second after the 1 the round time starts and the first card
// comes.
class GameplayCountdownState final : public GameplaySubState, public ICleanableState {
  public:
    static constexpr const char* kName = "COUNTDOWN";
    static constexpr int kCountFrom = 3;
    GameplayCountdownState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                           std::string stateName = kName)
        : GameplaySubState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onCountdownComplete = nullptr;
    int currentCount = kCountFrom;
    Tavrix::SFX::SoundManager* soundManager = nullptr;

    // The token of the countdown's sequence; 0 while none is kept.
    std::uint64_t sequenceToken() const noexcept { return countdownSequence_.token(); }
    bool countdownStarted() const noexcept { return countdownSequence_.started(); }

    bool CanCloseOnLostFocus() const override { return true; }
    void Clean() override;
    void Release() override;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnStartCountdown(Tavrix::Event& event);
    void CountStep();

    RoundSequence countdownSequence_;
};

// One card: asks the provider for the next one, shows it, and waits for a
// verdict from the pose (or from the debug events). The device must have
// been seen upright during the card before a tip counts, so a tip held from
// before (through the countdown, say) does not judge it.
class GameplayShowCardState final : public GameplayTimedState {
  public:
    static constexpr const char* kName = "SHOW CARD";
    GameplayShowCardState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                          std::string stateName = kName)
        : GameplayTimedState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onCardResolved = nullptr;
    GameplayPasswordProvider* passwordProvider = nullptr;
    GameplaySessionResult* sessionResult = nullptr;
    // The result of the card on show; kept from card to card, and across
    // restarts, so the provider sees the previous card's verdict.
    GameplayPasswordResultPtr currentResult;
    Tavrix::SFX::SoundManager* soundManager = nullptr;
    std::optional<CardTextData> password;
    DeviceOrientationProxy* deviceOrientation = nullptr;
    bool allowGuessing = false;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

  private:
    void OnSetCorrect(Tavrix::Event& event);
    void OnSetPassed(Tavrix::Event& event);
    void Resolve(bool correct);
    bool Upright() const;
};

}  // namespace Charadix
