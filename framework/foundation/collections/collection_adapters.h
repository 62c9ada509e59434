#pragma once
// Type-converting views over existing containers. Nothing is copied: every
// operation goes to the wrapped container, converting arguments from the
// view's element type to the wrapped one and results back, by run-time type
// (see CastTo / IsInstanceOf). A conversion that fails raises
// InvalidCastException before anything is changed.

#include <compare>
#include <memory>
#include <vector>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix::Collections {

namespace Detail {

// A lazy converting enumerator: the wrapped enumerator is created at the
// first step and disposed as soon as it reports its end, when a conversion
// fails, or when this enumerator is disposed while running.
template <class TIn, class TOut>
class ConvertingEnumerator final : public IEnumerator<TOut> {
  public:
    using Convert = TOut (*)(const TIn&);
    ConvertingEnumerator(std::shared_ptr<const IEnumerable<TIn>> source, Convert convert)
        : source_(std::move(source)), convert_(convert) {}
    ~ConvertingEnumerator() override { DisposeInner(); }

    bool MoveNext() override {
        if (finished_) return false;
        if (!inner_) inner_ = source_->GetEnumerator();
        if (!inner_->MoveNext()) {
            Finish();
            return false;
        }
        try {
            current_ = convert_(inner_->Current());
        } catch (...) {
            Finish();
            throw;
        }
        return true;
    }
    const TOut& Current() const override { return current_; }
    void Reset() override { ThrowNotSupported(); }
    void Dispose() override { DisposeInner(); }

  private:
    void Finish() {
        finished_ = true;
        DisposeInner();
    }
    void DisposeInner() noexcept {
        if (!inner_) return;
        try {
            inner_->Dispose();
        } catch (...) {
        }
        inner_.reset();
    }
    std::shared_ptr<const IEnumerable<TIn>> source_;
    Convert convert_;
    std::unique_ptr<IEnumerator<TIn>> inner_;
    TOut current_{};
    bool finished_ = false;
};

// The untyped enumeration of a view: the wrapped elements, unconverted.
template <class Derived, class TIn>
class UnconvertedUntypedEnumerable : public IUntypedEnumerable {
  public:
    std::unique_ptr<IUntypedEnumerator> GetUntypedEnumerator() const override {
        return std::make_unique<BoxingEnumerator<TIn>>(
            static_cast<const Derived&>(*this).WrappedEnumerable()->GetEnumerator());
    }
};

// The untyped list contract of a ListAdapter: handed unconverted to the
// wrapped list's own untyped contract; a wrapped list without one makes
// every such call raise InvalidCastException.
template <class Derived, class TIn>
class ForwardedUntypedList : public IUntypedList {
  public:
    int AddValue(const Engine::Value& value) override { return Untyped().AddValue(value); }
    bool ContainsValue(const Engine::Value& value) const override {
        return Untyped().ContainsValue(value);
    }
    int IndexOfValue(const Engine::Value& value) const override {
        return Untyped().IndexOfValue(value);
    }
    void InsertValue(int index, const Engine::Value& value) override {
        Untyped().InsertValue(index, value);
    }
    void RemoveValue(const Engine::Value& value) override { Untyped().RemoveValue(value); }
    void SetValueAt(int index, const Engine::Value& value) override {
        Untyped().SetValueAt(index, value);
    }
    bool IsFixedSize() const override { return Untyped().IsFixedSize(); }
    void CopyToValues(Engine::ValueList* array, int index) const override {
        Untyped().CopyToValues(array, index);
    }
    bool IsSynchronized() const override { return Untyped().IsSynchronized(); }
    std::recursive_mutex& SyncRoot() const override { return Untyped().SyncRoot(); }
    // The wrapped element, unconverted.
    Engine::Value ValueAt(int index) const override {
        return Boxing<TIn>::Box(
            static_cast<const Derived&>(*this).WrappedEnumerable()->Item(index));
    }
    std::unique_ptr<IUntypedEnumerator> GetUntypedEnumerator() const override {
        return std::make_unique<BoxingEnumerator<TIn>>(
            static_cast<const Derived&>(*this).WrappedEnumerable()->GetEnumerator());
    }

  private:
    IUntypedList& Untyped() const {
        auto list = static_cast<const Derived&>(*this).WrappedEnumerable();
        auto* untyped = dynamic_cast<IUntypedList*>(list.get());
        if (!untyped)
            ThrowCast(Engine::FullTypeName(typeid(*list)), "Tavrix.Collections.IUntypedList");
        return *untyped;
    }
};

template <class TIn, class TOut>
std::vector<TOut> ConvertAll(const IEnumerable<TIn>& source,
                             TOut (*convert)(const TIn&) = &CastTo<TOut, TIn>) {
    std::vector<TOut> out;
    for (const TIn& item : source) out.push_back(convert(item));
    return out;
}

}  // namespace Detail

