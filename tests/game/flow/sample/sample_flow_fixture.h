#pragma once
// The template sample's scenes on a 720 x 1280 screen over a data folder
// of the test's own (the basic services write their log file and
// preferences there), run by frames of the manual clock: a boot scene
// loaded as the program loads it, the flow found through the sample's
// provider, and helpers to press buttons by name and read texts.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/flow/sample/multi_scene_application_flow.h"
#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/sample_scenes.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace SampleFlowTests {

class SampleFlowFixture : public TestSupport::SceneFixture {
  protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override {
        SceneFixture::SetUp();
        FlowTests::ResetDevice();
        Engine::Application::SetPersistentDataPath(data.str());
        Engine::PlayerPrefs::Reopen();
        Engine::Screen::SetResolution(720, 1280);
        Charadix::Sample::RegisterSampleScenes();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        FlowTests::ResetDevice();
        Engine::PlayerPrefs::Reopen();
        Engine::Screen::ResetForTests();
        Engine::TextMetrics::ResetForTests();
    }

    static Tavrix::GameComponents* Registry() {
        return Charadix::Sample::SampleProvider()->components();
    }
    static Charadix::Sample::MultiSceneApplicationFlow* Flow() {
        Tavrix::GameComponents* registry = Registry();
        return registry ? registry->TryGet<Charadix::Sample::MultiSceneApplicationFlow>() : nullptr;
    }
    static std::string Current() {
        auto* flow = Flow();
        return flow ? flow->CurrentStateName() : std::string();
    }
    // Frames until the flow is in the state; false after `limit` frames.
    static bool RunUntil(const std::string& state, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (Current() == state) return true;
            Frame(kFrame);
        }
        return Current() == state;
    }
    static void Dispatch(const char* name) {
        Registry()->Get<Tavrix::IEventDispatcher>().Dispatch(std::make_shared<Tavrix::Event>(name));
    }
    template <class T>
    static T* Find(const std::string& name) {
        Engine::SceneObject* object = Engine::SceneObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The text on the object of that name, or under it (a button's label).
    static std::string TextOf(const std::string& name) {
        Engine::SceneObject* object = Engine::SceneObject::Find(name);
        auto* text = object ? object->GetComponentInChildren<Engine::Text>() : nullptr;
        return text ? text->text() : "<no " + name + ">";
    }
    // Presses the button on the object of that name; false when there is none.
    static bool Press(const std::string& name) {
        auto* button = Find<Engine::Button>(name);
        if (!button) return false;
        button->Press();
        return true;
    }
    static void Boot() { Engine::SceneManager::LoadScene(Charadix::Sample::SampleScenes::Boot); }

    TestSupport::TempDir data;
};

}  // namespace SampleFlowTests
