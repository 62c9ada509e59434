/*
 * Measures the key's name and the caption with the look's fonts, sums the widths into the hint's
 * size and places cap and words from the hint's middle, mirrored for right-to-left languages.
 * BuildKeyHint creates the parts at placeholder sizes and hands them to the component; Refresh,
 * which also runs on enabling, gives them their real sizes and texts.
 */
#include "game/round/screens/key_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "game/round/screens/localized_label.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"

namespace Charadix {

namespace L = Charadix::Look;
using Engine::Vector2;

namespace {
// Also the cap's least width, so a one-letter key gets a square cap.
constexpr float kCapHeight = L::Size::pill;
constexpr float kCapPad = L::Space::s;
constexpr float kGap = L::Space::xs;
}  // namespace

void KeyHint::Refresh() {
    const std::string language = SelectedLanguage();
    const bool rtl = L::Fonts::IsRightToLeft(language);
    const std::string key = backKey ? Engine::Input::backKeyLabel() : keyName;
    const std::string text = captionString.key.empty() ? std::string() : captionString.GetLocalizedString();
    // The key's name is a key's: it reads left to right in every language.
    const float keyWidth = std::ceil(L::TextWidth(key, L::TypeRole::Label, "en")) + 2;
    const float capWidth = std::max(keyWidth + 2 * kCapPad, kCapHeight);
    // Rounded up with 2 to spare: a measured 40.3 becomes 43. An empty caption takes neither width
    // nor gap, so the hint is then just the cap.
    const float textWidth = text.empty() ? 0 : std::ceil(L::TextWidth(text, L::TypeRole::Caption, language)) + 2;
    const float width = capWidth + (text.empty() ? 0 : kGap + textWidth);
    const float height = std::max(kCapHeight, std::ceil(L::Type::Style(L::TypeRole::Caption).size * 1.4f));
    extent_ = Vector2(width, height);
    if (auto* rect = Engine::ComponentCast<Engine::RectTransform>(transform())) {
        rect->setSizeDelta(extent_);
        // The pivot sits on the same corner as the anchors, so a longer text grows the hint
        // inwards and the inset from the edges holds.
        if (inTopEndCorner) {
            const Vector2 corner(rtl ? 0.0f : 1.0f, 1);
            rect->setAnchorMin(corner);
            rect->setAnchorMax(corner);
            rect->setPivot(corner);
            rect->setAnchoredPosition(Vector2(rtl ? cornerInset.x : -cornerInset.x, -cornerInset.y));
        }
    }
    // The cap comes first in the reading direction.
    const float capX = (rtl ? 1 : -1) * (width / 2 - capWidth / 2);
    // Offsets are from the middle. With a cap of 30, a gap of 10 and words of 60 the width is 100:
    // the cap's centre is at -35 and the words' at 20, so they span -50 to -20 and -10 to 50.
    // Right-to-left swaps both signs.
    const float textX = (rtl ? -1 : 1) * (width / 2 - textWidth / 2);
    if (Engine::Image* cap = keyCap.get()) {
        cap->rectTransform()->setSizeDelta(Vector2(capWidth, kCapHeight));
        cap->rectTransform()->setAnchoredPosition(Vector2(capX, 0));
    }
    // The label is not given the selected language: it was built and is measured as "en", so its
    // width fits its text.
    if (Look::LookText* label = keyLabel.get()) {
        label->setText(key);
        label->rectTransform()->setSizeDelta(Vector2(keyWidth, kCapHeight));
    }
    if (Look::LookText* words = caption.get()) {
        words->SetLanguage(language);
        words->setText(text);
        words->rectTransform()->setSizeDelta(Vector2(textWidth, height));
        words->rectTransform()->setAnchoredPosition(Vector2(textX, 0));
    }
}

// Without this a cloned hint's Refresh would write to the original's cap and words.
void KeyHint::RemapReferences(const Engine::CloneMap& map) {
    keyCap = map.Remap(keyCap);
    keyLabel = map.Remap(keyLabel);
    caption = map.Remap(caption);
}

// Leaves keyName and backKey unset: the caller sets one of them and, if the hint is already
// active, calls Refresh to show it.
KeyHint* BuildKeyHint(Engine::Transform* parent, const std::string& name, const std::string& captionKey,
                      Engine::Color capColor, Engine::Color capTextColor, Engine::Color textColor) {
    Engine::RectTransform* root = L::Node(parent, name, Vector2(0, kCapHeight));
    Engine::SceneObject* object = root->sceneObject();
    const bool wasActive = object->activeSelf();
    // Off while it is put together, so that OnEnable's Refresh finds the parts and the caption's
    // key in place.
    object->SetActive(false);
    Engine::Image* cap = L::ShapeGraphic(root, "Key cap", L::Shape::RoundedRect(L::Radius::small), capColor,
                                         Vector2(kCapHeight, kCapHeight));
    cap->setRaycastTarget(false);
    L::LookText* label = L::Label(cap->rectTransform(), "Key", "", L::TypeRole::Label, capTextColor, "en",
                                  Vector2(0, kCapHeight), L::Align::Center);
    label->SetLeftToRight(true);
    label->setRaycastTarget(false);
    L::LookText* words = L::Label(root, "Caption", "", L::TypeRole::Caption, textColor, "en",
                                  Vector2(0, kCapHeight), L::Align::Center);
    words->setRaycastTarget(false);
    auto* hint = object->AddComponent<KeyHint>();
    hint->keyCap = cap;
    hint->keyLabel = label;
    hint->caption = words;
    hint->captionString.key = captionKey;
    object->SetActive(wasActive);
    return hint;
}

}  // namespace Charadix
