// charadix-sdk-tester: the platform SDK's test screen against the offline
// platform a desktop runs; `--help` lists its options.

#include <string>
#include <vector>

#include "app/devscreens/sdk_tester_program.h"
#include "app/identity.h"

int main(int argc, char** argv) {
    Charadix::SetProductIdentity();
    return Charadix::DevScreens::RunSdkTester(std::vector<std::string>(argv + 1, argv + argc));
}
