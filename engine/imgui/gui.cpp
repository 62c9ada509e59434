/*
 * Wraps Dear ImGui in calls that read their look from one shared State. ImmediateGui::BeginFrame
 * feeds input to ImGui and opens a window over the whole display; the layout calls then draw into
 * it, and EndFrame closes it and returns the draw data. A control is drawn inside a Control
 * object, which takes a place in the innermost group, pushes an ID and colours, and pops them when
 * it goes out of scope. Groups and scroll views keep a stack parallel to ImGui's own, so that a
 * wrong End call is caught before it reaches ImGui.
 */
#include "engine/imgui/gui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <utility>

#include "engine/core/errors.h"
#include "engine/system/input.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

// An open layout group. The items count tells whether a control is the first of its row, and
// scroll marks an entry that EndScrollView must close, not EndGroup.
struct Group {
    bool horizontal = false;
    bool boxed = false;
    int items = 0;
    bool scroll = false;
};

// Everything the GUI remembers. BeginFrame resets the IDs, groups and tooltip; colours, the
// enabled flag, the skin and the changed flag carry over to the next frame until code sets them or
// Shutdown runs.
struct State {
    Color color = Color::white();
    Color background = Color::white();
    Color content = Color::white();
    bool enabled = true;
    std::string tooltip;
    GUISkin skin;
    bool changed = false;
    bool inFrame = false;
    int nextId = 0;
    std::vector<Group> groups;
    ImGuiContext* context = nullptr;
};

State& S() {
    static State state;
    return state;
}

// Multiplies channel by channel, so white changes nothing: a base red of 0.8 with tints of 0.5 and
// 1 gives 0.4.
ImVec4 Tinted(ImGuiCol which, Color a, Color b) {
    const ImVec4 base = ImGui::GetStyleColorVec4(which);
    return {base.x * a.r * b.r, base.y * a.g * b.g, base.z * a.b * b.b, base.w * a.a * b.a};
}

// Takes anchors as numbered row by row, three to a row. Value 5 gives 5 % 3 = 2 and 5 / 3 = 1, so
// {1.0, 0.5}: right edge, middle height.
ImVec2 Align(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// The first option of the type wins. Zero stands for "not given", which the callers rely on.
float Option(const GUILayoutOptions& options, GUILayoutOption::Type type) {
    for (const auto& o : options)
        if (o.type == type) return o.value;
    return 0;
}

// Takes the next place in the current group.
void Place() {
    State& s = S();
    if (!s.inFrame)
        throw ArgumentException("You can only call GUI functions from inside a GUI frame.");
    if (s.groups.empty()) return;
    Group& g = s.groups.back();
    // The first item gets no SameLine, or it would be pulled up beside whatever was drawn before
    // it.
    if (g.horizontal && g.items > 0) ImGui::SameLine();
    ++g.items;
}

// One control drawn with the current values: tints on the style colour
// stack and, when the GUI is disabled, inside a disabled block.
class Control {
  public:
    explicit Control(const GUIStyle* style = nullptr) {
        // Comes first because it may throw: the destructor does not run for a half-built object,
        // so nothing may have been pushed yet.
        Place();
        State& s = S();
        // The number keeps controls with equal texts apart. It follows the order of calls, so a
        // control added or left out earlier in the frame shifts the IDs of all later ones, and
        // ImGui may lose track of a focused field.
        ImGui::PushID(s.nextId++);
        // A "label" style gets fully transparent backgrounds, even when it is given to a button.
        const bool bare = style && style->name == "label";
        for (ImGuiCol c : {ImGuiCol_Text, ImGuiCol_CheckMark}) Push(c, s.color, s.content);
        for (ImGuiCol c : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive,
                           ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive}) {
            if (bare)
                Push(c, Color(0, 0, 0, 0), Color::white());
            else
                Push(c, s.color, s.background);
        }
        if (style) {
            ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, Align(style->alignment));
            vars_ = 1;
        }
        disabled_ = !s.enabled;
        if (disabled_) ImGui::BeginDisabled(true);
    }
    // Undoes the constructor's pushes in reverse. The counters keep the pops equal to the pushes,
    // as ImGui's stacks must balance.
    ~Control() {
        if (disabled_) ImGui::EndDisabled();
        ImGui::PopStyleVar(vars_);
        ImGui::PopStyleColor(colors_);
        ImGui::PopID();
    }
    // A copy would pop the same stack entries twice.
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Call right after the ImGui item is drawn.
    static void Tooltip(const GUIContent& content) {
        if (content.tooltip.empty()) return;
        // The flag lets disabled controls show their tooltips too.
        if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
        S().tooltip = content.tooltip;
        // The text goes in as an argument, so a percent sign in it is not read as a format.
        ImGui::SetTooltip("%s", content.tooltip.c_str());
    }

  private:
    void Push(ImGuiCol which, Color a, Color b) {
        ImGui::PushStyleColor(which, Tinted(which, a, b));
        ++colors_;
    }
    int colors_ = 0;
    int vars_ = 0;
    bool disabled_ = false;
};

