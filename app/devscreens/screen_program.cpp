/*
 * Turns a program's arguments into ScreenOptions, then runs a screen with them, either into a PNG
 * or in a window. RunScreen doesn't check sizes or step lengths again, so its options should come
 * from TakeScreenOptions. Both ways of running call build() once and then tell a StepRunner how
 * many seconds have gone by: counted frames for a PNG, the real clock for a window. Exit codes are
 * 0 for success, 1 for a run that failed and 2 for bad usage.
 */
#include "app/devscreens/screen_program.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/graphics/scene_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sdl/render_device.h"
#include "engine/sdl/window.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace Charadix::DevScreens {

namespace {

constexpr int kMaxSide = 8192;
constexpr float kMaxSeconds = 600;
// 0.1 has no exact float value, so frame counts and times can land slightly off; the 1e-4 terms in
// RunScreen absorb that.
constexpr float kHeadlessFrame = 0.1f;

// from_chars stops at the first character it can't use and still reports success, so the check of
// `end` is what refuses "640px". A number too large for int is reported through `ec`.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || text[0] == '+' ||
        value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

bool EndsWithPng(std::string_view path) {
    // There must be a name in front of the extension: ".png" and "out/.png" are refused, "a.png"
    // is taken.
    if (path.size() < 5 || path[path.size() - 5] == '/') return false;
    std::string ext(path.substr(path.size() - 4));
    // tolower is undefined for most negative values, which a plain char may hold for bytes above
    // 127, hence the cast.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// A window needs a display.
bool NoDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    // A variable set to an empty string counts as unset.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

// A name without an object, or an object without a Button, is only reported: the steps after it
// still run and the exit code doesn't change.
void Press(const std::string& program, const std::string& name) {
    Engine::SceneObject* object = Engine::SceneObject::Find(name);
    auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    if (button)
        button->Press();
    else
        std::fprintf(stderr, "%s: no button named '%s' to press\n", program.c_str(), name.c_str());
}

// Runs the steps as time passes: each call, the steps due once `elapsed`
// seconds have gone since the first frame.
class StepRunner {
  public:
    StepRunner(std::string program, std::vector<ScreenOptions::Step> steps)
        : program_(std::move(program)), steps_(std::move(steps)) {}
    bool done() const { return next_ >= steps_.size(); }
    // One call may finish several steps. With steps of 0.5 s, a press and 0.25 s, Advance(0.6)
    // ends the first span, presses the button, then returns because the next span is due at 0.75.
    void Advance(float elapsed) {
        while (next_ < steps_.size()) {
            const ScreenOptions::Step& step = steps_[next_];
            if (step.press.empty()) {
                if (elapsed < due_ + step.seconds) return;
                // Adds the span's own length, not the time of the call, so a late frame doesn't
                // push back the steps after it.
                due_ += step.seconds;
            } else {
                Press(program_, step.press);
            }
            ++next_;
        }
    }
    float total() const {
        float sum = 0;
        for (const auto& step : steps_) sum += step.seconds;
        return sum;
    }

  private:
    std::string program_;
    std::vector<ScreenOptions::Step> steps_;
    std::size_t next_ = 0;
    float due_ = 0;
};

}  // namespace

// Written as !(value >= 0) because from_chars accepts "nan", and a comparison with NaN is false;
// value < 0 would let it through. Infinity fails the upper limit.
std::optional<float> ParseSeconds(std::string_view text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(value >= 0) ||
        value > kMaxSeconds)
        return std::nullopt;
    return value;
}

