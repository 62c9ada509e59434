/*
 * Reports the texture limit and the memory size, each from a value set beforehand or else from a
 * fixed default or the machine.
 */
#include "engine/system/system_info.h"

#include <unistd.h>

#include <atomic>

namespace Engine {

namespace {

// The limit every desktop graphics driver of the last decade meets.
constexpr int kDesktopMaxTextureSize = 16384;

int MachineMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied as long long before dividing: 2097152 pages of 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// 0: not set, ask the machine.
std::atomic<int> gMaxTexture{0};
std::atomic<int> gMemory{0};

}  // namespace

int SystemInfo::maxTextureSize() {
    // Loaded once, so the test and the result agree even if another thread sets a value in
    // between.
    const int set = gMaxTexture.load();
    return set > 0 ? set : kDesktopMaxTextureSize;
}
void SystemInfo::setMaxTextureSize(int pixels) {
    gMaxTexture.store(pixels > 0 ? pixels : 0);
}
int SystemInfo::systemMemorySize() {
    const int set = gMemory.load();
    return set > 0 ? set : MachineMemoryMegabytes();
}
void SystemInfo::setSystemMemorySize(int megabytes) {
    gMemory.store(megabytes > 0 ? megabytes : 0);
}
void SystemInfo::ResetForTests() {
    gMaxTexture.store(0);
    gMemory.store(0);
}

}  // namespace Engine
