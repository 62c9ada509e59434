/*
 * Runs an editing session on a player's deck, from the start event to the saved list of words.
 * OnStartBuildCards colours the parts, builds the rows and slides the sheet in; OnSheetShown then
 * allows dragging and typing. Typing and erasing change the deck's cards at once, while a drag
 * only moves rows between slots. Closing goes through OnCloseStarted, which brings the box back,
 * and OnBoxBack, which rewrites the cards from the slots and notifies the deck if something
 * changed. open_ and closing_ keep these steps from running twice or out of turn.
 */
#include "game/menu/editor/ui_build_your_own_deck_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "framework/services/registry/application_utils.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/content/events/game_events.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/editor/ui_build_you_own_deck_card.h"
#include "game/menu/editor/ui_custom_card_preview.h"
#include "game/menu/editor/ui_custom_card_preview_container.h"
#include "game/menu/editor/ui_new_custom_card.h"
#include "game/ui/look/palette.h"

namespace Charadix {

using Self = UIBuildYourOwnDeckManager;
using RowCallback = Engine::Delegate<void(UICustomCardPreview*)>;

namespace {

// Without the runtime's white space at either end.
std::string Trim(const std::string& text) {
    // Worked on as whole code points, so a white-space character that takes several bytes in UTF-8
    // is recognised too.
    const std::u32string chars = Engine::Utf8ToUtf32(text);
    std::size_t from = 0, to = chars.size();
    while (from < to && Engine::IsWhiteSpace(chars[from])) ++from;
    while (to > from && Engine::IsWhiteSpace(chars[to - 1])) --to;
    // Text of white space alone leaves from equal to to, which gives an empty string.
    return Engine::Utf32ToUtf8(std::u32string_view(chars).substr(from, to - from));
}

void SetActive(Engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// The deck's colour when it sets one, else the editor's own.
Engine::Color Or(const std::optional<ColorWrapper>& deckColor, Engine::Color fallback) {
    return Look::Override(deckColor, fallback);
}

}  // namespace

// --- creation ---

void Self::Awake() {
    Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr;
    if (registry) eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
    if (eventDispatcher_) {
        eventDispatcher_.value()->Register(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS,
                                           Tavrix::EventListener(this, &Self::OnStartBuildCards), 0);
        eventDispatcher_.value()->Register(DeckEvent::END_CUSTOM_DECK_BUILD_CARDS,
                                           Tavrix::EventListener(this, &Self::OnEndBuildCards), 0);
        // Remembered so that OnDestroy unregisters only what was registered here.
        listening_ = true;
    } else {
        Engine::Debug::LogError("The custom-deck editor has no event dispatcher", this);
    }
    if (UIBuildYouOwnDeckCard* sheet = buildYourOwnDeckCard.get()) {
        SetActive(sheet->sceneObject(), false);
        sheet->onCloseStarted.Add(Engine::Delegate<void()>(this, &Self::OnCloseStarted));
        sheet->onCloseFinished.Add(Engine::Delegate<void()>(this, &Self::OnCloseFinished));
    }
    if (UINewCustomCard* card = newCustomCard.get()) {
        SetActive(card->sceneObject(), false);
        // A second input card is made beside the first and the two are linked both ways. Both
        // report to OnTextSubmit, so it makes no difference to the list which of them a word was
        // typed on.
        Engine::SceneObject* copy =
            Engine::SceneObject::Instantiate(card->sceneObject(), card->transform()->parent());
        UINewCustomCard* other = copy->GetComponent<UINewCustomCard>();
        newCustomCardCopy_ = other;
        card->sibling = other;
        other->sibling = card;
        const auto submit = Engine::Delegate<void(const std::string&)>(this, &Self::OnTextSubmit);
        card->onTextSubmit.Add(submit);
        other->onTextSubmit.Add(submit);
    }
}

void Self::OnDestroy() {
    if (listening_ && eventDispatcher_) {
        // The listeners are built anew from the same object and methods as in Awake, so the pairs
        // must be kept alike.
        eventDispatcher_.value()->Unregister(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS,
                                             Tavrix::EventListener(this, &Self::OnStartBuildCards));
        eventDispatcher_.value()->Unregister(DeckEvent::END_CUSTOM_DECK_BUILD_CARDS,
                                             Tavrix::EventListener(this, &Self::OnEndBuildCards));
    }
    listening_ = false;
    ListenToBackKey(false);
}

void Self::ListenToBackKey(bool on) {
    // Closing can ask for this more than once, from OnBackKey and again from OnCloseStarted; the
    // flag keeps adding and removing in balance.
    if (on == listeningToBackKey_) return;
    listeningToBackKey_ = on;
    auto handler = Tavrix::ApplicationEvent<>::Handler(this, &Self::OnBackKey);
    if (on)
        Tavrix::ApplicationUtils::onEscapeButtonClick().Add(handler);
    else
        Tavrix::ApplicationUtils::onEscapeButtonClick().Remove(handler);
}

// --- opening ---

void Self::OnStartBuildCards(Tavrix::Event& event) {
    auto* deckEvent = dynamic_cast<DeckEvent*>(&event);
    // A wrong event type, a missing box and a deck that isn't a CustomDeckData all end as a null
    // deck, and the editor returns before it has changed anything.
    UIDeckIcon* box = deckEvent ? deckEvent->deckIcon().get() : nullptr;
    auto deck = box ? std::dynamic_pointer_cast<CustomDeckData>(box->deckData()) : nullptr;
    if (!deck) {
        Engine::Debug::LogError("The custom-deck editor was asked to open without a player's deck", this);
        return;
    }
    if (Engine::SceneObject* m = mask.get()) m->SetActive(true);
    if (Tavrix::TweenRectTransformSizeUpdated* t = maskRectTween.get()) t->StartOut();
    // Cleared for each opening, so a session without edits leaves the deck alone when it closes.
    isDataChanged_ = false;
    deckIcon_ = box;
    customDeckData_ = deck;
    open_ = true;
    closing_ = false;

    const Engine::Color background = Or(deck->scoreCardBackgroundColor, defaultColor);
    // An unset tint shows below as the default colour, so a deck that sets exactly that colour
    // counts as untinted.
    Engine::Color overlay = Or(deck->scoreCardAssetTintColor, defaultOverlayColor);
    const Engine::Color messages = Or(deck->scoreCardHeaderTintColor, defaultScoredOverlayColor);
    normalWordColor_ = Or(deck->scoreCardWordLabelTextColorCorrect, defaultNormalWordColor);
    eraseWordColor_ = Or(deck->scoreCardWordLabelTextColorPass, defaultEraseWordColor);

    UIBuildYouOwnDeckCard* sheet = buildYourOwnDeckCard.get();
    Engine::Sprite* sprite = deck->customCustomizeOverlayIPhoneSprite.get();
    // Passed on even when null, so the frame of the deck edited before doesn't stay as the
    // override.
    if (sheet) sheet->SwapOverlay(sprite);
    // The deck's own frame keeps its colours unless the deck tints it.
    if (sprite && overlay == defaultOverlayColor) overlay = Engine::Color(1, 1, 1, 1);
    if (sheet) sheet->SetColors(background, overlay, messages);
    for (UINewCustomCard* card : {newCustomCard.get(), newCustomCardCopy_.value().get()})
        if (card) card->SetColors(background, normalWordColor_, messages);
    if (Engine::Text* counter = totalCards.get()) counter->setColor(messages);

    // Comes after the word colours and customDeckData_ are set, because AddRow hands the colours
    // and the play order to the rows.
    RebuildList();
    // Opened with a key (Enter on the box's words button): the keys are
    // in use from the start, their hints in place of the swipe's.
    focus_ = -1;
    wasTyping_ = false;
    // Needs the new deck, whose play order picks the hints, and the reset focus_, so that no row
    // wears the ring yet.
    SetKeysMode(Engine::Input::GetKeyDown(Engine::KeyCode::Return) ||
                Engine::Input::GetKeyDown(Engine::KeyCode::KeypadEnter) ||
                Engine::Input::GetKeyDown(Engine::KeyCode::Space));

    if (sheet) {
        sheet->sceneObject()->SetActive(true);
        // A session closed before its slide ended could leave its listener behind. Clearing here,
        // and again when it runs, gives one OnSheetShown per opening.
        sheet->onAnimationComplete.Clear();
        sheet->onAnimationComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [this] {
            if (UIBuildYouOwnDeckCard* s = buildYourOwnDeckCard.get()) s->onAnimationComplete.Clear();
            OnSheetShown();
        }));
        sheet->Show();
    }
    box->StartHideForCustomCards();
    ListenToBackKey(true);
    if (Engine::Text* key = backKeyHint.get()) key->setText(Engine::Input::backKeyLabel());
}

