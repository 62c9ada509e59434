#pragma once
// The round screen's presenter: it turns the round's events into what the
// players see. It owns two cards and alternates them so that each new word
// slides in over the previous one; it shows the countdown, the verdict of
// each card (the word for correct or pass on the face of that state), the
// timer, the times-up card and the first and instruction cards. After the
// round, and before a round that first needs the recording permission or
// the photo-print player's name, it brings up a card screen and parks the
// other card at the bottom edge as the restart card, which the players
// swipe up for the next round.
//
// It never changes the round's state: it follows the round machine's events
// and answers with "START_COUNTDOWN" (the instruction has stood its delay)
// and "RESTART_LEVEL" (the restart card reached the centre, or the
// permission was granted on a photo-print deck), plus the plain
// "SHOW_FOR_RESULT_SCREEN" and "HIDE_FOR_RESULT_SCREEN" that the round
// container and the deck event hub follow. Main thread only; every
// "RESTART_LEVEL" it sends has been heard by every listener, its own round
// set-up included, before it goes on.

#include <memory>

#include "engine/core/not_cloned.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/tweens/tween_base.h"
#include "game/common/components_provider.h"
#include "game/round/screens/card_screen.h"
#include "game/round/screens/round_strings.h"
#include "game/round/screens/ui_card.h"

namespace Engine {
class Font;
}

namespace Tavrix {
class BaseCommand;
class EventDispatcher;
class Event;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class DeckData;
class FontLoader;
class GameplayManager;

class UICardManager : public Engine::Behaviour {
  public:
    // The popup a declined permission shows.
    static constexpr const char* GRANT_PERMISSIONS_REMINDER_POPUP = "GrantPermissionsReminderPopup";
    // Seconds of snow fallen before a photo-print round's screen shows it.
    static constexpr float kSnowPrewarmSeconds = 18;

    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<UICard> card1, card2;
    Engine::Ref<CardScreen> resultScreen;
    Engine::Ref<PermissionCardScreen> permissionsScreen;
    Engine::Ref<CardScreen> lumigramScreen;
    // Falling snow of photo-print rounds, and its leaving (the snow is
    // switched off when that completes).
    Engine::Ref<Engine::ParticleSystem> snowEffect;
    Engine::Ref<Tavrix::TweenBase> snowEffectLeaveTween;
    // Share of the screen height that counts as a full restart swipe.
    float fullDragProgress = 0.7f;
    // Swipe progress above which a release restarts.
    float finishGameplayDragProgress = 0.2f;
    // The restart card's glide, in anchored-position units per second.
    float correctionSpeed = 200;
    // The restart card's prompts in front of the name, permission and results screens.
    LocalizedString swipeUpText{RoundStrings::SWIPE_UP};
    LocalizedString swipeUpNoReplaysText{RoundStrings::SWIPE_UP_NO_REPLAYS};
    LocalizedString swipeUpRestartText{RoundStrings::SWIPE_UP_RESTART};
    // The first card and the restart card.
    LocalizedString placeOnForehead{RoundStrings::PLACE_ON_FOREHEAD};
    LocalizedString tiltKeys{RoundStrings::TILT_KEYS};
    // The verdicts.
    LocalizedString pass{LanguageUtil::PASS};
    LocalizedString correct{LanguageUtil::CORRECT};

    // The screen shown last, none before the first.
    CardScreen* currentScreen() const { return currentScreen_.value().get(); }
    UICard* currentCard() const { return currentCard_.value().get(); }
    bool isTimesUp() const noexcept { return isTimesUp_; }
    bool isPositionCorrection() const noexcept { return isPositionCorrection_; }
    bool isHiding() const noexcept { return isHiding_; }
    float totalDrag() const noexcept { return totalDrag_; }
    float targetY() const noexcept { return targetY_; }
    int direction() const noexcept { return direction_; }
    const std::shared_ptr<DeckData>& deckData() const noexcept { return deckData_; }
    GameplayManager* gameplayManager() const;
    Engine::Font* gameFont() const { return gameFont_.value().get(); }

