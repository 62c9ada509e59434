#pragma once
// The first UI components: a button and a layout element. The UI toolkit
// builds on these (tint transitions, pointer events, layout groups); here
// they hold the state that scene components read and write.

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"

namespace Engine {

// The click event of a button. Listeners added at run time are not part of
// the button's settings, so a clone starts without them.
class ButtonClickedEvent : public CallbackList<> {
public:
    void AddListener(Handler h) { Add(std::move(h)); }
    void RemoveListener(const Handler& h) { Remove(h); }
    void RemoveAllListeners() { Clear(); }
    void Invoke() const { Raise(); }
};

class Button : public Behaviour {
public:
    Button() = default;
    Button(const Button& other) : Behaviour(other), interactable_(other.interactable_) {}
    Button& operator=(const Button& other) {
        interactable_ = other.interactable_;
        return *this;
    }

    bool interactable() const noexcept { return interactable_; }
    void setInteractable(bool on) noexcept { interactable_ = on; }
    // Whether a press would be accepted now.
    bool IsInteractable() const noexcept { return interactable_ && isActiveAndEnabled(); }

    ButtonClickedEvent& onClick() noexcept { return onClick_; }
    const ButtonClickedEvent& onClick() const noexcept { return onClick_; }

    // What a completed click does: raise onClick when interactable.
    void Press();

private:
    bool interactable_ = true;
    ButtonClickedEvent onClick_;
};

// Tells layout groups the size an element would like; a negative value
// means "not set".
class LayoutElement : public Behaviour {
public:
    float minWidth() const noexcept { return minWidth_; }
    void setMinWidth(float v) noexcept { minWidth_ = v; }
    float minHeight() const noexcept { return minHeight_; }
    void setMinHeight(float v) noexcept { minHeight_ = v; }
    float preferredWidth() const noexcept { return preferredWidth_; }
    void setPreferredWidth(float v) noexcept { preferredWidth_ = v; }
    float preferredHeight() const noexcept { return preferredHeight_; }
    void setPreferredHeight(float v) noexcept { preferredHeight_ = v; }
    float flexibleWidth() const noexcept { return flexibleWidth_; }
    void setFlexibleWidth(float v) noexcept { flexibleWidth_ = v; }
    float flexibleHeight() const noexcept { return flexibleHeight_; }
    void setFlexibleHeight(float v) noexcept { flexibleHeight_ = v; }
    bool ignoreLayout() const noexcept { return ignoreLayout_; }
    void setIgnoreLayout(bool on) noexcept { ignoreLayout_ = on; }

private:
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    bool ignoreLayout_ = false;
};

}  // namespace Engine
