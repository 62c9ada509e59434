/*
 * Builds a set of demo scenes, one function to a page, and steps each through enough frames to
 * reach a chosen state: buttons held and selected, a list opened by keys, a carousel swiped on.
 * GalleryPages pairs each page function with a name, and ResetForGalleryPage empties the scene and
 * puts input, clock and screen back to a known start. The page functions don't reset anything
 * themselves, so the reset belongs before each of them. They work through the engine's global
 * state (scene, input, event system), and simulated input is followed by stepped frames so that
 * the UI can react to it.
 */
#include "app/demo/gallery.h"

#include <cmath>
#include <string>

#include "app/demo/gallery_parts.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderers.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/paged_scroll_rect.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"

namespace Engine {

using namespace GalleryParts;

namespace {

// Pages pass simulated time only through here, at a fixed 1/60 s a step: 6 frames are 0.1 s, 150
// are 2.5 s.
void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameDriver::Step(1.0f / 60);
}

// A page's title along its top.
void Title(Transform* canvas, const std::string& text) {
    // y counts up from the bottom edge: the box starts 36 below the top and is 28 high, which
    // leaves 8 free above it.
    Label(canvas, Rect(16, kGalleryHeight - 36, kGalleryWidth - 32, 28), text, 18,
          TextAnchor::MiddleLeft, kInk)
        ->setFontStyle(FontStyle::Bold);
}

// The centre of a rect on the screen.
Vector2 Centre(const Transform* t) {
    // The cast isn't checked, so the transform must be a RectTransform. Corners 0 and 2 are
    // opposite ones, and their midpoint is the centre even of a turned rect. Callers step frames
    // first, so that the layout has run.
    auto* r = ComponentCast<const RectTransform>(t);
    auto c = r->GetWorldCorners();
    return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
}

// Shared by the buttons, toggles and dropdowns. The fade of 0.05 s takes three frames at 1/60, so
// a page that shows a state must step at least that many after causing it.
ColorBlock ButtonColours() {
    ColorBlock b;
    b.normalColor = kRaised;
    b.highlightedColor = Color(0.38f, 0.42f, 0.57f, 1);
    b.pressedColor = kAccent;
    b.selectedColor = kCool;
    b.disabledColor = Color(0.15f, 0.16f, 0.21f, 1);
    b.fadeDuration = 0.05f;
    return b;
}

Button* MakeButton(Transform* parent, Rect r, const std::string& text) {
    // The panel itself is white; the colour seen is left to the button's state colours, which act
    // on it as the target graphic.
    Image* face = Panel(parent, r, Color(1, 1, 1, 1));
    auto* b = face->sceneObject()->AddComponent<Button>();
    b->setColors(ButtonColours());
    b->setTargetGraphic(face);
    Label(face->transform(), Rect(0, 0, r.width, r.height), text, 13);
    return b;
}

// A field with its text (left, 16) and placeholder, inset 10 from its rounded panel.
InputField* MakeField(Transform* parent, Rect r, const std::string& hint) {
    // The other way round from MakeButton: the panel carries the dark colour, and the normal,
    // highlighted and selected states are all white, so hovering or editing doesn't change the
    // look of the field.
    Image* face = Panel(parent, r, Color(0.09f, 0.10f, 0.14f, 1));
    auto* f = face->sceneObject()->AddComponent<InputField>();
    ColorBlock c;
    c.normalColor = Color(1, 1, 1, 1);
    c.highlightedColor = Color(1, 1, 1, 1);
    c.selectedColor = Color(1, 1, 1, 1);
    f->setColors(c);
    // Hint and text get the same box, so typed words start just where the hint stood.
    Text* placeholder = Label(face->transform(), Rect(10, 0, r.width - 20, r.height), hint, 16,
                              TextAnchor::MiddleLeft, Color(0.45f, 0.48f, 0.56f, 1));
    placeholder->setFontStyle(FontStyle::Italic);
    Text* text = Label(face->transform(), Rect(10, 0, r.width - 20, r.height), "", 16,
                       TextAnchor::MiddleLeft, kInk);
    f->setTextComponent(text);
    f->setPlaceholder(placeholder);
    f->setCaretColor(kAccent);
    f->setSelectionColor(Color(0.30f, 0.68f, 0.96f, 0.45f));
    return f;
}

// A vertical scroll view at the rect with rows and a bar on its right.
ScrollRect* MakeList(Transform* parent, Rect r, int rows, float rowHeight) {
    // The frame holds two siblings, the masked viewport and the bar. For a list 210 wide the
    // viewport ends at 210 - 22 = 188 and the bar spans 192 to 204, so rows never run under it.
    Image* frame = Panel(parent, r, kPanel);
    auto* scroll = frame->sceneObject()->AddComponent<ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    RectTransform* viewport = Fill("Viewport", frame->transform(), Vector4(6, 6, 22, 6));
    viewport->sceneObject()->AddComponent<RectMask2D>();
    scroll->setViewport(viewport);
    // The empty rect is only a start. Anchored along the viewport's top edge with its pivot at the
    // top, the content takes the viewport's width (size delta 0) and grows downwards; its height
    // must be rows times rowHeight, as no layout group computes it.
    RectTransform* content = Place("Content", viewport, Rect(0, 0, 0, 0));
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, rowHeight * static_cast<float>(rows)});
    content->setAnchoredPosition({0, 0});
    scroll->setContent(content);
    for (int i = 0; i < rows; ++i) {
        // Rows are placed by hand in the same way. With a rowHeight of 34, row 2 sits at -68 and
        // is 30 high, the 4 left over being the gap to the next.
        RectTransform* row = Place("Row", content, Rect(0, 0, 0, rowHeight - 4));
        row->setAnchorMin({0, 1});
        row->setAnchorMax({1, 1});
        row->setPivot({0.5f, 1});
        row->setSizeDelta({0, rowHeight - 4});
        row->setAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        row->sceneObject()->AddComponent<Image>()->setColor(i % 2 ? kRaised : Color(0.23f, 0.26f, 0.36f, 1));
        Label(row, Rect(10, 0, r.width - 50, rowHeight - 4), "Word " + std::to_string(i + 1), 14,
              TextAnchor::MiddleLeft, kInk);
    }
    RectTransform* track = Place("Scrollbar", frame->transform(), Rect(r.width - 18, 6, 12, r.height - 12));
    track->sceneObject()->AddComponent<Image>()->setColor(Color(0.13f, 0.14f, 0.20f, 1));
    RectTransform* area = Fill("Sliding area", track, Vector4(1, 1, 1, 1));
    Image* handle = Plain(area, Rect(0, 0, 10, 10), kQuiet);
    // The bar goes on the track, while the handle lives in the inset sliding area inside it;
    // handle and direction are set before the scroll view is given the bar.
    auto* bar = track->sceneObject()->AddComponent<Scrollbar>();
    bar->setHandleRect(handle->rectTransform());
    bar->setDirection(Scrollbar::Direction::BottomToTop);
    bar->setTargetGraphic(handle);
    scroll->setVerticalScrollbar(bar);
    return scroll;
}

