/*
 * Plays a list of attitude and orientation pairs, one entry per Advance. Entries come from the
 * chained builder calls or from Parse, which reads text such as "FaceUp*2, Portrait" into three
 * entries.
 */
#include "engine/motion/scripted_motion.h"

#include <charconv>

#include "engine/motion/attitude_pose.h"

namespace Engine {

namespace {

constexpr int kMaxEntryFrames = 100000;
constexpr std::size_t kMaxScriptFrames = 1000000;

// Strips spaces and tabs only; a line break stays and makes the pose name unknown.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Case-sensitive. The loop relies on the enum running without gaps from 0 to FaceDown as its last
// value.
std::optional<DeviceOrientation> PoseNamed(std::string_view name) {
    for (int v = 0; v <= int(DeviceOrientation::FaceDown); ++v)
        if (ToString(DeviceOrientation(v)) == name) return DeviceOrientation(v);
    return std::nullopt;
}

}  // namespace

ScriptedMotion& ScriptedMotion::Pose(DeviceOrientation pose, int frames) {
    return Attitude(AttitudePose::For(pose), frames, pose);
}

// A count of zero or less adds nothing.
ScriptedMotion& ScriptedMotion::Attitude(Quaternion attitude, int frames,
                                         DeviceOrientation system) {
    for (int i = 0; i < frames; ++i) entries_.push_back({attitude, system});
    return *this;
}

ScriptedMotion& ScriptedMotion::Append(const std::vector<Entry>& entries) {
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    return *this;
}

// All or nothing: one bad item rejects the whole script. An empty text or a trailing comma fails
// as an empty entry, so a parsed script has at least one frame.
std::optional<std::vector<ScriptedMotion::Entry>> ScriptedMotion::Parse(std::string_view script,
                                                                        std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<std::vector<Entry>> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    std::vector<Entry> out;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = script.find(',', at);
        std::string_view item =
            Trim(script.substr(at, comma == std::string_view::npos ? std::string_view::npos
                                                                   : comma - at));
        if (item.empty()) return fail("an empty entry");
        int frames = 1;
        if (const std::size_t star = item.find('*'); star != std::string_view::npos) {
            const std::string_view count = Trim(item.substr(star + 1));
            auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), frames);
            // The end check refuses trailing characters, as in "3x", which from_chars alone would
            // read as 3.
            if (ec != std::errc() || end != count.data() + count.size() || count.empty() ||
                frames < 1 || frames > kMaxEntryFrames)
                return fail("a frame count that is not a whole number from 1 to 100000");
            item = Trim(item.substr(0, star));
        }
        const auto pose = PoseNamed(item);
        if (!pose) return fail("an unknown pose");
        // Checked before the insert, so the list never grows past the limit however many items
        // follow.
        if (out.size() + std::size_t(frames) > kMaxScriptFrames) return fail("too many frames");
        const Entry entry{AttitudePose::For(*pose), *pose};
        out.insert(out.end(), std::size_t(frames), entry);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return out;
}

void ScriptedMotion::Advance(float) {
    ++framesPlayed_;
}

// True from the Advance that reaches the last entry, while that entry is still the current one; an
// empty script is finished at once.
bool ScriptedMotion::finished() const {
    return std::size_t(framesPlayed_) >= entries_.size();
}

// After n advances the entry is n - 1. A count of 0 gives the first entry, and past the end the
// last one stays: with three entries, the fifth advance still reads index 2.
const ScriptedMotion::Entry& ScriptedMotion::Current() const {
    static const Entry kNone{Quaternion::identity(), DeviceOrientation::Unknown};
    if (entries_.empty()) return kNone;
    std::size_t index = framesPlayed_ > 0 ? std::size_t(framesPlayed_ - 1) : 0;
    if (index >= entries_.size()) index = entries_.size() - 1;
    return entries_[index];
}

}  // namespace Engine
