#include "engine/audio/audio_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/core/errors.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Frames a streamed clip is read in.
constexpr std::int64_t kBlockFrames = 1024;

// One output frame from clip frame `a` (and, when f > 0, toward frame b),
// spread over the output channels. CC and DC are the clip's and the
// output's channel counts when fixed at compile time, 0 when only known
// at run time.
template <int CC, int DC>
inline void AddFrame(const float* a, const float* b, float f, float gain, float* out, int cc,
                     int dc) {
    const int C = CC ? CC : cc;
    const int D = DC ? DC : dc;
    if constexpr (CC == 1) {
        const float s = (a[0] + (b[0] - a[0]) * f) * gain;
        for (int d = 0; d < D; ++d) out[d] += s;
    } else {
        if (C == 1) {
            const float s = (a[0] + (b[0] - a[0]) * f) * gain;
            for (int d = 0; d < D; ++d) out[d] += s;
            return;
        }
        if (D == 1) {
            float sum = 0;
            for (int c = 0; c < C; ++c) sum += a[c] + (b[c] - a[c]) * f;
            out[0] += sum / static_cast<float>(C) * gain;
            return;
        }
        const int shared = std::min(C, D);
        for (int d = 0; d < shared; ++d) out[d] += (a[d] + (b[d] - a[d]) * f) * gain;
    }
}

// n output frames at positions pos + k * step, each between its two
// neighbouring clip frames; every frame needed lies in the window w, which
// starts at clip frame wStart.
template <int CC, int DC>
void MixInterpolated(const float* w, std::int64_t wStart, double pos, double step, int n,
                     float gain, float* out, int cc, int dc) {
    const int C = CC ? CC : cc;
    const int D = DC ? DC : dc;
    for (int k = 0; k < n; ++k) {
        const double p = pos + k * step;
        const std::int64_t idx = static_cast<std::int64_t>(p);
        const float f = static_cast<float>(p - static_cast<double>(idx));
        const float* a = w + (idx - wStart) * C;
        AddFrame<CC, DC>(a, a + C, f, gain, out + static_cast<std::ptrdiff_t>(k) * D, cc, dc);
    }
}

// n clip frames from `first` on, one per output frame (same rate, whole position).
template <int CC, int DC>
void MixExact(const float* w, std::int64_t wStart, std::int64_t first, int n, float gain,
              float* out, int cc, int dc) {
    const int C = CC ? CC : cc;
    const int D = DC ? DC : dc;
    const float* a = w + (first - wStart) * C;
    for (int k = 0; k < n; ++k, a += C, out += D) AddFrame<CC, DC>(a, a, 0.0f, gain, out, cc, dc);
}

using InterpolatedFn = void (*)(const float*, std::int64_t, double, double, int, float, float*, int,
                                int);
using ExactFn = void (*)(const float*, std::int64_t, std::int64_t, int, float, float*, int, int);

InterpolatedFn PickInterpolated(int cc, int dc) {
    if (cc == 1 && dc == 2) return &MixInterpolated<1, 2>;
    if (cc == 2 && dc == 2) return &MixInterpolated<2, 2>;
    if (cc == 1 && dc == 1) return &MixInterpolated<1, 1>;
    if (cc == 1) return &MixInterpolated<1, 0>;
    return &MixInterpolated<0, 0>;
}

ExactFn PickExact(int cc, int dc) {
    if (cc == 1 && dc == 2) return &MixExact<1, 2>;
    if (cc == 2 && dc == 2) return &MixExact<2, 2>;
    if (cc == 1 && dc == 1) return &MixExact<1, 1>;
    if (cc == 1) return &MixExact<1, 0>;
    return &MixExact<0, 0>;
}

}  // namespace

AudioRenderer::AudioRenderer(AudioFormat format) : format_(format) {
    if (format_.sampleRate <= 0)
        throw ArgumentOutOfRangeException("sampleRate", "The output rate must be positive.");
    if (format_.channels <= 0)
        throw ArgumentOutOfRangeException("channels", "The output channel count must be positive.");
}

void AudioRenderer::Render(std::span<float> out) {
    const int D = format_.channels;
    const int frames = static_cast<int>(out.size() / static_cast<std::size_t>(D));
    std::fill(out.begin(), out.end(), 0.0f);
    if (frames == 0) return;

    const AudioListener* listener = AudioListener::main();
    const Vector3 ears = listener ? listener->transform()->position() : Vector3{};
    const auto& sources = AudioSource::active();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        AudioSource& s = *sources[i];
        if (!s.playing_ || s.paused_ || !s.clip_) continue;
        float gain = s.mute_ ? 0.0f : s.volume_;
        if (s.group_) gain *= s.group_->effectiveGain();
        if (listener) gain *= s.DistanceGain(ears);
        if (!s.filter_) {
            MixSource(s, out.data(), frames, gain);
            continue;
        }
        filtered_.assign(out.size(), 0.0f);
        MixSource(s, filtered_.data(), frames, gain);
        s.filter_(std::span<float>(filtered_), D);
        for (std::size_t k = 0; k < out.size(); ++k) out[k] += filtered_[k];
    }
    for (float& v : out) {
        if (v > 1.0f)
            v = 1.0f;
        else if (v < -1.0f)
            v = -1.0f;
        else if (v != v)
            v = 0.0f;
    }
}

