// The test screen's leaderboards panel (pages drawn as rows with their
// cursors, counts that do not parse, the offline platform's refusal) and
// its platform-event receiver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/vantor_event_sender.h"
#include "platform/testscreens/game_app_event_handler.h"
#include "platform/testscreens/leaderboards_panel.h"
#include "platform/testscreens/sdk_tester.h"
#include "tests/platform/platform_fixture.h"
#include "tests/platform/testscreens/scripted_sdk.h"
#include "tests/support/log_capture.h"

namespace TestScreenTests {
namespace {

using Engine::SceneObject;
using Vantor::TestScreens::GameAppEventHandler;
using Vantor::TestScreens::LeaderboardsPanel;
using Vantor::TestScreens::SdkTester;

// The parent link is made through the RectTransform, so that component has to be added before the
// object can be hung under its parent.
SceneObject* Child(SceneObject* parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<Engine::RectTransform>()->SetParent(parent->transform(), false);
    return o;
}

// The field gets its text component before it is returned, so it is complete by the time a handler
// is bound to it.
Engine::InputField* Field(SceneObject* parent, const std::string& name) {
    SceneObject* o = Child(parent, name);
    auto* text = Child(o, "Text")->AddComponent<Engine::Text>();
    auto* field = o->AddComponent<Engine::InputField>();
    field->setTextComponent(text);
    return field;
}

class LeaderboardsPanelTest : public PlatformTests::PlatformFixture {
  protected:
    // Builds in code the objects that the panel works with. They all have to exist before the
    // closing Frame(), so that the panel's first frame finds its fields, its result text and its
    // row template.
    void SetUp() override {
        PlatformFixture::SetUp();
        script = UseScriptedSdk();
        SceneObject* root = SceneObject::Create("LeaderboardsPanel");
        root->AddComponent<Engine::RectTransform>();
        panel = root->AddComponent<LeaderboardsPanel>();
        // Ties a field's change event to a method of the panel, so a changed text reaches the
        // panel by the route that typing would take.
        auto bind = [&](const char* name, void (LeaderboardsPanel::*handler)(const std::string&)) {
            Field(root, name)->onValueChanged().Add({panel, handler});
        };
        bind("submitStatNameInputField", &LeaderboardsPanel::onSubmitStatNameChanged);
        bind("submitStatValueInputField", &LeaderboardsPanel::onSubmitStatValueChanged);
        bind("GetEntriesName", &LeaderboardsPanel::onLeaderboardNameChanged);
        bind("GetEntriesCount", &LeaderboardsPanel::onLeaderboardValueChanged);
        bind("GetEntriesCursor", &LeaderboardsPanel::onCursorChanged);
        SceneObject* result = Child(root, "TextResult");
        result->AddComponent<Engine::Text>();
        panel->textResult = result;
        SceneObject* content = Child(root, "LeaderboardsPanelContent");
        SceneObject* row = Child(content, "ResultRowTemplate");
        for (const char* name : {"Name", "Rank", "Pos", "Score"}) Child(row, name)->AddComponent<Engine::Text>();
        SceneObject* cursor = Child(row, "CursorButton");
        cursor->AddComponent<Engine::Button>();
        Child(cursor, "Text")->AddComponent<Engine::Text>();
        // The template is switched off, so it does not show as a row of its own. The tests look at
        // resultRows and not at this object.
        row->SetActive(false);
        Frame();
    }
    // Index i gives position and rank i + 1 and score 1000 - i, so Entry(4, "me") stands at
    // position 5 with 996 points. Without a handle, the entry still has its player id, such as
    // "player1".
    static Vantor::LeaderboardEntry Entry(int i, std::optional<std::string> handle) {
        Vantor::LeaderboardEntry e;
        e.position = i + 1;
        e.rank = i + 1;
        e.score = 1000 - i;
        e.playerIdentity = Vantor::PlayerIdentity("player" + std::to_string(i), std::move(handle));
        return e;
    }
    // Searches from the named child downwards, so one call serves both the plain cells, which hold
    // the Text themselves, and CursorButton, whose Text sits one level lower.
    static std::string RowText(SceneObject* row, const char* child) {
        SceneObject* o = SdkTester::GetChildWithName(row, child);
        return o->GetComponentInChildren<Engine::Text>(true)->text();
    }
    static std::string Message() {
        return SceneObject::Find("TextResult")->GetComponent<Engine::Text>()->text();
    }

