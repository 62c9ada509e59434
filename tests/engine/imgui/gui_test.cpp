// The immediate-mode GUI without a window: the current values reach the
// controls drawn after them (tints on the style colours, disabled blocks),
// clicks and tooltips come from the engine's pointer, and layout groups
// place controls side by side.

#include "engine/imgui/gui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "engine/system/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Runs the immediate-mode GUI on a 320 x 200 surface and inspects what ImGui recorded: vertex
// colours, item rectangles and the values controls return. Draw() advances the engine, opens a GUI
// frame, runs the test's callback and closes the frame, so input changed between two calls is seen
// by the next one. Several tests draw once to learn where a control lies and then point at it.
// Tints and the enabled flag are current values, so callbacks that change them set them back
// before they end.
constexpr int kW = 320, kH = 200;

class Gui : public TestSupport::SceneFixture {
  protected:
    // The GUI is shut down after each test while the scene still stands.
    void TearDown() override {
        ImmediateGui::Shutdown();
        SceneFixture::TearDown();
    }
    // One engine frame with one GUI frame drawn by `draw`.
    static ImDrawData* Draw(const std::function<void()>& draw) {
        Frame();
        ImmediateGui::BeginFrame(kW, kH, 1.0f / 60.0f);
        draw();
        return ImmediateGui::EndFrame();
    }
    // Compares packed colours of 8 bits a channel for equality, so the wanted colour must come
    // from the same style values and tints. It searches the whole frame and cannot tell which
    // control a match belongs to, which is why the tests draw very few controls.
    static bool HasVertexColour(const ImDrawData* data, ImVec4 colour) {
        const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(colour);
        for (int n = 0; n < data->CmdListsCount; ++n)
            for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer)
                if (v.col == wanted) return true;
        return false;
    }
    // The style belongs to the ImGui context, so read it after a first Draw has set the GUI up.
    static ImVec4 StyleColour(ImGuiCol c) { return ImGui::GetStyle().Colors[c]; }
    // The pointer over a point given from the top left, as ImGui counts.
    static void PointAt(ImVec2 p) { Input::SetMousePosition({p.x, kH - p.y}); }
};

ImVec4 Times(ImVec4 a, Color c) {
    return {a.x * c.r, a.y * c.g, a.z * c.b, a.w * c.a};
}

TEST_F(Gui, BackgroundAndContentTintsReachOnlyTheControlsDrawnAfterThem) {
    const Color bg(1, 0, 0, 1);
    ImDrawData* plain = Draw([] { GUILayout::Button("plain"); });
    const ImVec4 button = StyleColour(ImGuiCol_Button);
    EXPECT_TRUE(HasVertexColour(plain, button));
    // Shows that the tinted colour does not occur by itself, so finding it in the next frame
    // proves that the tint worked.
    EXPECT_FALSE(HasVertexColour(plain, Times(button, bg)));

    ImDrawData* tinted = Draw([&] {
        GUI::setBackgroundColor(bg);
        GUILayout::Button("red");
        // Set back after the button was submitted: the button keeps the tint it was drawn with.
        GUI::setBackgroundColor(Color::white());
    });
    EXPECT_TRUE(HasVertexColour(tinted, Times(button, bg)));
    // The button is the only control, so its plain colour must be gone altogether.
    EXPECT_FALSE(HasVertexColour(tinted, button));

    // The whole-control colour tints both; content only the text.
    const Color half(0.5f, 0.5f, 0.5f, 1);
    ImDrawData* both = Draw([&] {
        GUI::setColor(half);
        GUI::setContentColor(Color(0, 1, 0, 1));
        GUILayout::Button("both");
        GUI::setColor(Color::white());
        GUI::setContentColor(Color::white());
    });
    EXPECT_TRUE(HasVertexColour(both, Times(button, half)));
    const ImVec4 text = StyleColour(ImGuiCol_Text);
    // Tints multiply channel by channel: a text green of g ends as g x 0.5 x 1, while red and blue
    // end as 0.
    EXPECT_TRUE(HasVertexColour(both, Times(Times(text, half), Color(0, 1, 0, 1))));
}

TEST_F(Gui, AButtonInTheLabelStyleDrawsNoFace) {
    GUIStyle style = GUI::skin().label;  // a copy, as tool screens make for clickable labels
    style.alignment = TextAnchor::MiddleLeft;
    ImDrawData* data = Draw([&] { GUILayout::Button("label-like", style); });
    EXPECT_FALSE(HasVertexColour(data, StyleColour(ImGuiCol_Button)));
    EXPECT_TRUE(HasVertexColour(data, StyleColour(ImGuiCol_Text)));
    // Changing the copied style must not reach the skin, which all labels share.
    EXPECT_EQ(GUI::skin().label.alignment, TextAnchor::UpperLeft);
}

