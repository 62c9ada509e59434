/*
 * Applies progress values to UI components and reads the present look of those components back
 * into the tween's fields. Init looks up the target, UpdateValue interpolates between the start
 * and finish fields and writes the result, and the CacheCurrent methods store what the target
 * shows now as one of those two ends. CacheForPreview and RestoreAfterPreview work as a pair: the
 * restore neither looks up a target nor checks that something was cached, so the cache call has to
 * come first.
 */
#include "framework/presentation/tweens/ui_tweens.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

using detail::ClampedLerp;
using detail::Required;

// --- TweenAnchoredPosition ---

void TweenAnchoredPosition::Init() {
    // Null on an object with a plain transform; this goes unnoticed until Target throws.
    _transform = detail::OwnRect(*this);
    inited = true;
}

Engine::RectTransform& TweenAnchoredPosition::Target() const {
    return Required(_transform);
}

// Throws when the object has no rect, since there is nothing to set the anchors on.
void TweenAnchoredPosition::ApplyAnchors(const AnchorContainer& anchors) {
    // The anchors may be set before the first start found the rect.
    if (!_transform) _transform = detail::OwnRect(*this);
    Engine::RectTransform& rect = Target();
    rect.setAnchorMin(anchors.AnchorMin);
    rect.setAnchorMax(anchors.AnchorMax);
}

void TweenAnchoredPosition::SetInAnchors() {
    ApplyAnchors(inAnchor);
}
void TweenAnchoredPosition::SetOutAnchors() {
    ApplyAnchors(outAnchor);
}

// The anchors go first because the base call may apply the first position at once, and an anchored
// position is measured from the anchors. StartPart comes through here too, so a PING_PONG that
// goes on without waiting changes anchors between its parts.
void TweenAnchoredPosition::StartIn(bool allowReverse) {
    if (changeAnchors) SetInAnchors();
    TweenBase::StartIn(allowReverse);
}

void TweenAnchoredPosition::StartOut(bool allowReverse) {
    if (changeAnchors) SetOutAnchors();
    TweenBase::StartOut(allowReverse);
}

// The base Lerp does not clamp, so an overshooting curve carries the rect past its end: from 0 to
// 100, progress 1.1 gives 110.
void TweenAnchoredPosition::UpdateValue(float percent) {
    const Engine::Vector3 v = Lerp(startPosition, endPosition, percent);
    Target().setAnchoredPosition({v.x, v.y});
}

// Init runs first so that this also works on a tween that was never started.
void TweenAnchoredPosition::CacheCurrentAsStartValue() {
    Init();
    const Engine::Vector2 p = Target().anchoredPosition();
    startPosition = {p.x, p.y, 0};
}

void TweenAnchoredPosition::CacheCurrentAsFinishValue() {
    Init();
    const Engine::Vector2 p = Target().anchoredPosition();
    endPosition = {p.x, p.y, 0};
}

void TweenAnchoredPosition::CacheForPreview() {
    Init();
    cached = Target().anchoredPosition();
}

// Uses the rect found by CacheForPreview and leaves startPosition and endPosition alone.
void TweenAnchoredPosition::RestoreAfterPreview() {
    Target().setAnchoredPosition(cached);
}

// --- TweenImageColor ---

void TweenImageColor::Init() {
    // Either component may be missing, and both are used when both exist.
    image = GetComponent<Engine::Image>();
    rawImage = GetComponent<Engine::RawImage>();
    inited = true;
}

void TweenImageColor::UpdateValue(float percent) {
    // Looks the components up on each step, so an image added during a run is coloured from the
    // next step on.
    Init();
    // Progress is clamped here, so an overshooting curve stops at startColor or endColor.
    const Engine::Color c = ClampedLerp(startColor, endColor, percent);
    if (image) image->setColor(c);
    if (rawImage) rawImage->setColor(c);
}

// The raw image is read last and so wins. When neither exists, out keeps its old value, and the
// callers thereby keep the colour they had.
bool TweenImageColor::ReadColor(Engine::Color& out) const {
    bool found = false;
    if (image) out = image->color(), found = true;
    if (rawImage) out = rawImage->color(), found = true;
    return found;
}

void TweenImageColor::CacheCurrentAsStartValue() {
    Init();
    ReadColor(startColor);
}

void TweenImageColor::CacheCurrentAsFinishValue() {
    Init();
    ReadColor(endColor);
}

void TweenImageColor::CacheForPreview() {
    Init();
    ReadColor(cached);
}

// Both components get the one cached colour, even if they differed before the preview.
void TweenImageColor::RestoreAfterPreview() {
    if (image) image->setColor(cached);
    if (rawImage) rawImage->setColor(cached);
}

// --- TweenOutline ---

void TweenOutline::Init() {
    outline = GetComponent<Engine::Outline>();
    inited = true;
}

// Relies on the outline found by Init, so one added during a run is used only after the next Init.
// Without an outline the tween still runs its full time and completes.
void TweenOutline::UpdateValue(float percent) {
    Engine::Outline* o = outline.get();
    if (!o) return;
    o->setEffectColor(ClampedLerp(startColor, endColor, percent));
    o->setEffectDistance(ClampedLerp(startDistance, endDistance, percent));
}

// Without an outline both start fields keep their values.
void TweenOutline::CacheCurrentAsStartValue() {
    Init();
    if (!outline) return;
    startColor = outline->effectColor();
    startDistance = outline->effectDistance();
}

