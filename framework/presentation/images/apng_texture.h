#pragma once
// The animated PNG player: the engine's splitter hands over the frames, this
// composes them onto a canvas into full pictures, times them and tells when
// the picture shown changes.
//
// A player and the copies made from it share one frame list, one default
// image and one canvas; only the position in the animation (index, plays,
// time waited) belongs to each copy. Frames are composed either all at
// construction or on first show. Composition always runs in file order over
// the shared canvas, so whichever copy reaches a frame first composes it
// for all of them, and a lazily composed frame comes out exactly as it would
// have at construction.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/media/apng.h"
#include "engine/system/texture2d.h"

namespace Tavrix {

class APNGTexture {
  public:
    using TexturePtr = std::shared_ptr<Engine::Texture2D>;

    struct Frame {
        // Seconds the frame stays.
        double delayTime = 0;
        // The composed full image; empty until composed, and for ever when
        // the frame could not be composed.
        TexturePtr texture;
        // The splitter's frame, kept until the frame is composed.
        std::optional<Engine::Apng::Frame> frame;
    };

    // Every composed frame is a whole canvas, so a small file of many tiny
    // frames on a large canvas could otherwise ask for gigabytes.
    static constexpr std::uint64_t kMaxComposedPixels = std::uint64_t(1) << 28;

    // Splits and decodes the file; with prerender every frame is composed
    // now. Bytes that are not a sound PNG or APNG, or an animation too large
    // to compose, raise FormatException.
    APNGTexture(std::span<const std::uint8_t> fileBytes, bool prerender);
    // A player of its own over the other's frames, default image and canvas,
    // with its loop count; it starts at the first frame and holds no file bytes.
    explicit APNGTexture(const APNGTexture& texture);
    APNGTexture& operator=(const APNGTexture&) = delete;

    // The picture of the current frame, composing frames still missing up
    // to it; the default image while there are no frames. A frame that could
    // not be composed shows the nearest composed frame before it (else the
    // default image).
    TexturePtr CurrentTexture();
    // Moves the animation on by gameTime seconds; true when the current
    // frame changed.
    bool Update(double gameTime);
    // Plays again from the first frame.
    void Reset();

    // Number of plays; 0 plays forever.
    std::uint32_t LoopCount() const noexcept { return loopCount_; }
    void setLoopCount(std::uint32_t count) noexcept { loopCount_ = count; }
    // The file is a PNG without animation: no frames, only the default image.
    bool isSimplePng() const noexcept { return isSimplePng_; }
    // The file bytes the player was made from (empty for a copy).
    const std::vector<std::uint8_t>& data() const noexcept { return data_; }

    const std::vector<Frame>& frames() const noexcept { return shared_->frames; }
    const TexturePtr& defaultTexture() const noexcept { return shared_->defaultTexture; }
    const TexturePtr& outputBuffer() const noexcept { return shared_->outputBuffer; }
    int currentIndex() const noexcept { return currentIndex_; }
    std::uint32_t playedCount() const noexcept { return playedCount_; }
    double waitTime() const noexcept { return waitTime_; }
    // A limited animation has finished its last play.
    bool stop() const noexcept { return stop_; }

    // Composes src over dst, every channel (alpha too) weighted by src's
    // alpha; nothing when the arrays differ in length.
    static std::optional<std::vector<Engine::Color>> Blend(std::span<const Engine::Color> src,
                                                           std::vector<Engine::Color> dst);

  private:
    struct Shared {
        std::vector<Frame> frames;
        TexturePtr defaultTexture;
        // The canvas as the frames composed so far left it.
        TexturePtr outputBuffer;
    };

    bool NextFrame(double gameTime);
    void AddFrame(Engine::Apng::Frame frame, bool prerender);
    // Composes the frame onto a copy of the canvas and moves the canvas on as
    // its dispose operation says; null when the frame has no picture. With
    // isDefault the frame's stream is simply decoded whole.
    TexturePtr RenderFrame(const Engine::Apng::Frame& frame, bool isDefault);
    // Composes the shared frame at index (once), keeping a damaged frame's
    // failure to itself.
    void ComposeLazily(std::size_t index);
    void ClearOutputBuffer(int width, int height, int offsetX, int offsetY);

    std::shared_ptr<Shared> shared_;
    int currentIndex_ = 0;
    std::uint32_t playedCount_ = 0;
    double waitTime_ = 0;
    bool stop_ = false;
    std::vector<std::uint8_t> data_;
    std::uint32_t loopCount_ = 0;
    bool isSimplePng_ = false;
};

}  // namespace Tavrix
