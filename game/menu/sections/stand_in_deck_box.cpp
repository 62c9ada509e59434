/*
 * Provides a simple deck box and the slot that holds one. MakeTemplate builds the box's parts once
 * and stores references to them; a clone has these remapped to its own parts and is then given a
 * deck by Init. Fill writes what depends on deck and locale, while UpdateDeckState and
 * ShowNewCardsSticker switch the two badges. A tap is passed on as an event through the provider's
 * dispatcher, and the box itself does nothing more with it.
 */
#include "game/menu/sections/stand_in_deck_box.h"

#include "engine/scene/scene_object.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/content/events/game_events.h"
#include "game/content/deckassets/load_cards_from_disk_command.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/build.h"

namespace Charadix {

using Engine::Vector2;

// Takes the template's parts and settings, but not the deck, its record or the counters: a copy
// has no deck until Init.
StandInDeckBox::StandInDeckBox(const StandInDeckBox& o)
    : Engine::Behaviour(o),
      gameComponents(o.gameComponents),
      face(o.face),
      cover(o.cover),
      title(o.title),
      newBanner(o.newBanner),
      newCardsSticker(o.newCardsSticker),
      featured(o.featured) {}

StandInDeckBox& StandInDeckBox::operator=(const StandInDeckBox& o) {
    gameComponents = o.gameComponents;
    face = o.face;
    cover = o.cover;
    title = o.title;
    newBanner = o.newBanner;
    newCardsSticker = o.newCardsSticker;
    featured = o.featured;
    return *this;
}

void StandInDeckBox::RemapReferences(const Engine::CloneMap& map) {
    // gameComponents is left out on purpose of scope: the provider is handed in from outside the
    // box, so clones share the same one.
    face = map.Remap(face);
    cover = map.Remap(cover);
    title = map.Remap(title);
    newBanner = map.Remap(newBanner);
    newCardsSticker = map.Remap(newCardsSticker);
}

Engine::RectTransform* StandInDeckBox::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

void StandInDeckBox::Init(const DeckDataPtr& deck, const DeckConfigPtr& record,
                          const Engine::Localization::LocalePtr& locale, Engine::Camera*,
                          FreezableScrollRect*) {
    // Set before the two calls below, which both read deck_. The record may be null; the object
    // then keeps its name.
    deck_ = deck;
    record_ = record;
    if (record) sceneObject()->setName(record->deckId);
    Fill(locale);
    UpdateDeckState();
}

void StandInDeckBox::Fill(const Engine::Localization::LocalePtr& locale) {
    // Without a deck, the title, colour and cover stay as they are.
    if (!deck_) return;
    // A box reads its deck's cards first: the menus show a deck only while
    // it has cards in the language.
    if (!deck_->HasLoadedCards()) {
        auto cards = std::make_shared<LoadCardsFromDiskCommand>(deck_);
        if (cards->IsValid()) cards->Execute();
    }
    // The code chooses the title's data and is also set on the label, so text and language change
    // together.
    const std::string code = LanguageUtil::GetLanguageCode(locale);
    if (Look::LookText* t = title.get()) {
        const auto data = deck_->GetLocalizedData(code);
        t->SetLanguage(code);
        // Missing data and an empty title are treated alike: the deck's short id is shown, so the
        // box is not left nameless.
        t->setText(data && !data->title.empty() ? data->title : deck_->shortDeckId());
    }
    if (Engine::Image* f = face.get()) f->setColor(Look::CardColors::ForDeck(*deck_)[Look::CardState::Normal].fill);
    if (Engine::Image* c = cover.get()) {
        // Both branches set the active state, because Fill runs again on ReInit and a cover may
        // have appeared or gone since. Without one the face's colour is seen.
        if (deck_->cover) {
            deck_->cover->AttachTo(c);
            c->setPreserveAspect(true);
            c->setColor(Engine::Color::white());
            c->sceneObject()->SetActive(true);
        } else {
            c->sceneObject()->SetActive(false);
        }
    }
}

void StandInDeckBox::ShowNewCardsSticker(bool show) {
    // Recorded even if the box has no sticker object, so the field tells what was last asked for.
    stickerShown = show;
    if (Engine::SceneObject* s = newCardsSticker.get()) s->SetActive(show);
}

void StandInDeckBox::UpdateDeckState() {
    ++updateDeckStateCalls;
    // A box without a deck hides the banner.
    if (Engine::SceneObject* b = newBanner.get()) b->SetActive(deck_ && deck_->IsNew());
}

// Refreshes what Fill writes; the banner and the sticker keep their state.
void StandInDeckBox::ReInit(const Engine::Localization::LocalePtr& locale) {
    ++reInitCalls;
    Fill(locale);
}

void StandInDeckBox::OnPointerClick(Engine::PointerEventData&) {
    ComponentsProvider* provider = gameComponents.get();
    // A tap is dropped silently if there is no deck, no provider, no components or no dispatcher.
    if (!deck_ || !provider || !provider->components()) return;
    auto* dispatcher = provider->components()->TryGet<Tavrix::EventDispatcher>();
    if (!dispatcher) return;
    DeckEvent selected(DeckEvent::DECK_SELECTED, deck_);
    dispatcher->Dispatch(selected);
}

// Returns an inactive root without a parent, so placing it is up to the caller. The featured flag
// is just stored; the parts are built the same way for both values.
Engine::SceneObject* StandInDeckBox::MakeTemplate(Vector2 size, ComponentsProvider* provider,
                                                  bool featured) {
    Engine::RectTransform* root = Look::Node(nullptr, "Deck box", size);
    root->sceneObject()->SetActive(false);
    auto* box = root->sceneObject()->AddComponent<StandInDeckBox>();
    box->gameComponents = provider;
    box->featured = featured;
    // The card takes the top, the title the band under it.
    const float titleBand = Look::Type::Style(Look::TypeRole::Label).size * 2;
    Look::Surface card = Look::Card(root, "Cover", Vector2(size.x, size.y - titleBand),
                                    Look::Palette::nightRaised, Look::Radius::large,
                                    Look::Elevation::Low());
    card.rect->setAnchorMin(Vector2(0, 1));
    card.rect->setAnchorMax(Vector2(1, 1));
    card.rect->setPivot(Vector2(0.5f, 1));
    // Stretched between the side anchors, so the 0 in x means the root's full width, while y is a
    // real height as both vertical anchors are at the top.
    card.rect->setSizeDelta(Vector2(0, size.y - titleBand));
    card.rect->setAnchoredPosition(Vector2(0, 0));
    box->face = card.fill;
    Engine::RectTransform* picture = Look::Node(card.rect, "Picture", Vector2(0, 0));
    Look::Stretch(picture, Look::Space::xs);
    auto* image = picture->sceneObject()->AddComponent<Engine::Image>();
    // The picture takes no pointer hits, so it does not stand in front of what lies under it.
    image->setRaycastTarget(false);
    box->cover = image;
    Look::LookText* label =
        Look::Label(root, "Title", "", Look::TypeRole::Label, Look::Palette::snow, "en",
                    Vector2(size.x, titleBand), Look::Align::Center);
    Engine::RectTransform* t = label->rectTransform();
    t->setAnchorMin(Vector2(0, 0));
    t->setAnchorMax(Vector2(1, 0));
    t->setPivot(Vector2(0.5f, 0));
    t->setSizeDelta(Vector2(0, titleBand));
    t->setAnchoredPosition(Vector2(0, 0));
    // A long title takes two lines, or a smaller size, never more than its band.
    label->SetFitted(true, Look::Type::Style(Look::TypeRole::Fine).size);
    box->title = label;
    Look::StyledPill fresh = Look::MakePill(card.rect, "New", "New",
                                            {Look::Palette::sun, Look::Palette::ink}, "en");
    fresh.rect->setAnchorMin(Vector2(0, 1));
    fresh.rect->setAnchorMax(Vector2(0, 1));
    fresh.rect->setPivot(Vector2(0, 1));
    fresh.rect->setAnchoredPosition(Vector2(Look::Space::xs, -Look::Space::xs));
    // Both badges start hidden: this one waits for UpdateDeckState, the sticker for
    // ShowNewCardsSticker. They are made after the picture and so are drawn over it.
    fresh.rect->sceneObject()->SetActive(false);
    box->newBanner = fresh.rect->sceneObject();
    Look::StyledPill sticker = Look::MakePill(card.rect, "New cards", "+",
                                              {Look::Palette::pink, Look::Palette::snow}, "en");
    sticker.rect->setAnchorMin(Vector2(1, 1));
    sticker.rect->setAnchorMax(Vector2(1, 1));
    sticker.rect->setPivot(Vector2(1, 1));
    sticker.rect->setAnchoredPosition(Vector2(-Look::Space::xs, -Look::Space::xs));
    sticker.rect->sceneObject()->SetActive(false);
    box->newCardsSticker = sticker.rect->sceneObject();
    return root->sceneObject();
}

Engine::RectTransform* StandInDeckContainer::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

// Remembers the box, or forgets it when given null. With changeParent false that is all: the box
// keeps its parent and is not told of this slot.
void StandInDeckContainer::AssignDeck(IMenuDeckBox* box, bool changeParent) {
    box_ = box;
    if (!box || !changeParent) return;
    // Passing true keeps the box's place in the world, so changing the parent does not make it
    // jump; it is not moved to the slot here.
    if (Engine::RectTransform* r = box->rectTransform()) r->SetParent(transform(), true);
    box->setDeckContainer(this);
}

Engine::SceneObject* StandInDeckContainer::MakeTemplate(Vector2 size) {
    Engine::RectTransform* root = Look::Node(nullptr, "Deck slot", size);
    // Pivoted at the top centre, so a change of height moves the slot's foot and leaves its top in
    // place.
    root->setPivot(Vector2(0.5f, 1));
    root->sceneObject()->SetActive(false);
    root->sceneObject()->AddComponent<StandInDeckContainer>();
    return root->sceneObject();
}

}  // namespace Charadix