void BeginGroup(bool horizontal, const GUIStyle* style) {
    // Placed before the new entry is pushed, so the whole group counts as one item of its parent.
    Place();
    ImGui::BeginGroup();
    S().groups.push_back({horizontal, style && style->name == "box", 0});
}

void EndGroup(bool horizontal) {
    State& s = S();
    // On a mismatch both stacks stay as they are, and the open group can still be closed by the
    // right call or by EndFrame.
    if (s.groups.empty() || s.groups.back().horizontal != horizontal || s.groups.back().scroll) {
        Debug::LogError(horizontal ? "EndHorizontal without a matching BeginHorizontal."
                                   : "EndVertical without a matching BeginVertical.");
        return;
    }
    // Read before the pop removes the entry. After ImGui::EndGroup the whole group is ImGui's last
    // item, so the item rectangle below encloses all its content.
    const bool boxed = s.groups.back().boxed;
    s.groups.pop_back();
    ImGui::EndGroup();
    if (boxed)
        ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                            ImGui::GetColorU32(ImGuiCol_Border));
}

}  // namespace

Color GUI::color() {
    return S().color;
}
void GUI::setColor(Color c) {
    S().color = c;
}
Color GUI::backgroundColor() {
    return S().background;
}
void GUI::setBackgroundColor(Color c) {
    S().background = c;
}
Color GUI::contentColor() {
    return S().content;
}
void GUI::setContentColor(Color c) {
    S().content = c;
}
bool GUI::enabled() {
    return S().enabled;
}
void GUI::setEnabled(bool on) {
    S().enabled = on;
}
std::string GUI::tooltip() {
    return S().tooltip;
}
void GUI::setTooltip(std::string text) {
    S().tooltip = std::move(text);
}
// Hands out the live skin, so edits last across frames until Shutdown.
GUISkin& GUI::skin() {
    return S().skin;
}
// Set by toggles and text fields, not by buttons. BeginFrame does not clear it, so callers reset
// it before the controls they want to watch.
bool GUI::changed() {
    return S().changed;
}
void GUI::setChanged(bool on) {
    S().changed = on;
}

void GUILayout::BeginHorizontal(const GUILayoutOptions&) {
    BeginGroup(true, nullptr);
}
void GUILayout::BeginHorizontal(const GUIStyle& style, const GUILayoutOptions&) {
    BeginGroup(true, &style);
}
void GUILayout::EndHorizontal() {
    EndGroup(true);
}
void GUILayout::BeginVertical(const GUILayoutOptions&) {
    BeginGroup(false, nullptr);
}
void GUILayout::BeginVertical(const GUIStyle& style, const GUILayoutOptions&) {
    BeginGroup(false, &style);
}
void GUILayout::EndVertical() {
    EndGroup(false);
}

void GUILayout::Label(const GUIContent& content, const GUILayoutOptions& options) {
    Label(content, S().skin.label, options);
}

void GUILayout::Label(const GUIContent& content, const GUIStyle& style,
                      const GUILayoutOptions& options) {
    Control control(&style);
    // The wrap position is an x in the window, not a width: with the cursor at 40 and a width of
    // 200, text wraps at 240.
    if (float w = Option(options, GUILayoutOption::Type::Width); w > 0)
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
    ImGui::TextUnformatted(content.text.c_str());
    // Must test the same condition as the push above, to keep the wrap stack balanced.
    if (Option(options, GUILayoutOption::Type::Width) > 0) ImGui::PopTextWrapPos();
    Control::Tooltip(content);
}

bool GUILayout::Button(const GUIContent& content, const GUILayoutOptions& options) {
    return Button(content, S().skin.button, options);
}

bool GUILayout::Button(const GUIContent& content, const GUIStyle& style,
                       const GUILayoutOptions& options) {
    // Lives to the end of the function, so the tints and the disabled block still hold while the
    // button is drawn.
    Control control(&style);
    // A size of zero on an axis lets ImGui fit the button to its text.
    const ImVec2 size{Option(options, GUILayoutOption::Type::Width),
                      Option(options, GUILayoutOption::Type::Height)};
    const bool clicked = ImGui::Button(content.text.c_str(), size);
    Control::Tooltip(content);
    return clicked;
}

bool GUILayout::Toggle(bool value, const GUIContent& content, const GUILayoutOptions&) {
    Control control(&S().skin.toggle);
    bool v = value;
    // ImGui does not show what follows "##" but counts it in the ID, so a toggle without text
    // still has a usable label.
    const std::string label = content.text + "##toggle";
    if (ImGui::Checkbox(label.c_str(), &v)) S().changed = true;
    Control::Tooltip(content);
    return v;
}

std::string GUILayout::TextField(const std::string& text, const GUILayoutOptions& options) {
    return TextField(text, S().skin.textField, options);
}

