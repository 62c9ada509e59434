#pragma once
// Configured pools of scene objects. A Pool holds ready-made, inactive
// instances of the templates set on it in the scene (a wanted count per
// template slot), made when the pool is created; PopInstance hands out the
// oldest idle one, PushInstance takes one back, and templates it was not
// configured with get a slot at run time. A SmartPool spreads the making
// of its content over physics steps. Templates and instances carry a
// PoolObject recording, per pool id, which slot they belong to and which of
// their components want to hear that they were pushed back.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

class Pool;

class PoolObject : public Engine::Behaviour {
  public:
    // Implemented by components that reset themselves when the object
    // carrying them is pushed back into a pool.
    class CleanCode {
      public:
        virtual ~CleanCode() = default;
        virtual void OnPushInstance() = 0;
    };

    PoolObject() = default;

    // The slot in the pool of this id; -1 for none (also for a negative id
    // or one the list does not cover).
    std::int32_t GetPoolIndex(std::int32_t poolId) const;
    // A negative id raises ArgumentOutOfRangeException naming "index".
    void SetPoolIndex(std::int32_t poolId, std::int32_t index);
    void UnsetPoolIndex(std::int32_t poolId);
    // Tells every clean-code component of the object's hierarchy, as found
    // when the object was created.
    void OnPush();

  protected:
    void Awake() override { MakeCleanList(sceneObject()); }

  private:
    friend class Pool;
    void MakeCleanList(Engine::SceneObject* object);
    void ExpandArray(std::int32_t poolId);

    // A clone records nothing: an instance learns its own slots.
    Engine::NotCloned<std::vector<std::int32_t>> indices;
    Engine::NotCloned<std::optional<std::vector<Engine::Ref<CleanCode>>>> cleanList;
    // The pool whose list holds the object now; null while handed out.
    Engine::NotCloned<Engine::Ref<Pool>> idleIn;
};

class Pool : public Engine::Behaviour {
  public:
    struct PoolPair {
        Engine::Ref<Engine::SceneObject> templateObject;
        std::int32_t amount = 1;
    };
    using CleanCode = std::function<void(Engine::SceneObject*)>;

    static constexpr std::array<std::string_view, 5> logTags{"pool", "emergency", "allocate",
                                                             "instantiate", "template"};

    Pool() = default;

    // Scene data: the templates served, in slot order.
    std::vector<PoolPair> templates;

    bool initialized() const noexcept { return poolId >= 0; }
    std::int32_t GetPoolId() const noexcept { return poolId; }
    bool instantiatedAllContent() const noexcept { return instantiatedAll; }
    // The idle instances of a slot, oldest first (null when the slot has
    // no list yet).
    const std::vector<Engine::Ref<Engine::SceneObject>>* IdleInstances(std::int32_t slot) const;

    // An instance of the template under the parent: the oldest idle one
    // (told "Reuse" when reuseEvent), else with createNew a new one, else
    // null.
    virtual Engine::SceneObject* PopInstance(Engine::SceneObject* templateObject,
                                             Engine::Transform* parent, bool createNew,
                                             bool reuseEvent);
    // Takes back every direct child of the parent as an instance of the
    // template; cleanCode, when given, sees each child first.
    virtual void PushInstances(Engine::SceneObject* templateObject, Engine::SceneObject* parent,
                               const CleanCode& cleanCode);
    // Takes an instance back. A dead template or an instance without a
    // PoolObject is logged and leaves everything as it was; an instance
    // already idle in this pool is left alone.
    virtual void PushInstance(Engine::SceneObject* templateObject, Engine::SceneObject* instance);
    virtual void InstantiateContentImmediatelly();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual std::int32_t EmergencyExpandPoolForTemplate(Engine::SceneObject* templateObject,
                                                        PoolObject* poolObject);

    static std::int32_t GenerateUniqueID();
    static void ReturnUniqueID(std::int32_t id);
    static void AddUniqueID(std::int32_t id);

    // The list of a slot, made when missing.
    std::vector<Engine::Ref<Engine::SceneObject>>& SlotList(std::int32_t slot);
    // One configured instance of a slot's template under this object,
    // inactive and appended to the slot's list.
    void MakeIdleInstance(Engine::SceneObject* templateObject, std::int32_t slot);

    // A clone takes the configuration only; it makes its own content.
    Engine::NotCloned<bool> instantiatedAll = false;
    Engine::NotCloned<std::vector<std::optional<std::vector<Engine::Ref<Engine::SceneObject>>>>>
        newPool;
    Engine::NotCloned<std::int32_t, -1> poolId;
    Engine::NotCloned<bool> started = false;

  private:
    // The slot of a PoolObject in this pool; a slot not recorded, or one
    // outside the slot array (left by a pool that had this id before),
    // gets a new slot.
    std::int32_t SlotOf(Engine::SceneObject* templateObject, PoolObject* poolObject);
};

class SmartPool : public Pool {
  public:
    struct Job {
        Engine::Ref<Engine::SceneObject> templateObject;
        // Instances still to make (positive) or to destroy (negative).
        std::int32_t amount = 1;
        std::int32_t index = -1;
    };

    SmartPool() = default;

    // Scene data: instance operations per physics step.
    std::int32_t amountInstancesPerFrame = 1;

    bool instantiatingInProgress() const noexcept { return instantiatingInProgress_; }

    void InstantiateContentImmediatelly() override;
    // Completes a running over-time instantiation at once.
    virtual void FinishInstantiatingOverTimeImeediatelly();

    using CompressedMap = std::map<std::string, std::map<std::string, std::int32_t>>;

  protected:
    // Restores the names of a two-level map whose names were replaced by
    // numbers listed in its "_keys_" entry. An entry whose number has no
    // name is left out with a warning.
    static void DecompressKeys(CompressedMap& map);

    void Awake() override;
    void Start() override {}
    void FixedUpdate() override;
    std::int32_t EmergencyExpandPoolForTemplate(Engine::SceneObject* templateObject,
                                                PoolObject* poolObject) override;

    virtual void StartInstantiatingOverTime();
    virtual void AddJob(Engine::SceneObject* templateObject, std::int32_t amount,
                        std::int32_t index);
    virtual void FinishInstantiatingOverTime();
    void setInstantiatingInProgress(bool on) noexcept { instantiatingInProgress_ = on; }

    Engine::NotCloned<std::vector<Job>> jobsToDo;
    Engine::NotCloned<std::unordered_map<std::string, std::int32_t>> indicesByTemplateNames;
    Engine::NotCloned<std::int32_t> jobsPerformed = 0;
    Engine::NotCloned<std::int32_t> amountJobsToDo = 0;

  private:
    void RunJobs();
    Engine::NotCloned<bool> instantiatingInProgress_ = false;
};

}  // namespace Tavrix
