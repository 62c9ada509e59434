#include "framework/foundation/maths/equation_solver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/support/log_capture.h"

namespace {

using Engine::LogType;
using Tavrix::EquationSolver;

class Variable : public Tavrix::IVariable {
  public:
    static Variable Bool(bool v) { return Variable(true, v, 0); }
    static Variable Int(int v) { return Variable(false, false, v); }
    bool CompareType(const IVariable& other) const override {
        return other.IsBoolean() == boolean_;
    }
    bool IsBoolean() const override { return boolean_; }
    bool IsInteger() const override { return !boolean_; }
    bool GetBoolValue() const override { return b_; }
    int GetIntValue() const override { return i_; }
    void SetBoolValue(bool value) override { b_ = value; }
    void SetIntValue(int value) override { i_ = value; }

  private:
    Variable(bool boolean, bool b, int i) : boolean_(boolean), b_(b), i_(i) {}
    bool boolean_;
    bool b_;
    int i_;
};

class Provider : public Tavrix::IVariableProvider {
  public:
    Tavrix::IVariable* GetVariable(const std::string& name) override {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : &it->second;
    }
    std::map<std::string, Variable> vars;
};

struct SolverFixture : ::testing::Test {
    SolverFixture() {
        provider.vars.emplace("f", Variable::Bool(true));
        provider.vars.emplace("a", Variable::Int(4));
        provider.vars.emplace("b", Variable::Int(6));
    }
    Provider provider;
    EquationSolver solver{&provider};
    TestSupport::LogCapture log;
};

TEST_F(SolverFixture, ArithmeticAndLogicFollowPriorityAndLeftAssociation) {
    struct Row {
        const char* text;
        const char* expected;
    };
    for (Row r : {Row{"2 + 3 * 4", "14"}, Row{"(2 + 3) * 4", "20"}, Row{"10 - 4 - 3", "3"},
                  Row{"7 / 2", "3"}, Row{"5 / 0", "0"}, Row{"100 / 10 / 5", "2"},
                  Row{"1 < 2 && 3 > 4", "False"}, Row{"1 < 2 || 3 > 4", "True"},
                  Row{"2<=2", "True"}, Row{"3>=4", "False"}, Row{"2 != 3", "True"},
                  Row{"2147483647 + 1", "-2147483648"}, Row{"42", "42"}})
        EXPECT_EQ(solver.CalculateEquation(r.text), r.expected) << r.text;
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(SolverFixture, VariablesAndTypeMismatch) {
    EXPECT_EQ(solver.CalculateEquation("f"), "True");
    EXPECT_EQ(solver.CalculateEquation("!f"), "False");
    EXPECT_EQ(solver.CalculateEquation("f == false"), "False");
    EXPECT_EQ(solver.CalculateEquation("a < b"), "True");
    EXPECT_EQ(solver.CalculateEquation("a + b"), "10");
    EXPECT_EQ(solver.CalculateEquation("a * 2 > b && f"), "True");
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(solver.CalculateEquation("a == f"), "false");
    EXPECT_TRUE(log.Contains(LogType::Error, "Variable types mismatch!a, f"));
}

TEST_F(SolverFixture, MissingVariablesAndMalformedTextAreLogged) {
    EXPECT_EQ(solver.CalculateEquation("missing + 1"), "1");
    EXPECT_TRUE(
        log.Contains(LogType::Error, "Condition is trying to access unexisting variable missing"));
    log.Clear();
    EXPECT_EQ(solver.CalculateEquation("-3"), "");
    EXPECT_TRUE(log.Contains(
        LogType::Error, "Expression '-3' was parsed to invalid RPN representation. To few terms!"));
    log.Clear();
    EXPECT_EQ(solver.CalculateEquation("1 2"), "");
    EXPECT_TRUE(log.Contains(
        LogType::Error,
        "Condition '1 2' was parsed to invalid RPN representation. Wrong amount of items on "
        "stack at the end of resolving! 2"));
    EXPECT_THROW(solver.CalculateEquation("1 + 2)"), Engine::ArgumentOutOfRangeException);
}

TEST_F(SolverFixture, ValidateCondition) {
    EXPECT_TRUE(solver.ValidateCondition(""));
    EXPECT_TRUE(solver.ValidateCondition(std::nullopt));
    EXPECT_TRUE(solver.ValidateCondition("a >= 4 && f"));
    EXPECT_FALSE(solver.ValidateCondition("a > 4"));
    EXPECT_FALSE(solver.ValidateCondition("-3"));
    EXPECT_THROW(solver.ValidateCondition("nobody"), Engine::FormatException);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "Condition is trying to access unexisting variable nobody"));
}

TEST_F(SolverFixture, AssignmentsSetTheTargetVariable) {
    auto& a = provider.vars.at("a");
    EXPECT_EQ(solver.CalculateEquation("a=5"), "5");
    EXPECT_EQ(a.GetIntValue(), 5);
    EXPECT_EQ(solver.CalculateEquation("a+=2"), "7");
    EXPECT_EQ(a.GetIntValue(), 7);
    EXPECT_EQ(solver.CalculateEquation("a-=3"), "4");
    EXPECT_EQ(solver.CalculateEquation("a*=b"), "24");
    EXPECT_EQ(a.GetIntValue(), 24);
    EXPECT_EQ(solver.CalculateEquation("f=1 > 2"), "False");
    EXPECT_FALSE(provider.vars.at("f").GetBoolValue());
    // A comparison is not an assignment.
    EXPECT_EQ(solver.CalculateEquation("a==24"), "True");
    EXPECT_EQ(a.GetIntValue(), 24);

    // The name is taken as written, blanks included.
    EXPECT_EQ(solver.CalculateEquation("a = 5"), "5");
    EXPECT_EQ(a.GetIntValue(), 24);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "Condition is trying to access unexisting variable a "));

    // A result of the wrong kind raises and leaves the variable alone.
    EXPECT_THROW(solver.CalculateEquation("f=3"), Engine::FormatException);
    EXPECT_FALSE(provider.vars.at("f").GetBoolValue());
    EXPECT_THROW(solver.CalculateEquation("=3"), Engine::IndexOutOfRangeException);
}

}  // namespace
