/*
 * Builds the developer tools in code and puts them, or a stand-alone set of the game's popups, on
 * a canvas that outlives scene loads. BuildDebugToolsPanel makes a sleeping root and lays out two
 * pages with a Rows cursor, which moves down as each line, button or dropdown is placed and then
 * gives the page its height. Its click listeners share one flag that says which page opens next.
 * InstallDebugTools wraps the root in a canvas of its own. The popup list looks up its manager and
 * factory once, on waking, so InstallDebugPopups has to run before the panel wakes.
 */
#include "game/flow/devtools/debug_tools_panel.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/flow/components/scene_components.h"
#include "game/ui/popups/game_popups.h"
#include "game/flow/devtools/panel_showcase.h"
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

// Measuring and drawing both take this language, so the height a line reserves belongs to the text
// that is drawn.
const std::string kLanguage = "en";
// Within a tall phone-shaped window's 720 units.
constexpr float kPanelWidth = 672;
// The width left between the page's side margins. Text wraps at this width, and a pair of half
// buttons with the gap between them fills it exactly.
constexpr float kInner = kPanelWidth - 2 * Look::Space::m;
constexpr float kRow = Look::Size::buttonSmall;
constexpr float kGap = Look::Space::xs;

// Lays the panel's rows from its top down.
struct Rows {
    // Rows are anchored to this rect's top edge, so its height can be set after they are placed
    // without moving any of them.
    RectTransform* parent;
    // Distance from the parent's top to the next free row, growing downwards. After a finished row
    // it already includes the gap that follows.
    float y;
    // Places a rect of that height at the next row, centred.
    void Place(RectTransform* rect, float height, float x = 0) {
        rect->setAnchorMin(Vector2(0.5f, 1));
        rect->setAnchorMax(Vector2(0.5f, 1));
        rect->setPivot(Vector2(0.5f, 1));
        // Anchored positions grow upwards while the cursor grows downwards, hence the minus sign.
        // If the gap were 8, a row 50 high placed at y = 20 would sit at -20 and leave the cursor
        // at 78.
        rect->setAnchoredPosition(Vector2(x, -y));
        y += height + kGap;
    }
    // Buttons two to a row: the next cell, left then right.
    int cell = 0;
    void PlaceCell(RectTransform* rect) {
        const float half = (kInner - kGap) / 2;
        // Each cell is centred half a button and half a gap away from the middle. If kInner were
        // 100 and the gap 4, half would be 48 and the centres -26 and 26: the cells would cover
        // -50 to -2 and 2 to 50.
        const float x = cell % 2 == 0 ? -(half + kGap) / 2 : (half + kGap) / 2;
        rect->setAnchorMin(Vector2(0.5f, 1));
        rect->setAnchorMax(Vector2(0.5f, 1));
        rect->setPivot(Vector2(0.5f, 1));
        rect->setAnchoredPosition(Vector2(x, -y));
        // Only the right cell moves the cursor down. After a left cell y still points at the row
        // in use, so a full-width row placed then would cover that cell; EndCells has to come
        // first.
        if (++cell % 2 == 0) y += kRow + kGap;
    }
    // Ends a half-filled row of cells.
    void EndCells() {
        // An odd count means that the last row holds only its left cell and y has not passed it
        // yet. With an even count this adds no space and just restarts the count at the left.
        if (cell % 2 == 1) y += kRow + kGap;
        cell = 0;
    }
};

Look::LookText* Line(Rows& rows, const std::string& name, const std::string& text, TypeRole role,
                     Engine::Color color) {
    // The height is measured at the same width and role as the label, so a text that wraps
    // reserves all its lines. Four units are added on top of the measured height.
    const float height = Look::TextHeight(text, role, kLanguage, kInner) + 4;
    Look::LookText* label = Look::Label(rows.parent, name, text, role, color, kLanguage,
                                        Vector2(kInner, height), Look::Align::Start);
    rows.Place(label->rectTransform(), height);
    return label;
}

