#include "engine/sdl/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas_capture.h"

namespace Engine {

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeException(width <= 0 ? "width" : "height");
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->surface_) {
        Debug::LogError(std::string("Headless surface could not be made: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
    if (!device->renderer_) {
        Debug::LogError(std::string("Software renderer could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync,
                                                           bool software) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!software) device->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!device->renderer_)
        device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!device->renderer_) {
        Debug::LogError(std::string("Renderer could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    return device;
}

RenderDevice::~RenderDevice() {
    for (auto& [key, upload] : textures_) SDL_DestroyTexture(upload.texture);
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int RenderDevice::width() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))  // an off-screen target
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::BeginFrame(Color clear) {
    ReleaseDeadTextures();
    // Held back until something needs the pixels: when the frame's first
    // draw is an opaque fill of the whole output, it would only be painted over.
    clearPending_ = true;
    clear_ = Color32(clear);
}

void RenderDevice::ClearIfPending() const {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void RenderDevice::ReleaseDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// The most pixels an upload's room keeps between uploads (4 MB).
constexpr std::size_t kKeptUploadPixels = 1024 * 1024;
// Textures larger than this are scanned for clear rows at their ends when
// first uploaded (smaller ones cost less to upload whole than to scan).
constexpr std::size_t kTrimmedUploadPixels = 256 * 256;
}  // namespace

SDL_Texture* RenderDevice::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    Upload& upload = textures_[texture.get()];
    if (upload.owner.expired() && upload.texture) {
        // A new texture at the address of one that died since the last frame.
        SDL_DestroyTexture(upload.texture);
        upload = Upload{};
    }
    if (upload.texture && upload.applyCount == texture->applyCount()) return upload.texture;
    if (!texture->isReadable()) return upload.texture;  // the last upload is all there is
    upload.owner = texture;
    bool fresh = false;
    if (!upload.texture || upload.width != texture->width() || upload.height != texture->height()) {
        fresh = true;
        if (upload.texture) SDL_DestroyTexture(upload.texture);
        upload.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture->width(), texture->height());
        if (!upload.texture) {
            Debug::LogError(std::string("Texture could not be uploaded: ") + SDL_GetError());
            return nullptr;
        }
        upload.width = texture->width();
        upload.height = texture->height();
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture,
                                headless() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // Textures keep the bottom row first, SDL the top row.
    const std::span<const Color32> pixels = texture->PixelsView();
    std::vector<Color32>& rows = uploadRows_;
    int w = texture->width(), h = texture->height();
    // The texture's rows [low, high] go up. A new software texture starts
    // transparent black, so a large one (a glyph atlas filled from its top)
    // leaves out its wholly clear rows at either end.
    int low = 0, high = h - 1;
    if (fresh && headless() && std::size_t(w) * std::size_t(h) > kTrimmedUploadPixels) {
        auto clear = [&](int y) {
            const Color32* row = &pixels[std::size_t(y) * std::size_t(w)];
            return std::all_of(row, row + w, [](Color32 c) { return (c.r | c.g | c.b | c.a) == 0; });
        };
        while (low <= high && clear(low)) ++low;
        while (high > low && clear(high)) --high;
    }
    if (low <= high) {
        const int count = high - low + 1;
        const std::size_t needed = std::size_t(count) * std::size_t(w);
        if (rows.size() < needed) rows.resize(needed);
        for (int y = low; y <= high; ++y)
            std::memcpy(&rows[std::size_t(high - y) * std::size_t(w)],
                        &pixels[std::size_t(y) * std::size_t(w)], std::size_t(w) * 4);
        const SDL_Rect part{0, h - 1 - high, w, count};
        SDL_UpdateTexture(upload.texture, &part, rows.data(), w * 4);
    }
    upload.translucentSums.clear();
    upload.nonWhiteSums.clear();
    if (std::size_t(w) * std::size_t(h) <= 256u * 256u) {
        std::vector<int>& sums = upload.translucentSums;
        std::vector<int>& nonWhite = upload.nonWhiteSums;
        sums.assign(std::size_t(w + 1) * std::size_t(h + 1), 0);
        nonWhite.assign(sums.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0, row = 0, rowNonWhite = 0; x < w; ++x) {
                const Color32 texel = rows[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                row += texel.a != 255;
                rowNonWhite += !(texel == Color32(255, 255, 255, 255));
                const std::size_t at = std::size_t(y + 1) * std::size_t(w + 1) + std::size_t(x + 1);
                const std::size_t above = std::size_t(y) * std::size_t(w + 1) + std::size_t(x + 1);
                sums[at] = sums[above] + row;
                nonWhite[at] = nonWhite[above] + rowNonWhite;
            }
    }
    // A large picture's room is not held on to.
    if (rows.size() > kKeptUploadPixels) std::vector<Color32>().swap(rows);
    upload.applyCount = texture->applyCount();
    ++uploads_;
    return upload.texture;
}

namespace {

// An upright rectangle with one colour and an upright texture region, as
// most UI quads are: drawn as a copy (or a fill), which maps texels to
// pixels exactly; SDL's triangle path may repeat or skip a texel row.
struct UprightQuad {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color color;
    // Mirrored left to right (a graphic with a negative x scale).
    bool flipped = false;
};

// A rect on whole pixels, each edge rounded on its own, so that quads that
// share an edge (the slices of a panel seen through a camera) meet without
// a gap or an overlap wherever the edge falls.
SDL_Rect Snapped(const SDL_FRect& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool AsUprightQuad(const SDL_Vertex* v, const int* idx, int texW, int texH, UprightQuad& out) {
    // The quads UiMesh makes: corners 0..3 = bottom left, top left, top right, bottom right;
    // triangles 012 230.
    int b = idx[0];
    if (idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b + 2 || idx[4] != b + 3 || idx[5] != b)
        return false;
    const SDL_Vertex &bl = v[b], &tl = v[b + 1], &tr = v[b + 2], &br = v[b + 3];
    if (bl.position.x != tl.position.x || tr.position.x != br.position.x ||
        tl.position.y != tr.position.y || bl.position.y != br.position.y)
        return false;
    if (tl.position.x == tr.position.x || tl.position.y >= bl.position.y) return false;
    // A mirrored quad has its left corners on the right: drawn as a flipped copy.
    const bool flipped = tl.position.x > tr.position.x;
    const SDL_Vertex& left = flipped ? tr : tl;
    const SDL_Vertex& right = flipped ? tl : tr;
    auto same = [](SDL_Color a, SDL_Color c) {
        return a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
    };
    if (!same(bl.color, tl.color) || !same(bl.color, tr.color) || !same(bl.color, br.color))
        return false;
    out.dst = SDL_FRect{left.position.x, tl.position.y, right.position.x - left.position.x,
                        bl.position.y - tl.position.y};
    out.color = bl.color;
    out.flipped = flipped;
    if (texW > 0) {
        if (bl.tex_coord.x != tl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
            tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
            return false;
        // The texture runs from the quad's first corner to its second, whichever side each is on.
        float u0 = tl.tex_coord.x * float(texW), u1 = tr.tex_coord.x * float(texW);
        float v0 = tl.tex_coord.y * float(texH), v1 = bl.tex_coord.y * float(texH);
        float ru0 = std::round(u0), ru1 = std::round(u1), rv0 = std::round(v0),
              rv1 = std::round(v1);
        // Only whole texels, the right way up; anything else goes through the triangles.
        if (std::fabs(u0 - ru0) > 1e-3f || std::fabs(u1 - ru1) > 1e-3f ||
            std::fabs(v0 - rv0) > 1e-3f || std::fabs(v1 - rv1) > 1e-3f || ru1 <= ru0 || rv1 <= rv0)
            return false;
        out.src = SDL_Rect{int(ru0), int(rv0), int(ru1 - ru0), int(rv1 - rv0)};
    }
    return true;
}

}  // namespace

namespace {

bool RegionOpaque(const std::vector<int>* sums, int texW, int texH, const SDL_Rect& r) {
    if (!sums || sums->empty() || r.x < 0 || r.y < 0 || r.x + r.w > texW || r.y + r.h > texH)
        return false;
    auto at = [&](int x, int y) {
        return (*sums)[std::size_t(y) * std::size_t(texW + 1) + std::size_t(x)];
    };
    return at(r.x + r.w, r.y + r.h) - at(r.x, r.y + r.h) - at(r.x + r.w, r.y) + at(r.x, r.y) == 0;
}

}  // namespace

void RenderDevice::DrawTriangles(SDL_Texture* texture, int texW, int texH,
                                 const std::vector<int>* opaque, const std::vector<int>* white,
                                 const SDL_Vertex* vertices, int vertexCount, const int* first,
                                 int indexCount) {
    bool blending = true;
    const int* end = first + indexCount;
    const int* pending = first;  // triangles not drawn yet
    auto flush = [&](const int* upTo) {
        if (upTo <= pending) return;
        if (!blending) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            blending = true;
        }
        SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, pending, int(upTo - pending));
    };
    for (const int* at = first; at + 6 <= end;) {
        UprightQuad quad;
        if (!AsUprightQuad(vertices, at, texW, texH, quad)) {
            at += 3;
            continue;
        }
        flush(at);
        if (texture) {
            SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
            SDL_SetTextureAlphaMod(texture, quad.color.a);
            // Opaque texels under full alpha blend to themselves: copied
            // straight, they skip the blend.
            bool blend = quad.color.a != 255 || !RegionOpaque(opaque, texW, texH, quad.src);
            if (!blend && headless() && RegionOpaque(white, texW, texH, quad.src)) {
                // Opaque white texels tinted by an opaque colour copy as that
                // colour, exactly (nearest texels: headless): filled, they
                // skip the scaled, tinted copy (a plain panel stretched over
                // the screen from a few texels).
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, quad.color.r, quad.color.g, quad.color.b, 255);
                SDL_Rect dst = Snapped(quad.dst);
                SDL_RenderFillRect(renderer_, &dst);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                at += 6;
                pending = at;
                continue;
            }
            if (blend != blending) {
                SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                blending = blend;
            }
            SDL_Rect dst = Snapped(quad.dst);
            if (quad.flipped)
                SDL_RenderCopyEx(renderer_, texture, &quad.src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else
                SDL_RenderCopy(renderer_, texture, &quad.src, &dst);
        } else {
            // An opaque fill blends to its own colour: written straight, it
            // skips the per-pixel blend.
            SDL_SetRenderDrawBlendMode(
                renderer_, quad.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, quad.color.r, quad.color.g, quad.color.b,
                                   quad.color.a);
            SDL_Rect dst = Snapped(quad.dst);
            SDL_RenderFillRect(renderer_, &dst);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        at += 6;
        pending = at;
    }
    flush(end);
    if (texture) {
        if (!blending) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

namespace {

SDL_Color ToSdl(Color c) {
    Color32 c32(c);
    return SDL_Color{c32.r, c32.g, c32.b, c32.a};
}

}  // namespace

namespace {

bool OutsideClip(float x0, float y0, float x1, float y1, const Rect& c) {
    return x1 <= c.xMin() || x0 >= c.xMax() || y1 <= c.yMin() || y0 >= c.yMax();
}

}  // namespace

bool RenderDevice::AddBatch(const DrawList& list, const DrawCommand& command) {
    const float h = float(drawHeight_ > 0 ? drawHeight_ : height());
    Batch batch;
    if (command.clipped) {
        const Rect& c = command.clipRect;
        int x0 = int(std::lround(c.xMin())), x1 = int(std::lround(c.xMax()));
        int top = int(std::lround(h - c.yMax())), bottom = int(std::lround(h - c.yMin()));
        batch.clipX = x0, batch.clipY = top, batch.clipW = x1 - x0, batch.clipH = bottom - top;
        if (batch.clipW <= 0 || batch.clipH <= 0) return false;
    }
    batch.clipped = command.clipped;
    batch.firstVertex = int(vertices_.size());
    batch.firstIndex = int(indices_.size());
    if (std::size_t(command.firstIndex) + command.indexCount > list.indices.size()) return false;
    const std::uint32_t* first = list.indices.data() + command.firstIndex;
    std::uint32_t lowest = ~0u, highest = 0;
    for (std::uint32_t k = 0; k < command.indexCount; ++k)
        lowest = std::min(lowest, first[k]), highest = std::max(highest, first[k]);
    if (command.indexCount == 0 || highest >= list.vertices.size()) return false;
    if (command.clipped) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::uint32_t k = 0; k < command.indexCount; ++k) {
            const Vector3& p = list.vertices[first[k]].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
            y1 = std::max(y1, p.y);
        }
        if (OutsideClip(x0, y0, x1, y1, command.clipRect)) return false;
    }
    const std::size_t added = vertices_.size();
    bool seen = false;
    for (std::uint32_t i = lowest; i <= highest; ++i) {
        const UIVertex& v = list.vertices[i];
        const SDL_Color color = ToSdl(v.color);
        seen = seen || color.a != 0;
        vertices_.push_back(SDL_Vertex{SDL_FPoint{v.position.x, h - v.position.y}, color,
                                       SDL_FPoint{v.uv0.x, 1.0f - v.uv0.y}});
    }
    // Every draw below a full alpha blends, and a blend at no alpha leaves
    // each pixel as it was, to the bit: a command with no vertex alpha at
    // all (a clear panel that only catches taps) is neither drawn nor has
    // its texture uploaded. So are commands outside their clip, above.
    if (!seen) {
        vertices_.resize(added);
        return false;
    }
    SDL_Texture* texture = TextureFor(command.texture);
    for (std::uint32_t k = 0; k < command.indexCount; ++k)
        indices_.push_back(int(first[k] - lowest));
    batch.texture = texture;
    // Glyph quads always blend: their coverage edges are what they draw.
    if (texture && command.kind != DrawCommand::Kind::Text) {
        Upload& upload = textures_[command.texture.get()];
        batch.translucentSums = &upload.translucentSums;
        batch.nonWhiteSums = &upload.nonWhiteSums;
    }
    batch.texW = texture ? command.texture->width() : 0;
    batch.texH = texture ? command.texture->height() : 0;
    batch.vertexCount = int(vertices_.size()) - batch.firstVertex;
    batch.indexCount = int(indices_.size()) - batch.firstIndex;
    if (batch.indexCount == 0) return false;
    batches_.push_back(batch);
    return true;
}

bool RenderDevice::FirstBatchCoversTheFrame() const {
    if (batches_.empty()) return false;
    const Batch& first = batches_.front();
    UprightQuad quad;
    int w = width(), ht = height();
    return !first.clipped && !first.texture && first.indexCount >= 6 &&
           AsUprightQuad(vertices_.data() + first.firstVertex, indices_.data() + first.firstIndex,
                         0, 0, quad) &&
           quad.color.a == 255 && quad.dst.x <= 0 && quad.dst.y <= 0 &&
           quad.dst.x + quad.dst.w >= float(w) && quad.dst.y + quad.dst.h >= float(ht) &&
           quad.dst.x == std::floor(quad.dst.x) && quad.dst.y == std::floor(quad.dst.y) &&
           quad.dst.w == std::floor(quad.dst.w) && quad.dst.h == std::floor(quad.dst.h);
}

void RenderDevice::PrepareBatches(const DrawList& list, int outputHeight) {
    // First every command still to draw is turned into SDL vertices (only its
    // own, with indices from its first vertex), so that commands outside their
    // mask cost no conversion; then they are drawn in order.
    drawHeight_ = outputHeight;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    for (const DrawCommand& command : list.commands) AddBatch(list, command);
    drawHeight_ = 0;
}

void RenderDevice::DrawBatches() {
    for (const Batch& batch : batches_) {
        SDL_Rect clip{batch.clipX, batch.clipY, batch.clipW, batch.clipH};
        SDL_RenderSetClipRect(renderer_, batch.clipped ? &clip : nullptr);
        DrawTriangles(batch.texture, batch.texW, batch.texH, batch.translucentSums,
                      batch.nonWhiteSums, vertices_.data() + batch.firstVertex, batch.vertexCount,
                      indices_.data() + batch.firstIndex, batch.indexCount);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::Draw(const DrawList& list) {
    if (list.commands.empty()) return;
    PrepareBatches(list, 0);
    // An opaque quad over the whole frame hides the clear: it is skipped.
    if (clearPending_ && FirstBatchCoversTheFrame()) clearPending_ = false;
    ClearIfPending();
    DrawBatches();
}

bool RenderDevice::RenderToTexture(const DrawList& list, Texture2D& target, Color clear) {
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0) return false;
    if (!offscreen_ || offscreenWidth_ != w || offscreenHeight_ != h) {
        if (offscreen_) SDL_DestroyTexture(offscreen_);
        offscreen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, w, h);
        offscreenWidth_ = w, offscreenHeight_ = h;
        if (!offscreen_) {
            Debug::LogError(std::string("Off-screen target could not be made: ") + SDL_GetError());
            return false;
        }
    }
    // The frame's own clear is not to land on the target: it is done first.
    ClearIfPending();
    if (SDL_SetRenderTarget(renderer_, offscreen_) != 0) {
        Debug::LogError(std::string("Off-screen drawing is not available: ") + SDL_GetError());
        return false;
    }
    PrepareBatches(list, h);
    Color32 c(clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawBatches();
    std::vector<Color32> rows(std::size_t(w) * std::size_t(h));
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                                     w * 4) == 0;
    if (!read) Debug::LogError(std::string("Off-screen pixels could not be read: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) return false;
    // SDL gives the top row first, textures keep the bottom row first.
    std::vector<Color32> pixels(rows.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[std::size_t(y) * std::size_t(w)],
                    &rows[std::size_t(h - 1 - y) * std::size_t(w)], std::size_t(w) * 4);
    target.SetPixels32(pixels);
    target.Apply();
    return true;
}

int RenderDevice::ServeCaptures() {
    int served = 0;
    for (CanvasCapture::Request& r : CanvasCapture::TakePending()) {
        Canvas* canvas = r.canvas.get();
        bool ok = false;
        if (canvas && r.target && r.target->isReadable()) {
            DrawList list;
            Canvas::AppendDrawList(canvas, list);
            // The screen's pixels onto the texture's.
            const float sx = float(r.target->width()) / float(Screen::width()),
                        sy = float(r.target->height()) / float(Screen::height());
            if (sx != 1 || sy != 1) {
                for (UIVertex& v : list.vertices) v.position.x *= sx, v.position.y *= sy;
                for (DrawCommand& cmd : list.commands)
                    cmd.clipRect = Rect(cmd.clipRect.x * sx, cmd.clipRect.y * sy,
                                        cmd.clipRect.width * sx, cmd.clipRect.height * sy);
            }
            ok = RenderToTexture(list, *r.target, r.clear);
            served += ok;
        }
        if (r.done) r.done(ok);
    }
    return served;
}

void RenderDevice::Present() {
    ClearIfPending();
    if (!surface_) SDL_RenderPresent(renderer_);
}

PixelImage RenderDevice::ReadPixels() const {
    ClearIfPending();
    PixelImage image;
    image.width = width();
    image.height = height();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0)
        Debug::LogError(std::string("Frame could not be read: ") + SDL_GetError());
    return image;
}

}  // namespace Engine
