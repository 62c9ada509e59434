/*
 * Assembles the privacy panel as a tree of scene objects (root, card, two labels, switch) and
 * hands the pieces to a UISellInformationPanel on the root, which then fills in the texts, works
 * out the layout and runs the switch.
 */
#include "game/ui/privacy/privacy_panels.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "game/common/components_provider.h"
#include "game/ui/look/build.h"
#include "game/ui/privacy/switch_slider.h"
#include "game/ui/privacy/ui_sell_information_panel.h"

namespace Charadix::PrivacyPanels {

using Engine::Vector2;

UISellInformationPanel* BuildSellInformationPanel(Engine::Transform* parent, ComponentsProvider* provider,
                                                  Engine::Camera* uiCamera, float width) {
    using namespace Look;
    Engine::RectTransform* root = Node(parent, "SellInformationPanel", Vector2(width, 200));
    Engine::SceneObject* object = root->sceneObject();
    // The object is inactive while the component is added and wired: the panel's set-up reads
    // content, componentsProvider and slider, so it must not run before they are assigned.
    // Restoring the earlier state at the end lets it start.
    const bool wasActive = object->activeSelf();
    object->SetActive(false);

    Surface card = Card(root, "Content", Vector2(width, 200), Palette::paper, Radius::large, Elevation::Low());
    // The card itself lets pointers through: only the switch takes them.
    card.fill->setRaycastTarget(false);
    // Both labels start empty and roughly sized: when the panel applies the language it sets their
    // texts and works out their boxes and the card's height anew.
    LookText* title = Label(card.rect, "Title", "", TypeRole::Label, Palette::ink, "en",
                            Vector2(width / 2, 60), Align::Start);
    LookText* message = Label(card.rect, "Message", "", TypeRole::Caption, Palette::inkMuted, "en",
                              Vector2(width / 2, 60), Align::Start);
    SwitchParts parts = MakeSwitch(card.rect, "Toggle");

    auto* panel = object->AddComponent<UISellInformationPanel>();
    panel->content = card.rect->sceneObject();
    panel->componentsProvider = provider;
    panel->uiCamera = uiCamera;
    panel->toggle = parts.area;
    panel->slider = parts.track;
    panel->button = parts.knob;
    panel->activeBackground = parts.onColouring;
    panel->title = title;
    panel->message = message;
    object->SetActive(wasActive);
    return panel;
}

}  // namespace Charadix::PrivacyPanels
