/*
 * Turns runtime state into text for logs and passes engine log messages on to registered
 * callbacks. Dump recurses through DumpHelper, which appends to a single output string, while the
 * GetNameInHierarchy overloads narrow their argument to a transform and leave the path to
 * GetNameFromTransform. ConsoleLogPropagator keeps its state in one process-wide Propagator:
 * Register and Unregister copy the callback list, change the copy and publish it, and HandleLog
 * walks the list that was current when its message arrived.
 */
#include "framework/foundation/diagnostics/debug_utils.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix {

// ---------------------------------------------------------------- DebugUtils

std::string& DebugUtils::SharedLogBuilder() {
    // All callers get a reference to this same string, so text still held through an earlier
    // reference disappears at the next call.
    static std::string builder;
    static bool created = false;
    if (created) builder.clear();
    created = true;
    return builder;
}

void DebugUtils::Assert(bool test, std::string_view messageIfFalse) {
    if (!test) throw Engine::Exception(std::string(messageIfFalse));
}

std::string DebugUtils::GetCallerName() {
    // This function's frame, then the one asking, then the one we name.
    // Sanitizer runtimes put their own frames in front of ours, so this
    // frame is found by its symbol rather than assumed to be the first.
    void* frames[8];
    const int n = backtrace(frames, 8);
    const auto self = reinterpret_cast<void*>(&DebugUtils::GetCallerName);
    int own = 0;
    for (int i = 0; i < n; ++i) {
        Dl_info at{};
        if (dladdr(frames[i], &at) && at.dli_saddr == self) {
            own = i;
            break;
        }
    }
    // Frames own, own + 1 and own + 2 must all exist: with own = 0 at least three frames are
    // needed, with own = 2 at least five.
    if (n < own + 3) return {};
    Dl_info info{};
    if (!dladdr(frames[own + 2], &info) || !info.dli_sname) return {};
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // raw symbol name goes through the same trimming below.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.dli_sname;
    // "std::string Ns::Class::Method[abi:cxx11]<int>(int)" -> "Method"
    if (auto paren = name.find('('); paren != std::string::npos) name.erase(paren);
    // ABI tags must go before the template step, which only looks at a '>' in last position. The
    // example above is by now "std::string Ns::Class::Method<int>".
    for (auto tag = name.find("[abi:"); tag != std::string::npos; tag = name.find("[abi:")) {
        const auto close = name.find(']', tag);
        name.erase(tag, close == std::string::npos ? std::string::npos : close - tag + 1);
    }
    if (!name.empty() && name.back() == '>') {
        int depth = 0;
        std::size_t i = name.size();
        // Scans backwards for the '<' that matches the last '>', so nested arguments go in one
        // cut: "Get<Map<int> >" reaches depth 2 and returns to 0 at index 3, leaving "Get". If
        // there is no match, i wraps to npos and nothing is erased.
        while (i-- > 0) {
            if (name[i] == '>')
                ++depth;
            else if (name[i] == '<' && --depth == 0)
                break;
        }
        if (i != std::string::npos) name.erase(i);
    }
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    // Matters for names without a scope, where no "::" cut removed the return type: "void Run"
    // becomes "Run".
    if (auto space = name.rfind(' '); space != std::string::npos) name.erase(0, space + 1);
    return name;
}

namespace {

// Puts a backslash before each double quote and copies every other character unchanged, so a"b
// comes out as a\"b.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '"')
            out += "\\\"";
        else
            out.push_back(c);
    }
}

std::string KindTypeName(const Engine::Value& v) {
    using K = Engine::Value::Kind;
    switch (v.kind()) {
        case K::Int8:
            return Engine::FullTypeName(typeid(std::int8_t));
        case K::UInt8:
            return Engine::FullTypeName(typeid(std::uint8_t));
        case K::Object: {
            // typeid on a dereferenced polymorphic object gives its runtime class, so the dump
            // names the concrete type and not ValueObject.
            const Engine::ValueObject& o = *v.ObjectPtr();
            return Engine::FullTypeName(typeid(o));
        }
        default:
            return Engine::Value::KindName(v.kind());
    }
}

