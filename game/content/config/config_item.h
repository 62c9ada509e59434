#pragma once
// The base of every remote configuration record: a name and the JSON object
// the file gives for it. Simple keys are read on every access; structured
// keys are parsed on first access and kept. Data from the server never
// throws out of a getter or out of IsValid(): a date, time, colour or vector
// text that does not read marks the item damaged (logged once per key), and
// a damaged item is not valid. A number that does not read (and a cooldown
// or time limit that is not an object) gives its default with a line logged
// once; it does not hide the item.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "engine/system/datetime.h"
#include "game/common/color_wrapper.h"
#include "game/content/config/config_records.h"

namespace Engine {
class AudioClip;
}
namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class CharadixLocalData;

class ConfigItem {
  public:
    using Json = Engine::OrderedJson;
    using JsonPtr = std::shared_ptr<Json>;
    // Short deck ids as a file lists them; an element that is not a text
    // stays in its place as an empty optional, which names no deck.
    using IdList = std::vector<std::optional<std::string>>;

    // Whose first-launch flag IsValid reads; set when loading begins. Not
    // owned.
    static CharadixLocalData* localData;

    ConfigItem() = default;
    ConfigItem(std::string name, JsonPtr metaData);
    ConfigItem(const ConfigItem& item, const Json* overrides);
    virtual ~ConfigItem() = default;
    ConfigItem& operator=(const ConfigItem&) = delete;

    virtual std::string name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    void SetName(std::string value) { name_ = std::move(value); }

    virtual bool active() const;
    virtual Engine::DateTime startDate();
    virtual Engine::DateTime endDate();
    virtual std::optional<Engine::TimeSpan> dailyStartTime();
    virtual std::optional<Engine::TimeSpan> dailyEndTime();
    virtual bool inactiveOnFirstAppLaunch() const;
    // Null when the item has no "countdown-timer".
    virtual std::shared_ptr<Charadix::CountdownTimer> countdownTimer();
    // Never null: without "cooldown" the item cools down for good after
    // itself only.
    virtual std::shared_ptr<Charadix::Cooldown> Cooldown();
    virtual std::shared_ptr<Charadix::TimeLimit> TimeLimit();
    virtual std::shared_ptr<Charadix::IgnoreDuring> IgnoreDuring();
    virtual std::string appearanceSoundEffectURL() const;
    virtual std::string countdownCardGridURL() const;
    virtual std::string countdownCardDescViewURL() const;
    virtual std::string decksGridCustomSectionBackgroundURL() const;
    std::string CopyItem() const;

    // The name of item and a deep copy of its object, with each member of
    // overrides (when given) moved to the end in overrides' order.
    virtual void Copy(const ConfigItem& item, const Json* overrides);
    // Stores the object as it is (shared with the file it came from).
    virtual void Set(std::string name, JsonPtr metaData);
    const JsonPtr& GetMetaData() const { return metaData_; }

    // A set flag is the item's validity; an empty one lets the rules decide.
    void SetValid(std::optional<bool> value) { validFlag_ = value; }
    std::optional<bool> GetValidFlag() const { return validFlag_; }

    virtual bool IsValid();
    virtual bool IsAssetsLoaded() = 0;
    virtual bool IsTimeValid(Engine::DateTime time);
    virtual bool IsOutdated(Engine::DateTime time);
    virtual bool IsTimeValid();
    virtual bool IsActive(bool isFirstLaunch) const;
    virtual bool IsIgnoreDuring(Engine::DateTime time);
    virtual Engine::DateTime GetShowUntilDate();
    // Kinds that keep downloaded assets provide these; the base throws
    // NotImplementedException.
    virtual bool IsContentLoaded();
    virtual void CleanCachedData();
    virtual void SetCleanCacheLock(bool value);

    // True once a key of the item failed to read.
    bool IsDamaged() const { return !damagedKeys_.empty(); }

    bool cleanCacheLock = false;
    bool assetsLoaded = false;

    const std::shared_ptr<Engine::AudioClip>& appearanceSoundEffect() const {
        return appearanceSoundEffect_;
    }
    void appearanceSoundEffect(std::shared_ptr<Engine::AudioClip> value) {
        appearanceSoundEffect_ = std::move(value);
    }
    const std::shared_ptr<Tavrix::AdvancedTexture>& countdownCardGrid() const {
        return countdownCardGrid_;
    }
    void countdownCardGrid(std::shared_ptr<Tavrix::AdvancedTexture> value) {
        countdownCardGrid_ = std::move(value);
    }
    const std::shared_ptr<Tavrix::AdvancedTexture>& countdownCardDescView() const {
        return countdownCardDescView_;
    }
    void countdownCardDescView(std::shared_ptr<Tavrix::AdvancedTexture> value) {
        countdownCardDescView_ = std::move(value);
    }
    const std::shared_ptr<Tavrix::AdvancedTexture>& decksGridCustomSectionBackground() const {
        return decksGridCustomSectionBackground_;
    }
    void decksGridCustomSectionBackground(std::shared_ptr<Tavrix::AdvancedTexture> value) {
        decksGridCustomSectionBackground_ = std::move(value);
    }

