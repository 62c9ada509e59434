#pragma once
// charadix --sdk-tester: the platform SDK's test screen is a program of its
// own beside charadix (charadix-sdk-tester), which draws through SDL; the
// headless charadix does not load SDL, so it hands the process over to it.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Charadix::DevScreens {

inline constexpr const char* kSdkTesterFlag = "--sdk-tester";
inline constexpr const char* kSdkTesterProgram = "charadix-sdk-tester";

// Replaces this process with the tester found beside the running program,
// passing it `args` unchanged (no shell reads them). Returns only when the
// tester could not be started: 1, and why on standard error.
inline int OpenSdkTester(const std::vector<std::string>& args) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "charadix: cannot tell where charadix is: %s\n", error.message().c_str());
        return 1;
    }
    const std::string tester = (self.parent_path() / kSdkTesterProgram).string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tester.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(tester.c_str(), argv.data());
    std::fprintf(stderr, "charadix: cannot start %s: %s\n", tester.c_str(), std::strerror(errno));
    return 1;
}

}  // namespace Charadix::DevScreens
