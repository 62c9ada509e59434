#pragma once
// What the menu's layout and sections ask of a deck box and of the slot it
// sits in. The deck box proper (`UIDeckIcon`, with its zoom, flip and the
// round's moves) and its slot (`UIDeckContainer`) implement these; so do
// the plain stand-ins in game/menu/sections until they land. Boxes are
// made by cloning a template object whose root carries the component.

#include <memory>

#include "engine/graphics/camera.h"
#include "engine/localization/localization.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "game/common/round_and_menu_types.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

class FreezableScrollRect;
class IMenuDeckContainer;

class IMenuDeckBox {
  public:
    virtual ~IMenuDeckBox() = default;

    // Binds the box to a deck: its record, the language, the menu's camera
    // and the row it scrolls in.
    virtual void Init(const DeckDataPtr& deck, const DeckConfigPtr& record,
                      const Engine::Localization::LocalePtr& locale, Engine::Camera* uiCamera,
                      FreezableScrollRect* scroll) = 0;
    virtual const DeckDataPtr& deckData() const = 0;
    virtual void ShowNewCardsSticker(bool show) = 0;
    // Refreshes the new banner and the buttons.
    virtual void UpdateDeckState() = 0;
    // Fills the box again in another language.
    virtual void ReInit(const Engine::Localization::LocalePtr& locale) = 0;
    // One idle animation.
    virtual void PlayBoredomTween() = 0;
    // Shows the box at its opened size at once (a deep link opens it).
    virtual void ForceFinalScale() = 0;
    // At rest in its slot with the cover showing: the only state a tap opens.
    virtual bool IsInCover() const = 0;
    // Made from the featured templates.
    virtual bool isFeatured() const = 0;
    virtual void setIsMyDecks(bool value) = 0;
    virtual IMenuDeckContainer* deckContainer() const = 0;
    virtual void setDeckContainer(IMenuDeckContainer* container) = 0;
    virtual Engine::RectTransform* rectTransform() const = 0;
    // The box as the deck events carry it; empty for a box that is no
    // `UIDeckIcon`.
    virtual Engine::Ref<UIDeckIcon> AsDeckIcon() const = 0;
};

class IMenuDeckContainer {
  public:
    virtual ~IMenuDeckContainer() = default;

    // Stores the box; with changeParent it also moves the box under this
    // slot (keeping its world position) and makes this its slot.
    virtual void AssignDeck(IMenuDeckBox* box, bool changeParent) = 0;
    virtual IMenuDeckBox* deckIcon() const = 0;
    virtual Engine::RectTransform* rectTransform() const = 0;
};

// A clone of a template root under `parent`, shown, at the template's
// anchored position and size.
Engine::SceneObject* InstantiateUnder(const Engine::SceneObject* source, Engine::Transform* parent);

// A new slot cloned from its template under `parent`, and a new box cloned
// from its template inside it, both shown; the box is not bound to a deck
// nor assigned to the slot yet. Nulls when a template is missing or does
// not carry its component.
struct NewDeckBox {
    IMenuDeckContainer* container = nullptr;
    IMenuDeckBox* box = nullptr;
    explicit operator bool() const { return container && box; }
};
NewDeckBox InstantiateDeckBox(const Engine::SceneObject* containerTemplate,
                              const Engine::SceneObject* boxTemplate, Engine::Transform* parent);

}  // namespace Charadix
