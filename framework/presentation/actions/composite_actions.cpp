/*
 * Runs other actions inside the life of a parent action: OnEnter enters the inner ones, Step
 * shares out the time, OnExit closes what is still running and Clean gives them back to their
 * pools. Classes built on ActionInterval have a clock, which its Step advances; RepeatForever,
 * Schedule and Speed have none and test pause() themselves. Where one run can follow another
 * within a step, the time used is read from the change in the inner interval and the rest is
 * carried on. A callback may end the parent during an inner Step, so the looping classes test
 * active() and aborted() again afterwards.
 */
#include "framework/presentation/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/system/time.h"
#include "engine/system/application.h"

namespace Tavrix {

namespace {
// Children and inner actions go back to their pools with their owner.
template <class T>
void HandBack(std::shared_ptr<T>& inner) {
    if (inner) inner->GiveBack();
    inner.reset();
}

float SumOfDurations(const FiniteTimeActionList& list) {
    float sum = 0.f;
    // Each element is dereferenced unchecked, because Adopt has already refused null children.
    // Durations 1, 2 and 0.5 give 3.5, and an empty list gives 0.
    for (const auto& a : list) sum += a->duration();
    return sum;
}

float LongestDuration(const FiniteTimeActionList& list) {
    float longest = 0.f;
    for (const auto& a : list) longest = std::max(longest, a->duration());
    return longest;
}

// A missing child would only fail later, in the middle of a pass.
void RefuseMissingChildren(const std::shared_ptr<FiniteTimeActionList>& list) {
    // A null list is accepted and stands for no children; only a null entry inside a list throws.
    if (!list) return;
    for (const auto& child : *list)
        if (!child) throw Engine::ArgumentNullException("actions");
}

void DevelopmentError(const char* message) {
    if (Engine::Application::IsDebugBuild()) Engine::Debug::LogError(message);
}
}  // namespace

// ------------------------------------------------------------------ Sequence

Sequence::Sequence() {
    Adopt(std::make_shared<FiniteTimeActionList>());
}
Sequence::Sequence(std::shared_ptr<FiniteTimeActionList> list) {
    Adopt(std::move(list));
}
Sequence::Sequence(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
    Adopt(std::make_shared<FiniteTimeActionList>(array));
}

void Sequence::Adopt(std::shared_ptr<FiniteTimeActionList> list) {
    RefuseMissingChildren(list);
    actions_ = std::move(list);
    setDuration(actions_ ? SumOfDurations(*actions_) : 0.f);
    setInterval(0.f);
}

void Sequence::Init() {
    // The base is set up with a duration of 0 first; Adopt then puts in the real sum, which the
    // opposite order would overwrite.
    ActionInterval::Init(0.f);
    Adopt(std::make_shared<FiniteTimeActionList>());
}
void Sequence::Init(std::shared_ptr<FiniteTimeActionList> list) {
    ActionInterval::Init(0.f);
    Adopt(std::move(list));
}
void Sequence::Init(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
    ActionInterval::Init(0.f);
    Adopt(std::make_shared<FiniteTimeActionList>(array));
}

std::shared_ptr<Sequence> Sequence::Perform(
    Engine::SceneObject* target, std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
    std::shared_ptr<Sequence> s = Get(array);
    s->Start(target);
    return s;
}

// A null action is ignored here, whereas a list given to Init throws for one. The duration is read
// before the move, which leaves the pointer empty.
Sequence& Sequence::AddAction(std::shared_ptr<FiniteTimeAction> action) {
    if (!action) return *this;
    if (!actions_) actions_ = std::make_shared<FiniteTimeActionList>();
    setDuration(duration() + action->duration());
    actions_->push_back(std::move(action));
    return *this;
}

void Sequence::ReplaceActionAtIndex(int index, std::shared_ptr<FiniteTimeAction> action) {
    if (!actions_ || index < 0 || static_cast<std::size_t>(index) >= actions_->size())
        throw Engine::ArgumentOutOfRangeException("index");
    (*actions_)[static_cast<std::size_t>(index)] = std::move(action);
}

void Sequence::Clean() {
    ActionInterval::Clean();
    currentIndex_ = -1;
    if (actions_)
        for (auto& child : *actions_)
            if (child) child->GiveBack();
    actions_.reset();
}

void Sequence::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    currentIndex_ = 0;
    // An empty sequence is finished as soon as it is entered: it is marked done and its interval
    // is moved to its duration. The message appears only in debug builds.
    if (amount() > 0) {
        allActionsAreDone_ = false;
        (*actions_)[0]->OnEnter(this->target());
    } else {
        DevelopmentError("Sequence is empty. This action has not any sense.");
        allActionsAreDone_ = true;
        setInterval(duration());
    }
}

