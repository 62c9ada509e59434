// Text forms of dates and durations: the runtime's custom format strings
// with invariant-culture names, its standard one-letter formats, and the
// parsers.

#include <cctype>
#include <cstdio>
#include <optional>

#include "engine/core/errors.h"
#include "engine/system/datetime.h"

namespace Engine {

namespace {

// Turns DateTime and TimeSpan values into text and reads them back. For output, a one-letter
// format is first expanded to a custom pattern, and the pattern is then rendered one run of equal
// letters at a time. For date input, a cursor moves over the text and fills a record of raw
// fields, which a shared last step turns into a date under the zone styles. That step asks the
// clock source for today's date, so text lacking some date parts gives results that depend on the
// current day. Durations use the same cursor with a grammar of their own, which tells malformed
// text from numbers that are too large.
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
// Indexed by the numeric value of DayOfWeek, so Sunday must stay first. Both name tables also
// serve the parsers, which take the first three letters of an entry as its short form.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// For text that does not give a date; kBadFormat below is for a format string that cannot be used.
const char* kBadDate = "String was not recognized as a valid DateTime.";
const char* kBadFormat = "Input string was not in a correct format.";

// Pads with zeros up to the width but does not cut longer values: 7 with width 2 gives "07", while
// 2024 with width 1 stays "2024". A caller that wants fewer digits must reduce the value first.
void AppendPadded(std::string& out, long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    out += buffer;
}

// Length of the run of equal characters starting at pos. It is at least 1 while pos lies inside
// the format, which is what keeps the loops of FormatCustom and ParseWithFormat moving forward.
int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// The standard one-letter formats as custom patterns; "R" and "U" also
// convert local time to UTC first (returned flag).
std::optional<std::string_view> ExpandStandard(char letter, bool& toUniversal) {
    toUniversal = false;
    // The results are views of string literals, so they stay valid after the call and
    // ParseExactOrThrow can put one in place of its format argument. Separators inside single
    // quotes are copied or matched as plain text.
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            toUniversal = true;
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            // The Z is a quoted literal and the flag stays false, so the value is written with its
            // own clock reading.
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            toUniversal = true;
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return std::nullopt;
    }
}

// Offset from UTC of the value's zone, in minutes: 0 for UTC, the local
// zone's offset at that moment otherwise (0 without a time zone).
int OffsetMinutes(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc) return 0;
    // An unspecified value is relabelled as local, so it gets the local zone's offset for that
    // moment. The offset is the difference of the two clock readings: 10:00 local against 08:00
    // UTC gives 120.
    const auto local = DateTime::SpecifyKind(value, DateTimeKind::Local);
    const auto utc = local.TryToUniversalTime();
    if (!utc) return 0;
    return static_cast<int>((local.Ticks() - utc->Ticks()) / TimeSpan::TicksPerMinute);
}

