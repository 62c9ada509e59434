/*
 * Plays the Java game SDK for the tests: it writes calls into a journal and answers callbacks from
 * threads of its own with values the test has set. A method first goes through Call, which records
 * it and may throw, and one with a callback then hands its answer to Answer. Answers are copied at
 * the time of the call, so a test sets them beforehand. One mutex guards the journal, the
 * registered callback, the threads and what they report, and Join waits until no answer is left
 * running.
 */
#include "tests/platform/android/fake_vx_game_sdk.h"

#include "platform/sdk/platform_event_json.h"

namespace PlatformTests {

// Null and empty text stay distinguishable in the journal: null is written as the word null, empty
// text as two quotation marks.
std::string Shown(const Java::JavaString& text) {
    if (!text) return "null";
    return text->empty() ? "\"\"" : *text;
}

namespace {

std::string ShownObject(const Java::JavaRef& object) {
    return object ? object->toString() : "null";
}

}  // namespace

void FakeVxGameSdk::Record(std::string call) {
    std::lock_guard lock(mutex_);
    journal_.push_back(std::move(call));
}

// The copy is made under the lock, so the caller can read it while answer threads still record.
std::vector<std::string> FakeVxGameSdk::Journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

std::string FakeVxGameSdk::LastCall(const std::string& method) const {
    std::lock_guard lock(mutex_);
    // Searches from the newest entry back. The space after the name matters: a search for
    // "submitStat" must not find "submitStatNow score 3". A method that was never called gives an
    // empty text.
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it)
        if (*it == method || it->rfind(method + " ", 0) == 0) return *it;
    return {};
}

// The call is recorded before it throws, so the journal also shows calls that failed. A throw ends
// the calling method too, which then sends no answer and changes no state.
void FakeVxGameSdk::Call(const std::string& method, const std::string& arguments) {
    Record(arguments.empty() ? method : method + " " + arguments);
    if (method == throwingMethod)
        throw Java::JavaException("java.lang.IllegalStateException: " + method);
}

void FakeVxGameSdk::Answer(std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    // The new thread first needs the mutex held here, so it cannot get ahead of its own entry in
    // threads_.
    threads_.emplace_back([this, answer = std::move(answer)] {
        {
            // The id is noted under a short lock that is released before the answer runs, since a
            // callback may call this object again and need the mutex.
            std::lock_guard inner(mutex_);
            answerThreads_.push_back(std::this_thread::get_id());
        }
        // An exception that left a thread's function would end the whole process, so its message
        // is kept for EventErrors instead.
        try {
            answer();
        } catch (const std::exception& error) {
            std::lock_guard inner(mutex_);
            eventErrors_.push_back(error.what());
        }
    });
}

void FakeVxGameSdk::Join() {
    // An answer may start another one, so rounds go on until one finds no thread. The list is
    // swapped out and joined without the lock, because the threads being waited for need the mutex
    // to finish.
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        if (threads.empty()) return;
        for (std::thread& thread : threads) thread.join();
    }
}

std::vector<std::string> FakeVxGameSdk::EventErrors() const {
    std::lock_guard lock(mutex_);
    return eventErrors_;
}

std::vector<std::thread::id> FakeVxGameSdk::AnswerThreads() const {
    std::lock_guard lock(mutex_);
    return answerThreads_;
}

// The callback is copied under the lock and called without it. The copy keeps it alive even if
// another is registered meanwhile. With none registered the event is dropped.
void FakeVxGameSdk::SendEvent(Java::JavaString message) {
    std::shared_ptr<Java::VantorPluginCallback> callback;
    {
        std::lock_guard lock(mutex_);
        callback = callback_;
    }
    if (!callback) return;
    Answer([callback, message = std::move(message)] { callback->onVxEvent(message); });
}

void FakeVxGameSdk::init(const Java::JavaRef& applicationContext) {
    Call("init", ShownObject(applicationContext));
}