// A button of half the panel's width, its label in the label size and
// given the button's whole width, so a short label keeps to one line.
Look::StyledButton HalfButton(RectTransform* parent, const std::string& name, const std::string& label,
                              ButtonKind kind) {
    const float half = (kInner - kGap) / 2;
    Look::StyledButton b = Look::MakeButton(parent, name, label, kind, kLanguage, std::nullopt, half, kRow);
    b.label->SetRole(TypeRole::Label);
    RectTransform* text = b.label->rectTransform();
    // Only the horizontal side is replaced: the width becomes the button's less a margin at each
    // end, centred. The height and the vertical offset are read back and written again, so they
    // stay as MakeButton left them.
    text->setSizeDelta(Vector2(half - 2 * Look::Space::s, text->sizeDelta().y));
    text->setAnchoredPosition(Vector2(0, text->anchoredPosition().y));
    return b;
}

// Makes a quiet half button, gives it the next cell and adds the component to the button's own
// object. The component is returned so that the caller can still set its fields; that works
// because the root is asleep and the component has not woken.
template <class Component>
Component* DebugButtonCell(Rows& rows, const std::string& name, const std::string& label) {
    Look::StyledButton b = HalfButton(rows.parent, name, label, ButtonKind::Quiet);
    rows.PlaceCell(b.rect);
    return b.rect->sceneObject()->template AddComponent<Component>();
}

// A dropdown on a row of its own, its show and hide buttons on the row
// below; the list component goes on the row.
struct ListRow {
    RectTransform* row;
    Engine::Dropdown* dropdown;
    Look::StyledButton show, hide;
};

// Takes one full row and then two cells, so it expects the cursor at the start of a row, with no
// half-filled row before it. It leaves the cursor below the two buttons. The component that drives
// the dropdown is left to the caller.
ListRow DropdownRow(Rows& rows, const std::string& name) {
    RectTransform* row = Look::Node(rows.parent, name, Vector2(kInner, kRow));
    rows.Place(row, kRow);
    Look::Surface field = Look::Card(row, name + " Dropdown", Vector2(kInner, kRow), Palette::paperShade,
                                     Look::Radius::small, Look::Elevation::Flat());
    Look::ShapeGraphic(field.rect, "Outline", Look::Shape::Outline(Look::Radius::small, 3),
                       Palette::inkMuted, Vector2(kInner, kRow));
    // The arrow's right edge ends one margin inside the field. If kInner were 600, the margin 20
    // and the icon 40, the centre would be at 260 and the arrow would reach from 240 to 280 in a
    // field that ends at 300.
    Look::IconGraphic(field.rect, "Arrow", Look::Icon::ArrowDown, Look::Size::iconSmall, Palette::ink)
        ->rectTransform()
        ->setAnchoredPosition(Vector2(kInner / 2 - Look::Space::m - Look::Size::iconSmall / 2, 0));
    // The caption gives up 64 units at its end for the arrow and is moved left by half of that, so
    // its start keeps the plain margin. If kInner were 600 and the margin 10, it would be 516
    // wide, centred at -32, and run from -290 to 226.
    Look::LookText* caption = Look::Label(field.rect, "Caption", " ", TypeRole::Caption, Palette::ink,
                                          kLanguage, Vector2(kInner - 2 * Look::Space::s - 64, kRow),
                                          Look::Align::Start);
    caption->rectTransform()->setAnchoredPosition(Vector2(-32, 0));
    auto* dropdown = field.rect->sceneObject()->AddComponent<Engine::Dropdown>();
    dropdown->setTargetGraphic(field.fill);
    dropdown->setCaptionText(caption);
    // Six entries of 72 units make an open list of 432 units.
    dropdown->setItemHeight(72);
    dropdown->setVisibleItems(6);
    dropdown->setListColor(Palette::paper);

    // A braced list is evaluated from left to right, so the Show button is created before the Hide
    // button. Neither has a place until the PlaceCell calls below, whose order puts Show on the
    // left.
    ListRow out{row, dropdown, HalfButton(rows.parent, "Show " + name, "Show", ButtonKind::Primary),
                HalfButton(rows.parent, "Hide " + name, "Hide", ButtonKind::Quiet)};
    rows.PlaceCell(out.show.rect);
    rows.PlaceCell(out.hide.rect);
    return out;
}

