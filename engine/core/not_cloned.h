#pragma once
// NotCloned<T>: a member that a copy does not carry. A component's copy is
// its clone routine, so run-time state (subscribers, cached handles, counters,
// what the component found or built while running) goes in NotCloned and the
// component's copy constructor and assignment stay `= default`: every setting
// is copied, and a setting added later cannot be forgotten.
//
// A copy starts from T{}; assigning from another keeps this one's value.
// Moves move. For a class type the wrapper is the class (members and
// operators as usual); for other types it converts to and from T.

#include <type_traits>
#include <utility>

namespace Engine {

template <class T, bool = std::is_class_v<T>>
class NotCloned;

template <class T>
class NotCloned<T, true> : public T {
  public:
    using T::T;
    NotCloned() = default;
    NotCloned(const T& value) : T(value) {}
    NotCloned(T&& value) : T(std::move(value)) {}
    NotCloned(const NotCloned&) : T() {}
    NotCloned(NotCloned&&) = default;
    NotCloned& operator=(const NotCloned&) { return *this; }
    NotCloned& operator=(NotCloned&&) = default;
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, NotCloned> &&
             std::is_assignable_v<T&, U&&>) NotCloned&
    operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

    T& value() noexcept { return *this; }
    const T& value() const noexcept { return *this; }
};

template <class T>
class NotCloned<T, false> {
  public:
    NotCloned() = default;
    NotCloned(T value) : value_(std::move(value)) {}
    NotCloned(const NotCloned&) : value_{} {}
    NotCloned(NotCloned&&) = default;
    NotCloned& operator=(const NotCloned&) { return *this; }
    NotCloned& operator=(NotCloned&&) = default;
    NotCloned& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    operator T&() noexcept { return value_; }
    operator const T&() const noexcept { return value_; }
    T& value() noexcept { return value_; }
    const T& value() const noexcept { return value_; }
    T operator->() const noexcept requires std::is_pointer_v<T> { return value_; }

  private:
    T value_{};
};

}  // namespace Engine
