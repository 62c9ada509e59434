#pragma once
// The game's way to the platform: a static facade over the process's one
// implementation (SdkProvider makes it on first use). Main thread.

#include <exception>
#include <string>

#include "platform/sdk/sdk_api.h"
#include "platform/sdk/stats.h"
#include "platform/sdk/vantor_records.h"

namespace VantorSdk {

// Where the platform's menu shows.
inline constexpr int TOP_LEFT = 1;
inline constexpr int TOP_RIGHT = 2;
inline constexpr int BOTTOM_LEFT = 3;
inline constexpr int BOTTOM_RIGHT = 4;
inline constexpr int CENTER_RIGHT = 5;

// The answer comes later, as an "onUserStateChange" platform event.
void CheckUserAuth();
void ShowVantorAccessButton();
void HideVantorAccessButton();
void SetLocale(const Locale& locale);
void ShowVantorMenu(int location);
void HideVantorMenu();
void LogHandledException(const std::exception& exception);
void LeaveBreadcrumb(const std::string& message);
// A custom platform logging event.
void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson);
Vantor::Stats GetVantorStats();
// An implementation has been made.
bool IsInitialized();

}  // namespace VantorSdk

namespace Vantor {

// The facade's cached implementation. Main thread only.
class SdkHolder {
  public:
    SdkHolder() = delete;
    static SdkApi& vxsdk();
    static void AssertMainThread() {}
    static void ResetForTests();
};

}  // namespace Vantor
