/*
 * Creates, messages, destroys and clones scene objects, and keeps their links to components,
 * parents and children consistent. The transform sits in the first component slot of every object,
 * and the hierarchy is walked through transforms. Hooks and handlers may change the scene while
 * they run, so the code notes its targets before calling out, or walks by index, and contains what
 * message handlers and OnDestroy throw. The runtime owns the objects, and its refresh step wakes
 * behaviours once an object is fully linked.
 */
#include "engine/scene/scene_object.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/scene/scene_runtime.h"

namespace Engine {

namespace {

// Parents come before their children. The result is a snapshot of plain pointers, so it does not
// follow later changes to the hierarchy.
void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* child : o->transform()->children()) CollectSubtree(child->sceneObject(), out);
}

// The receivers of a message are noted before any is called, since a handler
// may add or destroy components. The lists are kept between messages (the
// scene runs on one thread), one pair per nesting level, so a message sent
// from inside a handler never shares its caller's lists and a warm scene
// allocates nothing per message.
struct MessageLists {
    // Refs, so a component destroyed by an earlier handler reads as null when its turn comes.
    std::vector<Ref<Component>> targets;
    // Plain pointers are enough here: the list is used up before the first handler runs.
    std::vector<SceneObject*> subtree;
};

// Takes the pair of lists at the current nesting depth and gives it back on destruction. A message
// sent from a handler of an outer message uses index 1 while the outer one still walks index 0.
class MessageListsLease {
  public:
    MessageListsLease() : index_(depth_++) {
        if (pool_.size() <= index_) pool_.emplace_back();
    }
    ~MessageListsLease() {
        // clear() keeps the capacity, which is what makes later messages at this depth free of
        // allocations.
        lists().targets.clear();
        lists().subtree.clear();
        --depth_;
    }
    MessageListsLease(const MessageListsLease&) = delete;
    MessageListsLease& operator=(const MessageListsLease&) = delete;
    // A deque, so growing it for a nested message moves no caller's lists.
    MessageLists& lists() { return pool_[index_]; }

  private:
    static inline std::deque<MessageLists> pool_;
    static inline std::size_t depth_ = 0;
    std::size_t index_;
};

// One failing handler is logged against its context and does not stop those after it.
template <class F>
void Guarded(Object* context, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogCurrentException(context);
    }
}

}  // namespace

SceneObject* SceneObject::Create(std::string name) {
    std::unique_ptr<SceneObject> o(new SceneObject(NoTransform{}));
    o->setName(std::move(name));
    const ComponentTypeInfo& info = ComponentTypeOf<Transform>();
    std::unique_ptr<Component> t = info.create();
    // The transform is wired by hand rather than through AttachComponent, which already relies on
    // transform_ being set.
    t->owner_ = o.get();
    t->typeInfo_ = &info;
    o->transform_ = static_cast<Transform*>(t.get());
    o->components_.push_back(std::move(t));
    SceneObject* p = SceneRuntime::Adopt(std::move(o));
    SceneRuntime::AddRoot(p->transform_);
    SceneRuntime::JoinScene(*p);
    // An object made while its scene is being built starts inactive although its own active flag
    // is untouched. Behaviours added to it do not wake until the activation refreshes its root.
    if (!SceneRuntime::SceneActivated(*p)) p->activeInHierarchy_ = false;
    return p;
}

SceneObject::~SceneObject() = default;

void SceneObject::ThrowComponentIndex() {
    throw ArgumentOutOfRangeException("index");
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component,
                                        const ComponentTypeInfo& info) {
    SceneChanges::NoteAt(transform_);
    if (!alive())
        throw InvalidOperationException("A component cannot be added to a destroyed scene object.");
    component->owner_ = this;
    component->typeInfo_ = &info;
    Component* c = component.get();
    components_.push_back(std::move(component));
    // The component is owned and in the list before its hooks run, so they can reach the object
    // and its other components. On an inactive object waking is left to a later refresh; on one
    // being destroyed it does not happen here.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && activeInHierarchy_ && !destroying_)
        SceneRuntime::AwakeAndEnable(*b);
    return c;
}

Component* SceneObject::AddComponent(const ComponentTypeInfo& info) {
    std::unique_ptr<Component> made = info.create();
    // An object has exactly one transform. Asking for the type it already has returns the present
    // one and drops the new instance; another transform type takes over its place.
    if (dynamic_cast<Transform*>(made.get())) {
        if (typeid(*transform_) == *info.type) return transform_;
        return ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())),
                                info);
    }
    return AttachComponent(std::move(made), info);
}

