/*
 * Drives the deep link manager from its two entrances and records what comes out. In-app links
 * arrive as EXECUTE_ACTION events and run without waiting for the menu; system links come through
 * Deliver or SetLaunchLink, pass a stricter check and are held until the menu has been shown and
 * is not busy. Results are read from the action events in seen, the web addresses in Opened() and
 * the log. The tests call Make themselves, so that a launch link can be set before the manager
 * exists.
 */
#include "game/flow/deeplinks/deep_link_action_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/os/deep_links.h"
#include "engine/system/application.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/main_menu_busy.h"
#include "game/content/events/game_events.h"
#include "game/flow/deeplinks/deep_link_grammar.h"
#include "tests/support/log_capture.h"

namespace {

using Charadix::DeepLinkActionEvent;
using Charadix::DeepLinkActionManager;
using Charadix::DeckEvent;
using Charadix::UIEvent;

// A static list, because the opener is a plain function with no fixture to write to. It outlives
// each test, so SetUp has to clear it.
std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}
void RecordOpened(const std::string& url) { Opened().push_back(url); }

// Registered in the fixture's registry, where the manager can find it and ask whether the menu is
// busy; tests flip the flag by hand.
struct FakeMenu : Engine::SystemObject, Charadix::IMainMenuBusy {
    bool busy = false;
    bool IsBusy() const override { return busy; }
};

// What reached the menu: each action's name and parameter ("-" for none).
struct Seen {
    std::string name, parameter;
    bool operator==(const Seen&) const = default;
};
// Lets a failed comparison print the events as text, such as OPEN_DECK(b).
std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.name << "(" << s.parameter << ")"; }

class DeepLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::ProductIdentity identity;
        identity.urlScheme = "charadix";
        Engine::Application::SetProductIdentity(identity);
        Engine::Application::SetUrlOpener(&RecordOpened);
        Opened().clear();
        registry.Register(&menu);
        // One listener serves all five action events. EXECUTE_ACTION is not among them, so a
        // request is not recorded, only the action it leads to.
        for (const char* name : {DeepLinkActionEvent::OPEN_BUNDLE, DeepLinkActionEvent::OPEN_DECK,
                                 DeepLinkActionEvent::SCROLL_TO_DECK, DeepLinkActionEvent::SCROLL_TO_STORE,
                                 DeepLinkActionEvent::SCROLL_TO_SECTION})
            dispatcher.Register(name, listener, 0);
    }
    void TearDown() override {
        // Goes first, so that the manager is gone before the process-wide opener, links and
        // identity are reset.
        manager.reset();
        Engine::Application::SetUrlOpener(nullptr);
        Engine::DeepLinks::ResetForTests();
        Engine::Application::ResetForTests();
    }
    // With false the manager gets a null dispatcher, while the fixture's own dispatcher and its
    // listeners stay in place.
    void Make(bool withDispatcher = true) {
        manager = std::make_unique<DeepLinkActionManager>(withDispatcher ? &dispatcher : nullptr, registry);
    }
    // The in-app entrance: the link travels as the event's parameter, exactly as written.
    void Execute(const std::string& link) {
        dispatcher.Dispatch(std::make_shared<DeepLinkActionEvent>(DeepLinkActionEvent::EXECUTE_ACTION, link));
    }
    void Raise(const char* name) { dispatcher.Dispatch(std::make_shared<UIEvent>(name)); }

    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents registry;
    FakeMenu menu;
    std::vector<Seen> seen;
    Tavrix::EventListener listener{[this](Tavrix::Event& e) {
        auto* link = dynamic_cast<DeepLinkActionEvent*>(&e);
        ASSERT_NE(link, nullptr);
        // Each action event that reaches the menu must be one that a listener could cancel.
        EXPECT_TRUE(link->cancelable());
        seen.push_back({e.name(), link->parameter.empty() ? "-" : link->parameter});
    }};
    // Declared after the dispatcher and the registry, so it is also destroyed before them; the
    // manager is built on both.
    std::unique_ptr<DeepLinkActionManager> manager;
    TestSupport::LogCapture log;
};

