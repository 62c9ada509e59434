#pragma once
// The scene-object pool: per template, a list of idle (inactive) instances.
// GetInstance hands out the newest idle one, active and told "Reuse", and
// makes new ones only when the list is empty; the first request for a
// template fills its list ahead of use. Every instance carries a
// PoolElement that knows its pool, its template and where it waits while
// idle, so it can send itself back with ReturnToPool.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/scene_object.h"
#include "framework/services/registry/scene_singleton.h"

namespace Tavrix {

class SceneObjectPool;

class PoolElement : public Engine::Behaviour {
  public:
    PoolElement() = default;
    // A copy is not in any list: it starts handed out.
    PoolElement(const PoolElement&) = default;
    PoolElement& operator=(const PoolElement&) = default;

    Engine::Ref<SceneObjectPool> pool;
    Engine::Ref<Engine::SceneObject> templateObject;
    Engine::Ref<Engine::Transform> poolTransform;

    // Back to the pool when pool and template are alive; otherwise the
    // object is deactivated and destroyed.
    void ReturnToPool() { ReturnToPool(false); }
    virtual void ReturnToPool(bool keepParent);

    // Whether the instance waits in its pool's list now.
    bool idle() const noexcept { return idle_; }

  protected:
    void OnDestroy() override;

  private:
    friend class SceneObjectPool;
    Engine::NotCloned<bool> idle_ = false;
};

// One per scene, reached through SceneObjectPool::instance().
class SceneObjectPool : public SceneSingleton<SceneObjectPool> {
  public:
    static constexpr std::int32_t DEFAULT_INITIAL_POOL_SIZE = 32;

    // Makes one instance of a template: a plain clone unless the caller
    // gives another way.
    using CreateInstance = std::function<Engine::SceneObject*(Engine::SceneObject*)>;

    struct Pool {
        // An empty function raises ArgumentNullException naming "createInstance".
        Pool(std::vector<Engine::Ref<Engine::SceneObject>> instances,
             CreateInstance createInstance);
        // Idle instances, newest last.
        std::vector<Engine::Ref<Engine::SceneObject>> instances;
        CreateInstance createInstance;
    };

    SceneObjectPool() = default;

    // Fills the template's list unless it has one already (a second call
    // makes nothing, whatever size it asks for). A template that is not
    // alive raises ArgumentNullException naming "template".
    void PreparePoolForTemplate(Engine::SceneObject* templateObject);
    void PreparePoolForTemplate(Engine::SceneObject* templateObject, std::int32_t initialPoolSize);
    void PreparePoolForTemplate(Engine::SceneObject* templateObject, std::int32_t initialPoolSize,
                                Engine::Transform* poolTransform);
    void PreparePoolForTemplate(Engine::SceneObject* templateObject, std::int32_t initialPoolSize,
                                Engine::Transform* poolTransform, CreateInstance createInstance);

    // An active instance that has received "Reuse". It stays under the
    // transform it waited under; the caller places it. A template or pool
    // transform that is not alive raises ArgumentNullException naming
    // "template" or "poolTransform".
    Engine::SceneObject* GetInstance(Engine::SceneObject* templateObject);
    Engine::SceneObject* GetInstance(Engine::SceneObject* templateObject,
                                     Engine::Transform* poolTransform);
    Engine::SceneObject* GetInstance(Engine::SceneObject* templateObject,
                                     Engine::Transform* poolTransform,
                                     CreateInstance createInstance);

    // Takes an instance back: deactivated, under its pool transform unless
    // keepParent, newest in its template's list. An instance that is not
    // alive raises ArgumentNullException; one without a PoolElement is
    // logged and destroyed; one already idle is left alone, so it can never
    // be handed out twice. An instance of a template this pool has no list
    // for raises KeyNotFoundException.
    void ReturnInstance(Engine::SceneObject* instance) { ReturnInstance(instance, false); }
    void ReturnInstance(Engine::SceneObject* instance, bool keepParent);

    // Every pooled object of the hierarchy, deepest first, the instance
    // itself last. Objects without a PoolElement stay where they are.
    static void RecurentReturnInstances(Engine::SceneObject* instance) {
        RecurentReturnInstances(instance, false);
    }
    static void RecurentReturnInstances(Engine::SceneObject* instance, bool keepParent);
    // The pooled direct children of the container.
    static void ReturnChildInstances(Engine::Transform* container) {
        ReturnChildInstances(container, false);
    }
    static void ReturnChildInstances(Engine::Transform* container, bool keepParent);

    // The idle instances of a template, or null when it has no list.
    const Pool* FindPool(const Engine::SceneObject* templateObject) const;

    static Engine::SceneObject* PlainInstantiate(Engine::SceneObject* templateObject);

  protected:
    void OnDestroy() override;

  private:
    Engine::Transform* myTransform();
    Pool& InternalPreparePool(Engine::SceneObject* templateObject, std::int32_t initialPoolSize,
                              Engine::Transform* poolTransform, CreateInstance createInstance);
    static Engine::SceneObject* PrepareInstance(SceneObjectPool* pool,
                                                Engine::SceneObject* templateObject,
                                                Engine::Transform* poolTransform,
                                                const CreateInstance& createInstance);

    // Keyed by the template's instance id, which is never reused.
    // A clone starts with no pools: the instances belong to the original.
    Engine::NotCloned<std::unordered_map<int, Pool>> pools;
    Engine::NotCloned<Engine::Ref<Engine::Transform>> _myTransform;
};

}  // namespace Tavrix
