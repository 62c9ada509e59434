#include "game/common/engagement_manager.h"

namespace Charadix {

std::string EngagementManager::GetResource(std::string_view, std::string_view, std::string_view) {
    return {};
}

}  // namespace Charadix
