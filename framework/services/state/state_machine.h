#pragma once
// A flat, synchronous state machine. A StateMachine holds an ordered list of
// States, at most one of them current; each State holds the Transitions
// leading out of it; performing a transition moves the machine from its
// source to its target at once:
//   source OnExit, the source's transitions exit, the machine has no current
//   state, the transition's onTransition and named operations on the target,
//   then the target enters: the machine's onStateChanged, the target's
//   transitions become active, OnFirstEnter (first entry only), OnEnter.
// A driver calls Update() once per frame; a transition performed inside an
// update ends the old state's pass, and the new state's first OnUpdate comes
// with the next Update(). The machine also keeps a value cache through which
// one state hands data to the next; Exit() clears it.
//
// Ownership: a State joins its machine when constructed, a Transition joins
// its source state. MakeState / MakeTransition construct and keep them for
// the owner's life; a state or transition kept elsewhere (a member of a
// machine subclass, say) must outlive every use by the machine. Destroying a
// state or transition unlinks it, and an active transition takes its
// perform-event listener out of the process-wide registry.
//
// Operations named in Perform(methodNames) are looked up in the target
// state's registered operation table (ENGINE_REGISTER_TYPE(MyState,
// Tavrix::State).Operation("Name", &MyState::Name)), own ones first, then
// inherited ones; a name without an operation is skipped, so data can name
// only what the code registered.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "framework/foundation/collections/set.h"
#include "framework/foundation/diagnostics/reflection_utils.h"
#include "framework/services/state/value_cache.h"

namespace Tavrix {

class State;
class Transition;

class MissingTransitionException : public Engine::Exception {
  public:
    explicit MissingTransitionException(std::string transitionName);
    const char* kind() const noexcept override { return "MissingTransitionException"; }
    const std::string& transitionName() const noexcept { return transitionName_; }

  private:
    std::string transitionName_;
};

class StateMachine : public StatObject {
  public:
    using Delegate = Engine::Delegate<void()>;

    StateMachine();
    ~StateMachine() override;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Appends the state and makes this machine its parent; a named state also
    // joins the name table, where a second state of the same name raises
    // ArgumentException "An item with the same key has already been added."
    // (the state has been appended by then).
    void Add(State* state);

    // Constructs a state of class S (whose constructor takes the machine
    // first) and keeps it for the machine's life.
    template <class S = State, class... A>
    S& MakeState(A&&... args) {
        auto state = std::make_unique<S>(this, std::forward<A>(args)...);
        S& ref = *state;
        ownedStates_.push_back(std::move(state));
        return ref;
    }

    // Enters the state at index 0. The first Enter() in the machine's life
    // first runs every state's integrity check. Nothing when active; an empty
    // machine raises ArgumentOutOfRangeException after onEnter ran.
    void Enter();
    // Enters the first state of that name (exact comparison), without the
    // integrity pass. ArgumentNullException whose parameter name is
    // "Missing state name." for a null or empty name, ArgumentException
    // "Invalid state name." when no state has it. Nothing when active.
    void Enter(std::string_view initialStateName);
    void Enter(const char* initialStateName);
    // Exits the current state, runs onExit and clears the value cache.
    void Exit();
    // onUpdate, then the current state's update. Nothing when inactive.
    void Update();

    State* GetState(std::string_view stateName) const;
    State* CurrentState() const noexcept { return current_; }
    // "" when no state is current.
    std::string CurrentStateName() const;
    bool IsActive() const noexcept { return active_; }

    const std::string& name() const noexcept { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    // "[StateMachine: name='<name>' CurrentStateName='<current>']"
    std::string ToString() const override;

    // Called by a state that enters: it becomes current and onStateChanged
    // runs; InvalidOperationException when another state is current.
    void StateDidEnter(State* state);
    // Called by a state that exits: when it is current, none is.
    void StateWillExit(State* state);

    // ---- value cache (keys compare by their own equality); see StateValueCache
    void StoreValue(const Engine::Value& key, Engine::Value value) {
        cache_.StoreValue(key, std::move(value));
    }
    void CleanValue(const Engine::Value& key) { cache_.CleanValue(key); }
    template <class T>
    typename StateMachineDetail::CacheRef<T>::Result GetObject(const Engine::Value& key) const {
        return cache_.GetObject<T>(key);
    }
    template <class T>
    typename StateMachineDetail::CacheRef<T>::Result PopObject(const Engine::Value& key) {
        return cache_.PopObject<T>(key);
    }
    template <class T>
    typename StateMachineDetail::StructResult<T>::type GetStruct(const Engine::Value& key) const {
        return cache_.GetStruct<T>(key);
    }
    template <class T>
    typename StateMachineDetail::StructResult<T>::type PopStruct(const Engine::Value& key) {
        return cache_.PopStruct<T>(key);
    }

    // The registered class of that full name's public constructor with the
    // most parameters (at least one; the first of the largest count), its
    // parameter types in `params`; none for an empty or unknown name, and a
    // logged error "No constructors found in <name>" for a class without any.
    static const Engine::Constructor* GetSupremeConstructor(
        std::string_view className, const std::vector<const Engine::Type*>*& params);

    Engine::CallbackList<> onEnter;
    Engine::CallbackList<> onExit;
    Engine::CallbackList<> onUpdate;
    Engine::CallbackList<> onStateChanged;

  private:
    friend class State;
    void EnterState(State& state);
    void Forget(State* state) noexcept;

    std::vector<State*> states_;
    std::unordered_map<std::string, State*> statesByNames_;
    bool active_ = false;
    State* current_ = nullptr;
    std::string name_;
    StateValueCache cache_;
    bool wasChecked_ = false;
    std::vector<std::unique_ptr<State>> ownedStates_;
};

class State : public StatObject {
  public:
    // Makes the state and adds it to the machine at once; an empty name
    // counts as no name. NullReferenceException for no machine.
    explicit State(StateMachine* machine, std::string stateName = {});
    ~State() override;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Appends the transition; a null one raises MissingTransitionException
    // naming "transition is null in State.Add name=<state name>".
    void Add(Transition* transition);

