/*
 * Turns a queue of named polls into a scripted session at the game's window. The script methods
 * only append steps; Frame takes in the texts on screen and then polls the current step, so polls
 * and checks judge what that frame showed. State that must outlive one poll sits in a shared
 * object, and stepFrames() == 0 marks the poll that starts it afresh. Presses and releases go out
 * through the window's injector on separate frames. The functions at the end read the round's
 * clock and card from the texts, and carry the outcome from the child process to its parent
 * through a text file of prefixed lines.
 */
#include "tests/app/session/session_player.h"

#include <fstream>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/sdl/input_injection.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace SessionTest {

namespace {

Engine::Rect Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that only touch count as apart: spans 0..10 and 10..20 give x0 = x1 = 10. The empty
    // rect returned has no size, so the callers' one-pixel test drops it.
    if (x1 <= x0 || y1 <= y0) return Engine::Rect();
    return Engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \n\t");
    // Text of blanks alone ends here, so the substr below can rely on both searches finding a
    // character.
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \n\t") - begin + 1);
}

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// Walks the canvas layers in the order they were collected and keeps that order, which Find and
// CardWord rely on when they search from the back for the topmost text.
std::vector<Seen> ShownTexts() {
    std::vector<Engine::UIDetail::CanvasLayer> layers;
    Engine::UIDetail::CollectLayers(layers);
    const float width = float(Engine::Screen::width()), height = float(Engine::Screen::height());
    // A scale of zero or less would spoil the divisions below, so it falls back to one pixel per
    // point.
    const float ratio = Engine::Screen::pixelsPerPoint() > 0 ? Engine::Screen::pixelsPerPoint() : 1;
    const Engine::Rect screen(0, 0, width, height);
    std::vector<Seen> out;
    for (const auto& layer : layers) {
        for (const auto& entry : layer.graphics) {
            if (entry.hidden || entry.alpha < 0.05f) continue;
            const auto* text = dynamic_cast<const Engine::Text*>(entry.graphic);
            // The text's own alpha and its groups' multiply: 0.2 in a group at 0.2 gives 0.04,
            // which counts as not shown though neither does alone.
            if (!text || text->color().a * entry.alpha < 0.05f) continue;
            const std::string shown = Trimmed(text->text());
            if (shown.empty()) continue;
            Engine::Rect r = Engine::UIDetail::ScreenBounds(text->transform(), layer.projection);
            if (entry.clipped) r = Overlap(r, entry.clip);
            // Clip and screen are both applied while the rect is still in pixels, so a half-hidden
            // text keeps only its visible part and its centre is a point that can be clicked.
            r = Overlap(r, screen);
            if (r.width < 1 || r.height < 1) continue;
            // Pixels from the bottom left into points from the top left.
            Engine::Color color = text->color();
            color.a *= entry.alpha;
            // With a height of 1440 pixels, a ratio of 2 and a rect at y 1200 that is 100 high,
            // the top edge becomes (1440 - 1300) / 2 = 70 points from the top.
            out.push_back({shown,
                           Engine::Rect(r.x / ratio, (height - (r.y + r.height)) / ratio,
                                        r.width / ratio, r.height / ratio),
                           color});
        }
    }
    return out;
}

