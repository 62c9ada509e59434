#pragma once
// Development and diagnosis helpers: a readable dump of a value graph, the
// name of a scene object as its path in the hierarchy, the caller's name,
// asserts that raise, one shared builder for log messages, a fan-out of the
// engine's threaded log-message event, and one-line forwards to the log.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace Engine {
class Object;
class SceneObject;
class Component;
class Transform;
class SystemObject;
}  // namespace Engine

namespace Tavrix {

class DebugUtils {
  public:
    DebugUtils() = delete;

    // One builder for composing log messages on the main thread: created by
    // the first call, emptied by every later one. Finish with it before
    // anyone else asks for it.
    static std::string& SharedLogBuilder();

    // Raises Engine::Exception with the message when the test fails.
    static void Assert(bool test, std::string_view messageIfFalse);

    // Raises Engine::Exception with the message when the object is null.
    template <class T>
    static void AssertNull(const T& obj, std::string_view messageIfNull) {
        if (IsNull(obj)) throw Engine::Exception(std::string(messageIfNull));
    }
    // Logs the message as a warning when the object is null.
    template <class T>
    static void WarningNull(const T& obj, std::string_view messageIfNull) {
        if (IsNull(obj)) Engine::Debug::LogWarning(messageIfNull);
    }

    // The name of the function that called the function calling this one;
    // empty when the frame cannot be named (inlined, or without symbols).
    static std::string GetCallerName();

    // The value in a compact JSON-like form (see the .cpp for the rules);
    // unknown kinds show their type name, and with stringifyUnknownTypes
    // also their text.
    static std::string Dump(const Engine::Value& obj, bool stringifyUnknownTypes = false);

    // 'root' > 'child' > 'leaf'. A component adds " (component '<name>')".
    // A null object gives "(null)".
    static std::string GetNameInHierarchy(const Engine::Transform* transform);
    static std::string GetNameInHierarchy(const Engine::SceneObject* sceneObject);
    static std::string GetNameInHierarchy(const Engine::Component* component);
    // Any object: a transform, a scene object or another component as
    // above; anything else raises Engine::Exception "Unsupported object type.".
    static std::string GetNameInHierarchy(const Engine::SystemObject* obj);
    static std::string GetNameInHierarchy(std::nullptr_t) { return "(null)"; }

    static std::string GetNameFromTransform(const Engine::Transform* t);

  private:
    template <class T>
    static bool IsNull(const T& obj) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            return obj == nullptr;
        } else if constexpr (std::is_same_v<T, Engine::Value>) {
            return obj.IsNull();
        } else {
            return !static_cast<bool>(obj);
        }
    }
};

// Hands every message of the engine's threaded log-message event to the
// registered callbacks. The engine subscription is made once, by the first
// registration, and kept. Callbacks run on the thread that logged; the list
// they are called from is replaced as a whole by each change, so a message
// reaches either the old or the new set, never a half-changed one.
class ConsoleLogPropagator {
  public:
    ConsoleLogPropagator() = delete;

    // ArgumentNullException (no parameter name) for a null callback. The
    // same callback registered twice is called twice per message.
    static void Register(const Engine::LogMessageHandler& logCallback);
    // Makes sure the engine subscription exists.
    static void Register();
    // Removes the last registration of the callback; nothing when absent.
    static void Unregister(const Engine::LogMessageHandler& logCallback);

    static void HandleLog(const std::string& condition, const std::string& stackTrace,
                          Engine::LogType logType);
};

// One-line forwards to the engine log. The verbose forms do exactly what the
// plain ones do.
class Dev {
  public:
    Dev() = delete;

    static void Log(const Engine::Value& message, const Engine::Object* context = nullptr);
    static void LogError(const Engine::Value& message, const Engine::Object* context = nullptr);
    static void LogWarning(const Engine::Value& message, const Engine::Object* context = nullptr);
    static void LogException(const std::exception& error, const Engine::Object* context = nullptr);

    static void VerboseLog(const Engine::Value& message, const Engine::Object* context = nullptr) {
        Log(message, context);
    }
    static void VerboseLogError(const Engine::Value& message,
                                const Engine::Object* context = nullptr) {
        LogError(message, context);
    }
    static void VerboseLogWarning(const Engine::Value& message,
                                  const Engine::Object* context = nullptr) {
        LogWarning(message, context);
    }
    static void VerboseLogException(const std::exception& error,
                                    const Engine::Object* context = nullptr) {
        LogException(error, context);
    }
};

}  // namespace Tavrix
