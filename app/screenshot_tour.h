#pragma once
// `charadix --headless --screenshot-tour DIR`: the screens a player meets
// on the way into the game, rendered headless into DIR as PNG files while
// the game runs its own flow: the splash, the first-launch notice (wide at
// 1280x720, tall at 720x1280, and wide at 200% for a hi-DPI display), the
// loading screen, the main menu (1280x720, 1920x1080 and 720x1280), over
// it each of the game's popups in English, Arabic and Hebrew, and a deck
// box opened (wide and tall). The run uses a data folder of its own, so
// every tour is a first launch and the player's data stays as it was.
//
// Made once the game's scene is up; Update, called after every frame,
// takes the pictures as the flow reaches them; the run presses the
// notice's play once ReadyForPlay says the notice is taken.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RenderDevice;
}
namespace Tavrix {
class GameComponents;
}

namespace Charadix {
class SingleSceneApplicationFlow;
}

namespace Charadix::App {

class ScreenshotTour {
  public:
    static constexpr int kWidth = 1280, kHeight = 720;

    ScreenshotTour(std::string folder, Tavrix::GameComponents& registry,
                   SingleSceneApplicationFlow& flow);
    ~ScreenshotTour();
    ScreenshotTour(const ScreenshotTour&) = delete;
    ScreenshotTour& operator=(const ScreenshotTour&) = delete;

    void Update();
    bool ReadyForPlay() const noexcept { return noticeTaken_; }
    bool done() const noexcept { return done_; }
    // Why a picture could not be written; empty while all went well.
    const std::string& failure() const noexcept { return failure_; }
    const std::vector<std::string>& written() const noexcept { return written_; }

  private:
    // The screen as it stands, at width x height pixels (pixelsPerPoint for
    // a hi-DPI display), into folder/name.png; the screen's size is put back.
    void Take(const std::string& name, int width = kWidth, int height = kHeight,
              float pixelsPerPoint = 1);
    // Frames of a sixtieth of a second, for what moves in to settle.
    static void Settle(float seconds);
    void TakePopups();
    // A deck box of the menu opened, wide and tall.
    void TakeDeckDetails();

    std::string folder_;
    Tavrix::GameComponents& registry_;
    SingleSceneApplicationFlow& flow_;
    std::unique_ptr<Engine::RenderDevice> device_;
    bool splashTaken_ = false, noticeTaken_ = false, loadingTaken_ = false, done_ = false;
    // Frames in "mainMenu", and the one the menu showed in (0: not yet).
    int menuFrames_ = 0, menuShownAt_ = 0;
    std::string failure_;
    std::vector<std::string> written_;
};

}  // namespace Charadix::App
