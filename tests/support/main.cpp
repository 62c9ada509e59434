#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "tests/support/registrations.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Headless, however the suite is started: no window, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests log on purpose; echo only when asked to.
    Engine::Debug::SetConsoleEcho(std::getenv("CHARADIX_TEST_LOG") != nullptr);
    // As the applications do, before anything looks a name up.
    TestSupport::RegisterLinkedLibraries();
    return RUN_ALL_TESTS();
}
