// GUIUtils: the five stacks save and restore the GUI's current values, the
// scoped forms restore them even when the drawing code fails, the per-frame
// check reports and empties unbalanced stacks, and the toggle, the integer
// field and the list editor answer real clicks and typing.

#include "framework/presentation/devgui/gui_utils.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/system/input.h"
#include "framework/services/registry/application_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;
using Tavrix::GUIUtils;

namespace {

// The size of the GUI frame in pixels. kH also turns ImGui's top-down y into the engine's
// bottom-up mouse position: a point 10 below the top is passed on as 290.
constexpr int kW = 400, kH = 300;
// The warning is matched by its text, so this string has to stay equal to what the frame check
// logs.
const char* const kUnbalanced = "Some unbalanced push/pop attributes managed by Tavrix.GUIUtils.";

// Turning a colour into text lets colour, enabled and tooltip stacks share one reader type, so a
// single loop can compare all of their values.
std::string Text(Color c) {
    std::ostringstream out;
    out << c.r << ',' << c.g << ',' << c.b << ',' << c.a;
    return out.str();
}

// The stacks are static and outlive a test, so they are reset on both sides of each one. Otherwise
// a test that leaves a push behind, as some here do on purpose, would pass its depth on to the
// next.
class GuiUtils : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Tavrix::ApplicationUtils::ResetForTests();
        GUIUtils::ResetForTests();
    }
    void TearDown() override {
        GUIUtils::ResetForTests();
        Tavrix::ApplicationUtils::ResetForTests();
        ImmediateGui::Shutdown();
        SceneFixture::TearDown();
    }
    // One engine frame with one GUI frame drawn by `draw`.
    static void Draw(const std::function<void()>& draw) {
        // The engine frame comes before the drawing, so pushes left over by `draw` are not seen by
        // this frame's balance check. They are reported in the next one, which is why tests call
        // Frame() again after Draw.
        Frame();
        ImmediateGui::BeginFrame(kW, kH, 1.0f / 60.0f);
        draw();
        ImmediateGui::EndFrame();
    }
    // The pointer over a point given from the top left, as ImGui counts.
    static void PointAt(ImVec2 p) { Input::SetMousePosition({p.x, kH - p.y}); }
    // Takes three drawn frames: one for ImGui to see the pointer over the item, one with the
    // button down and one with it up. ImGui's ordinary buttons act on release, so their effect
    // appears in the last draw. `at` is a copy, so a draw that measures new positions cannot move
    // the click.
    static void Click(ImVec2 at, const std::function<void()>& draw) {
        PointAt(at);
        Draw(draw);
        Input::PressMouseButton(0);
        Draw(draw);
        Input::ReleaseMouseButton(0);
        Draw(draw);
    }
    // Press and release are each given a drawn frame, so the GUI sees the key go down and come up
    // again before the next input.
    static void Tap(KeyCode key, const std::function<void()>& draw) {
        Input::PressKey(key);
        Draw(draw);
        Input::ReleaseKey(key);
        Draw(draw);
    }
};

// One stack seen from outside: push the n-th test value, pop, read the GUI's
// current value as text.
struct StackCase {
    const char* name;
    // Called with 0 and then 1. The two values must differ from each other, and value 0 must also
    // differ from the GUI's starting value, or the comparisons in the tests would prove nothing.
    std::function<void(int)> push;
    std::function<void()> pop;
    std::function<std::string()> read;
    std::function<std::size_t()> depth;
};

std::vector<StackCase> Stacks() {
    // The lambdas capture this array by value, so they stay valid after the function has returned
    // and the local array is gone.
    const Color palette[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 0.5f)};
    // The enabled entry passes true as its force argument. Its test values run from off to on, and
    // without force the second push would stay off inside the disabled area created by the first.
    return {
        {"colors", [=](int n) { GUIUtils::PushGUIColor(palette[n]); }, &GUIUtils::PopGUIColor,
         [] { return Text(GUI::color()); }, [] { return GUIUtils::colors().size(); }},
        {"backgroundColors", [=](int n) { GUIUtils::PushGUIBackgroundColor(palette[n]); },
         &GUIUtils::PopGUIBackgroundColor, [] { return Text(GUI::backgroundColor()); },
         [] { return GUIUtils::backgroundColors().size(); }},
        {"contentColors", [=](int n) { GUIUtils::PushGUIContentColor(palette[n]); },
         &GUIUtils::PopGUIContentColor, [] { return Text(GUI::contentColor()); },
         [] { return GUIUtils::contentColors().size(); }},
        {"enabledStack", [](int n) { GUIUtils::PushGUIEnabled(n != 0, true); },
         &GUIUtils::PopGUIEnabled, [] { return std::string(GUI::enabled() ? "on" : "off"); },
         [] { return GUIUtils::enabledStack().size(); }},
        {"tooltips", [](int n) { GUIUtils::PushGUITooltip("tip " + std::to_string(n)); },
         &GUIUtils::PopGUITooltip, [] { return GUI::tooltip(); },
         [] { return GUIUtils::tooltips().size(); }},
    };
}