// Collects the layers anew on each call instead of using the frame's stored texts. The visibility
// tests and the conversion to points match those of ShownTexts, so the two kinds of rect can be
// compared directly.
std::vector<Engine::Rect> ShownPictures() {
    std::vector<Engine::UIDetail::CanvasLayer> layers;
    Engine::UIDetail::CollectLayers(layers);
    const float width = float(Engine::Screen::width()), height = float(Engine::Screen::height());
    const float ratio = Engine::Screen::pixelsPerPoint() > 0 ? Engine::Screen::pixelsPerPoint() : 1;
    std::vector<Engine::Rect> out;
    for (const auto& layer : layers) {
        for (const auto& entry : layer.graphics) {
            if (entry.hidden || entry.alpha < 0.05f) continue;
            const auto* picture = dynamic_cast<const Engine::RawImage*>(entry.graphic);
            if (!picture || !picture->texture() || picture->color().a * entry.alpha < 0.05f) continue;
            Engine::Rect r = Engine::UIDetail::ScreenBounds(picture->transform(), layer.projection);
            if (entry.clipped) r = Overlap(r, entry.clip);
            r = Overlap(r, Engine::Rect(0, 0, width, height));
            if (r.width < 1 || r.height < 1) continue;
            out.push_back(Engine::Rect(r.x / ratio, (height - (r.y + r.height)) / ratio,
                                       r.width / ratio, r.height / ratio));
        }
    }
    return out;
}

std::string Describe(const std::vector<Seen>& seen) {
    std::string out;
    for (const Seen& s : seen) {
        std::string line = s.text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        // Entries read like "Play @512,300 | Decks @40,80": the centre in points, cut to whole
        // numbers, which is also where a click would go.
        out += (out.empty() ? "" : " | ") + line + " @" + std::to_string(int(s.centreX())) + "," +
               std::to_string(int(s.centreY()));
    }
    return out;
}

SessionPlayer::SessionPlayer(std::string pictures) : pictures_(std::move(pictures)) {
    std::error_code ec;
    // With the error code passed, a folder that can't be made does not throw here.
    std::filesystem::create_directories(pictures_, ec);
}

// Nothing runs here; Frame polls the steps in the order they were added. A poll must not add steps
// itself: Frame holds a reference into steps_ during the poll, and growing the vector could
// invalidate it.
void SessionPlayer::Then(std::string what, std::function<bool(SessionPlayer&)> poll, double limit) {
    steps_.push_back({std::move(what), std::move(poll), limit});
}

void SessionPlayer::WaitForText(const std::string& text, double limit) {
    Then("wait for \"" + text + "\"", [text](SessionPlayer& p) { return p.Find(text) != nullptr; },
         limit);
}

void SessionPlayer::WaitForAnyText(const std::vector<std::string>& texts, double limit) {
    std::string all;
    for (const std::string& t : texts) all += (all.empty() ? "\"" : " or \"") + t + "\"";
    Then("wait for " + all,
         [texts](SessionPlayer& p) {
             // An empty list never matches, so such a step runs until its time limit.
             return std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& t) { return p.Find(t) != nullptr; });
         },
         limit);
}

// Done on the first poll if the text is not on screen at that moment. To wait for a text to come
// and go, put a WaitForText before it.
void SessionPlayer::WaitWhileText(const std::string& text, double limit) {
    Then("wait while \"" + text + "\" shows",
         [text](SessionPlayer& p) { return p.Find(text) == nullptr; }, limit);
}

void SessionPlayer::Wait(double seconds) {
    // Shared because the poll is copied into a std::function and must find the same start time on
    // every call.
    auto began = std::make_shared<std::chrono::steady_clock::time_point>();
    Then("wait " + std::to_string(seconds).substr(0, 4) + " s",
         [began, seconds](SessionPlayer& p) {
             // The time runs from the step's first poll, not from when the script queued it. The
             // step's limit is 30 seconds longer than the wait, so the wait itself can't time out
             // first.
             if (p.stepFrames() == 0) *began = std::chrono::steady_clock::now();
             return Since(*began) >= seconds;
         },
         seconds + 30);
}

