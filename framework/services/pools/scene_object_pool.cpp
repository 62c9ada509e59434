/*
 * Hands out scene objects made from templates and takes them back for reuse, keeping one list of
 * idle instances per template id. A request prepares the template's list if there is none, pops
 * from its end, and makes a new instance when nothing live is left in it. The PoolElement put on
 * each instance is the way back, since it leads through ReturnInstance to the same list. Both
 * directions rely on the element's idle_ flag, which has to change together with membership of the
 * list.
 */
#include "framework/services/pools/scene_object_pool.h"

#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Tavrix {

using Engine::IsAlive;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;

void PoolElement::ReturnToPool(bool keepParent) {
    // Both references test false once their object is destroyed, so an instance that outlives its
    // pool or its template is destroyed here instead of being listed.
    if (pool && templateObject) {
        pool->ReturnInstance(sceneObject(), keepParent);
        return;
    }
    sceneObject()->SetActive(false);
    Object::Destroy(sceneObject());
}

void PoolElement::OnDestroy() {
    pool.reset();
    templateObject.reset();
    poolTransform.reset();
}

SceneObjectPool::Pool::Pool(std::vector<Ref<SceneObject>> instances, CreateInstance createInstance)
    : instances(std::move(instances)), createInstance(std::move(createInstance)) {
    // The parameter hides the member and has already been moved from, so the check must go through
    // this-> to see the stored function.
    if (!this->createInstance) throw Engine::ArgumentNullException("createInstance");
}

SceneObject* SceneObjectPool::PlainInstantiate(SceneObject* templateObject) {
    return SceneObject::Instantiate(templateObject);
}

Transform* SceneObjectPool::myTransform() {
    if (!_myTransform) _myTransform = transform();
    return _myTransform.get();
}

void SceneObjectPool::PreparePoolForTemplate(SceneObject* templateObject) {
    PreparePoolForTemplate(templateObject, DEFAULT_INITIAL_POOL_SIZE, myTransform());
}

void SceneObjectPool::PreparePoolForTemplate(SceneObject* templateObject,
                                             std::int32_t initialPoolSize) {
    PreparePoolForTemplate(templateObject, initialPoolSize, myTransform());
}

void SceneObjectPool::PreparePoolForTemplate(SceneObject* templateObject,
                                             std::int32_t initialPoolSize,
                                             Transform* poolTransform) {
    PreparePoolForTemplate(templateObject, initialPoolSize, poolTransform, &PlainInstantiate);
}

void SceneObjectPool::PreparePoolForTemplate(SceneObject* templateObject,
                                             std::int32_t initialPoolSize, Transform* poolTransform,
                                             CreateInstance createInstance) {
    if (!IsAlive(templateObject)) throw Engine::ArgumentNullException("template");
    // The parent and the creation function of the first call stay in force too; later calls cannot
    // replace them.
    if (pools.count(templateObject->GetInstanceID())) return;
    InternalPreparePool(templateObject, initialPoolSize, poolTransform, std::move(createInstance));
}

// Both callers look the id up first, so this adds a new entry. A size of zero or less gives an
// empty list that still counts as prepared, and GetInstance then makes instances one at a time.
SceneObjectPool::Pool& SceneObjectPool::InternalPreparePool(SceneObject* templateObject,
                                                            std::int32_t initialPoolSize,
                                                            Transform* poolTransform,
                                                            CreateInstance createInstance) {
    std::vector<Ref<SceneObject>> list;
    // Without the test, a negative size cast to size_t would ask for an enormous reservation.
    if (initialPoolSize > 0) list.reserve(static_cast<std::size_t>(initialPoolSize));
    // Built before the map is touched: an empty creation function throws here and leaves no entry
    // behind.
    Pool record(std::move(list), std::move(createInstance));
    // References to unordered_map elements survive rehashing, so this one stays valid even if the
    // creation function prepares a list for another template during the loop.
    Pool& pool =
        pools.insert_or_assign(templateObject->GetInstanceID(), std::move(record)).first->second;
    if (!IsAlive(poolTransform)) poolTransform = myTransform();
    for (std::int32_t i = 0; i < initialPoolSize; ++i)
        pool.instances.emplace_back(
            PrepareInstance(this, templateObject, poolTransform, pool.createInstance));
    return pool;
}

// Brings a new instance into the waiting state but adds it to no list. InternalPreparePool appends
// it, while GetInstance clears the flag again and hands it out directly.
SceneObject* SceneObjectPool::PrepareInstance(SceneObjectPool* pool, SceneObject* templateObject,
                                              Transform* poolTransform,
                                              const CreateInstance& createInstance) {
    SceneObject* instance = createInstance(templateObject);
    if (!IsAlive(instance))
        throw Engine::InvalidOperationException("The pool's creation function made no instance.");
    auto* element = instance->GetComponent<PoolElement>();
    // A template needs no PoolElement of its own; one that has it keeps it, and the fields below
    // are overwritten either way.
    if (!element) element = instance->AddComponent<PoolElement>();
    element->pool = pool;
    element->templateObject = templateObject;
    element->poolTransform = poolTransform;
    element->idle_ = true;
    instance->SetActive(false);
    instance->transform()->SetParent(poolTransform, false);
    return instance;
}

