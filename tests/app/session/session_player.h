#pragma once
// The hands and eyes of a party at the game's window: what it does goes
// in only as input events through SDL's queue (Engine::InputInjector), and
// what it knows comes only from what the screen shows: the texts drawn and
// where, and the pixels of the last frame. It never calls into the game.
//
// A session is a list of steps run one after the other, one poll a frame;
// a step that does not get done within its time fails the session, which
// then closes the window as a player would.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/game_window.h"
#include "engine/math/rect.h"
#include "engine/media/image_io.h"
#include "engine/system/input.h"

namespace SessionTest {

// A text on screen, in the window's points from its top left.
struct Seen {
    std::string text;
    Engine::Rect rect;
    // As drawn: the text's colour, its alpha times its groups'.
    Engine::Color color;
    float centreX() const { return rect.x + rect.width / 2; }
    float centreY() const { return rect.y + rect.height / 2; }
};

// Every text the frame drew where a player can see it (on screen, not
// clipped away, not transparent), in draw order: the last is on top.
std::vector<Seen> ShownTexts();
// The rects of the pictures shown that are not drawn from the game's
// sprites (camera frames, videos, photos), in draw order.
std::vector<Engine::Rect> ShownPictures();
// The shown texts as one line, for a failure's message.
std::string Describe(const std::vector<Seen>& seen);

class SessionPlayer {
  public:
    // Screenshots of the steps that ask for one, and of a failure, go into
    // `pictures` (made when missing).
    explicit SessionPlayer(std::string pictures);

    // poll: true once the step is done; it runs once a frame.
    void Then(std::string what, std::function<bool(SessionPlayer&)> poll, double limitSeconds = 30);

    // What steps are made of.
    void WaitForText(const std::string& text, double limitSeconds = 30);
    void WaitForAnyText(const std::vector<std::string>& texts, double limitSeconds = 30);
    void WaitWhileText(const std::string& text, double limitSeconds = 30);
    void Wait(double seconds);
    // A left click on the centre of the text shown that reads so (the
    // highest on the screen when there are several).
    void Click(const std::string& text, double limitSeconds = 30);
    void ClickAt(std::string what, std::function<bool(const std::vector<Seen>&, float&, float&)> where,
                 double limitSeconds = 30);
    // A left press on the centre of the text shown that reads so, moved by
    // (dx, dy) points over `seconds`, then released there: a swipe.
    void Swipe(const std::string& text, float dx, float dy, double seconds = 0.5,
               double limitSeconds = 30);
    // Down, then up two frames later.
    void Tap(Engine::KeyCode key);
    void Hold(Engine::KeyCode key, double seconds);
    void Type(const std::string& text);
    void Picture(const std::string& name);
    // Runs `check` once; a false answer is a failure of the session that
    // does not stop it.
    void Check(std::string what, std::function<bool(SessionPlayer&, std::string& why)> check);
    void CloseWindow();

    // Called after every frame of the window.
    void Frame(Charadix::App::GameWindow& window);

    bool finished() const { return next_ >= steps_.size(); }
    // What the step under way is for; empty once finished.
    std::string currentStep() const { return finished() ? std::string() : steps_[next_].what; }
    const std::vector<std::string>& failures() const { return failures_; }
    // The steps done, with the seconds each took.
    const std::vector<std::string>& trail() const { return trail_; }

    // For polls and checks: this frame's texts, its pixels, the window.
    const std::vector<Seen>& seen() const { return seen_; }
    const Seen* Find(const std::string& text) const;
    Engine::PixelImage pixels() const;
    Charadix::App::GameWindow& window() const { return *window_; }
    // Frames since the step began.
    int stepFrames() const { return stepFrames_; }
    void SavePicture(const std::string& name) const;

  private:
    struct Step {
        std::string what;
        std::function<bool(SessionPlayer&)> poll;
        double limitSeconds;
    };
    void Fail(const std::string& why);

    std::string pictures_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int stepFrames_ = 0;
    std::chrono::steady_clock::time_point stepBegan_{};
    bool closing_ = false;
    std::vector<Seen> seen_;
    Charadix::App::GameWindow* window_ = nullptr;
    std::vector<std::string> failures_, trail_;
};

// Whether the text is all digits (and not empty).
bool IsDigits(const std::string& text);
// The round's clock as the screen shows it ("0:07"); -1 when none shows.
int SecondsLeft(const std::vector<Seen>& seen);
// The word on the card: the text that fills the card, once the countdown is over.
std::string CardWord(const std::vector<Seen>& seen);

// A start played in a process of its own (fork), as its report file tells
// the parent: the game's exit status, the content server's port, the
// steps taken and the failures seen.
struct StartReport {
    int exitStatus = -1;
    int port = 0;
    std::vector<std::string> failures, trail;
};
// In the child, once the game's run returned `rc`: the report. A session
// whose window closed before its last step fails, unless `endedAsAwaited`.
void WriteStartReport(const std::string& path, int rc, const SessionPlayer& player,
                      bool endedAsAwaited, int port = 0);
// In the parent: waits for the child and reads the report it left.
StartReport AwaitStartReport(int child, const std::string& path);
// The lines indented, one a line, for a failure's message.
std::string Joined(const std::vector<std::string>& lines);

}  // namespace SessionTest
