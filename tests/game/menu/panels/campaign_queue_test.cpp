// The campaign popup queue: popups wait for their images, those whose deck
// buttons name decks the catalogue lacks (or that open a bundle, or whose
// images failed) are dropped, the first ready valid one is shown on the
// check, and a choice raises its link before the choice event and shows
// the next at once. Real promotion popups over the loopback image server.

#include <gtest/gtest.h>

#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/menu/panels/beckon_popup_manager.h"
#include "game/menu/panels/menu_panels.h"
#include "tests/game/ui/panel_fixture.h"
#include "tests/game/ui/popups/promotion_fixture.h"

namespace PromotionTests {
namespace {

using Charadix::BeckonPopupManager;
using Charadix::UIEvent;

// Feeds campaign messages to the real popup queue and follows each one from waiting, through
// validation, to the popup on screen. The fixture registers a catalogue of two decks, the popup
// manager and the factory, then builds the queue and logs four kinds of event in one list. Tests
// add popups through Queue, which waits until the popup is ready, or straight through AddPopup
// when the waiting itself is under test. Check then makes the queue look at its head, and Shown
// reads the result from the manager.
class CampaignQueue : public PromotionFixture {
  protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        // These two are the whole catalogue: ".Animals" and ".Movies" can be found, while
        // ".Dinosaurs" or ".Nowhere" cannot.
        for (const char* shortId : {"Animals", "Movies"}) {
            auto config = std::make_shared<Charadix::DeckConfig>();
            config->deckId = std::string("net.charadix.Deck.") + shortId;
            gameData.AddData(std::make_shared<Charadix::DeckData>(config));
        }
        // gameData is a member passed by address, so TearDown must unregister it before the
        // fixture is destroyed.
        components.Register(&gameData);
        components.Register(manager);
        components.Register(factory);
        queue = Charadix::MenuPanels::BuildCampaignPopupQueue(nullptr, provider);
        // One log for all four kinds keeps their relative order, which the test of a choice
        // compares.
        events.Listen(dispatcher, {UIEvent::BECKON_POPUP_SHOWN, UIEvent::BECKON_POPUP_OPTION_CHOSEN,
                                   UIEvent::PROMO_ASSETS_READY, Charadix::DeepLinkActionEvent::EXECUTE_ACTION});
    }
    void TearDown() override {
        // Downloads of images nobody serves retry before they fail and let
        // go of their entries: they end before the fixture does.
        RunFor(30.f, 0.25f);
        events.Stop();
        components.Unregister(&gameData);
        components.Unregister(manager);
        components.Unregister(factory);
        PromotionFixture::TearDown();
    }
    // Queues a message whose images are served, and waits for them.
    Charadix::PromotionPopup* Queue(const std::string& name, const std::vector<std::string>& actions,
                                    bool serve = true) {
        if (serve) ServeImages(name);
        queue->AddPopup(Message(name, actions));
        // AddPopup appends, so the back is the popup just made. The queue keeps it; the caller
        // only borrows the pointer.
        Charadix::PromotionPopup* popup = queue->popupQueue().back().get();
        EXPECT_TRUE(RunUntil([popup] { return !popup || popup->isReady; }));
        return popup;
    }
    // Tests read the outcome right after this call without running a frame, so the queue has to
    // act within Dispatch.
    void Check() { dispatcher.Dispatch(std::make_shared<UIEvent>(UIEvent::CHECK_PROMO_POPUP)); }
    // Gives an empty string both when nothing is shown and when the current popup is not a
    // promotion.
    std::string Shown() const {
        auto* current = dynamic_cast<Charadix::PromotionPopup*>(manager->CurrentPopup());
        return current ? current->popupName : std::string();
    }

