#include "engine/core/activator.h"

#include <gtest/gtest.h>

#include <string>

namespace ActivatorTest {

class IProvider {
  public:
    virtual ~IProvider() = default;
    virtual std::string Describe() const = 0;
};

class SlideProvider : public Engine::SystemObject, public IProvider {
  public:
    SlideProvider() = default;
    SlideProvider(float seconds) : seconds_(seconds) {}
    std::string Describe() const override { return "slide " + std::to_string(int(seconds_)); }

  private:
    float seconds_ = 1;
};

// Registered, but without a constructor: never made by name.
class Unmakeable : public Engine::SystemObject {};
class Plain : public Engine::SystemObject {
  public:
    Plain() = default;
};
class Failing : public Engine::SystemObject {
  public:
    Failing() { throw std::runtime_error("no"); }
};

}  // namespace ActivatorTest

ENGINE_REGISTER_INTERFACE(ActivatorTest::IProvider);
ENGINE_REGISTER_TYPE(ActivatorTest::SlideProvider, Engine::SystemObject, ActivatorTest::IProvider)
    .Constructor<>()
    .Constructor<float>();
ENGINE_REGISTER_TYPE(ActivatorTest::Unmakeable, Engine::SystemObject);
ENGINE_REGISTER_TYPE(ActivatorTest::Plain, Engine::SystemObject).Constructor<>();
ENGINE_REGISTER_TYPE(ActivatorTest::Failing, Engine::SystemObject).Constructor<>();

namespace {

using namespace Engine;
using namespace ActivatorTest;

TEST(ClassesByName, RegisteredClassesAreMadeByTheirFullName) {
    auto made = Activator::CreateInstanceAs<IProvider>("ActivatorTest.SlideProvider");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Describe(), "slide 1");
    auto timed =
        Activator::CreateInstanceAs<IProvider>("ActivatorTest.SlideProvider", {Value(3.0)});
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->Describe(), "slide 3");

    // Names that the code did not register pick nothing.
    for (const char* name : {"ActivatorTest.Missing", "SlideProvider", "std.string", ""})
        EXPECT_FALSE(Activator::CreateInstance(name)) << name;
    // A registered class that is not the wanted kind.
    EXPECT_FALSE(Activator::CreateInstanceAs<IProvider>("ActivatorTest.Plain"));
    EXPECT_TRUE(Activator::CreateInstance("ActivatorTest.Plain"));
}

TEST(ClassesByName, MissingConstructorsAndFailingOnesAreErrors) {
    try {
        Activator::CreateInstance("ActivatorTest.Unmakeable");
        ADD_FAILURE();
    } catch (const MissingMethodException& e) {
        EXPECT_EQ(e.message(), "Constructor on type 'ActivatorTest.Unmakeable' not found.");
    }
    EXPECT_THROW(Activator::CreateInstance("ActivatorTest.SlideProvider", {Value(1), Value(2)}),
                 MissingMethodException);
    EXPECT_THROW(Activator::CreateInstance("ActivatorTest.Failing"), TargetInvocationException);
}

}  // namespace
