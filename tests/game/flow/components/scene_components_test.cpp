// The registerer of scene components, the button that raises an event and
// the popup manager's set-up.

#include "game/flow/components/scene_components.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/presentation/popups/popup_tween_providers.h"
#include "framework/services/events/event_dispatcher.h"
#include "tests/game/flow/registry_fixture.h"

namespace Charadix {
namespace {

using Engine::SceneObject;

// Wakes by hand, so that what it raises reaches the test.
template <class C>
class Awakened : public C {
  public:
    using C::Awake;
};

// Two separate types, because the registry is asked by type: two components of one type compete
// for one place.
class Marker : public Engine::Behaviour {};
class OtherMarker : public Engine::Behaviour {};

class SceneComponentsTest : public FlowTests::RegistryFixture {
  protected:
    // The object is made inactive before the component is added, so adding it does not wake it.
    // The test can then fill in the fields and call Awake itself, which Awakened makes public, and
    // an exception comes straight back to the caller.
    template <class C>
    Awakened<C>* Asleep(const char* name = "Object") {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<Awakened<C>>();
    }
};

TEST_F(SceneComponentsTest, TheRegistererAddsTheTypesTheRegistryLacksAndTakesThemOutAgain) {
    auto* known = SceneObject::Create("Known")->AddComponent<Marker>();
    // Registered by hand before the registerer wakes, so the Marker type is already taken by
    // another object.
    registry.Register(known);
    auto* marker = SceneObject::Create("Marker")->AddComponent<Marker>();
    auto* other = SceneObject::Create("Other")->AddComponent<OtherMarker>();
    auto* gone = SceneObject::Create("Gone")->AddComponent<OtherMarker>();

    SceneObject* holder = SceneObject::Create("Registerer");
    // Kept inactive until the provider and the list are set, because waking is what makes the
    // registerer read them.
    holder->SetActive(false);
    auto* registerer = holder->AddComponent<GameComponentRegisterer>();
    registerer->componentProvider = provider;
    registerer->components = {marker, other, gone, nullptr};
    holder->SetActive(true);
    // Four entries leave one assignment: marker's type is taken, other goes in, gone finds its
    // type taken by other, and the null entry is passed over. Fatal, since element 0 is read next.
    ASSERT_EQ(registerer->assignedComponents().size(), 1u)
        << "Marker is known; the second OtherMarker finds the first one's type";
    EXPECT_EQ(registerer->assignedComponents()[0].get(), other);
    EXPECT_EQ(registry.TryGet<OtherMarker>(), other);
    EXPECT_EQ(registry.TryGet<Marker>(), known);

    // Destroyed at once and not at the end of a frame, so the registry can be checked on the next
    // line. The Marker registered by hand must outlast the registerer.
    Engine::Object::DestroyImmediate(holder);
    EXPECT_EQ(registry.TryGet<OtherMarker>(), nullptr);
    EXPECT_EQ(registry.TryGet<Marker>(), known) << "only what it put in";
}

TEST_F(SceneComponentsTest, ComponentsRefuseTheirMissingSceneSettings) {
    // Turns the outcome of Awake into one text to compare. An ArgumentException is caught by its
    // own handler because its parameter name is wanted and not its message.
    auto kindAndText = [](auto* component) -> std::string {
        try {
            component->Awake();
        } catch (const Engine::ArgumentException& e) {
            return std::string(e.kind()) + " " + e.paramName();
        } catch (const Engine::Exception& e) {
            return std::string(e.kind()) + " " + e.message();
        }
        // Reached when Awake does not throw, so a missing refusal shows up as a plain mismatch.
        return "no error";
    };
    EXPECT_EQ(kindAndText(Asleep<GameComponentRegisterer>()),
              "ArgumentNullException componentProvider");
    EXPECT_EQ(kindAndText(Asleep<DispatchEventOnClick>()),
              "NullReferenceException componentsProvider");
    // Each further object has one more setting filled in, which lets Awake get as far as its next
    // check: the provider, then the event name, then the button. The order of the checks is thus
    // fixed too.
    auto* unnamed = Asleep<DispatchEventOnClick>();
    unnamed->componentsProvider = provider;
    EXPECT_EQ(kindAndText(unnamed), "NullReferenceException eventName");
    auto* buttonless = Asleep<DispatchEventOnClick>();
    buttonless->componentsProvider = provider;
    buttonless->eventName = "PLAY_CLICKED";
    EXPECT_EQ(kindAndText(buttonless), "MissingComponentException Engine.Button");
    EXPECT_EQ(kindAndText(Asleep<PopupManagerSetup>()),
              "MissingComponentException Tavrix.PopupManager");
    // With the manager now on the same object, the factory is the next thing found missing.
    auto* factoryless = Asleep<PopupManagerSetup>();
    factoryless->sceneObject()->AddComponent<Tavrix::PopupManager>();
    EXPECT_EQ(kindAndText(factoryless), "MissingComponentException Tavrix.PopupFactory");
}

TEST_F(SceneComponentsTest, AClickRaisesTheNamedEventWhileEnabled) {
    int heard = 0;
    Tavrix::EventDispatcherExtensions::Register(dispatcher, "PLAY_CLICKED",
                                                [&heard](Tavrix::Event&) { ++heard; });
    SceneObject* o = SceneObject::Create("Play");
    // Inactive while it is put together, so the component wakes with its button, provider and
    // event name in place.
    o->SetActive(false);
    auto* button = o->AddComponent<Engine::Button>();
    auto* click = o->AddComponent<DispatchEventOnClick>();
    click->componentsProvider = provider;
    click->eventName = "PLAY_CLICKED";
    o->SetActive(true);
    button->Press();
    EXPECT_EQ(heard, 1);
    // The button itself stays enabled and is still pressed; only the component that raises the
    // event is off, so the count stays at 1.
    click->setEnabled(false);
    button->Press();
    EXPECT_EQ(heard, 1);
    click->setEnabled(true);
    button->Press();
    // Two and not three: enabling again must leave one listener on the button, not add a second.
    EXPECT_EQ(heard, 2);
}

TEST_F(SceneComponentsTest, ThePopupSetUpGivesTheManagerItsTweensAndInitialisesBoth) {
    SceneObject* o = SceneObject::Create("Popups");
    o->SetActive(false);
    auto* manager = o->AddComponent<Tavrix::PopupManager>();
    auto* factory = o->AddComponent<Tavrix::PopupFactory>();
    SceneObject* layer = SceneObject::Create("Layer");
    // The layer's own depth is what the manager must later report as the base depth for popups.
    layer->AddComponent<PopupLayerPanel>()->setDepth(7);
    manager->popupsLayer = layer;
    auto* setup = o->AddComponent<PopupManagerSetup>();
    setup->popupMoveInCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    setup->popupMoveOutCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Only the time for moving in is set. The time for moving out is left alone, so the 0.5
    // expected below is the component's default.
    setup->popupMoveInDuration = 0.25f;
    // Waking the set-up is the only trigger here: the test calls Initialize on neither the manager
    // nor the factory.
    o->SetActive(true);
    EXPECT_TRUE(manager->isInitialized());
    EXPECT_TRUE(factory->isInitialized());
    EXPECT_EQ(factory->popupManager(), manager);
    EXPECT_EQ(manager->PopupBaseDepth(), 7);
    auto slide = std::dynamic_pointer_cast<Tavrix::CurveBasedTweenPopupProvider>(
        manager->popupTweenProvider.value());
    // The cast gives null for a provider of another type, so the test stops before the pointer is
    // used.
    ASSERT_TRUE(slide);
    EXPECT_FLOAT_EQ(slide->moveInDuration(), 0.25f);
    EXPECT_FLOAT_EQ(slide->moveOutDuration(), 0.5f);
    EXPECT_TRUE(std::dynamic_pointer_cast<Tavrix::LinearPopupShadowTweenProvider>(
        manager->popupShadowTweenProvider.value()));
}

}  // namespace
}  // namespace Charadix
