#pragma once
// Tweens on fresh scene objects, curves, and a probe tween that records
// every progress value it is given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/time.h"
#include "engine/scene/scene_object.h"
#include "engine/math/animation_curve.h"
#include "framework/presentation/tweens/tween_base.h"
#include "tests/support/scene_fixture.h"

namespace TweenTests {

using State = Tavrix::TweenBase::TweenState;
using Type = Tavrix::TweenBase::AnimationType;

class ProbeTween : public Tavrix::TweenBase {
  public:
    void Init() override {
        TweenBase::Init();
        ++inits;
    }
    void UpdateValue(float percent) override { values.push_back(percent); }
    void CacheCurrentAsStartValue() override { calls.push_back("start"); }
    void CacheCurrentAsFinishValue() override { calls.push_back("finish"); }
    void CacheForPreview() override { calls.push_back("preview"); }
    void RestoreAfterPreview() override { calls.push_back("restore"); }

    float last() const { return values.empty() ? -1.f : values.back(); }
    float elapsed() const { return timePassed; }

    std::vector<float> values;
    std::vector<std::string> calls;
    int inits = 0;
};

inline Engine::AnimationCurve LinearCurve() {
    return Engine::AnimationCurve::Linear(0, 0, 1, 1);
}
// Rises to 1.1 at t = 0.5 (flat there) and settles at 1.
inline Engine::AnimationCurve Overshoot() {
    return Engine::AnimationCurve({{0, 0, 2.2f, 2.2f}, {0.5f, 1.1f, 0, 0}, {1, 1, -0.2f, -0.2f}});
}
// Dips to -0.2 at t = 0.25 and ends at 1.
inline Engine::AnimationCurve Dip() {
    return Engine::AnimationCurve({{0, 0, 0, 0}, {0.25f, -0.2f, 0, 0}, {1, 1, 0, 0}});
}

class TweenFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Time::setMaximumDeltaTime(100.f);
    }
    void TearDown() override {
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        SceneFixture::TearDown();
    }

    // A tween with linear IN and OUT curves on a new object.
    template <class T = ProbeTween>
    static T* MakeTween(const std::string& name = "Tween") {
        auto* t = Engine::SceneObject::Create(name)->AddComponent<T>();
        t->animationIn = LinearCurve();
        t->animationOut = LinearCurve();
        return t;
    }
};

}  // namespace TweenTests