TEST_F(DeepLinks, EachRowOfTheGrammarReachesItsEvent) {
    struct Case {
        std::string link;
        std::vector<Seen> expected;
        std::vector<std::string> opened;
        // Whether the "Unknown promo action" error must appear. The http link opens nothing, yet
        // does not count as unknown.
        bool unknown;
    };
    const std::vector<Case> cases = {
        {"charadix://action/open-bundle/b1", {{"OPEN_BUNDLE", "b1"}}, {}, false},
        {"charadix://action/open-deck/deck.42", {{"OPEN_DECK", "deck.42"}}, {}, false},
        {"charadix://action/scroll-to-deck/d-7", {{"SCROLL_TO_DECK", "d-7"}}, {}, false},
        {"charadix://action/scroll-to-store", {{"SCROLL_TO_STORE", "-"}}, {}, false},
        // No "/" after the prefix: the rest is ignored.
        {"charadix://action/scroll-to-storefront/x", {{"SCROLL_TO_STORE", "-"}}, {}, false},
        {"charadix://action/open-store-section/s 1", {{"SCROLL_TO_SECTION", "s 1"}}, {}, false},
        // Taken unchanged: no decoding, no trimming, the "?" kept in-app.
        {"charadix://action/open-deck/ a%20b?x=1", {{"OPEN_DECK", " a%20b?x=1"}}, {}, false},
        {"https://example.com/a?b", {}, {"https://example.com/a?b"}, false},
        // In-app web links open over https only.
        {"http://example.com/", {}, {}, false},
        {"HTTPS://example.com/", {}, {}, true},
        {"Charadix://action/open-deck/x", {}, {}, true},
        {"charadix://action/open-deck", {}, {}, true},
        {"file:///etc/passwd", {}, {}, true},
        {"javascript:alert(1)", {}, {}, true},
        {"", {}, {}, true},
    };
    // No showing of the menu is raised in this test: in-app links have to run without one.
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // One manager serves all the cases, so the three records are emptied before each.
        seen.clear();
        Opened().clear();
        log.Clear();
        Execute(c.link);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(log.Contains(Engine::LogType::Error, "Unknown promo action"), c.unknown);
        // The link is logged whatever becomes of it, even when it is unknown or empty.
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, "deep link active with: " + c.link));
    }
}

TEST_F(DeepLinks, LaunchLinkWaitsForTheMenuAndTheLastSystemLinkWins) {
    // Set before Make, because the manager picks up the launch link when it is built.
    ASSERT_TRUE(Engine::DeepLinks::SetLaunchLink("charadix://action/open-deck/first"));
    Make();
    EXPECT_EQ(manager->deferredLink(), "charadix://action/open-deck/first");
    // There is room for one waiting link, so this one replaces the launch link and "first" is
    // never run.
    Engine::DeepLinks::Deliver("charadix://action/open-deck/second");
    EXPECT_TRUE(seen.empty());
    Raise(UIEvent::SHOW_MAINMENU);
    EXPECT_EQ(seen, (std::vector<Seen>{{"OPEN_DECK", "second"}}));
    // Running the link also empties the place where it waited.
    EXPECT_FALSE(manager->deferredLink());
    // Heard once only: a second showing runs nothing again.
    Raise(UIEvent::SHOW_MAINMENU);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DeepLinks, SystemLinksTurnTheQueryMarkIntoASlashWhileRunning) {
    Make();
    Raise(UIEvent::SHOW_MAINMENU);
    // The same text through both entrances: the system link reaches the menu as "d1/src=mail&x=2",
    // the in-app link as "d1?src=mail&x=2". Neither is deferred, as the menu has been shown.
    Engine::DeepLinks::Deliver("charadix://action/open-deck/d1?src=mail&x=2");
    Execute("charadix://action/open-deck/d1?src=mail&x=2");
    EXPECT_EQ(seen, (std::vector<Seen>{{"OPEN_DECK", "d1/src=mail&x=2"}, {"OPEN_DECK", "d1?src=mail&x=2"}}));
}

TEST_F(DeepLinks, BusyMenuDefersTheLinkUntilItIsShownAgain) {
    Make();
    Raise(UIEvent::SHOW_MAINMENU);
    // The menu was shown earlier, so being busy is now the only thing that holds a link back.
    menu.busy = true;
    Engine::DeepLinks::Deliver("charadix://action/open-deck/a");
    // Takes the place of "a", so only "b" is left to run.
    Engine::DeepLinks::Deliver("charadix://action/open-deck/b");
    EXPECT_TRUE(seen.empty());
    // Shown while still busy (another reason holds it): deferred again, not lost.
    Raise(UIEvent::MAINMENU_SHOWN);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(manager->deferredLink(), "charadix://action/open-deck/b");
    menu.busy = false;
    Raise(UIEvent::MAINMENU_SHOWN);
    EXPECT_EQ(seen, (std::vector<Seen>{{"OPEN_DECK", "b"}}));
    // A further showing finds nothing waiting, so "b" is not run twice.
    Raise(UIEvent::MAINMENU_SHOWN);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DeepLinks, LockedSelectionIgnoresEveryActionAndKeepsNothing) {
    Make();
    Raise(UIEvent::SHOW_MAINMENU);
    // An empty icon reference will do: the name of the event is what locks the selection.
    dispatcher.Dispatch(std::make_shared<DeckEvent>(DeckEvent::LOCK_SELECTION, Engine::Ref<Charadix::UIDeckIcon>()));
    EXPECT_TRUE(manager->selectionLocked());
    Execute("https://example.com/");
    Execute("charadix://action/open-deck/x");
    Engine::DeepLinks::Deliver("charadix://action/open-bundle/y");
    // Unlocking would be the moment to run a link that had been kept. Nothing follows, which shows
    // that links met while locked are dropped and not deferred.
    dispatcher.Dispatch(std::make_shared<DeckEvent>(DeckEvent::UNLOCK_SELECTION, Engine::Ref<Charadix::UIDeckIcon>()));
    EXPECT_FALSE(manager->selectionLocked());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Opened().empty());
    Execute("charadix://action/scroll-to-store");
    EXPECT_EQ(seen, (std::vector<Seen>{{"SCROLL_TO_STORE", "-"}}));
}

