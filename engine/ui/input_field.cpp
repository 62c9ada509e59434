#include "engine/ui/input_field.h"

#include "engine/core/encoding.h"
#include "engine/system/input.h"

namespace Engine {

namespace {

std::u32string Decode(std::string_view utf8) {
    return Utf8ToUtf32(utf8);
}
std::string Encode(char32_t c) {
    return Utf32ToUtf8(std::u32string_view(&c, 1));
}
int Units(std::string_view utf8) {
    return static_cast<int>(Utf16Length(utf8));
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

}  // namespace

void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent_ = map.Remap(textComponent_);
    placeholder_ = map.Remap(placeholder_);
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->setText(std::string(static_cast<std::size_t>(Units(text_)), '*'));
        else
            t->setText(text_);
    }
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::SetText(std::string t, bool notify) {
    if (characterLimit_ > 0 && Units(t) > characterLimit_) {
        std::u32string cps = Decode(t);
        std::string cut;
        int units = 0;
        for (char32_t c : cps) {
            int w = c >= 0x10000 ? 2 : 1;
            if (units + w > characterLimit_) break;
            units += w;
            cut += Encode(c);
        }
        t = std::move(cut);
    }
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    if (notify) onValueChanged_.Raise(text_);
}

char32_t InputField::Validate(const std::string& text, int pos, char32_t c) const {
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (IsDigit(c)) return c;
            if (c == '-' && pos == 0 && contentType_ == ContentType::IntegerNumber &&
                text.find('-') == std::string::npos)
                return c;
            return 0;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return c;
            if (c == '-' && pos == 0 && text.find('-') == std::string::npos) return c;
            if (c == '.' && text.find('.') == std::string::npos) return c;
            return 0;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsLetter(c) ? c : 0;
        case ContentType::Name:
            return IsLetter(c) || c == ' ' || c == '\'' || c == '-' ? c : 0;
        case ContentType::EmailAddress:
            return IsDigit(c) || IsLetter(c) ||
                           std::u32string_view(U"@.!#$%&'*+-/=?^_`{|}~").find(c) !=
                               std::u32string_view::npos
                       ? c
                       : 0;
        default:
            return c;
    }
}

void InputField::Append(char32_t c) {
    if (!IsInteractable()) return;
    if (c == '\n' && !multiLine()) return;
    int pos = Units(text_);
    c = Validate(text_, pos, c);
    if (c != 0 && onValidateInput_) c = onValidateInput_(text_, pos, c);
    if (c == 0) return;
    if (characterLimit_ > 0 && pos + (c >= 0x10000 ? 2 : 1) > characterLimit_) return;
    SetText(text_ + Encode(c), true);
}

void InputField::ProcessTyped(std::string_view utf8) {
    for (char32_t c : Decode(utf8)) {
        if (!focused_) return;
        if (c == '\b') {
            std::u32string cps = Decode(text_);
            if (cps.empty()) continue;
            cps.pop_back();
            std::string t;
            for (char32_t k : cps) t += Encode(k);
            SetText(std::move(t), true);
        } else if (c == '\n' || c == '\r') {
            if (lineType_ == LineType::MultiLineNewline) {
                Append('\n');
            } else {
                onSubmit_.Raise(text_);
                DeactivateInputField();
            }
        } else if (c >= 0x20 || c == '\t') {
            Append(c);
        }
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit_.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape gives up the edit: the text before it comes back.
        SetText(original_, true);
        DeactivateInputField();
        e.Use();
        return;
    }
    ProcessTyped(Input::inputString());
    e.Use();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace Engine
