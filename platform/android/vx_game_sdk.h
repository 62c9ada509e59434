#pragma once
// The platform firm's Java SDK as the Android bridge calls it: the classes,
// methods and argument types the game uses, and the callback interfaces its
// proxies implement. Method names are the Java ones. Whatever stands in for
// the SDK (the JNI binding on a phone, a fake in the tests) implements these.
//
// Every method returns promptly and may throw JavaException. A method with
// a callback answers exactly once through it, on a thread of the SDK's
// choice; it holds the callback until then and lets it go after.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/java_objects.h"

namespace Vantor::Java {

// com.vantor.gamesdk.api.VantorPluginCallback
class VantorPluginCallback {
  public:
    virtual ~VantorPluginCallback() = default;
    // One platform event: JSON text with "eventId" and "eventMsg".
    virtual void onVxEvent(const JavaString& eventMessage) = 0;
};

// com.vantor.gamesdk.api.cloudsave.CloudSaveCallback: each payload is
// Base64 text, as a String or as another object.
class CloudSaveCallback {
  public:
    virtual ~CloudSaveCallback() = default;
    virtual void onResult(std::int32_t status, const JavaStringOrObject& data,
                          const JavaStringOrObject& remoteData) = 0;
};

// com.vantor.gamesdk.api.cloudsave.GetSlotIdsCallback
class GetSlotIdsCallback {
  public:
    virtual ~GetSlotIdsCallback() = default;
    virtual void onResult(std::int32_t status, std::shared_ptr<const JavaStringList> slotIds) = 0;
};

// com.vantor.gamesdk.api.player.GetPlayerIdentitiesCallback
class GetPlayerIdentitiesCallback {
  public:
    virtual ~GetPlayerIdentitiesCallback() = default;
    virtual void onGetPlayerIdentities(JavaResultObject::Ref result) = 0;
};

// com.vantor.gamesdk.api.leaderboards.LeaderboardEntriesCallback,
// LeaderboardEntryCallback, LeaderboardInfoCallback and
// com.vantor.gamesdk.api.stats.StatsCallback: one result object each.
class LeaderboardEntriesCallback {
  public:
    virtual ~LeaderboardEntriesCallback() = default;
    virtual void onResult(JavaResultObject::Ref result) = 0;
};
class LeaderboardEntryCallback {
  public:
    virtual ~LeaderboardEntryCallback() = default;
    virtual void onResult(JavaResultObject::Ref result) = 0;
};
class LeaderboardInfoCallback {
  public:
    virtual ~LeaderboardInfoCallback() = default;
    virtual void onResult(JavaResultObject::Ref result) = 0;
};
class StatsCallback {
  public:
    virtual ~StatsCallback() = default;
    virtual void onResult(JavaResultObject::Ref result) = 0;
};

// What getCrashReporterConfig returns.
class CrashReporterConfigObject {
  public:
    virtual ~CrashReporterConfigObject() = default;
    virtual JavaString getProjectId() const = 0;
    virtual JavaString getGuid() const = 0;
    virtual std::int32_t getAbTestCount() const = 0;
    virtual JavaString getAbTestNumber(std::int32_t index) const = 0;
    virtual JavaString getAbCellNumber(std::int32_t index) const = 0;
};

// What getCurrentPlayer returns.
class PlayerObject {
  public:
    virtual ~PlayerObject() = default;
    virtual JavaString getPlayerId() const = 0;
    virtual JavaString getHandle() const = 0;
};

// com.vantor.gamesdk.api.VxGameSdk
class VxGameSdk {
  public:
    virtual ~VxGameSdk() = default;

    virtual void init(const JavaRef& applicationContext) = 0;
    virtual void registerVantorCallback(std::shared_ptr<VantorPluginCallback> callback) = 0;
    // Never null on a well-behaved platform.
    virtual std::shared_ptr<const CrashReporterConfigObject> getCrashReporterConfig() = 0;
    virtual JavaString getVxgSdkVersion() = 0;
    virtual JavaString getEngineSdkVersion() = 0;

