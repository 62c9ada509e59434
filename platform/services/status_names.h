#pragma once
// The names of the player services' status codes and choices, as log lines
// print them: the member's name, or the number for a code the enumeration
// does not list (the platform may send newer ones).

#include <string>

#include "platform/sdk/player_service_records.h"
#include "platform/sdk/stats.h"

namespace Vantor {

std::string StatusName(CloudSaveStatus status);
std::string StatusName(LeaderboardStatus status);
std::string StatusName(Stats::StatsStatus status);
std::string StatusName(RequestStatus status);
std::string StatusName(PlayerIdentityStatus status);
std::string ResolutionName(CloudSaveResolution resolution);
std::string DirectionName(FetchDirection direction);

}  // namespace Vantor
