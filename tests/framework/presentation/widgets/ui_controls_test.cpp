/*
 * Drives interactive widgets the way a player would, with touches, clicks and typed characters,
 * and checks what comes out: scrolling, click counts, accepted text and opened addresses. The base
 * fixture sets up a canvas, a raycaster and an event system; further fixtures add an input field
 * with its filter, or a text with links. Drags travel the whole way from simulated touches through
 * the event system, while clicks and some filter checks call the handler directly. Input, the text
 * metrics and the list of opened addresses are shared between tests, so the fixtures reset them.
 */
#include "framework/presentation/widgets/ui_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_metrics.h"
#include "tests/framework/presentation/presentation_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Tavrix;
using Engine::Vector2;
using Engine::Vector3;

// Counts the drag calls an ancestor of a scroll view hears.
class DragRecorder : public Engine::Behaviour,
                     public Engine::IInitializePotentialDragHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
  public:
    int potential = 0, begin = 0, drag = 0, end = 0;
    void OnInitializePotentialDrag(Engine::PointerEventData&) override { ++potential; }
    void OnBeginDrag(Engine::PointerEventData&) override { ++begin; }
    void OnDrag(Engine::PointerEventData&) override { ++drag; }
    void OnEndDrag(Engine::PointerEventData&) override { ++end; }
};

class UIControls : public PresentationTest::PresentationFixture {
  protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // Set before the canvas is made and laid out, so that the layout works with this size.
        Engine::Screen::SetResolution(400, 800);
        Engine::SceneObject* root = Engine::SceneObject::Create("canvas");
        canvasRect = root->AddComponent<Engine::RectTransform>();
        canvas = root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::GraphicRaycaster>();
        Engine::SceneObject::Create("events")->AddComponent<Engine::EventSystem>();
        // Lays the canvas out now, as the tests may need its size before a frame has run.
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        // Input is global state, so touches left by one test would show up in the next.
        Engine::Input::ResetForTests();
        PresentationFixture::TearDown();
    }
    // Fills the parent: the anchors span it and the zero size delta adds nothing.
    static Engine::RectTransform* Stretch(Engine::RectTransform* r) {
        r->setAnchorMin({0, 0});
        r->setAnchorMax({1, 1});
        r->setSizeDelta({0, 0});
        return r;
    }
    // Moves the finger by the screen distance over a few frames, then lifts it.
    void Drag(Vector2 from, Vector2 by, int steps = 5) {
        using Engine::Input;
        using Engine::Touch;
        using Engine::TouchPhase;
        // Each phase gets a frame of its own, so the event system sees the press, the moves and
        // the lift in turn.
        Input::SetTouches({Touch{1, from, {}, 0, 1, TouchPhase::Began}});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // Positions are measured from the start, not added up: for (200, 20) in 5 steps the
            // first is (40, 4) away and the last is exactly at the end. The cast prevents an
            // integer division, which would give 0 until the last step.
            Input::SetTouches({Touch{
                1, from + by * (static_cast<float>(i) / steps), {}, 0, 1, TouchPhase::Moved}});
            Frame();
        }
        Input::SetTouches({Touch{1, from + by, {}, 0, 1, TouchPhase::Ended}});
        Frame();
    }

    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(UIControls, ADragAlongTheLockedAxisGoesToEveryAncestor) {
    auto* top = canvasRect->sceneObject()->AddComponent<DragRecorder>();
    Engine::RectTransform* holder = Stretch(MakeRect("holder", canvasRect));
    auto* middle = holder->sceneObject()->AddComponent<DragRecorder>();
    Engine::RectTransform* view = Stretch(MakeRect("view", holder));
    // The raycaster needs a graphic to hit, and the Image gives the view one.
    view->sceneObject()->AddComponent<Engine::Image>();
    auto* scroll = view->sceneObject()->AddComponent<ScrollRectExtension>();
    // Pinned to the view's top edge and 2000 high on a screen of 800, so it has room to move. Its
    // anchored y is 0 at the top and grows as the content is pulled up.
    Engine::RectTransform* content = MakeRect("content", view, {0, 2000});
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    scroll->setContent(content);
    // Makes x the locked axis, so the first drag, 200 across against 20 up, belongs to the
    // ancestors.
    scroll->setHorizontal(false);
    // Without inertia the content stops when the finger lifts, so the position checks do not
    // depend on later frames.
    scroll->setInertia(false);
    Engine::Canvas::ForceUpdateCanvases();

    Drag({200, 400}, {200, 20});  // mostly sideways
    // Both ancestors hear the whole drag, not just the nearer one. The drag count has just a lower
    // bound, since the number of moves reported depends on when the drag is recognised.
    for (DragRecorder* r : {top, middle}) {
        EXPECT_EQ(r->potential, 1);
        EXPECT_EQ(r->begin, 1);
        EXPECT_GE(r->drag, 1);
        EXPECT_EQ(r->end, 1);
    }
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    // The flag is dropped by the end of the drag, so it cannot carry over into the next one.
    EXPECT_FALSE(scroll->routeToParent);

    // The next drag decides afresh: upwards, the view scrolls itself.
    const int dragsBefore = top->drag;
    Drag({200, 400}, {10, 200});
    // The potential drag call comes before a direction is known, so the ancestors hear it for this
    // drag too. Begin, drag and end stay at the counts of the first drag.
    EXPECT_EQ(top->potential, 2);
    EXPECT_EQ(top->begin, 1);
    EXPECT_EQ(top->drag, dragsBefore);
    EXPECT_EQ(top->end, 1);
    EXPECT_GT(content->anchoredPosition().y, 0);
}

