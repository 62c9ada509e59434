#pragma once
// The game's event names and the event records that carry data with a name.
// Components talk through the application's dispatcher ("app"): a raiser
// dispatches a record (or a plain Tavrix::Event with only the name), a
// listener registered for the name checks the record's class and reads its
// fields. Records have no behaviour of their own.
//
// Beside each name: who raises it and who hears it, by role, with the
// subsystem in parentheses (6 platform, 7 application flow and round, 8
// menus); "-" where no code of the game does. Names nobody raises are sent
// by scene objects (the flow's click component), or are kept unused.
// Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/color_wrapper.h"
#include "game/common/round_and_menu_types.h"

namespace Engine {
class Texture2D;
}
namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

// Carried by reference only; built by the layers that own them (the round's
// and the menus' in game/common/round_and_menu_types.h).
class DeckData;
class CarouselConfigItem;
class BundleConfigItem;
class EventConfigItem;
using Tavrix::AdvancedTexture;

// Holder of names only.
class ApplicationEvent {
  public:
    ApplicationEvent() = delete;
    static constexpr const char* APPLICATION_FOCUS_LOST =
        "APPLICATION_FOCUS_LOST";  // plain; by start-up (7); to round state (7)
    static constexpr const char* APPLICATION_FOCUS_RESTORED = "APPLICATION_FOCUS_RESTORED";  // -; -
    static constexpr const char* LOW_MEMORY_DETECTED =
        "LOW_MEMORY_DETECTED";  // plain; by start-up (7), round state (7); to deck icons (8)
};

// Without a name: the network names travel as plain events.
class NetworkEvent : public Tavrix::Event {
  public:
    NetworkEvent() : Tavrix::Event(std::string(), false, false) {}
    static constexpr const char* NETWORK_CONNECTED =
        "NETWORK_CONNECTED";  // plain; by network monitor; to carousel (8), loading state (7)
    static constexpr const char* NETWORK_DISCONNECTED =
        "NETWORK_DISCONNECTED";  // plain; by network monitor; -
};

// Never cancelable, always logged.
class InitEvent : public Tavrix::Event {
  public:
    explicit InitEvent(std::string name) : Tavrix::Event(std::move(name), false, false) {}
    static constexpr const char* DECKS_LOADED = "DECKS_LOADED";  // plain; by loading state (7); -
    static constexpr const char* DOWNLOAD_FAILED =
        "DOWNLOAD_FAILED";  // plain; by remote commands; to analytics (6)
    static constexpr const char* PLAY_CLICKED = "PLAY_CLICKED";  // -; to first-launch state (7)
};

class LoadingEvent : public Tavrix::Event {
  public:
    LoadingEvent(std::string name, float progress, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), progress(progress) {}
    float progress = 0.0f;

    static constexpr const char* LOADING_COMPLETE =
        "LOADING_COMPLETE";  // LoadingEvent; by loading state (7); to loading screen (7)
    static constexpr const char* LOADING_PROGRESS =
        "LOADING_PROGRESS";  // LoadingEvent; by loading state (7); to loading screen (7)
    static constexpr const char* LOADING_STARTED =
        "LOADING_STARTED";  // plain; by loading state (7); to audience measurement (6), loading
                            // screen (7)
};

class LoginEvent : public Tavrix::Event {
  public:
    explicit LoginEvent(std::string name, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog) {}
    static constexpr const char* LOGIN_COMPLETED =
        "LOGIN_COMPLETED";  // plain; by platform event handler (6); to login state (7)
};

class SplashScreenEvent : public Tavrix::Event {
  public:
    explicit SplashScreenEvent(std::string name, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog) {}
    static constexpr const char* SPLASH_SCREEN_COMPLETE =
        "SPLASH_SCREEN_COMPLETE";  // plain; by splash screen (8); to init state (7)
    static constexpr const char* SPLASH_SCREEN_STARTED =
        "SPLASH_SCREEN_STARTED";  // plain; by init state (7); to splash screen (8)
};