TEST_F(GuiUtils, EveryStackRestoresThePreviousValuesInReverseOrder) {
    for (const StackCase& s : Stacks()) {
        const std::string original = s.read();
        s.push(0);
        const std::string first = s.read();
        EXPECT_NE(first, original) << s.name;
        s.push(1);
        // Compared with the first value and not with the original, because the enabled stack has
        // just two states: it goes on, off, on, so its second value equals the starting one.
        EXPECT_NE(s.read(), first) << s.name;
        EXPECT_EQ(s.depth(), 2u) << s.name;
        s.pop();
        EXPECT_EQ(s.read(), first) << s.name;
        s.pop();
        EXPECT_EQ(s.read(), original) << s.name;
        EXPECT_EQ(s.depth(), 0u) << s.name;
    }
}

// Two of the five stacks raise on an empty pop, each with its own message, while the other three
// accept it silently. In both cases the GUI's current value must stay as it was.
TEST_F(GuiUtils, PoppingAnEmptyStackRaisesOnlyForColourAndEnabled) {
    for (const StackCase& s : Stacks()) {
        const std::string before = s.read();
        const std::string name = s.name;
        if (name == "colors" || name == "enabledStack") {
            try {
                s.pop();
                ADD_FAILURE() << name << ": no error";
            } catch (const InvalidOperationException& e) {
                EXPECT_EQ(e.message(), name == "colors"
                                           ? "Can't pop color. Stack is empty."
                                           : "Can't pop enabled status. Stack is empty.");
            }
        } else {
            EXPECT_NO_THROW(s.pop()) << name;
        }
        EXPECT_EQ(s.read(), before) << name;
    }
}

TEST_F(GuiUtils, ADisabledAreaStaysDisabledUnlessEnablingIsForced) {
    struct Case {
        bool force, expectedInside;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        GUI::setEnabled(false);
        // Starts as the opposite of the expected result, so a callback that never ran would fail
        // the check as well.
        bool inside = !c.expectedInside;
        // The shorter overload does not force: asking for true inside a disabled area still reads
        // false. With the extra true the area is enabled for the callback, and the disabled state
        // comes back afterwards.
        if (c.force)
            GUIUtils::GUIEnabled(true, true, [&] { inside = GUI::enabled(); });
        else
            GUIUtils::GUIEnabled(true, [&] { inside = GUI::enabled(); });
        EXPECT_EQ(inside, c.expectedInside) << c.force;
        EXPECT_FALSE(GUI::enabled()) << c.force;
    }
    // An enabled area takes either value.
    GUI::setEnabled(true);
    bool inside = true;
    GUIUtils::GUIEnabled(false, [&] { inside = GUI::enabled(); });
    EXPECT_FALSE(inside);
    EXPECT_TRUE(GUI::enabled());
}

// An exception from the drawing code must end up in the log and not in the caller. Nothing here
// catches it, so one that escaped would fail the test before the restored value was compared.
TEST_F(GuiUtils, ScopedFormsLogWhatTheDrawingRaisesAndStillRestore) {
    struct Case {
        const char* name;
        std::function<void(const GUIUtils::Action&)> scoped;
        std::function<std::string()> read;
    };
    const Case cases[] = {
        {"GUIColor", [](auto& a) { GUIUtils::GUIColor(Color(1, 0, 0, 1), a); },
         [] { return Text(GUI::color()); }},
        {"GUIBackgroundColor", [](auto& a) { GUIUtils::GUIBackgroundColor(Color(0, 0, 1, 1), a); },
         [] { return Text(GUI::backgroundColor()); }},
        {"GUIEnabled", [](auto& a) { GUIUtils::GUIEnabled(false, a); },
         [] { return std::string(GUI::enabled() ? "on" : "off"); }},
        {"GUITooltip", [](auto& a) { GUIUtils::GUITooltip("inside", a); },
         [] { return GUI::tooltip(); }},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        const std::string before = c.read();
        std::string seen;
        c.scoped([&] {
            // The value is read before the throw, which proves that the scoped value was in force
            // while the callback ran. Without this, a form that never set anything would also
            // appear to restore correctly.
            seen = c.read();
            throw ArgumentException("drawing failed");
        });
        EXPECT_NE(seen, before) << c.name;
        EXPECT_EQ(c.read(), before) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Exception, "ArgumentException: drawing failed"))
            << c.name;
    }
    // A missing action is an argument error; the stack still balances.
    TestSupport::LogCapture log;
    GUIUtils::GUIColor(Color(1, 0, 0, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Exception, "ArgumentNullException"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "action"));
    EXPECT_TRUE(GUIUtils::colors().empty());
    EXPECT_EQ(Text(GUI::color()), Text(Color::white()));
}

