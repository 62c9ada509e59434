#pragma once
// An off-screen render target: an RGBA image that a draw list or a canvas
// is drawn into instead of the screen, and that is read back into a
// readable texture, every frame if need be (a recorder's frames). Headless
// the software rasteriser draws it; a window's application installs a
// backend over its render device (a render target read back from the
// graphics device).

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/system/texture2d.h"
#include "engine/ui/draw_list.h"

namespace Engine {

class Canvas;

class RenderTargetBackend {
  public:
    virtual ~RenderTargetBackend() = default;
    // Clears the target to `clear` and draws the list; world space is the
    // target's pixels from the bottom left.
    virtual void Render(const DrawList& list, Color clear) = 0;
    // The target's pixels, rows from the bottom up (width x height).
    virtual void Read(std::span<Color32> pixels) = 0;
};

class RenderTexture {
  public:
    using BackendFactory = std::function<std::unique_ptr<RenderTargetBackend>(int width, int height)>;

    // 1..Texture2D::kMaxDimension each, else ArgumentOutOfRangeException
    // naming the side. depthBits is kept for those who ask (16 or 24, say);
    // the UI draws in order and needs no depth test. Starts transparent black.
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // A requested side in pixels: the nearest whole number, halves to even.
    static int RoundSize(float requested);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int depthBits() const noexcept { return depthBits_; }

    // Clears the target and draws the list.
    void Render(const DrawList& list, Color clear = Color(0, 0, 0, 1));
    // Clears the target and draws one root canvas, the area it shows
    // stretched over the whole target. It lays nothing out: canvases do that
    // in their late update (or Canvas::ForceUpdateCanvases), so a frame's
    // picture is complete in the end-of-frame phase.
    void RenderCanvas(Canvas& canvas, Color clear = Color(0, 0, 0, 1));

    // Reads the whole target into a readable texture of the same size
    // (ArgumentException naming "texture" otherwise); does not Apply it.
    void ReadPixels(Texture2D& texture) const;
    // Reads the whole target (width x height, bottom row first; else
    // ArgumentException naming "pixels"): straight into a recorder's frame
    // buffer, without a texture between.
    void ReadPixels(std::span<Color32> pixels) const;

    // Who makes the backends of targets made from now on; empty: the
    // software rasteriser.
    static void SetBackendFactory(BackendFactory factory);

  private:
    int width_, height_, depthBits_;
    std::unique_ptr<RenderTargetBackend> backend_;
    mutable std::vector<Color32> read_;
    DrawList list_;
};

}  // namespace Engine