// --- Pages ---

void ButtonsPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Buttons and toggles");
    const char* names[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
    Button* buttons[5];
    for (int i = 0; i < 5; ++i) {
        // Buttons are 84 wide at steps of 92, leaving gaps of 8; the captions below use the same
        // steps to stay in line.
        buttons[i] = MakeButton(canvas, Rect(16 + 92.f * static_cast<float>(i), 190, 84, 44), names[i]);
        Label(canvas, Rect(16 + 92.f * static_cast<float>(i), 160, 84, 24), names[i], 12,
              TextAnchor::MiddleCenter, kQuiet);
    }
    buttons[4]->setInteractable(false);
    // The label isn't the button's target graphic, so the disabled colour doesn't reach it and it
    // is dimmed by hand.
    buttons[4]->GetComponentInChildren<Text>()->setColor(Color(0.45f, 0.48f, 0.56f, 1));
    for (int i = 0; i < 2; ++i) {
        Rect r(16 + 150.f * static_cast<float>(i), 80, 140, 40);
        Image* box = Panel(canvas, Rect(r.x, r.y + 8, 24, 24), Color(1, 1, 1, 1));
        auto* toggle = box->sceneObject()->AddComponent<Toggle>();
        toggle->setColors(ButtonColours());
        toggle->setTargetGraphic(box);
        Image* mark = Panel(box->transform(), Rect(6, 6, 12, 12), kGood);
        // The mark covers the middle of the box; with raycasts off, a pointer there hits the box
        // that carries the toggle.
        mark->setRaycastTarget(false);
        toggle->setGraphic(mark);
        toggle->setIsOn(i == 0);
        Label(canvas, Rect(r.x + 32, r.y, 108, 40), i == 0 ? "Toggle on" : "Toggle off", 14,
              TextAnchor::MiddleLeft, kInk);
    }
    // The button positions are read next, so the layout has to have run by now.
    Frames(2);
    // One finger slides onto "Highlighted" from the background, another holds
    // "Pressed"; the keyboard's selection rests on "Selected".
    Vector2 hovered = Centre(buttons[1]->transform());
    Vector2 pressed = Centre(buttons[2]->transform());
    // Finger 0 starts at y 290, above the buttons (190 to 234), and moves onto its button only in
    // the next frame: it enters as a hover and never presses. Finger 1 begins on its button. Each
    // call gives the whole list of touches, so both fingers appear in both.
    Input::SetTouches({Touch{0, {hovered.x, 290}, {}, 0, 1, TouchPhase::Began},
                       Touch{1, pressed, {}, 0, 1, TouchPhase::Began}});
    Frames(1);
    Input::SetTouches({Touch{0, hovered, {}, 0, 1, TouchPhase::Moved},
                       Touch{1, pressed, {}, 0, 1, TouchPhase::Stationary}});
    Frames(1);
    // Done after the touches, so that this selection is the last one made, whatever the press did
    // to it. The ten frames that follow, about 0.17 s, outlast the colour fade.
    EventSystem::current()->SetSelectedGameObject(buttons[3]->sceneObject());
    Frames(10);
}

void DropdownPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Dropdowns: closed, and opened by keys");
    auto make = [&](Rect r, int value) {
        Image* face = Panel(canvas, r, Color(1, 1, 1, 1));
        auto* d = face->sceneObject()->AddComponent<Dropdown>();
        d->setColors(ButtonColours());
        d->setTargetGraphic(face);
        Text* caption = Label(face->transform(), Rect(12, 0, r.width - 40, r.height), "", 16,
                              TextAnchor::MiddleLeft, kInk);
        Label(face->transform(), Rect(r.width - 28, 0, 20, r.height), "▾", 16, TextAnchor::MiddleCenter,
              kQuiet);
        // The caption is created empty and handed over before the options and the value, since its
        // text is to come from the chosen option.
        d->setCaptionText(caption);
        d->setListColor(Color(0.16f, 0.18f, 0.25f, 1));
        d->setItemHeight(30);
        // Seven options against five visible rows leave two out of sight, so the open list is one
        // that scrolls.
        d->setVisibleItems(5);
        d->AddOptions({"Easy", "Medium", "Hard", "Expert", "Party", "Marathon", "Sprint"});
        // The value is an index into the options, so they must be added first: 1 is "Medium", 2 is
        // "Hard".
        d->SetValueWithoutNotify(value);
        return d;
    };
    make(Rect(16, 220, 200, 40), 1);
    Label(canvas, Rect(16, 190, 200, 24), "Closed", 12, TextAnchor::MiddleLeft, kQuiet);
    Dropdown* open = make(Rect(250, 220, 200, 40), 2);
    Frames(2);
    // Keys go to the selected object, so the dropdown is selected before Return opens it. Return
    // gets a frame to itself, so that the list exists when Down arrives to move within it.
    EventSystem::current()->SetSelectedGameObject(open->sceneObject());
    Input::TapKey(KeyCode::Return);
    Frames(1);
    Input::TapKey(KeyCode::DownArrow);
    Frames(6);
}

void TextFieldPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Text fields");
    struct Row {
        const char* caption;
        const char* hint;
        const char* text;
    };
    const Row rows[] = {
        {"Empty, with its hint", "Your name", ""},
        {"Editing, with a selection", "Deck title", "Charadix party night"},
        {"Not editing", "Description", "Words for the whole room"},
        {"Password", "Code", "secret"},
    };
    InputField* fields[4];
    for (int i = 0; i < 4; ++i) {
        // Rows go down from y 222 in steps of 58 (222, 164, 106, 48); a field is 40 high, so 18
        // stays free between two.
        float y = 222 - 58.f * static_cast<float>(i);
        Label(canvas, Rect(16, y + 6, 150, 28), rows[i].caption, 12, TextAnchor::MiddleLeft, kQuiet);
        fields[i] = MakeField(canvas, Rect(170, y, 290, 40), rows[i].hint);
        fields[i]->setText(rows[i].text);
    }
    fields[3]->setContentType(InputField::ContentType::Password);
    Frames(2);
    // A click into the field, then the keys select "party" from its end.
    InputField* editing = fields[1];
    // Must come before the click: otherwise focusing would select the whole text instead of just
    // placing the caret.
    editing->setFocusSelectsAll(false);
    Vector2 at = Centre(editing->transform());
    // The field is 290 wide, so 140 right of its centre is 5 inside its right edge. Press and
    // release get a frame each to be seen as a click, and End then puts the caret after the last
    // letter wherever the click left it.
    Input::SetMousePosition({at.x + 140, at.y});
    Input::PressMouseButton(0);
    Frames(1);
    Input::ReleaseMouseButton(0);
    Frames(1);
    Input::TapKey(KeyCode::End);
    Frames(1);
    // With Shift and Control held, each Left extends the selection back by a word. The two taps
    // are in separate frames so that they count as two steps.
    Input::PressKey(KeyCode::LeftShift);
    Input::PressKey(KeyCode::LeftControl);
    Input::TapKey(KeyCode::LeftArrow);
    Frames(1);
    Input::TapKey(KeyCode::LeftArrow);
    Frames(1);
    // Key state is global and lasts until released; the selection stays when the modifiers go up.
    Input::ReleaseKey(KeyCode::LeftShift);
    Input::ReleaseKey(KeyCode::LeftControl);
    Frames(2);
}

void ScrollbarsPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Scroll views and their bars");
    // The viewport is 250 - 12 = 238 high. Fourteen rows of 34 make 476 and have to scroll; the
    // five on the right make 170 and fit, which is what lets that bar hide.
    ScrollRect* list = MakeList(canvas, Rect(16, 16, 210, 250), 14, 34);
    ScrollRect* other = MakeList(canvas, Rect(250, 16, 210, 250), 5, 34);
    other->setVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
    Frames(2);
    // Set after two frames, when the sizes are known: the position is a fraction of the hidden
    // stretch, here 476 - 238 = 238. The wheel then moves the list on from there.
    list->setVerticalNormalizedPosition(0.6f);
    Frames(1);
    // The wheel over the left list, two notches towards the user.
    Input::SetMousePosition(Centre(list->viewRect()));
    Input::ScrollMouse({0, -2});
    Frames(2);
    Label(canvas, Rect(250, 270, 210, 16), "Short: its bar hides itself", 12, TextAnchor::MiddleLeft, kQuiet);
}

void FilledImagesPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Filled images: bars and rings");
    // Bars over their tracks.
    struct Bar {
        Rect r;
        Image::FillMethod method;
        int origin;
        float amount;
        const char* caption;
    };
    const Bar bars[] = {
        {{16, 230, 200, 14}, Image::FillMethod::Horizontal, 0, 0.6f, "Horizontal 60%"},
        {{16, 186, 200, 14}, Image::FillMethod::Horizontal, 1, 0.3f, "From the right 30%"},
        {{236, 170, 14, 90}, Image::FillMethod::Vertical, 0, 0.4f, "Vertical 40%"},
    };
    for (const Bar& b : bars) {
        // Track and fill share one rect, and the track is made first to lie beneath. The amount
        // cuts the fill only: 0.6 of 200 shows 120, 0.4 of a height of 90 shows 36, and the track
        // shows in the rest.
        Plain(canvas, b.r, Color(0.08f, 0.09f, 0.13f, 1));
        Image* fill = Plain(canvas, b.r, kAccent);
        fill->setType(Image::Type::Filled);
        fill->setFillMethod(b.method);
        fill->setFillOrigin(b.origin);
        fill->setFillAmount(b.amount);
        // Horizontal bars have the caption below, the vertical one beside it. The x of 256 is
        // fixed to suit the bar at 236 (14 wide, then a gap of 6); another vertical bar would need
        // its own.
        bool vertical = b.method == Image::FillMethod::Vertical;
        Label(canvas,
              vertical ? Rect(256, b.r.y, 120, 20) : Rect(b.r.x, b.r.y - 22, 200, 18),
              b.caption, 12, TextAnchor::MiddleLeft, kQuiet);
    }
    // Rings: the timers and progress rings.
    struct Ring {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Color color;
        const char* caption;
    };
    const Ring rings[] = {
        {Image::FillMethod::Radial360, 2, 0.25f, true, kCool, "360, a quarter"},
        {Image::FillMethod::Radial360, 2, 0.7f, true, kGood, "360, 70%"},
        {Image::FillMethod::Radial360, 0, 0.4f, false, kBad, "anticlockwise"},
        {Image::FillMethod::Radial180, 0, 0.6f, true, kAccent, "180, 60%"},
        {Image::FillMethod::Radial90, 0, 0.5f, true, kInk, "90, half"},
    };
    // The count is written out and must match the rings table.
    for (int i = 0; i < 5; ++i) {
        Rect r(16 + 92.f * static_cast<float>(i), 52, 76, 76);
        Image* track = Plain(canvas, r, Color(0.20f, 0.22f, 0.30f, 1));
        // Track and ring use the same sprite in the same rect, so the part the fill leaves out
        // shows as a dim remainder of the same ring.
        track->setSprite(RingSprite());
        Image* ring = Plain(canvas, r, rings[i].color);
        ring->setSprite(RingSprite());
        ring->setType(Image::Type::Filled);
        ring->setFillMethod(rings[i].method);
        ring->setFillOrigin(rings[i].origin);
        ring->setFillAmount(rings[i].amount);
        ring->setFillClockwise(rings[i].clockwise);
        // Caption boxes are as wide as the step of 92 and start 8 left of a ring of 76, so they
        // are centred under the rings and meet without overlapping.
        Label(canvas, Rect(r.x - 8, 22, 92, 20), rings[i].caption, 11, TextAnchor::MiddleCenter, kQuiet);
    }
    Frames(2);
}

void TiledImagesPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Tiled and sliced images");
    // The sizes are chosen not to divide by 16: 120 holds 7.5 tiles, 100 holds 6.25, and 300 holds
    // 18.75, so cut tiles show in both directions.
    Image* small = Plain(canvas, Rect(16, 150, 120, 100), Color(1, 1, 1, 1));
    small->setSprite(CheckerSprite());
    small->setType(Image::Type::Tiled);
    Image* wide = Plain(canvas, Rect(152, 150, 300, 100), Color(1, 1, 1, 1));
    wide->setSprite(CheckerSprite());
    wide->setType(Image::Type::Tiled);
    Label(canvas, Rect(16, 122, 440, 22), "A 16-pixel checker tiled, the last tiles cut", 12,
          TextAnchor::MiddleLeft, kQuiet);
    Image* tiledFrame = Plain(canvas, Rect(16, 20, 200, 80), kCool);
    tiledFrame->setSprite(RoundedSprite());
    tiledFrame->setType(Image::Type::Tiled);
    Image* sliced = Plain(canvas, Rect(240, 20, 220, 80), kAccent);
    sliced->setSprite(RoundedSprite());
    sliced->setType(Image::Type::Sliced);
    // These labels are children of the images, so their rects count from the image's own corner
    // and not the canvas's.
    Label(tiledFrame->transform(), Rect(0, 0, 200, 80), "Tiled, border kept", 13);
    Label(sliced->transform(), Rect(0, 0, 220, 80), "Sliced", 13);
    Frames(2);
}

void GridPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "Grids: flexible, three columns, two rows");
    struct GridCase {
        Rect r;
        GridLayoutGroup::Constraint constraint;
        int count;
        int cells;
        const char* caption;
    };
    const GridCase grids[] = {
        {{16, 40, 140, 220}, GridLayoutGroup::Constraint::Flexible, 0, 9, "Flexible"},
        {{172, 40, 140, 220}, GridLayoutGroup::Constraint::FixedColumnCount, 3, 8, "3 columns"},
        {{328, 40, 136, 220}, GridLayoutGroup::Constraint::FixedRowCount, 2, 5, "2 rows"},
    };
    for (const GridCase& g : grids) {
        Image* frame = Panel(canvas, g.r, kPanel);
        // The inset of 8 leaves 140 - 16 = 124 inside the first frame. Three cells of 36 with gaps
        // of 6 take 120 and a fourth would need 162, so the flexible grid makes three columns of
        // its nine cells.
        RectTransform* cells = Fill("Cells", frame->transform(), Vector4(8, 8, 8, 8));
        auto* grid = cells->sceneObject()->AddComponent<GridLayoutGroup>();
        grid->setCellSize({36, 36});
        grid->setSpacing({6, 6});
        grid->setConstraint(g.constraint);
        // A count of 0 marks the flexible case, where no count applies and the grid keeps its own.
        if (g.count > 0) grid->setConstraintCount(g.count);
        // Two rows fill column by column, to show the count that is fixed.
        if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount)
            grid->setStartAxis(GridLayoutGroup::Axis::Vertical);
        for (int i = 0; i < g.cells; ++i) {
            // The rect's position doesn't matter: the grid places the cells and sizes them by its
            // cell size.
            Image* cell = Panel(cells, Rect(0, 0, 36, 36), i % 2 ? kCool : kAccent);
            Label(cell->transform(), Rect(0, 0, 36, 36), std::to_string(i + 1), 14,
                  TextAnchor::MiddleCenter, Color(0.08f, 0.09f, 0.13f, 1));
        }
        Label(canvas, Rect(g.r.x, 14, g.r.width, 22), g.caption, 12, TextAnchor::MiddleCenter, kQuiet);
    }
    Frames(3);
}

void CarouselPage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "A paging view, resting on its second page");
    RectTransform* view = Place("Carousel", canvas, Rect(20, 60, 440, 200));
    view->sceneObject()->AddComponent<RectMask2D>();
    view->sceneObject()->AddComponent<Image>()->setColor(Color(0.14f, 0.15f, 0.21f, 1));
    // The width follows from the cards: 90 + 3 * 280 + 260 + 90 = 1280. The margin of 90 centres a
    // card of 260 in the view of 440, and the furthest scroll, 1280 - 440 = 840, is exactly three
    // pages.
    RectTransform* content = Place("Content", view, Rect(0, 0, 1280, 200));
    // Anchors and pivot all sit at the top left, so position 0 is the first page and the content
    // moves left from there.
    content->setAnchorMin({0, 1});
    content->setAnchorMax({0, 1});
    content->setPivot({0, 1});
    content->setAnchoredPosition({0, 0});
    auto* pages = view->sceneObject()->AddComponent<PagedScrollRect>();
    pages->setContent(content);
    pages->setVertical(false);
    // A page is one card and its gap, 260 + 20, not the width of the view; it must equal the step
    // between the cards below, or pages would come to rest off centre.
    pages->setPageSize(280);
    const char* titles[] = {"Classics", "Movies", "Animals", "Party"};
    const Color tones[] = {kCool, kAccent, kGood, kBad};
    for (int i = 0; i < 4; ++i) {
        Image* card = Panel(content, Rect(90 + 280.f * static_cast<float>(i), 16, 260, 168), tones[i]);
        Label(card->transform(), Rect(0, 96, 260, 40), titles[i], 24, TextAnchor::MiddleCenter,
              Color(0.08f, 0.09f, 0.13f, 1))
            ->setFontStyle(FontStyle::Bold);
        Label(card->transform(), Rect(0, 40, 260, 30), "Page " + std::to_string(i + 1) + " of 4", 14,
              TextAnchor::MiddleCenter, Color(0.08f, 0.09f, 0.13f, 1));
    }
    Image* dots[4];
    for (int i = 0; i < 4; ++i) {
        // The four dots span 204 to 276, centred on 240 like the view above them.
        dots[i] = Plain(canvas, Rect(204 + 20.f * static_cast<float>(i), 30, 12, 12), kQuiet);
        dots[i]->setSprite(DotSprite());
    }
    Frames(2);
    // A short fast swipe to the left: one page on.
    Vector2 from = Centre(view);
    // The press gets a frame at the starting point before the pointer moves, so the drag has a
    // place to be measured from.
    Input::SetMousePosition(from);
    Input::PressMouseButton(0);
    Frames(1);
    // Three steps of 20 in three frames make 60 in 0.05 s. That is well short of half a page
    // (140), so the turn depends on the speed of the swipe and not on its length.
    for (int i = 1; i <= 3; ++i) {
        Input::SetMousePosition({from.x - 20.f * static_cast<float>(i), from.y});
        Frames(1);
    }
    Input::ReleaseMouseButton(0);
    // Half a second for the view to glide to its page before the page number is read.
    Frames(30);
    // Coloured from the page the view reports, so the dots show where the swipe really ended; the
    // last frame lets the new colours in.
    for (int i = 0; i < 4; ++i) dots[i]->setColor(i == pages->currentPage() ? kInk : Color(0.35f, 0.38f, 0.48f, 1));
    Frames(1);
}

