/*
 * Reads a bundle's layout values from its JSON and resolves its deck names into decks of the
 * catalogue. BundleConfig::GenerateDetails builds an item and has GenerateDeckData fill
 * availableDecks_, either from the listed ids or from the ids ComputeDecks picks by rule.
 * OfferedDecks cuts that list to the configured count, and the content check, the cache cleaning
 * and the cache lock work on this shorter list. BundleConfig::Init has to come before generation,
 * or the deck list is not rebuilt.
 */
#include "game/content/config/bundle_config.h"

#include <algorithm>
#include <climits>

#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/config_keys.h"
#include "game/content/decks/game_data.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

const std::string& BundleConfigItem::SPONSOR_BUILD_YOUR_OWN() {
    return ContentSettings::Current().sponsorBuildYourOwn;
}

std::shared_ptr<ConfigItem::IdList> BundleConfigItem::decks() {
    return ReadIdList(configKeys::decks, decks_);
}

// A rule is parsed once and then shared by later callers. An absent rule is not remembered, so the
// key is looked up again on the next call.
std::shared_ptr<DecksComputation> BundleConfigItem::decksComputation() {
    if (decksComputation_) return decksComputation_;
    if (auto object = MemberObject(configKeys::decksComputation))
        decksComputation_ = std::make_shared<Charadix::DecksComputation>(std::move(object));
    return decksComputation_;
}

int BundleConfigItem::offeredeDecksCount() const {
    // INT_MAX stands for no limit: OfferedDecks takes the smaller of this and the list's size.
    return GetInt(configKeys::offeredDecksCount, INT_MAX);
}
std::optional<int> BundleConfigItem::minimumOfferedDecksCount() const {
    // With the fallback of 0, a single available deck satisfies HasEnoughDecks.
    return GetInt(configKeys::minimumOfferedDecksCount, 0);
}
bool BundleConfigItem::ignoreMinimumOfferedDecksCount() const {
    return GetBool(configKeys::ignoreMinimumOfferedDecksCount, false);
}
bool BundleConfigItem::showDecksThumbnails() const {
    return GetBool(configKeys::showDecksThumbnails, false);
}
bool BundleConfigItem::hidden() const {
    return GetBool(configKeys::hidden, false);
}
std::optional<ColorWrapper> BundleConfigItem::fgColor() {
    return ReadColor(configKeys::fgColor, fgColor_);
}
float BundleConfigItem::decksGridCardShadowRadius() const {
    return GetFloat(configKeys::decksGridCardShadowRadius, 0.0f);
}
Engine::Vector2 BundleConfigItem::decksGridCardShadowOffset() {
    return ReadVector(configKeys::decksGridCardShadowOffset, decksGridCardShadowOffset_);
}
std::optional<ColorWrapper> BundleConfigItem::decksGridCardShadowColor() {
    return ReadColor(configKeys::decksGridCardShadowColor, decksGridCardShadowColor_);
}
float BundleConfigItem::decksGridCardShadowOpacity() const {
    return GetFloat(configKeys::decksGridCardShadowOpacity, 0.0f);
}
float BundleConfigItem::decksGridCardAngle() const {
    return GetFloat(configKeys::decksGridCardAngle, 0.0f);
}
float BundleConfigItem::decksGridCardScale() const {
    return GetFloat(configKeys::decksGridCardScale, 0.0f);
}
Engine::Vector2 BundleConfigItem::decksGridCardOffset() {
    return ReadVector(configKeys::decksGridCardOffset, decksGridCardOffset_);
}
float BundleConfigItem::descriptionYPosition() const {
    return GetFloat(configKeys::descriptionYPosition, 0.0f);
}
std::string BundleConfigItem::description() const {
    return GetString(configKeys::description);
}
int BundleConfigItem::horizontalOffset() const {
    return GetInt(configKeys::horizontalOffset, 0);
}
int BundleConfigItem::deckRowPadding() const {
    return GetInt(configKeys::deckRowPadding, 0);
}
int BundleConfigItem::deckPaddingX() const {
    return GetInt(configKeys::deckPaddingX, 0);
}
float BundleConfigItem::deckScale() const {
    return GetFloat(configKeys::deckScale, 1.0f);
}
int BundleConfigItem::decksPerRow() const {
    return GetInt(configKeys::decksPerRow, INT_MAX);
}
std::string BundleConfigItem::cardFrontURL() const {
    return GetString(configKeys::cardFront);
}
std::string BundleConfigItem::cardBackURL() const {
    return GetString(configKeys::cardBack);
}
std::string BundleConfigItem::decksGridBackgroundURL() const {
    return GetString(configKeys::decksGridBackground);
}

void BundleConfigItem::ReadKindKeys() {
    // The returned values are dropped; decksComputation, for one, is called for the parsed object
    // it keeps in its member.
    decksComputation();
    decks();
    fgColor();
    decksGridCardShadowColor();
    decksGridCardShadowOffset();
    decksGridCardOffset();
    offeredeDecksCount();
    minimumOfferedDecksCount();
    decksGridCardShadowRadius();
    decksGridCardShadowOpacity();
    decksGridCardAngle();
    decksGridCardScale();
    descriptionYPosition();
    horizontalOffset();
    deckRowPadding();
    deckPaddingX();
    deckScale();
    decksPerRow();
}

// With "BuildYourOwn1" already in ids, "BuildYourOwn2" gives true and is left out. If ids holds
// only the sponsor's id, the same call gives false. A short id without the prefix gives false
// whatever the list holds.
bool BundleConfigItem::DoublingBYODeck(std::string_view shortId,
                                       const std::vector<std::string>& ids) {
    if (!shortId.starts_with(BUILD_YOUR_OWN)) return false;
    const std::string& sponsor = SPONSOR_BUILD_YOUR_OWN();
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
        return id.starts_with(BUILD_YOUR_OWN) && id != sponsor;
    });
}

