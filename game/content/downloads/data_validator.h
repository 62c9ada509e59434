#pragma once
// Compares version texts ("3.10.0") with the running app's version, part by
// part as numbers.

#include <array>
#include <string>
#include <string_view>

namespace Charadix {

class DataValidator {
  public:
    virtual ~DataValidator() = default;

    // The running app's version text.
    static std::string GetAppVersion();
    // The app's version split at "." with the first three parts read as
    // decimal integers; a part that does not read, or is missing, is 0.
    static std::array<int, 3> currentVersionNumber();

    // isGreater true: whether the app version is at least `version`; false:
    // whether it is at most `version`. Up to the first three parts are
    // compared in order; a part of `version` that does not read as an
    // integer is skipped; all compared parts equal gives true.
    static bool IsVersionValid(std::string_view version, bool isGreater);
};

}  // namespace Charadix
