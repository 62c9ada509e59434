/*
 * Holds one dynamically typed value and an insertion-ordered map keyed by such values. The kind of
 * a value is the position of the live variant alternative, and casts, text, equality and hashing
 * branch on it. Equality and hashing must agree, because the map hashes a key and then compares
 * it. The map keeps its entries in a vector; from eight entries on, look-ups use a table of
 * positions, which code that appends or removes must keep in step or mark out of date.
 */
#include "engine/core/value.h"

#include <cmath>
#include <functional>
#include <random>
#include <unordered_map>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"

namespace Engine {

// A null pointer becomes the Null kind here and in the two constructors below, so a Value built
// from a pointer has kind List, Map or Object only when there is something to refer to. AsList and
// AsMap dereference on that ground.
Value::Value(std::shared_ptr<ValueList> v) : v_(v ? Variant(std::move(v)) : Variant()) {}
Value::Value(std::shared_ptr<ValueMap> v) : v_(v ? Variant(std::move(v)) : Variant()) {}
Value::Value(std::shared_ptr<const ValueObject> v) : v_(v ? Variant(std::move(v)) : Variant()) {}

Value Value::NewList(ValueList items) {
    return Value(std::make_shared<ValueList>(std::move(items)));
}
Value Value::NewMap() {
    return Value(std::make_shared<ValueMap>());
}

bool Value::IsSignedInteger() const noexcept {
    switch (kind()) {
        case Kind::Int8:
        case Kind::Int16:
        case Kind::Int32:
        case Kind::Int64:
            return true;
        default:
            return false;
    }
}

namespace {
[[noreturn]] void BadCast(Value::Kind have, const char* want) {
    throw InvalidCastException(std::string("Specified cast is not valid: ") +
                               Value::KindName(have) + " is not " + want + ".");
}
}  // namespace

bool Value::AsBool() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    BadCast(kind(), "Bool");
}
const std::string& Value::AsString() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    BadCast(kind(), "String");
}
char16_t Value::AsChar() const {
    if (auto p = std::get_if<char16_t>(&v_)) return *p;
    BadCast(kind(), "Char");
}
// Converts nothing: a Value holding the double 1.5 throws here. NumberAsDouble is the converting
// way to read a number.
float Value::AsFloat() const {
    if (auto p = std::get_if<float>(&v_)) return *p;
    BadCast(kind(), "Float");
}
double Value::AsDouble() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    BadCast(kind(), "Double");
}
const std::shared_ptr<ValueList>& Value::ListPtr() const {
    if (auto p = std::get_if<std::shared_ptr<ValueList>>(&v_)) return *p;
    BadCast(kind(), "List");
}
const std::shared_ptr<ValueMap>& Value::MapPtr() const {
    if (auto p = std::get_if<std::shared_ptr<ValueMap>>(&v_)) return *p;
    BadCast(kind(), "Map");
}
const std::shared_ptr<const ValueObject>& Value::ObjectPtr() const {
    if (auto p = std::get_if<std::shared_ptr<const ValueObject>>(&v_)) return *p;
    BadCast(kind(), "Object");
}
ValueList& Value::AsList() const {
    return *ListPtr();
}
ValueMap& Value::AsMap() const {
    return *MapPtr();
}

std::int64_t Value::IntegerAsInt64() const noexcept {
    return std::visit(
        [](const auto& x) -> std::int64_t {
            using T = std::decay_t<decltype(x)>;
            // bool and char16_t are integral types in C++ but not integer kinds here, so they give
            // 0. A UInt64 beyond the signed range wraps: 18446744073709551615 comes back as -1.
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                          !std::is_same_v<T, char16_t>)
                return static_cast<std::int64_t>(x);
            else
                return 0;
        },
        v_);
}

std::uint64_t Value::IntegerAsUInt64() const noexcept {
    return std::visit(
        [](const auto& x) -> std::uint64_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                          !std::is_same_v<T, char16_t>)
                return static_cast<std::uint64_t>(x);
            else
                return 0;
        },
        v_);
}

double Value::NumberAsDouble() const noexcept {
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            if constexpr ((std::is_integral_v<T> ||
                           std::is_floating_point_v<T>)&&!std::is_same_v<T, bool> &&
                          !std::is_same_v<T, char16_t>)
                return static_cast<double>(x);
            else
                return 0.0;
        },
        v_);
}