std::string GUILayout::TextField(const std::string& text, const GUIStyle& style,
                                 const GUILayoutOptions& options) {
    Control control(&style);
    // ImGui edits this copy and the caller's text stays untouched, so the caller must pass the
    // result back in the next frame to keep the edit.
    std::string edited = text;
    if (float w = Option(options, GUILayoutOption::Type::Width); w > 0) ImGui::SetNextItemWidth(w);
    if (ImGui::InputText("##text", &edited)) S().changed = true;
    return edited;
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options) {
    Place();
    State& s = S();
    // Stays pushed until EndScrollView, or EndFrame for a view left open, pops it.
    ImGui::PushID(s.nextId++);
    const ImVec2 size{Option(options, GUILayoutOption::Type::Width),
                      Option(options, GUILayoutOption::Type::Height)};
    // ImGui wants EndChild whatever BeginChild returns, so the result is not needed. A size of
    // zero takes the remaining room on that axis.
    ImGui::BeginChild("##scroll", size, false, ImGuiWindowFlags_HorizontalScrollbar);
    if (ImGui::GetScrollX() != scrollPosition.x) ImGui::SetScrollX(scrollPosition.x);
    if (ImGui::GetScrollY() != scrollPosition.y) ImGui::SetScrollY(scrollPosition.y);
    s.groups.push_back({false, false, 0, true});
    return {ImGui::GetScrollX(), ImGui::GetScrollY()};
}

void GUILayout::EndScrollView() {
    State& s = S();
    // Groups opened inside the view must be closed first, since the view has to be the innermost
    // entry.
    if (s.groups.empty() || !s.groups.back().scroll) {
        Debug::LogError("EndScrollView without a matching BeginScrollView.");
        return;
    }
    s.groups.pop_back();
    ImGui::EndChild();
    ImGui::PopID();
}

namespace {

// Used twice: Context tells ImGui which slot belongs to which key, and BeginFrame fills those
// slots. A key missing here does not reach ImGui through them. The letters serve the usual editing
// shortcuts with control.
constexpr std::pair<ImGuiKey, KeyCode> kKeys[] = {
    {ImGuiKey_Tab, KeyCode::Tab},
    {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow},
    {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow},
    {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_A, KeyCode::A},
    {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},
    {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Y, KeyCode::Y},
    {ImGuiKey_Z, KeyCode::Z},
};

// Creates the context on first use and makes it current on each call, so text can be added before
// the first frame.
ImGuiIO& Context() {
    State& s = S();
    if (!s.context) {
        s.context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // nothing of the GUI is stored on disk
        io.LogFilename = nullptr;
        // The KeyCode number itself is the index into KeysDown, so a code added to the table must
        // fit that array.
        for (const auto& [key, code] : kKeys) io.KeyMap[key] = static_cast<int>(code);
    }
    ImGui::SetCurrentContext(s.context);
    return ImGui::GetIO();
}

}  // namespace

void ImmediateGui::AddInputText(std::string_view utf8) {
    // A string_view need not end in a null character, which ImGui's call requires, hence the copy.
    const std::string text(utf8);
    Context().AddInputCharactersUTF8(text.c_str());
}

void ImmediateGui::BeginFrame(int width, int height, float deltaSeconds) {
    State& s = S();
    if (s.inFrame) throw InvalidOperationException("A GUI frame is already open.");
    ImGuiIO& io = Context();
    if (!io.Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called for its side effect: it builds the font atlas, which NewFrame needs. The pixels
        // are not used here.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    // ImGui needs a positive time step, so a paused or first frame with zero counts as 1/60
    // second.
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    const Vector3 mouse = Input::mousePosition();
    // Turns the origin from bottom left to top left: at height 600, a mouse y of 100 becomes 500.
    io.MousePos = {mouse.x, static_cast<float>(height) - mouse.y};
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = Input::GetMouseButton(i);
    for (const auto& [key, code] : kKeys) io.KeysDown[static_cast<int>(code)] = Input::GetKey(code);
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift);

    // Takes in the input set above, so that must be complete by now. The position and size calls
    // after it apply to the next Begin and must precede it.
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##GUI", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    s.inFrame = true;
    // Starting again from zero gives the same sequence of calls the same IDs in each frame, which
    // is how ImGui recognises a control.
    s.nextId = 0;
    s.groups.clear();
    s.tooltip.clear();
}

ImDrawData* ImmediateGui::EndFrame() {
    State& s = S();
    if (!s.inFrame) throw InvalidOperationException("No GUI frame is open.");
    if (!s.groups.empty()) {
        Debug::LogError("GUI frame ended with unclosed layout groups.");
        // Closes from the innermost outwards, each entry the way it was opened: a scroll view has
        // a child window and an ID, a plain group neither.
        for (; !s.groups.empty(); s.groups.pop_back()) {
            if (s.groups.back().scroll) {
                ImGui::EndChild();
                ImGui::PopID();
            } else {
                ImGui::EndGroup();
            }
        }
    }
    ImGui::End();
    ImGui::Render();
    s.inFrame = false;
    // ImGui owns this data. It is valid until the next frame begins or Shutdown destroys the
    // context, so render it before then.
    return ImGui::GetDrawData();
}

bool ImmediateGui::inFrame() {
    return S().inFrame;
}

// Destroys the context before the reset drops the pointer to it. A later call to Context makes a
// new one.
void ImmediateGui::Shutdown() {
    State& s = S();
    if (s.context) ImGui::DestroyContext(s.context);
    s = State{};
}

}  // namespace Engine
