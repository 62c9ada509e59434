/*
 * Forwards the reading calls of the dictionary and list interfaces to a container held by
 * shared_ptr, and ends the changing ones in Collections::ThrowNotSupported without reaching that
 * container. IsReadOnly is the one query answered here. A wrapper shares ownership, so the
 * container lives at least as long as the wrapper does. There is no lock, so code that changes the
 * container through another pointer must keep its own order with readers.
 */
#pragma once
// Read-only windows onto a dictionary or a list: readers look in, every
// changing operation is refused with NotSupportedException. Nothing is
// copied or cached, so changes made to the wrapped container directly show
// through at once.

#include <memory>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix {

// The using-declarations keep the pair-taking Add and Remove of ICollection in scope beside the
// overloads that take a key.
template <class TKey, class TValue>
class ReadOnlyDictionary : public Collections::IDictionary<TKey, TValue> {
  public:
    using Pair = Collections::KeyValuePair<TKey, TValue>;
    using Collections::ICollection<Pair>::Add;
    using Collections::ICollection<Pair>::Remove;

    explicit ReadOnlyDictionary(std::shared_ptr<Collections::IDictionary<TKey, TValue>> dict)
        : dict_(std::move(dict)) {
        // Tests the member, because the parameter has already been moved from and is null by now.
        // With null refused here, the forwarding methods can dereference dict_ without a check.
        if (!dict_) throw Engine::ArgumentNullException("dict");
    }

    bool ContainsKey(const TKey& key) const override { return dict_->ContainsKey(key); }
    bool TryGetValue(const TKey& key, TValue& value) const override {
        return dict_->TryGetValue(key, value);
    }
    TValue Item(const TKey& key) const override { return dict_->Item(key); }
    // The wrapped dictionary's own views, handed out as they are.
    std::shared_ptr<Collections::ICollection<TKey>> Keys() const override { return dict_->Keys(); }
    std::shared_ptr<Collections::ICollection<TValue>> Values() const override {
        return dict_->Values();
    }
    bool Contains(const Pair& item) const override { return dict_->Contains(item); }
    void CopyTo(std::vector<Pair>* array, int arrayIndex) const override {
        dict_->CopyTo(array, arrayIndex);
    }
    int Count() const override { return dict_->Count(); }
    // True whatever the wrapped dictionary reports about itself.
    bool IsReadOnly() const override { return true; }
    std::unique_ptr<Collections::IEnumerator<Pair>> GetEnumerator() const override {
        return dict_->GetEnumerator();
    }

    void Add(const TKey&, const TValue&) override { Collections::ThrowNotSupported(); }
    // Has no return statement, so it relies on ThrowNotSupported never returning; the same holds
    // for the other bool overloads in both classes.
    bool Remove(const TKey&) override { Collections::ThrowNotSupported(); }
    void SetItem(const TKey&, const TValue&) override { Collections::ThrowNotSupported(); }
    void Add(const Pair&) override { Collections::ThrowNotSupported(); }
    void Clear() override { Collections::ThrowNotSupported(); }
    bool Remove(const Pair&) override { Collections::ThrowNotSupported(); }

  private:
    // The pointee is not const: the const methods above promise only that this wrapper stays
    // unchanged.
    std::shared_ptr<Collections::IDictionary<TKey, TValue>> dict_;
};

// Passes itself to UntypedEnumerableFor as a template argument, in addition to implementing the
// typed list interface.
template <class T>
class ReadOnlyList : public Collections::IList<T>,
                     public Collections::UntypedEnumerableFor<ReadOnlyList<T>, T> {
  public:
    explicit ReadOnlyList(std::shared_ptr<Collections::IList<T>> list) : list_(std::move(list)) {
        // As in the dictionary wrapper, the member is tested because the parameter is empty after
        // the move.
        if (!list_) throw Engine::ArgumentNullException("list");
    }

    int IndexOf(const T& item) const override { return list_->IndexOf(item); }
    T Item(int index) const override { return list_->Item(index); }
    bool Contains(const T& item) const override { return list_->Contains(item); }
    void CopyTo(std::vector<T>* array, int arrayIndex) const override {
        list_->CopyTo(array, arrayIndex);
    }
    int Count() const override { return list_->Count(); }
    bool IsReadOnly() const override { return true; }
    std::unique_ptr<Collections::IEnumerator<T>> GetEnumerator() const override {
        return list_->GetEnumerator();
    }

    void Insert(int, const T&) override { Collections::ThrowNotSupported(); }
    void RemoveAt(int) override { Collections::ThrowNotSupported(); }
    // Replacing an element in place is refused too, not just calls that alter the count.
    void SetItem(int, const T&) override { Collections::ThrowNotSupported(); }
    void Add(const T&) override { Collections::ThrowNotSupported(); }
    void Clear() override { Collections::ThrowNotSupported(); }
    bool Remove(const T&) override { Collections::ThrowNotSupported(); }

  private:
    std::shared_ptr<Collections::IList<T>> list_;
};

}  // namespace Tavrix
