#pragma once
// The platform's Java SDK as a test scripts it. Every call is written into a
// journal ("showVantorMenu activity-1 5", null strings as "null"); a call
// with a callback is answered once, on a thread of its own, with the answer
// set for it when the call was made, and the callback is let go after.
// A user check answers with a state change of `signedIn` against the
// profile it sent before, as the platform does.
//
// The Android host hands out the fake SDK and numbered activities.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/android/vx_game_sdk.h"
#include "platform/sdk/vantor_records.h"

namespace PlatformTests {

namespace Java = Vantor::Java;

class FakeJavaObject : public Java::JavaObject {
  public:
    explicit FakeJavaObject(std::string text) : text_(std::move(text)) {}
    std::string toString() const override { return text_; }

  private:
    std::string text_;
};

class FakeActivity final : public Java::Activity {
  public:
    explicit FakeActivity(std::string name)
        : name_(std::move(name)),
          context_(std::make_shared<FakeJavaObject>("context-of-" + name_)) {}
    Java::JavaRef getApplicationContext() const override { return context_; }
    std::string toString() const override { return name_; }

  private:
    std::string name_;
    Java::JavaRef context_;
};

class FakeCrashReporterConfig final : public Java::CrashReporterConfigObject {
  public:
    Java::JavaString projectId = "0123456789abcdef0123456789abcdef";
    Java::JavaString guid = "guid-android-1";
    std::vector<std::pair<std::string, std::string>> abTests;

    Java::JavaString getProjectId() const override { return projectId; }
    Java::JavaString getGuid() const override { return guid; }
    std::int32_t getAbTestCount() const override {
        return static_cast<std::int32_t>(abTests.size());
    }
    Java::JavaString getAbTestNumber(std::int32_t index) const override {
        return abTests.at(static_cast<std::size_t>(index)).first;
    }
    Java::JavaString getAbCellNumber(std::int32_t index) const override {
        return abTests.at(static_cast<std::size_t>(index)).second;
    }
};

class FakePlayer final : public Java::PlayerObject {
  public:
    FakePlayer(Java::JavaString id, Java::JavaString handle)
        : id_(std::move(id)), handle_(std::move(handle)) {}
    Java::JavaString getPlayerId() const override { return id_; }
    Java::JavaString getHandle() const override { return handle_; }

  private:
    Java::JavaString id_;
    Java::JavaString handle_;
};

class FakeVxGameSdk final : public Java::VxGameSdk {
  public:
    struct CloudSaveAnswer {
        std::int32_t status = 0;
        Java::JavaStringOrObject data;
        Java::JavaStringOrObject remoteData;
    };

    // The answers, read when a call is made. Set them before the call.
    CloudSaveAnswer cloudSaveAnswer;
    std::int32_t slotIdsStatus = 0;
    std::shared_ptr<const Java::JavaStringList> slotIds;
    Java::JavaResultObject::Ref identitiesAnswer;
    Java::JavaResultObject::Ref entriesAnswer;
    Java::JavaResultObject::Ref entryAnswer;
    Java::JavaResultObject::Ref infoAnswer;
    Java::JavaResultObject::Ref statsAnswer;
    std::shared_ptr<FakeCrashReporterConfig> crashReporterConfig =
        std::make_shared<FakeCrashReporterConfig>();
    std::shared_ptr<const FakePlayer> currentPlayer;
    Java::JavaString sdkVersion = "vx-4.2";
    Java::JavaString engineSdkVersion = "vx-engine-1.7";
    std::optional<VantorSdk::VantorProfile> signedIn;
    // A method (by its Java name) that throws JavaException.
    std::string throwingMethod;

    ~FakeVxGameSdk() override { Join(); }

    void Record(std::string call);
    std::vector<std::string> Journal() const;
    // The last journal line of the method (by its Java name); empty when none.
    std::string LastCall(const std::string& method) const;

    // Sends one event through the registered callback, on a thread of its
    // own; what the callback throws is kept in `eventErrors`.
    void SendEvent(Java::JavaString message);
    // Waits for every answer sent so far.
    void Join();
    std::vector<std::string> EventErrors() const;
    std::vector<std::thread::id> AnswerThreads() const;

