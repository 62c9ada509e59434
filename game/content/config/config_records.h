#pragma once
// The small records parsed out of a configuration item's structured keys.
// Each Parse fills the record it is handed key by key; a key whose value
// does not read is left as it was, the other keys are still read, and the
// first such problem is thrown afterwards as FormatException so that the
// item can tell its data was damaged.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "engine/system/datetime.h"
#include "game/common/color_wrapper.h"

namespace Charadix {

class CharadixLocalData;

// The end of an item's validity, from a date text or an object.
class EndDate {
  public:
    // Set when loading begins; the end-date rules do not read it.
    static CharadixLocalData* data;

    Engine::DateTime endDateIfNotSet;  // stays the minimum date unless given
    int timeLimit = 0;
    std::string showUntilLimitAfterSeeing;

    // Stores the end date as the last returned time and returns it.
    Engine::DateTime time();
    Engine::DateTime lastTime() const { return time_; }

    static void Parse(EndDate& record, const Engine::OrderedJson& json);

  private:
    Engine::DateTime time_;
};

struct CountdownTimerDataStyle {
    Engine::Vector2 textShadowOffset;
    Engine::Vector2 textOffsetPad;
    Engine::Vector2 textOffsetPhone;
    ColorWrapper textShadowColor;
    ColorWrapper textColor;
    int fontSizePad = 0;
    int fontSizePhone = 0;
    std::string fontName;

    static void Parse(CountdownTimerDataStyle& record, const Engine::OrderedJson& json);
};

struct CountdownTimerData {
    float cardAngle = 0.0f;
    Engine::Vector2 cardOffsetPad;
    Engine::Vector2 cardOffsetPhone;
    std::shared_ptr<CountdownTimerDataStyle> style;

    static void Parse(CountdownTimerData& record, const Engine::OrderedJson& json);
};

struct CountdownTimer {
    std::shared_ptr<CountdownTimerData> descriptionView;
    std::shared_ptr<CountdownTimerData> grid;
    std::shared_ptr<EndDate> endDate;
    Engine::DateTime startDate;

    static void Parse(CountdownTimer& record, const Engine::OrderedJson& json);
};

class Cooldown {
  public:
    static constexpr int NotANumber = INT_MAX;

    int Duration() const { return duration_; }
    void Duration(int value) { duration_ = value; }
    std::vector<std::string>& AfterAny() { return afterAny_; }
    const std::vector<std::string>& AfterAny() const { return afterAny_; }
    void AfterAny(std::vector<std::string> value) { afterAny_ = std::move(value); }

    static void Parse(Cooldown& record, const Engine::OrderedJson& json);

  private:
    int duration_ = 0;
    std::vector<std::string> afterAny_;
};

class IgnoreDuring {
  public:
    Engine::DateTime StartDate() const { return startDate_; }
    void StartDate(Engine::DateTime value) { startDate_ = value; }
    Engine::DateTime EndDate() const { return endDate_; }
    void EndDate(Engine::DateTime value) { endDate_ = value; }

    static void Parse(IgnoreDuring& record, const Engine::OrderedJson& json);

  private:
    Engine::DateTime startDate_;
    Engine::DateTime endDate_;
};

class TimeLimit {
  public:
    int Duration() const { return duration_; }
    void Duration(int value) { duration_ = value; }
    const std::string& Id() const { return id_; }
    void Id(std::string value) { id_ = std::move(value); }

    static void Parse(TimeLimit& record, const Engine::OrderedJson& json);

  private:
    int duration_ = 0;
    std::string id_;
};

// Reading helpers the records and the items share. Each throws
// FormatException on a value that does not read.
namespace ConfigRead {
// A date text with double quotes trimmed from both ends when trimQuotes.
Engine::DateTime Date(const Engine::OrderedJson& value, bool trimQuotes);
Engine::TimeSpan DailyTime(const Engine::OrderedJson& value);
// A cooldown or time-limit duration: text read as a 32-bit integer, a
// number rounded to the nearest integer, halves to even; Cooldown::NotANumber
// (logged, for what is no text) when it does not read or is out of range.
int Duration(const Engine::OrderedJson& value);
}  // namespace ConfigRead

}  // namespace Charadix
