/*
 * Works out conditions and assignments written as text, and writes assigned values back to
 * variables. ValidateCondition and CalculateEquation hand their text to ResolveComplexExpression,
 * where PRNConverter::convert reorders the terms and ResolveOperation folds them two at a time on
 * a stack of strings. Values carry no type tag, so each operation decides its type again from how
 * the operands read: boolean literal, integer or variable name. A missing variable or a wrong
 * operand count is logged and given a default, while a stray ")", a result of the wrong kind or an
 * assignment without a name throws.
 */
#include "framework/foundation/maths/equation_solver.h"

#include <algorithm>
#include <limits>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Tavrix {

namespace {

// The stack's top, taken off. An empty stack (a ")" without its "(") is the
// out-of-range error the runtime's lists raise.
std::string PopLast(std::vector<std::string>& stack) {
    if (stack.empty())
        throw Engine::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    std::string last = std::move(stack.back());
    stack.pop_back();
    return last;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Engine::StringEquals(a, b, Engine::StringComparison::OrdinalIgnoreCase);
}

bool IsTrueOrFalse(std::string_view s) {
    return EqualsIgnoreCase(s, "true") || EqualsIgnoreCase(s, "false");
}

// Leaves out untouched on failure. Success also serves as the test that tells a number from a
// variable name.
bool TryParseInt(std::string_view s, int& out) {
    auto r = Engine::Culture::Current().ParseInteger<int>(s);
    if (!r.ok()) return false;
    out = r.value;
    return true;
}

// Results go back on the evaluation stack as text and are parsed again by TryParseInt, so both
// must use the same culture, or an intermediate number could be taken for a variable name.
std::string IntText(int v) {
    return Engine::Culture::Current().ToString(v);
}
std::string BoolText(bool v) {
    return v ? "True" : "False";
}

bool ParseBoolean(std::string_view s) {
    // Only this copy is trimmed, so the exception quotes the text as it was passed in. " True " is
    // accepted; "1" and "" throw.
    std::string_view t = s;
    while (!t.empty() && Engine::IsNumberWhiteSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && Engine::IsNumberWhiteSpace(t.back())) t.remove_suffix(1);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    throw Engine::FormatException("String '" + std::string(s) +
                                  "' was not recognized as a valid Boolean.");
}

int ParseInt(std::string_view s) {
    int v = 0;
    if (!TryParseInt(s, v))
        throw Engine::FormatException("Input string was not in a correct format.");
    return v;
}

template <std::size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view term) {
    return std::find(list.begin(), list.end(), term) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- PRNConverter

int PRNConverter::GetPriority(std::string_view op) const {
    // A higher number binds tighter. "(" falls through to 0, below every real operator, which is
    // what stops convert from popping operators past an open bracket.
    if (op == "*" || op == "/") return 1000;
    if (op == "+" || op == "-") return 900;
    if (op == "<" || op == ">" || op == "<=" || op == ">=") return 800;
    if (op == "==" || op == "!=") return 700;
    if (op == "&&") return 600;
    if (op == "||") return 500;
    return 0;
}

bool PRNConverter::isOperator(std::string_view term) const {
    // The two-character comparisons are absent from seperators, so they need their own tests;
    // otherwise convert would output them as operands.
    return In(seperators, term) || term == "<=" || term == ">=";
}

std::vector<std::string> PRNConverter::convert(std::string_view expression) const {
    // Padding every separator with spaces lets the loop below split on spaces alone: "a<=b"
    // becomes "a < =b" and then "a <= b". "!" and "=" alone are not separators, so "!flag" stays
    // one term.
    std::string text(expression);
    for (std::string_view sep : seperators)
        TextUtils::ReplaceAll(text, sep, " " + std::string(sep) + " ");
    // "<=" and ">=" came apart when "<" and ">" were padded.
    TextUtils::ReplaceAll(text, "< =", "<= ");
    TextUtils::ReplaceAll(text, "> =", ">= ");

    // Operands go straight to output; operators wait on the stack until one of lower or equal
    // priority, a ")" or the end of the text releases them.
    std::vector<std::string> output, stack;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = text.find_first_not_of(' ', i);
        if (start == std::string::npos) break;
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string term = text.substr(start, end - start);
        i = end;

        if (!isOperator(term)) {
            output.push_back(std::move(term));
        } else if (term == "(") {
            stack.push_back(std::move(term));
        } else if (term == ")") {
            // Releases the operators of the bracketed part. Both brackets are dropped, since the
            // output order already expresses the grouping.
            while (true) {
                std::string top = PopLast(stack);  // out of range without a "("
                if (top == "(") break;
                output.push_back(std::move(top));
            }
        } else {
            // Popping on equal priority makes operators group from the left: "8-3-2" becomes 8 3 -
            // 2 -, which is 3, where popping only on higher priority would give 7.
            int priority = GetPriority(term);
            while (!stack.empty() && GetPriority(stack.back()) >= priority)
                output.push_back(PopLast(stack));
            stack.push_back(std::move(term));
        }
    }
    while (!stack.empty()) output.push_back(PopLast(stack));
    // An unclosed "(" is output as a term: "(1+2" gives 1 2 + (, which leaves two items on the
    // solver's stack and is rejected there.
    return output;
}

