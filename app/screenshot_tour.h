#pragma once
// `charadix --headless --screenshot-tour DIR`: the screens and states a
// player meets, rendered headless into DIR as PNG files while the game runs
// its own flow and the tour plays the part of the players: the splash, the
// first-launch notice (wide at 1280x720, tall at 720x1280, wide at 200% for
// a hi-DPI display, and as a first launch in Arabic and in Hebrew shows
// it), the loading screen, the main menu (1280x720, 1920x1080 and
// 720x1280), over it each of the game's popups in English, Arabic and
// Hebrew, a deck box opened (wide and tall), then a round of that deck
// played from its play button: the instruction, the 3-2-1 countdown, a
// card, the "correct" and "pass" verdicts, the time up and the results;
// back in the menu the custom deck's details and its editor, the language
// card, and the menu and a round's card in Arabic, picked on the language
// card (which offers no Hebrew). The run uses a data folder of its own, so every
// tour is a first launch and the player's data stays as it was.
//
// Made once the game's scene is up; Update, called after every frame,
// takes the pictures as the flow reaches them; the run presses the
// notice's play once ReadyForPlay says the notice is taken.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/device_orientation.h"

namespace Engine {
class IMotionSource;
class RenderDevice;
}  // namespace Engine
namespace Tavrix {
class GameComponents;
}

namespace Charadix {
class SingleSceneApplicationFlow;
class UIDeckIcon;
}  // namespace Charadix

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
    // Why a picture could not be written, or a screen not reached; empty
    // while all went well.
    const std::string& failure() const noexcept { return failure_; }
    const std::vector<std::string>& written() const noexcept { return written_; }
    // The screens the game did not offer to picture, and why.
    const std::vector<std::string>& skipped() const noexcept { return skipped_; }

  private:
    // The screen as it stands, at width x height pixels (pixelsPerPoint for
    // a hi-DPI display), into folder/name.png; the screen's size is put back.
    void Take(const std::string& name, int width = kWidth, int height = kHeight,
              float pixelsPerPoint = 1);
    // Frames of a sixtieth of a second, for what moves in to settle.
    static void Settle(float seconds);
    // Frames of `frame` seconds until `reached`; false, and the failure set
    // to "`what` did not come", when it has not after `limit` seconds.
    bool SettleUntil(const std::function<bool()>& reached, float limit, const std::string& what,
                     float frame = 1.0f / 60.0f);
    // The first-launch notice as a launch in `language` builds it.
    void TakeNoticeIn(const std::string& language);
    void TakePopups();
    // A box of the menu at rest in its slot for which `fits` holds; null
    // when there is none, which is a failure when `required`, else a
    // screen skipped.
    UIDeckIcon* FindBox(const std::function<bool(const UIDeckIcon&)>& fits, const std::string& what,
                        bool required = true);
    // The box tapped and turned to its details.
    bool OpenBox(UIDeckIcon& box);
    // A deck box of the menu opened, wide and tall; the box stays open.
    UIDeckIcon* TakeDeckDetails();
    // The open box's play pressed and the round played to its results, the
    // pictures named with `suffix`; all of its states, or only its card.
    void TakeRound(UIDeckIcon& box, const std::string& suffix, bool everyState);
    // From the results back to the menu with the back key.
    void BackToMenu();
    void TakeEditor();
    // The language card, and in it `language` picked.
    void PickLanguage(const std::string& language, bool take);
    // The menu and a round's card in the selected language.
    void TakeLanguage(const std::string& language);
    // The round sub-state's name; empty outside a round.
    std::string RoundState() const;
    // The device held in a pose for the frames to come.
    static void Hold(Engine::DeviceOrientation pose);

    std::string folder_;
    Tavrix::GameComponents& registry_;
    SingleSceneApplicationFlow& flow_;
    std::unique_ptr<Engine::RenderDevice> device_;
    std::shared_ptr<Engine::IMotionSource> previousMotion_;
    bool splashTaken_ = false, noticeTaken_ = false, loadingTaken_ = false, done_ = false;
    // Frames in "mainMenu", and the one the menu showed in (0: not yet).
    int menuFrames_ = 0, menuShownAt_ = 0;
    std::string failure_;
    std::vector<std::string> written_, skipped_;
};

}  // namespace Charadix::App
