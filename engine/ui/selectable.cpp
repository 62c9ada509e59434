/*
 * Turns pointer and selection events into control state, and that state into a colour fade on the
 * target graphic. The base handlers change one flag (inside, down or selected) and then call
 * ApplyState, which derives the state afresh from the flags, so no separate state needs keeping in
 * step. Toggles add a value shared through their group: Toggle::Set changes the value, then has
 * the group switch the others off. Event triggers look up their entries by event kind and raise
 * them.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"

namespace Engine {

void Selectable::Awake() {
    // A target chosen before Awake is kept; the graphic on the same object is only the fallback.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    ApplyState(true);
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Drops a press still held, so that turning the control on again does not show it as Pressed.
    if (!on) pointerDown_ = false;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a control both selected and under the pointer shows Selected, and
    // Pressed outranks both.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    if (transition_ != Transition::ColorTint || !targetGraphic_) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    targetGraphic_->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0 : colors_.fadeDuration,
                                   true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current(); es && SelectsOnPointerDown())
        es->SetSelectedGameObject(sceneObject());
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // There is no interactable test here, unlike in OnPointerDown: a control that was turned off
    // by its canvas group during the press must still lose its pressed flag.
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    ApplyState(false);
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    if (g) g->setTint(Color(1, 1, 1, isOn_ ? 1.f : 0.f));
}

void Toggle::setGroup(ToggleGroup* g) {
    // Leaving the old group also clears out references to toggles that are gone. Setting the same
    // group again just moves this toggle to the end of the list.
    if (ToggleGroup* old = group_.get())
        std::erase_if(old->toggles_,
                      [this](const Ref<Toggle>& t) { return !t || t.get() == this; });
    group_ = g;
    if (g) {
        g->toggles_.emplace_back(this);
        // The newcomer wins: if it is on, toggles already on in the group go off, without
        // callbacks.
        if (isOn_) g->NotifyOn(this, false);
    }
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic_ = map.Remap(graphic_);
    ToggleGroup* g = map.Remap(group_).get();
    // A clone copies the group reference but is not in the group's list. Clearing the reference
    // skips the leaving step in setGroup, which then only registers the clone.
    group_ = nullptr;
    setGroup(g);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && group_ && !group_->allowSwitchOff() && isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        bool otherOn = false;
        for (const Ref<Toggle>& t : group_->toggles_)
            if (t && t.get() != this && t->isOn_) otherOn = true;
        if (!otherOn) return;
    }
    // Set before the group and the listeners hear of it, so that a listener asking isOn() sees the
    // new value. When B replaces A in a group, A's callback (false) comes before B's (true).
    isOn_ = on;
    if (graphic_) graphic_->CrossFadeAlpha(on ? 1.f : 0.f, 0, true);
    if (on && group_) group_->NotifyOn(this, notify);
    if (notify) onValueChanged_.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    setIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Without this, Set would refuse to switch off the last active toggle that is on.
    allowSwitchOff_ = true;
    // Walks a copy, since a callback may change the group's list while the loop runs.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.get() != on && t->isOn_) {
            // Written directly instead of through Set, whose check for the last toggle on is not
            // wanted here: the replacement is already on.
            t->isOn_ = false;
            if (t->graphic_) t->graphic_->CrossFadeAlpha(0, 0, true);
            if (notify) t->onValueChanged_.Raise(false);
        }
}

EventTrigger::Entry& EventTrigger::GetOrAdd(EventTriggerType id) {
    for (Entry& e : triggers_)
        if (e.eventID == id) return e;
    // The returned reference points into the vector, so adding another entry later can leave it
    // dangling.
    triggers_.push_back(Entry{id, {}});
    return triggers_.back();
}

void EventTrigger::Run(EventTriggerType id, PointerEventData& e) {
    // The copy lets a callback add or remove entries; such changes count from the next event.
    // Several entries of the same kind run in list order.
    for (const Entry& entry : std::vector<Entry>(triggers_))
        if (entry.eventID == id) entry.callback.Raise(e);
}

}  // namespace Engine
