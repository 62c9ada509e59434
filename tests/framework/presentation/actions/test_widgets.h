#pragma once
// Widgets of a UI layer as the actions see them: a sprite widget that can
// also carry a colour, a plain colour widget, and checks for vectors and
// turns about z.

#include <gtest/gtest.h>

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "tests/support/sprite_stub.h"

namespace ActionTests {

class TestSprite : public TestSupport::SpriteStub, public Tavrix::IColorWidget {
  public:
    Engine::Color c = Engine::Color::white();

    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
    void MarkAsChanged() override { ++marks; }
    Engine::Color color() const override { return c; }
    void setColor(Engine::Color v) override { c = v; }
};

class TestColorWidget : public Engine::Behaviour, public Tavrix::IColorWidget {
  public:
    Engine::Color c = Engine::Color::white();
    int marks = 0;
    float alpha() const override { return c.a; }
    void setAlpha(float v) override { c.a = v; }
    void MarkAsChanged() override { ++marks; }
    Engine::Color color() const override { return c; }
    void setColor(Engine::Color v) override { c = v; }
};

inline void ExpectVector(Engine::Vector3 actual, Engine::Vector3 expected,
                         float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectColor(Engine::Color actual, Engine::Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The local rotation is the turn about z by the angle.
inline void ExpectTurnZ(const Engine::Transform* t, float degrees) {
    EXPECT_LT(
        Engine::Quaternion::Angle(t->localRotation(), Engine::Quaternion::Euler(0, 0, degrees)),
        0.01f)
        << "z angle " << t->localEulerAngles().z << ", expected " << degrees;
}

}  // namespace ActionTests