TEST_F(UIControls, ASecuredButtonIgnoresClicksUntilItsPauseIsOver) {
    auto* button = Engine::SceneObject::Create("button")->AddComponent<MultiClickSecuredButton>();
    int clicks = 0;
    button->onClick().AddListener([&clicks] { ++clicks; });
    Engine::PointerEventData click;
    click.button = Engine::PointerEventData::InputButton::Left;
    struct Step {
        double advance;
        int expected;
    };
    // Real time 10.0, 10.5, 11.0 and 11.9 seconds.
    const Step steps[] = {{10.0, 1}, {0.5, 1}, {0.5, 2}, {0.9, 2}};
    // The pause runs from the last accepted click: 10.5 is ignored, and 11.0 counts as it is 1.0
    // after 10.0. Had the ignored click restarted the pause, 11.0 would come just 0.5 after it.
    // 11.9 is 0.9 after 11.0 and still too early.
    for (const Step& s : steps) {
        Engine::Time::AdvanceManualClock(s.advance);
        button->OnPointerClick(click);
        EXPECT_EQ(clicks, s.expected) << Engine::Time::realtimeSinceStartup();
    }
    // An ignored click leaves the stored time alone, so this is 11.0 and not 11.9.
    EXPECT_FLOAT_EQ(button->lastPointerClickTime, 11.0f);
}

// Character filter.

struct FilterSettings {
    // The cases below fill these fields by position, so {"", "", false, false, true} turns on
    // trim. Moving or inserting a field could change what the rows mean and still compile.
    const char* blackMask = "";
    const char* whiteMask = "";
    bool newLines = false, nonPrintable = false, trim = false, ascii = false;
};

class InputFilter : public UIControls {
  protected:
    // Builds the object inactive, so that the filter finds its InputField and its settings when
    // activation starts it. Each call points field at the newest object.
    InputFieldFilter* MakeFilter(const FilterSettings& s) {
        Engine::SceneObject* o = Engine::SceneObject::Create("field");
        o->SetActive(false);
        o->AddComponent<Engine::RectTransform>();
        field = o->AddComponent<Engine::InputField>();
        // An integer field refuses letters by itself, so letters that get through show that the
        // filter has replaced this check.
        field->setContentType(Engine::InputField::ContentType::IntegerNumber);
        auto* filter = o->AddComponent<InputFieldFilter>();
        filter->blackMask = s.blackMask;
        filter->whiteMask = s.whiteMask;
        filter->filterNewLineAndCarriageReturn = s.newLines;
        filter->filterNonPrintable = s.nonPrintable;
        filter->trimWhiteChars = s.trim;
        filter->onlyASCII = s.ascii;
        o->SetActive(true);
        return filter;
    }
    Engine::InputField* field = nullptr;
};

