/*
 * Reads loosely typed Java values without failing on a mismatch: a getter finds the field by name,
 * then asks the variant for the wanted type, and answers none or null if either step misses.
 */
#include "platform/android/java_objects.h"

namespace Vantor::Java {

JavaString TextOf(const JavaStringOrObject& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // The variant can hold a reference that is itself null; testing it avoids a null dereference
    // and lets it read as none, like Java's null.
    if (const auto* object = std::get_if<JavaRef>(&value); object && *object)
        return (*object)->toString();
    return std::nullopt;
}

JavaString JavaStringList::get(int index) const {
    // Checked while still signed, since a negative index would become huge in the cast. With two
    // items, 0 and 1 are read; -1 and 2 give none.
    if (index < 0 || index >= size()) return std::nullopt;
    return items_[static_cast<std::size_t>(index)];
}

JavaResultObject& JavaResultObject::Set(std::string name, Field value) {
    // Setting a name again replaces its earlier value, whatever type that had.
    fields_[std::move(name)] = std::move(value);
    return *this;
}

const JavaResultObject::Field* JavaResultObject::Find(std::string_view name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> JavaResultObject::GetInt(std::string_view name) const {
    const Field* field = Find(name);
    if (const auto* value = field ? std::get_if<std::int32_t>(field) : nullptr) return *value;
    return std::nullopt;
}

std::optional<std::int64_t> JavaResultObject::GetLong(std::string_view name) const {
    const Field* field = Find(name);
    if (!field) return std::nullopt;
    if (const auto* value = std::get_if<std::int64_t>(field)) return *value;
    // Widening goes one way: an int 7 reads as 7 here, but a long 7 read through GetInt gives
    // none.
    if (const auto* value = std::get_if<std::int32_t>(field)) return *value;
    return std::nullopt;
}

std::optional<bool> JavaResultObject::GetBoolean(std::string_view name) const {
    const Field* field = Find(name);
    if (const auto* value = field ? std::get_if<bool>(field) : nullptr) return *value;
    return std::nullopt;
}

JavaString JavaResultObject::GetString(std::string_view name) const {
    const Field* field = Find(name);
    if (const auto* value = field ? std::get_if<std::string>(field) : nullptr) return *value;
    return std::nullopt;
}

const JavaResultObject::List* JavaResultObject::GetList(std::string_view name) const {
    const Field* field = Find(name);
    // The pointer leads into this object's own storage, so the caller must keep the object alive
    // while using the list.
    return field ? std::get_if<List>(field) : nullptr;
}

std::string JavaResultObject::toString() const {
    std::string text = className_ + "{";
    bool first = true;
    // The map is sorted by name, so the order of setting does not show: class "R" with "b" set
    // before "a" prints "R{a, b}".
    for (const auto& [name, value] : fields_) {
        text += (first ? "" : ", ") + name;
        first = false;
    }
    return text + "}";
}

}  // namespace Vantor::Java
