/*
 * Shows a strip of cards for the active entries of the carousel configuration. Init throws away
 * the cards of an earlier run, builds new ones and queues a download for entries that have no
 * picture yet. When a download succeeds, OnAssets finds the cards of that entry and ShowPicture
 * puts the image on them. Cards, queue and collection are run-time state, which a copy does not
 * take over, so a clone is empty until its own Init.
 */
#include "game/menu/sections/stand_in_carousel.h"

#include "engine/scene/scene_object.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/assets/config_asset_commands.h"
#include "game/content/locale/language_util.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/sections/my_decks_section.h"
#include "game/ui/look/build.h"
#include "game/ui/look/type.h"

namespace Charadix {

using Engine::Vector2;

// Copies what the template sets up. The queue is held by a unique_ptr and cannot be copied, and
// the cards belong to the source's own strip.
UICarouselManager::UICarouselManager(const UICarouselManager& o)
    : UISection(o),
      carouselScrollRect(o.carouselScrollRect),
      carouselList(o.carouselList),
      cardSize(o.cardSize) {}

UICarouselManager& UICarouselManager::operator=(const UICarouselManager& o) {
    UISection::operator=(o);
    carouselScrollRect = o.carouselScrollRect;
    carouselList = o.carouselList;
    cardSize = o.cardSize;
    return *this;
}

void UICarouselManager::RemapReferences(const Engine::CloneMap& map) {
    // After cloning, the references still point into the source. The base class maps its own
    // first, then the strip's two are turned to the clone's objects.
    UISection::RemapReferences(map);
    carouselScrollRect = map.Remap(carouselScrollRect);
    carouselList = map.Remap(carouselList);
}

void UICarouselManager::Init(GameData* data, Engine::Camera*, ComponentsProvider* provider,
                             UIMainMenuManagerScrollRect* visibility,
                             std::shared_ptr<ContentItemsConfigItem> item) {
    UISection::Init(provider);
    gameData = data;
    configItem = std::move(item);
    visibilityController = visibility;
    if (Engine::Text* h = header.get()) h->setText("This week");
    // Drops the old queue's work before the queue itself is replaced, so a repeated Init does not
    // go on with downloads for cards about to be destroyed.
    if (downloads_) downloads_->Clear();
    downloads_ = std::make_unique<Tavrix::ParallelCommandQueue>(4);
    downloads_->onCommandSuccess.Add({this, &UICarouselManager::OnAssets});
    // The picture is a direct child of its card's rect, so destroying the parent takes the scrim
    // and title along.
    for (const Card& card : cards_)
        if (Engine::Image* p = card.picture.get())
            if (Engine::Transform* t = p->transform()->parent()) Engine::Object::Destroy(t->sceneObject());
    cards_.clear();
    collection_.clear();
    CarouselConfig* config = gameData ? gameData->carouselConfig.get() : nullptr;
    Engine::RectTransform* list = carouselList.get();
    // By now the old cards and collection are gone, so without a configuration or a strip the
    // carousel is left empty.
    if (!config || !list) return;
    const auto active = config->GetActiveDetails(std::string_view{});
    const std::string code = LanguageUtil::GetLanguageCode(gameData->locale);
    // No result counts as an empty list. The conditional yields a temporary vector, which the loop
    // keeps alive until it ends.
    for (const auto& entry : active ? *active : std::vector<std::shared_ptr<CarouselConfigItem>>{}) {
        if (!entry) continue;
        Look::Surface surface = Look::Card(list, entry->name(), cardSize, Look::Palette::nightRaised,
                                           Look::Radius::large, Look::Elevation::Raised());
        Engine::RectTransform* picture = Look::Node(surface.rect, "Picture", Vector2(0, 0));
        Look::Stretch(picture, Look::Space::xs);
        auto* image = picture->sceneObject()->AddComponent<Engine::Image>();
        image->setRaycastTarget(false);
        // Off until ShowPicture has something to show; until then the card's own fill is seen.
        image->setEnabled(false);
        // The title reads on a darkened band over the picture's lower half.
        Engine::Image* scrim = Look::ShapeGraphic(
            surface.rect, "Scrim",
            Look::Shape::Gradient(Look::GradientKind::Vertical,
                                  Engine::Color(Look::Palette::night.r, Look::Palette::night.g,
                                                Look::Palette::night.b, 0),
                                  Engine::Color(Look::Palette::night.r, Look::Palette::night.g,
                                                Look::Palette::night.b, 0.85f),
                                  Vector2(64, cardSize.y / 2)),
            Engine::Color::white(), Vector2(0, 0));
        Engine::RectTransform* band = scrim->rectTransform();
        band->setAnchorMin(Vector2(0, 0));
        // With the default card height of 240 the band reaches 132 up from the foot, before the
        // small inset.
        band->setAnchorMax(Vector2(1, 0.55f));
        band->setOffsetMin(Vector2(Look::Space::xs, Look::Space::xs));
        band->setOffsetMax(Vector2(-Look::Space::xs, 0));
        Look::LookText* title = Look::Label(surface.rect, "Title", CardTitle(*entry), Look::TypeRole::Heading,
                                            Look::Palette::snow, code,
                                            Vector2(cardSize.x - 2 * Look::Space::l, Look::Type::Style(Look::TypeRole::Heading).size * 1.4f),
                                            Look::Align::Start);
        // The box is a single line high, so a long title shrinks, down to the Caption size.
        title->SetFitted(true, Look::Type::Style(Look::TypeRole::Caption).size);
        Engine::RectTransform* t = title->rectTransform();
        t->setAnchorMin(Vector2(0.5f, 0));
        t->setAnchorMax(Vector2(0.5f, 0));
        t->setPivot(Vector2(0.5f, 0));
        t->setAnchoredPosition(Vector2(0, Look::Space::m));
        // Stored before the picture is dealt with: both ShowPicture here and OnAssets later work
        // from this record.
        cards_.push_back({entry, image});
        if (entry->backgroundImage())
            ShowPicture(cards_.back());
        else
            downloads_->PushCommand(std::make_shared<DownloadCarouselAssetsCommand>(
                GameStatics::CAROUSEL_ASSETS_URL(), entry, gameData));
    }
    // The index is asked first, so GetActiveDetails is called for this section only if it is
    // listed. Otherwise collection_ stays empty.
    if (auto mine = config->index && config->index->find("my-collection") != config->index->end()
                        ? config->GetActiveDetails("my-collection")
                        : nullptr)
        collection_ = *mine;
    // Started last, when cards_ is complete, so a download that finishes at once still finds its
    // card.
    downloads_->StartProcessing();
}

// A deck falls back to its content id when there is no game data, no such deck or no title.
// Bundles and special events use the category's title, and other types get no text.
std::string UICarouselManager::CardTitle(const CarouselConfigItem& item) const {
    switch (item.contentType()) {
        case CarouselContentType::DECK:
            if (gameData)
                if (auto deck = gameData->GetDeckDataShortId(item.contentID()))
                    if (auto title = deck->GetTitle()) return *title;
            return item.contentID();
        case CarouselContentType::BUNDLE:
        case CarouselContentType::SPECIAL_EVENT:
            return CategoryTitle(item.contentID());
        default:
            return "";
    }
}

void UICarouselManager::ShowPicture(const Card& card) {
    Engine::Image* image = card.picture.get();
    if (!image || !card.item || !card.item->backgroundImage()) return;
    card.item->backgroundImage()->AttachTo(image);
    // White leaves the picture's own colours untinted.
    image->setColor(Engine::Color::white());
    image->setEnabled(true);
}

void UICarouselManager::OnAssets(Tavrix::BaseCommand& command) {
    auto* done = dynamic_cast<DownloadCarouselAssetsCommand*>(&command);
    if (!done) return;
    // Matches by the entry's shared pointer and does not stop at the first hit. If the entry still
    // has no image, ShowPicture returns and the picture stays off.
    for (const Card& card : cards_)
        if (card.item == done->details) ShowPicture(card);
}

// One invalid entry is enough for false. Null entries are passed over, and an empty collection
// gives true.
bool UICarouselManager::HasValidItems() {
    for (const auto& item : collection_)
        if (item && !item->IsValid()) return false;
    return true;
}

// Depends on the configuration item alone, not on the cards; before Init there is none, so the
// answer is false.
bool UICarouselManager::IsValid() {
    return configItem && configItem->IsTimeValid();
}

void UICarouselManager::OnDestroy() {
    // The queue is null if Init never ran. Unsubscribing and clearing keep a late download from
    // calling into a destroyed carousel.
    if (downloads_) {
        downloads_->onCommandSuccess.Remove({this, &UICarouselManager::OnAssets});
        downloads_->Clear();
    }
}

}  // namespace Charadix
