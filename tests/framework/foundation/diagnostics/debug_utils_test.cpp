/*
 * Checks the debugging helpers by their exact results: the compact text of a Value, the name of a
 * calling function, assertions and null warnings, the shared string builder and the path of a
 * scene object. The caller samples form real call chains whose frames must survive optimization,
 * because the name is read from the stack. Only the hierarchy tests need a scene, which their
 * fixture provides; the others call the helpers directly.
 */
#include "framework/foundation/diagnostics/debug_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/culture.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

// Named functions with external linkage kept whole (no inlining or cloning), so their frames stay
// on the stack and their names are in the executable's symbol table.
namespace CallerSamples {
// GetCallerName answers with the function that called this one, not with this one. Called from
// DeckLoaderStep, it therefore gives "DeckLoaderStep".
[[gnu::noipa]] std::string AsksForItsCaller() {
    std::string name = Tavrix::DebugUtils::GetCallerName();
    asm volatile("" ::: "memory");  // no tail call: this frame stays
    return name;
}
// If the call below became a jump, this frame would be gone and the answer would be the next
// function up. The local variable and the barrier after it prevent that.
[[gnu::noipa]] std::string DeckLoaderStep() {
    std::string name = AsksForItsCaller();
    asm volatile("" ::: "memory");
    return name;
}
struct Loader {
    // A member with a parameter, to show that the reported name is the bare "Run", without
    // namespace, class or parameter list.
    [[gnu::noipa]] std::string Run(int) {
        std::string name = AsksForItsCaller();
        asm volatile("" ::: "memory");
        return name;
    }
};
}  // namespace CallerSamples

namespace DumpSamples {
// A class that Dump shows by type name only. The quotes in its text check the escaping once
// stringify is on.
class Opaque : public Engine::ValueObject {
  public:
    std::string ToString() const override { return "say \"x\""; }
};
}  // namespace DumpSamples

namespace {

using namespace Engine;
using Tavrix::DebugUtils;

// Adds the pairs in the order given; the expected text {"k":null,2:true} relies on the map keeping
// that order.
Value MapOf(std::initializer_list<std::pair<Value, Value>> entries) {
    Value m = Value::NewMap();
    for (const auto& [k, v] : entries) m.AsMap().Add(k, v);
    return m;
}

TEST(DebugUtilsDump, ValuesDumpCompactlyByKind) {
    struct Case {
        Value value;
        bool stringify;
        std::string expected;
    };
    // In the string case quotes gain a backslash while the backslash before n stays single. A byte
    // is dumped by its type name, unlike the 16-bit and 64-bit integers, and shows its value only
    // with stringify.
    const std::vector<Case> cases = {
        {MapOf({{"a", Value::NewList({1, 2})}}), false, R"({"a":[1,2]})"},
        {MapOf({{"k", nullptr}, {2, true}}), false, R"({"k":null,2:true})"},
        {Value("say \"hi\" \\n"), false, R"("say \"hi\" \n")"},
        {Value(char16_t(u'x')), false, "'x'"},
        {Value(false), false, "false"},
        {Value(std::int16_t(-7)), false, "-7"},
        {Value(std::numeric_limits<std::uint64_t>::max()), false, "18446744073709551615"},
        {Value(1.5), false, "1.5"},
        {Value(0.25f), false, "0.25"},
        {Value(std::uint8_t(7)), false, "(System.Byte)"},
        {Value(std::uint8_t(7)), true, "(System.Byte)=\"7\""},
        {Value(std::make_shared<DumpSamples::Opaque>()), false, "(DumpSamples.Opaque)"},
        {Value(std::make_shared<DumpSamples::Opaque>()), true,
         "(DumpSamples.Opaque)=\"say \\\"x\\\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugUtils::Dump(c.value, c.stringify), c.expected);
}

TEST(DebugUtilsDump, NumbersFollowTheCurrentCulture) {
    // The decimal sign now equals the list separator: "[2,5,3]" is the two elements 2.5 and 3, not
    // three numbers.
    ScopedCulture comma(Culture::CommaDecimal());
    EXPECT_EQ(DebugUtils::Dump(Value::NewList({2.5, 3})), "[2,5,3]");
}

TEST(DebugUtilsCaller, NamesTheCallerOfTheFunctionAsking) {
    EXPECT_EQ(CallerSamples::DeckLoaderStep(), "DeckLoaderStep");
    CallerSamples::Loader loader;
    EXPECT_EQ(loader.Run(1), "Run");
}

TEST(DebugUtilsAsserts, RaiseOrWarnOnlyWhenTheyFail) {
    EXPECT_NO_THROW(DebugUtils::Assert(true, "unused"));
    try {
        DebugUtils::Assert(false, "broken");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "broken");
    }
    int x = 0;
    // The check raises for a null pointer and lets any other pass.
    EXPECT_NO_THROW(DebugUtils::AssertNull(&x, "unused"));
    EXPECT_THROW(DebugUtils::AssertNull(static_cast<int*>(nullptr), "none"), Exception);

    TestSupport::LogCapture log;
    // An empty shared_ptr counts as null just as a raw null pointer would, so this call warns and
    // the next stays silent.
    DebugUtils::WarningNull(std::shared_ptr<int>(), "missing thing");
    DebugUtils::WarningNull(&x, "present thing");
    EXPECT_EQ(log.Count(LogType::Warning, "missing thing"), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, "present thing"), 0u);
}

TEST(DebugUtilsBuilder, SharedBuilderIsOneObjectEmptiedOnEachLaterCall) {
    std::string& first = DebugUtils::SharedLogBuilder();
    first += "partial message";
    // The second call empties the string that first also refers to. Text must be used before
    // anyone asks for the builder again, since "partial message" is lost here for both references.
    std::string& second = DebugUtils::SharedLogBuilder();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.empty());
}

class HierarchyNames : public TestSupport::SceneFixture {};

TEST_F(HierarchyNames, QuotedLevelsFromTheRootDown) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* buttonObject = SceneObject::Create("Button");
    buttonObject->transform()->SetParent(canvas->transform());
    Button* button = buttonObject->AddComponent<Button>();

    EXPECT_EQ(DebugUtils::GetNameInHierarchy(canvas), "'Canvas'");
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(buttonObject->transform()), "'Canvas' > 'Button'");
    // The quoted path names the scene objects, while the part in brackets names the component's
    // type. Both read Button here only because the object was given that name.
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(button), "'Canvas' > 'Button' (component 'Button')");

    // The general form gives the same texts.
    const SystemObject* asObject = button;
    // The static type is now just SystemObject, so the function has to find out at run time
    // whether it holds a component, a transform or a scene object.
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(asObject), DebugUtils::GetNameInHierarchy(button));
    asObject = buttonObject->transform();
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(asObject), "'Canvas' > 'Button'");
    asObject = buttonObject;
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(asObject), "'Canvas' > 'Button'");
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(nullptr), "(null)");
    // The cast selects the general overload explicitly, whereas the bare nullptr above leaves the
    // choice to overload resolution. Both must give the same text.
    EXPECT_EQ(DebugUtils::GetNameInHierarchy(static_cast<const SystemObject*>(nullptr)), "(null)");
}

TEST_F(HierarchyNames, OtherObjectsAreRefused) {
    // Neither a scene object nor a transform nor a component, so there is no path to build and the
    // general form raises.
    class Plain : public SystemObject {};
    Plain plain;
    try {
        DebugUtils::GetNameInHierarchy(static_cast<const SystemObject*>(&plain));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Unsupported object type.");
    }
}

}  // namespace