    virtual void checkUserAuth(const JavaRef& activity) = 0;
    virtual void showVantorMenu(const JavaRef& activity, std::int32_t location) = 0;
    virtual void hideVantorMenu(const JavaRef& activity) = 0;
    virtual void showVantorAccessButton(const JavaRef& activity) = 0;
    virtual void hideVantorAccessButton(const JavaRef& activity) = 0;
    virtual void setLocale(const JavaString& language, const JavaString& country,
                           const JavaString& variant) = 0;
    virtual void onPushToken(const JavaString& token) = 0;
    virtual void onMessagingEvent(std::int32_t eventType, const JavaString& json) = 0;
    virtual void onDeeplinkReceived(const JavaString& url, bool processedByGame) = 0;
    virtual void sendCLEvent(const JavaString& typeName, const JavaString& eventJson) = 0;

    virtual void getSlotIds(std::shared_ptr<GetSlotIdsCallback> callback) = 0;
    // The data is Base64 text, or null for a slot without data.
    virtual void saveSlot(const JavaString& slotId, const JavaString& base64Data,
                          std::shared_ptr<CloudSaveCallback> callback) = 0;
    virtual void readSlot(const JavaString& slotId,
                          std::shared_ptr<CloudSaveCallback> callback) = 0;
    virtual void deleteSlot(const JavaString& slotId,
                            std::shared_ptr<CloudSaveCallback> callback) = 0;
    virtual void resolveConflict(const JavaString& slotId, std::int32_t resolution,
                                 std::shared_ptr<CloudSaveCallback> callback) = 0;
    // Null when no player is signed in.
    virtual std::shared_ptr<const PlayerObject> getCurrentPlayer() = 0;
    virtual void getPlayerIdentities(const std::vector<JavaString>& playerIds,
                                     std::shared_ptr<GetPlayerIdentitiesCallback> callback) = 0;

    virtual void getTopEntries(const JavaString& name, std::int32_t maxEntries,
                               std::shared_ptr<LeaderboardEntriesCallback> callback) = 0;
    // The cursor comes before the count here.
    virtual void getMoreEntries(const JavaString& name, const JavaString& cursor,
                                std::int32_t maxEntries, std::int32_t direction,
                                std::shared_ptr<LeaderboardEntriesCallback> callback) = 0;
    virtual void getEntriesAroundCurrentPlayer(
        const JavaString& name, std::int32_t maxEntries,
        std::shared_ptr<LeaderboardEntriesCallback> callback) = 0;
    virtual void getCurrentPlayerEntry(const JavaString& name,
                                       std::shared_ptr<LeaderboardEntryCallback> callback) = 0;
    virtual void getLeaderboardInfo(const JavaString& name,
                                    std::shared_ptr<LeaderboardInfoCallback> callback) = 0;

    virtual void submitStat(const JavaString& name, std::int64_t value) = 0;
    virtual void submitStatNow(const JavaString& name, std::int64_t value,
                               std::shared_ptr<StatsCallback> callback) = 0;
    virtual void getAggregatedStat(const JavaString& name,
                                   std::shared_ptr<StatsCallback> callback) = 0;
};

// The current activity as the engine's Android host hands it over.
class Activity : public JavaObject {
  public:
    virtual JavaRef getApplicationContext() const = 0;
};

// What the engine's Android host offers the bridge.
class AndroidHost {
  public:
    virtual ~AndroidHost() = default;
    // The activity in front now; asked anew for every call that passes it.
    virtual std::shared_ptr<const Activity> GetCurrentActivity() = 0;
    // A new object of the SDK's class through its no-argument constructor;
    // JavaException when it cannot be made.
    virtual std::shared_ptr<VxGameSdk> NewVxGameSdk(const std::string& className) = 0;
};

}  // namespace Vantor::Java
