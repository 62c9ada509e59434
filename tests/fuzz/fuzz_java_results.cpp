// The platform SDK's Java answers as a broken or hostile platform might
// send them. The input, read as JSON, becomes a Java result object (numbers
// as int or long fields, strings, booleans, nulls, arrays as lists of
// result objects), on which every converter runs, on the object and on the
// items of its lists; the raw input also goes in as cloud-save payloads,
// once as it is and once as valid Base64 of marked bytes.
//
// Nothing may throw or crash; the results keep their rules (a page only
// from Ok with both cursors, identities only for Ok items under their own
// id, aggregates only when Ok, a payload that is not Base64 a validation
// error without payloads); and no log line holds a player id, a handle or
// a payload: every "playerId" and "handle" text is replaced by a marked
// one first, and the marks are looked for in the log.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "platform/android/vantor_java_converter.h"

namespace {

using namespace Vantor;
using Java::JavaResultObject;
using Json = nlohmann::json;

void Check(bool ok) {
    if (!ok) std::abort();
}

// Control characters that no log text of the wrapper holds.
const std::string kSecretMark = "\x01secret\x02";
const std::string kPayloadMark = "\x01payload-mark\x02";

std::mutex logMutex;
std::vector<std::string> logged;
// Every text of this input that the wrapper may log as it stands (slot ids,
// descriptions, names); the marks' forms are looked for only when none of
// these holds them.
std::string loggableTexts;

// The input's own texts cannot hold a mark.
std::string Unmarked(std::string text) {
    for (char& c : text)
        if (c == '\x01') c = '\x03';
    loggableTexts += text + '\n';
    return text;
}
void OnLog(const std::string& message, const std::string&, Engine::LogType) {
    std::lock_guard lock(logMutex);
    logged.push_back(message);
}

JavaResultObject::Ref ToObject(const Json& json, int depth);

JavaResultObject::Field ToField(const std::string& name, const Json& value, int depth) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return {};
        const std::int64_t number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        return number;
    }
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (name == "playerId" || name == "handle") return kSecretMark + text;
        return Unmarked(std::move(text));
    }
    if (value.is_array()) {
        JavaResultObject::List list;
        for (const Json& item : value) list.push_back(ToObject(item, depth + 1));
        return list;
    }
    return {};
}

// Null for anything but an object, and below a depth bound.
JavaResultObject::Ref ToObject(const Json& json, int depth) {
    if (!json.is_object() || depth > 8) return nullptr;
    auto object = std::make_shared<JavaResultObject>();
    for (const auto& [name, value] : json.items()) object->Set(name, ToField(name, value, depth));
    return object;
}

void CheckPage(const JavaResultObject* object) {
    const LeaderboardEntriesResult result = VantorJavaConverter::ToLeaderboardEntriesResult(object);
    if (!result.page) return;
    Check(object && result.status == LeaderboardStatus::Ok);
    Check(object->GetString("startCursor") == result.page->startCursor);
    Check(object->GetString("endCursor") == result.page->endCursor);
    const JavaResultObject::List* items = object->GetList("entries");
    Check(result.page->leaderboardEntries.size() <= (items ? items->size() : 0));
    for (const LeaderboardEntry& entry : result.page->leaderboardEntries)
        if (entry.playerIdentity && entry.playerIdentity->handle)
            Check(!entry.playerIdentity->handle->empty());
}

void CheckIdentities(const JavaResultObject* object) {
    const GetPlayerIdentitiesResult result =
        VantorJavaConverter::ToGetPlayerIdentitiesResult(object);
    if (!object) return Check(result.status == RequestStatus::ErrorUnknown && !result.identities);
    const JavaResultObject::List* items = object->GetList("playerIdentities");
    Check(result.identities.has_value() == (items != nullptr));
    if (!result.identities) return;
    Check(result.identities->size() <= items->size());
    for (const auto& [id, entry] : *result.identities) {
        if (!entry.playerIdentity) continue;
        Check(entry.status == PlayerIdentityStatus::Ok && entry.playerIdentity->playerId == id);
    }
}

