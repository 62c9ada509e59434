#pragma once
// Developer tools: whether this run shows them, the debug buttons that
// call one platform function each and log what happened, and the markers
// that keep debug-only and editor-only objects out of the scenes players
// see. The game shows the tools only when started with --debug-tools, in
// every build (it sets the choice at start-up); the developer programs
// leave it to the build unless asked, so a debug build of those shows them
// as well.
//
// The debug buttons bind their handler to the button on their own object
// while they are enabled.

#include <string>
#include <vector>

#include "engine/os/permissions.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Charadix {

class DebugTools {
  public:
    DebugTools() = delete;
    static constexpr const char* kFlag = "--debug-tools";
    // As last set; until then, exactly in a debug build
    // (Engine::Application::IsDebugBuild).
    static bool Shown();
    static void SetShown(bool shown);
    // The build's choice again.
    static void ResetForTests();
};

// The base of the buttons below: its handler runs on its button's click.
class DebugButton : public Engine::Behaviour {
  protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnClick() = 0;

  private:
    Engine::Ref<Engine::Button> bound_;
};

class CrashReportingDebugButton : public DebugButton {
  public:
    // Nothing: the crash reporter's test has no desktop counterpart.
    void OnCrashReportTest() {}

  protected:
    void OnClick() override { OnCrashReportTest(); }
};

class CheckUserAuthDebugButton : public DebugButton {
  public:
    void CheckUserAuth();

  protected:
    void OnClick() override { CheckUserAuth(); }
};

class HideVantorUIDebugButton : public DebugButton {
  public:
    void HideVantorUI();

  protected:
    void OnClick() override { HideVantorUI(); }
};

class ShowVantorUIDebugButton : public DebugButton {
  public:
    void ShowVantorUI();

  protected:
    void OnClick() override { ShowVantorUI(); }
};

// Asks for the camera, the microphone and storage, and logs the answer.
class GenericDebugButton : public DebugButton {
  public:
    static constexpr int kRequestCode = 575757;
    static const std::vector<std::string>& Permissions();

    void OnPermissionsTest();

  protected:
    void OnClick() override { OnPermissionsTest(); }

  private:
    void OnPermissionsResult(const Engine::PermissionAnswer& answer);
};

// Marks an object for developers: it removes itself when created unless
// the developer tools are shown.
class DebugElement : public Engine::Behaviour {
  protected:
    void Awake() override;
};

// Marks an object for the editor, which a desktop build has not: it
// removes itself when created.
class EditorOnlyElement : public Engine::Behaviour {
  protected:
    void Awake() override;
};

// The "test build" notice: its text's object hides at creation unless the
// developer tools are shown.
class TestBuildText : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Text> text;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Charadix
