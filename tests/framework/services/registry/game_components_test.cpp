#include "framework/services/registry/game_components.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"

namespace RegistryCases {

class IService {
  public:
    virtual ~IService() = default;
};
class IOther {
  public:
    virtual ~IOther() = default;
};
class ServiceA : public Engine::SystemObject, public IService {};
class ServiceB : public Engine::SystemObject, public IService {};
class Plain : public Engine::SystemObject {};
// Reaches the root only through a second base, as scene components with interfaces will.
class Deep : public IOther, public ServiceA {};
// Polymorphic but outside the root.
class Stray : public IOther {};
// A plain service with a lifetime, and a scene component.
class Tracked : public Engine::SystemObject, public Engine::Lifetime, public IService {};
class SceneService : public Engine::Behaviour, public IService {};

}  // namespace RegistryCases

namespace {

using namespace RegistryCases;
using Tavrix::EventDispatcher;
using Tavrix::GameComponents;
using Tavrix::IEventDispatcher;

template <class E, class F>
E Capture(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return E("");
}

TEST(GameComponents, GetOnAnEmptyRegistryNamesTheMissingType) {
    GameComponents components;
    auto e = Capture<Engine::NullReferenceException>([&] { components.Get<IEventDispatcher>(); });
    EXPECT_EQ(e.message(),
              "Can't find component of type 'Tavrix.IEventDispatcher'. Component is required.");
    auto named = Capture<Engine::NullReferenceException>([&] { components.Get<ServiceA>("main"); });
    EXPECT_EQ(named.message(),
              "Can't find component of type 'RegistryCases.ServiceA' and name 'main'. Component is "
              "required.");
    EXPECT_EQ(components.TryGet<ServiceA>(), nullptr);
    EXPECT_FALSE(components.IsTypeRegistered<ServiceA>());
}

TEST(GameComponents, DeclaredDispatcherIsFoundAsInterfaceAndClass) {
    GameComponents components;
    EventDispatcher app("app");
    components.Register(&app, {&Engine::TypeOf<IEventDispatcher>()});
    IEventDispatcher* asInterface = &components.Get<IEventDispatcher>();
    EXPECT_EQ(asInterface, static_cast<IEventDispatcher*>(&app));
    EXPECT_EQ(&components.Get<EventDispatcher>(),
              &app);  // found by walking the list, then remembered
    EXPECT_EQ(&components.Get<EventDispatcher>(), &app);
    EXPECT_EQ(&components.Get<IEventDispatcher>(), asInterface);
    // The remembered class entry now occupies its key like a declaration.
    EventDispatcher second("other");
    auto e = Capture<Engine::ArgumentException>(
        [&] { components.RegisterAs<EventDispatcher>(&second); });
    EXPECT_EQ(e.message(),
              "Can't register component 'Tavrix.EventDispatcher' for type "
              "'Tavrix.EventDispatcher', other component "
              "currently provide implementation for this type ('Tavrix.EventDispatcher') - "
              "implementation collision.");
}

TEST(GameComponents, UndeclaredLookupRemembersTheFirstCompatibleAndCollidesLater) {
    GameComponents components;
    ServiceA a;
    ServiceB b;
    components.Register(&a);
    EXPECT_EQ(&components.Get<IService>(), static_cast<IService*>(&a));
    auto e = Capture<Engine::ArgumentException>([&] { components.RegisterAs<IService>(&b); });
    EXPECT_EQ(e.message(),
              "Can't register component 'RegistryCases.ServiceB' for type "
              "'RegistryCases.IService', other component "
              "currently provide implementation for this type ('RegistryCases.ServiceA') - "
              "implementation "
              "collision.");
    std::vector<IService*> all;
    components.GetAll(all);
    EXPECT_EQ(all, (std::vector<IService*>{&a, &b}));  // b stays registered
    EXPECT_EQ(&components.Get<IService>(), static_cast<IService*>(&a));

    // Unregistering the remembered component frees the key for the next one.
    components.Unregister(&a);
    EXPECT_EQ(&components.Get<IService>(), static_cast<IService*>(&b));
    all.clear();
    components.GetAll(all);
    EXPECT_EQ(all, (std::vector<IService*>{&b}));
}

TEST(GameComponents, MismatchedDeclarationKeepsTheComponentAndEarlierTypes) {
    GameComponents components;
    Plain x;
    auto e = Capture<Engine::InvalidOperationException>([&] {
        components.Register(
            &x, {&Engine::TypeOf<Plain>(), &Engine::TypeOf<IService>(), &Engine::TypeOf<IOther>()});
    });
    EXPECT_EQ(e.message(),
              "Declared type mismatch. Component 'RegistryCases.Plain' can't be casted to "
              "'RegistryCases.IService'.");
    EXPECT_EQ(&components.Get<Plain>(), &x);
    EXPECT_FALSE(components.IsTypeRegistered<IOther>());  // the loop stopped before it
    std::vector<Engine::SystemObject*> all;
    components.GetAll(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST(GameComponents, SameObjectTwiceCollidesAndUnregisterTakesOneOccurrence) {
    GameComponents components;
    ServiceA y;
    components.RegisterAs<IService>(&y);
    auto e = Capture<Engine::ArgumentException>([&] { components.RegisterAs<IService>(&y); });
    EXPECT_NE(e.message().find("('RegistryCases.ServiceA') - implementation collision."),
              std::string::npos);
    std::vector<ServiceA*> all;
    components.GetAll(all);
    EXPECT_EQ(all, (std::vector<ServiceA*>{&y, &y}));
    components.Unregister(&y);
    all.clear();
    components.GetAll(all);
    EXPECT_EQ(all, (std::vector<ServiceA*>{&y}));
    // The declared entry went with the first removal; the list walk still finds it.
    EXPECT_EQ(&components.Get<IService>(), static_cast<IService*>(&y));
    components.Unregister(&y);
    EXPECT_EQ(components.TryGet<IService>(), nullptr);
    components.Unregister<ServiceA>(nullptr);  // nothing
}

TEST(GameComponents, ComponentsReachTheRootThroughAnyOfTheirClasses) {
    GameComponents components;
    Deep deep;
    IOther* asInterface = &deep;
    components.Register(asInterface);  // cross-cast to the root
    EXPECT_EQ(&components.Get<ServiceA>(), static_cast<ServiceA*>(&deep));
    EXPECT_EQ(&components.Get<IOther>(), asInterface);
    EXPECT_TRUE(components.IsTypeRegistered(Engine::TypeOf<IService>()));
    components.Unregister(asInterface);
    EXPECT_EQ(components.TryGet<IOther>(), nullptr);

    Stray stray;
    EXPECT_THROW(components.Register(static_cast<IOther*>(&stray)), Engine::ArgumentException);
    auto e =
        Capture<Engine::ArgumentNullException>([&] { components.Register<ServiceA>(nullptr); });
    EXPECT_EQ(e.paramName(), "component");
}

TEST(GameComponents, NamedSpaceIsSeparate) {
    GameComponents components;
    ServiceA a;
    ServiceB b;
    components.Register(&a, "main");
    EXPECT_EQ(components.TryGet<IService>("main"), static_cast<IService*>(&a));
    EXPECT_EQ(components.TryGet<IService>(), nullptr);
    EXPECT_EQ(components.TryGet<IService>("other"), nullptr);
    std::vector<IService*> all;
    components.GetAll(all);
    EXPECT_TRUE(all.empty());
    EXPECT_FALSE(components.IsTypeRegistered<IService>());

    // The remembered named entry collides like a declared one.
    auto e = Capture<Engine::ArgumentException>(
        [&] { components.Register(&b, "main", {&Engine::TypeOf<IService>()}); });
    EXPECT_EQ(e.message(),
              "Can't register component 'RegistryCases.ServiceB' for type 'RegistryCases.IService' "
              "and name 'main', "
              "other component currently (RegistryCases.ServiceA) provide implementation for this "
              "type and name.");
    components.Unregister(&a, "main");
    EXPECT_EQ(components.TryGet<IService>("main"), static_cast<IService*>(&b));

    auto empty = Capture<Engine::ArgumentNullException>([&] { components.Register(&a, ""); });
    EXPECT_EQ(empty.paramName(), "name");
    EXPECT_EQ(empty.message(), "is null or empty");
    auto nullFirst =
        Capture<Engine::ArgumentNullException>([&] { components.Register<ServiceA>(nullptr, ""); });
    EXPECT_EQ(nullFirst.paramName(), "component");
    components.Unregister(&a, "nobody");  // no list: nothing happens
}

TEST(GameComponents, ChildAsksItsParentAndStoresNothing) {
    GameComponents parent;
    GameComponents child(&parent);
    ServiceA a;
    ServiceB b;
    parent.Register(&a);
    parent.Register(&b);
    EXPECT_EQ(&child.Get<IService>(), static_cast<IService*>(&a));
    // The parent remembered the answer...
    EXPECT_THROW(parent.RegisterAs<IService>(&b), Engine::ArgumentException);
    // ...the child did not: once the parent forgets a, the child sees the next one.
    parent.Unregister(&a);
    EXPECT_EQ(&child.Get<IService>(), static_cast<IService*>(&b));
    std::vector<IService*> all;
    child.GetAll(all);
    EXPECT_EQ(all.size(), 2u);  // b twice in the parent's list
    EXPECT_TRUE(child.IsTypeRegistered<ServiceB>());

    auto e = Capture<Engine::ArgumentNullException>([&] { GameComponents orphan(nullptr); });
    EXPECT_EQ(e.paramName(), "parent");
}

TEST(GameComponents, CleanupForgetsEverything) {
    GameComponents parent;
    ServiceA inParent;
    parent.Register(&inParent);
    GameComponents components(&parent);
    ServiceA a;
    components.RegisterAs<IService>(&a);
    components.Register(&a, "main");
    components.Cleanup();
    EXPECT_EQ(components.TryGet<IService>(), nullptr);
    EXPECT_EQ(components.TryGet<ServiceA>(), nullptr);  // the parent is forgotten too
    EXPECT_EQ(components.TryGet<ServiceA>("main"), nullptr);
    EXPECT_THROW(components.Get<IService>(), Engine::NullReferenceException);
    EXPECT_THROW(components.Get<IService>("main"), Engine::NullReferenceException);
}

TEST(GameComponents, ADestroyedObjectIsForgottenAsIfUnregistered) {
    Engine::Scene::ResetForTests();
    GameComponents components;
    ServiceA plain;  // no lifetime: held on its owner's word
    auto tracked = std::make_unique<Tracked>();
    auto* component = Engine::SceneObject::Create("S")->AddComponent<SceneService>();
    components.RegisterAs<SceneService>(component);
    components.Register(tracked.get());
    components.Register(tracked.get(), "main", {&Engine::TypeOf<Tracked>()});
    components.Register(&plain);
    EXPECT_EQ(components.TryGet<IService>(), static_cast<IService*>(component));

    Engine::Object::DestroyImmediate(component->sceneObject());
    EXPECT_EQ(components.TryGet<SceneService>(), nullptr);
    EXPECT_FALSE(components.IsTypeRegistered<SceneService>());
    EXPECT_EQ(components.TryGet<IService>(), static_cast<IService*>(tracked.get()))
        << "the answer remembered for the dead one is forgotten with it";

    tracked.reset();
    EXPECT_EQ(components.TryGet<IService>(), static_cast<IService*>(&plain));
    EXPECT_EQ(components.TryGet<Tracked>("main"), nullptr);
    EXPECT_EQ(components.TryGet<IService>("main"), nullptr);
    std::vector<IService*> all;
    components.GetAll(all);
    EXPECT_EQ(all, (std::vector<IService*>{&plain}));

    // What the dead ones were declared as is free again.
    auto* next = Engine::SceneObject::Create("Next")->AddComponent<SceneService>();
    EXPECT_NO_THROW(components.RegisterAs<SceneService>(next));
    auto again = std::make_unique<Tracked>();
    EXPECT_NO_THROW(components.Register(again.get(), "main", {&Engine::TypeOf<Tracked>()}));
    EXPECT_EQ(components.TryGet<Tracked>("main"), again.get());
    Engine::Scene::ResetForTests();
}

struct RecordingLogger : Engine::ILogger {
    void Log(Engine::LogType type, std::string_view message, const Engine::Object*) override {
        lines.emplace_back(message);
        EXPECT_EQ(type, Engine::LogType::Log);
    }
    std::vector<std::string> lines;
};

TEST(GameComponents, LoggerReceivesTheRegistrationLines) {
    GameComponents components;
    RecordingLogger logger;
    components.SetLogger(&logger);
    ServiceA a;
    components.RegisterAs<IService>(&a);
    components.Register(&a, "main", {&Engine::TypeOf<IService>()});
    components.SetLogger(nullptr);
    components.Register(&a);
    EXPECT_EQ(logger.lines,
              (std::vector<std::string>{
                  "[GameComponents] Registered new game component: 'RegistryCases.ServiceA'.",
                  "[GameComponents] Registered game component 'RegistryCases.ServiceA' for type "
                  "'RegistryCases.IService'.",
                  "[GameComponents] Registered new game component: 'RegistryCases.ServiceA' for "
                  "name 'main'.",
                  "[GameComponents] Registered game component 'RegistryCases.ServiceA' for type "
                  "'RegistryCases.IService' and name 'main'.",
              }));
}

}  // namespace
