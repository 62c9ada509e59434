/*
 * Drives a scroll view and an input field with simulated touches and typed text, then checks the
 * positions, events and focus that result. The fixture builds a scaled canvas with a raycaster and
 * an event system, and each test adds one control to it. Input is set first and takes effect when
 * a frame runs, so a gesture is a series of touches with a frame after each. Touches are in screen
 * pixels, content positions in reference units. The last test hands its characters straight to the
 * field instead.
 */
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

class Controls : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Screen::SetResolution(400, 800);
        SceneObject* root = SceneObject::Create("canvas");
        canvasRect = root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Width and height both give the factor 2 (400 / 200 and 800 / 400), so a finger move of
        // 200 pixels is 100 units of content.
        scaler->setReferenceResolution({200, 400});
        scaler->setMatchWidthOrHeight(1);  // 2 screen pixels per reference pixel
        events = SceneObject::Create("events")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases();
    }

    // A vertical view 200 x 400 (reference) filling the canvas, content 1000 high at the top.
    ScrollRect* MakeScrollView() {
        RectTransform* view = MakeRect("view", canvasRect, {0, 0});
        view->setAnchorMin({0, 0});
        view->setAnchorMax({1, 1});
        view->sceneObject()->AddComponent<Image>();
        auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
        // Anchored and pivoted at the view's top edge, so anchoredPosition.y is the distance
        // scrolled: 0 shows the top, and 1000 - 400 = 600 shows the bottom.
        RectTransform* content = MakeRect("content", view, {0, 1000});
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->setHorizontal(false);
        Canvas::ForceUpdateCanvases();
        return scroll;
    }
    // Moves the finger by the screen distance over a few frames, then lifts it.
    void Drag(Vector2 from, Vector2 by, int steps = 5) {
        // The finger id stays 1 through all the phases, which makes them one gesture, and each
        // phase gets a frame of its own.
        Input::SetTouches({Touch{1, from, {}, 0, 1, TouchPhase::Began}});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps i / steps from being an integer division, which would give 0 until
            // the last step. With the default 5 steps, a drag of 200 moves 40 pixels a frame.
            Input::SetTouches({Touch{
                1, from + by * (static_cast<float>(i) / steps), {}, 0, 1, TouchPhase::Moved}});
            Frame();
        }
        Input::SetTouches({Touch{1, from + by, {}, 0, 1, TouchPhase::Ended}});
        Frame();
    }

    RectTransform* canvasRect = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(Controls, ScrollViewDragGlidesWithInertiaAndComesToRest) {
    ScrollRect* scroll = MakeScrollView();
    std::vector<Vector2> changes;
    scroll->onValueChanged().Add([&](Vector2 p) { changes.push_back(p); });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Drag({200, 400}, {0, 200});  // 100 reference pixels up
    float released = scroll->content()->anchoredPosition().y;
    EXPECT_GT(released, 100);  // the finger's 100, and the glide of the release frame
    EXPECT_GT(scroll->velocity().y, 0);

    Frame();
    float after = scroll->content()->anchoredPosition().y;
    EXPECT_GT(after, released);  // it keeps moving after the release
    float speed = scroll->velocity().y;
    Frames(5);
    EXPECT_LT(scroll->velocity().y, speed);  // and slows down
    Frames(600);
    // Exact equality: the velocity has to be cut to zero in the end, as one that was merely small
    // would fail here.
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    float rest = scroll->content()->anchoredPosition().y;
    Frames(3);
    EXPECT_EQ(scroll->content()->anchoredPosition().y, rest);
    EXPECT_FALSE(changes.empty());
    // The position is 1 - y / 600, so a rest strictly between 0 and 1 means the glide stopped
    // before the end of the content.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0);

    // The ends of the content: 1 at the top, 0 at the bottom.
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 600, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(Controls, ElasticViewPulledPastItsEndSpringsBack) {
    ScrollRect* scroll = MakeScrollView();
    Input::SetTouches({Touch{1, {200, 400}, {}, 0, 1, TouchPhase::Began}});
    Frame();
    Input::SetTouches(
        {Touch{1, {200, 200}, {}, 0, 1, TouchPhase::Moved}});  // pull down past the top
    Frame();
    // The finger went 200 pixels down, 100 units, from a view already at its top, so the whole
    // move lies past the end.
    float pulled = scroll->content()->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);  // the rubber band gives less than the finger moved
    Input::SetTouches({Touch{1, {200, 200}, {}, 0, 1, TouchPhase::Ended}});
    Frame();
    Frames(120);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

    // Clamped: never past the end.
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    // A new finger id begins a second gesture. The result is read with the finger still down, so
    // the limit has to hold during the drag itself.
    Input::SetTouches({Touch{2, {200, 400}, {}, 0, 1, TouchPhase::Began}});
    Frame();
    Input::SetTouches({Touch{2, {200, 200}, {}, 0, 1, TouchPhase::Moved}});
    Frame();
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.01f);
}

TEST_F(Controls, InputFieldValidatesTypedCharactersAndEndsEditOnce) {
    RectTransform* r = MakeRect("field", canvasRect, {200, 40});
    r->sceneObject()->AddComponent<Image>();
    auto* field = r->sceneObject()->AddComponent<InputField>();
    RectTransform* label = MakeRect("label", r, {200, 40});
    auto* text = label->sceneObject()->AddComponent<Text>();
    // The label covers the whole field, so as a raycast target it would be hit before the field's
    // own image.
    text->setRaycastTarget(false);
    field->setTextComponent(text);
    field->setOnValidateInput([](const std::string&, int, char32_t c) -> char32_t {
        return c >= '0' && c <= '9' ? 0 : c;
    });
    std::vector<std::string> changes, ends;
    field->onValueChanged().Add([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit().Add([&](const std::string& s) { ends.push_back(s); });
    Canvas::ForceUpdateCanvases();

    // A tap on the field selects it and starts editing.
    Input::SetTouches({Touch{1, {200, 400}, {}, 0, 1, TouchPhase::Began}});
    Frame();
    Input::SetTouches({Touch{1, {200, 400}, {}, 0, 1, TouchPhase::Ended}});
    Frame();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), r->sceneObject());

    // One frame takes in all three characters. The change event comes once per accepted character
    // with the text so far, and the refused 1 raises none.
    Input::TypeText("a1b");
    Frame();
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(text->text(), "ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
    Input::TypeText("\n");
    Frame();
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(field->isFocused());
    // Losing the selection after submitting ends nothing more.
    events->SetSelectedGameObject(nullptr);
    Frame();
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Controls, InputFieldContentTypesAndLimits) {
    auto* field = MakeRect("field", canvasRect)->sceneObject()->AddComponent<InputField>();
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means none. In -1-2a3 the second minus is dropped because it isn't at the
    // start, and so is the letter, which leaves -123; in 1.2.3 the second point goes. A backspace
    // takes away the character before it, so the last case loses its b.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "hé 1!", "hé 1!"},
        {InputField::ContentType::IntegerNumber, 0, "-1-2a3", "-123"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
        {InputField::ContentType::Alphanumeric, 0, "a b_1", "ab1"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::Standard, 0, "ab\bc", "ac"},
    };
    for (const Case& c : cases) {
        field->setContentType(c.type);
        field->setCharacterLimit(c.limit);
        field->setText("");
        field->ActivateInputField();
        field->ProcessTyped(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        field->DeactivateInputField();
    }
    // The limit also cuts text set by code, not just typed characters.
    field->setCharacterLimit(2);
    field->setText("long");
    EXPECT_EQ(field->text(), "lo");
}

}  // namespace