    // Only clears isTimesUp.
    void RestartLevel() { isTimesUp_ = false; }
    // The other card than the current one (card1 when there is none); clears isHiding.
    UICard* GetNextCard();

    // The restart card's three drag handlers.
    void OnRestartBeginDrag(Engine::PointerEventData& eventData);
    void OnRestartDrag(Engine::PointerEventData& eventData);
    void OnRestartEndDrag(Engine::PointerEventData& eventData);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    enum class ScreenKind { Results, Permission, Name };

    void Listen(bool on);
    void OnShowNewCard(Tavrix::Event& e);
    void OnShowInitialCard(Tavrix::Event& e);
    void OnShowInstruction(Tavrix::Event& e);
    void OnUpdateCardText(Tavrix::Event& e);
    void OnUpdateTime(Tavrix::Event& e);
    void OnPasswordCorrect(Tavrix::Event& e);
    void OnPasswordPassed(Tavrix::Event& e);
    void OnTimesUp(Tavrix::Event& e);
    void OnShowResultScreen(Tavrix::Event& e);
    void OnShowPermissionScreen(Tavrix::Event& e);
    void OnShowEventScreen(Tavrix::Event& e);
    void OnRoundSetUp(Tavrix::Event& e);
    void OnRecordingStarted(Tavrix::Event& e);
    void OnHideCards(Tavrix::Event& e);
    void OnSetPositionShown(Tavrix::Event& e);
    void OnFinishEventConfig(Tavrix::Event& e);
    void OnBackToMainMenu(Tavrix::Event& e);
    void OnBackToMainMenuCountdownStarted(Tavrix::Event& e);

    void ShowNewCard(const std::string& text);
    void InitialCardSetUp(UICard& card);
    // The card screens' shared sequence.
    void ShowCardScreen(ScreenKind kind, CardScreen* screen);
    void ContinueShowingScreen();
    void OnScreenShown();
    void AddRestartHandlers(UICard& card);
    void RemoveRestartHandlers(UICard& card);
    // Starts the glide of the current card to the centre, the screen leaving.
    void GlideToCentre();
    void SendRestartLevel();
    void OnRightsGranted();
    void OnRightsDeclined();
    void OnSnowLeft();
    void SetSnowActive(bool on);
    float DragProgress() const;
    float RestartHeight(const UICard& card) const;
    bool IsPhotoPrintDeck() const;
    Tavrix::GameComponents* registry() const;

    Engine::NotCloned<Engine::Ref<CardScreen>> currentScreen_;
    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<Engine::Ref<UICard>> currentCard_;
    Engine::NotCloned<bool> isTimesUp_ = false;
    Engine::NotCloned<bool> isPositionCorrection_ = false;
    Engine::NotCloned<float> totalDrag_ = 0;
    Engine::NotCloned<float> targetY_ = 0;
    Engine::NotCloned<int> direction_ = 1;
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    Engine::NotCloned<Engine::Ref<GameplayManager>> gameplayManager_;
    Engine::NotCloned<Engine::Ref<Engine::Font>> gameFont_;
    Engine::NotCloned<bool> isHiding_ = false;
    Engine::NotCloned<bool> listening_ = false;
    // The screen being brought up and what its set-up needs.
    Engine::NotCloned<ScreenKind> pendingKind_ = ScreenKind::Results;
    Engine::NotCloned<std::shared_ptr<GameplaySessionResult>> pendingResult_;
    Engine::NotCloned<std::shared_ptr<Tavrix::BaseCommand>> overlayCommand_;
    Engine::NotCloned<std::shared_ptr<FontLoader>> fontLoader_;
    // The snow's flake sizes as built, in the screen's units.
    Engine::NotCloned<Engine::MinMaxCurve> snowSize_;
};

}  // namespace Charadix
