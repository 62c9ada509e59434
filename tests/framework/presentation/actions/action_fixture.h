#pragma once
// A scene carrying an action manager, frames of any length, and a probe
// action that records what it is driven with.

#include <gtest/gtest.h>

#include <vector>

#include "engine/system/time.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "tests/support/scene_fixture.h"

namespace ActionTests {

// An interval action that records every time rate it receives.
class Probe final : public Tavrix::detail::Pooled<Probe, Tavrix::ActionInterval> {
  public:
    explicit Probe(float duration) : Pooled(duration) {}
    static std::shared_ptr<Probe> Get(float duration) { return Take(duration); }
    void Update(float t) override {
        ActionInterval::Update(t);
        rates.push_back(t);
    }
    void Clean() override {
        ActionInterval::Clean();
        rates.clear();
    }
    std::vector<float> rates;
};

class ActionFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Time::setMaximumDeltaTime(100.f);
        Engine::Time::setTimeScale(1.f);
        holder = Engine::SceneObject::Create("Actions");
        manager = holder->AddComponent<Tavrix::ActionManager>();
    }
    void TearDown() override {
        Engine::Time::setTimeScale(1.f);
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        SceneFixture::TearDown();
    }

    Engine::SceneObject* holder = nullptr;
    Tavrix::ActionManager* manager = nullptr;
};

}  // namespace ActionTests
