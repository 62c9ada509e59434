#pragma once
// Off-screen render targets in the window: a target texture of the render
// device's renderer that draw lists are drawn into, read back with
// SDL_RenderReadPixels. FactoryFor gives RenderTexture the backend
// (RenderTexture::SetBackendFactory). Use it outside the window's draw
// callback (the scene's frame runs before it), and only while the device lives.

#include <memory>

#include "engine/render/render_texture.h"

struct SDL_Texture;

namespace Engine {

class RenderDevice;

class SdlRenderTarget final : public RenderTargetBackend {
  public:
    // Null (with the reason logged) when the renderer has no target textures.
    static std::unique_ptr<SdlRenderTarget> Create(RenderDevice& device, int width, int height);
    static RenderTexture::BackendFactory FactoryFor(RenderDevice& device);
    ~SdlRenderTarget() override;
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    void Render(const DrawList& list, Color clear) override;
    void Read(std::span<Color32> pixels) override;

  private:
    SdlRenderTarget(RenderDevice& device, SDL_Texture* texture, int width, int height)
        : device_(device), texture_(texture), width_(width), height_(height) {}

    RenderDevice& device_;
    SDL_Texture* texture_;
    int width_, height_;
    std::vector<Color32> rows_;
};

}  // namespace Engine
