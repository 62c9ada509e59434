/*
 * Sends game events through the dispatcher to the analytics handler and reads back what a
 * recording service was given. The fixture lists one deck at version 4 and initialises the
 * handler, and LastSent turns the newest event into plain texts, so that one comparison covers its
 * name, its parameters and their order. Other tests call the handler directly for profile changes,
 * or let a frame run for the consent question. The last one destroys handlers, both initialised
 * and not.
 */
#include "platform/analytics/analytics_handler.h"

#include <gtest/gtest.h>

#include "engine/telemetry/telemetry_record.h"
#include "game/content/decks/deck_data.h"
#include "tests/platform/game_fixture.h"
#include "tests/support/log_capture.h"

// The menus' deck icon is above this layer; the tests need only one that
// names its deck.
namespace Charadix {
class UIDeckIcon : public Engine::Behaviour {
  public:
    std::shared_ptr<DeckData> deck;
};
}  // namespace Charadix

namespace PlatformTests {
namespace {

using Charadix::AnalyticsHandler;
using Charadix::DeckEvent;
using Charadix::GameplayEvent;
using Engine::Telemetry::AnalyticsEvent;

// Only the id is set. The events are expected to carry its last part: "net.charadix.Deck.Animals"
// is reported as deckName=Animals.
std::shared_ptr<Charadix::DeckData> Deck(const std::string& id) {
    auto config = std::make_shared<Charadix::DeckConfig>();
    config->deckId = id;
    return std::make_shared<Charadix::DeckData>(config);
}

class AnalyticsHandlerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        animals = Deck("net.charadix.Deck.Animals");
        // This number is what the tests expect back as deckVersion=4.
        gameData.contentList.SetVersion(animals->deckId(), 4);
        analyticsHandler->Init(gameData, dispatcher);
    }
    // Lets a test pass a temporary event; the named parameter is an lvalue, which is how it goes
    // on to the dispatcher.
    void Dispatch(Tavrix::Event&& event) { dispatcher.Dispatch(event); }
    void PlayDeck(std::shared_ptr<Charadix::DeckData> deck) {
        Dispatch(DeckEvent(DeckEvent::PLAY_DECK, std::move(deck)));
    }
    // The parameters of the last event sent, as texts, in order.
    std::vector<std::string> LastSent(const char* expectedName) {
        const auto sent = analytics->Sent();
        // With nothing sent, back() would be undefined, and this text makes the comparison fail
        // with a readable reason.
        if (sent.empty()) return {"nothing sent"};
        const AnalyticsEvent& event = sent.back().event;
        std::vector<std::string> texts{event.name()};
        EXPECT_EQ(event.name(), expectedName);
        for (const auto& [name, value] : event.parameters()) {
            std::string text;
            // A value holds one type at a time, so at most one of these lines applies: the integer
            // 4 named deckVersion becomes "deckVersion=4". A value of another type would leave the
            // text after the sign empty.
            if (const auto* s = std::get_if<std::string>(&value)) text = *s;
            if (const auto* b = std::get_if<bool>(&value)) text = *b ? "true" : "false";
            if (const auto* i = std::get_if<std::int64_t>(&value)) text = std::to_string(*i);
            texts.push_back(name + "=" + text);
        }
        return texts;
    }
    std::shared_ptr<Charadix::DeckData> animals;
};

TEST_F(AnalyticsHandlerTest, OnlyEverySixthFailedDownloadIsReported) {
    // Five failures are only counted. The sixth sends one event and sets the count back to 0, so
    // the next report takes six more.
    for (int i = 1; i <= 5; ++i) Named(Charadix::InitEvent::DOWNLOAD_FAILED);
    EXPECT_TRUE(analytics->Sent().empty());
    EXPECT_EQ(analyticsHandler->numDownloadsFailed(), 5);
    Named(Charadix::InitEvent::DOWNLOAD_FAILED);
    // The event has no parameters, so its name is the only text.
    EXPECT_EQ(LastSent("downloadFailed"), std::vector<std::string>{"downloadFailed"});
    EXPECT_EQ(analyticsHandler->numDownloadsFailed(), 0);
    for (int i = 1; i <= 6; ++i) Named(Charadix::InitEvent::DOWNLOAD_FAILED);
    EXPECT_EQ(analytics->Sent().size(), 2u) << "the 12th is the second report";
}

TEST_F(AnalyticsHandlerTest, APlayedDeckStartsWithItsNameLanguageAndVersion) {
    // The locale is selected before the deck is played, because the event takes its language from
    // the selection at that moment.
    LocalizationSettings::SetSelectedLocale(locales["fr-FR"]);
    PlayDeck(animals);
    EXPECT_EQ(LastSent("startDeck"),
              (std::vector<std::string>{"startDeck", "isReplay=false", "deckName=Animals",
                                        "deckLanguage=fr-FR", "deckVersion=4"}));
    LocalizationSettings::SetSelectedLocale(nullptr);
    PlayDeck(Deck("net.charadix.Deck.Unlisted"));
    EXPECT_EQ(LastSent("startDeck"),
              (std::vector<std::string>{"startDeck", "isReplay=false", "deckName=Unlisted",
                                        "deckLanguage=en", "deckVersion=0"}))
        << "no locale reads as en; a deck the version list lacks is version 0";
}