TEST_F(GuiUtils, UnbalancedPushesAreReportedOnceInTheNextFrameAndEmptied) {
    Draw([] {
        GUIUtils::PushGUIColor(Color(1, 0, 0, 1));
        GUIUtils::PopGUIColor();
    });
    // Capture begins after the balanced draw, and the Frame() below is the one that checks it. A
    // push with its matching pop must give no warning.
    TestSupport::LogCapture log;
    Frame();
    EXPECT_EQ(log.Count(LogType::Warning), 0u);

    // Two pushes left on the same stack count as one unbalanced stack, so a single warning is
    // expected. The check also empties the stack, which keeps the following frame quiet.
    Draw([] {
        GUIUtils::PushGUIColor(Color(1, 0, 0, 1));
        GUIUtils::PushGUIColor(Color(0, 1, 0, 1));
    });
    Frame();
    EXPECT_EQ(log.Count(LogType::Warning, kUnbalanced), 1u);
    EXPECT_TRUE(GUIUtils::colors().empty());
    Frame();
    EXPECT_EQ(log.Count(LogType::Warning, kUnbalanced), 1u);

    // One warning per stack left unbalanced.
    log.Clear();
    // Three different stacks are left with one entry each. They all report with the same text, so
    // the count rises to three.
    Draw([] {
        GUIUtils::PushGUITooltip("left");
        GUIUtils::PushGUIEnabled(true);
        GUIUtils::PushGUIContentColor(Color(0, 0, 1, 1));
    });
    Frame();
    EXPECT_EQ(log.Count(LogType::Warning, kUnbalanced), 3u);
    for (const StackCase& s : Stacks()) EXPECT_EQ(s.depth(), 0u) << s.name;
}

TEST_F(GuiUtils, AStackGrownPastAnyBalancedUseIsWarnedAbout) {
    TestSupport::LogCapture log;
    const char* many = "Many PushGUIColor cals without PopGUIColor.";
    // The limit is passed by the 10001st push: 10000 entries are still silent. The enabled stack
    // reports with the same text as the colour stack, and the warning does not empty it, as the
    // final depth of 10001 shows.
    for (int i = 0; i < 10000; ++i) GUIUtils::PushGUIEnabled(true);
    EXPECT_EQ(log.Count(LogType::Warning, many), 0u);
    GUIUtils::PushGUIEnabled(true);
    GUIUtils::PushGUIColor(Color(1, 1, 1, 1));  // another stack: still small
    EXPECT_EQ(log.Count(LogType::Warning, many), 1u);
    EXPECT_EQ(GUIUtils::enabledStack().size(), 10001u);
}