// The dropdown of popup names.
PopupDebugDropdown* PopupListRow(Rows& rows, ComponentsProvider* provider) {
    ListRow parts = DropdownRow(rows, "Popup");
    parts.row->sceneObject()->setName("Popup List");
    auto* list = parts.row->sceneObject()->AddComponent<PopupDebugDropdown>();
    list->componentsProvider = provider;
    list->showButton = parts.show.button;
    list->hideButton = parts.hide.button;
    return list;
}

// The dropdown of the menu panels no game screen holds, shown on the
// stage. The list lives on the stage, which stays up while the page steps
// aside: it keeps watching what it showed.
PanelDebugDropdown* PanelListRow(Rows& rows, ComponentsProvider* provider, RectTransform* stage) {
    ListRow parts = DropdownRow(rows, "Panel");
    parts.row->sceneObject()->setName("Panel List");
    auto* list = stage->sceneObject()->AddComponent<PanelDebugDropdown>();
    // Has to be set here: the component is on the stage, and the dropdown is not among the stage's
    // children, so a search from there would not find it.
    list->dropdown = parts.dropdown;
    list->componentsProvider = provider;
    list->showButton = parts.show.button;
    list->hideButton = parts.hide.button;
    list->stage = stage;
    return list;
}

// A page of the panel: a card under the toggle and the notice.
Look::Surface Page(RectTransform* root, const std::string& name, float top) {
    // The height starts at zero and is set once the rows are laid out. With the pivot at the top
    // left corner the card then grows downwards and its top stays where it is.
    Look::Surface page = Look::Card(root, name, Vector2(kPanelWidth, 0), Palette::paper, Look::Radius::large,
                                    Look::Elevation::High());
    page.rect->setAnchorMin(Vector2(0, 1));
    page.rect->setAnchorMax(Vector2(0, 1));
    page.rect->setPivot(Vector2(0, 1));
    page.rect->setAnchoredPosition(Vector2(Look::Space::s, -top));
    return page;
}

}  // namespace

