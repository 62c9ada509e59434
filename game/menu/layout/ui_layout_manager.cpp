/*
 * Builds the main menu's column of sections from the content configuration, fills them with deck
 * boxes and replaces sections that stop being valid. Init fetches the services, creates the layout
 * and starts listening; InitDecks comes afterwards and hands the loaded decks to the sections. Two
 * lists tie the methods together: the sections in creation order, and the boxes of the whole menu,
 * which peeks, deep links and language changes also walk. Once InitDecks has run on an active
 * layout, a routine checks validity at intervals. When the listed sections have loaded, the menu
 * is announced as ready, once.
 */
#include "game/menu/layout/ui_layout_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/time/time_utils.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/category_config.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"

namespace Charadix {

using ContentType = ContentItemsConfig::ContentType;

// Copies just the templates, themes, scene references and peek limits. Sections, boxes, services
// and listener flags are not carried over, so a copy has to go through Init itself before it does
// anything.
UILayoutManager::UILayoutManager(const UILayoutManager& o)
    : Engine::Behaviour(o),
      layout(o.layout),
      carouselTemplate(o.carouselTemplate),
      myDecksTemplate(o.myDecksTemplate),
      decksSectionTemplate(o.decksSectionTemplate),
      newAndTrendingDecksSectionTemplate(o.newAndTrendingDecksSectionTemplate),
      footerTemplate(o.footerTemplate),
      deckContainerTemplate(o.deckContainerTemplate),
      deckIconTemplate(o.deckIconTemplate),
      footerAnimationLayer(o.footerAnimationLayer),
      clickBlocker(o.clickBlocker),
      sectionThemes(o.sectionThemes),
      featuredTheme(o.featuredTheme),
      allDecksTheme(o.allDecksTheme),
      vantorSectionTheme(o.vantorSectionTheme),
      confetti(o.confetti),
      minTimeToPlayPeek(o.minTimeToPlayPeek),
      maxTimeToPlayPeek(o.maxTimeToPlayPeek) {}

// Must name the same fields as the copy constructor; a new setting has to be added in both places.
// The runtime state of the assigned layout stays as it was.
UILayoutManager& UILayoutManager::operator=(const UILayoutManager& o) {
    layout = o.layout;
    carouselTemplate = o.carouselTemplate;
    myDecksTemplate = o.myDecksTemplate;
    decksSectionTemplate = o.decksSectionTemplate;
    newAndTrendingDecksSectionTemplate = o.newAndTrendingDecksSectionTemplate;
    footerTemplate = o.footerTemplate;
    deckContainerTemplate = o.deckContainerTemplate;
    deckIconTemplate = o.deckIconTemplate;
    footerAnimationLayer = o.footerAnimationLayer;
    clickBlocker = o.clickBlocker;
    sectionThemes = o.sectionThemes;
    featuredTheme = o.featuredTheme;
    allDecksTheme = o.allDecksTheme;
    vantorSectionTheme = o.vantorSectionTheme;
    confetti = o.confetti;
    minTimeToPlayPeek = o.minTimeToPlayPeek;
    maxTimeToPlayPeek = o.maxTimeToPlayPeek;
    return *this;
}

// Points these references at their counterparts in the clone. The templates are not remapped, so a
// clone builds its sections from the same templates as its source.
void UILayoutManager::RemapReferences(const Engine::CloneMap& map) {
    layout = map.Remap(layout);
    footerAnimationLayer = map.Remap(footerAnimationLayer);
    clickBlocker = map.Remap(clickBlocker);
    confetti = map.Remap(confetti);
}

// --- Building -------------------------------------------------------------

void UILayoutManager::Init(ComponentsProvider* componentsProvider, Engine::Camera* uiCamera) {
    // Checked before any member changes, so a failed call leaves the layout as it was.
    if (!componentsProvider || !componentsProvider->components())
        throw Engine::ArgumentNullException("componentsProvider");
    Tavrix::GameComponents& registry = *componentsProvider->components();
    // These three are required: later methods use them without a null check and rely on
    // initialized_ or on being called from here. The sound manager below is optional and may stay
    // null.
    gameData_ = &registry.Get<GameData>();
    localData_ = &registry.Get<CharadixLocalData>();
    eventDispatcher_ = &registry.Get<Tavrix::EventDispatcher>();
    sections.clear();
    visibilityController = GetComponentInChildren<UIMainMenuManagerScrollRect>(true);
    provider_ = componentsProvider;
    uiCamera_ = uiCamera;
    soundManager_ = registry.TryGet<Tavrix::SFX::SoundManager>();
    // Needs the services, scroll view, provider and camera set above, because the sections receive
    // them as they are created.
    CreateLayout();
    // Set once the sections exist. Until then InitDecks, the peeks and CheckReadiness do nothing.
    initialized_ = true;
    Listen(true);
    // Confetti starts by itself with the menu only when the configuration has an active particle
    // effect; OnShowMainMenu reads this flag.
    globalParticlesEnabled = gameData_->contentItemsConfig &&
                             gameData_->contentItemsConfig->ActiveContentTypeExists(
                                 ContentType::PARTICLE_EFFECT);
    nextPeekTime = maxTimeToPlayPeek;
    // Sections that loaded while the layout was being built raised their
    // "SECTION_READY" before anyone listened; they are counted next frame.
    readyCheckDue_ = true;
}

// Puts a copy of the template under the layout and returns its component. Gives null when the
// template or the layout is missing, which the Create methods pass on to their callers.
template <class T>
T* UILayoutManager::InstantiateSection(const Engine::Ref<T>& sectionTemplate) {
    const T* source = sectionTemplate.get();
    Engine::RectTransform* parent = layout.get();
    if (!source || !parent) return nullptr;
    return InstantiateUnder(source->sceneObject(), parent)->template GetComponent<T>();
}

void UILayoutManager::CreateLayout() {
    // Taken once per layout, so RecentlyPlayed measures every deck against the same moment however
    // late it is called.
    timestampForCheckingRecentlyPlayed = Tavrix::TimeUtils::GetTimestampInMiliSeconds();
    ContentItemsConfig* config = gameData_->contentItemsConfig.get();
    const auto& categories = gameData_->categoryConfigContainer;
    if (config && config->index) {
        // Only the "default" list of the index is built. Without it the menu still gets its hidden
        // section below.
        const auto found = config->index->find("default");
        if (found != config->index->end()) {
            // A copy: a section's creation never changes the index, but the
            // list is walked while sections are made.
            const auto entries = found->second;
            for (const auto& entry : entries) {
                UISection* section = CreateSection(entry, false);
                if (!section) continue;
                // My Decks brings further sections with it: first the recent row, then one for
                // each category. They join the list ahead of My Decks itself, so InitDecks fills
                // them in that order.
                if (auto* mine = dynamic_cast<MyDecksSection*>(section)) {
                    auto recent = std::make_shared<ContentItemsConfigItem>(
                        UISection::RECENT_CATEGORY,
                        std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::object()));
                    if (UISection* s = AddCategorySection(recent)) sections.emplace_back(s);
                    if (categories)
                        for (const auto& [key, category] : categories->categories) {
                            // These three keys have sections of their own: the default one is My
                            // Decks, the recent one was just made, and the featured one comes from
                            // a NEW_AND_TRENDING entry.
                            if (key == UISection::DEFAULT_CATEGORY ||
                                key == UISection::RECENT_CATEGORY ||
                                key == UISection::FEATURED_CATEGORY)
                                continue;
                            auto item = std::make_shared<ContentItemsConfigItem>(
                                key,
                                std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::object()));
                            if (UISection* s = AddCategorySection(item)) sections.emplace_back(s);
                        }
                    // My Decks was created before its categories and would sit above them. Moving
                    // it to the last index, 5 of 6 children, puts it below, where ApplyThemes
                    // expects the end of its range.
                    mine->transform()->SetSiblingIndex(layout->childCount() - 1);
                    // Deck, featured and My Decks sections are listed here. A carousel or footer
                    // is not; it is reached through its own member instead.
                    sections.emplace_back(mine);
                } else if (dynamic_cast<DecksSection*>(section) ||
                           dynamic_cast<FeaturedDecksSection*>(section)) {
                    sections.emplace_back(section);
                }
            }
        }
    }
    auto hiddenMeta = std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::object());
    (*hiddenMeta)["content-type"] = "deck-section";
    // Made for every layout, whatever the configuration holds. HiddenSection finds it again by
    // this name.
    auto hidden = std::make_shared<ContentItemsConfigItem>(HIDDEN_SECTION_NAME, hiddenMeta);
    if (DecksSection* s = CreateDeckSection(hidden, false)) sections.emplace_back(s);
    ApplyThemes();
}