TEST_F(Gui, AButtonClicksUnderThePointerUnlessTheGuiIsDisabled) {
    ImVec2 centre;
    Draw([&] {
        // A fixed width gives the button a known size, and the later frames ask for the same one,
        // so the centre found here stays valid.
        GUILayout::Button("Go", {GUILayout::Width(80)});
        const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
        centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 80);
    });
    // A click takes three frames: one to hover, one with the button down and one with it up again.
    // ImGui reports an ordinary button as clicked on release, and only if the press began on it.
    auto clickOnce = [&](bool enabled) {
        bool clicked = false;
        PointAt(centre);
        auto draw = [&] {
            GUI::setEnabled(enabled);
            // Gathers the result over all three frames, because the click is reported in just one
            // of them and a plain assignment could overwrite it.
            clicked |= GUILayout::Button("Go", {GUILayout::Width(80)});
            GUI::setEnabled(true);
        };
        Draw(draw);
        Input::PressMouseButton(0);
        Draw(draw);
        Input::ReleaseMouseButton(0);
        Draw(draw);
        return clicked;
    };
    EXPECT_TRUE(clickOnce(true));
    EXPECT_FALSE(clickOnce(false));
    // Disabled controls are drawn faded.
    ImDrawData* faded = Draw([] {
        GUI::setEnabled(false);
        GUILayout::Button("Go");
        GUI::setEnabled(true);
    });
    ImVec4 button = StyleColour(ImGuiCol_Button);
    // Fading lowers only the alpha; red, green and blue stay those of the style.
    button.w *= ImGui::GetStyle().DisabledAlpha;
    EXPECT_TRUE(HasVertexColour(faded, button));
}

TEST_F(Gui, TheTooltipIsTheHoveredControlsAndClearsEachFrame) {
    ImVec2 at;
    Draw([&] {
        GUILayout::Label(GUIContent("Name", "Who plays"));
        // Two pixels in from the corner, so that the pointer lies inside the label and not on its
        // edge.
        at = {ImGui::GetItemRectMin().x + 2, ImGui::GetItemRectMin().y + 2};
    });
    PointAt(at);
    std::string seen;
    Draw([&] {
        GUILayout::Label(GUIContent("Name", "Who plays"));
        // Read inside the frame and after the label, since it is drawing the hovered control that
        // sets the tooltip.
        seen = GUI::tooltip();
    });
    EXPECT_EQ(seen, "Who plays");
    // The bottom right corner of the surface, well away from the label.
    PointAt({kW - 1, kH - 1});
    Draw([&] {
        GUILayout::Label(GUIContent("Name", "Who plays"));
        seen = GUI::tooltip();
    });
    EXPECT_EQ(seen, "");
}

TEST_F(Gui, HorizontalGroupsPlaceControlsSideBySideAndVerticalOnesBelow) {
    ImVec2 first, second, third;
    Draw([&] {
        GUILayout::BeginHorizontal();
        GUILayout::Button("a");
        first = ImGui::GetItemRectMin();
        // The column counts as one item of the row, so b starts beside a, and c goes below b
        // instead of continuing the row.
        GUILayout::BeginVertical();
        GUILayout::Button("b");
        second = ImGui::GetItemRectMin();
        GUILayout::Button("c");
        third = ImGui::GetItemRectMin();
        GUILayout::EndVertical();
        GUILayout::EndHorizontal();
    });
    EXPECT_FLOAT_EQ(second.y, first.y);
    EXPECT_GT(second.x, first.x);
    EXPECT_FLOAT_EQ(third.x, second.x);
    EXPECT_GT(third.y, second.y);
}

TEST_F(Gui, TogglesAndTextFieldsKeepTheValueTheyAreGiven) {
    bool toggled = true;
    std::string text;
    Draw([&] {
        // Nothing is clicked or typed, so both controls must hand back exactly what they were
        // given.
        toggled = GUILayout::Toggle(toggled, GUIContent(""));
        text = GUILayout::TextField("12", {GUILayout::Width(40)});
    });
    EXPECT_TRUE(toggled);
    EXPECT_EQ(text, "12");
}

TEST_F(Gui, AClickedTextFieldTakesTypedTextAndEditingKeys) {
    std::string text = "12";
    ImVec2 at;
    auto draw = [&] {
        text = GUILayout::TextField(text, {GUILayout::Width(100)});
        // Near the right end of the field, beyond the short text, so that the click puts the caret
        // after the last character and typing appends.
        at = {ImGui::GetItemRectMax().x - 4, ImGui::GetItemRectMin().y + 4};
    };
    Draw(draw);
    // The pointer gets a frame of its own before the press, so that the field is already hovered
    // when the button goes down.
    PointAt(at);
    Draw(draw);
    Input::PressMouseButton(0);
    Draw(draw);
    Input::ReleaseMouseButton(0);
    Draw(draw);
    // The text waits for the next frame, where the focused field takes it in: 12 followed by 3a
    // gives 123a.
    ImmediateGui::AddInputText("3a");
    Draw(draw);
    EXPECT_EQ(text, "123a");
    Input::PressKey(KeyCode::Backspace);
    Draw(draw);
    // Released before the following frame, so the key removes one character, the a, and does not
    // go on deleting.
    Input::ReleaseKey(KeyCode::Backspace);
    Draw(draw);
    EXPECT_EQ(text, "123");
}

TEST_F(Gui, MisusedFramesAndGroupsAreReported) {
    // Controls need an open frame, and so does ending one. Both mistakes throw, whereas unbalanced
    // groups inside a frame are only logged.
    EXPECT_THROW(GUILayout::Button("outside"), ArgumentException);
    EXPECT_THROW(ImmediateGui::EndFrame(), InvalidOperationException);
    // Capturing starts after the two throws, so the count covers the groups alone.
    TestSupport::LogCapture log;
    Draw([] {
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal();  // left open
        GUILayout::BeginScrollView({0, 0});
    });
    // The frame must close in spite of the groups left open, or the next one could not begin
    // properly.
    EXPECT_FALSE(ImmediateGui::inFrame());
    // Two errors in all, for one end without a beginning and two groups still open when the frame
    // ends.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

}  // namespace