// Needs no canvas of its own, only a parent. It returns references to the parts that callers
// drive, or an empty struct when the tools are not shown.
DebugToolsPanel BuildDebugToolsPanel(Engine::Transform* parent, ComponentsProvider* provider) {
    DebugToolsPanel out;
    // Built asleep: every part gets its settings before it wakes.
    RectTransform* root = Look::Node(parent, "Debug Tools", Vector2(0, 0));
    root->sceneObject()->SetActive(false);
    Look::Stretch(root);
    out.root = root;
    // Under everything else of the tools: what the panel list shows.
    RectTransform* stage = Look::Node(root, "Panel Stage", Vector2(0, 0));
    Look::Stretch(stage);
    out.stage = stage;

    Look::StyledButton toggle = Look::MakeButton(root, "Dev Toggle", "DEV", ButtonKind::Secondary,
                                                 kLanguage, Look::Icon::Settings, 0, kRow);
    toggle.rect->setAnchorMin(Vector2(0, 1));
    toggle.rect->setAnchorMax(Vector2(0, 1));
    toggle.rect->setPivot(Vector2(0, 1));
    toggle.rect->setAnchoredPosition(Vector2(Look::Space::s, -Look::Space::s));
    out.toggle = toggle.button;
    // The test-build notice under the toggle, open or closed: beside it,
    // it would cover a screen's title.
    const float noticeHeight = Look::TextHeight("TEST BUILD", TypeRole::Caption, kLanguage, kInner);
    Look::LookText* notice = Look::Label(root, "Test Build", "TEST BUILD", TypeRole::Caption, Palette::sun,
                                         kLanguage, Vector2(kInner / 2, noticeHeight), Look::Align::Start);
    RectTransform* noticeRect = notice->rectTransform();
    noticeRect->setAnchorMin(Vector2(0, 1));
    noticeRect->setAnchorMax(Vector2(0, 1));
    noticeRect->setPivot(Vector2(0, 1));
    noticeRect->setAnchoredPosition(Vector2(Look::Space::s + Look::Space::xs, -(Look::Space::s + kRow + kGap)));
    notice->sceneObject()->AddComponent<TestBuildText>()->text = notice;

    // From the top: the margin, the toggle, a gap, the notice and another gap. Both pages use this
    // value, so switching between them does not make the card jump.
    const float pageTop = Look::Space::s + kRow + kGap + noticeHeight + kGap;
    Look::Surface panel = Page(root, "Debug Panel", pageTop);
    out.panel = panel.rect;

    Rows rows{panel.rect, Look::Space::m};
    Line(rows, "Title", "Developer tools", TypeRole::Heading, Palette::ink);
    // The orientation's name after its caption, on one line.
    const float orientationY = rows.y;
    Look::LookText* caption = Line(rows, "Orientation Caption", "Orientation", TypeRole::Body,
                                   Palette::inkMuted);
    Look::LookText* orientation = Look::Label(panel.rect, "Orientation", "Unknown", TypeRole::Body,
                                              Palette::ink, kLanguage,
                                              Vector2(kInner / 2, caption->rectTransform()->sizeDelta().y),
                                              Look::Align::End);
    orientation->SetLeftToRight(true);
    RectTransform* orientationRect = orientation->rectTransform();
    orientationRect->setAnchorMin(Vector2(0.5f, 1));
    orientationRect->setAnchorMax(Vector2(0.5f, 1));
    orientationRect->setPivot(Vector2(0.5f, 1));
    // A label half as wide as the row, centred a quarter to the right, covers exactly the right
    // half. If kInner were 600, it would be 300 wide around 150 and reach from 0 to 300.
    orientationRect->setAnchoredPosition(Vector2(kInner / 4, -orientationY));
    orientation->sceneObject()->AddComponent<UIGyroPosition>()->textField = orientation;

    Line(rows, "Platform Header", "Platform", TypeRole::Label, Palette::inkMuted);
    DebugButtonCell<CheckUserAuthDebugButton>(rows, "Check User Auth", "Check user");
    DebugButtonCell<ShowVantorUIDebugButton>(rows, "Show Vantor UI", "Show access");
    DebugButtonCell<HideVantorUIDebugButton>(rows, "Hide Vantor UI", "Hide access");
    DebugButtonCell<CrashReportingDebugButton>(rows, "Crash Report Test", "Crash test");
    DebugButtonCell<GenericDebugButton>(rows, "Permissions Test", "Permissions");
    Look::StyledButton more = HalfButton(rows.parent, "Menu Panels Page", "Panels", ButtonKind::Secondary);
    rows.PlaceCell(more.rect);
    out.morePanels = more.button;
    // Five debug buttons and the Panels button fill three rows, so nothing is added here. With an
    // odd number of buttons this call keeps the next header from landing on the last one.
    rows.EndCells();
    Line(rows, "Round Header", "Round (from the countdown)", TypeRole::Label, Palette::inkMuted);
    // The provider can be set after the component is added because the component wakes only with
    // the root, at the end of this function.
    DebugButtonCell<ResetDeckCardIndexDebugButton>(rows, "Reset Deck Card Index", "Reset index")
        ->componentProvider = provider;
    DebugButtonCell<ShowDeckSortDebugButton>(rows, "Show Deck Sort", "Card order")->componentProvider =
        provider;
    rows.EndCells();
    Line(rows, "Popups Header", "Popups", TypeRole::Label, Palette::inkMuted);
    out.popupList = PopupListRow(rows, provider);
    // As tall as its rows.
    panel.rect->setSizeDelta(Vector2(kPanelWidth, rows.y - kGap + Look::Space::m));

    // The second page: the menu's panels that no game screen holds yet,
    // and a campaign message for the menu's popup queue.
    Look::Surface panels = Page(root, "Menu Panels", pageTop);
    out.panelsPage = panels.rect;
    Rows page{panels.rect, Look::Space::m};
    Line(page, "Menu Panels Title", "Menu panels", TypeRole::Heading, Palette::ink);
    Line(page, "Panels Header", "Panels over the game", TypeRole::Label, Palette::inkMuted);
    // The show and hide buttons go on this page, while the component and the panels it builds go
    // on the stage.
    out.panelList = PanelListRow(page, provider, stage);
    page.EndCells();
    Line(page, "Campaign Header", "Campaign popups", TypeRole::Label, Palette::inkMuted);
    auto* campaign = DebugButtonCell<CampaignMessageDebugButton>(page, "Send Campaign Message", "Send flyer");
    campaign->componentProvider = provider;
    out.campaign = campaign;
    Look::StyledButton back = HalfButton(page.parent, "Back To Tools", "Back", ButtonKind::Secondary);
    page.PlaceCell(back.rect);
    out.backToTools = back.button;
    page.EndCells();
    // The cursor stands one gap below the last row. That gap is exchanged for a margin, so the
    // bottom edge matches the margin that the cursor started with.
    panels.rect->setSizeDelta(Vector2(kPanelWidth, page.y - kGap + Look::Space::m));
    // Switched off before the root wakes, so the page is never seen open at the start. The panel
    // list wakes with the root all the same, since it is on the stage.
    panels.rect->sceneObject()->SetActive(false);

    // The toggle closes whichever page is open, or opens the one last open.
    Engine::Ref<RectTransform> first = panel.rect, second = panels.rect;
    // Shared by the three listeners below and kept alive by them after this function returns. True
    // means that the toggle opens the second page.
    auto secondLast = std::make_shared<bool>(false);
    // Closing leaves the flag alone. For example, Panels sets it to true, the next toggle press
    // finds a page open and closes both, and the press after that opens the second page again.
    // While both are closed, exactly one of the two conditions is true.
    toggle.button->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [first, second, secondLast] {
        if (!first || !second) return;
        const bool open = first->sceneObject()->activeSelf() || second->sceneObject()->activeSelf();
        first->sceneObject()->SetActive(!open && !*secondLast);
        second->sceneObject()->SetActive(!open && *secondLast);
    }));
    more.button->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [first, second, secondLast] {
        if (!first || !second) return;
        first->sceneObject()->SetActive(false);
        second->sceneObject()->SetActive(true);
        *secondLast = true;
    }));
    back.button->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [first, second, secondLast] {
        if (!first || !second) return;
        second->sceneObject()->SetActive(false);
        first->sceneObject()->SetActive(true);
        *secondLast = false;
    }));
    // What the lists show comes in front: the page steps aside until the
    // toggle brings it back, with the list's hide button.
    if (out.popupList && out.popupList->showButton)
        out.popupList->showButton->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [first] {
            if (first) first->sceneObject()->SetActive(false);
        }));
    // The flag is not touched here, so the toggle comes back to this page and its hide button
    // rather than to the first page.
    if (out.panelList && out.panelList->showButton)
        out.panelList->showButton->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [second] {
            if (second) second->sceneObject()->SetActive(false);
        }));
    // The page closes for the popup that the message may bring up: the tools' canvas is sorted
    // above the popups' canvas, and an open page would cover it.
    campaign->GetComponent<Engine::Button>()->onClick().AddListener(Engine::Delegate<void()>::Bound(root, [second] {
        if (second) second->sceneObject()->SetActive(false);
    }));
    // Added last, when the tree is complete. The root is then woken in either case, and the result
    // below is empty when the tools are not shown, so no caller keeps references to parts that are
    // about to go.
    root->sceneObject()->AddComponent<DebugElement>();
    root->sceneObject()->SetActive(true);
    // Gone at the end of the frame.
    if (!DebugTools::Shown()) return {};
    return out;
}

