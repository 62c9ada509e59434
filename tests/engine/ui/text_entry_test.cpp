// Editing in a text field: caret, selection, editing keys, the end of an
// edit, an input method's composition and the caret's drawing. The text
// metrics are the fixed-advance ones: at size 20 every letter is 10 wide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

class TextEntry : public UITest::UIFixture {
  public:  // the table's cases act on the fixture
    void SetUp() override {
        UIFixture::SetUp();
        TextMetrics::ResetForTests();
        ends.clear();
        submits.clear();
        Screen::SetResolution(400, 400);
        canvas = MakeRect("canvas");
        canvas->sceneObject()->AddComponent<Canvas>();
        canvas->sceneObject()->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("events")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases();  // the canvas placed before its children are
        other = PlaceImage("other", canvas, {0, 0, 400, 100});
        field = MakeField(canvas, {0, 200, 300, 40});
        Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        Input::ResetForTests();
        UIFixture::TearDown();
    }

    // A field at the rect with its text (left-aligned, size 20) and placeholder.
    InputField* MakeField(Transform* parent, Rect r) {
        RectTransform* box = PlaceImage("field", parent, r);
        auto* f = box->sceneObject()->AddComponent<InputField>();
        RectTransform* label = MakeRect("label", box, r.size());
        label->setAnchorMin({0, 0});
        label->setAnchorMax({0, 0});
        label->setPivot({0, 0});
        label->setPosition(Vector3(r.x, r.y, 0));
        text = label->sceneObject()->AddComponent<Text>();
        text->setFontSize(20);
        text->setAlignment(TextAnchor::MiddleLeft);
        text->setRaycastTarget(false);
        f->setTextComponent(text);
        RectTransform* hint = MakeRect("hint", box, r.size());
        placeholder = hint->sceneObject()->AddComponent<Text>();
        placeholder->setText("Name");
        placeholder->setRaycastTarget(false);
        f->setPlaceholder(placeholder);
        f->onEndEdit().Add([this](const std::string& s) { ends.push_back(s); });
        f->onSubmit().Add([this](const std::string& s) { submits.push_back(s); });
        return f;
    }
    void Tap(Vector2 p) {
        Input::SetMousePosition(p);
        Input::PressMouseButton(0);
        Frame();
        Input::ReleaseMouseButton(0);
        Frame();
    }
    void Key(KeyCode k, bool shift = false, bool control = false) {
        if (shift) Input::PressKey(KeyCode::LeftShift);
        if (control) Input::PressKey(KeyCode::LeftControl);
        Input::TapKey(k);
        Frame();
        if (shift) Input::ReleaseKey(KeyCode::LeftShift);
        if (control) Input::ReleaseKey(KeyCode::LeftControl);
    }
    void Type(const std::string& s) {
        Input::TypeText(s);
        Frame();
    }

    RectTransform* canvas = nullptr;
    RectTransform* other = nullptr;
    EventSystem* events = nullptr;
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ends, submits;
};

TEST_F(TextEntry, TypingMovesTheCaretAndShiftArrowsSelect) {
    field->setText("old");
    Tap({150, 220});
    ASSERT_TRUE(field->isFocused());
    // Activation selects all; typing replaces the selection.
    EXPECT_EQ(field->selectedText(), "old");
    Type("hello");
    EXPECT_EQ(field->text(), "hello");
    EXPECT_EQ(field->caretPosition(), 5);

    struct Step {
        const char* what;
        KeyCode key;
        bool shift, control;
        int caret, anchor;
        const char* selected;
    };
    const Step steps[] = {
        {"shift+left", KeyCode::LeftArrow, true, false, 4, 5, "o"},
        {"shift+left again", KeyCode::LeftArrow, true, false, 3, 5, "lo"},
        {"left collapses to the start", KeyCode::LeftArrow, false, false, 3, 3, ""},
        {"shift+home", KeyCode::Home, true, false, 0, 3, "hel"},
        {"shift+right shrinks it", KeyCode::RightArrow, true, false, 1, 3, "el"},
        {"end", KeyCode::End, false, false, 5, 5, ""},
        {"control+A", KeyCode::A, false, true, 5, 0, "hello"},
    };
    for (const Step& s : steps) {
        Key(s.key, s.shift, s.control);
        EXPECT_EQ(field->caretPosition(), s.caret) << s.what;
        EXPECT_EQ(field->selectionAnchorPosition(), s.anchor) << s.what;
        EXPECT_EQ(field->selectedText(), s.selected) << s.what;
    }
    // Selected text is drawn behind a highlight, one rect from its first letter to its last.
    Key(KeyCode::Home);
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow, true);
    Key(KeyCode::RightArrow, true);
    InputField::CaretShapes shapes = field->Shapes();
    ASSERT_EQ(shapes.selection.size(), 1u);
    Rect local = text->rectTransform()->rect();
    EXPECT_FLOAT_EQ(shapes.selection[0].xMin(), local.xMin() + 10);
    EXPECT_FLOAT_EQ(shapes.selection[0].xMax(), local.xMin() + 30);
    EXPECT_FALSE(shapes.caretShown);  // no caret over a selection

    // Typing over the selection, then the deleting keys.
    Type("EL");
    EXPECT_EQ(field->text(), "hELlo");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "hElo");
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "hEo");
    Key(KeyCode::LeftArrow, false, true);  // by words: to the start
    EXPECT_EQ(field->caretPosition(), 0);
    // The caret is drawn at its place, as tall as the line.
    shapes = field->Shapes();
    EXPECT_TRUE(shapes.caretShown);
    EXPECT_NEAR((shapes.caret.xMin() + shapes.caret.xMax()) / 2, local.xMin(), 1e-4f);
    EXPECT_FLOAT_EQ(shapes.caret.height, 20);
}

