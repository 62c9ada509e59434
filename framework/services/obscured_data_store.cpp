/*
 * Keeps entries in another data store with both their names and their values scrambled. A setter
 * turns its value into text, scrambles it with one pair of hash bytes and the key with the other
 * pair, and hands both to the target; GetString looks up the scrambled key and undoes the value.
 * Both directions use the same steps, one mask and one rotation per byte position, derived from
 * the secret's hash and the entropy table. Even reads change the kept step lists, key cache and
 * work buffers, so calls on one store must not overlap.
 */
#include "framework/services/obscured_data_store.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/foundation/hash_algorithms.h"
#include "framework/foundation/math_utils_bits.h"
#include "framework/services/app_settings.h"
#include "framework/services/data_utils.h"

namespace Tavrix {

using Engine::Culture;
using Engine::Value;
using MathUtils::ROR;

namespace {

// The installation's built-in scramble text and table. Every entry stored
// with them is only readable with them: never change either.
constexpr std::string_view kBuiltInSecret = "ZkyUqbqNDOqJNax1GVF1hMKs9oU7kD1w";
constexpr std::array<std::uint8_t, 256> kBuiltInEntropy = {
    0x6C, 0x73, 0xD3, 0x1D, 0x52, 0xEA, 0x56, 0x48, 0x39, 0x0E, 0xC7, 0x4C, 0x0A, 0x3E, 0x0E, 0xFE,
    0xCF, 0x83, 0x07, 0xE1, 0x8E, 0xB7, 0xDE, 0x10, 0x2C, 0xE5, 0x15, 0x17, 0x93, 0x58, 0x11, 0x59,
    0x43, 0x46, 0x47, 0x91, 0xE6, 0x5B, 0x3C, 0xC2, 0x52, 0x5D, 0x13, 0x9C, 0x4F, 0xC0, 0x82, 0x97,
    0x6C, 0x21, 0xD6, 0xEE, 0x55, 0x4D, 0xE4, 0xD0, 0x6A, 0x06, 0x46, 0x25, 0xCE, 0xE9, 0x57, 0x07,
    0x5B, 0xE1, 0x40, 0xA4, 0xC0, 0x62, 0xC4, 0x02, 0xFA, 0xF8, 0xDF, 0x4B, 0x5A, 0x45, 0xB6, 0xD9,
    0x42, 0xAB, 0xC6, 0x87, 0x6D, 0x61, 0x3E, 0x3B, 0x56, 0x24, 0xC7, 0x79, 0xAA, 0xE1, 0xF6, 0x4B,
    0x0A, 0xF0, 0x51, 0xAA, 0x06, 0x10, 0xA2, 0x1D, 0x73, 0x1E, 0x83, 0x15, 0xD3, 0xD2, 0x51, 0xCC,
    0x7A, 0x2D, 0xE8, 0xB2, 0x2C, 0x73, 0x31, 0x53, 0x72, 0x39, 0xD2, 0x2E, 0xA4, 0x97, 0x9B, 0x7A,
    0xA3, 0xFA, 0xD7, 0xEB, 0xB8, 0x53, 0x1D, 0xAF, 0x35, 0xDD, 0x59, 0x2E, 0x5E, 0xEA, 0x95, 0xB4,
    0xD5, 0xED, 0x48, 0xA6, 0x0E, 0xFE, 0x4A, 0x55, 0xB1, 0xC9, 0x2C, 0x0E, 0x23, 0xA0, 0xDF, 0xE2,
    0xBB, 0x92, 0xE8, 0xF1, 0x2D, 0x7B, 0xC4, 0x04, 0xD8, 0xDD, 0x9F, 0xF5, 0x6D, 0xCD, 0xF1, 0x47,
    0xCF, 0x52, 0xB3, 0xE7, 0x56, 0x9A, 0xC5, 0xD0, 0x5A, 0xDC, 0x8A, 0x5A, 0xD7, 0xC3, 0x39, 0xD7,
    0xF5, 0xD9, 0x71, 0x6D, 0xE1, 0xFF, 0x00, 0xA8, 0x22, 0x31, 0x2E, 0x4A, 0x37, 0x10, 0x75, 0xBC,
    0x79, 0x97, 0x01, 0xA4, 0x4B, 0xC6, 0x0B, 0xF8, 0xA3, 0x9F, 0xB4, 0xD1, 0x53, 0x29, 0x7F, 0xF1,
    0x0F, 0xFF, 0x25, 0x07, 0x40, 0x32, 0x00, 0x0B, 0xDB, 0x7A, 0x7D, 0x54, 0x11, 0xD2, 0x1F, 0xDF,
    0xC5, 0x57, 0x5E, 0xCE, 0x05, 0x13, 0xCC, 0xD3, 0x05, 0xC9, 0x1C, 0xBD, 0xDC, 0xEA, 0x36, 0xDD,
};

// Stored numbers never depend on the device's language.
const Culture& StoredNumbers() {
    return Culture::Invariant();
}

Value ToValue(const OptionalText& text) {
    return text ? Value(*text) : Value();
}

}  // namespace

// ---- settings

ObscuredDataStoreSettings ObscuredDataStoreSettings::BuiltIn() {
    return {std::string(kBuiltInSecret),
            std::vector<std::uint8_t>(kBuiltInEntropy.begin(), kBuiltInEntropy.end())};
}

// Each setting replaces its built-in counterpart on its own, so a custom secret can go with the
// built-in table. An absent setting keeps the built-in value silently. An empty one keeps it with
// a warning, since the store's constructor throws on an empty secret or table.
ObscuredDataStoreSettings ObscuredDataStoreSettings::FromSettings(const AppSettings& settings) {
    ObscuredDataStoreSettings result = BuiltIn();
    auto emptySetting = [](std::string_view name) {
        Engine::Debug::LogWarning("ObscuredDataStore: the setting \"" + std::string(name) +
                                  "\" is empty; the built-in value is used.");
    };
    if (auto secret = settings.GetString(SecretSetting)) {
        if (secret->empty())
            emptySetting(SecretSetting);
        else
            result.secret = std::move(*secret);
    }
    if (auto entropy = settings.GetBytes(EntropySetting)) {
        if (entropy->empty())
            emptySetting(EntropySetting);
        else
            result.entropy = std::move(*entropy);
    }
    return result;
}

// ---- store

ObscuredDataStore::ObscuredDataStore(std::shared_ptr<IDataStore> targetStore,
                                     std::string_view secret,
                                     std::span<const std::uint8_t> entropy) {
    if (!targetStore) throw Engine::ArgumentNullException("targetStore");
    if (secret.empty()) throw Engine::ArgumentException("null or empty", "secret");
    if (entropy.empty()) throw Engine::ArgumentException("null or empty", "entropy");
    // The bytes of the hash's two's-complement pattern, least significant first.
    const auto hash = static_cast<std::uint32_t>(HashAlgorithms::GetHashCode(secret));
    // A hash of 0x11223344 gives h1a_ = 0x44, h1b_ = 0x33, h2a_ = 0x22 and h2b_ = 0x11. The low
    // half scrambles keys, the high half values.
    h1a_ = static_cast<std::uint8_t>(hash);
    h1b_ = static_cast<std::uint8_t>(hash >> 8);
    h2a_ = static_cast<std::uint8_t>(hash >> 16);
    h2b_ = static_cast<std::uint8_t>(hash >> 24);
    hdata_.assign(entropy.begin(), entropy.end());
    keySteps_.ha = h1a_;
    keySteps_.hb = h1b_;
    keySteps_.generator.SetSeed(h1a_, h1b_);
    valueSteps_.ha = h2a_;
    valueSteps_.hb = h2b_;
    valueSteps_.generator.SetSeed(h2a_, h2b_);
    store_ = std::move(targetStore);
    // Registering comes last: the destructor does not run for a constructor that throws, so an
    // earlier registration could leave the target holding a handler to an object that never came
    // to be.
    store_->AddOnRequireReload(ReloadHandler(this, &ObscuredDataStore::OnRequireReload));
}

// The target may outlive this store; it must not keep calling into it.
ObscuredDataStore::~ObscuredDataStore() {
    store_->RemoveOnRequireReload(ReloadHandler(this, &ObscuredDataStore::OnRequireReload));
}

// A missing entry, an empty stored text and one that is not Base64 all give the default. An empty
// string is scrambled to an empty text, so an entry saved as empty reads as the default as well.
OptionalText ObscuredDataStore::GetString(const std::string& key,
                                          const OptionalText& defaultValue) {
    OptionalText stored = store_->GetString(EKKey(key), std::nullopt);
    if (!stored || stored->empty()) return defaultValue;
    std::string text;
    if (!TryDK(*stored, h2a_, h2b_, text)) {
        // The key is the game's own name for the entry; the stored text is
        // left out of the message.
        Engine::Debug::LogWarning("ObscuredDataStore: the stored value of \"" + key +
                                  "\" is not Base64 text; the default is used.");
        return defaultValue;
    }
    return text;
}

// The value is scrambled before the key is looked up. EKKey may overwrite scratch_ on the way, but
// it does not touch scratchText_, so the finished value survives until the target gets it.
void ObscuredDataStore::SetString(const std::string& key, const std::string& value) {
    // The scrambled value goes through a kept buffer: the target copies it.
    EKInto(value, h2a_, h2b_, scratchText_);
    store_->SetString(EKKey(key), scratchText_);
}

bool ObscuredDataStore::GetBool(const std::string& key, bool defaultValue) {
    return DataUtils::SafeToBoolean(ToValue(ReadText(key)), defaultValue);
}

void ObscuredDataStore::SetBool(const std::string& key, bool value) {
    SetString(key, std::string(value ? DataUtils::TRUE_STRING : DataUtils::FALSE_STRING));
}

std::int32_t ObscuredDataStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    return DataUtils::SafeToInt(ToValue(ReadText(key)), defaultValue, StoredNumbers());
}

