#include "game/flow/devtools/debug_tools_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "game/flow/devtools/round_debug_buttons.h"
#include "game/ui/look/look.h"
#include "platform/devtools/debug_tools.h"

namespace Charadix {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Look::ButtonKind;
using Look::Palette;
using Look::TypeRole;

namespace {

const std::string kLanguage = "en";
constexpr float kPanelWidth = 600;
constexpr float kInner = kPanelWidth - 2 * Look::Space::l;
constexpr float kRow = Look::Size::buttonSmall;
constexpr float kGap = Look::Space::xs;

// Lays the panel's rows from its top down.
struct Rows {
    RectTransform* parent;
    float y;
    // Places a rect of that height at the next row, centred.
    void Place(RectTransform* rect, float height) {
        rect->setAnchorMin(Vector2(0.5f, 1));
        rect->setAnchorMax(Vector2(0.5f, 1));
        rect->setPivot(Vector2(0.5f, 1));
        rect->setAnchoredPosition(Vector2(0, -y));
        y += height + kGap;
    }
};

Look::LookText* Line(Rows& rows, const std::string& name, const std::string& text, TypeRole role,
                     Engine::Color color) {
    const float height = Look::TextHeight(text, role, kLanguage, kInner) + 4;
    Look::LookText* label = Look::Label(rows.parent, name, text, role, color, kLanguage,
                                        Vector2(kInner, height), Look::Align::Start);
    rows.Place(label->rectTransform(), height);
    return label;
}

template <class Component>
Component* DebugButtonRow(Rows& rows, const std::string& name, const std::string& label,
                          ButtonKind kind = ButtonKind::Secondary) {
    Look::StyledButton b =
        Look::MakeButton(rows.parent, name, label, kind, kLanguage, std::nullopt, kInner, kRow);
    rows.Place(b.rect, kRow);
    return b.rect->sceneObject()->template AddComponent<Component>();
}

// The dropdown of popup names with its show and hide buttons beside it.
PopupDebugDropdown* PopupListRow(Rows& rows, ComponentsProvider* provider) {
    RectTransform* row = Look::Node(rows.parent, "Popup List", Vector2(kInner, kRow));
    rows.Place(row, kRow);
    const float buttonWidth = 132;
    const float fieldWidth = kInner - 2 * (buttonWidth + kGap);
    Look::Surface field = Look::Card(row, "Popup Dropdown", Vector2(fieldWidth, kRow),
                                     Palette::paperShade, Look::Radius::small, Look::Elevation::Flat());
    field.rect->setAnchoredPosition(Vector2(-(kInner - fieldWidth) / 2, 0));
    Look::LookText* caption = Look::Label(field.rect, "Caption", " ", TypeRole::Label, Palette::ink,
                                          kLanguage, Vector2(fieldWidth - 2 * Look::Space::s, kRow),
                                          Look::Align::Start);
    auto* dropdown = field.rect->sceneObject()->AddComponent<Engine::Dropdown>();
    dropdown->setTargetGraphic(field.fill);
    dropdown->setCaptionText(caption);
    dropdown->setItemHeight(72);
    dropdown->setVisibleItems(6);
    dropdown->setListColor(Palette::paper);

    Look::StyledButton show = Look::MakeButton(row, "Show Popup", "Show", ButtonKind::Primary,
                                               kLanguage, std::nullopt, buttonWidth, kRow);
    show.rect->setAnchoredPosition(Vector2(kInner / 2 - buttonWidth * 1.5f - kGap, 0));
    Look::StyledButton hide = Look::MakeButton(row, "Hide Popup", "Hide", ButtonKind::Secondary,
                                               kLanguage, std::nullopt, buttonWidth, kRow);
    hide.rect->setAnchoredPosition(Vector2(kInner / 2 - buttonWidth / 2, 0));

    auto* list = row->sceneObject()->AddComponent<PopupDebugDropdown>();
    list->componentsProvider = provider;
    list->showButton = show.button;
    list->hideButton = hide.button;
    return list;
}

}  // namespace

DebugToolsPanel BuildDebugToolsPanel(Engine::Transform* parent, ComponentsProvider* provider) {
    DebugToolsPanel out;
    // Built asleep: every part gets its settings before it wakes.
    RectTransform* root = Look::Node(parent, "Debug Tools", Vector2(0, 0));
    root->sceneObject()->SetActive(false);
    Look::Stretch(root);
    out.root = root;

    Look::StyledButton toggle = Look::MakeButton(root, "Dev Toggle", "DEV", ButtonKind::Secondary,
                                                 kLanguage, Look::Icon::Settings, 0, kRow);
    toggle.rect->setAnchorMin(Vector2(0, 1));
    toggle.rect->setAnchorMax(Vector2(0, 1));
    toggle.rect->setPivot(Vector2(0, 1));
    toggle.rect->setAnchoredPosition(Vector2(Look::Space::s, -Look::Space::s));
    out.toggle = toggle.button;

    const float height = 1120;
    Look::Surface panel = Look::Card(root, "Debug Panel", Vector2(kPanelWidth, height),
                                     Palette::nightRaised, Look::Radius::large, Look::Elevation::High());
    panel.rect->setAnchorMin(Vector2(0, 1));
    panel.rect->setAnchorMax(Vector2(0, 1));
    panel.rect->setPivot(Vector2(0, 1));
    panel.rect->setAnchoredPosition(Vector2(Look::Space::s, -(Look::Space::s + kRow + kGap)));
    out.panel = panel.rect;

    Rows rows{panel.rect, Look::Space::l};
    Line(rows, "Title", "Developer tools", TypeRole::Heading, Palette::snow);
    Look::LookText* testBuild =
        Line(rows, "Test Build", "Test build: not for players", TypeRole::Caption, Palette::sun);
    testBuild->sceneObject()->AddComponent<TestBuildText>()->text = testBuild;
    Look::LookText* orientation = Line(rows, "Orientation", "Unknown", TypeRole::Body, Palette::snow);
    orientation->SetLeftToRight(true);
    orientation->sceneObject()->AddComponent<UIGyroPosition>()->textField = orientation;
    rows.y += Look::Space::xs;

    Line(rows, "Platform Header", "Platform", TypeRole::Label, Palette::snowMuted);
    DebugButtonRow<CheckUserAuthDebugButton>(rows, "Check User Auth", "Check user");
    DebugButtonRow<ShowVantorUIDebugButton>(rows, "Show Vantor UI", "Show access button");
    DebugButtonRow<HideVantorUIDebugButton>(rows, "Hide Vantor UI", "Hide access button");
    DebugButtonRow<CrashReportingDebugButton>(rows, "Crash Report Test", "Crash report test");
    DebugButtonRow<GenericDebugButton>(rows, "Permissions Test", "Ask for permissions");
    rows.y += Look::Space::xs;

    Line(rows, "Round Header", "Round (from the countdown on)", TypeRole::Label, Palette::snowMuted);
    DebugButtonRow<ResetDeckCardIndexDebugButton>(rows, "Reset Deck Card Index", "Reset card index")
        ->componentProvider = provider;
    DebugButtonRow<ShowDeckSortDebugButton>(rows, "Show Deck Sort", "Log card order")
        ->componentProvider = provider;
    rows.y += Look::Space::xs;

    Line(rows, "Popups Header", "Popups", TypeRole::Label, Palette::snowMuted);
    out.popupList = PopupListRow(rows, provider);

    // The toggle opens and closes the panel.
    Engine::Ref<RectTransform> shown = panel.rect;
    toggle.button->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [shown] {
        if (shown) shown->sceneObject()->SetActive(!shown->sceneObject()->activeSelf());
    }));
    root->sceneObject()->AddComponent<DebugElement>();
    root->sceneObject()->SetActive(true);
    // Gone at the end of the frame.
    if (!DebugTools::Shown()) return {};
    return out;
}

DebugToolsPanel InstallDebugTools(ComponentsProvider* provider) {
    if (!DebugTools::Shown()) return {};
    SceneObject* object = SceneObject::Create("Debug Tools Canvas");
    object->SetActive(false);
    Engine::Object::DontDestroyOnLoad(object);
    auto* rect = object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->setSortingOrder(1000);
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(720, 1280));
    scaler->setMatchWidthOrHeight(1);
    object->AddComponent<Engine::GraphicRaycaster>();
    DebugToolsPanel panel = BuildDebugToolsPanel(rect, provider);
    if (panel.panel) panel.panel->sceneObject()->SetActive(false);
    object->SetActive(true);
    return panel;
}

}  // namespace Charadix
