#pragma once
// The input state of the current frame: touches, mouse buttons and
// position, keys. The platform layer (or a test) scripts it; "went down" and
// "was released" flags hold from the moment they are scripted until the end
// of the frame in which they were seen, when the frame driver clears them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its tools read; Escape doubles as the device's back key.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Menu = 319,
};

// What the player touched last: the game shows the keys of that device.
enum class InputDevice : int { Keyboard = 0, Gamepad = 1 };

class FrameDriver;

class Input {
  public:
    Input() = delete;

    // Touches of this frame, in the order scripted.
    static int touchCount();
    // The touch at an index; outside 0..touchCount-1 raises ArgumentOutOfRangeException.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    static bool touchSupported();

    // Mouse buttons 0 (left), 1 (right), 2 (middle); other indices read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom left.
    static Vector3 mousePosition();
    // The wheel's turn this frame, in notches: y > 0 away from the player,
    // x > 0 to the right.
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The text typed this frame (UTF-8): "\b" for a backspace, "\n" for
    // return, as keyboards deliver them to text fields.
    static const std::string& inputString();
    static bool anyKey();
    static bool anyKeyDown();
    // The text an input method is composing and has not committed yet
    // (UTF-8); empty when none. Committed text arrives in inputString.
    static const std::string& compositionString();
    // Whether a text field is taking typed text: the platform layer turns
    // the input method on and off with it and puts the method's window at
    // compositionCursorPos (screen pixels from the bottom left).
    static bool imeActive();
    static void setImeActive(bool on);
    static Vector2 compositionCursorPos();
    static void setCompositionCursorPos(Vector2 position);

    // The keyboard (and mouse) or a gamepad, whichever was used last.
    static InputDevice lastInputDevice();
    // The text of the back key on the device used last: "Esc" on the
    // keyboard, the gamepad's own name for its back button ("B" unless
    // the platform layer says otherwise).
    static std::string backKeyLabel();

    // Scripting. Touches are replaced as a whole for the coming frame.
    static void SetTouches(std::vector<Touch> touches);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void SetMousePosition(Vector2 position);
    // Adds to this frame's wheel turn.
    static void ScrollMouse(Vector2 delta);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Text the keyboard typed; it adds to this frame's inputString.
    static void TypeText(std::string_view utf8);
    // A press and a release seen in the same frame.
    static void TapKey(KeyCode key);
    static void SetLastInputDevice(InputDevice device);
    // The back button's name on the gamepad in use; empty restores "B".
    static void SetGamepadBackKeyLabel(std::string label);
    // Replaces the composition (an input method's preedit text); empty ends it.
    static void SetCompositionString(std::string utf8);

    // Everything released and cleared.
    static void ResetForTests();

  private:
    friend class FrameDriver;
    // Called after the last phase of a frame: clears this frame's down/up
    // flags, drops ended touches and makes the rest stationary.
    static void EndFrame();
};

}  // namespace Engine
