// The desktop's devices through a headless window: SDL events pushed into
// its queue reach the motion reader, the back key, the touches, the photo
// picker, and the window takes the model's requests.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device/device_info.h"
#include "engine/motion/attitude_pose.h"
#include "engine/os/photo_picker.h"
#include "engine/os/vibration.h"
#include "engine/sdl/desktop_motion.h"
#include "engine/sdl/window.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "tests/engine/motion/motion_reading.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Engine;
using P = DeviceOrientation;
using TestSupport::PoseReader;

namespace {

// One g in metres per second squared, the unit of SDL's accelerometer readings, so a pad at rest
// reads a vector of this length.
constexpr float kG = 9.80665f;

// Opens a headless 400 x 300 window for each test. A test pushes SDL events, lets the window pump
// them, steps an engine frame, and reads the outcome from the engine's static state. That state
// outlives the fixture, so TearDown resets it to keep one test's settings out of the next.
class DesktopDevicesTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Motion::ResetForTests();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 400;
        settings.height = 300;
        window = AppWindow::Open(settings);
        ASSERT_TRUE(window);
        // Events left over from opening the window would otherwise be handled by the test's first
        // pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        reader = PoseReader::Create();
    }
    void TearDown() override {
        window.reset();
        Motion::ResetForTests();
        PhotoPicker::ResetForTests();
        Vibration::ResetForTests();
        DeviceInfo::ResetForTests();
        Screen::ResetForTests();
        Application::ResetForTests();
        SceneFixture::TearDown();
    }

    // The source reads the window's events, so this can run only once SetUp has opened the window.
    // Tests that don't look at the pose leave it out.
    void UseMotion(MotionSettings::Mode mode) {
        motion = std::make_shared<DesktopMotion>(window->events(), mode);
        Motion::SetSource(motion);
        Motion::SetGyroEnabled(true);
    }
    // SDL copies the event into its queue, so a caller may change its own and push it again. A
    // result of 0 means an event filter dropped it, which fails here too. The assertion leaves
    // only Push: the calling test runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Only the keycode is filled in. Pushing an event doesn't change SDL's own keyboard or
    // modifier state, so a held key is known to the engine only through these events.
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }
    // The pad is named by its instance id, not its device index. At rest the reading points away
    // from the ground: flat on a desk, face up, it is +y.
    void Sensor(std::int32_t pad, Vector3 acceleration) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERSENSORUPDATE;
        e.csensor.which = pad;
        e.csensor.sensor = SDL_SENSOR_ACCEL;
        e.csensor.data[0] = acceleration.x;
        e.csensor.data[1] = acceleration.y;
        e.csensor.data[2] = acceleration.z;
        Push(e);
    }
    // One frame as the game runs it: the events, then the engine's frame.
    void Run(int frames = 1, float seconds = 1.0f / 60.0f) {
        // Pumping first lets the first frame see what was just pushed. The time is simulated, so
        // Run(20) is 20/60 of a second however fast the test runs.
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents();
            Frame(seconds);
        }
    }
    P Pose() const { return reader->pose; }

    std::unique_ptr<AppWindow> window;
    // Null until UseMotion; kept here as well as given to Motion so that tests can ask
    // usingGamepad().
    std::shared_ptr<DesktopMotion> motion;
    PoseReader* reader = nullptr;
};

// A game controller SDL makes up, without sensors of its own: the test
// pushes its sensor readings as the real ones arrive.
class VirtualPad {
  public:
    VirtualPad() {
        // SDL counts subsystem starts, so this one and the quit in the destructor balance without
        // ending the window's own use.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        // Six axes, every button and no hats, so the D-pad arrives as buttons. The result is a
        // device index, negative on failure; the id stays -1 then, which is what the tests assert
        // on first.
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) id_ = SDL_JoystickGetDeviceInstanceID(index_);
    }
    ~VirtualPad() {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    std::int32_t id() const { return id_; }
    // Clearing the index keeps the destructor from detaching a second time. The id stays, though
    // no device answers to it any more.
    void Unplug() {
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

  private:
    int index_ = -1;
    std::int32_t id_ = -1;
};

}  // namespace