// A collection of TInput shown as a collection of TOutput.
template <class TInput, class TOutput>
class CollectionAdapter
    : public ICollection<TOutput>,
      public std::conditional_t<
          Boxable<TInput>,
          Detail::UnconvertedUntypedEnumerable<CollectionAdapter<TInput, TOutput>, TInput>,
          NoUntypedContract> {
  public:
    explicit CollectionAdapter(std::shared_ptr<ICollection<TInput>> collection)
        : collection_(std::move(collection)) {
        if (!collection_) throw Engine::ArgumentNullException("collection");
    }

    void Add(const TOutput& item) override { collection_->Add(CastTo<TInput>(item)); }
    void Clear() override { collection_->Clear(); }
    // False for anything that is not a TInput, null included.
    bool Contains(const TOutput& item) const override {
        return IsInstanceOf<TInput>(item) && collection_->Contains(CastTo<TInput>(item));
    }
    void CopyTo(std::vector<TOutput>* array, int arrayIndex) const override {
        if (!array) throw Engine::ArgumentNullException("array");
        if (arrayIndex < 0)
            throw Engine::ArgumentOutOfRangeException("arrayIndex", "is less than 0");
        if (static_cast<long long>(arrayIndex) + Count() > static_cast<long long>(array->size()))
            throw Engine::ArgumentException("array is too small");
        std::vector<TOutput> converted = Detail::ConvertAll<TInput, TOutput>(*collection_);
        std::copy(converted.begin(), converted.end(), array->begin() + arrayIndex);
    }
    bool Remove(const TOutput& item) override {
        return IsInstanceOf<TInput>(item) && collection_->Remove(CastTo<TInput>(item));
    }
    int Count() const override { return collection_->Count(); }
    bool IsReadOnly() const override { return collection_->IsReadOnly(); }
    std::unique_ptr<IEnumerator<TOutput>> GetEnumerator() const override {
        return std::make_unique<Detail::ConvertingEnumerator<TInput, TOutput>>(
            collection_, &CastTo<TOutput, TInput>);
    }

    const std::shared_ptr<ICollection<TInput>>& WrappedEnumerable() const { return collection_; }

  private:
    std::shared_ptr<ICollection<TInput>> collection_;
};

// A list of InputT shown as a list of OutputT. It may be built without a
// list (ListProxy relies on it); every operation but the target's then
// raises InvalidOperationException.
template <class InputT, class OutputT>
class ListAdapter
    : public IList<OutputT>,
      public std::conditional_t<Boxable<InputT>,
                                Detail::ForwardedUntypedList<ListAdapter<InputT, OutputT>, InputT>,
                                NoUntypedContract> {
  public:
    explicit ListAdapter(std::shared_ptr<IList<InputT>> list = nullptr) : list_(std::move(list)) {}

    int IndexOf(const OutputT& item) const override {
        return Target().IndexOf(CastTo<InputT>(item));
    }
    void Insert(int index, const OutputT& item) override {
        Target().Insert(index, CastTo<InputT>(item));
    }
    void RemoveAt(int index) override { Target().RemoveAt(index); }
    OutputT Item(int index) const override { return CastTo<OutputT>(Target().Item(index)); }
    void SetItem(int index, const OutputT& value) override {
        Target().SetItem(index, CastTo<InputT>(value));
    }
    void Add(const OutputT& item) override { Target().Add(CastTo<InputT>(item)); }
    void Clear() override { Target().Clear(); }
    // Unlike CollectionAdapter, a value of the wrong type raises.
    bool Contains(const OutputT& item) const override {
        return Target().Contains(CastTo<InputT>(item));
    }
    // Writes element by element: a destination too short raises
    // IndexOutOfRangeException at the first element that does not fit.
    void CopyTo(std::vector<OutputT>* array, int arrayIndex) const override {
        if (!array) throw Engine::ArgumentNullException("array");
        std::vector<OutputT> converted = Detail::ConvertAll<InputT, OutputT>(Target());
        long long at = arrayIndex;
        for (const OutputT& item : converted) {
            if (at < 0 || at >= static_cast<long long>(array->size())) ThrowIndexOutOfRange();
            (*array)[static_cast<std::size_t>(at++)] = item;
        }
    }
    bool Remove(const OutputT& item) override { return Target().Remove(CastTo<InputT>(item)); }
    int Count() const override { return Target().Count(); }
    bool IsReadOnly() const override { return false; }
    std::unique_ptr<IEnumerator<OutputT>> GetEnumerator() const override {
        Target();
        return std::make_unique<Detail::ConvertingEnumerator<InputT, OutputT>>(
            list_, &CastTo<OutputT, InputT>);
    }

    // The wrapped list; InvalidOperationException when there is none.
    const std::shared_ptr<IList<InputT>>& WrappedEnumerable() const {
        Target();
        return list_;
    }

  protected:
    IList<InputT>& Target() const {
        if (!list_) throw Engine::InvalidOperationException("The list adapter has no list.");
        return *list_;
    }
    std::shared_ptr<IList<InputT>> list_;
};

// A list adapter whose wrapped list can be replaced at any time; an
// enumeration already begun goes on over the list it started with.
template <class InputT, class OutputT>
class ListProxy : public ListAdapter<InputT, OutputT> {
  public:
    ListProxy() = default;
    explicit ListProxy(std::shared_ptr<IList<InputT>> list)
        : ListAdapter<InputT, OutputT>(std::move(list)) {}

