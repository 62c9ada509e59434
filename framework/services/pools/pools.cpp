/*
 * Keeps inactive copies of template objects ready, so that callers take and return instances
 * instead of creating and destroying them. Awake claims a pool id; a PoolObject on a template or
 * instance stores, at that id, the slot number that indexes both templates and newPool.
 * PopInstance takes an idle instance from the slot or makes a new one, and PushInstance puts it
 * back. Pool fills its slots at once, while SmartPool queues jobs that FixedUpdate works off in
 * portions. Pop and push use the id, so Awake must run first. DecompressKeys stands apart and
 * restores names in a map with numbered keys.
 */
#include "framework/services/pools/pools.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "framework/foundation/collections/collection_extensions.h"
#include "framework/foundation/scene/scene_object_extensions.h"
#include "framework/services/storage/data_utils.h"

namespace Tavrix {

using Engine::IsAlive;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;

namespace {

std::set<std::int32_t>& UsedPoolIDs() {
    static std::set<std::int32_t> ids;
    return ids;
}

std::string TextForm(const Engine::Object* object) {
    return IsAlive(object) ? object->ToString() : "(null)";
}

}  // namespace

// ---- PoolObject

std::int32_t PoolObject::GetPoolIndex(std::int32_t poolId) const {
    if (poolId < 0 || poolId >= static_cast<std::int32_t>(indices.size())) return -1;
    return indices[static_cast<std::size_t>(poolId)];
}

void PoolObject::SetPoolIndex(std::int32_t poolId, std::int32_t index) {
    if (poolId < 0)
        throw Engine::ArgumentOutOfRangeException("index",
                                                  "Index was out of range. Must be non-negative "
                                                  "and less than the size of the collection.");
    ExpandArray(poolId);
    indices[static_cast<std::size_t>(poolId)] = index;
}

void PoolObject::UnsetPoolIndex(std::int32_t poolId) {
    if (poolId >= 0 && poolId < static_cast<std::int32_t>(indices.size()))
        indices[static_cast<std::size_t>(poolId)] = -1;
}

void PoolObject::OnPush() {
    if (!cleanList) return;
    for (const auto& entry : *cleanList)
        if (entry) entry->OnPushInstance();
}

// Walks the object and its children depth first and only appends, so a second run on the same
// object would make OnPush call each cleaner twice. The list is created with the first match;
// without one OnPush returns at once.
void PoolObject::MakeCleanList(SceneObject* object) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Engine::Component* component = object->GetComponentAt(i);
        if (!IsAlive(component)) continue;
        if (auto* clean = dynamic_cast<CleanCode*>(component)) {
            if (!cleanList) cleanList.emplace();
            cleanList->emplace_back(clean);
        }
    }
    for (Transform* child : object->transform()->children()) MakeCleanList(child->sceneObject());
}

// Gaps are filled with -1 because 0 is a valid slot: with one entry present, pool id 3 grows the
// array to four, the new ones all -1.
void PoolObject::ExpandArray(std::int32_t poolId) {
    ListExtensions::Reserve(indices, poolId, true);
    while (static_cast<std::int32_t>(indices.size()) <= poolId) indices.push_back(-1);
}

// ---- Pool

std::int32_t Pool::GenerateUniqueID() {
    // The lowest free number: with 0, 1 and 3 taken it gives 2. Low ids keep the index arrays in
    // PoolObject short. The id is not reserved here, so AddUniqueID must follow before another
    // pool asks.
    const auto& used = UsedPoolIDs();
    std::int32_t id = 0;
    while (used.count(id)) ++id;
    return id;
}

void Pool::ReturnUniqueID(std::int32_t id) {
    UsedPoolIDs().erase(id);
}

void Pool::AddUniqueID(std::int32_t id) {
    UsedPoolIDs().insert(id);
}

const std::vector<Ref<SceneObject>>* Pool::IdleInstances(std::int32_t slot) const {
    if (slot < 0 || slot >= static_cast<std::int32_t>(newPool.size())) return nullptr;
    const auto& entry = newPool[static_cast<std::size_t>(slot)];
    return entry ? &*entry : nullptr;
}

// Creates the list on first use; slot must not be negative. Growing newPool can move the lists, so
// a reference from here holds only until a call with a slot past the end.
std::vector<Ref<SceneObject>>& Pool::SlotList(std::int32_t slot) {
    if (static_cast<std::int32_t>(newPool.size()) <= slot)
        newPool.resize(static_cast<std::size_t>(slot) + 1);
    auto& entry = newPool[static_cast<std::size_t>(slot)];
    if (!entry) entry.emplace();
    return *entry;
}

