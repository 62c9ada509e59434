#pragma once
// The root of every engine object, and the weak handle through which
// everyone but the owner refers to one.
//
// Liveness: an object is alive from its construction until it is destroyed
// (Destroy at the end of the frame, DestroyImmediate at once). A destroyed
// object's memory is kept until the frame driver's next safe point, so a
// raw pointer stays readable for the rest of the current call, but only a
// Ref<T> (engine/core/lifetime.h) can tell later whether the object still
// lives: its boolean test is false, and it compares equal to null, once the
// object was destroyed.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/lifetime.h"
#include "engine/core/system_object.h"
#include "engine/scene/change_count.h"

namespace Engine {

// Bit flags, numbered as the engine numbers them.
enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<int>(a) & static_cast<int>(b));
}

class SceneRuntime;

// Scene objects share the framework's common root, so the service registry
// and the dispatcher hold them like any other object. Their lifetime ends
// when they are destroyed, so handles and callbacks to them go quiet then.
class Object : public SystemObject, public Lifetime {
  public:
    virtual ~Object();

    // Unique and non-zero for the life of the process.
    int GetInstanceID() const noexcept { return instanceId_; }

    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) {
        name_ = std::move(name);
        SceneChanges::Note();  // a font's name is what text layout measures with
    }

    HideFlags hideFlags() const noexcept { return static_cast<HideFlags>(hideFlags_); }
    void setHideFlags(HideFlags flags) noexcept { hideFlags_ = static_cast<std::uint8_t>(flags); }

    // "<name> (<full type name>)".
    std::string ToString() const override;

    // False once destroyed. Only meaningful while the memory is known to be
    // kept (the current call); keep a Ref<T> to ask later.
    bool alive() const noexcept { return !destroyed_; }
    // Destroy was called and the end of the frame has not come yet.
    bool destroyPending() const noexcept { return destroyPending_ && !destroyed_; }

    // Destroys the object at the end of the current frame (or of the next
    // frame when called between frames). A null or destroyed object is ignored.
    static void Destroy(Object* object);
    // Destroys the object now: its hooks run, handles test false at once.
    static void DestroyImmediate(Object* object);
    // Marks the scene object (or the scene object of a component) so that it
    // survives scene loads; only a root object can be kept, so a child's root
    // is marked.
    static void DontDestroyOnLoad(Object* object);

  protected:
    Object();
    // A copy is a new object: a new id and slot, the same name and flags.
    Object(const Object& other);
    // Assignment never changes which object this is.
    Object& operator=(const Object&) { return *this; }

    // Performs the destruction: runs the hooks, unlinks the object and hands
    // its memory to the runtime. Subclasses extend it and call the base last.
    virtual void DestroyNow();
    // Marks the object dead: handles turn false. Idempotent.
    void MarkDestroyed() noexcept;
    void MarkDestroyPending() noexcept { destroyPending_ = true; }

  private:
    friend class SceneRuntime;

    int instanceId_ = 0;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    // Every flag fits a byte; kept small so the object's own fields, its
    // lifetime and its name still take one cache line.
    std::uint8_t hideFlags_ = 0;
    std::string name_;
};

// True for a live object; false for null and for an object destroyed during
// the current call.
inline bool IsAlive(const Object* object) noexcept {
    return object && object->alive();
}

}  // namespace Engine
