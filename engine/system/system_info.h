#pragma once
// What the device offers to decide which assets it can afford: the largest
// texture side its graphics accept and its system memory. The desktop
// reports the machine's memory and a common texture limit; tests set both.

namespace Engine {

class SystemInfo {
  public:
    SystemInfo() = delete;

    // In pixels per side.
    static int maxTextureSize();
    static void setMaxTextureSize(int pixels);
    // In megabytes.
    static int systemMemorySize();
    static void setSystemMemorySize(int megabytes);

    // Back to what the machine reports.
    static void ResetForTests();
};

}  // namespace Engine