void Pool::Awake() {
    // The id comes first because the instances made during the fill are stamped with it.
    poolId = GenerateUniqueID();
    AddUniqueID(poolId);
    newPool.assign(templates.size(), std::nullopt);
    InstantiateContentImmediatelly();
}

// Pop and push call this too, so they do not depend on the engine having started the pool; the
// flag makes later calls do nothing.
void Pool::Start() {
    if (started) return;
    started = true;
    InstantiateContentImmediatelly();
}

void Pool::MakeIdleInstance(SceneObject* templateObject, std::int32_t slot) {
    // Under this object with the template's local placement and its name,
    // without a clone suffix.
    SceneObject* instance =
        SceneObjectExtensions::InstantiateWithParent(templateObject, sceneObject());
    PoolObject* poolObject = SceneObjectExtensions::SafeComponent<PoolObject>(instance);
    poolObject->SetPoolIndex(poolId, slot);
    instance->SetActive(false);
    SlotList(slot).emplace_back(instance);
    // Goes together with the list entry: PushInstance reads idleIn to tell that the instance is
    // already waiting.
    poolObject->idleIn = this;
}

void Pool::InstantiateContentImmediatelly() {
    if (instantiatedAll) return;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        SceneObject* templateObject = templates[i].templateObject.get();
        const std::int32_t amount = templates[i].amount;
        const auto slot = static_cast<std::int32_t>(i);
        if (!templateObject) {
            Engine::Debug::LogError(
                "Pool: the template of slot " + std::to_string(slot) + " is missing.", this);
            continue;
        }
        SceneObjectExtensions::SafeComponent<PoolObject>(templateObject)
            ->SetPoolIndex(poolId, slot);
        // At least 2, because a negative amount, such as the -1 of a slot added at runtime, would
        // turn into a huge unsigned size.
        SlotList(slot).reserve(static_cast<std::size_t>(std::max(2, amount)));
        for (std::int32_t n = 0; n < amount; ++n) MakeIdleInstance(templateObject, slot);
    }
    instantiatedAll = true;
}

std::int32_t Pool::SlotOf(SceneObject* templateObject, PoolObject* poolObject) {
    std::int32_t slot = poolObject->GetPoolIndex(poolId);
    if (slot < 0 || slot >= static_cast<std::int32_t>(templates.size()))
        slot = EmergencyExpandPoolForTemplate(templateObject, poolObject);
    return slot;
}

SceneObject* Pool::PopInstance(SceneObject* templateObject, Transform* parent, bool createNew,
                               bool reuseEvent) {
    Start();
    auto* poolObject = templateObject->GetComponent<PoolObject>();
    if (!poolObject) {
        poolObject = templateObject->AddComponent<PoolObject>();
        Engine::Debug::LogWarning("Pool: template " + templateObject->name() +
                                  " is not added to pool. Adding at runtime.");
    }
    const std::int32_t slot = SlotOf(templateObject, poolObject);

    auto& list = SlotList(slot);
    SceneObject* instance = nullptr;
    while (!instance && !list.empty()) {
        instance = list.front().get();  // null for a destroyed one, which is dropped
        list.erase(list.begin());
    }
    if (!instance) {
        if (!createNew) return nullptr;
        // A new instance skips the idle list and gets no "Reuse" message; its slot number lets
        // PushInstance file it later under the right template.
        SceneObject* made = SceneObjectExtensions::InstantiateWithParent(
            templateObject, parent ? parent->sceneObject() : nullptr);
        SceneObjectExtensions::SafeComponent<PoolObject>(made)->SetPoolIndex(poolId, slot);
        made->SetActive(true);
        return made;
    }
    // Without this reset PushInstance would take the instance for idle and ignore its return.
    if (auto* own = instance->GetComponent<PoolObject>()) own->idleIn.reset();
    if (instance->transform()->parent() != parent) instance->transform()->SetParent(parent, true);
    instance->SetActive(true);
    if (reuseEvent) instance->SendMessage("Reuse", Engine::SendMessageOptions::DontRequireReceiver);
    return instance;
}