// Turns one index entry into a section, trying its active details in turn until one gives a valid
// section. Returns null when the details run out or the entry is of a kind that has no section.
UISection* UILayoutManager::CreateSection(const ContentItemsConfig::EntryPtr& entry,
                                          bool mainMenuReady) {
    ContentItemsConfig* config = gameData_ ? gameData_->contentItemsConfig.get() : nullptr;
    if (!config || !entry) return nullptr;
    // Ends because each failed detail is marked invalid and the next call passes over it. If the
    // first two of three details fail, the section comes from the third.
    for (;;) {
        auto detail = config->GenerateActiveDetails(entry);
        if (!detail) return nullptr;
        UISection* section = nullptr;
        const ContentType type = detail->contentType();
        switch (type) {
            // These kinds configure effects, borders or music and have no place in the column. The
            // entry ends here without trying its later details.
            case ContentType::PARTICLE_EFFECT:
            case ContentType::SCREEN_SIDE_BORDERS:
            case ContentType::DECKS_COLLECTION_MUSIC:
                return nullptr;
            case ContentType::WEEKLY_SPECIALS:
                section = CreateCarousel(detail);
                break;
            case ContentType::MY_DECKS:
                section = CreateMyDeck(detail);
                break;
            case ContentType::NEW_AND_TRENDING:
                if (FeaturedDecksSection* featured = CreateNewAndTrending(mainMenuReady)) {
                    // The section's own Init is not given the item, so the item and its bundle are
                    // attached here, before the validity test below.
                    featured->configItem = detail;
                    featured->bundle = gameData_->bundleConfig
                                           ? gameData_->bundleConfig->GetBundle(detail->bundleName())
                                           : nullptr;
                    section = featured;
                }
                break;
            case ContentType::DECK_SECTION:
                section = CreateDeckSection(detail, mainMenuReady);
                break;
            case ContentType::FOOTER:
                section = CreateFooter(detail);
                break;
            default:
                // A kind beyond the last known one is logged. In either case no section was made,
                // so the detail is passed over like any other failure.
                if (int(type) > int(ContentType::FOOTER))
                    Engine::Debug::LogError("unknown contentItem contentType while creating layout");
                break;
        }
        if (section && section->IsValid()) {
            // Remembered so that RefreshSections can ask the same entry for a successor once this
            // section is no longer valid.
            section->indexItem = entry;
            return section;
        }
        // The next active detail passes over this one.
        detail->SetValid(false);
    }
}

