#pragma once
// A choice among text options. The open list is the renderer's and the
// scene's business; here are the options, the chosen value, its caption
// and the change callback.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& o)
        : Selectable(o), options_(o.options_), value_(o.value_), caption_(o.caption_) {}
    Dropdown& operator=(const Dropdown& o) {
        Selectable::operator=(o);
        options_ = o.options_;
        value_ = o.value_;
        caption_ = o.caption_;
        return *this;
    }

    std::vector<OptionData>& options() noexcept { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const noexcept { return value_; }
    // Kept within the options; raises onValueChanged when it changes.
    void setValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    CallbackList<int>& onValueChanged() noexcept { return onValueChanged_; }
    Text* captionText() const noexcept { return caption_.get(); }
    void setCaptionText(Text* t) {
        caption_ = t;
        RefreshShownValue();
    }
    void RefreshShownValue();

    bool isExpanded() const noexcept { return expanded_; }
    void Show() { expanded_ = IsInteractable(); }
    void Hide() { expanded_ = false; }
    void OnPointerClick(PointerEventData& e) override;

  protected:
    void RemapReferences(const CloneMap& map) override {
        Selectable::RemapReferences(map);
        caption_ = map.Remap(caption_);
    }

  private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    bool expanded_ = false;
    CallbackList<int> onValueChanged_;
};

}  // namespace Engine
