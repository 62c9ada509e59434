#pragma once
// Components: what a scene object is made of. Each concrete component class
// gets a type record the first time it is added (AddComponent<T>): how to
// clone it for Instantiate (its copy constructor), how to copy one
// instance's settings onto another (its copy assignment), and the named
// messages it answers, which the class declares in one static function:
//
//     class Spinner : public Engine::Behaviour {
//     public:
//         static void DeclareMessages(Engine::MessageTable& m) {
//             Behaviour::DeclareMessages(m);         // keep the base's messages
//             m.On("Reuse", &Spinner::Reuse);
//         }
//         void Reuse();
//     };
//
// A class that needs more than a member-wise copy for its clone defines its
// copy constructor; references into the cloned hierarchy are remapped in
// RemapReferences.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace Engine {

class Component;
class SceneObject;
class Transform;

enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };

// The named messages a component class answers.
class MessageTable {
  public:
    using Invoker = void (*)(Component&, const void* method);

    template <class C>
    void On(std::string_view message, void (C::*method)()) {
        static_assert(std::is_base_of_v<Component, C>, "messages are answered by components");
        Entry e;
        e.name = std::string(message);
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        e.invoke = [](Component& c, const void* raw) {
            void (C::*m)();
            std::memcpy(&m, raw, sizeof(m));
            if (auto* target = dynamic_cast<C*>(&c)) (target->*m)();
        };
        for (auto& existing : entries_) {
            if (existing.name == e.name) {
                existing = std::move(e);
                return;
            }
        }
        entries_.push_back(std::move(e));
    }

    // Calls the handler of the message on the component; false when none.
    bool Invoke(Component& component, std::string_view message) const;
    bool Answers(std::string_view message) const;
    bool empty() const noexcept { return entries_.empty(); }

  private:
    struct Entry {
        std::string name;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)];
        void (*invoke)(Component&, const void*);
    };
    std::vector<Entry> entries_;
};

namespace detail {
std::size_t NextComponentTypeIndex();
}  // namespace detail

// What the engine knows of one concrete component class.
struct ComponentTypeInfo {
    const std::type_info* type = nullptr;
    // Dense, from 0, one per class: an index into per-class caches.
    std::size_t index = detail::NextComponentTypeIndex();
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    void (*assign)(Component&, const Component&) = nullptr;
    MessageTable messages;
    // Whether a per-frame hook turned out to be the base's empty default
    // (then the class stays off that hook's list).
    enum class Hook : std::uint8_t { Unknown, Empty };
    Hook update = Hook::Unknown, lateUpdate = Hook::Unknown, fixedUpdate = Hook::Unknown;
};

namespace detail {
template <class T>
concept DeclaresMessages = requires(MessageTable& m) {
    T::DeclareMessages(m);
};
}  // namespace detail

template <class T>
const ComponentTypeInfo& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_default_constructible_v<T>,
                  "a component class needs a default constructor");
    static_assert(
        std::is_copy_constructible_v<T>,
        "a component class needs a copy constructor: it is the clone routine of Instantiate");
    static ComponentTypeInfo info = [] {
        ComponentTypeInfo i;
        i.type = &typeid(T);
        i.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        i.clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        i.assign = [](Component& to, const Component& from) {
            if constexpr (std::is_copy_assignable_v<T>)
                static_cast<T&>(to) = static_cast<const T&>(from);
        };
        if constexpr (detail::DeclaresMessages<T>) T::DeclareMessages(i.messages);
        return i;
    }();
    return info;
}

// Maps the objects of a template hierarchy to their clones during Instantiate.
class CloneMap {
  public:
    void Add(const Object* source, Object* clone) { map_[source] = clone; }
    // The clone of a source object inside the cloned hierarchy, else the
    // source itself (references leaving the hierarchy stay as they were).
    template <class T>
    T* Remap(T* source) const {
        if (!source) return nullptr;
        auto it = map_.find(dynamic_cast<const Object*>(source));
        if (it == map_.end()) return source;
        T* mapped = dynamic_cast<T*>(it->second);
        return mapped ? mapped : source;
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& source) const {
        return Ref<T>(Remap(source.get()));
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component;
template <class T>
T* ComponentCast(Component* c);
template <class T>
const T* ComponentCast(const Component* c);

class Component : public Object {
  public:
    // The scene object the component is attached to.
    SceneObject* sceneObject() const noexcept { return owner_; }
    Transform* transform() const;

    // A component's name and tag are its scene object's.
    const std::string& name() const override;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    void SendMessage(std::string_view message,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view message,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    const ComponentTypeInfo& typeInfo() const noexcept { return *typeInfo_; }

    // Copies the source's settings onto the target through the class's
    // copy assignment (identity, owner and life-cycle state stay). False,
    // copying nothing, when the two are not of the same class.
    static bool CopySettings(Component& target, const Component& source);

    // The class's messages: none for the base.
    static void DeclareMessages(MessageTable&) {}

  protected:
    Component() = default;
    // A clone belongs to no object until Instantiate attaches it.
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) { return *this; }

    // After Instantiate cloned a hierarchy: point references to objects of
    // the template hierarchy at their clones.
    virtual void RemapReferences(const CloneMap&) {}

    void DestroyNow() override;

  private:
    friend class SceneObject;
    friend class SceneRuntime;
    template <class T>
    friend T* ComponentCast(Component* c);
    SceneObject* owner_ = nullptr;
    const ComponentTypeInfo* typeInfo_ = nullptr;
};

namespace detail {
// Where T sits inside each concrete component class, learnt from one
// dynamic_cast per class: the place of a base is fixed by the most derived
// class, so the walks over every component of a hierarchy that the UI does
// each frame cost an indexed load instead of a search of the class graph.
template <class T>
struct CastOffsets {
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN + 1;
    static inline std::vector<std::ptrdiff_t> byType;
};
}  // namespace detail

// dynamic_cast<T*>(c), for components attached to an object (others take
// the dynamic_cast itself). Main thread only, as the scene is.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const ComponentTypeInfo* info = c->typeInfo_;
    if (!info) return dynamic_cast<T*>(c);
    using Offsets = detail::CastOffsets<std::remove_const_t<T>>;
    auto& table = Offsets::byType;
    if (info->index >= table.size()) table.resize(info->index + 1, Offsets::kUnknown);
    std::ptrdiff_t& offset = table[info->index];
    if (offset == Offsets::kUnknown) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(t)) -
                         reinterpret_cast<char*>(c)
                   : Offsets::kNone;
        return t;
    }
    if (offset == Offsets::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace Engine
