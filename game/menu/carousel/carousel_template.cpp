/*
 * Builds the carousel section and the templates it fills itself from, all inactive under one
 * holder, and wires them to each other. A right-to-left language flips the strip by a negative x
 * scale while card faces are turned back to stay readable. The arrows sit outside the flip, so
 * they work out their direction themselves. CarouselReading repeats that agreement between strip
 * and arrows when the language changes later.
 */
#include "game/menu/carousel/carousel_template.h"

#include "engine/audio/audio_source.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/visibility.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/icons.h"
#include "game/ui/look/sprites.h"

namespace Charadix {

using Engine::Vector2;
using Engine::Vector3;
using M = CarouselMetrics;

// The direction was settled by Read, so a press needs no language check. Forward is MoveRight even
// in a right-to-left strip, where the flip makes the later cards appear on the left.
void CarouselArrow::OnPointerClick(Engine::PointerEventData&) {
    UICarouselScrollRect* s = strip.get();
    if (!s) return;
    if (forward)
        s->MoveRight();
    else
        s->MoveLeft();
}

// For the left arrow, right is false: with rightToLeft true, forward is true and it becomes
// "Next"; with rightToLeft false it is "Previous". The right arrow gets the opposite each time, so
// the pair cannot end up with the same direction.
void CarouselArrow::Read(bool rightToLeft) {
    // In a right-to-left strip the later cards lie to the left, so the left
    // arrow pages forward there (the look turns the "next" arrow round for
    // such a language, so it still points left).
    forward = right != rightToLeft;
    sceneObject()->setName(forward ? "Next" : "Previous");
    Engine::Image* image = icon.get();
    auto* drawn = image ? image->sceneObject()->GetComponent<Look::ShapeImage>() : nullptr;
    if (!drawn) return;
    // Works on a copy of the shape, so size and style carry over and only the icon and its
    // mirroring change.
    Look::Shape shape = drawn->shape();
    shape.icon = forward ? Look::Icon::ArrowRight : Look::Icon::ArrowLeft;
    // The icon is picked by meaning, then mirrored: "Next" in a right-to-left strip is ArrowRight
    // turned round, if that icon follows the reading direction.
    shape.mirrored = rightToLeft && Look::Icons::FollowsReadingDirection(shape.icon);
    drawn->SetShape(shape);
}

void CarouselArrow::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    strip = map.Remap(strip);
    icon = map.Remap(icon);
}

// Passes one direction to the strip and both arrows, so that scrolling, paging and icons change
// together. If one of them were left out, an arrow could page against the way it points.
void CarouselReading::Follow(bool toRightToLeft, const std::string& language) {
    ReadingSide::Follow(toRightToLeft, language);
    if (UICarouselScrollRect* s = strip.get()) s->mirrored = toRightToLeft;
    for (const auto& ref : arrows)
        if (CarouselArrow* arrow = ref.get()) arrow->Read(toRightToLeft);
}

void CarouselReading::RemapReferences(const Engine::CloneMap& map) {
    ReadingSide::RemapReferences(map);
    strip = map.Remap(strip);
    for (auto& ref : arrows) ref = map.Remap(ref);
}

// Adds up the section from the top: separator, a padding, the scaled card, half a padding, the
// arrow buttons, and a last padding below them. The 2 * padding is thus the one above the cards
// and the one under the arrows. Change it together with the offsets in BuildCarouselTemplate,
// which place the strip and arrows by the same terms.
float CarouselMetrics::SectionHeight() {
    return separatorHeight + 2 * padding + cardHeight * scale + padding / 2 + Look::Size::button;
}