void WorldPage() {
    // A perspective camera: its canvas holds a card turned as a deck box
    // flips and a flat one; sprites and confetti are drawn in the world behind.
    SceneObject* eye = SceneObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->setFieldOfView(50);
    camera->setBackgroundColor(kBackground);
    // Ten units in front of the sprites at z 0. The canvas below has a plane distance of 10 and so
    // lies at that depth too, while the confetti is emitted around z 2, behind it.
    eye->transform()->setPosition({0, 0, -10});
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = SceneObject::Create("Sprite");
        o->transform()->setPosition({-2.4f + 2.4f * static_cast<float>(i), -3.2f, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->setSprite(RingSprite());
        s->setColor(i == 0 ? kCool : (i == 1 ? kGood : kBad));
    }
    SceneObject* confetti = SceneObject::Create("Confetti");
    confetti->transform()->setPosition({0, 4.5f, 2});
    auto* system = confetti->AddComponent<ParticleSystem>();
    auto& main = system->main();
    main.sampleBounds = true;
    // A fixed seed, together with fixed frame steps, keeps the random draws the same from run to
    // run.
    main.randomSeed = 7;
    // Pieces start at rest, so their fall comes from the gravity below alone.
    main.startSpeed = MinMaxCurve(0.0f);
    main.startSize = MinMaxCurve(0.18f, 0.32f);
    main.startLifetime = MinMaxCurve(6.0f);
    main.gravityModifier = MinMaxCurve(0.12f);
    main.startRotation = MinMaxCurve(0.0f, 3.1f);
    main.startColorChoices = {kAccent, kCool, kGood, kBad, kInk};
    // High enough not to be reached: 120 a second over the page's 2.5 s is about 300. Nor does any
    // piece run out in that time, with a lifetime of 6 s.
    main.maxParticles = 400;
    system->shape().shapeType = ParticleSystemShapeType::Box;
    system->shape().box = {12, 1, 4};
    system->emission().rateOverTime = MinMaxCurve(120.0f);
    system->rotationOverLifetime().enabled = true;
    // Separate axes let a piece tumble about x while it spins about z; with the aspect of 0.6 it
    // looks like a slip of paper and not a square.
    system->rotationOverLifetime().separateAxes = true;
    system->rotationOverLifetime().x = MinMaxCurve(2.0f, 6.0f);
    system->rotationOverLifetime().z = MinMaxCurve(-2.0f, 2.0f);
    confetti->AddComponent<ParticleSystemRenderer>()->setAspect(0.6f);

    SceneObject* root = SceneObject::Create("Camera canvas");
    auto* rect = root->AddComponent<RectTransform>();
    auto* c = root->AddComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(camera);
    c->setPlaneDistance(10);
    root->AddComponent<GraphicRaycaster>();
    // Called once mode, camera and distance are set, so that the canvas is up to date with them
    // before panels are placed in it.
    Canvas::ForceUpdateCanvases();
    Image* flat = Panel(rect, Rect(70, 110, 120, 140), kAccent);
    Label(flat->transform(), Rect(0, 0, 120, 140), "Flat", 20, TextAnchor::MiddleCenter,
          Color(0.08f, 0.09f, 0.13f, 1));
    Image* turned = Panel(rect, Rect(290, 110, 120, 140), kCool);
    // Moving the pivot changes what the anchored position refers to, so it is set again to the
    // card's centre: 290 + 60 = 350 and 110 + 70 = 180. The card then turns by 35 degrees about
    // its own middle.
    turned->rectTransform()->setPivot({0.5f, 0.5f});
    turned->rectTransform()->setAnchoredPosition({350, 180});
    turned->transform()->setLocalRotation(Quaternion::Euler(Vector3(0, 35, 0)));
    Label(turned->transform(), Rect(0, 0, 120, 140), "Turned", 20, TextAnchor::MiddleCenter,
          Color(0.08f, 0.09f, 0.13f, 1));
    // The title on an overlay of its own, over the confetti.
    RectTransform* overlay = MakeCanvas(Color(0, 0, 0, 0));
    Plain(overlay, Rect(0, kGalleryHeight - 44, kGalleryWidth, 44), Color(0.11f, 0.12f, 0.17f, 0.85f));
    Title(overlay, "The world: sprites, confetti, a turned card");
    // Started last, with the whole scene in place; the 150 frames give the confetti 2.5 s to fill
    // the view.
    system->Play();
    Frames(150);
}

void PalettePage() {
    RectTransform* canvas = MakeCanvas();
    Title(canvas, "The demo's colours");
    struct Swatch {
        const char* name;
        Color color;
    };
    const Swatch swatches[] = {
        {"Background", kBackground}, {"Panel", kPanel}, {"Raised", kRaised}, {"Ink", kInk},
        {"Quiet", kQuiet},           {"Accent", kAccent}, {"Cool", kCool},   {"Good", kGood},
        {"Bad", kBad},
    };
    for (int i = 0; i < 9; ++i) {
        // Three to a row, from the left and the top: index 5 is column 2 of row 1, at x 316 and y
        // 110. The loop's 9 must match the table.
        float x = 16 + 150.f * static_cast<float>(i % 3), y = 196 - 86.f * static_cast<float>(i / 3);
        // A rim, so that the background's own colour shows too.
        Panel(canvas, Rect(x, y + 24, 140, 52), Color(0.35f, 0.38f, 0.48f, 1));
        Panel(canvas, Rect(x + 2, y + 26, 136, 48), swatches[i].color);
        Label(canvas, Rect(x, y, 140, 22), swatches[i].name, 12, TextAnchor::MiddleLeft, kQuiet);
    }
    Frames(2);
}

}  // namespace

