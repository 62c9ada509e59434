/*
 * Passes the round's card calls on to a UICard of its own, each doing nothing once that card is
 * gone. What the view adds is the fitting: it scales and places its band within the parent's rect,
 * which stands for the video's picture, and checks each LateUpdate whether that rect has changed
 * size.
 */
#include "game/round/screens/recording_card_view.h"

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/content/decks/deck_data.h"
#include "game/round/screens/round_screen.h"
#include "game/ui/look/build.h"

namespace Charadix {

using Engine::Vector2;
using Engine::Vector3;

namespace {

Engine::RectTransform* RectOf(const Engine::Component* c) {
    return c ? Engine::ComponentCast<Engine::RectTransform>(c->transform()) : nullptr;
}

}  // namespace

void RecordingCardView::OverrideColors(const std::optional<ColorWrapper>& normal,
                                       const std::optional<ColorWrapper>& correct,
                                       const std::optional<ColorWrapper>& pass,
                                       const std::optional<ColorWrapper>& timesUp) {
    if (UICard* c = card.get()) c->OverrideColors(normal, correct, pass, timesUp);
}

void RecordingCardView::SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (UICard* c = card.get()) c->SetGameOverlay(texture);
}

// The card's four present colour overrides are handed back unchanged, so that adding the deck's
// text colour does not drop them. Without a deck or its text attributes the colours are left
// alone.
void RecordingCardView::SetFont(Engine::Font* font, const DeckData* deck) {
    UICard* c = card.get();
    if (!c) return;
    // The deck's text colour comes with its text attributes, as on the
    // round screen's cards.
    if (deck && deck->cardTextAttributes)
        c->OverrideColors(c->overrideNormalColor, c->overrideCorrectColor, c->overridePassColor,
                          c->overrideTimesUpColor, deck->cardTextAttributes->foregroundColor);
    c->SetFont(font, deck);
}

void RecordingCardView::SetDefaultFont() {
    if (UICard* c = card.get()) c->SetDefaultFont();
}

void RecordingCardView::SetText(const std::string& text) {
    if (UICard* c = card.get()) c->SetText(text);
}

void RecordingCardView::AnimateText() {
    if (UICard* c = card.get()) c->AnimateText();
}

void RecordingCardView::SetTime(float time) {
    if (UICard* c = card.get()) c->SetTime(time);
}

void RecordingCardView::HideTime() {
    if (UICard* c = card.get()) c->HideTime();
}

void RecordingCardView::SetNormal() {
    if (UICard* c = card.get()) c->SetNormal();
}

void RecordingCardView::SetCorrect() {
    if (UICard* c = card.get()) c->SetCorrect();
}

void RecordingCardView::SetPassed() {
    if (UICard* c = card.get()) c->SetPassed();
}

void RecordingCardView::SetTimesUp() {
    if (UICard* c = card.get()) c->SetTimesUp();
}

void RecordingCardView::SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (UICard* c = card.get()) c->SetInstruction(texture);
}

// An action may keep state between calls. The word-shrink one multiplies a shared scale each time
// it runs: with a factor of 0.9 it sets 1, then 0.9, then 0.81, whichever card it is given.
void RecordingCardView::Decorate(const GameplayManager::CardDecorator::Action& decorator) {
    if (UICard* c = card.get())
        if (decorator) decorator(*c);
}

void RecordingCardView::SetShown(bool shown) {
    UICard* c = card.get();
    if (!c) return;
    Engine::SceneObject* object = c->sceneObject();
    if (object->activeSelf() == shown) return;
    // Fitted before it is switched on, so the card does not appear at an old size if the video's
    // rect changed since the last LateUpdate.
    if (shown) Fit();
    object->SetActive(shown);
    // The word, never the restart card's prompt.
    if (shown) c->ForceRestartDragMode(true);
}

void RecordingCardView::LateUpdate() {
    Fit();
}

void RecordingCardView::Fit() {
    Engine::RectTransform* self = RectOf(this);
    Engine::RectTransform* video =
        self ? Engine::ComponentCast<Engine::RectTransform>(self->parent()) : nullptr;
    if (!video) return;
    const Vector2 size = video->rect().size();
    // A rect without a size yet is not remembered, so a later LateUpdate tries again; an unchanged
    // size costs only this comparison.
    if (size == fittedTo_.value() || size.x <= 0 || size.y <= 0) return;
    fittedTo_ = size;
    // The band's height, narrowed when the video is too narrow for it.
    const float scale = std::min(size.y * kHeightShare / kDesignSize.y, size.x / kDesignSize.x);
    // One factor for both axes keeps the card's proportions. Say the design were 1000 by 300 and
    // the height share 0.25: a video of 600 by 1200 would allow 1 by height but 0.6 by width, and
    // 0.6 is taken.
    self->setLocalScale(Vector3(scale, scale, 1));
    const float edge = size.y * kEdgeShare;
    // Relies on the anchors and pivot BuildRecordingCard sets on the same edge: a positive offset
    // lifts the band off the bottom, a negative one lowers it from the top.
    self->setAnchoredPosition(Vector2(0, atTop ? -edge : edge));
}

IRecordingCard* BuildRecordingCard(Engine::Transform* parent, bool photoPrint) {
    Engine::RectTransform* band =
        Look::Node(parent, photoPrint ? "PhotoPrintCardCopy" : "CardCopy", RecordingCardView::kDesignSize);
    // 1 is the parent's top edge, 0 its bottom; the band is centred across it.
    const float side = photoPrint ? 1.0f : 0.0f;
    band->setAnchorMin(Vector2(0.5f, side));
    band->setAnchorMax(Vector2(0.5f, side));
    band->setPivot(Vector2(0.5f, side));
    auto* view = band->sceneObject()->AddComponent<RecordingCardView>();
    // Must be set before Fit: the size is remembered there, so a later change of side would not
    // move the band until the video's size changed.
    view->atTop = photoPrint;
    view->card = BuildCard(band, "Card");
    view->Fit();
    return view;
}

}  // namespace Charadix
