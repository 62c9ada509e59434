/*
 * Keeps a list of sound entries beside a lookup by id, and the volumes of single clips. GetSounds
 * sees only the lookup, so an entry pushed straight into the list is found only after Init or
 * UpdateLookupList; adding, patching, merging and detaching change both. A patch lets the incoming
 * entry win, while adding and merging keep the one already there. Copies share the clips but not
 * the entries.
 */
#include "framework/sound/sound_list.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "framework/sound/sfx_utils.h"

namespace Tavrix::SFX {

std::string NoSoundId() {
    return SFXUtils::EnumToString(SoundID::NONE);
}

bool IsNoSound(std::string_view id) {
    if (!SFXUtils::IsEnum<SoundID>(id)) return false;
    // The type part matches, but the member name may still be unknown. A parse that throws means
    // the id is not silence, so GetSounds goes on to warn about it.
    try {
        return SFXUtils::StringToEnum<SoundID>(id) == SoundID::NONE;
    } catch (const Engine::Exception&) {
        return false;
    }
}

void SoundList::Init() {
    for (const auto& entry : sounds) {
        if (!entry) continue;
        if (!soundsLookup.emplace(entry->id, entry).second)
            Engine::Debug::LogError("Sound ID duplicated:" + entry->id);
    }
}

void SoundList::UpdateLookupList() {
    // emplace leaves an indexed id alone, so an entry that has taken another's place under the
    // same id is not picked up here.
    for (const auto& entry : sounds)
        if (entry) soundsLookup.emplace(entry->id, entry);
}

SoundListEntryPtr SoundList::GetSounds(const std::string& id) const {
    auto found = soundsLookup.find(id);
    if (found != soundsLookup.end()) return found->second;
    if (!IsNoSound(id)) Engine::Debug::LogWarning("Unknown sound: " + id);
    return nullptr;
}

void SoundList::AddSound(const SoundListEntryPtr& entry, bool logError) {
    if (!entry) return;
    // This compares pointers; the id check further down catches a different entry with the same
    // id.
    if (std::find(sounds.begin(), sounds.end(), entry) != sounds.end()) {
        if (logError)
            Engine::Debug::LogError("Sound entry " + entry->id +
                                    " is already in sound List! Use UpdateLookupList instead.");
        return;
    }
    if (soundsLookup.count(entry->id)) {
        if (logError)
            Engine::Debug::LogError("Sound entry " + entry->id +
                                    " is already in soundLookup List! Action unnecessary.");
        return;
    }
    sounds.push_back(entry);
    soundsLookup.emplace(entry->id, entry);
}

void SoundList::PatchSoundList(const std::vector<SoundListEntryPtr>& entries) {
    for (const auto& entry : entries) {
        if (!entry) continue;
        // The list is searched anew for each given entry, so when two of them share an id the
        // later one stays. A replaced entry's successor goes to the end of the list.
        std::erase_if(sounds, [&](const SoundListEntryPtr& e) { return e && e->id == entry->id; });
        sounds.push_back(entry);
    }
    // Emptied first because Init never overwrites an id: the old entries would otherwise stay in
    // the lookup and be logged as duplicates.
    soundsLookup = {};
    Init();
}

void SoundList::MergeSoundList(const SoundList& other, bool logError) {
    // A copy: the other list may be this one, which the loop changes.
    const std::vector<SoundListEntryPtr> entries = other.sounds;
    for (const auto& entry : entries) {
        if (!entry) continue;
        if (!soundsLookup.count(entry->id)) {
            sounds.push_back(entry);
            soundsLookup.emplace(entry->id, entry);
        } else if (logError) {
            Engine::Debug::LogError("Sound ID duplicated:" + entry->id);
        }
    }
}

void SoundList::DetachSoundList(const SoundList& other, bool logError) {
    const std::vector<SoundListEntryPtr> entries = other.sounds;
    for (const auto& entry : entries) {
        if (!entry) continue;
        const std::string id = entry->id;  // the entry may be one of ours
        if (soundsLookup.count(id)) {
            // Matched by id and not by object, so a list can also be detached through a clone of
            // it.
            std::erase_if(sounds, [&](const SoundListEntryPtr& e) { return e && e->id == id; });
            soundsLookup.erase(id);
        } else if (logError) {
            Engine::Debug::LogError("Sound ID doesn't exist in list:" + id);
        }
    }
}

namespace {
std::shared_ptr<SoundList> CopyEntries(const SoundList& from) {
    auto copy = std::make_shared<SoundList>();
    copy->sounds.reserve(from.sounds.size());
    // Null entries are kept, so positions match those of the source list.
    for (const auto& entry : from.sounds)
        copy->sounds.push_back(entry ? std::make_shared<SoundListEntry>(*entry) : nullptr);
    copy->customTypes = from.customTypes;
    copy->globalLimitationCondition = from.globalLimitationCondition;
    copy->globalLimitationConditionValue = from.globalLimitationConditionValue;
    return copy;
}
}  // namespace

std::shared_ptr<SoundList> SoundList::Copy() const {
    auto copy = CopyEntries(*this);
    copy->UpdateLookupList();
    return copy;
}

std::shared_ptr<SoundList> SoundList::Clone() const {
    return CopyEntries(*this);
}

bool SoundList::IsCustomType(const std::type_info& type) const {
    const std::string name = Engine::FullTypeName(type);
    return std::find(customTypes.begin(), customTypes.end(), name) != customTypes.end();
}

void SoundVolumeMixer::Init() {
    if (inited) return;
    inited = true;
    for (const auto& data : mixerData) volumeList[data.clip] = data.volume;
}

void SoundVolumeMixer::ReInit() {
    volumeList.clear();
    inited = false;
    Init();
}

float SoundVolumeMixer::GetVolume(const Engine::AudioClipPtr& clip) {
    // Builds the map on first use; a later change to mixerData shows only after ReInit.
    Init();
    if (!clip) return 0.5f;
    auto found = volumeList.find(clip);
    return found == volumeList.end() ? 0.5f : found->second;
}

}  // namespace Tavrix::SFX
