/*
 * Carries calls down from the machine to its current state and on to that state's transitions,
 * while a performed transition travels back up: the source's State::Exit frees the machine through
 * StateWillExit, then the target's State::Enter claims it through StateDidEnter. Machine, state
 * and transition hold separate active_ flags, which turn repeated calls into no-ops and end a loop
 * once its state has been left. Hooks run synchronously and may call back in, so states and
 * transitions change their flag before their hooks run. The links are raw pointers, which the
 * destructors undo through the Forget methods.
 */
#include "framework/services/state/state_machine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/services/events/typed_events.h"

namespace Tavrix {

namespace {
[[noreturn]] void ThrowNullReference() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}
}  // namespace

// The base is initialised before the member, so the message is built while transitionName still
// holds its text; the move comes afterwards.
MissingTransitionException::MissingTransitionException(std::string transitionName)
    : Engine::Exception("Missing transition '" + transitionName + "'."),
      transitionName_(std::move(transitionName)) {}

void StateMachineDetail::ThrowNullValue() {
    ThrowNullReference();
}

void StateMachineDetail::ThrowInvalidCast() {
    throw Engine::InvalidCastException("Specified cast is not valid.");
}

// ---- StateMachine

StateMachine::StateMachine() = default;

StateMachine::~StateMachine() {
    // Owned states unlink themselves; states kept elsewhere lose their parent.
    ownedStates_.clear();
    // Each owned state has removed itself through Forget by now, so this loop meets just the
    // states owned elsewhere. With parent_ null, their later destructors skip the call into this
    // machine.
    for (State* state : states_) state->parent_ = nullptr;
}

void StateMachine::Add(State* state) {
    if (!state) ThrowNullReference();
    states_.push_back(state);
    state->parent_ = this;
    // emplace does not replace, so on a duplicate the first state keeps the name. parent_ is
    // already set when this throws, which is how the State constructor knows it has an entry to
    // undo.
    if (!state->name_.empty() && !statesByNames_.emplace(state->name_, state).second)
        throw Engine::ArgumentException("An item with the same key has already been added.");
}

void StateMachine::Enter() {
    if (active_) return;
    if (!wasChecked_) {
        // The index loop stays valid if a check adds states and the vector reallocates.
        // wasChecked_ is set after the loop, so a check that throws makes the next Enter() run the
        // pass again.
        for (std::size_t i = 0; i < states_.size(); ++i) states_[i]->CheckIntegrity();
        wasChecked_ = true;
    }
    onEnter.Raise();
    active_ = true;
    if (states_.empty())
        throw Engine::ArgumentOutOfRangeException("index",
                                                  "Index was out of range. Must be non-negative "
                                                  "and less than the size of the collection.");
    EnterState(*states_.front());
}

void StateMachine::Enter(const char* initialStateName) {
    // A string_view must not be built from a null pointer, so null becomes an empty view and takes
    // the same error path as an empty name.
    Enter(initialStateName ? std::string_view(initialStateName) : std::string_view());
}

void StateMachine::Enter(std::string_view initialStateName) {
    if (active_) return;
    if (initialStateName.empty()) throw Engine::ArgumentNullException("Missing state name.");
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const State* s) { return s->name_ == initialStateName; });
    if (it == states_.end()) throw Engine::ArgumentException("Invalid state name.");
    // The reference is taken before onEnter runs: a handler that adds a state could invalidate the
    // iterator, but not the State it led to. A bad name has thrown by now, so it leaves the
    // machine inactive with no handler run.
    State& state = **it;
    onEnter.Raise();
    active_ = true;
    EnterState(state);
}

void StateMachine::EnterState(State& state) {
    state.Enter();
}

void StateMachine::Exit() {
    if (!active_) return;
    // Cleared first, so an Exit() or Update() called from an exit hook returns at once. The cache
    // goes last and can still be read by the state's exit hooks and by onExit.
    active_ = false;
    if (current_) current_->Exit();
    onExit.Raise();
    cache_.Clear();
}

void StateMachine::Update() {
    if (!active_) return;
    onUpdate.Raise();
    // current_ is read after onUpdate: if a handler there changed the state, the new one is
    // updated in this same call; if it exited the machine, there is none to update.
    if (current_) current_->Update();
}

