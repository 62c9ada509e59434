#include "platform/offline/offline_sdk.h"

#include <memory>

#include "platform/offline/development_profile.h"
#include "platform/offline/vantor_sdk_dummy_impl.h"
#include "platform/sdk/sdk_provider.h"

namespace Vantor::OfflineSdk {

void Install() {
    SdkProvider::SetDesktopFactory([]() -> std::unique_ptr<SdkApi> {
        const DevelopmentProfileSettings& settings = DevelopmentProfileSettings::Current();
        VantorSdkDummyImpl::SetEditorCurrentProfile(settings.StartProfile());
        return std::make_unique<VantorSdkDummyImpl>(settings.crashReporterKey);
    });
}

}  // namespace Vantor::OfflineSdk
