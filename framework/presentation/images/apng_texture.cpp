#include "framework/presentation/images/apng_texture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/media/image_conversion.h"

namespace Tavrix {

using Engine::Color;
using Engine::Color32;
using Engine::Texture2D;

namespace {

[[noreturn]] void Refuse(const std::string& reason) {
    throw Engine::FormatException("Invalid PNG data: " + reason);
}

std::shared_ptr<Texture2D> CopyOf(const Texture2D& source) {
    auto copy =
        std::make_shared<Texture2D>(source.width(), source.height(), source.format(), false);
    copy->SetPixels32(source.GetPixels32());
    return copy;
}

}  // namespace

APNGTexture::APNGTexture(std::span<const std::uint8_t> fileBytes, bool prerender)
    : shared_(std::make_shared<Shared>()), data_(fileBytes.begin(), fileBytes.end()) {
    Engine::Apng::File file = Engine::Apng::Split(data_);
    loopCount_ = file.numPlays.value_or(0);

    Engine::Apng::Frame whole;
    whole.png = std::move(file.defaultImage);
    shared_->defaultTexture = RenderFrame(whole, true);
    isSimplePng_ = file.isPlainPng;
    if (isSimplePng_) return;

    // The splitter checked the blocks against the header; the canvas that is
    // actually written is the decoded default image, so it is checked again
    // here, before any frame is composed.
    const Texture2D& reference = *shared_->defaultTexture;
    const auto width = std::uint64_t(reference.width()), height = std::uint64_t(reference.height());
    if (width != file.width || height != file.height)
        Refuse("the default image is not the size of the canvas");
    if (std::uint64_t(file.frames.size()) * width * height > kMaxComposedPixels)
        Refuse("the animation is too large to compose: " + std::to_string(file.frames.size()) +
               " frames of " + std::to_string(width) + "x" + std::to_string(height));
    for (std::size_t i = 0; i < file.frames.size(); ++i) {
        const auto& c = file.frames[i].control;
        if (c.width == 0 || c.height == 0 || std::uint64_t(c.xOffset) + c.width > width ||
            std::uint64_t(c.yOffset) + c.height > height)
            Refuse("frame " + std::to_string(i) + " lies outside the canvas");
    }

    shared_->outputBuffer =
        std::make_shared<Texture2D>(int(file.width), int(file.height), reference.format(), false);
    shared_->frames.reserve(file.frames.size());
    for (auto& frame : file.frames) AddFrame(std::move(frame), prerender);
}

APNGTexture::APNGTexture(const APNGTexture& texture)
    : shared_(texture.shared_),
      loopCount_(texture.loopCount_),
      isSimplePng_(texture.isSimplePng_) {}

void APNGTexture::AddFrame(Engine::Apng::Frame frame, bool prerender) {
    Frame added;
    added.delayTime = frame.control.delaySeconds();
    if (prerender)
        added.texture = RenderFrame(frame, false);
    else
        added.frame = std::move(frame);
    shared_->frames.push_back(std::move(added));
}

APNGTexture::TexturePtr APNGTexture::RenderFrame(const Engine::Apng::Frame& frame, bool isDefault) {
    if (isDefault) {
        auto whole = std::make_shared<Texture2D>(2, 2, Engine::TextureFormat::ARGB32, false);
        if (!Engine::ImageConversion::LoadImage(*whole, frame.png))
            Refuse("the default image does not decode");
        return whole;
    }

    const Engine::PixelImage image = Engine::Apng::DecodeFrame(frame);
    const Texture2D& reference = *shared_->defaultTexture;
    auto composed = std::make_shared<Texture2D>(reference.width(), reference.height(),
                                                reference.format(), false);
    composed->SetPixels32(shared_->outputBuffer->GetPixels32());

    const auto& c = frame.control;
    const int w = int(c.width), h = int(c.height), x = int(c.xOffset);
    // Textures count rows from the bottom, PNG from the top.
    const int y = reference.height() - (h + int(c.yOffset));
    std::vector<Color32> block(std::size_t(w) * std::size_t(h));
    for (int row = 0; row < h; ++row) {
        const auto from = image.pixels.begin() + std::ptrdiff_t(h - 1 - row) * w;
        std::copy(from, from + w, block.begin() + std::ptrdiff_t(row) * w);
    }

    switch (c.blendOp) {
        case 0:
            composed->SetPixels32(x, y, w, h, block);
            break;
        case 1: {
            const std::vector<Color> source(block.begin(), block.end());
            auto blended = Blend(source, composed->GetPixels(x, y, w, h));
            if (!blended) return nullptr;
            composed->SetPixels(x, y, w, h, *blended);
            break;
        }
        default:
            Engine::Debug::Log("Unknown BlendOp in APNG element");
            return nullptr;
    }
    composed->Apply();

    switch (c.disposeOp) {
        case 2:
            break;
        case 1:
            ClearOutputBuffer(w, h, x, y);
            break;
        case 0:
            shared_->outputBuffer = composed;
            break;
        default:
            Engine::Debug::Log("Unknown DisposeOp in APNG element");
            return nullptr;
    }
    return composed;
}

void APNGTexture::ClearOutputBuffer(int width, int height, int offsetX, int offsetY) {
    // The canvas may be the picture of an earlier frame (kept after a frame
    // disposed of nothing); clearing it in place would cut the hole into
    // that frame too, so the cleared canvas is a copy.
    auto cleared = CopyOf(*shared_->outputBuffer);
    const std::vector<Color32> transparent(std::size_t(width) * std::size_t(height));
    cleared->SetPixels32(offsetX, offsetY, width, height, transparent);
    cleared->Apply();
    shared_->outputBuffer = std::move(cleared);
}

std::optional<std::vector<Color>> APNGTexture::Blend(std::span<const Color> src,
                                                     std::vector<Color> dst) {
    if (src.size() != dst.size()) return std::nullopt;
    for (std::size_t i = 0; i < dst.size(); ++i) {
        const float alpha = src[i].a;
        dst[i] = src[i] * alpha + dst[i] * (1 - alpha);
    }
    return dst;
}

void APNGTexture::ComposeLazily(std::size_t index) {
    Frame& target = shared_->frames[index];
    if (!target.frame) return;
    try {
        target.texture = RenderFrame(*target.frame, false);
    } catch (const Engine::FormatException& e) {
        // Read back from a cache, so nobody is waiting on a failure: the
        // frame stays without a picture and the canvas as it was.
        Engine::Debug::LogWarning("An animation frame could not be composed: " + e.message());
    }
    target.frame.reset();
}

APNGTexture::TexturePtr APNGTexture::CurrentTexture() {
    auto& frames = shared_->frames;
    if (frames.empty()) return shared_->defaultTexture;
    const auto current = std::size_t(currentIndex_);
    if (frames[current].texture) return frames[current].texture;

    if (frames[current].frame) {
        // Frames are composed in file order, so those tried so far are the
        // first ones; carry on from the first that was not.
        std::size_t first = 0;
        for (std::size_t i = current; i-- > 0;)
            if (!frames[i].frame) {
                first = i + 1;
                break;
            }
        for (std::size_t i = first; i <= current; ++i) ComposeLazily(i);
    }
    for (std::size_t i = current + 1; i-- > 0;)
        if (frames[i].texture) return frames[i].texture;
    return shared_->defaultTexture;
}

bool APNGTexture::Update(double gameTime) {
    if (frames().size() == 1 || (loopCount_ != 0 && playedCount_ >= loopCount_)) {
        currentIndex_ = 0;
        return false;
    }
    return NextFrame(gameTime);
}

bool APNGTexture::NextFrame(double gameTime) {
    const auto& frames = shared_->frames;
    if (frames.empty() || stop_) return false;
    waitTime_ += gameTime;
    if (waitTime_ < frames[std::size_t(currentIndex_)].delayTime) return false;
    // At most one whole play per step: frames whose delays are all zero
    // would otherwise keep this loop going for ever, and time owed beyond a
    // whole play is dropped rather than piled up.
    std::size_t passed = 0;
    while (waitTime_ >= frames[std::size_t(currentIndex_)].delayTime) {
        if (passed == frames.size()) {
            waitTime_ = 0;
            break;
        }
        waitTime_ -= frames[std::size_t(currentIndex_)].delayTime;
        ++passed;
        if (std::size_t(++currentIndex_) < frames.size()) continue;
        if (loopCount_ != 0 && ++playedCount_ == loopCount_) {
            currentIndex_ = int(frames.size()) - 1;
            stop_ = true;
            return false;
        }
        currentIndex_ = 0;
    }
    return true;
}

void APNGTexture::Reset() {
    currentIndex_ = 0;
    playedCount_ = 0;
    waitTime_ = 0;
    stop_ = false;
}

}  // namespace Tavrix
