#pragma once
// Draws the UI's draw lists (Canvas::BuildDrawList) through SDL2's renderer:
// final meshes with their textures and clip rects, texts as the glyph quads
// the text metrics placed, mesh effects already applied. It reads the list
// and nothing else: no scene object, no canvas. Headless, it renders with SDL's
// software renderer into a memory surface: no window, no display, and the
// same pixels on every machine, which is what the reference-image tests
// compare. Over a window it uses the accelerated renderer with vsync.
//
// Textures are uploaded on first use and again whenever their Apply count
// moves on; the upload of a texture that died is released at the next frame.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"
#include "engine/media/image_io.h"
#include "engine/ui/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace Engine {

class RenderDevice {
  public:
    // Null (with the reason logged) when SDL cannot make the renderer.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    // software: SDL's software renderer drawing into the window's surface
    // (same pixels on every machine), else the accelerated one where there is.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool vsync,
                                                         bool software = false);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The output size in pixels (on a hi-DPI window, more than its size in
    // points); while an off-screen target is set, the target's size.
    int width() const;
    int height() const;
    bool headless() const { return surface_ != nullptr; }
    // For drawing code of other libraries (the immediate-mode GUI).
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Starts a frame: the whole output becomes the clear colour.
    void BeginFrame(Color clear);
    // World space is screen pixels from the bottom left.
    void Draw(const DrawList& list);
    // Shows the frame on the window; nothing to do headless.
    void Present();

    // Draws a list (screen pixels of a screen of the texture's size) into the
    // texture, over the clear colour, and reads the pixels back into it
    // (applied). It leaves the frame being drawn as it was. False, with the
    // reason logged, when the renderer cannot draw off screen.
    bool RenderToTexture(const DrawList& list, Texture2D& target, Color clear);
    // Serves the canvases' capture requests (CanvasCapture): each canvas as
    // the screen shows it, scaled to its texture. The number served.
    int ServeCaptures();

    // The frame drawn so far, top row first.
    PixelImage ReadPixels() const;
    bool SaveScreenshot(const std::string& path) const {
        return ImageFiles::WritePng(path, ReadPixels());
    }

    // How many texture uploads ran since the device was made.
    int textureUploads() const { return uploads_; }

  private:
    RenderDevice() = default;
    // opaque: the texture's count of texels short of full alpha, summed from its top left
    // corner ((w + 1) x (h + 1), top row first), or null when it is not kept; white: the
    // same for texels that are not opaque white.
    void DrawTriangles(SDL_Texture* texture, int texW, int texH, const std::vector<int>* opaque,
                       const std::vector<int>* white, const ::SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount);
    // The command's vertices and indices into the buffers below, as a batch;
    // false when nothing of it is to be drawn.
    bool AddBatch(const DrawList& list, const DrawCommand& command);
    // Whether the first batch is an opaque fill over the whole frame.
    bool FirstBatchCoversTheFrame() const;
    // Turns the list into batches (for an output this many pixels high) and draws them.
    void PrepareBatches(const DrawList& list, int outputHeight);
    void DrawBatches();
    SDL_Texture* TextureFor(const std::shared_ptr<Texture2D>& texture);
    void ReleaseDeadTextures();
    void ClearIfPending() const;

    struct Upload {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
        int applyCount = -1;
        int width = 0, height = 0;
        // For small textures: how many texels short of full alpha lie above and left of
        // each corner, so that a copy of a wholly opaque region can skip blending.
        std::vector<int> translucentSums;
        // The same for texels that are not opaque white: a copy of a wholly
        // white region under an opaque colour is a fill of that colour.
        std::vector<int> nonWhiteSums;
    };

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<const Texture2D*, Upload> textures_;
    int uploads_ = 0;
    mutable bool clearPending_ = false;
    Color32 clear_;
    // While drawing off screen: the target and its height (0: the frame).
    SDL_Texture* offscreen_ = nullptr;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
    int drawHeight_ = 0;

    // One command ready to draw: its vertices and indices (from its first
    // vertex) in the buffers below, kept between frames to reuse their storage.
    struct Batch {
        SDL_Texture* texture = nullptr;
        const std::vector<int>* translucentSums = nullptr;
        const std::vector<int>* nonWhiteSums = nullptr;
        int texW = 0, texH = 0;
        bool clipped = false;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    std::vector<::SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    // An upload's rows turned top first, kept between uploads so that each
    // does not take (and fault in) fresh memory.
    std::vector<Color32> uploadRows_;
};

}  // namespace Engine
