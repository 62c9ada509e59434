/*
 * Builds the tester screen in code: a canvas with a centred column that holds the operation
 * buttons and two readouts, and a hidden leaderboards overlay above it. Small helpers wrap the
 * Look builders and place things from the top left in canvas units. BuildSdkTesterScreen creates
 * the root inactive, adds the widgets, then the tester and event components, and activates it
 * last. Listeners are attached here to the overlay's fields and action buttons and to the button
 * that opens it; the twelve operation buttons get a name but no listener in this code.
 */
#include "game/ui/testscreens/sdk_tester_screen.h"

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/ui/look/look.h"

namespace Charadix {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Look::ButtonKind;
using Look::Palette;
using Look::TypeRole;
using Vantor::TestScreens::GameAppEventHandler;
using Vantor::TestScreens::LeaderboardsPanel;
using Vantor::TestScreens::SdkTester;

namespace {

// Text is measured and set with this same language, so the computed heights fit what is drawn.
const std::string kLanguage = "en";
// The screen keeps within 1280 units of width: a wide window shows it
// whole, centred.
constexpr float kWidth = 1200;
// The height of a button and of a field's well, so the two line up in a row.
constexpr float kRow = Look::Size::buttonSmall;
constexpr float kGap = Look::Space::xs;

// Puts a rect's top left corner at (x, y) from its parent's top left.
void TopLeft(RectTransform* r, float x, float y) {
    // With anchors and pivot all at the top left, the position is the offset between the two
    // corners. The canvas's y axis points up while callers count downwards, hence the sign: (40,
    // 132) becomes (40, -132). Any position a builder gave the rect before is replaced.
    r->setAnchorMin(Vector2(0, 1));
    r->setAnchorMax(Vector2(0, 1));
    r->setPivot(Vector2(0, 1));
    r->setAnchoredPosition(Vector2(x, -y));
}

Look::LookText* Text(RectTransform* parent, const std::string& name, const std::string& text,
                     TypeRole role, Engine::Color color, float x, float y, float width,
                     float height = 0) {
    // A height of 0 means "as tall as the text wrapped to this width", plus 4 units to spare.
    // Callers that stack something below have to allow for the wrapped height themselves, since
    // only the label is returned.
    if (height <= 0) height = Look::TextHeight(text, role, kLanguage, width) + 4;
    Look::LookText* label = Look::Label(parent, name, text, role, color, kLanguage,
                                        Vector2(width, height), Look::Align::Start);
    TopLeft(label->rectTransform(), x, y);
    return label;
}

Look::StyledButton Button(RectTransform* parent, const std::string& name, const std::string& label,
                          float x, float y, float width, ButtonKind kind = ButtonKind::Secondary) {
    Look::StyledButton b =
        Look::MakeButton(parent, name, label, kind, kLanguage, std::nullopt, width, kRow);
    // The label's size, given the button's whole width.
    b.label->SetRole(TypeRole::Label);
    // Replaces the label box that MakeButton chose: the button's width less a small margin on each
    // side, centred sideways, with the height and y left as they were.
    RectTransform* text = b.label->rectTransform();
    text->setSizeDelta(Vector2(width - 2 * Look::Space::s, text->sizeDelta().y));
    text->setAnchoredPosition(Vector2(0, text->anchoredPosition().y));
    TopLeft(b.rect, x, y);
    return b;
}

// A text field: its caption above a well holding the text.
Engine::InputField* Field(RectTransform* parent, const std::string& name, const std::string& caption,
                          float x, float y, float width) {
    // y is the top of the caption, not of the well. The well begins 1.3 caption sizes lower, so a
    // field takes that much more than kRow in height, and the rows below it must start after both.
    Text(parent, name + " Caption", caption, TypeRole::Caption, Palette::inkMuted, x, y, width);
    const float top = y + Look::Type::Style(TypeRole::Caption).size * 1.3f;
    Look::Surface well = Look::Card(parent, name, Vector2(width, kRow), Palette::paperShade,
                                    Look::Radius::small, Look::Elevation::Flat());
    TopLeft(well.rect, x, top);
    Look::ShapeGraphic(well.rect, "Outline", Look::Shape::Outline(Look::Radius::small, 3),
                       Palette::inkMuted, Vector2(width, kRow));
    Look::LookText* text = Look::Label(well.rect, "Text", "", TypeRole::Label, Palette::ink, kLanguage,
                                       Vector2(width - 2 * Look::Space::s, kRow), Look::Align::Start);
    text->SetLeftToRight(true);
    // The input field sits on the well's own object, with the well's fill as its target graphic
    // and the label inside as the text it edits; both exist before they are assigned.
    auto* field = well.rect->sceneObject()->AddComponent<Engine::InputField>();
    field->setTargetGraphic(well.fill);
    field->setTextComponent(text);
    field->setCaretColor(Palette::ink);
    return field;
}

// A paper card holding a wrapped caption-sized text.
Engine::Text* Readout(RectTransform* parent, const std::string& cardName, const std::string& textName,
                      const std::string& text, float x, float y, Vector2 size) {
    // The card and the text inside carry separate names. The text keeps the same inset on all four
    // sides, and lines that do not fit the height are cut off, so a long answer cannot spill over
    // its neighbours.
    Look::Surface card = Look::Card(parent, cardName, size, Palette::paper, Look::Radius::medium,
                                    Look::Elevation::Flat());
    TopLeft(card.rect, x, y);
    const float inset = Look::Space::s;
    Look::LookText* label = Look::Label(card.rect, textName, text, TypeRole::Caption, Palette::ink,
                                        kLanguage, size - Vector2(2 * inset, 2 * inset),
                                        Look::Align::Start);
    label->SetAlign(Look::Align::Start, Look::VAlign::Top);
    label->setVerticalOverflow(Engine::Text::VerticalWrapMode::Truncate);
    // Player ids, cursors and payloads are words longer than the card.
    label->setBreakLongWords(true);
    return label;
}

// The leaderboard row that each entry copies: name, rank, position, score
// and the cursor button, under the rows' parent, inactive.
void RowTemplate(RectTransform* content, float width) {
    // The row is 70 units high and its background 64, so rows stacked without a gap still show 6
    // units between them.
    RectTransform* row = Look::Node(content, "ResultRowTemplate", Vector2(width, 70));
    // Anchored and pivoted at the top centre, a row is placed by its distance below the top of its
    // parent and stays centred sideways.
    row->setAnchorMin(Vector2(0.5f, 1));
    row->setAnchorMax(Vector2(0.5f, 1));
    row->setPivot(Vector2(0.5f, 1));
    Look::ShapeGraphic(row, "Background", Look::Shape::RoundedRect(Look::Radius::small),
                       Palette::paperShade, Vector2(width, 64));
    struct Column {
        const char* name;
        float x, width;
        TypeRole role;
    };
    // Ids can be long: the name takes the caption's size.
    for (const Column& c : {Column{"Name", 24, 520, TypeRole::Caption}, Column{"Rank", 580, 80, TypeRole::Label},
                            Column{"Pos", 670, 80, TypeRole::Label},
                            Column{"Score", 760, 120, TypeRole::Label}}) {
        // The table gives left edges from the row's left side, but labels are placed by their
        // centres from the row's centre. In a row 1100 wide, Name gets 24 + 520 / 2 - 1100 / 2 =
        // -266 and so spans -526 to -6, starting 24 units inside the edge at -550.
        Look::LookText* t = Look::Label(row, c.name, "-", c.role, Palette::ink, kLanguage,
                                        Vector2(c.width, 64), Look::Align::Start);
        t->SetLeftToRight(true);
        t->rectTransform()->setAnchoredPosition(Vector2(c.x + c.width / 2 - width / 2, 0));
    }
    const float cursorWidth = 200;
    Look::StyledButton cursor = Look::MakeButton(row, "CursorButton", "cursor", ButtonKind::Secondary,
                                                 kLanguage, std::nullopt, cursorWidth, 56);
    cursor.label->SetRole(TypeRole::Caption);
    // Leaves 12 units at the right, so the button starts 212 before the row's end. The Score
    // column ends at 760 + 120 = 880, so a row narrower than 1092 would make the two overlap.
    cursor.rect->setAnchoredPosition(Vector2(width / 2 - 12 - cursorWidth / 2, 0));
    row->sceneObject()->SetActive(false);
}

LeaderboardsPanel* BuildLeaderboardsPanel(RectTransform* screen) {
    RectTransform* overlay = Look::Node(screen, "LeaderboardsPanel", Vector2(0, 0));
    // Switched off before LeaderboardsPanel is added, so the overlay starts hidden and stays so
    // when the whole screen is activated.
    overlay->sceneObject()->SetActive(false);
    // Stretched over its parent, the canvas, so the dimming covers the whole window and not only
    // the centred column.
    Look::Stretch(overlay);
    auto* dim = overlay->sceneObject()->AddComponent<Engine::Image>();
    dim->setColor(Palette::dim);
    auto* panel = overlay->sceneObject()->AddComponent<LeaderboardsPanel>();

    // 1240 of the 1280 reference units in height, which leaves 20 above and below when centred.
    Look::Surface card = Look::Card(overlay, "Panel", Vector2(kWidth, 1240), Palette::paper,
                                    Look::Radius::large, Look::Elevation::High());
    RectTransform* p = card.rect;
    // Clips whatever runs past the card, such as more result rows than fit below the headings.
    p->sceneObject()->AddComponent<Engine::RectMask2D>();
    const float m = Look::Space::l, w = kWidth - 2 * m;
    Text(p, "Title", "Stats and leaderboards", TypeRole::Heading, Palette::ink, m, 40, 800);
    Look::StyledButton close = Button(p, "Close", "Close", kWidth - m - 200, 32, 200, ButtonKind::Quiet);
    close.button->onClick().AddListener({panel, &LeaderboardsPanel::exit});

    // Both binders take a pointer to a member function, so each control is tied to its
    // LeaderboardsPanel method where it is created. The panel component must exist by then, which
    // is why it is added before any control.
    auto bindField = [&](Engine::InputField* field, void (LeaderboardsPanel::*handler)(const std::string&)) {
        field->onValueChanged().Add({panel, handler});
    };
    auto bindButton = [&](Look::StyledButton b, void (LeaderboardsPanel::*handler)()) {
        b.button->onClick().AddListener({panel, handler});
    };
    struct Action {
        const char* name;
        const char* label;
        void (LeaderboardsPanel::*handler)();
    };
    // A row of equal buttons across the panel.
    auto actionRow = [&](const std::vector<Action>& actions, float y) {
        // The gaps between the buttons come off first and the rest is shared equally: three
        // buttons across 1000 units with gaps of 10 get (1000 - 20) / 3, about 326.7 each. The
        // list must not be empty, since its size is the divisor.
        const float width = (w - kGap * float(actions.size() - 1)) / float(actions.size());
        for (std::size_t i = 0; i < actions.size(); ++i)
            bindButton(Button(p, actions[i].name, actions[i].label, m + float(i) * (width + kGap), y,
                              width, ButtonKind::Quiet),
                       actions[i].handler);
    };
    // Stats.
    bindField(Field(p, "submitStatNameInputField", "Stat", m, 130, 520),
              &LeaderboardsPanel::onSubmitStatNameChanged);
    // The offset follows from the field before it: 520 wide plus a gap of 16 makes 536.
    bindField(Field(p, "submitStatValueInputField", "Value", m + 536, 130, 200),
              &LeaderboardsPanel::onSubmitStatValueChanged);
    actionRow({{"SubmitStat", "Submit", &LeaderboardsPanel::onSubmitStat},
               {"SubmitStatNow", "Submit now", &LeaderboardsPanel::onSubmitStatNow},
               {"GetAggregatedStat", "Total", &LeaderboardsPanel::onGetAggregatedStat}},
              278);
    // Leaderboards.
    bindField(Field(p, "GetEntriesName", "Leaderboard", m, 400, 520),
              &LeaderboardsPanel::onLeaderboardNameChanged);
    bindField(Field(p, "GetEntriesCount", "Count", m + 536, 400, 200),
              &LeaderboardsPanel::onLeaderboardValueChanged);
    // Starts after the other two fields, 536 + 200 + 16 = 752, and takes all the width that is
    // left.
    bindField(Field(p, "GetEntriesCursor", "Cursor", m + 752, 400, w - 752),
              &LeaderboardsPanel::onCursorChanged);
    actionRow({{"GetTopEntries", "Top", &LeaderboardsPanel::getTopEntries},
               {"GetSurroundingEntries", "Nearby", &LeaderboardsPanel::getPlayerSurroundingEntries},
               {"GetCurrentPlayerEntry", "Mine", &LeaderboardsPanel::getCurrentPlayerEntry},
               {"GetInfo", "Info", &LeaderboardsPanel::getInfo},
               {"GetMoreBefore", "Before", &LeaderboardsPanel::getMoreEntriesBeforeSubmit},
               {"GetMoreAfter", "After", &LeaderboardsPanel::getMoreEntriesAfterSubmit}},
              548);

    // The answer as one message, or as rows from 700 units down.
    // The rows' headings over their columns.
    struct Heading {
        const char* text;
        float x, width;
    };
    // These offsets and widths repeat the columns in RowTemplate, and w - 212 is the left edge of
    // its cursor button; a change there has to be made here too. They line up because a row of
    // width w centred in the card begins at m, the same margin that is added here.
    for (const Heading& h : {Heading{"Player", 24, 520}, Heading{"Rank", 580, 80}, Heading{"Pos", 670, 80},
                             Heading{"Score", 760, 120}, Heading{"Cursor", w - 212, 200}})
        Text(p, std::string(h.text) + " Heading", h.text, TypeRole::Caption, Palette::inkMuted, m + h.x,
             650, h.width);
    // (Never both: a message clears the rows and rows the message.)
    Look::Surface result = Look::Card(p, "TextResult", Vector2(w, 160), Palette::paperShade,
                                      Look::Radius::medium, Look::Elevation::Flat());
    TopLeft(result.rect, m, 700);
    // 144 of the card's 160 units in height, which keeps 8 free above and below the message.
    Look::LookText* message = Look::Label(result.rect, "Message", "", TypeRole::Caption, Palette::ink,
                                          kLanguage, Vector2(w - 2 * Look::Space::s, 144),
                                          Look::Align::Start);
    message->SetAlign(Look::Align::Start, Look::VAlign::Top);
    // Hidden until there is a message; the panel gets the whole card as textResult, so background
    // and text can be switched together.
    result.rect->sceneObject()->SetActive(false);
    panel->textResult = result.rect->sceneObject();
    // The rows' parent fills the whole card, so distances from its top are the same as from the
    // card's top.
    RectTransform* content = Look::Node(p, "LeaderboardsPanelContent", Vector2(0, 0));
    Look::Stretch(content);
    RowTemplate(content, w);
    return panel;
}

}  // namespace

SdkTesterScreen BuildSdkTesterScreen() {
    SdkTesterScreen out;
    SceneObject* object = SceneObject::Create("SdkTester");
    // Kept inactive until everything is in place: the components then start with the widgets,
    // their names and the references between them already there.
    object->SetActive(false);
    out.root = object;
    auto* canvasRect = object->AddComponent<RectTransform>();
    object->AddComponent<Engine::Canvas>();
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // As wide as the column, so the column fills the reference width and its margins come from the
    // layout itself.
    scaler->setReferenceResolution(Vector2(kWidth, 1280));
    // The whole reference shows in any window, tall or wide.
    scaler->setScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    object->AddComponent<Engine::GraphicRaycaster>();
    // The first child, so it is drawn behind all that follows. It takes no pointers, as it has
    // nothing to react to them with.
    Engine::Image* background =
        Look::Node(canvasRect, "Background", Vector2(0, 0))->sceneObject()->AddComponent<Engine::Image>();
    Look::Stretch(background->rectTransform());
    background->setColor(Palette::night);
    background->setRaycastTarget(false);

    // Everything in a centred column of kWidth units.
    RectTransform* screen = Look::Node(canvasRect, "Screen", Vector2(kWidth, 1280));
    const float m = Look::Space::l;
    Text(screen, "Title", "Platform SDK tester", TypeRole::Title, Palette::snow, m, 40, 900);
    Text(screen, "Hint", "Each button calls one platform operation; its answer shows below.",
         TypeRole::Caption, Palette::snowMuted, m, 132, kWidth - 2 * m);

    struct Entry {
        const char* name;
        const char* label;
    };
    // Filled row by row, three to a row, so the order of the list is the order on the screen.
    const std::vector<Entry> buttons{
        {"checkUserAuth", "Check user"},     {"showVantorUi", "Show access"},
        {"hideVantorUi", "Hide access"},     {"setLocale", "Locale en-US"},
        {"saveSlot", "Save slot"},           {"readSlot", "Read slot"},
        {"deleteSlot", "Delete slot"},       {"getSlotIds", "Slot ids"},
        {"resolveConflict", "Keep local"},   {"saveReadLoop", "Save/read x20"},
        {"getCurrentPlayer", "Current player"}, {"getPlayerIdentities", "Identities"},
    };
    const float inner = kWidth - 2 * m, columns = 3, top = 200;
    const float column = (inner - (columns - 1) * kGap) / columns;
    // The remainder gives the column and the whole quotient the row: entry 7, "getSlotIds", has 7
    // % 3 = 1 and 7 / 3 = 2, so it lands in the second column of the third row.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        Button(screen, buttons[i].name, buttons[i].label, m + float(i % 3) * (column + kGap),
               top + float(i / 3) * (kRow + kGap), column);
    // The 4 is the number of button rows, twelve entries in three columns. A thirteenth entry
    // would begin a fifth row and needs a 5 here, or it would lie under the wide button.
    const float boardsY = top + 4 * (kRow + kGap);
    Look::StyledButton boards = Button(screen, "showLeaderboard", "Stats and leaderboards", m, boardsY,
                                       inner, ButtonKind::Primary);

