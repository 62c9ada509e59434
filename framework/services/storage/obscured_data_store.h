#pragma once
// A store that never lets a plain key or value reach its target. Keys and
// values (typed ones first written as text) are scrambled byte by byte with
// a byte generator seeded from the hash of a secret text and two rotations
// by entries of a byte table, and handed to the target as Base64 text through
// its text operations only. It is a reversible scramble that keeps the
// preferences file unreadable, not a cipher.
//
// Both directions re-seed the generator, so a text's scrambled form depends
// only on the text, the secret and the table: the same key always finds the
// same entry, and changing the secret or the table loses every entry.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/system_object.h"
#include "framework/services/storage/data_store.h"
#include "framework/services/storage/obscured_data_store_settings.h"
#include "framework/services/storage/scramble_codec.h"

namespace Tavrix {

class ObscuredDataStore final : public Engine::SystemObject, public IDataStore {
  public:
    // Checks in this order: a null target raises ArgumentNullException naming
    // "targetStore"; an empty secret raises ArgumentException "null or empty"
    // naming "secret"; an empty table the same naming "entropy". The table is
    // copied.
    ObscuredDataStore(std::shared_ptr<IDataStore> targetStore, std::string_view secret,
                      std::span<const std::uint8_t> entropy);
    ObscuredDataStore(std::shared_ptr<IDataStore> targetStore,
                      const ObscuredDataStoreSettings& settings)
        : ObscuredDataStore(std::move(targetStore), settings.secret, settings.entropy) {}
    ~ObscuredDataStore() override;
    ObscuredDataStore(const ObscuredDataStore&) = delete;
    ObscuredDataStore& operator=(const ObscuredDataStore&) = delete;

    void AddOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Add(handler);
    }
    void RemoveOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Remove(handler);
    }
    bool IsReadOnly() const override { return store_->IsReadOnly(); }
    void Synchronize() override { store_->Synchronize(); }
    bool HasKey(const std::string& key) override { return store_->HasKey(EKKey(key)); }
    void DeleteKey(const std::string& key) override { store_->DeleteKey(EKKey(key)); }
    // An absent or empty entry gives the default. So does an entry that is not
    // Base64 text (written by something else, or damaged), after a warning
    // that names the plain key.
    OptionalText GetString(const std::string& key, const OptionalText& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    // Typed values are kept as culture-independent text ("true"/"false",
    // decimal integers, the shortest exact text of a single or double) and
    // read back tolerantly: text that does not parse gives the default.
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    double GetDouble(const std::string& key, double defaultValue) override;
    void SetDouble(const std::string& key, double value) override;

    // The scrambled form of a key or value, and back (DKKey turns a stored
    // key into the plain key). The DK forms raise FormatException for text
    // that is not Base64.
    // Keys repeat, so their scrambled forms are kept (a bounded number).
    // The result stays valid until the next call.
    const std::string& EKKey(std::string_view value);
    std::string DKKey(std::string_view value) { return DK(value, h1a_, h1b_); }
    std::string EKValue(std::string_view value) { return EK(value, h2a_, h2b_); }
    std::string DKValue(std::string_view value) { return DK(value, h2a_, h2b_); }

    // The codec's forms under this store's table (see ScrambleCodec).
    std::string EK(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
        return codec_.Encode(value, ha, hb);
    }
    std::string DK(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
        return codec_.Decode(value, ha, hb);
    }

    // Re-raises the target's onRequireReload as this store's.
    void OnRequireReload() { onRequireReload_.Raise(); }

  private:
    static constexpr std::size_t kCachedKeys = 4096;

    // EK into a text whose storage is reused.
    void EKInto(std::string_view value, std::uint8_t ha, std::uint8_t hb, std::string& out) {
        codec_.EncodeInto(value, ha, hb, out);
    }
    bool TryDK(std::string_view value, std::uint8_t ha, std::uint8_t hb, std::string& out) {
        return codec_.TryDecode(value, ha, hb, out);
    }
    OptionalText ReadText(const std::string& key) { return GetString(key, std::nullopt); }

    DataStoreReloadEvent onRequireReload_;
    std::uint8_t h1a_ = 0;  // key seeds: bytes 0 and 1 of the secret's hash
    std::uint8_t h1b_ = 0;
    std::uint8_t h2a_ = 0;  // value seeds: bytes 2 and 3
    std::uint8_t h2b_ = 0;
    ScrambleCodec codec_;
    std::shared_ptr<IDataStore> store_;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using ScrambledKeys = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
    ScrambledKeys scrambledKeys_;
    const ScrambledKeys::value_type* lastKey_ = nullptr;  // the last key asked for, in the map
    std::string scratchText_;  // the scrambled value on its way to the target
    std::string storedText_;   // the scrambled value read from the target
};

}  // namespace Tavrix
