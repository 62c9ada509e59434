/*
 * Picks the welcome offer that may be shown now and works out when an offer has to rest. Selection
 * walks the index, builds each candidate with GenerateDetails and tests its switch, dates and
 * cooldown. Cooldowns rest on seen dates, which live in the shared local data under item names, so
 * SetSeenDate on one offer can hold back others that list it. Without local data, seen dates read
 * as the minimum date and nothing is stored.
 */
#include "game/content/config/welcome_event_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/config_keys.h"
#include "game/content/localdata/charadix_local_data.h"

namespace Charadix {
namespace {

using Engine::DateTime;

// A duration from the server can be anything, also negative: the sum stays
// inside the calendar instead of throwing.
DateTime AddSecondsClamped(DateTime date, int seconds) {
    // The cast comes before the product, so the multiplication runs in 64 bits instead of
    // overflowing int for long durations.
    const std::int64_t ticks =
        date.Ticks() + static_cast<std::int64_t>(seconds) * Engine::TimeSpan::TicksPerSecond;
    return DateTime(std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks), date.Kind());
}

DateTime SeenDate(const std::string& name) {
    return ConfigItem::localData != nullptr ? ConfigItem::localData->GetEventSeen(name)
                                            : DateTime::MinValue();
}

}  // namespace

std::string WelcomeEventConfigItem::bundleName() const {
    return GetString(configKeys::bundleName);
}

std::string WelcomeEventConfigItem::backgroundImageURL() const {
    return GetString(configKeys::backgroundImage);
}

std::shared_ptr<std::vector<ColorWrapper>> WelcomeEventConfigItem::confettiColors() {
    return ReadColorList(configKeys::confettiColors, _confettiColors);
}

DateTime WelcomeEventConfigItem::GetSeenDate() const {
    return SeenDate(name());
}

void WelcomeEventConfigItem::SetSeenDate() const {
    if (localData == nullptr) {
        Engine::Debug::LogError("Welcome offer " + name() +
                                ": no local data to keep its seen date");
        return;
    }
    localData->SetEventSeen(name());
}

DateTime WelcomeEventConfigItem::GetShowUntilDate() {
    const DateTime end = endDate();
    const auto limit = TimeLimit();
    // With a limit of 3600 seconds, an offer seen at 12:00 runs until 13:00, or until its end date
    // if that is earlier. One never seen counts from the minimum date, so its period reads as long
    // over.
    if (!limit) return end;
    return std::min(AddSecondsClamped(GetSeenDate(), limit->Duration()), end);
}

bool WelcomeEventConfigItem::IsOnCooldown() {
    const auto cooldown = Cooldown();
    if (cooldown->AfterAny().empty()) return false;
    const DateTime now = DateTime::Now();
    // An offer whose own period still runs is not held back, even when its list names a recent
    // sighting. Without a time limit that period lasts until the end date.
    if (GetShowUntilDate() > now) return false;
    // One recent sighting is enough. With 3600 seconds, an offer seen at 12:00 blocks until 13:00;
    // at exactly 13:00 the strict comparison no longer holds.
    for (const auto& other : cooldown->AfterAny())
        if (AddSecondsClamped(SeenDate(other), cooldown->Duration()) > now) return true;
    return false;
}

void WelcomeEventConfigItem::CleanCachedData() {
    if (cleanCacheLock) return;
    ReleaseShownTexture(backgroundImage_);
}

std::shared_ptr<WelcomeEventConfigItem> WelcomeEventConfig::GetActiveItem() {
    if (!index) return nullptr;
    // One clock reading serves the date test of each candidate, while IsOnCooldown takes its own.
    const DateTime now = DateTime::Now();
    const auto qualifies = [&](const EntryPtr& entry) -> ItemPtr {
        ItemPtr item = GenerateDetails(entry);
        if (item && item->active() && item->IsTimeValid(now) && !item->IsOnCooldown()) return item;
        return nullptr;
    };
    for (auto& [sectionName, entries] : *index)
        for (const auto& entry : entries) {
            if (!entry) continue;
            if (ItemPtr item = qualifies(entry)) return item;
            // Alternates come right after their own entry and before the next one, so an earlier
            // entry's alternate wins over a later entry.
            for (const auto& alternate : entry->alternates)
                if (ItemPtr item = qualifies(alternate)) return item;
        }
    return nullptr;
}

std::vector<std::shared_ptr<WelcomeEventConfigItem>> WelcomeEventConfig::GetIteratorSlots() {
    std::vector<ItemPtr> result;
    if (!index || !items) return result;
    const auto take = [&](const EntryPtr& entry) {
        // Alternates arrive here unfiltered, so the null test has to come before the type is read.
        if (!entry || entry->type != "iterator") return;
        for (const auto& slot : entry->slots) {
            if (!slot || !slot->name) continue;
            const auto it = items->find(*slot->name);
            // Duplicates stay: an item named by two slots appears twice in the result.
            if (it != items->end()) result.push_back(it->second);
        }
    };
    for (auto& [sectionName, entries] : *index)
        for (const auto& entry : entries) {
            if (!entry) continue;
            take(entry);
            for (const auto& alternate : entry->alternates) take(alternate);
        }
    return result;
}

}  // namespace Charadix
