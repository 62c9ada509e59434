#pragma once
// The Java values that cross the Android bridge, as the bridge sees them.
// However native code reaches the Java side (JNI on a phone, a fake in the
// tests), it hands the bridge these forms:
//   - a java.lang.String as JavaString (null as none);
//   - any other object it only passes along or prints (the activity, the
//     context, a payload object) as a JavaObject;
//   - a result object of the platform's services as a JavaResultObject, whose
//     public fields are read by name;
//   - a java.util.List of strings as a JavaStringList.
// Everything in a result comes from the platform: a field that is missing or
// holds another type reads as none, never as a failure.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/errors.h"

namespace Vantor::Java {

using JavaString = std::optional<std::string>;

// A Java exception thrown by a method of the platform SDK, handed back to
// the caller of the bridge's operation.
class JavaException : public Engine::Exception {
  public:
    using Engine::Exception::Exception;
    const char* kind() const noexcept override { return "JavaException"; }
};

class JavaObject {
  public:
    virtual ~JavaObject() = default;
    virtual std::string toString() const = 0;
};
using JavaRef = std::shared_ptr<const JavaObject>;

// An argument that the platform may pass either as a String or as another
// object (whose text is its toString()); none is Java's null.
using JavaStringOrObject = std::variant<std::monostate, std::string, JavaRef>;
// The text of such an argument: the string, the object's toString(), or
// none for null.
JavaString TextOf(const JavaStringOrObject& value);

// A java.util.List of strings; an item may be null.
class JavaStringList {
  public:
    JavaStringList() = default;
    explicit JavaStringList(std::vector<JavaString> items) : items_(std::move(items)) {}
    int size() const noexcept { return static_cast<int>(items_.size()); }
    // None for a null item or an index outside the list.
    JavaString get(int index) const;

  private:
    std::vector<JavaString> items_;
};

// A result object of the platform's services, read by public field name.
class JavaResultObject final : public JavaObject {
  public:
    using Ref = std::shared_ptr<const JavaResultObject>;
    // A java.util.List of result objects; an item may be null.
    using List = std::vector<Ref>;
    // Java's types of the fields the bridge reads; monostate is null.
    using Field = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, List>;

    explicit JavaResultObject(std::string className = "java.lang.Object")
        : className_(std::move(className)) {}

    // Sets a field (the Java side's, or a test's, way to fill one).
    JavaResultObject& Set(std::string name, Field value);

    // A field of that Java type; none when it is missing, null or of
    // another type. A long field may also be read from an int one, as
    // Java widens it.
    std::optional<std::int32_t> GetInt(std::string_view name) const;
    std::optional<std::int64_t> GetLong(std::string_view name) const;
    std::optional<bool> GetBoolean(std::string_view name) const;
    JavaString GetString(std::string_view name) const;
    // Null when the list is missing, null or not a list.
    const List* GetList(std::string_view name) const;

    // The class name and the field names, never their values.
    std::string toString() const override;

  private:
    const Field* Find(std::string_view name) const;
    std::string className_;
    std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace Vantor::Java
