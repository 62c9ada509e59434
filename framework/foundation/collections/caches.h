#pragma once
// Keyed in-memory caches of shared values behind one interface. StrongCache
// keeps up to a fixed number of values alive and evicts the least recently
// used; WeakCache remembers values without keeping them alive; RAMCache
// remembers every value weakly and also holds the most recently used ones
// strongly. Values are std::shared_ptr: a strong hold keeps one alive, a
// weak hold does not. No locking: one thread at a time.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/errors.h"

namespace Tavrix::Collections {

template <class TKey, class TValue>
class ICache {
  public:
    virtual ~ICache() = default;
    virtual int Count() const = 0;
    // Null when absent (or, for a weak hold, when the value is gone).
    virtual std::shared_ptr<TValue> Get(const TKey& key) = 0;
    virtual void Set(const TKey& key, std::shared_ptr<TValue> value) = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual void Clear() = 0;
    virtual void CheckAndRemoveDeadReferences() = 0;
};

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class StrongCache final : public ICache<TKey, TValue> {
  public:
    explicit StrongCache(int capacity) : _limit(capacity) {}
    StrongCache(const StrongCache&) = delete;
    StrongCache& operator=(const StrongCache&) = delete;

    int Count() const override { return static_cast<int>(_map.size()); }

    std::shared_ptr<TValue> Get(const TKey& key) override {
        auto it = _map.find(key);
        if (it == _map.end()) return nullptr;
        Entry& entry = *it->second;
        if (!entry.value) {
            RemoveFromList(entry);
            _map.erase(it);
            return nullptr;
        }
        MoveToEnd(entry);
        return entry.value;
    }

    void Set(const TKey& key, std::shared_ptr<TValue> value) override {
        if (!value) throw Engine::ArgumentNullException("value");
        auto it = _map.find(key);
        if (it != _map.end()) {
            MoveToEnd(*it->second);
            it->second->value = std::move(value);
            return;
        }
        if (Count() < _limit) {
            auto [placed, added] = _map.emplace(key, std::make_unique<Entry>());
            (void)added;
            Place(*placed->second, key, std::move(value));
            return;
        }
        if (!_first) return;  // capacity 0 or below: nothing is stored
        // Full: the least recently used entry (and its map node) is reused
        // for the new key.
        auto node = _map.extract(_first->key);
        RemoveFromList(*node.mapped());
        node.key() = key;
        Entry& entry = *node.mapped();
        _map.insert(std::move(node));
        Place(entry, key, std::move(value));
    }

    bool Remove(const TKey& key) override {
        auto it = _map.find(key);
        if (it == _map.end()) return false;
        std::unique_ptr<Entry> entry = std::move(it->second);
        _map.erase(it);
        RemoveFromList(*entry);
        entry->value.reset();
        return true;
    }

    void Clear() override {
        _map.clear();
        _first = _last = nullptr;
    }

    void CheckAndRemoveDeadReferences() override {
        std::vector<TKey> dead;
        for (const auto& [key, entry] : _map)
            if (!entry->value) dead.push_back(key);
        for (const TKey& key : dead) {
            auto it = _map.find(key);
            RemoveFromList(*it->second);
            _map.erase(it);
        }
    }

  private:
    struct Entry {
        Entry* prev = nullptr;
        Entry* next = nullptr;
        TKey key{};
        std::shared_ptr<TValue> value;
    };

    void Place(Entry& entry, const TKey& key, std::shared_ptr<TValue> value) {
        entry.key = key;
        Push(entry);
        entry.value = std::move(value);
    }
    void Push(Entry& entry) {
        entry.prev = _last;
        entry.next = nullptr;
        if (_last) {
            _last->next = &entry;
        } else {
            _first = &entry;
        }
        _last = &entry;
    }
    void RemoveFromList(Entry& entry) {
        if (entry.prev) {
            entry.prev->next = entry.next;
        } else {
            _first = entry.next;
        }
        if (entry.next) {
            entry.next->prev = entry.prev;
        } else {
            _last = entry.prev;
        }
        entry.prev = entry.next = nullptr;
    }
    void MoveToEnd(Entry& entry) {
        if (!entry.next) return;
        RemoveFromList(entry);
        Push(entry);
    }

    std::unordered_map<TKey, std::unique_ptr<Entry>, Hash> _map;
    int _limit;
    Entry* _first = nullptr;
    Entry* _last = nullptr;
};

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class WeakCache final : public ICache<TKey, TValue> {
  public:
    // Dead entries are counted until a Get of their key or
    // CheckAndRemoveDeadReferences removes them.
    int Count() const override { return static_cast<int>(_map.size()); }

    std::shared_ptr<TValue> Get(const TKey& key) override {
        auto it = _map.find(key);
        if (it == _map.end()) return nullptr;
        if (auto value = it->second.lock()) return value;
        _map.erase(it);
        return nullptr;
    }

    void Set(const TKey& key, std::shared_ptr<TValue> value) override {
        if (!value) throw Engine::ArgumentNullException("value");
        _map[key] = std::weak_ptr<TValue>(value);
    }

    bool Remove(const TKey& key) override { return _map.erase(key) != 0; }
    void Clear() override { _map.clear(); }

    void CheckAndRemoveDeadReferences() override {
        std::erase_if(_map, [](const auto& entry) { return entry.second.expired(); });
    }

  private:
    std::unordered_map<TKey, std::weak_ptr<TValue>, Hash> _map;
};

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class RAMCache final : public ICache<TKey, TValue> {
  public:
    explicit RAMCache(int strongCacheCapacity)
        : _strongCache(CheckedCapacity(strongCacheCapacity)) {}

    int Count() const override { return _weakCache.Count(); }

    // A value still alive is promoted to the newest entry of the strong
    // level; a dead or absent one leaves both levels.
    std::shared_ptr<TValue> Get(const TKey& key) override {
        std::shared_ptr<TValue> value = _weakCache.Get(key);
        if (value) {
            _strongCache.Set(key, value);
        } else {
            _strongCache.Remove(key);
        }
        return value;
    }

    void Set(const TKey& key, std::shared_ptr<TValue> value) override {
        _strongCache.Set(key, value);
        _weakCache.Set(key, std::move(value));
    }

    bool Remove(const TKey& key) override { return Remove(key, false); }

    bool Remove(const TKey& key, bool onlyFromStrongCache) {
        bool strong = _strongCache.Remove(key);
        if (onlyFromStrongCache) return strong;
        return _weakCache.Remove(key);
    }

    void Clear() override {
        _strongCache.Clear();
        _weakCache.Clear();
    }

    void CheckAndRemoveDeadReferences() override {
        _strongCache.CheckAndRemoveDeadReferences();
        _weakCache.CheckAndRemoveDeadReferences();
    }

  private:
    static int CheckedCapacity(int capacity) {
        if (capacity < 0)
            throw Engine::ArgumentOutOfRangeException("entriesInStrongCache",
                                                      "value can't be negative");
        return capacity;
    }
    StrongCache<TKey, TValue, Hash> _strongCache;
    WeakCache<TKey, TValue, Hash> _weakCache;
};

}  // namespace Tavrix::Collections
