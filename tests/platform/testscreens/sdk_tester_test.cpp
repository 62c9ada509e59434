// The platform SDK's test screen: its texts, its twelve buttons found by
// name, the save-and-read loop over a scripted platform, the identity
// report, and logs that never carry ids, handles or payloads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/testscreens/sdk_tester.h"
#include "platform/testscreens/test_texts.h"
#include "tests/platform/platform_fixture.h"
#include "tests/platform/testscreens/scripted_sdk.h"
#include "tests/support/log_capture.h"

namespace TestScreenTests {
namespace {

using Vantor::TestScreens::SdkTester;

// Each test gets a Script of its own, installed before any SdkTester exists. Tests of static
// functions and plain texts can do without BuildScene.
class SdkTesterTest : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        script = UseScriptedSdk();
    }

    // The scene the screen expects: its buttons and "debugText" by name.
    void BuildScene() {
        Engine::SceneObject* root = Engine::SceneObject::Create("SdkTester");
        for (const char* name :
             {"checkUserAuth", "showVantorUi", "hideVantorUi", "setLocale", "saveSlot", "readSlot",
              "deleteSlot", "getSlotIds", "resolveConflict", "saveReadLoop", "getCurrentPlayer",
              "getPlayerIdentities"}) {
            Engine::SceneObject* b = Engine::SceneObject::Create(name);
            b->transform()->SetParent(root->transform());
            b->AddComponent<Engine::Button>();
        }
        Engine::SceneObject* text = Engine::SceneObject::Create(SdkTester::kDebugTextName);
        debugText = text->AddComponent<Engine::Text>();
        // Added last, when the buttons and the text it needs already exist; the frame after it
        // lets the tester start before a test presses anything.
        tester = root->AddComponent<SdkTester>();
        Frame();
    }
    // The name must be one that BuildScene gave to a button.
    static void Press(const std::string& name) {
        Engine::SceneObject::Find(name)->GetComponent<Engine::Button>()->Press();
    }
    std::string Shown() const { return debugText->text(); }
    // The shown text without the length suffix.
    std::string ShownHead() const {
        // Cuts at the last " ...(", so the same characters earlier in the text would stay:
        // "calling ...(7)" gives "calling". Without a suffix rfind returns npos and the whole text
        // comes back.
        std::string s = Shown();
        return s.substr(0, s.rfind(" ...("));
    }

    std::shared_ptr<Script> script;
    // Both pointers are null until BuildScene has run, so Shown and ShownHead need it first.
    SdkTester* tester = nullptr;
    Engine::Text* debugText = nullptr;
};

TEST_F(SdkTesterTest, TextsKeepTheirWholeLengthInSight) {
    using Vantor::TestScreens::DebugText;
    using Vantor::TestScreens::Shortened;
    struct Case {
        std::string text;
        std::size_t shown;
        std::string expected;
    };
    // One text exactly at the limit of 200 and one 50 past it: both show 200 letters, while the
    // count gives the length before the cut, 200 and 250.
    const std::string a200(200, 'a'), a250(250, 'a');
    // Limit and count are in units, not bytes: the last text has 6 bytes but counts 5, and cut to
    // 2 it keeps both bytes of the é.
    const std::vector<Case> debug{
        {"calling", 200, "calling ...(7)"},
        {"", 200, " ...(0)"},
        {a200, 200, a200 + " ...(200)"},
        {a250, 200, a200 + " ...(250)"},
        {"h\xC3\xA9llo", 2, "h\xC3\xA9 ...(5)"},  // é is one unit
    };
    for (const Case& c : debug) EXPECT_EQ(DebugText(c.text, c.shown), c.expected) << c.text;
    // Shortened leaves 16 letters alone and cuts 65 to the first 16, here with no space before the
    // dots.
    const std::string id65(65, 'P');
    EXPECT_EQ(Shortened(id65), std::string(16, 'P') + "...(65)");
    EXPECT_EQ(Shortened(std::string(16, 'P')), std::string(16, 'P'));
    EXPECT_EQ(Shortened("dev-player-1"), "dev-player-1");
    EXPECT_EQ(Vantor::TestScreens::HexPairs({0x0A, 0x00, 0xFF}), "0A-00-FF");
}

