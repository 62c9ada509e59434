#pragma once
// Tells the screens when the device turned: checked at every physics step,
// announced at once and again at the end of that frame (after the layout
// that the turn caused has run).

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"

namespace Tavrix {

class ScreenManager : public Engine::Behaviour {
  public:
    enum class Orientation { PORTRAIT = 0, LANDSCAPE = 1 };
    using OrientationChangedEventHandler = Engine::Delegate<void(Orientation)>;

    // Width over height of common screens.
    static constexpr float RatioPortaitHD = 0.5625f;
    static constexpr float RatioPortaitTraditional = 0.75f;
    static constexpr float RatioLandscapeHD = 1.7777778f;
    static constexpr float RatioLandscapeTraditional = 1.3333334f;

    static void AddOrientationChanged(const OrientationChangedEventHandler& handler);
    static void RemoveOrientationChanged(const OrientationChangedEventHandler& handler);
    static void AddOrientationChangedFrameLate(const OrientationChangedEventHandler& handler);
    static void RemoveOrientationChangedFrameLate(const OrientationChangedEventHandler& handler);

    // LANDSCAPE when the screen is wider than high; a square one is PORTRAIT.
    static Orientation GetCurrentOrientation();
    // Screen width over height.
    static float Ratio();
    static void OnScreenOrientationChanged(Orientation orientation);

    Orientation orientation() const noexcept { return _orientation; }

    // Drops every listener (between tests).
    static void ClearListenersForTests();

  protected:
    void FixedUpdate() override;

  private:
    static Engine::Routine RaiseFrameLate(ScreenManager* self);

    Orientation _orientation = Orientation::PORTRAIT;
};

}  // namespace Tavrix