    Charadix::GameData gameData;
    BeckonPopupManager* queue = nullptr;
    PanelTests::EventLog events;
};

TEST_F(CampaignQueue, AnEmptyQueueShowsNothingAndKeepsListening) {
    Check();
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    // A check that finds nothing must not use up the listening, or popups queued later would not
    // be heard; only showing one ends it.
    EXPECT_TRUE(queue->listening());
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(CampaignQueue, DeckButtonsAreCheckedAgainstTheCatalogue) {
    struct Case {
        const char* action;
        bool valid;
    };
    // The leading dot counts: ".Movies" passes where "Movies" fails. A bundle link fails, while a
    // web link or an empty action names no deck and passes.
    const Case cases[] = {
        {"charadix://action/open-deck/.Animals", true},
        {"charadix://action/open-deck/.Dinosaurs", false},
        {"charadix://action/scroll-to-deck/.Movies", true},
        {"charadix://action/scroll-to-deck/.Nowhere", false},
        {"charadix://action/scroll-to-deck/Movies", false},
        {"charadix://action/open-bundle/.Starter", false},
        {"https://www.charadix.org/news", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The link sits in the second action behind an empty first one, so a validation that read
        // only the first would let the bad links through.
        queue->AddPopup(Message("v", {"", c.action}));
        Charadix::PromotionPopup* popup = queue->popupQueue().back().get();
        // Validation is asked directly, with no check sent and no images served, so the verdict
        // does not depend on readiness.
        EXPECT_EQ(queue->ValidatePopup(popup), c.valid);
        popup->Discard();
    }
}

TEST_F(CampaignQueue, AnInvalidHeadIsDroppedAndTheNextShownInTheSameCheck) {
    // Queue has waited for both popups, so the missing deck is the only reason left for passing
    // over the first.
    Queue("unknown", {"", "charadix://action/open-deck/.Dinosaurs"});
    Queue("known", {"", "charadix://action/scroll-to-deck/.Animals"});
    Check();
    EXPECT_EQ(Shown(), "known");
    EXPECT_TRUE(queue->popupQueue().empty());
    EXPECT_FALSE(queue->listening()) << "after one popup, the check is no longer heard";
    ASSERT_EQ(engagement->Reports().size(), 1u) << "the dropped one is not reported";
    EXPECT_EQ(engagement->Reports()[0].message, "known");
    EXPECT_EQ(events.Count(UIEvent::BECKON_POPUP_SHOWN), 1);
}

TEST_F(CampaignQueue, ANotReadyHeadHoldsTheQueueUntilItsImagesCome) {
    ServeImages("slow");
    ServeImages("second");
    // Added directly because Queue would wait for the images, and the state before they arrive is
    // what matters here.
    queue->AddPopup(Message("slow", {"", "", ""}));
    queue->AddPopup(Message("second", {"", "", ""}));
    Check();
    EXPECT_EQ(manager->CurrentPopup(), nullptr) << "the images are still on their way";
    EXPECT_TRUE(queue->listening());
    EXPECT_EQ(events.Count(UIEvent::PROMO_ASSETS_READY), 0);
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& p : queue->popupQueue())
            if (!p || !p->isReady) return false;
        return true;
    }));
    // One ready event for each popup: none at the first check, two once both have their images.
    EXPECT_EQ(events.Count(UIEvent::PROMO_ASSETS_READY), 2);
    Check();
    EXPECT_EQ(Shown(), "slow");
}

TEST_F(CampaignQueue, APopupWhoseImagesFailedMakesWayForTheNext) {
    // No images served for the first: its loads fail.
    queue->AddPopup(Message("broken", {"", "", ""}));
    Charadix::PromotionPopup* broken = queue->popupQueue().back().get();
    // The reference turns false when the object is destroyed, so the test can ask about it later
    // without touching the raw pointer, which may dangle by then.
    Engine::Ref<Engine::SceneObject> brokenObject(broken->sceneObject());
    Queue("fine", {"", "", ""});
    // Queue waited only for "fine"; the failed popup leaves in its own time, once its loads give
    // up.
    ASSERT_TRUE(RunUntil([&] { return queue->popupQueue().size() == 1; }));
    Frame();
    EXPECT_FALSE(brokenObject) << "dropped and destroyed";
    // At least one, for "fine"; whether the failed popup raises one too is left open.
    EXPECT_GE(events.Count(UIEvent::PROMO_ASSETS_READY), 1);
    Check();
    EXPECT_EQ(Shown(), "fine");
}

TEST_F(CampaignQueue, AChoiceRaisesTheLinkBeforeTheChoiceAndShowsTheNextAtOnce) {
    Charadix::PromotionPopup* first = Queue("first", {"charadix://action/open-deck/.Animals", "", ""});
    Queue("second", {"", "", ""});
    Check();
    ASSERT_EQ(Shown(), "first");
    Settle();
    // Clears the first popup's own shown event, so the list below holds only what the click
    // causes.
    events.entries.clear();
    first->OnBackgroundClicked();
    // No frame runs between the click and the comparison, so all three events, the next popup's
    // showing included, must come from within the click.
    const std::vector<PanelTests::EventLog::Entry> expected = {
        {Charadix::DeepLinkActionEvent::EXECUTE_ACTION, "charadix://action/open-deck/.Animals"},
        {UIEvent::BECKON_POPUP_OPTION_CHOSEN, "first"},
        {UIEvent::BECKON_POPUP_SHOWN, "second"},
    };
    EXPECT_EQ(events.entries, expected);
    Settle();
    EXPECT_EQ(Shown(), "second");

    // A dismissal on the second: the choice event alone, with its name.
    events.entries.clear();
    dynamic_cast<Charadix::PromotionPopup*>(manager->CurrentPopup())->OnCancel();
    // The second popup has no links and nothing waits behind it, so neither a link event nor a
    // shown event may join the choice.
    const std::vector<PanelTests::EventLog::Entry> dismissed = {{UIEvent::BECKON_POPUP_OPTION_CHOSEN, "second"}};
    EXPECT_EQ(events.entries, dismissed);
}

TEST_F(CampaignQueue, TheListenerQueuesTriggeredMessagesOfLiveCampaignsOnly) {
    queue->AttachListener();
    ServeImages("live");
    // Trigger returns true for the deleted campaign as well, so the queue's size, not the result,
    // tells whether a message was taken.
    EXPECT_TRUE(engagement->Trigger(Message("gone", {"", "", ""}, Engine::Telemetry::CampaignStatus::Deleted)));
    EXPECT_TRUE(queue->popupQueue().empty());
    EXPECT_TRUE(engagement->Trigger(Message("live", {"", "", ""})));
    ASSERT_EQ(queue->popupQueue().size(), 1u);
    EXPECT_EQ(queue->popupQueue()[0]->popupName, "live");
}

}  // namespace
}  // namespace PromotionTests