  protected:
    // A texture that shows something gives its picture up and is forgotten,
    // so the next showing downloads it again; one showing nothing stays.
    static void ReleaseShownTexture(std::shared_ptr<Tavrix::AdvancedTexture>& texture);

    // The member of the object, or null when absent (or the object is not
    // an object at all).
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // A present member that is not a boolean reads as false.
    bool GetBool(std::string_view key, bool whenAbsent) const;
    // The member's text; empty when absent or not a text.
    std::string GetString(std::string_view key) const;
    // Numbers read as single-precision floats; integers truncate toward
    // zero. A member that is not a number (or an integer out of range)
    // gives whenAbsent and is logged once; the item stays whole.
    float GetFloat(std::string_view key, float whenAbsent) const;
    int GetInt(std::string_view key, int whenAbsent) const;
    // Logs the problem the first time the key fails; marks the item damaged.
    void MarkDamaged(std::string_view key, std::string_view problem) const;
    // Logs the problem the first time the key fails; the item stays whole.
    void NoteDefault(std::string_view key, std::string_view problem) const;

    // The structured keys of the kinds, each read once into its cache. A
    // text that does not read marks the item damaged; the reader then keeps
    // what the lenient parser gives (a colour marked set, the zero vector).
    // Null (or the zero vector, not kept) when the key is absent.
    std::optional<ColorWrapper> ReadColor(std::string_view key,
                                          std::optional<ColorWrapper>& cache) const;
    Engine::Vector2 ReadVector(std::string_view key, std::optional<Engine::Vector2>& cache) const;
    std::shared_ptr<IdList> ReadIdList(std::string_view key, std::shared_ptr<IdList>& cache) const;
    std::shared_ptr<std::vector<ColorWrapper>> ReadColorList(
        std::string_view key, std::shared_ptr<std::vector<ColorWrapper>>& cache) const;

    // The member as a pointer sharing the item's object; null when absent.
    // A member that is not an object marks the item damaged (and reads as
    // an object without members).
    std::shared_ptr<const Json> MemberObject(std::string_view key) const;

    // Reads the kind's own structured keys, so that a damaged one makes the
    // item invalid whether or not a screen asked for it yet.
    virtual void ReadKindKeys() {}

  private:
    template <class Record>
    std::shared_ptr<Record> ParseRecord(std::string_view key, std::shared_ptr<Record>& cache);
    std::optional<Engine::TimeSpan> ParseDailyTime(std::string_view key,
                                                   std::optional<Engine::TimeSpan>& cache,
                                                   bool& parsed);

    JsonPtr metaData_;
    std::string name_;
    std::optional<Engine::DateTime> startDate_;
    std::shared_ptr<Charadix::EndDate> endDate_;
    std::optional<Engine::TimeSpan> dailyStartTime_;
    std::optional<Engine::TimeSpan> dailyEndTime_;
    bool dailyStartParsed_ = false;
    bool dailyEndParsed_ = false;
    std::shared_ptr<Charadix::CountdownTimer> countdownTimer_;
    std::shared_ptr<Charadix::Cooldown> cooldown_;
    std::shared_ptr<Charadix::TimeLimit> timeLimit_;
    std::shared_ptr<Charadix::IgnoreDuring> ignoreDuring_;
    std::shared_ptr<Engine::AudioClip> appearanceSoundEffect_;
    std::shared_ptr<Tavrix::AdvancedTexture> countdownCardGrid_;
    std::shared_ptr<Tavrix::AdvancedTexture> countdownCardDescView_;
    std::shared_ptr<Tavrix::AdvancedTexture> decksGridCustomSectionBackground_;
    std::optional<bool> validFlag_;
    mutable std::set<std::string, std::less<>> damagedKeys_;
    mutable std::set<std::string, std::less<>> defaultedKeys_;
};

// One entry of a file's "abtests": the engagement resource that picks the
// variant and the variants themselves.
class ABTestItem {
  public:
    // Answers (resource id, attribute name, default value) with the
    // variant key; the engagement service's by default.
    using ResourceSource =
        std::function<std::string(std::string_view, std::string_view, std::string_view)>;
    static ResourceSource engagementManager;

    ABTestItem(std::string id, ConfigItem::JsonPtr metaData);

    // The overrides of the variant that applies, or null; the variant's item
    // name goes into name.
    const Engine::OrderedJson* GetVariant(std::string& name) const;

    std::string resourceID;
    ConfigItem::JsonPtr metaData;
};

}  // namespace Charadix