UISection* UILayoutManager::CreateCarousel(const std::shared_ptr<ContentItemsConfigItem>& item) {
    // There is one carousel, reused when its entry is created again.
    if (!carouselSection) carouselSection = InstantiateSection(carouselTemplate);
    UICarouselManager* carousel = carouselSection.get();
    if (!carousel) return nullptr;
    // The boxes are dropped from the layout's list before Init and the current ones added after
    // it. Otherwise the list would keep boxes from the earlier content or hold the same box twice.
    RemoveBoxes(carousel->DeckBoxes());
    carousel->Init(gameData_, uiCamera_.get(), provider_, visibilityController.get(), item);
    for (UIDeckIcon* box : carousel->DeckBoxes())
        if (box) deckIcons.emplace_back(box);
    return carousel;
}

// Reuses the one My Decks section and initialises it again with the new item, so a refresh keeps
// the same object. It is extendable, unlike the category sections.
MyDecksSection* UILayoutManager::CreateMyDeck(const std::shared_ptr<ContentItemsConfigItem>& item) {
    if (!myDecksSection) myDecksSection = InstantiateSection(myDecksTemplate);
    MyDecksSection* mine = myDecksSection.get();
    if (!mine) return nullptr;
    mine->Init(item, visibilityController.get(), UISection::DEFAULT_CATEGORY);
    mine->SetExtendable(true);
    mine->sceneObject()->SetActive(true);
    return mine;
}