    void init(const Java::JavaRef& applicationContext) override;
    void registerVantorCallback(std::shared_ptr<Java::VantorPluginCallback> callback) override;
    std::shared_ptr<const Java::CrashReporterConfigObject> getCrashReporterConfig() override;
    Java::JavaString getVxgSdkVersion() override;
    Java::JavaString getEngineSdkVersion() override;
    void checkUserAuth(const Java::JavaRef& activity) override;
    void showVantorMenu(const Java::JavaRef& activity, std::int32_t location) override;
    void hideVantorMenu(const Java::JavaRef& activity) override;
    void showVantorAccessButton(const Java::JavaRef& activity) override;
    void hideVantorAccessButton(const Java::JavaRef& activity) override;
    void setLocale(const Java::JavaString& language, const Java::JavaString& country,
                   const Java::JavaString& variant) override;
    void onPushToken(const Java::JavaString& token) override;
    void onMessagingEvent(std::int32_t eventType, const Java::JavaString& json) override;
    void onDeeplinkReceived(const Java::JavaString& url, bool processedByGame) override;
    void sendCLEvent(const Java::JavaString& typeName, const Java::JavaString& eventJson) override;
    void getSlotIds(std::shared_ptr<Java::GetSlotIdsCallback> callback) override;
    void saveSlot(const Java::JavaString& slotId, const Java::JavaString& base64Data,
                  std::shared_ptr<Java::CloudSaveCallback> callback) override;
    void readSlot(const Java::JavaString& slotId,
                  std::shared_ptr<Java::CloudSaveCallback> callback) override;
    void deleteSlot(const Java::JavaString& slotId,
                    std::shared_ptr<Java::CloudSaveCallback> callback) override;
    void resolveConflict(const Java::JavaString& slotId, std::int32_t resolution,
                         std::shared_ptr<Java::CloudSaveCallback> callback) override;
    std::shared_ptr<const Java::PlayerObject> getCurrentPlayer() override;
    void getPlayerIdentities(const std::vector<Java::JavaString>& playerIds,
                             std::shared_ptr<Java::GetPlayerIdentitiesCallback> callback) override;
    void getTopEntries(const Java::JavaString& name, std::int32_t maxEntries,
                       std::shared_ptr<Java::LeaderboardEntriesCallback> callback) override;
    void getMoreEntries(const Java::JavaString& name, const Java::JavaString& cursor,
                        std::int32_t maxEntries, std::int32_t direction,
                        std::shared_ptr<Java::LeaderboardEntriesCallback> callback) override;
    void getEntriesAroundCurrentPlayer(
        const Java::JavaString& name, std::int32_t maxEntries,
        std::shared_ptr<Java::LeaderboardEntriesCallback> callback) override;
    void getCurrentPlayerEntry(const Java::JavaString& name,
                               std::shared_ptr<Java::LeaderboardEntryCallback> callback) override;
    void getLeaderboardInfo(const Java::JavaString& name,
                            std::shared_ptr<Java::LeaderboardInfoCallback> callback) override;
    void submitStat(const Java::JavaString& name, std::int64_t value) override;
    void submitStatNow(const Java::JavaString& name, std::int64_t value,
                       std::shared_ptr<Java::StatsCallback> callback) override;
    void getAggregatedStat(const Java::JavaString& name,
                           std::shared_ptr<Java::StatsCallback> callback) override;

  private:
    // Records the call and throws when it is the throwing method.
    void Call(const std::string& method, const std::string& arguments = {});
    void Answer(std::function<void()> answer);
    void CloudSave(std::shared_ptr<Java::CloudSaveCallback> callback);

    mutable std::mutex mutex_;
    std::vector<std::string> journal_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> answerThreads_;
    std::vector<std::string> eventErrors_;
    std::shared_ptr<Java::VantorPluginCallback> callback_;
    std::optional<VantorSdk::VantorProfile> lastSent_;
};

class FakeAndroidHost final : public Java::AndroidHost {
  public:
    std::shared_ptr<FakeVxGameSdk> sdk = std::make_shared<FakeVxGameSdk>();
    // The next activity requests get "activity-<n>"; `activityNumber` moves
    // it on.
    int activityNumber = 1;
    int activityRequests = 0;
    // The constructor throws this many times before it makes the object.
    int constructionFailures = 0;

    std::shared_ptr<const Java::Activity> GetCurrentActivity() override;
    std::shared_ptr<Java::VxGameSdk> NewVxGameSdk(const std::string& className) override;
};

// "null" for null, "\"\"" for the empty text, else the text.
std::string Shown(const Java::JavaString& text);

}  // namespace PlatformTests
