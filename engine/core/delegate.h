#pragma once
// Callbacks with a comparable identity, and the ordered callback list built
// on them. A handler made again from the same receiver and operation equals
// the first one, so it can remove or unschedule it; std::function alone
// cannot say that.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Who a delegate calls: the receiver's address plus an operation key. Two
// delegates are equal exactly when their identities are.
struct DelegateIdentity {
    enum class Kind : std::uint8_t { None, Member, Function, Keyed, Unique };
    Kind kind = Kind::None;
    const void* receiver = nullptr;
    std::array<std::uintptr_t, 2> operation{};

    friend bool operator==(const DelegateIdentity&, const DelegateIdentity&) = default;
};

namespace detail {
std::uintptr_t NextUniqueDelegateKey() noexcept;

template <class P>
std::array<std::uintptr_t, 2> OperationBytes(P p) noexcept {
    static_assert(sizeof(P) <= sizeof(std::array<std::uintptr_t, 2>));
    std::array<std::uintptr_t, 2> out{};
    std::memcpy(out.data(), &p, sizeof(P));
    return out;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: a null delegate, as in "callback = null"

    // Bound to a member function of a receiver.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(T* receiver, R (C::*method)(Args...))
        : fn_([receiver, method](Args... a) -> R { return (receiver->*method)(std::forward<Args>(a)...); }),
          id_{DelegateIdentity::Kind::Member, static_cast<const void*>(static_cast<const C*>(receiver)),
              detail::OperationBytes(method)} {}

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(const T* receiver, R (C::*method)(Args...) const)
        : fn_([receiver, method](Args... a) -> R { return (receiver->*method)(std::forward<Args>(a)...); }),
          id_{DelegateIdentity::Kind::Member, static_cast<const void*>(static_cast<const C*>(receiver)),
              detail::OperationBytes(method)} {}

    // A free or static function: equal to any other delegate of the same function.
    Delegate(R (*function)(Args...))  // NOLINT: implicit, like a method group
        : fn_(function), id_{DelegateIdentity::Kind::Function, nullptr, detail::OperationBytes(function)} {
        if (!function) *this = Delegate();
    }

    // A callable with an explicit identity: (receiver, key) decides equality,
    // so the same lambda made twice with the same pair is one handler.
    template <class F>
        requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate Keyed(const void* receiver, std::uintptr_t key, F&& f) {
        Delegate d;
        d.fn_ = Function(std::forward<F>(f));
        d.id_ = {DelegateIdentity::Kind::Keyed, receiver, {key, 0}};
        return d;
    }

    // A callable with an identity of its own: only copies of this delegate equal it.
    template <class F>
        requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
                 !std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    Delegate(F&& f)  // NOLINT: implicit, so lambdas pass where a delegate is expected
        : fn_(std::forward<F>(f)),
          id_{DelegateIdentity::Kind::Unique, nullptr, {detail::NextUniqueDelegateKey(), 0}} {}

    explicit operator bool() const noexcept { return static_cast<bool>(fn_); }
    bool IsNull() const noexcept { return !fn_; }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    R Invoke(Args... args) const { return fn_(std::forward<Args>(args)...); }

    const DelegateIdentity& Identity() const noexcept { return id_; }
    const void* Target() const noexcept { return id_.receiver; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept { return a.id_ == b.id_; }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a.IsNull(); }

private:
    Function fn_;
    DelegateIdentity id_;
};

// An ordered list of handlers. Adding appends; removing takes out the last
// handler equal to the given one; raising calls the handlers as the list
// stood when the raise began, in order. The handler vector is shared
// copy-on-write, so a raise costs no allocation and a change during a raise
// never disturbs it.
template <class... Args>
class CallbackList {
public:
    using Handler = Delegate<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = default;
    CallbackList& operator=(const CallbackList&) = default;
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    // A null handler is ignored.
    void Add(Handler handler) {
        if (!handler) return;
        Mutable().push_back(std::move(handler));
    }
    // Removes the last equal handler; false when none matched.
    bool Remove(const Handler& handler) {
        if (!handlers_) return false;
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i] == handler) {
                auto& v = Mutable();
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    bool Contains(const Handler& handler) const {
        if (!handlers_) return false;
        for (const auto& h : *handlers_)
            if (h == handler) return true;
        return false;
    }
    void Clear() noexcept { handlers_.reset(); }
    std::size_t Count() const noexcept { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const noexcept { return Count() == 0; }
    explicit operator bool() const noexcept { return !Empty(); }

    void Raise(Args... args) const {
        if (!handlers_ || handlers_->empty()) return;
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        for (const auto& h : *snapshot) h(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    CallbackList& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    CallbackList& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

private:
    std::vector<Handler>& Mutable() {
        if (!handlers_) {
            handlers_ = std::make_shared<std::vector<Handler>>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        }
        return *handlers_;
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
};

}  // namespace Engine