TEST_F(InputFilter, RejectsWhatItsSettingsExclude) {
    struct Case {
        FilterSettings settings;
        const char* text;
        int index;
        char32_t added, expected;
    };
    // The handler answers with the character to insert, or 0 to drop it. The index is where the
    // character would go, and trim looks at the one before it: after "a " at index 2 a space is
    // dropped but a b is taken. White space at index 0 is dropped as well. 0x01 and 0x7f count as
    // non-printable, a space does not.
    const Case cases[] = {
        {{"xyz"}, "", 0, U'x', 0},
        {{"xyz"}, "", 0, U'a', U'a'},
        {{"", "0123456789"}, "12", 2, U'5', U'5'},
        {{"", "0123456789"}, "12", 2, U'a', 0},
        {{"5", "0123456789"}, "", 0, U'5', 0},  // the black mask wins
        {{"", "", true}, "a", 1, U'\n', 0},
        {{"", "", true}, "a", 1, U'\r', 0},
        {{"", "", true}, "a", 1, U'\t', U'\t'},
        {{"", "", false, true}, "a", 1, U'\x01', 0},
        {{"", "", false, true}, "a", 1, U'\x7f', 0},
        {{"", "", false, true}, "a", 1, U' ', U' '},
        {{"", "", false, false, true}, "", 0, U' ', 0},
        {{"", "", false, false, true}, "a", 1, U' ', U' '},
        {{"", "", false, false, true}, "a ", 2, U' ', 0},
        {{"", "", false, false, true}, "a\n", 2, U'\t', 0},
        {{"", "", false, false, true}, "a ", 2, U'b', U'b'},
        // Indexes count UTF-16 units: the space follows a letter outside the BMP.
        {{"", "", false, false, true}, "\xF0\x9F\x98\x80", 2, U' ', U' '},
        {{"", "", false, false, false, true}, "", 0, U'\u00e9', 0},
        {{"", "", false, false, false, true}, "", 0, U'e', U'e'},
        {{}, "", 0, U'\u00e9', U'\u00e9'},
    };
    for (const Case& c : cases) {
        InputFieldFilter* filter = MakeFilter(c.settings);
        // Called directly, so a row can choose any text and index without typing its way there.
        EXPECT_EQ(filter->HandleOnValidateInput(c.text, c.index, c.added), c.expected)
            << "added " << static_cast<int>(c.added) << " after '" << c.text << "'";
    }
}

TEST_F(InputFilter, TypingGoesThroughTheFilterInsteadOfTheFieldsOwnCheck) {
    FilterSettings s;
    s.whiteMask = "ab ";
    s.trim = true;
    MakeFilter(s);
    EXPECT_EQ(field->contentType(), Engine::InputField::ContentType::Custom);
    // Both leading spaces are dropped, a and one space stay, the second space is dropped, b stays,
    // c is outside the mask, and the last space and b stay.
    for (char32_t c : std::u32string(U"  a  bc b")) field->Append(c);
    EXPECT_EQ(field->text(), "a b b");
}

TEST_F(InputFilter, TypingAfterTheFilterWasDestroyedReachesTheFieldUnfiltered) {
    FilterSettings s;
    s.whiteMask = "ab";
    InputFieldFilter* filter = MakeFilter(s);
    // Shows that the filter is in force before it is destroyed, as x is not in the mask.
    field->Append(U'x');
    EXPECT_EQ(field->text(), "");
    Engine::Object::Destroy(filter);
    Frame();  // the filter's memory goes at the end of this frame
    for (char32_t c : std::u32string(U"xa")) field->Append(c);
    // Both letters arrive, so neither the mask nor the integer check applies any more, and typing
    // does not depend on the destroyed filter.
    EXPECT_EQ(field->text(), "xa");
}

TEST_F(InputFilter, WithoutAFieldItLogsAndFiltersNothing) {
    TestSupport::LogCapture logs;
    Engine::SceneObject* o = Engine::SceneObject::Create("lonely");
    // The object is active, so the component starts inside AddComponent and its error is there at
    // once.
    auto* filter = o->AddComponent<InputFieldFilter>();
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "inputField is null in lonely"), 1u);
    EXPECT_TRUE(filter->blackSet.empty());
}

