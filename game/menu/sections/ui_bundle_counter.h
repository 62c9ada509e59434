#pragma once
// The countdown badge of a timed configuration item: the time left until
// the item's end, refreshed once a second. With days shown it reads
// "4d 07h 30m" from 100 hours on and "99h 05m 09s" below; without them
// "23:05:09" (hours not wrapped at 24). At the end it reads "00:00:00",
// its text is disabled and the updates stop.

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "engine/scene/sprite.h"
#include "engine/system/datetime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "game/content/config/config_item.h"
#include "game/content/config/config_records.h"
#include "game/content/config/content_items_config.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class UIBundleCounter : public Engine::Behaviour {
  public:
    UIBundleCounter();
    UIBundleCounter(const UIBundleCounter& o);
    UIBundleCounter& operator=(const UIBundleCounter& o);
    ~UIBundleCounter() override;

    // Scene-set parts.
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::Text> counterText;
    Engine::Ref<Engine::Image> background;
    // A fixed picture that replaces the downloaded one.
    Engine::Ref<Engine::Sprite> bgSprite;

    // Run-time.
    std::shared_ptr<CountdownTimer> countdownTimer;
    std::shared_ptr<Tavrix::AdvancedTexture> bgTexture;
    Engine::DateTime _endDate;
    bool displayDays = false;
    std::string _textTemplate;
    bool _useTemplate = false;

    // Any item with a countdown: placed and styled from the countdown's grid
    // settings, its background downloaded unless the template gives one.
    void Init(const std::shared_ptr<ConfigItem>& config, bool showDays);
    // A content item's countdown, with the item's text template and colour.
    void Init(const std::shared_ptr<ContentItemsConfigItem>& contentItem);
    // Refreshes the text from the time left.
    void UpdateTime();
    void SetText(const std::string& time);
    // Whole days, hours, minutes and seconds, the largest two that apply.
    static std::string ParseTime(double seconds);
    // The text for that many seconds left.
    static std::string RemainingText(double seconds, bool days);

    bool updating() const noexcept { return updating_; }

  protected:
    void OnDisable() override { StopUpdates(); }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void StartUpdates();
    void StopUpdates();
    void OnAssetsLoaded();
    Engine::Routine Repeat();

    std::unique_ptr<Tavrix::ParallelCommandQueue> commandQueue_;
    Engine::Coroutine updates_;
    bool updating_ = false;
};

}  // namespace Charadix
