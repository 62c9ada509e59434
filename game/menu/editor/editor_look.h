#pragma once
// Pieces the custom-deck editor and the cover panel share in the game's
// look: placing, rounded plates, slide tweens and the hint lines (an icon
// and a caption; a key's chip and what it does). A piece built for a
// right-to-left language is mirrored: its start is on the right.

#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tweens/tween_base.h"
#include "game/ui/look/look.h"

namespace Charadix::EditorLook {

// The language a screen is built in, and which way it reads.
struct Reading {
    std::string language = "en";
    bool rightToLeft = false;
    explicit Reading(std::string code);
    // An x measured from the centre towards the reading start's side.
    float X(float x) const { return rightToLeft ? -x : x; }
};

Engine::RectTransform* At(Engine::RectTransform* r, float x, float y);
Engine::Image* Rounded(Engine::Transform* parent, const char* name, Engine::Vector2 size, float radius,
                       Engine::Color color);
// Slides in easing out and out easing in; off until played.
void SetSlideCurves(Tavrix::TweenBase& tween, float in, float out, const char* label);
template <class T>
T* AddSlide(Engine::SceneObject* on, float in, float out, const char* label) {
    T* t = on->AddComponent<T>();
    SetSlideCurves(*t, in, out, label);
    return t;
}

// An icon and a caption on one line of that width, centred at (x, y).
Engine::SceneObject* Hint(Engine::Transform* parent, const char* name, Look::Icon icon,
                          const std::string& text, float x, float y, float width, const Reading& reading,
                          bool iconFollowsReading = true);
// A key's name on a small chip and what it does beside it, centred at (x, y); the
// key's name comes back.
Look::LookText* KeyHint(Engine::Transform* parent, const char* name, const std::string& key,
                             const std::string& action, float x, float y, float width,
                             const Reading& reading, Engine::Color ink = Look::Palette::inkMuted);

// A line of keys, each a key's name on a chip and what it does, laid from the
// reading start within `width` and centred at (x, y). The key names come
// back in order; after a name changes, ArrangeKeyRow lays the line out again.
struct KeyRowPart {
    std::string key;
    std::string action;
};
struct KeyRow {
    Engine::RectTransform* rect = nullptr;
    std::vector<Look::LookText*> keys;
    // Each key's chip and action together, in order.
    std::vector<Engine::RectTransform*> parts;
};
KeyRow MakeKeyRow(Engine::Transform* parent, const char* name, const std::vector<KeyRowPart>& parts, float x,
                  float y, float width, const Reading& reading);
// Lays the line out again: the active parts only, shrunk as a whole when
// they are wider than the line.
void ArrangeKeyRow(Engine::RectTransform* row, bool rightToLeft);

}  // namespace Charadix::EditorLook
