#pragma once
// The collection contracts of the framework's containers, views and wrappers:
// enumerator, enumerable, collection, list and dictionary, each typed and
// (over Engine::Value) untyped. They are small abstract classes so that a
// view can wrap "any list" or "any dictionary" and forward to it, the way the
// framework's callers expect. Every enumerable also works with range-for.
//
// Conventions shared by every implementer:
// - Enumerators start before the first element: MoveNext advances and says
//   whether a new element is current. Dispose ends the enumeration early
//   (range-for calls it when the loop ends).
// - Indexes and counts are int, as the framework's callers use them.
// - "Null" exists only for nullable element types: std::shared_ptr (empty)
//   and Engine::Value (Null). IsNullValue tells it for any element type.
// - CopyTo destinations are fixed-length arrays; a null pointer means "no
//   destination" and the destination's size() is its length.

#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/core/value.h"

namespace Tavrix::Collections {

// ---------------------------------------------------------------- traits

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
bool IsNullValue(const T& value) noexcept {
    if constexpr (IsSharedPtr<T>::value) {
        return value == nullptr;
    } else if constexpr (std::is_same_v<T, Engine::Value>) {
        return value.IsNull();
    } else {
        (void)value;
        return false;
    }
}

// Default equality of elements: two nulls are equal, otherwise operator==.
template <class T>
bool ElementEquals(const T& a, const T& b) {
    return a == b;
}

// Elements an untyped container can hand out as Engine::Value and take back.
template <class T>
struct Boxing {
    static constexpr bool Supported = false;
};

namespace Detail {
template <class T, class... List>
inline constexpr bool OneOf = (std::is_same_v<T, List> || ...);

template <class T>
inline constexpr bool ValueScalar =
    OneOf<T, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
          std::uint32_t, std::int64_t, std::uint64_t, float, double, char16_t, std::string>;

[[noreturn]] inline void ThrowCast(const std::string& from, const std::string& to) {
    throw Engine::InvalidCastException("Unable to cast object of type '" + from + "' to type '" +
                                       to + "'.");
}

template <class T>
std::string RuntimeTypeName(const std::shared_ptr<T>& p) {
    if constexpr (std::is_polymorphic_v<T>) {
        return Engine::FullTypeName(typeid(*p));
    } else {
        return Engine::FullTypeName(typeid(T));
    }
}
}  // namespace Detail

template <>
struct Boxing<Engine::Value> {
    static constexpr bool Supported = true;
    static Engine::Value Box(const Engine::Value& v) { return v; }
    static bool IsInstance(const Engine::Value& v) { return !v.IsNull(); }
    static Engine::Value Unbox(const Engine::Value& v) { return v; }
};

template <class T>
requires Detail::ValueScalar<T>
struct Boxing<T> {
    static constexpr bool Supported = true;
    static Engine::Value Box(const T& v) { return Engine::Value(v); }
    static bool IsInstance(const Engine::Value& v) { return v.TryGet<T>() != nullptr; }
    static T Unbox(const Engine::Value& v) {
        if (const T* p = v.TryGet<T>()) return *p;
        Detail::ThrowCast(Engine::Value::KindName(v.kind()), Engine::FullTypeName(typeid(T)));
    }
};

template <class T>
requires std::is_base_of_v<Engine::ValueObject, T>
struct Boxing<std::shared_ptr<T>> {
    static constexpr bool Supported = true;
    static Engine::Value Box(const std::shared_ptr<T>& v) {
        if (!v) return Engine::Value();
        return Engine::Value(std::shared_ptr<const Engine::ValueObject>(v));
    }
    static bool IsInstance(const Engine::Value& v) {
        return v.IsObject() && std::dynamic_pointer_cast<const T>(v.ObjectPtr()) != nullptr;
    }
    static std::shared_ptr<T> Unbox(const Engine::Value& v) {
        if (v.IsNull()) return nullptr;
        if (v.IsObject()) {
            if (!v.ObjectPtr()) return nullptr;
            if (auto p = std::dynamic_pointer_cast<const T>(v.ObjectPtr()))
                return std::const_pointer_cast<T>(p);
            const auto& held = *v.ObjectPtr();
            Detail::ThrowCast(Engine::FullTypeName(typeid(held)), Engine::FullTypeName(typeid(T)));
        }
        Detail::ThrowCast(Engine::Value::KindName(v.kind()), Engine::FullTypeName(typeid(T)));
    }
};

template <class T>
concept Boxable = Boxing<T>::Supported;

// Conversion by run-time type, as the type-converting views use it: null
// converts to null, a value that is a To converts unchanged, anything else
// raises InvalidCastException. IsInstanceOf is the membership test: false
// for null and for any value that is not a To.
template <class To, class From>
bool IsInstanceOf(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return !IsNullValue(value);
    } else if constexpr (IsSharedPtr<To>::value && IsSharedPtr<From>::value) {
        using ToElem = typename To::element_type;
        using FromElem = typename From::element_type;
        if (!value) return false;
        if constexpr (std::is_convertible_v<FromElem*, ToElem*>) {
            return true;
        } else {
            return std::dynamic_pointer_cast<ToElem>(value) != nullptr;
        }
    } else if constexpr (std::is_same_v<To, Engine::Value> && Boxable<From>) {
        return !IsNullValue(value);
    } else if constexpr (std::is_same_v<From, Engine::Value> && Boxable<To>) {
        return Boxing<To>::IsInstance(value);
    } else {
        static_assert(sizeof(To) == 0, "no run-time conversion between these element types");
    }
}