// The table is built on the first call and shared from then on, so the reference stays good.
// Asking for it builds no page; that happens when a page's function is called.
const std::vector<GalleryPage>& GalleryPages() {
    static const std::vector<GalleryPage> pages = {
        {"buttons", ButtonsPage},
        {"dropdown", DropdownPage},
        {"text_fields", TextFieldPage},
        {"scrollbars", ScrollbarsPage},
        {"filled_images", FilledImagesPage},
        {"tiled_images", TiledImagesPage},
        {"grids", GridPage},
        {"carousel_page", CarouselPage},
        {"world_and_camera", WorldPage},
        {"palette", PalettePage},
    };
    return pages;
}

// Undoes what a page may leave behind. ButtonsPage, for one, ends with two fingers still down, and
// without the empty touch list they would reach into the next page.
void ResetForGalleryPage() {
    Scene::LoadEmptyScene();
    Input::SetTouches({});
    for (int b = 0; b < 3; ++b) Input::ReleaseMouseButton(b);
    for (KeyCode k : {KeyCode::LeftShift, KeyCode::LeftControl})
        Input::ReleaseKey(k);
    // From here time moves only by the steps given to FrameDriver, not by the wall clock, so fades
    // and glides take the same number of frames on a slow machine.
    Time::UseManualClock();
    Screen::SetResolution(kGalleryWidth, kGalleryHeight);
    Screen::setPixelsPerPoint(1);
    // One frame on the empty scene lets the released input and the new screen size take effect
    // before a page builds on them.
    FrameDriver::Step(1.0f / 60);
    ForgetPictures();
}

}  // namespace Engine
