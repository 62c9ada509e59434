#include <cmath>
#include <string>

#include "engine/localization/localization.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_group.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/components_provider.h"
#include "game/common/popup_list.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/build.h"
#include "game/ui/popups/popup_texts.h"
#include "game/ui/popups/promotion_popup.h"

// The promotion popup's template, built in the look.

namespace Charadix {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Where the flyer rests and where it comes from and goes to.
constexpr float kRestY = 40;
// On the same scale as kRestY, so the flyer travels 1540 units between the two. Taken from its
// centre, a flyer 728 high has its top edge at -1136 here, which has to lie below the screen for
// the entry to begin out of sight.
constexpr float kAwayY = -1500;
// The buttons' resting height above the flyer's bottom edge.
constexpr float kButtonRestY = 32;

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::RectTransform;
using Engine::SceneObject;

// Leaves 0 at slope 2.2 and arrives at 1 with slope 0, so a move starts fast and settles gently.
AnimationCurve EaseOut() {
    return AnimationCurve({Keyframe{0, 0, 0, 2.2f}, Keyframe{1, 1, 0, 0}});
}
// The mirror of EaseOut: flat at the start and steepest at the end, so the flyer gathers speed as
// it leaves.
AnimationCurve EaseIn() {
    return AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 2.2f, 0}});
}
// Up to the end value and back: a pop.
AnimationCurve Bump() {
    // The curve ends on 0, so a tween that uses it finishes at its start value and not at its end
    // value. For the flyer's 0.18 s pop that means scale 1.04 after 0.072 s (0.4 of the time) and
    // 1 again at the close.
    return AnimationCurve({Keyframe{0, 0, 0, 4}, Keyframe{0.4f, 1, 0, 0}, Keyframe{1, 0, 0, 0}});
}

// Sets up what all tween types share, with one duration and one curve for both directions. Start
// and end values are left to the caller because their fields differ by type (positions or scales).
// The tween is added disabled, so it does not run by itself.
template <class T>
T* AddTween(SceneObject* on, float in, AnimationCurve curve, const char* label) {
    T* t = on->AddComponent<T>();
    t->inDuration = in;
    t->outDuration = in;
    // The copy has to come before the move below; the other way round animationIn would receive a
    // moved-from curve.
    t->animationIn = curve;
    t->animationOut = std::move(curve);
    t->label = label;
    t->setEnabled(false);
    return t;
}

// A rect anchored at the parent's bottom centre, its pivot at its own bottom.
RectTransform* BottomNode(Engine::Transform* parent, const std::string& name, Vector2 size, float x,
                          float y) {
    // With these anchors and this pivot, y is the gap between the parent's bottom edge and the
    // node's own. A button with y 32 and height 119 therefore covers 32 to 151 above the flyer's
    // bottom. The position goes last since it is read relative to anchors and pivot.
    RectTransform* r = Look::Node(parent, name, size);
    r->setAnchorMin(Vector2(0.5f, 0));
    r->setAnchorMax(Vector2(0.5f, 0));
    r->setPivot(Vector2(0.5f, 0));
    r->setAnchoredPosition(Vector2(x, y));
    return r;
}

// Stretches with its parent and sticks out by `reach` on every side, so it follows the parent's
// size. The corner radius grows by the same reach to stay concentric with the parent's corners: a
// button passes 59.5, half its height, and gets a pill-shaped ring. It starts disabled, as nothing
// has the focus yet.
Engine::Image* FocusRing(Engine::Transform* parent, float radius) {
    const float reach = 4 + Look::Size::focusRing;
    Engine::Image* ring = Look::ShapeGraphic(parent, "Focus ring",
                                             Look::Shape::Outline(radius + reach, Look::Size::focusRing),
                                             Look::Palette::focus, Vector2(0, 0));
    RectTransform* r = ring->rectTransform();
    r->setAnchorMin(Vector2(0, 0));
    r->setAnchorMax(Vector2(1, 1));
    r->setOffsetMin(Vector2(-reach, -reach));
    r->setOffsetMax(Vector2(reach, reach));
    ring->setEnabled(false);
    return ring;
}

