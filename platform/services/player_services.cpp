/*
 * Gives the game static entry points for cloud save, player identities and leaderboards, each a
 * single forwarding call with no checks, retries or state of its own. Pending results are returned
 * as the implementation gives them, so waiting for the answer and reading it is the caller's part.
 */
#include "platform/services/player_services.h"

#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vantor_sdk.h"

// Cloud save and identities reach the implementation through the provider,
// leaderboards (like stats) through the facade's cached one: the same object.

using Vantor::PendingResult;
using Vantor::SdkProvider;

PendingResult<VantorCloudSave::GetSlotIdsResult> VantorCloudSave::GetSlotIds() {
    return SdkProvider::GetSdk().GetSlotIds();
}

PendingResult<VantorCloudSave::SaveSlotResult> VantorCloudSave::SaveSlot(const std::string& slotId,
                                                                         const SlotInfo& slotInfo) {
    return SdkProvider::GetSdk().SaveSlot(slotId, slotInfo);
}

PendingResult<VantorCloudSave::ReadSlotResult> VantorCloudSave::ReadSlot(
    const std::string& slotId) {
    return SdkProvider::GetSdk().ReadSlot(slotId);
}

PendingResult<VantorCloudSave::DeleteSlotResult> VantorCloudSave::DeleteSlot(
    const std::string& slotId) {
    return SdkProvider::GetSdk().DeleteSlot(slotId);
}

// Whether the slot is in conflict at all is not checked here; the id and the choice go on as
// given.
PendingResult<VantorCloudSave::ResolveConflictResult> VantorCloudSave::ResolveConflict(
    const std::string& slotId, Vantor::CloudSaveResolution resolution) {
    return SdkProvider::GetSdk().ResolveConflict(slotId, resolution);
}

namespace Vantor {

// A plain optional and not a pending result, so there is nothing to wait for, but the caller must
// test it before reading.
std::optional<PlayerIdentity> VantorPlayerIdentity::GetCurrentPlayer() {
    return SdkProvider::GetSdk().GetCurrentPlayer();
}

PendingResult<GetPlayerIdentitiesResult> VantorPlayerIdentity::GetPlayerIdentities(
    const std::vector<std::string>& playerIds) {
    return SdkProvider::GetSdk().GetPlayerIdentities(playerIds);
}

// The leaderboard methods use SdkHolder's cached pointer, so after a test swaps the provider's
// implementation they follow it only once SdkHolder::ResetForTests has run. The shared_ptr from
// GetLeaderboards lives to the end of the statement and keeps the service object alive during the
// call.
PendingResult<LeaderboardEntriesResult> Leaderboards::GetTopEntries(
    const std::string& leaderboardName, int maxEntries) {
    return SdkHolder::vxsdk().GetLeaderboards()->GetTopEntries(leaderboardName, maxEntries);
}

// maxEntries is not range-checked, so zero or a negative number reaches the implementation as it
// is.
PendingResult<LeaderboardEntriesResult> Leaderboards::GetMoreEntries(
    const std::string& leaderboardName, int maxEntries, const std::string& cursor,
    FetchDirection direction) {
    return SdkHolder::vxsdk().GetLeaderboards()->GetMoreEntries(leaderboardName, maxEntries, cursor,
                                                                direction);
}

PendingResult<LeaderboardEntriesResult> Leaderboards::GetEntriesAroundCurrentPlayer(
    const std::string& leaderboardName, int maxEntries) {
    return SdkHolder::vxsdk().GetLeaderboards()->GetEntriesAroundCurrentPlayer(leaderboardName,
                                                                               maxEntries);
}

PendingResult<LeaderboardEntryResult> Leaderboards::GetCurrentPlayerEntry(
    const std::string& leaderboardName) {
    return SdkHolder::vxsdk().GetLeaderboards()->GetCurrentPlayerEntry(leaderboardName);
}

PendingResult<LeaderboardInfoResult> Leaderboards::GetLeaderboardInfo(
    const std::string& leaderboardName) {
    return SdkHolder::vxsdk().GetLeaderboards()->GetLeaderboardInfo(leaderboardName);
}

}  // namespace Vantor