template <class To, class From>
To CastTo(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (IsSharedPtr<To>::value && IsSharedPtr<From>::value) {
        using ToElem = typename To::element_type;
        using FromElem = typename From::element_type;
        if (!value) return nullptr;
        if constexpr (std::is_convertible_v<FromElem*, ToElem*>) {
            return value;
        } else {
            if (auto p = std::dynamic_pointer_cast<ToElem>(value)) return p;
            Detail::ThrowCast(Detail::RuntimeTypeName(value), Engine::FullTypeName(typeid(ToElem)));
        }
    } else if constexpr (std::is_same_v<To, Engine::Value> && Boxable<From>) {
        return Boxing<From>::Box(value);
    } else if constexpr (std::is_same_v<From, Engine::Value> && Boxable<To>) {
        return Boxing<To>::Unbox(value);
    } else {
        static_assert(sizeof(To) == 0, "no run-time conversion between these element types");
    }
}

// ---------------------------------------------------------------- errors

[[noreturn]] inline void ThrowNotSupported() {
    throw Engine::NotSupportedException("Specified method is not supported.");
}
[[noreturn]] inline void ThrowIndexOutOfRange() {
    throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
}

// ---------------------------------------------------------------- typed contracts

template <class T>
class IEnumerator {
  public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    // The element made current by the last successful MoveNext.
    virtual const T& Current() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() {}
};

template <class T>
class IEnumerable;

// Range-for over an enumerable: the iterator owns one enumerator and
// disposes it when the loop ends.
template <class T>
class EnumerationIterator {
  public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    EnumerationIterator() = default;
    explicit EnumerationIterator(std::unique_ptr<IEnumerator<T>> enumerator)
        : enumerator_(std::move(enumerator)) {
        Advance();
    }
    EnumerationIterator(EnumerationIterator&&) noexcept = default;
    EnumerationIterator& operator=(EnumerationIterator&& other) noexcept {
        if (this != &other) {
            Finish();
            enumerator_ = std::move(other.enumerator_);
        }
        return *this;
    }
    ~EnumerationIterator() { Finish(); }

    const T& operator*() const { return enumerator_->Current(); }
    EnumerationIterator& operator++() {
        Advance();
        return *this;
    }
    void operator++(int) { Advance(); }
    friend bool operator==(const EnumerationIterator& it, std::default_sentinel_t) {
        return !it.enumerator_;
    }

  private:
    void Advance() {
        if (enumerator_ && !enumerator_->MoveNext()) Finish();
    }
    void Finish() noexcept {
        if (!enumerator_) return;
        try {
            enumerator_->Dispose();
        } catch (...) {
        }
        enumerator_.reset();
    }
    std::unique_ptr<IEnumerator<T>> enumerator_;
};

template <class T>
class IEnumerable {
  public:
    virtual ~IEnumerable() = default;
    virtual std::unique_ptr<IEnumerator<T>> GetEnumerator() const = 0;

    EnumerationIterator<T> begin() const { return EnumerationIterator<T>(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }
};

template <class T>
class ICollection : public IEnumerable<T> {
  public:
    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void Add(const T& item) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual void CopyTo(std::vector<T>* array, int arrayIndex) const = 0;
    virtual bool Remove(const T& item) = 0;
};

template <class T>
class IList : public ICollection<T> {
  public:
    virtual int IndexOf(const T& item) const = 0;
    virtual void Insert(int index, const T& item) = 0;
    virtual void RemoveAt(int index) = 0;
    // The indexer.
    virtual T Item(int index) const = 0;
    virtual void SetItem(int index, const T& value) = 0;

