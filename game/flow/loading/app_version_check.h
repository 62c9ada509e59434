#pragma once
// Whether the running app is older than the lowest version the server lets
// play. Version texts come from outside (the server's version document), so
// the comparison never throws.

#include <string_view>

namespace Charadix {

class AppVersionCheck {
  public:
    AppVersionCheck() = delete;

    // Both texts are split at "." and their first three parts read as
    // decimal integers (white space around a part allowed); a missing part
    // counts as 0. The parts are compared in order and the first unequal
    // one decides. A part that does not read (letters, a sign, a number
    // too large) leaves nothing to compare: it is logged, and the app
    // counts as not older, so a damaged document never locks players out.
    static bool IsOlder(std::string_view appVersion, std::string_view minimumVersion);
};

}  // namespace Charadix