void Self::OnSheetShown() {
    // The player can close during the slide; dragging and the input card then stay off. Dragging
    // waits for the slide because the tween and the finger would both set the sheet's y.
    if (!open_ || closing_) return;
    if (UIBuildYouOwnDeckCard* sheet = buildYourOwnDeckCard.get()) sheet->SetAllowDragging(true);
    if (UINewCustomCard* card = newCustomCard.get()) card->Show();
}

// --- the list ---

void Self::RebuildList() {
    // A row is a child of its slot and goes with it, so destroying the slots is enough.
    for (auto& slot : customCardContainers_.value())
        if (UICustomCardPreviewContainer* s = slot.get()) Engine::Object::Destroy(s->sceneObject());
    customCardContainers_.value().clear();
    customCardPreviews_.value().clear();
    // The old slots are gone, and with no free slot OnDrag and OnDragEnded return early.
    freeContainer_ = nullptr;
    startFreeContainer_ = nullptr;
    if (customDeckData_)
        for (const CustomCard& card : customDeckData_.value()->customDeckSerializedData.cards) AddRow(card);
    UpdateCounter();
}

void Self::AddRow(const CustomCard& card) {
    // Builds the visible row only. The card must already be in the deck, as it is in RebuildList
    // and OnTextSubmit, or the counter and the list would disagree.
    UICustomCardPreviewContainer* slotTemplate = customCardPreviewContainerTemplate.get();
    UICustomCardPreview* rowTemplate = customCardPreviewTemplate.get();
    Engine::RectTransform* list = cardPreviewContainer.get();
    if (!slotTemplate || !rowTemplate || !list) {
        Engine::Debug::LogError("The custom-deck editor has no row templates", this);
        return;
    }
    Engine::SceneObject* slotObject = Engine::SceneObject::Instantiate(slotTemplate->sceneObject(), list);
    slotObject->SetActive(true);
    Engine::SceneObject* rowObject = Engine::SceneObject::Instantiate(rowTemplate->sceneObject(), slotObject->transform());
    rowObject->SetActive(true);
    auto* slot = slotObject->GetComponent<UICustomCardPreviewContainer>();
    auto* row = rowObject->GetComponent<UICustomCardPreview>();
    // The slot must know its row, since reordering and saving find the rows through slot->child().
    slot->SetPreview(row, false);
    row->uiCamera = uiCamera;
    row->Init(card, normalWordColor_, eraseWordColor_, customDeckData_ && customDeckData_.value()->playInOrder);
    row->onErase.Add(RowCallback(this, &Self::OnErase));
    row->onDrag.Add(RowCallback(this, &Self::OnDrag));
    row->onDragStarted.Add(RowCallback(this, &Self::OnDragStarted));
    row->onDragEnded.Add(RowCallback(this, &Self::OnDragEnded));
    // Both lists grow together, but a drag swaps rows between slots and leaves customCardPreviews_
    // as it was. The shown order is therefore read from customCardContainers_.
    customCardPreviews_.value().emplace_back(row);
    customCardContainers_.value().emplace_back(slot);
}