// The number is saved as text, 42 as "42", and then takes the same path as a string; the other
// numeric setters work alike.
void ObscuredDataStore::SetInt(const std::string& key, std::int32_t value) {
    SetString(key, StoredNumbers().ToString(value));
}

std::int64_t ObscuredDataStore::GetLong(const std::string& key, std::int64_t defaultValue) {
    return DataUtils::SafeToLong(ToValue(ReadText(key)), defaultValue, StoredNumbers());
}

void ObscuredDataStore::SetLong(const std::string& key, std::int64_t value) {
    SetString(key, StoredNumbers().ToString(value));
}

float ObscuredDataStore::GetFloat(const std::string& key, float defaultValue) {
    return DataUtils::SafeToFloat(ToValue(ReadText(key)), defaultValue, StoredNumbers());
}

void ObscuredDataStore::SetFloat(const std::string& key, float value) {
    SetString(key, StoredNumbers().ToString(value));
}

double ObscuredDataStore::GetDouble(const std::string& key, double defaultValue) {
    return DataUtils::SafeToDouble(ToValue(ReadText(key)), defaultValue, StoredNumbers());
}

void ObscuredDataStore::SetDouble(const std::string& key, double value) {
    SetString(key, StoredNumbers().ToString(value));
}

// Brings the list up to n steps and leaves a longer one alone. Each step draws exactly two
// generator bytes, so the generator stands just past the last step and a list, or a copy of it,
// can be continued later with the same result as building it in one go.
void ObscuredDataStore::Extend(Steps& steps, std::size_t n) const {
    const std::size_t L = hdata_.size();
    std::size_t i = steps.steps.size();
    steps.steps.reserve(n);
    for (; i < n; ++i) {
        // The two draws are separate statements to fix their order; as operands of one expression
        // they could be evaluated either way round, and existing entries might no longer be
        // readable.
        const std::uint8_t a = steps.generator.GetNext();
        const std::uint8_t b = steps.generator.GetNext();
        // The table is read as a ring: with 256 bytes, position 255 pairs entry 255 with entry 0.
        // Table bytes 5 and 6 give a rotation of (5 + 6) & 7 = 3.
        const int current = hdata_[i % L], next = hdata_[(i + 1) % L];
        steps.steps.push_back(Step{static_cast<std::uint8_t>(b ^ ROR(a, next)),
                                   static_cast<std::uint8_t>((current + next) & 7)});
    }
}