// Appends the text of v to out and calls itself for nested values, passing the flag down. Cases
// that return have written the complete value; those that break go on to the type-name form at the
// end.
void DumpHelper(std::string& out, const Engine::Value& v, bool stringifyUnknownTypes) {
    using K = Engine::Value::Kind;
    switch (v.kind()) {
        case K::Null:
            out += "null";
            return;
        case K::Map: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : v.AsMap()) {
                if (!first) out.push_back(',');
                first = false;
                // Keys follow the same rules as values, so an Int32 key stays unquoted: {1:"a"}.
                DumpHelper(out, key, stringifyUnknownTypes);
                out.push_back(':');
                DumpHelper(out, value, stringifyUnknownTypes);
            }
            out.push_back('}');
            return;
        }
        case K::List: {
            out.push_back('[');
            bool first = true;
            for (const auto& element : v.AsList()) {
                if (!first) out.push_back(',');
                first = false;
                DumpHelper(out, element, stringifyUnknownTypes);
            }
            out.push_back(']');
            return;
        }
        case K::String:
            out.push_back('"');
            AppendEscaped(out, v.AsString());
            out.push_back('"');
            return;
        case K::Bool:
            out += v.AsBool() ? "true" : "false";
            return;
        case K::Float:
        case K::Double:
            // A float is widened first, so both kinds share the text form of a double.
            out += Engine::Value(v.NumberAsDouble()).ToString();
            return;
        case K::Int16:
        case K::Int32:
        case K::Int64:
            out += std::to_string(v.IntegerAsInt64());
            return;
        case K::UInt16:
        case K::UInt32:
        case K::UInt64:
            // Unsigned kinds have their own branch because a UInt64 above 9223372036854775807 does
            // not fit the signed type used above.
            out += std::to_string(v.IntegerAsUInt64());
            return;
        case K::Char:
            out.push_back('\'');
            out += Engine::Value(v).ToString();
            out.push_back('\'');
            return;
        case K::Object:
            // A list object with indexed access dumps like a list.
            if (auto* list = dynamic_cast<const Collections::IUntypedList*>(v.ObjectPtr().get())) {
                out.push_back('[');
                const int count = list->Count();
                for (int i = 0; i < count; ++i) {
                    if (i) out.push_back(',');
                    DumpHelper(out, list->ValueAt(i), stringifyUnknownTypes);
                }
                out.push_back(']');
                return;
            }
            break;
        default:
            break;
    }
    // Int8, UInt8, objects that are not lists and kinds without a case end here, as (type) or,
    // with the flag set, (type)="text".
    out.push_back('(');
    out += KindTypeName(v);
    out.push_back(')');
    if (stringifyUnknownTypes) {
        out += "=\"";
        AppendEscaped(out, v.ToString());
        out.push_back('"');
    }
}

}  // namespace

std::string DebugUtils::Dump(const Engine::Value& obj, bool stringifyUnknownTypes) {
    std::string out;
    DumpHelper(out, obj, stringifyUnknownTypes);
    return out;
}

// Climbs from t to the root, putting each parent in front of the text so far: 'leaf' first, then
// 'root' > 'leaf'. t is read without a null test, so callers check it beforehand.
std::string DebugUtils::GetNameFromTransform(const Engine::Transform* t) {
    std::string suffix;
    for (;;) {
        std::string part = "'" + t->name() + "'" + suffix;
        if (!t->parent()) return part;
        suffix = " > " + part;
        t = t->parent();
    }
}

std::string DebugUtils::GetNameInHierarchy(const Engine::Transform* transform) {
    if (!transform) return "(null)";
    return GetNameFromTransform(transform);
}

std::string DebugUtils::GetNameInHierarchy(const Engine::SceneObject* sceneObject) {
    if (!sceneObject) return "(null)";
    return GetNameFromTransform(sceneObject->transform());
}

std::string DebugUtils::GetNameInHierarchy(const Engine::Component* component) {
    if (!component) return "(null)";
    // A transform passed as a component gets the plain path, without the component suffix.
    if (auto* t = dynamic_cast<const Engine::Transform*>(component)) return GetNameFromTransform(t);
    return GetNameFromTransform(component->transform()) + " (component '" + component->name() +
           "')";
}

std::string DebugUtils::GetNameInHierarchy(const Engine::SystemObject* obj) {
    if (!obj) return "(null)";
    // Each cast yields a typed pointer, which selects the matching overload; passing obj itself
    // would call this function again.
    if (auto* t = dynamic_cast<const Engine::Transform*>(obj)) return GetNameInHierarchy(t);
    if (auto* o = dynamic_cast<const Engine::SceneObject*>(obj)) return GetNameInHierarchy(o);
    if (auto* c = dynamic_cast<const Engine::Component*>(obj)) return GetNameInHierarchy(c);
    throw Engine::Exception("Unsupported object type.");
}

