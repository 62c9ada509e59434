#pragma once
// The platform wrapper's log: every line of the wrapper goes to the engine
// log at information level through here.

#include <string_view>

class VxLog {
  public:
    VxLog() = delete;
    static void Log(std::string_view message);
};
