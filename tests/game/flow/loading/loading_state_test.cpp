// The loading state through whole starts against the loopback content
// server: what a healthy first start loads and reports, the progress of ten
// decks, the version and privacy checks with their popups, a failed deck
// list, an offline start and its lazy queue, and the state always ending
// in a popup or at "login" however the server misbehaves.

#include "game/flow/loading/loading_state.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/content/content_sources.h"
#include "game/common/popup_list.h"
#include "game/content/config/event_config.h"
#include "game/content/config/initial_decks_config.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/deck_config.h"
#include "game/content/events/attribution_events.h"
#include "game/flow/loading/load_configs_command.h"
#include "game/flow/loading/loading_commands.h"
#include "game/ui/popups/ok_popup.h"
#include "game/ui/popups/yes_no_popup.h"
#include "tests/game/flow/loading/loading_fixture.h"

namespace LoadingTests {
namespace {

using Charadix::ContentSettings;
using Charadix::PopupList;
using Charadix::YesNoPopup;
using Engine::ContentServerFault;
namespace Sample = Charadix::SampleContent;

// Runs whole starts of the game and judges them by what can be seen from outside: dispatched
// events, popups, stored values, opened addresses and the server's request counts. A test serves a
// content tree, prepares files, faults or stored keys, makes a Launch and starts it, then runs
// frames until a condition holds. Launches of one test share the data folder and the store, so a
// later start sees what an earlier one kept. Serve comes first, since it sets the current content
// settings from which the deck list's path is built.
std::string DeckListPath() {
    return "/" + Sample::DeckListPath(ContentSettings::Current());
}
// Request paths start with a slash, while the sample's constant is relative so that it can also be
// joined to a folder.
const std::string kVersion = "/" + std::string(Sample::kVersionPath);
const std::string kCategories = "/charadix-categories/index-8.json";
// The configurations that load while the deck list is failing; the retry test expects no further
// request for them.
const char* const kIndexFiles[] = {
    "/charadix-bundles/index-7.json", "/charadix-content-items/index-4.json",
    "/charadix-special-events/index-2.json", "/charadix-weekly-specials/index-4.json",
    "/charadix-welcome-offers/index-3.json"};

// The served welcome offers with "welcome-starter" held back on a first launch.
void HoldBackOnFirstLaunch(const fs::path& site) {
    // Edits the served copy, so it has to run after Serve has made that copy and before the launch
    // starts. The build's own sample content stays untouched.
    const fs::path file = site / "charadix-welcome-offers/index-3.json";
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(std::ifstream(file));
    doc["items"]["welcome-starter"]["inactive-on-first-app-launch"] = true;
    // The reading stream was a temporary and is closed by now, so truncating the same file loses
    // nothing.
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
}

// The answer of a yes/no popup on screen, as its button gives it.
void Answer(Tavrix::Popup* popup, bool yes) {
    // Gives null both for no popup and for a popup of another type. The assertion then leaves this
    // helper only; the calling test goes on with the failure recorded.
    auto* yesNo = dynamic_cast<YesNoPopup*>(popup);
    ASSERT_NE(yesNo, nullptr);
    yesNo->ButtonAt(yes ? YesNoPopup::kYes : YesNoPopup::kNo)->Press();
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LoadingStateTest : public LoadingFixture {};

TEST_F(LoadingStateTest, AFirstStartLoadsConfigurationsThenDecksAndMovesToLogin) {
    Serve();
    HoldBackOnFirstLaunch(site());
    Launch& l = NewLaunch();
    l.Start();
    // No frame has run yet, so the state, the view and the started event checked here all come
    // from entering the state itself.
    EXPECT_EQ(l.machine.CurrentStateName(), "loading");
    ASSERT_NE(l.viewManager->currentView(), nullptr);
    EXPECT_EQ(l.viewManager->currentView()->name(), Charadix::StateViewList::INIT_LOADER);
    EXPECT_EQ(l.heard.started, 1);
    EXPECT_FALSE(l.loading->initCommands().isProcessing()) << "nothing before the network's answer";

    ASSERT_TRUE(RunUntil([&] { return l.loading->initCommands().isProcessing(); }));
    EXPECT_TRUE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    bool popupSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        // The condition is evaluated before each frame, so a popup that comes and goes between two
        // checks of the final state is still remembered.
        popupSeen |= l.Current() != nullptr;
        return l.AtLogin();
    }));
    EXPECT_FALSE(popupSeen) << "a first launch stores the privacy version without asking";

