#pragma once
// Reusable components of one class on one host object: enabled while
// handed out, disabled while idle. Pop and Push run every frame for the
// sound sources, so once the lists have grown to their working size
// neither allocates.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/collections/collection_extensions.h"

namespace Tavrix {

template <class T>
class ComponentPool {
    static_assert(std::is_base_of_v<Engine::Behaviour, T>,
                  "pooled components can be enabled and disabled");

  public:
    ComponentPool() = default;
    virtual ~ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    // Remembers the host and adds count disabled components to it.
    void Init(Engine::SceneObject* host, int count) {
        sceneObject = host;
        if (count > 0) {
            unusedPool.reserve(unusedPool.size() + static_cast<std::size_t>(count));
            usedPool.reserve(usedPool.size() + static_cast<std::size_t>(count));
        }
        for (int i = 0; i < count; ++i) {
            T* element = CreateElement();
            if (!element) return;
            element->setEnabled(false);
            unusedPool.emplace_back(element);
        }
    }

    // The oldest idle component, enabled; a new one when none is idle.
    // Null only when the host is gone.
    T* Pop() {
        T* element = nullptr;
        while (!element && !unusedPool.empty())
            element = ListExtensions::PopFirst(unusedPool).get();
        if (element)
            element->setEnabled(true);
        else if (!(element = CreateElement()))
            return nullptr;
        usedPool.emplace_back(element);
        return element;
    }

    // Takes back a component handed out by Pop: disabled and the newest
    // idle one. Anything else (idle already, from elsewhere, null) is
    // refused with an error log, so one component never serves two users.
    void Push(T* element) {
        auto found = std::find_if(
            usedPool.begin(), usedPool.end(),
            [element](const Engine::Ref<T>& used) { return element && used.get() == element; });
        if (found == usedPool.end()) {
            const bool alive = Engine::IsAlive(element);
            Engine::Debug::LogError(
                std::string("Component not pushed to pool: it was not taken from it, component=") +
                    (alive ? element->ToString() : "(null)"),
                alive ? element : nullptr);
            return;
        }
        usedPool.erase(found);
        element->setEnabled(false);
        unusedPool.emplace_back(element);
    }

    // Destroys every component, idle and handed out (at the end of the
    // frame); the host stays and the pool can be used again.
    void Clear() {
        for (const auto& element : unusedPool) Engine::Object::Destroy(element.get());
        for (const auto& element : usedPool) Engine::Object::Destroy(element.get());
        unusedPool.clear();
        usedPool.clear();
    }

    const std::vector<Engine::Ref<T>>& idle() const noexcept { return unusedPool; }
    const std::vector<Engine::Ref<T>>& inUse() const noexcept { return usedPool; }

  protected:
    // A new component on the host, enabled as added; null when the host is gone.
    virtual T* CreateElement() {
        return sceneObject ? sceneObject->template AddComponent<T>() : nullptr;
    }

    std::vector<Engine::Ref<T>> unusedPool;
    std::vector<Engine::Ref<T>> usedPool;
    Engine::Ref<Engine::SceneObject> sceneObject;
};

}  // namespace Tavrix
