#pragma once
// A dynamic value: what the managed original kept in "object" slots of its
// untyped lists and dictionaries (decoded JSON, debug dumps, state-machine
// caches, tolerant conversions). Lists and maps have reference semantics, as
// they had there: copying a Value that holds a list shares the list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Value;
class ValueMap;
using ValueList = std::vector<Value>;

// The root of objects a Value can refer to that are none of its own kinds
// (enumeration values, dates, game records). ToString gives its text form.
class ValueObject {
  public:
    virtual ~ValueObject() = default;
    virtual std::string ToString() const = 0;
    // Identity comparison unless a subclass says otherwise.
    virtual bool Equals(const ValueObject& other) const { return this == &other; }
    virtual std::size_t Hash() const { return std::hash<const void*>{}(this); }
};

class Value {
  public:
    enum class Kind : std::uint8_t {
        Null,
        Bool,
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Char,
        String,
        List,
        Map,
        Object
    };

    Value() = default;
    Value(std::nullptr_t) {}                                            // NOLINT
    Value(bool v) : v_(v) {}                                            // NOLINT
    Value(std::int8_t v) : v_(v) {}                                     // NOLINT
    Value(std::uint8_t v) : v_(v) {}                                    // NOLINT
    Value(std::int16_t v) : v_(v) {}                                    // NOLINT
    Value(std::uint16_t v) : v_(v) {}                                   // NOLINT
    Value(std::int32_t v) : v_(v) {}                                    // NOLINT
    Value(std::uint32_t v) : v_(v) {}                                   // NOLINT
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}                 // NOLINT
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}            // NOLINT
    Value(unsigned long v) : v_(static_cast<std::uint64_t>(v)) {}       // NOLINT
    Value(unsigned long long v) : v_(static_cast<std::uint64_t>(v)) {}  // NOLINT
    Value(float v) : v_(v) {}                                           // NOLINT
    Value(double v) : v_(v) {}                                          // NOLINT
    Value(char16_t v) : v_(v) {}                       // NOLINT: a UTF-16 character
    Value(std::string v) : v_(std::move(v)) {}         // NOLINT
    Value(std::string_view v) : v_(std::string(v)) {}  // NOLINT
    Value(const char* v) : v_(v ? Variant(std::string(v)) : Variant()) {}  // NOLINT
    Value(std::shared_ptr<ValueList> v);                                   // NOLINT
    Value(std::shared_ptr<ValueMap> v);                                    // NOLINT
    Value(std::shared_ptr<const ValueObject> v);                           // NOLINT
    template <class T>
    requires std::is_base_of_v<ValueObject, T> Value(std::shared_ptr<T> v)
        : Value(std::shared_ptr<const ValueObject>(std::move(v))) {}  // NOLINT

    static Value NewList(ValueList items = {});
    static Value NewMap();

    Kind kind() const noexcept { return static_cast<Kind>(v_.index()); }
    bool IsNull() const noexcept { return kind() == Kind::Null; }
    bool IsBool() const noexcept { return kind() == Kind::Bool; }
    bool IsString() const noexcept { return kind() == Kind::String; }
    bool IsList() const noexcept { return kind() == Kind::List; }
    bool IsMap() const noexcept { return kind() == Kind::Map; }
    bool IsObject() const noexcept { return kind() == Kind::Object; }
    bool IsChar() const noexcept { return kind() == Kind::Char; }
    bool IsInteger() const noexcept { return kind() >= Kind::Int8 && kind() <= Kind::UInt64; }
    bool IsSignedInteger() const noexcept;
    bool IsFloating() const noexcept { return kind() == Kind::Float || kind() == Kind::Double; }
    bool IsNumber() const noexcept { return IsInteger() || IsFloating(); }

    // Typed access; each throws InvalidCastException on another kind.
    bool AsBool() const;
    const std::string& AsString() const;
    char16_t AsChar() const;
    float AsFloat() const;    // exactly a Float
    double AsDouble() const;  // exactly a Double
    ValueList& AsList() const;
    ValueMap& AsMap() const;
    const std::shared_ptr<ValueList>& ListPtr() const;
    const std::shared_ptr<ValueMap>& MapPtr() const;
    const std::shared_ptr<const ValueObject>& ObjectPtr() const;

    template <class T>
    const T* TryGet() const noexcept {
        return std::get_if<T>(&v_);
    }

    // Any integer kind, widened; only meaningful when IsInteger().
    std::int64_t IntegerAsInt64() const noexcept;
    std::uint64_t IntegerAsUInt64() const noexcept;
    // Any number kind as a double (integers converted); 0 otherwise.
    double NumberAsDouble() const noexcept;

    // The runtime's text form: "True"/"False", numbers in the current
    // culture's default form, strings as they are, "" for null,
    // lists and maps by their type name, objects by their ToString.
    std::string ToString() const;
    static const char* KindName(Kind k) noexcept;

    // Equality as the runtime's Equals: same kind and same value for scalars
    // and strings, identity for lists, maps and objects (unless the object
    // says otherwise).
    friend bool operator==(const Value& a, const Value& b) noexcept;
    std::size_t Hash() const noexcept;

  private:
    using Variant =
        std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                     std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                     char16_t, std::string, std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>,
                     std::shared_ptr<const ValueObject>>;
    Variant v_;
};

struct ValueHash {
    std::size_t operator()(const Value& v) const noexcept { return v.Hash(); }
};

// A map from Value to Value in the order keys were first added; setting an
// existing key keeps its position, removing it drops it from the order.
class ValueMap {
  public:
    using Entry = std::pair<Value, Value>;

    std::size_t Count() const noexcept { return entries_.size(); }
    bool Empty() const noexcept { return entries_.empty(); }
    bool ContainsKey(const Value& key) const;
    // nullptr when absent.
    const Value* Find(const Value& key) const;
    Value* Find(const Value& key);
    // The entry under the key; KeyNotFoundException when absent.
    const Value& At(const Value& key) const;
    // Adds or replaces; the second form moves the key in when it is added.
    void Set(const Value& key, Value value);
    void Set(Value&& key, Value value);
    // Room for `count` entries in all: adding up to that many allocates
    // nothing more.
    void Reserve(std::size_t count);
    // Adds; ArgumentException "An item with the same key has already been added." when present.
    void Add(const Value& key, Value value);
    bool Remove(const Value& key);
    void Clear();
    // Inserts a null entry when absent, like operator[] of std::map.
    Value& operator[](const Value& key);

    std::vector<Entry>::const_iterator begin() const noexcept { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const noexcept { return entries_.end(); }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }

  private:
    std::ptrdiff_t IndexOf(const Value& key) const;
    template <class Key>
    void SetEntry(Key&& key, Value value);
    void IndexAppended();
    void RebuildIndex() const;
    static std::size_t IndexCapacity(std::size_t entries);
    void IndexInsert(std::uint32_t entry, std::size_t hash) const;

    std::vector<Entry> entries_;
    // Above a few entries, lookups go through an open-addressing table of
    // entry positions (position + 1, 0 = free), so a map read from outside
    // data with many keys does not cost a scan per key. Built on demand and
    // dropped when a removal shifts the positions.
    mutable std::vector<std::uint32_t> index_;
    mutable bool indexValid_ = false;
};

}  // namespace Engine
