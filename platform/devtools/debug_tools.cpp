/*
 * Keeps one process-wide choice of whether developer tools show, beside the scene components used
 * with it. DebugElement and TestBuildText read the choice once, in Awake, so a later SetShown does
 * not touch objects that have already woken. The buttons never consult it: while enabled, they
 * route a click through the virtual OnClick to a platform call or, for permissions, to a request
 * answered later through a shared callback list.
 */
#include "platform/devtools/debug_tools.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/scene/scene_object.h"
#include "platform/sdk/vantor_sdk.h"

namespace Charadix {

namespace {

// Unset: whatever the build is.
std::optional<bool>& ShownFlag() {
    // Constructed on the first call, so code that runs during static initialisation can already
    // use it.
    static std::optional<bool> shown;
    return shown;
}

constexpr const char* kPermissionsTag = "[Permissions Debug Button] ";

}  // namespace

bool DebugTools::Shown() {
    // A stored false still counts as a value: after SetShown(false) a debug build answers false.
    return ShownFlag().value_or(Engine::Application::IsDebugBuild());
}
void DebugTools::SetShown(bool shown) {
    ShownFlag() = shown;
}
void DebugTools::ResetForTests() {
    ShownFlag().reset();
}

void DebugButton::OnEnable() {
    bound_ = GetComponent<Engine::Button>();
    if (bound_) bound_->onClick().AddListener({this, &DebugButton::OnClick});
}

void DebugButton::OnDisable() {
    // The handler is built afresh, so removal relies on the same object and method comparing equal
    // to the pair added in OnEnable.
    if (bound_) bound_->onClick().RemoveListener({this, &DebugButton::OnClick});
    bound_ = nullptr;
}

void CheckUserAuthDebugButton::CheckUserAuth() {
    Engine::Debug::Log("calling VantorSdk.CheckUserAuth");
    ::VantorSdk::CheckUserAuth();
}

void HideVantorUIDebugButton::HideVantorUI() {
    Engine::Debug::Log("calling VantorSdk.HideVantorAccessButton");
    ::VantorSdk::HideVantorAccessButton();
}

void ShowVantorUIDebugButton::ShowVantorUI() {
    Engine::Debug::Log("calling VantorSdk.ShowVantorAccessButton");
    ::VantorSdk::ShowVantorAccessButton();
}

const std::vector<std::string>& GenericDebugButton::Permissions() {
    static const std::vector<std::string> names{"android.permission.CAMERA",
                                                "android.permission.RECORD_AUDIO",
                                                "android.permission.WRITE_EXTERNAL_STORAGE"};
    return names;
}

void GenericDebugButton::OnPermissionsTest() {
    Engine::Debug::Log(std::string(kPermissionsTag) + "Requesting the runtime permissions");
    for (const std::string& name : Permissions())
        Engine::Debug::Log(std::string(kPermissionsTag) + "Permission: " + name);
    // Taken off first, so a second press still leaves one handler.
    const Engine::CallbackList<const Engine::PermissionAnswer&>::Handler handler{
        this, &GenericDebugButton::OnPermissionsResult};
    Engine::Permissions::answered().Remove(handler);
    // Added before the request, so even an answer given during Request is heard.
    Engine::Permissions::answered().Add(handler);
    Engine::Permissions::Request(Permissions(), kRequestCode);
}

void GenericDebugButton::OnPermissionsResult(const Engine::PermissionAnswer& answer) {
    // One answer per press: the list is shared, and a handler left on it would also log answers to
    // later requests.
    Engine::Permissions::answered().Remove({this, &GenericDebugButton::OnPermissionsResult});
    Engine::Debug::LogError("Permission Result received!");
    for (bool granted : answer.granted)
        Engine::Debug::LogError(std::string("Permission Result:") + (granted ? "True" : "False"));
}

void DebugElement::Awake() {
    if (!DebugTools::Shown()) Engine::Object::Destroy(sceneObject());
}

void EditorOnlyElement::Awake() {
    Engine::Object::Destroy(sceneObject());
}

void TestBuildText::Awake() {
    if (!text) text = GetComponent<Engine::Text>();
    // Hidden rather than destroyed, so the reference stays usable; the text may sit on another
    // object than this one.
    if (text && !DebugTools::Shown()) text->sceneObject()->SetActive(false);
}

void TestBuildText::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    text = map.Remap(text);
}

}  // namespace Charadix
