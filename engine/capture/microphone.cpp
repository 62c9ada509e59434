/*
 * Keeps one recording per device name in a static state and moves samples from each stream into
 * its clip. Start opens the stream, files the recording and registers Poll unless it is registered
 * already; Poll then reads each stream and hands the samples to Write. A full clip, a lost device
 * or a caller leads to End, which drops the entry and lets StopPolling unregister Poll after the
 * last one. No lock guards the state, so all calls belong on the thread that runs the frame polls.
 */
#include "engine/capture/microphone.h"

#include <algorithm>
#include <map>
#include <span>

#include "engine/capture/capture_authorization.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

struct Recording {
    std::unique_ptr<MicrophoneStream> stream;
    AudioClipPtr clip;
    bool loop = false;
    // Lies in 0..length-1 between polls: Write wraps it at the end, or the recording is ended.
    int position = 0;
};

struct MicrophoneState {
    std::shared_ptr<MicrophoneBackend> backend;
    std::map<std::string, Recording> recordings;
    CallbackList<const std::string&, const std::string&> deviceLost;
    // Kept between polls to reuse its memory; Poll clears it before each Read, which appends.
    std::vector<float> scratch;
    bool polling = false;
};

MicrophoneState& State() {
    static MicrophoneState state;
    return state;
}

void Poll();

void StopPolling() {
    MicrophoneState& s = State();
    if (s.polling && s.recordings.empty()) {
        s.polling = false;
        FrameDriver::RemoveFramePoll(Delegate<void()>(&Poll));
    }
}

// Writes samples at the recording's position; false when a clip that does
// not loop is full.
bool Write(Recording& r, std::span<const float> samples) {
    const int length = r.clip->samples();
    while (!samples.empty()) {
        // A looping clip of 10 samples at position 8 takes five samples as two at 8 and three at
        // 0, leaving position 3. room is at least 1 here, so each pass makes progress.
        const int room = length - r.position;
        const int n = static_cast<int>(std::min<std::size_t>(samples.size(), std::size_t(room)));
        r.clip->SetData(samples.first(static_cast<std::size_t>(n)), r.position);
        samples = samples.subspan(static_cast<std::size_t>(n));
        r.position += n;
        // Filling the last place exactly counts as full too; without looping, samples left over
        // are dropped.
        if (r.position >= length) {
            if (!r.loop) return false;
            r.position = 0;
        }
    }
    return true;
}

void Poll() {
    MicrophoneState& s = State();
    // Names are collected first and ended after the loop, since End erases from the map being
    // walked.
    std::vector<std::string> ended;
    std::vector<std::pair<std::string, std::string>> lost;
    for (auto& [name, r] : s.recordings) {
        s.scratch.clear();
        std::string reason;
        if (!r.stream->Read(s.scratch, &reason)) {
            Debug::LogError("Microphone '" + (name.empty() ? std::string("default") : name) +
                            "' was lost: " + reason);
            // The clip may be playing in a loop: what it held must not repeat.
            std::vector<float> silence(static_cast<std::size_t>(r.clip->samples()), 0.0f);
            r.clip->SetData(silence, 0);
            lost.emplace_back(name, reason);
            continue;
        }
        if (!Write(r, s.scratch)) ended.push_back(name);
    }
    for (const std::string& name : ended) Microphone::End(name);
    for (const auto& [name, reason] : lost) Microphone::End(name);
    // Raised last, so a handler can call Start or End without disturbing the loops above.
    for (const auto& [name, reason] : lost) s.deviceLost.Raise(name, reason);
}

}  // namespace

void Microphone::SetBackend(std::shared_ptr<MicrophoneBackend> backend) {
    State().backend = std::move(backend);
}

MicrophoneBackend* Microphone::backend() {
    return State().backend.get();
}

std::vector<std::string> Microphone::devices() {
    MicrophoneState& s = State();
    return s.backend ? s.backend->devices() : std::vector<std::string>{};
}

AudioClipPtr Microphone::Start(const std::string& deviceName, bool loop, int lengthSec,
                               int frequency) {
    // The two limits also keep lengthSec * frequency within an int: 3600 * 384000 is
    // 1,382,400,000, below 2,147,483,647.
    if (lengthSec < 1 || lengthSec > 3600)
        throw ArgumentOutOfRangeException("lengthSec", "The length must lie from 1 to 3600 seconds.");
    if (frequency < 1 || frequency > 384000)
        throw ArgumentOutOfRangeException("frequency", "The frequency must lie from 1 to 384000.");
    MicrophoneState& s = State();
    if (!s.backend) throw InvalidOperationException("There is no microphone.");
    if (!deviceName.empty()) {
        const auto names = s.backend->devices();
        if (std::find(names.begin(), names.end(), deviceName) == names.end())
            throw InvalidOperationException("There is no microphone named '" + deviceName + "'.");
    } else if (s.backend->devices().empty()) {
        throw InvalidOperationException("There is no microphone.");
    }
    if (!CaptureAuthorization::IsAuthorized(CaptureDevice::Microphone))
        throw InvalidOperationException("The microphone is not authorised.");
    // A call refused by the checks above leaves a running recording alone; from here on it has
    // ended, even if opening the device then fails.
    End(deviceName);
    std::string error;
    std::unique_ptr<MicrophoneStream> stream = s.backend->Open(deviceName, frequency, &error);
    if (!stream) throw InvalidOperationException("The microphone cannot be opened: " + error);
    if (!stream->Start(&error))
        throw InvalidOperationException("The microphone cannot start: " + error);
    Recording r;
    r.stream = std::move(stream);
    r.clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency, false);
    r.loop = loop;
    AudioClipPtr clip = r.clip;
    s.recordings[deviceName] = std::move(r);
    if (!s.polling) {
        s.polling = true;
        FrameDriver::AddFramePoll(Delegate<void()>(&Poll));
    }
    return clip;
}

void Microphone::End(const std::string& deviceName) {
    MicrophoneState& s = State();
    auto it = s.recordings.find(deviceName);
    if (it == s.recordings.end()) return;
    it->second.stream->Stop();
    // ResetForTests passes the map's own key, which dies here, so deviceName must not be read
    // after this line.
    s.recordings.erase(it);
    StopPolling();
}

bool Microphone::IsRecording(const std::string& deviceName) {
    return State().recordings.count(deviceName) != 0;
}

int Microphone::GetPosition(const std::string& deviceName) {
    MicrophoneState& s = State();
    auto it = s.recordings.find(deviceName);
    return it == s.recordings.end() ? 0 : it->second.position;
}

CallbackList<const std::string&, const std::string&>& Microphone::deviceLost() {
    return State().deviceLost;
}

void Microphone::ResetForTests() {
    MicrophoneState& s = State();
    while (!s.recordings.empty()) End(s.recordings.begin()->first);
    // Dropped only after the streams, since a stream may refer to its backend, as SineStream does.
    s.backend.reset();
    s.deviceLost.Clear();
}

}  // namespace Engine