// Link text.

std::vector<std::string>& OpenedUrls() {
    // Held in a static because RecordUrl is a plain function with no object to keep state in. The
    // list lives for the whole run, so it has to be cleared before a test reads it.
    static std::vector<std::string> urls;
    return urls;
}
void RecordUrl(const std::string& url) {
    OpenedUrls().push_back(url);
}

class LinkText : public UIControls {
  protected:
    void SetUp() override {
        UIControls::SetUp();
        Engine::TextMetrics::ResetForTests();  // the positions below count on them
        OpenedUrls().clear();
        // Clicks are recorded instead of being passed to the system's browser.
        Engine::Application::SetUrlOpener(&RecordUrl);
    }
    // "Alpha" covers x 0..35 of the text, "Beta" 70..98, "Gamma" 105..140
    // (7 units a character at size 14), all on the top line 14 high.
    UILinkText* MakeLinkText(Engine::Transform* parent) {
        rect = MakeRect("links", parent, {400, 50});
        rect->sceneObject()->SetActive(false);
        auto* text = rect->sceneObject()->AddComponent<Engine::Text>();
        text->setText("<link=a>Alpha</link> and <link=b>Beta</link> <link=c>Gamma</link>");
        auto* link = rect->sceneObject()->AddComponent<UILinkText>();
        link->urls = {"alpha.example/a", "beta.example/b"};
        rect->sceneObject()->SetActive(true);
        return link;
    }
    // The local point x units into the text's top line.
    Vector3 OnLine(float x) const { return Vector3(-200 + x, 25 - 7, 0); }

    Engine::RectTransform* rect = nullptr;
};

TEST_F(LinkText, AClickOnALinkOpensItsAddress) {
    UILinkText* link = MakeLinkText(canvasRect);
    Engine::Canvas::ForceUpdateCanvases();
    // Without a camera, world and screen positions agree here, so the point from TransformPoint
    // goes into the click as it is.
    EXPECT_EQ(link->canvasCamera.get(), nullptr);
    struct Case {
        float x;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {10, {"https://alpha.example/a"}},
        {80, {"https://beta.example/b"}},
        {50, {}},   // between the links
        {120, {}},  // the third link has no address
    };
    for (const Case& c : cases) {
        // Emptied for each case, so an address opened earlier cannot pass for this one's.
        OpenedUrls().clear();
        Engine::PointerEventData click;
        const Vector3 screen = rect->TransformPoint(OnLine(c.x));
        click.position = Vector2(screen.x, screen.y);
        link->OnPointerClick(click);
        EXPECT_EQ(OpenedUrls(), c.opened) << c.x;
    }
}

TEST_F(LinkText, AWorldSpaceCanvasIsReadThroughItsCamera) {
    Engine::SceneObject* camObject = Engine::SceneObject::Create("camera");
    auto* cam = camObject->AddComponent<Engine::Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(4);
    camObject->transform()->setPosition(Vector3(0, 0, -10));

    Engine::SceneObject* worldCanvas = Engine::SceneObject::Create("world canvas");
    auto* worldRect = worldCanvas->AddComponent<Engine::RectTransform>();
    worldRect->setSizeDelta({400, 800});
    // At this scale the 400 by 800 canvas measures 4 by 8 world units, which is what a camera of
    // orthographic size 4 shows on a 400 by 800 screen.
    worldRect->setLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    auto* c = worldCanvas->AddComponent<Engine::Canvas>();
    c->setRenderMode(Engine::RenderMode::WorldSpace);
    c->setWorldCamera(cam);
    // Made after the canvas has its camera, since the link text has looked the camera up by the
    // time it is active.
    UILinkText* link = MakeLinkText(worldRect);
    EXPECT_EQ(link->canvasCamera.get(), cam);

    // The click is given in screen pixels, so the widget has to go back through the camera to find
    // that it lies at 80, inside "Beta".
    const Vector3 screen = cam->WorldToScreenPoint(rect->TransformPoint(OnLine(80)));
    Engine::PointerEventData click;
    click.position = Vector2(screen.x, screen.y);
    link->OnPointerClick(click);
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://beta.example/b"});
}

}  // namespace
