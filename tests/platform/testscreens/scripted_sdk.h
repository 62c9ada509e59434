/*
 * Gives tests a platform they steer through one shared Script. UseScriptedSdk registers a factory
 * whose ScriptedSdk objects, and the leaderboard and stats objects they hand out, all hold that
 * Script and keep no state of their own. A call that answers with a future first writes its
 * journal line, then passes a result to Script::Answer, which completes it or queues it for
 * CompleteNext. Results are copied from the Script at the time of the call, so set the answers
 * before the request that should get them.
 */
#pragma once
// A platform for the test screens: one cloud-save slot kept in memory (a
// read can be made to return other bytes), scripted identity and
// leaderboard answers, and a journal of the calls. Answers come at once,
// or, when `deferred`, only when the test completes them one by one, so a
// test sees what waits for what.

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vantor_sdk_impl.h"

namespace TestScreenTests {

struct Script {
    std::vector<std::string> journal;
    // Looked at once per call, in Answer. Clearing it later leaves the answers already queued to
    // CompleteNext.
    bool deferred = false;
    std::deque<std::function<void()>> pending;

    // Unset means there is no slot, which differs from a slot of zero bytes. Slot ids are
    // journalled but select nothing: all of them lead to this one slot.
    std::optional<std::vector<std::uint8_t>> slot;
    // The read of that number (from 1) answers these bytes instead.
    int corruptRead = 0;
    std::vector<std::uint8_t> corruptBytes{1, 0, 0, 0};
    // Goes on counting for the life of the Script; put it back to 0 when corruptRead should count
    // from the next read.
    int reads = 0;
    // Only goes into the answer of SaveSlot; the bytes are stored whatever it says.
    Vantor::CloudSaveStatus saveStatus = Vantor::CloudSaveStatus::Ok;

    std::optional<Vantor::PlayerIdentity> currentPlayer;
    Vantor::GetPlayerIdentitiesResult identities;
    // The answer of all three list calls; its first entry also serves GetCurrentPlayerEntry.
    Vantor::LeaderboardEntriesResult page;
    Vantor::LeaderboardInfoResult info;
    Vantor::SerializableStatModels::SerializedSubmitStatResponse submitted;
    Vantor::SerializableStatModels::SerializedAggregatedStatResult aggregated;

    // Completes the oldest answer still pending; false when none is.
    bool CompleteNext() {
        if (pending.empty()) return false;
        // Taken out of the queue before it runs, so the queue is already right if completing it
        // leads to a new request.
        auto next = std::move(pending.front());
        pending.pop_front();
        next();
        return true;
    }