State* StateMachine::GetState(std::string_view stateName) const {
    auto it = statesByNames_.find(std::string(stateName));
    return it == statesByNames_.end() ? nullptr : it->second;
}

std::string StateMachine::CurrentStateName() const {
    return current_ ? current_->name_ : std::string();
}

std::string StateMachine::ToString() const {
    return "[StateMachine: name='" + name_ + "' CurrentStateName='" + CurrentStateName() + "']";
}

void StateMachine::StateDidEnter(State* state) {
    if (!state) throw Engine::ArgumentNullException("state");
    // Perform exits its source first, so current_ is null by the time the target arrives. Entering
    // a second state directly, without leaving the first, ends here.
    if (current_)
        throw Engine::InvalidOperationException(Engine::FormatIndexed(
            "Can't enter state '{0}'. Other state ('{1}') is currently active.",
            {state->name_, current_->name_}));
    current_ = state;
    onStateChanged.Raise();
}

void StateMachine::StateWillExit(State* state) {
    if (!state) throw Engine::ArgumentNullException("state");
    if (state == current_) current_ = nullptr;
}

const Engine::Constructor* StateMachine::GetSupremeConstructor(
    std::string_view className, const std::vector<const Engine::Type*>*& params) {
    // Reset up front so that every null return also leaves params null.
    params = nullptr;
    if (className.empty()) return nullptr;
    const Engine::Type* type = ReflectionUtils::FindType(className);
    if (!type) return nullptr;
    const auto& constructors = type->Constructors();
    if (constructors.empty()) {
        Engine::Debug::LogError("No constructors found in " + std::string(className));
        return nullptr;
    }
    const Engine::Constructor* best = nullptr;
    // The strict comparison keeps the first of equals, and starting from 0 passes over a
    // constructor without parameters. Counts of 0, 2, 3, 3 pick the third; a lone 0 leaves best
    // null.
    for (const auto& c : constructors)
        if (c.parameters.size() > (best ? best->parameters.size() : 0)) best = &c;
    if (best) params = &best->parameters;
    return best;
}

void StateMachine::Forget(State* state) noexcept {
    std::erase(states_, state);
    if (!state->name_.empty()) {
        auto it = statesByNames_.find(state->name_);
        // A state rejected for a duplicate name shares its text with the earlier holder, so the
        // entry goes only if it points to this very state.
        if (it != statesByNames_.end() && it->second == state) statesByNames_.erase(it);
    }
    if (current_ == state) current_ = nullptr;
}

// ---- State

State::State(StateMachine* machine, std::string stateName) : name_(std::move(stateName)) {
    if (!machine) ThrowNullReference();
    // Add sets parent_ after the append, so if the append itself fails parent_ is still null and
    // there is nothing to undo.
    try {
        machine->Add(this);
    } catch (...) {
        // This object will not exist: the machine must not keep it.
        if (parent_) parent_->Forget(this);
        throw;
    }
}

State::~State() {
    // Owned transitions remove themselves from transitions_ as they die, so the loop sees those
    // kept elsewhere. They are disarmed before from_ is nulled, because Perform dereferences from_
    // whenever the transition is active.
    ownedTransitions_.clear();
    for (Transition* t : transitions_) {
        t->Disarm();
        t->from_ = nullptr;
    }
    if (parent_) parent_->Forget(this);
}

void State::Add(Transition* transition) {
    if (!transition)
        throw MissingTransitionException("transition is null in State.Add name=" + name_);
    // Nothing is entered here: a transition added to a state that has already been entered stays
    // inactive until the next entry.
    transitions_.push_back(transition);
}

void State::Enter() {
    if (active_) return;
    if (!parent_) ThrowNullReference();
    // Comes before active_ is set, so if the machine refuses the state, it stays inactive.
    parent_->StateDidEnter(this);
    active_ = true;
    for (std::size_t i = 0; i < transitions_.size() && active_; ++i) transitions_[i]->Enter();
    // A transition that performed itself while being entered has already
    // left this state: its entry hooks must not run after its exit.
    if (!active_) return;
    if (firstEnter_) {
        OnFirstEnter();
        firstEnter_ = false;
    }
    OnEnter();
}