// Makes a new section on each call, with the item's name as its category key. That key later
// selects its decks and its theme.
MyDecksSection* UILayoutManager::AddCategorySection(
    const std::shared_ptr<ContentItemsConfigItem>& item) {
    MyDecksSection* section = InstantiateSection(myDecksTemplate);
    if (!section) return nullptr;
    section->Init(item, visibilityController.get(), item->name());
    section->SetExtendable(false);
    section->sceneObject()->SetActive(true);
    // The recent row gets a member of its own because OnInitGameplay and the language change look
    // for it directly.
    if (section->IsRecent())
        myDecksSectionRecent = section;
    else
        categorySections.emplace_back(section);
    return section;
}

// Starts inactive, since it has no decks until InitDecks fills it. While it is inactive
// ApplyThemes skips it, which is why the themes are applied again after the fill.
FeaturedDecksSection* UILayoutManager::CreateNewAndTrending(bool mainMenuReady) {
    FeaturedDecksSection* featured = InstantiateSection(newAndTrendingDecksSectionTemplate);
    if (!featured) return nullptr;
    decksSectionFeatured = featured;
    featured->Init(provider_, visibilityController.get(), mainMenuReady,
                   UISection::FEATURED_CATEGORY);
    featured->sceneObject()->SetActive(false);
    return featured;
}

// Unlike My Decks, carousel and footer, a deck section is new on each call. RefreshSections
// depends on this: the old and the new one exist side by side for a moment.
DecksSection* UILayoutManager::CreateDeckSection(const std::shared_ptr<ContentItemsConfigItem>& item,
                                                 bool mainMenuReady) {
    DecksSection* section = InstantiateSection(decksSectionTemplate);
    if (!section) return nullptr;
    section->Init(provider_, item, visibilityController.get(), mainMenuReady);
    return section;
}

FooterSection* UILayoutManager::CreateFooter(const std::shared_ptr<ContentItemsConfigItem>& item) {
    // One footer, reused and initialised again when its entry is refreshed.
    if (!footerSection) footerSection = InstantiateSection(footerTemplate);
    FooterSection* footer = footerSection.get();
    if (!footer) return nullptr;
    footer->Init(provider_, item, gameData_, footerAnimationLayer.get(), clickBlocker.get(),
                 uiCamera_.get());
    return footer;
}

// Themes the stretch of the column from the featured section down to My Decks. It works on sibling
// positions and active state, so it has to run again whenever sections are shown, hidden or moved
// within that stretch.
void UILayoutManager::ApplyThemes() {
    Engine::RectTransform* parent = layout.get();
    FeaturedDecksSection* featured = decksSectionFeatured.get();
    MyDecksSection* mine = myDecksSection.get();
    // Without either end the range is not defined: nothing is themed.
    if (!parent || !featured || !mine) return;
    const int f = featured->transform()->GetSiblingIndex();
    const int m = mine->transform()->GetSiblingIndex();
    const CategoryConfigContainer* categories = gameData_->categoryConfigContainer.get();
    float mirror = 1;
    // Both ends are included: with the featured section at 2 and My Decks at 5, i runs from 0 to
    // 3. If the featured section sits below My Decks the loop does not run.
    for (int i = 0; f + i <= m; ++i) {
        Engine::Transform* child = parent->GetChild(f + i);
        auto* section = child->sceneObject()->GetComponent<UISection>();
        // Children that are not sections and inactive sections are skipped before the mirroring,
        // so a hidden one does not disturb the alternation.
        if (!section || !child->sceneObject()->activeSelf()) continue;
        if (i == 0) {
            section->ApplyTheme(featuredTheme);
            continue;
        }
        if (!categories) continue;
        const auto category = categories->categories.find(section->categoryKey());
        if (category == categories->categories.end()) continue;
        // A negative number selects the all-decks theme. Others wrap around the list: with 4
        // themes, number 6 takes index 2. The empty test below avoids a division by zero.
        const int number = category->second.theme;
        if (number < 0) {
            section->ApplyTheme(allDecksTheme);
        } else {
            if (sectionThemes.empty()) continue;
            section->ApplyTheme(sectionThemes[std::size_t(number) % sectionThemes.size()]);
        }
        if (Engine::Image* background = section->background.get()) {
            Engine::Transform* t = background->transform();
            const Engine::Vector3 scale = t->localScale();
            // Flips each themed background against the one before it by its horizontal scale: 1,
            // -1, 1 and so on. The sign is set outright and not multiplied, so running the method
            // again does not flip twice.
            t->setLocalScale(Engine::Vector3(mirror, scale.y, scale.z));
            mirror = -mirror;
        }
    }
}