// Works in two phases: `where` is asked each frame until it returns true and has set the point,
// then the button is pressed there and released on a later frame. The point is fixed at the press,
// so a target that moves afterwards does not shift the release.
void SessionPlayer::ClickAt(std::string what,
                            std::function<bool(const std::vector<Seen>&, float&, float&)> where,
                            double limit) {
    struct State {
        bool down = false;
        int downFrame = 0;
        float x = 0, y = 0;
    };
    auto state = std::make_shared<State>();
    Then("click " + what,
         [state, where](SessionPlayer& p) {
             Engine::InputInjector hands = p.window().injector();
             if (p.stepFrames() == 0) *state = State();
             if (!state->down) {
                 if (!where(p.seen(), state->x, state->y)) return false;
                 hands.MouseDown(state->x, state->y);
                 state->down = true;
                 state->downFrame = p.stepFrames();
                 return false;
             }
             // A press on step frame 5 is released on frame 7, so the window gets a frame between
             // the two events.
             if (p.stepFrames() - state->downFrame < 2) return false;
             hands.MouseUp(state->x, state->y);
             return true;
         },
         limit);
}

// Looks for the smallest y, as y grows downwards, and on a tie keeps the text drawn first. Find
// differs: it takes the last one drawn, wherever it is.
void SessionPlayer::Click(const std::string& text, double limit) {
    ClickAt("on \"" + text + "\"",
            [text](const std::vector<Seen>& seen, float& x, float& y) {
                const Seen* best = nullptr;
                for (const Seen& s : seen)
                    if (s.text == text && (!best || s.rect.y < best->rect.y)) best = &s;
                if (!best) return false;
                x = best->centreX();
                y = best->centreY();
                return true;
            },
            limit);
}

// Starts from the text that Find returns, the topmost drawn, and follows the clock rather than a
// count of frames, so the swipe takes the same time at any frame rate.
void SessionPlayer::Swipe(const std::string& text, float dx, float dy, double seconds, double limit) {
    struct State {
        bool down = false;
        float x = 0, y = 0;
        std::chrono::steady_clock::time_point began;
    };
    auto state = std::make_shared<State>();
    Then("swipe \"" + text + "\" by " + std::to_string(int(dx)) + "," + std::to_string(int(dy)),
         [state, text, dx, dy, seconds](SessionPlayer& p) {
             Engine::InputInjector hands = p.window().injector();
             if (p.stepFrames() == 0) *state = State();
             if (!state->down) {
                 const Seen* at = p.Find(text);
                 if (!at) return false;
                 state->x = at->centreX();
                 state->y = at->centreY();
                 hands.MouseDown(state->x, state->y);
                 state->down = true;
                 state->began = std::chrono::steady_clock::now();
                 return false;
             }
             // For dx = 200 over 0.5 s, a poll at 0.25 s has share 0.5 and moves to x + 100. The
             // cap at 1 makes a late frame end exactly at (dx, dy) instead of beyond it.
             const double share = std::min(1.0, Since(state->began) / seconds);
             const float x = state->x + dx * float(share), y = state->y + dy * float(share);
             hands.MouseMove(x, y);
             if (share < 1) return false;
             hands.MouseUp(x, y);
             return true;
         },
         limit);
}

void SessionPlayer::Tap(Engine::KeyCode key) {
    Then("tap key " + std::to_string(int(key)), [key](SessionPlayer& p) {
        Engine::InputInjector hands = p.window().injector();
        // Needs no state of its own: step frame 0 presses, frame 1 only waits and frame 2
        // releases.
        if (p.stepFrames() == 0) hands.KeyDown(key);
        if (p.stepFrames() < 2) return false;
        hands.KeyUp(key);
        return true;
    });
}

void SessionPlayer::Hold(Engine::KeyCode key, double seconds) {
    auto began = std::make_shared<std::chrono::steady_clock::time_point>();
    Then("hold key " + std::to_string(int(key)) + " for " + std::to_string(seconds).substr(0, 4) + " s",
         [key, seconds, began](SessionPlayer& p) {
             Engine::InputInjector hands = p.window().injector();
             if (p.stepFrames() == 0) {
                 *began = std::chrono::steady_clock::now();
                 hands.KeyDown(key);
             }
             // Both conditions must hold: with slow frames the time alone could be up by the
             // second poll, and the key would be released too soon after its press.
             if (Since(*began) < seconds || p.stepFrames() < 2) return false;
             hands.KeyUp(key);
             return true;
         },
         seconds + 30);
}