// `args` is replaced only at the very end, so after a failure it still holds everything it came
// with. Unknown arguments are passed through in their order for the caller to judge. A repeated
// --size or --screenshot overrides the earlier one, while --press and --seconds add up.
std::optional<ScreenOptions> TakeScreenOptions(std::vector<std::string>& args, std::string* error) {
    ScreenOptions out;
    std::vector<std::string> rest;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool valued = arg == "--screenshot" || arg == "--size" || arg == "--press" ||
                            arg == "--seconds";
        if (!valued) {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        // The next argument is taken whatever it looks like: "--press --size" presses an object
        // named "--size".
        const std::string& value = args[++i];
        if (arg == "--screenshot") {
            if (!EndsWithPng(value))
                return fail("--screenshot writes PNG only: the file name must end in .png, not '" +
                            value + "'");
            out.screenshot = value;
        } else if (arg == "--size") {
            // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
            // for the height, which ParseSide refuses.
            auto x = value.find('x');
            auto w = x == std::string::npos ? std::nullopt : ParseSide(std::string_view(value).substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseSide(std::string_view(value).substr(x + 1));
            if (!w || !h)
                return fail("--size wants WIDTHxHEIGHT with each side 1 to 8192, not '" + value + "'");
            out.width = *w;
            out.height = *h;
            out.sizeGiven = true;
        } else if (arg == "--press") {
            // An empty name can't be stored, since an empty `press` marks a step as a span.
            if (value.empty()) return fail("--press needs a button's object name");
            out.steps.push_back({0, value});
        } else {
            auto seconds = ParseSeconds(value);
            if (!seconds) return fail("--seconds wants 0 to 600 seconds, not '" + value + "'");
            out.steps.push_back({*seconds, {}});
        }
    }
    args = std::move(rest);
    return out;
}

int UsageError(const std::string& program, const std::string& message, const char* usage) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), message.c_str(), usage);
    return 2;
}

int RunScreen(const std::string& program, const std::string& title, const ScreenOptions& options,
              const std::function<void()>& build) {
    Engine::ShapingTextMetrics::Install();
    if (!options.screenshot.empty()) {
        Engine::Screen::SetResolution(options.width, options.height);
        auto device = Engine::RenderDevice::CreateHeadless(options.width, options.height);
        if (!device) return 1;
        Engine::Time::UseManualClock();
        build();
        Engine::FrameDriver::Step(kHeadlessFrame);
        // The default span goes into a copy because the options are const; 1 s makes 10 frames
        // after the first.
        std::vector<ScreenOptions::Step> steps = options.steps;
        if (steps.empty()) steps.push_back({1, {}});
        // A total of 0.25 s makes 2.5 frames, rounded up to 3. Taking off 1e-4 keeps a quotient
        // just above a whole number from costing one more frame.
        StepRunner runner(program, steps);
        // Whole frames: a span ends on the frame that reaches it.
        const int frames = static_cast<int>(std::ceil(runner.total() / kHeadlessFrame - 1e-4f));
        // Presses ahead of the first span happen here. With presses alone the total is 0 and the
        // loop below runs no frame.
        runner.Advance(0);
        for (int i = 1; i <= frames; ++i) {
            Engine::FrameDriver::Step(kHeadlessFrame);
            // The time is computed from i instead of summed, so rounding errors don't pile up; the
            // added 1e-4 ends a span on its frame when the product falls a hair short.
            runner.Advance(float(i) * kHeadlessFrame + 1e-4f);
        }
        // The last Advance may press a button with no frame after it, so the canvases are updated
        // once more before the draw list is built.
        Engine::Canvas::ForceUpdateCanvases();
        device->ServeCaptures();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::SceneRenderer::BuildDrawList(list);
        device->Draw(list);
        if (!device->SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "%s: could not write %s\n", program.c_str(), options.screenshot.c_str());
            return 1;
        }
        std::printf("%s\n", options.screenshot.c_str());
        return 0;
    }
    if (NoDisplay()) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset, or "
                     "SDL_VIDEODRIVER is offscreen or dummy).\nUse --screenshot FILE.png to render "
                     "the screen into a PNG file instead.\n",
                     program.c_str());
        return 1;
    }
    Engine::WindowSettings settings;
    settings.title = title;
    // Without --size the options hold the screenshot's default size, so sizeGiven decides whether
    // they apply to a window.
    settings.width = options.sizeGiven ? options.width : 1200;
    settings.height = options.sizeGiven ? options.height : 800;
    auto window = Engine::AppWindow::Open(settings);
    if (!window) return 1;
    build();
    StepRunner runner(program, options.steps);
    // Read after build(), so the time spent building doesn't count towards the first span.
    const float start = Engine::Time::realtimeSinceStartup();
    Engine::DrawList list;
    window->Run([&](Engine::RenderDevice& device) {
        // Finishing the steps doesn't close the window; it stays until Run returns.
        if (!runner.done()) runner.Advance(Engine::Time::realtimeSinceStartup() - start);
        Engine::SceneRenderer::BuildDrawList(list);
        device.Draw(list);
    });
    return 0;
}

}  // namespace Charadix::DevScreens