    std::shared_ptr<Script> script;
    LeaderboardsPanel* panel = nullptr;
};

TEST_F(LeaderboardsPanelTest, TheFieldsStartWithTheirSampleTexts) {
    // Nothing has been typed, so these values come from the panel's own start. Later tests rely on
    // them when they expect SAMPLE_STAT, SAMPLE_LEADERBOARD or 10 in a request.
    EXPECT_EQ(panel->submitStatName, "SAMPLE_STAT");
    EXPECT_EQ(panel->submitStatValue, "10");
    EXPECT_EQ(panel->leaderboardName, "SAMPLE_LEADERBOARD");
    EXPECT_EQ(panel->leaderboardValue, "10");
}

TEST_F(LeaderboardsPanelTest, APageOfThreeShowsCursorsOnItsFirstAndLastRows) {
    Vantor::LeaderboardEntryPage page;
    page.startCursor = "start-7";
    page.endCursor = "end-9";
    page.leaderboardEntries = {Entry(0, "alpha"), Entry(1, std::nullopt), Entry(2, "gamma")};
    // Starting from a default result clears anything scripted before, so the page set next is the
    // one thing that differs from the defaults.
    script->page = Vantor::LeaderboardEntriesResult{};
    script->page.page = page;
    // The scripted answer is there at once, so the rows are complete when this returns and no
    // Frame() is needed before the checks.
    panel->getTopEntries();
    EXPECT_EQ(script->journal.back(), "GetTopEntries SAMPLE_LEADERBOARD 10");
    ASSERT_EQ(panel->resultRows.size(), 3u);
    // The second entry was made without a handle, so its row falls back to the player id.
    const std::vector<std::string> names{"alpha", "player1", "gamma"};
    const std::vector<bool> cursorShown{true, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject* row = panel->resultRows[i].get();
        // Rows start at -700 and go down by 75, so the three stand at -700, -775 and -850. Floats
        // hold these values exactly, which makes the plain comparison sound.
        EXPECT_EQ(row->GetComponent<Engine::RectTransform>()->anchoredPosition().y, -75.0f * i - 700)
            << i;
        EXPECT_EQ(RowText(row, "Name"), names[i]);
        EXPECT_EQ(RowText(row, "Rank"), std::to_string(i + 1));
        EXPECT_EQ(RowText(row, "Score"), std::to_string(1000 - i));
        EXPECT_EQ(SdkTester::GetChildWithName(row, "CursorButton")->activeSelf(), cursorShown[i]) << i;
    }
    // The first row offers the page's start cursor and the last its end cursor, so paging can go
    // on from either side.
    EXPECT_EQ(RowText(panel->resultRows[0].get(), "CursorButton"), "start-7");
    EXPECT_EQ(RowText(panel->resultRows[2].get(), "CursorButton"), "end-9");
    // Its cursor goes into the cursor field, and the next page asks from it.
    SdkTester::GetChildWithName(panel->resultRows[2].get(), "CursorButton")
        ->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(panel->cursorValue, "end-9");
    panel->getMoreEntriesAfterSubmit();
    // The request is made up from the name, the parsed count, the cursor just picked and the
    // direction, in that order.
    EXPECT_EQ(script->journal.back(), "GetMoreEntries SAMPLE_LEADERBOARD 10 end-9 After");
    // A one-entry page offers its start cursor.
    script->page.page->leaderboardEntries.resize(1);
    panel->getPlayerSurroundingEntries();
    // One row is left of the former three, as a new answer replaces the old rows. That row is
    // first and last at once, and its button takes start-7 over end-9.
    ASSERT_EQ(panel->resultRows.size(), 1u);
    EXPECT_EQ(RowText(panel->resultRows[0].get(), "CursorButton"), "start-7");
}

TEST_F(LeaderboardsPanelTest, AnswersThatAreNoPage) {
    // The status is set and no page is given, so the panel has to decide by the status and show
    // its name instead of rows.
    script->page.status = Vantor::LeaderboardStatus::ErrorUnknownLeaderboard;
    panel->getTopEntries();
    EXPECT_TRUE(panel->resultRows.empty());
    EXPECT_EQ(Message(), "Error result, status: ErrorUnknownLeaderboard");
    script->info.leaderboardInfo = Vantor::LeaderboardInfo{42, "SAMPLE_LEADERBOARD"};
    panel->getInfo();
    EXPECT_EQ(Message(), "Status: Ok, Count: 42, Name: SAMPLE_LEADERBOARD");
    // A count that is no whole number is logged, and nothing is asked.
    script->journal.clear();
    TestSupport::LogCapture log;
    panel->onLeaderboardValueChanged("ten");
    panel->getTopEntries();
    panel->getMoreEntriesBeforeSubmit();
    // An empty journal proves that the count is parsed before the SDK is called, in both methods.
    EXPECT_TRUE(script->journal.empty());
    // One line for each of the two requests. Entering "ten" logs nothing by itself, as the value
    // is checked when it is used.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "Invalid leaderboard count value ten"), 2u);
    // A fraction is refused as well, since the stat value has to be a whole number. This refusal
    // is shown in the result text, while the count's went to the log.
    panel->onSubmitStatValueChanged("1.5");
    panel->onSubmitStat();
    EXPECT_EQ(Message(), "Invalid stat value 1.5");
}

TEST_F(LeaderboardsPanelTest, StatAnswersAndTheCurrentPlayersEntry) {
    panel->onSubmitStat();
    EXPECT_EQ(script->journal.back(), "SubmitStat SAMPLE_STAT 10");
    // onSubmitStat() shows no status, just the news that the stat was sent. The variant with an
    // answer is onSubmitStatNow(), tested below.
    EXPECT_EQ(Message(), "Stat fired and forgotten!");

    using Vantor::SerializableStatModels::SerializedAggregatedStat;
    using Vantor::SerializableStatModels::SerializedStatItem;
    struct Case {
        // Kept as a plain number because it feeds two answers. The submit text prints name and
        // number, as in "Ok(0)", and the aggregate text the name alone.
        int status;
        std::optional<SerializedStatItem> submitted;
        std::optional<SerializedAggregatedStat> aggregated;
        std::string submitText, aggregateText;
    };
    const std::vector<Case> cases{
        {0, SerializedStatItem{"SAMPLE_STAT", 10}, SerializedAggregatedStat{"SAMPLE_STAT", 30},
         "SubmitStatNow status: Ok(0)\nsubmittedStat = (SAMPLE_STAT, 10)\naggregatedStat = (SAMPLE_STAT, 30)",
         "GetAggregatedStat status: Ok\n(SAMPLE_STAT, 30)"},
        {2000, std::nullopt, std::nullopt, "SubmitStatNow status: ErrorUnknownStat(2000)",
         "GetAggregatedStat status: ErrorUnknownStat"},
    };
    for (const Case& c : cases) {
        // One case scripts both answers: the submit answer carries both stats, the aggregate
        // answer the second alone. Where a stat is absent, its line is left out of the text, so
        // the error case shows a single line.
        script->submitted = {c.status, c.submitted, c.aggregated};
        script->aggregated = {c.status, c.aggregated};
        panel->onSubmitStatNow();
        EXPECT_EQ(Message(), c.submitText);
        panel->onGetAggregatedStat();
        EXPECT_EQ(Message(), c.aggregateText);
    }
    EXPECT_EQ(script->journal.back(), "GetAggregatedStat SAMPLE_STAT");

    // The current player's entry is drawn as the first row, without a cursor.
    Vantor::LeaderboardEntryPage page;
    page.leaderboardEntries = {Entry(4, "me")};
    script->page.page = page;
    panel->getCurrentPlayerEntry();
    ASSERT_EQ(panel->resultRows.size(), 1u);
    SceneObject* row = panel->resultRows[0].get();
    EXPECT_EQ(RowText(row, "Name"), "me");
    EXPECT_EQ(RowText(row, "Pos"), "5");
    // The entry's position is 5, but the row stands at -700, the place of index 0: a row's height
    // on the screen follows its index in the page and not the player's position.
    EXPECT_EQ(row->GetComponent<Engine::RectTransform>()->anchoredPosition().y, -700.0f);
    EXPECT_FALSE(SdkTester::GetChildWithName(row, "CursorButton")->activeSelf());
    // Drawing rows switches the message text off, so a message from an earlier call does not stay
    // beside them.
    EXPECT_FALSE(panel->textResult->activeSelf());
    // An error clears the rows and says so.
    script->page.status = Vantor::LeaderboardStatus::ErrorUnknownLeaderboard;
    // The scripted page still holds its entry. The error status alone makes the panel drop the
    // rows, so a page that comes with an error is not drawn.
    panel->getCurrentPlayerEntry();
    EXPECT_TRUE(panel->resultRows.empty());
    EXPECT_EQ(Message(), "Error result, status: ErrorUnknownLeaderboard");
}

TEST_F(LeaderboardsPanelTest, TheOfflinePlatformsRefusalIsShown) {
    // The scripted SDK has been installed by the set-up, so it is let go before the offline
    // platform can take its place.
    Vantor::SdkProvider::ResetForTests();
    Vantor::OfflineSdk::Install();
    panel->getTopEntries();
    // The panel catches the refusal and shows the exception's text behind the name of the call, so
    // nothing is thrown at the caller.
    EXPECT_EQ(Message(), "GetTopEntries failed: GetTopEntries is not implemented on the offline platform.");
    panel->onSubmitStatNow();
    // A search with rfind from position 0 can match only at the start, which makes this a prefix
    // test. The words after the prefix are left open.
    EXPECT_EQ(Message().rfind("SubmitStatNow failed: ", 0), 0u) << Message();
    panel->exit();
    // Leaving switches the panel's object off and does not destroy it, so the pointer is still
    // good for this check.
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
}

class GameAppEventHandlerTest : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        script = UseScriptedSdk();
        // The text is never handed to the handler, which has to find it in the scene. It is
        // therefore made first, before the handler gets its first frame.
        text = SceneObject::Create("event")->AddComponent<Engine::Text>();
        SceneObject::Create("Handler")->AddComponent<GameAppEventHandler>();
        Frame();
    }
    // This fixture has no provider to drain the queue, so the dispatch is called directly. The
    // event is still written to JSON and read back, so the tests cover the same text route that a
    // platform message takes.
    void Deliver(const Vantor::Event::VantorEvent& event) {
        Vantor::VantorEventSenderImpl::AddVantorEvent(Vantor::PlatformEventJson::WriteEvent(event));
        Vantor::VantorEventSenderImpl::DispatchEventsToGameApp();
    }
    std::shared_ptr<Script> script;
    Engine::Text* text = nullptr;
};

