#pragma once
// The sections of the main menu (deck sections, the player's decks,
// bundles, weekly specials, the welcome offer, the footer) and its
// decorations (particles, side borders, music). The menu lays itself out
// from the entries of the "default" section.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/color_wrapper.h"
#include "game/content/config/config_item.h"
#include "game/content/config/decks_computation.h"
#include "game/content/config/generic_config.h"

namespace Engine {
class AudioClip;
}
namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

enum class ContentItemsContentType {
    PARTICLE_EFFECT = 0,
    SCREEN_SIDE_BORDERS = 1,
    DECKS_COLLECTION_MUSIC = 2,
    WELCOME_OFFER = 3,
    WEEKLY_SPECIALS = 4,
    MY_DECKS = 5,
    BUNDLE = 6,
    NEW_AND_TRENDING = 7,
    DECK_SECTION = 8,
    FOOTER = 9,
    UNKNOWN = 10,
};

enum class ContentItemsRowLayout { UNKNOWN = 0, SCROLLABLE = 1, CENTERED = 2 };

class ContentItemsConfigItem : public ConfigItem {
  public:
    using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;

    ContentItemsConfigItem() = default;
    ContentItemsConfigItem(std::string name, JsonPtr metaData)
        : ConfigItem(std::move(name), std::move(metaData)) {}
    ContentItemsConfigItem(const ContentItemsConfigItem& item, const Json* overrides)
        : ConfigItem(item, overrides) {}

    virtual ContentItemsContentType contentType() const;
    virtual bool groupDecksByCategoryURL() const;
    virtual std::string bgImageURL() const;
    virtual std::string headerImageURL() const;
    virtual std::string bgOverlayTopLeftImageURL() const;
    virtual std::string bgOverlayTopRightImageURL() const;
    virtual std::string bgOverlayHorizontalTileImageURL() const;
    virtual std::string topSeparatorImageURL() const;
    virtual std::string tileBGURL() const;
    virtual ContentItemsRowLayout rowLayout() const;
    virtual std::string bundleName() const;
    virtual std::shared_ptr<Charadix::DecksComputation> decksComputation();
    // Read once and kept; empty when absent.
    virtual std::string CountdownText();
    virtual std::string CountdownTextColor();
    virtual std::string musicURL() const;
    virtual std::string leftBorderImageURL() const;
    virtual std::string rightBorderImageURL() const;
    virtual std::string particleBehavior() const;
    virtual std::string particleImageURL() const;
    // Optional keys named after their properties ("buyButtonImageURL",
    // "discountImageURL"): the buy button's and the discount badge's images.
    std::string buyButtonImageURL() const;
    std::string discountImageURL() const;
    // Null when absent.
    std::shared_ptr<IdList> deckNames();
    std::shared_ptr<IdList> hiddenDeckNames();
    std::shared_ptr<std::vector<ColorWrapper>> particleColors();

    // By content type: the images (or the music) the section needs.
    bool IsAssetsLoaded() override;
    // Releases the music, the border textures or the particle texture by
    // content type; the asset properties stay.
    void CleanCachedData() override;

    TexturePtr bgImage;
    TexturePtr headerImage;
    TexturePtr bgOverlayTopLeftImage;
    TexturePtr bgOverlayTopRightImage;
    TexturePtr bgOverlayHorizontalTileImage;
    TexturePtr topSeparatorImage;
    TexturePtr tileBG;
    // A released clip is dropped: it then reads as absent.
    std::shared_ptr<Engine::AudioClip> music;
    TexturePtr leftBorderImage;
    TexturePtr rightBorderImage;
    TexturePtr particleImage;
    TexturePtr buyButtonImage;
    TexturePtr discountImage;

  protected:
    void ReadKindKeys() override;

  private:
    std::shared_ptr<IdList> deckNames_;
    std::shared_ptr<IdList> hiddenDeckNames_;
    std::shared_ptr<Charadix::DecksComputation> decksComputation_;
    std::optional<std::string> countdownText_;
    std::optional<std::string> countdownTextColor_;
    std::shared_ptr<std::vector<ColorWrapper>> particleColors_;
};

class ContentItemsConfig : public GenericConfig<ContentItemsConfigItem> {
  public:
    using ContentType = ContentItemsContentType;
    using RowLayout = ContentItemsRowLayout;

    explicit ContentItemsConfig(const GenericConfig<ContentItemsConfigItem>& config)
        : GenericConfig<ContentItemsConfigItem>(config) {}

    // Some entry of any section shows a valid item of that type.
    bool ActiveContentTypeExists(ContentType contentType);
};

}  // namespace Charadix
