/*
 * Turns the GUI's draw data into SDL geometry calls. The constructor uploads the font atlas and
 * stores the texture as the atlas id, which later draw commands carry back to Render. Render walks
 * the command lists in order, sets a clip rectangle for each command and puts the caller's clip
 * back at the end. Without a font texture ok() is false.
 */
#include "engine/sdl/imgui_renderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace Engine {

ImGuiSdlRenderer::ImGuiSdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_ || !ImGui::GetCurrentContext()) {
        Debug::LogError("The GUI renderer needs an SDL renderer and a GUI context.");
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // RGBA bytes in memory, whatever the machine's byte order.
    fontTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!fontTexture_) {
        Debug::LogError(std::string("The GUI font texture could not be made: ") + SDL_GetError());
        return;
    }
    // The pitch is in bytes: four per RGBA pixel, so a 512 pixel wide atlas has rows of 2048.
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_));
}

ImGuiSdlRenderer::~ImGuiSdlRenderer() {
    if (!fontTexture_) return;
    // The context may already be gone; if it lives, its atlas must not keep the id of a destroyed
    // texture.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    SDL_DestroyTexture(fontTexture_);
}

void ImGuiSdlRenderer::Render(const ImDrawData* data) {
    if (!data || !renderer_ || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
    SDL_Rect oldClip;
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset marker is a special value, not a callable function. Nothing needs
                // resetting here, since clip and texture are given anew for each command.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            // Clip corners are in the GUI's display space. With origin (10, 10), corners (110, 60)
            // and (310, 160) become a 200 by 100 rectangle at (100, 50).
            const float x0 = cmd.ClipRect.x - origin.x, y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x, y1 = cmd.ClipRect.w - origin.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0),
                                static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // Indices count from the command's own vertex offset, so the base pointer moves and
            // the count shrinks by it: 1000 vertices at offset 600 leave 400.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const int count = list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
            constexpr int stride = static_cast<int>(sizeof(ImDrawVert));
            // Frames built before this renderer gave the atlas its id carry
            // none; everything the GUI draws samples its font atlas then.
            auto* texture = static_cast<SDL_Texture*>(cmd.GetTexID());
            if (!texture) texture = fontTexture_;
            SDL_RenderGeometryRaw(renderer_, texture, &v->pos.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&v->col), stride, &v->uv.x,
                                  stride, count, indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // A null rectangle turns clipping off, as it was when the caller had none.
    SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

}  // namespace Engine