namespace {

// A card: its plain face until the picture comes, the picture, the
// countdown badge, the deck box's slot and the layer that carries the box
// while it is selected.
UICarouselIcon* BuildCard(Engine::Transform* holder, ComponentsProvider* provider, const std::string& language) {
    Engine::RectTransform* root = Look::Node(holder, "Carousel card", Vector2(M::cardWidth, M::cardHeight));
    // Inactive before the components are added, so they stay asleep while their fields are still
    // being filled.
    root->sceneObject()->SetActive(false);
    auto* card = root->sceneObject()->AddComponent<UICarouselIcon>();
    card->gameComponents = provider;
    // Tells the card when it first comes into view (its appearance sound).
    root->sceneObject()->AddComponent<Engine::VisibilityNotice>();
    card->audioSource = root->sceneObject()->AddComponent<Engine::AudioSource>();
    Engine::RectTransform* face = Look::Node(root, "Face", Vector2(0, 0));
    Look::Stretch(face);
    // Turned back inside a turned strip, so that it reads the right way.
    TurnForReading(face, language);
    Engine::Image* plain = Look::ShapeGraphic(face, "Plain", Look::Shape::RoundedRect(Look::Radius::large),
                                              Look::Palette::nightRaised, Vector2(0, 0));
    Look::Stretch(plain->rectTransform());
    // Taps on any part of the card reach it.
    plain->setRaycastTarget(true);
    Engine::RectTransform* coverRect = Look::Node(face, "Cover", Vector2(M::cardWidth, M::cardHeight));
    auto* cover = coverRect->sceneObject()->AddComponent<Engine::RawImage>();
    // Pictures laid over the plain face let taps through to it; the badge below does the same.
    cover->setRaycastTarget(false);
    card->cover = cover;
    Engine::RectTransform* badgeRect = Look::Node(face, "Countdown", Vector2(160, 64));
    // Anchors and pivot all name the top right corner, so the negative offsets inset the badge by
    // the same gap from the top and right edges.
    badgeRect->setAnchorMin(Vector2(1, 1));
    badgeRect->setAnchorMax(Vector2(1, 1));
    badgeRect->setPivot(Vector2(1, 1));
    badgeRect->setAnchoredPosition(Vector2(-Look::Space::xs, -Look::Space::xs));
    auto* badge = badgeRect->sceneObject()->AddComponent<Engine::Image>();
    badge->setRaycastTarget(false);
    badgeRect->sceneObject()->SetActive(false);
    card->bundleCounterGrid = badge;
    // Four fifths of the deck box's slot size, held to the middle of the card's right edge.
    Engine::RectTransform* deckSlot = Look::Node(face, "Deck", DeckBoxPrefab::kSlotSize * 0.8f);
    deckSlot->setAnchorMin(Vector2(1, 0.5f));
    deckSlot->setAnchorMax(Vector2(1, 0.5f));
    deckSlot->setPivot(Vector2(1, 0.5f));
    deckSlot->setAnchoredPosition(Vector2(-Look::Space::m, 0));
    card->deckContainer = deckSlot->sceneObject()->AddComponent<UIDeckContainer>();
    // A child of the root and not of the face, so it lies outside the node that TurnForReading was
    // given.
    Engine::RectTransform* move = Look::Node(root, "Move", Vector2(M::cardWidth, M::cardHeight));
    move->sceneObject()->SetActive(false);
    card->moveContainer = move;
    return card;
}

}  // namespace

