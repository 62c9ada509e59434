#pragma once
// What the deck event hub needs of the cover-photo panel of a user-built
// deck: it hands the panel the box being edited, shows and hides it, and
// listens to the panel's done button and to its reports of a refused
// permission. The panel component implements this.

#include "engine/core/delegate.h"

namespace Charadix {

class UIDeckIcon;

class ICoverEditor {
  public:
    virtual ~ICoverEditor() = default;

    virtual void Init(UIDeckIcon* deckIcon) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // The panel's done button.
    virtual Engine::CallbackList<>& onDoneClicked() = 0;
    // The camera, or the photo album's storage, was refused after a request.
    virtual Engine::CallbackList<>& onCameraRightsDeclined() = 0;
    virtual Engine::CallbackList<>& onStorageRightsDeclined() = 0;
};

}  // namespace Charadix
