#pragma once
// The platform SDK's test screen as a program: charadix-sdk-tester runs it,
// and so does charadix when its first argument is --sdk-tester.

#include <string>
#include <vector>

namespace Charadix::DevScreens {

constexpr const char* kSdkTesterFlag = "--sdk-tester";

// Reads the tester's options from `args` (the program's arguments, without
// its name), runs the screen and returns the exit code. The product
// identity is set before.
int RunSdkTester(std::vector<std::string> args);

}  // namespace Charadix::DevScreens