TEST_F(DesktopDevicesTest, TheKeyboardTipsTheDeviceWhileDownIsHeld) {
    UseMotion(MotionSettings::Mode::Auto);
    Run();
    EXPECT_EQ(Pose(), P::LandscapeLeft);
    Key(SDLK_DOWN, true);
    Run();
    EXPECT_EQ(Pose(), P::FaceDown);
    Run(20);  // held: a third of a second, longer than the tilt filter waits
    EXPECT_EQ(Pose(), P::FaceDown);
    Key(SDLK_DOWN, false);
    Run();
    EXPECT_EQ(Pose(), P::LandscapeLeft);
    Key(SDLK_w, true);
    Run();
    EXPECT_EQ(Pose(), P::FaceUp);
    Key(SDLK_w, false);
    Run();
    EXPECT_EQ(Pose(), P::LandscapeLeft);

    // The wheel towards the player: correct for half a second.
    SDL_Event wheel{};
    // In SDL a negative y is a turn towards the user.
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    Push(wheel);
    Run();
    EXPECT_EQ(Pose(), P::FaceDown);
    // 40 frames are about 0.67 seconds, enough to outlast the wheel's half second.
    Run(40);
    EXPECT_EQ(Pose(), P::LandscapeLeft);
    EXPECT_EQ(Input::lastInputDevice(), InputDevice::Keyboard);
    EXPECT_EQ(Input::backKeyLabel(), "Esc");
}

TEST_F(DesktopDevicesTest, AGamepadsGravityGivesFaceUpAndFaceDown) {
    VirtualPad pad;
    ASSERT_GE(pad.id(), 0) << SDL_GetError();
    UseMotion(MotionSettings::Mode::Auto);
    Run();  // the pad is plugged in
    ASSERT_EQ(window->events().gamepads().size(), 1u);
    EXPECT_FALSE(motion->usingGamepad());

    // Lying face up on the desk: not yet held upright, so the keyboard plays.
    for (int i = 0; i < 30; ++i) {
        Sensor(pad.id(), {0, kG, 0});
        Run();
    }
    EXPECT_FALSE(motion->usingGamepad());
    EXPECT_EQ(Pose(), P::LandscapeLeft);

    // The order matters: the pad takes over only once held upright, so that hold comes first, and
    // the flat ones after it keep the pad in use. Tilts are split by sine and cosine: 30 degrees
    // forward gives y = -0.5 g and z = -0.866 g, which still counts as upright, while 70 degrees
    // back gives 0.94 g and -0.34 g, which is face up.
    const struct {
        Vector3 gravity;  // what the pad's accelerometer reads at rest
        P pose;
        const char* what;
    } holds[] = {
        {{0, 0, -kG}, P::LandscapeLeft, "upright, grips down"},
        {{0, -kG, 0}, P::FaceDown, "face to the floor"},
        {{0, -0.5f * kG, -0.866f * kG}, P::LandscapeLeft, "tipped forward 30 degrees"},
        {{0, kG, 0}, P::FaceUp, "face to the ceiling"},
        {{0, 0.94f * kG, -0.34f * kG}, P::FaceUp, "tipped back 70 degrees"},
        {{0, 0, -kG}, P::LandscapeLeft, "upright again"},
        {{kG, 0, 0}, P::Unknown, "stood on its end"},
    };
    for (const auto& h : holds) {
        // A full second of readings for each hold, so the pose has settled before it is checked.
        for (int i = 0; i < 60; ++i) {
            Sensor(pad.id(), h.gravity);
            Run();
        }
        EXPECT_TRUE(motion->usingGamepad()) << h.what;
        EXPECT_EQ(Pose(), h.pose) << h.what;
    }
    // A key still wins while it is held.
    Key(SDLK_s, true);
    Run();
    EXPECT_FALSE(motion->usingGamepad());
    EXPECT_EQ(Pose(), P::FaceDown);
    Key(SDLK_s, false);
    Run();
    // The pad was last stood on its end, yet it is in use again as soon as the key is up: it need
    // not be held upright a second time.
    EXPECT_TRUE(motion->usingGamepad());

    // Unplugged: the keyboard again, upright.
    pad.Unplug();
    Run(2);
    EXPECT_TRUE(window->events().gamepads().empty());
    EXPECT_FALSE(motion->usingGamepad());
    EXPECT_EQ(Pose(), P::LandscapeLeft);
}

