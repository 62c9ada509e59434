#pragma once
// The service registry: every service and scene component finds the others
// here by type (or by type and name). It never owns what it holds: the
// scene owns scene components, and whoever created a plain service keeps it
// alive for as long as it stays registered. What has a Lifetime (every
// engine object) is held by its lifetime stamp: once destroyed it is
// forgotten, as if unregistered, and no lookup answers it.
//
// Components are any objects under Engine::SystemObject, passed as a pointer
// to any of their classes or interfaces. A type's key is its Engine::Type
// record (one per C++ type, printed as its full name); "compatible with T"
// is dynamic_cast. A lookup of T answers the entry declared or remembered
// under T, else the first registered compatible component (then remembered
// under T), else the parent's answer.

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/lifetime.h"
#include "engine/core/log.h"
#include "engine/core/system_object.h"
#include "engine/core/type_registry.h"

namespace Tavrix {

// A service that accepts an optional logger.
class IUseLogger {
  public:
    virtual ~IUseLogger() = default;
    virtual void SetLogger(Engine::ILogger* logger) = 0;
};

// A service that the start-up code initialises, in registration order,
// before the first application state.
class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class GameComponents : public Engine::SystemObject, public IUseLogger {
  public:
    static constexpr const char* Tag = "[GameComponents]";
    using TypeList = std::vector<const Engine::Type*>;

    GameComponents() = default;
    // ArgumentNullException naming `parent` for a null parent.
    explicit GameComponents(GameComponents* parent);
    GameComponents(const GameComponents&) = delete;
    GameComponents& operator=(const GameComponents&) = delete;

    // Forgets the parent and every component; afterwards lookups find none.
    void Cleanup();
    // Not owned; null clears it.
    void SetLogger(Engine::ILogger* logger) override { logger_ = logger; }

    // ---- unnamed space ----
    template <class C>
    void Register(C* component) {
        RegisterRoot(RootOf(component));
    }
    // Also declares the component as the implementation of each listed type.
    template <class C>
    void Register(C* component, const TypeList& asTypes) {
        DeclareRoot(RootOf(component), asTypes);
    }
    template <class... As, class C>
    void RegisterAs(C* component) {
        Register(component, TypeList{&Engine::TypeOf<As>()...});
    }
    template <class C>
    void Unregister(C* component) {
        UnregisterRoot(RootOfOrNull(component));
    }

    template <class T>
    T* TryGet() {
        const Engine::Type* key = &Engine::TypeOf<T>();
        if (!cleanedUp_) {
            auto it = byType_.find(key);
            if (it != byType_.end()) {
                if (!it->second.held.gone()) return static_cast<T*>(it->second.asType);
                ForgetDestroyed();
            }
            for (const Held& c : components_) {
                if (c.gone()) continue;
                if (T* t = dynamic_cast<T*>(c.object)) {
                    byType_.emplace(key, Slot{c, static_cast<void*>(t)});
                    return t;
                }
            }
        }
        return parent_ ? parent_->TryGet<T>() : nullptr;
    }
    // NullReferenceException "Can't find component of type '{0}'. Component is required." when
    // none.
    template <class T>
    T& Get() {
        if (T* t = TryGet<T>()) return *t;
        ThrowNotFound(Engine::TypeOf<T>());
    }
    // Appends every compatible component, in registration order, then the parent's.
    template <class T>
    void GetAll(std::vector<T*>& output) const {
        for (const Held& c : components_)
            if (T* t = c.gone() ? nullptr : dynamic_cast<T*>(c.object)) output.push_back(t);
        if (parent_) parent_->GetAll(output);
    }
    bool IsTypeRegistered(const Engine::Type& type) const;
    template <class T>
    bool IsTypeRegistered() const {
        return IsTypeRegistered(Engine::TypeOf<T>());
    }

