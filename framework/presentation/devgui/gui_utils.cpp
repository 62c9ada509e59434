/*
 * Changes immediate-mode GUI attributes for a stretch of drawing and puts them back afterwards. A
 * push saves the current value on that attribute's stack and sets the new one; the matching pop
 * restores it. The wrappers that take an action do both around SafeCall, which logs exceptions so
 * that the pop still runs. The stacks live in one shared state without locking, and while the
 * application plays, an update callback warns about entries left over and clears them, so a push
 * and its pop belong in the same frame.
 */
#include "framework/presentation/devgui/gui_utils.h"

#include <optional>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/system/application.h"
#include "framework/foundation/collections/collection_extensions.h"
#include "framework/services/registry/application_utils.h"

namespace Tavrix {

namespace {

// The stacks hold the values to go back to, not the ones in force: starting from white, pushing
// red and then blue stores white and red, and the first pop restores red.
struct State {
    std::vector<Engine::Color> colors;
    std::vector<Engine::Color> backgroundColors;
    std::vector<Engine::Color> contentColors;
    std::vector<bool> enabledStack;
    std::vector<std::string> tooltips;
    std::optional<Engine::GUIStyle> toggleStyle;
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

// The five stacks in their fixed order, for the per-frame check.
template <class F>
void ForEachStack(F&& f) {
    State& s = S();
    f(s.colors);
    f(s.backgroundColors);
    f(s.contentColors);
    f(s.enabledStack);
    f(s.tooltips);
}

template <class T>
bool TryPop(std::vector<T>& stack, T& value) {
    return CollectionExtensions::TryPop(stack, value);
}

// The runtime's text for a missing argument, naming it.
Engine::ArgumentNullException MissingArgument(const std::string& name) {
    return Engine::ArgumentNullException(name, "Value cannot be null.\nParameter name: " + name);
}

}  // namespace

void GUIUtils::EnsureInitialized() {
    State& s = S();
    // Keeps the check from being subscribed again on every call, which would run it several times
    // per update.
    if (s.initialized) return;
    s.initialized = true;
    if (Engine::Application::IsPlaying())
        ApplicationUtils::onUpdate() += &GUIUtils::CheckForUnbalancedAttributes;
}

// This and the accessors below give a live view: later pushes, pops and clears show through it, so
// copy the stack to keep a snapshot.
const std::vector<Engine::Color>& GUIUtils::colors() {
    return S().colors;
}
const std::vector<Engine::Color>& GUIUtils::backgroundColors() {
    return S().backgroundColors;
}
const std::vector<Engine::Color>& GUIUtils::contentColors() {
    return S().contentColors;
}
const std::vector<bool>& GUIUtils::enabledStack() {
    return S().enabledStack;
}
const std::vector<std::string>& GUIUtils::tooltips() {
    return S().tooltips;
}

void GUIUtils::PushGUIColor(Engine::Color color) {
    EnsureInitialized();
    CheckStack(S().colors);
    CollectionExtensions::Push(S().colors, Engine::GUI::color());
    Engine::GUI::setColor(color);
}

void GUIUtils::PopGUIColor() {
    EnsureInitialized();
    Engine::Color previous;
    // An empty stack throws here and in PopGUIEnabled, whereas the background, content and tooltip
    // pops do nothing.
    if (!TryPop(S().colors, previous))
        throw Engine::InvalidOperationException("Can't pop color. Stack is empty.");
    Engine::GUI::setColor(previous);
}

void GUIUtils::PushGUIBackgroundColor(Engine::Color color) {
    EnsureInitialized();
    CollectionExtensions::Push(S().backgroundColors, Engine::GUI::backgroundColor());
    Engine::GUI::setBackgroundColor(color);
}

void GUIUtils::PopGUIBackgroundColor() {
    EnsureInitialized();
    Engine::Color previous;
    if (TryPop(S().backgroundColors, previous)) Engine::GUI::setBackgroundColor(previous);
}

void GUIUtils::PushGUIContentColor(Engine::Color color) {
    EnsureInitialized();
    CollectionExtensions::Push(S().contentColors, Engine::GUI::contentColor());
    Engine::GUI::setContentColor(color);
}

void GUIUtils::PopGUIContentColor() {
    EnsureInitialized();
    Engine::Color previous;
    if (TryPop(S().contentColors, previous)) Engine::GUI::setContentColor(previous);
}

void GUIUtils::PushGUIEnabled(bool enabled, bool forceEnableIfDisabled) {
    EnsureInitialized();
    CheckStack(S().enabledStack);
    const bool current = Engine::GUI::enabled();
    // Saved even if the state is then left alone, so that the matching pop finds its entry.
    CollectionExtensions::Push(S().enabledStack, current);
    // Inside a disabled group, pushing true changes nothing unless forced, so nested controls stay
    // disabled with their group.
    if (current || forceEnableIfDisabled) Engine::GUI::setEnabled(enabled);
}

void GUIUtils::PopGUIEnabled() {
    EnsureInitialized();
    bool previous = true;
    if (!TryPop(S().enabledStack, previous))
        throw Engine::InvalidOperationException("Can't pop enabled status. Stack is empty.");
    Engine::GUI::setEnabled(previous);
}

void GUIUtils::PushGUITooltip(std::string value) {
    EnsureInitialized();
    CollectionExtensions::Push(S().tooltips, Engine::GUI::tooltip());
    Engine::GUI::setTooltip(std::move(value));
}

void GUIUtils::PopGUITooltip() {
    EnsureInitialized();
    std::string previous;
    if (TryPop(S().tooltips, previous)) Engine::GUI::setTooltip(std::move(previous));
}

// The action has to balance its own colour pushes: one left over would be popped here in place of
// the entry this call made.
void GUIUtils::GUIColor(Engine::Color color, const Action& action) {
    PushGUIColor(color);
    SafeCall(action);
    PopGUIColor();
}

void GUIUtils::GUIBackgroundColor(Engine::Color color, const Action& action) {
    PushGUIBackgroundColor(color);
    SafeCall(action);
    PopGUIBackgroundColor();
}

void GUIUtils::GUIEnabled(bool enabled, const Action& action) {
    PushGUIEnabled(enabled);
    SafeCall(action);
    PopGUIEnabled();
}

void GUIUtils::GUIEnabled(bool enabled, bool forceEnabled, const Action& action) {
    PushGUIEnabled(enabled, forceEnabled);
    SafeCall(action);
    PopGUIEnabled();
}

void GUIUtils::GUITooltip(std::string value, const Action& action) {
    PushGUITooltip(std::move(value));
    SafeCall(action);
    PopGUITooltip();
}

// Failures are logged and not passed on, because the wrappers still have a pop to do. An empty
// action is logged as a missing argument and skipped.
void GUIUtils::SafeCall(const Action& action) {
    EnsureInitialized();
    if (!action) {
        Engine::Debug::LogException(MissingArgument("action"));
        return;
    }
    try {
        action();
    } catch (...) {
        Engine::Debug::LogCurrentException();
    }
}

bool GUIUtils::Toggle(const char* label, bool value, const Engine::GUILayoutOptions& options) {
    return Toggle(Engine::GUIContent(label), value, options);
}

bool GUIUtils::Toggle(const std::string& label, bool value,
                      const Engine::GUILayoutOptions& options) {
    return Toggle(Engine::GUIContent(label), value, options);
}

bool GUIUtils::Toggle(const Engine::GUIContent& content, bool value,
                      const Engine::GUILayoutOptions& options) {
    EnsureInitialized();
    using Engine::GUILayout;
    GUILayout::BeginHorizontal();
    const bool boxed = GUILayout::Toggle(value, Engine::GUIContent(""), {GUISmallToggleOption});
    // The label is a button drawn whatever the box returned, so the layout stays the same on a
    // click. A label click gives !value, otherwise the box's answer stands: from true, clicking
    // either one returns false.
    const bool clicked = GUILayout::Button(content, GetToggleStyle(), options);
    GUILayout::EndHorizontal();
    return clicked ? !value : boxed;
}

const Engine::GUIStyle& GUIUtils::GetToggleStyle() {
    EnsureInitialized();
    std::optional<Engine::GUIStyle>& style = S().toggleStyle;
    // The skin is read on first use only, so one set later does not reach this style until the
    // state is reset.
    if (!style) {
        style = Engine::GUI::skin().label;
        style->alignment = Engine::TextAnchor::MiddleLeft;
    }
    return *style;
}

int GUIUtils::IntField(int value, const Engine::GUILayoutOptions& options) {
    return IntField(value, Engine::GUI::skin().textField, options);
}

int GUIUtils::IntField(int value, const Engine::GUIStyle& style,
                       const Engine::GUILayoutOptions& options) {
    EnsureInitialized();
    const Engine::Culture& culture = Engine::Culture::Current();
    const std::string text = Engine::GUILayout::TextField(culture.ToString(value), style, options);
    // Parsing uses the culture that wrote the text. If it fails, the old value is returned, and a
    // caller that passes it back sees the old number at the next draw.
    const auto parsed = culture.ParseInteger<int>(text);
    return parsed.ok() ? parsed.value : value;
}

void GUIUtils::CheckForUnbalancedAttributes() {
    const std::string warning = Engine::FormatIndexed(
        "Some unbalanced push/pop attributes managed by {0}.", {Engine::TypeName<GUIUtils>()});
    ForEachStack([&](auto& stack) {
        if (stack.empty()) return;
        // Logs one warning for each stack with leftovers. Clearing does not set the saved values
        // back on the GUI, and a late PopGUIColor or PopGUIEnabled will then throw.
        Engine::Debug::LogWarning(warning);
        stack.clear();
    });
}

void GUIUtils::ResetForTests() {
    // Has to come before the state is replaced, since that resets the initialized flag tested
    // here. If the check stayed subscribed, the next use could add it a second time.
    if (S().initialized && Engine::Application::IsPlaying())
        ApplicationUtils::onUpdate() -= &GUIUtils::CheckForUnbalancedAttributes;
    S() = State();
}

}  // namespace Tavrix
