#pragma once
// The framework's typed key-value storage. Text keys map to a text, boolean,
// 32-bit or 64-bit integer, single or double; a getter gives the caller's
// default when the key is absent or its stored form does not read as the
// requested type. Synchronize makes earlier writes durable.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/value.h"

namespace Tavrix {

// A text that may be absent: GetString's default and result, since "no text"
// and the empty text are different answers.
using OptionalText = std::optional<std::string>;

// The "stored data must be read again" event of a store. Listeners may be
// added and removed from any thread; the store raises it on the main thread
// with the listeners as they stood when the raise began.
class DataStoreReloadEvent {
  public:
    using Handler = Engine::Delegate<void()>;

    void Add(const Handler& handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<Engine::CallbackList<>>(*listeners_);
        next->Add(handler);
        listeners_ = std::move(next);
    }
    void Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<Engine::CallbackList<>>(*listeners_);
        next->Remove(handler);
        listeners_ = std::move(next);
    }
    // Listener errors reach the caller.
    void Raise() const {
        std::shared_ptr<const Engine::CallbackList<>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        snapshot->Raise();
    }

  private:
    // A published list is never changed: a change publishes a new one, so a
    // raise on one thread never reads what another thread writes.
    mutable std::mutex mutex_;
    std::shared_ptr<const Engine::CallbackList<>> listeners_ =
        std::make_shared<const Engine::CallbackList<>>();
};

class IDataStore {
  public:
    using ReloadHandler = DataStoreReloadEvent::Handler;

    virtual ~IDataStore() = default;

    virtual void AddOnRequireReload(const ReloadHandler& handler) = 0;
    virtual void RemoveOnRequireReload(const ReloadHandler& handler) = 0;
    // Whether writes are refused; no store here refuses them.
    virtual bool IsReadOnly() const = 0;
    virtual void Synchronize() = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual OptionalText GetString(const std::string& key, const OptionalText& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // GetString's text with no default into `out`, whose storage is reused:
    // for a reader that needs the text only for a moment. False, and `out`
    // untouched, when there is no text.
    virtual bool ReadString(const std::string& key, std::string& out) {
        OptionalText text = GetString(key, std::nullopt);
        if (!text) return false;
        out = std::move(*text);
        return true;
    }
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
};

// A store of arbitrary values.
class IObjectStore {
  public:
    using ReloadHandler = DataStoreReloadEvent::Handler;

    virtual ~IObjectStore() = default;

    virtual void AddOnRequireReload(const ReloadHandler& handler) = 0;
    virtual void RemoveOnRequireReload(const ReloadHandler& handler) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void Synchronize() = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual Engine::Value GetObject(const std::string& key, const Engine::Value& defaultValue) = 0;
    virtual void SetObject(const std::string& key, Engine::Value value) = 0;
};

// The getters with the type's zero as the default (no text for GetString).
class IDataStoreExtension {
  public:
    IDataStoreExtension() = delete;

    static OptionalText GetString(IDataStore& store, const std::string& key) {
        return store.GetString(key, std::nullopt);
    }
    static bool GetBool(IDataStore& store, const std::string& key) {
        return store.GetBool(key, false);
    }
    static std::int32_t GetInt(IDataStore& store, const std::string& key) {
        return store.GetInt(key, 0);
    }
    static std::int64_t GetLong(IDataStore& store, const std::string& key) {
        return store.GetLong(key, 0);
    }
    static float GetFloat(IDataStore& store, const std::string& key) {
        return store.GetFloat(key, 0.0f);
    }
    static double GetDouble(IDataStore& store, const std::string& key) {
        return store.GetDouble(key, 0.0);
    }
};

}  // namespace Tavrix