    // Constructs a transition of class T from this state (its constructor
    // takes the source and the target first) and keeps it for this state's life.
    template <class T = Transition, class... A>
    T& MakeTransition(State* to, A&&... args) {
        auto transition = std::make_unique<T>(this, to, std::forward<A>(args)...);
        T& ref = *transition;
        ownedTransitions_.push_back(std::move(transition));
        return ref;
    }

    void Enter();
    void Exit();
    void Update();
    void CheckIntegrity();

    const std::string& name() const noexcept { return name_; }
    StateMachine* parent() const noexcept { return parent_; }
    const std::vector<Transition*>& transitions() const noexcept { return transitions_; }

    Engine::CallbackList<> onEnter;
    Engine::CallbackList<> onExit;
    Engine::CallbackList<> onUpdate;

  protected:
    bool IsActive() const noexcept { return active_; }

    virtual void OnCheckIntegrity() {}
    virtual void OnEnter() { onEnter.Raise(); }
    // Once in the state's life, just before its first OnEnter().
    virtual void OnFirstEnter() {}
    virtual void OnExit() { onExit.Raise(); }
    virtual void OnUpdate() { onUpdate.Raise(); }

  private:
    friend class StateMachine;
    friend class Transition;
    void Forget(Transition* transition) noexcept;

    std::vector<Transition*> transitions_;
    bool active_ = false;
    StateMachine* parent_ = nullptr;
    std::string name_;
    bool firstEnter_ = true;
    std::vector<std::unique_ptr<Transition>> ownedTransitions_;
};

class Transition : public StatObject {
  public:
    using NameAndParameters = Set<std::string, Engine::ValueList>;

    // ArgumentNullException naming "_from" for no source (checked first),
    // "_to" for no target. Joins the source state. With a perform-event
    // name, the transition performs itself while active whenever
    // Evt<>::Dispatch sends that name.
    Transition(State* from, State* to, std::string performEventName = {});
    ~Transition() override;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    void Perform();
    // When active: the source exits, OnTransition(methodNames) runs, the
    // target enters. Otherwise nothing.
    void Perform(const std::vector<std::string>& methodNames);
    void PerformWithParameters(const std::vector<NameAndParameters>& methodNamesAndParameters);

    // Called by the source state.
    void Enter();
    void Exit();
    void Update();

    State* from() const noexcept { return from_; }
    State* to() const noexcept { return to_; }
    const std::string& performEventName() const noexcept { return performEventName_; }
    bool IsActive() const noexcept { return active_; }

    Engine::CallbackList<> onEnter;
    Engine::CallbackList<> onExit;
    Engine::CallbackList<> onUpdate;
    Engine::CallbackList<> onTransition;

  protected:
    virtual void OnEnter() { onEnter.Raise(); }
    virtual void OnExit() { onExit.Raise(); }
    virtual void OnUpdate() { onUpdate.Raise(); }
    // onTransition, then every named public operation of the target, in
    // order; empty and unknown names are skipped. The target is not yet entered.
    virtual void OnTransition(const std::vector<std::string>& methodNames);
    virtual void OnTransitionWithParameters(
        const std::vector<NameAndParameters>& methodNamesAndParameters);

  private:
    friend class State;
    Engine::Delegate<void()> PerformListener();
    void Disarm() noexcept;
    void CallOnTarget(std::string_view methodName, const Engine::ValueList& args);

    State* from_;
    State* to_;
    bool active_ = false;
    std::string performEventName_;
};

}  // namespace Tavrix
