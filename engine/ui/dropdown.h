#pragma once
// A choice among text options. Pressing it (or return, space or the down
// arrow while it is selected) opens its list: a layer of its own drawn over
// the canvas, under the dropdown (above it when there is no room below),
// scrolling when it holds more than a few options, with a screen-wide
// blocker beneath it that closes the list when pressed. An option pressed,
// or picked with the arrows and return or space, becomes the value;
// escape closes the list. The list is built from the template when one is
// set (a hidden object under the dropdown holding a scroll view whose
// content has one item with a Toggle or Button and the item text), else
// from plain parts tinted with the dropdown's colours.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class Dropdown : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
  public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& o)
        : Selectable(o),
          options_(o.options_),
          value_(o.value_),
          caption_(o.caption_),
          captionImage_(o.captionImage_),
          template_(o.template_),
          itemText_(o.itemText_),
          itemImage_(o.itemImage_),
          itemHeight_(o.itemHeight_),
          visibleItems_(o.visibleItems_),
          listColor_(o.listColor_) {}
    Dropdown& operator=(const Dropdown& o) {
        Selectable::operator=(o);
        options_ = o.options_;
        value_ = o.value_;
        caption_ = o.caption_;
        captionImage_ = o.captionImage_;
        template_ = o.template_;
        itemText_ = o.itemText_;
        itemImage_ = o.itemImage_;
        itemHeight_ = o.itemHeight_;
        visibleItems_ = o.visibleItems_;
        listColor_ = o.listColor_;
        return *this;
    }

    std::vector<OptionData>& options() noexcept { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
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
    Image* captionImage() const noexcept { return captionImage_.get(); }
    void setCaptionImage(Image* i) {
        captionImage_ = i;
        RefreshShownValue();
    }
    void RefreshShownValue();

    // The list's template (kept inactive) and, inside it, the item's text and image.
    RectTransform* listTemplate() const noexcept { return template_.get(); }
    void setListTemplate(RectTransform* t) { template_ = t; }
    Text* itemText() const noexcept { return itemText_.get(); }
    void setItemText(Text* t) { itemText_ = t; }
    Image* itemImage() const noexcept { return itemImage_.get(); }
    void setItemImage(Image* i) { itemImage_ = i; }
    // The plain list: an option's height (0: the dropdown's own), how many
    // show before it scrolls, and its panel's colour.
    float itemHeight() const noexcept { return itemHeight_; }
    void setItemHeight(float h) noexcept { itemHeight_ = h > 0 ? h : 0; }
    int visibleItems() const noexcept { return visibleItems_; }
    void setVisibleItems(int n) noexcept { visibleItems_ = n < 1 ? 1 : n; }
    Color listColor() const noexcept { return listColor_; }
    void setListColor(Color c) noexcept { listColor_ = c; }

    bool isExpanded() const noexcept { return list_.get() != nullptr; }
    void Show();
    void Hide();
    // The option the arrows point at while the list is open (the value when it opens).
    int highlightedIndex() const noexcept { return highlighted_; }
    // The open list's root (null when closed) and its option items, in order.
    RectTransform* list() const noexcept { return list_.get(); }
    const std::vector<Ref<RectTransform>>& items() const noexcept { return items_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;

  protected:
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override {
        Selectable::RemapReferences(map);
        caption_ = map.Remap(caption_);
        captionImage_ = map.Remap(captionImage_);
        template_ = map.Remap(template_);
        itemText_ = map.Remap(itemText_);
        itemImage_ = map.Remap(itemImage_);
    }

  private:
    void Set(int v, bool notify);
    void Pick(int index);
    void Highlight(int index);
    RectTransform* BuildFromTemplate(float& itemHeight);
    RectTransform* BuildPlain(float& itemHeight);
    void FillItem(RectTransform* item, int index, Text* text, Image* image);
    void PlaceList(float itemHeight);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<Image> captionImage_;
    Ref<RectTransform> template_;
    Ref<Text> itemText_;
    Ref<Image> itemImage_;
    float itemHeight_ = 0;
    int visibleItems_ = 5;
    Color listColor_ = Color::white();
    CallbackList<int> onValueChanged_;

    // The open list.
    Ref<RectTransform> list_;
    Ref<SceneObject> blocker_;
    std::vector<Ref<RectTransform>> items_;
    Ref<RectTransform> content_;
    int highlighted_ = -1;
};

}  // namespace Engine