void Self::UpdateCounter() {
    // Counts the deck's cards and not the rows, so callers change the cards first.
    const std::size_t count = customDeckData_ ? customDeckData_.value()->customDeckSerializedData.cards.size() : 0;
    if (Engine::Text* counter = totalCards.get()) counter->setText(std::to_string(count));
}

void Self::OnTextSubmit(const std::string& text) {
    const std::string word = Trim(text);
    // "  cat " is added as "cat", and a blank entry is dropped. A word already in the list is not
    // refused and gets a second row.
    if (word.empty() || !customDeckData_) return;
    CustomCard card(word, true);
    // The deck holds the word from here on, but its listeners hear of it from NotifyChange in
    // OnBoxBack.
    customDeckData_.value()->customDeckSerializedData.cards.push_back(card);
    AddRow(card);
    UpdateCounter();
    isDataChanged_ = true;
    ScrollToLastRow();
}

// The word just typed shows at the list's end, however long the list grew:
// the player sees each word land.
void Self::ScrollToLastRow() {
    Engine::RectTransform* list = cardPreviewContainer.get();
    Engine::Transform* view = list ? list->parent() : nullptr;
    Engine::ScrollRect* scroll = view ? view->sceneObject()->GetComponent<Engine::ScrollRect>() : nullptr;
    if (!scroll) return;
    // The new row has to be in the list's height first, or the scroll would end at the old bottom.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    scroll->StopMovement();
    scroll->setVerticalNormalizedPosition(0);
}