// Done as soon as the text is handed to the injector. A script that depends on its effect has to
// add a wait after it.
void SessionPlayer::Type(const std::string& text) {
    Then("type \"" + text + "\"", [text](SessionPlayer& p) {
        p.window().injector().TypeText(text);
        return true;
    });
}

void SessionPlayer::Picture(const std::string& name) {
    Then("picture " + name, [name](SessionPlayer& p) {
        p.SavePicture(name);
        return true;
    });
}

void SessionPlayer::Check(std::string what,
                          std::function<bool(SessionPlayer&, std::string& why)> check) {
    Then("check " + what, [what, check](SessionPlayer& p) {
        std::string why;
        // `why` is read only on a false answer, so a check may fill it in before it knows the
        // outcome. The step counts as done either way, and the session goes on.
        if (!check(p, why))
            p.failures_.push_back(what + ": " + why + "\n  the screen shows: " + Describe(p.seen()));
        return true;
    });
}

// Belongs at the end of a script: steps still queued when the window goes are left undone, and
// WriteStartReport then reports a failure unless that end was awaited.
void SessionPlayer::CloseWindow() {
    Then("close the window", [](SessionPlayer& p) {
        p.window().injector().CloseWindow();
        return true;
    });
}

// Matches the whole trimmed text, not a part of it. The pointer leads into seen_, which the next
// Frame replaces, so it must not be kept from one poll to another.
const Seen* SessionPlayer::Find(const std::string& text) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->text == text) return &*it;
    return nullptr;
}

// Needs a window, so it may be called only once the first Frame has set it.
Engine::PixelImage SessionPlayer::pixels() const {
    return window_->Pixels();
}

void SessionPlayer::SavePicture(const std::string& name) const {
    Engine::ImageFiles::WritePng(pictures_ + "/" + name + ".png", window_->Pixels());
    // And what it shows as text, for reading the picture without eyes.
    if (FILE* f = std::fopen((pictures_ + "/" + name + ".txt").c_str(), "w")) {
        for (const Seen& s : seen_)
            std::fprintf(f, "%s\t%d,%d %dx%d\n", s.text.c_str(), int(s.rect.x), int(s.rect.y),
                         int(s.rect.width), int(s.rect.height));
        std::fclose(f);
    }
}

// The message and the picture are taken before the window is asked to close, while the screen
// still shows the failure. Moving next_ to the end makes finished() true, so WriteStartReport does
// not add a second failure for the early close.
void SessionPlayer::Fail(const std::string& why) {
    failures_.push_back(why + "\n  the screen shows: " + Describe(seen_));
    SavePicture("failure");
    next_ = steps_.size();
    closing_ = true;
    window_->injector().CloseWindow();
}

void SessionPlayer::Frame(Charadix::App::GameWindow& window) {
    // Set before any poll runs, since polls reach the injector and the pixels through it.
    window_ = &window;
    // Also guards the index below: once finished, next_ equals the number of steps.
    if (closing_ || finished()) return;
    seen_ = ShownTexts();
    if (stepFrames_ == 0) stepBegan_ = std::chrono::steady_clock::now();
    Step& step = steps_[next_];
    const bool done = step.poll(*this);
    if (done) {
        trail_.push_back(step.what + " (" + std::to_string(Since(stepBegan_)).substr(0, 5) + " s)");
        // The next step gets its first poll on the following frame, with fresh texts, so at most
        // one step is completed per frame.
        ++next_;
        stepFrames_ = 0;
        return;
    }
    // Counted after the poll, so a step's first poll sees 0 and its second sees 1.
    ++stepFrames_;
    // Checked only after a poll that was not done: a step that succeeds late still passes.
    if (Since(stepBegan_) > step.limitSeconds)
        Fail("step " + std::to_string(next_ + 1) + " (" + step.what + ") not done within " +
             std::to_string(int(step.limitSeconds)) + " s");
}

