#pragma once
// The custom-deck editor: the sheet on which the player writes the words
// of a deck they build. It opens over the deck box when the box raises
// "START_CUSTOM_DECK_BUILD_CARDS" and closes when the sheet is dragged down,
// the back key is pressed or "END_CUSTOM_DECK_BUILD_CARDS" arrives. Words
// are added one at a time through the input cards, erased by a swipe to
// the left and, in a deck that plays its cards in order, moved by holding
// and dragging a row. The words live in the deck's saved form; when the
// sheet has closed after a change the deck goes to its change callback
// (onDataUpdated), which saves it.
//
// The rows and their slots are made afresh at every opening, from the
// templates the prefab gives. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/graphics/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/menu/editor/ui_custom_card_preview.h"
#include "game/menu/editor/ui_custom_card_preview_container.h"
#include "game/menu/editor/ui_new_custom_card.h"

namespace Charadix {

class ComponentsProvider;
class UIBuildYouOwnDeckCard;
class UIDeckIcon;

class UIBuildYourOwnDeckManager : public Engine::Behaviour {
  public:
    // --- set by the prefab ---
    Engine::Ref<ComponentsProvider> componentsProvider;
    // Inactive templates: a slot, and a row.
    Engine::Ref<UICustomCardPreviewContainer> customCardPreviewContainerTemplate;
    Engine::Ref<UICustomCardPreview> customCardPreviewTemplate;
    Engine::Ref<UIBuildYouOwnDeckCard> buildYourOwnDeckCard;
    Engine::Ref<UINewCustomCard> newCustomCard;
    Engine::Ref<Engine::SceneObject> mask;
    Engine::Ref<Tavrix::TweenRectTransformSizeUpdated> maskRectTween;
    // Holds the slots, inside the list's scroll view.
    Engine::Ref<Engine::RectTransform> cardPreviewContainer;
    Engine::Ref<Engine::Text> totalCards;
    Engine::Ref<Engine::SceneObject> swipeText;
    Engine::Ref<Engine::SceneObject> swipeReorderText;
    Engine::Ref<Engine::Camera> uiCamera;
    // The back key's name beside the close hint: the keyboard's or the gamepad's.
    Engine::Ref<Engine::Text> backKeyHint;
    // The keys for the words (choose, erase, move), shown in place of the
    // swipe hints while the keys are in use; its key names and the move key's
    // hint, which only a deck played in order has.
    Engine::Ref<Engine::SceneObject> keysHint;
    std::vector<Engine::Ref<Engine::Text>> keysHintKeys;
    Engine::Ref<Engine::SceneObject> moveKeyHint;
    bool keysHintRightToLeft = false;
    // The close key's hint, which the keys' line takes in while it shows.
    Engine::Ref<Engine::SceneObject> closeHint;
    Engine::Color defaultColor = Engine::Color::white();
    Engine::Color defaultOverlayColor = Engine::Color::white();
    Engine::Color defaultScoredOverlayColor = Engine::Color::black();
    Engine::Color defaultNormalWordColor = Engine::Color::black();
    Engine::Color defaultEraseWordColor = Engine::Color::red();

    // --- run time ---
    UIDeckIcon* deckIcon() const noexcept { return deckIcon_.value().get(); }
    const CustomDeckDataPtr& customDeckData() const noexcept { return customDeckData_; }
    const std::vector<Engine::Ref<UICustomCardPreview>>& customCardPreviews() const noexcept {
        return customCardPreviews_;
    }
    const std::vector<Engine::Ref<UICustomCardPreviewContainer>>& customCardContainers() const noexcept {
        return customCardContainers_;
    }
    UINewCustomCard* newCustomCardCopy() const noexcept { return newCustomCardCopy_.value().get(); }
    Engine::Color normalWordColor() const noexcept { return normalWordColor_; }
    Engine::Color eraseWordColor() const noexcept { return eraseWordColor_; }
    bool isDataChanged() const noexcept { return isDataChanged_; }
    UICustomCardPreviewContainer* freeContainer() const noexcept { return freeContainer_.value().get(); }
    // From the opening until the box is back after closing.
    bool isOpen() const noexcept { return open_; }
    // The row the keys' focus is on, or null while it shows none.
    UICustomCardPreview* focusedRow() const;

    // The keys' operations on the rows (Up/Down, Delete, Alt+Up/Down): the
    // same erase and the same drag moves the pointer makes.
    void MoveFocus(int step);
    void EraseFocused();
    void MoveFocused(int step);

    UIBuildYourOwnDeckManager() = default;
    UIBuildYourOwnDeckManager(const UIBuildYourOwnDeckManager&) = default;
    UIBuildYourOwnDeckManager& operator=(const UIBuildYourOwnDeckManager&) = delete;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnStartBuildCards(Tavrix::Event& event);
    void OnEndBuildCards(Tavrix::Event& event);
    void OnBackKey();
    void OnSheetShown();
    void OnCloseStarted();
    void OnCloseFinished() {}
    void OnBoxBack();
    void ListenToBackKey(bool on);

    void RebuildList();
    void AddRow(const CustomCard& card);
    void UpdateCounter();
    void OnTextSubmit(const std::string& text);
    void ScrollToLastRow();
    void OnErase(UICustomCardPreview* row);
    void OnDragStarted(UICustomCardPreview* row);
    void OnDrag(UICustomCardPreview* row);
    void OnDragEnded(UICustomCardPreview* row);

    void ReadKeys();
    // Whether an open input card holds typed text: Delete and Backspace are its own then.
    bool Typing() const;
    void SetKeysMode(bool on);
    void ShowFocus();
    void ScrollToFocus();
    // The key names of the device used last; `arrange` lays the line out again anyway.
    void LabelKeys(bool arrange = false);

    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listening_ = false;
    Engine::NotCloned<bool> listeningToBackKey_ = false;
    Engine::NotCloned<Engine::Ref<UIDeckIcon>> deckIcon_;
    Engine::NotCloned<CustomDeckDataPtr> customDeckData_;
    Engine::NotCloned<std::vector<Engine::Ref<UICustomCardPreview>>> customCardPreviews_;
    Engine::NotCloned<std::vector<Engine::Ref<UICustomCardPreviewContainer>>> customCardContainers_;
    Engine::NotCloned<Engine::Ref<UINewCustomCard>> newCustomCardCopy_;
    Engine::NotCloned<Engine::Color> normalWordColor_;
    Engine::NotCloned<Engine::Color> eraseWordColor_;
    Engine::NotCloned<bool> isDataChanged_ = false;
    Engine::NotCloned<Engine::Ref<UICustomCardPreviewContainer>> freeContainer_;
    Engine::NotCloned<Engine::Ref<UICustomCardPreviewContainer>> startFreeContainer_;
    Engine::NotCloned<bool> open_ = false;
    Engine::NotCloned<bool> closing_ = false;
    // The keys' focus: a place in the list (-1 none), whether the keys are in
    // use (the ring and the key hints show), and whether the input card was
    // without typed text at the end of the last frame (a Backspace that
    // empties it does not also erase a word).
    Engine::NotCloned<int> focus_ = -1;
    Engine::NotCloned<bool> keysMode_ = false;
    Engine::NotCloned<bool> wasTyping_ = false;
};

}  // namespace Charadix
