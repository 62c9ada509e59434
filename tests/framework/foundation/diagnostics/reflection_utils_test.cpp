/*
 * Checks finding types, calling operations and constructing objects by name, then the stored forms
 * built on that: a type kept as its name and a value kept as text. The sample classes and their
 * registrations come first, because lookups see only what is registered. A stored type resolves in
 * OnAfterDeserialize, which has to run before a stored value can be read as that type. Text
 * conversion follows the current culture, so the tests that depend on it set one for their whole
 * scope. The last tests map running platforms to the framework's own.
 */
#include "framework/foundation/diagnostics/reflection_utils.h"

#include <gtest/gtest.h>

#include "engine/core/culture.h"
#include "tests/support/log_capture.h"

namespace Tavrix {
// The framework's own pool type, as stored references name it.
class Pool : public Engine::SystemObject {
  public:
    Pool() = default;
    explicit Pool(int size) : size(size) {}
    Pool(int size, std::string label) : size(size), label(std::move(label)) {}
    void Clear() { size = 0; }
    void Resize(int to) { size = to; }
    // Raises so that the test can see how an error from inside an operation reaches the caller.
    void Broken() { throw Engine::InvalidOperationException("broken"); }
    // Writes a static that keeps its value after the test, unlike the fields of a pool.
    static void Reset(int to) { resetTo = to; }
    int size = 1;
    std::string label;
    static inline int resetTo = 0;
};
// Adds nothing of its own, so an operation called by name on it has to be found through the base
// class.
class SmartPool : public Pool {};
class IPoolable {
  public:
    virtual ~IPoolable() = default;
};
// Reaches IPoolable by a second base, so searching for the interface's subtypes must follow
// interfaces as well as base classes.
class Bullet : public Engine::SystemObject, public IPoolable {};
// One constructor per parameter kind, each noting which one ran.
class Overloads : public Engine::SystemObject {
  public:
    explicit Overloads(double) : chosen("double") {}
    explicit Overloads(std::int64_t) : chosen("int64") {}
    // Notes the choice without touching the pointer, so a null argument is fine.
    explicit Overloads(Pool*) : chosen("Pool*") {}
    std::string chosen;
};
}  // namespace Tavrix

// The strings are the names that lookups use. Instance and static operations are registered
// separately, and constructors are matched by the parameter types listed here.
ENGINE_REGISTER_TYPE(Tavrix::Pool, Engine::SystemObject)
    .Operation("Clear", &Tavrix::Pool::Clear)
    .Operation("Resize", &Tavrix::Pool::Resize)
    .Operation("Broken", &Tavrix::Pool::Broken)
    .StaticOperation("Reset", &Tavrix::Pool::Reset)
    .Constructor<>()
    .Constructor<int>()
    .Constructor<int, std::string>();
// Naming Pool as the base is what makes this a subtype and gives access to the inherited
// operations. It is registered after Pool, the order in which the subtype test expects them.
ENGINE_REGISTER_TYPE(Tavrix::SmartPool, Tavrix::Pool);
ENGINE_REGISTER_INTERFACE(Tavrix::IPoolable);
ENGINE_REGISTER_TYPE(Tavrix::Bullet, Engine::SystemObject, Tavrix::IPoolable);
ENGINE_REGISTER_TYPE(Tavrix::Overloads, Engine::SystemObject)
    .Constructor<double>()
    .Constructor<std::int64_t>()
    .Constructor<Tavrix::Pool*>();

