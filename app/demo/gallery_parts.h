#pragma once
// The small kit the gallery builds its pages with: a canvas over the
// screen, rects placed in canvas units from the lower left, labels, and
// pictures drawn in code (a rounded panel, a ring, a checker, a dot), in
// the demo's own plain colours.

#include <memory>
#include <string>

#include "engine/scene/rect_transform.h"
#include "engine/scene/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Engine::GalleryParts {

// The demo's plain colours.
inline const Color kBackground{0.11f, 0.12f, 0.17f, 1};
inline const Color kPanel{0.19f, 0.21f, 0.29f, 1};
inline const Color kRaised{0.27f, 0.30f, 0.41f, 1};
inline const Color kInk{0.94f, 0.95f, 0.97f, 1};
inline const Color kQuiet{0.62f, 0.66f, 0.76f, 1};
inline const Color kAccent{0.98f, 0.62f, 0.20f, 1};
inline const Color kCool{0.30f, 0.68f, 0.96f, 1};
inline const Color kGood{0.36f, 0.80f, 0.46f, 1};
inline const Color kBad{0.93f, 0.36f, 0.38f, 1};

// A screen-space canvas over the whole screen, one canvas unit a pixel,
// with a raycaster; its background filled.
RectTransform* MakeCanvas(Color background = kBackground);
// A rect at (x, y) .. (x + w, y + h) in its parent's space, measured from
// the parent's lower left corner.
RectTransform* Place(const std::string& name, Transform* parent, Rect r);
// A rect filling its parent, inset (left, bottom, right, top).
RectTransform* Fill(const std::string& name, Transform* parent, Vector4 inset = Vector4::zero());
Text* Label(Transform* parent, Rect r, const std::string& text, int size = 14,
            TextAnchor align = TextAnchor::MiddleCenter, Color color = kInk);
// A rounded panel (a sliced picture) in the colour.
Image* Panel(Transform* parent, Rect r, Color color = kPanel);
Image* Plain(Transform* parent, Rect r, Color color);

// Pictures, made once: 32-pixel rounded corners of radius 10 (border 12,
// for slicing), a ring 128 pixels across, a two-tone checker of 16, a dot of 16.
Sprite* RoundedSprite();
Sprite* RingSprite();
Sprite* CheckerSprite();
Sprite* DotSprite();
// Forgets the pictures (their assets went with the scene).
void ForgetPictures();

}  // namespace Engine::GalleryParts