void FakeVxGameSdk::registerVantorCallback(std::shared_ptr<Java::VantorPluginCallback> callback) {
    // Call takes and releases the mutex itself, so it comes before the lock here. If it throws,
    // the earlier callback stays registered.
    Call("registerVantorCallback");
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

std::shared_ptr<const Java::CrashReporterConfigObject> FakeVxGameSdk::getCrashReporterConfig() {
    Call("getCrashReporterConfig");
    return crashReporterConfig;
}

Java::JavaString FakeVxGameSdk::getVxgSdkVersion() {
    Call("getVxgSdkVersion");
    return sdkVersion;
}

Java::JavaString FakeVxGameSdk::getEngineSdkVersion() {
    Call("getEngineSdkVersion");
    return engineSdkVersion;
}

void FakeVxGameSdk::checkUserAuth(const Java::JavaRef& activity) {
    Call("checkUserAuth", ShownObject(activity));
    // The state pairs the present sign-in flag with the one sent before. With signedIn true after
    // a false, the first check sends true and false, the next one true and true.
    VantorSdk::VantorSdkState state{signedIn, lastSent_};
    lastSent_ = signedIn;
    // The state is written as text first and then becomes the content of the event, which is
    // written in its turn.
    SendEvent(Vantor::PlatformEventJson::WriteEvent(
        {Vantor::Event::ON_USER_STATE_CHANGE, Vantor::PlatformEventJson::WriteState(state)}));
}

void FakeVxGameSdk::showVantorMenu(const Java::JavaRef& activity, std::int32_t location) {
    Call("showVantorMenu", ShownObject(activity) + " " + std::to_string(location));
}

void FakeVxGameSdk::hideVantorMenu(const Java::JavaRef& activity) {
    Call("hideVantorMenu", ShownObject(activity));
}

void FakeVxGameSdk::showVantorAccessButton(const Java::JavaRef& activity) {
    Call("showVantorAccessButton", ShownObject(activity));
}

void FakeVxGameSdk::hideVantorAccessButton(const Java::JavaRef& activity) {
    Call("hideVantorAccessButton", ShownObject(activity));
}

void FakeVxGameSdk::setLocale(const Java::JavaString& language, const Java::JavaString& country,
                              const Java::JavaString& variant) {
    Call("setLocale", Shown(language) + " " + Shown(country) + " " + Shown(variant));
}

void FakeVxGameSdk::onPushToken(const Java::JavaString& token) {
    Call("onPushToken", Shown(token));
}

void FakeVxGameSdk::onMessagingEvent(std::int32_t eventType, const Java::JavaString& json) {
    Call("onMessagingEvent", std::to_string(eventType) + " " + Shown(json));
}

void FakeVxGameSdk::onDeeplinkReceived(const Java::JavaString& url, bool processedByGame) {
    Call("onDeeplinkReceived", Shown(url) + (processedByGame ? " true" : " false"));
}

void FakeVxGameSdk::sendCLEvent(const Java::JavaString& typeName,
                                const Java::JavaString& eventJson) {
    Call("sendCLEvent", Shown(typeName) + " " + Shown(eventJson));
}

void FakeVxGameSdk::getSlotIds(std::shared_ptr<Java::GetSlotIdsCallback> callback) {
    Call("getSlotIds");
    // The lambda is mutable so that it can drop its callback as soon as that has run, on the
    // answer thread.
    Answer([callback = std::move(callback), status = slotIdsStatus, list = slotIds]() mutable {
        callback->onResult(status, list);
        callback.reset();
    });
}

// The four slot methods all end here and share one answer, so a test that wants different results
// sets it anew between calls.
void FakeVxGameSdk::CloudSave(std::shared_ptr<Java::CloudSaveCallback> callback) {
    Answer([callback = std::move(callback), answer = cloudSaveAnswer]() mutable {
        callback->onResult(answer.status, answer.data, answer.remoteData);
        callback.reset();
    });
}

void FakeVxGameSdk::saveSlot(const Java::JavaString& slotId, const Java::JavaString& base64Data,
                             std::shared_ptr<Java::CloudSaveCallback> callback) {
    // The data is journalled as it arrived, still in Base64.
    Call("saveSlot", Shown(slotId) + " " + Shown(base64Data));
    CloudSave(std::move(callback));
}

void FakeVxGameSdk::readSlot(const Java::JavaString& slotId,
                             std::shared_ptr<Java::CloudSaveCallback> callback) {
    Call("readSlot", Shown(slotId));
    CloudSave(std::move(callback));
}

void FakeVxGameSdk::deleteSlot(const Java::JavaString& slotId,
                               std::shared_ptr<Java::CloudSaveCallback> callback) {
    Call("deleteSlot", Shown(slotId));
    CloudSave(std::move(callback));
}

void FakeVxGameSdk::resolveConflict(const Java::JavaString& slotId, std::int32_t resolution,
                                    std::shared_ptr<Java::CloudSaveCallback> callback) {
    Call("resolveConflict", Shown(slotId) + " " + std::to_string(resolution));
    CloudSave(std::move(callback));
}

std::shared_ptr<const Java::PlayerObject> FakeVxGameSdk::getCurrentPlayer() {
    // The player is returned directly, with no thread and no callback involved.
    Call("getCurrentPlayer");
    return currentPlayer;
}

void FakeVxGameSdk::getPlayerIdentities(
    const std::vector<Java::JavaString>& playerIds,
    std::shared_ptr<Java::GetPlayerIdentitiesCallback> callback) {
    std::string ids;
    // The ids are joined with commas: one id "a" and a null give "[a, null]", an empty list gives
    // "[]".
    for (const auto& id : playerIds) ids += (ids.empty() ? "" : ", ") + Shown(id);
    Call("getPlayerIdentities", "[" + ids + "]");
    // This callback's method has a name of its own, so the shared ResultAnswer, which calls
    // onResult, does not fit it.
    Answer([callback = std::move(callback), result = identitiesAnswer]() mutable {
        callback->onGetPlayerIdentities(result);
        callback.reset();
    });
}

namespace {

// Answers one result-object callback and lets it go.
template <class Callback>
std::function<void()> ResultAnswer(std::shared_ptr<Callback> callback,
                                   Java::JavaResultObject::Ref result) {
    // Callback and result are moved into the lambda, which then owns them until the answer has
    // run.
    return [callback = std::move(callback), result = std::move(result)]() mutable {
        callback->onResult(result);
        callback.reset();
    };
}

}  // namespace

void FakeVxGameSdk::getTopEntries(const Java::JavaString& name, std::int32_t maxEntries,
                                  std::shared_ptr<Java::LeaderboardEntriesCallback> callback) {
    Call("getTopEntries", Shown(name) + " " + std::to_string(maxEntries));
    // The three queries for entries share entriesAnswer; the journal tells which of them was made.
    Answer(ResultAnswer(std::move(callback), entriesAnswer));
}

void FakeVxGameSdk::getMoreEntries(const Java::JavaString& name, const Java::JavaString& cursor,
                                   std::int32_t maxEntries, std::int32_t direction,
                                   std::shared_ptr<Java::LeaderboardEntriesCallback> callback) {
    Call("getMoreEntries", Shown(name) + " " + Shown(cursor) + " " + std::to_string(maxEntries) +
                               " " + std::to_string(direction));
    Answer(ResultAnswer(std::move(callback), entriesAnswer));
}

void FakeVxGameSdk::getEntriesAroundCurrentPlayer(
    const Java::JavaString& name, std::int32_t maxEntries,
    std::shared_ptr<Java::LeaderboardEntriesCallback> callback) {
    Call("getEntriesAroundCurrentPlayer", Shown(name) + " " + std::to_string(maxEntries));
    Answer(ResultAnswer(std::move(callback), entriesAnswer));
}

void FakeVxGameSdk::getCurrentPlayerEntry(
    const Java::JavaString& name, std::shared_ptr<Java::LeaderboardEntryCallback> callback) {
    Call("getCurrentPlayerEntry", Shown(name));
    Answer(ResultAnswer(std::move(callback), entryAnswer));
}

void FakeVxGameSdk::getLeaderboardInfo(const Java::JavaString& name,
                                       std::shared_ptr<Java::LeaderboardInfoCallback> callback) {
    Call("getLeaderboardInfo", Shown(name));
    Answer(ResultAnswer(std::move(callback), infoAnswer));
}

void FakeVxGameSdk::submitStat(const Java::JavaString& name, std::int64_t value) {
    // There is no callback here, so the journal entry is the only trace of the value.
    Call("submitStat", Shown(name) + " " + std::to_string(value));
}

void FakeVxGameSdk::submitStatNow(const Java::JavaString& name, std::int64_t value,
                                  std::shared_ptr<Java::StatsCallback> callback) {
    Call("submitStatNow", Shown(name) + " " + std::to_string(value));
    // Submitting at once and reading the aggregate are both answered with statsAnswer.
    Answer(ResultAnswer(std::move(callback), statsAnswer));
}

void FakeVxGameSdk::getAggregatedStat(const Java::JavaString& name,
                                      std::shared_ptr<Java::StatsCallback> callback) {
    Call("getAggregatedStat", Shown(name));
    Answer(ResultAnswer(std::move(callback), statsAnswer));
}

std::shared_ptr<const Java::Activity> FakeAndroidHost::GetCurrentActivity() {
    // Each request is counted and gets a new object, whose name follows activityNumber: 2 gives
    // "activity-2". A test can so tell whether the activity was asked for again or an older one
    // was kept.
    ++activityRequests;
    return std::make_shared<FakeActivity>("activity-" + std::to_string(activityNumber));
}

std::shared_ptr<Java::VxGameSdk> FakeAndroidHost::NewVxGameSdk(const std::string& className) {
    // The attempt is recorded even when it is about to fail, and goes straight to Record, so
    // throwingMethod has no effect on it.
    sdk->Record("new " + className);
    // The count runs down with each failure: at 2, the first two attempts throw and the third
    // succeeds.
    if (constructionFailures > 0) {
        --constructionFailures;
        throw Java::JavaException("java.lang.ExceptionInInitializerError");
    }
    // Every success returns the same object, so one journal covers repeated constructions.
    return sdk;
}

}  // namespace PlatformTests