void Sequence::OnExit() {
    ActionInterval::OnExit();
    if (!actions_) return;
    // Step has already exited the children that finished, and later ones were not entered, so the
    // active test leaves the one that was interrupted.
    for (auto& child : *actions_)
        if (child && child->active()) child->OnExit();
}

void Sequence::Step(float dt) {
    ActionInterval::Step(dt);
    if (!actions_ || currentIndex_ < 0) {
        DevelopmentError("Sequence has invalid current action index or actions list are null.");
        return;
    }
    const int count = amount();
    // One step can finish several children. Example: with children of 1 s and 2 s and dt = 1.5,
    // the first moves its interval from 0 to 1, so 1 is used and the second is stepped with 0.5. A
    // remainder of 0 is still passed on, which lets a zero-length child finish in the same step.
    while (currentIndex_ < count) {
        FiniteTimeAction& c = *(*actions_)[static_cast<std::size_t>(currentIndex_)];
        const float before = c.interval();
        c.Step(dt);
        // A callback of the child may have ended the sequence itself.
        if (!c.isDone() || !active() || aborted()) return;
        const float after = c.interval();
        c.OnExit();
        if (++currentIndex_ >= count) {
            allActionsAreDone_ = true;
            return;
        }
        (*actions_)[static_cast<std::size_t>(currentIndex_)]->OnEnter(target());
        dt -= after - before;
    }
}

// -------------------------------------------------------------- Simultaneity

Simultaneity::Simultaneity(std::shared_ptr<FiniteTimeActionList> list) {
    Adopt(std::move(list));
}
Simultaneity::Simultaneity(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
    Adopt(std::make_shared<FiniteTimeActionList>(array));
}

void Simultaneity::Adopt(std::shared_ptr<FiniteTimeActionList> list) {
    RefuseMissingChildren(list);
    actions_ = std::move(list);
    // The children run at the same time, so durations of 1, 3 and 2 give 3, not 6.
    setDuration(actions_ ? LongestDuration(*actions_) : 0.f);
    setInterval(0.f);
}

void Simultaneity::Init(std::shared_ptr<FiniteTimeActionList> list) {
    ActionInterval::Init(0.f);
    Adopt(std::move(list));
}
void Simultaneity::Init(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
    ActionInterval::Init(0.f);
    Adopt(std::make_shared<FiniteTimeActionList>(array));
}

Simultaneity& Simultaneity::AddAction(std::shared_ptr<FiniteTimeAction> action) {
    if (!action) return *this;
    if (!actions_) actions_ = std::make_shared<FiniteTimeActionList>();
    setDuration(std::max(duration(), action->duration()));
    actions_->push_back(std::move(action));
    return *this;
}

void Simultaneity::Clean() {
    ActionInterval::Clean();
    if (actions_)
        for (auto& child : *actions_)
            if (child) child->GiveBack();
    actions_.reset();
}

void Simultaneity::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!actions_) return;
    for (auto& child : *actions_) child->OnEnter(this->target());
}

void Simultaneity::OnExit() {
    ActionInterval::OnExit();
    if (!actions_) return;
    for (auto& child : *actions_)
        if (child && child->active()) child->OnExit();
}

void Simultaneity::Step(float dt) {
    ActionInterval::Step(dt);
    if (!active() || aborted() || !actions_) return;
    // An index is used because a callback may add a child during the loop, and the push_back could
    // invalidate iterators. The reference below stays valid, as it refers to the action and not to
    // the list's slot.
    for (std::size_t i = 0; i < actions_->size() && !aborted(); ++i) {
        FiniteTimeAction& child = *(*actions_)[i];
        // Each running child gets the whole dt. A finished one is skipped but is not exited here;
        // OnExit does that.
        if (child.active() && !child.isDone()) child.Step(dt);
        // Ending the parent from a callback may have run Clean, which drops the list, so the loop
        // must leave before it reads actions_ again.
        if (!active()) return;
    }
}

// -------------------------------------------------------------------- Repeat

Repeat::Repeat(std::shared_ptr<ActionInterval> action, int num)
    : Pooled(action ? action->duration() * static_cast<float>(num) : 0.f),
      innerAction_(std::move(action)),
      amount_(num) {}

