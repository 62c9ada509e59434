#include "framework/services/storage/scramble_codec.h"

#include <algorithm>
#include <bit>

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

void ScrambleCodec::Extend(Steps& steps, std::size_t n) const {
    const std::size_t L = hdata_.size();
    std::size_t i = steps.steps.size();
    steps.steps.reserve(n);
    for (; i < n; ++i) {
        const std::uint8_t a = steps.generator.GetNext();
        const std::uint8_t b = steps.generator.GetNext();
        const int current = hdata_[i % L], next = hdata_[(i + 1) % L];
        steps.steps.push_back(Step{static_cast<std::uint8_t>(b ^ ROR(a, next)),
                                   static_cast<std::uint8_t>((current + next) & 7)});
    }
}

const ScrambleCodec::Step* ScrambleCodec::StepsFor(std::uint8_t ha, std::uint8_t hb, std::size_t n,
                                                   Steps& spare) {
    Steps* kept = nullptr;
    for (Steps& candidate : kept_)
        if (candidate.ha == ha && candidate.hb == hb) {
            kept = &candidate;
            break;
        }
    if (kept) {
        if (kept->steps.size() < std::min(n, kCachedSteps))
            Extend(*kept, std::min(n, kCachedSteps));
        if (n <= kept->steps.size()) return kept->steps.data();
        // Longer than what is kept: go on from where the kept steps end.
        spare = *kept;
    } else {
        spare.ha = ha;
        spare.hb = hb;
        spare.generator.SetSeed(ha, hb);
    }
    Extend(spare, n);
    return spare.steps.data();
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
    const Step* steps = StepsFor(ha, hb, n, spare);
    scratch_.resize(n);
    const auto* in = reinterpret_cast<const std::uint8_t*>(value.data());
    std::uint8_t* bytes = scratch_.data();
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(steps[i].mask ^ std::rotr(in[i], steps[i].rotation));
    Engine::Base64EncodeInto(bytes, n, out);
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
    const Step* steps = StepsFor(ha, hb, n, spare);
    out.resize(n);
    const std::uint8_t* in = scratch_.data();
    char* text = out.data();
    std::uint8_t high = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto byte =
            std::rotl(static_cast<std::uint8_t>(in[i] ^ steps[i].mask), steps[i].rotation);
        high |= byte;
        text[i] = static_cast<char>(byte);
    }
    // Text scrambled with another secret or table decodes to arbitrary
    // bytes; only valid UTF-8 leaves this store.
    if (high >= 0x80) out = Engine::Utf32ToUtf8(Engine::Utf8ToUtf32(out));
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