    template <class T>
    Vantor::PendingResult<T> Answer(T value) {
        // The promise is shared because std::function needs a copyable callable and a std::promise
        // can only be moved. T must be copyable for the same reason.
        auto promise = std::make_shared<std::promise<T>>();
        Vantor::PendingResult<T> result = promise->get_future().share();
        // Good for one run: the value is moved out, and a second set_value would throw.
        auto complete = [promise, value = std::move(value)]() mutable {
            promise->set_value(std::move(value));
        };
        if (deferred)
            pending.push_back(std::move(complete));
        else
            complete();
        return result;
    }
};

// Name, count, cursor and direction are noted but don't shape the answer.
class ScriptedLeaderboards final : public Vantor::SdkApi::Leaderboards {
  public:
    explicit ScriptedLeaderboards(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    Vantor::PendingResult<Vantor::LeaderboardEntriesResult> GetTopEntries(const std::string& name,
                                                                          int count) override {
        script_->journal.push_back("GetTopEntries " + name + " " + std::to_string(count));
        return script_->Answer(script_->page);
    }
    Vantor::PendingResult<Vantor::LeaderboardEntriesResult> GetMoreEntries(
        const std::string& name, int count, const std::string& cursor,
        Vantor::FetchDirection direction) override {
        script_->journal.push_back("GetMoreEntries " + name + " " + std::to_string(count) + " " +
                                   cursor + " " +
                                   (direction == Vantor::FetchDirection::Before ? "Before" : "After"));
        return script_->Answer(script_->page);
    }
    Vantor::PendingResult<Vantor::LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(
        const std::string& name, int count) override {
        script_->journal.push_back("GetEntriesAroundCurrentPlayer " + name + " " +
                                   std::to_string(count));
        return script_->Answer(script_->page);
    }
    Vantor::PendingResult<Vantor::LeaderboardEntryResult> GetCurrentPlayerEntry(
        const std::string& name) override {
        script_->journal.push_back("GetCurrentPlayerEntry " + name);
        // Carries over the page's status. The entry keeps its default when there is no page or the
        // page has no entries.
        Vantor::LeaderboardEntryResult result;
        result.status = script_->page.status;
        if (script_->page.page && !script_->page.page->leaderboardEntries.empty())
            result.entry = script_->page.page->leaderboardEntries.front();
        return script_->Answer(result);
    }
    Vantor::PendingResult<Vantor::LeaderboardInfoResult> GetLeaderboardInfo(
        const std::string& name) override {
        script_->journal.push_back("GetLeaderboardInfo " + name);
        return script_->Answer(script_->info);
    }

  private:
    std::shared_ptr<Script> script_;
};

// Wraps the Script's serialized answers in the SDK's result types. SubmitStat returns nothing, so
// its journal line is its only trace.
class ScriptedStats final : public Vantor::SdkApi::Stats {
  public:
    explicit ScriptedStats(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    Vantor::PendingResult<Vantor::Stats::SubmitStatResult> SubmitStatNow(
        const Vantor::Stats::StatItem& stat) override {
        script_->journal.push_back("SubmitStatNow " + stat.name + " " + std::to_string(stat.value));
        return script_->Answer(Vantor::Stats::SubmitStatResult(script_->submitted));
    }
    void SubmitStat(const Vantor::Stats::StatItem& stat) override {
        script_->journal.push_back("SubmitStat " + stat.name + " " + std::to_string(stat.value));
    }
    Vantor::PendingResult<Vantor::Stats::AggregatedStatResult> GetAggregatedStat(
        const std::string& name) override {
        script_->journal.push_back("GetAggregatedStat " + name);
        return script_->Answer(Vantor::Stats::AggregatedStatResult(script_->aggregated));
    }

  private:
    std::shared_ptr<Script> script_;
};

class ScriptedSdk final : public Vantor::VantorSdkImpl {
  public:
    explicit ScriptedSdk(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    void CheckUserAuth() override { Note("CheckUserAuth"); }
    void ShowVantorMenu(int) override { Note("ShowVantorMenu"); }
    void HideVantorMenu() override { Note("HideVantorMenu"); }
    void ShowVantorAccessButton() override { Note("ShowVantorAccessButton"); }
    void HideVantorAccessButton() override { Note("HideVantorAccessButton"); }
    // Both dashes are written even around an empty part, so a locale of en and US with no variant
    // is noted as "SetLocale en-US-".
    void SetLocale(const VantorSdk::Locale& l) override {
        Note("SetLocale " + l.language + "-" + l.country + "-" + l.variant);
    }
    // This call and the four after it leave no journal line, so they can't disturb a test that
    // compares the whole journal.
    CrashReporterConfig GetCrashReporterConfig() override { return {}; }
    void OnPushToken(const std::string&) override {}
    void OnMessagingEvent(Vantor::MessagingEventType, const std::string&) override {}
    void OnDeeplinkReceived(const std::string&, bool) override {}
    void SendCLEvent(const std::string&, const std::string&) override {}

    Vantor::PendingResult<VantorCloudSave::GetSlotIdsResult> GetSlotIds() override {
        Note("GetSlotIds");
        // Without a slot the list is set but empty, not left unset. A stored slot is listed as
        // highscores whatever id it was saved under.
        VantorCloudSave::GetSlotIdsResult result;
        if (script_->slot) result.slotIds = std::vector<std::string>{"highscores"};
        else result.slotIds = std::vector<std::string>{};
        return script_->Answer(result);
    }
    Vantor::PendingResult<VantorCloudSave::SaveSlotResult> SaveSlot(
        const std::string& slotId, const VantorCloudSave::SlotInfo& info) override {
        Note("SaveSlot " + slotId);
        // The closure below may run long after this call, so it holds the Script and a copy of the
        // bytes, not a reference to info.
        auto script = script_;
        auto bytes = info.data;
        VantorCloudSave::SaveSlotResult result;
        result.status = script_->saveStatus;
        // The slot changes when the platform answers, as a real save lands.
        auto answer = script_->Answer(result);
        // Answer has just queued this save's completion at the back. It is wrapped so that the
        // bytes are stored first and the future completed after: whoever waits for the answer
        // finds the new bytes, and until then the old ones stay.
        if (script_->deferred)
            script_->pending.back() = [script, bytes, done = std::move(script_->pending.back())]() mutable {
                script->slot = bytes;
                done();
            };
        else
            script_->slot = bytes;
        return answer;
    }
    Vantor::PendingResult<VantorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override {
        Note("ReadSlot " + slotId);
        VantorCloudSave::ReadSlotResult result;
        // Counted before the comparison, so the first read is 1 and the default corruptRead of 0
        // never matches.
        ++script_->reads;
        // The bytes are chosen now, even for a deferred answer: a read sent before its save was
        // answered brings the old ones.
        if (script_->reads == script_->corruptRead)
            result.slotInfo = VantorCloudSave::SlotInfo(script_->corruptBytes);
        else if (script_->slot)
            result.slotInfo = VantorCloudSave::SlotInfo(script_->slot);
        return script_->Answer(result);
    }
    Vantor::PendingResult<VantorCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override {
        Note("DeleteSlot " + slotId);
        // Unlike a deferred save, a delete empties the slot at once, before its answer is
        // completed.
        script_->slot.reset();
        return script_->Answer(VantorCloudSave::DeleteSlotResult{});
    }
    Vantor::PendingResult<VantorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, Vantor::CloudSaveResolution resolution) override {
        // The resolution is only noted; the slot stays as it is.
        Note("ResolveConflict " + slotId + " " +
             (resolution == Vantor::CloudSaveResolution::KeepLocal ? "KeepLocal" : "KeepRemote"));
        return script_->Answer(VantorCloudSave::ResolveConflictResult{});
    }
    // A plain value and no journal line, so a test can tell this call only by what the screen
    // shows.
    std::optional<Vantor::PlayerIdentity> GetCurrentPlayer() override { return script_->currentPlayer; }
    Vantor::PendingResult<Vantor::GetPlayerIdentitiesResult> GetPlayerIdentities(
        const std::vector<std::string>& ids) override {
        Note("GetPlayerIdentities " + std::to_string(ids.size()));
        return script_->Answer(script_->identities);
    }

  protected:
    std::shared_ptr<Leaderboards> leaderboardsApi() override {
        return std::make_shared<ScriptedLeaderboards>(script_);
    }
    std::shared_ptr<Stats> statsApi() override { return std::make_shared<ScriptedStats>(script_); }
    std::string GetNativeSdkVersion() override { return "native"; }
    std::string GetEngineSdkVersion() override { return "engine"; }

  private:
    void Note(std::string call) { script_->journal.push_back(std::move(call)); }
    std::shared_ptr<Script> script_;
};

// The provider makes a ScriptedSdk on the Linux desktop.
inline std::shared_ptr<Script> UseScriptedSdk() {
    auto script = std::make_shared<Script>();
    // The factory's copy of the pointer keeps the Script alive and ties each SDK object it makes
    // to the one returned here.
    Vantor::SdkProvider::SetImplementationFactory(
        Engine::RuntimePlatform::LinuxPlayer, [script] { return std::make_unique<ScriptedSdk>(script); });
    return script;
}

}  // namespace TestScreenTests