TEST_F(TextEntry, AHeldKeyRepeatsAndTheCaretBlinks) {
    field->setText("abcdefghij");
    field->setFocusSelectsAll(false);
    // A click puts the caret where it points: between the fifth and sixth letters.
    Tap({52, 220});
    EXPECT_EQ(field->caretPosition(), 5);
    Input::PressKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "abcdfghij");
    Frames(29);  // under the half second before repeating
    EXPECT_EQ(field->text(), "abcdfghij");
    Frames(9);  // then one every twentieth of a second
    EXPECT_LT(field->text().size(), 9u);
    EXPECT_GT(field->text().size(), 5u);
    Input::ReleaseKey(KeyCode::Backspace);
    Frame();
    std::size_t left = field->text().size();
    Frames(40);
    EXPECT_EQ(field->text().size(), left);
    // 0.85 blinks a second: shown for the first 0.59 s after the last edit, then hidden.
    Type("x");
    EXPECT_TRUE(field->Shapes().caretShown);
    Frames(40);
    EXPECT_FALSE(field->Shapes().caretShown);
    Frames(40);
    EXPECT_TRUE(field->Shapes().caretShown);
}

TEST_F(TextEntry, AnEditEndsOnceOnReturnOnFocusLossAndOnEscape) {
    struct Case {
        const char* what;
        void (*end)(TextEntry&);
        const char* kept;
        std::size_t submits;
    };
    const Case cases[] = {
        {"return", [](TextEntry& t) { t.Key(KeyCode::Return); }, "newer", 1},
        {"keypad enter", [](TextEntry& t) { t.Key(KeyCode::KeypadEnter); }, "newer", 1},
        {"a press elsewhere", [](TextEntry& t) { t.Tap({200, 50}); }, "newer", 0},
        {"the selection taken away", [](TextEntry& t) { t.events->SetSelectedGameObject(nullptr); },
         "newer", 0},
        {"escape restores the text", [](TextEntry& t) { t.Key(KeyCode::Escape); }, "old", 0},
        {"the field disabled", [](TextEntry& t) { t.field->setEnabled(false); }, "newer", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        field->setText("old");
        Tap({150, 220});
        Type("newer");
        c.end(*this);
        Frame();
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(ends, std::vector<std::string>{c.kept});
        EXPECT_EQ(submits.size(), c.submits);
        EXPECT_FALSE(Input::imeActive());
    }
    // A multi-line field that keeps newlines takes return as a line break.
    field->setLineType(InputField::LineType::MultiLineNewline);
    field->setEnabled(true);
    field->setText("");
    ends.clear();
    Tap({150, 220});
    Type("a");
    Key(KeyCode::Return);
    Type("b");
    EXPECT_EQ(field->text(), "a\nb");
    EXPECT_TRUE(ends.empty());
}

TEST_F(TextEntry, AnInputMethodsCompositionShowsAtTheCaretUntilCommitted) {
    field->setFocusSelectsAll(false);
    Tap({150, 220});
    EXPECT_TRUE(Input::imeActive());
    EXPECT_TRUE(placeholder->isActiveAndEnabled());
    Type("ab");
    Key(KeyCode::LeftArrow);
    Input::SetCompositionString("にほ");
    Frame();
    // Shown between a and b, underlined, not yet part of the text.
    EXPECT_EQ(text->text(), "aにほb");
    EXPECT_EQ(field->text(), "ab");
    InputField::CaretShapes shapes = field->Shapes();
    ASSERT_EQ(shapes.composition.size(), 1u);
    Rect local = text->rectTransform()->rect();
    EXPECT_FLOAT_EQ(shapes.composition[0].xMin(), local.xMin() + 10);
    EXPECT_FLOAT_EQ(shapes.composition[0].xMax(), local.xMin() + 30);
    // The input method's window goes by the caret, after the composition (screen pixels).
    EXPECT_NEAR(Input::compositionCursorPos().x, 30, 1.5f);
    // Committed: the composition ends and its result is typed.
    Input::SetCompositionString({});
    Input::TypeText("日本");
    Frame();
    EXPECT_EQ(field->text(), "a日本b");
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_TRUE(field->Shapes().composition.empty());
    // A composition alone hides the placeholder of an empty field.
    field->setText("");
    Input::SetCompositionString("k");
    Frame();
    EXPECT_FALSE(placeholder->isActiveAndEnabled());
}

TEST_F(TextEntry, ADragOnAFieldNotBeingEditedScrollsTheViewAroundIt) {
    RectTransform* view = PlaceImage("view", canvas, {0, 100, 400, 300});
    RectTransform* content = MakeRect("content", view, {400, 900});
    content->setAnchorMin({0, 1});
    content->setAnchorMax({0, 1});
    content->setPivot({0, 1});
    content->setAnchoredPosition({0, 0});
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setInertia(false);
    InputField* inner = MakeField(content, {0, 300, 300, 40});
    Frame();
    Input::SetMousePosition({100, 320});
    Input::PressMouseButton(0);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Input::SetMousePosition({100, 320.f + 10 * static_cast<float>(i)});
        Frame();
    }
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 50, 0.5f);
    EXPECT_FALSE(inner->isFocused());
    // A tap without a drag starts editing.
    Tap({100, 370});
    EXPECT_TRUE(inner->isFocused());
}

}  // namespace