TEST_F(DeepLinks, WithoutADispatcherLinksAreHeldAndNeverRun) {
    Make(false);
    Engine::DeepLinks::Deliver("charadix://action/open-deck/x");
    // Raised on the fixture's dispatcher, which this manager was not given, so it never learns
    // that the menu is there.
    Raise(UIEvent::SHOW_MAINMENU);
    EXPECT_FALSE(manager->isLive());
    EXPECT_EQ(manager->deferredLink(), "charadix://action/open-deck/x");
    EXPECT_TRUE(seen.empty());
}

TEST_F(DeepLinks, CleanStopsTheActions) {
    Make();
    // The manager still exists after Clean, but the request raised below must no longer be heard.
    manager->Clean();
    Execute("charadix://action/open-deck/x");
    EXPECT_TRUE(seen.empty());
}

TEST_F(DeepLinks, HostileSystemLinksOpenNothing) {
    // The lengths 129 and 257 each go one past what the longest accepted link further down uses:
    // 128 characters of identifier and 256 after the "?". The https address is here too, since a
    // web link that opens in-app is refused from the system.
    const std::vector<std::string> hostile = {
        "charadix://action/open-deck/../../x",
        "charadix://action/open-deck/a/b",
        "charadix://action/open-deck/",
        "charadix://action/open-deck/?x",
        "charadix://action/open-deck/a?b?c",
        "charadix://action/open-deck/a?b/c",
        "charadix://action/open-bundle/a b",
        "charadix://action/open-deck/x\nhttps://evil.example/",
        "charadix://action/open-deck/x\r",
        "charadix://action/open-deck/\xc3\xa9t\xe9",
        "charadix://action/open-deck/\xff\xfe",
        "charadix://action/open-deck/" + std::string(10000, 'a'),
        "charadix://action/open-deck/" + std::string(129, 'a'),
        "charadix://action/open-deck/a?" + std::string(257, 'b'),
        "CHARADIX://action/open-deck/x",
        "charadix://other/open-deck/x",
        "javascript:alert(document.cookie)",
        "file:///etc/passwd",
        "https://example.com/",
        "http://127.0.0.1/",
    };
    Make();
    Raise(UIEvent::SHOW_MAINMENU);
    for (const std::string& link : hostile) {
        // Printed through gtest's own printer, which escapes line breaks and raw bytes and so
        // keeps the trace readable.
        SCOPED_TRACE(testing::PrintToString(link));
        Engine::DeepLinks::Deliver(link);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(Opened().empty());
        // Refused outright and not put aside, so a later showing of the menu cannot run it.
        EXPECT_FALSE(manager->deferredLink());
    }
    // The same refusal holds for the launch link and for the early phase.
    Engine::DeepLinks::ResetForTests();
    // The old manager has already seen the menu. A new one is needed to meet a launch link and to
    // be in the phase before the first showing.
    manager.reset();
    Engine::DeepLinks::SetLaunchLink("charadix://action/open-deck/../../x");
    Make();
    EXPECT_FALSE(manager->deferredLink());
    // A longest accepted link still passes.
    const std::string longest = "charadix://action/open-deck/" + std::string(128, 'a') + "?" + std::string(256, 'b');
    // The menu has not been shown to this manager, so the link stays held and can be compared
    // whole. Its "?" is still there: it becomes a slash only when the link is run.
    Engine::DeepLinks::Deliver(longest);
    EXPECT_EQ(manager->deferredLink(), longest);
}

// Tests the check on its own, without a manager. Passing it does not mean the action is known:
// "something-else" is accepted here, while an empty section name is not. What follows
// scroll-to-store does not matter, as that action takes no parameter.
TEST(DeepLinkGrammar, SystemLinksOfTheFiveActions) {
    struct Case {
        const char* link;
        bool accepted;
    };
    const Case cases[] = {
        {"charadix://action/open-bundle/b_1", true},
        {"charadix://action/open-deck/d.2?utm=x&y=%20", true},
        {"charadix://action/scroll-to-deck/D-3", true},
        {"charadix://action/scroll-to-store", true},
        {"charadix://action/scroll-to-store/anything?at=all", true},
        {"charadix://action/open-store-section/new", true},
        {"charadix://action/something-else", true},
        {"charadix://action/", true},
        // Once its "?" became "/", this would open a deck past the identifier's check.
        {"charadix://action/open-deck?/x", false},
        {"charadix://action", false},
        {"charadix://action/open-store-section/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Charadix::DeepLinkGrammar::IsAcceptedSystemLink(c.link), c.accepted) << c.link;
}

}  // namespace
