/*
 * Opens the options as a temporary object tree and tears that tree down again when a choice,
 * escape or a press outside ends it. Show builds the rows from a template or from plain parts,
 * places the list, lays a full-canvas blocker under it and highlights the current value. Row
 * callbacks and the submit keys both end in Pick, which closes the list before it sets the value.
 * Arrow keys arrive through OnUpdateSelected, so Show makes the dropdown the selected object. A
 * set list_ is what counts as open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"

namespace Engine {

namespace {

// The list's layer and the blocker's under it, over the rest of the canvas.
constexpr int kListOrder = 30000;
constexpr int kBlockerOrder = 29999;
constexpr float kBarWidth = 10;

RectTransform* Child(const std::string& name, Transform* parent) {
    auto* r = SceneObject::Create(name)->AddComponent<RectTransform>();
    r->SetParent(parent, false);
    return r;
}

// Fills the parent, inset by the amounts (left, bottom, right, top).
void Stretch(RectTransform* r, Vector4 inset = Vector4::zero()) {
    // offsetMax is measured from the parent's top right corner, so the right and top insets go in
    // negated: insets 2, 2, 12, 2 give an offsetMax of (-12, -2).
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setPivot({0.5f, 0.5f});
    r->setOffsetMin({inset.x, inset.y});
    r->setOffsetMax({-inset.z, -inset.w});
}

// Overriding the sorting lets the order given here decide, whatever canvas the object sits under.
// The raycaster lets the new canvas take presses itself.
void OwnLayer(SceneObject* o, int order) {
    auto* c = o->AddComponent<Canvas>();
    c->setOverrideSorting(true);
    c->setSortingOrder(order);
    o->AddComponent<GraphicRaycaster>();
}

// The object under `copyRoot` at the place `original` has under `originalRoot`.
template <class T>
T* Counterpart(const Transform* originalRoot, Transform* copyRoot, const T* original) {
    if (!original) return nullptr;
    // Sibling indexes are gathered from the original upwards, so they are replayed backwards from
    // the copy. Child 1 of the root's child 0 gives the path 1, 0 and is walked as 0, then 1. The
    // root itself gives an empty path and lands on copyRoot.
    std::vector<int> path;
    for (const Transform* t = original->transform(); t && t != originalRoot; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    Transform* at = copyRoot;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it >= at->childCount()) return nullptr;
        at = at->GetChild(*it);
    }
    return at->sceneObject()->GetComponent<T>();
}

}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // The value goes back to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // The upper bound is applied before the lower one so that an empty list still ends at 0: last
    // is -1, v becomes -1 and then 0. With three options, 7 becomes 2.
    int last = static_cast<int>(options_.size()) - 1;
    v = v > last ? last : v;
    v = v < 0 ? 0 : v;
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_.Raise(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                  ? &options_[static_cast<std::size_t>(value_)]
                                  : nullptr;
    if (Text* t = caption_.get()) t->setText(shown ? shown->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->setSprite(shown ? shown->image.get() : nullptr);
        i->setEnabled(shown && shown->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnUpdateSelected(BaseEventData& e) {
    bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                  Input::GetKeyDown(KeyCode::Space);
    // Opening returns at once, so the key that opens the list does not also move the highlight or
    // pick an option in the same update.
    if (!isExpanded()) {
        if (submit || Input::GetKeyDown(KeyCode::DownArrow)) {
            Show();
            e.Use();
        }
        return;
    }
    int last = static_cast<int>(options_.size()) - 1;
    // The highlight stops at both ends instead of wrapping: with five options, down from 4 stays
    // at 4.
    if (Input::GetKeyDown(KeyCode::DownArrow)) Highlight(std::min(highlighted_ + 1, last));
    if (Input::GetKeyDown(KeyCode::UpArrow)) Highlight(std::max(highlighted_ - 1, 0));
    if (Input::GetKeyDown(KeyCode::Home)) Highlight(0);
    if (Input::GetKeyDown(KeyCode::End)) Highlight(last);
    if (submit && highlighted_ >= 0) {
        Pick(highlighted_);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        Hide();
    }
    e.Use();
}

void Dropdown::Pick(int index) {
    // Hide comes first so that listeners of onValueChanged find the list closed. It also resets
    // highlighted_, which does not touch index, a copy.
    Hide();
    setValue(index);
    // The choice made, keyboard focus comes back to the dropdown.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(sceneObject());
}

// Tints the rows by hand, since moving with the keys sends them no pointer events, then scrolls
// just far enough to show the chosen one. An index outside the items leaves the rows in their
// normal colour.
void Dropdown::Highlight(int index) {
    highlighted_ = index;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        RectTransform* item = items_[i].get();
        if (!item) continue;
        if (auto* s = item->sceneObject()->GetComponent<Selectable>())
            if (Graphic* g = s->targetGraphic())
                g->setTint(static_cast<int>(i) == index ? s->colors().highlightedColor
                                                        : s->colors().normalColor);
    }
    // Keep the pointed option in view.
    RectTransform* content = content_.get();
    if (!content || index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
    auto* scroll = list_ ? list_->sceneObject()->GetComponentInChildren<ScrollRect>(false) : nullptr;
    RectTransform* item = items_[static_cast<std::size_t>(index)].get();
    if (!scroll || !item || !scroll->viewRect()) return;
    // Show may have built the rows moments ago, so pending layout is applied before any corners
    // are measured.
    Canvas::ForceUpdateCanvases();
    auto view = scroll->viewRect()->GetWorldCorners(), at = item->GetWorldCorners();
    // Corners are in world units and the anchored position in local ones, hence the division. At
    // scale 2, a row whose bottom lies 40 below the view raises the content by 20. A zero scale
    // falls back to 1 to avoid dividing by zero.
    float scale = content->lossyScale().y != 0 ? content->lossyScale().y : 1;
    Vector2 p = content->anchoredPosition();
    if (at[1].y > view[1].y) p.y -= (at[1].y - view[1].y) / scale;
    if (at[0].y < view[0].y) p.y += (view[0].y - at[0].y) / scale;
    content->setAnchoredPosition(p);
}

// Binds one row to one option. Rows must be filled in option order, because the append at the end
// makes a row's place in items_ its option index.
void Dropdown::FillItem(RectTransform* item, int index, Text* text, Image* image) {
    const OptionData& option = options_[static_cast<std::size_t>(index)];
    item->sceneObject()->setName("Item " + std::to_string(index) + ": " + option.text);
    if (text) text->setText(option.text);
    if (image) {
        image->setSprite(option.image.get());
        image->setEnabled(static_cast<bool>(option.image));
    }
    // The callbacks hold a Ref and test it, so a row that outlives the dropdown does nothing.
    Ref<Dropdown> self(this);
    if (auto* toggle = item->sceneObject()->GetComponent<Toggle>()) {
        toggle->SetIsOnWithoutNotify(index == value_);
        // The new state is ignored: pressing the row already chosen switches its toggle off, yet
        // still picks it, which closes the list and leaves the value alone.
        toggle->onValueChanged().Add([self, index](bool) {
            if (self) self->Pick(index);
        });
    } else if (auto* button = item->sceneObject()->GetComponent<Button>()) {
        button->onClick().AddListener([self, index] {
            if (self) self->Pick(index);
        });
    }
    items_.emplace_back(item);
}

RectTransform* Dropdown::BuildFromTemplate(float& itemHeight) {
    RectTransform* source = template_.get();
    SceneObject* copy = SceneObject::Instantiate(source->sceneObject(), transform(), false);
    copy->setName("Dropdown List");
    // The template is kept inactive and its copy would otherwise stay hidden.
    copy->SetActive(true);
    auto* list = ComponentCast<RectTransform>(copy->transform());
    Text* text = Counterpart(source, list, itemText_.get());
    Image* image = Counterpart(source, list, itemImage_.get());
    // The item is the object of the first Toggle (or Button) in the copy.
    Selectable* itemControl = copy->GetComponentInChildren<Toggle>(true);
    if (!itemControl) itemControl = copy->GetComponentInChildren<Button>(true);
    if (!itemControl) return list;
    auto* item = ComponentCast<RectTransform>(itemControl->transform());
    content_ = ComponentCast<RectTransform>(item->parent());
    itemHeight = item->rect().height;
    if (!UIDetail::FirstLive<Canvas>(copy)) OwnLayer(copy, kListOrder);
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        RectTransform* next = item;
        Text* nextText = text;
        Image* nextImage = image;
        if (i > 0) {
            SceneObject* o = SceneObject::Instantiate(item->sceneObject(), item->parent(), false);
            next = ComponentCast<RectTransform>(o->transform());
            nextText = Counterpart(item, next, text);
            nextImage = Counterpart(item, next, image);
        }
        // Rows hang from the content's top edge: at a height of 30, rows 0, 1 and 2 sit at 0, -30
        // and -60.
        next->setAnchorMin({0, 1});
        next->setAnchorMax({1, 1});
        next->setPivot({0.5f, 1});
        next->setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        FillItem(next, i, nextText, nextImage);
    }
    if (RectTransform* content = content_.get())
        content->setSizeDelta(
            {content->sizeDelta().x, itemHeight * static_cast<float>(options_.size())});
    return list;
}

RectTransform* Dropdown::BuildPlain(float& itemHeight) {
    RectTransform* own = ComponentCast<RectTransform>(transform());
    itemHeight = itemHeight_ > 0 ? itemHeight_ : (own ? own->rect().height : 30);
    RectTransform* list = Child("Dropdown List", transform());
    OwnLayer(list->sceneObject(), kListOrder);
    list->sceneObject()->AddComponent<Image>()->setColor(listColor_);
    auto* scroll = list->sceneObject()->AddComponent<ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    float count = static_cast<float>(options_.size());
    bool scrolls = static_cast<int>(options_.size()) > visibleItems_;
    RectTransform* viewport = Child("Viewport", list);
    // The right inset makes room for the bar and its margin: 12 when the list scrolls, 2
    // otherwise.
    Stretch(viewport, Vector4(2, 2, scrolls ? kBarWidth + 2 : 2, 2));
    viewport->sceneObject()->AddComponent<RectMask2D>();
    scroll->setViewport(viewport);
    RectTransform* content = Child("Content", viewport);
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, itemHeight * count});
    content->setAnchoredPosition({0, 0});
    scroll->setContent(content);
    content_ = content;
    if (scrolls) {
        RectTransform* bar = Child("Scrollbar", list);
        bar->setAnchorMin({1, 0});
        bar->setAnchorMax({1, 1});
        bar->setPivot({1, 0.5f});
        bar->setSizeDelta({kBarWidth, -4});
        bar->setAnchoredPosition({-2, 0});
        // The bar in the list's colour, darker; its handle in the caption's, softened.
        Color track = listColor_ * Color(0.7f, 0.7f, 0.7f, 1);
        bar->sceneObject()->AddComponent<Image>()->setColor(track);
        RectTransform* handle = Child("Handle", bar);
        Color ink = caption_ ? caption_->color() : Color(0.2f, 0.2f, 0.2f, 1);
        handle->sceneObject()->AddComponent<Image>()->setColor(Color::Lerp(track, ink, 0.6f));
        auto* scrollbar = bar->sceneObject()->AddComponent<Scrollbar>();
        scrollbar->setTransition(Selectable::Transition::None);
        scrollbar->setHandleRect(handle);
        scrollbar->setDirection(Scrollbar::Direction::BottomToTop);
        scroll->setVerticalScrollbar(scrollbar);
    }
    const Text* caption = caption_.get();
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        RectTransform* item = Child("Item", content);
        item->setAnchorMin({0, 1});
        item->setAnchorMax({1, 1});
        item->setPivot({0.5f, 1});
        item->setSizeDelta({0, itemHeight});
        item->setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* background = item->sceneObject()->AddComponent<Image>();
        auto* toggle = item->sceneObject()->AddComponent<Toggle>();
        toggle->setColors(colors());
        toggle->setTargetGraphic(background);
        RectTransform* mark = Child("Item Checkmark", item);
        mark->setAnchorMin({0, 0.5f});
        mark->setAnchorMax({0, 0.5f});
        mark->setPivot({0, 0.5f});
        // At a row height of 30 the mark is 9 wide and starts 9 in, so it ends at 18, clear of the
        // label that starts at 30.
        float markSize = itemHeight * 0.3f;
        mark->setSizeDelta({markSize, markSize});
        mark->setAnchoredPosition({itemHeight * 0.3f, 0});
        auto* markImage = mark->sceneObject()->AddComponent<Image>();
        markImage->setColor(caption ? caption->color() : Color(0.2f, 0.2f, 0.2f, 1));
        markImage->setRaycastTarget(false);
        toggle->setGraphic(markImage);
        RectTransform* label = Child("Item Label", item);
        Stretch(label, Vector4(itemHeight, 0, 4, 0));
        auto* text = label->sceneObject()->AddComponent<Text>();
        text->setRaycastTarget(false);
        text->setAlignment(TextAnchor::MiddleLeft);
        if (caption) {
            text->setFont(caption->font());
            text->setFontSize(caption->fontSize());
            text->setColor(caption->color());
            text->setRightToLeft(caption->rightToLeft());
        }
        FillItem(item, i, text, nullptr);
    }
    return list;
}

void Dropdown::PlaceList(float itemHeight) {
    RectTransform* list = list_.get();
    if (!list) return;
    // Height counts at most visibleItems_ rows, plus 4 for the plain list's margins: eight options
    // of 30 with five visible give 154.
    int shown = std::min(static_cast<int>(options_.size()), visibleItems_);
    float height = itemHeight * static_cast<float>(shown) + 4;
    list->setAnchorMin({0, 0});
    list->setAnchorMax({1, 0});
    list->setPivot({0.5f, 1});
    list->setSizeDelta({0, height});
    list->setAnchoredPosition({0, 0});
    // No room below inside the root canvas: open upwards.
    Canvas* canvas = Canvas::Find(transform());
    RectTransform* area = canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
    if (!area) return;
    auto corners = list->GetWorldCorners(), bounds = area->GetWorldCorners();
    // The half unit of tolerance keeps rounding from flipping a list that just fits. The flip puts
    // the list's bottom edge on the dropdown's top; the room above is not measured.
    if (corners[0].y < bounds[0].y - 0.5f) {
        list->setAnchorMin({0, 1});
        list->setAnchorMax({1, 1});
        list->setPivot({0.5f, 0});
        list->setAnchoredPosition({0, 0});
    }
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || options_.empty()) return;
    Canvas* canvas = Canvas::Find(transform());
    if (!canvas) return;
    items_.clear();
    float itemHeight = 0;
    RectTransform* list = template_ ? BuildFromTemplate(itemHeight) : BuildPlain(itemHeight);
    list_ = list;
    PlaceList(itemHeight);

    // The blocker: the whole root canvas, under the list, closing it when pressed.
    Canvas* root = canvas->rootCanvas();
    RectTransform* blocker = Child("Blocker", root->transform());
    Stretch(blocker);
    OwnLayer(blocker->sceneObject(), kBlockerOrder);
    // Fully transparent, but still a graphic for the pointer to hit.
    blocker->sceneObject()->AddComponent<Image>()->setColor(Color(0, 0, 0, 0));
    Ref<Dropdown> self(this);
    blocker->sceneObject()->AddComponent<Button>()->onClick().AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker->sceneObject();
    // Needs list_ set and the list placed, to find the scroll view and measure it: with twelve
    // options and value 9, the list opens scrolled to row 9.
    Highlight(value_);
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(sceneObject());
}

// Can be called with nothing open. The references are dropped at once, so isExpanded() turns false
// without waiting for the objects to be destroyed.
void Dropdown::Hide() {
    if (SceneObject* l = list_ ? list_->sceneObject() : nullptr) Object::Destroy(l);
    if (SceneObject* b = blocker_.get()) Object::Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
    content_ = nullptr;
    items_.clear();
    highlighted_ = -1;
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under the dropdown, so it would stay and
    // swallow presses if the list were not closed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace Engine