TEST_F(SdkTesterTest, EachButtonCallsItsOperation) {
    BuildScene();
    struct Case {
        const char* button;
        std::string call;   // the journal's last line
        std::string shown;  // the debug text's head
    };
    // The order of the rows matters, since the slot lives on from one to the next: saveSlot fills
    // it, so readSlot and getSlotIds find something, and after deleteSlot the same two buttons
    // show null and an empty list.
    const std::vector<Case> cases{
        {"checkUserAuth", "CheckUserAuth", "calling VantorSdk.CheckUserAuth"},
        {"showVantorUi", "ShowVantorAccessButton", "calling VantorSdk.ShowVantorAccessButton"},
        {"hideVantorUi", "HideVantorAccessButton", "calling VantorSdk.HideVantorAccessButton"},
        {"setLocale", "SetLocale en-US-", "calling VantorSdk.SetLocale"},
        {"saveSlot", "SaveSlot highscores", "SaveSlot status: Ok"},
        {"readSlot", "ReadSlot highscores", "ReadSlot status: Ok data: "},
        {"getSlotIds", "GetSlotIds", "GetSlotIds status: Ok[highscores, ]"},
        {"resolveConflict", "ResolveConflict highscores KeepLocal", "ResolveConflict status: Ok"},
        {"deleteSlot", "DeleteSlot highscores", "DeleteSlot status: Ok"},
        {"getSlotIds", "GetSlotIds", "GetSlotIds status: Ok[]"},
        {"readSlot", "ReadSlot highscores", "ReadSlot status: Ok data: null"},
        {"getCurrentPlayer", "", "Current player: null"},
    };
    for (const Case& c : cases) {
        // Cleared so that the last line can only come from this press.
        script->journal.clear();
        Press(c.button);
        Frame();
        // An empty call skips the journal check, as GetCurrentPlayer isn't journalled. Otherwise
        // the assert must stop the test on an empty journal, where back() would be undefined.
        if (!c.call.empty()) {
            ASSERT_FALSE(script->journal.empty()) << c.button;
            EXPECT_EQ(script->journal.back(), c.call) << c.button;
        }
        // Only the beginning is compared, which lets the first readSlot row stop short of the
        // data.
        EXPECT_EQ(ShownHead().substr(0, c.shown.size()), c.shown) << c.button;
    }
}

TEST_F(SdkTesterTest, ASaveInConflictIsResolvedForTheLocalData) {
    BuildScene();
    // Only the save reports the conflict; ResolveConflict answers with its default result. One
    // press therefore makes two calls and ends with the text of the second.
    script->saveStatus = Vantor::CloudSaveStatus::SlotConflict;
    Press("saveSlot");
    Frame();
    EXPECT_EQ(script->journal,
              (std::vector<std::string>{"SaveSlot highscores", "ResolveConflict highscores KeepLocal"}));
    EXPECT_EQ(ShownHead(), "ResolveConflict status: Ok");
}

TEST_F(SdkTesterTest, TheSaveAndReadLoopPassesWhenEveryReadMatches) {
    BuildScene();
    // With the answers held back, requests sent without waiting would pile up in pending.
    script->deferred = true;
    Press("saveReadLoop");
    // One request at a time: a read only after its save was answered.
    int answered = 0;
    // Each round answers one request and gives the tester one frame to send the next. It ends when
    // a frame brings no new request, so a tester needing two frames would end it early.
    while (script->CompleteNext()) {
        ++answered;
        EXPECT_LE(script->pending.size(), 1u);
        Frame();
    }
    EXPECT_EQ(answered, 2 * SdkTester::kLoopSteps);
    // Twenty steps of one save and one read each: saves stand at even indexes, reads at odd ones.
    ASSERT_EQ(script->journal.size(), 40u);
    for (std::size_t i = 0; i < script->journal.size(); ++i)
        EXPECT_EQ(script->journal[i], i % 2 ? "ReadSlot highscores" : "SaveSlot highscores") << i;
    EXPECT_EQ(ShownHead(), "SaveReadLoopTest result :passed");
}

TEST_F(SdkTesterTest, TheSaveAndReadLoopStopsAtTheFirstMismatch) {
    // One scene serves all the cases, so a run must also be able to follow a failed one and start
    // again from 20.
    BuildScene();
    struct Case {
        int corruptRead;
        std::vector<std::uint8_t> bytes;
        std::string shown;
    };
    // Scores: 20, 41, 84, ...
    const std::vector<Case> cases{
        {3, {1, 0, 0, 0}, "SaveReadLoopTest result :fail\n Saved : 84\n Read  : 1"},
        {1, {0xFF, 0xFF, 0xFF, 0xFF}, "SaveReadLoopTest result :fail\n Saved : 20\n Read  : -1"},
        {2, {1, 2}, "SaveReadLoopTest result :fail\n Saved : 41\n Read  : null"},
    };
    for (const Case& c : cases) {
        script->journal.clear();
        // Without this the count would stand at 3 after the first case, the next read would be
        // number 4, and a corruptRead of 1 would never match.
        script->reads = 0;
        script->corruptRead = c.corruptRead;
        script->corruptBytes = c.bytes;
        Press("saveReadLoop");
        Frames(3);
        EXPECT_EQ(ShownHead(), c.shown);
        // A save and a read for each step up to the mismatch: 6 lines when the third read is
        // corrupted.
        EXPECT_EQ(script->journal.size(), std::size_t(2 * c.corruptRead)) << "nothing after the mismatch";
    }
}