    const std::shared_ptr<IList<InputT>>& target() const { return this->list_; }
    void setTarget(std::shared_ptr<IList<InputT>> list) { this->list_ = std::move(list); }
};

// A dictionary from TKeyInput to TValueInput shown as one from TKeyOutput to
// TValueOutput.
template <class TKeyInput, class TKeyOutput, class TValueInput, class TValueOutput>
class DictionaryAdapter : public IDictionary<TKeyOutput, TValueOutput> {
  public:
    using InPair = KeyValuePair<TKeyInput, TValueInput>;
    using OutPair = KeyValuePair<TKeyOutput, TValueOutput>;
    using ICollection<OutPair>::Add;
    using ICollection<OutPair>::Remove;

    explicit DictionaryAdapter(std::shared_ptr<IDictionary<TKeyInput, TValueInput>> dict)
        : dict_(std::move(dict)) {
        if (!dict_) throw Engine::ArgumentNullException("dict");
    }

    void Add(const TKeyOutput& key, const TValueOutput& value) override {
        TKeyInput k = CastTo<TKeyInput>(key);
        TValueInput v = CastTo<TValueInput>(value);
        dict_->Add(k, v);
    }
    bool ContainsKey(const TKeyOutput& key) const override {
        return dict_->ContainsKey(CastTo<TKeyInput>(key));
    }
    bool Remove(const TKeyOutput& key) override { return dict_->Remove(CastTo<TKeyInput>(key)); }
    bool TryGetValue(const TKeyOutput& key, TValueOutput& value) const override {
        TValueInput found{};
        bool present = dict_->TryGetValue(CastTo<TKeyInput>(key), found);
        value = CastTo<TValueOutput>(found);
        return present;
    }
    TValueOutput Item(const TKeyOutput& index) const override {
        return CastTo<TValueOutput>(dict_->Item(CastTo<TKeyInput>(index)));
    }
    void SetItem(const TKeyOutput& index, const TValueOutput& value) override {
        TKeyInput k = CastTo<TKeyInput>(index);
        TValueInput v = CastTo<TValueInput>(value);
        dict_->SetItem(k, v);
    }
    // Fresh views over the wrapped dictionary's live keys and values.
    std::shared_ptr<ICollection<TKeyOutput>> Keys() const override {
        return std::make_shared<CollectionAdapter<TKeyInput, TKeyOutput>>(dict_->Keys());
    }
    std::shared_ptr<ICollection<TValueOutput>> Values() const override {
        return std::make_shared<CollectionAdapter<TValueInput, TValueOutput>>(dict_->Values());
    }

    void Add(const OutPair& item) override { Add(item.Key, item.Value); }
    void Clear() override { dict_->Clear(); }
    // The stored value is compared with the pair's by ordering (equal when
    // neither is less); a value type without ordering falls back to ==.
    bool Contains(const OutPair& item) const override {
        if (!IsInstanceOf<TKeyInput>(item.Key)) return false;
        TValueInput stored{};
        if (!dict_->TryGetValue(CastTo<TKeyInput>(item.Key), stored)) return false;
        return OrderEqual(CastTo<TValueOutput>(stored), item.Value);
    }
    void CopyTo(std::vector<OutPair>* array, int arrayIndex) const override {
        if (!array) throw Engine::ArgumentNullException("array");
        if (arrayIndex < 0)
            throw Engine::ArgumentOutOfRangeException("arrayIndex", "arrayIndex is smaller than 0");
        if (static_cast<long long>(arrayIndex) + Count() > static_cast<long long>(array->size()))
            throw Engine::ArgumentException("array it too small");
        std::vector<OutPair> converted = Detail::ConvertAll<InPair, OutPair>(*dict_, &ConvertPair);
        std::copy(converted.begin(), converted.end(), array->begin() + arrayIndex);
    }
    bool Remove(const OutPair& item) override {
        if (!Contains(item)) return false;
        return dict_->Remove(CastTo<TKeyInput>(item.Key));
    }
    int Count() const override { return dict_->Count(); }
    bool IsReadOnly() const override { return dict_->IsReadOnly(); }
    std::unique_ptr<IEnumerator<OutPair>> GetEnumerator() const override {
        return std::make_unique<Detail::ConvertingEnumerator<InPair, OutPair>>(dict_, &ConvertPair);
    }

  private:
    static OutPair ConvertPair(const InPair& p) {
        return OutPair{CastTo<TKeyOutput>(p.Key), CastTo<TValueOutput>(p.Value)};
    }
    static bool OrderEqual(const TValueOutput& a, const TValueOutput& b) {
        if constexpr (std::three_way_comparable<TValueOutput>) {
            return (a <=> b) == 0;
        } else {
            return ElementEquals(a, b);
        }
    }
    std::shared_ptr<IDictionary<TKeyInput, TValueInput>> dict_;
};

}  // namespace Tavrix::Collections
