#pragma once
// A platform test on Android: the bridge registered over a fake host whose
// fake SDK answers on threads of its own, and Android as the running
// platform. The fake's answer threads are joined before the platform is
// reset.

#include <memory>

#include "platform/android/vantor_sdk_android_impl.h"
#include "platform/sdk/sdk_provider.h"
#include "tests/platform/android/fake_vx_game_sdk.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTests {

class AndroidFixture : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Vantor::VantorSdkAndroidImpl::Register(host);
    }
    void TearDown() override {
        sdk().Join();
        PlatformFixture::TearDown();
    }

    FakeVxGameSdk& sdk() { return *host->sdk; }
    // The implementation the provider makes (with its crash-reporter set-up).
    Vantor::SdkApi& Bridge() { return Vantor::SdkProvider::GetSdk(); }

    std::shared_ptr<FakeAndroidHost> host = std::make_shared<FakeAndroidHost>();
};

}  // namespace PlatformTests
