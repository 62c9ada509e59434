#pragma once
// Helpers for developer screens drawn with the immediate-mode GUI: stacks
// that save and restore the GUI's current colours, enabled flag and tooltip
// around a piece of drawing code, a compact toggle with a clickable label,
// an integer field and a list editor with add and remove buttons.
//
// The stacks must balance within a frame: once per frame (on the
// application hooks' per-frame event, from the first use of this class on)
// every stack that still holds entries is reported and emptied, so one
// forgotten pop costs one warning instead of a slowly growing stack.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/imgui/gui.h"
#include "engine/math/vector.h"

namespace Tavrix {

class GUIUtils {
  public:
    GUIUtils() = delete;

    using Action = Engine::Delegate<void()>;
    template <class T>
    using DrawListLayoutElement = Engine::Delegate<void(std::vector<T>& list, const T& element,
                                                        int index, bool first, bool last)>;
    template <class T>
    using AddListLayoutElement = Engine::Delegate<void(std::vector<T>& list)>;
    template <class T>
    using RemoveListLayoutElement = Engine::Delegate<void(std::vector<T>& list, int index)>;

    static inline const Engine::GUILayoutOption GUIActionButtonOption{
        Engine::GUILayoutOption::Type::Width, 25};
    static inline const Engine::GUILayoutOption GUISmallToggleOption{
        Engine::GUILayoutOption::Type::Width, 10};

    // The saved values, the top at the end.
    static const std::vector<Engine::Color>& colors();
    static const std::vector<Engine::Color>& backgroundColors();
    static const std::vector<Engine::Color>& contentColors();
    static const std::vector<bool>& enabledStack();
    static const std::vector<std::string>& tooltips();

    // Each push saves the current value, then sets the new one.
    static void PushGUIColor(Engine::Color color);
    // InvalidOperationException "Can't pop color. Stack is empty." when empty.
    static void PopGUIColor();
    static void PushGUIBackgroundColor(Engine::Color color);
    // Nothing when empty.
    static void PopGUIBackgroundColor();
    static void PushGUIContentColor(Engine::Color color);
    // Nothing when empty.
    static void PopGUIContentColor();
    // Sets the flag only where the GUI is enabled, or when forced, so that a
    // disabled area stays disabled inside.
    static void PushGUIEnabled(bool enabled) { PushGUIEnabled(enabled, false); }
    static void PushGUIEnabled(bool enabled, bool forceEnableIfDisabled);
    // InvalidOperationException "Can't pop enabled status. Stack is empty."
    // when empty.
    static void PopGUIEnabled();
    static void PushGUITooltip(std::string value);
    // Nothing when empty.
    static void PopGUITooltip();

    // Push, SafeCall(action), pop.
    static void GUIColor(Engine::Color color, const Action& action);
    static void GUIBackgroundColor(Engine::Color color, const Action& action);
    static void GUIEnabled(bool enabled, const Action& action);
    static void GUIEnabled(bool enabled, bool forceEnabled, const Action& action);
    static void GUITooltip(std::string value, const Action& action);

    // Runs the action, logging what it raises instead of passing it on; a
    // missing action is logged as an argument error.
    static void SafeCall(const Action& action);

    // A small box and a clickable label beside it; either flips the value.
    static bool Toggle(const char* label, bool value, const Engine::GUILayoutOptions& options = {});
    static bool Toggle(const std::string& label, bool value,
                       const Engine::GUILayoutOptions& options = {});
    static bool Toggle(const Engine::GUIContent& content, bool value,
                       const Engine::GUILayoutOptions& options = {});
    static bool BetterToggle(const char* label, bool value) { return Toggle(label, value); }
    static bool BetterToggle(const std::string& label, bool value) { return Toggle(label, value); }
    static bool BetterToggle(const Engine::GUIContent& content, bool value) {
        return Toggle(content, value);
    }
    // The label style aligned middle-left, made on first use.
    static const Engine::GUIStyle& GetToggleStyle();

    // The edited number, or value while the text is not an integer.
    static int IntField(int value, const Engine::GUILayoutOptions& options = {});
    static int IntField(int value, const Engine::GUIStyle& style,
                        const Engine::GUILayoutOptions& options = {});

    // A titled list with a "+" button (when onAddClick is given) and, per
    // element, its drawing and a "-" button (when onRemoveClick is given).
    // An element removed while drawing does not make the next one skipped.
    // Returns the scroll position for the next frame.
    template <class T>
    static Engine::Vector2 LayoutList(Engine::Vector2 scrollPosition, std::vector<T>& list,
                                      const std::string& title,
                                      const DrawListLayoutElement<T>& drawElement,
                                      const AddListLayoutElement<T>& onAddClick,
                                      const RemoveListLayoutElement<T>& onRemoveClick,
                                      bool useScrollLayout, bool drawElementFrame);

    // Warns when a stack grew past what balanced drawing ever needs.
    template <class T>
    static void CheckStack(const std::vector<T>& stack) {
        if (stack.size() > 9999)
            Engine::Debug::LogWarning("Many PushGUIColor cals without PopGUIColor.");
    }
    // Reports and empties every stack that is not empty.
    static void CheckForUnbalancedAttributes();

    // Empty stacks, no toggle style, and the per-frame check subscribed again
    // on the next use: a test's clean start.
    static void ResetForTests();

  private:
    // The class's one-time set-up (the per-frame check), run by every entry.
    static void EnsureInitialized();
};

template <class T>
Engine::Vector2 GUIUtils::LayoutList(Engine::Vector2 scrollPosition, std::vector<T>& list,
                                     const std::string& title,
                                     const DrawListLayoutElement<T>& drawElement,
                                     const AddListLayoutElement<T>& onAddClick,
                                     const RemoveListLayoutElement<T>& onRemoveClick,
                                     bool useScrollLayout, bool drawElementFrame) {
    EnsureInitialized();
    using Engine::GUILayout;
    GUILayout::BeginHorizontal();
    GUILayout::Label(title.empty() ? std::string("List") : title);
    if (onAddClick) {
        PushGUIColor(Engine::Color(0, 1, 0, 1));
        const bool add = GUILayout::Button("+", {GUIActionButtonOption});
        PopGUIColor();
        if (add) onAddClick(list);
    }
    GUILayout::EndHorizontal();

    if (useScrollLayout) scrollPosition = GUILayout::BeginScrollView(scrollPosition);
    for (int index = 0; index < static_cast<int>(list.size()); ++index) {
        const int count = static_cast<int>(list.size());
        if (drawElementFrame)
            GUILayout::BeginHorizontal(Engine::GUI::skin().box);
        else
            GUILayout::BeginHorizontal();
        GUILayout::BeginVertical();
        if (drawElement) {
            // A copy: the drawing code may change the list under it.
            const T element = list[static_cast<std::size_t>(index)];
            drawElement(list, element, index, index == 0, index == count - 1);
        }
        GUILayout::EndVertical();
        if (onRemoveClick) {
            PushGUIColor(Engine::Color(1, 0, 0, 1));
            const bool remove = GUILayout::Button("-", {GUIActionButtonOption});
            PopGUIColor();
            if (remove) onRemoveClick(list, index);
        }
        GUILayout::EndHorizontal();
        if (static_cast<int>(list.size()) < count) --index;
    }
    if (useScrollLayout) GUILayout::EndScrollView();
    return scrollPosition;
}

}  // namespace Tavrix