// ---------------------------------------------------------------- EquationSolver

EquationSolver::EquationSolver(IVariableProvider* provider) : variableProvider(provider) {}

bool EquationSolver::IsOperator(std::string_view term) const {
    return IsLogicOperator(term) || IsArythmeticOperator(term);
}
bool EquationSolver::IsLogicOperator(std::string_view term) const {
    return In(logicOperators, term);
}
bool EquationSolver::IsArythmeticOperator(std::string_view term) const {
    return In(arythmeticOperators, term);
}

// Ordering and arithmetic operators have no meaning for booleans and give false.
bool EquationSolver::TestBooleans(bool a, bool b, std::string_view op) const {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "||") return a || b;
    if (op == "&&") return a && b;
    return false;
}

// "&&" and "||" are not defined for integers, so "1 && 1" comes out as false.
bool EquationSolver::TestIntegers(int a, int b, std::string_view op) const {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    return false;
}

int EquationSolver::ResolveIntegersEquation(int a, int b, std::string_view op) const {
    // 32-bit arithmetic that wraps, as the runtime's unchecked integers did.
    auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    // Unsigned overflow is well defined where signed is not: 2147483647 + 1 gives -2147483648.
    if (op == "+") return static_cast<int>(ua + ub);
    if (op == "-") return static_cast<int>(ua - ub);
    if (op == "*") return static_cast<int>(ua * ub);
    if (op == "/") {
        // Division by zero yields 0 without a log entry or an exception.
        if (b == 0) return 0;
        // The true quotient, 2147483648, does not fit in an int and the division would be
        // undefined; the wrapped result is the lowest int itself.
        if (a == std::numeric_limits<int>::min() && b == -1) return a;
        return a / b;
    }
    Engine::Debug::LogError("Unknown integer operation! " + std::string(op));
    return a;
}

bool EquationSolver::IsBoolean(std::string_view value) const {
    return IsTrueOrFalse(value);
}

bool EquationSolver::IsInteger(std::string_view value) const {
    int v = 0;
    return TryParseInt(value, v);
}

IVariable* EquationSolver::GetVariable(const std::string& name) {
    IVariable* v = variableProvider ? variableProvider->GetVariable(name) : nullptr;
    if (!v) Engine::Debug::LogError("Condition is trying to access unexisting variable " + name);
    return v;
}

// A literal wins over a variable of the same name. A missing variable is logged and counts as 0; a
// variable that is not an integer counts as 0 silently.
int EquationSolver::GetInteger(std::string_view value) {
    int parsed = 0;
    if (TryParseInt(value, parsed)) return parsed;
    IVariable* v = GetVariable(std::string(value));
    return v && v->IsInteger() ? v->GetIntValue() : 0;
}

bool EquationSolver::GetBoolean(std::string_view value) {
    if (EqualsIgnoreCase(value, "true")) return true;
    if (EqualsIgnoreCase(value, "false")) return false;
    bool negate = !value.empty() && value.front() == '!';
    if (negate) value.remove_prefix(1);
    IVariable* v = GetVariable(std::string(value));
    // This test comes before the negation, so a missing or non-boolean variable gives false with
    // or without a leading "!".
    if (!v || !v->IsBoolean()) return false;
    return negate ? !v->GetBoolValue() : v->GetBoolValue();
}

std::string EquationSolver::ResolveOperation(const std::string& first, const std::string& second,
                                             std::string_view op) {
    // One boolean literal is enough to treat both sides as booleans. Intermediate "True" and
    // "False" results also arrive here, so "1<2 && flag" reads flag as a boolean variable.
    if (IsTrueOrFalse(first) || IsTrueOrFalse(second)) {
        bool a = GetBoolean(first);
        bool b = GetBoolean(second);
        return BoolText(TestBooleans(a, b, op));
    }
    int dummy = 0;
    // Likewise, one number makes both sides integers: in "score >= 10" the 10 parses, and score is
    // then fetched through GetInteger.
    if (TryParseInt(first, dummy) || TryParseInt(second, dummy)) {
        int a = GetInteger(first);
        int b = GetInteger(second);
        if (IsLogicOperator(op)) return BoolText(TestIntegers(a, b, op));
        return IntText(ResolveIntegersEquation(a, b, op));
    }
    // Neither side is a literal, so both must name variables. Both are looked up before the check,
    // so two missing names log two errors.
    IVariable* va = GetVariable(first);
    IVariable* vb = GetVariable(second);
    if (!va || !vb) return "false";
    if (!va->CompareType(*vb)) {
        Engine::Debug::LogError("Variable types mismatch!" + first + ", " + second);
        return "false";
    }
    if (va->IsBoolean() && vb->IsBoolean())
        return BoolText(TestBooleans(va->GetBoolValue(), vb->GetBoolValue(), op));
    if (va->IsInteger() && vb->IsInteger()) {
        if (IsLogicOperator(op))
            return BoolText(TestIntegers(va->GetIntValue(), vb->GetIntValue(), op));
        return IntText(ResolveIntegersEquation(va->GetIntValue(), vb->GetIntValue(), op));
    }
    return "false";
}

