/*
 * Turns status codes and choices into text. Each EnumNames table pairs the members of one
 * enumeration with their names; NameOrNumber looks a value up through Tavrix::EnumName and falls
 * back to the number, and the public overloads only pick the enumeration. The tables stand before
 * the functions because a template must be specialised before the first use that would instantiate
 * it for that type. The tables are constexpr, so no set-up has to run first.
 */
#include "platform/services/status_names.h"

#include <array>
#include <string_view>
#include <utility>

#include "framework/foundation/text/enum_names.h"

namespace Tavrix {

using Vantor::CloudSaveStatus;
using Vantor::LeaderboardStatus;
using Vantor::PlayerIdentityStatus;
using Vantor::RequestStatus;
using StatsStatus = Vantor::Stats::StatsStatus;

// A new member needs a row here and a larger array size; without a row it prints as a number. The
// size is kept by hand: 12 for these 13 rows would not compile, while 14 would compile and leave a
// last pair with value zero and an empty name.
template <>
struct EnumNames<CloudSaveStatus> {
    static constexpr std::array<std::pair<CloudSaveStatus, std::string_view>, 13> members{{
        {CloudSaveStatus::Ok, "Ok"},
        {CloudSaveStatus::SlotConflict, "SlotConflict"},
        {CloudSaveStatus::ErrorUnknown, "ErrorUnknown"},
        {CloudSaveStatus::ErrorUnknownSlotId, "ErrorUnknownSlotId"},
        {CloudSaveStatus::ErrorSlotLimitExceeded, "ErrorSlotLimitExceeded"},
        {CloudSaveStatus::ErrorNetwork, "ErrorNetwork"},
        {CloudSaveStatus::ErrorPlatformNotInitialized, "ErrorPlatformNotInitialized"},
        {CloudSaveStatus::ErrorUserProfileNotSelected, "ErrorUserProfileNotSelected"},
        {CloudSaveStatus::ErrorInterruptedByProfileSwitch, "ErrorInterruptedByProfileSwitch"},
        {CloudSaveStatus::ErrorSizeLimitExceeded, "ErrorSizeLimitExceeded"},
        {CloudSaveStatus::ErrorIO, "ErrorIO"},
        {CloudSaveStatus::ErrorInternal, "ErrorInternal"},
        {CloudSaveStatus::ErrorValidation, "ErrorValidation"},
    }};
};

// A name found in several tables, such as ErrorNetwork, belongs to a separate type in each, so the
// numbers behind it need not agree.
template <>
struct EnumNames<LeaderboardStatus> {
    static constexpr std::array<std::pair<LeaderboardStatus, std::string_view>, 12> members{{
        {LeaderboardStatus::Ok, "Ok"},
        {LeaderboardStatus::ErrorUnknown, "ErrorUnknown"},
        {LeaderboardStatus::ErrorUnknownLeaderboard, "ErrorUnknownLeaderboard"},
        {LeaderboardStatus::ErrorNetwork, "ErrorNetwork"},
        {LeaderboardStatus::ErrorPlatformNotInitialized, "ErrorPlatformNotInitialized"},
        {LeaderboardStatus::ErrorUserProfileNotSelected, "ErrorUserProfileNotSelected"},
        {LeaderboardStatus::ErrorInterruptedByProfileSwitch, "ErrorInterruptedByProfileSwitch"},
        {LeaderboardStatus::ErrorIO, "ErrorIO"},
        {LeaderboardStatus::ErrorInternal, "ErrorInternal"},
        {LeaderboardStatus::ErrorValidation, "ErrorValidation"},
        {LeaderboardStatus::ErrorTimedOut, "ErrorTimedOut"},
        {LeaderboardStatus::ErrorEntryNotFound, "ErrorEntryNotFound"},
    }};
};

// As long as the leaderboard table but with other rows: ErrorIO and ErrorValidation are not here,
// while ErrorUnavailable and ErrorArchivedStat are.
template <>
struct EnumNames<StatsStatus> {
    static constexpr std::array<std::pair<StatsStatus, std::string_view>, 12> members{{
        {StatsStatus::Ok, "Ok"},
        {StatsStatus::ErrorUnknown, "ErrorUnknown"},
        {StatsStatus::ErrorStatValueNotFound, "ErrorStatValueNotFound"},
        {StatsStatus::ErrorNetwork, "ErrorNetwork"},
        {StatsStatus::ErrorPlatformNotInitialized, "ErrorPlatformNotInitialized"},
        {StatsStatus::ErrorUserProfileNotSelected, "ErrorUserProfileNotSelected"},
        {StatsStatus::ErrorInterruptedByProfileSwitch, "ErrorInterruptedByProfileSwitch"},
        {StatsStatus::ErrorInternal, "ErrorInternal"},
        {StatsStatus::ErrorTimedOut, "ErrorTimedOut"},
        {StatsStatus::ErrorUnavailable, "ErrorUnavailable"},
        {StatsStatus::ErrorUnknownStat, "ErrorUnknownStat"},
        {StatsStatus::ErrorArchivedStat, "ErrorArchivedStat"},
    }};
};

template <>
struct EnumNames<RequestStatus> {
    static constexpr std::array<std::pair<RequestStatus, std::string_view>, 5> members{{
        {RequestStatus::Ok, "Ok"},
        {RequestStatus::ErrorUnknown, "ErrorUnknown"},
        {RequestStatus::ErrorLimitExceeded, "ErrorLimitExceeded"},
        {RequestStatus::ErrorNetwork, "ErrorNetwork"},
        {RequestStatus::ErrorPlatformNotInitialized, "ErrorPlatformNotInitialized"},
    }};
};

// These names have no Error prefix, so a log search for "Error" does not find a NotFound or
// Unavailable status by its name.
template <>
struct EnumNames<PlayerIdentityStatus> {
    static constexpr std::array<std::pair<PlayerIdentityStatus, std::string_view>, 3> members{{
        {PlayerIdentityStatus::Ok, "Ok"},
        {PlayerIdentityStatus::NotFound, "NotFound"},
        {PlayerIdentityStatus::Unavailable, "Unavailable"},
    }};
};

// The choices that ResolveConflict takes, not statuses, which is why they print through
// ResolutionName.
template <>
struct EnumNames<Vantor::CloudSaveResolution> {
    static constexpr std::array<std::pair<Vantor::CloudSaveResolution, std::string_view>, 2>
        members{{
            {Vantor::CloudSaveResolution::KeepLocal, "KeepLocal"},
            {Vantor::CloudSaveResolution::KeepRemote, "KeepRemote"},
        }};
};

template <>
struct EnumNames<Vantor::FetchDirection> {
    static constexpr std::array<std::pair<Vantor::FetchDirection, std::string_view>, 2> members{{
        {Vantor::FetchDirection::Before, "Before"},
        {Vantor::FetchDirection::After, "After"},
    }};
};

}  // namespace Tavrix