    // Any four configurations fill the configurations' tenth; eight report.
    ASSERT_GE(l.heard.progress.size(), 8u);
    // The configurations own the first tenth of the bar and four of them fill it: 0.1 / 4 = 0.025
    // each. Reports five to eight therefore stay at 0.1.
    const float firstFour[] = {0.025f, 0.05f, 0.075f, 0.1f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(l.heard.progress[i], firstFour[i], 1e-6) << i;
    for (int i = 4; i < 8; ++i) EXPECT_NEAR(l.heard.progress[i], 0.1f, 1e-6) << i;
    EXPECT_NEAR(l.heard.progress.back(), 0.9f, 1e-6);
    // The completion event carries 0.9 as well; the loading state leaves the last tenth of the bar
    // unreported.
    for (float p : l.heard.progress) EXPECT_LE(p, 0.9f + 1e-6);
    ASSERT_EQ(l.heard.complete.size(), 1u);
    EXPECT_NEAR(l.heard.complete[0], 0.9f, 1e-6);
    EXPECT_GE(l.heard.decksLoaded, 1);

    EXPECT_EQ(l.localData->GetGDPRVersion(), 1);
    EXPECT_EQ(l.gameData.contentVersion(), 1);
    auto* deckList = l.components.TryGet<Charadix::DeckConfigList>();
    ASSERT_NE(deckList, nullptr);
    int playable = 0;
    for (const auto& deck : deckList->allDecks()) {
        auto data = l.gameData.GetDeckData(deck->deckId);
        // Custom decks and decks without a download address have nothing to fetch, so no loaded
        // data is demanded of them.
        if (!deck->downloadContentsUrl.empty() && !deck->isCustomDeck()) {
            ASSERT_NE(data, nullptr) << deck->deckId;
            EXPECT_TRUE(data->isSuccessfullyLoaded) << deck->deckId;
            ++playable;
        }
    }
    // Keeps the loop above from passing on an empty or nearly empty deck list.
    EXPECT_GE(playable, 10);
    ASSERT_NE(l.gameData.initialDecksConfig, nullptr);
    EXPECT_TRUE(l.gameData.initialDecksConfig->IsMatch("net.charadix.Deck.Animals"));

    // Leaving: the sell-information choice reported once, the device as it was.
    EXPECT_EQ(l.heard.sellInfo, std::vector<std::string>{"True"});
    EXPECT_TRUE(l.localData->GetSellInfoReported());
    EXPECT_FALSE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);
    EXPECT_TRUE(attribution->isEnabled());
    // The whole list is compared, so the order counts and a further event would fail.
    EXPECT_EQ(attribution->TrackedEvents(),
              (std::vector<std::string>{Charadix::AttributionEvents::APP_LAUNCH,
                                        Charadix::AttributionEvents::INITIAL_OPEN}));

    // The records read this run's local data: the first-launch rule holds
    // the offer back, and a seen offer is kept.
    auto& offers = *l.gameData.welcomeEventConfig;
    // The map's at() throws on a missing key, so an offer absent from the served file ends the
    // test with an error rather than a null record.
    auto starter = offers.items->at("welcome-starter");
    EXPECT_FALSE(starter->IsValid());
    // The same record object changes its answer once the flag changes: validity is worked out from
    // local data on each call, not fixed when the file was read.
    l.localData->SetFirstLaunch(false);
    EXPECT_TRUE(starter->IsValid());
    auto active = offers.GetActiveItem();
    ASSERT_NE(active, nullptr);
    active->SetSeenDate();
    // MinValue is the lowest possible date, so a greater one shows that SetSeenDate on the record
    // reached this launch's local data.
    EXPECT_GT(l.localData->GetEventSeen(active->name()), Engine::DateTime::MinValue());

    // The special event's own round settings, read from its file.
    auto legends = l.gameData.eventConfig->items->at("legends-night");
    ASSERT_NE(legends->gameplayModeSettings, nullptr);
    EXPECT_FLOAT_EQ(legends->gameplayModeSettings->roundLengthSeconds(), 45);

    // The lazy queue goes on after the exit: the events' pictures and sounds.
    ASSERT_TRUE(RunUntil([&] { return !l.loading->listensForNetwork(); }));
    EXPECT_EQ(l.loading->loadPackagesDataCommand()->result, Tavrix::BaseCommand::Result::Success);
    EXPECT_NE(legends->banner, nullptr);
    EXPECT_NE(legends->jumpscareSound, nullptr);
}