std::string Value::ToString() const {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // The order of the branches matters: bool and char16_t come before the integral
            // branch, which would otherwise print true as 1 and the letter A as 65.
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "True" : "False";
            else if constexpr (std::is_same_v<T, char16_t>)
                return Utf16ToUtf8(std::u16string(1, x));
            else if constexpr (std::is_integral_v<T>)
                return std::to_string(x);
            else if constexpr (std::is_floating_point_v<T>)
                return Culture::Current().ToString(x);
            else if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, std::shared_ptr<ValueList>>)
                return "System.Collections.Generic.List`1[System.Object]";
            else if constexpr (std::is_same_v<T, std::shared_ptr<ValueMap>>)
                return "System.Collections.Generic.Dictionary`2[System.Object,System.Object]";
            else
                return x ? x->ToString() : "";
        },
        v_);
}

const char* Value::KindName(Kind k) noexcept {
    // Kind, the alternatives of Variant and this table must list the kinds in one order, since
    // kind() is a plain cast of the variant index and that number picks the name here.
    static const char* names[] = {"Null",  "Bool",   "Int8",  "UInt8",  "Int16", "UInt16",
                                  "Int32", "UInt32", "Int64", "UInt64", "Float", "Double",
                                  "Char",  "String", "List",  "Map",    "Object"};
    return names[static_cast<int>(k)];
}

bool operator==(const Value& a, const Value& b) noexcept {
    // Different kinds are never equal, whatever the number: Int32 1 differs from Int64 1 and from
    // Double 1.0.
    if (a.v_.index() != b.v_.index()) return false;
    if (a.kind() == Value::Kind::Object) {
        const auto& x = std::get<std::shared_ptr<const ValueObject>>(a.v_);
        const auto& y = std::get<std::shared_ptr<const ValueObject>>(b.v_);
        if (x == y) return true;
        return x && y && x->Equals(*y);
    }
    if (a.kind() == Value::Kind::Float) {
        float x = std::get<float>(a.v_), y = std::get<float>(b.v_);
        // NaN counts as equal to NaN, unlike with the plain operator, so that a NaN key can be
        // found again in a map.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    if (a.kind() == Value::Kind::Double) {
        double x = std::get<double>(a.v_), y = std::get<double>(b.v_);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a.v_ == b.v_;
}

// Equal values must give equal hashes. 0.0 and -0.0 compare equal, so both are hashed as positive
// zero; NaNs compare equal whatever their bits, so they share one fixed number. A ValueObject
// subclass that overrides Equals has to keep its Hash in agreement.
std::size_t Value::Hash() const noexcept {
    std::size_t h = std::visit(
        [](const auto& x) -> std::size_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, std::shared_ptr<const ValueObject>>)
                return x ? x->Hash() : 0;
            else if constexpr (std::is_floating_point_v<T>)
                return std::isnan(x) ? 0x7ff8 : std::hash<T>{}(x == 0 ? T(0) : x);
            else
                return std::hash<T>{}(x);
        },
        v_);
    // Folding in the kind separates equal numbers of different kinds, such as Int32 5 at index 6
    // and Int64 5 at index 8, which are distinct keys.
    return h ^ (v_.index() * 0x9e3779b97f4a7c15ull);
}

namespace {
// Maps below this size are scanned; the table pays off only above it.
constexpr std::size_t kIndexThreshold = 8;

// Keys come from outside (JSON objects, server data): a set of hashes
// chosen to collide in the table's low bits (integers hash to themselves,
// so i << 20 for every i) must not make look-ups linear. Every bit of the
// hash is mixed into the slot, with a seed drawn once per process.
std::uint64_t ProcessSeed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

std::size_t Spread(std::size_t h) {
    static const std::uint64_t seed = ProcessSeed();
    std::uint64_t x = static_cast<std::uint64_t>(h) ^ seed;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
}
}  // namespace

void ValueMap::IndexInsert(std::uint32_t entry, std::size_t hash) const {
    // The size is a power of two, so size minus one works as a mask: 16 slots give 15. The key
    // must not be in the table yet, and a free slot must exist, or the loop below would not end.
    std::size_t mask = index_.size() - 1;
    std::size_t slot = Spread(hash) & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    // Positions are stored plus one, so entry 0 is written as 1 and 0 stays the mark of a free
    // slot.
    index_[slot] = entry + 1;
}

// The table keeps at least every other slot free.
std::size_t ValueMap::IndexCapacity(std::size_t entries) {
    std::size_t capacity = 16;
    while (capacity < entries * 2) capacity *= 2;
    return capacity;
}

