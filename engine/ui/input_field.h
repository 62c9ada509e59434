#pragma once
// A one-line (or multi-line) text entry. Selecting it (a press, a click,
// the event system's selection) activates it; while active it takes the
// keyboard's typed text and its editing keys each frame: the arrows (with
// shift extending the selection, with control by words), home and end,
// backspace and delete (held, they repeat), control+A. Every typed
// character passes the content type's check, then the validation hook
// (which returns the character to insert, or 0 to refuse it), then the
// character limit; it replaces the selection. Return on a single line (or
// on a multi-line field that submits) raises onSubmit and ends editing;
// escape restores the text from before the edit and ends it; losing the
// selection ends it. onEndEdit fires once per edit, in every case.
//
// While active the field turns the input method on (Input::imeActive) and
// shows its composition at the caret, underlined, until it is committed as
// typed text. The caret (blinking) and the selection are drawn over the
// text by a graphic the field adds under its text component.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/system/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class InputField;

// Draws a field's caret and selection; made by the field.
class InputFieldCaret : public Graphic {
  public:
    InputField* owner() const noexcept { return owner_.get(); }
    void setOwner(InputField* f) { owner_ = f; }
    void OnPopulateMesh(VertexHelper& vh) const override;

  private:
    Ref<InputField> owner_;
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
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
          placeholder_(o.placeholder_),
          caretColor_(o.caretColor_),
          selectionColor_(o.selectionColor_),
          caretWidth_(o.caretWidth_),
          caretBlinkRate_(o.caretBlinkRate_),
          focusSelectsAll_(o.focusSelectsAll_) {}
    InputField& operator=(const InputField& o) {
        Selectable::operator=(o);
        text_ = o.text_;
        characterLimit_ = o.characterLimit_;
        contentType_ = o.contentType_;
        lineType_ = o.lineType_;
        textComponent_ = o.textComponent_;
        placeholder_ = o.placeholder_;
        caretColor_ = o.caretColor_;
        selectionColor_ = o.selectionColor_;
        caretWidth_ = o.caretWidth_;
        caretBlinkRate_ = o.caretBlinkRate_;
        focusSelectsAll_ = o.focusSelectsAll_;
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
    void setContentType(ContentType t) {
        contentType_ = t;
        Refresh();
    }
    LineType lineType() const noexcept { return lineType_; }
    void setLineType(LineType t) noexcept { lineType_ = t; }
    bool multiLine() const noexcept { return lineType_ != LineType::SingleLine; }
    // Shows the text (rich text off: what is typed is shown as typed).
    Text* textComponent() const noexcept { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const noexcept { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    // The caret's colour (clear: the text's), its width in canvas units and
    // blinks per second (0: steady); the selection's colour.
    Color caretColor() const noexcept { return caretColor_; }
    void setCaretColor(Color c) noexcept { caretColor_ = c; }
    Color selectionColor() const noexcept { return selectionColor_; }
    void setSelectionColor(Color c) noexcept { selectionColor_ = c; }
    float caretWidth() const noexcept { return caretWidth_; }
    void setCaretWidth(float w) noexcept { caretWidth_ = w > 0 ? w : 1; }
    float caretBlinkRate() const noexcept { return caretBlinkRate_; }
    void setCaretBlinkRate(float r) noexcept { caretBlinkRate_ = r > 0 ? r : 0; }
    // Whether activating the field selects all of its text.
    bool focusSelectsAll() const noexcept { return focusSelectsAll_; }
    void setFocusSelectsAll(bool on) noexcept { focusSelectsAll_ = on; }

    OnValidateInput& onValidateInput() noexcept { return onValidateInput_; }
    void setOnValidateInput(OnValidateInput hook) { onValidateInput_ = std::move(hook); }
    CallbackList<const std::string&>& onValueChanged() noexcept { return onValueChanged_; }
    CallbackList<const std::string&>& onEndEdit() noexcept { return onEndEdit_; }
    CallbackList<const std::string&>& onSubmit() noexcept { return onSubmit_; }

    bool isFocused() const noexcept { return focused_; }
    // Selects the field in the event system (when there is one) and starts editing.
    void ActivateInputField();
    void DeactivateInputField();
    // The caret and the selection's other end, in UTF-16 code units of the
    // text; the selection lies between them.
    int caretPosition() const;
    int selectionAnchorPosition() const;
    void setCaretPosition(int units);
    void setSelection(int anchorUnits, int caretUnits);
    void SelectAll();
    // The selected text (empty when nothing is selected).
    std::string selectedText() const;
    // Types one character as the keyboard would (over the selection).
    void Append(char32_t c);
    // Handles a typed string: characters, "\b" backspace, "\n" / "\r" return.
    void ProcessTyped(std::string_view utf8);

    // Where the caret and the selection are drawn, in the text component's
    // local space: one rect for the caret, one per line of the selection,
    // one underline per line of the composition. Empty while not editing.
    struct CaretShapes {
        Rect caret;
        bool caretShown = false;
        std::vector<Rect> selection;
        std::vector<Rect> composition;
    };
    CaretShapes Shapes() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    // While editing a drag selects; otherwise it goes on to the scroll view around the field.
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    // A press on a field not being edited may start a drag of the view
    // around it; the click that follows a press without a drag activates it.
    bool SelectsOnPointerDown() const override { return focused_; }

  private:
    // A caret place: the line, and x from the rect's left edge.
    struct Place {
        int line = 0;
        float x = 0;
    };
    void SetText(std::string t, bool notify);
    char32_t Validate(const std::u32string& text, int pos, char32_t c) const;
    void Refresh();
    std::u32string Chars() const;
    void Replace(int from, int to, std::u32string_view with);
    void DeleteSelectionOr(int direction);
    void MoveCaret(int to, bool extend);
    int WordBoundary(int from, int direction) const;
    bool KeyRepeats(KeyCode key);
    void HandleKeys(BaseEventData& e);
    // What the text component shows: the text or its mask, with the composition at the caret.
    std::u32string Shown() const;
    // Boundary places of the shown text (size + 1), from its layout.
    const std::vector<Place>& Places() const;
    int IndexAt(Vector2 screenPoint) const;
    void ResetBlink();
    InputFieldCaret* EnsureCaret();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Color caretColor_{0, 0, 0, 0};
    Color selectionColor_{0.65882f, 0.80784f, 1, 0.75294f};
    float caretWidth_ = 2;
    float caretBlinkRate_ = 0.85f;
    bool focusSelectsAll_ = true;
    OnValidateInput onValidateInput_;
    CallbackList<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;

    // Run-time: in code points of the text.
    bool focused_ = false;
    std::string original_;
    int caret_ = 0, anchor_ = 0;
    bool dragSelecting_ = false;
    bool routeDrag_ = false;  // a drag handed to the handlers above
    KeyCode repeatKey_ = KeyCode::None;
    float repeatAt_ = 0;
    float blinkStart_ = 0;
    NotCloned<Ref<InputFieldCaret>> caretGraphic_;
    // The places of the last layout and what they were measured from.
    mutable std::vector<Place> places_;
    mutable std::u32string placesFor_;
    mutable Rect placesRect_;
    mutable std::uint64_t placesMetrics_ = 0;
    mutable int placesSize_ = -1;
};

}  // namespace Engine