DebugToolsPanel InstallDebugTools(ComponentsProvider* provider) {
    // Tested before anything is made, so no empty canvas stays behind. BuildDebugToolsPanel tests
    // again for callers that bring their own parent.
    if (!DebugTools::Shown()) return {};
    SceneObject* object = SceneObject::Create("Debug Tools Canvas");
    object->SetActive(false);
    Engine::Object::DontDestroyOnLoad(object);
    auto* rect = object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    // Above the popups' canvas at 900, so the toggle stays in reach while a popup is open.
    canvas->setSortingOrder(1000);
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // With Expand the smaller of the two ratios sets the scale. A window of 1920 by 1080 gives
    // 2.67 across and 0.84 down, so 0.84 is used and the whole height fits.
    scaler->setReferenceResolution(Vector2(720, 1280));
    // The whole reference shows in any window, tall or wide.
    scaler->setScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    object->AddComponent<Engine::GraphicRaycaster>();
    // Building switches the root on, but the canvas object above it is still off, so the
    // components wake only when the object is activated below.
    DebugToolsPanel panel = BuildDebugToolsPanel(rect, provider);
    // The second page is already closed, so this leaves both closed. The flag is still false, and
    // the first press of the toggle opens the first page.
    if (panel.panel) panel.panel->sceneObject()->SetActive(false);
    object->SetActive(true);
    return panel;
}

