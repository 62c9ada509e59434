#pragma once
// The photo-print name screen: before a round of a photo-print event deck
// the player enters the name printed on the exported video. It shows the
// video's frame (the event's preview bezel) with the name on a plate; a
// click on the plate, or Enter, opens the name for typing, and the end of
// the typing confirms it. A name is stored (CharadixLocalData's
// "LUMIGRAM_NAME") and "FINISH_EVENT_CONFIG" lets the round go on; an
// empty one leaves the screen editable with "Enter Name" on the plate.
//
// One of the round screen's card screens (ICardScreen): the presenter
// switches it on for "SHOW_EVENT_SCREEN", initialises and shows it, and
// hides it once the name is confirmed. Main thread only.

#include <memory>
#include <string>

#include "engine/core/not_cloned.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/round/screens/card_screen.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

class CharadixLocalData;

class UILumigramScreen : public CardScreen {
  public:
    static constexpr const char* ENTER_NAME = "Enter Name";
    // The name's face when the event names none it knows.
    static constexpr const char* DEFAULT_FONT = "Marker-Felt";

    // The background when the deck has no score-card background colour.
    Engine::Color defaultColor{1, 1, 1, 1};
    Engine::Ref<Engine::Image> background;
    // The overlay's tint when the deck has neither a tint colour nor a
    // custom overlay.
    Engine::Color defaultOverlayColor{1, 1, 1, 1};
    // The decoration: the deck's custom overlay, else the screen's own
    // drawn frame (the look shape on the overlay's object).
    Engine::Ref<Engine::Image> overlay;
    // No code reads these three.
    Engine::Color defaultScoredOverlayColor{1, 1, 1, 1};
    std::shared_ptr<Tavrix::AdvancedTexture> previewTexture;
    bool notified = false;
    // The exported video's frame; its object carries the name button.
    Engine::Ref<Engine::RawImage> preview;
    // The touch area of the name entry.
    Engine::Ref<Engine::Image> hitbox;
    // The name, with the text field on its object.
    Engine::Ref<Look::LookText> customName;
    Engine::Ref<Tavrix::TweenAnchoredPosition> appearTween, halfHideTween, disappearTween;

    // ICardScreen.
    void SetActive(bool value) override;
    bool isHalfHidden() const override { return isHalfHidden_; }
    void setIsHalfHidden(bool value) override { isHalfHidden_ = value; }
    void StartHalfHideAnimation() override;
    void StartHalfShowAnimation() override;
    void Hide() override;

    // The screen's look for the deck and its event; keeps the registry and
    // its local data.
    void Init(const CardScreenContext& context) override;
    void Show() override;

    // Bound to the name button: the stored name in the field, opened for typing.
    void SetFocusOnName();
    // Bound to the field's end of editing: the name confirmed.
    void OnEndEditName(const std::string& value);

    Engine::Button* namechangeButton() const noexcept { return namechangeButton_.value().get(); }
    Engine::InputField* nameField() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnShowComplete();
    void OnDisappeared();
    void OnHalfHideDoneThenHide();
    void SetEditable(bool on);
    void SetNameText(const std::string& text);
    void OnNameChanged(const std::string&);
    std::string StoredName() const;

    Engine::NotCloned<bool> isHalfHidden_ = false;
    Engine::NotCloned<Engine::Ref<Engine::Button>> namechangeButton_;
    Engine::NotCloned<Tavrix::GameComponents*> gameComponents_ = nullptr;
    Engine::NotCloned<CharadixLocalData*> localData_ = nullptr;
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    // The event's face for the name, when the game has it.
    Engine::NotCloned<Engine::Font*> nameFont_ = nullptr;
    Engine::NotCloned<bool> editingAtFrameStart_ = false;
};

}  // namespace Charadix
