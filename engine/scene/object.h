#pragma once
// The root of every engine object, and the weak handle through which
// everyone but the owner refers to one.
//
// Liveness: an object is alive from its construction until it is destroyed
// (Destroy at the end of the frame, DestroyImmediate at once). A destroyed
// object's memory is kept until the frame driver's next safe point, so a
// raw pointer stays readable for the rest of the current call, but only a
// Ref<T> can tell later whether the object still lives: its boolean test is
// false, and it compares equal to null, once the object was destroyed.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"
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

class Object;
template <class T>
class Ref;
class SceneRuntime;

namespace detail {
// One slot per live object; the generation moves on when the object dies,
// so handles made earlier see the difference without touching the object.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
inline std::vector<ObjectSlot> objectSlots(1);  // slot 0 is never used
}  // namespace detail

// Scene objects share the framework's common root, so the service registry
// and the dispatcher hold them like any other object.
class Object : public SystemObject {
  public:
    virtual ~Object();

    // Unique and non-zero for the life of the process.
    int GetInstanceID() const noexcept { return instanceId_; }

    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) {
        name_ = std::move(name);
        SceneChanges::Note();  // a font's name is what text layout measures with
    }

    HideFlags hideFlags() const noexcept { return hideFlags_; }
    void setHideFlags(HideFlags flags) noexcept { hideFlags_ = flags; }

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
    template <class T>
    friend class Ref;
    friend class SceneRuntime;

    std::uint32_t slot_ = 0;
    int instanceId_ = 0;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    HideFlags hideFlags_ = HideFlags::None;
    std::string name_;
};

// A weak handle. T may be an engine object class or an interface that
// engine objects implement.
template <class T>
class Ref {
  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}           // NOLINT: a handle can be set to null
    Ref(T* object) noexcept : ptr_(object) {  // NOLINT: made from a pointer implicitly
        if (!object) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = object;
        } else {
            o = dynamic_cast<const Object*>(object);
        }
        if (!o || o->destroyed_) {
            ptr_ = nullptr;
            return;
        }
        slot_ = o->slot_;
        generation_ = detail::objectSlots[slot_].generation;
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
    noexcept : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    // The object, or null when it was destroyed (or never set).
    T* get() const noexcept {
        return ptr_ && detail::objectSlots[slot_].generation == generation_ ? ptr_ : nullptr;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    // A destroyed or unset object raises NullReferenceException.
    T* operator->() const {
        T* p = get();
        if (!p)
            throw NullReferenceException("The object of type '" + std::string(typeid(T).name()) +
                                         "' has been destroyed or was never set.");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void reset() noexcept { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A handle of another class to the same object, null when it is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

// True for a live object; false for null and for an object destroyed during
// the current call.
inline bool IsAlive(const Object* object) noexcept {
    return object && object->alive();
}

}  // namespace Engine
