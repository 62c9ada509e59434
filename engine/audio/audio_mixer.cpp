/*
 * Builds a tree of volume groups and works out the gain and path of each by walking up its
 * parents. The mixer owns the groups through unique_ptr, so the raw parent_ and exposed pointers
 * stay valid as the vector grows. A parent exists before its child and parent_ is not changed
 * afterwards, so each walk ends at the master.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"

namespace Engine {

float DecibelsToGain(float decibels) {
    // Written as a negated test so that NaN also gives silence. Above the limit, -20 dB gives 0.1
    // and 20 dB gives 10.
    if (!(decibels > AudioMixer::kMinDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerGroup::setVolumeDecibels(float decibels) {
    // std::clamp would let NaN through, since comparisons with NaN are false; the old level is
    // kept instead.
    if (std::isnan(decibels)) return;
    volumeDecibels_ = std::clamp(decibels, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels);
}

float AudioMixerGroup::effectiveGain() const {
    float gain = 1.0f;
    // Two groups in a chain at -20 dB each give 0.01; one at -80 dB silences everything below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= DecibelsToGain(g->volumeDecibels_);
    return gain;
}

std::string AudioMixerGroup::path() const {
    std::string p = name_;
    for (const AudioMixerGroup* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::string masterName) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name_ = std::move(name);
    auto master = std::make_unique<AudioMixerGroup>();
    master->name_ = std::move(masterName);
    master->mixer_ = mixer.get();
    mixer->groups_.push_back(std::move(master));
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = Create("Mixer");
    auto master = mixer->master();
    auto music = mixer->AddGroup("Music", master.get());
    auto sound = mixer->AddGroup("Sound", master.get());
    mixer->ExposeVolume(*master, "masterVolume");
    mixer->ExposeVolume(*music, "musicVolume");
    mixer->ExposeVolume(*sound, "soundVolume");
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    // Aliasing pointers: a group keeps its mixer (which owns it) alive.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::master() {
    return Share(groups_.front().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (parent && parent->mixer_ != this)
        throw ArgumentException("The parent group belongs to another mixer.", "parent");
    auto group = std::make_unique<AudioMixerGroup>();
    group->name_ = std::move(name);
    group->parent_ = parent ? parent : groups_.front().get();
    group->mixer_ = this;
    groups_.push_back(std::move(group));
    return Share(groups_.back().get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    // The whole path is matched, case included, so in the default mixer "Master" finds all three
    // groups and "Music" just one.
    for (auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) found.push_back(Share(g.get()));
    return found;
}

void AudioMixer::ExposeVolume(AudioMixerGroup& group, std::string parameterName) {
    if (group.mixer_ != this)
        throw ArgumentException("The group belongs to another mixer.", "group");
    // Parameter names are unique, but one group may be exposed under several of them.
    for (const auto& e : exposed_)
        if (e.name == parameterName)
            throw ArgumentException("The parameter name is already exposed.", "parameterName");
    exposed_.push_back({std::move(parameterName), &group});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (std::isnan(value)) return false;
    for (auto& e : exposed_) {
        if (e.name != name) continue;
        // Out-of-range values are clamped and still return true: after writing 50, GetFloat reads
        // 20.
        e.group->setVolumeDecibels(value);
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const auto& e : exposed_) {
        if (e.name != name) continue;
        value = e.group->volumeDecibels();
        return true;
    }
    return false;
}

}  // namespace Engine