    // The answer and the last platform event, side by side below.
    const float readY = boardsY + kRow + Look::Space::l, eventWidth = 540;
    // The event column has a fixed width and the answer takes the rest, so the two and the space
    // between them fill the inner width exactly.
    const float answerWidth = inner - eventWidth - Look::Space::m;
    // 60 units are set aside for the header line above each card, and the cards end at the margin
    // m above the bottom: readY + 60 + readHeight = 1280 - m.
    const float readHeight = 1280 - readY - 60 - m;
    Text(screen, "Answer Header", "Answer", TypeRole::Label, Palette::snowMuted, m, readY, answerWidth);
    // The text object's name comes from the tester class's own constant, so the two cannot drift
    // apart; the event readout does the same with its handler's constant.
    out.debugText = Readout(screen, "Answer", SdkTester::kDebugTextName, "Nothing called yet ...(22)", m,
                            readY + 60, Vector2(answerWidth, readHeight));
    const float eventX = m + answerWidth + Look::Space::m;
    Text(screen, "Event Header", "Platform event", TypeRole::Label, Palette::snowMuted, eventX, readY,
         eventWidth);
    out.eventText = Readout(screen, "Event", GameAppEventHandler::kEventTextName, "No event yet",
                            eventX, readY + 60, Vector2(eventWidth, readHeight));

    // Parented to the canvas and made after the column, so it is drawn over all of it.
    LeaderboardsPanel* panel = BuildLeaderboardsPanel(canvasRect);
    out.leaderboards = panel;
    out.tester = object->AddComponent<SdkTester>();
    // The tester is given the overlay's object, the one that is switched on and off, and not the
    // panel component on it.
    out.tester->leaderboardsPanel = panel->sceneObject();
    boards.button->onClick().AddListener({out.tester.get(), &SdkTester::ShowLeaderboard});
    out.events = object->AddComponent<GameAppEventHandler>();
    // From here on the components run, so anything they need at their start has to be added above
    // this line.
    object->SetActive(true);
    return out;
}

}  // namespace Charadix
