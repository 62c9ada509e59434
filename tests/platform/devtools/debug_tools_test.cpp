// The developer tools of the platform layer: the debug buttons, the
// permission test and its logged answer, and the markers that keep debug
// and editor objects out of a player's scenes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/os/permissions.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/devtools/debug_tools.h"
#include "tests/platform/platform_fixture.h"
#include "tests/platform/testscreens/scripted_sdk.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Engine::SceneObject;

// The debug-build flag, the shown setting and the permission records are static and outlive a
// test. They are therefore reset on both sides of each test, and the flag is put back to the value
// found in SetUp.
class DebugToolsTest : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::Permissions::ResetForTests();
        DebugTools::ResetForTests();
        wasDebugBuild = Engine::Application::IsDebugBuild();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        Engine::Permissions::ResetForTests();
        DebugTools::ResetForTests();
        Engine::Application::SetDebugBuild(wasDebugBuild);
    }
    // A button object carrying the debug component.
    template <class T>
    static T* ButtonWith(const char* name) {
        // T goes on the same object as the Button, which is where Press() looks for it.
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<Engine::Button>();
        return o->AddComponent<T>();
    }
    // The component must sit on an object that has a Button, because the result of the lookup is
    // used directly.
    static void Press(Engine::Component* c) { c->GetComponent<Engine::Button>()->Press(); }
    bool wasDebugBuild = false;
};

TEST_F(DebugToolsTest, ThePlatformButtonsLogAndCall) {
    auto script = TestScreenTests::UseScriptedSdk();
    struct Case {
        std::function<Engine::Component*()> make;
        std::string logged, called;
    };
    // The hide and show buttons act on the access button, not on the menu.
    const std::vector<Case> cases{
        {[] { return ButtonWith<CheckUserAuthDebugButton>("Check"); }, "calling VantorSdk.CheckUserAuth",
         "CheckUserAuth"},
        {[] { return ButtonWith<HideVantorUIDebugButton>("Hide"); },
         "calling VantorSdk.HideVantorAccessButton", "HideVantorAccessButton"},
        {[] { return ButtonWith<ShowVantorUIDebugButton>("Show"); },
         "calling VantorSdk.ShowVantorAccessButton", "ShowVantorAccessButton"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        // Emptied for each row, so that comparing with a list of one proves exactly one call.
        script->journal.clear();
        Press(c.make());
        EXPECT_TRUE(log.Contains(LogType::Log, c.logged)) << c.logged;
        EXPECT_EQ(script->journal, std::vector<std::string>{c.called});
    }
    // The crash-report test does nothing at all.
    TestSupport::LogCapture log;
    // The entry of the last row, ShowVantorAccessButton, is still there and would fail the check
    // for an empty journal.
    script->journal.clear();
    Press(ButtonWith<CrashReportingDebugButton>("Crash"));
    EXPECT_TRUE(script->journal.empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(DebugToolsTest, ThePermissionTestAsksForThreeAndLogsTheAnswerOnce) {
    // One of the three is refused so that the answers can be told apart. They follow the order of
    // the names: True for the camera, False for the refused microphone, True for storage.
    Engine::Permissions::SetPolicy("android.permission.RECORD_AUDIO", Engine::PermissionPolicy::Refused);
    auto* button = ButtonWith<GenericDebugButton>("Permissions");
    TestSupport::LogCapture log;
    Press(button);
    Press(button);  // a second press still leaves one handler
    const std::vector<std::string> names{"android.permission.CAMERA",
                                         "android.permission.RECORD_AUDIO",
                                         "android.permission.WRITE_EXTERNAL_STORAGE"};
    for (const std::string& name : names)
        EXPECT_EQ(log.Count(LogType::Log, "[Permissions Debug Button] Permission: " + name), 2u) << name;
    // Two presses with three names each make 6 lines. Together with the counts per name, this
    // rules out a fourth permission.
    EXPECT_EQ(log.Count(LogType::Log, "[Permissions Debug Button] Permission: "), 6u);
    // Both presses send a request of their own; it is only the handler that is not doubled.
    ASSERT_EQ(Engine::Permissions::requests().size(), 2u);
    EXPECT_EQ(Engine::Permissions::requests()[0].requestCode, 575757);
    EXPECT_EQ(Engine::Permissions::requests()[0].names, names);
    EXPECT_EQ(log.Count(LogType::Error, "Permission Result received!"), 0u) << "never inside the request";
    // Several frames instead of one give the second request's answer a chance to arrive too, so
    // the count of 1 below shows that nobody is listening any more.
    for (int i = 0; i < 5; ++i) Frame();
    // The first answer is heard, then the handler is gone.
    EXPECT_EQ(log.Count(LogType::Error, "Permission Result received!"), 1u);
    // Calling rfind with position 0 tests for a prefix. The colon in it matters, as it keeps the
    // "Permission Result received!" line out of the results.
    std::vector<std::string> results;
    for (const auto& m : log.Messages())
        if (m.type == LogType::Error && m.message.rfind("Permission Result:", 0) == 0)
            results.push_back(m.message);
    EXPECT_EQ(results, (std::vector<std::string>{"Permission Result:True", "Permission Result:False",
                                                 "Permission Result:True"}));
}

TEST_F(DebugToolsTest, MarkedObjectsLeavePlayersScenes) {
    struct Case {
        std::optional<bool> shown;  // none: as the build is
        bool debugBuild;
        bool debugElementStays, testTextShows;
    };
    // An explicit setting wins over the build in both directions: true keeps the debug object in a
    // build without debugging, false removes it from a debug build.
    const std::vector<Case> cases{
        {std::nullopt, false, false, false},
        {std::nullopt, true, true, true},
        {true, false, true, true},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        Engine::Application::SetDebugBuild(c.debugBuild);
        // Drops the setting left by the row before, so that a row without one really follows the
        // build flag.
        DebugTools::ResetForTests();
        // Asks whether a value is present, not what it is: the row holding false still calls
        // SetShown(false).
        if (c.shown) DebugTools::SetShown(*c.shown);
        // The Ref turns false once its object is destroyed, which a raw pointer could not tell.
        // The notice is expected to be switched off and not destroyed, so a plain pointer serves
        // there.
        Engine::Ref<SceneObject> debug(SceneObject::Create("Debug"));
        debug->AddComponent<DebugElement>();
        Engine::Ref<SceneObject> editor(SceneObject::Create("Editor"));
        editor->AddComponent<EditorOnlyElement>();
        SceneObject* notice = SceneObject::Create("Test Build");
        notice->AddComponent<Engine::Text>()->setText("TEST BUILD");
        notice->AddComponent<TestBuildText>();
        // The markers get this frame to take effect; the checks below rely on it.
        Frame();
        EXPECT_EQ(static_cast<bool>(debug), c.debugElementStays) << c.debugBuild;
        // The editor object goes in all four rows, whatever the build or the setting.
        EXPECT_FALSE(editor);
        EXPECT_EQ(notice->activeSelf(), c.testTextShows) << c.debugBuild;
        // Where the marker has already removed the object there is nothing left to destroy. The
        // clean-up keeps one row's objects out of the next.
        if (debug) Engine::Object::DestroyImmediate(debug.get());
        Engine::Object::DestroyImmediate(notice);
    }
}

}  // namespace
}  // namespace Charadix
