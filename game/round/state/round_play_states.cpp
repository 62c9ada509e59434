/*
 * Carries play from the upright pose through the countdown to one card after another. Two of the
 * states read the device pose on each update, while the countdown is driven by an event and a
 * timed sequence; all of them move on by performing a transition if it is set. The card state
 * shares its result entry with the session result, adding it when the card appears and filling in
 * the verdict later. Component pointers are fetched in OnFirstEnter, which must therefore run
 * before the hooks that use them.
 */
#include "game/round/state/round_play_states.h"

#include <string>

#include "framework/presentation/actions/base_action.h"
#include "framework/sound/sound_manager.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/sound/sound_id.h"
#include "game/round/cards/gameplay_password_provider.h"
#include "game/round/input/device_orientation_proxy.h"

namespace Charadix {

namespace {
// No other pose counts as upright or as a verdict; the states just keep waiting.
constexpr DevicePose kUpright = DevicePose::LandscapeLeft;
constexpr DevicePose kPass = DevicePose::FaceUp;
constexpr DevicePose kCorrect = DevicePose::FaceDown;
}  // namespace

// ---- ADJUST POSITION and RESTORE POSITION

void GameplaySetPositionState::OnFirstEnter() {
    GameplayTimedState::OnFirstEnter();
    Dispatcher();
    deviceOrientation = &gameComponents().Get<DeviceOrientationProxy>();
}

void GameplaySetPositionState::OnEnter() {
    GameplayTimedState::OnEnter();
    Dispatch(GameplayEvent::SET_POSITION_SHOWN);
}

void GameplaySetPositionState::OnUpdate() {
    GameplayTimedState::OnUpdate();
    // This tests the pose itself, not a change of pose, so a device already upright moves on at
    // the first update.
    if (deviceOrientation->orientation() == kUpright && onPositionSet) onPositionSet->Perform();
}

// ---- COUNTDOWN

void GameplayCountdownState::OnFirstEnter() {
    GameplaySubState::OnFirstEnter();
    Dispatcher();
    soundManager = &gameComponents().Get<Tavrix::SFX::SoundManager>();
}

void GameplayCountdownState::OnEnter() {
    GameplaySubState::OnEnter();
    Listen(GameplayEvent::START_COUNTDOWN,
           Tavrix::EventListener(this, &GameplayCountdownState::OnStartCountdown));
    // One delegate serves all four steps, and CountStep tells them apart by currentCount. From the
    // start, 3 shows at 0 s, 2 at 1 s and 1 at 2 s; at 3 s the count is 0 and play begins. The
    // list needs one call more than kCountFrom, or the final step would never come.
    const Tavrix::Call::Delegate step(this, &GameplayCountdownState::CountStep);
    countdownSequence_.Keep(Tavrix::Sequence::Get({
        Tavrix::Call::Get(step),
        Tavrix::DelayTime::Get(1.0f),
        Tavrix::Call::Get(step),
        Tavrix::DelayTime::Get(1.0f),
        Tavrix::Call::Get(step),
        Tavrix::DelayTime::Get(1.0f),
        Tavrix::Call::Get(step),
    }));
    // A finished countdown leaves this at 0, so a new entry must set it back to 3.
    currentCount = kCountFrom;
    // The listener, the sequence and the count are ready by now, so a "START_COUNTDOWN" sent back
    // during these dispatches finds all it needs.
    Dispatch(GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP);
    GameplayEvent instruction(GameplayEvent::SHOW_INSTRUCTION,
                              LanguageUtil::GetLocalizedString(LanguageUtil::GET_READY));
    Dispatch(instruction);
}

void GameplayCountdownState::OnExit() {
    GameplaySubState::OnExit();
    // After a full count only the listener is left to drop; when the state is left midway, this
    // also stops the remaining steps.
    Clean();
}

void GameplayCountdownState::Clean() {
    StopListening(GameplayEvent::START_COUNTDOWN);
    countdownSequence_.Abort();
}

void GameplayCountdownState::Release() {
    GameplaySubState::Release();
    countdownSequence_.Abort();
}

void GameplayCountdownState::OnStartCountdown(Tavrix::Event& /*event*/) {
    // A second "START_COUNTDOWN" must not restart the count under way.
    countdownSequence_.Start();
}

void GameplayCountdownState::CountStep() {
    if (currentCount > 0) {
        soundManager->PlaySound(SoundID::Countdown);
        GameplayEvent count(GameplayEvent::UPDATE_CARD_TEXT, std::to_string(currentCount));
        Dispatch(count);
        --currentCount;
        return;
    }
    // The last step: the sequence has done its work and needs no abort.
    countdownSequence_.Forget();
    // The start of the time is announced before the transition, so the first card is entered with
    // the announcement already made.
    Dispatch(GameplayEvent::START_GAMEPLAY_TIME);
    if (onCountdownComplete) onCountdownComplete->Perform();
}

// ---- SHOW CARD

void GameplayShowCardState::OnFirstEnter() {
    GameplayTimedState::OnFirstEnter();
    Dispatcher();
    passwordProvider = &gameComponents().Get<GameplayPasswordProvider>();
    sessionResult = &gameComponents().Get<GameplaySessionResult>();
    soundManager = &gameComponents().Get<Tavrix::SFX::SoundManager>();
    deviceOrientation = &gameComponents().Get<DeviceOrientationProxy>();
}

void GameplayShowCardState::OnEnter() {
    GameplayTimedState::OnEnter();
    // currentResult still belongs to the previous card here, and is null before the first one. It
    // must not be replaced until GetNext has received it.
    std::optional<CardTextData> card = passwordProvider->GetNext(currentResult.get());
    if (!card) {
        // The round state finishes the round before this returns, and the
        // end of the time moves this machine on: nothing is armed here.
        Dispatch(GameplayEvent::OUT_OF_PASSWORDS);
        return;
    }
    password = *card;
    GameplayEvent shown(GameplayEvent::SHOW_NEW_CARD, *card);
    Dispatch(shown);
    // The session list and this state share one object, so the verdict that Resolve writes later
    // shows up in the list without another step.
    currentResult = std::make_shared<GameplayPasswordResult>(card->text());
    sessionResult->results.push_back(currentResult);
    // Set afresh for each card, so permission gained during the last card does not carry over.
    allowGuessing = Upright();
    Listen(DebugEvent::SET_PASSWORD_CORRECT,
           Tavrix::EventListener(this, &GameplayShowCardState::OnSetCorrect));
    Listen(DebugEvent::SET_PASSWORD_PASSED,
           Tavrix::EventListener(this, &GameplayShowCardState::OnSetPassed));
}

void GameplayShowCardState::OnExit() {
    GameplayTimedState::OnExit();
    StopListening(DebugEvent::SET_PASSWORD_CORRECT);
    StopListening(DebugEvent::SET_PASSWORD_PASSED);
}

void GameplayShowCardState::OnUpdate() {
    GameplayTimedState::OnUpdate();
    // For a card entered face down, the poses face down, upright, face up go like this: the first
    // is ignored, the second opens guessing, and the third resolves the card as a pass.
    const DevicePose pose = deviceOrientation->orientation();
    if (pose == kUpright)
        allowGuessing = true;
    else if (pose == kPass)
        Resolve(false);
    else if (pose == kCorrect)
        Resolve(true);
}

void GameplayShowCardState::OnSetCorrect(Tavrix::Event& /*event*/) {
    Resolve(true);
}

void GameplayShowCardState::OnSetPassed(Tavrix::Event& /*event*/) {
    Resolve(false);
}

void GameplayShowCardState::Resolve(bool correct) {
    // The debug events come through here too, so they also need the device to have been upright
    // during this card.
    if (!allowGuessing || !password) return;
    soundManager->PlaySound(correct ? SoundID::CardCorrect : SoundID::CardPass);
    // The verdict is stored before the event and the transition, so listeners and the next GetNext
    // call can already read it.
    if (currentResult) currentResult->isCorrect = correct;
    GameplayEvent verdict(
        correct ? GameplayEvent::PASSWORD_CORRECT : GameplayEvent::PASSWORD_PASSED, *password);
    Dispatch(verdict);
    if (onCardResolved) onCardResolved->Perform();
}

bool GameplayShowCardState::Upright() const {
    return deviceOrientation->orientation() == kUpright;
}

}  // namespace Charadix
