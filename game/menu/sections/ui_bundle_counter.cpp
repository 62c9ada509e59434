/*
 * Drives a countdown badge: both Init overloads settle an end time and the look, then StartUpdates
 * writes the text at once and starts a coroutine that refreshes it each second through UpdateTime
 * and SetText. The flag updating_ ties these together: UpdateTime clears it once the end has
 * passed, and Repeat then returns. The background picture takes a path of its own, in which the
 * command queue downloads it and OnAssetsLoaded puts it on the image. Whatever the text depends on
 * must be set before StartUpdates runs.
 */
#include "game/menu/sections/ui_bundle_counter.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "framework/foundation/text/text_utils.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/time/time_utils.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "game/content/config/config.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

using Tavrix::TimeUtils;

namespace {
constexpr const char* kTag = "{remaining-time}";
}

UIBundleCounter::UIBundleCounter() : commandQueue_(std::make_unique<Tavrix::ParallelCommandQueue>(30)) {}

// A copy takes the scene-set parts only. It gets a queue of its own and no end time, timer or
// texture, so it needs its own Init before it counts.
UIBundleCounter::UIBundleCounter(const UIBundleCounter& o)
    : Engine::Behaviour(o),
      container(o.container),
      counterText(o.counterText),
      background(o.background),
      bgSprite(o.bgSprite),
      commandQueue_(std::make_unique<Tavrix::ParallelCommandQueue>(30)) {}

// The target keeps its own queue and any countdown it is running.
UIBundleCounter& UIBundleCounter::operator=(const UIBundleCounter& o) {
    container = o.container;
    counterText = o.counterText;
    background = o.background;
    bgSprite = o.bgSprite;
    return *this;
}

UIBundleCounter::~UIBundleCounter() {
    // The handler is bound to this object's address, so it comes off the queue before the members
    // go.
    commandQueue_->onComplete.Remove({this, &UIBundleCounter::OnAssetsLoaded});
}

// bgSprite is not remapped: it keeps the picture that was copied from the source.
void UIBundleCounter::RemapReferences(const Engine::CloneMap& map) {
    container = map.Remap(container);
    counterText = map.Remap(counterText);
    background = map.Remap(background);
}

void UIBundleCounter::Init(const std::shared_ptr<ConfigItem>& config, bool showDays) {
    const auto timer = config ? config->countdownTimer() : nullptr;
    const std::shared_ptr<CountdownTimerData> grid = timer ? timer->grid : nullptr;
    // A missing item, timer or grid all end here, with the badge hidden and no updates started.
    if (!grid) {
        sceneObject()->SetActive(false);
        return;
    }
    displayDays = showDays;
    countdownTimer = timer;
    // The texture the item already holds is used if the download delivers none; OnAssetsLoaded
    // attaches whichever is set by then.
    bgTexture = config->countdownCardGrid();
    _endDate = config->GetShowUntilDate();

    // The settings are a phone's, in points with y upwards.
    if (Engine::RectTransform* c = container.get())
        c->setAnchoredPosition(Engine::Vector2(grid->cardOffsetPhone.x * 2, grid->cardOffsetPhone.y * -2));
    if (const auto& style = grid->style) {
        if (Engine::Text* text = counterText.get()) {
            if (style->textColor.inited) text->setColor(style->textColor.color);
            // Scaled and flipped like the container's offset: (3, 5) becomes (6, -10).
            if (auto* rect = Engine::ComponentCast<Engine::RectTransform>(text->transform()))
                rect->setAnchoredPosition(
                    Engine::Vector2(style->textOffsetPhone.x * 2, style->textOffsetPhone.y * -2));
            if (auto* shadow = text->sceneObject()->GetComponent<Engine::Shadow>()) {
                // Only y is flipped here, without doubling: (1, 2) becomes (1, -2).
                shadow->setEffectDistance(Engine::Vector2(style->textShadowOffset.x, -style->textShadowOffset.y));
                if (style->textShadowColor.inited) shadow->setEffectColor(style->textShadowColor.color);
            }
        }
    }
    if (Engine::Image* bg = background.get()) {
        // Only the turn about z comes from the settings; x and y keep the template's angles.
        const Engine::Vector3 angles = bg->transform()->localEulerAngles();
        bg->transform()->setLocalEulerAngles(Engine::Vector3(angles.x, angles.y, grid->cardAngle));
    }

    if (Engine::Sprite* sprite = bgSprite.get()) {
        if (Engine::Image* bg = background.get()) bg->setSprite(sprite);
    } else {
        commandQueue_->Clear();
        // Removed before it is added again below, so that a repeated Init does not leave the
        // handler registered twice.
        commandQueue_->onComplete.Remove({this, &UIBundleCounter::OnAssetsLoaded});
        commandQueue_->PushCommand(std::make_shared<LoadRemoteTextureCommand>(
            GameStatics::WELCOME_EVENT_ASSETS_URL() + config->countdownCardGridURL(),
            [this, life = Engine::LifetimeStamp(lifetime())](std::shared_ptr<Tavrix::AdvancedTexture> t) {
                // The download can finish after the badge is gone; the stamp keeps the callback
                // from writing to a dead object.
                if (life.alive()) bgTexture = std::move(t);
            }));
        // Added before processing starts, so that a queue that completes at once still reaches the
        // handler.
        commandQueue_->onComplete.Add({this, &UIBundleCounter::OnAssetsLoaded});
        commandQueue_->StartProcessing();
    }
    StartUpdates();
}