class DeckEvent : public Tavrix::Event {
  public:
    // With an icon, three flags read positionally: (isCarouselPart), (cancelable,
    // dontLog) or (isCarouselPart, cancelable, dontLog).
    DeckEvent(std::string name, Engine::Ref<UIDeckIcon> deckIcon)
        : DeckEvent(std::move(name), std::move(deckIcon), false, false, false) {}
    DeckEvent(std::string name, Engine::Ref<UIDeckIcon> deckIcon, bool isCarouselPart)
        : DeckEvent(std::move(name), std::move(deckIcon), isCarouselPart, false, false) {}
    DeckEvent(std::string name, Engine::Ref<UIDeckIcon> deckIcon, bool cancelable, bool dontLog)
        : DeckEvent(std::move(name), std::move(deckIcon), false, cancelable, dontLog) {}
    DeckEvent(std::string name, Engine::Ref<UIDeckIcon> deckIcon, bool isCarouselPart,
              bool cancelable, bool dontLog)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          deckIcon_(std::move(deckIcon)),
          isCarouselPart_(isCarouselPart) {}
    DeckEvent(std::string name, std::shared_ptr<DeckData> deckData, bool cancelable = false,
              bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), deckData_(std::move(deckData)) {}

    const Engine::Ref<UIDeckIcon>& deckIcon() const noexcept { return deckIcon_; }
    const std::shared_ptr<DeckData>& deckData() const noexcept { return deckData_; }
    bool isCarouselPart() const noexcept { return isCarouselPart_; }
    void setIsCarouselPart(bool value) noexcept { isCarouselPart_ = value; }

    // DeckEvent; by deck icons (8); to deck-details animation (8), special-event icons (8),
    // main-menu screen (8)
    static constexpr const char* DECK_DESELECTED = "DECK_DESELECTED";
    // -; to deck-details animation (8), main-menu screen (8)
    static constexpr const char* DECK_DRAG_FINISHED = "DECK_DRAG_FINISHED";
    // -; to deck-details animation (8)
    static constexpr const char* DECK_DRAG_STARTED = "DECK_DRAG_STARTED";
    // DeckEvent; by carousel icons (8), deck icons (8), menu layout (8), special-event icons (8);
    // to deck-details animation (8), main-menu screen (8), main-menu snapshot (8)
    static constexpr const char* DECK_SELECTED = "DECK_SELECTED";
    // -; to deck-details animation (8)
    static constexpr const char* END_COVER_CUSTOMIZATION = "END_COVER_CUSTOMIZATION";
    // -; to custom-deck editor (8)
    static constexpr const char* END_CUSTOM_DECK_BUILD_CARDS = "END_CUSTOM_DECK_BUILD_CARDS";
    // DeckEvent; by deck icons (8); -
    static constexpr const char* END_CUSTOM_DECK_CUSTOMIZATION = "END_CUSTOM_DECK_CUSTOMIZATION";
    // plain; by round screen (7); to deck-details animation (8)
    static constexpr const char* END_HIDE_CARDS_HINT = "END_HIDE_CARDS_HINT";
    // plain; by round screen (7); to round state (7), times-up state (7), card screen (7),
    // deck-details animation (8)
    static constexpr const char* HIDE_CARDS = "HIDE_CARDS";
    // plain; by round state (7); to deck-details animation (8)
    static constexpr const char* HIDE_CURRENT_DECK = "HIDE_CURRENT_DECK";
    // plain; by card screen (7); to round screen (7), deck-details animation (8)
    static constexpr const char* HIDE_FOR_RESULT_SCREEN = "HIDE_FOR_RESULT_SCREEN";
    // -; to carousel (8), deep-link actions (7), deck-details animation (8)
    static constexpr const char* LOCK_SELECTION = "LOCK_SELECTION";
    // DeckEvent; by main-menu screen (8); to deck-details animation (8)
    static constexpr const char* MOVE_DECK_ICON_TO_ANIMATION_LAYER =
        "MOVE_DECK_ICON_TO_ANIMATION_LAYER";
    // DeckEvent; by deck icons (8); to deck sections (8), featured-decks section (8), my-decks
    // section (8), analytics (6), main-menu state (7), menu layout (8)
    static constexpr const char* PLAY_DECK = "PLAY_DECK";
    // DeckEvent; by result promo image (7); -
    static constexpr const char* PROMO_URL_CLICKED = "PROMO_URL_CLICKED";
    // plain; by round state (7), main-menu state (7); to deck-details animation (8)
    static constexpr const char* RETURN_DECK = "RETURN_DECK";
    // plain; by round state (7), deck icons (8); to deck-details animation (8). Spelt so.
    static constexpr const char* RETURN_DECK_IMMEDIATLY = "RETURN_DECK_IMMEDIATLY";
    // -; to deck-details animation (8)
    static constexpr const char* SHOW_CURRENT_DECK = "SHOW_CURRENT_DECK";
    // plain; by card screen (7); to deck-details animation (8)
    static constexpr const char* SHOW_FOR_RESULT_SCREEN = "SHOW_FOR_RESULT_SCREEN";
    // plain; by deck-details animation (8); to round screen (7)
    static constexpr const char* SHOW_FOR_RESULT_SCREEN_COMPLETE =
        "SHOW_FOR_RESULT_SCREEN_COMPLETE";
    // DeckEvent; by deck icons (8); to deck-details animation (8)
    static constexpr const char* START_COVER_CUSTOMIZATION = "START_COVER_CUSTOMIZATION";
    // DeckEvent; by deck icons (8); to custom-deck editor (8)
    static constexpr const char* START_CUSTOM_DECK_BUILD_CARDS = "START_CUSTOM_DECK_BUILD_CARDS";
    // DeckEvent; by deck icons (8); -
    static constexpr const char* START_CUSTOM_DECK_CUSTOMIZATION =
        "START_CUSTOM_DECK_CUSTOMIZATION";
    // plain; by round screen (7); to deck-details animation (8)
    static constexpr const char* START_HIDE_CARDS_HINT = "START_HIDE_CARDS_HINT";
    // -; to main-menu screen (8)
    static constexpr const char* SWAP_DECK_ICONS = "SWAP_DECK_ICONS";
    // plain; by main-menu screen (8); to carousel (8), deep-link actions (7), deck-details
    // animation (8)
    static constexpr const char* UNLOCK_SELECTION = "UNLOCK_SELECTION";

