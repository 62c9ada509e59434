#pragma once
// The stores that keep keys and values as they are given: over the
// application's persistent preferences, in memory, behind a key prefix, and
// through a target that can be swapped at run time.
//
// Number text written by these stores is culture-independent and is read
// back the same way, so a change of the device's language never changes a
// stored number.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/system_object.h"
#include "engine/core/value.h"
#include "framework/services/storage/data_store.h"

namespace Engine {
class PreferencesStore;
}

namespace Tavrix {

// The platform preferences keep texts, 32-bit integers and singles; the
// other types are kept as those: a boolean as the integer 1 or 0, a 64-bit
// integer and a double as text. A key written as one type and read as
// another follows the preferences' own rule (the caller's default).
class PreferencesDataStore final : public Engine::SystemObject, public IDataStore {
  public:
    // Over the application's preferences, as Engine::PlayerPrefs opens them.
    PreferencesDataStore() = default;
    // Over the given preferences, which must outlive this store.
    explicit PreferencesDataStore(Engine::PreferencesStore& preferences)
        : preferences_(&preferences) {}
    PreferencesDataStore(const PreferencesDataStore&) = delete;
    PreferencesDataStore& operator=(const PreferencesDataStore&) = delete;

    void AddOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Add(handler);
    }
    void RemoveOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Remove(handler);
    }
    bool IsReadOnly() const override { return false; }
    // Saves the preferences; a failed save is logged by the preferences and
    // kept for the next try.
    void Synchronize() override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    OptionalText GetString(const std::string& key, const OptionalText& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool ReadString(const std::string& key, std::string& out) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    double GetDouble(const std::string& key, double defaultValue) override;
    // Fixed-point text with 16 decimals; a value that text would not give
    // back (below about 1e-16, or with more than 15 significant digits) is
    // written in its shortest exact form instead, so no double is lost.
    void SetDouble(const std::string& key, double value) override;

    void NotifyRequireReload() const { onRequireReload_.Raise(); }

  private:
    Engine::PreferencesStore& Preferences() const;

    Engine::PreferencesStore* preferences_ = nullptr;  // null: the application's
    DataStoreReloadEvent onRequireReload_;
};

// A store over a map of values. The map handed in is used, not copied, so
// its owner sees every change. Values are read tolerantly: a number stored
// as text or as another numeric type still reads.
class RAMDataStore final : public Engine::SystemObject, public IDataStore, public IObjectStore {
  public:
    using ReloadHandler = DataStoreReloadEvent::Handler;

    RAMDataStore();
    // A null map raises ArgumentNullException naming "store".
    explicit RAMDataStore(std::shared_ptr<Engine::ValueMap> store);
    // As above, and hands the caller a callback that raises this store's
    // onRequireReload (doing nothing once the store is gone), so the map's
    // owner can tell the store's users to read again.
    RAMDataStore(std::shared_ptr<Engine::ValueMap> store, ReloadHandler& onStoreRequireReload);
    RAMDataStore(const RAMDataStore&) = delete;
    RAMDataStore& operator=(const RAMDataStore&) = delete;

    void AddOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_->Add(handler);
    }
    void RemoveOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_->Remove(handler);
    }
    bool IsReadOnly() const override { return false; }
    void Synchronize() override {}
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    OptionalText GetString(const std::string& key, const OptionalText& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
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
    // The value under the key, even a null one; the default only when absent.
    Engine::Value GetObject(const std::string& key, const Engine::Value& defaultValue) override;
    void SetObject(const std::string& key, Engine::Value value) override;

  private:
    const Engine::Value* Find(const std::string& key) const;

    std::shared_ptr<Engine::ValueMap> dict_;
    std::shared_ptr<DataStoreReloadEvent> onRequireReload_;
};

// Puts a fixed prefix in front of every key of a target store.
class PrefixedDataStore final : public Engine::SystemObject, public IDataStore {
  public:
    // A null target raises ArgumentNullException naming "targetStore", an
    // empty prefix one naming "prefix".
    PrefixedDataStore(std::shared_ptr<IDataStore> targetStore, std::string prefix);
    ~PrefixedDataStore() override;
    PrefixedDataStore(const PrefixedDataStore&) = delete;
    PrefixedDataStore& operator=(const PrefixedDataStore&) = delete;

