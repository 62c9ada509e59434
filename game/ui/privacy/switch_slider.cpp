/*
 * Draws the switch and places it from a number: MakeSwitch builds the layered graphics, and
 * SwitchSlider turns a value into a knob position and a tint. MakeSwitch adds no SwitchSlider
 * itself; its caller connects the returned parts to whatever drives them.
 */
#include "game/ui/privacy/switch_slider.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/ui/look/build.h"

namespace Charadix {

void SwitchSlider::setValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (Engine::RectTransform* k = knob.get()) {
        // With the default 152 by 80 track the ends are -36 and 36, so a value of 0.25 gives -36 +
        // 72 * 0.25 = -18. The knob's own y is kept.
        const float x = StartX() + (EndX() - StartX()) * value_;
        k->setAnchoredPosition(Engine::Vector2(x, k->anchoredPosition().y));
    }
    if (Engine::Image* on = onColouring.get()) {
        Engine::Color c = on->color();
        c.a = value_;
        on->setColor(c);
    }
}

float SwitchSlider::StartX() const {
    const Engine::RectTransform* t = track.get();
    // Without a track both ends are 0, so every value leaves the knob in the middle.
    if (!t) return 0;
    const Engine::Vector2 size = t->sizeDelta();
    // Half the height stays free, so the knob's centre stops at the centre of the pill's round
    // end: -(152 / 2 - 80 / 2) = -36.
    return -(size.x / 2 - size.y / 2);
}

void SwitchSlider::RemapReferences(const Engine::CloneMap& map) {
    track = map.Remap(track);
    knob = map.Remap(knob);
    onColouring = map.Remap(onColouring);
}

SwitchParts MakeSwitch(Engine::Transform* parent, const char* name, Engine::Vector2 size) {
    using namespace Look;
    SwitchParts parts;
    // A touch area a little larger than the track, clear but hit by pointers.
    parts.area = Node(parent, name, size + Engine::Vector2(Space::s, Space::s));
    auto* hit = parts.area->sceneObject()->AddComponent<Engine::Image>();
    hit->setColor(Engine::Color(0, 0, 0, 0));
    hit->setRaycastTarget(true);
    // The parts are made in drawing order: track, colouring, rim, then the knob with its shadow
    // beneath its face.
    Engine::Image* track = ShapeGraphic(parts.area, "Track", Shape::Pill(size.y), Palette::paperShade, size);
    parts.track = track->rectTransform();
    parts.onColouring = ShapeGraphic(parts.track, "On", Shape::Pill(size.y), Palette::cardCorrect, size);
    Engine::Image* outline = ShapeGraphic(parts.track, "Rim", Shape::Outline(size.y / 2, 3),
                                          Palette::inkMuted, size);
    outline->setColor(Engine::Color(Palette::inkMuted.r, Palette::inkMuted.g, Palette::inkMuted.b, 0.35f));
    const float knobSize = size.y - 2 * Space::xxs;
    parts.knob = Node(parts.track, "Knob", Engine::Vector2(knobSize, knobSize));
    const Shape shadow = Shape::Shadow(knobSize / 2, 8);
    Engine::Color shade = Palette::shadow;
    // Larger than the knob by the shadow's reach on every side, which leaves room for the soft
    // edge, and set 3 units lower than the face.
    ShapeGraphic(parts.knob, "Shadow", shadow, shade,
                 Engine::Vector2(knobSize + 2 * shadow.shadowReach(), knobSize + 2 * shadow.shadowReach()))
        ->rectTransform()
        ->setAnchoredPosition(Engine::Vector2(0, -3));
    ShapeGraphic(parts.knob, "Face", Shape::Disc(knobSize), Palette::snow,
                 Engine::Vector2(knobSize, knobSize));
    return parts;
}

}  // namespace Charadix
