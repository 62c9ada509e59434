/*
 * Registers a small family of classes, interfaces and enumerations, then checks what can be
 * learned and done through their type records. The registration macros run at namespace scope,
 * before the tests, and fill one shared registry; the tests look types up there by name or reach
 * them with TypeOf. From a record they test casts, parse and format enumerations, call operations
 * by name and construct objects. Registration order matters, because a type's index follows from
 * its place among the macros.
 */
#include "engine/core/type_registry.h"

#include <gtest/gtest.h>

#include <set>

namespace RegistryTest {

// Neither interface derives from SystemObject, so reaching one from a root pointer takes a cast
// across the object.
class IShape {
  public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};
class INamed {
  public:
    virtual ~INamed() = default;
};
// IShape is the second base, which usually puts it at another address than the SystemObject part.
// The methods cover the kinds of call tested later: no arguments, converted arguments, a returned
// value and a thrown exception.
class Shape : public Engine::SystemObject, public IShape {
  public:
    int Corners() const override { return 0; }
    void Grow() { ++size; }
    void GrowBy(int by, double factor) { size += static_cast<int>(by * factor); }
    std::string Describe(const std::string& prefix) const { return prefix + std::to_string(size); }
    void Fail() { throw Engine::InvalidOperationException("boom"); }
    int size = 0;
};
// The two overloads of Twice exist to make a lookup by name ambiguous, and the two constructors to
// give the record a list to choose from.
class Square : public Shape, public INamed {
  public:
    Square() = default;
    Square(int side, std::string label) : side(side), label(std::move(label)) {}
    int Corners() const override { return 4; }
    void Twice(int) {}
    void Twice(int, int) {}
    int side = 0;
    std::string label;
};
// Never registered: reachable by code, never by a name from data.
class Hidden : public Shape {};

// Outer itself is not registered, yet its name still appears in the full names of the classes
// inside it.
class Outer {
  public:
    class Inner : public Engine::SystemObject {
      public:
        class Deepest : public Engine::SystemObject {};
    };
};

// The gap between On = 1 and Auto = 7 leaves values such as 2 and 3 without a name.
enum class Mode { Off, On, Auto = 7 };
// ReadWrite is Read | Write = 3, so formatting has to choose between one combined name and two
// single ones. The byte underneath sets the range that parsing accepts.
enum class Access : std::uint8_t { None = 0, Read = 1, Write = 2, ReadWrite = 3, Execute = 4 };
enum class Wide : std::int64_t { Min = INT64_MIN, Max = INT64_MAX };

// A free function taking the object first; registered with Operation, it is called like a member
// with one argument.
void Poke(Square& s, int by) {
    s.side += by;
}
int Twice(int x) {
    return 2 * x;
}

}  // namespace RegistryTest

ENGINE_REGISTER_INTERFACE(RegistryTest::IShape);
ENGINE_REGISTER_INTERFACE(RegistryTest::INamed);
// The arguments after the type are its base and its interfaces. Keep Square's registration
// directly after this one: the order test expects its index to be one higher.
ENGINE_REGISTER_TYPE(RegistryTest::Shape, Engine::SystemObject, RegistryTest::IShape)
    .Operation("Grow", &RegistryTest::Shape::Grow)
    .Operation("GrowBy", &RegistryTest::Shape::GrowBy)
    .Operation("Describe", &RegistryTest::Shape::Describe)
    .Operation("Fail", &RegistryTest::Shape::Fail);
// The casts pick one overload each, as the bare name Twice would not tell the compiler which is
// meant. IShape is not listed here; Square gets it through Shape.
ENGINE_REGISTER_TYPE(RegistryTest::Square, RegistryTest::Shape, RegistryTest::INamed)
    .Operation("Twice",
               static_cast<void (RegistryTest::Square::*)(int)>(&RegistryTest::Square::Twice))
    .Operation("Twice",
               static_cast<void (RegistryTest::Square::*)(int, int)>(&RegistryTest::Square::Twice))
    .Operation("Poke", &RegistryTest::Poke)
    .StaticOperation("Double", &RegistryTest::Twice)
    .Constructor<>()
    .Constructor<int, std::string>();
