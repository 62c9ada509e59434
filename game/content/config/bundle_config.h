#pragma once
// Bundles: named groups of catalogue decks that the main menu shows as one
// unit, with grid artwork and layout values of their own. A bundle names
// its decks by short id or by a rule over the catalogue; whenever the
// container generates a bundle, the names are resolved against the deck
// table afresh.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "game/common/color_wrapper.h"
#include "game/content/config/config_item.h"
#include "game/content/config/decks_computation.h"
#include "game/content/config/generic_config.h"

namespace Tavrix {
class AdvancedTexture;
class IEventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class DeckData;
class GameData;

class BundleConfigItem : public ConfigItem {
  public:
    using DeckPtr = std::shared_ptr<DeckData>;

    // The short-id prefix of the build-your-own deck slots.
    static constexpr const char* BUILD_YOUR_OWN = "BuildYourOwn";
    // The short id of the sponsor's build-your-own deck (a content setting).
    static const std::string& SPONSOR_BUILD_YOUR_OWN();

    BundleConfigItem() = default;
    BundleConfigItem(std::string name, JsonPtr metaData)
        : ConfigItem(std::move(name), std::move(metaData)) {}
    BundleConfigItem(const BundleConfigItem& item, const Json* overrides)
        : ConfigItem(item, overrides) {}

    // Null when absent.
    std::shared_ptr<IdList> decks();
    virtual std::shared_ptr<DecksComputation> decksComputation();
    int offeredeDecksCount() const;
    // Always holds a value.
    std::optional<int> minimumOfferedDecksCount() const;
    bool ignoreMinimumOfferedDecksCount() const;
    bool showDecksThumbnails() const;
    bool hidden() const;
    std::optional<ColorWrapper> fgColor();
    float decksGridCardShadowRadius() const;
    Engine::Vector2 decksGridCardShadowOffset();
    std::optional<ColorWrapper> decksGridCardShadowColor();
    float decksGridCardShadowOpacity() const;
    float decksGridCardAngle() const;
    float decksGridCardScale() const;
    Engine::Vector2 decksGridCardOffset();
    float descriptionYPosition() const;
    std::string description() const;
    int horizontalOffset() const;
    int deckRowPadding() const;
    int deckPaddingX() const;
    float deckScale() const;
    int decksPerRow() const;
    virtual std::string cardFrontURL() const;
    virtual std::string cardBackURL() const;
    virtual std::string decksGridBackgroundURL() const;

    const std::vector<DeckPtr>& availableDecks() const { return availableDecks_; }
    void availableDecks(std::vector<DeckPtr> value) { availableDecks_ = std::move(value); }

    // Rebuilds the available decks from the deck table; an empty table
    // keeps the list as it is.
    void GenerateDeckData(GameData& gameData);
    // The short ids the "decks-computation" rule picks, in table order.
    std::vector<std::string> ComputeDecks(GameData& gameData);
    // True for a build-your-own short id when the list already holds a
    // build-your-own short id other than the sponsor's.
    static bool DoublingBYODeck(std::string_view shortId, const std::vector<std::string>& ids);
    bool HasEnoughDecks() const;
    // The first "offered-decks-count" available decks.
    std::vector<DeckPtr> OfferedDecks() const;

    bool IsAssetsLoaded() override;
    bool IsContentLoaded() override;
    void CleanCachedData() override;
    void SetCleanCacheLock(bool value) override;

    std::shared_ptr<Tavrix::AdvancedTexture> cardFront;
    std::shared_ptr<Tavrix::AdvancedTexture> cardBack;
    std::shared_ptr<Tavrix::AdvancedTexture> decksGridBackground;

  protected:
    void ReadKindKeys() override;

  private:
    std::shared_ptr<IdList> decks_;
    std::shared_ptr<DecksComputation> decksComputation_;
    std::optional<ColorWrapper> fgColor_;
    std::optional<ColorWrapper> decksGridCardShadowColor_;
    std::optional<Engine::Vector2> decksGridCardShadowOffset_;
    std::optional<Engine::Vector2> decksGridCardOffset_;
    std::vector<DeckPtr> availableDecks_;
};

class BundleConfig : public GenericConfig<BundleConfigItem> {
  public:
    explicit BundleConfig(const GenericConfig<BundleConfigItem>& config)
        : GenericConfig<BundleConfigItem>(config) {}

    // Before any bundle is generated. Neither is owned; the dispatcher is
    // kept for the callers that expect it.
    void Init(GameData* gameData_, Tavrix::IEventDispatcher* eventDispatcher_) {
        gameData = gameData_;
        eventDispatcher = eventDispatcher_;
    }

    // The file's generation, with the bundle's decks rebuilt from the deck
    // table (left as they are before Init) and the bundle named after the
    // entry.
    ItemPtr GenerateDetails(const EntryPtr& indexItem) override;
    using GenericConfig<BundleConfigItem>::GenerateDetails;
    // The first entry (or alternate) of that name, valid or not.
    ItemPtr GetBundle(std::string_view name);

    GameData* gameData = nullptr;
    Tavrix::IEventDispatcher* eventDispatcher = nullptr;
};

}  // namespace Charadix