void CheckOthers(const JavaResultObject* object) {
    const LeaderboardEntryResult entry = VantorJavaConverter::ToLeaderboardEntryResult(object);
    if (entry.entry) Check(entry.status == LeaderboardStatus::Ok && entry.entry->playerIdentity);
    const LeaderboardInfoResult info = VantorJavaConverter::ToLeaderboardInfoResult(object);
    if (info.leaderboardInfo) Check(info.status == LeaderboardStatus::Ok);
    const Stats::SubmitStatResult submit = VantorJavaConverter::ToSubmitStatResult(object);
    if (submit.aggregatedStat)
        Check(submit.status == Stats::StatsStatus::Ok && submit.submittedStat);
    const Stats::AggregatedStatResult aggregate =
        VantorJavaConverter::ToAggregatedStatResult(object);
    if (aggregate.aggregatedStat) Check(aggregate.status == Stats::StatsStatus::Ok);
    if (!object)
        Check(entry.status == LeaderboardStatus::ErrorUnknown && !info.leaderboardInfo &&
              submit.status == Stats::StatsStatus::ErrorUnknown);
}

void CheckAll(const JavaResultObject* object) {
    CheckPage(object);
    CheckIdentities(object);
    CheckOthers(object);
    VantorJavaConverter::ToLeaderboardEntry(object);
}

void CheckCloudSave(const std::string& input, std::int32_t status) {
    const std::string raw = Unmarked(input);
    Engine::Bytes marked(kPayloadMark.begin(), kPayloadMark.end());
    marked.insert(marked.end(), raw.begin(), raw.end());
    const std::string base64 = Engine::Base64Encode(marked);

    const auto valid = VantorJavaConverter::ToCloudSaveAnswer(status, base64, {});
    Check(valid.local == marked && !valid.remote &&
          valid.status == static_cast<CloudSaveStatus>(status));

    Engine::Bytes decoded;
    const bool rawIsBase64 = Engine::TryBase64Decode(raw, decoded);
    const auto mixed = VantorJavaConverter::ToCloudSaveAnswer(status, raw, base64);
    if (rawIsBase64) {
        Check(mixed.local == decoded && mixed.remote == marked);
    } else {
        Check(mixed.status == CloudSaveStatus::ErrorValidation && !mixed.local && !mixed.remote);
    }

    const Java::JavaStringList list({raw, std::nullopt, std::string("slot")});
    const auto ids = VantorJavaConverter::ToGetSlotIdsResult(status, &list);
    Check(ids.slotIds && ids.slotIds->size() == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Engine::Debug::SetConsoleEcho(false);
        Engine::Debug::AddLogMessageReceivedThreaded(Engine::LogMessageHandler(&OnLog));
        return true;
    }();
    (void)once;
    {
        std::lock_guard lock(logMutex);
        logged.clear();
    }
    loggableTexts.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);

    const Json json = Json::parse(text, nullptr, false);
    const JavaResultObject::Ref root = json.is_discarded() ? nullptr : ToObject(json, 0);
    CheckAll(root.get());
    if (root) {
        for (const char* list : {"entries", "playerIdentities"})
            if (const JavaResultObject::List* items = root->GetList(list))
                for (const JavaResultObject::Ref& item : *items) CheckAll(item.get());
    }
    CheckCloudSave(text, size > 0 ? static_cast<std::int32_t>(data[0]) - 64 : 0);

    Engine::Bytes mark(kPayloadMark.begin(), kPayloadMark.end());
    const std::string markBase64 = Engine::Base64Encode(mark).substr(0, 16);
    const std::string markHex = "01-70-61-79";  // the mark's first bytes as hex pairs
    const bool checkForms = loggableTexts.find(markBase64) == std::string::npos &&
                            loggableTexts.find(markHex) == std::string::npos;
    std::lock_guard lock(logMutex);
    for (const std::string& line : logged) {
        Check(line.find(kSecretMark) == std::string::npos);
        Check(line.find(kPayloadMark) == std::string::npos);
        if (checkForms)
            Check(line.find(markBase64) == std::string::npos &&
                  line.find(markHex) == std::string::npos);
    }
    return 0;
}