std::string EquationSolver::ResolveComplexExpression(std::string_view expression) {
    if (expression.empty()) return "";
    std::vector<std::string> terms = prnConventer.convert(expression);
    // A single term has no operator to apply, so a boolean is compared with "true": "!flag"
    // becomes flag != true. Anything else is read as an integer.
    if (terms.size() < 2) {
        bool negated = expression.front() == '!';
        std::string operand(negated ? expression.substr(1) : expression);
        std::string_view comparison = negated ? "!=" : "==";
        if (IsTrueOrFalse(operand)) return ResolveOperation(operand, "true", comparison);
        int parsed = 0;
        if (TryParseInt(operand, parsed)) return IntText(GetInteger(expression));
        // Asks the provider directly, because GetVariable would log an unknown name here and
        // GetInteger would log it again below.
        IVariable* v = variableProvider ? variableProvider->GetVariable(operand) : nullptr;
        if (v && v->IsBoolean()) return ResolveOperation(operand, "true", comparison);
        return IntText(GetInteger(expression));
    }
    std::vector<std::string> stack;
    for (std::string& term : terms) {
        if (!IsLogicOperator(term) && !IsArythmeticOperator(term)) {
            stack.push_back(std::move(term));
            continue;
        }
        if (stack.size() < 2) {
            Engine::Debug::LogError("Expression '" + std::string(expression) +
                                    "' was parsed to invalid RPN representation. To few terms!");
            return "";
        }
        // The right operand was pushed last and comes off first; swapping these two lines would
        // turn 8 - 3 into 3 - 8.
        std::string second = PopLast(stack);
        std::string first = PopLast(stack);
        stack.push_back(ResolveOperation(first, second, term));
    }
    // Operands without an operator between them end up here: "1 2" leaves two items.
    if (stack.size() != 1) {
        Engine::Debug::LogError(
            "Condition '" + std::string(expression) +
            "' was parsed to invalid RPN representation. Wrong amount of items on stack at the "
            "end of resolving! " +
            std::to_string(stack.size()));
        return "";
    }
    return stack.front();
}

bool EquationSolver::ValidateCondition(NullableText condition) {
    if (!condition || condition->empty()) return true;
    std::string result = ResolveComplexExpression(*condition);
    // An empty result means evaluation failed and was logged; ParseBoolean would throw on it.
    if (result.empty()) return false;
    return ParseBoolean(result);
}

std::string EquationSolver::CalculateEquation(std::string_view equation) {
    std::string working(equation);
    // Blanks out the comparisons, so any "=" still left marks an assignment. "a>=b" has none left
    // and is evaluated as a plain expression.
    for (std::string_view op : logicOperators) TextUtils::ReplaceAll(working, op, " ");
    std::size_t firstEquals = working.find('=');
    if (firstEquals == std::string::npos) return ResolveComplexExpression(equation);

    std::string name = working.substr(0, firstEquals);
    if (name.empty())
        throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    // The character before "=" shows whether this is a compound assignment: "score+=5" gives the
    // name "score+" and the compound "+=".
    std::string compound = std::string(1, name.back()) + "=";
    std::string expression;
    // Rewrites the compound form as an ordinary expression, with brackets to keep the right side
    // whole: "x*=2+3" becomes "x*(2+3)", which is 20 for x = 4, not 11.
    if (compound != "=" && In(assignOperators, compound)) {
        name.pop_back();
        expression = working;
        TextUtils::ReplaceAll(expression, compound, std::string(1, compound[0]) + "(");
        expression += ")";
    } else {
        expression = std::string(equation.substr(equation.find('=') + 1));
    }

    std::string result = ResolveComplexExpression(expression);
    // The value is parsed before the setter runs, so a result of the wrong kind throws and leaves
    // the variable unchanged. With no such variable, the result is still returned.
    if (IVariable* target = GetVariable(name)) {
        if (target->IsBoolean())
            target->SetBoolValue(ParseBoolean(result));
        else if (target->IsInteger())
            target->SetIntValue(ParseInt(result));
    }
    return result;
}

}  // namespace Tavrix
