/*
 * Makes the game's sounds from formulas and encodes them as MP3. A table maps each sound name to a
 * recipe that mixes tones and noise into a Track and takes the samples out; Synthesize runs the
 * recipe, and EncodeMp3 turns its samples into a finished stream. The noise starts from a fixed
 * seed, so a recipe gives the same samples each time it runs.
 */
#include "app/content/synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace Charadix::SampleContent {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Triangle };

// A mono buffer of fixed length. Tone and Noise add to what is there, so sounds may overlap, and
// return the track for chaining; Take comes last because it empties the buffer.
class Track {
  public:
    explicit Track(double seconds) : samples_(std::size_t(seconds * kSoundRate), 0.f) {}

    // A tone gliding from f0 to f1 Hz, with a short attack and an
    // exponential decay (`decay` per second; 0 holds the level).
    Track& Tone(double start, double length, double f0, double f1, double level,
                Wave wave = Wave::Sine, double decay = 4) {
        double phase = 0;
        const std::size_t first = std::size_t(start * kSoundRate);
        const std::size_t count = std::size_t(length * kSoundRate);
        // A tone that runs past the end of the track is cut off there, not an error.
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = double(i) / kSoundRate;
            const double f = f0 + (f1 - f0) * (t / length);
            // Adds up the phase sample by sample so the glide hits its pitches. Computing sin(2 *
            // pi * f * t) with a changing f would overshoot: a glide from 220 to 1200 Hz would end
            // sounding at 2180 Hz.
            phase += 2 * kPi * f / kSoundRate;
            double v = std::sin(phase);
            if (wave == Wave::Square) v = v >= 0 ? 0.6 : -0.6;
            // The arcsine of a sine runs in straight lines between -pi/2 and pi/2; the factor 2 /
            // pi brings that to -1 to 1.
            if (wave == Wave::Triangle) v = 2 / kPi * std::asin(v);
            // Ramps of 5 ms at the start and 10 ms at the end avoid the click of a sudden jump. In
            // a tone of 0.15 s the release begins at 0.14 s and is at half level at 0.145 s.
            const double attack = std::min(1.0, t / 0.005);
            const double release = std::min(1.0, (length - t) / 0.01);
            samples_[first + i] += float(v * level * attack * release * std::exp(-decay * t));
        }
        return *this;
    }

    // Noise through a one-pole low-pass whose cutoff glides from c0 to c1
    // (0 to 1 of the band), from a fixed seed.
    Track& Noise(double start, double length, double c0, double c1, double level,
                 double decay = 6) {
        // Each call starts from this seed, so two Noise calls on one track use the same random
        // sequence.
        std::uint32_t seed = 0x2545F491u;
        double low = 0;
        const std::size_t first = std::size_t(start * kSoundRate);
        const std::size_t count = std::size_t(length * kSoundRate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            // Relies on unsigned 32-bit wraparound, which the language defines.
            seed = seed * 1664525u + 1013904223u;
            // Uses the upper 24 bits, as the low bits of such a generator repeat quickly, and
            // scales them to the range from -1 up to just below 1.
            const double white = double(seed >> 8) / double(1u << 24) * 2 - 1;
            const double t = double(i) / kSoundRate;
            const double cutoff = c0 + (c1 - c0) * (t / length);
            // Moves the output a fraction of the way to the new noise value: a cutoff of 1 passes
            // the noise unchanged, a small one leaves a dull, quieter rumble.
            low += cutoff * (white - low);
            const double release = std::min(1.0, (length - t) / 0.01);
            samples_[first + i] += float(low * level * release * std::exp(-decay * t));
        }
        return *this;
    }

    // Overlapping sounds may add up beyond full scale, so the sum is clipped here, once, after all
    // mixing.
    std::vector<float> Take() {
        for (float& s : samples_) s = std::clamp(s, -1.f, 1.f);
        return std::move(samples_);
    }

  private:
    std::vector<float> samples_;
};