// --- Decks ------------------------------------------------------------------

namespace {

// Flattens the groups of a category into short ids in order of first appearance. Full ids that
// share a short id collapse into one, so InitDecks adds at most one box for them.
std::vector<std::string> ShortIdsOf(const CategoryConfig& category) {
    std::vector<std::string> ids;
    for (const auto& [group, list] : category.decks)
        for (const std::string& id : list) {
            std::string shortId = ShortDeckId(id);
            if (std::find(ids.begin(), ids.end(), shortId) == ids.end()) ids.push_back(shortId);
        }
    return ids;
}

// Compares the pointers, so two separate objects for the same deck count as different.
bool Contains(const std::vector<DeckDataPtr>& decks, const DeckDataPtr& deck) {
    return std::find(decks.begin(), decks.end(), deck) != decks.end();
}

}  // namespace

// Hands the loaded decks to the sections by kind. Does nothing before Init, as there are no
// sections to fill yet.
void UILayoutManager::InitDecks(const std::vector<DeckConfigPtr>& deckConfigs) {
    if (!initialized_) return;
    std::vector<DeckDataPtr> menuDecks;
    const Engine::DateTime now = Tavrix::TimeUtils::UtcNow();
    for (const DeckConfigPtr& record : deckConfigs) {
        if (!record) continue;
        // A record reaches the menu only if its deck exists, has loaded successfully and is not
        // kept out of the grid by its event details.
        DeckDataPtr deck = gameData_->GetDeckData(record->deckId);
        if (!deck || !deck->isSuccessfullyLoaded) continue;
        if (deck->eventDetails && !deck->eventDetails->showDeckInGrid()) continue;
        if (record->stopDisplayingNewDate > now) deck->SetAsNew();
        // Clears any earlier assignment. AddDecks and FindLinkedBox read this id and leave out
        // decks marked as hidden.
        record->sectionId = SectionIds::None;
        menuDecks.push_back(std::move(deck));
    }
    std::vector<DeckDataPtr> used;
    const auto addUsed = [&used](const std::shared_ptr<std::vector<DeckDataPtr>>& result) {
        for (const DeckDataPtr& d : *result) used.push_back(d);
    };
    const CategoryConfigContainer* categories = gameData_->categoryConfigContainer.get();
    // Walks a copy, so the loop holds even if the list changes while sections are being filled.
    for (const auto& ref : std::vector<Engine::Ref<UISection>>(sections)) {
        UISection* section = ref.get();
        if (!section) continue;
        if (auto* featured = dynamic_cast<FeaturedDecksSection*>(section)) {
            auto result = AddDecks(*featured, menuDecks, true);
            if (!result)
                featured->sceneObject()->SetActive(false);
            else
                addUsed(result);
            featured->OrderAndHideDecks(*gameData_, gameData_->locale);
        } else if (auto* grid = dynamic_cast<DecksSection*>(section)) {
            // No candidates are passed, so the decks of such a section come from its bundle. A
            // section left empty is switched off and its item marked invalid, which makes
            // CreateSection pass over it later.
            auto result = AddDecks(*grid, {}, false);
            if (!result) {
                if (grid->configItem) grid->configItem->SetValid(false);
                grid->sceneObject()->SetActive(false);
            } else {
                addUsed(result);
            }
        } else if (auto* mine = dynamic_cast<MyDecksSection*>(section)) {
            // The recent row is filled newest first and keeps that order; the ordering step for
            // categories below is not applied to it.
            if (mine->IsRecent()) {
                for (const DeckDataPtr& deck : RecentlyPlayed(menuDecks))
                    AddDeckIconToSection(mine, deck, deck->parentConfig);
                continue;
            }
            if (!categories) continue;
            const auto category = categories->categories.find(mine->categoryKey());
            if (category == categories->categories.end()) continue;
            // The match is by short id, and the first deck in the menu list that has it is taken.
            // Ids without a loaded deck are skipped silently.
            for (const std::string& shortId : ShortIdsOf(category->second)) {
                const auto deck = std::find_if(menuDecks.begin(), menuDecks.end(),
                                               [&](const DeckDataPtr& d) { return d->shortDeckId() == shortId; });
                if (deck != menuDecks.end()) AddDeckIconToSection(mine, *deck, (*deck)->parentConfig);
            }
            mine->OrderAndHideDecks(*gameData_, gameData_->locale);
        }
    }
    // Started once even if InitDecks runs again. On an inactive layout the flag stays unset, so a
    // later call can still start the routine.
    if (!validityCheckStarted_ && isActiveAndEnabled()) {
        validityCheckStarted_ = true;
        StartCoroutine(RepeatValidityCheck());
    }
    AddDecksToHiddenSection(used, {});
    // The Featured section was still hidden when the layout was themed: it
    // shows now that it holds its decks.
    ApplyThemes();
}

