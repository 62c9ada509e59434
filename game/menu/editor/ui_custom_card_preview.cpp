/*
 * Turns the pointer events on one word row into a single gesture, held in dragState_ from press to
 * release. A press leaves the state Unset; then either CheckHold, run every frame and on drag
 * events, or the first clear movement in OnDrag decides between moving, erasing and scrolling. The
 * choice stands until FinishGesture, which reports the outcome through the callbacks and resets
 * the row. The row never changes the list itself: listeners to onErase and the drag callbacks do
 * that.
 */
#include "game/menu/editor/ui_custom_card_preview.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "game/menu/editor/ui_custom_card_preview_container.h"

namespace Charadix {

using Engine::ExecuteEvents;
using Engine::PointerEventData;

Engine::RectTransform* UICustomCardPreview::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

Engine::SceneObject* UICustomCardPreview::Parent() const {
    Engine::Transform* parent = transform()->parent();
    return parent ? parent->sceneObject() : nullptr;
}

// Sets the word, the colours and whether holding may start a move. An absent or empty word leaves
// the text component's present content in place.
void UICustomCardPreview::Init(const CustomCard& card, Engine::Color normalColor,
                               Engine::Color eraseColor, bool allowDragging) {
    customCard_ = card;
    normalColor_ = normalColor;
    eraseColor_ = eraseColor;
    allowDragging_ = allowDragging;
    SetWordColor(normalColor);
    if (Engine::Text* word = text.get()) {
        const std::string value = card.text.value_or(std::string());
        if (!value.empty()) word->setText(value);
    }
    if (Engine::Image* line = eraseLine.get()) line->sceneObject()->SetActive(false);
}

void UICustomCardPreview::SetWordColor(Engine::Color color) {
    if (Engine::Text* word = text.get()) word->setColor(color);
}

// --- the gesture ---

void UICustomCardPreview::OnPointerDown(PointerEventData& eventData) {
    dragState_ = DragState::Unset;
    dragStartTime_ = Engine::Time::time();
    isDragStarted_ = true;
    // Starts the search at the parent, since starting at the row would find this same handler
    // again. Press, release, begin and end are passed on whatever the gesture becomes, as it is
    // not yet known here.
    ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
        Parent(), eventData, &Engine::IPointerDownHandler::OnPointerDown);
}

void UICustomCardPreview::OnPointerUp(PointerEventData& eventData) {
    ExecuteEvents::ExecuteHierarchy<Engine::IPointerUpHandler>(
        Parent(), eventData, &Engine::IPointerUpHandler::OnPointerUp);
    // OnEndDrag may already have finished the gesture; the flag is then false and nothing is done
    // twice.
    if (isDragStarted_) FinishGesture();
}

void UICustomCardPreview::OnBeginDrag(PointerEventData& eventData) {
    // Clears the share left by an earlier swipe, which FinishGesture would otherwise compare with
    // the threshold.
    eraseProgress_ = 0;
    ExecuteEvents::ExecuteHierarchy<Engine::IBeginDragHandler>(
        Parent(), eventData, &Engine::IBeginDragHandler::OnBeginDrag);
}

void UICustomCardPreview::Update() {
    CheckHold();
}

// Needs a pressed row, an undecided gesture and a deck that allows moving. With the default 0.5, a
// press at 10.0 s becomes a drag at the first check from 10.5 s on.
void UICustomCardPreview::CheckHold() {
    if (!isDragStarted_ || dragState_ != DragState::Unset || !allowDragging_) return;
    if (Engine::Time::time() - dragStartTime_ < timeWaitToDrag) return;
    dragState_ = DragState::Drag;
    SetWordColor(eraseColor_);
    onDragStarted.value().Raise(this);
}