// The digits argument is the number of z letters. For -90 minutes, 1 gives "-1", 2 gives "-01" and
// 3 gives "-01:30".
void AppendOffset(std::string& out, int minutes, int digits) {
    out += minutes < 0 ? '-' : '+';
    // The sign has already been written, so the division and remainder below must work on a
    // positive number.
    if (minutes < 0) minutes = -minutes;
    if (digits == 1) {
        out += std::to_string(minutes / 60);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (digits >= 3) {
            out += ':';
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

// Renders the pattern from left to right. A letter's run length selects its form, as with "M",
// "MMM" and "MMMM", and unknown characters are copied as they are.
std::string FormatCustom(const DateTime& value, std::string_view format) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Serves both as the width of the field and as the number of format characters to step
        // over. Cases that consume a different amount overwrite it before the step at the end of
        // the loop.
        int n = RepeatCount(format, i);
        switch (c) {
            case 'y': {
                const int year = value.Year();
                // One or two letters write the year within its century: 2005 gives "5" for "y" and
                // "05" for "yy". Longer runs write the whole year, padded to the run length.
                if (n <= 2) {
                    AppendPadded(out, year % 100, n);
                } else {
                    AppendPadded(out, year, n);
                }
                break;
            }
            case 'M':
                if (n <= 2)
                    AppendPadded(out, value.Month(), n);
                else if (n == 3)
                    out.append(kMonthNames[value.Month() - 1], 3);
                else
                    out += kMonthNames[value.Month() - 1];
                break;
            case 'd':
                if (n <= 2)
                    AppendPadded(out, value.Day(), n);
                else if (n == 3)
                    out.append(kDayNames[static_cast<int>(value.DayOfWeek())], 3);
                else
                    out += kDayNames[static_cast<int>(value.DayOfWeek())];
                break;
            case 'H':
                // The width stops at 2 but n keeps the full run length, so "HHH" writes two digits
                // and all three letters are still consumed.
                AppendPadded(out, value.Hour(), std::min(n, 2));
                break;
            case 'h': {
                // Hours 0 and 12 both leave 0 here and are shown as 12, while 13 becomes 1.
                const int hour = value.Hour() % 12;
                AppendPadded(out, hour == 0 ? 12 : hour, std::min(n, 2));
                break;
            }
            case 'm':
                AppendPadded(out, value.Minute(), std::min(n, 2));
                break;
            case 's':
                AppendPadded(out, value.Second(), std::min(n, 2));
                break;
            case 'f':
            case 'F': {
                // A tick is 100 ns, so a second has seven fraction digits and no more can be
                // shown.
                if (n > 7) throw FormatException(kBadFormat);
                long long fraction = value.Ticks() % TimeSpan::TicksPerSecond;
                // Drops 7 - n digits without rounding. With 500000 ticks (0.05 s) and n = 3, four
                // divisions leave 50, and padding to three places gives "050". For "FFF" the
                // trailing zero is then removed, leaving "05".
                for (int k = n; k < 7; ++k) fraction /= 10;
                std::string digits;
                AppendPadded(digits, fraction, n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // A dot right before an empty F-fraction goes with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                // A single letter writes just A or P; longer runs write the full marker once.
                out += value.Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                break;
            case 'g':
                out += "A.D.";
                break;
            case 'K':
                // Each K stands for itself, whatever the run length. UTC gives "Z", local time
                // gives an offset such as "+02:00", and an unspecified kind writes nothing.
                n = 1;
                if (value.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (value.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetMinutes(value), 3);
                break;
            case 'z':
                // Unlike K, this writes a number for each kind: UTC gives a zero offset, and an
                // unspecified value takes the local zone's offset.
                AppendOffset(out, OffsetMinutes(value), std::min(n, 3));
                break;
            case '\'':
            case '"': {
                // The literal ends at the next quote of the same sort, so the other sort may
                // appear inside it. A backslash has no special meaning there.
                const std::size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) throw FormatException(kBadFormat);
                out.append(format.substr(i + 1, close - i - 1));
                // Steps over the text and both quotes. The run length will not do here, because an
                // empty literal begins with two equal quotes.
                n = static_cast<int>(close - i + 1);
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw FormatException(kBadFormat);
                out += format[i + 1];
                n = 2;
                break;
            case '%':
                // "%d" is the custom "d" on its own.
                n = 1;
                break;
            default:
                out += c;
                n = 1;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// ---- parsing ----

struct Fields {
    // -1 means the text did not give this part, so that Build can fill it from today's date or
    // with 1. Zero cannot serve as the mark, because the text may contain it.
    int year = -1, month = -1, day = -1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;  // ticks
    bool hasDate = false, hasTime = false;
    std::optional<int> offsetMinutes;  // set when the text named a zone
};

// A read position over text that the caller owns. The text must outlive the cursor and the views
// returned by Word. Parsers look ahead by saving Pos and going back with Seek.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The NUL at the end is neither a digit nor a letter, so the scanning loops stop there without
    // a check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    std::size_t Pos() const { return pos_; }
    // Does no range check. The callers go back to a saved position or one step past a character
    // they have just peeked at, which keeps pos_ within the text.
    void Seek(std::size_t pos) { pos_ = pos; }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool Eat(char c) {
        // At the end nothing matches, not even a NUL of the format.
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // Digits, at least min and at most max of them.
    std::optional<int> Number(int minDigits, int maxDigits, int* count = nullptr) {
        int value = 0, digits = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        // With too few digits the cursor goes back to where it started, so the caller can try
        // another reading at the same place.
        if (digits < minDigits) {
            pos_ -= static_cast<std::size_t>(digits);
            return std::nullopt;
        }
        if (count) *count = digits;
        return value;
    }
    // Gives an empty view when no letter follows. An empty word matches no month or day name, so
    // callers need no separate test.
    std::string_view Word() {
        const std::size_t start = pos_;
        while (std::isalpha(static_cast<unsigned char>(Peek()))) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // A case-insensitive literal.
    bool EatWord(std::string_view word) {
        // Relies on pos_ not being past the end, since the unsigned subtraction would otherwise
        // wrap to a huge value. What follows the word is not checked, so of two words with a
        // common start the longer must be tried first.
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + k])) !=
                std::tolower(static_cast<unsigned char>(word[k]))) {
                return false;
            }
        }
        pos_ += word.size();
        return true;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(a[k])) !=
            std::tolower(static_cast<unsigned char>(b[k]))) {
            return false;
        }
    }
    return true;
}

// 1-12 for a full or three-letter English month name.
int MonthOfWord(std::string_view word) {
    // The result is 1-based, which leaves 0 free to mean that the word is no month.
    for (int m = 0; m < 12; ++m) {
        const std::string_view full = kMonthNames[m];
        if (SameWord(word, full) || SameWord(word, full.substr(0, 3))) return m + 1;
    }
    // "Sept" is a common spelling too.
    return SameWord(word, "Sept") ? 9 : 0;
}

bool IsDayWord(std::string_view word) {
    for (const std::string_view full : kDayNames) {
        if (SameWord(word, full) || SameWord(word, full.substr(0, 3))) return true;
    }
    return false;
}

// The century changes between 29 and 30: 29 gives 2029 and 30 gives 1930.
int TwoDigitYear(int yy) {
    return yy <= 29 ? 2000 + yy : 1900 + yy;
}

// Fraction digits after the seconds, as ticks (digits beyond 7 dropped).
std::int64_t Fraction(Cursor& c, int maxDigits, bool exact) {
    std::int64_t ticks = 0;
    int digits = 0;
    // In exact mode the digits after maxDigits stay unread for the next part of the format.
    // Otherwise the whole run is consumed, so that surplus digits do not block the zone or AM/PM
    // marker behind it.
    while (std::isdigit(static_cast<unsigned char>(c.Peek())) &&
           (exact ? digits < maxDigits : true)) {
        const int d = c.Peek() - '0';
        c.Seek(c.Pos() + 1);
        if (digits < 7) ticks = ticks * 10 + d;
        ++digits;
    }
    // Scales the digits read to seven places: "5" is multiplied by ten six times and gives
    // 5,000,000 ticks, half a second.
    for (int k = std::min(digits, 7); k < 7; ++k) ticks *= 10;
    return ticks;
}

// "Z", "GMT", "UTC", "UT", "+hh:mm", "+hhmm", "+hh", optionally after GMT.
bool ParseZone(Cursor& c, Fields& f) {
    const std::size_t start = c.Pos();
    // "UTC" has to come before "UT", which would also match its first two letters and leave the
    // "C" unread.
    if (c.EatWord("GMT") || c.EatWord("UTC") || c.EatWord("UT") || c.EatWord("Z")) {
        f.offsetMinutes = 0;
        // With a sign behind the name, as in "GMT+2", the zero set above is provisional and the
        // offset below replaces it.
        if (c.Peek() != '+' && c.Peek() != '-') return true;
    }
    const char sign = c.Peek();
    if (sign != '+' && sign != '-') {
        c.Seek(start);
        return false;
    }
    c.Seek(c.Pos() + 1);
    int hourDigits = 0;
    auto hours = c.Number(1, 2, &hourDigits);
    if (!hours || *hours > 14) {
        c.Seek(start);
        return false;
    }
    int minutes = 0;
    if (c.Eat(':')) {
        auto m = c.Number(2, 2);
        if (!m) return false;
        minutes = *m;
    } else if (hourDigits == 2) {
        // Minutes without a colon are accepted only after a two-digit hour. "+0530" gives 5 * 60 +
        // 30 = 330, while "+05" finds no more digits and keeps 0 minutes.
        if (auto m = c.Number(2, 2)) minutes = *m;
    }
    if (minutes > 59) return false;
    const int total = *hours * 60 + minutes;
    f.offsetMinutes = sign == '-' ? -total : total;
    return true;
}

// "h:mm[:ss[.fffffff]] [AM|PM]".
bool ParseTime(Cursor& c, Fields& f) {
    const std::size_t start = c.Pos();
    auto hour = c.Number(1, 2);
    // The colon is what tells a time from another number. Without it the cursor goes back, so that
    // ParseGeneral can look for a zone at the same place.
    if (!hour || !c.Eat(':')) {
        c.Seek(start);
        return false;
    }
    auto minute = c.Number(2, 2);
    if (!minute) return false;
    int second = 0;
    std::int64_t fraction = 0;
    if (c.Eat(':')) {
        auto s = c.Number(2, 2);
        if (!s) return false;
        second = *s;
        // A comma is accepted as well as a dot, and at least one digit must follow either.
        if (c.Peek() == '.' || c.Peek() == ',') {
            c.Seek(c.Pos() + 1);
            if (!std::isdigit(static_cast<unsigned char>(c.Peek()))) return false;
            fraction = Fraction(c, 7, false);
        }
    }
    // Blanks may stand before AM or PM. If neither follows, the cursor returns here and the blanks
    // are left to the caller.
    const std::size_t beforeMarker = c.Pos();
    c.SkipSpaces();
    int h = *hour;
    const bool morning = c.EatWord("AM");
    const bool afternoon = !morning && c.EatWord("PM");
    if (morning || afternoon) {
        if (h < 1 || h > 12) return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15.
        h = h % 12 + (afternoon ? 12 : 0);
    } else {
        c.Seek(beforeMarker);
    }
    f.hour = h;
    f.minute = *minute;
    f.second = second;
    f.fraction = fraction;
    f.hasTime = true;
    return true;
}

bool ParseDate(Cursor& c, Fields& f) {
    const std::size_t start = c.Pos();
    // A leading day name ("Wed," or "Wednesday").
    if (std::isalpha(static_cast<unsigned char>(c.Peek()))) {
        const std::size_t wordStart = c.Pos();
        const auto word = c.Word();
        // The day name is not stored in the fields, so it has no effect on the resulting date.
        if (IsDayWord(word)) {
            c.Eat(',');
            c.SkipSpaces();
        } else {
            // The word may be a month, as in "Dec 18, 2024", so it is given back for the month
            // branch further down.
            c.Seek(wordStart);
        }
    }
    int digits = 0;
    if (auto first = c.Number(1, 4, &digits)) {
        // Eat(sep) later asks for this same character again, so "2024-12/18" is refused. The
        // number of leading digits decides the order: four mean year first, one or two mean month
        // or day first.
        const char sep = c.Peek();
        if (digits == 4 && (sep == '-' || sep == '/' || sep == '.')) {
            // yyyy-MM-dd, yyyy/MM/dd, yyyy.MM.dd
            c.Seek(c.Pos() + 1);
            auto month = c.Number(1, 2);
            if (!month || !c.Eat(sep)) return false;
            auto day = c.Number(1, 2);
            if (!day) return false;
            f.year = *first, f.month = *month, f.day = *day;
        } else if (digits <= 2 && (sep == '/' || sep == '-')) {
            c.Seek(c.Pos() + 1);
            // A second number means the month came first: "12/18/2024" gives month 12 and day 18.
            // If a word follows instead, as in "18-Dec-2024", the first number is the day.
            if (auto second = c.Number(1, 2)) {
                // M/d/yyyy (month first, as the US and invariant cultures write it)
                int yearDigits = 0;
                if (!c.Eat(sep)) return false;
                auto year = c.Number(2, 4, &yearDigits);
                // A year may have two or four digits here; three would be ambiguous.
                if (!year || yearDigits == 3) return false;
                f.year = yearDigits == 2 ? TwoDigitYear(*year) : *year;
                f.month = *first, f.day = *second;
            } else {
                // d-MMM-yyyy
                const int month = MonthOfWord(c.Word());
                if (!month || !c.Eat(sep)) return false;
                auto year = c.Number(4, 4);
                if (!year) return false;
                f.year = *year, f.month = month, f.day = *first;
            }
        } else if (digits <= 2) {
            // d MMM yyyy (RFC 1123 and the long English forms)
            c.SkipSpaces();
            const int month = MonthOfWord(c.Word());
            // This is also where a time on its own ends up: "09:41" has read 9 and finds no month
            // name, so the cursor goes back for ParseTime.
            if (!month) {
                c.Seek(start);
                return false;
            }
            c.Eat(',');
            c.SkipSpaces();
            auto year = c.Number(4, 4);
            if (!year) return false;
            f.year = *year, f.month = month, f.day = *first;
        } else {
            c.Seek(start);
            return false;
        }
    } else if (std::isalpha(static_cast<unsigned char>(c.Peek()))) {
        // MMM d, yyyy
        const int month = MonthOfWord(c.Word());
        if (!month) {
            c.Seek(start);
            return false;
        }
        c.SkipSpaces();
        auto day = c.Number(1, 2);
        if (!day) return false;
        c.Eat(',');
        c.SkipSpaces();
        auto year = c.Number(4, 4);
        if (!year) return false;
        f.year = *year, f.month = month, f.day = *day;
    } else {
        c.Seek(start);
        return false;
    }
    f.hasDate = true;
    return true;
}

// Reads an optional date, an optional time and an optional zone, in that order. At least a date or
// a time must be present. Ranges are checked later, in Build.
bool ParseGeneral(std::string_view text, Fields& f) {
    Cursor c(text);
    c.SkipSpaces();
    const bool hasDate = ParseDate(c, f);
    if (hasDate) {
        if (c.Peek() == 'T' || c.Peek() == 't')
            c.Seek(c.Pos() + 1);
        else
            c.SkipSpaces();
    }
    if (ParseTime(c, f)) {
        c.SkipSpaces();
    } else if (!hasDate) {
        return false;
    }
    if (!c.AtEnd()) {
        // Whatever is left after the date and time has to be a zone, and nothing but blanks may
        // follow it.
        if (!ParseZone(c, f)) return false;
        c.SkipSpaces();
    }
    return c.AtEnd();
}

// One format string against the text; fields not in the format stay unset.
bool ParseWithFormat(std::string_view text, std::string_view format, Fields& f) {
    Cursor c(text);
    std::size_t i = 0;
    int twelveHour = -1;  // hour read with "h"
    std::optional<bool> afternoon;
    while (i < format.size()) {
        const char ch = format[i];
        int n = RepeatCount(format, i);
        switch (ch) {
            case 'y': {
                int digits = 0;
                // "yyyy" takes exactly four digits, "yyy" three or four, "yy" exactly two and "y"
                // one or two. The short forms get their century from TwoDigitYear.
                auto year = n <= 2 ? c.Number(n, 2, &digits) : c.Number(n, std::max(n, 4), &digits);
                if (!year) return false;
                f.year = n <= 2 ? TwoDigitYear(*year) : *year;
                f.hasDate = true;
                break;
            }
            case 'M':
                if (n <= 2) {
                    auto month = c.Number(n, 2);
                    if (!month) return false;
                    f.month = *month;
                } else {
                    const int month = MonthOfWord(c.Word());
                    if (!month) return false;
                    f.month = month;
                }
                f.hasDate = true;
                break;
            case 'd':
                if (n <= 2) {
                    auto day = c.Number(n, 2);
                    if (!day) return false;
                    f.day = *day;
                    f.hasDate = true;
                } else if (!IsDayWord(c.Word())) {
                    return false;
                }
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's': {
                // A single letter accepts one or two digits, while a doubled one needs exactly
                // two: "9" matches "H" but not "HH".
                auto value = c.Number(std::min(n, 2), 2);
                if (!value) return false;
                if (ch == 'H')
                    f.hour = *value;
                else if (ch == 'h')
                    twelveHour = *value;
                else if (ch == 'm')
                    f.minute = *value;
                else
                    f.second = *value;
                f.hasTime = true;
                break;
            }
            case 'f':
            case 'F': {
                if (n > 7) throw FormatException(kBadFormat);
                // 'f' needs a digit, while 'F' may match nothing and then leaves the fraction at
                // 0.
                if (ch == 'f' && !std::isdigit(static_cast<unsigned char>(c.Peek()))) return false;
                f.fraction = Fraction(c, n, true);
                break;
            }
            case 't':
                if (c.EatWord(n == 1 ? "A" : "AM"))
                    afternoon = false;
                else if (c.EatWord(n == 1 ? "P" : "PM"))
                    afternoon = true;
                else
                    return false;
                break;
            case 'K':
            case 'z':
                n = ch == 'K' ? 1 : n;
                // K writes nothing for an unspecified date, so a missing zone is accepted for it;
                // z requires one.
                if (!ParseZone(c, f) && ch == 'z') return false;
                break;
            case '\'':
            case '"': {
                const std::size_t close = format.find(ch, i + 1);
                if (close == std::string_view::npos) throw FormatException(kBadFormat);
                const auto literal = format.substr(i + 1, close - i - 1);
                // The GMT of the "R" pattern also marks the text as UTC, so that Build applies a
                // zero offset. It matches in either case, whereas other literals must match
                // exactly.
                if (literal == "GMT" && c.EatWord("GMT")) {
                    f.offsetMinutes = 0;
                } else {
                    for (const char lc : literal) {
                        if (!c.Eat(lc)) return false;
                    }
                }
                n = static_cast<int>(close - i + 1);
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw FormatException(kBadFormat);
                if (!c.Eat(format[i + 1])) return false;
                n = 2;
                break;
            case '%':
                n = 1;
                break;
            default:
                if (!c.Eat(ch)) return false;
                n = 1;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    // The 12-hour value is resolved after the loop because the AM/PM marker may stand before or
    // after it. Without a marker the morning is assumed, so 12 becomes 0.
    if (twelveHour >= 0) {
        if (twelveHour < 1 || twelveHour > 12) return false;
        f.hour = twelveHour % 12 + (afternoon.value_or(false) ? 12 : 0);
    } else if (afternoon && *afternoon && f.hour < 12) {
        // A marker next to an "H" hour: 3 with PM gives 15, and hours from 12 up stay as they are.
        f.hour += 12;
    }
    // The text must be used up as well as the format; trailing blanks are not skipped here.
    return c.AtEnd();
}

// The parsed fields as a date with the styles' zone rules.
bool Build(const Fields& f, DateTimeStyles styles, DateTime& result) {
    // Checked up front because the time is added as plain ticks below, where an hour of 25 would
    // slip into the next day unnoticed.
    if (f.hour > 23 || f.minute > 59 || f.second > 59) return false;
    DateTime date;
    try {
        if (f.hasDate) {
            // Read once, so that the year and month come from the same day. "2024" for "yyyy"
            // gives January 1, 2024, while "December 18" for "MMMM dd" takes the current year.
            const DateTime today = DateTime::Today();
            const int year = f.year >= 0 ? f.year : today.Year();
            const int month = f.month >= 0 ? f.month : (f.year >= 0 ? 1 : today.Month());
            const int day = f.day >= 0 ? f.day : 1;
            date = DateTime(year, month, day);
        } else {
            date = DateTime::SpecifyKind(DateTime::Today(), DateTimeKind::Unspecified);
        }
        date = DateTime(date.Ticks() + f.hour * TimeSpan::TicksPerHour +
                        f.minute * TimeSpan::TicksPerMinute + f.second * TimeSpan::TicksPerSecond +
                        f.fraction);
        const bool toUtc = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
        // A zone in the text takes precedence over the Assume flags. The offset is subtracted to
        // reach UTC: 10:00 with +02:00 (120 minutes) becomes 08:00.
        if (f.offsetMinutes) {
            const DateTime utc(date.AddTicks(-static_cast<std::int64_t>(*f.offsetMinutes) *
                                             TimeSpan::TicksPerMinute)
                                   .Ticks(),
                               DateTimeKind::Utc);
            result = toUtc ? utc : utc.ToLocalTime();
        } else if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            const auto utc = DateTime::SpecifyKind(date, DateTimeKind::Utc);
            result = toUtc ? utc : utc.ToLocalTime();
        } else if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            const auto local = DateTime::SpecifyKind(date, DateTimeKind::Local);
            result = toUtc ? local.ToUniversalTime() : local;
        } else {
            // With no zone and no assumption the clock reading is not shifted; AdjustToUniversal
            // just labels it as UTC.
            result = toUtc ? DateTime::SpecifyKind(date, DateTimeKind::Utc) : date;
        }
    } catch (const ArgumentException&) {
        // An ArgumentException raised while building the date becomes an ordinary failed parse.
        // The result is assigned last, so the caller's value is still unchanged.
        return false;
    }
    return true;
}

}  // namespace

std::string DateTime::ToString() const {
    return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    // A single character is looked up as a standard format, so a one-letter custom pattern needs
    // the percent sign: "d" gives the whole date, "%d" just the day.
    if (format.size() == 1) {
        bool toUniversal = false;
        const auto pattern = ExpandStandard(format[0], toUniversal);
        if (!pattern) throw FormatException(kBadFormat);
        // Only values of kind Local are converted. An unspecified one keeps its clock reading,
        // even in a pattern that ends in GMT.
        const DateTime value =
            toUniversal && kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
        return FormatCustom(value, *pattern);
    }
    return FormatCustom(*this, format);
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    Fields fields;
    return ParseGeneral(text, fields) && Build(fields, styles, result);
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles)) throw FormatException(kBadDate);
    return result;
}