void AudioRenderer::MixSource(AudioSource& source, float* out, int frames, float gain) {
    AudioClip& clip = *source.clip_;
    auto& voice = source.voice_;
    const int C = clip.channels();
    const int D = format_.channels;
    const std::int64_t L = clip.samples();
    const double step = static_cast<double>(source.pitch_) * clip.frequency() /
                        static_cast<double>(format_.sampleRate);
    if (!(step > 0)) return;  // a pitch of 0 holds the sound where it is
    const InterpolatedFn interpolated = PickInterpolated(C, D);
    const ExactFn exact = PickExact(C, D);

    // Reads the streamed clip's frames from idx on. Going on from the
    // block's last frame keeps that frame, so the frame pairs that the
    // interpolation needs stay together and the reader is asked only for
    // frames it has not delivered yet.
    auto refill = [&](std::int64_t idx) {
        const std::size_t blockSamples = static_cast<std::size_t>(kBlockFrames) * C;
        if (voice.block.size() != blockSamples) voice.block.assign(blockSamples, 0.0f);
        const std::int64_t end = voice.blockStart + voice.blockFrames;
        if (voice.blockFrames > 0 && idx == end - 1) {
            std::memmove(voice.block.data(), voice.block.data() + (idx - voice.blockStart) * C,
                         sizeof(float) * C);
            clip.ReadFrames(end, std::span<float>(voice.block).subspan(C));
            voice.blockStart = idx;
            voice.blockFrames = 1 + std::min(kBlockFrames - 1, L - end);
        } else {
            clip.ReadFrames(idx, voice.block);
            // Kept for the loop point, where the last frame leads to the first.
            if (idx == 0) voice.first.assign(voice.block.begin(), voice.block.begin() + C);
            voice.blockStart = idx;
            voice.blockFrames = std::min(kBlockFrames, L - idx);
        }
    };

    double pos = voice.position;
    int i = 0;
    while (i < frames) {
        std::int64_t idx = static_cast<std::int64_t>(pos);
        if (idx >= L) {
            if (!source.loop_) {
                source.Finish();
                return;
            }
            pos = std::fmod(pos, static_cast<double>(L));
            voice.blockFrames = 0;
            continue;
        }
        const float* w;
        std::int64_t wStart, wEnd;
        if (!clip.streamed()) {
            w = clip.data().data();
            wStart = 0;
            wEnd = L;
        } else {
            if (voice.blockFrames == 0 || idx < voice.blockStart ||
                idx >= voice.blockStart + voice.blockFrames)
                refill(idx);
            w = voice.block.data();
            wStart = voice.blockStart;
            wEnd = voice.blockStart + voice.blockFrames;
        }
        float* dst = out + static_cast<std::ptrdiff_t>(i) * D;
        const int left = frames - i;

        if (step == 1.0 && pos == static_cast<double>(idx)) {
            const int n = static_cast<int>(std::min<std::int64_t>(left, wEnd - idx));
            exact(w, wStart, idx, n, gain, dst, C, D);
            pos += n;
            i += n;
            continue;
        }

        // Output frames whose two neighbours both lie in the window.
        int n = 0;
        const double room = static_cast<double>(wEnd - 1) - pos;
        if (room > 0) {
            n = static_cast<int>(std::min<double>(left, std::ceil(room / step)));
            while (n > 0 && static_cast<std::int64_t>(pos + (n - 1) * step) + 1 >= wEnd) --n;
        }
        if (n > 0) {
            interpolated(w, wStart, pos, step, n, gain, dst, C, D);
            pos += n * step;
            i += n;
            continue;
        }
        if (wEnd < L) {  // a streamed block ends here; read on
            refill(idx);
            continue;
        }
        // The clip's last frame, heading for the first one again or for silence.
        const float* a = w + (idx - wStart) * C;
        const float* b = a;
        float zeros[16] = {};
        std::vector<float> moreZeros;
        if (!source.loop_) {
            if (C <= 16) {
                b = zeros;
            } else {
                moreZeros.assign(static_cast<std::size_t>(C), 0.0f);
                b = moreZeros.data();
            }
        } else if (!clip.streamed()) {
            b = clip.data().data();
        } else if (voice.first.size() == static_cast<std::size_t>(C)) {
            b = voice.first.data();
        }
        const float f = static_cast<float>(pos - static_cast<double>(idx));
        AddFrame<0, 0>(a, b, f, gain, dst, C, D);
        pos += step;
        ++i;
    }
    voice.position = pos;
    // A clip that ended exactly with this buffer stops now, not a buffer later.
    if (static_cast<std::int64_t>(pos) >= L) {
        if (!source.loop_)
            source.Finish();
        else {
            voice.position = std::fmod(pos, static_cast<double>(L));
            voice.blockFrames = 0;
        }
    }
}

}  // namespace Engine