TEST_F(DesktopDevicesTest, TheGamepadsButtonsAreTheBackKeyTheTiltAndTheMenuKeys) {
    VirtualPad pad;
    ASSERT_GE(pad.id(), 0) << SDL_GetError();
    // Even with motion left to the keyboard the pad's buttons count, because they reach the engine
    // as key presses.
    UseMotion(MotionSettings::Mode::Keyboard);
    Run();
    const struct {
        Uint8 button;
        KeyCode key;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
                   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
                   {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
                   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
                   {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
                   {SDL_CONTROLLER_BUTTON_X, KeyCode::Delete},
                   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::PageUp},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PageDown}};
    for (const auto& b : buttons) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = pad.id();
        e.cbutton.button = b.button;
        Push(e);
        window->PumpEvents();
        // Read between the pump and Frame(), since a key counts as pressed only during the frame
        // in which its event arrives.
        EXPECT_TRUE(Input::GetKeyDown(b.key));
        Frame();
        // The same event with only its type changed; pad and button stay as set above.
        e.type = SDL_CONTROLLERBUTTONUP;
        Push(e);
        window->PumpEvents();
        EXPECT_TRUE(Input::GetKeyUp(b.key));  // "released this frame": the back key's event
        Frame();
    }
    EXPECT_EQ(Input::lastInputDevice(), InputDevice::Gamepad);
    EXPECT_EQ(Input::backKeyLabel(), "B");

    // The D-pad tips the device as the arrow keys do.
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.which = pad.id();
    down.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    Push(down);
    Run();
    EXPECT_EQ(Pose(), P::FaceDown);
}

TEST_F(DesktopDevicesTest, WithMultiTouchOnTheMouseIsATouchAndCtrlAddsAMirror) {
    // Motion and button events overlay each other in SDL's union, so only the member that fits the
    // type may be filled. Coordinates are SDL's, with y running down from the top.
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    };
    Input::setMultiTouchEnabled(false);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Run();
    EXPECT_EQ(Input::touchCount(), 0);  // off: the mouse is only the mouse
    mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Run();

    Input::setMultiTouchEnabled(true);
    Key(SDLK_LCTRL, true);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // (100, 200) in pixels from the bottom
    // Pumped without a frame, so that the phase can be read before Frame() moves it on.
    window->PumpEvents();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(300, 100));  // through the centre (200, 150)
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    Frame();
    mouse(SDL_MOUSEMOTION, 120, 90);
    window->PumpEvents();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The mouse went from (100, 100) to (120, 90). Screen y runs upwards, so 10 less in SDL's y is
    // 10 more here, and the mirrored touch moves the opposite way.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 10));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(-20, -10));
    Frame();
    // Ctrl goes up before the button in the same pump, and the mirrored touch must still be
    // reported as ended rather than just vanish.
    Key(SDLK_LCTRL, false);
    mouse(SDL_MOUSEBUTTONUP, 120, 90);
    window->PumpEvents();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    // Ended touches are reported for one frame; the next one has none.
    Run();
    EXPECT_EQ(Input::touchCount(), 0);

    // Without Ctrl, one touch.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    window->PumpEvents();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // still the mouse as well
}