TEST_F(GameAppEventHandlerTest, EachEventIsWrittenAndALogOutChecksTheUserAgain) {
    Deliver({Vantor::Event::ON_VANTOR_UI_VISIBLE, ""});
    EXPECT_EQ(text->text(), "event=OnVantorUIVisible");
    Deliver({Vantor::Event::ON_VANTOR_UI_HIDDEN, ""});
    EXPECT_EQ(text->text(), "event=OnVantorUIHidden");

    VantorSdk::VantorProfile profile;
    // Long enough to be shortened: the handler prints the first 16 characters and then the full
    // length, so 65 letters come out as 16 and "...(65)".
    profile.gamerProfileId = std::string(65, 'G');
    profile.loggingId = "log-1";
    profile.vantorAccessToken = "TOKEN-never-shown";
    // The three parts are joined by dashes, and the empty last part leaves its dash behind, giving
    // "fr-CA-".
    profile.locale = {"fr", "CA", ""};
    VantorSdk::VantorSdkState logIn;
    logIn.currentProfile = profile;
    Deliver({Vantor::Event::ON_USER_STATE_CHANGE, Vantor::PlatformEventJson::WriteState(logIn)});
    EXPECT_EQ(text->text(), "event=OnUserStateChange currentProfile = , locale=fr-CA-, loggingId=log-1, "
                            "gamerProfileId=" + std::string(16, 'G') + "...(65) }, previousProfile = null");
    // The token is left out altogether, where the long profile id is merely shortened.
    EXPECT_EQ(text->text().find("TOKEN"), std::string::npos);
    EXPECT_TRUE(script->journal.empty()) << "a log-in asks nothing";

    VantorSdk::VantorSdkState logOut;
    logOut.previousProfile = profile;
    // The test looks at which side holds a profile: previous without current is a log-out, and the
    // log-in state has it the other way round.
    EXPECT_TRUE(GameAppEventHandler::WasLoggedOut(logOut));
    EXPECT_FALSE(GameAppEventHandler::WasLoggedOut(logIn));
    Deliver({Vantor::Event::ON_USER_STATE_CHANGE, Vantor::PlatformEventJson::WriteState(logOut)});
    // Only the start is compared, again with rfind from 0, since the previous profile is printed
    // in the form already checked for the log-in.
    EXPECT_EQ(text->text().rfind("event=OnUserStateChange currentProfile = null, previousProfile = , locale=fr", 0), 0u)
        << text->text();
    // The whole journal is compared, so the log-out leads to exactly one CheckUserAuth call and no
    // other request.
    EXPECT_EQ(script->journal, std::vector<std::string>{"CheckUserAuth"});
}

}  // namespace
}  // namespace TestScreenTests
