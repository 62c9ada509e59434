/*
 * Keeps an editable UTF-8 text with a caret and a selection anchor, and draws both over a Text
 * component. Key presses, typed characters and pointer events change those two indexes or go
 * through Replace and SetText, which store the text, Refresh the Text and raise the change event.
 * Internally caret_ and anchor_ count code points, while the character limit and the caret and
 * selection positions callers use count UTF-16 units, so values are converted where the two meet.
 * For drawing and hit testing, the shown string is matched with the Text's layout to give a place
 * for each caret index; the caret graphic turns the resulting shapes into quads. Focus gates
 * nearly all of it: activation remembers the text for Escape, and deactivation raises the end
 * event.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/encoding.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "engine/ui/component_walk.h"

namespace Engine {

namespace {

// Seconds of unscaled time. A key held from time 0 acts at 0, again at 0.5, then about every 0.05.
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;

std::string Encode(std::u32string_view cps) {
    return Utf32ToUtf8(cps);
}
// UTF-16 length of the first upTo code points. Code points from 0x10000 up take a surrogate pair,
// so one letter followed by one emoji gives 3. An upTo past the end counts the whole text.
int Units(std::u32string_view cps, std::size_t upTo) {
    int units = 0;
    for (std::size_t i = 0; i < upTo && i < cps.size(); ++i) units += cps[i] >= 0x10000 ? 2 : 1;
    return units;
}
// The code point index at a UTF-16 offset (one inside a pair rounds down).
int FromUnits(std::u32string_view cps, int units) {
    int at = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int w = cps[i] >= 0x10000 ? 2 : 1;
        // With a letter, an emoji and a letter, offset 2 falls inside the pair: after the letter
        // at is 1, and 1 + 2 > 2 returns index 1, just before the emoji.
        if (at + w > units) return static_cast<int>(i);
        at += w;
    }
    return static_cast<int>(cps.size());
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
// Every code point from 0x80 up counts as a letter, so accented and non-Latin text passes the
// Name, Alphanumeric and EmailAddress checks, but so do non-ASCII symbols.
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool Shift() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}
bool Control() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}

}  // namespace

// --- The caret's graphic ---

void InputFieldCaret::OnPopulateMesh(VertexHelper& vh) const {
    InputField* field = owner_.get();
    RectTransform* own = rectTransform();
    Text* text = field ? field->textComponent() : nullptr;
    // Without focus the mesh stays empty, which is what hides the caret and the selection after
    // editing ends.
    if (!field || !own || !text || !field->isFocused()) return;
    InputField::CaretShapes shapes = field->Shapes();
    // The shapes are in the text's local space; this graphic has its own.
    Matrix4x4 toOwn = own->worldToLocalMatrix() * text->transform()->localToWorldMatrix();
    auto add = [&](const Rect& r, Color c) {
        UIVertex q[4];
        Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0},
                              {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
        for (int i = 0; i < 4; ++i) q[i] = {toOwn.MultiplyPoint3x4(corners[i]), c, Vector2::zero()};
        vh.AddQuad(q);
    };
    Color caret = field->caretColor();
    // A caret colour with zero alpha means "use the text's colour". The composition underline
    // takes the same colour.
    if (caret.a <= 0) caret = text->color();
    // Quads are added back to front: the selection first, so that the caret and the underline are
    // not covered by it.
    for (const Rect& r : shapes.selection) add(r, field->selectionColor());
    for (const Rect& r : shapes.composition) add(r, caret);
    if (shapes.caretShown) add(shapes.caret, caret);
}

// --- The field ---

void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    // Places() pairs laid-out characters with the shown ones one by one. Tags read as markup would
    // drop out of the layout and break that pairing.
    if (t) t->setSupportRichText(false);
    Refresh();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

// After cloning, the references still point at the template's text and placeholder; the map swaps
// them for the clone's own.
void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent_ = map.Remap(textComponent_);
    placeholder_ = map.Remap(placeholder_);
}

std::u32string InputField::Chars() const {
    return Utf8ToUtf32(text_);
}

// The string the Text displays, which can differ from text_: masked for passwords and pins, and
// with the input method's unfinished composition put in. Nothing here changes text_.
std::u32string InputField::Shown() const {
    std::u32string chars = Chars();
    // One star per code point keeps the length, so caret_ and anchor_ index the masked string just
    // as they do the real one.
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
        chars.assign(chars.size(), U'*');
    // The composition stands in for the selection: with "abcd", 1 to 3 selected and "xy" being
    // composed, this shows "axyd". Indexes past the insertion point then no longer match those of
    // Chars().
    if (focused_ && !Input::compositionString().empty()) {
        std::u32string composing = Utf8ToUtf32(Input::compositionString());
        int at = std::min(caret_, anchor_);
        chars.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(std::abs(caret_ - anchor_)),
                      composing);
    }
    return chars;
}

// Pushes the state to the Text and the placeholder without raising events. It must run after a
// change of text, focus or composition, as the caret's places are worked out from the Text's
// layout. The placeholder also hides while a composition is under way, though text_ is still empty
// then.
void InputField::Refresh() {
    if (Text* t = textComponent_.get()) t->setText(Encode(Shown()));
    if (Graphic* p = placeholder_.get())
        p->setEnabled(text_.empty() && (!focused_ || Input::compositionString().empty()));
}

// The one path by which edits reach text_. Cuts the text to the limit, pulls the caret and anchor
// inside it, and raises the change event only if the text really differs and notify is set.
void InputField::SetText(std::string t, bool notify) {
    std::u32string cps = Utf8ToUtf32(t);
    // The limit is in UTF-16 units and never splits a pair: with a limit of 3, "ab" plus an emoji
    // is 4 units, FromUnits gives 2, and the emoji is dropped whole.
    if (characterLimit_ > 0 && Units(cps, cps.size()) > characterLimit_)
        cps.resize(static_cast<std::size_t>(FromUnits(cps, characterLimit_)));
    t = Encode(cps);
    int size = static_cast<int>(cps.size());
    // Done before the equality check, because Replace may have set a caret beyond the cut text
    // even when the text ends up unchanged.
    caret_ = std::min(caret_, size);
    anchor_ = std::min(anchor_, size);
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    // Raised last, so listeners find the text, the caret and the Text component already up to
    // date.
    if (notify) onValueChanged_.Raise(text_);
}

// Decides whether c may be inserted at pos of a text that no longer holds the selection; 0 means
// rejected. It checks only the character being added, and SetText does not call it, so a text set
// whole is not filtered.
char32_t InputField::Validate(const std::u32string& text, int pos, char32_t c) const {
    auto has = [&](char32_t k) { return text.find(k) != std::u32string::npos; };
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (IsDigit(c)) return c;
            if (c == '-' && pos == 0 && contentType_ == ContentType::IntegerNumber && !has('-'))
                return c;
            return 0;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return c;
            if (c == '-' && pos == 0 && !has('-')) return c;
            // A single point, anywhere. Replacing a selected "." in "1.5" with another works,
            // since the text passed in is then "15".
            if (c == '.' && !has('.')) return c;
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

// Swaps the code points [from, to) for the new ones and leaves the caret after them with nothing
// selected. Out-of-range bounds are clamped, and a `to` before `from` becomes a plain insertion.
void InputField::Replace(int from, int to, std::u32string_view with) {
    std::u32string cps = Chars();
    from = std::clamp(from, 0, static_cast<int>(cps.size()));
    to = std::clamp(to, from, static_cast<int>(cps.size()));
    cps.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
    // Set before SetText, which clamps it to the final length and then tells listeners, who may
    // read the caret.
    caret_ = anchor_ = from + static_cast<int>(with.size());
    ResetBlink();
    SetText(Encode(cps), true);
}

// Inserts one typed character over the selection, if the content type, the custom validator and
// the limit all let it through. A refused character leaves the text and the selection as they
// were.
void InputField::Append(char32_t c) {
    if (!IsInteractable()) return;
    if (c == '\n' && !multiLine()) return;
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    std::u32string cps = Chars();
    // The checks see the text as it would be without the selection.
    std::u32string rest = cps;
    rest.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    c = Validate(rest, from, c);
    // The validator runs after the built-in check and may return another character, or 0 to
    // refuse. Its position is in UTF-16 units, like the public caret position.
    if (c != 0 && onValidateInput_) c = onValidateInput_(Encode(rest), Units(rest, static_cast<std::size_t>(from)), c);
    if (c == 0) return;
    // Measured without the selection, so typing over selected text works in a full field: limit 5,
    // "hello" with "ll" selected leaves 3 + 1 units.
    if (characterLimit_ > 0 && Units(rest, rest.size()) + (c >= 0x10000 ? 2 : 1) > characterLimit_)
        return;
    Replace(from, to, std::u32string_view(&c, 1));
}

// Deletes the selection or, if there is none, one code point before (negative direction) or after
// the caret. At either end of the text it returns early, so no change event is raised.
void InputField::DeleteSelectionOr(int direction) {
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    if (from == to) {
        int size = static_cast<int>(Chars().size());
        if (direction < 0 && from > 0) --from;
        else if (direction > 0 && to < size) ++to;
        else return;
    }
    Replace(from, to, {});
}

void InputField::ProcessTyped(std::string_view utf8) {
    for (char32_t c : Utf8ToUtf32(utf8)) {
        // Tested for each character: a submit, or a listener called by an edit, can end the focus
        // midway, and the rest of the input is then dropped.
        if (!focused_) return;
        if (c == '\b') {
            DeleteSelectionOr(-1);
        } else if (c == '\n' || c == '\r') {
            // Only MultiLineNewline takes a line break as text; the other line types submit and
            // end the edit. A carriage return is stored as '\n'.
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

int InputField::caretPosition() const {
    return Units(Chars(), static_cast<std::size_t>(caret_));
}
int InputField::selectionAnchorPosition() const {
    return Units(Chars(), static_cast<std::size_t>(anchor_));
}
void InputField::setCaretPosition(int units) {
    std::u32string cps = Chars();
    caret_ = anchor_ = FromUnits(cps, std::max(units, 0));
    ResetBlink();
}
// The anchor may lie after the caret. That order is kept, as it decides which end Shift with an
// arrow moves; code needing a range takes the min and max.
void InputField::setSelection(int anchorUnits, int caretUnits) {
    std::u32string cps = Chars();
    anchor_ = FromUnits(cps, std::max(anchorUnits, 0));
    caret_ = FromUnits(cps, std::max(caretUnits, 0));
    ResetBlink();
}
void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(Chars().size());
    ResetBlink();
}
std::string InputField::selectedText() const {
    std::u32string cps = Chars();
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    return Encode(std::u32string_view(cps).substr(static_cast<std::size_t>(from),
                                                  static_cast<std::size_t>(to - from)));
}

// Moves the caret, clamped to the text. With extend the anchor stays put and the selection grows
// or shrinks; without it the selection collapses. Callers can therefore pass caret_ - 1 at index
// 0.
void InputField::MoveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, static_cast<int>(Chars().size()));
    if (!extend) anchor_ = caret_;
    ResetBlink();
}

// Skips spaces first, then the word beyond them. In "ab cd", going left from 5 gives 3, then 0;
// going right from 0 gives 2, then 5.
int InputField::WordBoundary(int from, int direction) const {
    std::u32string cps = Chars();
    int n = static_cast<int>(cps.size()), i = from;
    if (direction > 0) {
        while (i < n && IsSpace(cps[static_cast<std::size_t>(i)])) ++i;
        while (i < n && !IsSpace(cps[static_cast<std::size_t>(i)])) ++i;
    } else {
        while (i > 0 && IsSpace(cps[static_cast<std::size_t>(i - 1)])) --i;
        while (i > 0 && !IsSpace(cps[static_cast<std::size_t>(i - 1)])) --i;
    }
    return i;
}

// True on the press and then at intervals while the key is held. One key is tracked, so pressing
// another takes over the repeat. Unscaled time keeps it working when game time is paused.
bool InputField::KeyRepeats(KeyCode key) {
    float now = Time::unscaledTime();
    if (Input::GetKeyDown(key)) {
        repeatKey_ = key;
        repeatAt_ = now + kRepeatDelay;
        return true;
    }
    if (repeatKey_ == key && Input::GetKey(key) && now >= repeatAt_) {
        // Counted from now rather than from the missed moment, so a long frame yields one repeat
        // and not a burst.
        repeatAt_ = now + kRepeatInterval;
        return true;
    }
    return false;
}

void InputField::HandleKeys(BaseEventData&) {
    bool extend = Shift(), word = Control();
    int size = static_cast<int>(Chars().size());
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    if (KeyRepeats(KeyCode::LeftArrow)) {
        // A plain arrow with a selection only collapses it to the near end, without a further
        // step. With Shift, or with nothing selected, the caret itself moves.
        if (!extend && from != to)
            MoveCaret(from, false);
        else
            MoveCaret(word ? WordBoundary(caret_, -1) : caret_ - 1, extend);
    }
    if (KeyRepeats(KeyCode::RightArrow)) {
        if (!extend && from != to)
            MoveCaret(to, false);
        else
            MoveCaret(word ? WordBoundary(caret_, 1) : caret_ + 1, extend);
    }
    // In a single-line field Up and Down act as Home and End. In a multi-line one they do nothing
    // here.
    if (Input::GetKeyDown(KeyCode::Home) || (Input::GetKeyDown(KeyCode::UpArrow) && !multiLine()))
        MoveCaret(0, extend);
    if (Input::GetKeyDown(KeyCode::End) || (Input::GetKeyDown(KeyCode::DownArrow) && !multiLine()))
        MoveCaret(size, extend);
    if (word && Input::GetKeyDown(KeyCode::A)) SelectAll();
    if (KeyRepeats(KeyCode::Backspace)) DeleteSelectionOr(-1);
    if (KeyRepeats(KeyCode::Delete)) DeleteSelectionOr(1);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (lineType_ == LineType::MultiLineNewline) {
            Append('\n');
        } else {
            onSubmit_.Raise(text_);
            DeactivateInputField();
        }
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Selecting calls back into this method through OnSelect, where the object is already the
    // selected one and focus is taken below. If that happened, the outer call has nothing left to
    // do.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != sceneObject()) {
        // Selecting it activates it (OnSelect).
        es->SetSelectedGameObject(sceneObject());
        if (focused_) return;
    }
    focused_ = true;
    // The text that Escape brings back.
    original_ = text_;
    if (focusSelectsAll_)
        SelectAll();
    else
        MoveCaret(static_cast<int>(Chars().size()), false);
    EnsureCaret();
    Input::setImeActive(true);
    ResetBlink();
    Refresh();
}

// Ends the edit, keeping the text. Calls without focus do nothing, so the end event comes once per
// activation even when a submit is followed by a deselect or a disable.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the events: Refresh then leaves the composition out, and a listener that ends
    // the edit again is stopped by the check above.
    focused_ = false;
    dragSelecting_ = false;
    repeatKey_ = KeyCode::None;
    anchor_ = caret_;
    Input::setImeActive(false);
    Refresh();
    onEndEdit_.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !focused_) return;
    int at = IndexAt(e.position);
    // Shift keeps the anchor and so selects up to the press. An index of -1 means no place was
    // found, and the caret stays.
    if (at >= 0) MoveCaret(at, Shift());
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || routeDrag_) return;
    bool was = focused_;
    ActivateInputField();
    // Only the click that gives focus places the caret here, and only if focusing does not select
    // the whole text, which this would undo.
    if (!was && focused_ && !focusSelectsAll_) {
        int at = IndexAt(e.position);

        if (at >= 0) MoveCaret(at, false);
    }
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
    std::string composing = Input::compositionString();
    // Keys come before typed characters. Either can end the edit, hence the focus checks between
    // the steps.
    HandleKeys(e);
    if (focused_) ProcessTyped(Input::inputString());
    if (focused_) {
        // Done on each update because a composition can change while text_ does not. Shapes()
        // needs the Text to hold the current string.
        Refresh();
        if (Text* t = textComponent_.get()) {
            // The input method's window goes next to the caret.
            CaretShapes s = Shapes();
            // The caret's lower left corner, taken from the text's local space to the world and
            // then, if a canvas is found, to the screen.
            Vector3 at = t->transform()->TransformPoint(Vector3(s.caret.xMin(), s.caret.yMin(), 0));
            if (Canvas* c = Canvas::Find(t->transform())) at = c->WorldToScreen(at);
            Input::setCompositionCursorPos(Vector2(at.x, at.y));
        }
    }
    e.Use();
}

void InputField::OnBeginDrag(PointerEventData& e) {
    // Settled once, when the drag begins, and kept to its end: an unfocused field passes the whole
    // drag to its ancestors, so a scrolling parent still scrolls, while a focused one selects
    // text.
    routeDrag_ = !focused_;
    if (routeDrag_) {
        if (Transform* p = transform()->parent())
            ExecuteEvents::ExecuteHierarchy<IBeginDragHandler>(p->sceneObject(), e,
                                                               &IBeginDragHandler::OnBeginDrag);
        return;
    }
    dragSelecting_ = e.button == PointerEventData::InputButton::Left;
}

void InputField::OnDrag(PointerEventData& e) {
    if (routeDrag_) {
        if (Transform* p = transform()->parent())
            ExecuteEvents::ExecuteHierarchy<IDragHandler>(p->sceneObject(), e, &IDragHandler::OnDrag);
        return;
    }
    if (!dragSelecting_ || !focused_) return;
    int at = IndexAt(e.position);
    // Extending keeps the anchor where the press left it, so the selection follows the pointer.
    if (at >= 0) MoveCaret(at, true);
}

void InputField::OnEndDrag(PointerEventData& e) {
    if (routeDrag_) {
        routeDrag_ = false;
        if (Transform* p = transform()->parent())
            ExecuteEvents::ExecuteHierarchy<IEndDragHandler>(p->sceneObject(), e,
                                                             &IEndDragHandler::OnEndDrag);
        return;
    }
    dragSelecting_ = false;
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Restarts the blink at its visible half, so the caret shows right after each move or edit.
void InputField::ResetBlink() {
    blinkStart_ = Time::unscaledTime();
}

InputFieldCaret* InputField::EnsureCaret() {
    // The stored caret counts only if it names this field as its owner; one belonging to another
    // field must not be taken from it.
    if (InputFieldCaret* c = caretGraphic_.get(); c && c->owner() == this) return c;
    Text* text = textComponent_.get();
    if (!text) return nullptr;
    // A caret made for this field before (in the template it was cloned from) is taken over.
    for (Transform* child : text->transform()->children())
        if (auto* c = child->sceneObject()->GetComponent<InputFieldCaret>()) {
            c->setOwner(this);
            caretGraphic_ = c;
            return c;
        }
    auto* r = SceneObject::Create("Caret")->AddComponent<RectTransform>();
    // Made a child of the text and stretched over it, so it follows the text's moves and size.
    r->SetParent(text->transform(), false);
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setSizeDelta({0, 0});
    r->setAnchoredPosition({0, 0});
    auto* c = r->sceneObject()->AddComponent<InputFieldCaret>();
    // The caret lies over the text and must not catch clicks meant for the field.
    c->setRaycastTarget(false);
    c->setOwner(this);
    caretGraphic_ = c;
    return c;
}

// --- Caret places ---

const std::vector<InputField::Place>& InputField::Places() const {
    Text* text = textComponent_.get();
    std::u32string shown = Shown();
    Rect rect = text && text->rectTransform() ? text->rectTransform()->rect() : Rect::zero();
    // Measuring is costly, so the places are kept until the string, the rect, the font metrics or
    // the font size changes.
    if (shown == placesFor_ && rect == placesRect_ && placesMetrics_ == TextMetrics::generation() &&
        text && placesSize_ == text->fontSize())
        return places_;
    placesFor_ = shown;
    placesRect_ = rect;
    placesMetrics_ = TextMetrics::generation();
    placesSize_ = text ? text->fontSize() : -1;
    places_.assign(shown.size() + 1, Place{});
    if (!text) return places_;
    TextLayout layout = text->Layout();
    const ITextMetrics& metrics = TextMetrics::current();
    std::string font = text->font() ? text->font()->name() : std::string();
    // Each line's characters and the x of every boundary among them.
    struct LineChars {
        std::u32string chars;
        std::vector<float> xs;  // chars.size() + 1
    };
    std::vector<LineChars> lines;
    for (const TextLine& line : layout.lines) {
        LineChars lc;
        lc.xs.push_back(line.x);
        for (const TextRun& run : line.runs) {
            std::u32string cps = Utf8ToUtf32(run.text);
            for (std::size_t j = 0; j < cps.size(); ++j) {
                // Measures the whole prefix rather than adding up single widths, so spacing
                // between neighbours counts. For a line at x 10 with prefixes 6 and 13 wide, the
                // boundaries are 10, 16 and 23.
                float w = metrics.MeasureWidth(Encode(std::u32string_view(cps).substr(0, j + 1)),
                                               font, run.size, run.bold, run.italic);
                lc.xs.push_back(line.x + run.x + w);
            }
            lc.chars += cps;
        }
        lines.push_back(std::move(lc));
    }
    if (lines.empty()) {
        // An empty text: the caret sits where a line of it would start.
        TextLayout one = LayOutText(" ", TextLayoutSettings{font, static_cast<float>(text->fontSize()),
                                                           text->fontStyle(), false, false,
                                                           rect.width, rect.height, 1,
                                                           static_cast<int>(text->alignment())},
                                    metrics);
        // The middle of the laid-out space: in centred text that is the true centre, not half a
        // space to its left.
        float x = one.lines.empty() ? 0 : one.lines[0].x + one.lines[0].width / 2;
        places_.assign(1, Place{0, x});
        return places_;
    }
    float space = metrics.MeasureWidth(" ", font, static_cast<float>(text->fontSize()), false, false);
    std::size_t li = 0, j = 0;
    float trailing = 0;
    auto xAt = [&] { return lines[li].xs[j] + trailing; };
    for (std::size_t k = 0; k < shown.size(); ++k) {
        char32_t c = shown[k];
        // A wrapped line starts where this character is its first.
        if (j == lines[li].chars.size() && c != '\n' && li + 1 < lines.size() &&
            !lines[li + 1].chars.empty() && c == lines[li + 1].chars[0] && !IsSpace(c)) {
            ++li, j = 0, trailing = 0;
        }
        places_[k] = Place{static_cast<int>(li), xAt()};
        if (j < lines[li].chars.size() && c == lines[li].chars[j]) {
            ++j;
        } else if (c == '\n') {
            if (li + 1 < lines.size()) ++li, j = 0, trailing = 0;
        } else if (IsSpace(c) && j == lines[li].chars.size()) {
            trailing += space;  // a space the line's end dropped: the caret still moves on
        }
    }
    places_[shown.size()] = Place{static_cast<int>(li), xAt()};
    // Mirrored about the rect: with a width of 100, x 30 becomes 70. Places of one line then run
    // from right to left.
    if (text->rightToLeft())
        for (Place& p : places_) p.x = rect.width - p.x;
    return places_;
}

// The caret index nearest to a screen point, or -1 if there is no text, the point cannot be
// projected or its line has no places.
int InputField::IndexAt(Vector2 screenPoint) const {
    Text* text = textComponent_.get();
    if (!text || !text->rectTransform()) return -1;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(text->rectTransform(), screenPoint, local)) return -1;
    Rect rect = text->rectTransform()->rect();
    TextLayout layout = text->Layout();
    const std::vector<Place>& places = Places();
    // The line under the point (the nearest one above or below the text).
    float below = rect.yMax() - local.y;
    int line = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        if (below >= layout.lines[i].y) line = static_cast<int>(i);
    float x = local.x - rect.xMin();
    int best = -1;
    float bestDistance = 1e30f;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (places[k].line != line) continue;
        float d = std::fabs(places[k].x - x);
        // On equal distances the earlier index wins. Beyond a line's end, the nearest place is
        // that end.
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(k);
    }
    // Past the real text (into the composition) the caret cannot go.
    return best < 0 ? -1 : std::min(best, static_cast<int>(Chars().size()));
}

// Selection, composition underline and caret as rects in the text's local space, where y grows
// upwards while the layout's line tops count down from the rect's top. Without focus or a text the
// result is empty.
InputField::CaretShapes InputField::Shapes() const {
    CaretShapes s;
    Text* text = textComponent_.get();
    if (!focused_ || !text || !text->rectTransform()) return s;
    Rect rect = text->rectTransform()->rect();
    TextLayout layout = text->Layout();
    const std::vector<Place>& places = Places();
    float fallbackHeight = TextMetrics::current().LineHeight(
        text->font() ? text->font()->name() : std::string(), static_cast<float>(text->fontSize()));
    auto lineTop = [&](int line) {
        if (layout.lines.empty()) {
            // The alignment's row, 0 to 2, becomes 0, 0.5 or 1. Alignment 4 in a rect 100 high
            // with a line of 20 gives (100 - 20) * 0.5 = 40 from the top.
            float v = static_cast<float>(static_cast<int>(text->alignment()) / 3) * 0.5f;
            return (rect.height - fallbackHeight) * v;
        }
        return layout.lines[static_cast<std::size_t>(line)].y;
    };
    auto lineHeight = [&](int line) {
        return layout.lines.empty() ? fallbackHeight
                                    : layout.lines[static_cast<std::size_t>(line)].height;
    };
    // Cuts the range into one rect per line. A height of 0 means the line's own height.
    auto span = [&](int from, int to, float height, float inset, std::vector<Rect>& out) {
        for (int k = from; k < to;) {
            int line = places[static_cast<std::size_t>(k)].line;
            int end = k;
            while (end < to && places[static_cast<std::size_t>(end + 1)].line == line) ++end;
            float x0 = places[static_cast<std::size_t>(k)].x,
                  x1 = places[static_cast<std::size_t>(end == k ? k + 1 : end)].x;
            // The next place is on another line, as at a newline or a dropped space, so the rect
            // gets no width instead of reaching across lines.
            if (end == k && places[static_cast<std::size_t>(k + 1)].line != line) x1 = x0;
            float top = rect.yMax() - lineTop(line);
            float h = height > 0 ? height : lineHeight(line);
            // The min and max are needed for right-to-left text, where x falls as the index grows.
            out.push_back(Rect::MinMaxRect(rect.xMin() + std::min(x0, x1), top - inset - h,
                                           rect.xMin() + std::max(x0, x1), top - inset));
            // Steps at least one index; otherwise a line's last place would repeat forever. With
            // "ab cd" on two lines, k goes 0, 2, 3, 5.
            k = end == k ? k + 1 : end;
        }
    };
    // The composition sits over the selection's start, the caret after it.
    int composing = static_cast<int>(Utf8ToUtf32(Input::compositionString()).size());
    int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    int caretAt = caret_;
    // While composing, the selection is not drawn, because the shown string has the composition in
    // its place. The caret index then refers to that string, not to text_.
    if (composing > 0) {
        std::vector<Rect> underline;
        span(from, from + composing, 0, 0, underline);
        for (Rect r : underline) s.composition.push_back(Rect::MinMaxRect(r.xMin(), r.yMin(), r.xMax(), r.yMin() + 1));
        caretAt = from + composing;
    } else if (from != to) {
        span(from, to, 0, 0, s.selection);
    }
    // Places() may hold a single entry, so the index is kept within what is there.
    caretAt = std::clamp(caretAt, 0, static_cast<int>(places.size()) - 1);
    const Place& p = places[static_cast<std::size_t>(caretAt)];
    float top = rect.yMax() - lineTop(p.line);
    float x = rect.xMin() + p.x;
    s.caret = Rect::MinMaxRect(x - caretWidth_ / 2, top - lineHeight(p.line), x + caretWidth_ / 2, top);
    float period = caretBlinkRate_ > 0 ? 1 / caretBlinkRate_ : 0;
    float since = Time::unscaledTime() - blinkStart_;
    // Visible for the first half of each period: a rate of 2 gives 0.5 s, shown for 0.25. A rate
    // of 0 keeps it steady. A selection hides it unless a composition is under way.
    s.caretShown = (from == to || composing > 0) &&
                   (period <= 0 || std::fmod(std::max(since, 0.f), period) < period / 2);
    return s;
}

}  // namespace Engine
