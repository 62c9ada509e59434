#pragma once
// The platform SDK's test screen as a program (charadix-sdk-tester, which
// charadix --sdk-tester hands over to).

#include <string>
#include <vector>

namespace Charadix::DevScreens {

// Reads the tester's options from `args` (the program's arguments, without
// its name), runs the screen and returns the exit code. The product
// identity is set before.
int RunSdkTester(std::vector<std::string> args);

}  // namespace Charadix::DevScreens