void ValueMap::RebuildIndex() const {
    index_.assign(IndexCapacity(entries_.size()), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        IndexInsert(static_cast<std::uint32_t>(i), entries_[i].first.Hash());
    indexValid_ = true;
}

// Called after an entry was appended, to keep the table in step.
void ValueMap::IndexAppended() {
    if (entries_.size() < kIndexThreshold) return;
    // With 16 slots the eighth entry still fits, as 8 * 2 is not above 16; the ninth makes 18 and
    // forces a rebuild with 32 slots.
    if (!indexValid_ || entries_.size() * 2 > index_.size()) {
        RebuildIndex();
        return;
    }
    IndexInsert(static_cast<std::uint32_t>(entries_.size() - 1), entries_.back().first.Hash());
}

std::ptrdiff_t ValueMap::IndexOf(const Value& key) const {
    // Short maps ignore the table, which may be out of date or empty at this size.
    if (entries_.size() < kIndexThreshold) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // Even a const look-up can write here: index_ and indexValid_ are mutable and get refreshed by
    // the first search that needs them after a removal.
    if (!indexValid_) RebuildIndex();
    std::size_t mask = index_.size() - 1;
    // The search may stop at the first free slot because single slots are never freed; Remove
    // invalidates the whole table instead.
    for (std::size_t slot = Spread(key.Hash()) & mask; index_[slot] != 0;
         slot = (slot + 1) & mask) {
        std::size_t i = index_[slot] - 1;
        if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool ValueMap::ContainsKey(const Value& key) const {
    return IndexOf(key) >= 0;
}

// The pointer goes into the entry vector, so adding or removing entries can leave it dangling.
const Value* ValueMap::Find(const Value& key) const {
    auto i = IndexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}
Value* ValueMap::Find(const Value& key) {
    auto i = IndexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}
const Value& ValueMap::At(const Value& key) const {
    if (auto p = Find(key)) return *p;
    throw KeyNotFoundException("The given key '" + key.ToString() +
                               "' was not present in the dictionary.");
}
// Hashes the key once: the probe that misses it ends on the slot the new
// entry takes.
template <class Key>
void ValueMap::SetEntry(Key&& key, Value value) {
    if (entries_.size() < kIndexThreshold) {
        if (auto p = Find(key)) {
            *p = std::move(value);
            return;
        }
        entries_.emplace_back(std::forward<Key>(key), std::move(value));
        IndexAppended();
        return;
    }
    if (!indexValid_) RebuildIndex();
    std::size_t mask = index_.size() - 1;
    std::size_t slot = Spread(key.Hash()) & mask;
    for (; index_[slot] != 0; slot = (slot + 1) & mask) {
        Entry& e = entries_[index_[slot] - 1];
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    // After this line the count equals the new position plus one, which is just what the free slot
    // has to store. A rebuild covers the new entry too, and the old slot number means nothing
    // afterwards.
    entries_.emplace_back(std::forward<Key>(key), std::move(value));
    if (entries_.size() * 2 > index_.size())
        RebuildIndex();
    else
        index_[slot] = static_cast<std::uint32_t>(entries_.size());
}

void ValueMap::Set(const Value& key, Value value) {
    SetEntry(key, std::move(value));
}
void ValueMap::Set(Value&& key, Value value) {
    SetEntry(std::move(key), std::move(value));
}

void ValueMap::Reserve(std::size_t count) {
    entries_.reserve(count);
    // The assign in RebuildIndex then fits into memory already held; for 100 entries that is 256
    // slots.
    if (count >= kIndexThreshold) index_.reserve(IndexCapacity(count));
}
void ValueMap::Add(const Value& key, Value value) {
    if (ContainsKey(key))
        throw ArgumentException("An item with the same key has already been added.");
    entries_.emplace_back(key, std::move(value));
    IndexAppended();
}
bool ValueMap::Remove(const Value& key) {
    auto i = IndexOf(key);
    if (i < 0) return false;
    // Erasing keeps the order of the rest, but while eight or more entries remain the next look-up
    // rehashes them all, so mixing removals and look-ups on a large map is costly.
    entries_.erase(entries_.begin() + i);
    indexValid_ = false;  // later positions moved
    return true;
}
void ValueMap::Clear() {
    entries_.clear();
    index_.clear();
    indexValid_ = false;
}
Value& ValueMap::operator[](const Value& key) {
    if (auto p = Find(key)) return *p;
    // A missing key is stored with a Null value even if the caller only reads. A later append may
    // move the entries and end the life of the returned reference.
    entries_.emplace_back(key, Value());
    IndexAppended();
    return entries_.back().second;
}

}  // namespace Engine
