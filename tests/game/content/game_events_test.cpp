/*
 * Builds the game's event records directly and checks which constructor an argument list selects,
 * what the cancelable and dontLog flags become, and what the fields and accessors then return.
 * Most tests need no dispatcher; one registers two listeners and compares what each heard. Event
 * names are plain C strings that double as the keys listeners register under, so their exact
 * values are checked too. The last test checks the attribution tokens for form and for duplicates.
 */
#include "game/content/events/game_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/attribution_events.h"

namespace Charadix {
namespace {

// The records that events carry are built by other layers; the events only
// hold them, so a distinct non-null handle stands for one here.
template <class T>
std::shared_ptr<T> Token() {
    // One allocation per call makes the handle distinct: two tokens alive at the same time never
    // compare equal.
    auto storage = std::make_shared<int>(0);
    // The aliasing constructor shares ownership of the int but exposes its address as a T. No T is
    // ever constructed or deleted, so T may stay a forward-declared type. The handle may be copied
    // and compared, but reading through it would be undefined behaviour.
    return std::shared_ptr<T>(storage, reinterpret_cast<T*>(storage.get()));
}

// The expected flags of one event; what labels the failure message, since many checks share one
// helper.
struct Flags {
    std::string what;
    bool cancelable;
    bool dontLog;
};

// Taking the base class by const reference lets each event type be passed, including a temporary
// built in the call.
void ExpectFlags(const Tavrix::Event& event, const Flags& expected) {
    EXPECT_EQ(event.cancelable(), expected.cancelable) << expected.what;
    EXPECT_EQ(event.dontLog(), expected.dontLog) << expected.what;
}

TEST(GameEventsTest, DeepLinkEventsAreCancelableAndNotLogged) {
    // Both constructors, with and without a parameter, must set the two flags.
    ExpectFlags(DeepLinkActionEvent(DeepLinkActionEvent::OPEN_DECK), {"name only", true, true});
    DeepLinkActionEvent withParameter(DeepLinkActionEvent::EXECUTE_ACTION, "charadix://deck/1");
    ExpectFlags(withParameter, {"with parameter", true, true});
    EXPECT_EQ(withParameter.parameter, "charadix://deck/1");
    EXPECT_EQ(withParameter.name(), "EXECUTE_ACTION");
    // Cancelable in fact: a listener may cancel it.
    EXPECT_NO_THROW(withParameter.Cancel());
    EXPECT_TRUE(withParameter.canceled());
}

TEST(GameEventsTest, InitAndRecordingEventsAreNeverCancelableAndAlwaysLogged) {
    ExpectFlags(InitEvent(InitEvent::DECKS_LOADED), {"init", false, false});
    // The empty pointer is typed on purpose: a bare nullptr converts to a shared_ptr of a texture
    // as well as to one of a deck, so it would not say which is meant.
    ExpectFlags(
        RecordingEvent(RecordingEvent::RECORDING_STARTED, std::shared_ptr<Engine::Texture2D>()),
        {"recording texture", false, false});
    auto deck = Token<DeckData>();
    RecordingEvent saved(RecordingEvent::VIDEO_SAVED, deck);
    ExpectFlags(saved, {"recording deck", false, false});
    EXPECT_EQ(saved.deckData, deck);
    // Cancelling an event that is not cancelable throws; it is not silently ignored.
    EXPECT_THROW(saved.Cancel(), Engine::InvalidOperationException);
    ExpectFlags(NetworkEvent(), {"network", false, false});
}

TEST(GameEventsTest, OtherRecordsTakeTheirFlags) {
    ExpectFlags(LoadingEvent(LoadingEvent::LOADING_PROGRESS, 0.5f), {"loading", false, false});
    // The flags come after the progress value and default to false.
    ExpectFlags(LoadingEvent(LoadingEvent::LOADING_PROGRESS, 0.5f, true, true),
                {"loading flags", true, true});
    // With only a name and a bool, the bool is the cancelable flag; dontLog keeps its default.
    ExpectFlags(UIEvent(UIEvent::RESET_VIEW, true), {"ui name", true, false});
    // With a parameter in between, the two flags follow it in the order cancelable, dontLog:
    // false, true gives an event that cannot be cancelled and is not logged.
    ExpectFlags(UIEvent(UIEvent::RESET_VIEW, std::string("x"), false, true),
                {"ui param", false, true});
    ExpectFlags(DebugEvent(DebugEvent::SET_PASSWORD_PASSED), {"debug", false, false});
    ExpectFlags(LoginEvent(LoginEvent::LOGIN_COMPLETED, true), {"login", true, false});
}

// The comparison is exact in case and spacing, so "True" alone counts as true; "true", "1" and "
// True" do not, and neither does a missing parameter, which reads as an empty string.
TEST(GameEventsTest, UIEventParamAsBoolOnlyForExactTrue) {
    EXPECT_EQ(UIEvent(UIEvent::SET_PARTICLES).param, "");
    const struct {
        const char* param;
        bool value;
    } cases[] = {{"True", true},   {"true", false}, {"TRUE", false},
                 {"False", false}, {"1", false},    {" True", false}};
    for (const auto& c : cases) {
        // The parameter is passed as a const char* deliberately. C++ prefers the built-in
        // conversion from pointer to bool over building a std::string, so without an overload for
        // literals this call would pick the constructor that takes the cancelable flag and lose
        // the text.
        UIEvent event(UIEvent::SET_PARTICLES, c.param);
        EXPECT_EQ(event.param, c.param);
        EXPECT_EQ(event.paramAsBool(), c.value) << c.param;
        // A literal is the parameter, never the cancelable flag.
        EXPECT_FALSE(event.cancelable());
    }
    EXPECT_FALSE(UIEvent(UIEvent::SET_PARTICLES).paramAsBool());

    // A wrapper built from a colour reports inited, a default one does not, so a consumer can tell
    // a colour that was set from none.
    UIEvent colored(UIEvent::SET_PARTICLES,
                    std::vector<ColorWrapper>{ColorWrapper(Engine::Color(1, 0, 0, 1))}, nullptr);
    ASSERT_EQ(colored.colors.size(), 1u);
    EXPECT_TRUE(colored.colors[0].inited);
    EXPECT_FALSE(ColorWrapper().inited);

    // "SET_PARTICLES" carries the presentation framework's image content
    // itself, as the menu has it.
    auto image =
        std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(2, 2));
    UIEvent particles(UIEvent::SET_PARTICLES, {}, image);
    // Comparing pointers alone would also pass for a field of a base class type; the exact field
    // type is pinned at compile time.
    static_assert(
        std::is_same_v<decltype(particles.texture), std::shared_ptr<Tavrix::AdvancedTexture>>);
    EXPECT_EQ(particles.texture, image);
    EXPECT_EQ(particles.texture->activeTexture2D()->width(), 2);
}

// Declared only in this test, so the event cannot know the type by name. Its constructor has to
// accept a record by shape and take the card's text and id from these members.
struct CardRecord {
    std::string id;
    std::string text;
};

TEST(GameEventsTest, GameplayEventConstructorsFillTheirFields) {
    auto deck = Token<DeckData>();
    // Here a lone bool after the name means abortOnFocus, unlike UIEvent, where it means
    // cancelable.
    GameplayEvent focus(GameplayEvent::START_COUNTDOWN, true);
    EXPECT_TRUE(focus.abortOnFocus);
    EXPECT_EQ(focus.cardText(), "");

    // The same pointer-to-bool trap as for UIEvent: the literal must land in cardText and leave
    // abortOnFocus false.
    GameplayEvent literal(GameplayEvent::SHOW_NEW_CARD, "Llama");
    EXPECT_EQ(literal.cardText(), "Llama");
    EXPECT_FALSE(literal.abortOnFocus);

    GameplayEvent card(GameplayEvent::SHOW_NEW_CARD, CardRecord{"card_7", "Seven"});
    EXPECT_EQ(card.cardText(), "Seven");
    EXPECT_EQ(card.cardID(), "card_7");

    // The times used here are exact in binary floating point, so comparing them with EXPECT_EQ is
    // sound.
    GameplayEvent timed(GameplayEvent::UPDATE_TIME, 12.5f);
    EXPECT_EQ(timed.time(), 12.5f);
    GameplayEvent textTime(GameplayEvent::UPDATE_CARD_TEXT, std::string("Go"), 3.0f);
    EXPECT_EQ(textTime.cardText(), "Go");
    EXPECT_EQ(textTime.time(), 3.0f);

    auto result = Token<GameplaySessionResult>();
    EXPECT_EQ(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, result).sessionResult(), result);
    EXPECT_EQ(GameplayEvent(GameplayEvent::INIT_GAMEPLAY, deck).deckData, deck);
    GameplayEvent deckTime(GameplayEvent::INIT_GAMEPLAY, deck, 60.0f);
    EXPECT_EQ(deckTime.deckData, deck);
    EXPECT_EQ(deckTime.time(), 60.0f);
    GameplayEvent withManager(GameplayEvent::INIT_GAMEPLAY, deck, Engine::Ref<GameplayManager>());
    EXPECT_FALSE(withManager.gameplayManager);
}

