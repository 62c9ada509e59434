/*
 * Creates the platform implementation under a lock and publishes it through an atomic pointer,
 * which later facade calls read without locking. The owning pointer sits beside it and the two are
 * set and cleared together. Each frame the component runs the queued responses first, then
 * delivers the platform events that came in as text.
 */
#include "platform/sdk/sdk_provider.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/response_manager.h"
#include "platform/sdk/vantor_event_sender.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

namespace {

using Engine::RuntimePlatform;

std::mutex initializationLock;
// Set once under the lock; read without it.
std::atomic<SdkApi*> sdkImpl{nullptr};
std::unique_ptr<SdkApi>& OwnedImpl() {
    static std::unique_ptr<SdkApi> owned;
    return owned;
}
std::atomic<std::thread::id> mainThread{};

std::map<RuntimePlatform, SdkProvider::Factory>& Factories() {
    static std::map<RuntimePlatform, SdkProvider::Factory> factories;
    return factories;
}

bool IsDesktop(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor:
            return true;
        default:
            return false;
    }
}

SdkProvider::Factory& DesktopFactory() {
    static SdkProvider::Factory factory;
    return factory;
}

}  // namespace

void SdkProvider::InitializeSdkImpl() {
    std::lock_guard lock(initializationLock);
    // Checked again under the lock, since another thread may have made the implementation between
    // the caller's test and this point.
    if (sdkImpl.load()) return;
    const RuntimePlatform platform = Engine::Application::Platform();
    std::unique_ptr<SdkApi> made;
    // A factory set for the platform wins over the desktop one. If it returns null there is no
    // fallback to the desktop factory; the call throws below.
    if (const auto set = Factories().find(platform); set != Factories().end() && set->second)
        made = set->second();
    else if (IsDesktop(platform) && DesktopFactory())
        made = DesktopFactory()();
    if (!made) throw Engine::NotSupportedException("unsupported platform");
    SdkApi& impl = *made;
    OwnedImpl() = std::move(made);
    // Published before the crash reporter is set up: a GetSdk call made during the set-up then
    // finds the pointer and does not try to take the lock this thread already holds.
    sdkImpl.store(&impl);
    impl.SetupCrashReporter();
}

SdkApi& SdkProvider::GetSdk() {
    if (SdkApi* impl = sdkImpl.load()) return *impl;
    InitializeSdkImpl();
    return *sdkImpl.load();
}

bool SdkProvider::IsInitialized() { return sdkImpl.load() != nullptr; }

std::thread::id SdkProvider::GetMainThread() { return mainThread.load(); }

void SdkProvider::SetImplementationFactory(Engine::RuntimePlatform platform, Factory factory) {
    std::lock_guard lock(initializationLock);
    // An empty factory erases the entry, so a desktop goes back to the desktop factory and another
    // platform has none.
    if (factory)
        Factories()[platform] = std::move(factory);
    else
        Factories().erase(platform);
}

void SdkProvider::SetDesktopFactory(Factory factory) {
    std::lock_guard lock(initializationLock);
    DesktopFactory() = std::move(factory);
}

void SdkProvider::ResetForTests() {
    std::lock_guard lock(initializationLock);
    // The pointer is cleared before the object dies, so a GetSdk call made from here on does not
    // pick up the old address.
    sdkImpl.store(nullptr);
    OwnedImpl().reset();
    Factories().clear();
    mainThread.store(std::thread::id());
    SdkHolder::ResetForTests();
}

void SdkProvider::Awake() {
    // Recorded first, so the factory and the crash-reporter set-up can already ask for the main
    // thread.
    mainThread.store(std::this_thread::get_id());
    InitializeSdkImpl();
    VxLog::Log("SdkProvider awake on " + sceneObject()->name());
}

void SdkProvider::Update() {
    ResponseManager::DispatchResponseOnUiThread();
    VantorEventSenderImpl::DispatchEventsToGameApp();
}

void SdkProvider::OnVxEvent(const std::string& eventMessage) {
    VxLog::Log("SdkBridge OnVxEvent msg=" + PlatformEventJson::Redacted(eventMessage));
    VantorEventSenderImpl::AddVantorEvent(eventMessage);
}

}  // namespace Vantor
