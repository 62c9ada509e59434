// The EXIF orientation reader on arbitrary bytes, as such and behind a JPEG
// start marker: it answers an orientation from 0 to 8 and never crashes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/exif.h"
#include "tests/support/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestSupport::QuietLog();
    const int direct = Engine::Exif::Orientation({data, size});
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8};
    jpeg.insert(jpeg.end(), data, data + size);
    const int behindStart = Engine::Exif::Orientation(jpeg);
    for (int o : {direct, behindStart}) {
        if (o < 0 || o > 8) std::abort();
        const int turn = Engine::Exif::RotationDegrees(o);
        if (turn != 0 && turn != 90 && turn != -90 && turn != 180) std::abort();
    }
    return 0;
}