TEST_F(AnalyticsHandlerTest, RestartsAndCardsCarryTheDeckAndLanguageOfTheLastPlay) {
    LocalizationSettings::SetSelectedLocale(locales["de-DE"]);
    PlayDeck(animals);
    // The switch to Spanish comes after the play and must not show: the restart and the cards
    // below still report de-DE, the language held from the play.
    LocalizationSettings::SetSelectedLocale(locales["es"]);
    // The event carries false and isReplay=true is still expected, so that parameter is no copy of
    // the payload.
    Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, false));
    EXPECT_EQ(LastSent("startDeck"),
              (std::vector<std::string>{"startDeck", "isReplay=true", "deckName=Animals",
                                        "deckLanguage=de-DE", "deckVersion=4"}));

    struct Case {
        const char* name;
        const char* success;
    };
    // Both events end a card and differ in the success value alone. The card's id is sent, while
    // its text "Giraffe" is in none of the expected parameters.
    for (const Case c : {Case{GameplayEvent::PASSWORD_CORRECT, "success=true"},
                         Case{GameplayEvent::PASSWORD_PASSED, "success=false"}}) {
        Dispatch(GameplayEvent(c.name, Charadix::CardTextData("card-17", "Giraffe")));
        EXPECT_EQ(LastSent("cardCompleted"),
                  (std::vector<std::string>{"cardCompleted", "cardID=card-17", c.success,
                                            "deckName=Animals", "deckLanguage=de-DE",
                                            "deckVersion=4"}))
            << c.name;
    }
}

TEST_F(AnalyticsHandlerTest, APlayedIconsDeckComesFromWhoeverKnowsTheIcon) {
    auto* icon = Engine::SceneObject::Create("Icon")->AddComponent<Charadix::UIDeckIcon>();
    icon->deck = animals;
    // The handler asks this function for the deck of an icon, so it needs to know nothing of the
    // icon's own fields.
    analyticsHandler->deckOfIcon = [](Charadix::UIDeckIcon& played) { return played.deck; };
    Dispatch(DeckEvent(DeckEvent::PLAY_DECK, Engine::Ref<Charadix::UIDeckIcon>(icon)));
    EXPECT_EQ(analyticsHandler->currentDeckData(), animals);
    // Index 0 is the event's name and 1 is isReplay, so the deck's name stands at 2.
    EXPECT_EQ(LastSent("startDeck")[2], "deckName=Animals");
}

TEST_F(AnalyticsHandlerTest, AcceptedPushNotificationsOnlyWarn) {
    TestSupport::LogCapture log;
    Named(Charadix::UIEvent::PUSH_NOTIFICATIONS_ACCEPTED);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Push notifications should be on by default for Android - How did we "
                             "get here?"));
    EXPECT_TRUE(analytics->Sent().empty());
}

TEST_F(AnalyticsHandlerTest, AProfileChangeRestartsTheServiceUnderTheNewProfile) {
    // The service runs before the change, so that the handler has something to restart.
    analytics->Start("BootupCheck");
    // The first value is the profile now in use and the second the one before it, so the next
    // call, with the first one empty, means that nobody is left.
    analyticsHandler->ChangeProfile({Profile("P1"), std::nullopt});
    EXPECT_EQ(analytics->userPseudonym(), Engine::Telemetry::Pseudonym("P1"));
    EXPECT_EQ(analytics->pushRegistrations(), 1);
    analyticsHandler->ChangeProfile({std::nullopt, Profile("P1")});
    EXPECT_FALSE(analytics->hasStarted()) << "no current profile: stopped and left so";
    // Stopping a service that is already stopped must leave it stopped.
    analyticsHandler->StopCollecting();
    EXPECT_FALSE(analytics->hasStarted());
}

TEST_F(AnalyticsHandlerTest, TheFirstFrameSettlesTheConsentQuestion) {
    for (bool required : {false, true}) {
        // Each round gets a service of its own, so the answer recorded in one cannot pass for the
        // other's.
        auto service = std::make_shared<Engine::Telemetry::RecordingAnalyticsService>();
        service->SetPiplConsentRequiredAnswer(required);
        Engine::Telemetry::Analytics::SetService(service);
        Engine::SceneObject::Create("Analytics")->AddComponent<AnalyticsHandler>();
        Frame();
        EXPECT_EQ(service->logLevel(), Engine::Telemetry::AnalyticsLogLevel::Debug);
        // When consent is required, the handler is expected to answer with false for both values;
        // otherwise it must give no answer at all.
        if (required)
            EXPECT_EQ(service->piplConsents(), std::make_pair(false, false));
        else
            EXPECT_FALSE(service->piplConsents());
    }
}

TEST_F(AnalyticsHandlerTest, ADestroyedHandlerListensNoMoreAndOneNeverInitialisedLeavesQuietly) {
    Engine::Object::DestroyImmediate(analyticsHandler->sceneObject());
    PlayDeck(animals);
    // Six failures are enough for one report, so a listener left behind would show up as a sent
    // event.
    for (int i = 0; i < 6; ++i) Named(Charadix::InitEvent::DOWNLOAD_FAILED);
    EXPECT_TRUE(analytics->Sent().empty());

    // This handler never saw Init, so its destruction has to cope without a dispatcher to leave.
    auto* idle = Engine::SceneObject::Create("Idle")->AddComponent<AnalyticsHandler>();
    Engine::Object::DestroyImmediate(idle->sceneObject());
}

}  // namespace
}  // namespace PlatformTests
