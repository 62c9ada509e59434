#pragma once
// Which layout roots to lay out: the ones a change reached since they were
// last laid out. A layout root is a rect with a live layout controller
// whose parent is no layout group. A change at a transform (read from the
// scene's change log) reaches the nearest root at or above it; a change of
// the screen, of the text metrics or a log that overflowed reaches every
// root; a root with a layout part of a class from outside this library
// (which may compute its sizes from anything) is laid out every time. So an
// animating carousel re-lays the carousel, not the menu around it.

#include <cstdint>

namespace Engine {
class Transform;
}

namespace Engine::UIDetail {

class LayoutSchedule {
  public:
    LayoutSchedule() = delete;
    // Lays out, top-down, every root under the transform that needs it.
    static void Run(Transform* top);
    // Roots laid out since the start, in all and of one root (for tests and benchmarks).
    static std::uint64_t rootsLaidOut();
    static std::uint64_t timesLaidOut(const Transform* root);
    static void ResetForTests();
};

}  // namespace Engine::UIDetail
