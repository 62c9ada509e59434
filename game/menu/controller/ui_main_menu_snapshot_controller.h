#pragma once
// A one-frame picture of the menu taken when a deck is selected, the
// selected box left out: "TAKE_MAINMENU_SNAPSHOT", the menu drawn once into
// an off-screen target of the screen's size and shown in `snapshot`, then
// "MAINMENU_SNAPSHOT_TAKEN". Its own object stays hidden; nothing here
// shows it.
//
// The menu's camera sees its canvas; the picture is that canvas drawn.

#include <memory>

#include "engine/core/not_cloned.h"
#include "engine/graphics/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/common/components_provider.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class UIMainMenuSnapshotController : public Engine::Behaviour {
  public:
    UIMainMenuSnapshotController() = default;
    UIMainMenuSnapshotController(const UIMainMenuSnapshotController& o)
        : Engine::Behaviour(o),
          componentsProvider(o.componentsProvider),
          uiCamera(o.uiCamera),
          menuCanvas(o.menuCanvas),
          snapshot(o.snapshot) {}
    UIMainMenuSnapshotController& operator=(const UIMainMenuSnapshotController& o) {
        componentsProvider = o.componentsProvider;
        uiCamera = o.uiCamera;
        menuCanvas = o.menuCanvas;
        snapshot = o.snapshot;
        return *this;
    }

    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Camera> uiCamera;
    // The canvas the camera sees.
    Engine::Ref<Engine::Canvas> menuCanvas;
    Engine::Ref<Engine::RawImage> snapshot;

    // Null until the first snapshot or the object's first showing.
    const Engine::RenderTexture* renderTexture() const noexcept { return renderTexture_.value().get(); }
    int snapshotsTaken() const noexcept { return taken_; }
    // Not subscribed: shows the object exactly while 0 < alpha modifier < 1.
    void OnSetOverlayAlpha(Tavrix::Event& event);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnDeckSelected(Tavrix::Event& event);
    // The off-screen target and the picture, of the screen's size, made
    // when the first snapshot is taken or the object first shows: most
    // starts never select a deck, and both are a screen's pixels.
    void MakePicture();

    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<std::unique_ptr<Engine::RenderTexture>> renderTexture_;
    Engine::NotCloned<std::shared_ptr<Engine::Texture2D>> picture_;
    Engine::NotCloned<int> taken_ = 0;
};

}  // namespace Charadix
