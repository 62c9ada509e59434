#pragma once
// The microphone: recording into a clip. Start gives a clip of lengthSec
// seconds at the asked frequency (mono) that the device writes into, once a
// frame (a frame poll), from its start on; a looping recording wraps round
// to the start, one that does not loop ends when the clip is full.
// GetPosition is where the next sample will be written. The microphone must
// be authorised (CaptureAuthorization) and present.
//
// A device that goes away while recording ends the recording: the loss is
// logged as an error, the clip falls silent and deviceLost runs.
//
// Where the sound comes from is the backend: none until the application
// sets one (the SDL capture device; a test's SineMicrophone).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/delegate.h"

namespace Engine {

class MicrophoneStream {
  public:
    virtual ~MicrophoneStream() = default;
    // False with *error set when capture cannot begin.
    virtual bool Start(std::string* error) = 0;
    virtual void Stop() = 0;
    // On the main thread: appends the mono samples captured since the last
    // call; false (with *reason) when the device went away.
    virtual bool Read(std::vector<float>& samples, std::string* reason) = 0;
};

class MicrophoneBackend {
  public:
    virtual ~MicrophoneBackend() = default;
    virtual std::vector<std::string> devices() = 0;
    // The device ("" is the default one) capturing mono sound at sampleRate;
    // null with *error set when it cannot be opened.
    virtual std::unique_ptr<MicrophoneStream> Open(const std::string& device, int sampleRate,
                                                   std::string* error) = 0;
};

class Microphone {
  public:
    Microphone() = delete;

    static void SetBackend(std::shared_ptr<MicrophoneBackend> backend);
    static MicrophoneBackend* backend();

    // The devices' names; empty without a backend.
    static std::vector<std::string> devices();
    // Whether there is a microphone at all.
    static bool present() { return !devices().empty(); }

    // Starts recording a device ("" is the default one). A length outside
    // 1..3600 s or a frequency outside 1..384000 raises
    // ArgumentOutOfRangeException; no backend, no such device, a device not
    // authorised or one that cannot start raises InvalidOperationException.
    // Starting a device that records already ends that recording first.
    static AudioClipPtr Start(const std::string& deviceName, bool loop, int lengthSec,
                              int frequency);
    static void End(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    // The sample frame the next sample goes to; 0 when not recording.
    static int GetPosition(const std::string& deviceName);

    static CallbackList<const std::string&, const std::string&>& deviceLost();

    // Ends every recording and drops the backend.
    static void ResetForTests();
};

}  // namespace Engine