Transform* SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement,
                                         const ComponentTypeInfo& info) {
    if (!alive())
        throw InvalidOperationException("A component cannot be added to a destroyed scene object.");
    // Noted while the old transform still has its parent and children, before any link is changed.
    SceneChanges::NoteAt(transform_, true);
    Transform* old = transform_;
    Transform* t = replacement.get();
    *t = *old;  // the local values
    // The assignment carries over values only; owner, type and links are set here one by one, and
    // every child, sibling slot or root entry that pointed at the old transform is redirected to
    // the new one.
    t->owner_ = this;
    t->typeInfo_ = &info;
    t->parent_ = old->parent_;
    t->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* child : t->children_) child->parent_ = t;
    if (t->parent_) {
        // Overwriting the slot in place keeps the sibling order.
        for (auto& sibling : t->parent_->children_)
            if (sibling == old) sibling = t;
    } else {
        SceneRuntime::ReplaceRoot(old, t);
    }
    // The old transform is kept alive past the swap and retired only once nothing in the hierarchy
    // points at it.
    std::unique_ptr<Component> previous = std::move(components_[0]);
    components_[0] = std::move(replacement);
    transform_ = t;
    SceneRuntime::Kill(*previous);
    SceneRuntime::Bury(std::move(previous));
    return t;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The flag changes in any case, but an object that is dead or being destroyed wakes or
    // disables nothing.
    if (alive() && !destroying_) SceneRuntime::RefreshActive(*this);
}

void SceneObject::SendMessage(std::string_view message, SendMessageOptions options) {
    int receivers = 0;
    if (activeInHierarchy_ && alive()) {
        MessageListsLease lease;
        auto& targets = lease.lists().targets;
        // Targets are fixed here: a component added by a handler does not get this message.
        for (const auto& c : components_)
            if (c->typeInfo_->messages.Answers(message)) targets.emplace_back(c.get());
        for (const auto& r : targets) {
            Component* c = r.get();
            if (!c) continue;
            // Counted before the call, so a handler that throws still counts as a receiver. An
            // inactive object reaches no one and, with RequireReceiver, logs the error below.
            ++receivers;
            Guarded(c, [&] { c->typeInfo_->messages.Invoke(*c, message); });
        }
    }
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(message) + " has no receiver!", this);
}

void SceneObject::BroadcastMessage(std::string_view message, SendMessageOptions options) {
    // Leased for the whole function, since the targets are still being read after the block that
    // gathers them.
    MessageListsLease lease;
    auto& targets = lease.lists().targets;
    if (activeInHierarchy_ && alive()) {
        auto& subtree = lease.lists().subtree;
        CollectSubtree(this, subtree);
        for (SceneObject* o : subtree) {
            if (!o->activeInHierarchy_) continue;
            for (const auto& c : o->components_)
                if (c->typeInfo_->messages.Answers(message)) targets.emplace_back(c.get());
        }
    }
    int receivers = 0;
    for (const auto& r : targets) {
        Component* c = r.get();
        // Checked again at delivery, because an earlier handler may have destroyed the component
        // or deactivated its object. SendMessage checks only for destruction.
        if (!c || !c->sceneObject()->activeInHierarchy_) continue;
        ++receivers;
        Guarded(c, [&] { c->typeInfo_->messages.Invoke(*c, message); });
    }
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(message) + " has no receiver!", this);
}

namespace {
SceneObject* FindIn(Transform* t, std::string_view name) {
    SceneObject* o = t->sceneObject();
    // An inactive object hides its whole subtree from the search.
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (Transform* child : t->children())
        if (SceneObject* found = FindIn(child, name)) return found;
    return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
    for (Transform* root : Scene::roots())
        if (SceneObject* found = FindIn(root, name)) return found;
    return nullptr;
}

std::string SceneObject::ToString() const {
    return Object::ToString();
}

void SceneObject::DestroyNow() {
    // A hook that destroys this object again, or one below it, returns here, as the whole subtree
    // is marked before the first hook runs.
    if (!alive() || destroying_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(this, subtree);
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        SceneRuntime::MarkPending(*o);
    }
    // OnDisable everywhere first, then OnDestroy, as a deactivation followed by the end.
    for (SceneObject* o : subtree) {
        // Walked by index because OnDisable may add components, which can reallocate the vector
        // and would break an iterator.
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && b->live_)
                SceneRuntime::Disable(*b);
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
            // A behaviour that never awoke gets no OnDestroy. Clearing the flag before the call
            // keeps OnDestroy from running twice.
            if (!b || !b->awoken_) continue;
            b->awoken_ = false;
            Guarded(b, [&] { b->OnDestroy(); });
        }
    }
    // Children added by the hooks die too.
    subtree.clear();
    CollectSubtree(this, subtree);
    Transform* t = transform_;
    // The subtree leaves the hierarchy after the hooks, so OnDisable and OnDestroy can still reach
    // the parent.
    if (t->parent_) {
        SceneChanges::NoteAt(t->parent_);
        auto& siblings = t->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->parent_ = nullptr;
    } else {
        SceneRuntime::RemoveRoot(t);
    }
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // Routines and update lists let go of the behaviour before it is killed, so no
                // later phase of the frame calls into it.
                RoutineRunner::StopAll(b);
                SceneRuntime::RemoveFromLists(*b);
                b->live_ = false;
            }
            SceneRuntime::Kill(*c);
        }
    }
    // The objects end after all components of the subtree are dead; each then passes out of the
    // runtime's ownership to be buried.
    for (SceneObject* o : subtree) {
        SceneRuntime::Kill(*o);
        SceneRuntime::Bury(SceneRuntime::Release(*o));
    }
}

