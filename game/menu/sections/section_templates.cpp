/*
 * Builds the inactive templates the menu's sections are made from, and hands them back as one set
 * of pointers. Make first builds the deck slot and the two deck boxes, because the row sections
 * store pointers to them. The section makers then share three steps: a root of fixed height, a
 * panel with a header, and masked rows that scroll sideways. Positions are measured from the
 * panel's edges with SectionMetrics, so the heights there and the offsets here have to change
 * together. Siblings are drawn in the order they are created, so backgrounds come before what lies
 * on them.
 */
#include "game/menu/sections/section_templates.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "game/common/components_provider.h"
#include "game/menu/panels/panel_texts.h"
#include "game/menu/panels/reading_side.h"
#include "game/menu/scroll/deck_row_fit.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"

namespace Charadix {

using Engine::Vector2;
using M = SectionMetrics;

namespace {

// A template root: inactive, so nothing of it wakes while it is kept.
Engine::RectTransform* TemplateRoot(Engine::Transform* holder, const std::string& name, float height,
                                    Engine::LayoutElement** element = nullptr) {
    Engine::RectTransform* root = Look::Node(holder, name, Vector2(1280, height));
    root->setPivot(Vector2(0.5f, 1));
    // Switched off before the components and children are added, so that they are added to an
    // object that is already inactive.
    root->sceneObject()->SetActive(false);
    auto* e = root->sceneObject()->AddComponent<Engine::LayoutElement>();
    // Minimum and preferred height are equal, so a layout group short of room does not squeeze the
    // section below the height its rows were placed for.
    e->setPreferredHeight(height);
    e->setMinHeight(height);
    // My Decks asks for the element, as its section keeps it beside the collapsed height; the
    // other callers leave the argument out.
    if (element) *element = e;
    return root;
}

// A bare root for the DeckBoxPrefab builders, without the size and layout element TemplateRoot
// gives. It is inactive before a builder adds anything to it.
Engine::SceneObject* InactiveRoot(Engine::Transform* holder, const std::string& name) {
    Engine::SceneObject* root = Engine::SceneObject::Create(name);
    root->AddComponent<Engine::RectTransform>();
    root->transform()->SetParent(holder, false);
    root->SetActive(false);
    return root;
}

// The two parts of a panel that the section makers store in their section's fields.
struct Body {
    Engine::Image* background = nullptr;
    Look::LookText* header = nullptr;
};

bool RightToLeft(const std::string& language) { return Look::Fonts::IsRightToLeft(language); }

// The panel and its header.
Body Panel(Engine::RectTransform* root, const std::string& language) {
    Body body;
    // Created first, so that it lies behind everything else under the root.
    body.background = Look::ShapeGraphic(root, "Background", Look::Shape::RoundedRect(Look::Radius::large),
                                         Look::Palette::nightRaised, Vector2(0, 0));
    Engine::RectTransform* b = body.background->rectTransform();
    // Anchored to all four edges with an inset at the sides, so the panel follows the root when
    // its height changes.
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
    // Pivoted where the text starts: a change of width moves its far end only.
    h->setPivot(Vector2(RightToLeft(language) ? 1.0f : 0.0f, 1));
    // Both vertical anchors are at the top, so the offsets set the height: from 32 to 128 below
    // the root's top edge, which is the 96 of headerHeight.
    h->setOffsetMin(Vector2(Look::Space::screenMargin + M::padding, -M::padding - M::headerHeight));
    h->setOffsetMax(Vector2(-Look::Space::screenMargin - M::padding, -M::padding));
    FollowReading(body.header, language);
    return body;
}

// The handles to one built row: the list and the grid go into the section, the rect is for the
// caller to place.
struct Row {
    DeckScrollList* list = nullptr;
    Engine::GridLayoutGroup* grid = nullptr;
    Engine::RectTransform* rect = nullptr;
};

// One masked row of cells of that size, scrolling sideways; in a
// right-to-left language its first deck is on the right.
Row MakeRow(Engine::Transform* parent, const std::string& name, Vector2 cell, bool rightToLeft) {
    Row made;
    Engine::RectTransform* row = Look::Node(parent, name, Vector2(0, cell.y));
    made.rect = row;
    row->sceneObject()->AddComponent<Engine::RectMask2D>();
    Engine::RectTransform* content = Look::Node(row, "Slots", Vector2(0, 0));
    // Pinned to the row's left edge and as high as the row. The width starts at zero and comes
    // from the ContentSizeFitter below, which follows the grid's preferred width.
    content->setAnchorMin(Vector2(0, 0));
    content->setAnchorMax(Vector2(0, 1));
    content->setPivot(Vector2(0.5f, 0.5f));
    content->setSizeDelta(Vector2(0, 0));
    made.grid = content->sceneObject()->AddComponent<Engine::GridLayoutGroup>();
    made.grid->setCellSize(cell);
    made.grid->setSpacing(Vector2(M::slotGap, M::rowGap));
    // With the row count fixed at one, further decks add columns and the content grows sideways
    // instead of wrapping.
    made.grid->setConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
    made.grid->setConstraintCount(1);
    made.grid->setPadding({int(M::padding), int(M::padding), 0, 0});
    // The corner makes the first deck the rightmost one, and the alignment keeps a row with few
    // decks at the right as well.
    if (rightToLeft) {
        made.grid->setStartCorner(Engine::GridLayoutGroup::Corner::UpperRight);
        made.grid->setChildAlignment(Engine::TextAnchor::UpperRight);
    }
    // Only the direction is known here, not the language, so one language of that direction is
    // passed and the flag is then set from the argument itself.
    FollowReading(made.grid, rightToLeft ? "ar" : "en", false)->rightToLeft = rightToLeft;
    content->sceneObject()->AddComponent<Engine::ContentSizeFitter>()->setHorizontalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    // The fitter component needs both the content and a LayoutElement on that content; the element
    // is added here for its use.
    auto* fit = row->sceneObject()->AddComponent<DeckRowFit>();
    fit->content = content;
    fit->minimum = content->sceneObject()->AddComponent<Engine::LayoutElement>();
    auto* scroll = row->sceneObject()->AddComponent<FreezableScrollRect>();
    scroll->setContent(content);
    scroll->gridLayoutGroup = made.grid;
    scroll->setMovementType(Engine::ScrollRect::MovementType::Elastic);
    made.list = row->sceneObject()->AddComponent<DeckScrollList>();
    made.list->scroll = scroll;
    made.list->container = content;
    return made;
}

// A row across the panel, `bottom` above the panel's foot.
void PlaceRow(Engine::RectTransform* row, float bottom, float height) {
    // Both vertical anchors are at the foot, so the two y offsets are the row's lower and upper
    // edge, and their difference is its height.
    row->setAnchorMin(Vector2(0, 0));
    row->setAnchorMax(Vector2(1, 0));
    row->setPivot(Vector2(0.5f, 0));
    row->setOffsetMin(Vector2(Look::Space::screenMargin, bottom));
    row->setOffsetMax(Vector2(-Look::Space::screenMargin, bottom + height));
}

// Builds the one section that opens and closes. The parts for both states are made here and stored
// in the section; the tiles and the separator start disabled, matching a toggle that starts off.
void MakeMyDecks(SectionTemplates& t, Engine::Transform* holder, ComponentsProvider* provider,
                 const std::string& language) {
    Engine::LayoutElement* element = nullptr;
    Engine::RectTransform* root = TemplateRoot(holder, "My decks section", M::sectionHeight, &element);
    Body body = Panel(root, language);
    auto* section = root->sceneObject()->AddComponent<MyDecksSection>();
    section->background = body.background;
    section->header = body.header;
    section->gameComponents = provider;
    // The section gets its own layout element together with the height it has when collapsed, the
    // same one the root was just built with.
    section->sectionLayout = element;
    section->collapsedHeight = M::sectionHeight;

    // A band across the panel's top, under the header.
    Engine::Image* top = Look::ShapeGraphic(root, "Top background", Look::Shape::RoundedRect(Look::Radius::large),
                                            Engine::Color(1, 1, 1, 0.04f), Vector2(0, M::headerHeight + M::padding));
    Engine::RectTransform* tr = top->rectTransform();
    tr->setAnchorMin(Vector2(0, 1));
    tr->setAnchorMax(Vector2(1, 1));
    tr->setPivot(Vector2(0.5f, 1));
    tr->setOffsetMin(Vector2(Look::Space::screenMargin, -M::headerHeight - M::padding));
    tr->setOffsetMax(Vector2(-Look::Space::screenMargin, 0));
    section->topBackground = top;
    // Background is child 0 and the header child 1. Moving the band to 1 pushes the header to 2,
    // so the band lies over the panel but under the header's text.
    top->transform()->SetSiblingIndex(1);

    // Behind the grid while expanded.
    auto* tilesObject = Look::Node(root, "Tiled background", Vector2(0, 0));
    tilesObject->setAnchorMin(Vector2(0, 0));
    tilesObject->setAnchorMax(Vector2(1, 1));
    tilesObject->setOffsetMin(Vector2(Look::Space::screenMargin, 0));
    tilesObject->setOffsetMax(Vector2(-Look::Space::screenMargin, -M::headerHeight - M::padding));
    auto* tiles = tilesObject->sceneObject()->AddComponent<Engine::RawImage>();
    tiles->setColor(Engine::Color(0, 0, 0, 0.18f));
    tiles->setEnabled(false);
    section->tiledBackground = tiles;

    // The header's decoration while collapsed: a short bar under its start.
    Engine::Image* mark = Look::ShapeGraphic(root, "Header image", Look::Shape::RoundedRect(3),
                                             Look::Palette::sun, Vector2(64, 6));
    Engine::RectTransform* mr = mark->rectTransform();
    // One number serves as anchor and pivot: 0 puts the bar at the left edge, 1 at the right. The
    // offset's sign turns with it, so the bar is moved inwards in both cases.
    const float start = RightToLeft(language) ? 1.0f : 0.0f;
    mr->setAnchorMin(Vector2(start, 1));
    mr->setAnchorMax(Vector2(start, 1));
    mr->setPivot(Vector2(start, 1));
    // The y comes to -32 - 96 + 10 = -118. With the pivot at the top and a height of 6, the bar
    // covers 118 to 124 below the root's top, just inside the header's lower edge at 128.
    mr->setAnchoredPosition(Vector2((start == 0 ? 1 : -1) * (Look::Space::screenMargin + M::padding),
                                    -M::padding - M::headerHeight + 10));
    section->headerImage = mark;
    FollowReading(mark, language);

    const bool rtl = RightToLeft(language);
    Row row = MakeRow(root, "Row", Vector2(M::slotWidth, M::slotHeight), rtl);
    // Stretched to the root instead of placed by PlaceRow, so the row grows when the section does.
    // At the collapsed height of slotHeight + 160, taking off 32 below and 128 above leaves
    // exactly slotHeight.
    row.rect->setAnchorMin(Vector2(0, 0));
    row.rect->setAnchorMax(Vector2(1, 1));
    row.rect->setPivot(Vector2(0.5f, 0.5f));
    row.rect->setOffsetMin(Vector2(Look::Space::screenMargin, M::padding));
    row.rect->setOffsetMax(Vector2(-Look::Space::screenMargin, -M::padding - M::headerHeight));
    section->deckScrollList = row.list;
    section->decksGrid = row.grid;

    // "Show all": a pill at the header's far end, leaving the header room.
    Look::StyledButton toggleLook = Look::MakeButton(root, "Extend", "Show all", Look::ButtonKind::Secondary,
                                                     language, Look::Icon::ArrowDown);
    Engine::RectTransform* tg = toggleLook.rect;
    // The opposite of the header's start: right in a left-to-right language, left otherwise. The
    // pivot is halfway up, and y is -32 - 48 = -80, the middle of the header's 32 to 128.
    const float end = rtl ? 0.0f : 1.0f;
    tg->setAnchorMin(Vector2(end, 1));
    tg->setAnchorMax(Vector2(end, 1));
    tg->setPivot(Vector2(end, 0.5f));
    tg->setAnchoredPosition(Vector2((rtl ? 1 : -1) * (Look::Space::screenMargin + M::padding),
                                    -M::padding - M::headerHeight / 2));
    // MakeButton supplies the pill with a button on it, and a toggle takes the button's place on
    // the same object. Removal is immediate, so the two are not there together; toggleLook.button
    // must not be used from here on.
    Engine::Object::DestroyImmediate(toggleLook.button);
    auto* toggle = tg->sceneObject()->AddComponent<Engine::Toggle>();
    // Sets the starting state without calling change listeners.
    toggle->SetIsOnWithoutNotify(false);
    toggle->setTargetGraphic(toggleLook.face);
    // The look component was made for the button that is now gone, so it has to be pointed at the
    // toggle.
    if (auto* look = tg->sceneObject()->GetComponent<Look::ButtonLook>()) look->target = toggle;
    section->extendToggle = toggle;
    FollowReading(tg, language);
    if (toggleLook.label) toggleLook.label->sceneObject()->AddComponent<PanelText>()->key = PanelTextKey::ShowAll;
    // The header stops short of the toggle while it is offered.
    body.header->rectTransform()->setSizeDelta(
        Vector2(body.header->rectTransform()->sizeDelta().x - 280, M::headerHeight));

    Engine::Image* separator = Look::ShapeGraphic(root, "Top separator", Look::Shape::RoundedRect(2),
                                                  Look::Palette::nightLine, Vector2(0, 4));
    Engine::RectTransform* s = separator->rectTransform();
    s->setAnchorMin(Vector2(0, 1));
    s->setAnchorMax(Vector2(1, 1));
    s->setOffsetMin(Vector2(Look::Space::screenMargin, -4));
    s->setOffsetMax(Vector2(-Look::Space::screenMargin, 0));
    // Hidden in the collapsed state; the section holds the pointer to switch it on.
    separator->setEnabled(false);
    section->topSeparatorImage = separator;
    t.myDecks = section;
}

// Shared maker for the sections whose decks come in a fixed number of rows. A Section type has to
// offer the members assigned below, including scrollController: the test for a single row is made
// at run time, so that line is compiled for the three-row type too.
template <class Section>
Section* MakeRowSection(Engine::Transform* holder, const std::string& name, int rows,
                        Engine::SceneObject* slot, Engine::SceneObject* box, const std::string& language) {
    // The two heights fit one row and three rows, so a different count needs a height of its own
    // in SectionMetrics.
    const float height = rows == 1 ? M::sectionHeight : M::gridHeight;
    Engine::RectTransform* root = TemplateRoot(holder, name, height);
    Body body = Panel(root, language);
    auto* section = root->sceneObject()->AddComponent<Section>();
    section->background = body.background;
    section->header = body.header;
    // Pointers to the shared templates, which therefore must exist before this is called.
    section->deckContainerTemplate = slot;
    section->deckIconTemplate = box;
    Engine::RectTransform* list = Look::Node(root, "Deck list", Vector2(0, 0));
    list->setAnchorMin(Vector2(0, 0));
    list->setAnchorMax(Vector2(1, 1));
    list->setOffsetMin(Vector2(0, 0));
    list->setOffsetMax(Vector2(0, 0));
    section->deckListContainer = list;
    for (int i = 0; i < rows; ++i) {
        Row row = MakeRow(list, "Row " + std::to_string(i), Vector2(M::slotWidth, M::slotHeight),
                          RightToLeft(language));
        // Row 0 is the top one. With three rows its foot is at 32 + 2 * (slotHeight + 32) = 2 *
        // slotHeight + 96, and its top at 3 * slotHeight + 96. That leaves 128 of gridHeight above
        // it, the header and its padding. The last row's foot is at 32.
        const float bottom = M::padding + float(rows - 1 - i) * (M::slotHeight + M::rowGap);
        PlaceRow(row.rect, bottom, M::slotHeight);
        section->listOfDeckScrollList.emplace_back(row.list);
        // The controller goes on the grid's object, and just for a single row; with three rows the
        // section's field keeps its default.
        if (i == 0 && rows == 1) {
            auto* controller = row.grid->sceneObject()->AddComponent<UIOnScrollController>();
            section->scrollController = controller;
        }
    }
    section->audioSource = root->sceneObject()->AddComponent<Engine::AudioSource>();
    section->audioSource->setPlayOnAwake(false);
    return section;
}

}  // namespace

SectionTemplates SectionTemplates::Make(Engine::Transform* holder, ComponentsProvider* provider,
                                        const std::string& language) {
    SectionTemplates t;
    // The slot and boxes come first, as the calls to MakeRowSection below take their pointers.
    t.deckSlot = InactiveRoot(holder, "Deck slot");
    DeckBoxPrefab::BuildDeckContainer(*t.deckSlot);
    t.deckBox = InactiveRoot(holder, "Deck box");
    // The last argument is what tells the plain box from the featured one.
    DeckBoxPrefab::BuildDeckIcon(*t.deckBox, provider, false);
    t.featuredDeckBox = InactiveRoot(holder, "Featured deck box");
    DeckBoxPrefab::BuildDeckIcon(*t.featuredDeckBox, provider, true);
    // The Featured row's scroll-linked tweens reach its boxes through this.
    t.featuredDeckBox->AddComponent<UIOnScrollElement>();

    MakeMyDecks(t, holder, provider, language);
    t.deckGrid = MakeRowSection<DecksSection>(holder, "Deck section", 3, t.deckSlot, t.deckBox, language);
    t.featured = MakeRowSection<FeaturedDecksSection>(holder, "Featured section", 1, t.deckSlot,
                                                      t.featuredDeckBox, language);
    {
        // The footer has no panel: a root with a centred, initially empty text, which the section
        // holds to fill in.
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
