/*
 * Draws lists into an off-screen SDL texture and copies its pixels back to memory. Create checks
 * the renderer and makes the texture, and FactoryFor wraps Create for callers that know only a
 * width and a height. Render and Read both switch the device's renderer to the texture through a
 * TargetScope, so whatever target was set before comes back when they return.
 */
#include "engine/sdl/render_target.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/sdl/render_device.h"

namespace Engine {

namespace {

// Points the renderer at a target for the life of the scope.
class TargetScope {
  public:
    // The old target is noted before the new one is set, so scopes can nest, and an early return
    // restores it too.
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
        SDL_SetRenderTarget(renderer_, target);
    }
    ~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
};

}  // namespace

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::Create(RenderDevice& device, int width,
                                                         int height) {
    SDL_Renderer* renderer = device.sdlRenderer();
    if (!renderer || !SDL_RenderTargetSupported(renderer)) {
        Debug::LogError("The renderer cannot draw into an off-screen target.");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Debug::LogError(std::string("Off-screen target could not be made: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here the object owns
    // the texture.
    return std::unique_ptr<SdlRenderTarget>(new SdlRenderTarget(device, texture, width, height));
}

RenderTexture::BackendFactory SdlRenderTarget::FactoryFor(RenderDevice& device) {
    RenderDevice* d = &device;
    return [d](int width, int height) -> std::unique_ptr<RenderTargetBackend> {
        return Create(*d, width, height);
    };
}

SdlRenderTarget::~SdlRenderTarget() {
    // SDL frees a renderer's textures along with the renderer, so this has to run while the device
    // still has its own.
    SDL_DestroyTexture(texture_);
}

void SdlRenderTarget::Render(const DrawList& list, Color clear) {
    SDL_Renderer* renderer = device_.sdlRenderer();
    TargetScope scope(renderer, texture_);
    const Color32 c(clear);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    device_.Draw(list);
}

// The span must hold width times height pixels; it is left untouched when the read fails. Rows are
// flipped on the way: in a target 2 wide and 3 high, SDL's row 0 lands at index (3 - 1 - 0) * 2 =
// 4, the last row.
void SdlRenderTarget::Read(std::span<Color32> pixels) {
    SDL_Renderer* renderer = device_.sdlRenderer();
    TargetScope scope(renderer, texture_);
    rows_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows_.data(), width_ * 4) !=
        0) {
        Debug::LogError(std::string("Off-screen target could not be read: ") + SDL_GetError());
        return;
    }
    // SDL gives the top row first; textures keep the bottom row first.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(height_ - 1 - y) * width_],
                    &rows_[static_cast<std::size_t>(y) * width_], static_cast<std::size_t>(width_) * 4);
}

}  // namespace Engine