// Equal temperament: 12 gives 880 Hz, 3 about 523.25 Hz and -24 gives 110 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

using Recipe = std::function<std::vector<float>()>;

// Built on the first call and kept. A new entry is at once known to IsKnownSound and Synthesize,
// but joins the deck folders' full set only when RoundSoundNames lists it too.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"321",
         [] {
             Track t(2.2);
             // Three short beeps at 0, 0.6 and 1.2 s, then a longer one an octave higher at 1.8 s,
             // ending at 2.15 s inside the 2.2 s track.
             for (int i = 0; i < 3; ++i) t.Tone(i * 0.6, 0.15, 660, 660, 0.5, Wave::Triangle, 2);
             return t.Tone(1.8, 0.35, 1320, 1320, 0.5, Wave::Triangle, 3).Take();
         }},
        {"Correct Chime A",
         [] {
             // The second note enters at 0.12 s while the first still sounds; at 0.45 each, their
             // sum stays below full scale.
             return Track(0.8)
                 .Tone(0, 0.5, Note(15), Note(15), 0.45)
                 .Tone(0.12, 0.6, Note(19), Note(19), 0.45)
                 .Take();
         }},
        {"Deck Flip Reverse A", [] { return Track(0.3).Noise(0, 0.28, 0.5, 0.05, 0.8, 4).Take(); }},
        {"Deck Slide Into Box A",
         [] {
             return Track(0.45)
                 .Noise(0, 0.42, 0.3, 0.02, 0.9, 3)
                 .Tone(0.35, 0.08, 120, 90, 0.4)
                 .Take();
         }},
        {"Deck Zoom A",
         [] { return Track(0.4).Tone(0, 0.38, 220, 1200, 0.4, Wave::Sine, 1).Take(); }},
        {"Draw New Card A",
         [] {
             return Track(0.2)
                 .Noise(0, 0.05, 0.8, 0.4, 0.6, 20)
                 .Tone(0.02, 0.15, 880, 990, 0.3)
                 .Take();
         }},
        {"Get Ready",
         [] {
             Track t(0.9);
             // A rising C major chord, C, E, G and C, counted in semitones from A4. Each note
             // lasts two steps, so neighbours overlap.
             const int notes[] = {3, 7, 10, 15};
             for (int i = 0; i < 4; ++i)
                 t.Tone(i * 0.15, 0.3, Note(notes[i]), Note(notes[i]), 0.35);
             return t.Take();
         }},
        {"Instructional Card",
         [] {
             return Track(0.7)
                 .Tone(0, 0.65, Note(10), Note(10), 0.4, Wave::Sine, 5)
                 .Tone(0, 0.65, Note(22), Note(22), 0.15, Wave::Sine, 7)
                 .Take();
         }},
        {"PassA",
         [] {
             return Track(0.45)
                 .Tone(0, 0.2, Note(7), Note(7), 0.4, Wave::Triangle)
                 .Tone(0.2, 0.25, Note(2), Note(2), 0.4, Wave::Triangle)
                 .Take();
         }},
        {"Round End Buzzer",
         [] { return Track(0.9).Tone(0, 0.85, 180, 170, 0.5, Wave::Square, 0.5).Take(); }},
        {"Score Card Correct A",
         [] { return Track(0.5).Tone(0, 0.45, Note(24), Note(24), 0.35, Wave::Sine, 6).Take(); }},
        {"Time Low Loop",
         [] {
             // Ticks at 0 and 0.5 s in a track of 1 s keep an even half-second beat when the
             // samples are repeated.
             Track t(1.0);
             return t.Noise(0, 0.03, 0.9, 0.9, 0.5, 30)
                 .Tone(0, 0.06, 1500, 1500, 0.3, Wave::Sine, 30)
                 .Noise(0.5, 0.03, 0.6, 0.6, 0.4, 30)
                 .Tone(0.5, 0.06, 1100, 1100, 0.25, Wave::Sine, 30)
                 .Take();
         }},
        {"menu-music",
         [] {
             // Four bars of broken chords over a bass line, 100 beats a minute.
             Track t(9.8);
             // A major, F sharp minor, D major and E major, in semitones from A4 with the root
             // first.
             const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
             const double beat = 0.6;
             for (int bar = 0; bar < 4; ++bar) {
                 // A bar lasts 2.4 s, so the four end at 9.6 s, just inside the track.
                 const double at = bar * 4 * beat;
                 t.Tone(at, 4 * beat, Note(chords[bar][0] - 24), Note(chords[bar][0] - 24), 0.25,
                        Wave::Triangle, 0.6);
                 for (int step = 0; step < 8; ++step) {
                     // Cycles through the three chord notes and lifts the second half of the bar
                     // by an octave: the first bar plays 0, 4, 7, 0, 16, 19, 12, 16.
                     const int n = chords[bar][step % 3] + (step >= 4 ? 12 : 0);
                     t.Tone(at + step * beat / 2, beat / 2, Note(n), Note(n), 0.18, Wave::Sine, 3);
                 }
             }
             return t.Take();
         }},
        {"surprise",
         [] {
             return Track(0.9)
                 .Noise(0, 0.25, 0.9, 0.3, 0.8, 3)
                 .Tone(0.05, 0.8, 900, 150, 0.4, Wave::Square, 2)
                 .Take();
         }},
        {"appear",
         [] {
             Track t(0.7);
             for (int i = 0; i < 5; ++i)
                 t.Tone(i * 0.07, 0.25, Note(12 + 3 * i), Note(12 + 3 * i), 0.25, Wave::Sine, 8);
             return t.Take();
         }},
    };
    return recipes;
}

}  // namespace

