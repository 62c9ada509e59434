#pragma once
// Welcome offers: each is shown for its time limit from the moment it is
// first shown, then rests for its cooldown; "iterator" entries list slots
// that the main menu rotates through.

#include <memory>
#include <string>
#include <vector>

#include "engine/system/datetime.h"
#include "game/common/color_wrapper.h"
#include "game/content/config/config_item.h"
#include "game/content/config/generic_config.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class WelcomeEventConfigItem : public ConfigItem {
  public:
    WelcomeEventConfigItem() = default;
    WelcomeEventConfigItem(std::string name, JsonPtr metaData)
        : ConfigItem(std::move(name), std::move(metaData)) {}
    WelcomeEventConfigItem(const WelcomeEventConfigItem& item, const Json* overrides)
        : ConfigItem(item, overrides) {}

    std::string bundleName() const;
    std::string backgroundImageURL() const;
    // Null when absent.
    std::shared_ptr<std::vector<ColorWrapper>> confettiColors();

    const std::shared_ptr<Tavrix::AdvancedTexture>& backgroundImage() const {
        return backgroundImage_;
    }
    void backgroundImage(std::shared_ptr<Tavrix::AdvancedTexture> value) {
        backgroundImage_ = std::move(value);
    }

    // When the offer was last seen (the minimum date when never); kept in
    // the stored local data under the item's name.
    Engine::DateTime GetSeenDate() const;
    void SetSeenDate() const;

    // The earlier of the end of the showing period that began at the seen
    // date and the item's end date.
    Engine::DateTime GetShowUntilDate() override;
    // Past its showing period and inside the cooldown that follows the last
    // sighting of any offer of its "after-any" list.
    bool IsOnCooldown();

    bool IsAssetsLoaded() override { return backgroundImage_ != nullptr; }
    bool IsContentLoaded() override { return backgroundImage_ != nullptr; }
    void CleanCachedData() override;
    void SetCleanCacheLock(bool value) override { cleanCacheLock = value; }

  protected:
    void ReadKindKeys() override { confettiColors(); }

  private:
    std::shared_ptr<std::vector<ColorWrapper>> _confettiColors;
    std::shared_ptr<Tavrix::AdvancedTexture> backgroundImage_;
};

class WelcomeEventConfig : public GenericConfig<WelcomeEventConfigItem> {
  public:
    explicit WelcomeEventConfig(const GenericConfig<WelcomeEventConfigItem>& config)
        : GenericConfig<WelcomeEventConfigItem>(config) {}

    // The first entry or alternate, in file order, whose item is switched
    // on, inside its dates and not on cooldown; null when none is.
    std::shared_ptr<WelcomeEventConfigItem> GetActiveItem();
    // The items of the slots of every "iterator" entry (also among the
    // alternates), in file order; slots naming no item are skipped.
    std::vector<std::shared_ptr<WelcomeEventConfigItem>> GetIteratorSlots();
};

}  // namespace Charadix