// Sorts by last action time, newest first, then keeps those that count as recently played. The
// sort is stable: times 50, 90, 50 give the 90 first and the two 50s in their incoming order.
std::vector<DeckDataPtr> UILayoutManager::RecentlyPlayed(const std::vector<DeckDataPtr>& decks) const {
    std::vector<std::pair<double, DeckDataPtr>> timed;
    for (const DeckDataPtr& deck : decks)
        timed.emplace_back(localData_->GetLastActionTime(deck->deckId()), deck);
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<DeckDataPtr> recent;
    for (const auto& [time, deck] : timed)
        if (deck->WasRecentlyPlayed(timestampForCheckingRecentlyPlayed, *localData_))
            recent.push_back(deck);
    return recent;
}

// Chooses the decks for one row and adds them. The source is the category for the featured
// section, the candidates for the everything-else section, and otherwise the section's own bundle
// or item. Null means the section has nothing to show, and InitDecks then switches it off.
std::shared_ptr<std::vector<DeckDataPtr>> UILayoutManager::AddDecks(
    DeckRowSection& section, const std::vector<DeckDataPtr>& candidates, bool featured) {
    std::vector<DeckDataPtr> decks;
    const auto& item = section.configItem;
    const auto fromItem = [&]() -> bool {
        if (section.isBundle()) {
            const auto& bundle = section.bundle;
            if (!bundle) return false;
            decks = bundle->OfferedDecks();
            // A missing minimum counts as 0. An offer of 3 decks with a minimum of 4 fails, unless
            // the bundle says to ignore the minimum.
            const auto minimum = bundle->minimumOfferedDecksCount();
            if (!bundle->ignoreMinimumOfferedDecksCount() && int(decks.size()) < minimum.value_or(0))
                return false;
            return true;
        }
        if (!item) return false;
        const auto names = item->deckNames();
        if (!names) return false;
        for (const DeckDataPtr& deck : candidates) {
            // Entries in the name list can be null and are skipped. The decks follow the order of
            // the candidates, not that of the names.
            const bool listed = std::any_of(names->begin(), names->end(), [&](const auto& n) {
                return n && *n == deck->shortDeckId();
            });
            if (listed) decks.push_back(deck);
        }
        return true;
    };
    const CategoryConfigContainer* categories = gameData_->categoryConfigContainer.get();
    if (featured && categories &&
        categories->categories.find(section.categoryKey()) != categories->categories.end()) {
        // Full ids are used here, not the short ones of ShortIdsOf, and they are looked up among
        // all game decks. The candidates play no part in this branch.
        const CategoryConfig& category = categories->categories.find(section.categoryKey())->second;
        std::vector<std::string> ids;
        for (const auto& [group, list] : category.decks)
            for (const std::string& id : list)
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        for (const std::string& id : ids) {
            DeckDataPtr deck;
            if (gameData_->decks().TryGetValue(id, deck) && deck) decks.push_back(deck);
        }
    } else if (!featured && item && item->name().find(EVERYTHING_ELSE_SECTION_NAME) != std::string::npos) {
        // A deck without a config is kept; one whose config places it in the hidden section is
        // left out.
        for (const DeckDataPtr& deck : candidates)
            if (!deck->parentConfig || deck->parentConfig->sectionId != SectionIds::Hidden)
                decks.push_back(deck);
    } else if (!fromItem()) {
        return nullptr;
    }
    // Read before adding, so decks already in the row count too. A row of 4 that gains none
    // returns an empty list, while an empty row that gains none returns null.
    const int count = section.DecksAmount();
    section.AddDecks(decks, uiCamera_.get(), deckIcons);
    if (count + int(decks.size()) == 0) return nullptr;
    return std::make_shared<std::vector<DeckDataPtr>>(std::move(decks));
}