// The canvas object stays off until the manager has its layer and the setup its curves.
// Registration comes last, when the popups have been added to the factory, so a lookup in the
// registry finds both ready to use.
void InstallDebugPopups(Tavrix::GameComponents& registry) {
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("Popups Canvas");
    canvasObject->SetActive(false);
    Engine::Object::DontDestroyOnLoad(canvasObject);
    auto* canvasRect = canvasObject->AddComponent<Engine::RectTransform>();
    canvasObject->AddComponent<Engine::Canvas>()->setSortingOrder(900);
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Scaled as the game's own canvas is: its popups are laid out for the
    // landscape window the game is played in.
    scaler->setReferenceResolution(Engine::Vector2(720, 1280));
    // A match of 1 scales by height alone: a window 1080 high gives 1080 / 1280, about 0.84,
    // whatever its width.
    scaler->setMatchWidthOrHeight(1);
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    Engine::RectTransform* layer = Look::Node(canvasRect, "PopupsLayer", Engine::Vector2(0, 0));
    Look::Stretch(layer);
    auto* manager = canvasObject->AddComponent<Tavrix::PopupManager>();
    manager->popupsLayer = layer->sceneObject();
    auto* factory = canvasObject->AddComponent<Tavrix::PopupFactory>();
    auto* setup = canvasObject->AddComponent<PopupManagerSetup>();
    // Both curves rise from 0 at time 0 to 1 at time 1, slow at the two ends.
    setup->popupMoveInCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    setup->popupMoveOutCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    canvasObject->SetActive(true);
    Engine::SceneObject* templates = Engine::SceneObject::Create("Popup Templates");
    // The factory outlives scene loads, so the object that holds its templates has to outlive them
    // as well.
    Engine::Object::DontDestroyOnLoad(templates);
    GamePopups::Register(*factory, templates->transform());
    registry.Register(manager);
    registry.Register(factory);
}

}  // namespace Charadix
