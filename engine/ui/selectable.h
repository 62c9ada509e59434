#pragma once
// Controls a pointer can press: the common base (interactable, colour tint
// of a target graphic by state), buttons, toggles and event triggers.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const noexcept { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled, active, and no canvas group above forbids it.
    bool IsInteractable() const;

    Transition transition() const noexcept { return transition_; }
    void setTransition(Transition t) noexcept { transition_ = t; }
    const ColorBlock& colors() const noexcept { return colors_; }
    // New colours (or a new target) show at once, in the current state's colour.
    void setColors(const ColorBlock& c) {
        colors_ = c;
        ApplyState(true);
    }
    Graphic* targetGraphic() const noexcept { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) {
        targetGraphic_ = g;
        ApplyState(true);
    }
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

  protected:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Behaviour(o),
          interactable_(o.interactable_),
          transition_(o.transition_),
          colors_(o.colors_),
          targetGraphic_(o.targetGraphic_) {}
    Selectable& operator=(const Selectable& o) {
        interactable_ = o.interactable_;
        transition_ = o.transition_;
        colors_ = o.colors_;
        targetGraphic_ = o.targetGraphic_;
        return *this;
    }
    void Awake() override;
    void OnEnable() override { ApplyState(true); }
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override {
        targetGraphic_ = map.Remap(targetGraphic_);
    }
    // Tints the target graphic for the current state.
    void ApplyState(bool instant);
    // Whether a press selects it in the event system (a text field waits for the click).
    virtual bool SelectsOnPointerDown() const { return true; }

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
};

// The click event of a button. Listeners added at run time are not part of
// the button's settings, so a clone starts without them.
class ButtonClickedEvent : public CallbackList<> {
  public:
    void AddListener(Handler h) { Add(std::move(h)); }
    void RemoveListener(const Handler& h) { Remove(h); }
    void RemoveAllListeners() { Clear(); }
    void Invoke() const { Raise(); }
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    Button() = default;
    Button(const Button&) = default;
    Button& operator=(const Button&) = default;

    ButtonClickedEvent& onClick() noexcept { return onClick_; }
    const ButtonClickedEvent& onClick() const noexcept { return onClick_; }

    // What a completed click does: raise onClick when interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;

  private:
    Engine::NotCloned<ButtonClickedEvent> onClick_;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Toggle() = default;
    Toggle(const Toggle& o)
        : Selectable(o), isOn_(o.isOn_), graphic_(o.graphic_), group_(o.group_) {}
    Toggle& operator=(const Toggle& o) {
        Selectable::operator=(o);
        isOn_ = o.isOn_;
        graphic_ = o.graphic_;
        return *this;
    }

    bool isOn() const noexcept { return isOn_; }
    // Raises onValueChanged when the value changes.
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    CallbackList<bool>& onValueChanged() noexcept { return onValueChanged_; }
    // Shown while on (its alpha follows the value).
    Graphic* graphic() const noexcept { return graphic_.get(); }
    void setGraphic(Graphic* g);
    ToggleGroup* group() const noexcept { return group_.get(); }
    void setGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void RemapReferences(const CloneMap& map) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    CallbackList<bool> onValueChanged_;
};

// At most one of its toggles is on; with allowSwitchOff none may be.
class ToggleGroup : public Behaviour {
  public:
    bool allowSwitchOff() const noexcept { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) noexcept { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

  private:
    friend class Toggle;
    void NotifyOn(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

// Lets a scene wire pointer events to callbacks without a class of its own.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        CallbackList<PointerEventData&> callback;
    };
    std::vector<Entry>& triggers() noexcept { return triggers_; }
    // The entry for an event kind, added when missing.
    Entry& GetOrAdd(EventTriggerType id);

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }

  private:
    void Run(EventTriggerType id, PointerEventData& e);
    std::vector<Entry> triggers_;
};

}  // namespace Engine