namespace {

using namespace Tavrix;
using Engine::TypeOf;

TEST(ReflectionUtils, FindTypeAnswersRegisteredNamesOnly) {
    // Names use a dot where C++ has "::". The result is the same object that TypeOf returns, so
    // types can be compared by address.
    EXPECT_EQ(ReflectionUtils::FindType("Tavrix.Pool"), &TypeOf<Pool>());
    EXPECT_EQ(ReflectionUtils::FindType("Tavrix.EventDispatcher"), nullptr);  // not in this library
    EXPECT_EQ(ReflectionUtils::FindType("Tavrix.NoSuchType"), nullptr);
    EXPECT_EQ(ReflectionUtils::FindType("tavrix.pool"), nullptr);
}

TEST(ReflectionUtils, TypesRegisteredAfterFirstUseAreFoundOnlyWithoutTheCache) {
    ReflectionUtils::FindType("Tavrix.Pool");  // first use fixes the cached set
    struct LateType : Engine::SystemObject {};
    // Static, so the registration is not destroyed when the test returns. LateType derives from
    // neither Pool nor IPoolable, so it does not change the subtype lists checked elsewhere.
    static const Engine::TypeRegistration<LateType> late([] {
        Engine::TypeOptions o;
        o.fullName = "Tavrix.LateType";
        return o;
    }());
    EXPECT_EQ(ReflectionUtils::FindType("Tavrix.LateType"), nullptr);
    EXPECT_EQ(ReflectionUtils::FindTypeNotCached("Tavrix.LateType"), &TypeOf<LateType>());
}

TEST(ReflectionUtils, SubTypesYieldTheBaseAndItsDescendantsInOrder) {
    // Begin and end come from two separate calls, so iterators over the same base type must
    // compare as positions in one sequence.
    std::vector<const Engine::Type*> pools(ReflectionUtils::SubTypes(TypeOf<Pool>()).begin(),
                                           ReflectionUtils::SubTypes(TypeOf<Pool>()).end());
    EXPECT_EQ(pools, (std::vector<const Engine::Type*>{&TypeOf<Pool>(), &TypeOf<SmartPool>()}));
    auto poolables = ReflectionUtils::SubTypes(TypeOf<IPoolable>());
    std::vector<const Engine::Type*> found;
    for (const Engine::Type* t : poolables) found.push_back(t);
    EXPECT_EQ(found, (std::vector<const Engine::Type*>{&TypeOf<IPoolable>(), &TypeOf<Bullet>()}));
    // Each walk starts again from the first registration.
    std::size_t again = 0;
    // Walks the same range object a second time; a range used up by the first loop would count 0.
    for ([[maybe_unused]] const Engine::Type* t : poolables) ++again;
    EXPECT_EQ(again, 2u);
}

TEST(ReflectionUtils, CallMethodAndInvokeByName) {
    SmartPool pool;
    pool.size = 5;
    ReflectionUtils::CallMethod(&pool, "Clear", {});  // declared by the base class
    EXPECT_EQ(pool.size, 0);
    // Invoke and CallMethod both reach the operation but differ when the name is missing: Invoke
    // does nothing, CallMethod raises NullReferenceException.
    ReflectionExtensions::Invoke(&pool, "Resize", {Engine::Value(9)});
    EXPECT_EQ(pool.size, 9);
    ReflectionExtensions::Invoke(&pool, "Missing", {});  // nothing
    EXPECT_THROW(ReflectionUtils::CallMethod(&pool, "Missing", {}), Engine::NullReferenceException);
    // The operation's own InvalidOperationException does not come out directly but as a
    // TargetInvocationException.
    EXPECT_THROW(ReflectionUtils::CallMethod(&pool, "Broken", {}),
                 Engine::TargetInvocationException);
    ReflectionExtensions::InvokeStatic(TypeOf<Pool>(), "Reset", {Engine::Value(4)});
    EXPECT_EQ(Pool::resetTo, 4);
    ReflectionExtensions::InvokeStatic(TypeOf<Pool>(), "Clear",
                                       {});  // an instance operation is no static one
}

TEST(ReflectionUtils, ConstructPicksTheMatchingConstructor) {
    // The first list gives the parameter types that select the constructor, the second the
    // arguments passed to it.
    auto one = ReflectionUtils::Construct<Pool>({&TypeOf<int>()}, {Engine::Value(3)});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->size, 3);
    auto two = ReflectionUtils::Construct<Pool>({&TypeOf<int>(), &TypeOf<std::string>()},
                                                {Engine::Value(2), Engine::Value("p")});
    EXPECT_EQ(two->label, "p");
    // No exact match: the closest constructor the given types widen to.
    auto widened = ReflectionUtils::Construct<Pool>({&TypeOf<std::int16_t>()},
                                                    {Engine::Value(std::int16_t{7})});
    EXPECT_EQ(widened->size, 7);
    // No constructor takes three parameters, so the lookup fails whatever the values are; the
    // empty list plays no part.
    EXPECT_THROW(
        ReflectionUtils::Construct<Pool>({&TypeOf<int>(), &TypeOf<int>(), &TypeOf<int>()}, {}),
        Engine::NullReferenceException);
    // A narrowing is no match.
    EXPECT_THROW(ReflectionUtils::Construct<Pool>({&TypeOf<std::int64_t>()},
                                                  {Engine::Value(std::int64_t{7})}),
                 Engine::NullReferenceException);
}