    // The prefixed key, remembered per key until that key is deleted.
    const std::string& GetKey(const std::string& key);

    void AddOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Add(handler);
    }
    void RemoveOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Remove(handler);
    }
    bool IsReadOnly() const override { return store_->IsReadOnly(); }
    void Synchronize() override { store_->Synchronize(); }
    bool HasKey(const std::string& key) override { return store_->HasKey(GetKey(key)); }
    void DeleteKey(const std::string& key) override;
    OptionalText GetString(const std::string& key, const OptionalText& defaultValue) override {
        return store_->GetString(GetKey(key), defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        store_->SetString(GetKey(key), value);
    }
    bool GetBool(const std::string& key, bool defaultValue) override {
        return store_->GetBool(GetKey(key), defaultValue);
    }
    void SetBool(const std::string& key, bool value) override {
        store_->SetBool(GetKey(key), value);
    }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override {
        return store_->GetInt(GetKey(key), defaultValue);
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        store_->SetInt(GetKey(key), value);
    }
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override {
        return store_->GetLong(GetKey(key), defaultValue);
    }
    void SetLong(const std::string& key, std::int64_t value) override {
        store_->SetLong(GetKey(key), value);
    }
    float GetFloat(const std::string& key, float defaultValue) override {
        return store_->GetFloat(GetKey(key), defaultValue);
    }
    void SetFloat(const std::string& key, float value) override {
        store_->SetFloat(GetKey(key), value);
    }
    double GetDouble(const std::string& key, double defaultValue) override {
        return store_->GetDouble(GetKey(key), defaultValue);
    }
    void SetDouble(const std::string& key, double value) override {
        store_->SetDouble(GetKey(key), value);
    }

  private:
    void OnTargetRequireReload() { onRequireReload_.Raise(); }

    DataStoreReloadEvent onRequireReload_;
    std::unordered_map<std::string, std::string> keyCache_;
    std::shared_ptr<IDataStore> store_;
    std::string prefix_;
};

// Forwards to a target that can be swapped at run time. Every operation but
// the event subscription raises NullReferenceException while no target is
// set.
class ProxyDataStore final : public Engine::SystemObject, public IDataStore {
  public:
    ProxyDataStore() = default;
    ~ProxyDataStore() override;
    ProxyDataStore(const ProxyDataStore&) = delete;
    ProxyDataStore& operator=(const ProxyDataStore&) = delete;

    const std::shared_ptr<IDataStore>& dataStore() const { return dataStore_; }
    // Moves the re-raise of onRequireReload from the old target to the new one.
    void setDataStore(std::shared_ptr<IDataStore> target);

    void AddOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Add(handler);
    }
    void RemoveOnRequireReload(const ReloadHandler& handler) override {
        onRequireReload_.Remove(handler);
    }
    bool IsReadOnly() const override { return Target().IsReadOnly(); }
    void Synchronize() override { Target().Synchronize(); }
    bool HasKey(const std::string& key) override { return Target().HasKey(key); }
    void DeleteKey(const std::string& key) override { Target().DeleteKey(key); }
    OptionalText GetString(const std::string& key, const OptionalText& defaultValue) override {
        return Target().GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Target().SetString(key, value);
    }
    bool GetBool(const std::string& key, bool defaultValue) override {
        return Target().GetBool(key, defaultValue);
    }
    void SetBool(const std::string& key, bool value) override { Target().SetBool(key, value); }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override {
        return Target().GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        Target().SetInt(key, value);
    }
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override {
        return Target().GetLong(key, defaultValue);
    }
    void SetLong(const std::string& key, std::int64_t value) override {
        Target().SetLong(key, value);
    }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Target().GetFloat(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { Target().SetFloat(key, value); }
    double GetDouble(const std::string& key, double defaultValue) override {
        return Target().GetDouble(key, defaultValue);
    }
    void SetDouble(const std::string& key, double value) override {
        Target().SetDouble(key, value);
    }

  private:
    IDataStore& Target() const;
    void OnTargetRequireReload() { onRequireReload_.Raise(); }

    DataStoreReloadEvent onRequireReload_;
    std::shared_ptr<IDataStore> dataStore_;
};

}  // namespace Tavrix