// A campaign button: a picture (clear until its image comes) that takes the
// clicks, a drawn pill standing in for it, its rise and its focus ring.
Engine::Button* CampaignButton(Engine::Transform* flyer, const char* name, float x,
                               const std::string& label, Look::ButtonKind kind,
                               const std::string& language, Engine::Image*& ring,
                               SceneObject*& placeholder, Look::LookText*& text) {
    const Vector2 size = PromotionPopup::BUTTON_SIZE;
    RectTransform* rect = BottomNode(flyer, name, size, x, kButtonRestY);
    auto* picture = rect->sceneObject()->AddComponent<Engine::Image>();
    // Only the alpha is 0: the graphic stays enabled and a raycast target, so the button can be
    // pressed while its pill stands in for the picture.
    picture->setColor(Engine::Color(1, 1, 1, 0));
    picture->setRaycastTarget(true);
    auto* button = rect->sceneObject()->AddComponent<Engine::Button>();
    button->setTargetGraphic(picture);
    // Without a transition the button leaves its target graphic's look alone, so hovering or
    // pressing cannot tint the picture.
    button->setTransition(Engine::Selectable::Transition::None);
    ring = FocusRing(rect, size.y / 2);
    const Look::Swatch colors = Look::ButtonColors(kind);
    Engine::Image* pill =
        Look::ShapeGraphic(rect, "Placeholder", Look::Shape::Pill(size.y), colors.fill, Vector2(0, 0));
    Look::Stretch(pill->rectTransform());
    // The label is a child of the pill, so hiding the placeholder takes the text away with it and
    // leaves the downloaded picture uncovered.
    text = Look::Label(pill->transform(), "Label", label, Look::TypeRole::Label, colors.text,
                       language, Vector2(size.x - 2 * Look::Space::s, size.y), Look::Align::Center);
    placeholder = pill->sceneObject();
    auto* rise = AddTween<Tavrix::TweenAnchoredPosition>(rect->sceneObject(), 0.24f, EaseOut(), "rise");
    rise->startPosition = Vector3(x, kButtonRestY, 0);
    rise->endPosition = Vector3(x, kButtonRestY, 0);
    return button;
}

}  // namespace

