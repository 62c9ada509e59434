// charadix-make-icon FILE.png [SIZE]: draws the game's icon in its look (a
// card held up to the forehead on the night background, the clue bubbles
// around it) and writes it as PNG. The build runs it; nothing is drawn by
// hand.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "game/ui/look/palette.h"
#include "game/ui/look/raster.h"

namespace {

using Charadix::Look::Palette;
using Engine::Vector2;
namespace Raster = Charadix::Look::Raster;

// Paints `colour` over the image where the mask covers it.
void Over(Engine::PixelImage& image, const Raster::Mask& mask, Engine::Color colour) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float a = mask.at(x, y) * colour.a;
            if (a <= 0) continue;
            Engine::Color below = image.at(x, y);
            const float out = a + below.a * (1 - a);
            auto mix = [&](float top, float under) {
                return out > 0 ? (top * a + under * below.a * (1 - a)) / out : 0.0f;
            };
            image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] =
                Engine::Color32(Engine::Color(mix(colour.r, below.r), mix(colour.g, below.g),
                                              mix(colour.b, below.b), out));
        }
}

// A box turned by `angle` radians about its centre.
std::vector<Vector2> TurnedBox(Vector2 centre, Vector2 half, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<Vector2> corners;
    for (const Vector2 k : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
        const float x = k.x * half.x, y = k.y * half.y;
        corners.emplace_back(centre.x + x * c - y * s, centre.y + x * s + y * c);
    }
    return corners;
}

Engine::PixelImage DrawIcon(int size) {
    Engine::PixelImage image;
    image.width = image.height = size;
    image.pixels.assign(std::size_t(size) * std::size_t(size), Engine::Color32(0, 0, 0, 0));
    const float u = float(size) / 256.0f;  // drawn on a 256-unit grid
    const Vector2 middle(128 * u, 128 * u);
    auto shape = [&](Raster::Mask::Distance d) {
        Raster::Mask mask(size, size);
        mask.Fill(d);
        return mask;
    };
    // The tile: the screens' night, rounded as a launcher expects.
    Over(image, shape([&](Vector2 p) { return Raster::RoundedBox(p, middle, Vector2(120 * u, 120 * u), 44 * u); }),
         Palette::night);
    // The card, a little tilted, with its lighter face.
    const auto card = TurnedBox(Vector2(128 * u, 122 * u), Vector2(58 * u, 78 * u), -0.16f);
    Over(image, shape([&](Vector2 p) { return Raster::Polygon(p, card) - 10 * u; }), Palette::cardNormal);
    const auto face = TurnedBox(Vector2(128 * u, 122 * u), Vector2(44 * u, 64 * u), -0.16f);
    Over(image, shape([&](Vector2 p) { return Raster::Polygon(p, face) - 6 * u; }), Palette::nightRaised);
    // The word on the card: three bars of type.
    for (int i = 0; i < 3; ++i) {
        const float y = (100 + 22 * i) * u, w = (i == 1 ? 34 : 26) * u;
        Over(image,
             shape([&](Vector2 p) {
                 return Raster::Capsule(p, Vector2(128 * u - w, y + w * 0.16f), Vector2(128 * u + w, y - w * 0.16f), 6 * u);
             }),
             Palette::snow);
    }
    // The clues around it.
    Over(image, shape([&](Vector2 p) { return Raster::Circle(p, Vector2(58 * u, 64 * u), 20 * u); }), Palette::sun);
    Over(image, shape([&](Vector2 p) { return Raster::Circle(p, Vector2(204 * u, 78 * u), 15 * u); }), Palette::pink);
    Over(image, shape([&](Vector2 p) { return Raster::Circle(p, Vector2(196 * u, 200 * u), 18 * u); }), Palette::teal);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: charadix-make-icon FILE.png [SIZE]\n", stderr);
        return 2;
    }
    int size = 256;
    if (argc == 3) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (!end || *end || n < 16 || n > 1024) {
            std::fprintf(stderr, "charadix-make-icon: SIZE '%s' is not a number from 16 to 1024\n", argv[2]);
            return 2;
        }
        size = static_cast<int>(n);
    }
    return Engine::ImageFiles::WritePng(argv[1], DrawIcon(size)) ? 0 : 1;
}
