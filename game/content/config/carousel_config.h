#pragma once
// The featured carousel at the top of the main menu: each entry shows a
// deck, a bundle, a special event or a link into the app over a background
// image of its own.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "game/content/config/config_item.h"
#include "game/content/config/generic_config.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

enum class CarouselContentType {
    DECK = 0,
    BUNDLE = 1,
    SPECIAL_EVENT = 2,
    APP_URL = 3,
    UNKNOWN = 4
};

// The text of "content-type" as a kind of content; an unknown text (the
// empty one included) is logged at information level, for the carousel and
// the content items alike.
void LogUnknownContentType(std::string_view text);

class CarouselConfigItem : public ConfigItem {
  public:
    CarouselConfigItem() = default;
    CarouselConfigItem(std::string name, JsonPtr metaData)
        : ConfigItem(std::move(name), std::move(metaData)) {}
    CarouselConfigItem(const CarouselConfigItem& item, const Json* overrides)
        : ConfigItem(item, overrides) {}

    virtual std::string contentID() const;
    virtual std::string type() const;
    virtual CarouselContentType contentType() const;
    virtual std::string backgroundImageURL() const;

    const std::shared_ptr<Tavrix::AdvancedTexture>& backgroundImage() const {
        return backgroundImage_;
    }
    void backgroundImage(std::shared_ptr<Tavrix::AdvancedTexture> value) {
        backgroundImage_ = std::move(value);
    }

    bool IsAssetsLoaded() override { return backgroundImage_ != nullptr; }
    bool IsContentLoaded() override { return backgroundImage_ != nullptr; }
    void CleanCachedData() override;
    void SetCleanCacheLock(bool value) override { cleanCacheLock = value; }

  private:
    std::shared_ptr<Tavrix::AdvancedTexture> backgroundImage_;
};

class CarouselConfig : public GenericConfig<CarouselConfigItem> {
  public:
    using ContentType = CarouselContentType;

    explicit CarouselConfig(const GenericConfig<CarouselConfigItem>& config)
        : GenericConfig<CarouselConfigItem>(config) {}

    // The valid alternates of every entry whose name contains the text, in
    // file order; the entries' own items are left out.
    std::deque<ItemPtr> GetItemAlternateList(std::string_view text);
};

}  // namespace Charadix
