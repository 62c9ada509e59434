#include "platform/android/vantor_android_cloud_save.h"

#include "engine/core/encoding.h"

namespace Vantor {

void VantorAndroidCloudSaveCallback::onResult(std::int32_t status,
                                              const Java::JavaStringOrObject& data,
                                              const Java::JavaStringOrObject& remoteData) {
    SendResult(VantorJavaConverter::ToCloudSaveAnswer(status, data, remoteData));
}

std::optional<std::string> VantorAndroidCloudSaveCallback::Base64Decode(
    const Java::JavaString& text) {
    Engine::Bytes bytes;
    if (!text || !Engine::TryBase64Decode(*text, bytes)) return std::nullopt;
    return Engine::FromBytes(bytes);
}

std::optional<VantorCloudSave::ConflictResolution> VantorAndroidCloudSaveCallback::ConflictOf(
    const VantorJavaConverter::CloudSaveAnswer& answer) {
    if (answer.status != CloudSaveStatus::SlotConflict) return std::nullopt;
    return VantorCloudSave::ConflictResolution{VantorCloudSave::SlotInfo(answer.local),
                                               VantorCloudSave::SlotInfo(answer.remote)};
}

void VantorAndroidSaveSlotCallback::SendResult(VantorJavaConverter::CloudSaveAnswer answer) {
    result_.Complete(VantorCloudSave::SaveSlotResult{answer.status, ConflictOf(answer)});
}

void VantorAndroidReadSlotCallback::SendResult(VantorJavaConverter::CloudSaveAnswer answer) {
    auto conflict = ConflictOf(answer);
    result_.Complete(VantorCloudSave::ReadSlotResult{
        answer.status, VantorCloudSave::SlotInfo(std::move(answer.local)), std::move(conflict)});
}

void VantorAndroidDeleteSlotCallback::SendResult(VantorJavaConverter::CloudSaveAnswer answer) {
    result_.Complete(VantorCloudSave::DeleteSlotResult{answer.status, ConflictOf(answer)});
}

void VantorAndroidResolveConflictCallback::SendResult(VantorJavaConverter::CloudSaveAnswer answer) {
    result_.Complete(VantorCloudSave::ResolveConflictResult{answer.status});
}

void VantorAndroidGetSlotIdsCallback::onResult(
    std::int32_t status, std::shared_ptr<const Java::JavaStringList> slotIds) {
    result_.Complete(VantorJavaConverter::ToGetSlotIdsResult(status, slotIds.get()));
}

void VantorAndroidGetPlayerIdentitiesCallback::onGetPlayerIdentities(
    Java::JavaResultObject::Ref result) {
    result_.Complete(VantorJavaConverter::ToGetPlayerIdentitiesResult(result.get()));
}

}  // namespace Vantor