ENGINE_REGISTER_NESTED_TYPE(RegistryTest::Outer::Inner, Engine::SystemObject);
// Two levels of nesting turn the last two separators into plus signs: Outer+Inner+Deepest.
ENGINE_REGISTER_TYPE_WITH(::Engine::TypeOptions::Nested(2), RegistryTest::Outer::Inner::Deepest);
ENGINE_REGISTER_ENUM(RegistryTest::Mode, Off, On, Auto);
// Registering as flags is what allows comma-separated lists in parsing and formatting.
ENGINE_REGISTER_FLAGS(RegistryTest::Access, None, Read, Write, ReadWrite, Execute);
ENGINE_REGISTER_ENUM(RegistryTest::Wide, Min, Max);

namespace {

using Engine::TypeOf;
using namespace RegistryTest;

TEST(TypeRegistry, NestedClassesUsePlusAndShortNamesAreTheLastPart) {
    EXPECT_EQ(TypeOf<Outer::Inner>().FullName(), "RegistryTest.Outer+Inner");
    EXPECT_EQ(Engine::TypeName<Outer::Inner>(), "RegistryTest.Outer+Inner");
    EXPECT_EQ(TypeOf<Outer::Inner>().Name(), "Inner");
    EXPECT_EQ(TypeOf<Outer::Inner::Deepest>().FullName(), "RegistryTest.Outer+Inner+Deepest");
    EXPECT_EQ(TypeOf<Square>().FullName(), "RegistryTest.Square");
    EXPECT_EQ(TypeOf<const Square>().FullName(), "RegistryTest.Square");
    // Const is dropped, so both spellings give the very same record and comparing addresses is
    // enough.
    EXPECT_EQ(&TypeOf<const Square>(), &TypeOf<Square>());
    EXPECT_EQ(TypeOf<int>().FullName(), "System.Int32");
    EXPECT_EQ(TypeOf<Engine::SystemObject>().FullName(), "System.Object");
}

TEST(TypeRegistry, AssignabilityCoversBaseClassesAndInterfaces) {
    const auto& square = TypeOf<Square>();
    EXPECT_TRUE(square.IsAssignableTo(square));
    EXPECT_TRUE(square.IsAssignableTo(TypeOf<Shape>()));
    EXPECT_TRUE(square.IsAssignableTo(TypeOf<IShape>()));  // through the base class
    EXPECT_TRUE(square.IsAssignableTo(TypeOf<INamed>()));
    EXPECT_TRUE(square.IsAssignableTo(TypeOf<Engine::SystemObject>()));
    EXPECT_FALSE(TypeOf<Shape>().IsAssignableTo(square));
    EXPECT_FALSE(TypeOf<Shape>().IsAssignableTo(TypeOf<INamed>()));
    EXPECT_TRUE(TypeOf<IShape>().IsAssignableFrom(square));
    EXPECT_TRUE(square.IsSubclassOf(TypeOf<Shape>()));
    // Unlike IsAssignableTo, IsSubclassOf is strict: a type is not its own subclass.
    EXPECT_FALSE(square.IsSubclassOf(square));

    EXPECT_EQ(square.BaseType(), &TypeOf<Shape>());
    EXPECT_EQ(TypeOf<Shape>().BaseType(), &TypeOf<Engine::SystemObject>());
    EXPECT_EQ(TypeOf<IShape>().BaseType(), nullptr);
    EXPECT_TRUE(TypeOf<IShape>().IsInterface());
    auto interfaces = square.Interfaces();
    // Compared as sets, so the order of the interfaces is left open.
    EXPECT_EQ(std::set<const Engine::Type*>(interfaces.begin(), interfaces.end()),
              (std::set<const Engine::Type*>{&TypeOf<IShape>(), &TypeOf<INamed>()}));
}

TEST(TypeRegistry, ObjectsAreTestedByTheirRuntimeClass) {
    Square square;
    Hidden hidden;
    const Engine::SystemObject* asRoot = &square;
    EXPECT_EQ(TypeOf(*asRoot).FullName(), "RegistryTest.Square");
    EXPECT_EQ(TypeOf<IShape>().Cast(asRoot),
              static_cast<IShape*>(&square));  // adjusted to the subobject
    EXPECT_TRUE(TypeOf<INamed>().IsInstance(asRoot));
    EXPECT_TRUE(TypeOf<Shape>().IsInstance(&hidden));  // no registration needed for objects
    EXPECT_FALSE(TypeOf<INamed>().IsInstance(&hidden));
    EXPECT_FALSE(TypeOf<Square>().IsInstance(nullptr));
    // A record first met through an object (no TypeOf<T> anywhere) still knows its own objects.
    struct OnlyAtRunTime : Engine::SystemObject {};
    OnlyAtRunTime runtime;
    const Engine::Type& seen = TypeOf(static_cast<const Engine::SystemObject&>(runtime));
    EXPECT_EQ(seen.Cast(&runtime), static_cast<void*>(&runtime));
    // Square is a SystemObject too, but not an OnlyAtRunTime, so the cast gives null.
    EXPECT_EQ(seen.Cast(&square), nullptr);
    EXPECT_EQ(square.ToString(), "RegistryTest.Square");
}

TEST(TypeRegistry, NamesFromDataFindOnlyRegisteredTypes) {
    auto& registry = Engine::TypeRegistry::Instance();
    EXPECT_EQ(registry.Find("RegistryTest.Square"), &TypeOf<Square>());
    EXPECT_EQ(registry.Find("RegistryTest.Outer+Inner"), &TypeOf<Outer::Inner>());
    EXPECT_EQ(registry.Find("System.Int32"), &TypeOf<int>());
    // Hidden has a record and a name once code asked for it, but no registration.
    EXPECT_EQ(TypeOf<Hidden>().FullName(), "RegistryTest.Hidden");
    EXPECT_FALSE(TypeOf<Hidden>().IsRegistered());
    // Lookup wants the exact spelling: a dot in place of the plus, lower case or C++ colons find
    // nothing.
    for (const char* name : {"RegistryTest.Hidden", "RegistryTest.Outer.Inner",
                             "registrytest.square", "RegistryTest::Square", "", "std.string"})
        EXPECT_EQ(registry.Find(name), nullptr) << name;
}

TEST(TypeRegistry, RegistrationOrderIsTheOrderOfTheLines) {
    auto& registry = Engine::TypeRegistry::Instance();
    const int shape = TypeOf<Shape>().RegistrationIndex();
    EXPECT_GE(shape, 0);
    EXPECT_EQ(TypeOf<Square>().RegistrationIndex(), shape + 1);
    EXPECT_EQ(registry.RegisteredAt(static_cast<std::size_t>(shape + 1)), &TypeOf<Square>());
    // Only registered types count, and a limit hides what registered later.
    EXPECT_EQ(registry.Find("RegistryTest.Square", static_cast<std::size_t>(shape + 1)), nullptr);
    EXPECT_EQ(registry.Find("RegistryTest.Square", static_cast<std::size_t>(shape + 2)),
              &TypeOf<Square>());
}

TEST(TypeRegistry, EnumerationsParseNamesNumbersAndFlagLists) {
    using Engine::Enum::TryParse;
    EXPECT_EQ(TryParse<Mode>("Auto"), Mode::Auto);
    EXPECT_EQ(TryParse<Mode>("auto"), std::nullopt);
    EXPECT_EQ(TryParse<Mode>("auto", true), Mode::Auto);
    // Spaces around a name are ignored; case is ignored only when the second argument asks for it.
    EXPECT_EQ(TryParse<Mode>(" On "), Mode::On);
    EXPECT_EQ(TryParse<Mode>("7"), Mode::Auto);
    EXPECT_EQ(TryParse<Mode>("42"), static_cast<Mode>(42));  // numbers need not name a member
    EXPECT_EQ(TryParse<Mode>("-3"), static_cast<Mode>(-3));
    EXPECT_EQ(TryParse<Mode>("12x"), std::nullopt);
    EXPECT_EQ(TryParse<Mode>("Sometimes"), std::nullopt);
    // Listed members are combined bit by bit: Read 1 | Execute 4 = 5. A list may mix names and
    // numbers, but an empty entry spoils it.
    EXPECT_EQ(TryParse<Access>("Read, Execute"), static_cast<Access>(5));
    EXPECT_EQ(TryParse<Access>("read,write", true), Access::ReadWrite);
    EXPECT_EQ(TryParse<Access>("Read, 4"), static_cast<Access>(5));
    EXPECT_EQ(TryParse<Access>("Read,,Write"), std::nullopt);
    EXPECT_EQ(TryParse<Access>("256"), std::nullopt);  // beyond the underlying byte
    EXPECT_EQ(TryParse<Access>("-1"), std::nullopt);
    // The lowest value has a magnitude one above the highest, so parsing must not read it as a
    // positive number first and then negate it. The next line is one past the maximum.
    EXPECT_EQ(TryParse<Wide>("-9223372036854775808"), Wide::Min);
    EXPECT_EQ(TryParse<Wide>("9223372036854775808"), std::nullopt);

    const auto& mode = TypeOf<Mode>();
    // ParseEnum throws where TryParse returns nullopt, and it tells an unknown name from a number
    // that does not fit.
    try {
        mode.ParseEnum("Sometimes");
        FAIL();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "Requested value 'Sometimes' was not found.");
    }
    EXPECT_THROW(mode.ParseEnum("  "), Engine::ArgumentException);
    EXPECT_THROW(TypeOf<Access>().ParseEnum("300"), Engine::OverflowException);
}