void UIBundleCounter::Init(const std::shared_ptr<ContentItemsConfigItem>& contentItem) {
    displayDays = true;
    const auto timer = contentItem ? contentItem->countdownTimer() : nullptr;
    const Engine::DateTime now = Engine::DateTime::Now();
    // Both bounds are exclusive, and a missing item or timer counts as not running.
    const bool running = timer && now > contentItem->startDate() && now < contentItem->endDate();
    sceneObject()->SetActive(running);
    if (!running) return;
    // Works on a copy, so that setting the end date below leaves the item's own timer unchanged.
    countdownTimer = std::make_shared<CountdownTimer>(*timer);
    auto end = std::make_shared<EndDate>();
    end->endDateIfNotSet = contentItem->endDate();
    countdownTimer->endDate = end;
    _endDate = contentItem->endDate();
    if (Engine::Text* text = counterText.get()) {
        const ColorWrapper colour = Config::ParseColor(contentItem->CountdownTextColor());
        // A colour that does not parse leaves the template's colour in place.
        if (colour.inited) text->setColor(colour.color);
    }
    _textTemplate = contentItem->CountdownText();
    _useTemplate = true;
    StartUpdates();
}

void UIBundleCounter::OnAssetsLoaded() {
    Engine::Image* bg = background.get();
    if (!bg) return;
    // Without a picture only the background is hidden; the text goes on counting.
    if (!bgTexture) {
        bg->sceneObject()->SetActive(false);
        return;
    }
    bgTexture->AttachTo(bg, false);
    // The native size is that of the attached picture, so this has to follow AttachTo.
    bg->SetNativeSize();
    sceneObject()->SetActive(true);
}

// --- The clock ----------------------------------------------------------------

void UIBundleCounter::StartUpdates() {
    // Ends an earlier coroutine first, or a second Init would leave two of them running.
    StopUpdates();
    // UpdateTime disables the text at the end of a countdown, so a new one has to enable it again.
    if (Engine::Text* text = counterText.get()) text->setEnabled(true);
    updating_ = true;
    // Runs after the flag is set because it may clear it: an end already past writes the zeros and
    // starts no coroutine.
    UpdateTime();
    if (updating_ && isActiveAndEnabled()) updates_ = StartCoroutine(Repeat());
}

void UIBundleCounter::StopUpdates() {
    updating_ = false;
    if (updates_) StopCoroutine(updates_);
    updates_ = {};
}

Engine::Routine UIBundleCounter::Repeat() {
    for (;;) {
        // Waits first, as StartUpdates has just written the text.
        co_await Engine::WaitForSeconds(1);
        UpdateTime();
        if (!updating_) co_return;
    }
}

std::string UIBundleCounter::RemainingText(double seconds, bool days) {
    if (seconds <= 0) return TimeUtils::SecondsToTime(0, ":", TimeUtils::Format::H_M_S, true, false);
    std::int64_t d = 0, h = 0, m = 0;
    TimeUtils::SplitToalSecondsToDaysHoursAndMinutes(std::int64_t(seconds), d, h, m);
    // Counts whole hours across the days: 360,000 seconds split into 4 days 4 hours, 4 * 24 + 4 =
    // 100, and take the day form; one second less gives 99 and stays with hours.
    if (days && d * 24 + h >= 100)
        return TimeUtils::SecondsToTime(float(seconds), " ", TimeUtils::Format::D_H_M, false, true);
    return TimeUtils::SecondsToTime(float(seconds), days ? " " : ":", TimeUtils::Format::H_M_S, true, days);
}

void UIBundleCounter::UpdateTime() {
    const double remaining = (_endDate - Engine::DateTime::Now()).TotalSeconds();
    if (remaining <= 0) {
        if (Engine::Text* text = counterText.get()) text->setEnabled(false);
        // The zeros use the colon form even when days are shown.
        SetText(RemainingText(0, false));
        // The end has passed: no more updates.
        updating_ = false;
        return;
    }
    SetText(RemainingText(remaining, displayDays));
}

void UIBundleCounter::SetText(const std::string& time) {
    Engine::Text* text = counterText.get();
    if (!text) return;
    if (_useTemplate)
        text->setText(Tavrix::TextUtils::FillTags(_textTemplate,
                                                  std::vector<std::pair<std::string, std::string>>{{kTag, time}}));
    else
        text->setText(time);
}

// Shows the largest unit and the one directly below it, the latter only when it is not zero: 3725
// seconds are 1 h 2 m 5 s and give "1h 2m". Less than one second gives an empty text.
std::string UIBundleCounter::ParseTime(double seconds) {
    std::int64_t d = 0, h = 0, m = 0, s = 0;
    TimeUtils::SplitToalSecondsToDaysHoursMinutesAndSeconds(std::int64_t(seconds), d, h, m, s);
    if (d > 0) return std::to_string(d) + "d " + (h > 0 ? std::to_string(h) + "h" : "");
    if (h > 0) return std::to_string(h) + "h " + (m > 0 ? std::to_string(m) + "m" : "");
    if (m > 0) return std::to_string(m) + "m " + (s > 0 ? std::to_string(s) + "s" : "");
    return s > 0 ? std::to_string(s) + "s" : "";
}

}  // namespace Charadix
