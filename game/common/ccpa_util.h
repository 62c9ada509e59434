#pragma once
// Whether the US consumer privacy law's notice applies on this device: the
// default locale's country is "US". Asked anew on every call, so a test or
// a settings change that sets another country is seen at once. A locale
// that names no country ("C", unset) is no "US" locale: the notice does not
// apply.

namespace Charadix {

class CCPAUtil {
  public:
    CCPAUtil() = delete;

    static bool IsCCPAValid();
};

}  // namespace Charadix