namespace {
// FormatException(kBadFormat) for a malformed format, false for a text that
// does not match it.
bool ParseExactOrThrow(std::string_view text, std::string_view format, DateTime& result,
                       DateTimeStyles styles) {
    // Expands one-letter formats just as ToString does. The conversion flag is not used when
    // reading; a zone comes from the pattern itself, such as the GMT literal of "R".
    if (format.size() == 1) {
        bool toUniversal = false;
        const auto pattern = ExpandStandard(format[0], toUniversal);
        if (!pattern) throw FormatException(kBadFormat);
        format = *pattern;
    }
    Fields fields;
    return ParseWithFormat(text, format, fields) && Build(fields, styles, result);
}
}  // namespace

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                             DateTimeStyles styles) {
    // The try form reports a format it can't use as a failure too.
    try {
        return ParseExactOrThrow(text, format, result, styles);
    } catch (const FormatException&) {
        return false;
    }
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format,
                              DateTimeStyles styles) {
    DateTime result;
    if (!ParseExactOrThrow(text, format, result, styles)) throw FormatException(kBadDate);
    return result;
}

// ---- TimeSpan text ----

std::string TimeSpan::ToString() const {
    std::string out;
    // The magnitude is computed as unsigned because that of MinValue, 2^63, does not fit in a
    // signed 64-bit number.
    std::uint64_t ticks =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    const std::uint64_t days = ticks / TicksPerDay;
    // A zero day count is left out together with its dot. For example, -90,000 seconds gives
    // "-1.01:00:00".
    if (days) out += std::to_string(days) + '.';
    AppendPadded(out, static_cast<long long>(ticks / TicksPerHour % 24), 2);
    out += ':';
    AppendPadded(out, static_cast<long long>(ticks / TicksPerMinute % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<long long>(ticks / TicksPerSecond % 60), 2);
    // A fraction is written with all seven digits or not at all: half a second gives ".5000000".
    if (const auto fraction = ticks % TicksPerSecond) {
        out += '.';
        AppendPadded(out, static_cast<long long>(fraction), 7);
    }
    return out;
}

namespace {

// Keeps the two failures apart so that Parse can throw a different exception for each; TryParse
// treats both as false.
enum class SpanParse { Ok, Bad, Overflow };

SpanParse ParseSpan(std::string_view text, std::int64_t& ticks) {
    Cursor c(text);
    c.SkipSpaces();
    // The sign covers the whole span and is applied to the finished sum. No blank may stand
    // between it and the first digit.
    const bool negative = c.Eat('-');
    auto readLong = [&](std::int64_t& value, int& digits) {
        value = 0;
        digits = 0;
        while (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
            // Eight digits are the most a component may have, so the accumulation stays far inside
            // 64 bits. False means too many digits; a missing number returns true with digits at
            // 0, which the caller tests for.
            if (digits >= 8) return false;
            value = value * 10 + (c.Peek() - '0');
            c.Seek(c.Pos() + 1);
            ++digits;
        }
        return true;
    };
    std::int64_t first = 0;
    int digits = 0;
    if (!readLong(first, digits)) return SpanParse::Overflow;
    if (digits == 0) return SpanParse::Bad;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // The character after the first number decides what it was: "1.02:03" is one day, two hours
    // and three minutes, "1:30" is one hour and thirty minutes, and "7" is seven days.
    if (c.Eat('.')) {
        days = first;
        if (!readLong(hours, digits)) return SpanParse::Overflow;
        if (digits == 0 || !c.Eat(':')) return SpanParse::Bad;
    } else if (c.Eat(':')) {
        hours = first;
    } else {
        c.SkipSpaces();
        if (!c.AtEnd()) return SpanParse::Bad;
        // The most whole days that fit in the 64-bit tick count, tested before the multiplication.
        if (first > 10675199) return SpanParse::Overflow;
        ticks = (negative ? -first : first) * TimeSpan::TicksPerDay;
        return SpanParse::Ok;
    }
    if (!readLong(minutes, digits)) return SpanParse::Overflow;
    if (digits == 0) return SpanParse::Bad;
    if (c.Eat(':')) {
        if (!readLong(seconds, digits)) return SpanParse::Overflow;
        if (digits == 0) return SpanParse::Bad;
        if (c.Eat('.')) {
            int fractionDigits = 0;
            while (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
                // An eighth digit is an overflow here, unlike in dates, where surplus digits are
                // dropped.
                if (++fractionDigits > 7) return SpanParse::Overflow;
                fraction = fraction * 10 + (c.Peek() - '0');
                c.Seek(c.Pos() + 1);
            }
            if (fractionDigits == 0) return SpanParse::Bad;
            for (int k = fractionDigits; k < 7; ++k) fraction *= 10;
        }
    }
    c.SkipSpaces();
    if (!c.AtEnd()) return SpanParse::Bad;
    // Comes after the end-of-text test, so "25:00x" is reported as malformed and "25:00" as out of
    // range. Hours do not carry over into days: a full day is written "1.00:00", not "24:00".
    if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return SpanParse::Overflow;
    const std::int64_t total = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                               minutes * TimeSpan::TicksPerMinute +
                               seconds * TimeSpan::TicksPerSecond + fraction;
    ticks = negative ? -total : total;
    return SpanParse::Ok;
}

}  // namespace

// On failure the caller's result keeps its previous value.
bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    std::int64_t ticks = 0;
    if (ParseSpan(text, ticks) != SpanParse::Ok) return false;
    result = TimeSpan(ticks);
    return true;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    std::int64_t ticks = 0;
    switch (ParseSpan(text, ticks)) {
        case SpanParse::Ok:
            return TimeSpan(ticks);
        case SpanParse::Overflow:
            throw OverflowException(
                "The TimeSpan could not be parsed because at least one of the numeric components "
                "is out of range "
                "or contains too many digits.");
        case SpanParse::Bad:
            break;
    }
    throw FormatException("String was not recognized as a valid TimeSpan.");
}

}  // namespace Engine