TEST_F(LoadingStateTest, TheStoredSellChoiceSetsAttributionAndIsReportedOnlyOnce) {
    Serve();
    // The first row is a refusal not yet reported, which must be sent as "False"; the second is a
    // consent already reported, which must not be sent again.
    const struct {
        bool sell;
        bool reported;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sell) + std::to_string(c.reported));
        // The recorder accumulates events, so each case gets a new one, put in place before the
        // launch that will use it.
        attribution = std::make_shared<Engine::Telemetry::RecordingAttributionService>();
        Engine::Telemetry::Attribution::SetService(attribution);
        Launch& l = NewLaunch();
        // Both keys are written in each case and before Start, because the store still holds what
        // the previous case left there.
        l.localData->SetSellInfo(c.sell);
        l.localData->SetSellInfoReported(c.reported);
        l.Start();
        ASSERT_TRUE(RunUntil([&] { return l.AtLogin(); }));
        EXPECT_EQ(attribution->isEnabled(), c.sell);
        // With consent the two launch events are tracked; without it nothing may be, not even the
        // launch.
        EXPECT_EQ(attribution->TrackedEvents().size(), c.sell ? 2u : 0u);
        EXPECT_EQ(l.heard.sellInfo, c.reported
                                        ? std::vector<std::string>{}
                                        : std::vector<std::string>{c.sell ? "True" : "False"});
    }
}

