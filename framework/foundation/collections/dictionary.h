/*
 * Keeps the pairs in a linked list, which gives the enumeration order, and a hash index from each
 * key to its list node, which serves the lookups. A change to the entries has to keep both in step
 * and raise the version number, which enumerators compare with the one they started from. The key
 * and value views store no entries: they read through a plain pointer to the dictionary, so they
 * must not be used after it is gone.
 */
#pragma once
// The framework's hash dictionary behind the dictionary contract. Entries
// enumerate in the order they were added since the last Clear (replacing a
// value keeps the entry's place; removing drops it), which the serialisable
// dictionaries rely on for a stable saved order. Null keys are refused.

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix::Collections {

template <class T>
struct DefaultHash : std::hash<T> {};
template <>
struct DefaultHash<Engine::Value> : Engine::ValueHash {};

// Hash replaces only the hashing; the index still compares keys with their own equality, so keys
// that compare equal must hash alike.
template <class TKey, class TValue, class Hash = DefaultHash<TKey>>
class Dictionary : public IDictionary<TKey, TValue> {
  public:
    using Pair = KeyValuePair<TKey, TValue>;
    using ICollection<Pair>::Add;
    using ICollection<Pair>::Remove;

    Dictionary() = default;
    // Only the index is reserved, since list nodes are allocated one at a time; a negative
    // capacity counts as 0.
    explicit Dictionary(int capacity) {
        index_.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
    }
    // A copy has the entries, not the other's live key and value views.
    Dictionary(const Dictionary& other) : IDictionary<TKey, TValue>(), entries_(other.entries_) {
        // The other index holds iterators into the other list, so this one is rebuilt from its own
        // nodes.
        Reindex();
    }
    // Views already handed out stay attached and show the new entries, while running enumerators
    // are stopped by the version change. Self-assignment changes nothing. As the copy operations
    // are declared, no implicit move exists, and moving a dictionary copies it.
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            entries_ = other.entries_;
            Reindex();
            ++version_;
        }
        return *this;
    }
    ~Dictionary() override = default;

    // Dictionary contract.
    void Add(const TKey& key, const TValue& value) override {
        CheckKey(key);
        // A duplicate is refused before anything is stored, so the first value stays; SetItem is
        // the call that replaces.
        if (index_.count(key))
            throw Engine::ArgumentException("An item with the same key has already been added.");
        Insert(key, value);
    }
    bool ContainsKey(const TKey& key) const override {
        CheckKey(key);
        return index_.count(key) != 0;
    }
    bool Remove(const TKey& key) override {
        CheckKey(key);
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        // The list node goes first because its iterator is read from the index entry, which the
        // next line destroys. Iterators to the other nodes stay valid.
        entries_.erase(it->second);
        index_.erase(it);
        ++version_;
        return true;
    }
    bool TryGetValue(const TKey& key, TValue& value) const override {
        CheckKey(key);
        auto it = index_.find(key);
        if (it == index_.end()) {
            // A miss overwrites whatever the caller had in value with the default.
            value = TValue{};
            return false;
        }
        value = it->second->Value;
        return true;
    }
    TValue Item(const TKey& key) const override {
        CheckKey(key);
        auto it = index_.find(key);
        if (it == index_.end())
            throw Engine::KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second->Value;
    }
    void SetItem(const TKey& key, const TValue& value) override {
        CheckKey(key);
        auto it = index_.find(key);
        if (it == index_.end()) {
            Insert(key, value);
        } else {
            // The entry keeps its place in the order, yet the version still rises, so setting a
            // value during an enumeration makes the next MoveNext throw.
            it->second->Value = value;
            ++version_;
        }
    }
    // The view is built on first use and the same object is returned afterwards. Holding the
    // returned pointer keeps the view alive, not the dictionary.
    std::shared_ptr<ICollection<TKey>> Keys() const override {
        if (!keys_) keys_ = std::make_shared<KeyCollection>(*this);
        return keys_;
    }
    std::shared_ptr<ICollection<TValue>> Values() const override {
        if (!values_) values_ = std::make_shared<ValueCollection>(*this);
        return values_;
    }

    // Collection of pairs.
    int Count() const override { return static_cast<int>(entries_.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(const Pair& item) override { Add(item.Key, item.Value); }
    void Clear() override {
        // Clearing an empty dictionary leaves the version alone, so its enumerators stay usable.
        if (entries_.empty()) return;
        entries_.clear();
        index_.clear();
        ++version_;
    }
    bool Contains(const Pair& item) const override {
        // A null key answers false here, whereas ContainsKey throws for it.
        if (IsNullValue(item.Key)) return false;
        auto it = index_.find(item.Key);
        return it != index_.end() && ElementEquals(it->second->Value, item.Value);
    }
    // The array must already have its full size, because elements are assigned, not appended:
    // three entries from arrayIndex 2 need a length of at least 5.
    void CopyTo(std::vector<Pair>* array, int arrayIndex) const override {
        CheckCopyTo(array ? static_cast<int>(array->size()) : 0, array != nullptr, arrayIndex);
        for (const Pair& p : entries_) (*array)[static_cast<std::size_t>(arrayIndex++)] = p;
    }
    bool Remove(const Pair& item) override {
        // The value must match too: with 1 stored under a key, removing that key paired with 2
        // returns false and keeps the entry.
        if (!Contains(item)) return false;
        return Remove(item.Key);
    }
    std::unique_ptr<IEnumerator<Pair>> GetEnumerator() const override {
        return std::make_unique<Enumerator<Pair>>(*this,
                                                  [](const Pair& p) -> const Pair& { return p; });
    }

    const std::list<Pair>& Entries() const noexcept { return entries_; }

  private:
    template <class E>
    class Enumerator final : public IEnumerator<E> {
      public:
        using Project = const E& (*)(const Pair&);
        Enumerator(const Dictionary& dict, Project project)
            : dict_(&dict),
              project_(project),
              version_(dict.version_),
              next_(dict.entries_.begin()) {}
        bool MoveNext() override {
            // Checked before next_ is touched, as the node it refers to may have been erased by
            // the change.
            if (version_ != dict_->version_)
                throw Engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            if (next_ == dict_->entries_.end()) {
                // Past the end, Current gives the default value, and further calls keep returning
                // false.
                current_ = E{};
                return false;
            }
            // A copy is kept, so Current stays readable even after the entry is removed.
            current_ = project_(*next_);
            ++next_;
            return true;
        }
        const E& Current() const override { return current_; }
        void Reset() override {
            if (version_ != dict_->version_)
                throw Engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            next_ = dict_->entries_.begin();
            current_ = E{};
        }

      private:
        const Dictionary* dict_;
        Project project_;
        unsigned version_;
        typename std::list<Pair>::const_iterator next_;
        E current_{};
    };

    // The live, read-only key and value views.
    template <class E>
    class View : public ICollection<E> {
      public:
        explicit View(const Dictionary& dict) : dict_(&dict) {}
        int Count() const override { return dict_->Count(); }
        bool IsReadOnly() const override { return true; }
        void Add(const E&) override { Refuse(); }
        void Clear() override { Refuse(); }
        bool Remove(const E&) override { Refuse(); }
        void CopyTo(std::vector<E>* array, int arrayIndex) const override {
            dict_->CheckCopyTo(array ? static_cast<int>(array->size()) : 0, array != nullptr,
                               arrayIndex);
            for (const E& e : *this) (*array)[static_cast<std::size_t>(arrayIndex++)] = e;
        }

      protected:
        // The message is chosen by element type alone. When keys and values share one type the two
        // views cannot be told apart, so both use the general wording. Being noreturn lets Remove
        // in the view end without a return value.
        [[noreturn]] static void Refuse() {
            throw Engine::NotSupportedException(
                std::is_same_v<E, TKey> && !std::is_same_v<TKey, TValue>
                    ? "Mutating a key collection derived from a dictionary is not allowed."
                    : "Mutating a collection derived from a dictionary is not allowed.");
        }
        const Dictionary* dict_;
    };

    class KeyCollection final : public View<TKey> {
      public:
        using View<TKey>::View;
        bool Contains(const TKey& key) const override { return this->dict_->ContainsKey(key); }
        std::unique_ptr<IEnumerator<TKey>> GetEnumerator() const override {
            return std::make_unique<Enumerator<TKey>>(
                *this->dict_, [](const Pair& p) -> const TKey& { return p.Key; });
        }
    };

    class ValueCollection final : public View<TValue> {
      public:
        using View<TValue>::View;
        // Values have no index, so this scans the entries in order until one matches.
        bool Contains(const TValue& value) const override {
            for (const Pair& p : this->dict_->entries_)
                if (ElementEquals(p.Value, value)) return true;
            return false;
        }
        std::unique_ptr<IEnumerator<TValue>> GetEnumerator() const override {
            return std::make_unique<Enumerator<TValue>>(
                *this->dict_, [](const Pair& p) -> const TValue& { return p.Value; });
        }
    };

    static void CheckKey(const TKey& key) {
        if (IsNullValue(key)) throw Engine::ArgumentNullException("key");
    }
    void CheckCopyTo(int length, bool present, int arrayIndex) const {
        if (!present) throw Engine::ArgumentNullException("array");
        // An arrayIndex equal to length passes, which lets an empty dictionary copy to the very
        // end of an array. The room test follows: length 5 and arrayIndex 3 accept two entries but
        // not three.
        if (arrayIndex < 0 || arrayIndex > length)
            throw Engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        if (length - arrayIndex < Count())
            throw Engine::ArgumentException(
                "Destination array is not long enough to copy all the items in the collection. "
                "Check array index and length.");
    }
    // The caller must have checked that the key is neither null nor present. For a key already
    // indexed, emplace would do nothing and the list would hold an entry that no lookup finds.
    void Insert(const TKey& key, const TValue& value) {
        entries_.push_back(Pair{key, value});
        index_.emplace(key, std::prev(entries_.end()));
        ++version_;
    }
    // Leaves the version to the caller.
    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->Key, it);
    }

    // A linked list fits because adding or erasing one node leaves the iterators stored in index_
    // for the others valid.
    std::list<Pair> entries_;
    std::unordered_map<TKey, typename std::list<Pair>::iterator, Hash> index_;
    unsigned version_ = 0;
    // Mutable because the const Keys and Values fill these on demand.
    mutable std::shared_ptr<KeyCollection> keys_;
    mutable std::shared_ptr<ValueCollection> values_;
};

}  // namespace Tavrix::Collections
