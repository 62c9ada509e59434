#pragma once
// Draws the immediate-mode GUI's frames with an SDL renderer: its font
// atlas becomes a texture, its triangle lists go through SDL's geometry
// drawing, clipped as the GUI asks.

struct ImDrawData;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class ImGuiSdlRenderer {
  public:
    // The GUI's context must exist (ImmediateGui::BeginFrame made it).
    explicit ImGuiSdlRenderer(SDL_Renderer* renderer);
    ~ImGuiSdlRenderer();
    ImGuiSdlRenderer(const ImGuiSdlRenderer&) = delete;
    ImGuiSdlRenderer& operator=(const ImGuiSdlRenderer&) = delete;

    bool ok() const noexcept { return fontTexture_ != nullptr; }
    // Draws over what the frame holds: call it after the render device has
    // drawn (and so cleared) the frame, before reading or presenting it.
    void Render(const ImDrawData* data);

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* fontTexture_ = nullptr;
};

}  // namespace Engine