void Pool::PushInstance(SceneObject* templateObject, SceneObject* instance) {
    Start();
    if (!IsAlive(templateObject)) {
        Engine::Debug::LogError(
            "Instance not pushed to pool. Template is NULL, instance=" + TextForm(instance), this);
        return;
    }
    if (!IsAlive(instance)) return;
    auto* poolObject = instance->GetComponent<PoolObject>();
    if (!poolObject) {
        Engine::Debug::LogError("Instance not pushed to pool. Template=" +
                                    TextForm(templateObject) + ", instance=" + TextForm(instance),
                                this);
        return;
    }
    // Already waiting here: a second entry would hand it out twice.
    if (poolObject->idleIn == this) return;

    // The cleaners run while the instance still has its old parent and before it is deactivated,
    // which comes last.
    poolObject->OnPush();
    const std::int32_t slot = SlotOf(templateObject, poolObject);
    if (instance->transform()->parent() != transform())
        instance->transform()->SetParent(transform(), true);
    SlotList(slot).emplace_back(instance);
    poolObject->idleIn = this;
    instance->SetActive(false);
}

void Pool::PushInstances(SceneObject* templateObject, SceneObject* parent,
                         const CleanCode& cleanCode) {
    Start();
    // Copied first: pushing re-parents the children.
    Transform* from = parent->transform();
    std::vector<Ref<SceneObject>> children;
    children.reserve(static_cast<std::size_t>(from->childCount()));
    for (Transform* child : from->children()) {
        // cleanCode sees all children before the first is pushed. A child destroyed in the
        // meantime reads as null, and PushInstance then skips it.
        children.emplace_back(child->sceneObject());
        if (cleanCode) cleanCode(child->sceneObject());
    }
    for (const auto& child : children) PushInstance(templateObject, child.get());
    children.clear();
}

std::int32_t Pool::EmergencyExpandPoolForTemplate(SceneObject* templateObject,
                                                  PoolObject* poolObject) {
    // Amount -1 makes the fill loop create nothing for this slot. With three templates present,
    // the new slot is 3.
    templates.push_back(PoolPair{templateObject, -1});
    const auto slot = static_cast<std::int32_t>(templates.size()) - 1;
    SlotList(slot);
    poolObject->SetPoolIndex(poolId, slot);
    return slot;
}

// Ids are reused, so the templates must forget this pool before its id is released; otherwise the
// next pool with that id would read a stale slot from them.
void Pool::OnDestroy() {
    for (const PoolPair& pair : templates) {
        if (!pair.templateObject) continue;
        if (auto* poolObject = pair.templateObject->GetComponent<PoolObject>())
            poolObject->UnsetPoolIndex(poolId);
    }
    ReturnUniqueID(poolId);
    poolId = -1;
}

// ---- SmartPool

void SmartPool::Awake() {
    // Only prepares slots and queues jobs; the instances are made when FixedUpdate or
    // FinishInstantiatingOverTimeImeediatelly runs them.
    poolId = GenerateUniqueID();
    AddUniqueID(poolId);
    newPool.assign(templates.size(), std::nullopt);
    jobsToDo.clear();
    jobsToDo.reserve(templates.size());
    indicesByTemplateNames.clear();
    indicesByTemplateNames.reserve(templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        SceneObject* templateObject = templates[i].templateObject.get();
        const auto slot = static_cast<std::int32_t>(i);
        if (!templateObject) {
            Engine::Debug::LogError(
                "Pool: the template of slot " + std::to_string(slot) + " is missing.", this);
            continue;
        }
        SlotList(slot).reserve(static_cast<std::size_t>(std::max(2, templates[i].amount)));
        // EmergencyExpandPoolForTemplate finds slots by name, so two templates with one name would
        // be ambiguous and are refused with an exception.
        if (!indicesByTemplateNames.emplace(templateObject->name(), slot).second) {
            Engine::Debug::LogError("template.name: " + templateObject->name(), this);
            throw Engine::ArgumentException(
                "An item with the same key has already been added. Key: " + templateObject->name());
        }
        SceneObjectExtensions::SafeComponent<PoolObject>(templateObject)
            ->SetPoolIndex(poolId, slot);
    }
    StartInstantiatingOverTime();
}

void SmartPool::StartInstantiatingOverTime() {
    if (instantiatingInProgress_ || instantiatedAll) return;
    instantiatingInProgress_ = true;
    jobsToDo.clear();
    jobsPerformed = 0;
    amountJobsToDo = 0;
    for (std::size_t i = 0; i < templates.size(); ++i)
        AddJob(templates[i].templateObject.get(), templates[i].amount,
               static_cast<std::int32_t>(i));
}

// The job is the difference to what is already idle: amount 5 with 2 idle makes 3 more, amount 1
// with 4 idle removes 3. The total counts both directions as work.
void SmartPool::AddJob(SceneObject* templateObject, std::int32_t amount, std::int32_t index) {
    const auto* idle = IdleInstances(index);
    Job job{templateObject, amount - (idle ? static_cast<std::int32_t>(idle->size()) : 0), index};
    amountJobsToDo += std::abs(job.amount);
    jobsToDo.push_back(std::move(job));
}