TEST(TypeRegistry, EnumerationsFormatAndListTheirMembers) {
    using Engine::Enum::ToString;
    EXPECT_EQ(ToString(Mode::Auto), "Auto");
    EXPECT_EQ(ToString(static_cast<Mode>(3)), "3");
    EXPECT_EQ(ToString(Access::None), "None");
    EXPECT_EQ(ToString(Access::ReadWrite), "ReadWrite");
    // 7 is written with the combined member, 3 | 4, rather than as Read, Write, Execute.
    EXPECT_EQ(ToString(static_cast<Access>(7)), "ReadWrite, Execute");
    EXPECT_EQ(ToString(static_cast<Access>(5)), "Read, Execute");
    // No member has bit 8, so the plain number is written.
    EXPECT_EQ(ToString(static_cast<Access>(8)), "8");
    EXPECT_EQ(Engine::Enum::GetNames<Mode>(), (std::vector<std::string>{"Off", "On", "Auto"}));
    EXPECT_EQ(Engine::Enum::GetValues<Mode>(),
              (std::vector<Mode>{Mode::Off, Mode::On, Mode::Auto}));
    EXPECT_TRUE(TypeOf<Access>().IsFlags());
    EXPECT_FALSE(TypeOf<Mode>().IsFlags());
    EXPECT_TRUE(TypeOf<Mode>().IsEnumDefined(7));
    EXPECT_FALSE(TypeOf<Mode>().IsEnumDefined(2));
}