TEST_F(DesktopDevicesTest, ADroppedFileAnswersThePhotoPicker) {
    TestSupport::TempDir data, pictures;
    Application::SetPersistentDataPath(data.str());
    const std::string photo = pictures.str() + "/me.jpg";
    // The stream is a temporary, so the file is closed and complete on disk before it is dropped.
    std::ofstream(photo, std::ios::binary) << std::string("\xFF\xD8\xFF\xE1", 4) << "photo";
    PhotoPicker::SetChooser(PhotoPicker::Chooser::Drop);
    // A text that is no path, so an answer that never came can be told from an empty one.
    std::string answer = "none yet";
    PhotoPicker::PickImage("deckCover.png", [&](const std::string& path) { answer = path; });
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // The receiver of a drop event frees the name with SDL_free, so it must come from SDL's
    // allocator and not be the string's own buffer.
    drop.drop.file = SDL_strdup(photo.c_str());
    Push(drop);
    Run();
    // The picture is answered from the data folder under the name asked for, not from where it was
    // dropped.
    EXPECT_EQ(answer, data.str() + "/deckCover.png");
    EXPECT_TRUE(std::filesystem::exists(answer));
}

TEST_F(DesktopDevicesTest, TheWindowTakesTheModelsRequests) {
    // The requests are made before the pump, which is where the window collects them.
    Application::MoveToBack();
    Vibration::Vibrate();
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    DeviceInfo::setSimulatedNotch(40);
    Screen::SetResolution(400, 300);
    window->PumpEvents();
    // False and zero because the window has already taken them. The vibration's requestCount() is
    // a running total that taking does not lower.
    EXPECT_FALSE(Application::TakeMoveToBackRequest());
    EXPECT_EQ(Vibration::TakeRequests(), 0);
    EXPECT_EQ(Vibration::requestCount(), 1);
    // The notch comes off the top: 300 - 40 leaves 260, measured from the bottom.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 400, 260));
    EXPECT_EQ(DeviceInfo::safeArea(), Rect(0, 0, 400, 260));
    // A new screen size, the notch again.
    Screen::SetResolution(800, 600);
    window->PumpEvents();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 800, 560));
}

TEST(DesktopMotionChoiceTest, TheSettingsPickTheSource) {
    PlatformEvents events;
    // Imitates a settings lookup, with an empty text standing for a setting not given. The inner
    // lambda copies both strings because the outer one's parameters are gone by the time it is
    // called.
    auto lookup = [](std::string mode, std::string script) {
        return [=](std::string_view name) -> std::optional<std::string> {
            if (name == "motion" && !mode.empty()) return mode;
            if (name == "motion-script" && !script.empty()) return script;
            return std::nullopt;
        };
    };
    // Whatever can't be used falls back to Auto: a script with an unknown pose, a scripted mode
    // with no script, and a mode in the wrong case, since names are matched exactly.
    const struct {
        const char *mode, *script;
        MotionSettings::Mode chosen;
    } cases[] = {
        {"", "", MotionSettings::Mode::Auto},
        {"auto", "", MotionSettings::Mode::Auto},
        {"keyboard", "", MotionSettings::Mode::Keyboard},
        {"gamepad", "", MotionSettings::Mode::Gamepad},
        {"scripted", "FaceDown*3", MotionSettings::Mode::Scripted},
        {"scripted", "Sideways", MotionSettings::Mode::Auto},
        {"scripted", "", MotionSettings::Mode::Auto},
        {"Keyboard", "", MotionSettings::Mode::Auto},
    };
    for (const auto& c : cases) {
        const MotionSettings settings = MotionSettings::From(lookup(c.mode, c.script));
        EXPECT_EQ(settings.mode, c.chosen) << c.mode << " " << c.script;
        auto source = MakeDesktopMotion(events, settings);
        // Only the scripted source is told apart by type; for the other modes it is enough that
        // the source is not scripted.
        const bool scripted = dynamic_cast<ScriptedMotion*>(source.get()) != nullptr;
        EXPECT_EQ(scripted, c.chosen == MotionSettings::Mode::Scripted) << c.mode;
    }
}