// Leaves four inactive objects under the holder: the section, the slot, the card and the deck box.
// Just the section's component is returned; it refers to the slot and card, and the card refers to
// the deck box.
UICarouselManager* BuildCarouselTemplate(Engine::Transform* holder, ComponentsProvider* provider,
                                         const std::string& language) {
    const bool mirrored = Look::Fonts::IsRightToLeft(language);
    const float canvasWidth = 1280;
    const float scale = M::scale;
    const float height = M::SectionHeight();

    Engine::RectTransform* root = Look::Node(holder, "Carousel", Vector2(canvasWidth, height));
    // Pivoted at the top edge, so the section extends downwards from its position.
    root->setPivot(Vector2(0.5f, 1));
    root->sceneObject()->SetActive(false);
    auto* element = root->sceneObject()->AddComponent<Engine::LayoutElement>();
    element->setPreferredHeight(height);
    // The minimum equals the preferred height, so a parent layout short of room does not squeeze
    // the section.
    element->setMinHeight(height);
    auto* carousel = root->sceneObject()->AddComponent<UICarouselManager>();

    Engine::Image* separator = Look::ShapeGraphic(root, "Top separator", Look::Shape::RoundedRect(2),
                                                  Look::Palette::nightLine, Vector2(0, M::separatorHeight));
    Engine::RectTransform* s = separator->rectTransform();
    s->setAnchorMin(Vector2(0, 1));
    s->setAnchorMax(Vector2(1, 1));
    s->setPivot(Vector2(0.5f, 1));
    // With the anchors spread across the top edge, the offsets are insets: a screen margin at each
    // side and the separator's thickness downwards.
    s->setOffsetMin(Vector2(Look::Space::screenMargin, -M::separatorHeight));
    s->setOffsetMax(Vector2(-Look::Space::screenMargin, 0));
    separator->setEnabled(false);
    carousel->topSeparatorImage = separator;

    // The visible strip: shown while it holds a card.
    // Across the whole section, however wide the screen.
    Engine::RectTransform* area = Look::Node(root, "Strip", Vector2(0, 0));
    area->setAnchorMin(Vector2(0, 1));
    area->setAnchorMax(Vector2(1, 1));
    area->setPivot(Vector2(0.5f, 1));
    // The two offsets differ by cardHeight * scale, so the strip is exactly one scaled card high.
    area->setOffsetMin(Vector2(0, -(M::separatorHeight + M::padding + M::cardHeight * scale)));
    area->setOffsetMax(Vector2(0, -(M::separatorHeight + M::padding)));
    carousel->carouselRoot = area->sceneObject();
    Engine::RectTransform* mirror = Look::Node(area, "Direction", Vector2(0, 0));
    Look::Stretch(mirror);
    // Flips the strip about its centre: what lay 100 to the right shows 100 to the left. The slots
    // can then be laid out left to right for both directions.
    if (mirrored) mirror->setLocalScale(Vector3(-1, 1, 1));
    auto* reading = mirror->sceneObject()->AddComponent<CarouselReading>();
    reading->rightToLeft = mirrored;
    reading->mirrorRect = false;
    reading->mirrorScale = true;

    // Sized in unscaled card units and then scaled as a whole, so the slots inside keep the cards'
    // full measures and the frame still matches the strip's height.
    Engine::RectTransform* frame = Look::Node(mirror, "Frame", Vector2(M::frameWidth, M::cardHeight));
    frame->setAnchorMin(Vector2(0.5f, 0.5f));
    frame->setAnchorMax(Vector2(0.5f, 0.5f));
    frame->setPivot(Vector2(0.5f, 0.5f));
    frame->setLocalScale(Vector3(scale, scale, 1));
    // Unmasked: the neighbouring cards show either side of the frame, to
    // the screen's edges.
    // Drags on the frame's empty parts reach the strip.
    Engine::Image* catcher = Look::ShapeGraphic(frame, "Catcher", Look::Shape::RoundedRect(0),
                                                Engine::Color(0, 0, 0, 0), Vector2(0, 0));
    Look::Stretch(catcher->rectTransform());
    catcher->setRaycastTarget(true);

    // Made after the catcher, so the cards lie over it and get pointer events first.
    Engine::RectTransform* content = Look::Node(frame, "Slots", Vector2(0, 0));
    // Fixed to the frame's left edge and stretched to its height, with the pivot on the left: as
    // cards are added the content widens to the right and its start stays put.
    content->setAnchorMin(Vector2(0, 0));
    content->setAnchorMax(Vector2(0, 1));
    content->setPivot(Vector2(0, 0.5f));
    content->setSizeDelta(Vector2(0, 0));
    content->setAnchoredPosition(Vector2(0, 0));
    auto* row = content->sceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->setSpacing(M::cardGap);
    row->setPadding({int(M::leadingPadding), int(M::leadingPadding), 0, 0});
    // With expanding and size control off, slots keep their own size. Three cards give a width of
    // 2 * leadingPadding + 3 * cardWidth + 2 * cardGap, which the fitter applies to the content.
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    content->sceneObject()->AddComponent<Engine::ContentSizeFitter>()->setHorizontalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    carousel->carouselList = content;

    auto* strip = frame->sceneObject()->AddComponent<UICarouselScrollRect>();
    strip->setContent(content);
    strip->setMovementType(Engine::ScrollRect::MovementType::Elastic);
    // Must agree with the flip set on the "Direction" node, as CarouselReading keeps it
    // afterwards.
    strip->mirrored = mirrored;
    // Full speed at the start of a move, a quarter of it on arrival.
    strip->slowdownAnimation = Engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
    carousel->carouselScrollRect = strip;

    reading->strip = strip;

    // Built on the strip's area, outside the flipped node, so a side given here is the side seen
    // on screen. The name and icon passed in are those of a left-to-right strip, and Read replaces
    // them.
    const auto arrow = [&](bool right) {
        Look::StyledButton b = Look::MakeIconButton(area, right ? "Next" : "Previous",
                                                    right ? Look::Icon::ArrowRight : Look::Icon::ArrowLeft,
                                                    Look::ButtonKind::Secondary, language);
        // Under the strip, either side of its middle, clear of the cards.
        const float x = Look::Size::button / 2 + Look::Space::xs;
        b.rect->setAnchorMin(Vector2(0.5f, 0));
        b.rect->setAnchorMax(Vector2(0.5f, 0));
        b.rect->setPivot(Vector2(0.5f, 1));
        // The pivot is the button's top middle, so it hangs half a padding under the strip. The
        // centres lie at x and -x, which leaves twice Space::xs between two buttons of width
        // Size::button.
        b.rect->setAnchoredPosition(Vector2(right ? x : -x, -M::padding / 2));
        auto* a = b.rect->sceneObject()->AddComponent<CarouselArrow>();
        a->strip = strip;
        a->icon = b.icon;
        a->right = right;
        // Comes after right and icon are set, since Read works from both.
        a->Read(mirrored);
        // Listed so that a later language change reaches this arrow through
        // CarouselReading::Follow.
        reading->arrows.push_back(Engine::Ref<CarouselArrow>(a));
    };
    arrow(false);
    arrow(true);

    // The templates, kept inactive beside the section.
    Engine::RectTransform* slot = Look::Node(holder, "Carousel slot", Vector2(M::cardWidth, M::cardHeight));
    slot->sceneObject()->SetActive(false);
    slot->setAnchorMin(Vector2(0, 1));
    slot->setAnchorMax(Vector2(0, 1));
    carousel->carouselContainerTemplate = slot->sceneObject()->AddComponent<UICarouselContainer>();
    UICarouselIcon* card = BuildCard(holder, provider, language);
    Engine::RectTransform* boxRoot = Look::Node(holder, "Carousel deck box", DeckBoxPrefab::kSlotSize);
    // Switched off before BuildDeckIcon adds to it, for the same reason as the card's root.
    boxRoot->sceneObject()->SetActive(false);
    DeckBoxPrefab::BuildDeckIcon(*boxRoot->sceneObject(), provider, false);
    card->deckIconTemplate = boxRoot->sceneObject();
    carousel->carouselIconTemplate = card;
    return carousel;
}

}  // namespace Charadix