TEST(GameEventsTest, DeckEventCarriesItsFields) {
    auto deck = Token<DeckData>();
    DeckEvent byData(DeckEvent::PLAY_DECK, deck);
    EXPECT_EQ(byData.deckData(), deck);
    EXPECT_FALSE(byData.isCarouselPart());
    // With a single flag, true means the icon is part of the carousel.
    DeckEvent carousel(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(), true);
    EXPECT_TRUE(carousel.isCarouselPart());
    EXPECT_FALSE(carousel.cancelable());
    // With two flags the first one becomes cancelable and the carousel flag moves to second place,
    // so true, false gives the opposite of the call above. Adding an argument to an existing call
    // changes the meaning of the first.
    DeckEvent flagged(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(), true, false);
    EXPECT_FALSE(flagged.isCarouselPart());
    EXPECT_TRUE(flagged.cancelable());
    // A third flag adds dontLog.
    DeckEvent all(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(), true, true, true);
    EXPECT_TRUE(all.isCarouselPart());
    EXPECT_TRUE(all.cancelable());
    EXPECT_TRUE(all.dontLog());
    carousel.setIsCarouselPart(false);
    EXPECT_FALSE(carousel.isCarouselPart());
    EXPECT_EQ(MainMenuOverlayEvent(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER, 0.25f)
                  .alphaModifier(),
              0.25f);
}

