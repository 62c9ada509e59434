// The lowest app version the server's version document names, against the
// app's own: the comparison never throws, a version is never older than
// itself, and of two versions at most one is older than the other.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/flow/loading/app_version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view app = input.substr(0, split);
    const std::string_view minimum =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const bool older = Charadix::AppVersionCheck::IsOlder(app, minimum);
    const bool newer = Charadix::AppVersionCheck::IsOlder(minimum, app);
    if (older && newer) std::abort();
    if (Charadix::AppVersionCheck::IsOlder(app, app)) std::abort();
    return 0;
}