SceneObject* SceneObjectPool::GetInstance(SceneObject* templateObject) {
    return GetInstance(templateObject, myTransform());
}

SceneObject* SceneObjectPool::GetInstance(SceneObject* templateObject, Transform* poolTransform) {
    return GetInstance(templateObject, poolTransform, &PlainInstantiate);
}

// The creation function given here counts only if this call prepares the list; afterwards the
// stored one is used. The pool transform must be alive on every call, yet it affects only
// instances made during this call. A first request makes 32 instances, hands out one and leaves 31
// idle.
SceneObject* SceneObjectPool::GetInstance(SceneObject* templateObject, Transform* poolTransform,
                                          CreateInstance createInstance) {
    if (!IsAlive(templateObject)) throw Engine::ArgumentNullException("template");
    if (!IsAlive(poolTransform)) throw Engine::ArgumentNullException("poolTransform");

    auto found = pools.find(templateObject->GetInstanceID());
    Pool& pool = found != pools.end()
                     ? found->second
                     : InternalPreparePool(templateObject, DEFAULT_INITIAL_POOL_SIZE, poolTransform,
                                           std::move(createInstance));
    SceneObject* instance = nullptr;
    // With A, B and C listed and C destroyed, the first pass pops C and gets null, the second pops
    // B and stops, and A stays idle.
    while (!instance && !pool.instances.empty()) {
        instance = pool.instances.back().get();  // null for a destroyed one, which is dropped
        pool.instances.pop_back();
    }
    if (!instance)
        instance = PrepareInstance(this, templateObject, poolTransform, pool.createInstance);
    // Cleared before activation and "Reuse", so that code run by either can return the instance at
    // once; with the flag still set, ReturnInstance would ignore it.
    if (auto* element = instance->GetComponent<PoolElement>()) element->idle_ = false;

    instance->SetActive(true);
    instance->BroadcastMessage("Reuse", Engine::SendMessageOptions::DontRequireReceiver);
    return instance;
}

void SceneObjectPool::ReturnInstance(SceneObject* instance, bool keepParent) {
    if (!IsAlive(instance)) throw Engine::ArgumentNullException();
    auto* element = instance->GetComponent<PoolElement>();
    if (!element) {
        Engine::Debug::LogError("Object is not pool element.", instance);
        Object::Destroy(instance);
        return;
    }
    // A second return would put the instance in the list twice and hand it
    // to two callers later.
    if (element->idle_) return;

    instance->SetActive(false);
    if (!keepParent) {
        // If the place where it used to wait has been destroyed, the instance goes under the
        // pool's own transform.
        Transform* target = element->poolTransform ? element->poolTransform.get() : myTransform();
        if (instance->transform()->parent() != target)
            instance->transform()->SetParent(target, false);
    }
    // A destroyed template has no id to search by, so it ends in the same exception as a template
    // without a list.
    auto found = element->templateObject ? pools.find(element->templateObject->GetInstanceID())
                                         : pools.end();
    if (found == pools.end())
        throw Engine::KeyNotFoundException("The given key was not present in the dictionary.");
    found->second.instances.emplace_back(instance);
    element->idle_ = true;
}

// Needs no pool argument because each element names its own, so one hierarchy may mix instances
// from several pools.
void SceneObjectPool::RecurentReturnInstances(SceneObject* instance, bool keepParent) {
    if (!IsAlive(instance)) return;
    // Copied first: returning re-parents the children.
    std::vector<Ref<SceneObject>> children;
    children.reserve(static_cast<std::size_t>(instance->transform()->childCount()));
    for (Transform* child : instance->transform()->children())
        children.emplace_back(child->sceneObject());
    for (const auto& child : children) RecurentReturnInstances(child.get(), keepParent);
    // Checked again because code run while the children went back may have destroyed this object.
    if (!IsAlive(instance)) return;
    if (auto* element = instance->GetComponent<PoolElement>()) element->ReturnToPool(keepParent);
}

void SceneObjectPool::ReturnChildInstances(Transform* container, bool keepParent) {
    if (!IsAlive(container)) return;
    // Collected before any return, since a return can move a child out of the container while it
    // is being walked. Elements destroyed by an earlier return test false below and are skipped.
    std::vector<Ref<PoolElement>> elements;
    for (Transform* child : container->children())
        if (auto* element = child->sceneObject()->GetComponent<PoolElement>())
            elements.emplace_back(element);
    for (const auto& element : elements)
        if (element) element->ReturnToPool(keepParent);
}

const SceneObjectPool::Pool* SceneObjectPool::FindPool(const SceneObject* templateObject) const {
    if (!templateObject) return nullptr;
    auto found = pools.find(templateObject->GetInstanceID());
    return found == pools.end() ? nullptr : &found->second;
}

// Destroys the idle instances only. Those handed out live on, and their ReturnToPool later finds
// the pool gone and destroys them.
void SceneObjectPool::OnDestroy() {
    for (auto& [id, pool] : pools) {
        for (const auto& instance : pool.instances)
            if (instance) Object::Destroy(instance.get());
        pool.instances.clear();
    }
    pools.clear();
}

}  // namespace Tavrix