// A null action throws here before any member is replaced. The total for a 0.5 s action with num =
// 4 is 2 s.
void Repeat::Init(std::shared_ptr<ActionInterval> action, int num) {
    ActionInterval::Init(detail::Required(action).duration() * static_cast<float>(num));
    innerAction_ = std::move(action);
    amount_ = num;
}

void Repeat::Clean() {
    ActionInterval::Clean();
    HandBack(innerAction_);
    amount_ = 0;
    previousInterval_ = 0.f;
    count_ = 0;
}

void Repeat::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    ActionInterval& inner = detail::Required(innerAction_);
    inner.OnEnter(this->target());
    previousInterval_ = inner.interval();
    count_ = 0;
}

void Repeat::OnExit() {
    ActionInterval::OnExit();
    if (innerAction_ && innerAction_->active()) innerAction_->OnExit();
}

void Repeat::Step(float dt) {
    ActionInterval::Step(dt);
    ActionInterval& inner = detail::Required(innerAction_);
    previousInterval_ = inner.interval();
    inner.Step(dt);
    // Example: an inner interval that goes from 0.8 to 1.0 in a step of 0.5 used 0.2, so the next
    // repetition is stepped with 0.3. After the last repetition the inner action stays exited.
    while (inner.isDone() && active() && !aborted()) {
        const float used = inner.interval() - previousInterval_;
        inner.OnExit();
        if (++count_ >= amount_) return;
        inner.OnEnter(target());
        dt -= used;
        // With no time left, the new repetition stays entered and gets its first step on the next
        // call, which reads previousInterval_ afresh.
        if (!(dt > 0.f)) return;
        previousInterval_ = inner.interval();
        inner.Step(dt);
    }
}

// --------------------------------------------------------------- ReverseTime

ReverseTime::ReverseTime(std::shared_ptr<ActionInterval> action)
    : Pooled(action ? action->duration() : 0.f), innerAction_(std::move(action)) {}

void ReverseTime::Init(std::shared_ptr<ActionInterval> action) {
    ActionInterval::Init(detail::Required(action).duration());
    innerAction_ = std::move(action);
}

void ReverseTime::Clean() {
    ActionInterval::Clean();
    HandBack(innerAction_);
}

void ReverseTime::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    detail::Required(innerAction_).OnEnter(this->target());
}

void ReverseTime::OnExit() {
    ActionInterval::OnExit();
    if (innerAction_) innerAction_->OnExit();
}

// Only the inner Update is driven, not its Step, so the inner clock does not advance and the
// progress comes from this action alone: t = 0.25 shows the inner state for 0.75.
void ReverseTime::Update(float t) {
    ActionInterval::Update(t);
    detail::Required(innerAction_).Update(1.f - t);
}

// ---------------------------------------------------------------- SpeedConst

SpeedConst::SpeedConst(std::shared_ptr<ActionInterval> action, float newSpeed)
    : Pooled(action ? action->duration() / newSpeed : 0.f),
      innerAction_(std::move(action)),
      speed_(newSpeed) {}

void SpeedConst::Init(std::shared_ptr<ActionInterval> action, float newSpeed) {
    // A 2 s action at speed 4 lasts 0.5 s here; stepping it with 4 * dt brings both clocks to
    // their end together.
    ActionInterval::Init(detail::Required(action).duration() / newSpeed);
    innerAction_ = std::move(action);
    speed_ = newSpeed;
}

void SpeedConst::Clean() {
    ActionInterval::Clean();
    speed_ = 0.f;
    HandBack(innerAction_);
}

void SpeedConst::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    detail::Required(innerAction_).OnEnter(this->target());
}

void SpeedConst::OnExit() {
    ActionInterval::OnExit();
    if (innerAction_) innerAction_->OnExit();
}

void SpeedConst::Step(float dt) {
    ActionInterval::Step(dt);
    detail::Required(innerAction_).Step(speed_ * dt);
}

// --------------------------------------------------------------- UpdateValue

UpdateValue::UpdateValue(float from, float to, float duration, UpdateValueDelegate callback,
                         bool timeScaleIndependent)
    : Pooled(duration),
      toValue_(to),
      fromValue_(from),
      timeScaleIndependent_(timeScaleIndependent),
      set_(std::move(callback)) {}

void UpdateValue::Init(float from, float to, float duration, UpdateValueDelegate callback,
                       bool timeScaleIndependent) {
    ActionInterval::Init(duration);
    fromValue_ = from;
    toValue_ = to;
    set_ = std::move(callback);
    timeScaleIndependent_ = timeScaleIndependent;
}

void UpdateValue::Clean() {
    ActionInterval::Clean();
    set_ = nullptr;
    fromValue_ = toValue_ = 0.f;
    timeScaleIndependent_ = false;
}

