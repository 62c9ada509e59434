#pragma once
// A scene with an action manager, a sound manager on the default mixer, a
// recording audio output, and clips made on the spot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sound_manager.h"
#include "tests/support/scene_fixture.h"

namespace SoundTests {

constexpr int kRate = 48000;  // 800 frames in a frame of 1/60 s

// A clip of constant level: what reaches the sink is its level times the
// gains, so volumes read straight off the recording.
inline Engine::AudioClipPtr Level(float seconds, float level = 1.0f, std::string name = "level") {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate), level);
    return Engine::AudioClip::FromSamples(std::move(name), std::move(s), 1, kRate);
}

// A clip alternating +level and -level every frame: mixed with a constant
// clip into a stereo sink, the two separate again as the half-sum and the
// half-difference of neighbouring frames.
inline Engine::AudioClipPtr Alternating(float seconds, float level = 1.0f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = i % 2 ? -level : level;
    return Engine::AudioClip::FromSamples("alternating", std::move(s), 1, kRate);
}

inline Tavrix::SFX::SoundListEntryPtr Entry(
    std::string id, std::vector<Engine::AudioClipPtr> clips,
    Tavrix::SFX::SoundLimitationCondition condition = Tavrix::SFX::SoundLimitationCondition::NONE,
    float value = 0) {
    auto e = std::make_shared<Tavrix::SFX::SoundListEntry>();
    e->id = std::move(id);
    e->sounds = std::move(clips);
    e->limitationCondition = condition;
    e->limitationConditionValue = value;
    return e;
}

class SoundFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Time::setMaximumDeltaTime(100.f);
        Tavrix::SFX::PlayedSound::soundCounter.clear();
        Tavrix::SFX::PlayedSound::soundStartTimes.clear();
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        sink = std::make_shared<Engine::RecordingAudioSink>(Engine::AudioFormat{kRate, 2});
        Engine::SceneObject::Create("output")->AddComponent<Engine::AudioOutput>()->setSink(sink);
        mixer = Engine::AudioMixer::CreateDefault();
        list = std::make_shared<Tavrix::SFX::SoundList>();
    }
    void TearDown() override {
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        SceneFixture::TearDown();
        Tavrix::SFX::PlayedSound::soundCounter.clear();
        Tavrix::SFX::PlayedSound::soundStartTimes.clear();
    }

    // The manager as a scene sets it up: its fields are set before it wakes.
    Tavrix::SFX::SoundManager* StartManager(
        Tavrix::SFX::SoundManager::SoundLimitationPolicy policy =
            Tavrix::SFX::SoundManager::SoundLimitationPolicy::NONE) {
        Engine::SceneObject* holder = Engine::SceneObject::Create("Sound");
        holder->SetActive(false);
        manager = holder->AddComponent<Tavrix::SFX::SoundManager>();
        manager->masterMixer = mixer;
        manager->soundGroup = mixer->FindMatchingGroups("Master/Sound").at(0);
        manager->musicGroup = mixer->FindMatchingGroups("Master/Music").at(0);
        manager->soundList = list;
        manager->soundMixer = std::make_shared<Tavrix::SFX::SoundVolumeMixer>();
        manager->limitationPolicy = policy;
        holder->SetActive(true);
        return manager;
    }

    // The peak of the recording over [from, to) seconds.
    float PeakBetween(float from, float to, int channel = 0) const {
        auto first = static_cast<std::int64_t>(from * kRate);
        auto last = std::min<std::int64_t>(static_cast<std::int64_t>(to * kRate), sink->frames());
        return last > first ? sink->Peak(first, last - first, channel) : 0.0f;
    }

    std::shared_ptr<Engine::RecordingAudioSink> sink;
    std::shared_ptr<Engine::AudioMixer> mixer;
    Tavrix::SFX::SoundListPtr list;
    Tavrix::SFX::SoundManager* manager = nullptr;
};

}  // namespace SoundTests
