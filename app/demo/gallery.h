#pragma once
// The widget gallery: one page per widget, each brought to the states it
// shows by real input (pointers, keys, typed text) over a few frames on the
// manual clock, so every page comes out the same each time. charadix-ui-demo
// --gallery DIR renders them to PNG files; the gallery's reference test
// compares them with tests/engine/sdl/reference/gallery/.

#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct GalleryPage {
    std::string name;
    // Builds the page in an empty scene at the gallery's screen size and
    // brings it to what it shows.
    std::function<void()> show;
};

inline constexpr int kGalleryWidth = 480, kGalleryHeight = 320;

const std::vector<GalleryPage>& GalleryPages();
// An empty scene, no input held, the screen at the gallery's size and the
// manual clock: what every page starts from.
void ResetForGalleryPage();

}  // namespace Engine