void Self::OnErase(UICustomCardPreview* row) {
    auto& rows = customCardPreviews_.value();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.get() == row; });
    // A row already taken out is not found, so a second erase of it changes nothing.
    if (it == rows.end()) return;
    rows.erase(it);
    if (customDeckData_) {
        auto& cards = customDeckData_.value()->customDeckSerializedData.cards;
        // Removes the first equal card. With the same word in two rows that may be the other row's
        // card, but the count is right and OnBoxBack restores the order from the slots.
        auto card = std::find(cards.begin(), cards.end(), row->customCard());
        if (card != cards.end()) cards.erase(card);
    }
    auto& slots = customCardContainers_.value();
    // Taken before anything is destroyed. A row without a slot is destroyed by itself below.
    UICustomCardPreviewContainer* slot = row->container();
    std::erase_if(slots, [&](const auto& s) { return s.get() == slot; });
    Engine::Object::Destroy(slot ? slot->sceneObject() : row->sceneObject());
    UpdateCounter();
    isDataChanged_ = true;
}

// --- reordering ---

void Self::OnDragStarted(UICustomCardPreview* row) {
    UICustomCardPreviewContainer* slot = row->container();
    Engine::RectTransform* list = cardPreviewContainer.get();
    if (!slot || !list) return;
    freeContainer_ = slot;
    // The row's slot is the first free one; freeContainer_ then moves along with the drag.
    startFreeContainer_ = slot;
    slot->Free();
    Engine::RectTransform* r = row->rectTransform();
    // A change of anchors can shift the row, so its world position is kept and put back
    // afterwards. The anchors go to the list's top centre so that OnDrag can compare the row's y
    // with those of the slots.
    const Engine::Vector3 world = r->position();
    r->SetParent(list, true);
    r->setAnchorMin(Engine::Vector2(0.5f, 1));
    r->setAnchorMax(Engine::Vector2(0.5f, 1));
    r->setPosition(world);
}

void Self::OnDrag(UICustomCardPreview* row) {
    UICustomCardPreviewContainer* free = freeContainer_.value().get();
    if (!free) return;
    const float y = row->rectTransform()->anchoredPosition().y;
    // The row under the finger trades places with the one it covers. Dragging A down through A, B,
    // C, it first covers B's slot, so B goes to the first; then it covers C's, so C goes to the
    // second, and the third is left free for A.
    for (const auto& s : customCardContainers_.value()) {
        UICustomCardPreviewContainer* slot = s.get();
        if (!slot || slot == free) continue;
        Engine::RectTransform* r = slot->rectTransform();
        // Covered means within half a slot's height: for a height of 80 and a y of -200, a slot at
        // -230 is taken and one at -120 is passed over.
        if (std::fabs(y - r->anchoredPosition().y) > r->rect().height * 0.5f) continue;
        if (UICustomCardPreview* other = slot->child()) free->SetPreview(other, true);
        free = slot;
        freeContainer_ = slot;
    }
}

void Self::OnDragEnded(UICustomCardPreview* row) {
    UICustomCardPreviewContainer* free = freeContainer_.value().get();
    if (!free) return;
    Engine::RectTransform* r = row->rectTransform();
    const Engine::Vector3 world = r->position();
    // Inside a slot the row is anchored to the centre, where within the list it hung from the top.
    // Its world position is set again after SetPreview so that it doesn't jump when let go.
    r->setAnchorMin(Engine::Vector2(0.5f, 0.5f));
    r->setAnchorMax(Engine::Vector2(0.5f, 0.5f));
    free->SetPreview(row, true);
    r->setPosition(world);
    // Even a row put back in its own slot counts: the order is saved on close.
    isDataChanged_ = true;
    // Ends the drag: until OnDragStarted sets a free slot again, OnDrag and OnDragEnded do
    // nothing.
    freeContainer_ = nullptr;
}