    T operator[](int index) const { return Item(index); }
};

template <class TKey, class TValue>
struct KeyValuePair {
    TKey Key{};
    TValue Value{};

    friend bool operator==(const KeyValuePair&, const KeyValuePair&) = default;
};

template <class TKey, class TValue>
class IDictionary : public ICollection<KeyValuePair<TKey, TValue>> {
  public:
    using Pair = KeyValuePair<TKey, TValue>;
    using ICollection<Pair>::Add;
    using ICollection<Pair>::Remove;

    virtual void Add(const TKey& key, const TValue& value) = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    // The indexer.
    virtual TValue Item(const TKey& key) const = 0;
    virtual void SetItem(const TKey& key, const TValue& value) = 0;
    // Live views of the keys and values.
    virtual std::shared_ptr<ICollection<TKey>> Keys() const = 0;
    virtual std::shared_ptr<ICollection<TValue>> Values() const = 0;

    TValue operator[](const TKey& key) const { return Item(key); }
};

// ---------------------------------------------------------------- untyped contracts
// Members that mean the same in the typed contracts (Count, Clear, RemoveAt,
// IsReadOnly) share their names, so one implementation serves both; the rest
// carry their own names so that a container of Engine::Value can offer both.

class IUntypedEnumerator {
  public:
    virtual ~IUntypedEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual Engine::Value CurrentValue() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() {}
};

class IUntypedEnumerable {
  public:
    virtual ~IUntypedEnumerable() = default;
    virtual std::unique_ptr<IUntypedEnumerator> GetUntypedEnumerator() const = 0;
};

class IUntypedCollection : public IUntypedEnumerable {
  public:
    virtual int Count() const = 0;
    virtual void CopyToValues(Engine::ValueList* array, int index) const = 0;
    virtual bool IsSynchronized() const = 0;
    virtual std::recursive_mutex& SyncRoot() const = 0;
};

class IUntypedList : public IUntypedCollection {
  public:
    virtual int AddValue(const Engine::Value& value) = 0;
    virtual void Clear() = 0;
    virtual bool ContainsValue(const Engine::Value& value) const = 0;
    virtual int IndexOfValue(const Engine::Value& value) const = 0;
    virtual void InsertValue(int index, const Engine::Value& value) = 0;
    virtual void RemoveValue(const Engine::Value& value) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual Engine::Value ValueAt(int index) const = 0;
    virtual void SetValueAt(int index, const Engine::Value& value) = 0;
    virtual bool IsFixedSize() const = 0;
    virtual bool IsReadOnly() const = 0;
};

// An empty base for containers whose element type cannot be boxed.
struct NoUntypedContract {};

// An untyped enumerator that boxes what a typed enumerator yields.
template <class T>
class BoxingEnumerator final : public IUntypedEnumerator {
  public:
    explicit BoxingEnumerator(std::unique_ptr<IEnumerator<T>> inner) : inner_(std::move(inner)) {}
    bool MoveNext() override { return inner_->MoveNext(); }
    Engine::Value CurrentValue() const override { return Boxing<T>::Box(inner_->Current()); }
    void Reset() override { inner_->Reset(); }
    void Dispose() override { inner_->Dispose(); }

  private:
    std::unique_ptr<IEnumerator<T>> inner_;
};

// The untyped enumeration of a typed enumerable (Derived), yielding the
// same elements boxed. Containers take it as a base only when T is boxable:
//   class C : public IList<T>, public UntypedEnumerableFor<C<T>, T>
template <class Derived, class T>
class BoxedEnumerable : public IUntypedEnumerable {
  public:
    std::unique_ptr<IUntypedEnumerator> GetUntypedEnumerator() const override {
        return std::make_unique<BoxingEnumerator<T>>(
            static_cast<const Derived&>(*this).GetEnumerator());
    }
};

template <class Derived, class T>
using UntypedEnumerableFor =
    std::conditional_t<Boxable<T>, BoxedEnumerable<Derived, T>, NoUntypedContract>;

// Collects what an enumerable yields, front to back.
template <class T>
std::vector<T> ToVector(const IEnumerable<T>& items) {
    std::vector<T> out;
    for (const T& item : items) out.push_back(item);
    return out;
}

}  // namespace Tavrix::Collections