bool BundleConfigItem::HasEnoughDecks() const {
    // Widened to a signed type so that the comparison with the int minimum is signed. With 3 decks
    // and a minimum of 4 the result is false unless the minimum is ignored; an empty list fails
    // even then.
    const auto count = static_cast<long long>(availableDecks_.size());
    return count > 0 &&
           (count >= minimumOfferedDecksCount().value_or(0) || ignoreMinimumOfferedDecksCount());
}

std::vector<BundleConfigItem::DeckPtr> BundleConfigItem::OfferedDecks() const {
    // A negative count becomes 0 before the cast to size_t, where -1 would turn into a huge number
    // and offer the whole list. With 5 available decks, a count of 2 gives the first 2, and an
    // absent count gives all 5.
    const int offered = std::max(offeredeDecksCount(), 0);
    const std::size_t count = std::min(availableDecks_.size(), static_cast<std::size_t>(offered));
    return {availableDecks_.begin(), availableDecks_.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Picks the ids first and looks up the decks second, so the result follows the order of the ids,
// not that of the table.
void BundleConfigItem::GenerateDeckData(GameData& gameData) {
    const auto& table = gameData.decks().Entries();
    if (table.empty()) return;
    IdList ids;
    // Listed ids win over the rule, which is used only when the list is absent or empty.
    if (const auto listed = decks(); listed && !listed->empty()) {
        ids = *listed;
    } else {
        for (auto& id : ComputeDecks(gameData)) ids.emplace_back(std::move(id));
    }
    std::vector<DeckPtr> result;
    for (const auto& id : ids) {
        // Null ids are skipped and ids without a deck in the table are dropped silently. An id
        // listed twice yields its deck twice.
        if (!id) continue;
        const auto match = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
            return entry.Value && entry.Value->shortDeckId() == *id;
        });
        if (match != table.end()) result.push_back(match->Value);
    }
    // Replaces the old list as a whole, even with an empty one when no id matched.
    availableDecks_ = std::move(result);
}

std::vector<std::string> BundleConfigItem::ComputeDecks(GameData& gameData) {
    std::vector<std::string> ids;
    const auto rule = decksComputation();
    if (!rule) return ids;
    for (const auto& entry : gameData.decks().Entries()) {
        if (!entry.Value) continue;
        const std::string& shortId = entry.Value->shortDeckId();
        // The list built so far is passed in, so table order decides which build-your-own deck is
        // kept: the first one other than the sponsor's blocks those after it.
        if (rule->IsExcluded(shortId) || DoublingBYODeck(shortId, ids)) continue;
        // A deck without its deck-list record counts as outside the free section.
        const auto& config = entry.Value->parentConfig;
        const bool free = config && config->sectionId == SectionIds::FreeDecks;
        // With both flags set, the remaining decks are all picked; with neither, none is. A free
        // deck needs freeDecks, and another deck needs paidDecks.
        if ((rule->freeDecks() && free) || (rule->paidDecks() && !free)) ids.push_back(shortId);
    }
    return ids;
}

// Covers the grid artwork only; the card back and the decks' own backs belong to IsContentLoaded.
bool BundleConfigItem::IsAssetsLoaded() {
    return decksGridBackground != nullptr && cardFront != nullptr;
}

// The bundle's card back is enough unless thumbnails are shown. Then the offered decks need their
// backs too, except custom decks, which do not hold up the result.
bool BundleConfigItem::IsContentLoaded() {
    if (!cardBack) return false;
    if (!showDecksThumbnails()) return true;
    for (const auto& deck : OfferedDecks())
        if (deck && !deck->isCustomDeck && !deck->back) return false;
    return true;
}

void BundleConfigItem::CleanCachedData() {
    // While locked, neither the bundle's texture nor its decks are touched. When unlocked,
    // cardFront and decksGridBackground still stay, so IsAssetsLoaded keeps its answer.
    if (cleanCacheLock) return;
    ReleaseShownTexture(cardBack);
    for (const auto& deck : OfferedDecks())
        if (deck) deck->CleanCachedData();
}

void BundleConfigItem::SetCleanCacheLock(bool value) {
    cleanCacheLock = value;
    // The lock reaches the decks offered at this moment; decks that enter the list later do not
    // get it from this call.
    for (const auto& deck : OfferedDecks())
        if (deck) deck->SetCleanCacheLock(value);
}

BundleConfig::ItemPtr BundleConfig::GenerateDetails(const EntryPtr& indexItem) {
    ItemPtr item = GenericConfig<BundleConfigItem>::GenerateDetails(indexItem);
    if (!item) return nullptr;
    // Without game data the item keeps the decks it came with.
    if (gameData != nullptr) item->GenerateDeckData(*gameData);
    item->SetName(indexItem->name.value_or(std::string()));
    return item;
}

BundleConfig::ItemPtr BundleConfig::GetBundle(std::string_view name) {
    if (!index) return nullptr;
    for (auto& [sectionName, entries] : *index) {
        // Within a section the entries come before their alternates, so an entry wins over an
        // alternate of the same name. Sections are searched one after another, though, so an
        // alternate in the first section wins over an entry in the second.
        std::vector<EntryPtr> candidates;
        for (const auto& entry : entries)
            if (entry) candidates.push_back(entry);
        for (const auto& entry : entries)
            if (entry)
                for (const auto& alternate : entry->alternates)
                    if (alternate) candidates.push_back(alternate);
        // The first match ends the search, even when GenerateDetails returns null for it.
        for (const auto& candidate : candidates)
            if (candidate->name && *candidate->name == name) return GenerateDetails(candidate);
    }
    return nullptr;
}

}  // namespace Charadix