TEST(TypeRegistry, OperationsByNameIncludeInheritedOnesAndConvertArguments) {
    Square square;
    const Engine::Operation* grow = TypeOf(square).FindOperation("Grow");
    ASSERT_NE(grow, nullptr);  // declared by the base
    grow->call(&square, {});
    EXPECT_EQ(square.size, 1);
    // The integer 3 becomes the int and 2.0 the double: size goes from 1 to 1 + 3 * 2 = 7.
    TypeOf(square).FindOperation("GrowBy")->call(&square, {Engine::Value(3), Engine::Value(2.0)});
    EXPECT_EQ(square.size, 7);
    EXPECT_EQ(
        TypeOf(square).FindOperation("Describe")->call(&square, {Engine::Value("n=")}).AsString(),
        "n=7");
    TypeOf(square).FindOperation("Poke")->call(&square, {Engine::Value(5)});
    EXPECT_EQ(square.side, 5);

    EXPECT_EQ(TypeOf(square).FindOperation("grow"), nullptr);    // exact case
    EXPECT_EQ(TypeOf(square).FindOperation("Double"), nullptr);  // static ones apart
    // The second argument asks for static operations, which need no target object. Double is the
    // registered name of the free function Twice, so 21 gives 42.
    EXPECT_EQ(TypeOf<Square>()
                  .FindOperation("Double", true)
                  ->call(nullptr, {Engine::Value(21)})
                  .IntegerAsInt64(),
              42);
    // FindOperation sees a name and no arguments, so it cannot choose between the two overloads.
    EXPECT_THROW(TypeOf(square).FindOperation("Twice"), Engine::AmbiguousMatchException);
    EXPECT_THROW(grow->call(&square, {Engine::Value(1)}), Engine::TargetParameterCountException);
    EXPECT_THROW(TypeOf(square).FindOperation("GrowBy")->call(
                     &square, {Engine::Value("a"), Engine::Value(1.0)}),
                 Engine::ArgumentException);
    // Called on an object that is not of the declaring class.
    Outer::Inner other;
    // Inner shares the SystemObject root but is not a Shape, so the call must stop before Grow
    // touches a size that is not there.
    EXPECT_THROW(grow->call(&other, {}), Engine::NullReferenceException);
    // The called code's own error comes wrapped, the original inside.
    try {
        TypeOf(square).FindOperation("Fail")->call(&square, {});
        FAIL();
    } catch (const Engine::TargetInvocationException& e) {
        // The inner error is held as an exception pointer; rethrowing it is the way to check its
        // type.
        EXPECT_THROW(std::rethrow_exception(e.inner()), Engine::InvalidOperationException);
    }
}

