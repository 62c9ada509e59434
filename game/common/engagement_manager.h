#pragma once
// The engagement service's per-player resources. This game runs without
// such a service, so every resource reads as the empty text.

#include <string>
#include <string_view>

namespace Charadix {

class EngagementManager {
  public:
    EngagementManager() = delete;

    // The empty text, whatever is asked (the default is not handed back:
    // callers rely on "no answer" being empty).
    static std::string GetResource(std::string_view resourceId, std::string_view attributeName,
                                   std::string_view defaultValue);
};

}  // namespace Charadix
