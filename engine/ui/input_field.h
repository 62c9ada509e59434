#pragma once
// A one-line (or multi-line) text entry. Selecting it starts editing; while
// it is selected it takes the keyboard's typed text each frame. Every typed
// character passes the content type's check, then the validation hook
// (which returns the character to insert, or 0 to refuse it), then the
// character limit. Return on a single line, or losing the selection, ends
// editing: the end-edit callback fires once per edit.

#include <string>

#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
  public:
    enum class ContentType {
        Standard = 0,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom,
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    using OnValidateInput =
        Delegate<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;
    InputField(const InputField& o)
        : Selectable(o),
          text_(o.text_),
          characterLimit_(o.characterLimit_),
          contentType_(o.contentType_),
          lineType_(o.lineType_),
          textComponent_(o.textComponent_),
          placeholder_(o.placeholder_) {}
    InputField& operator=(const InputField& o) {
        Selectable::operator=(o);
        text_ = o.text_;
        characterLimit_ = o.characterLimit_;
        contentType_ = o.contentType_;
        lineType_ = o.lineType_;
        textComponent_ = o.textComponent_;
        placeholder_ = o.placeholder_;
        return *this;
    }

    const std::string& text() const noexcept { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void setText(std::string t) { SetText(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { SetText(std::move(t), false); }
    // In UTF-16 code units; 0 = no limit.
    int characterLimit() const noexcept { return characterLimit_; }
    void setCharacterLimit(int n) noexcept { characterLimit_ = n < 0 ? 0 : n; }
    ContentType contentType() const noexcept { return contentType_; }
    void setContentType(ContentType t) noexcept { contentType_ = t; }
    LineType lineType() const noexcept { return lineType_; }
    void setLineType(LineType t) noexcept { lineType_ = t; }
    bool multiLine() const noexcept { return lineType_ != LineType::SingleLine; }
    Text* textComponent() const noexcept { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const noexcept { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    OnValidateInput& onValidateInput() noexcept { return onValidateInput_; }
    void setOnValidateInput(OnValidateInput hook) { onValidateInput_ = std::move(hook); }
    CallbackList<const std::string&>& onValueChanged() noexcept { return onValueChanged_; }
    CallbackList<const std::string&>& onEndEdit() noexcept { return onEndEdit_; }
    CallbackList<const std::string&>& onSubmit() noexcept { return onSubmit_; }

    bool isFocused() const noexcept { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types one character as the keyboard would.
    void Append(char32_t c);
    // Handles a typed string: characters, "\b" backspace, "\n" / "\r" return.
    void ProcessTyped(std::string_view utf8);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;

  protected:
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

  private:
    void SetText(std::string t, bool notify);
    char32_t Validate(const std::string& text, int pos, char32_t c) const;
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    OnValidateInput onValidateInput_;
    CallbackList<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
    bool focused_ = false;
    std::string original_;
};

}  // namespace Engine