  private:
    Engine::Ref<UIDeckIcon> deckIcon_;
    std::shared_ptr<DeckData> deckData_;
    bool isCarouselPart_ = false;
};

// A card's text record: anything with an id and a text, as fields or as
// accessors.
template <class Card>
concept CardTextRecord = requires(const Card& card) {
    card.id;
    card.text;
}
|| requires(const Card& card) {
    card.id();
    card.text();
};

class GameplayEvent : public Tavrix::Event {
  public:
    GameplayEvent(std::string name, bool abortOnFocus, bool cancelable = false,
                  bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), abortOnFocus(abortOnFocus) {}
    GameplayEvent(std::string name, std::string cardText, bool cancelable = false,
                  bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), cardText_(std::move(cardText)) {}
    // A literal card text is a text, not the focus flag.
    GameplayEvent(std::string name, const char* cardText, bool cancelable = false,
                  bool dontLog = false)
        : GameplayEvent(std::move(name), std::string(cardText ? cardText : ""), cancelable,
                        dontLog) {}
    template <CardTextRecord Card>
    GameplayEvent(std::string name, const Card& card, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog) {
        if constexpr (requires { card.text(); }) {
            cardText_ = card.text();
            cardID_ = card.id();
        } else {
            cardText_ = card.text;
            cardID_ = card.id;
        }
    }
    GameplayEvent(std::string name, float time, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), time_(time) {}
    GameplayEvent(std::string name, std::string cardText, float time, bool cancelable = false,
                  bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          cardText_(std::move(cardText)),
          time_(time) {}
    GameplayEvent(std::string name, std::shared_ptr<GameplaySessionResult> sessionResult,
                  bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          sessionResult_(std::move(sessionResult)) {}
    GameplayEvent(std::string name, std::shared_ptr<DeckData> deckData, bool cancelable = false,
                  bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), deckData(std::move(deckData)) {}
    GameplayEvent(std::string name, std::shared_ptr<DeckData> deckData,
                  Engine::Ref<GameplayManager> gameplayManager, bool cancelable = false,
                  bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          deckData(std::move(deckData)),
          gameplayManager(std::move(gameplayManager)) {}
    GameplayEvent(std::string name, std::shared_ptr<DeckData> deckData, float time,
                  bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          time_(time),
          deckData(std::move(deckData)) {}

    const std::string& cardText() const noexcept { return cardText_; }
    const std::string& cardID() const noexcept { return cardID_; }
    float time() const noexcept { return time_; }
    const std::shared_ptr<GameplaySessionResult>& sessionResult() const noexcept {
        return sessionResult_;
    }

  private:
    std::string cardText_;
    std::string cardID_;
    float time_ = 0.0f;
    std::shared_ptr<GameplaySessionResult> sessionResult_;

  public:
    std::shared_ptr<DeckData> deckData;
    Engine::Ref<GameplayManager> gameplayManager;
    bool abortOnFocus = false;

    // GameplayEvent; by round state (7), round screen (7), result screen (7); to round state
    // (7), camera-permission state (7), show-results state (7), photo-print state (7), card
    // screen (7)
    static constexpr const char* BACK_TO_MAIN_MENU = "BACK_TO_MAIN_MENU";
    // GameplayEvent; by round screen (7), result screen (7); to card screen (7)
    static constexpr const char* BACK_TO_MAIN_MENU_COUNTDOWN_STARTED =
        "BACK_TO_MAIN_MENU_COUNTDOWN_STARTED";
    // plain; by result screen (7); to show-results state (7)
    static constexpr const char* CAMERA_PERMISSION_GRANTED = "CAMERA_PERMISSION_GRANTED";
    // GameplayEvent; by round state (7); to developer buttons (6)
    static constexpr const char* END_GAMEPLAY_EARLY = "END_GAMEPLAY_EARLY";
    // plain; by photo-print screen (7); to card screen (7)
    static constexpr const char* FINISH_EVENT_CONFIG = "FINISH_EVENT_CONFIG";
    // GameplayEvent; by round state (7); to developer buttons (6), timed state (7)
    static constexpr const char* GAMEPLAY_TIME_END = "GAMEPLAY_TIME_END";
    // GameplayEvent; by round state (7); to deck sections (8), featured-decks section (8),
    // my-decks section (8), round recorder (7), card screen (7), menu layout (8)
    static constexpr const char* INIT_GAMEPLAY = "INIT_GAMEPLAY";
    // plain; by show-card state (7); to round state (7)
    static constexpr const char* OUT_OF_PASSWORDS = "OUT_OF_PASSWORDS";
    // GameplayEvent; by show-card state (7); to analytics (6), round recorder (7), card screen (7)
    static constexpr const char* PASSWORD_CORRECT = "PASSWORD_CORRECT";
    // GameplayEvent; by show-card state (7); to analytics (6), round recorder (7), card screen (7)
    static constexpr const char* PASSWORD_PASSED = "PASSWORD_PASSED";
    // GameplayEvent; by card screen (7); to analytics (6), round recorder (7), round state (7),
    // camera-permission state (7), show-results state (7), photo-print state (7), card screen
    // (7), deck-details animation (8)
    static constexpr const char* RESTART_LEVEL = "RESTART_LEVEL";
    // plain; by set-position state (7); to card screen (7)
    static constexpr const char* SET_POSITION_SHOWN = "SET_POSITION_SHOWN";
    // plain; by camera-permission state (7); to card screen (7), round screen (7), main-menu
    // overlay (7)
    static constexpr const char* SHOW_CAMERA_PERMISSION_SCREEN = "SHOW_CAMERA_PERMISSION_SCREEN";
    // plain; by photo-print state (7); to card screen (7), round screen (7), main-menu overlay (7)
    static constexpr const char* SHOW_EVENT_SCREEN = "SHOW_EVENT_SCREEN";
    // plain; by start-level state (7); to card screen (7)
    static constexpr const char* SHOW_INITIAL_CARD = "SHOW_INITIAL_CARD";
    // GameplayEvent; by countdown state (7); to round recorder (7), card screen (7)
    static constexpr const char* SHOW_INSTRUCTION = "SHOW_INSTRUCTION";
    // GameplayEvent; by show-card state (7), times-up state (7); to round recorder (7), card
    // screen (7)
    static constexpr const char* SHOW_NEW_CARD = "SHOW_NEW_CARD";
    // GameplayEvent; by show-results state (7); to card screen (7), round screen (7), main-menu
    // overlay (7)
    static constexpr const char* SHOW_RESULT_SCREEN = "SHOW_RESULT_SCREEN";
    // GameplayEvent; by card screen (7); to developer buttons (6), countdown state (7), round
    // screen (7), main-menu overlay (7)
    static constexpr const char* START_COUNTDOWN = "START_COUNTDOWN";
    // plain; by countdown state (7); to round recorder (7), round state (7)
    static constexpr const char* START_GAMEPLAY_TIME = "START_GAMEPLAY_TIME";
    // plain; by countdown state (7); to round state (7)
    static constexpr const char* START_PRIMARY_GAMEPLAY_LOOP = "START_PRIMARY_GAMEPLAY_LOOP";
    // plain; by times-up state (7); to round recorder (7), round state (7), card screen (7),
    // round screen (7)
    static constexpr const char* TIMES_UP = "TIMES_UP";
    // GameplayEvent; by countdown state (7); to round recorder (7), card screen (7)
    static constexpr const char* UPDATE_CARD_TEXT = "UPDATE_CARD_TEXT";
    // GameplayEvent; by round state (7); to round recorder (7), card screen (7), round settings (7)
    static constexpr const char* UPDATE_TIME = "UPDATE_TIME";
};

class DebugEvent : public Tavrix::Event {
  public:
    explicit DebugEvent(std::string name, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog) {}
    static constexpr const char* SET_PASSWORD_CORRECT =
        "SET_PASSWORD_CORRECT";  // -; to show-card state (7)
    static constexpr const char* SET_PASSWORD_PASSED =
        "SET_PASSWORD_PASSED";  // -; to show-card state (7)
};

// Never cancelable, always logged.
class RecordingEvent : public Tavrix::Event {
  public:
    RecordingEvent(std::string name, std::shared_ptr<Engine::Texture2D> texture)
        : Tavrix::Event(std::move(name), false, false), texture(std::move(texture)) {}
    RecordingEvent(std::string name, std::shared_ptr<DeckData> deckData)
        : Tavrix::Event(std::move(name), false, false), deckData(std::move(deckData)) {}

    std::shared_ptr<Engine::Texture2D> texture;  // the live camera picture
    std::shared_ptr<DeckData> deckData;

    static constexpr const char* RECORDING_STARTED =
        "RECORDING_STARTED";  // RecordingEvent; by round recorder (7); to card screen (7)
    static constexpr const char* RECORDING_STOPPED =
        "RECORDING_STOPPED";  // plain; by round recorder (7); -
    static constexpr const char* VIDEO_SAVED =
        "VIDEO_SAVED";  // RecordingEvent; by result screen (7); -
    static constexpr const char* VIDEO_SHARED =
        "VIDEO_SHARED";  // RecordingEvent; by result screen (7); -
};

class MainMenuOverlayEvent : public Tavrix::Event {
  public:
    MainMenuOverlayEvent(std::string name, float alphaModifier, bool cancelable = false,
                         bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), alphaModifier_(alphaModifier) {}
    float alphaModifier() const noexcept { return alphaModifier_; }

    // plain; by deck icons (8); to main-menu overlay (7)
    static constexpr const char* HIDE_DECK_OVERLAY = "HIDE_DECK_OVERLAY";
    // plain; by round state (7), main-menu state (7), deck icons (8); to main-menu overlay (7),
    // main-menu screen (8)
    static constexpr const char* HIDE_OVERLAY = "HIDE_OVERLAY";
    // plain; by main-menu snapshot (8); -
    static constexpr const char* MAINMENU_SNAPSHOT_TAKEN = "MAINMENU_SNAPSHOT_TAKEN";
    // MainMenuOverlayEvent; by round screen (7), result screen (7); to main-menu overlay (7)
    static constexpr const char* SET_OVERLAY_ALPHA_MODIFIER = "SET_OVERLAY_ALPHA_MODIFIER";
    // plain; by deck icons (8), menu layout (8); to main-menu overlay (7)
    static constexpr const char* SHOW_DECK_OVERLAY = "SHOW_DECK_OVERLAY";
    // plain; by round state (7); to main-menu overlay (7), main-menu screen (8)
    static constexpr const char* SHOW_OVERLAY = "SHOW_OVERLAY";
    // plain; by main-menu snapshot (8); -
    static constexpr const char* TAKE_MAINMENU_SNAPSHOT = "TAKE_MAINMENU_SNAPSHOT";

  private:
    float alphaModifier_ = 0.0f;
};

class UIEvent : public Tavrix::Event {
  public:
    explicit UIEvent(std::string name, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog) {}
    UIEvent(std::string name, std::string param, bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), param(std::move(param)) {}
    // A literal parameter is a text, not the cancelable flag.
    UIEvent(std::string name, const char* param, bool cancelable = false, bool dontLog = false)
        : UIEvent(std::move(name), std::string(param ? param : ""), cancelable, dontLog) {}
    UIEvent(std::string name, std::vector<ColorWrapper> colors,
            std::shared_ptr<Tavrix::AdvancedTexture> texture, bool cancelable = false,
            bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          colors(std::move(colors)),
          texture(std::move(texture)) {}

    std::string param;
    std::vector<ColorWrapper> colors;
    // The presentation framework's image content, as the menu shows it.
    std::shared_ptr<Tavrix::AdvancedTexture> texture;

    // Exactly the text of boolean true, "True" (case-sensitive).
    bool paramAsBool() const { return param == "True"; }

    // -; to menu layout (8)
    static constexpr const char* ACTIVATE_PARTICLES = "ACTIVATE_PARTICLES";
    // UIEvent; by ads-information panel (8); -
    static constexpr const char* AFFILIATES_ADS_STATUS_CHANGED = "AFFILIATES_ADS_STATUS_CHANGED";
    static constexpr const char* BUNDLES_READY = "BUNDLES_READY";    // -; -
    static constexpr const char* CAROUSEL_READY = "CAROUSEL_READY";  // -; -
    // plain; by main-menu state (7); to campaign popups (8)
    static constexpr const char* CHECK_PROMO_POPUP = "CHECK_PROMO_POPUP";
    // UIEvent; by main-menu screen (8); to menu layout (8)
    static constexpr const char* DEACTIVATE_PARTICLES = "DEACTIVATE_PARTICLES";
    // plain; by main-menu screen (8); to menu layout (8), main-menu screen (8)
    static constexpr const char* HIDE_MAINMENU = "HIDE_MAINMENU";
    // plain; by platform event handler (6); to result screen (7), menu layout (8)
    static constexpr const char* LOCALE_CHANGED = "LOCALE_CHANGED";
    // UIEvent; by menu layout (8); to main-menu state (7)
    static constexpr const char* MAINMENU_READY = "MAINMENU_READY";
    // UIEvent; by main-menu screen (8); to main-menu state (7), deep-link actions (7)
    static constexpr const char* MAINMENU_SHOWN = "MAINMENU_SHOWN";
    // plain; by campaign popups (8); to main-menu state (7)
    static constexpr const char* PROMO_ASSETS_READY = "PROMO_ASSETS_READY";
    // plain; by main-menu screen (8); to analytics (6)
    static constexpr const char* PUSH_NOTIFICATIONS_ACCEPTED = "PUSH_NOTIFICATIONS_ACCEPTED";
    // plain; by main-menu screen (8); -
    static constexpr const char* PUSH_NOTIFICATIONS_REJECTED = "PUSH_NOTIFICATIONS_REJECTED";
    // plain; by main-menu screen (8); -
    static constexpr const char* PUSH_NOTIFICATION_POPUP_SHOWN = "PUSH_NOTIFICATION_POPUP_SHOWN";
    // -; to main-menu state (7)
    static constexpr const char* QUIT_APPLICATION = "QUIT_APPLICATION";
    // UIEvent; by result screen (7); -
    static constexpr const char* RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
    // UIEvent; by carousel (8); -
    static constexpr const char* RESET_VIEW = "RESET_VIEW";
    // UIEvent; by menu sections (8); to menu layout (8)
    static constexpr const char* SECTION_READY = "SECTION_READY";
    // UIEvent; by loading state (7), sell-information panel (7); to audience measurement (6)
    static constexpr const char* SELL_INFO_STATUS_CHANGED = "SELL_INFO_STATUS_CHANGED";
    // UIEvent; by carousel (8), main-menu screen (8); to menu layout (8)
    static constexpr const char* SET_PARTICLES = "SET_PARTICLES";
    // plain; by main-menu state (7), main-menu screen (8); to deck sections (8), featured-decks
    // section (8), deep-link actions (7), menu layout (8), main-menu screen (8)
    static constexpr const char* SHOW_MAINMENU = "SHOW_MAINMENU";
    // UIEvent; by campaign popups (8); to main-menu screen (8)
    static constexpr const char* BECKON_POPUP_OPTION_CHOSEN = "BECKON_POPUP_OPTION_CHOSEN";
    // UIEvent; by campaign popups (8); to main-menu screen (8). The value differs from the name.
    static constexpr const char* BECKON_POPUP_SHOWN = "BECKON_POPUP_OPTION";
    // UIEvent; by ads-information panel (8); -
    static constexpr const char* TAILORED_ADS_STATUS_CHANGED = "TAILORED_ADS_STATUS_CHANGED";
};

class CarouselEvent : public Tavrix::Event {
  public:
    CarouselEvent(std::string name, std::shared_ptr<CarouselConfigItem> element,
                  bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog), element(std::move(element)) {}
    std::shared_ptr<CarouselConfigItem> element;

    static constexpr const char* ELEMENT_FOCUSED =
        "ELEMENT_FOCUSED";  // CarouselEvent; by carousel (8); -
    static constexpr const char* ELEMENT_TAPPED =
        "ELEMENT_TAPPED";  // CarouselEvent; by carousel icons (8); -
};

class BundleEvent : public Tavrix::Event {
  public:
    BundleEvent(std::string name, std::shared_ptr<BundleConfigItem> bundleDetails,
                bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          bundleDetails_(std::move(bundleDetails)) {}
    const std::shared_ptr<BundleConfigItem>& bundleDetails() const noexcept {
        return bundleDetails_;
    }

    static constexpr const char* BUNDLE_REMOVED = "BUNDLE_REMOVED";  // -; to carousel (8)
    static constexpr const char* CAROUSEL_BUNDLE_SELECTED = "CAROUSEL_BUNDLE_SELECTED";  // -; -

  private:
    std::shared_ptr<BundleConfigItem> bundleDetails_;
};

class SpecialEventEvent : public Tavrix::Event {
  public:
    SpecialEventEvent(std::string name, std::shared_ptr<EventConfigItem> eventDetials,
                      bool cancelable = false, bool dontLog = false)
        : Tavrix::Event(std::move(name), cancelable, dontLog),
          eventDetials_(std::move(eventDetials)) {}
    // Spelt so.
    const std::shared_ptr<EventConfigItem>& eventDetials() const noexcept { return eventDetials_; }

    // SpecialEventEvent; by carousel icons (8), special-event icons (8); -
    static constexpr const char* TAPPED = "SPECIAL_EVENT_TAPPED";
    // -; -. Not the recording's VIDEO_SHARED.
    static constexpr const char* VIDEO_SHARED = "SPECIAL_VIDEO_SHARED";

  private:
    std::shared_ptr<EventConfigItem> eventDetials_;
};

// Always cancelable and never logged: a link may carry what the player
// should not find in a log.
class DeepLinkActionEvent : public Tavrix::Event {
  public:
    explicit DeepLinkActionEvent(std::string name) : Tavrix::Event(std::move(name), true, true) {}
    DeepLinkActionEvent(std::string name, std::string parameter)
        : Tavrix::Event(std::move(name), true, true), parameter(std::move(parameter)) {}

    // For EXECUTE_ACTION the link to act on; for the actions derived from
    // it, the rest of the link after the action's prefix.
    std::string parameter;

    // DeepLinkActionEvent; by campaign popups (8), deep-link actions (7), carousel icons (8),
    // special-event icons (8); to deep-link actions (7)
    static constexpr const char* EXECUTE_ACTION = "EXECUTE_ACTION";
    // DeepLinkActionEvent; by carousel icons (8), deep-link actions (7); to menu layout (8)
    static constexpr const char* OPEN_BUNDLE = "OPEN_BUNDLE";
    // DeepLinkActionEvent; by deep-link actions (7); to menu layout (8)
    static constexpr const char* OPEN_DECK = "OPEN_DECK";
    // DeepLinkActionEvent; by deep-link actions (7); to menu layout (8)
    static constexpr const char* SCROLL_TO_DECK = "SCROLL_TO_DECK";
    // DeepLinkActionEvent; by deep-link actions (7); -
    static constexpr const char* SCROLL_TO_SECTION = "SCROLL_TO_SECTION";
    // DeepLinkActionEvent; by deep-link actions (7); to menu layout (8)
    static constexpr const char* SCROLL_TO_STORE = "SCROLL_TO_STORE";
};

}  // namespace Charadix
