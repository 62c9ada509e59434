/*
 * Keeps the elements in a vector and serves typed callers directly; untyped calls enter through a
 * base that converts the argument, casts itself to the derived list and calls the typed method, so
 * both routes share one storage and one set of bounds checks. The methods that change elements
 * also raise a version number. An enumerator remembers that number when it is made and refuses to
 * go on once it differs, so a loop must not modify the list it walks.
 */
#pragma once
// The framework's growable list: a std::vector behind the list contract,
// with the untyped list contract too when its elements can be boxed. It is
// what the views and wrappers of this folder are usually put over.

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix::Collections {

namespace Detail {
// The untyped list contract of a typed list (Derived), converting values on
// the way in (InvalidCastException for a value that is not a T) and boxing
// them on the way out. Count, Clear, RemoveAt and IsReadOnly are the typed
// list's own.
template <class Derived, class T>
class UntypedListOver : public IUntypedList {
  public:
    UntypedListOver() = default;
    // Each list has its own synchronisation root.
    UntypedListOver(const UntypedListOver&) : IUntypedList() {}
    // A mutex cannot be assigned, so the target keeps its own; the elements are copied by the
    // derived list's assignment.
    UntypedListOver& operator=(const UntypedListOver&) { return *this; }

    // Unboxing comes before Add, so a value of the wrong type raises with the list unchanged. The
    // result is the new element's index: adding to a list of 3 returns 3.
    int AddValue(const Engine::Value& value) override {
        self().Add(Boxing<T>::Unbox(value));
        return self().Count() - 1;
    }
    bool ContainsValue(const Engine::Value& value) const override {
        return IndexOfValue(value) >= 0;
    }
    int IndexOfValue(const Engine::Value& value) const override {
        // Tested before unboxing, so searching for a value of another type answers -1 instead of
        // raising.
        if (!Fits(value)) return -1;
        return self().IndexOf(Boxing<T>::Unbox(value));
    }
    void InsertValue(int index, const Engine::Value& value) override {
        self().Insert(index, Boxing<T>::Unbox(value));
    }
    void RemoveValue(const Engine::Value& value) override {
        // A value that cannot be an element is ignored without an error, unlike in AddValue and
        // InsertValue.
        if (Fits(value)) self().Remove(Boxing<T>::Unbox(value));
    }
    Engine::Value ValueAt(int index) const override { return Boxing<T>::Box(self().Item(index)); }
    void SetValueAt(int index, const Engine::Value& value) override {
        self().SetItem(index, Boxing<T>::Unbox(value));
    }
    bool IsFixedSize() const override { return false; }
    void CopyToValues(Engine::ValueList* array, int index) const override {
        if (!array) throw Engine::ArgumentNullException("array");
        if (index < 0)
            throw Engine::ArgumentOutOfRangeException("index", "Non-negative number required.");
        // The subtraction is signed, so an index past the end gives negative room and is refused
        // as well. Size 5 with index 3 leaves 2 slots, too few for 3 elements.
        if (static_cast<int>(array->size()) - index < self().Count())
            throw Engine::ArgumentException("Destination array was not long enough.");
        int i = index;
        for (const T& item : self()) (*array)[static_cast<std::size_t>(i++)] = Boxing<T>::Box(item);
    }
    bool IsSynchronized() const override { return false; }
    // No method here takes this lock; callers sharing the list between threads have to hold it
    // around their own calls.
    std::recursive_mutex& SyncRoot() const override { return syncRoot_; }
    std::unique_ptr<IUntypedEnumerator> GetUntypedEnumerator() const override {
        return std::make_unique<BoxingEnumerator<T>>(self().GetEnumerator());
    }

  private:
    // The cast is valid only while Derived inherits from this very base, as List does by passing
    // itself.
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    Derived& self() { return static_cast<Derived&>(*this); }
    // Null fits only a nullable element type; anything else must be a T.
    static bool Fits(const Engine::Value& value) {
        if (value.IsNull()) return IsSharedPtr<T>::value || std::is_same_v<T, Engine::Value>;
        return Boxing<T>::IsInstance(value);
    }
    mutable std::recursive_mutex syncRoot_;
};
}  // namespace Detail

// The untyped contract is a base only when T satisfies Boxable; other element types get
// NoUntypedContract and keep just the typed methods.
template <class T>
class List : public IList<T>,
             public std::conditional_t<Boxable<T>, Detail::UntypedListOver<List<T>, T>,
                                       NoUntypedContract> {
  public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    // Typed contract.
    int Count() const override { return static_cast<int>(items_.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(const T& item) override {
        items_.push_back(item);
        ++version_;
    }
    void Clear() override {
        items_.clear();
        ++version_;
    }
    bool Contains(const T& item) const override { return IndexOf(item) >= 0; }
    void CopyTo(std::vector<T>* array, int arrayIndex) const override {
        if (!array) throw Engine::ArgumentNullException("array");
        if (arrayIndex < 0)
            throw Engine::ArgumentOutOfRangeException("arrayIndex",
                                                      "Non-negative number required.");
        if (static_cast<int>(array->size()) - arrayIndex < Count())
            throw Engine::ArgumentException("Destination array was not long enough.");
        std::copy(items_.begin(), items_.end(), array->begin() + arrayIndex);
    }
    // Takes out the first equal element only: removing 4 from 4, 7, 4 leaves 7, 4. When nothing
    // matches, the version stays as it was and running enumerators remain valid.
    bool Remove(const T& item) override {
        int i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    int IndexOf(const T& item) const override {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (ElementEquals(items_[i], item)) return static_cast<int>(i);
        return -1;
    }
    void Insert(int index, const T& item) override {
        // Count itself is allowed here, unlike in CheckIndex, and appends: a list of 3 accepts 0
        // to 3.
        if (index < 0 || index > Count())
            throw Engine::ArgumentOutOfRangeException(
                "index", "Index must be within the bounds of the List.");
        items_.insert(items_.begin() + index, item);
        ++version_;
    }
    void RemoveAt(int index) override {
        CheckIndex(index);
        items_.erase(items_.begin() + index);
        ++version_;
    }
    // Returns a copy, so changing the result does not alter the list; SetItem writes it back.
    T Item(int index) const override {
        CheckIndex(index);
        return items_[static_cast<std::size_t>(index)];
    }
    void SetItem(int index, const T& value) override {
        CheckIndex(index);
        items_[static_cast<std::size_t>(index)] = value;
        // Replacing an element counts as a modification too, so it stops enumerators although the
        // size is the same.
        ++version_;
    }
    std::unique_ptr<IEnumerator<T>> GetEnumerator() const override {
        return std::make_unique<Enumerator>(*this);
    }

    // A view of the live storage, not a copy: iterators into it can be invalidated by Add, Insert
    // or RemoveAt, and no version check guards them.
    const std::vector<T>& Items() const noexcept { return items_; }

  private:
    class Enumerator final : public IEnumerator<T> {
      public:
        // Holds a plain pointer, so the list must outlive its enumerators.
        explicit Enumerator(const List& list) : list_(&list), version_(list.version_) {}
        bool MoveNext() override {
            if (version_ != list_->version_)
                throw Engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            if (next_ >= list_->items_.size()) {
                // Parks the position past the end, so further calls keep returning false until
                // Reset; Current still holds the last element.
                next_ = list_->items_.size() + 1;
                return false;
            }
            current_ = list_->items_[next_++];
            return true;
        }
        const T& Current() const override { return current_; }
        void Reset() override {
            if (version_ != list_->version_)
                throw Engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            next_ = 0;
            current_ = T{};
        }

      private:
        const List* list_;
        unsigned version_;
        std::size_t next_ = 0;
        T current_{};
    };

    // Accepts 0 to Count - 1, so an empty list refuses every index.
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            throw Engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
    }

    std::vector<T> items_;
    // Compared only for equality, so wrapping round to 0 is harmless in itself.
    unsigned version_ = 0;
};

}  // namespace Tavrix::Collections
