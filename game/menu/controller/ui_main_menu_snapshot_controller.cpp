/*
 * Freezes the look of the menu into a texture when a deck is selected, between two events that
 * tell listeners when the capture starts and ends. Awake finds the dispatcher and subscribes,
 * OnDeckSelected does the drawing, and OnDestroy ends the subscription. The capture and
 * OnSetOverlayAlpha share MakePicture, so whichever comes first allocates the textures and later
 * calls reuse them.
 */
#include "game/menu/controller/ui_main_menu_snapshot_controller.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Charadix {

void UIMainMenuSnapshotController::RemapReferences(const Engine::CloneMap& map) {
    uiCamera = map.Remap(uiCamera);
    menuCanvas = map.Remap(menuCanvas);
    snapshot = map.Remap(snapshot);
}

void UIMainMenuSnapshotController::Awake() {
    if (componentsProvider && componentsProvider->components())
        eventDispatcher_ = componentsProvider->components()->TryGet<Tavrix::EventDispatcher>();
    sceneObject()->SetActive(false);
    if (Tavrix::EventDispatcher* d = eventDispatcher_.value())
        d->Register(DeckEvent::DECK_SELECTED,
                    Tavrix::EventListener(this, &UIMainMenuSnapshotController::OnDeckSelected), 0);
}

void UIMainMenuSnapshotController::MakePicture() {
    // The picture stands for both textures: once it exists, neither is made again, and both keep
    // the size read on that first call.
    if (picture_.value()) return;
    // At least one pixel each way: a screen reporting 0 by 0 gives a 1 by 1 target.
    const int width = std::max(1, Engine::Screen::width());
    const int height = std::max(1, Engine::Screen::height());
    renderTexture_ = std::make_unique<Engine::RenderTexture>(width, height, 8);
    picture_ = std::make_shared<Engine::Texture2D>(width, height);
    if (Engine::RawImage* image = snapshot.get()) image->setTexture(picture_.value());
}

void UIMainMenuSnapshotController::OnDestroy() {
    if (Tavrix::EventDispatcher* d = eventDispatcher_.value())
        d->Unregister(DeckEvent::DECK_SELECTED,
                      Tavrix::EventListener(this, &UIMainMenuSnapshotController::OnDeckSelected));
    eventDispatcher_ = nullptr;
}

void UIMainMenuSnapshotController::OnDeckSelected(Tavrix::Event& event) {
    auto* selected = dynamic_cast<DeckEvent*>(&event);
    Tavrix::EventDispatcher* d = eventDispatcher_.value();
    if (!selected || !d) return;
    Tavrix::EventDispatcherExtensions::Dispatch(*d, MainMenuOverlayEvent::TAKE_MAINMENU_SNAPSHOT);
    UIDeckIcon* box = selected->deckIcon().get();
    Engine::SceneObject* boxObject = box ? box->sceneObject() : nullptr;
    // Remembered so that a box that was already hidden is not switched on after the capture.
    const bool wasActive = boxObject && boxObject->activeSelf();
    if (boxObject) boxObject->SetActive(false);
    if (Engine::Canvas* canvas = menuCanvas.get()) {
        MakePicture();
        // The box was hidden just above, so the canvases are brought up to date before drawing.
        // The target must be rendered before its pixels are read into the picture.
        Engine::Canvas::ForceUpdateCanvases();
        renderTexture_.value()->RenderCanvas(*canvas);
        renderTexture_.value()->ReadPixels(*picture_.value());
        picture_.value()->Apply();
        ++taken_.value();
    }
    if (boxObject && wasActive) boxObject->SetActive(true);
    // Sent after the box is restored, and also when there is no canvas to draw.
    Tavrix::EventDispatcherExtensions::Dispatch(*d, MainMenuOverlayEvent::MAINMENU_SNAPSHOT_TAKEN);
}

void UIMainMenuSnapshotController::OnSetOverlayAlpha(Tavrix::Event& event) {
    auto* overlay = dynamic_cast<MainMenuOverlayEvent*>(&event);
    if (!overlay) return;
    // Both ends are excluded: 0.5 shows the object, while 0 and 1 hide it.
    const bool shown = overlay->alphaModifier() > 0 && overlay->alphaModifier() < 1;
    // Shown before any snapshot was taken, it shows a clear picture.
    if (shown) MakePicture();
    sceneObject()->SetActive(shown);
}

}  // namespace Charadix