// Returns at least n steps for the pair. The pointer leads into a kept list or into spare, so it
// holds only while spare lives and no kept list grows. Pass a fresh spare, because Extend
// continues from the steps it already holds.
const ObscuredDataStore::Step* ObscuredDataStore::StepsFor(std::uint8_t ha, std::uint8_t hb,
                                                           std::size_t n, Steps& spare) {
    Steps* kept = nullptr;
    if (ha == keySteps_.ha && hb == keySteps_.hb)
        kept = &keySteps_;
    else if (ha == valueSteps_.ha && hb == valueSteps_.hb)
        kept = &valueSteps_;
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

// Keys are scrambled once and remembered. A full cache is emptied as a whole, which costs only
// recomputation, since a key gives the same text each time. The returned reference can die in that
// clearing, so use it before the next call.
const std::string& ObscuredDataStore::EKKey(std::string_view value) {
    if (auto it = scrambledKeys_.find(value); it != scrambledKeys_.end()) return it->second;
    if (scrambledKeys_.size() >= kCachedKeys) scrambledKeys_.clear();
    return scrambledKeys_.emplace(std::string(value), EK(value, h1a_, h1b_)).first->second;
}

std::string ObscuredDataStore::EK(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
    std::string out;
    EKInto(value, ha, hb, out);
    return out;
}

// Rotates each byte right, applies the mask and writes the result as Base64. With rotation 3 and
// mask 0x0F, 0x41 becomes 0x28 and then 0x27. TryDK must undo this in reverse order: mask first,
// then rotate left.
void ObscuredDataStore::EKInto(std::string_view value, std::uint8_t ha, std::uint8_t hb,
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

// False means the text is not Base64, and out is then left as it was. Empty text is accepted and
// gives an empty result, matching EKInto.
bool ObscuredDataStore::TryDK(std::string_view value, std::uint8_t ha, std::uint8_t hb,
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
    // Collects the bits of all bytes; it reaches 0x80 only if some byte does, so plain ASCII text
    // skips the round trip through UTF-32.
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

// The throwing form of TryDK; GetString uses TryDK itself, so that an undecodable entry costs a
// warning and not an exception.
std::string ObscuredDataStore::DK(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
    std::string out;
    if (!TryDK(value, ha, hb, out))
        throw Engine::FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
            "than two padding "
            "characters, or an illegal character among the padding characters.");
    return out;
}

}  // namespace Tavrix
