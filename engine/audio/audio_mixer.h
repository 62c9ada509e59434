#pragma once
// The audio mixer: a tree of groups under one master group. A source sends
// its sound to one group (or to none: straight to the output); a group's
// sound passes through every group above it, each applying its volume in
// decibels. A group's volume can be exposed as a named parameter, read and
// written by name. -80 dB and below is silence; 0 dB leaves the sound as it is.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

// Gain factor of a level in decibels; 0 at or below AudioMixer::kMinDecibels.
float DecibelsToGain(float decibels);

class AudioMixerGroup {
  public:
    const std::string& name() const noexcept { return name_; }
    AudioMixerGroup* parent() const noexcept { return parent_; }
    AudioMixer* audioMixer() const noexcept { return mixer_; }

    // The group's own level; see AudioMixer::kMinDecibels.
    float volumeDecibels() const noexcept { return volumeDecibels_; }
    void setVolumeDecibels(float decibels);

    // The product of the gains of this group and every group above it.
    float effectiveGain() const;
    // "Master/Music" for the Music group under Master.
    std::string path() const;

  private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    AudioMixer* mixer_ = nullptr;
    float volumeDecibels_ = 0;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    static constexpr float kMinDecibels = -80.0f;  // silence
    static constexpr float kMaxDecibels = 20.0f;

    // A mixer with only its master group, named masterName.
    static std::shared_ptr<AudioMixer> Create(std::string name, std::string masterName = "Master");
    // Master -> Music, Sound, with the volumes exposed as "masterVolume",
    // "musicVolume" and "soundVolume", all at 0 dB.
    static std::shared_ptr<AudioMixer> CreateDefault();

    const std::string& name() const noexcept { return name_; }

    // Groups live as long as their mixer; the shared pointers keep the mixer alive.
    std::shared_ptr<AudioMixerGroup> master();
    // A new group under parent (the master when null). ArgumentException
    // when the parent belongs to another mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path contains subPath ("" gives every group), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    // Exposes the group's volume under a parameter name. ArgumentException
    // when the name is taken or the group is another mixer's.
    void ExposeVolume(AudioMixerGroup& group, std::string parameterName);

    // Writes an exposed volume, kept between kMinDecibels and kMaxDecibels.
    // False for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    // Reads an exposed volume; false (value untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;

  private:
    AudioMixer() = default;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);

    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // [0] is the master
    std::vector<Exposed> exposed_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace Engine
