/*
 * Builds in code the objects that serve as templates for the menu's sections, deck slots and deck
 * boxes. Make creates the slot and box templates first, because the deck sections keep references
 * to them. Each deck section then gets an inactive root, a body with panel, header and scrolling
 * row, and a SectionParts that ties these together; the footer needs just a root and a label.
 * Everything ends up under the holder passed in. Header and version texts start empty and are
 * filled by the sections' Init.
 */
#include "game/menu/sections/stand_in_templates.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "game/common/components_provider.h"
#include "game/menu/scroll/deck_row_fit.h"
#include "game/menu/sections/stand_in_deck_box.h"
#include "game/ui/look/build.h"

namespace Charadix {

using Engine::Vector2;
using M = StandInMetrics;

namespace {

// A template root: inactive, so nothing of it wakes while it is kept.
Engine::RectTransform* TemplateRoot(Engine::Transform* holder, const std::string& name,
                                    float height) {
    Engine::RectTransform* root = Look::Node(holder, name, Vector2(1280, height));
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    root->setPivot(Vector2(0.5f, 1));
    // Switched off before components are added, so the section component the caller adds later
    // lands on an inactive object.
    root->sceneObject()->SetActive(false);
    auto* element = root->sceneObject()->AddComponent<Engine::LayoutElement>();
    element->setPreferredHeight(height);
    // Minimum equals preferred height, so a layout short of space cannot squeeze the section.
    element->setMinHeight(height);
    return root;
}

// Carries the pieces from SectionBody to the code that wires them into a section. The pointers do
// not own anything; the objects belong to the scene.
struct Body {
    Engine::Image* background = nullptr;
    Look::LookText* header = nullptr;
    DeckScrollList* row = nullptr;
    Engine::GridLayoutGroup* grid = nullptr;
};

// The panel, its header and one masked row of cells of that size.
Body SectionBody(Engine::RectTransform* root, const std::string& language, Vector2 cell) {
    Body body;
    body.background = Look::ShapeGraphic(root, "Background", Look::Shape::RoundedRect(Look::Radius::large),
                                         Look::Palette::nightRaised, Vector2(0, 0));
    Engine::RectTransform* b = body.background->rectTransform();
    // Stretches the panel over the whole root, less the screen margin on the left and right.
    b->setAnchorMin(Vector2(0, 0));
    b->setAnchorMax(Vector2(1, 1));
    b->setOffsetMin(Vector2(Look::Space::screenMargin, 0));
    b->setOffsetMax(Vector2(-Look::Space::screenMargin, 0));
    // Drags and wheel turns on the panel's empty parts reach the menu.
    body.background->setRaycastTarget(true);

    body.header = Look::Label(root, "Header", "", Look::TypeRole::Heading, Look::Palette::snow,
                              language, Vector2(0, M::headerHeight), Look::Align::Start);
    Engine::RectTransform* h = body.header->rectTransform();
    h->setAnchorMin(Vector2(0, 1));
    h->setAnchorMax(Vector2(1, 1));
    h->setPivot(Vector2(0.5f, 1));
    // Offsets count from the top edge, downwards being negative. Were padding 20 and headerHeight
    // 40, the header would run from 20 to 60 below the top and so be 40 high.
    h->setOffsetMin(Vector2(Look::Space::screenMargin + M::padding, -M::padding - M::headerHeight));
    h->setOffsetMax(Vector2(-Look::Space::screenMargin - M::padding, -M::padding));

    Engine::RectTransform* row = Look::Node(root, "Row", Vector2(0, 0));
    // The row stands on the bottom edge while the header hangs from the top. They do not push each
    // other apart, so the root's height must hold both, with their padding.
    row->setAnchorMin(Vector2(0, 0));
    row->setAnchorMax(Vector2(1, 0));
    row->setPivot(Vector2(0.5f, 0));
    row->setOffsetMin(Vector2(Look::Space::screenMargin, M::padding));
    row->setOffsetMax(Vector2(-Look::Space::screenMargin, M::padding + cell.y));
    // Clips the boxes that are scrolled past the row's ends.
    row->sceneObject()->AddComponent<Engine::RectMask2D>();
    Engine::RectTransform* content = Look::Node(row, "Slots", Vector2(0, 0));
    content->setAnchorMin(Vector2(0, 0));
    content->setAnchorMax(Vector2(0, 1));
    content->setPivot(Vector2(0.5f, 0.5f));
    // With these anchors a zero size means the full height of the row and no width of its own; the
    // width comes from the fitter below.
    content->setSizeDelta(Vector2(0, 0));
    body.grid = content->sceneObject()->AddComponent<Engine::GridLayoutGroup>();
    body.grid->setCellSize(cell);
    body.grid->setSpacing(Vector2(M::slotGap, 0));
    // Held to one row, so additional slots extend the content sideways and make it scroll.
    body.grid->setConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
    body.grid->setConstraintCount(1);
    body.grid->setPadding({int(M::padding), int(M::padding), 0, 0});
    // Sizes the content to its slots. Three cells 200 wide with gaps of 10 and padding of 16 would
    // make 16 + 600 + 20 + 16 = 652.
    content->sceneObject()->AddComponent<Engine::ContentSizeFitter>()->setHorizontalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* fit = row->sceneObject()->AddComponent<DeckRowFit>();
    fit->content = content;
    fit->minimum = content->sceneObject()->AddComponent<Engine::LayoutElement>();
    auto* scroll = row->sceneObject()->AddComponent<FreezableScrollRect>();
    scroll->setContent(content);
    scroll->gridLayoutGroup = body.grid;
    scroll->setMovementType(Engine::ScrollRect::MovementType::Elastic);
    // The sections reach the row through this component: new slots are created under container,
    // and scroll is passed to each box they initialise.
    body.row = row->sceneObject()->AddComponent<DeckScrollList>();
    body.row->scroll = scroll;
    body.row->container = content;
    return body;
}

// scrollController stays empty here; the sections test it before use, so their calls to it are
// skipped unless it is set elsewhere.
SectionParts Parts(const Body& body, ComponentsProvider* provider, Engine::SceneObject* slot,
                   Engine::SceneObject* box) {
    SectionParts parts;
    parts.gameComponents = provider;
    parts.row = body.row;
    parts.deckContainerTemplate = slot;
    parts.deckIconTemplate = box;
    return parts;
}

}  // namespace

StandInTemplates StandInTemplates::Make(Engine::Transform* holder, ComponentsProvider* provider,
                                        const std::string& language) {
    StandInTemplates t;
    const Vector2 cell(M::slotWidth, M::slotHeight);
    t.deckSlot = StandInDeckContainer::MakeTemplate(cell);
    t.deckBox = StandInDeckBox::MakeTemplate(cell, provider, false);
    t.featuredDeckBox = StandInDeckBox::MakeTemplate(cell, provider, true);
    // Passing false keeps the local position and scale instead of adjusting them to hold the place
    // in the world.
    for (Engine::SceneObject* o : {t.deckSlot, t.deckBox, t.featuredDeckBox})
        o->transform()->SetParent(holder, false);

    {
        Engine::RectTransform* root = TemplateRoot(holder, "My decks section", M::sectionHeight);
        Body body = SectionBody(root, language, cell);
        t.myDecks = root->sceneObject()->AddComponent<MyDecksSection>();
        t.myDecks->parts = Parts(body, provider, t.deckSlot, t.deckBox);
        t.myDecks->background = body.background;
        t.myDecks->header = body.header;
        Engine::Image* separator =
            Look::ShapeGraphic(root, "Top separator", Look::Shape::RoundedRect(2), Look::Palette::nightLine,
                               Vector2(0, 4));
        Engine::RectTransform* s = separator->rectTransform();
        s->setAnchorMin(Vector2(0, 1));
        s->setAnchorMax(Vector2(1, 1));
        s->setOffsetMin(Vector2(Look::Space::screenMargin, -4));
        s->setOffsetMax(Vector2(-Look::Space::screenMargin, 0));
        // Stays off until MyDecksSection::OnLoaded finds a separator picture on the item.
        separator->setEnabled(false);
        t.myDecks->topSeparatorImage = separator;
    }
    // Serves both kinds of deck row, which differ in the box template. It reads t.deckSlot by
    // reference, so the slot template must exist before it is called.
    const auto rowSection = [&](DeckRowSection* section, Body body, Engine::SceneObject* box) {
        section->parts = Parts(body, provider, t.deckSlot, box);
        section->background = body.background;
        section->header = body.header;
    };
    {
        Engine::RectTransform* root = TemplateRoot(holder, "Deck section", M::sectionHeight);
        t.deckGrid = root->sceneObject()->AddComponent<DecksSection>();
        rowSection(t.deckGrid, SectionBody(root, language, cell), t.deckBox);
    }
    {
        Engine::RectTransform* root = TemplateRoot(holder, "Featured section", M::sectionHeight);
        t.featured = root->sceneObject()->AddComponent<FeaturedDecksSection>();
        // Takes the box template made with the featured flag set; the slot template is the one the
        // other sections use.
        rowSection(t.featured, SectionBody(root, language, cell), t.featuredDeckBox);
    }
    {
        Engine::RectTransform* root = TemplateRoot(holder, "Footer", M::footerHeight);
        t.footer = root->sceneObject()->AddComponent<FooterSection>();
        Look::LookText* version = Look::Label(root, "Version", "", Look::TypeRole::Fine,
                                              Look::Palette::snowMuted, language,
                                              Vector2(1200, M::footerHeight / 2), Look::Align::Center);
        t.footer->version = version;
    }
    return t;
}

}  // namespace Charadix