// --- closing ---

void Self::OnEndBuildCards(Tavrix::Event&) {
    // A close asked for by the event goes the same way as the back key, and does nothing if the
    // editor isn't open.
    OnBackKey();
}

void Self::OnBackKey() {
    if (!open_ || closing_) return;
    ListenToBackKey(false);
    if (UIBuildYouOwnDeckCard* sheet = buildYourOwnDeckCard.get()) {
        sheet->SetAllowDragging(false);
        // Hide raises onCloseStarted, which brings control to OnCloseStarted. Without a sheet
        // nothing would raise it, hence the direct call below.
        sheet->Hide();
    } else {
        OnCloseStarted();
    }
}

void Self::OnCloseStarted() {
    if (!open_ || closing_) return;
    // Set before the other steps, so a further close request during them returns at the guard
    // above.
    closing_ = true;
    if (UIBuildYouOwnDeckCard* sheet = buildYourOwnDeckCard.get()) {
        sheet->SetAllowDragging(false);
        // A close during the opening slide would otherwise have the tween and the sheet's own
        // glide both moving it.
        if (Tavrix::TweenAnchoredPosition* t = sheet->showTween.get(); t && t->isPlaying()) t->Stop();
    }
    ListenToBackKey(false);
    if (UINewCustomCard* card = newCustomCard.get()) card->OnEndEdit();
    if (Tavrix::TweenRectTransformSizeUpdated* t = maskRectTween.get()) t->StartIn();
    UIDeckIcon* box = deckIcon_.value().get();
    if (!box) {
        // With no box there is no animation to wait for, so the session ends at once.
        OnBoxBack();
        return;
    }
    box->onCustomizeAnimationComplete.Clear();
    // Added before the animation starts, so its end can't be missed.
    box->onCustomizeAnimationComplete.Add(Engine::Delegate<void()>(this, &Self::OnBoxBack));
    box->StartShowForCustomCards();
}

void Self::OnBoxBack() {
    if (UIDeckIcon* box = deckIcon_.value().get()) box->onCustomizeAnimationComplete.Clear();
    // The sheet and mask stay active until the box is back, which leaves the glide time to be
    // seen.
    if (UIBuildYouOwnDeckCard* sheet = buildYourOwnDeckCard.get()) SetActive(sheet->sceneObject(), false);
    SetActive(mask.get(), false);
    open_ = false;
    closing_ = false;
    CustomDeckData* deck = customDeckData_.value().get();
    // Without an edit the cards aren't rewritten and no change is announced.
    if (!isDataChanged_ || !deck) return;
    std::vector<CustomCard> cards;
    // Walks the slots from first to last, which turns the order on screen into the order of the
    // cards.
    for (const auto& s : customCardContainers_.value())
        if (UICustomCardPreviewContainer* slot = s.get())
            if (UICustomCardPreview* row = slot->child()) cards.push_back(row->customCard());
    deck->customDeckSerializedData.cards = std::move(cards);
    // Comes after the new cards are in place, and once per session however many edits were made.
    deck->NotifyChange();
}

void Self::RemapReferences(const Engine::CloneMap& map) {
    // Points the references at the clone's own objects. A new reference set by the prefab needs a
    // line here as well, or a cloned editor would keep using the source's object.
    customCardPreviewContainerTemplate = map.Remap(customCardPreviewContainerTemplate);
    customCardPreviewTemplate = map.Remap(customCardPreviewTemplate);
    buildYourOwnDeckCard = map.Remap(buildYourOwnDeckCard);
    newCustomCard = map.Remap(newCustomCard);
    mask = map.Remap(mask);
    maskRectTween = map.Remap(maskRectTween);
    cardPreviewContainer = map.Remap(cardPreviewContainer);
    totalCards = map.Remap(totalCards);
    swipeText = map.Remap(swipeText);
    swipeReorderText = map.Remap(swipeReorderText);
    uiCamera = map.Remap(uiCamera);
    backKeyHint = map.Remap(backKeyHint);
    keysHint = map.Remap(keysHint);
    for (auto& key : keysHintKeys) key = map.Remap(key);
    moveKeyHint = map.Remap(moveKeyHint);
    closeHint = map.Remap(closeHint);
}

}  // namespace Charadix
