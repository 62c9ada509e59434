#pragma once
// The look of an on/off switch in the privacy panels: a pill track, its
// "on" colouring over it and a round knob. SwitchSlider draws a value from
// 0 (off: knob at the start, the colouring invisible) to 1 (on: knob at
// the end, the colouring whole); the panels move it. The track lies in
// its own rect, so mirroring that rect (a right-to-left layout) mirrors
// the switch with its pointer coordinates.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"

namespace Charadix {

class SwitchSlider : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::RectTransform> track;
    Engine::Ref<Engine::RectTransform> knob;
    Engine::Ref<Engine::Image> onColouring;

    float value() const noexcept { return value_; }
    // Clamped to 0..1; moves the knob and fades the colouring at once.
    void setValue(float value);
    // The knob's x at each end, in the track's local space.
    float StartX() const;
    float EndX() const { return -StartX(); }

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    float value_ = 0;
};

// A switch drawn under `parent` (the track, its colouring and the knob);
// `size` is the track's.
struct SwitchParts {
    Engine::RectTransform* area = nullptr;  // the touch area around the track
    Engine::RectTransform* track = nullptr;
    Engine::Image* onColouring = nullptr;
    Engine::RectTransform* knob = nullptr;
};
SwitchParts MakeSwitch(Engine::Transform* parent, const char* name,
                       Engine::Vector2 size = Engine::Vector2(152, 80));

}  // namespace Charadix