// ---------------------------------------------------------------- ConsoleLogPropagator

namespace {

using CallbackVector = std::vector<Engine::LogMessageHandler>;

struct Propagator {
    // Writers take the lock and publish a new list; readers on the logging
    // threads load the current list without waiting.
    std::mutex writeMutex;
    // The published list; readers copy the pointer under listMutex and walk
    // their copy unlocked. (libstdc++'s atomic shared_ptr hides its lock from
    // ThreadSanitizer, so a plain mutex keeps the checked builds quiet.)
    std::shared_ptr<const CallbackVector> callbacks = std::make_shared<const CallbackVector>();
    std::mutex listMutex;

    // The lock covers only the pointer copy. The returned pointer keeps its list alive even after
    // Store has published another.
    std::shared_ptr<const CallbackVector> Load() {
        std::lock_guard lock(listMutex);
        return callbacks;
    }
    void Store(std::shared_ptr<const CallbackVector> next) {
        std::lock_guard lock(listMutex);
        callbacks = std::move(next);
    }
    // Guarded by writeMutex, and never set back to false, so the engine subscription is added
    // once.
    bool registered = false;
};

// Kept for the life of the process: the engine may still deliver messages
// while other statics are torn down at exit.
Propagator& Shared() {
    static Propagator* p = std::make_unique<Propagator>().release();
    return *p;
}

}  // namespace

void ConsoleLogPropagator::Register(const Engine::LogMessageHandler& logCallback) {
    if (!logCallback) throw Engine::ArgumentNullException();
    Propagator& p = Shared();
    {
        // Held across load, copy and store. Without it two threads could copy the same list, and
        // the later store would drop the other's callback.
        std::lock_guard lock(p.writeMutex);
        auto next = std::make_shared<CallbackVector>(*p.Load());
        next->push_back(logCallback);
        p.Store(std::move(next));
    }
    // Has to come after the block above, since Register() locks writeMutex again and a std::mutex
    // must not be locked twice by one thread. The callback is already in the list when the first
    // subscription is made.
    Register();
}

void ConsoleLogPropagator::Register() {
    Propagator& p = Shared();
    std::lock_guard lock(p.writeMutex);
    if (p.registered) return;
    p.registered = true;
    Engine::Debug::AddLogMessageReceivedThreaded(
        Engine::LogMessageHandler(&ConsoleLogPropagator::HandleLog));
}

void ConsoleLogPropagator::Unregister(const Engine::LogMessageHandler& logCallback) {
    Propagator& p = Shared();
    std::lock_guard lock(p.writeMutex);
    std::shared_ptr<const CallbackVector> current = p.Load();
    // Counts down so that the latest duplicate goes first: removing A from [A, B, A] leaves [A,
    // B]. An empty list skips the loop.
    for (std::size_t i = current->size(); i-- > 0;) {
        if ((*current)[i] == logCallback) {
            auto next = std::make_shared<CallbackVector>(*current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            p.Store(std::move(next));
            return;
        }
    }
}

void ConsoleLogPropagator::HandleLog(const std::string& condition, const std::string& stackTrace,
                                     Engine::LogType logType) {
    // No lock is held while callbacks run, so a callback may itself register or unregister. One
    // removed during delivery can still be called from this snapshot, so whatever it uses must
    // outlive deliveries in progress.
    std::shared_ptr<const CallbackVector> snapshot = Shared().Load();
    for (const auto& callback : *snapshot) callback(condition, stackTrace, logType);
}

// ---------------------------------------------------------------- Dev

void Dev::Log(const Engine::Value& message, const Engine::Object* context) {
    Engine::Debug::Log(message.ToString(), context);
}
void Dev::LogError(const Engine::Value& message, const Engine::Object* context) {
    Engine::Debug::LogError(message.ToString(), context);
}
void Dev::LogWarning(const Engine::Value& message, const Engine::Object* context) {
    Engine::Debug::LogWarning(message.ToString(), context);
}
void Dev::LogException(const std::exception& error, const Engine::Object* context) {
    Engine::Debug::LogException(error, context);
}

}  // namespace Tavrix
