/*
 * Opens and closes one card by playing its tween group forwards or backwards. Awake works out the
 * opened scale from the screen, Show makes the content and aims the position tween at the centre,
 * and Hide plays the way back. Both end in OnTweenComplete, which uses isShown to tell a finished
 * opening from a finished closing. The card must already be under the parent it opens in when Show
 * runs, because the centre is worked out from its parents.
 */
#include "game/menu/panels/ui_bottom_card.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/presentation/widgets/version_text.h"
#include "game/content/decks/game_data.h"

namespace Charadix {

using Engine::Vector2;
using Engine::Vector3;

// Blends from maxScale towards minScale as the screen widens. With 1 and 3.9 on a 1080 by 2400
// screen the aspect is 0.45 and the scale 3.9 - 2.9 * 0.45 = 2.595; a square or wider screen, or a
// height of zero, gives minScale.
float UIBottomCard::ExpandedScaleFor(float minScale, float maxScale, float width, float height) {
    const float aspect = height > 0 ? std::clamp(width / height, 0.0f, 1.0f) : 1.0f;
    return maxScale + (minScale - maxScale) * aspect;
}

void UIBottomCard::Awake() {
    rectTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (Engine::SceneObject* instance = contentInstance.get()) {
        if (Tavrix::TweenGroup* group = tween.get()) {
            group->Stop(false, false);
            // The content's fade leaves the group before its object is destroyed, so the list
            // keeps no tween that belongs to dropped content.
            if (auto* fade = instance->GetComponent<Tavrix::TweenCanvasGroupAlpha>())
                std::erase_if(group->tweens, [fade](const Engine::Ref<Tavrix::TweenBase>& t) {
                    return t.get() == fade;
                });
        }
        Engine::Object::Destroy(instance);
        contentInstance = nullptr;
    }
    tweenPosition = sceneObject()->GetComponent<Tavrix::TweenAnchoredPosition>();
    if (Tavrix::TweenAnchoredPosition* position = tweenPosition.get()) position->CacheCurrentAsStartValue();
    expandedScale = ExpandedScaleFor(expandedScaleMin, expandedScaleMax, float(Engine::Screen::width()),
                                     float(Engine::Screen::height()));
    if (Tavrix::TweenScale* scale = ScaleTween())
        scale->endScale = Vector3(expandedScale, expandedScale, expandedScale);
}

void UIBottomCard::RemapReferences(const Engine::CloneMap& map) {
    tween = map.Remap(tween);
    content = map.Remap(content);
    background = map.Remap(background);
    contentInstance = map.Remap(contentInstance);
    rectTransform = map.Remap(rectTransform);
    tweenPosition = map.Remap(tweenPosition);
}

// The first scale tween in the group wins; the one on the card's own object is used when there is
// no group or it holds none.
Tavrix::TweenScale* UIBottomCard::ScaleTween() const {
    if (Tavrix::TweenGroup* group = tween.get())
        for (const auto& t : group->tweens)
            if (auto* scale = dynamic_cast<Tavrix::TweenScale*>(t.get())) return scale;
    return sceneObject()->GetComponent<Tavrix::TweenScale>();
}

Tavrix::TweenCanvasGroupAlpha* UIBottomCard::ContentFade() const {
    Engine::SceneObject* instance = contentInstance.get();
    return instance ? instance->GetComponent<Tavrix::TweenCanvasGroupAlpha>() : nullptr;
}

// Half the grandparent's height, cut to the safe share of the screen, less the parent's own
// offset: 2400 high, 0.9 safe and a parent at y 100 give 2400 * 0.5 * 0.9 - 100 = 980. A missing
// grandparent counts as height 0, and x stays as it is.
Vector2 UIBottomCard::GetCenterPosition() const {
    Engine::RectTransform* own = rectTransform.get();
    if (!own) return Vector2();
    auto* parent = Engine::ComponentCast<Engine::RectTransform>(own->parent());
    auto* above = parent ? Engine::ComponentCast<Engine::RectTransform>(parent->parent()) : nullptr;
    const float height = above ? above->rect().height : 0;
    const float screenHeight = float(Engine::Screen::height());
    const float safe = screenHeight > 0 ? Engine::Screen::safeArea().height / screenHeight : 1;
    return Vector2(own->anchoredPosition().x,
                   height * 0.5f * safe - (parent ? parent->anchoredPosition().y : 0));
}

void UIBottomCard::Show() {
    if (isShown) return;
    if (Engine::SceneObject* source = content.get()) {
        Engine::SceneObject* instance = Engine::SceneObject::Instantiate(source, transform(), false);
        instance->SetActive(true);
        // Drawn at its own size however far the card grows.
        const float inverse = expandedScale > 0 ? 1 / expandedScale : 1;
        // A card scale of 2.5 gives the content 0.4, and the two multiply to 1. A scale of zero or
        // less falls back to 1 rather than dividing.
        instance->transform()->setLocalScale(Vector3(inverse, inverse, 1));
        contentInstance = instance;
        if (auto* version = instance->GetComponentInChildren<Tavrix::VersionText>(true))
            version->SetContentVersion(gameData ? gameData->contentVersion() : Tavrix::VersionText::INVALID_CONTENT);
    }
    if (Tavrix::TweenAnchoredPosition* position = tweenPosition.get()) {
        Vector3 end = position->endPosition;
        // Only y is replaced, and before the group starts, so the card heads for the centre as its
        // present parents give it.
        end.y = GetCenterPosition().y;
        position->endPosition = end;
    }
    if (Tavrix::TweenGroup* group = tween.get()) {
        // OnTweenComplete takes this handler off again, so each run adds its own.
        group->onComplete.Add(Engine::Delegate<void()>(this, &UIBottomCard::OnTweenComplete));
        group->StartIn(false);
    }
    // The fade sits on the content made above and is found through contentInstance, so it is
    // started beside the group and only once the content exists.
    if (Tavrix::TweenCanvasGroupAlpha* fade = ContentFade()) fade->StartIn(false);
    isShown = true;
}

void UIBottomCard::Hide() {
    if (!isShown) return;
    if (Tavrix::TweenGroup* group = tween.get()) {
        group->onComplete.Add(Engine::Delegate<void()>(this, &UIBottomCard::OnTweenComplete));
        group->StartOut(false);
    }
    if (Tavrix::TweenCanvasGroupAlpha* fade = ContentFade()) fade->StartOut(false);
    isShown = false;
}

void UIBottomCard::OnTweenComplete() {
    if (Tavrix::TweenGroup* group = tween.get())
        group->onComplete.Remove(Engine::Delegate<void()>(this, &UIBottomCard::OnTweenComplete));
    // After a closing isShown is false and the content goes; after an opening it is true and the
    // content stays.
    if (!isShown)
        if (Engine::SceneObject* instance = contentInstance.get()) {
            Engine::Object::Destroy(instance);
            contentInstance = nullptr;
        }
    // Runs last, so after a closing the callback already finds contentInstance empty.
    if (onAnimationComplete.value()) onAnimationComplete.value()();
}

// Moves the tween's end and the card together, so that a closing that plays back from that end
// starts where the card stands.
void UIBottomCard::RecenterCard() {
    const Vector2 centre = GetCenterPosition();
    if (Tavrix::TweenAnchoredPosition* position = tweenPosition.get()) {
        Vector3 end = position->endPosition;
        end.y = centre.y;
        position->endPosition = end;
    }
    if (Engine::RectTransform* own = rectTransform.get())
        own->setAnchoredPosition(Vector2(own->anchoredPosition().x, centre.y));
}

bool UIBottomCard::IsAnimating() {
    Tavrix::TweenGroup* group = tween.get();
    if (!group) return false;
    // Empty references are dropped from the list before the group is asked, so this query can
    // change the group.
    std::erase_if(group->tweens, [](const Engine::Ref<Tavrix::TweenBase>& t) { return !t; });
    return group->isPlaying();
}

}  // namespace Charadix
