#include "framework/services/storage/obscured_data_store.h"

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/foundation/text/hash_algorithms.h"
#include "framework/services/storage/data_utils.h"

namespace Tavrix {

using Engine::Culture;
using Engine::Value;

namespace {

// Stored numbers never depend on the device's language.
const Culture& StoredNumbers() {
    return Culture::Invariant();
}

Value ToValue(const OptionalText& text) {
    return text ? Value(*text) : Value();
}

}  // namespace

ObscuredDataStore::ObscuredDataStore(std::shared_ptr<IDataStore> targetStore,
                                     std::string_view secret,
                                     std::span<const std::uint8_t> entropy) {
    if (!targetStore) throw Engine::ArgumentNullException("targetStore");
    if (secret.empty()) throw Engine::ArgumentException("null or empty", "secret");
    if (entropy.empty()) throw Engine::ArgumentException("null or empty", "entropy");
    // The bytes of the hash's two's-complement pattern, least significant first.
    const auto hash = static_cast<std::uint32_t>(HashAlgorithms::GetHashCode(secret));
    h1a_ = static_cast<std::uint8_t>(hash);
    h1b_ = static_cast<std::uint8_t>(hash >> 8);
    h2a_ = static_cast<std::uint8_t>(hash >> 16);
    h2b_ = static_cast<std::uint8_t>(hash >> 24);
    codec_ = ScrambleCodec(entropy);
    codec_.KeepSteps(h1a_, h1b_);
    codec_.KeepSteps(h2a_, h2b_);
    store_ = std::move(targetStore);
    store_->AddOnRequireReload(ReloadHandler(this, &ObscuredDataStore::OnRequireReload));
}

// The target may outlive this store; it must not keep calling into it.
ObscuredDataStore::~ObscuredDataStore() {
    store_->RemoveOnRequireReload(ReloadHandler(this, &ObscuredDataStore::OnRequireReload));
}

OptionalText ObscuredDataStore::GetString(const std::string& key,
                                          const OptionalText& defaultValue) {
    // The stored text is only needed until it is unscrambled.
    if (!store_->ReadString(EKKey(key), storedText_) || storedText_.empty()) return defaultValue;
    std::string text;
    if (!TryDK(storedText_, h2a_, h2b_, text)) {
        // The key is the game's own name for the entry; the stored text is
        // left out of the message.
        Engine::Debug::LogWarning("ObscuredDataStore: the stored value of \"" + key +
                                  "\" is not Base64 text; the default is used.");
        return defaultValue;
    }
    return text;
}

void ObscuredDataStore::SetString(const std::string& key, const std::string& value) {
    // The scrambled value goes through a kept buffer: the target copies it.
    EKInto(value, h2a_, h2b_, scratchText_);
    store_->SetString(EKKey(key), scratchText_);
}

const std::string& ObscuredDataStore::EKKey(std::string_view value) {
    // A key is mostly used several times in a row (read, then written back):
    // the last one is checked before any hashing.
    if (lastKey_ && lastKey_->first == value) return lastKey_->second;
    auto it = scrambledKeys_.find(value);
    if (it == scrambledKeys_.end()) {
        if (scrambledKeys_.size() >= kCachedKeys) scrambledKeys_.clear();
        it = scrambledKeys_.emplace(std::string(value), EK(value, h1a_, h1b_)).first;
    }
    // Entries of the map stay where they are until it is cleared, which
    // replaces this one in the same call.
    lastKey_ = &*it;
    return it->second;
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

}  // namespace Tavrix
