// A text field driven through the headless window by SDL's own events:
// clicks, typed text, shift and the arrows, return, an input method's
// composition and commit, and a click elsewhere. The window stands for one
// on a display at 200%: SDL reports points, the UI works in pixels.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sdl/window.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

class WindowTextEntry : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TextMetrics::ResetForTests();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 400;
        settings.height = 300;
        settings.headlessPixelsPerPoint = 2;
        window = AppWindow::Open(settings);
        ASSERT_TRUE(window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SceneObject* root = SceneObject::Create("canvas");
        canvas = root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        root->AddComponent<CanvasScaler>();  // constant pixel size: the window's 2 pixels a point
        SceneObject::Create("events")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases();
        // In canvas units (half the pixels): a field at (20, 100) .. (180, 120).
        RectTransform* box = Place("field", {20, 100, 160, 20});
        box->sceneObject()->AddComponent<Image>();
        field = box->sceneObject()->AddComponent<InputField>();
        RectTransform* label = Place("label", {20, 100, 160, 20});
        label->SetParent(box, true);
        text = label->sceneObject()->AddComponent<Text>();
        text->setFontSize(10);  // 5 units, 10 pixels, a letter
        text->setAlignment(TextAnchor::MiddleLeft);
        text->setRaycastTarget(false);
        field->setTextComponent(text);
        field->setFocusSelectsAll(false);
        field->onEndEdit().Add([this](const std::string& s) { ends.push_back(s); });
        field->onSubmit().Add([this](const std::string& s) { submits.push_back(s); });
        Place("elsewhere", {0, 0, 200, 40})->sceneObject()->AddComponent<Image>();
        Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        window.reset();
        Input::ResetForTests();
        TextMetrics::ResetForTests();
        Screen::ResetForTests();
        SceneFixture::TearDown();
    }

    RectTransform* Place(const std::string& name, Rect r) {
        auto* t = SceneObject::Create(name)->AddComponent<RectTransform>();
        t->SetParent(canvas, false);
        t->setAnchorMin({0, 0});
        t->setAnchorMax({0, 0});
        t->setPivot({0, 0});
        t->setSizeDelta(r.size());
        t->setAnchoredPosition(r.position());
        return t;
    }
    // One frame: SDL's queue into the engine, then the engine's frame.
    void Pump() {
        ASSERT_TRUE(window->PumpEvents());
        FrameDriver::Step(1.0f / 60);
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // A click at a point of the window (points from its top left).
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
        Pump();
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
        Pump();
    }
    void Keys(std::initializer_list<SDL_Keycode> held, SDL_Keycode key) {
        SDL_Event e{};
        for (SDL_Keycode k : held) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            Push(e);
        }
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        Pump();
        e.type = SDL_KEYUP;
        Push(e);
        for (SDL_Keycode k : held) {
            e.key.keysym.sym = k;
            Push(e);
        }
        Pump();
    }
    void Typed(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        Push(e);
        Pump();
    }
    void Composing(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        SDL_strlcpy(e.edit.text, utf8, sizeof(e.edit.text));
        Push(e);
        Pump();
    }

    std::unique_ptr<AppWindow> window;
    RectTransform* canvas = nullptr;
    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> ends, submits;
};

TEST_F(WindowTextEntry, TypingSelectingCompositionReturnAndFocusLossThroughSdlEvents) {
    // The window's points are half its pixels, and the UI has the pixels.
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_FLOAT_EQ(Screen::pixelsPerPoint(), 2);
    // The field's middle: canvas (100, 110) is pixels (200, 220), points (100, 40) from the top.
    Click(100, 40);
    ASSERT_TRUE(field->isFocused());
    // The window turns SDL's text input (and an input method) on when it next reads events.
    Pump();
    EXPECT_TRUE(SDL_IsTextInputActive());

    Typed("hello");
    EXPECT_EQ(field->text(), "hello");
    Keys({SDLK_LSHIFT}, SDLK_LEFT);
    Keys({SDLK_LSHIFT}, SDLK_LEFT);
    EXPECT_EQ(field->selectedText(), "lo");
    Typed("p");
    EXPECT_EQ(field->text(), "help");
    Keys({}, SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "hel");

    // An input method composes, then commits.
    Composing("に");
    EXPECT_EQ(text->text(), "helに");
    EXPECT_EQ(field->text(), "hel");
    Typed("日");
    EXPECT_EQ(field->text(), "hel日");
    EXPECT_EQ(text->text(), "hel日");

    // Return ends the edit once, with the submit.
    Keys({}, SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submits, std::vector<std::string>{"hel日"});
    EXPECT_EQ(ends, std::vector<std::string>{"hel日"});
    Pump();
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Again, and this time a click elsewhere ends it.
    Click(100, 40);
    ASSERT_TRUE(field->isFocused());
    Pump();
    Typed("!");
    Click(50, 140);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "hel日!");
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(submits.size(), 1u);
}

}  // namespace
