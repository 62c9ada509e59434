#pragma once
// Opacity values of components reachable by name at run time: a float
// "alpha" or a colour "color" that can be read and written. Only code adds
// entries (the engine's own components below, and any component class that
// registers itself with ENGINE_REGISTER_COMPONENT_PROPERTY), so a name that
// came from data can only pick what the code put in the table.
//
// An entry applies to its class and every class derived from it; a lookup
// answers the first entry of the name, in registration order, whose class
// the component is.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

enum class ComponentPropertyKind { Float, Color };

struct ComponentProperty {
    std::string name;
    ComponentPropertyKind kind = ComponentPropertyKind::Float;
    // True when the component is of the entry's class.
    std::function<bool(const Component&)> applies;
    std::function<float(const Component&)> getFloat;
    std::function<void(Component&, float)> setFloat;
    std::function<Color(const Component&)> getColor;
    std::function<void(Component&, Color)> setColor;
};

class ComponentProperties {
  public:
    static ComponentProperties& Instance();

    // The first readable and writable property of that name and kind that
    // the component has; null when none.
    const ComponentProperty* Find(const Component& component, std::string_view name,
                                  ComponentPropertyKind kind) const;

    template <class T>
    void AddFloat(std::string name, float (T::*get)() const, void (T::*set)(float)) {
        ComponentProperty p;
        p.name = std::move(name);
        p.kind = ComponentPropertyKind::Float;
        p.applies = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        p.getFloat = [get](const Component& c) { return (dynamic_cast<const T&>(c).*get)(); };
        p.setFloat = [set](Component& c, float v) { (dynamic_cast<T&>(c).*set)(v); };
        entries_.push_back(std::move(p));
    }
    template <class T, class Setter>
    void AddColor(std::string name, Color (T::*get)() const, Setter set) {
        ComponentProperty p;
        p.name = std::move(name);
        p.kind = ComponentPropertyKind::Color;
        p.applies = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        p.getColor = [get](const Component& c) { return (dynamic_cast<const T&>(c).*get)(); };
        p.setColor = [set](Component& c, Color v) { (dynamic_cast<T&>(c).*set)(v); };
        entries_.push_back(std::move(p));
    }

  private:
    ComponentProperties();
    std::vector<ComponentProperty> entries_;
};

namespace detail {
struct ComponentPropertyRegistration {
    template <class F>
    explicit ComponentPropertyRegistration(F add) {
        add(ComponentProperties::Instance());
    }
};
}  // namespace detail

}  // namespace Engine

#define ENGINE_PROPERTY_CONCAT_(a, b) a##b
#define ENGINE_PROPERTY_CONCAT(a, b) ENGINE_PROPERTY_CONCAT_(a, b)
// ENGINE_REGISTER_COMPONENT_PROPERTY(AddFloat, MyWidget, "alpha", &MyWidget::alpha,
//                                    &MyWidget::setAlpha);
#define ENGINE_REGISTER_COMPONENT_PROPERTY(Adder, Class, Name, Get, Set)                 \
    static const ::Engine::detail::ComponentPropertyRegistration ENGINE_PROPERTY_CONCAT( \
        engineComponentProperty_, __LINE__)(                                             \
        [](::Engine::ComponentProperties& table) { table.Adder<Class>(Name, Get, Set); })
