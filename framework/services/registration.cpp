/*
 * Enters the service types into the type registry under their C++ names, together with their bases
 * and interfaces, after the foundation's types.
 */
#include "framework/services/registration.h"

#include "engine/core/type_registry.h"
#include "framework/foundation/registration.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"

namespace Tavrix {

void RegisterServices() {
    RegisterFoundation();
    ENGINE_REGISTER_INTERFACE(Tavrix::IEventDispatcher);
    ENGINE_REGISTER_NESTED_INTERFACE(Tavrix::EventDispatcher::IEvent);
    // The interfaces named as bases here are registered just above; keep that order when adding a
    // type.
    ENGINE_REGISTER_TYPE(Tavrix::EventDispatcher, Engine::SystemObject, Tavrix::IEventDispatcher);
    ENGINE_REGISTER_TYPE(Tavrix::Event, Engine::SystemObject, Tavrix::EventDispatcher::IEvent);
    ENGINE_REGISTER_INTERFACE(Tavrix::IUseLogger);
    ENGINE_REGISTER_INTERFACE(Tavrix::IInitializable);
    ENGINE_REGISTER_TYPE(Tavrix::GameComponents, Engine::SystemObject, Tavrix::IUseLogger);
    ENGINE_REGISTER_TYPE(Tavrix::StateMachine, Tavrix::StatObject);
    // The operation names are plain strings bound to member functions, so renaming a method in C++
    // does not change the name it is registered under.
    ENGINE_REGISTER_TYPE(Tavrix::State, Tavrix::StatObject)
        .Operation("Enter", &Tavrix::State::Enter)
        .Operation("Exit", &Tavrix::State::Exit)
        .Operation("Update", &Tavrix::State::Update)
        .Operation("CheckIntegrity", &Tavrix::State::CheckIntegrity);
    ENGINE_REGISTER_TYPE(Tavrix::Transition, Tavrix::StatObject);
}

}  // namespace Tavrix