namespace Vantor {

namespace {

// An empty name from EnumName means the value has no row. CloudSaveStatus::ErrorIO gives
// "ErrorIO"; a value cast from 250, if no row has that number, gives "250". The cast to the
// underlying type is needed because std::to_string does not take a scoped enumeration. The name is
// copied, so the caller owns the text.
template <Tavrix::NamedEnum E>
std::string NameOrNumber(E value) {
    const std::string_view name = Tavrix::EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value))
                        : std::string(name);
}

}  // namespace

// The overload is chosen by the argument's enumeration type. A plain int converts to none of them,
// so a raw platform code must be cast first.
std::string StatusName(CloudSaveStatus status) {
    return NameOrNumber(status);
}
std::string StatusName(LeaderboardStatus status) {
    return NameOrNumber(status);
}
std::string StatusName(Stats::StatsStatus status) {
    return NameOrNumber(status);
}
std::string StatusName(RequestStatus status) {
    return NameOrNumber(status);
}
std::string StatusName(PlayerIdentityStatus status) {
    return NameOrNumber(status);
}
std::string ResolutionName(CloudSaveResolution resolution) {
    return NameOrNumber(resolution);
}
std::string DirectionName(FetchDirection direction) {
    return NameOrNumber(direction);
}

}  // namespace Vantor
