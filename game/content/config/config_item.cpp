/*
 * Reads one configuration item out of a JSON object and decides whether it applies at a given
 * time. Every getter goes through one member lookup; structured values are then parsed into
 * caches, and a failed parse is recorded by key in a set that doubles as the damage flag. The
 * validity check forces all those parses first and then tests the flag, so it does not depend on
 * which getters ran earlier. Storing or copying an object leaves caches and damage records as they
 * are, so it belongs before the first structured read. A/B test variants supply the overrides that
 * a copy can merge in.
 */
#include "game/content/config/config_item.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/common/engagement_manager.h"
#include "game/content/config/config.h"
#include "game/content/config/config_keys.h"
#include "game/content/localdata/charadix_local_data.h"

namespace Charadix {

CharadixLocalData* ConfigItem::localData = nullptr;

ConfigItem::ConfigItem(std::string name, JsonPtr metaData)
    : metaData_(std::move(metaData)), name_(std::move(name)) {}

ConfigItem::ConfigItem(const ConfigItem& item, const Json* overrides) {
    Copy(item, overrides);
}

void ConfigItem::Copy(const ConfigItem& item, const Json* overrides) {
    name_ = item.name();
    // A deep copy, so that merging overrides below cannot change the source item; a source without
    // an object gives an empty one.
    metaData_ = std::make_shared<Json>(item.metaData_ ? *item.metaData_ : Json::object());
    if (overrides == nullptr || !overrides->is_object()) return;
    if (!metaData_->is_object()) *metaData_ = Json::object();
    for (const auto& [key, value] : overrides->items()) {
        // Assigning alone would keep an existing key in its old place. With keys a, b, c and an
        // override for a, the order becomes b, c, a.
        metaData_->erase(key);
        (*metaData_)[key] = value;  // appended: an override goes to the end of the order
    }
}

void ConfigItem::Set(std::string name, JsonPtr metaData) {
    name_ = std::move(name);
    metaData_ = std::move(metaData);
}

// The pointer leads into the item's own object, so it holds only until that object is changed or
// replaced.
const ConfigItem::Json* ConfigItem::Find(std::string_view key) const {
    if (!metaData_ || !metaData_->is_object()) return nullptr;
    const auto it = metaData_->find(key);
    return it == metaData_->end() ? nullptr : &*it;
}

bool ConfigItem::GetBool(std::string_view key, bool whenAbsent) const {
    const Json* value = Find(key);
    if (value == nullptr) return whenAbsent;
    // The default covers absence only: "active": 1 is present but no boolean, so it gives false
    // and switches the item off although the default is true.
    return value->is_boolean() && value->get<bool>();
}

std::string ConfigItem::GetString(std::string_view key) const {
    const Json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

float ConfigItem::GetFloat(std::string_view key, float whenAbsent) const {
    const Json* value = Find(key);
    if (value == nullptr) return whenAbsent;
    if (!value->is_number()) {
        NoteDefault(key, "is not a number");
        return whenAbsent;
    }
    const float number = value->get<float>();
    // A JSON number can be finite as a double and still too large for a float, such as 1e39, which
    // becomes infinite here.
    if (!std::isfinite(number)) {
        NoteDefault(key, "is out of the number range");
        return whenAbsent;
    }
    return number;
}

int ConfigItem::GetInt(std::string_view key, int whenAbsent) const {
    const Json* value = Find(key);
    if (value == nullptr) return whenAbsent;
    if (!value->is_number()) {
        NoteDefault(key, "is not a number");
        return whenAbsent;
    }
    const float number = value->get<float>();
    // Converting a float outside the int range is undefined, hence the test before the cast. The
    // upper bound is 2^31 itself because a float cannot hold 2147483647: that value rounds up to
    // 2147483648 and gives the default. Rounding also affects smaller numbers, so 16777217 reads
    // as 16777216.
    if (!std::isfinite(number) || number >= 2147483648.0f || number < -2147483648.0f) {
        NoteDefault(key, "is out of the integer range");
        return whenAbsent;
    }
    return static_cast<int>(number);
}

void ConfigItem::MarkDamaged(std::string_view key, std::string_view problem) const {
    // The insertion fails for a key already recorded, which keeps repeated reads from logging
    // again. The set is mutable so that const getters can record a failure.
    if (!damagedKeys_.emplace(key).second) return;
    Engine::Debug::LogError("Configuration item " + name_ + ": \"" + std::string(key) + "\" " +
                            std::string(problem));
}

void ConfigItem::NoteDefault(std::string_view key, std::string_view problem) const {
    // Kept apart from the damaged keys, because a single entry in that set makes the item invalid.
    if (!defaultedKeys_.emplace(key).second) return;
    Engine::Debug::LogWarning("Configuration item " + name_ + ": \"" + std::string(key) + "\" " +
                              std::string(problem) + "; its default is used");
}

std::optional<ColorWrapper> ConfigItem::ReadColor(std::string_view key,
                                                  std::optional<ColorWrapper>& cache) const {
    // An absent key is not cached and is looked up again on the next call; a present one is parsed
    // once, whether or not it reads.
    if (cache) return cache;
    const Json* value = Find(key);
    if (value == nullptr) return std::nullopt;
    ColorWrapper color;
    if (!value->is_string())
        MarkDamaged(key, "is not a colour text");
    else if (!Config::TryParseColor(value->get_ref<const std::string&>(), color))
        MarkDamaged(key, "does not read as a colour");
    // Both failures end with the same colour: the parser has already filled it in for a bad text,
    // and parsing an empty text supplies it for a value of another kind.
    cache = value->is_string() ? color : Config::ParseColor({});
    return cache;
}

Engine::Vector2 ConfigItem::ReadVector(std::string_view key,
                                       std::optional<Engine::Vector2>& cache) const {
    if (cache) return *cache;
    const Json* value = Find(key);
    if (value == nullptr) return Engine::Vector2::zero();
    // Stored before parsing, so a throw leaves the zero vector cached and the text is not parsed
    // again.
    cache = Engine::Vector2::zero();
    if (!value->is_string()) {
        MarkDamaged(key, "is not a vector text");
        return *cache;
    }
    try {
        cache = Config::ParseVector2(value->get_ref<const std::string&>());
    } catch (const Engine::Exception& error) {
        MarkDamaged(key, "does not read as a vector: " + error.message());
    }
    return *cache;
}

std::shared_ptr<const ConfigItem::Json> ConfigItem::MemberObject(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) MarkDamaged(key, "is not an object");
    // Shares ownership of the whole object while pointing at one member, so the member stays alive
    // even if the item is later given another object.
    return std::shared_ptr<const Json>(metaData_, value);
}

std::shared_ptr<ConfigItem::IdList> ConfigItem::ReadIdList(std::string_view key,
                                                           std::shared_ptr<IdList>& cache) const {
    if (cache) return cache;
    const Json* value = Find(key);
    if (value == nullptr) return nullptr;
    cache = std::make_shared<IdList>();
    if (!value->is_array()) {
        MarkDamaged(key, "is not a list");
        return cache;
    }
    // Elements that are no text still take a slot, so positions in the result match those in the
    // file.
    for (const auto& element : *value)
        cache->push_back(element.is_string() ? std::optional(element.get<std::string>())
                                             : std::nullopt);
    return cache;
}

std::shared_ptr<std::vector<ColorWrapper>> ConfigItem::ReadColorList(
    std::string_view key, std::shared_ptr<std::vector<ColorWrapper>>& cache) const {
    if (cache) return cache;
    const Json* value = Find(key);
    if (value == nullptr) return nullptr;
    cache = std::make_shared<std::vector<ColorWrapper>>();
    if (!value->is_array()) {
        MarkDamaged(key, "is not a list");
        return cache;
    }
    for (const auto& element : *value) {
        ColorWrapper color;
        if (!element.is_string() ||
            !Config::TryParseColor(element.get_ref<const std::string&>(), color)) {
            // The bad entry keeps its position as a set, transparent colour. The record is by list
            // key, so a list with three bad colours logs one line.
            MarkDamaged(key, "holds a value that does not read as a colour");
            color = Config::ParseColor({});
        }
        cache->push_back(color);
    }
    return cache;
}

bool ConfigItem::active() const {
    return GetBool(configKeys::active, true);
}

bool ConfigItem::inactiveOnFirstAppLaunch() const {
    return GetBool(configKeys::inactiveOnFirstAppLaunch, false);
}

Engine::DateTime ConfigItem::startDate() {
    if (startDate_) return *startDate_;
    const Json* value = Find(configKeys::startDate);
    if (value == nullptr) return Engine::DateTime::MinValue();
    try {
        startDate_ = ConfigRead::Date(*value, false);
    } catch (const Engine::Exception& error) {
        MarkDamaged(configKeys::startDate, "does not read as a date: " + error.message());
        // The fallback is cached as well, so a bad date is parsed once. Its year is 1, which the
        // time check takes as no start limit, but the damage record still makes the item invalid.
        startDate_ = Engine::DateTime::MinValue();
    }
    return *startDate_;
}

template <class Record>
std::shared_ptr<Record> ConfigItem::ParseRecord(std::string_view key,
                                                std::shared_ptr<Record>& cache) {
    if (cache) return cache;
    const Json* value = Find(key);
    if (value == nullptr) return nullptr;
    // Attached before it is filled: a record that fails half-way keeps what
    // did read.
    cache = std::make_shared<Record>();
    // Parsing can fail with the engine's exceptions or with those of the JSON library, and both
    // must be caught to keep bad data from leaving a getter. The caller gets a non-null record
    // even then, so only the damage flag tells a partial record from a whole one.
    try {
        Record::Parse(*cache, *value);
    } catch (const Engine::Exception& error) {
        MarkDamaged(key, "does not read: " + error.message());
    } catch (const nlohmann::json::exception& error) {
        MarkDamaged(key, std::string("does not read: ") + error.what());
    }
    return cache;
}

Engine::DateTime ConfigItem::endDate() {
    const auto record = ParseRecord(configKeys::endDate, endDate_);
    return record ? record->time() : Engine::DateTime::MaxValue();
}

std::optional<Engine::TimeSpan> ConfigItem::ParseDailyTime(std::string_view key,
                                                           std::optional<Engine::TimeSpan>& cache,
                                                           bool& parsed) {
    if (parsed) return cache;
    const Json* value = Find(key);
    if (value == nullptr) return std::nullopt;
    // An empty cache can also mean a failed parse, so a separate flag records that the key was
    // tried. It is set before parsing so that a failure counts too.
    parsed = true;
    try {
        cache = ConfigRead::DailyTime(*value);
    } catch (const Engine::Exception& error) {
        MarkDamaged(key, "does not read as a time of day: " + error.message());
    }
    return cache;
}

std::optional<Engine::TimeSpan> ConfigItem::dailyStartTime() {
    return ParseDailyTime(configKeys::dailyStartTime, dailyStartTime_, dailyStartParsed_);
}

std::optional<Engine::TimeSpan> ConfigItem::dailyEndTime() {
    return ParseDailyTime(configKeys::dailyEndTime, dailyEndTime_, dailyEndParsed_);
}

std::shared_ptr<Charadix::CountdownTimer> ConfigItem::countdownTimer() {
    return ParseRecord(configKeys::countdownTimer, countdownTimer_);
}

std::shared_ptr<Charadix::Cooldown> ConfigItem::Cooldown() {
    // Holds either the parsed record or the default built below; whichever came first is returned
    // from then on.
    if (cooldown_) return cooldown_;
    // A record of numbers and names: one that is no object at all is read
    // as absent, not held against the item.
    const Json* value = Find(configKeys::cooldown);
    if (value != nullptr && !value->is_object())
        NoteDefault(configKeys::cooldown, "is not an object");
    else if (value != nullptr)
        return ParseRecord(configKeys::cooldown, cooldown_);
    cooldown_ = std::make_shared<Charadix::Cooldown>();
    cooldown_->Duration(Charadix::Cooldown::NotANumber);
    // The name is taken when the default is first built, so renaming the item afterwards does not
    // change what this record refers to.
    cooldown_->AfterAny({name()});
    return cooldown_;
}

std::shared_ptr<Charadix::TimeLimit> ConfigItem::TimeLimit() {
    // Checked ahead of the record parser, which would mark the item damaged if parsing such a
    // value threw; here it only counts as no limit.
    if (const Json* value = Find(configKeys::timeLimit); value != nullptr && !value->is_object()) {
        NoteDefault(configKeys::timeLimit, "is not an object");
        return nullptr;
    }
    return ParseRecord(configKeys::timeLimit, timeLimit_);
}

std::shared_ptr<Charadix::IgnoreDuring> ConfigItem::IgnoreDuring() {
    return ParseRecord(configKeys::ignoreDuring, ignoreDuring_);
}

std::string ConfigItem::appearanceSoundEffectURL() const {
    return GetString(configKeys::appearanceSoundEffect);
}
std::string ConfigItem::countdownCardGridURL() const {
    return GetString(configKeys::countdownCardGrid);
}
std::string ConfigItem::countdownCardDescViewURL() const {
    return GetString(configKeys::countdownCardDescView);
}
std::string ConfigItem::decksGridCustomSectionBackgroundURL() const {
    return GetString(configKeys::decksGridCustomSectionBackground);
}
std::string ConfigItem::CopyItem() const {
    return GetString(configKeys::copyItem);
}

bool ConfigItem::IsValid() {
    // An explicit flag wins over everything below, including damage: a damaged item set to true is
    // still valid.
    if (validFlag_) return *validFlag_;
    const bool firstLaunch = localData != nullptr && localData->IsFirstLaunch();
    // An inactive item stops here, so its structured keys are not read and their problems are not
    // logged by this call. Without local data the launch counts as not the first.
    return IsActive(firstLaunch) && IsTimeValid(Engine::DateTime::Now());
}

bool ConfigItem::IsActive(bool isFirstLaunch) const {
    if (isFirstLaunch && inactiveOnFirstAppLaunch()) return false;
    return active();
}

bool ConfigItem::IsTimeValid() {
    return IsTimeValid(Engine::DateTime::Now());
}

bool ConfigItem::IsTimeValid(Engine::DateTime time) {
    // Every structured key is read first, so a damaged one makes the item
    // invalid however the rules before it would decide.
    const Engine::DateTime start = startDate();
    const Engine::DateTime end = endDate();
    const std::optional<Engine::TimeSpan> dailyStart = dailyStartTime();
    const std::optional<Engine::TimeSpan> dailyEnd = dailyEndTime();
    const bool blackedOut = IsIgnoreDuring(time);
    // These results are dropped on purpose: the calls are made for the damage they may record, so
    // they must stay ahead of the damage test.
    countdownTimer();
    Cooldown();
    TimeLimit();
    ReadKindKeys();
    if (IsDamaged()) return false;

    // A date in year 1 means no limit. Both ends are inclusive, so an item is still valid at
    // exactly its start or end time.
    if (start.Year() > 1 && start > time) return false;
    if (end.Year() > 1 && end < time) return false;
    if (blackedOut) return false;
    // Asks whether the keys are present, not whether they gave a value. If just one is there, the
    // other counts as midnight: an end of 06:00 alone allows 00:00 to 06:00, and a start of 22:00
    // alone falls to the last line and allows the time after 22:00 until midnight.
    if (!Has(configKeys::dailyStartTime) && !Has(configKeys::dailyEndTime)) return true;
    const Engine::TimeSpan s = dailyStart.value_or(Engine::TimeSpan::Zero());
    const Engine::TimeSpan e = dailyEnd.value_or(Engine::TimeSpan::Zero());
    const Engine::TimeSpan t = time.TimeOfDay();
    if (s <= e) return s <= t && t <= e;
    // The window runs past midnight. From 22:00 to 06:00, 23:00 and 05:00 pass while 12:00 fails;
    // the two edges themselves are left out here, unlike in the plain window above.
    return t > s || t < e;
}

bool ConfigItem::IsIgnoreDuring(Engine::DateTime time) {
    const auto blackout = IgnoreDuring();
    // Both comparisons are strict, so the first and last instants of the period are not blacked
    // out.
    return blackout && blackout->StartDate() < time && blackout->EndDate() > time;
}

bool ConfigItem::IsOutdated(Engine::DateTime time) {
    const Engine::DateTime end = endDate();
    // An item without an end date gets the maximum date and so does not become outdated; a year 1
    // date is again taken as no limit.
    return end.Year() >= 2 && end < time;
}

Engine::DateTime ConfigItem::GetShowUntilDate() {
    return endDate();
}

bool ConfigItem::IsContentLoaded() {
    throw Engine::NotImplementedException("IsContentLoaded");
}
void ConfigItem::CleanCachedData() {
    throw Engine::NotImplementedException("CleanCachedData");
}
void ConfigItem::ReleaseShownTexture(std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (!texture || !texture->activeTexture2D()) return;
    // The picture is taken away before the pointer is dropped, because others may share the
    // texture object and would otherwise keep the picture with it.
    texture->setActiveTexture2D(nullptr);
    texture.reset();
}
void ConfigItem::SetCleanCacheLock(bool) {
    throw Engine::NotImplementedException("SetCleanCacheLock");
}

ABTestItem::ResourceSource ABTestItem::engagementManager = &EngagementManager::GetResource;

ABTestItem::ABTestItem(std::string id, ConfigItem::JsonPtr metaData_)
    : resourceID(std::move(id)), metaData(std::move(metaData_)) {}

// The engagement source answers with a key, "control" by default, and that key selects the variant
// object. The returned pointer leads into this item's metadata and must not outlive it.
const Engine::OrderedJson* ABTestItem::GetVariant(std::string& name) const {
    if (!engagementManager)
        throw Engine::InvalidOperationException("The engagement manager is not set.");
    const std::string key = engagementManager(resourceID, "value", "control");
    if (!metaData || !metaData->is_object()) return nullptr;
    const auto variant = metaData->find(key);
    if (variant == metaData->end() || !variant->is_object()) return nullptr;
    const auto itemName = variant->find("name");
    // The name is written before the overrides are looked up, so a variant holding only a name
    // changes the caller's string and still returns null. A name that is no text leaves the string
    // alone, yet the overrides are returned.
    if (itemName != variant->end() && itemName->is_string()) name = itemName->get<std::string>();
    const auto overrides = variant->find("overrides");
    if (itemName == variant->end() || overrides == variant->end()) return nullptr;
    return &*overrides;
}

}  // namespace Charadix
