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
#include "framework/foundation/collections/collection_extensions.h"
#include "framework/foundation/diagnostics/reflection_utils.h"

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

namespace StateMachineDetail {
[[noreturn]] void ThrowNullValue();
[[noreturn]] void ThrowInvalidCast();

template <std::size_t N, bool Signed>
struct FixedInt;
template <>
struct FixedInt<1, true> {
    using type = std::int8_t;
};
template <>
struct FixedInt<1, false> {
    using type = std::uint8_t;
};
template <>
struct FixedInt<2, true> {
    using type = std::int16_t;
};
template <>
struct FixedInt<2, false> {
    using type = std::uint16_t;
};
template <>
struct FixedInt<4, true> {
    using type = std::int32_t;
};
template <>
struct FixedInt<4, false> {
    using type = std::uint32_t;
};
template <>
struct FixedInt<8, true> {
    using type = std::int64_t;
};
template <>
struct FixedInt<8, false> {
    using type = std::uint64_t;
};

// A value kind that is unboxed as it is: numbers, flags, UTF-16 characters,
// and enumerations (which unbox from their underlying integer, as they did
// in the original runtime).
template <class T>
concept CacheStruct = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// The box that holds a T exactly.
template <CacheStruct T>
std::optional<T> Unbox(const Engine::Value& v) {
    if constexpr (std::is_enum_v<T>) {
        if (auto u = Unbox<std::underlying_type_t<T>>(v)) return static_cast<T>(*u);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                         std::is_same_v<T, double> || std::is_same_v<T, char16_t>) {
        if (const T* p = v.TryGet<T>()) return *p;
        return std::nullopt;
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, char>,
                      "plain char is no cache kind: store char16_t or a fixed-width integer");
        using F = typename FixedInt<sizeof(T), std::is_signed_v<T>>::type;
        if (const F* p = v.TryGet<F>()) return static_cast<T>(*p);
        return std::nullopt;
    }
}

// What a reference kind reads as: text as an optional string, lists and maps
// and objects as shared pointers; none when absent or of another kind.
template <class T>
struct CacheRef {
    static_assert(std::is_base_of_v<Engine::ValueObject, std::remove_cv_t<T>>,
                  "a cache object is text, a list, a map or a ValueObject class");
    using Result = std::shared_ptr<T>;
    static bool Matches(const Engine::Value& v) {
        return v.IsObject() && dynamic_cast<const T*>(v.ObjectPtr().get()) != nullptr;
    }
    static Result Get(const Engine::Value& v) {
        if (!v.IsObject()) return nullptr;
        auto typed = std::dynamic_pointer_cast<const T>(v.ObjectPtr());
        return std::const_pointer_cast<T>(typed);
    }
};
template <>
struct CacheRef<std::string> {
    using Result = std::optional<std::string>;
    static bool Matches(const Engine::Value& v) { return v.IsString(); }
    static Result Get(const Engine::Value& v) {
        if (!v.IsString()) return std::nullopt;
        return v.AsString();
    }
};
template <>
struct CacheRef<Engine::ValueList> {
    using Result = std::shared_ptr<Engine::ValueList>;
    static bool Matches(const Engine::Value& v) { return v.IsList(); }
    static Result Get(const Engine::Value& v) { return v.IsList() ? v.ListPtr() : nullptr; }
};
template <>
struct CacheRef<Engine::ValueMap> {
    using Result = std::shared_ptr<Engine::ValueMap>;
    static bool Matches(const Engine::Value& v) { return v.IsMap(); }
    static Result Get(const Engine::Value& v) { return v.IsMap() ? v.MapPtr() : nullptr; }
};

template <class T>
struct StructResult {
    using type = typename CacheRef<T>::Result;
};
template <CacheStruct T>
struct StructResult<T> {
    using type = T;
};
}  // namespace StateMachineDetail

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

    // ---- value cache (keys compare by their own equality)
    void StoreValue(const Engine::Value& key, Engine::Value value);
    void CleanValue(const Engine::Value& key);

    // The value when present and of the reference kind T (std::string,
    // Engine::ValueList, Engine::ValueMap or a ValueObject class); none
    // otherwise, and a value of another kind stays.
    template <class T>
    typename StateMachineDetail::CacheRef<T>::Result GetObject(const Engine::Value& key) const {
        const Engine::Value* v = cache_.Find(key);
        return v ? StateMachineDetail::CacheRef<T>::Get(*v)
                 : typename StateMachineDetail::CacheRef<T>::Result{};
    }
    // As GetObject; the key goes whenever it was present.
    template <class T>
    typename StateMachineDetail::CacheRef<T>::Result PopObject(const Engine::Value& key) {
        const Engine::Value* v = cache_.Find(key);
        if (!v) return {};
        Engine::Value taken = *v;
        cache_.Remove(key);
        return StateMachineDetail::CacheRef<T>::Get(taken);
    }
    // T's default when the key is absent. Otherwise the value as T: a value
    // kind must be held exactly (NullReferenceException for null,
    // InvalidCastException for another kind); a reference kind gives none for
    // null and InvalidCastException for another kind.
    template <class T>
    typename StateMachineDetail::StructResult<T>::type GetStruct(const Engine::Value& key) const {
        const Engine::Value* v = cache_.Find(key);
        if (!v) return {};
        return Convert<T>(*v);
    }
    // As GetStruct; the key goes before the conversion, also when it fails.
    template <class T>
    typename StateMachineDetail::StructResult<T>::type PopStruct(const Engine::Value& key) {
        const Engine::Value* v = cache_.Find(key);
        if (!v) return {};
        Engine::Value taken = *v;
        cache_.Remove(key);
        return Convert<T>(taken);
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
    template <class T>
    static typename StateMachineDetail::StructResult<T>::type Convert(const Engine::Value& v) {
        if constexpr (StateMachineDetail::CacheStruct<T>) {
            if (v.IsNull()) StateMachineDetail::ThrowNullValue();
            if (auto t = StateMachineDetail::Unbox<T>(v)) return *t;
            StateMachineDetail::ThrowInvalidCast();
        } else {
            if (v.IsNull()) return {};
            if (!StateMachineDetail::CacheRef<T>::Matches(v))
                StateMachineDetail::ThrowInvalidCast();
            return StateMachineDetail::CacheRef<T>::Get(v);
        }
    }
    void EnterState(State& state);
    void Forget(State* state) noexcept;

    std::vector<State*> states_;
    std::unordered_map<std::string, State*> statesByNames_;
    bool active_ = false;
    State* current_ = nullptr;
    std::string name_;
    Engine::ValueMap cache_;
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
