/*
 * Implements the life cycle shared by the pooled actions: entering a target, stepping, exiting,
 * aborting and being reset for reuse. Start and the ending methods change the action's own state
 * first and then tell the manager, which does the stepping. Interval actions turn frame time into
 * a rate from 0 to 1 and pass it to Update, while instant actions pass 1 straight away.
 */
#include "framework/presentation/actions/base_action.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/system/time.h"
#include "engine/core/type_name.h"
#include "framework/foundation/scene/scene_object_extensions.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "framework/presentation/actions/action_manager.h"

namespace Tavrix {

// ---------------------------------------------------------------- BaseAction

BaseAction::BaseAction() : uniqueKey_(DrawKey()), token_(uniqueKey_) {}

std::shared_ptr<BaseAction> BaseAction::Start(Engine::SceneObject* target) {
    std::shared_ptr<BaseAction> self = shared_from_this();
    ActionManager* manager = ActionManager::tryInstance().get();
    // A null or destroyed target skips the lock test. Without a manager the action is still
    // entered, but nothing registers it for stepping.
    if (target && target->alive() && manager && manager->TargetIsLocked(target)) return self;
    OnEnter(target);
    if (manager) manager->AddAction(*this);
    return self;
}

void BaseAction::Finish() {
    if (!active_) return;
    OnExit();
    ActionManager::removeAction(*this);
}

void BaseAction::Step() {
    Step(Engine::Time::deltaTime());
}

BaseAction& BaseAction::SetOnAbort(OnAbortDelegate callback) {
    onAbort.Add(std::move(callback));
    return *this;
}

namespace {
std::string LogLine(const BaseAction& a, const std::string& baseMessage) {
    return baseMessage + " Object type " + Engine::FullTypeName(typeid(a)) + ". Unique key " +
           std::to_string(a.uniqueKey()) + ". Current frame " +
           std::to_string(Engine::Time::frameCount()) + ".";
}
}  // namespace

void BaseAction::Log(const std::string& baseMessage) const {
    Engine::Debug::Log(LogLine(*this, baseMessage));
}
void BaseAction::LogWarning(const std::string& baseMessage) const {
    Engine::Debug::LogWarning(LogLine(*this, baseMessage));
}
void BaseAction::LogError(const std::string& baseMessage) const {
    Engine::Debug::LogError(LogLine(*this, baseMessage));
}

void BaseAction::Clean() {
    target_.reset();
    pause_ = false;
    tag.clear();
    onAbort.Clear();
    // AddAction refuses aborted actions, so a reused object could not be registered if this flag
    // stayed set.
    aborted_ = false;
}

bool BaseAction::GiveBack() {
    // Stops a second return, which would put the same object into its pool twice.
    if (unused_) return false;
    if (active_) OnExit();
    Clean();
    unused_ = true;
    // Only the token changes, while uniqueKey_ stays for the object's whole life. If an object
    // with key 5 and token 5 returns when the last number drawn is 9, its token becomes 10 and a
    // late Abort(5) does nothing.
    token_ = DrawKey();
    return true;
}

void BaseAction::Abort(std::uint64_t token) {
    if (aborted_ || !active_ || (token != 0 && token != token_)) return;
    // Set before anything else runs, so a nested Abort from OnExit or a callback returns at once.
    aborted_ = true;
    OnExit();
    const bool wasRegistered = ActionManager::removeAction(*this);
    // Actions outside the manager's table raise nothing, nor do finished ones: an interval of 1
    // second aborted at 0.4 raises its callbacks, at 1 it does not.
    if (wasRegistered && onAbort && !isDone()) {
        onAbort.Raise();
        onAbort.Clear();
    }
}

void BaseAction::OnEnter(Engine::SceneObject* target) {
    // A second start while running keeps the first target.
    if (active_) return;
    target_ = target;
    active_ = true;
}

void BaseAction::OnExit() {
    if (!active_) return;
    target_.reset();
    active_ = false;
}

void BaseAction::Init() {
    unused_ = false;
}

// ---------------------------------------------------------- FiniteTimeAction

void FiniteTimeAction::Clean() {
    BaseAction::Clean();
    setInterval(0.f);
    duration_ = 0.f;
}

void FiniteTimeAction::Init(float duration) {
    BaseAction::Init();
    duration_ = duration;
}

// ------------------------------------------------------------- ActionInstant

void ActionInstant::Step(float /*dt*/) {
    Update(1.f);
}

void ActionInstant::Init() {
    BaseAction::Init();
    setDuration(0.f);
}

// ------------------------------------------------------------ ActionInterval

void ActionInterval::Clean() {
    FiniteTimeAction::Clean();
    interval_ = 0.f;
}

void ActionInterval::OnEnter(Engine::SceneObject* target) {
    BaseAction::OnEnter(target);
    interval_ = 0.f;  // also when already running: a second start restarts the clock
}

void ActionInterval::Init(float duration) {
    FiniteTimeAction::Init(duration);
    interval_ = 0.f;
}

// With a duration of 2, 0.5 elapsed and a frame of 0.5, the rate is 0.5 and Update sets the clock
// to 1. The tiny lower bound on the divisor avoids dividing by zero, so a zero duration with any
// normal frame time gives rate 1.
void ActionInterval::Step(float dt) {
    if (pause()) return;
    // fmin and fmax pass over a NaN operand, so a NaN frame time finishes
    // the action rather than poisoning its clock.
    const float t = std::fmin(
        (interval_ + dt) / std::fmax(duration(), std::numeric_limits<float>::denorm_min()), 1.f);
    Update(t);
}

void ActionInterval::Update(float timeRate) {
    // The clock advances only here, so an override of Update has to call this one. Rate 1 yields
    // exactly the duration, which satisfies isDone.
    interval_ = duration() * timeRate;
}

void ActionInterval::MarkAsChangedRecursive(Engine::SceneObject* obj) {
    if (!obj) return;
    if (ISprite* sprite = SceneObjectExtensions::GetComponentByInterface<ISprite>(obj))
        sprite->MarkAsChanged();
    for (Engine::Transform* child : obj->transform()->children())
        MarkAsChangedRecursive(child->sceneObject());
}

// ---------------------------------------------------------------------- Call

std::shared_ptr<Call> Call::Get(Delegate callback) {
    return TakeFromPool<Call>(std::move(callback));
}

void Call::Init(Delegate callback) {
    callback_ = std::move(callback);
    BaseAction::Init();
    setDuration(0.f);
    isPerformed_ = false;
}

void Call::OnEnter(Engine::SceneObject* target) {
    BaseAction::OnEnter(target);
    isPerformed_ = false;
}

void Call::Update(float /*timeRate*/) {
    // Marked before the call, so an Abort from inside the callback finds the action done and
    // raises no abort callbacks.
    isPerformed_ = true;
    if (!callback_)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    callback_();
}

void Call::Clean() {
    FiniteTimeAction::Clean();
    // Releases whatever the callback captured while the object waits in the pool.
    callback_ = nullptr;
}

}  // namespace Tavrix
