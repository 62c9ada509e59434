#pragma once
// A small interpreter for one-line conditions and assignments over named
// integer and boolean variables ("score >= 10 && unlocked", "score += 5").
// PRNConverter turns infix text into reverse Polish order (shunting-yard);
// EquationSolver evaluates it on a stack of texts, every intermediate value
// an integer in decimal or "True"/"False". Problems in the text or missing
// variables are logged and evaluation goes on with "false", 0 or "".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text/text_utils.h"

namespace Tavrix {

class IVariable {
  public:
    virtual ~IVariable() = default;
    virtual bool CompareType(const IVariable& other) const = 0;
    virtual bool IsBoolean() const = 0;
    virtual bool IsInteger() const = 0;
    virtual bool GetBoolValue() const = 0;
    virtual int GetIntValue() const = 0;
    virtual void SetBoolValue(bool value) = 0;
    virtual void SetIntValue(int value) = 0;
};

class IVariableProvider {
  public:
    virtual ~IVariableProvider() = default;
    // The variable of that name, or nullptr; the provider keeps it alive.
    virtual IVariable* GetVariable(const std::string& name) = 0;
};

class PRNConverter {
  public:
    PRNConverter() = default;
    virtual ~PRNConverter() = default;
    // The terms in reverse Polish order. A ")" without its "(" raises
    // ArgumentOutOfRangeException.
    std::vector<std::string> convert(std::string_view expression) const;

  protected:
    virtual int GetPriority(std::string_view aOperator) const;
    virtual bool isOperator(std::string_view term) const;

  private:
    static constexpr std::array<std::string_view, 12> seperators{
        "+", "-", "*", "/", "==", "!=", "<", ">", "||", "&&", "(", ")"};
};

class EquationSolver {
  public:
    explicit EquationSolver(IVariableProvider* variableProvider);
    virtual ~EquationSolver() = default;

    // An empty or missing condition is true; an empty result is false; any
    // other result must read as a boolean (FormatException otherwise).
    bool ValidateCondition(NullableText condition);
    // The value of the expression (or of an assignment's right-hand side,
    // after assigning it).
    std::string CalculateEquation(std::string_view equation);

  protected:
    std::string ResolveComplexExpression(std::string_view expression);
    std::string ResolveOperation(const std::string& first, const std::string& second,
                                 std::string_view op);
    bool IsOperator(std::string_view term) const;
    bool IsLogicOperator(std::string_view term) const;
    bool IsArythmeticOperator(std::string_view term) const;
    bool TestBooleans(bool a, bool b, std::string_view op) const;
    bool TestIntegers(int a, int b, std::string_view op) const;
    int ResolveIntegersEquation(int a, int b, std::string_view op) const;
    bool IsBoolean(std::string_view value) const;
    bool GetBoolean(std::string_view value);
    bool IsInteger(std::string_view value) const;
    int GetInteger(std::string_view value);
    IVariable* GetVariable(const std::string& name);

    PRNConverter prnConventer;
    IVariableProvider* variableProvider;
    const std::array<std::string_view, 4> arythmeticOperators{"+", "-", "*", "/"};
    const std::array<std::string_view, 8> logicOperators{
        "||", "&&", "==", "!=", "<=", ">=", ">", "<"};
    const std::array<std::string_view, 5> assignOperators{"+=", "-=", "*=", "/=", "="};
};

}  // namespace Tavrix