PromotionPopup* PromotionPopup::RegisterTemplate(Tavrix::PopupFactory& factory,
                                                 Engine::Transform* holder,
                                                 ComponentsProvider* provider) {
    SceneObject* object = SceneObject::Create(PopupList::PromotionPopup);
    // Done before the popup component is added, so that its Awake does not run on the template
    // itself.
    object->SetActive(false);
    auto* root = object->AddComponent<RectTransform>();
    if (holder) root->SetParent(holder, false);
    Look::Stretch(root);
    PromotionPopup* popup = object->AddComponent<PromotionPopup>();
    popup->componentsProvider = provider;
    popup->customTweenProviderClassName = TweenProviderClassName;

    const std::string language =
        LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
    // May be null when there is no text set for this popup and language; the four strings below
    // then stay empty and the layout is built all the same.
    const PopupTextSet* texts = PopupTexts::For(PopupList::PromotionPopup, language);
    const std::string header = texts ? texts->header : std::string();
    const std::string message = texts ? texts->message : std::string();
    const std::string okText = texts && !texts->buttons.empty() ? texts->buttons[0] : std::string();
    // Button texts go by position, OK first and cancel second; a set with a single button gives an
    // empty cancel label.
    const std::string cancelText = texts && texts->buttons.size() > 1 ? texts->buttons[1] : std::string();

    // The dimming over the screen, which also keeps pointers from what lies under it.
    RectTransform* dimRect = Look::Node(root, "Dim", Vector2(0, 0));
    Look::Stretch(dimRect);
    popup->dim = dimRect->sceneObject()->AddComponent<Engine::Image>();
    popup->dim->setColor(Look::Palette::dim);

    RectTransform* flyer = Look::Node(root, "Flyer", BG_SIZE);
    flyer->setAnchoredPosition(Vector2(0, kRestY));

    // The template's own flyer, under the picture.
    Look::Surface card = Look::Card(flyer, "Placeholder", BG_SIZE, Look::Palette::paper);
    const float inner = BG_SIZE.x - 2 * Look::Size::popupPadding;
    Engine::Image* art = Look::IconGraphic(card.rect, "Art", Look::Icon::Flag,
                                           Look::Size::iconLarge * 1.5f, Look::Palette::cardNormal);
    art->rectTransform()->setAnchoredPosition(Vector2(0, 190));
    Look::LookText* title = Look::Label(card.rect, "Title", header, Look::TypeRole::Heading,
                                        Look::Palette::ink, language, Vector2(BG_SIZE.x - 2 * Look::Space::s, 150),
                                        Look::Align::Center);
    title->rectTransform()->setAnchoredPosition(Vector2(0, 30));
    Look::LookText* body = Look::Label(card.rect, "Message", message, Look::TypeRole::Body,
                                       Look::Palette::inkMuted, language, Vector2(inner, 150),
                                       Look::Align::Center);
    body->rectTransform()->setAnchoredPosition(Vector2(0, -110));
    // The whole card is the placeholder, so its art, title and message disappear together.
    popup->backgroundPlaceholder = card.rect->sceneObject();

    // Created after the card and before the buttons: siblings draw in order, so the picture covers
    // the card while the buttons stay on top of it and get their own clicks.
    RectTransform* bgRect = Look::Node(flyer, "Background", Vector2(0, 0));
    Look::Stretch(bgRect);
    popup->background = bgRect->sceneObject()->AddComponent<Engine::Image>();
    popup->background->setColor(Engine::Color(1, 1, 1, 0));
    popup->background->setRaycastTarget(true);
    auto* bgButton = bgRect->sceneObject()->AddComponent<Engine::Button>();
    bgButton->setTargetGraphic(popup->background.get());
    bgButton->setTransition(Engine::Selectable::Transition::None);
    Engine::Image* bgRing = FocusRing(bgRect, Look::Radius::large);

    // Cancel on the left, OK on the right.
    const float dx = BUTTON_SIZE.x / 2 + Look::Space::xs / 2;
    Engine::Image *okRing = nullptr, *cancelRing = nullptr;
    SceneObject *okStandIn = nullptr, *cancelStandIn = nullptr;
    Look::LookText *okLabel = nullptr, *cancelLabel = nullptr;
    // Half a button plus half the gap on each side of the centre: the two 259-wide buttons end up
    // exactly Look::Space::xs apart.
    popup->cancelButton = CampaignButton(flyer, "Cancel", -dx, cancelText, Look::ButtonKind::Quiet,
                                         language, cancelRing, cancelStandIn, cancelLabel);
    popup->okButton = CampaignButton(flyer, "Ok", dx, okText, Look::ButtonKind::Primary, language,
                                     okRing, okStandIn, okLabel);
    popup->okPlaceholder = okStandIn;
    popup->cancelPlaceholder = cancelStandIn;
    // Indexed by focus number (flyer 0, OK 1, cancel 2), which is not the order in which the
    // buttons were built.
    popup->focusRings = {bgRing, okRing, cancelRing};

    // Wider than the flyer, so the hint keeps to one line in every language.
    const std::string hint = PopupTexts::KeysHint(language, false);
    const float hintWidth = 2 * BG_SIZE.x;
    const float hintHeight =
        std::ceil(Look::TextHeight(hint, Look::TypeRole::Caption, language, hintWidth)) + 4;
    popup->keysHint = Look::Label(root, "Keys", hint, Look::TypeRole::Caption, Look::Palette::snowMuted,
                                  language, Vector2(hintWidth, hintHeight), Look::Align::Center);
    // The flyer's bottom edge at rest is 40 - 364 = -324; the hint's top sits Look::Space::m below
    // that. As a child of the root it does not travel with the flyer.
    popup->keysHint->rectTransform()->setAnchoredPosition(
        Vector2(0, kRestY - BG_SIZE.y / 2 - Look::Space::m - hintHeight / 2));
    popup->templateTexts = {title, body, okLabel, cancelLabel};

    // The show: the flyer rises, pops, then its buttons rise; the hide: it falls away.
    auto* move = AddTween<Tavrix::TweenAnchoredPosition>(flyer->sceneObject(), 0.34f, EaseOut(), "show move");
    // The end must equal the flyer's resting position and the start of "hide move", or the flyer
    // would jump between moves.
    move->startPosition = Vector3(0, kAwayY, 0);
    move->endPosition = Vector3(0, kRestY, 0);
    auto* pop = AddTween<Tavrix::TweenScale>(flyer->sceneObject(), 0.18f, Bump(), "show scale");
    pop->startScale = Vector3(1, 1, 1);
    pop->endScale = Vector3(1.04f, 1.04f, 1);
    auto* rise = object->AddComponent<Tavrix::TweenGroup>();
    rise->inDuration = 0;
    rise->outDuration = 0;
    rise->label = "show buttons";
    rise->startOnlyOnActiveObjects = true;
    // GetComponent is enough here because each button carries one position tween. The flyer
    // carries two, so its tweens are kept by the pointers AddTween returned.
    rise->tweens = {Engine::Ref<Tavrix::TweenBase>(
                        popup->okButton->sceneObject()->GetComponent<Tavrix::TweenAnchoredPosition>()),
                    Engine::Ref<Tavrix::TweenBase>(
                        popup->cancelButton->sceneObject()->GetComponent<Tavrix::TweenAnchoredPosition>())};
    rise->setEnabled(false);
    auto* away = AddTween<Tavrix::TweenAnchoredPosition>(flyer->sceneObject(), 0.26f, EaseIn(), "hide move");
    away->startPosition = Vector3(0, kRestY, 0);
    away->endPosition = Vector3(0, kAwayY, 0);
    popup->showMoveTween = move;
    popup->showScaleTween = pop;
    popup->showButtonsTween = rise;
    popup->hideMoveTween = away;

    // Registered last, when the tree and the popup's references are complete.
    factory.Register(PopupList::PromotionPopup, object);
    return popup;
}

}  // namespace Charadix