// Searched by name on each call, since RefreshSections can change the list. Gives null before the
// layout is built.
DecksSection* UILayoutManager::HiddenSection() const {
    for (const auto& ref : sections)
        if (auto* grid = dynamic_cast<DecksSection*>(ref.get()))
            if (grid->configItem && grid->configItem->name() == HIDDEN_SECTION_NAME) return grid;
    return nullptr;
}

// Adds the candidates that no other section used. The hidden section is switched off afterwards
// even when nothing was added.
void UILayoutManager::AddDecksToHiddenSection(const std::vector<DeckDataPtr>& used,
                                              const std::vector<DeckDataPtr>& candidates) {
    DecksSection* hidden = HiddenSection();
    if (!hidden) return;
    std::vector<DeckDataPtr> rest;
    for (const DeckDataPtr& deck : candidates)
        if (!Contains(used, deck)) rest.push_back(deck);
    if (!rest.empty()) hidden->AddDecks(rest, uiCamera_.get(), deckIcons);
    hidden->sceneObject()->SetActive(false);
}

// Makes a box in the section's row and enters it in the lists. Returns null without adding
// anything if the section, deck, row or box is missing, so callers that use the result must check
// it.
UIDeckIcon* UILayoutManager::AddDeckIconToSection(MyDecksSection* section, const DeckDataPtr& deck,
                                                    const DeckConfigPtr& record) {
    if (!section || !deck) return nullptr;
    DeckScrollList* row = section->deckScrollList.get();
    if (!row) return nullptr;
    const NewDeckBox made = InstantiateDeckBox(deckContainerTemplate.get(), deckIconTemplate.get(),
                                               row->container.get());
    if (!made) return nullptr;
    UIDeckIcon* box = made.box;
    box->Init(deck, record, gameData_->locale, uiCamera_.get(), row);
    bool sticker = false;
    if (record) {
        const Engine::DateTime begin = record->showNewCardsStickerBeginDate;
        const Engine::DateTime now = Engine::DateTime::Now();
        // The sticker shows for less than 15 days after its begin date, and only if the deck was
        // not clicked since. Begun 10 days ago and last clicked 12 days ago, it shows; clicked 3
        // days ago, it does not.
        if (begin < now && (now - begin).TotalDays() < 15)
            sticker = begin > localData_->GetLastDeckClick(deck->deckId());
    }
    box->ShowNewCardsSticker(sticker);
    made.container->AssignDeck(box, true);
    box->isMyDecks = true;
    section->AddDeckIcon(box);
    // Each box belongs to two lists, the section's and the layout's. Missing from this one, it
    // would get no peeks, deep links, state updates or language change.
    deckIcons.emplace_back(box);
    return box;
}

// Forgets the handles without destroying the boxes. A null among the given boxes also removes
// handles that no longer lead to a box.
void UILayoutManager::RemoveBoxes(const std::vector<UIDeckIcon*>& boxes) {
    std::erase_if(deckIcons, [&](const DeckBoxRef& ref) {
        return std::find(boxes.begin(), boxes.end(), ref.get()) != boxes.end();
    });
}

void UILayoutManager::RefreshActiveCategories() {
    bool changed = false;
    for (const auto& ref : sections) {
        UISection* section = ref.get();
        if (!section) continue;
        const bool available = section->IsAvailableInCurrentLocale();
        // Compared before the state is set. The themes are redone only on a change, because the
        // alternating backgrounds depend on which sections are visible.
        if (available != section->sceneObject()->activeSelf()) changed = true;
        section->sceneObject()->SetActive(available);
    }
    if (changed) ApplyThemes();
}

void UILayoutManager::UpdateDeckStates() {
    for (const auto& ref : deckIcons)
        if (UIDeckIcon* box = ref.get()) box->UpdateDeckState();
}

// The id is a bundle name, and just the sections that show a bundle are considered. The first
// match in list order is returned, or null.
Engine::RectTransform* UILayoutManager::getSectionById(const std::string& id) const {
    for (const auto& ref : sections) {
        UISection* section = ref.get();
        if (!section) continue;
        auto* grid = section->GetComponent<DecksSection>();
        if (grid && grid->isBundle() && grid->configItem && grid->configItem->bundleName() == id)
            return Engine::ComponentCast<Engine::RectTransform>(grid->transform());
    }
    return nullptr;
}