void UICustomCardPreview::OnDrag(PointerEventData& eventData) {
    if (dragState_ == DragState::Unset) {
        // Checked before the movement is judged, so a hold that is already long enough wins over a
        // swipe in the same event.
        CheckHold();
        const Engine::Vector2 moved = Engine::PixelsToReferenceUnits(eventData.delta);
        // Movement of one unit or less decides nothing. A step of (-3, 4) erases, since 3 > 2;
        // (-1, 4) scrolls; (3, 4) stays Unset, so a later event can still decide.
        if (dragState_ == DragState::Unset && moved.magnitude() > 1) {
            // Mostly sideways and to the left starts an erase; to the right nothing.
            if (std::fabs(moved.x) > std::fabs(moved.y * 0.5f)) {
                if (moved.x < 0) dragState_ = DragState::Erase;
            } else {
                dragState_ = DragState::Scroll;
            }
        }
    }
    switch (dragState_.value()) {
        case DragState::Erase:
            DrawEraseLine(eventData);
            break;
        case DragState::Drag: {
            Engine::Transform* t = transform();
            Engine::Vector3 p = t->localPosition();
            // Only the height follows the pointer. The row is moved before onDrag is raised, so
            // listeners read its new position.
            p.y += Engine::PixelsToReferenceUnits(eventData.delta.y);
            t->setLocalPosition(p);
            onDrag.value().Raise(this);
            break;
        }
        case DragState::Scroll:
            ExecuteEvents::ExecuteHierarchy<Engine::IDragHandler>(Parent(), eventData,
                                                                  &Engine::IDragHandler::OnDrag);
            break;
        case DragState::Unset:
            break;
    }
}

void UICustomCardPreview::OnPointerExit(PointerEventData& eventData) {
    if (!isDragStarted_) return;
    if (dragState_ == DragState::Erase)
        DrawEraseLine(eventData);
    else if (dragState_ == DragState::Unset)
        ExecuteEvents::ExecuteHierarchy<Engine::IDragHandler>(Parent(), eventData,
                                                              &Engine::IDragHandler::OnDrag);
}

void UICustomCardPreview::OnEndDrag(PointerEventData& eventData) {
    ExecuteEvents::ExecuteHierarchy<Engine::IEndDragHandler>(Parent(), eventData,
                                                             &Engine::IEndDragHandler::OnEndDrag);
    FinishGesture();
}

// Measures how much of the word lies right of the pointer. In a word 200 wide with the pointer 80
// from its left edge, progress is 1 - 80/200 = 0.6: the line is 120 wide and, at the default
// threshold, both take the erase colour.
void UICustomCardPreview::DrawEraseLine(const PointerEventData& eventData) {
    Engine::Text* word = text.get();
    Engine::Image* line = eraseLine.get();
    if (!word || !line) return;
    Engine::RectTransform* wordRect = word->rectTransform();
    const Engine::Rect r = wordRect->rect();
    const float width = r.width;
    // Guards the division below.
    if (width <= 0) return;
    Engine::Vector2 local;
    if (!Engine::ScreenPointToLocalPointInRectangle(wordRect, eventData.position, local)) return;
    // Counted from the left edge, wherever the pivot is. A pointer beyond either end is clamped to
    // 0 or 1.
    const float x = local.x - r.xMin();
    eraseProgress_ = Engine::Mathf::Clamp01(1 - x / width);
    Engine::Debug::Log(std::to_string(eventData.position.x) + ", " +
                       std::to_string(eventData.position.y) + "/" + std::to_string(width));
    line->sceneObject()->SetActive(true);
    Engine::RectTransform* lineRect = line->rectTransform();
    lineRect->setSizeDelta(Engine::Vector2(eraseProgress_ * width, lineRect->sizeDelta().y));
    const Engine::Color c = eraseProgress_ >= eraseThreshold ? eraseColor_.value() : normalColor_.value();
    line->setColor(c);
    SetWordColor(c);
}

void UICustomCardPreview::FinishGesture() {
    // Must come before the reset below, as the state tells that a move was under way. Once it is
    // Unset, a second call does not raise onDragEnded again.
    if (dragState_ == DragState::Drag) onDragEnded.value().Raise(this);
    // A row already erased is not in the list any more: raising again changes nothing.
    if (eraseProgress_ >= eraseThreshold) onErase.value().Raise(this);
    if (Engine::Image* line = eraseLine.get()) line->sceneObject()->SetActive(false);
    SetWordColor(normalColor_);
    isDragStarted_ = false;
    dragState_ = DragState::Unset;
}

// Points the prefab's references at the copy's own objects when a row is cloned from the template.
void UICustomCardPreview::RemapReferences(const Engine::CloneMap& map) {
    text = map.Remap(text);
    eraseLine = map.Remap(eraseLine);
    uiCamera = map.Remap(uiCamera);
    focusRing = map.Remap(focusRing);
}

}  // namespace Charadix