void SmartPool::FixedUpdate() {
    if (!instantiatingInProgress_ || jobsToDo.empty()) return;
    RunJobs();
}

// Each step picks a random job and makes or removes one instance, so the slots tend to fill side
// by side rather than one after another. jobsToDo must not be empty on entry. A job with nothing
// to do costs one step and is removed.
void SmartPool::RunJobs() {
    for (std::int32_t step = 0; step < amountInstancesPerFrame; ++step) {
        const auto pick =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(jobsToDo.size())));
        Job& job = jobsToDo[pick];
        bool done = job.amount == 0;
        if (job.amount > 0) {
            // A job whose template is gone still counts down, so it ends as well.
            if (job.templateObject) MakeIdleInstance(job.templateObject.get(), job.index);
            ++jobsPerformed;
            done = --job.amount == 0;
        } else if (job.amount < 0) {
            auto& list = SlotList(job.index);
            if (!list.empty()) {
                Object::Destroy(list.back().get());
                list.pop_back();
            }
            ++jobsPerformed;
            done = ++job.amount == 0;
        }
        if (done) jobsToDo.erase(jobsToDo.begin() + static_cast<std::ptrdiff_t>(pick));
        if (jobsToDo.empty()) {
            FinishInstantiatingOverTime();
            return;
        }
    }
}

void SmartPool::FinishInstantiatingOverTime() {
    instantiatedAll = true;
    instantiatingInProgress_ = false;
}

void SmartPool::FinishInstantiatingOverTimeImeediatelly() {
    if (!instantiatingInProgress_) return;
    const std::int32_t remembered = amountInstancesPerFrame;
    // With the limit out of the way, one RunJobs call works until the queue is empty; then the old
    // limit returns. An empty queue, as in a pool without templates, is finished directly, since
    // RunJobs needs a job to pick.
    amountInstancesPerFrame = std::numeric_limits<std::int32_t>::max();
    if (!jobsToDo.empty())
        RunJobs();
    else
        FinishInstantiatingOverTime();
    amountInstancesPerFrame = remembered;
}

// While jobs are pending, the full fill that Start asks for would add their instances a second
// time. Afterwards instantiatedAll makes the base version return at once.
void SmartPool::InstantiateContentImmediatelly() {
    if (!instantiatingInProgress_) Pool::InstantiateContentImmediatelly();
}

// An object without a valid slot number but with the name of a known template joins that
// template's slot; other names get a new slot.
std::int32_t SmartPool::EmergencyExpandPoolForTemplate(SceneObject* templateObject,
                                                       PoolObject* poolObject) {
    auto found = indicesByTemplateNames.find(templateObject->name());
    if (found == indicesByTemplateNames.end())
        return Pool::EmergencyExpandPoolForTemplate(templateObject, poolObject);
    poolObject->SetPoolIndex(poolId, found->second);
    return found->second;
}

// The "_keys_" entry maps names to numbers: if it holds gold = 1 and day = 2, an entry "1"
// containing "2" = 50 becomes "gold" containing "day" = 50. A map without "_keys_" is left
// unchanged.
void SmartPool::DecompressKeys(CompressedMap& map) {
    auto keys = map.find("_keys_");
    if (keys == map.end()) return;
    std::unordered_map<std::int32_t, std::string> names;
    names.reserve(keys->second.size());
    for (const auto& [name, number] : keys->second) names[number] = name;
    map.erase(keys);

    // A number without a name cannot be restored: such an entry is left
    // out rather than guessed.
    auto nameOf = [&names](const std::string& number) -> const std::string* {
        auto found = names.find(DataUtils::SafeToInt(Engine::Value(number), 0));
        if (found != names.end()) return &found->second;
        Engine::Debug::LogWarning("DecompressKeys: no name for key " + number + ".");
        return nullptr;
    };
    // Built apart, because renaming in place would mix new keys into the map being walked. An
    // outer number without a name drops its whole inner map.
    CompressedMap restored;
    for (const auto& [outerKey, innerMap] : map) {
        const std::string* outerName = nameOf(outerKey);
        if (!outerName) continue;
        auto& inner = restored[*outerName];
        for (const auto& [innerKey, value] : innerMap)
            if (const std::string* innerName = nameOf(innerKey)) inner[*innerName] = value;
    }
    map = std::move(restored);
}

}  // namespace Tavrix