// Instantiate.

namespace {
// Pairs each original object and component with its copy, and lists the copies in the order made
// for the remapping pass.
struct CloneBuild {
    CloneMap map;
    std::vector<Component*> components;
};
}  // namespace

SceneObject* SceneObject::Instantiate(const SceneObject* original) {
    return Instantiate(original, nullptr, false);
}

SceneObject* SceneObject::Instantiate(const SceneObject* original, Transform* parent,
                                      bool instantiateInWorldSpace) {
    if (!IsAlive(original))
        throw ArgumentException("The Object you want to instantiate is null.", "original");
    // A destroyed parent counts as none, so the clone becomes a root.
    if (parent && !parent->alive()) parent = nullptr;
    CloneBuild build;
    // Depth-first copy of objects and components; nothing runs yet.
    struct Builder {
        CloneBuild& b;
        SceneObject* Clone(const SceneObject* src) {
            std::unique_ptr<SceneObject> o(new SceneObject(NoTransform{}));
            o->setName(src->name());
            o->setHideFlags(src->hideFlags());
            o->tag_ = src->tag_;
            o->activeSelf_ = src->activeSelf_;
            // Held inactive until the final refresh, whatever the original's state, so no hook
            // sees a half-built copy.
            o->activeInHierarchy_ = false;
            for (const auto& c : src->components_) {
                std::unique_ptr<Component> copy = c->typeInfo_->clone(*c);
                copy->owner_ = o.get();
                copy->typeInfo_ = c->typeInfo_;
                b.map.Add(c.get(), copy.get());
                b.components.push_back(copy.get());
                o->components_.push_back(std::move(copy));
            }
            o->transform_ = static_cast<Transform*>(o->components_[0].get());
            b.map.Add(src, o.get());
            SceneObject* made = SceneRuntime::Adopt(std::move(o));
            for (Transform* child : src->transform_->children()) {
                SceneObject* c = Clone(child->sceneObject());
                // Linked directly: a child needs no root entry and no scene of its own, since its
                // scene comes from its root.
                c->transform_->parent_ = made->transform_;
                made->transform_->children_.push_back(c->transform_);
            }
            return made;
        }
    } builder{build};
    // The copy is complete before it is attached, so cloning an object under itself does not copy
    // the new clone as well.
    SceneObject* root = builder.Clone(original);
    // Only the top object is renamed: \"Deck\" becomes \"Deck(Clone)\" and its children keep their
    // names.
    root->setName(original->name() + "(Clone)");
    Transform* rt = root->transform_;
    const Transform* ot = original->transform_;
    if (parent) {
        rt->parent_ = parent;
        parent->children_.push_back(rt);
        // Set after the parent link, because a world position is converted through the parent.
        // With plain offsets, take an original at local x 1 under a parent at 10, cloned under a
        // parent at 100: true gives world x 11 (local -89), false keeps local 1 (world 101).
        if (instantiateInWorldSpace) {
            rt->setPosition(ot->position());
            rt->setRotation(ot->rotation());
        }
    } else {
        SceneRuntime::AddRoot(rt);
        // The clone joins the scene being built or the active one, not the scene of the original.
        SceneRuntime::JoinScene(*root);
        // A root has no parent, so the original's world pose becomes the local one, and
        // instantiateInWorldSpace has no effect here.
        rt->setLocalPosition(ot->position());
        rt->setLocalRotation(ot->rotation());
    }
    // Runs once the whole tree is copied, so a reference to a later sibling or child is already in
    // the map. It must precede the refresh, whose hooks may use those references.
    for (Component* c : build.components) Guarded(c, [&] { c->RemapReferences(build.map); });
    SceneRuntime::RefreshActive(*root);
    return root;
}

}  // namespace Engine