TEST_F(GuiUtils, TheToggleFlipsFromItsBoxOrItsLabel) {
    bool value = false;
    ImVec2 lo, hi;
    auto draw = [&] {
        // The returned value is fed back into the next draw, as a caller would do it. The item's
        // corners are measured on each draw, so the first one is needed just to learn where to
        // click.
        value = GUIUtils::Toggle("Sound", value);
        lo = ImGui::GetItemRectMin();
        hi = ImGui::GetItemRectMax();
    };
    Draw(draw);
    const float midY = (lo.y + hi.y) / 2;
    // One point lies 4 pixels inside the left edge, over the box, and the other 4 pixels inside
    // the right edge, over the label. Both must flip the value, whereas the click near the frame's
    // corner must not.
    const ImVec2 box{lo.x + 4, midY}, label{hi.x - 4, midY};
    Click(box, draw);
    EXPECT_TRUE(value);
    Click(label, draw);
    EXPECT_FALSE(value);
    Click({kW - 2, kH - 2}, draw);
    EXPECT_FALSE(value);
    Click(label, [&] { value = GUIUtils::BetterToggle(std::string("Sound"), value); });
    EXPECT_TRUE(value);

    // The toggle style is a separate object based on the label style: the name is the same, but
    // the alignment is MiddleLeft. The skin's own label must keep UpperLeft, or every plain label
    // would move too. Repeated calls return the same object.
    const GUIStyle& style = GUIUtils::GetToggleStyle();
    EXPECT_EQ(style.alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(style.name, GUI::skin().label.name);
    EXPECT_EQ(GUI::skin().label.alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(&GUIUtils::GetToggleStyle(), &style);
}

TEST_F(GuiUtils, TheIntegerFieldKeepsItsValueUntilTheTextIsAnInteger) {
    struct Case {
        const char* typed;
        int expected;
    };
    const Case cases[] = {
        {"42", 42}, {"-17", -17}, {" 8 ", 8}, {"12a", 5}, {"1.5", 5}, {"", 5}, {"99999999999", 5},
    };
    for (const Case& c : cases) {
        ImmediateGui::Shutdown();  // a field that was never focused
        int value = 5;
        ImVec2 end;
        auto draw = [&] {
            value = GUIUtils::IntField(value, {GUILayout::Width(120)});
            // Near the right end of a field 120 wide, the click falls beyond the single digit. The
            // caret therefore lands after the 5, and Backspace removes it.
            end = {ImGui::GetItemRectMax().x - 4, ImGui::GetItemRectMin().y + 4};
        };
        Draw(draw);
        Click(end, draw);
        Tap(KeyCode::Backspace, draw);  // "5" is gone; an empty text is no integer
        EXPECT_EQ(value, 5) << c.typed;
        // The whole text arrives before one draw and is judged as a whole: \"12a\" leaves 5 and
        // does not become 12. Surrounding blanks are accepted, and 99999999999 is refused because
        // it does not fit in an int.
        ImmediateGui::AddInputText(c.typed);
        Draw(draw);
        EXPECT_EQ(value, c.expected) << "\"" << c.typed << "\"";
    }
}

struct Drawn {
    int element, index;
    bool first, last;
    // The defaulted comparison lets a whole frame of callbacks be checked against an expected
    // vector in one step.
    bool operator==(const Drawn&) const = default;
};

TEST_F(GuiUtils, TheListEditorAddsAndRemovesWithoutSkippingAnElement) {
    std::vector<int> list{10, 20, 30, 40, 50};
    std::vector<Drawn> drawn;
    // What ImGui placed last before each element: the title row before the
    // first, the previous element's row (its "-" button at the right) after.
    std::vector<std::pair<ImVec2, ImVec2>> before;
    int removed = -1;
    auto draw = [&] {
        // Both records are cleared on every draw, so after a Click they describe its last frame
        // alone, the one in which the button acts.
        drawn.clear();
        before.clear();
        GUIUtils::LayoutList<int>(
            {0, 0}, list, "Players",
            [&](std::vector<int>&, const int& element, int index, bool first, bool last) {
                before.emplace_back(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
                drawn.push_back({element, index, first, last});
                GUILayout::Label(std::to_string(element));
            },
            [](std::vector<int>& l) { l.push_back(60); },
            [&](std::vector<int>& l, int index) {
                // The editor reports the index and leaves the erasing to this callback. The list
                // therefore shrinks while the editor is still walking through it, which is the
                // case this test is about.
                removed = index;
                l.erase(l.begin() + index);
            },
            false, true);
    };
    auto rightEnd = [](const std::pair<ImVec2, ImVec2>& rect) {
        // Half a button's width in from the right edge of the row is the centre of the button.
        return ImVec2{rect.second.x - GUIUtils::GUIActionButtonOption.value / 2,
                      (rect.first.y + rect.second.y) / 2};
    };
    Draw(draw);
    ASSERT_EQ(before.size(), 5u);
    // before[3] was recorded ahead of the fourth element and so holds the third element's row,
    // while before[0] holds the title row with the add button. Both points are taken now because
    // later draws overwrite the records.
    const ImVec2 removeThird = rightEnd(before[3]);
    const ImVec2 add = rightEnd(before[0]);

    // Clicked in the last frame of Click: 40 moves up into index 2 and is
    // drawn in the same frame.
    Click(removeThird, draw);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(list, (std::vector<int>{10, 20, 40, 50}));
    // 30 is drawn at index 2 and then removed, so 40 takes over index 2 and is drawn next. Moving
    // straight on to index 3 would have skipped it. The last flag follows the shortened list, so
    // 50 at index 3 carries it.
    EXPECT_EQ(drawn, (std::vector<Drawn>{{10, 0, true, false},
                                         {20, 1, false, false},
                                         {30, 2, false, false},
                                         {40, 2, false, false},
                                         {50, 3, false, true}}));

    Click(add, draw);
    EXPECT_EQ(list, (std::vector<int>{10, 20, 40, 50, 60}));
}

// Null add and remove callbacks and an empty title are valid input. The elements must still be
// drawn once each and in order, without an error in the log, and the untouched scroll position
// comes back as (0, 0).
TEST_F(GuiUtils, TheListEditorWithoutButtonsInAScrollViewDrawsEveryElement) {
    std::vector<std::string> list{"a", "b"};
    std::vector<std::string> drawn;
    TestSupport::LogCapture log;
    Vector2 scroll{0, 0};
    Draw([&] {
        scroll = GUIUtils::LayoutList<std::string>(
            scroll, list, "",
            [&](std::vector<std::string>&, const std::string& element, int, bool, bool) {
                drawn.push_back(element);
            },
            nullptr, nullptr, true, false);
    });
    EXPECT_EQ(drawn, list);
    EXPECT_EQ(scroll.x, 0);
    EXPECT_EQ(scroll.y, 0);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

}  // namespace
