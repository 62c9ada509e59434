#pragma once
// NotCloned<T>: a member that a copy does not carry. A component's copy is
// its clone routine, so run-time state (subscribers, cached handles, counters,
// what the component found or built while running) goes in NotCloned and the
// component's copy constructor and assignment stay `= default`: every setting
// is copied, and a setting added later cannot be forgotten.
//
// A copy starts from the fresh value: T{} unless named, as in
// `NotCloned<int, -1>` for an id that means "none" until one is given, or a
// functor returning it (`NotCloned<T, MakeFresh{}>`). Assigning from another
// keeps this one's value. Moves move. For a class type the wrapper is the class (members and
// operators as usual); for other types it converts to and from T.

#include <type_traits>
#include <utility>

namespace Engine {

namespace detail {
// The default fresh value: T{}.
struct ValueInitialised {};
template <auto Fresh>
inline constexpr bool kValueInitialised =
    std::is_same_v<std::remove_cv_t<decltype(Fresh)>, ValueInitialised>;

template <class T, auto Fresh>
T FreshValue() {
    if constexpr (kValueInitialised<Fresh>)
        return T{};
    else if constexpr (std::is_invocable_v<decltype(Fresh)>)
        return static_cast<T>(Fresh());
    else
        return static_cast<T>(Fresh);
}
}  // namespace detail

template <class T, auto Fresh = detail::ValueInitialised{}>
class NotCloned {
  public:
    NotCloned() : value_(detail::FreshValue<T, Fresh>()) {}
    NotCloned(T value) : value_(std::move(value)) {}
    NotCloned(const NotCloned&) : NotCloned() {}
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
    T value_;
};

template <class T, auto Fresh>
requires std::is_class_v<T>
class NotCloned<T, Fresh> : public T {
  public:
    using T::T;
    NotCloned() requires detail::kValueInitialised<Fresh> : T() {}
    NotCloned() requires(!detail::kValueInitialised<Fresh>) : T(detail::FreshValue<T, Fresh>()) {}
    NotCloned(const T& value) : T(value) {}
    NotCloned(T&& value) : T(std::move(value)) {}
    NotCloned(const NotCloned&) : NotCloned() {}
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

}  // namespace Engine