TEST(ReflectionUtils, ConstructPrefersTheMostSpecificAcceptingConstructor) {
    struct Case {
        std::vector<const Engine::Type*> given;
        Engine::ValueList values;
        const char* chosen;
    } cases[] = {
        {{&TypeOf<std::int32_t>()}, {Engine::Value(1)}, "int64"},  // int64 before double
        {{&TypeOf<float>()}, {Engine::Value(1.5f)}, "double"},
        {{&TypeOf<std::uint8_t>()}, {Engine::Value(std::uint8_t{2})}, "int64"},
        {{&TypeOf<Pool*>()}, {Engine::Value()}, "Pool*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        auto made = ReflectionUtils::Construct<Overloads>(c.given, c.values);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->chosen, c.chosen);
    }
    // Text widens to none of the three parameter types.
    EXPECT_THROW(ReflectionUtils::Construct<Overloads>({&TypeOf<std::string>()}, {"x"}),
                 Engine::NullReferenceException);
}

TEST(SystemType, LegacyNamespaceLoadsAsTheCurrentOne) {
    SystemType stored("Quarlo.Pool", "Pool");
    EXPECT_EQ(stored.type, nullptr);  // not resolved by construction
    // Rewrites the old namespace in FullName first and looks the type up afterwards; the old name
    // is not registered here and would find nothing.
    stored.OnAfterDeserialize();
    EXPECT_EQ(stored.FullName, "Tavrix.Pool");
    EXPECT_EQ(stored.type, &TypeOf<Pool>());

    // A blank name leaves the type null without raising an error.
    SystemType blank(" ", "");
    blank.OnAfterDeserialize();
    EXPECT_EQ(blank.type, nullptr);
    // Both occurrences of the old name are replaced, also the one at the end. The name is
    // rewritten even though no such type exists.
    SystemType unknown("Quarlo.Nothing.Quarlo", "");
    unknown.OnAfterDeserialize();
    EXPECT_EQ(unknown.FullName, "Tavrix.Nothing.Tavrix");
    EXPECT_EQ(unknown.type, nullptr);
    SystemType saving("Quarlo.Pool", "Pool");
    // Saving rewrites the name too, so data written again carries the current namespace.
    saving.OnBeforeSerialize();
    EXPECT_EQ(saving.FullName, "Tavrix.Pool");
}

TEST(SerializableValue, TextConvertsToTheStoredTypeOrItsDefault) {
    // Follows the steps of loading: name the type, resolve it, then read the text as that type.
    auto of = [](const char* typeName, std::string text) {
        SerializableValue v;
        v.type = SystemType(typeName, "");
        v.type.OnAfterDeserialize();
        v.value = std::move(text);
        return v.Get();
    };
    EXPECT_EQ(of("System.Int32", "12"), Engine::Value(12));
    // Text that does not parse gives the type's default instead of an error.
    EXPECT_EQ(of("System.Int32", "12x"), Engine::Value(0));
    EXPECT_EQ(of("System.Single", "1.5"), Engine::Value(1.5f));
    EXPECT_EQ(of("System.String", "12x"), Engine::Value("12x"));
    EXPECT_EQ(of("System.Boolean", "True"), Engine::Value(true));
    // Enum names are not parsed: Android has the number 1, but the answer is the default 0, held
    // as a 64-bit integer.
    EXPECT_EQ(of("Tavrix.GeneralPlatform", "Android"), Engine::Value(std::int64_t{0}));
    // For a class the default is null.
    EXPECT_TRUE(of("Tavrix.Pool", "x").IsNull());

    SerializableValue v;
    // Set works although no type was given; it writes the text "42".
    v.Set(42);
    EXPECT_EQ(v.value, "42");
    // Null is refused with an error and not stored as empty text.
    EXPECT_THROW(v.Set(Engine::Value()), Engine::NullReferenceException);
}

// What Set wrote in the current culture, Get reads back in it.
TEST(SerializableValue, NumbersReadBackInTheCultureTheyWereWrittenIn) {
    // Covers both Set and Get, which must agree on the decimal sign: 2.5 is stored as "2,5".
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    struct Case {
        const char* typeName;
        Engine::Value stored;
    } cases[] = {
        {"System.Double", Engine::Value(2.5)},
        {"System.Single", Engine::Value(-0.25f)},
        {"System.Int64", Engine::Value(std::int64_t{-1234567})},
        {"System.UInt16", Engine::Value(std::uint16_t{65535})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        SerializableValue v;
        v.type = SystemType(c.typeName, "");
        v.type.OnAfterDeserialize();
        v.Set(c.stored);
        // Exact comparison works because 2.5 and -0.25 have exact binary forms. On failure the
        // stored text is printed.
        EXPECT_EQ(v.Get(), c.stored) << v.value;
    }
    SerializableValue written;
    written.Set(2.5);
    EXPECT_EQ(written.value, "2,5");

    // Booleans: blanks around the word are fine, blanks inside it are not.
    SerializableValue flag;
    flag.type = SystemType("System.Boolean", "");
    flag.type.OnAfterDeserialize();
    // Only blanks at the ends are dropped. "tr ue " still has one inside, so it does not parse and
    // gives the default, false.
    for (auto [text, expected] : {std::pair{" true ", true}, std::pair{"t rue", false},
                                  std::pair{"FALSE", false}, std::pair{"tr ue ", false}}) {
        flag.value = text;
        EXPECT_EQ(flag.Get(), Engine::Value(expected)) << text;
    }
}

TEST(GeneralPlatform, RunningPlatformsMapToTheFrameworksPlatforms) {
    using R = RunningPlatform;
    // Editors are not treated alike: MacEditor counts as Standalone, while LinuxEditor is Unknown.
    const std::pair<R, GeneralPlatform> table[] = {
        {R::MacEditor, GeneralPlatform::Standalone},
        {R::LinuxPlayer, GeneralPlatform::Standalone},
        {R::WindowsStoreArm, GeneralPlatform::Standalone},
        {R::IPhonePlayer, GeneralPlatform::iOS},
        {R::AppleTvPlayer, GeneralPlatform::iOS},
        {R::AndroidPlayer, GeneralPlatform::Android},
        {R::WebGLPlayer, GeneralPlatform::WebGL},
        {R::PlayStation4, GeneralPlatform::Playstation},
        {R::XboxOne, GeneralPlatform::Xbox},
        {R::LinuxEditor, GeneralPlatform::Unknown},
        {R::Other, GeneralPlatform::Unknown},
    };
    for (auto [running, expected] : table)
        EXPECT_EQ(GeneralPlatform_VirtualMethods::Map(running), expected)
            << static_cast<int>(running);
    // Checks the number itself, because the table above compares names and would not notice a
    // renumbering.
    EXPECT_EQ(static_cast<int>(GeneralPlatform_VirtualMethods::Map(R::AndroidPlayer)), 1);
    // Depends on the machine running the tests: it holds where the running platform maps to
    // Standalone.
    EXPECT_EQ(GeneralPlatformUtils::GetActivePlatform(), GeneralPlatform::Standalone);
    EXPECT_EQ(Engine::Enum::ToString(GeneralPlatform::Other), "Other");
    // Parse accepts a number as text, here the negative value of Any.
    EXPECT_EQ(Engine::Enum::Parse<GeneralPlatform>("-1"), GeneralPlatform::Any);
}

TEST(GeneralPlatform, EditorPathWithoutAnEditorClassLogsAndAnswersTheRuntimeMapping) {
    // Created before virtualMethods is called, so errors logged by that call or the next are both
    // captured.
    TestSupport::LogCapture log;
    auto methods = GeneralPlatformUtils::virtualMethods();
    EXPECT_EQ(methods->GetActivePlatform_Editor(), GeneralPlatform::Standalone);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "No Tavrix.GeneralPlatform_VirtualMethodsForEditor class found."));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Wrong call of GetActivePlatform_Editor"));
    // The failed search for an editor class must not replace the object in use, so the same one is
    // returned again.
    EXPECT_EQ(GeneralPlatformUtils::virtualMethods(), methods);  // unchanged
}

}  // namespace
