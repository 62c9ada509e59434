/*
 * Answers for a component's name, tag, transform and messages by asking the scene object that owns
 * it, with a fallback for one without an owner. Destruction runs from the derived class down:
 * Behaviour::DestroyNow disables, calls OnDestroy and leaves the frame lists, then
 * Component::DestroyNow takes the component out of its owner and hands the memory to
 * SceneRuntime::Bury.
 */
#include "engine/scene/component.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/scene/scene_runtime.h"

namespace Engine {

std::size_t detail::NextComponentTypeIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

bool MessageTable::Invoke(Component& component, std::string_view message) const {
    for (const auto& e : entries_) {
        if (e.name == message) {
            e.invoke(component, e.method);
            return true;
        }
    }
    return false;
}

bool MessageTable::Answers(std::string_view message) const {
    for (const auto& e : entries_)
        if (e.name == message) return true;
    return false;
}

bool Component::CopySettings(Component& target, const Component& source) {
    // The class's assign uses static_cast on both sides, so the dynamic types must match exactly;
    // a base and its subclass are refused. A target without a type record, or a copy onto itself,
    // also gives false.
    if (typeid(target) != typeid(source) || !target.typeInfo_ || &target == &source) return false;
    target.typeInfo_->assign(target, source);
    return true;
}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::name() const {
    return owner_ ? owner_->name() : Object::name();
}

void Component::setName(std::string name) {
    if (owner_)
        owner_->setName(std::move(name));
    else
        Object::setName(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string untagged = SceneObject::kDefaultTag;
    return owner_ ? owner_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return this->tag() == tag;
}

void Component::SendMessage(std::string_view message, SendMessageOptions options) {
    if (owner_) owner_->SendMessage(message, options);
}

void Component::BroadcastMessage(std::string_view message, SendMessageOptions options) {
    if (owner_) owner_->BroadcastMessage(message, options);
}

void Component::DestroyNow() {
    if (!alive()) return;
    SceneObject* owner = owner_;
    if (!owner || owner->destroying_) {
        MarkDestroyed();
        return;
    }
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            SceneChanges::NoteAt(owner->transform());
            // Ownership moves out before the erase: erasing the filled slot would delete this
            // object while its own method is still running.
            std::unique_ptr<Component> self = std::move(*it);
            list.erase(it);
            MarkDestroyed();
            SceneRuntime::Bury(std::move(self));
            return;
        }
    }
    MarkDestroyed();
}

void Behaviour::setEnabled(bool on) {
    if (on != enabled_) SceneChanges::NoteAt(transform());
    if (enabled_ == on) return;
    enabled_ = on;
    SceneObject* owner = sceneObject();
    if (!owner || !alive() || owner->destroying_) return;
    if (on) {
        if (owner->activeInHierarchy()) SceneRuntime::AwakeAndEnable(*this);
    } else if (live_) {
        SceneRuntime::Disable(*this);
    }
}

// The class does not override the hook: leave its list for good.
void Behaviour::Update() {
    SceneRuntime::DropEmptyHook(*this, 0);
}
void Behaviour::LateUpdate() {
    SceneRuntime::DropEmptyHook(*this, 1);
}
void Behaviour::FixedUpdate() {
    SceneRuntime::DropEmptyHook(*this, 2);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return RoutineRunner::Start(this, std::move(routine));
}
void Behaviour::StopCoroutine(const Coroutine& routine) {
    RoutineRunner::Stop(this, routine);
}
void Behaviour::StopAllCoroutines() {
    RoutineRunner::StopAll(this);
}

void Behaviour::DestroyNow() {
    if (!alive()) return;
    if (sceneObject() && !sceneObject()->destroying_) {
        MarkDestroyPending();  // stops Destroy from queueing it again from its own hooks
        if (live_) SceneRuntime::Disable(*this);
        if (awoken_) {
            // Cleared before the hook, so an OnDestroy that destroys this component again cannot
            // run OnDestroy twice; the inner call finishes the teardown and the outer one stops at
            // the alive test in Component::DestroyNow.
            awoken_ = false;
            try {
                OnDestroy();
            } catch (...) {
                Debug::LogCurrentException(this);
            }
        }
    }
    // Also reached when the owner is being destroyed, where the hooks above are skipped. The frame
    // lists hold raw pointers, so the component must be off them before its memory is given up.
    RoutineRunner::StopAll(this);
    SceneRuntime::RemoveFromLists(*this);
    Component::DestroyNow();
}

}  // namespace Engine
