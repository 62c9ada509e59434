#pragma once
// A clean scene, a manual clock and empty input for every test, and the
// same again afterwards so that nothing leaks into the next test.

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace TestSupport {

class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Scene::ResetForTests();
        Engine::Time::UseManualClock();
    }
    void TearDown() override { Engine::Scene::ResetForTests(); }

    // Runs frames of a fixed length (default 1/60 s).
    static void Frame(float seconds = 1.0f / 60.0f) { Engine::FrameDriver::Step(seconds); }
    static void Frames(int n, float seconds = 1.0f / 60.0f) {
        Engine::FrameDriver::Steps(n, seconds);
    }
};

}  // namespace TestSupport
