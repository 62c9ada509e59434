#pragma once
// The immediate-mode GUI: screens that code redraws every frame, on Dear
// ImGui. GUI holds the current values every control is drawn with (a tint
// for the whole control, one for its background, one for its content, an
// enabled flag and the tooltip of the control under the pointer); GUILayout
// draws controls one after another, in horizontal and vertical groups.
//
// The current values go onto ImGui's style colour stack and disabled blocks
// around each control, so changing them between two controls changes only
// the ones drawn after. Drawing happens between ImmediateGui::BeginFrame and
// EndFrame; EndFrame hands back ImGui's draw data for a renderer to show.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/layout.h"

struct ImDrawData;

namespace Engine {

// How a control looks: its name says which kind of control it dresses
// ("label" draws no background, "box" a frame).
struct GUIStyle {
    std::string name;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    GUIStyle() = default;
    explicit GUIStyle(std::string n, TextAnchor a = TextAnchor::MiddleCenter)
        : name(std::move(n)), alignment(a) {}
};

struct GUISkin {
    GUIStyle label{"label", TextAnchor::UpperLeft};
    GUIStyle button{"button"};
    GUIStyle toggle{"toggle", TextAnchor::UpperLeft};
    GUIStyle textField{"textfield", TextAnchor::UpperLeft};
    GUIStyle box{"box", TextAnchor::UpperCenter};
};

struct GUIContent {
    std::string text;
    std::string tooltip;
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}  // NOLINT: a text is a content
    GUIContent(const char* t) : text(t) {}             // NOLINT
    GUIContent(std::string t, std::string tip) : text(std::move(t)), tooltip(std::move(tip)) {}
};

struct GUILayoutOption {
    enum class Type { Width, Height };
    Type type = Type::Width;
    float value = 0;
};
using GUILayoutOptions = std::vector<GUILayoutOption>;

class GUI {
  public:
    GUI() = delete;
    static Color color();
    static void setColor(Color c);
    static Color backgroundColor();
    static void setBackgroundColor(Color c);
    static Color contentColor();
    static void setContentColor(Color c);
    static bool enabled();
    static void setEnabled(bool on);
    // The tooltip of the control under the pointer, from the controls
    // drawn so far this frame; code may set it too.
    static std::string tooltip();
    static void setTooltip(std::string text);
    static GUISkin& skin();
    // Whether a control changed its value since the flag was cleared.
    static bool changed();
    static void setChanged(bool on);
};

class GUILayout {
  public:
    GUILayout() = delete;
    static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::Width, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::Height, h}; }

    static void BeginHorizontal(const GUILayoutOptions& options = {});
    static void BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GUILayoutOptions& options = {});
    static void BeginVertical(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndVertical();

    static void Label(const GUIContent& content, const GUILayoutOptions& options = {});
    static void Label(const GUIContent& content, const GUIStyle& style,
                      const GUILayoutOptions& options = {});
    // True in the frame the button was clicked.
    static bool Button(const GUIContent& content, const GUILayoutOptions& options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style,
                       const GUILayoutOptions& options = {});
    // The new value.
    static bool Toggle(bool value, const GUIContent& content, const GUILayoutOptions& options = {});
    static std::string TextField(const std::string& text, const GUILayoutOptions& options = {});
    static std::string TextField(const std::string& text, const GUIStyle& style,
                                 const GUILayoutOptions& options = {});

    // Returns the scroll position to pass next frame.
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options = {});
    static void EndScrollView();
};

class ImmediateGui {
  public:
    ImmediateGui() = delete;
    // Starts a frame of the given size in pixels, fed with the pointer of
    // the engine's input (its origin at the bottom left).
    static void BeginFrame(int width, int height, float deltaSeconds);
    static ImDrawData* EndFrame();
    // Typed text (UTF-8) for the focused text field, taken at the next frame.
    // Editing keys (backspace, delete, arrows, return, tab) come from Input.
    static void AddInputText(std::string_view utf8);
    static bool inFrame();
    // Drops ImGui's state and every current value, for a clean start.
    static void Shutdown();
};

}  // namespace Engine
