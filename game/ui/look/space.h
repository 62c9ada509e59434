#pragma once
// Spacing, corner radii, shadows and control sizes, in the units of the
// screens' 1280-unit reference height. Every gap is a step of the 8-unit
// grid; screens use these names, never their own numbers.

#include "engine/math/vector.h"

namespace Charadix::Look {

struct Space {
    static constexpr float grid = 8;
    static constexpr float xxs = 8;
    static constexpr float xs = 16;
    static constexpr float s = 24;
    static constexpr float m = 32;
    static constexpr float l = 48;
    static constexpr float xl = 64;
    static constexpr float xxl = 96;
    // The margin between a screen's edge (or its safe area) and its content.
    static constexpr float screenMargin = 48;
};

struct Radius {
    static constexpr float small = 16;   // chips, text fields
    static constexpr float medium = 28;  // buttons that are not pills, rows
    static constexpr float large = 44;   // cards, popups, deck boxes
    static constexpr float card = 64;    // the round's word card
};

// A soft shadow under a raised surface: how far it falls (downwards) and
// how wide its blur is. The colour is Palette::shadow, its alpha scaled.
struct Elevation {
    float drop = 0;
    float blur = 0;
    float alpha = 0;

    static constexpr Elevation Flat() { return {0, 0, 0}; }
    static constexpr Elevation Low() { return {6, 14, 0.8f}; }
    static constexpr Elevation Raised() { return {12, 28, 0.9f}; }
    static constexpr Elevation High() { return {22, 52, 1.0f}; }
    bool none() const { return alpha <= 0; }
};

struct Size {
    // Buttons: primary and secondary heights; anything pressable is at least minTarget.
    static constexpr float button = 112;
    static constexpr float buttonSmall = 88;
    static constexpr float minTarget = 88;
    static constexpr float pill = 64;
    // Icons inside buttons and on their own.
    static constexpr float icon = 56;
    static constexpr float iconSmall = 40;
    static constexpr float iconLarge = 96;
    // Outlines and rings.
    static constexpr float stroke = 6;
    static constexpr float focusRing = 6;
    // A popup's width at most, and its inner padding.
    static constexpr float popupWidth = 1040;
    static constexpr float popupPadding = 48;
};

}  // namespace Charadix::Look
