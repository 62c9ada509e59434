#include "platform/android/vantor_java_converter.h"

#include <string>

#include "engine/core/encoding.h"
#include "platform/sdk/vx_log.h"
#include "platform/services/status_names.h"

namespace Vantor {

namespace {

using Java::JavaResultObject;
using Java::JavaString;
namespace Models = SerializableLeaderboardsModels;

// How a text the log may not show stands in a line: its length, or null.
std::string Shown(const JavaString& text) {
    return text ? "(" + std::to_string(text->size()) + ")" : std::string("null");
}

std::int32_t ReadStatus(const JavaResultObject& result) {
    return result.GetInt("status").value_or(VantorJavaConverter::kUnreadableStatus);
}

// The length of the payload's bytes written as hexadecimal pairs joined by
// "-" ("null" when absent), as the platform's own logs count it.
std::string HexTextLength(const std::optional<VantorJavaConverter::Bytes>& bytes) {
    if (!bytes) return "(4) null";
    const std::size_t length = bytes->empty() ? 0 : bytes->size() * 3 - 1;
    return "(" + std::to_string(length) + ")";
}

std::string PayloadLine(const char* name, const JavaString& text) {
    const std::string label(name);
    if (!text || text->empty()) return " " + label + std::string(3, ' ') + ": ";
    return " " + label + ": (" + std::to_string(text->size()) + ")";
}

}  // namespace

SdkApi::CrashReporterConfig VantorJavaConverter::ToCrashReporterConfig(
    const Java::CrashReporterConfigObject& config) {
    SdkApi::CrashReporterConfig result;
    result.projectId = config.getProjectId().value_or(std::string());
    result.guid = config.getGuid().value_or(std::string());
    const std::int32_t count = config.getAbTestCount();
    for (std::int32_t index = 0; index < count; ++index)
        result.abList.push_back(
            SdkApi::AbInfo{config.getAbTestNumber(index).value_or(std::string()),
                           config.getAbCellNumber(index).value_or(std::string())});
    return result;
}

VantorJavaConverter::CloudSaveAnswer VantorJavaConverter::ToCloudSaveAnswer(
    std::int32_t status, const Java::JavaStringOrObject& data,
    const Java::JavaStringOrObject& remoteData) {
    const JavaString local = Java::TextOf(data);
    const JavaString remote = Java::TextOf(remoteData);
    CloudSaveAnswer answer;
    answer.status = static_cast<CloudSaveStatus>(status);
    VxLog::Log(" LogBase64String onResult status : " + StatusName(answer.status) + "\n" +
               PayloadLine("data", local) + "\n" + PayloadLine("remoteData", remote));

    const auto decode = [](const JavaString& text, std::optional<Bytes>& into) {
        if (!text) return true;
        Bytes bytes;
        if (!Engine::TryBase64Decode(*text, bytes)) return false;
        into = std::move(bytes);
        return true;
    };
    if (!decode(local, answer.local) || !decode(remote, answer.remote)) {
        VxLog::Log(" LogAndSendResult a payload is not Base64 (data " + Shown(local) +
                   ", remoteData " + Shown(remote) + "): a validation error");
        answer = CloudSaveAnswer{CloudSaveStatus::ErrorValidation, std::nullopt, std::nullopt};
    }
    VxLog::Log(" LogAndSendResult onResult status : " + StatusName(answer.status) + "\n local: " +
               HexTextLength(answer.local) + "\n remote: " + HexTextLength(answer.remote));
    return answer;
}

VantorCloudSave::GetSlotIdsResult VantorJavaConverter::ToGetSlotIdsResult(
    std::int32_t status, const Java::JavaStringList* slotIds) {
    VantorCloudSave::GetSlotIdsResult result;
    result.status = static_cast<CloudSaveStatus>(status);
    result.slotIds.emplace();
    std::string line = "onResult status : " + std::to_string(status) + "         slotIds: ";
    const int size = slotIds ? slotIds->size() : 0;
    for (int index = 0; index < size; ++index) {
        JavaString id = slotIds->get(index);
        if (!id) continue;
        line += *id + ", ";
        result.slotIds->push_back(std::move(*id));
    }
    VxLog::Log(line);
    return result;
}

GetPlayerIdentitiesResult VantorJavaConverter::ToGetPlayerIdentitiesResult(
    const JavaResultObject* result) {
    GetPlayerIdentitiesResult converted;
    if (!result) {
        VxLog::Log("ToGetPlayerIdentitiesResult no result object");
        converted.status = RequestStatus::ErrorUnknown;
        return converted;
    }
    converted.status = static_cast<RequestStatus>(ReadStatus(*result));
    converted.description = result->GetString("description").value_or(std::string());
    VxLog::Log("status=" + StatusName(converted.status) + ", description=" + converted.description);
    const JavaResultObject::List* items = result->GetList("playerIdentities");
    if (!items) return converted;
    auto& identities = converted.identities.emplace();
    for (std::size_t index = 0; index < items->size(); ++index) {
        const std::string at = "[" + std::to_string(index) + "]";
        const JavaResultObject* item = (*items)[index].get();
        if (!item) {
            VxLog::Log(at + " no identity object; skipped");
            continue;
        }
        // An item without a readable status is not answered.
        const auto status = static_cast<PlayerIdentityStatus>(
            item->GetInt("status").value_or(static_cast<int>(PlayerIdentityStatus::Unavailable)));
        const JavaString playerId = item->GetString("playerId");
        const JavaString handle = item->GetString("handle");
        VxLog::Log(at + " status=" + StatusName(status) + " ,playerId=" + Shown(playerId) +
                   ", handle=" + Shown(handle));
        if (!playerId) {
            VxLog::Log(at + " no player id; skipped");
            continue;
        }
        PlayerIdentityResult entry;
        entry.status = status;
        if (status == PlayerIdentityStatus::Ok) entry.playerIdentity.emplace(*playerId, handle);
        if (!identities.emplace(*playerId, std::move(entry)).second)
            VxLog::Log(at + " a player id answered before; the first answer is kept");
    }
    return converted;
}

Models::LeaderboardEntry VantorJavaConverter::ToLeaderboardEntry(const JavaResultObject* entry) {
    Models::LeaderboardEntry model;
    if (!entry) return model;
    model.position = entry->GetInt("position").value_or(0);
    model.rank = entry->GetInt("rank").value_or(0);
    model.score = entry->GetLong("score").value_or(0);
    const JavaString playerId = entry->GetString("playerId");
    const JavaString handle = entry->GetString("handle");
    VxLog::Log("rank= " + std::to_string(model.rank) + ",(" + std::to_string(model.position) +
               "), score:" + std::to_string(model.score) + ", playerId=" + Shown(playerId) +
               ", handle=" + Shown(handle));
    if (playerId)
        model.playerIdentity =
            Models::LeaderboardPlayerIdentity{*playerId, handle.value_or(std::string())};
    return model;
}

LeaderboardEntriesResult VantorJavaConverter::ToLeaderboardEntriesResult(
    const JavaResultObject* result) {
    if (!result) return LeaderboardEntriesResult(LeaderboardStatus::ErrorUnknown, std::nullopt);
    const auto status = static_cast<LeaderboardStatus>(ReadStatus(*result));
    VxLog::Log("ToLeaderboardEntriesResult status: " + StatusName(status));
    if (status != LeaderboardStatus::Ok) return LeaderboardEntriesResult(status, std::nullopt);

    Models::LeaderboardEntryPage page;
    page.startCursor = result->GetString("startCursor");
    page.endCursor = result->GetString("endCursor");
    page.hasMoreAfterEnd = result->GetBoolean("hasMoreAfterEnd").value_or(false);
    page.hasMoreBeforeStart = result->GetBoolean("hasMoreBeforeStart").value_or(false);
    auto& entries = page.leaderboardEntries.emplace();
    if (const JavaResultObject::List* items = result->GetList("entries")) {
        for (std::size_t index = 0; index < items->size(); ++index) {
            VxLog::Log("[" + std::to_string(index) + "]");
            if (const JavaResultObject* item = (*items)[index].get())
                entries.push_back(ToLeaderboardEntry(item));
        }
    }
    return LeaderboardEntriesResult(LeaderboardStatus::Ok, page);
}

LeaderboardEntryResult VantorJavaConverter::ToLeaderboardEntryResult(
    const JavaResultObject* result) {
    Models::LeaderboardEntryResult model;
    model.status = result ? ReadStatus(*result) : static_cast<int>(LeaderboardStatus::ErrorUnknown);
    if (result && model.status == static_cast<int>(LeaderboardStatus::Ok))
        model.entry = ToLeaderboardEntry(result);
    return LeaderboardEntryResult(model);
}

LeaderboardInfoResult VantorJavaConverter::ToLeaderboardInfoResult(const JavaResultObject* result) {
    Models::LeaderboardInfoResult model;
    model.status = result ? ReadStatus(*result) : static_cast<int>(LeaderboardStatus::ErrorUnknown);
    if (result && model.status == static_cast<int>(LeaderboardStatus::Ok)) {
        Models::LeaderboardInfo info;
        info.count = result->GetInt("count").value_or(0);
        info.name = result->GetString("name");
        VxLog::Log("count= " + std::to_string(info.count) + ", name:" + info.name.value_or("null"));
        model.leaderboardInfo = std::move(info);
    }
    return LeaderboardInfoResult(model);
}

Stats::SubmitStatResult VantorJavaConverter::ToSubmitStatResult(const JavaResultObject* result) {
    SerializableStatModels::SerializedSubmitStatResponse response;
    if (!result) {
        response.status = static_cast<int>(Stats::StatsStatus::ErrorUnknown);
        return Stats::SubmitStatResult(response);
    }
    response.status = ReadStatus(*result);
    const std::string name = result->GetString("statName").value_or(std::string());
    const std::int64_t submitted = result->GetLong("submittedStatValue").value_or(0);
    const std::int64_t aggregated = result->GetLong("aggregatedStatValue").value_or(0);
    VxLog::Log(" ToSubmitStatResult:  name:" + name + ", submittedValue:" +
               std::to_string(submitted) + ", aggregatedValue:" + std::to_string(aggregated));
    response.submittedStat = SerializableStatModels::SerializedStatItem{name, submitted};
    if (response.status == static_cast<int>(Stats::StatsStatus::Ok))
        response.aggregatedStat =
            SerializableStatModels::SerializedAggregatedStat{name, aggregated};
    return Stats::SubmitStatResult(response);
}

Stats::AggregatedStatResult VantorJavaConverter::ToAggregatedStatResult(
    const JavaResultObject* result) {
    SerializableStatModels::SerializedAggregatedStatResult serialized;
    if (!result) {
        serialized.status = static_cast<int>(Stats::StatsStatus::ErrorUnknown);
        return Stats::AggregatedStatResult(serialized);
    }
    serialized.status = ReadStatus(*result);
    const std::string name = result->GetString("statName").value_or(std::string());
    const std::int64_t value = result->GetLong("aggregatedStatValue").value_or(0);
    VxLog::Log(" ToAggregatedStatResult: status:" +
               StatusName(static_cast<Stats::StatsStatus>(serialized.status)) + "name:" + name +
               ", aggregatedValue:" + std::to_string(value));
    if (serialized.status == static_cast<int>(Stats::StatsStatus::Ok))
        serialized.aggregatedStat = SerializableStatModels::SerializedAggregatedStat{name, value};
    return Stats::AggregatedStatResult(serialized);
}

}  // namespace Vantor