// A tree of the sample's first ten word decks and nothing else; the first
// one also holds a language the game does not offer.
void TenDeckTree(const fs::path& folder) {
    Sample::Sources sources = Sample::LoadSources(CHARADIX_SOURCE_CONTENT);
    // Documents and assets are emptied so that the generated tree holds no event pictures or
    // sounds, and the decks are the only downloads that move the bar past its first tenth.
    sources.documents.clear();
    sources.assets.clear();
    std::vector<Sample::DeckSource> decks;
    for (const auto& deck : sources.decks)
        if (deck.hasZip && !deck.custom && decks.size() < 10) decks.push_back(deck);
    // A copy of an existing language under the code "de" gives the deck complete, readable data,
    // so if it is missing later, the game chose to skip it.
    Sample::DeckLanguage german = decks.front().languages.front();
    german.code = "de";
    decks.front().languages.push_back(german);
    sources.decks = decks;
    // Generated with default settings, since the server that the settings will point at does not
    // exist yet.
    const Sample::GeneratedTree tree = Sample::Generate(sources, ContentSettings{});
    for (const auto& [path, bytes] : tree.files) {
        // The tree's paths are relative and may be nested, and opening a file for writing does not
        // create its folders.
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}

TEST_F(LoadingStateTest, TenDecksCountFromTheThirdAndFillUpToNineTenths) {
    TestSupport::TempDir tree;
    TenDeckTree(tree.path());
    // Serve copies the tree into the fixture's site folder, so the server does not read from this
    // temporary one.
    Serve(tree.path());
    Launch& l = NewLaunch();
    l.Start();
    ASSERT_TRUE(RunUntil([&] { return l.AtLogin(); }));
    // An exact count: a missing report or a repeated one would shift the positions compared below.
    ASSERT_EQ(l.heard.progress.size(), 8u + 10u) << "eight configurations, then ten decks";
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(l.heard.progress[i], i < 4 ? 0.025f * float(i + 1) : 0.1f, 1e-6);
    // The first two decks leave the bar at the configurations' 0.1. From the third on each adds a
    // tenth: the third gives 0.2, the fourth 0.3, and the tenth 0.1 + 8 x 0.1 = 0.9.
    const float decks[] = {0.1f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(l.heard.progress[8 + i], decks[i], 1e-5) << "deck " << i + 1;
    EXPECT_EQ(l.heard.complete.size(), 1u);

    // The language the game does not offer was never read.
    auto first = l.gameData.GetDeckData(Sample::DeckId(ContentSettings::Current(), "Animals"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetLocalizedData("en"), nullptr);
    // The archive does hold "de", so null here means it was left out while loading, whereas "en"
    // from the same archive is present.
    EXPECT_EQ(first->GetLocalizedData("de"), nullptr);
}

TEST_F(LoadingStateTest, AnAppOlderThanTheServersMinimumStopsAtTheForcedUpdate) {
    Serve();
    // Parts compare as numbers, so 2.10.0 is newer than 2.9.5 although it sorts lower as text. An
    // app at 2.9 is older than 2.9.1, and a minimum of "2" is met by 2.9.5. A minimum that is no
    // version, "two" or empty, forces nothing.
    const struct {
        const char* app;
        const char* minimum;
        bool forced;
    } cases[] = {
        {"2.10.0", "2.9.5", false}, {"2.9.5", "2.10.0", true}, {"2.9", "2.9.1", true},
        {"2.9.5", "2", false},      {"2.9.5", "two", false},   {"2.9.5", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " against " + c.minimum);
        SetAppVersion(c.app);
        // The privacy version stays at 1 throughout, so the version check is the only one that can
        // raise a popup here.
        ServeVersions(c.minimum, 1);
        // The launcher records the opened addresses; a new one per case leaves only this case's in
        // Opened().
        launcher = std::make_shared<Engine::RecordingLauncher>();
        Engine::Process::SetLauncher(launcher);
        Launch& l = NewLaunch();
        l.Start();
        // Waits for either ending, so a wrong decision shows up in the checks below instead of as
        // a time-out.
        ASSERT_TRUE(RunUntil([&] { return l.AtLogin() || l.Current(); }));
        if (!c.forced) {
            EXPECT_TRUE(l.AtLogin());
            continue;
        }
        EXPECT_EQ(l.CurrentName(), PopupList::ForceUpdatePopup);
        // Five more game seconds in which a loading that wrongly went on behind the popup would
        // move on.
        RunFor(5);
        EXPECT_EQ(l.machine.CurrentStateName(), "loading");
        EXPECT_FALSE(l.loading->loadConfigsCommand()->initCommands.isProcessing());
        EXPECT_TRUE(l.heard.complete.empty());
        auto* popup = dynamic_cast<Charadix::OKPopup*>(l.Current());
        ASSERT_NE(popup, nullptr);
        popup->ButtonAt(0)->Press();
        Frame();
        EXPECT_EQ(Opened(), std::vector<std::string>{
                                Charadix::LinkSettings::Current().EffectiveStorePageUrl()});
        // Compares the popup object itself: pressing the button must neither close it nor replace
        // it with a new one of the same name.
        EXPECT_EQ(l.Current(), popup) << "the way to the store stays up";
    }
}

TEST_F(LoadingStateTest, ANewerPrivacyPolicyWaitsForItsAnswer) {
    Serve();
    // A minimum far below the app's version rules out the forced update, which leaves the privacy
    // version 2 as the only reason to stop.
    ServeVersions("0.0.1", 2);

    // Accepted: the version is stored and loading goes on.
    {
        Launch& l = NewLaunch();
        // A first launch would store the served version without asking, so the popup needs an
        // earlier launch and an older accepted version.
        l.localData->SetFirstLaunch(false);
        l.localData->SaveGDPRVersion(1);
        l.Start();
        ASSERT_TRUE(RunUntil([&] { return l.Current() != nullptr; }));
        EXPECT_EQ(l.CurrentName(), PopupList::GDPRUpdatePopup);
        RunFor(5);
        EXPECT_EQ(l.machine.CurrentStateName(), "loading");
        // The new version must not be stored while the question is still open.
        EXPECT_EQ(l.localData->GetGDPRVersion(), 1);
        Answer(l.Current(), true);
        ASSERT_TRUE(RunUntil([&] { return l.AtLogin(); }));
        EXPECT_EQ(l.localData->GetGDPRVersion(), 2);
        EXPECT_TRUE(Opened().empty());
    }
    // Declined: the terms open, then back to the policy or out.
    {
        Launch& l = NewLaunch();
        // The accepted run before this one left version 2 in the shared store; it is set back to 1
        // so that the question comes again.
        l.localData->SaveGDPRVersion(1);
        l.Start();
        ASSERT_TRUE(RunUntil([&] { return l.Current() != nullptr; }));
        const std::string terms = Charadix::LinkSettings::Current().termsPageUrl;
        Answer(l.Current(), false);
        Frame();
        EXPECT_EQ(Opened(), std::vector<std::string>{terms});
        // A decline raises a second popup of the same type, so the two are told apart by their
        // header texts.
        auto* declined = dynamic_cast<YesNoPopup*>(l.Current());
        ASSERT_NE(declined, nullptr) << "never a stopped loading with nothing on screen";
        EXPECT_EQ(declined->header()->text(), "Privacy policy");
        // "Yes" on the declined popup returns to the policy question, while "No" on it, further
        // down, quits.
        Answer(declined, true);
        Frame();
        auto* again = dynamic_cast<YesNoPopup*>(l.Current());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->header()->text(), "New privacy policy");
        Answer(again, false);
        Frame();
        // The launcher is the same for the whole test, so the list grows: the terms are opened
        // once for each decline.
        EXPECT_EQ(Opened(), (std::vector<std::string>{terms, terms}));
        Answer(l.Current(), false);
        Frame();
        EXPECT_TRUE(Engine::Application::QuitRequested());
        // Neither declining nor quitting stores the new version, so the next start has to ask
        // again.
        EXPECT_EQ(l.localData->GetGDPRVersion(), 1);
        EXPECT_EQ(l.machine.CurrentStateName(), "loading");
    }
}

TEST_F(LoadingStateTest, AFailedDeckListAsksAndARetryFetchesOnlyWhatDidNotLoad) {
    Serve();
    // The fault stays in force until it is cleared, so both launches below meet it.
    server().SetFault(DeckListPath(), ContentServerFault::Status(500));
    // "No" quits.
    {
        Launch& l = NewLaunch();
        l.Start();
        ASSERT_TRUE(RunUntil([&] { return l.Current() != nullptr; }));
        EXPECT_EQ(l.CurrentName(), PopupList::NoInternetPopup);
        Answer(l.Current(), false);
        EXPECT_TRUE(Engine::Application::QuitRequested());
        EXPECT_EQ(l.machine.CurrentStateName(), "loading");
    }
    // The quit request is kept by the application, not by the launch, and would carry over into
    // the next one.
    Engine::Application::ClearQuitRequest();
    // "Yes" runs the step again.
    Launch& l = NewLaunch();
    l.Start();
    ASSERT_TRUE(RunUntil([&] { return l.Current() != nullptr; }));
    EXPECT_EQ(l.CurrentName(), PopupList::NoInternetPopup);
    // What else was under way ends meanwhile; the loading waits.
    RunFor(5);
    EXPECT_EQ(l.machine.CurrentStateName(), "loading");
    EXPECT_TRUE(l.heard.complete.empty());
    server().ClearFaults();
    // Counts are reset after the other downloads have had time to end and before the answer, so
    // the numbers below belong to the retry alone.
    server().ResetCounts();
    Answer(l.Current(), true);
    ASSERT_TRUE(RunUntil([&] { return l.AtLogin(); }));
    EXPECT_GE(server().RequestCount("/status.txt", "HEAD"), 1u) << "the time";
    EXPECT_GE(server().RequestCount(kVersion), 1u);
    EXPECT_GE(server().RequestCount(kCategories), 1u);
    EXPECT_GE(server().RequestCount(DeckListPath()), 1u) << "it never loaded";
    // These had loaded during the first pass; a request for one of them would mean that the retry
    // started everything afresh.
    for (const char* index : kIndexFiles) EXPECT_EQ(server().RequestCount(index), 0u) << index;
}

TEST_F(LoadingStateTest, ALoadingPopupDueWhileAnotherIsUpWaitsItsTurn) {
    Serve();
    server().SetFault(DeckListPath(), ContentServerFault::Status(500));
    Launch& l = NewLaunch();
    auto* other = dynamic_cast<Charadix::OKPopup*>(l.factory->Create(PopupList::GenericInfoPopup));
    // Shown before the loading starts, so the popup manager is already occupied when the deck list
    // fails.
    other->Show(l.popups, nullptr);
    l.Start();
    ASSERT_TRUE(RunUntil([&] {
        // The command may not exist yet in the first frames, so it is tested before it is asked
        // for its waiting popup.
        return l.loading->loadConfigsCommand() &&
               l.loading->loadConfigsCommand()->PendingPopup(PopupList::NoInternetPopup);
    }));
    EXPECT_EQ(l.Current(), other);
    // Closing the first popup makes room; the waiting one appears without the loading having to
    // ask again.
    other->OnOK();
    Frame();
    EXPECT_EQ(l.CurrentName(), PopupList::NoInternetPopup);
}

TEST_F(LoadingStateTest, AnOfflineStartUsesWhatItKeptAndTheLazyQueueWaitsForTheNetwork) {
    Serve();
    {
        Launch& first = NewLaunch();
        first.Start();
        // Waits for the lazy queue as well as for "login", so that the first start has finished
        // its downloads before the server goes away.
        ASSERT_TRUE(
            RunUntil([&] { return first.AtLogin() && !first.loading->listensForNetwork(); }));
    }
    // Remembers the port, which lets RestartServer come back at the address the settings and the
    // launch already use.
    StopServer();
    Launch& l = NewLaunch();
    l.Start();
    ASSERT_TRUE(RunUntil([&] { return l.AtLogin(); }))
        << l.CurrentName() << " " << l.heard.progress.size() << " "
        << (l.heard.progress.empty() ? -1.f : l.heard.progress.back());
    EXPECT_EQ(Charadix::NetworkMonitor::status(), Charadix::ConnectionStatus::Disconnected);
    EXPECT_NE(l.gameData.bundleConfig, nullptr) << "the kept copy";
    EXPECT_EQ(l.heard.decksLoaded, 1);
    RunFor(5);
    EXPECT_TRUE(l.loading->listensForNetwork());
    // NotSet means that the command has reported neither success nor failure: it was held back,
    // not tried and failed.
    EXPECT_EQ(l.loading->loadPackagesDataCommand()->result, Tavrix::BaseCommand::Result::NotSet);

    RestartServer();
    // Nothing but the server has changed, so the queue must resume by noticing the network's
    // return on its own.
    ASSERT_TRUE(RunUntil([&] { return !l.loading->listensForNetwork(); }));
    EXPECT_EQ(l.loading->loadPackagesDataCommand()->result, Tavrix::BaseCommand::Result::Success);
    // The second pass's completion reaches the first pass's handlers too.
    EXPECT_EQ(l.heard.decksLoaded, 2);
}

// However the server misbehaves, loading ends within its time-outs in a
// popup or at "login".
struct Hostile {
    const char* name;
    const char* path;  // "*" for every path; "decklist" for the deck list's
    ContentServerFault fault;
};

// Joins the loading fixture with a test parameter; the body runs once for each Hostile value, each
// time with a fixture of its own.
class HostileServerTest : public LoadingFixture, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileServerTest, LoadingEndsInAPopupOrAtLogin) {
    Serve();
    const Hostile& h = GetParam();
    // The deck list's path depends on the settings that Serve has just made, while the parameters
    // are built before any test runs. The word "decklist" stands in until the path can be worked
    // out here.
    server().SetFault(std::string(h.path) == "decklist" ? DeckListPath() : h.path, h.fault);
    Launch& l = NewLaunch();
    l.Start();
    // Allows 180 game seconds instead of the usual 120, since time-outs and retries add up when
    // every request fails; RunUntil's limit of 60 seconds of wall time still holds.
    EXPECT_TRUE(RunUntil([&] { return l.AtLogin() || l.Current() != nullptr; }, 180))
        << "still loading, " << l.heard.progress.size() << " progress reports";
    if (!l.AtLogin()) {
        // Reaching "login" is accepted under any of the faults, but if a popup is what ended the
        // wait it must be this one.
        EXPECT_EQ(l.CurrentName(), PopupList::NoInternetPopup);
    }
}

// The "*" rows break the whole server, the others a single step, so that one file failing alone is
// covered too. The names become part of the test names, which GoogleTest requires to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostileServerTest,
    ::testing::Values(Hostile{"Every500", "*", ContentServerFault::Status(500)},
                      Hostile{"EveryStall", "*", ContentServerFault::Stall()},
                      Hostile{"EveryClosed", "*", ContentServerFault::Close()},
                      Hostile{"EveryTruncated", "*", ContentServerFault::Truncate(12)},
                      Hostile{"EverySlow", "*", ContentServerFault::Delay(300)},
                      Hostile{"VersionStall", "/charadix-version/version.txt",
                              ContentServerFault::Stall()},
                      Hostile{"VersionTruncated", "/charadix-version/version.txt",
                              ContentServerFault::Truncate(5)},
                      Hostile{"DeckListClosed", "decklist", ContentServerFault::Close()},
                      Hostile{"DeckListTruncated", "decklist", ContentServerFault::Truncate(40)},
                      Hostile{"BundlesMissing", "/charadix-bundles/index-7.json",
                              ContentServerFault::Status(404)},
                      Hostile{"FirstDeckZip500", "/charadix-decks/net.charadix.Deck.Animals.zip",
                              ContentServerFault::Status(500)},
                      Hostile{"FirstDeckZipStall", "/charadix-decks/net.charadix.Deck.Animals.zip",
                              ContentServerFault::Stall()}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace LoadingTests
