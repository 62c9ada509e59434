/*
 * Compares the screen's ratio with a threshold and applies the matching form to an object. The
 * aspect and position adjusters save the ordinary value in Awake, before their first update can
 * overwrite it, and return to it when the ratio does not match. The image swapper repeats its
 * choice every frame and passes the chosen sprite to the aspect fitters, which resize at once.
 */
#include "framework/presentation/adjusters/tall_screen_adjusters.h"

#include "engine/system/screen.h"
#include "framework/presentation/adjusters/image_aspect_fitters.h"

namespace Tavrix {

float ScreenRatio() {
    return static_cast<float>(Engine::Screen::width()) /
           static_cast<float>(Engine::Screen::height());
}

bool TallScreenAdjuster::IsMatched() const {
    const float r = ScreenRatio();
    // Both comparisons include the threshold. With isLess and 0.5, a 1080 by 2400 screen (0.45)
    // matches and a 1080 by 1920 one (0.5625) does not.
    return isLess ? r <= ratio : r >= ratio;
}

void AdjustAspectRatioFitter::Awake() {
    if (!aspectRatioFitter) aspectRatioFitter = GetComponent<Engine::AspectRatioFitter>();
    if (aspectRatioFitter) originalValue = aspectRatioFitter->aspectRatio();
    UpdateImage();
}

void AdjustAspectRatioFitter::UpdateImage() {
    Engine::AspectRatioFitter* fitter = aspectRatioFitter.get();
    if (!fitter) return;
    fitter->setAspectRatio(IsMatched() ? targetRatio : originalValue);
}

bool IPhoneAdjustRectSize::IsMatched() const {
    if (!ratioRange) return TallScreenAdjuster::IsMatched();
    const float r = ScreenRatio();
    return ratio <= r && r <= ratioMax;
}

void IPhoneAdjustRectSize::UpdateObjects() {
    // No ordinary anchors are stored, so without a match the present ones stay.
    if (!IsMatched()) return;
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (!rect) return;
    rect->setAnchorMin(minAnchor);
    rect->setAnchorMax(maxAnchor);
}

void IPhoneObjectSwitcher::UpdateObjects() {
    const bool matched = IsMatched();
    if (defaultObject) defaultObject->SetActive(!matched);
    if (iPhoneObject) iPhoneObject->SetActive(matched);
}

// A further object reference in this class needs its own line here, or it would not pass through
// the clone map.
void IPhoneObjectSwitcher::RemapReferences(const Engine::CloneMap& map) {
    defaultObject = map.Remap(defaultObject);
    iPhoneObject = map.Remap(iPhoneObject);
}

void IPhonePositionAdjust::Awake() {
    if (!rectTransform) rectTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (rectTransform) cachedPosition = rectTransform->anchoredPosition();
    UpdateObjects();
}

void IPhonePositionAdjust::UpdateObjects() {
    Engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    rect->setAnchoredPosition(IsMatched() ? anchoredPosition : cachedPosition);
}

void IPhoneRatioImageSwapper::Awake() {
    if (!image) image = GetComponent<Engine::Image>();
    if (!keepSpriteAspectRatio) keepSpriteAspectRatio = GetComponent<KeepSpriteAspectRatio>();
    if (!adjustRawImageAspectRatio)
        adjustRawImageAspectRatio = GetComponent<AdjustRawImageWithRatio>();
    UpdateImage();
}

void IPhoneRatioImageSwapper::UpdateImage() {
    Engine::Image* img = image.get();
    if (IsMatched()) {
        // GetOverrideSprite is virtual and can run three times in one matched pass, every frame,
        // so an override should be cheap and return the same sprite each time.
        Engine::Sprite* wanted = GetOverrideSprite();
        // The image's own override, not the sprite it falls back to.
        if (img && img->overrideSprite() != wanted) img->setOverrideSprite(wanted);
        if (keepSpriteAspectRatio) keepSpriteAspectRatio->SetTargetSprite(GetOverrideSprite());
        if (adjustRawImageAspectRatio)
            adjustRawImageAspectRatio->SetTargetSprite(GetOverrideSprite());
        return;
    }
    if (!img) return;
    // The base GetRegularSprite returns null, which drops the override and lets the image fall
    // back to its own sprite.
    if (img->overrideSprite() != img->sprite()) img->setOverrideSprite(GetRegularSprite());
    if (keepSpriteAspectRatio) keepSpriteAspectRatio->SetTargetSprite(img->sprite());
    if (adjustRawImageAspectRatio) adjustRawImageAspectRatio->SetTargetSprite(img->sprite());
}

void IPhoneScaleAdjust::UpdateObjects() {
    // Without a match the scale becomes 1, not whatever the object had before.
    const float s = IsMatched() ? scale : 1.0f;
    transform()->setLocalScale(Engine::Vector3(s, s, s));
}

}  // namespace Tavrix