TEST(TypeRegistry, ConstructorsMakeObjectsFromArguments) {
    // Constructors are listed in the order they were registered: the empty one first, then the one
    // taking an int and a string.
    const auto& ctors = TypeOf<Square>().Constructors();
    ASSERT_EQ(ctors.size(), 2u);
    EXPECT_TRUE(ctors[0].parameters.empty());
    ASSERT_EQ(ctors[1].parameters.size(), 2u);
    EXPECT_EQ(ctors[1].parameters[1], &TypeOf<std::string>());
    auto made = ctors[1].create({Engine::Value(3), Engine::Value("box")});
    // The result comes back as a general object; the dynamic cast proves that a real Square was
    // made.
    auto* square = dynamic_cast<Square*>(made.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->side, 3);
    EXPECT_EQ(square->label, "box");
    EXPECT_THROW(ctors[1].create({}), Engine::TargetParameterCountException);
}

TEST(TypeRegistry, IdentityHashIsStablePerObject) {
    Square a, b;
    EXPECT_EQ(a.GetHashCode(), a.GetHashCode());
    EXPECT_EQ(a.GetHashCode(), Engine::IdentityHash(static_cast<const Engine::SystemObject*>(&a)));
    // Both objects are alive here, so their identities must differ even though their contents are
    // equal.
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    a.side = 99;  // contents do not matter
    EXPECT_EQ(a.GetHashCode(), Engine::IdentityHash(static_cast<const Engine::SystemObject*>(&a)));
}

}  // namespace
