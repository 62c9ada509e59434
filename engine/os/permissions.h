#pragma once
// Runtime permissions by name ("android.permission.CAMERA", ...), as the
// game asks a phone for them. A desktop has nothing to ask: every name is
// granted unless a policy (the settings, or a test) says otherwise, which
// lets the refusal paths be played:
//
//   Granted          granted from the start (the default)
//   Refused          never granted; each request answers "refused"
//   GrantedLater     not granted until asked; the answer comes after a
//                    delay, granted (the player took a while in the dialog)
//   GrantedOnFocus   each request answers "refused"; granted when the
//                    application next regains the focus (the player
//                    granted it in the system settings and came back)
//
// Request answers arrive on the main thread in a later frame (never inside
// the Request call), once per request, with one flag per name (each name
// once, in the order first asked).

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/system/setting_lookup.h"

namespace Engine {

enum class PermissionPolicy { Granted, Refused, GrantedLater, GrantedOnFocus };

struct PermissionAnswer {
    int requestCode = 0;
    std::vector<std::string> names;
    std::vector<bool> granted;
};

struct PermissionRequest {
    std::vector<std::string> names;
    int requestCode = 0;
};

class Permissions {
  public:
    Permissions() = delete;

    static bool HasPermission(const std::string& name);
    static void Request(const std::vector<std::string>& names, int requestCode);
    static CallbackList<const PermissionAnswer&>& answered();

    // A policy for one name; the delay is GrantedLater's, in seconds of
    // real time.
    static void SetPolicy(const std::string& name, PermissionPolicy policy,
                          double delaySeconds = 2.0);
    // As the player would in the system settings.
    static void Grant(const std::string& name);
    static void Revoke(const std::string& name);

    // Every request made, in order.
    static const std::vector<PermissionRequest>& requests();
    static bool answerPending();

    // Setting names (comma lists of permission names): permissions-refused,
    // permissions-granted-later (with permissions-grant-delay-seconds,
    // default 2) and permissions-granted-on-focus.
    static void ApplySettings(const SettingLookup& settings);

    // Everything granted, no requests, no subscribers.
    static void ResetForTests();
};

}  // namespace Engine