// --- Keeping sections valid ----------------------------------------------------

Engine::Routine UILayoutManager::RepeatValidityCheck() {
    // Waits 10 seconds before the first check and then looks once a second. The loop has no exit
    // of its own, so starting it twice would double the checks; validityCheckStarted_ prevents
    // that.
    co_await Engine::WaitForSeconds(10);
    for (;;) {
        CheckMyDecksIsValid();
        co_await Engine::WaitForSeconds(1);
    }
}

void UILayoutManager::CheckMyDecksIsValid() {
    MyDecksSection* mine = myDecksSection.get();
    UICarouselManager* carousel = carouselSection.get();
    // My Decks or the carousel running out sets off the refresh, which then tests each listed
    // section for itself. A missing section does not count as invalid.
    if ((mine && !mine->IsValid()) || (carousel && !carousel->HasValidItems())) RefreshSections();
}

// Replaces deck and featured sections that are no longer valid with the next active content of
// their entry, and initialises the reusable ones again in place. The changes to the list are
// collected and made after the walk.
void UILayoutManager::RefreshSections() {
    std::vector<UISection*> removed;
    std::vector<UISection*> added;
    for (const auto& ref : std::vector<Engine::Ref<UISection>>(sections)) {
        UISection* section = ref.get();
        if (!section || section->IsValid()) continue;
        auto* featured = dynamic_cast<FeaturedDecksSection*>(section);
        auto* grid = dynamic_cast<DecksSection*>(section);
        if (featured || grid) {
            section->sceneObject()->SetActive(false);
            removed.push_back(section);
            // Has to precede CreateSection, which would otherwise be offered the same expired item
            // again.
            if (grid && grid->configItem) grid->configItem->SetValid(false);
            UISection* fresh = CreateSection(section->indexItem, isMainMenuVisible);
            // With no successor the old section is still removed and its place in the column
            // closes up.
            if (!fresh) continue;
            added.push_back(fresh);
            // Takes over the old section's place while that one still exists, so the column keeps
            // its order.
            fresh->transform()->SetSiblingIndex(section->transform()->GetSiblingIndex());
            if (auto* freshGrid = dynamic_cast<DecksSection*>(fresh)) AddDecks(*freshGrid, {}, false);
        } else if (dynamic_cast<MyDecksSection*>(section) || dynamic_cast<FooterSection*>(section) ||
                   dynamic_cast<UICarouselManager*>(section)) {
            CreateSection(section->indexItem, false);
        }
    }
    // The handle leaves the list before the object is destroyed, so later walks do not come across
    // it.
    for (UISection* section : removed) {
        std::erase_if(sections, [section](const Engine::Ref<UISection>& r) { return r.get() == section; });
        Engine::Object::Destroy(section->sceneObject());
    }
    for (UISection* section : added) sections.emplace_back(section);
}

// --- Readiness --------------------------------------------------------------

void UILayoutManager::OnSectionReady(Tavrix::Event&) {
    CheckReadiness();
}

// Announces the menu once all listed sections have loaded. Called for each SECTION_READY and once
// from Update after Init; it simply returns while any section is still loading.
void UILayoutManager::CheckReadiness() {
    readyCheckDue_ = false;
    if (readySent_ || !initialized_) return;
    for (const auto& ref : sections)
        if (UISection* section = ref.get(); section && !section->isLoaded) return;
    // Set before anything is dispatched, so a listener that leads back here cannot cause a second
    // announcement.
    readySent_ = true;
    // The scroll view is initialised before MAINMENU_READY goes out, so listeners that scroll at
    // once find it ready.
    if (UIMainMenuManagerScrollRect* view = visibilityController.get()) view->Init();
    if (listeningForReady_) {
        // Tells Listen that this listener is already gone, so switching off later does not remove
        // it again.
        listeningForReady_ = false;
        eventDispatcher_->Unregister(UIEvent::SECTION_READY, {this, &UILayoutManager::OnSectionReady});
    }
    UIEvent ready(UIEvent::MAINMENU_READY);
    eventDispatcher_->Dispatch(ready);
}

}  // namespace Charadix
