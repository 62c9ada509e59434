#include "engine/ui/dropdown.h"

namespace Engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    int last = static_cast<int>(options_.size()) - 1;
    v = v > last ? last : v;
    v = v < 0 ? 0 : v;
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_.Raise(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* t = caption_.get())
        t->setText(value_ >= 0 && value_ < static_cast<int>(options_.size())
                       ? options_[static_cast<std::size_t>(value_)].text
                       : std::string());
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (expanded_)
        Hide();
    else
        Show();
}

}  // namespace Engine