void UpdateValue::Step(float dt) {
    if (timeScaleIndependent_) {
        // The incoming dt is taken as scaled, so it is divided back: 0.01 at a scale of 0.5
        // becomes 0.02. At scale 0 the division is avoided and the clock gets a step of 0.
        const float scale = Engine::Time::timeScale();
        dt = scale == 0.f ? 0.f : dt / scale;
    }
    ActionInterval::Step(dt);
}

void UpdateValue::Update(float t) {
    ActionInterval::Update(t);
    if (!set_)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    // From 10 to 20, t = 0.25 passes 12.5 to the callback; an overshoot to t = 1.2 passes 20.
    set_(fromValue_ + std::clamp(t, 0.f, 1.f) * (toValue_ - fromValue_));
}

// ------------------------------------------------------------- RepeatForever

void RepeatForever::Init(std::shared_ptr<ActionInterval> action) {
    BaseAction::Init();
    innerAction_ = std::move(action);
}

void RepeatForever::GiveDebug(const std::shared_ptr<FiniteTimeAction>& action) {
    if (action && action->duration() < MIN_INTERVAL)
        Engine::Debug::LogError("Inner action has very small duration. Please check this.");
}

void RepeatForever::Clean() {
    BaseAction::Clean();
    HandBack(innerAction_);
}

void RepeatForever::OnEnter(Engine::SceneObject* target) {
    if (!innerAction_) {
        Engine::Debug::LogError("innerAction is null");
        Abort(0);
        return;
    }
    BaseAction::OnEnter(target);
    innerAction_->OnEnter(target);
}

void RepeatForever::OnExit() {
    BaseAction::OnExit();
    if (innerAction_) innerAction_->OnExit();
}

void RepeatForever::Step(float dt) {
    if (pause()) return;
    if (!innerAction_ || innerAction_->aborted()) {
        Engine::Debug::LogError(innerAction_ ? "innerAction was aborted." : "innerAction is null");
        Abort(0);
        return;
    }
    ActionInterval& inner = *innerAction_;
    float before = inner.interval();
    inner.Step(dt);
    bool shortSeen = false;
    while (inner.isDone() && active() && !aborted()) {
        const float used = std::fabs(inner.interval() - before);
        const bool tiny = used < MIN_INTERVAL;
        // An inner action of length 0 uses no time, so dt would not run out. The second tiny
        // repetition in one call ends the loop; the inner action is left entered and the next Step
        // takes it up again.
        if (tiny && shortSeen) return;
        inner.OnExit();
        inner.OnEnter(target());
        dt -= used;
        if (!(dt > 0.f)) return;
        shortSeen = shortSeen || tiny;
        inner.Step(dt);
        before = 0.f;
    }
}

// ------------------------------------------------------------------ Schedule

void Schedule::Init(std::shared_ptr<BaseAction> action) {
    BaseAction::Init();
    innerAction_ = std::move(action);
}

void Schedule::Clean() {
    BaseAction::Clean();
    HandBack(innerAction_);
}

void Schedule::OnEnter(Engine::SceneObject* target) {
    BaseAction::OnEnter(target);
    detail::Required(innerAction_).OnEnter(target);
}

void Schedule::OnExit() {
    BaseAction::OnExit();
    if (innerAction_) innerAction_->OnExit();
}

// The given dt is dropped and the inner action's Step without arguments chooses the time, so a
// factor applied by the caller has no effect.
void Schedule::Step(float /*dt*/) {
    if (pause()) return;
    detail::Required(innerAction_).Step();
}

// --------------------------------------------------------------------- Speed

void Speed::Init(std::shared_ptr<ActionInterval> action, float newSpeed) {
    BaseAction::Init();
    innerAction_ = std::move(action);
    speed_ = newSpeed;
}

void Speed::Clean() {
    BaseAction::Clean();
    speed_ = 0.f;
    HandBack(innerAction_);
}

void Speed::OnEnter(Engine::SceneObject* target) {
    BaseAction::OnEnter(target);
    detail::Required(innerAction_).OnEnter(target);
}

void Speed::OnExit() {
    BaseAction::OnExit();
    if (innerAction_) innerAction_->OnExit();
}

// No interval is kept here, so a change of speed simply applies from the next step, and the end
// comes when the inner action is done. Speed 2 turns a dt of 0.1 into 0.2.
void Speed::Step(float dt) {
    if (pause()) return;
    detail::Required(innerAction_).Step(speed_ * dt);
}

}  // namespace Tavrix
