#pragma once
// The sound list: which clips may sound for an id, and how often. Prepared
// with the game's data; a deck's own sounds patch a copy of it.

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Tavrix::SFX {

// Applied by the sound manager's limitation policy.
enum class SoundLimitationCondition : std::int32_t {
    NONE = 0,
    PLAY_TIME = 1,       // seconds since the id's last start
    INSTANCE_COUNT = 2,  // instances of the id playing
};

class SoundListEntry {
  public:
    SoundListEntry() = default;
    // The same clips in a new list, so patching the copy leaves this one alone.
    SoundListEntry(const SoundListEntry& entry) = default;
    SoundListEntry& operator=(const SoundListEntry&) = default;

    std::string id;
    std::vector<Engine::AudioClipPtr> sounds;
    SoundLimitationCondition limitationCondition = SoundLimitationCondition::NONE;
    float limitationConditionValue = 0;
};

using SoundListEntryPtr = std::shared_ptr<SoundListEntry>;

class SoundList {
  public:
    SoundList() = default;

    std::vector<SoundListEntryPtr> sounds;
    std::vector<std::string> customTypes;
    // Carried along by copies; playback never reads them.
    SoundLimitationCondition globalLimitationCondition = SoundLimitationCondition::NONE;
    float globalLimitationConditionValue = 0;
    // Built by Init or UpdateLookupList; not part of the stored list.
    std::unordered_map<std::string, SoundListEntryPtr> soundsLookup;

    // Indexes every entry in list order; a repeated id keeps the first
    // entry and is logged.
    void Init();
    // Indexes the entries not yet indexed, silently.
    void UpdateLookupList();
    // The entry of the id; null (and a warning, unless it is silence) when absent.
    SoundListEntryPtr GetSounds(const std::string& id) const;
    void AddSound(const SoundListEntryPtr& entry, bool logError);
    // Each given entry replaces every entry of its id; then the lookup is rebuilt.
    void PatchSoundList(const std::vector<SoundListEntryPtr>& entries);
    void MergeSoundList(const SoundList& other, bool logError);
    void DetachSoundList(const SoundList& other, bool logError);
    // New entries (same clips), same custom types and global limitation.
    std::shared_ptr<SoundList> Copy() const;
    // The list as stored: new entries, an empty lookup for Init to build.
    std::shared_ptr<SoundList> Clone() const;
    bool IsCustomType(const std::type_info& type) const;
};

using SoundListPtr = std::shared_ptr<SoundList>;

struct SoundVolumeData {
    Engine::AudioClipPtr clip;
    float volume = 0;  // 0 to 1
};

// The playback volume of individual clips.
class SoundVolumeMixer {
  public:
    std::vector<SoundVolumeData> mixerData;
    bool inited = false;
    // Keyed by the clip object itself, never by its address: a clip made
    // where a freed one lay is another clip.
    std::map<std::weak_ptr<Engine::AudioClip>, float, std::owner_less<>> volumeList;

    // Builds the map once; a later record of the same clip wins.
    void Init();
    void ReInit();
    // 0.5 for a clip that is null or not listed.
    float GetVolume(const Engine::AudioClipPtr& clip);
};

using SoundVolumeMixerPtr = std::shared_ptr<SoundVolumeMixer>;

}  // namespace Tavrix::SFX
