#pragma once
// A registry holding the "app" dispatcher, reached through a components
// asset, over a clean scene: what a scene component of the start-up finds
// when it wakes.

#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "tests/support/scene_fixture.h"

namespace FlowTests {

class RegistryFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        registry.RegisterAs<Tavrix::IEventDispatcher>(&dispatcher);
        provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider->setComponents(&registry);
    }

    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents registry;
    Charadix::ComponentsProvider* provider = nullptr;
};

}  // namespace FlowTests
