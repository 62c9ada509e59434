/*
 * Defines the exception types the engine throws, all rooted in one class derived from
 * std::exception that holds the message. A handler can pick a kind by C++ type, by catching a base
 * such as ArgumentException, or by the name that kind() returns at run time. The argument
 * exceptions are written out because they carry a parameter name and default texts; the others
 * come from a macro and add only their name.
 */
#pragma once
// The engine's exception hierarchy. Programming errors throw one of these at
// once with a fixed text; the kinds mirror the managed runtime the game was
// first written for, so callers and tests can tell them apart.
//
// Constructor argument order follows that runtime: (message, paramName) for
// ArgumentException, (paramName, message) for ArgumentNullException and
// ArgumentOutOfRangeException.

#include <stdexcept>
#include <string>

namespace Engine {

// message() and what() expose the same stored string, so the pointer and the reference stay valid
// only as long as the exception object does. Without a message both are empty.
class Exception : public std::exception {
  public:
    Exception() = default;
    explicit Exception(std::string message) : message_(std::move(message)) {}
    ~Exception() override = default;

    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // The runtime's short class name of this kind ("ArgumentException").
    virtual const char* kind() const noexcept { return "Exception"; }

  private:
    std::string message_;
};

// Inheriting the base's constructors lets each kind be built from a message or from nothing, and
// #Name makes kind() return the class name as spelled in the list.
#define ENGINE_EXCEPTION_KIND(Name, Base)                            \
    class Name : public Base {                                       \
      public:                                                        \
        using Base::Base;                                            \
        const char* kind() const noexcept override { return #Name; } \
    };

// The default text applies only when the argument is left out; an empty string passed explicitly
// stays empty. The parameter name is kept apart and is not worked into the message.
class ArgumentException : public Exception {
  public:
    explicit ArgumentException(
        std::string message = "Value does not fall within the expected range.",
        std::string paramName = {})
        : Exception(std::move(message)), paramName_(std::move(paramName)) {}
    const std::string& paramName() const noexcept { return paramName_; }
    const char* kind() const noexcept override { return "ArgumentException"; }

  private:
    std::string paramName_;
};

// Both arguments are strings, so the compiler does not notice a swapped order. A single argument
// is the parameter name here, while for ArgumentException it is the message. The constructor swaps
// the two when passing them on.
class ArgumentNullException : public ArgumentException {
  public:
    explicit ArgumentNullException(std::string paramName = {},
                                   std::string message = "Value cannot be null.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    const char* kind() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
  public:
    explicit ArgumentOutOfRangeException(
        std::string paramName = {},
        std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    const char* kind() const noexcept override { return "ArgumentOutOfRangeException"; }
};

// A base must be listed before the kinds derived from it. The second argument also decides what a
// handler catches: one for InvalidOperationException takes ObjectDisposedException too, so a
// handler for the narrower kind has to come first.
ENGINE_EXCEPTION_KIND(InvalidOperationException, Exception)
ENGINE_EXCEPTION_KIND(ObjectDisposedException, InvalidOperationException)
ENGINE_EXCEPTION_KIND(NotSupportedException, Exception)
ENGINE_EXCEPTION_KIND(NotImplementedException, Exception)
ENGINE_EXCEPTION_KIND(InvalidCastException, Exception)
ENGINE_EXCEPTION_KIND(NullReferenceException, Exception)
ENGINE_EXCEPTION_KIND(FormatException, Exception)
ENGINE_EXCEPTION_KIND(ArithmeticException, Exception)
ENGINE_EXCEPTION_KIND(OverflowException, ArithmeticException)
ENGINE_EXCEPTION_KIND(DivideByZeroException, ArithmeticException)
ENGINE_EXCEPTION_KIND(KeyNotFoundException, Exception)
ENGINE_EXCEPTION_KIND(IndexOutOfRangeException, Exception)
ENGINE_EXCEPTION_KIND(MissingComponentException, Exception)
ENGINE_EXCEPTION_KIND(MissingMemberException, Exception)
ENGINE_EXCEPTION_KIND(MissingMethodException, MissingMemberException)
ENGINE_EXCEPTION_KIND(TimeoutException, Exception)
ENGINE_EXCEPTION_KIND(IOException, Exception)
ENGINE_EXCEPTION_KIND(FileNotFoundException, IOException)
ENGINE_EXCEPTION_KIND(DirectoryNotFoundException, IOException)
ENGINE_EXCEPTION_KIND(UnauthorizedAccessException, Exception)

#undef ENGINE_EXCEPTION_KIND

}  // namespace Engine
