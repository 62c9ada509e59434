#pragma once
// The scene component that makes the process's one platform implementation
// and, once per frame on the main thread, drains the responses and the
// platform events queued by other threads.
//
// Which implementation is made depends on the running platform: the
// desktops (Linux, macOS and Windows, players and editors) make what
// `SetDesktopFactory` installed (the offline one with the development
// profile of the settings, `OfflineSdk::Install`); another
// platform makes what was set for it (the Android bridge sets its own), and
// one with nothing set fails with "unsupported platform", each time it is
// asked, so the next call tries again.
//
// The implementation is made at most once, by the provider's creation or by
// the first facade call, whichever comes first, and lives until the process
// ends.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/scene/behaviour.h"
#include "engine/system/application.h"
#include "platform/sdk/sdk_api.h"

namespace Vantor {

class SdkProvider : public Engine::Behaviour {
  public:
    using Factory = std::function<std::unique_ptr<SdkApi>()>;

    // The implementation, made first when there is none (its crash-reporter
    // set-up included). Any thread; two racing threads make one.
    static SdkApi& GetSdk();
    static bool IsInitialized();
    // The thread the provider was created on.
    static std::thread::id GetMainThread();

    // What is made on that platform; none restores the built-in choice.
    static void SetImplementationFactory(Engine::RuntimePlatform platform, Factory factory);

    // What every desktop makes unless a factory was set for it. Kept by
    // ResetForTests, since a process installs it once at start.
    static void SetDesktopFactory(Factory factory);

    // Drops the implementation (and the facade's cache of it), the
    // factories set and the main thread.
    static void ResetForTests();

    // A platform event addressed by name to the provider's scene object, on
    // the main thread: logged without its secrets, then queued. A text that
    // is not an event goes back to the caller as FormatException.
    void OnVxEvent(const std::string& eventMessage);

  protected:
    void Awake() override;
    void Update() override;

  private:
    static void InitializeSdkImpl();
};

}  // namespace Vantor
