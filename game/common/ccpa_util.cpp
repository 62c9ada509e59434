/*
 * The country must match exactly: a lower-case "us" does not count.
 */
#include "game/common/ccpa_util.h"

#include "engine/device/device_info.h"

namespace Charadix {

bool CCPAUtil::IsCCPAValid() { return Engine::DeviceInfo::defaultLocaleCountry() == "US"; }

}  // namespace Charadix