TEST(GameEventsTest, NamesWhoseValuesDifferFromTheirConstants) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(SpecialEventEvent::TAPPED, "SPECIAL_EVENT_TAPPED");
    EXPECT_STREQ(SpecialEventEvent::VIDEO_SHARED, "SPECIAL_VIDEO_SHARED");
    EXPECT_STREQ(RecordingEvent::VIDEO_SHARED, "VIDEO_SHARED");
    EXPECT_STREQ(UIEvent::BECKON_POPUP_SHOWN, "BECKON_POPUP_OPTION");
    EXPECT_STREQ(DeckEvent::RETURN_DECK_IMMEDIATLY, "RETURN_DECK_IMMEDIATLY");
}

TEST(GameEventsTest, TheTwoVideoSharedNamesReachOnlyTheirListeners) {
    Tavrix::EventDispatcher dispatcher("app");
    std::vector<std::string> heard;
    // Records the tag of the listener together with the event name, so the final comparison shows
    // both who was called and for what.
    struct Listener {
        std::vector<std::string>* heard;
        std::string tag;
        void On(Tavrix::Event& event) { heard->push_back(tag + ":" + event.name()); }
    } recording{&heard, "recording"}, special{&heard, "special"};
    // The listener is bound to the address of a local object, so recording and special must stay
    // in place until the last dispatch.
    Tavrix::EventDispatcherExtensions::Register(dispatcher, RecordingEvent::VIDEO_SHARED,
                                                Tavrix::EventListener(&recording, &Listener::On));
    Tavrix::EventDispatcherExtensions::Register(dispatcher, SpecialEventEvent::VIDEO_SHARED,
                                                Tavrix::EventListener(&special, &Listener::On));

    RecordingEvent shared(RecordingEvent::VIDEO_SHARED, Token<DeckData>());
    dispatcher.Dispatch(shared);
    // Dispatches by name alone; the event the listener receives still carries that name.
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, SpecialEventEvent::VIDEO_SHARED);
    // Each listener is heard exactly once and in dispatch order, and the entries are there as soon
    // as Dispatch returns.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"recording:VIDEO_SHARED", "special:SPECIAL_VIDEO_SHARED"}));
}

TEST(GameEventsTest, AttributionTokensAreSixLowerCaseLettersOrDigits) {
    const char* tokens[] = {AttributionEvents::APP_LAUNCH,
                            AttributionEvents::INITIAL_OPEN,
                            AttributionEvents::ONE_ROUND_COMPLETE,
                            AttributionEvents::TEN_ROUNDS_COMPLETE,
                            AttributionEvents::FIFTY_ROUNDS_COMPLETE,
                            AttributionEvents::SAVE_SHARE_VIDEO,
                            AttributionEvents::EVENT_ACTIVITY,
                            AttributionEvents::VIDEO_START};
    // Two events sharing a token would leave the set smaller than the array and fail the size
    // check at the end.
    std::set<std::string> distinct;
    for (const std::string token : tokens) {
        EXPECT_EQ(token.size(), 6u) << token;
        // Explicit ranges keep the check independent of the C locale, which the functions of
        // cctype are not.
        for (char ch : token)
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << token;
        distinct.insert(token);
    }
    EXPECT_EQ(distinct.size(), std::size(tokens));
}

}  // namespace
}  // namespace Charadix