void TweenOutline::CacheCurrentAsFinishValue() {
    Init();
    if (!outline) return;
    endColor = outline->effectColor();
    endDistance = outline->effectDistance();
}

void TweenOutline::CacheForPreview() {
    Init();
    if (!outline) return;
    const Engine::Vector2 d = outline->effectDistance();
    // The distance is held in a three-part vector; z is filled with 0 and dropped again on
    // restore.
    cachedDistance = {d.x, d.y, 0};
    cachedColor = outline->effectColor();
}

void TweenOutline::RestoreAfterPreview() {
    if (!outline) return;
    outline->setEffectDistance({cachedDistance.x, cachedDistance.y});
    outline->setEffectColor(cachedColor);
}

// --- TweenRectTransformSize ---

void TweenRectTransformSize::Init() {
    _transform = detail::OwnRect(*this);
    inited = true;
}

Engine::RectTransform& TweenRectTransformSize::Target() const {
    return Required(_transform);
}

// The right and top insets change sign on the way to the rect, because they count inwards. With
// startRight 0 and endRight 40, progress 0.5 gives an inset of 20 and an offset maximum x of -20.
void TweenRectTransformSize::UpdateValue(float percent) {
    Engine::RectTransform& rect = Target();
    const float left = ClampedLerp(startLeft, endLeft, percent);
    const float bottom = ClampedLerp(startBottom, endBottom, percent);
    const float right = ClampedLerp(startRight, endRight, percent);
    const float top = ClampedLerp(startTop, endTop, percent);
    rect.setOffsetMin({left, bottom});
    rect.setOffsetMax({-right, -top});
}

// The inverse of UpdateValue: an offset maximum x of -20 is stored as startRight 20. Dropping the
// sign change in one place only would make a captured rect jump when played.
void TweenRectTransformSize::CacheCurrentAsStartValue() {
    Init();
    const Engine::RectTransform& rect = Target();
    startLeft = rect.offsetMin().x;
    startBottom = rect.offsetMin().y;
    startRight = -rect.offsetMax().x;
    startTop = -rect.offsetMax().y;
}

void TweenRectTransformSize::CacheCurrentAsFinishValue() {
    Init();
    const Engine::RectTransform& rect = Target();
    endLeft = rect.offsetMin().x;
    endBottom = rect.offsetMin().y;
    endRight = -rect.offsetMax().x;
    endTop = -rect.offsetMax().y;
}

// Needs no target, as only the tween's own start fields are saved. That lets a preview overwrite
// them with CacheCurrentAsStartValue and get them back afterwards.
void TweenRectTransformSize::CacheForPreview() {
    cachedStartLeft = startLeft;
    cachedStartBottom = startBottom;
    cachedStartRight = startRight;
    cachedStartTop = startTop;
}

// Does not write to the rect, which keeps the size it last had.
void TweenRectTransformSize::RestoreAfterPreview() {
    startLeft = cachedStartLeft;
    startBottom = cachedStartBottom;
    startRight = cachedStartRight;
    startTop = cachedStartTop;
}

// --- TweenRectTransformSizeUpdated ---

void TweenRectTransformSizeUpdated::Init() {
    _transform = detail::OwnRect(*this);
    inited = true;
}

Engine::RectTransform& TweenRectTransformSizeUpdated::Target() const {
    return Required(_transform);
}

// No sign change here: for a right edge 20 inside the anchor area the field holds -20, where
// TweenRectTransformSize would hold 20. Values cannot be copied between the two classes as they
// are.
void TweenRectTransformSizeUpdated::UpdateValue(float percent) {
    Engine::RectTransform& rect = Target();
    rect.setOffsetMin(
        {ClampedLerp(startLeft, endLeft, percent), ClampedLerp(startBottom, endBottom, percent)});
    rect.setOffsetMax(
        {ClampedLerp(startRight, endRight, percent), ClampedLerp(startTop, endTop, percent)});
}

// Takes the four offsets unchanged, matching UpdateValue, so progress 0 gives back the same rect.
void TweenRectTransformSizeUpdated::CacheCurrentAsStartValue() {
    Init();
    const Engine::RectTransform& rect = Target();
    startLeft = rect.offsetMin().x;
    startBottom = rect.offsetMin().y;
    startRight = rect.offsetMax().x;
    startTop = rect.offsetMax().y;
}

void TweenRectTransformSizeUpdated::CacheCurrentAsFinishValue() {
    Init();
    const Engine::RectTransform& rect = Target();
    endLeft = rect.offsetMin().x;
    endBottom = rect.offsetMin().y;
    endRight = rect.offsetMax().x;
    endTop = rect.offsetMax().y;
}

// Saves the rect's offsets rather than the start fields, so here the restore does change the rect.
void TweenRectTransformSizeUpdated::CacheForPreview() {
    Init();
    cachedOffsetMin = Target().offsetMin();
    cachedOffsetMax = Target().offsetMax();
}

// Puts back both corners but not the start and end fields, so values captured during the preview
// remain.
void TweenRectTransformSizeUpdated::RestoreAfterPreview() {
    Engine::RectTransform& rect = Target();
    rect.setOffsetMin(cachedOffsetMin);
    rect.setOffsetMax(cachedOffsetMax);
}

}  // namespace Tavrix
