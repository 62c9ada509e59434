#pragma once
// The proxies through which the platform answers cloud-save and identity
// requests: each is made for one request around the pending result it
// completes, on the platform's thread, and let go once it has.

#include <memory>
#include <optional>
#include <string>

#include "platform/android/one_shot_result.h"
#include "platform/android/vantor_java_converter.h"
#include "platform/android/vx_game_sdk.h"

namespace Vantor {

// The shared part of the four slot answers: the payloads are decoded from
// Base64 (text that is not Base64 makes a validation error), then the
// request's own part makes its result.
class VantorAndroidCloudSaveCallback : public Java::CloudSaveCallback {
  public:
    void onResult(std::int32_t status, const Java::JavaStringOrObject& data,
                  const Java::JavaStringOrObject& remoteData) final;

    // The UTF-8 text of a Base64 payload; none for none, and for text that
    // is not Base64.
    static std::optional<std::string> Base64Decode(const Java::JavaString& text);

  protected:
    virtual void SendResult(VantorJavaConverter::CloudSaveAnswer answer) = 0;
    // The two copies, on SlotConflict only.
    static std::optional<VantorCloudSave::ConflictResolution> ConflictOf(
        const VantorJavaConverter::CloudSaveAnswer& answer);
};

class VantorAndroidSaveSlotCallback final : public VantorAndroidCloudSaveCallback {
  public:
    PendingResult<VantorCloudSave::SaveSlotResult> Pending() const { return result_.Pending(); }

  private:
    void SendResult(VantorJavaConverter::CloudSaveAnswer answer) override;
    OneShotResult<VantorCloudSave::SaveSlotResult> result_{"VantorAndroidSaveSlotCallback"};
};

class VantorAndroidReadSlotCallback final : public VantorAndroidCloudSaveCallback {
  public:
    PendingResult<VantorCloudSave::ReadSlotResult> Pending() const { return result_.Pending(); }

  private:
    void SendResult(VantorJavaConverter::CloudSaveAnswer answer) override;
    OneShotResult<VantorCloudSave::ReadSlotResult> result_{"VantorAndroidReadSlotCallback"};
};

class VantorAndroidDeleteSlotCallback final : public VantorAndroidCloudSaveCallback {
  public:
    PendingResult<VantorCloudSave::DeleteSlotResult> Pending() const { return result_.Pending(); }

  private:
    void SendResult(VantorJavaConverter::CloudSaveAnswer answer) override;
    OneShotResult<VantorCloudSave::DeleteSlotResult> result_{"VantorAndroidDeleteSlotCallback"};
};

class VantorAndroidResolveConflictCallback final : public VantorAndroidCloudSaveCallback {
  public:
    PendingResult<VantorCloudSave::ResolveConflictResult> Pending() const {
        return result_.Pending();
    }

  private:
    void SendResult(VantorJavaConverter::CloudSaveAnswer answer) override;
    OneShotResult<VantorCloudSave::ResolveConflictResult> result_{
        "VantorAndroidResolveConflictCallback"};
};

class VantorAndroidGetSlotIdsCallback final : public Java::GetSlotIdsCallback {
  public:
    PendingResult<VantorCloudSave::GetSlotIdsResult> Pending() const { return result_.Pending(); }
    void onResult(std::int32_t status,
                  std::shared_ptr<const Java::JavaStringList> slotIds) override;

  private:
    OneShotResult<VantorCloudSave::GetSlotIdsResult> result_{"VantorAndroidGetSlotIdsCallback"};
};

class VantorAndroidGetPlayerIdentitiesCallback final : public Java::GetPlayerIdentitiesCallback {
  public:
    PendingResult<GetPlayerIdentitiesResult> Pending() const { return result_.Pending(); }
    void onGetPlayerIdentities(Java::JavaResultObject::Ref result) override;

  private:
    OneShotResult<GetPlayerIdentitiesResult> result_{"VantorAndroidGetPlayerIdentitiesCallback"};
};

}  // namespace Vantor