TEST_F(SdkTesterTest, TheIdentityReportNamesEachRequestedId) {
    using Vantor::GetPlayerIdentitiesResult;
    using Vantor::PlayerIdentityResult;
    using Vantor::PlayerIdentityStatus;
    const std::vector<std::string> ids{"A", "B", "C", "notfound"};
    GetPlayerIdentitiesResult ok;
    // Four outcomes for an id: an identity with a handle, one without, status Ok with no identity,
    // and an error. The odd third one gets its own line and doesn't end the report.
    ok.identities = std::map<std::string, PlayerIdentityResult>{
        {"A", {PlayerIdentityStatus::Ok, Vantor::PlayerIdentity("pA", std::string("hA"))}},
        {"B", {PlayerIdentityStatus::Ok, Vantor::PlayerIdentity("pB", std::nullopt)}},
        {"C", {PlayerIdentityStatus::Ok, std::nullopt}},
        {"notfound", {PlayerIdentityStatus::NotFound, std::nullopt}},
    };
    // For a failed request the report is the status and description alone, with no line per id.
    GetPlayerIdentitiesResult failed;
    failed.status = Vantor::RequestStatus::ErrorNetwork;
    failed.description = "offline";
    // The status keeps its default of Ok while the map is unset. That is reported as a whole,
    // unlike the empty map in partial, where each requested id is looked up and told as missing.
    GetPlayerIdentitiesResult noMap;
    GetPlayerIdentitiesResult partial;
    partial.identities = std::map<std::string, PlayerIdentityResult>{};

    EXPECT_EQ(SdkTester::IdentityReport(ids, ok),
              "GetPlayerIdentities() returned [ A: playerId=pA, handle=hA\n"
              "B: playerId=pB, handle=null\nC: UNEXPECTED null playerIdentity\n"
              "notfound: error=NotFound\n ]");
    EXPECT_EQ(SdkTester::IdentityReport(ids, failed),
              "GetPlayerIdentities() returned status=ErrorNetwork, description=offline");
    EXPECT_EQ(SdkTester::IdentityReport(ids, noMap),
              "Unexpected! result.identities is null when status is Ok");
    EXPECT_EQ(SdkTester::IdentityReport({"A"}, partial),
              "GetPlayerIdentities() returned [ A: missing from the answer\n ]");
}

TEST_F(SdkTesterTest, LogsTellIdsHandlesAndPayloadsByLengthOnly) {
    // These lengths, 26 for the id and 16 for the handle, return in the log line expected at the
    // end.
    const std::string playerId = "PLAYERID7Q2W9E4R6T1Y3U8I5O";
    const std::string handle = "secret_handle_42";
    const std::string otherId = "OTHERPLAYER0000000000000XY";
    script->currentPlayer = Vantor::PlayerIdentity(playerId, handle);
    script->identities.identities = std::map<std::string, Vantor::PlayerIdentityResult>{
        {otherId, {Vantor::PlayerIdentityStatus::Ok, Vantor::PlayerIdentity(otherId, handle)}}};
    script->slot = Engine::ToBytes("payload-" + std::string(40, 'Z'));
    // Capturing starts before BuildScene, or the tester's Start line would be missed.
    TestSupport::LogCapture log;
    BuildScene();
    tester->testPlayerIds = {otherId, otherId, otherId};
    // The player comes as a plain value, so the text is there right after the press, with no frame
    // between.
    Press("getCurrentPlayer");
    EXPECT_NE(Shown().find(playerId), std::string::npos) << "the screen shows it";
    // readSlot goes before saveSlot and saveReadLoop, which replace the payload put in the slot
    // above.
    for (const char* button : {"getPlayerIdentities", "readSlot", "saveSlot", "saveReadLoop",
                               "getSlotIds"}) {
        Press(button);
        Frames(2);
    }
    // Taken after the presses, so this encodes the bytes saved last; the first payload is looked
    // for by its run of Z.
    const std::string base64 = Engine::Base64Encode(*script->slot);
    for (const auto& m : log.Messages()) {
        for (const std::string& secret : {playerId, handle, otherId, std::string(40, 'Z'), base64})
            EXPECT_EQ(m.message.find(secret), std::string::npos) << m.message;
    }
    // These two show that the log was really captured, so the search above can't pass on an empty
    // list.
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Current player: playerId=<26 chars>, handle=<16 chars>"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "SdkTester Start SdkTester"));
}

}  // namespace
}  // namespace TestScreenTests
