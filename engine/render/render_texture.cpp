/*
 * Draws draw lists and canvases into an offscreen target and reads the pixels back. The work goes
 * to a backend chosen once in the constructor: one made by the installed factory, or else the
 * software target here, which rasterizes into its own pixel buffer. RenderCanvas first rescales
 * the canvas's visible area to the target's size, and both ReadPixels overloads check sizes before
 * the backend copies anything.
 */
#include "engine/render/render_texture.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/render/software_rasterizer.h"
#include "engine/ui/canvas.h"

namespace Engine {

namespace {

class SoftwareTarget final : public RenderTargetBackend {
  public:
    SoftwareTarget(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}
    void Render(const DrawList& list, Color clear) override {
        // The buffer is refilled before drawing, so nothing of the previous render shows through.
        std::fill(pixels_.begin(), pixels_.end(), Color32(clear));
        rasterizer_.Draw(list, pixels_, width_, height_);
    }
    void Read(std::span<Color32> pixels) override {
        // Copies the whole buffer without a size check; the ReadPixels methods make sure that the
        // destination matches.
        std::copy(pixels_.begin(), pixels_.end(), pixels.begin());
    }

  private:
    int width_, height_;
    std::vector<Color32> pixels_;
    SoftwareRasterizer rasterizer_;
};

RenderTexture::BackendFactory& Factory() {
    // A function-local static is built on first use, so a factory can be installed even during
    // static initialization. Until then it is empty.
    static RenderTexture::BackendFactory factory;
    return factory;
}

}  // namespace

void RenderTexture::SetBackendFactory(BackendFactory factory) {
    // Affects only textures constructed afterwards; existing ones keep their backend.
    Factory() = std::move(factory);
}

int RenderTexture::RoundSize(float requested) {
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return static_cast<int>(std::nearbyint(requested));
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
    // The size is checked before any backend is made, so a factory is never asked for a size out
    // of range.
    if (width < 1 || width > Texture2D::kMaxDimension) throw ArgumentOutOfRangeException("width");
    if (height < 1 || height > Texture2D::kMaxDimension)
        throw ArgumentOutOfRangeException("height");
    if (Factory()) backend_ = Factory()(width, height);
    // Also covers a factory that returns null, so backend_ is set from here on and the other
    // methods use it unchecked.
    if (!backend_) backend_ = std::make_unique<SoftwareTarget>(width, height);
    // An empty list gives the target defined contents, transparent black, before the first real
    // render.
    backend_->Render(DrawList{}, Color(0, 0, 0, 0));
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Render(const DrawList& list, Color clear) {
    backend_->Render(list, clear);
}

void RenderTexture::RenderCanvas(Canvas& canvas, Color clear) {
    Canvas::BuildDrawList(list_, canvas);
    const Rect area = canvas.visibleWorldRect();
    // Guards the divisions below; with an empty area the list is rendered unmapped.
    if (area.width > 0 && area.height > 0) {
        const float sx = static_cast<float>(width_) / area.width;
        const float sy = static_cast<float>(height_) / area.height;
        // For a visible area starting at x = -400 and 800 wide on a target 200 wide, sx is 0.25,
        // so x = 0 maps to 100 and the right edge at 400 maps to 200.
        auto mapX = [&](float x) { return (x - area.x) * sx; };
        auto mapY = [&](float y) { return (y - area.y) * sy; };
        for (UIVertex& v : list_.vertices) {
            v.position.x = mapX(v.position.x);
            v.position.y = mapY(v.position.y);
        }
        // Clip rectangles need the same mapping as the vertices, or they would cut in the wrong
        // place.
        for (DrawCommand& c : list_.commands)
            if (c.clipped)
                c.clipRect = Rect::MinMaxRect(mapX(c.clipRect.xMin()), mapY(c.clipRect.yMin()),
                                              mapX(c.clipRect.xMax()), mapY(c.clipRect.yMax()));
    }
    backend_->Render(list_, clear);
}

void RenderTexture::ReadPixels(std::span<Color32> pixels) const {
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw ArgumentException("The buffer does not hold the target's pixels.", "pixels");
    backend_->Read(pixels);
}

void RenderTexture::ReadPixels(Texture2D& texture) const {
    if (texture.width() != width_ || texture.height() != height_)
        throw ArgumentException("The texture is not the target's size.", "texture");
    // The buffer is a member, so repeated reads reuse its memory.
    read_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    backend_->Read(read_);
    texture.SetPixels32(read_);
}

}  // namespace Engine
