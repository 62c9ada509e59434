/*
 * Turns a text of timed poses into motion entries, one per frame. Parse takes a time and a pose
 * word from each line with the small readers above it and stops at the first bad line, so a partly
 * read script is never returned. The steps it keeps rise strictly in time, and ToMotion relies on
 * that order when it fills the frames between them.
 */
#include "game/flow/play/play_script.h"

#include <cmath>
#include <cstdint>

#include "engine/motion/attitude_pose.h"

namespace Charadix {

namespace {

using Engine::DeviceOrientation;

struct PoseWord {
    std::string_view name;
    DeviceOrientation pose;
};
// Read both ways, by Pose for a word and by PoseName for a pose. The messages in Parse spell the
// words out themselves, so a new entry has to be added there too.
constexpr PoseWord kPoses[] = {
    {"upright", DeviceOrientation::LandscapeLeft},
    {"down", DeviceOrientation::FaceDown},
    {"up", DeviceOrientation::FaceUp},
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The next field of the line from `at` on, blanks skipped; empty at the end.
std::string_view NextField(std::string_view line, std::size_t& at) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    // At the end of the line this equals its size, for which substr gives an empty view and
    // doesn't throw.
    const std::size_t begin = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    return line.substr(begin, at - begin);
}

// Seconds written as digits with an optional fraction; none for any other
// text, or for more than PlayScript::kMaxSeconds.
std::optional<double> Seconds(std::string_view text) {
    // With at most 32 characters the sum below stays far inside the range of a double.
    if (text.empty() || text.size() > 32) return std::nullopt;
    double whole = 0;
    std::size_t i = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        digits = true;
    }
    double fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        bool fractionDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            // For "1.25" this adds 2 * 0.1 and then 5 * 0.01, so 0.25 joins the whole 1.
            fraction += (text[i] - '0') * scale;
            fractionDigits = true;
        }
        if (!fractionDigits) return std::nullopt;
    }
    // Digits are needed on both sides of a point, so ".5" and "5." are refused, as are signs,
    // exponents and trailing letters.
    if (!digits || i != text.size()) return std::nullopt;
    const double seconds = whole + fraction;
    if (seconds > PlayScript::kMaxSeconds) return std::nullopt;
    return seconds;
}

std::optional<DeviceOrientation> Pose(std::string_view word) {
    for (const PoseWord& p : kPoses)
        if (p.name == word) return p.pose;
    return std::nullopt;
}

// A line's text for a message: short, and nothing that could upset a
// terminal.
std::string Quoted(std::string_view line) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
        // Unsigned, because a plain char may be negative, and bytes from 0x80 up would then be
        // taken for control characters.
        const auto c = static_cast<unsigned char>(line[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (line.size() > kShown) out += "...";
    return out + "\"";
}

}  // namespace

std::string_view PlayScript::PoseName(DeviceOrientation pose) {
    for (const PoseWord& p : kPoses)
        if (p.pose == pose) return p.name;
    return {};
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string* error) {
    auto fail = [&](int line, const std::string& why) -> std::optional<PlayScript> {
        if (error) *error = line > 0 ? "line " + std::to_string(line) + ": " + why : why;
        return std::nullopt;
    };
    if (text.size() > kMaxBytes)
        return fail(0, "the script is larger than " + std::to_string(kMaxBytes / 1024) + " KiB");
    PlayScript script;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // For a last line without a newline this lands beyond the text's size, which ends the
        // loop.
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view shown = line;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Runs after the cut at '#', so control characters inside a comment are let through.
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && !IsBlank(c))
                return fail(number, Quoted(shown) + " holds a control character");
        std::size_t field = 0;
        const std::string_view time = NextField(line, field);
        // Blank and comment-only lines are skipped but already counted, so the numbers in messages
        // match the text.
        if (time.empty()) continue;
        const std::string_view word = NextField(line, field);
        if (!NextField(line, field).empty())
            return fail(number, Quoted(shown) + " is not \"SECONDS POSE\": more than two fields");
        const std::optional<double> seconds = Seconds(time);
        if (!seconds)
            return fail(number, Quoted(shown) + ": \"" + std::string(time) +
                                    "\" is not a number of seconds from 0 to 3600 (digits, "
                                    "an optional fraction after a point)");
        if (word.empty())
            return fail(number, Quoted(shown) + " has no pose (upright, down or up)");
        const std::optional<DeviceOrientation> pose = Pose(word);
        if (!pose)
            return fail(number, Quoted(shown) + ": \"" + std::string(word).substr(0, 40) +
                                    "\" is no pose (upright, down or up)");
        // Equal times are refused too: "2 down" followed by "2.0 up" fails on the second line.
        if (!script.steps_.empty() && *seconds <= script.steps_.back().seconds)
            return fail(number, Quoted(shown) + " is not later than line " +
                                    std::to_string(script.steps_.back().line));
        script.steps_.push_back({*seconds, *pose, number});
    }
    if (script.steps_.empty()) return fail(0, "the script holds no pose line (\"SECONDS POSE\")");
    return script;
}

// The index of an entry is its frame. At 60 frames per second, "0.5 down" and "1 up" give 30
// upright entries, 30 down and one up, 61 in all.
std::vector<Engine::ScriptedMotion::Entry> PlayScript::ToMotion(int framesPerSecond) const {
    std::vector<Engine::ScriptedMotion::Entry> entries;
    if (framesPerSecond <= 0 || steps_.empty()) return entries;
    auto entryOf = [](DeviceOrientation pose) {
        return Engine::ScriptedMotion::Entry{Engine::AttitudePose::For(pose), pose};
    };
    // The frame a second falls in: a step at 0.5 s plays from frame 30.
    auto frameOf = [framesPerSecond](double seconds) {
        // The small addition makes up for rounding: 0.29 * 100 comes out just under 29 in doubles,
        // and a plain floor would give frame 28.
        return static_cast<std::size_t>(std::floor(seconds * framesPerSecond + 1e-9));
    };
    entries.assign(frameOf(steps_.front().seconds), entryOf(DeviceOrientation::LandscapeLeft));
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const std::size_t from = frameOf(steps_[i].seconds);
        // Two steps may fall in one frame: at 60 frames per second, 1.00 and 1.01 both give 60, so
        // the earlier step adds nothing and the later one takes the frame. The last step gets a
        // single entry.
        const std::size_t to = i + 1 < steps_.size() ? frameOf(steps_[i + 1].seconds) : from + 1;
        if (to > from) entries.insert(entries.end(), to - from, entryOf(steps_[i].pose));
    }
    return entries;
}

}  // namespace Charadix