void State::Exit() {
    if (!active_) return;
    // Clearing the flag first also ends a loop in Enter() or Update() that led here. OnExit then
    // runs with the transitions still active and this state still the machine's current one, since
    // the parent is told last.
    active_ = false;
    OnExit();
    for (std::size_t i = 0; i < transitions_.size(); ++i) transitions_[i]->Exit();
    if (parent_) parent_->StateWillExit(this);
}

void State::Update() {
    if (!active_) return;
    OnUpdate();
    for (std::size_t i = 0; i < transitions_.size() && active_; ++i) transitions_[i]->Update();
}

void State::CheckIntegrity() {
    if (!active_) OnCheckIntegrity();
}

void State::Forget(Transition* transition) noexcept {
    std::erase(transitions_, transition);
}

// ---- Transition

Transition::Transition(State* from, State* to, std::string performEventName)
    : from_(from), to_(to), performEventName_(std::move(performEventName)) {
    if (!from) throw Engine::ArgumentNullException("_from");
    if (!to) throw Engine::ArgumentNullException("_to");
    // Joining comes last, after both null checks, so a failed construction leaves no pointer in
    // the source.
    from->Add(this);
}

// Uses Disarm rather than Exit, so destroying an active transition runs no exit hooks. from_ is
// null when the source state died first.
Transition::~Transition() {
    Disarm();
    if (from_) from_->Forget(this);
}

// Register and Unregister each receive a newly built delegate, so both must come through here to
// name the same object and method. The cast picks the overload without arguments.
Engine::Delegate<void()> Transition::PerformListener() {
    return Engine::Delegate<void()>(this,
                                    static_cast<void (Transition::*)()>(&Transition::Perform));
}

void Transition::Disarm() noexcept {
    if (active_ && !performEventName_.empty())
        Evt<>::Unregister(performEventName_, PerformListener());
    active_ = false;
}

void Transition::Perform() {
    Perform(std::vector<std::string>{});
}

void Transition::Perform(const std::vector<std::string>& methodNames) {
    if (!active_) return;
    // The source's exit also exits this transition, so active_ is false before OnTransition and a
    // nested Perform does nothing. It also frees the machine, so a transition from a state to
    // itself works: the state exits, then enters again.
    from_->Exit();
    OnTransition(methodNames);
    to_->Enter();
}

void Transition::PerformWithParameters(
    const std::vector<NameAndParameters>& methodNamesAndParameters) {
    if (!active_) return;
    from_->Exit();
    OnTransitionWithParameters(methodNamesAndParameters);
    to_->Enter();
}

void Transition::Enter() {
    if (active_) return;
    active_ = true;
    // Registered before OnEnter, because that hook may perform the transition at once; the Exit
    // this causes then finds the listener and removes it.
    if (!performEventName_.empty()) Evt<>::Register(performEventName_, PerformListener());
    OnEnter();
}

void Transition::Exit() {
    if (!active_) return;
    // The listener is still registered while OnExit runs, but with active_ false an event sent
    // from that hook has no effect here.
    active_ = false;
    OnExit();
    if (!performEventName_.empty()) Evt<>::Unregister(performEventName_, PerformListener());
}

void Transition::Update() {
    if (active_) OnUpdate();
}

void Transition::OnTransition(const std::vector<std::string>& methodNames) {
    onTransition.Raise();
    // One empty argument list, built on first use and shared by all these calls.
    static const Engine::ValueList noArguments;
    for (const auto& methodName : methodNames)
        if (!methodName.empty()) CallOnTarget(methodName, noArguments);
}

void Transition::OnTransitionWithParameters(
    const std::vector<NameAndParameters>& methodNamesAndParameters) {
    onTransition.Raise();
    for (const auto& entry : methodNamesAndParameters)
        if (!entry.o1.empty()) CallOnTarget(entry.o1, entry.o2);
}

void Transition::CallOnTarget(std::string_view methodName, const Engine::ValueList& args) {
    // Only operations the target's class (or a registered base) put in its
    // table can be reached; anything else is skipped quietly.
    const Engine::Operation* operation = Engine::TypeOf(*to_).FindOperation(methodName);
    if (operation) operation->call(to_, args);
}

}  // namespace Tavrix
