// The animated PNG player on arbitrary bytes: it either refuses them with
// FormatException or composes every frame inside its canvas, whether all at
// once or lazily while two players step through the same frames. The image
// content built on it never throws for any bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/errors.h"
#include "engine/media/apng.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/support/quiet_log.h"

namespace {

void CheckPicture(const Tavrix::APNGTexture& player, const Tavrix::APNGTexture::TexturePtr& t) {
    if (!t) std::abort();  // there is always the default image at least
    const auto& reference = *player.defaultTexture();
    if (t->width() != reference.width() || t->height() != reference.height()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestSupport::QuietLog();
    // Kept small so that a run stays fast; the player itself uses the
    // splitter's full limits.
    Engine::Apng::Limits limits;
    limits.maxDimension = 128;
    limits.maxPixels = 128 * 128;
    limits.maxFrames = 32;
    try {
        Engine::Apng::Split({data, size}, limits);
    } catch (const Engine::FormatException&) {
        return 0;
    }
    const bool prerender = size % 2 == 0;
    try {
        auto player = std::make_shared<Tavrix::APNGTexture>(std::span(data, size), prerender);
        Tavrix::APNGTexture other(*player);
        CheckPicture(*player, player->CurrentTexture());
        for (int step = 0; step < 40; ++step) {
            player->Update(0.05);
            CheckPicture(*player, player->CurrentTexture());
            if (step % 3 == 0) {
                other.Update(0.13);
                CheckPicture(other, other.CurrentTexture());
            }
        }
    } catch (const Engine::FormatException&) {
    }
    Tavrix::AdvancedTexture content(std::span(data, size), prerender);
    if (!content.activeTexture2D()) std::abort();
    return 0;
}
