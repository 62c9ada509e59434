/*
 * Fills a single table of named component properties with the engine's own entries and searches it
 * in order, so these win over later ones of the same name and kind.
 */
#include "engine/graphics/component_properties.h"

#include "engine/graphics/light.h"
#include "engine/graphics/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {

// Built on first use, so registration objects in other files can add to it during static
// initialisation in any order.
ComponentProperties& ComponentProperties::Instance() {
    static ComponentProperties table;
    return table;
}

// The engine's own components come first, in the order their classes were
// written; registrations of other code follow them.
ComponentProperties::ComponentProperties() {
    AddColor<Graphic>("color", &Graphic::color, &Graphic::setColor);
    AddFloat<CanvasGroup>("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha);
    AddColor<SpriteRenderer>("color", &SpriteRenderer::color, &SpriteRenderer::setColor);
    AddColor<Light>("color", &Light::color, &Light::setColor);
}

// The pointer leads into the vector; adding another entry may move it.
const ComponentProperty* ComponentProperties::Find(const Component& component,
                                                   std::string_view name,
                                                   ComponentPropertyKind kind) const {
    for (const ComponentProperty& p : entries_)
        if (p.kind == kind && p.name == name && p.applies(component)) return &p;
    return nullptr;
}

}  // namespace Engine