// Each name here needs a recipe, or building a deck folder with the full set fails with a
// SourceError.
const std::vector<std::string>& RoundSoundNames() {
    static const std::vector<std::string> names = {"321",
                                                   "Correct Chime A",
                                                   "Deck Flip Reverse A",
                                                   "Deck Slide Into Box A",
                                                   "Deck Zoom A",
                                                   "Draw New Card A",
                                                   "Get Ready",
                                                   "Instructional Card",
                                                   "PassA",
                                                   "Round End Buzzer",
                                                   "Score Card Correct A",
                                                   "Time Low Loop"};
    return names;
}

bool IsKnownSound(const std::string& name) {
    return Recipes().count(name) != 0;
}

// An unknown name gives an empty vector instead of an exception, so callers must test for it.
std::vector<float> Synthesize(const std::string& name) {
    const auto it = Recipes().find(name);
    return it == Recipes().end() ? std::vector<float>{} : it->second();
}

// Encodes mono samples at a constant 64 kbit/s. Each exit after lame_init has to close the
// encoder, since nothing else owns it.
std::vector<std::uint8_t> EncodeMp3(const std::vector<float>& samples) {
    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("the MP3 encoder cannot start");
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSoundRate);
    lame_set_out_samplerate(lame, kSoundRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    // The tag frame would have to be filled in at the front after encoding, so it is switched off
    // and the frames can be used as they come.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("the MP3 encoder refuses its settings");
    }
    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    // LAME's stated worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for
    // the flush. 44100 samples reserve 69525 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(),
                                     int(out.size()));
    if (written < 0) {
        lame_close(lame);
        throw std::runtime_error("the MP3 encoder failed");
    }
    // LAME holds back the last samples until it is flushed; without this call the end of the sound
    // would be lost. The bytes go right after those already written.
    const int flushed = lame_encode_flush(lame, out.data() + written, int(out.size()) - written);
    lame_close(lame);
    if (flushed < 0) throw std::runtime_error("the MP3 encoder failed to finish");
    out.resize(std::size_t(written + flushed));
    return {out.begin(), out.end()};
}

}  // namespace Charadix::SampleContent