    // ---- named space ----
    template <class C>
    void Register(C* component, std::string_view name) {
        RegisterNamedRoot(RootOf(component), name);
    }
    template <class C>
    void Register(C* component, std::string_view name, const TypeList& asTypes) {
        DeclareNamedRoot(RootOf(component), name, asTypes);
    }
    template <class C>
    void Unregister(C* component, std::string_view name) {
        UnregisterNamedRoot(RootOf(component), name);
    }
    template <class T>
    T* TryGet(std::string_view name) {
        const Engine::Type* key = &Engine::TypeOf<T>();
        if (!cleanedUp_) {
            auto table = byTypeAndName_.find(key);
            if (table != byTypeAndName_.end()) {
                auto it = table->second.find(name);
                if (it != table->second.end()) {
                    if (!it->second.held.gone()) return static_cast<T*>(it->second.asType);
                    ForgetDestroyed();
                }
            }
            auto list = byName_.find(name);
            if (list != byName_.end()) {
                for (const Held& c : list->second) {
                    if (c.gone()) continue;
                    if (T* t = dynamic_cast<T*>(c.object)) {
                        byTypeAndName_[key].emplace(std::string(name),
                                                    Slot{c, static_cast<void*>(t)});
                        return t;
                    }
                }
            }
        }
        return parent_ ? parent_->TryGet<T>(name) : nullptr;
    }
    // NullReferenceException "Can't find component of type '{0}' and name '{1}'. Component is
    // required."
    template <class T>
    T& Get(std::string_view name) {
        if (T* t = TryGet<T>(name)) return *t;
        ThrowNotFound(Engine::TypeOf<T>(), name);
    }

  private:
    // A registered object, with its lifetime stamp when it has one.
    struct Held {
        Engine::SystemObject* object = nullptr;
        Engine::LifetimeStamp life;

        explicit Held(Engine::SystemObject* o) : object(o), life(Engine::LifetimeOf(o)) {}
        bool gone() const noexcept { return life.ended(); }
        // The same object, not another one made since at its address.
        friend bool operator==(const Held&, const Held&) = default;
    };
    struct Slot {
        Held held;
        void* asType;  // the object as the key's type
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    template <class C>
    static Engine::SystemObject* RootOfOrNull(C* component) {
        static_assert(!std::is_const_v<C>, "register a mutable object");
        if (!component) return nullptr;
        if constexpr (std::is_convertible_v<C*, Engine::SystemObject*>) {
            return component;
        } else {
            static_assert(std::is_polymorphic_v<C>,
                          "a component is an object under Engine::SystemObject");
            auto* root = dynamic_cast<Engine::SystemObject*>(component);
            if (!root) ThrowNotRooted(typeid(*component));
            return root;
        }
    }
    // ArgumentNullException naming `component` for null.
    template <class C>
    static Engine::SystemObject* RootOf(C* component) {
        Engine::SystemObject* root = RootOfOrNull(component);
        if (!root) ThrowNullComponent();
        return root;
    }

    [[noreturn]] static void ThrowNotRooted(const std::type_info& type);
    [[noreturn]] static void ThrowNullComponent();
    [[noreturn]] static void ThrowNotFound(const Engine::Type& type);
    [[noreturn]] static void ThrowNotFound(const Engine::Type& type, std::string_view name);
    void RegisterRoot(Engine::SystemObject* component);
    void DeclareRoot(Engine::SystemObject* component, const TypeList& asTypes);
    void UnregisterRoot(Engine::SystemObject* component);
    void RegisterNamedRoot(Engine::SystemObject* component, std::string_view name);
    void DeclareNamedRoot(Engine::SystemObject* component, std::string_view name,
                          const TypeList& asTypes);
    void UnregisterNamedRoot(Engine::SystemObject* component, std::string_view name);
    void Log(std::string_view format, std::initializer_list<Engine::Value> args);
    // Drops every entry of an object that was destroyed.
    void ForgetDestroyed();

    GameComponents* parent_ = nullptr;
    std::unordered_map<const Engine::Type*, Slot> byType_;
    std::unordered_map<const Engine::Type*, NameMap<Slot>> byTypeAndName_;
    std::vector<Held> components_;
    NameMap<std::vector<Held>> byName_;
    Engine::ILogger* logger_ = nullptr;
    bool cleanedUp_ = false;
};

}  // namespace Tavrix
