// charadix-png-compare REFERENCE ACTUAL: whether a picture the program drew
// matches its reference: the same size, and no more than a few pixels in a
// thousand differing by more than a small step in any channel (text and
// curves land a little differently from one machine's rasteriser to
// another's). Exit 0 when it matches, 1 with the reason when not, 2 when a
// file can't be read.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/media/image_io.h"

namespace {

constexpr int kStep = 24;
constexpr double kBadShare = 0.003;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: charadix-png-compare REFERENCE ACTUAL\n");
        return 2;
    }
    const auto reference = Engine::ImageFiles::Load(argv[1]);
    const auto actual = Engine::ImageFiles::Load(argv[2]);
    if (!reference || !actual) {
        std::fprintf(stderr, "%s can't be read\n", !reference ? argv[1] : argv[2]);
        return 2;
    }
    if (reference->width != actual->width || reference->height != actual->height) {
        std::printf("size %dx%d instead of %dx%d\n", actual->width, actual->height,
                    reference->width, reference->height);
        return 1;
    }
    std::size_t bad = 0;
    int worst = 0;
    for (std::size_t i = 0; i < actual->pixels.size(); ++i) {
        const Engine::Color32 a = actual->pixels[i], b = reference->pixels[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                std::abs(a.a - b.a)});
        if (d > kStep) ++bad, worst = std::max(worst, d);
    }
    if (static_cast<double>(bad) <= kBadShare * static_cast<double>(actual->pixels.size())) return 0;
    std::printf("%zu pixels differ by more than %d (worst %d)\n", bad, kStep, worst);
    return 1;
}
