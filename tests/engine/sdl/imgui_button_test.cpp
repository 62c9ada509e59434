// The immediate-mode GUI drawn by the SDL renderer, headless, matches its
// reference image.

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/imgui/gui.h"
#include "engine/sdl/imgui_renderer.h"
#include "engine/sdl/render_device.h"
#include "tests/engine/sdl/render_support.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

class ImGuiFrame : public TestSupport::SceneFixture {
  protected:
    void TearDown() override {
        ImmediateGui::Shutdown();
        SceneFixture::TearDown();
    }
};

TEST_F(ImGuiFrame, AButtonRenderedHeadlessMatchesItsReference) {
    constexpr int w = 200, h = 80;
    auto device = RenderDevice::CreateHeadless(w, h);
    ASSERT_NE(device, nullptr);
    Frame();
    ImmediateGui::BeginFrame(w, h, 1.0f / 60.0f);
    GUILayout::Label("Ready?");
    GUILayout::Button("Start", {GUILayout::Width(120), GUILayout::Height(30)});
    const ImVec2 lo = ImGui::GetItemRectMin();
    ImDrawData* data = ImmediateGui::EndFrame();

    ImGuiSdlRenderer gui(device->sdlRenderer());
    ASSERT_TRUE(gui.ok());
    SDL_Renderer* sdl = device->sdlRenderer();
    SDL_SetRenderDrawColor(sdl, 26, 26, 26, 255);
    SDL_RenderClear(sdl);
    gui.Render(data);
    PixelImage frame = device->ReadPixels();
    EXPECT_TRUE(RenderTest::MatchesReference(frame, "imgui_button", 8));

    // Whatever the reference says, the button's face is there: blue over
    // the grey clear colour, near its top left corner (away from the text).
    const Color32 face = frame.at(static_cast<int>(lo.x) + 4, static_cast<int>(lo.y) + 4);
    EXPECT_GT(face.b, face.r + 30);
}

}  // namespace
