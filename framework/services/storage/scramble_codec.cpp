#include "framework/services/storage/scramble_codec.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "framework/foundation/maths/math_utils_bits.h"

namespace Tavrix {

using MathUtils::ROR;

ScrambleCodec::ScrambleCodec(std::span<const std::uint8_t> entropy)
    : hdata_(entropy.begin(), entropy.end()) {}

void ScrambleCodec::KeepSteps(std::uint8_t ha, std::uint8_t hb) {
    for (const Steps& kept : kept_)
        if (kept.ha == ha && kept.hb == hb) return;
    Steps& kept = kept_.emplace_back();
    kept.ha = ha;
    kept.hb = hb;
    kept.generator.SetSeed(ha, hb);
}

namespace {

#if defined(__SSE2__)
// One stage of a rotation whose count differs per byte: the bytes whose
// count has bit K set are rotated by K, to the left or to the right. Three
// stages (1, 2, 4) make any count; x86 has no byte rotation or byte shift,
// so each is two 16-bit shifts whose spill into the next byte is masked off.
template <int K, bool Left>
__m128i RotateStage(__m128i x, __m128i counts) {
    constexpr int right = Left ? 8 - K : K;
    const __m128i bit = _mm_set1_epi8(K);
    const __m128i chosen = _mm_cmpeq_epi8(_mm_and_si128(counts, bit), bit);
    const __m128i low = _mm_set1_epi8(static_cast<char>(0xFF >> right));
    const __m128i rotated = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(x, right), low),
                                         _mm_andnot_si128(low, _mm_slli_epi16(x, 8 - right)));
    return _mm_xor_si128(x, _mm_and_si128(_mm_xor_si128(x, rotated), chosen));
}

template <bool Left>
__m128i Rotate(__m128i x, __m128i counts) {
    return RotateStage<4, Left>(RotateStage<2, Left>(RotateStage<1, Left>(x, counts), counts),
                                counts);
}

__m128i Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// out[i] = mask[i] ^ ROR(in[i], rotation[i]).
void ScrambleRun(const std::uint8_t* in, const std::uint8_t* masks, const std::uint8_t* rotations,
                 std::uint8_t* out, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + i),
            _mm_xor_si128(Load(masks + i), Rotate<false>(Load(in + i), Load(rotations + i))));
#endif
    for (; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(masks[i] ^ std::rotr(in[i], rotations[i]));
}

// out[i] = ROL(in[i] ^ mask[i], rotation[i]); returns the OR of all bytes out.
std::uint8_t UnscrambleRun(const std::uint8_t* in, const std::uint8_t* masks,
                           const std::uint8_t* rotations, std::uint8_t* out, std::size_t n) {
    std::size_t i = 0;
    std::uint8_t all = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes =
            Rotate<true>(_mm_xor_si128(Load(in + i), Load(masks + i)), Load(rotations + i));
        any = _mm_or_si128(any, bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
    }
    if (_mm_movemask_epi8(any)) all = 0x80;
#endif
    for (; i < n; ++i) {
        out[i] = std::rotl(static_cast<std::uint8_t>(in[i] ^ masks[i]), rotations[i]);
        all |= out[i];
    }
    return all;
}

}  // namespace

void ScrambleCodec::Extend(Steps& steps, std::size_t n) const {
    const std::size_t L = hdata_.size();
    std::size_t i = steps.masks.size();
    steps.masks.resize(n);
    steps.rotations.resize(n);
    for (; i < n; ++i) {
        const std::uint8_t a = steps.generator.GetNext();
        const std::uint8_t b = steps.generator.GetNext();
        const int current = hdata_[i % L], next = hdata_[(i + 1) % L];
        steps.masks[i] = static_cast<std::uint8_t>(b ^ ROR(a, next));
        steps.rotations[i] = static_cast<std::uint8_t>((current + next) & 7);
    }
}

ScrambleCodec::StepRun ScrambleCodec::StepsFor(std::uint8_t ha, std::uint8_t hb, std::size_t n,
                                               Steps& spare) {
    Steps* kept = nullptr;
    for (Steps& candidate : kept_)
        if (candidate.ha == ha && candidate.hb == hb) {
            kept = &candidate;
            break;
        }
    if (kept) {
        if (kept->masks.size() < std::min(n, kCachedSteps))
            Extend(*kept, std::min(n, kCachedSteps));
        if (n <= kept->masks.size()) return {kept->masks.data(), kept->rotations.data()};
        // Longer than what is kept: go on from where the kept steps end.
        spare = *kept;
    } else {
        spare.ha = ha;
        spare.hb = hb;
        spare.generator.SetSeed(ha, hb);
    }
    Extend(spare, n);
    return {spare.masks.data(), spare.rotations.data()};
}

std::string ScrambleCodec::Encode(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
    std::string out;
    EncodeInto(value, ha, hb, out);
    return out;
}

void ScrambleCodec::EncodeInto(std::string_view value, std::uint8_t ha, std::uint8_t hb,
                               std::string& out) {
    if (value.empty()) {
        out.clear();
        return;
    }
    const std::size_t n = value.size();
    Steps spare;
    const StepRun steps = StepsFor(ha, hb, n, spare);
    scratch_.resize(n);
    ScrambleRun(reinterpret_cast<const std::uint8_t*>(value.data()), steps.masks, steps.rotations,
                scratch_.data(), n);
    Engine::Base64EncodeInto(scratch_.data(), n, out);
}

bool ScrambleCodec::TryDecode(std::string_view value, std::uint8_t ha, std::uint8_t hb,
                              std::string& out) {
    if (value.empty()) {
        out.clear();
        return true;
    }
    if (!Engine::TryBase64DecodeInto(value, scratch_)) return false;
    const std::size_t n = scratch_.size();
    Steps spare;
    const StepRun steps = StepsFor(ha, hb, n, spare);
    out.resize(n);
    const std::uint8_t all = UnscrambleRun(scratch_.data(), steps.masks, steps.rotations,
                                           reinterpret_cast<std::uint8_t*>(out.data()), n);
    // Text scrambled with another secret or table decodes to arbitrary
    // bytes; only valid UTF-8 leaves this store.
    if (all >= 0x80) out = Engine::Utf32ToUtf8(Engine::Utf8ToUtf32(out));
    return true;
}

std::string ScrambleCodec::Decode(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
    std::string out;
    if (!TryDecode(value, ha, hb, out))
        throw Engine::FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
            "than two padding "
            "characters, or an illegal character among the padding characters.");
    return out;
}

}  // namespace Tavrix
