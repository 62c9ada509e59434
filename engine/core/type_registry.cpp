/*
 * Keeps one Type record per C++ type and answers reflection queries on it: names, bases, members
 * and enum text. A record can exist before its type is registered; registration gives it a
 * position, a name and its bases, and makes it findable by name. The registry's maps are guarded
 * by one shared mutex, whereas the Type queries read the record without taking it. Member lookups
 * try the type itself first and then recurse through its bases.
 */
#include "engine/core/type_registry.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Engine {

// Depends on the address alone, so a new object placed in freed memory can repeat an earlier hash.
// The result may be negative, and null gives 0.
std::int32_t IdentityHash(const void* object) noexcept {
    // A 64-bit finaliser, so neighbouring allocations spread over the range.
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
}

std::string SystemObject::ToString() const {
    return FullTypeName(typeid(*this));
}

namespace {

// is_transparent lets byName be searched with a string_view without building a std::string. This
// relies on equal text hashing alike in both forms, which the standard library guarantees.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

// The position of the separator before the last name part (outside template
// arguments), or npos.
std::size_t LastSeparator(std::string_view full, std::size_t end) {
    // Going backwards, '>' enters template arguments and '<' leaves them. For "A.B<C.D>" searched
    // from its end, the result is 1, the dot before B.
    int depth = 0;
    for (std::size_t i = end; i-- > 0;) {
        char c = full[i];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (depth == 0 && (c == '.' || c == '+')) return i;
    }
    return std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// The methods ending in Locked expect the caller to hold the mutex exclusively, or to be the
// constructor, where no other thread can see the object yet. Records sit behind unique_ptr, so a
// Type's address stays valid when the map grows, and the raw pointers in the other two containers
// depend on that.
struct TypeRegistry::Impl {
    mutable std::shared_mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<Type>> records;
    std::vector<Type*> registered;
    std::unordered_map<std::string, std::vector<Type*>, StringHash, std::equal_to<>> byName;

    // Finds or creates the record. One created by Get has no cast function; a later call that
    // brings one fills it in, but a cast already present is not replaced.
    Type& RecordLocked(std::type_index index, Type::CastFn cast) {
        auto it = records.find(index);
        if (it == records.end())
            it = records.emplace(index, std::make_unique<Type>(Type::Key(), index, cast)).first;
        else if (cast && !it->second->cast_)
            it->second->cast_ = cast;
        return *it->second;
    }

    void RegisterLocked(Type& type, std::string fullName) {
        // A negative order_ marks a record that is not registered yet, so a second registration
        // does nothing.
        if (type.order_ >= 0) return;
        type.order_ = static_cast<int>(registered.size());
        registered.push_back(&type);
        // Must come before the next line, which moves fullName away. It takes the name table's
        // lock while the registry's is held; that is free of deadlock because the name table never
        // calls back into the registry.
        SetTypeName(type.index_, fullName);
        // Different types may share a name; they are listed in the order they were registered.
        byName[std::move(fullName)].push_back(&type);
    }
};

TypeRegistry::TypeRegistry() : impl_(std::make_unique<Impl>()) {
    // The runtime's own names of the built-in kinds, so data can name them.
    struct Builtin {
        std::type_index index;
        const char* name;
        Type::CastFn cast;
    };
    const Builtin builtins[] = {
        {typeid(SystemObject), "System.Object", &detail::CastTo<SystemObject>},
        {typeid(bool), "System.Boolean", nullptr},
        {typeid(std::int8_t), "System.SByte", nullptr},
        {typeid(std::uint8_t), "System.Byte", nullptr},
        {typeid(std::int16_t), "System.Int16", nullptr},
        {typeid(std::uint16_t), "System.UInt16", nullptr},
        {typeid(std::int32_t), "System.Int32", nullptr},
        {typeid(std::uint32_t), "System.UInt32", nullptr},
        {typeid(std::int64_t), "System.Int64", nullptr},
        {typeid(std::uint64_t), "System.UInt64", nullptr},
        {typeid(float), "System.Single", nullptr},
        {typeid(double), "System.Double", nullptr},
        {typeid(char16_t), "System.Char", nullptr},
        {typeid(std::string), "System.String", nullptr},
    };
    // The built-in kinds take positions 0 to 13, ahead of every type registered later.
    for (const auto& b : builtins)
        impl_->RegisterLocked(impl_->RecordLocked(b.index, b.cast), b.name);
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

Type& TypeRegistry::Record(std::type_index index, Type::CastFn cast) {
    std::unique_lock lock(impl_->mutex);
    return impl_->RecordLocked(index, cast);
}

// Tries the shared lock first, since the record usually needs no creating after the first request.
// Record looks again under the exclusive lock, so two threads that both miss still get the same
// record.
const Type& TypeRegistry::Get(std::type_index index) {
    {
        std::shared_lock lock(impl_->mutex);
        auto it = impl_->records.find(index);
        if (it != impl_->records.end()) return *it->second;
    }
    return Record(index, nullptr);
}

void TypeRegistry::Register(Type& type, std::vector<const Type*> bases,
                            const TypeOptions& options) {
    std::string name = options.fullName;
    if (name.empty()) {
        name = FullTypeName(type.index_);
        std::size_t end = name.size();
        // Turns separators into '+' from the right, one per nesting level: with nestedDepth 2,
        // "A.B.C.D" becomes "A.B.C+D" and then "A.B+C+D". It stops early when the name has no
        // separators left. An explicit fullName skips this step.
        for (int i = 0; i < options.nestedDepth; ++i) {
            std::size_t sep = LastSeparator(name, end);
            if (sep == std::string::npos) break;
            name[sep] = '+';
            end = sep;
        }
    }
    std::unique_lock lock(impl_->mutex);
    if (type.order_ >= 0) return;  // a second line for the same type changes nothing
    type.isInterface_ = options.isInterface;
    type.isFlags_ = options.isFlags;
    type.bases_ = std::move(bases);
    impl_->RegisterLocked(type, std::move(name));
}

void TypeRegistry::RegisterEnum(Type& type, const TypeOptions& options,
                                std::vector<EnumMember> members, bool isUnsigned, std::int64_t min,
                                std::uint64_t max) {
    // Register takes and releases the mutex itself, so it has to finish before the lock below; the
    // mutex is not recursive.
    Register(type, {}, options);
    std::unique_lock lock(impl_->mutex);
    type.isEnum_ = true;
    type.isUnsignedEnum_ = isUnsigned;
    type.enumMin_ = min;
    type.enumMax_ = max;
    // Repeated calls keep the first non-empty member list, though the range and signedness above
    // are set again.
    if (type.enumMembers_.empty()) type.enumMembers_ = std::move(members);
}

// Sees only types whose position is below limit, so a limit of 14 finds nothing but the built-in
// kinds. Among types sharing a name, the earliest registered one wins.
const Type* TypeRegistry::Find(std::string_view fullName, std::size_t limit) const {
    std::shared_lock lock(impl_->mutex);
    auto it = impl_->byName.find(fullName);
    if (it == impl_->byName.end()) return nullptr;
    for (const Type* t : it->second)
        if (static_cast<std::size_t>(t->order_) < limit) return t;
    return nullptr;
}

std::size_t TypeRegistry::RegisteredCount() const {
    std::shared_lock lock(impl_->mutex);
    return impl_->registered.size();
}

const Type* TypeRegistry::RegisteredAt(std::size_t position) const {
    std::shared_lock lock(impl_->mutex);
    return position < impl_->registered.size() ? impl_->registered[position] : nullptr;
}

const Type& TypeOf(const SystemObject& object) {
    return TypeRegistry::Instance().Get(typeid(object));
}

// ---- Type ----

void* Type::CastExact(const SystemObject* object) const noexcept {
    // Matches the exact runtime class: an object of a derived class gives null. The object itself
    // must not be null.
    if (std::type_index(typeid(*object)) != index_) return nullptr;
    // dynamic_cast to a void pointer gives the address of the complete object, which is of this
    // type because the check above passed.
    return const_cast<void*>(dynamic_cast<const void*>(object));
}

std::string Type::Name() const {
    std::string full = FullName();
    std::size_t sep = LastSeparator(full, full.size());
    return sep == std::string::npos ? full : full.substr(sep + 1);
}

// Takes the first base in registration order that is not an interface; null means there is none.
const Type* Type::BaseType() const noexcept {
    for (const Type* b : bases_)
        if (!b->isInterface_) return b;
    return nullptr;
}

// Walks the bases breadth first, so nearer interfaces come first and one reached by several paths
// is listed once. The type itself is not included.
std::vector<const Type*> Type::Interfaces() const {
    std::vector<const Type*> out;
    std::vector<const Type*> queue(bases_.begin(), bases_.end());
    // Uses an index because the insert below can reallocate the queue and would invalidate
    // iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Type* t = queue[i];
        if (t->isInterface_ && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        queue.insert(queue.end(), t->bases_.begin(), t->bases_.end());
    }
    return out;
}

// A type is assignable to itself; beyond that, only bases given at registration count.
bool Type::IsAssignableTo(const Type& target) const noexcept {
    if (this == &target) return true;
    for (const Type* b : bases_)
        if (b->IsAssignableTo(target)) return true;
    return false;
}

// A match on this type hides those of its bases. Two matches on the same type throw, but bases are
// tried in order and the first one that has a match wins.
const Operation* Type::FindOperation(std::string_view name, bool isStatic) const {
    const Operation* found = nullptr;
    for (const auto& op : operations_) {
        if (op.isStatic != isStatic || op.name != name) continue;
        if (found) throw AmbiguousMatchException();
        found = &op;
    }
    if (found) return found;
    for (const Type* b : bases_)
        if (const Operation* op = b->FindOperation(name, isStatic)) return op;
    return nullptr;
}

// ---- fields and properties ----

const Field* Type::FindField(std::string_view name, bool isStatic) const {
    for (const auto& f : fields_)
        if (f.isStatic == isStatic && f.name == name) return &f;
    for (const Type* b : bases_)
        if (const Field* f = b->FindField(name, isStatic)) return f;
    return nullptr;
}

const Property* Type::FindProperty(std::string_view name) const {
    for (const auto& p : properties_)
        if (p.name == name) return &p;
    for (const Type* b : bases_)
        if (const Property* p = b->FindProperty(name)) return p;
    return nullptr;
}

// Lists inherited fields before the type's own. It follows BaseType only, so fields of interfaces
// or of a second base class are left out, although FindField does search them.
std::vector<const Field*> Type::Fields() const {
    std::vector<const Field*> out;
    if (const Type* base = BaseType()) out = base->Fields();
    for (const auto& f : fields_) out.push_back(&f);
    return out;
}

// ---- enumerations ----

namespace {

enum class ParseStatus { Ok, Blank, NotFound, Overflow };

struct ParseResult {
    ParseStatus status = ParseStatus::Ok;
    std::int64_t value = 0;
};

bool LooksNumeric(std::string_view s) {
    return !s.empty() && ((s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '+');
}

}  // namespace

namespace detail {

// Trims each name and drops empty ones: "A, ,B" gives "A" and "B".
std::vector<std::string> SplitEnumNames(std::string_view names) {
    std::vector<std::string> out;
    while (true) {
        auto comma = names.find(',');
        auto part = Trim(names.substr(0, comma));
        if (!part.empty()) out.emplace_back(part);
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return out;
}

[[noreturn]] void ThrowArgumentConversion(const Value& from, const Type& to) {
    // An object is named by its runtime class; other values use their kind name with "System." in
    // front.
    const ValueObject* object = from.IsObject() ? from.ObjectPtr().get() : nullptr;
    std::string fromName = object ? FullTypeName(typeid(*object))
                                  : std::string("System.") + Value::KindName(from.kind());
    throw ArgumentException("Object of type '" + fromName + "' cannot be converted to type '" +
                            to.FullName() + "'.");
}

}  // namespace detail

// Reads comma-separated numbers and member names and combines them with bitwise or, so "1, 4"
// gives 5. The first bad part decides the status, and an empty part between commas is looked up as
// a name.
struct EnumParsing {
    static ParseResult Parse(const Type& type, std::string_view text, bool ignoreCase) {
        if (Trim(text).empty()) return {ParseStatus::Blank};
        std::int64_t result = 0;
        while (true) {
            auto comma = text.find(',');
            auto part = Trim(text.substr(0, comma));
            if (LooksNumeric(part)) {
                // from_chars does not accept a leading '+', so it is removed first.
                std::string_view digits = part[0] == '+' ? part.substr(1) : part;
                std::int64_t v = 0;
                if (type.EnumMembers().empty() && !type.IsEnum()) return {ParseStatus::NotFound};
                bool ok = false;
                // Negative text is read as signed and the rest as unsigned, so the upper half of
                // an unsigned 64-bit enum can be read too. Such a value is then kept in the signed
                // result with the same bits.
                if (!digits.empty() && digits[0] == '-') {
                    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
                    if (r.ec == std::errc::result_out_of_range) return {ParseStatus::Overflow};
                    ok = r.ec == std::errc() && r.ptr == digits.data() + digits.size();
                } else {
                    std::uint64_t u = 0;
                    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), u);
                    if (r.ec == std::errc::result_out_of_range) return {ParseStatus::Overflow};
                    // The whole part must be consumed: "12abc" stops after 12 and is reported as
                    // not found.
                    ok = r.ec == std::errc() && r.ptr == digits.data() + digits.size();
                    v = static_cast<std::int64_t>(u);
                    // With enumMax_ at 255, "255" passes and "256" overflows. A signed enum is
                    // also held to the signed 64-bit limit.
                    if (ok && (u > type.enumMax_ || (!type.isUnsignedEnum_ &&
                                                     u > static_cast<std::uint64_t>(INT64_MAX))))
                        return {ParseStatus::Overflow};
                }
                if (!ok) return {ParseStatus::NotFound};
                // With enumMin_ at -128, "-129" overflows; for an unsigned enum any negative
                // number does.
                if (v < 0 && (type.isUnsignedEnum_ || v < type.enumMin_))
                    return {ParseStatus::Overflow};
                result |= v;
            } else {
                const EnumMember* match = nullptr;
                // Takes the first member in list order that matches, so when case is ignored an
                // earlier inexact match wins over a later exact one.
                for (const auto& m : type.EnumMembers()) {
                    if (m.name == part || (ignoreCase && EqualsIgnoreCase(m.name, part))) {
                        match = &m;
                        break;
                    }
                }
                if (!match) return {ParseStatus::NotFound};
                result |= match->value;
            }
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        return {ParseStatus::Ok, result};
    }
};

namespace {

// Enum values are held as signed 64-bit numbers; for an unsigned enum the same bits are printed
// unsigned, so a stored -1 prints as 18446744073709551615.
std::string NumberText(bool isUnsigned, std::int64_t v) {
    return isUnsigned ? std::to_string(static_cast<std::uint64_t>(v)) : std::to_string(v);
}

}  // namespace

// Blank, unknown and out-of-range text all give an empty result here; ParseEnum throws a different
// error for each.
std::optional<std::int64_t> Type::TryParseEnum(std::string_view text, bool ignoreCase) const {
    auto r = EnumParsing::Parse(*this, text, ignoreCase);
    if (r.status != ParseStatus::Ok) return std::nullopt;
    return r.value;
}

std::int64_t Type::ParseEnum(std::string_view text, bool ignoreCase) const {
    auto r = EnumParsing::Parse(*this, text, ignoreCase);
    switch (r.status) {
        case ParseStatus::Ok:
            return r.value;
        case ParseStatus::Blank:
            throw ArgumentException("Must specify valid information for parsing in the string.");
        case ParseStatus::Overflow:
            throw OverflowException(
                "Value was either too large or too small for the enumeration's underlying type.");
        case ParseStatus::NotFound:
            break;
    }
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
}

bool Type::IsEnumDefined(std::int64_t value) const {
    return std::any_of(enumMembers_.begin(), enumMembers_.end(),
                       [&](const EnumMember& m) { return m.value == value; });
}

std::string Type::FormatEnum(std::int64_t value) const {
    // An exact match wins, flags or not, and among members with equal values the first listed
    // gives the name.
    for (const auto& m : enumMembers_)
        if (m.value == value) return m.name;
    if (!isFlags_ || value == 0) return NumberText(isUnsignedEnum_, value);
    // Largest members first, so a combined member wins over its parts.
    std::vector<const EnumMember*> sorted;
    for (const auto& m : enumMembers_)
        if (m.value != 0) sorted.push_back(&m);
    std::stable_sort(sorted.begin(), sorted.end(), [](const EnumMember* a, const EnumMember* b) {
        // Compares unsigned, so a member with the top bit set, negative when signed, sorts as the
        // largest.
        return static_cast<std::uint64_t>(a->value) > static_cast<std::uint64_t>(b->value);
    });
    auto remaining = static_cast<std::uint64_t>(value);
    std::vector<const EnumMember*> picked;
    // With A=1, B=2, AB=3 and C=4, the value 7 picks C, leaving 3, and then AB, leaving 0. B and A
    // no longer fit, and the text is "AB, C".
    for (const EnumMember* m : sorted) {
        auto bits = static_cast<std::uint64_t>(m->value);
        if ((remaining & bits) == bits) {
            picked.push_back(m);
            remaining &= ~bits;
        }
    }
    // Bits that no member covers turn the whole value into a number: with the same members, 9
    // leaves 8 over and prints "9".
    if (remaining != 0) return NumberText(isUnsignedEnum_, value);
    std::string out;
    // The picks run from largest to smallest, so reading them backwards lists the smallest first.
    for (std::size_t i = picked.size(); i-- > 0;) {
        if (!out.empty()) out += ", ";
        out += picked[i]->name;
    }
    return out;
}

}  // namespace Engine
