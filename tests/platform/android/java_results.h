/*
 * Builds a result object from a braced list, calling Set for each pair in the order written, and
 * wraps plain C++ values as fields.
 */
#pragma once
// Java result objects as a test writes them: Result({{"status", 0}, ...}).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/android/java_objects.h"

namespace PlatformTests {

using JavaField = Vantor::Java::JavaResultObject::Field;

inline Vantor::Java::JavaResultObject::Ref Result(
    std::initializer_list<std::pair<const char*, JavaField>> fields) {
    auto object = std::make_shared<Vantor::Java::JavaResultObject>();
    for (const auto& [name, value] : fields) object->Set(name, value);
    return object;
}

// A bare 3 in a list is an int; this pins the value to 64 bits.
inline JavaField Long(std::int64_t value) {
    return value;
}
inline JavaField Text(const char* value) {
    return std::string(value);
}

}  // namespace PlatformTests