bool IsDigits(const std::string& text) {
    // The test for empty is needed because an empty string has no non-digit either. Signs and
    // spaces fail, so "-1" is not digits.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The round's clock as the screen shows it ("0:07"); -1 when none shows.
int SecondsLeft(const std::vector<Seen>& seen) {
    // The first text shaped like d:dd wins: "1:05" gives 1 * 60 + 5 = 65. The digits are checked
    // before they are converted, so std::stoi has a number to read.
    for (const Seen& s : seen)
        if (s.text.size() == 4 && s.text[1] == ':' && IsDigits(s.text.substr(0, 1)) &&
            IsDigits(s.text.substr(2)))
            return (s.text[0] - '0') * 60 + std::stoi(s.text.substr(2));
    return -1;
}

// The word on the card: the text that fills the card, once the countdown is over.
std::string CardWord(const std::vector<Seen>& seen) {
    // No clock on screen means that no card is in play, so large texts shown then are not taken
    // for a word.
    if (SecondsLeft(seen) < 0) return {};
    // Searched from the top down, so a verdict lying over a word hides it. The size limits, in
    // points, leave out smaller labels, and texts of digits alone are skipped.
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
        if (it->rect.width > 600 && it->rect.height > 300 && !IsDigits(it->text)) {
            // The card's verdict flashes on it between two words.
            if (it->text == "Correct!" || it->text == "Pass") return {};
            return it->text;
        }
    return {};
}

void WriteStartReport(const std::string& path, int rc, const SessionPlayer& player,
                      bool endedAsAwaited, int port) {
    std::ofstream report(path);
    report << "exit " << rc << "\n";
    report << "port " << port << "\n";
    for (const std::string& step : player.trail()) report << "step " << step << "\n";
    for (std::string failure : player.failures()) {
        // The report holds one record a line, while a failure's message has line breaks of its
        // own. They travel as '\r', and AwaitStartReport turns them back.
        std::replace(failure.begin(), failure.end(), '\n', '\r');
        report << "fail " << failure << "\n";
    }
    if (!player.finished() && !endedAsAwaited)
        report << "fail the window closed before the session's end\n";
}

StartReport AwaitStartReport(int child, const std::string& path) {
    StartReport out;
    int status = 0;
    // A negative child, from a fork that failed, must be caught before the call: waitpid(-1) would
    // wait for any child process.
    if (child < 0 || waitpid(child, &status, 0) != child) {
        out.failures.push_back("the game's process could not be run");
        return out;
    }
    // After a signal the report is not read, since it may be missing or cut short.
    if (!WIFEXITED(status)) {
        out.failures.push_back("the game's process ended by signal " + std::to_string(WTERMSIG(status)));
        return out;
    }
    std::ifstream report(path);
    std::string line;
    // Each prefix is five characters long, hence substr(5): "port 8080" gives 8080. The exit
    // status kept is the game's own from the report, not that of the process.
    while (std::getline(report, line)) {
        if (line.rfind("exit ", 0) == 0) out.exitStatus = std::stoi(line.substr(5));
        if (line.rfind("port ", 0) == 0) out.port = std::stoi(line.substr(5));
        if (line.rfind("step ", 0) == 0) out.trail.push_back(line.substr(5));
        if (line.rfind("fail ", 0) == 0) {
            std::string failure = line.substr(5);
            std::replace(failure.begin(), failure.end(), '\r', '\n');
            out.failures.push_back(failure);
        }
    }
    // It is still at its initial -1 when the file is missing or has no "exit" line.
    if (out.exitStatus < 0) out.failures.push_back("the game's process left no report");
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    // Only the first line of an entry is indented here; the second line of a failure brings its
    // own two spaces.
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

}  // namespace SessionTest
