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
#include <new>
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

template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// A callable that can stand for "nothing": such a one makes a null delegate.
template <class F>
bool IsEmptyCallable(const F& f) noexcept {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
        return f == nullptr;
    else if constexpr (IsStdFunction<F>::value)
        return !f;
    else
        return false;
}

// A receiver bound to one of its member functions; kept as a plain pair so
// it fits a delegate's inline storage and copies as bytes.
template <class C, class M>
struct BoundMember {
    C* receiver;
    M method;
    template <class... A>
    decltype(auto) operator()(A&&... a) const {
        return (receiver->*method)(std::forward<A>(a)...);
    }
};

// A callable too large (or too awkward to move) for the inline storage lives
// on the heap; copying the delegate copies it, as copying a std::function would.
template <class F>
struct Boxed {
    std::unique_ptr<F> target;
    explicit Boxed(std::unique_ptr<F> t) noexcept : target(std::move(t)) {}
    Boxed(const Boxed& other) : target(std::make_unique<F>(*other.target)) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed&) = delete;
    Boxed& operator=(Boxed&&) = delete;
    template <class... A>
    decltype(auto) operator()(A&&... a) {
        return std::invoke(*target, std::forward<A>(a)...);
    }
};
}  // namespace detail

template <class Signature>
class Delegate;

// The callable sits in a small inline buffer behind one invoker pointer, so a
// call is a single indirect call and copying a bound member or a lambda that
// captures a few pointers copies bytes without allocating.
template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    using Function = std::function<R(Args...)>;

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}  // NOLINT: a null delegate, as in "callback = null"

    // Bound to a member function of a receiver.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(T* receiver, R (C::*method)(Args...))
        : id_{DelegateIdentity::Kind::Member,
              static_cast<const void*>(static_cast<const C*>(receiver)),
              detail::OperationBytes(method)} {
        Emplace(detail::BoundMember<C, R (C::*)(Args...)>{static_cast<C*>(receiver), method});
    }

    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const T* receiver, R (C::*method)(Args...) const)
        : id_{DelegateIdentity::Kind::Member,
              static_cast<const void*>(static_cast<const C*>(receiver)),
              detail::OperationBytes(method)} {
        Emplace(detail::BoundMember<const C, R (C::*)(Args...) const>{
            static_cast<const C*>(receiver), method});
    }

    // A free or static function: equal to any other delegate of the same function.
    Delegate(R (*function)(Args...))  // NOLINT: implicit, like a method group
    {
        if (!function) return;
        id_ = {DelegateIdentity::Kind::Function, nullptr, detail::OperationBytes(function)};
        Emplace(function);
    }

    // A callable with an explicit identity: (receiver, key) decides equality,
    // so the same lambda made twice with the same pair is one handler.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate Keyed(const void* receiver, std::uintptr_t key, F&& f) {
        Delegate d;
        d.id_ = {DelegateIdentity::Kind::Keyed, receiver, {key, 0}};
        if (!detail::IsEmptyCallable(f)) d.Emplace(std::forward<F>(f));
        return d;
    }

    // A callable with an identity of its own: only copies of this delegate equal it.
    template <class F>
    requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Delegate(F&& f)  // NOLINT: implicit, so lambdas pass where a delegate is expected
        : id_{DelegateIdentity::Kind::Unique, nullptr, {detail::NextUniqueDelegateKey(), 0}} {
        if (!detail::IsEmptyCallable(f)) Emplace(std::forward<F>(f));
    }

    Delegate(const Delegate& other) : id_(other.id_) { CopyFrom(other); }
    Delegate(Delegate&& other) noexcept : id_(other.id_) { StealFrom(other); }
    Delegate& operator=(const Delegate& other) {
        if (this != &other) *this = Delegate(other);  // a throwing copy leaves this one as it was
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = other.id_;
            StealFrom(other);
        }
        return *this;
    }
    ~Delegate() { Reset(); }

    explicit operator bool() const noexcept { return invoke_ != nullptr; }
    bool IsNull() const noexcept { return invoke_ == nullptr; }

    R operator()(Args... args) const {
        if (!invoke_) throw std::bad_function_call();
        return invoke_(storage_, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    const DelegateIdentity& Identity() const noexcept { return id_; }
    const void* Target() const noexcept { return id_.receiver; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept { return a.id_ == b.id_; }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a.IsNull(); }

  private:
    static constexpr std::size_t kInlineSize = 4 * sizeof(void*);
    enum class Op : std::uint8_t { Copy, Move, Destroy };
    using Invoker = R (*)(void* storage, Args&&... args);
    // Copy: constructs `to` from `from`. Move: constructs `to` from `from` and
    // destroys `from`. Destroy: destroys `to`.
    using Manager = void (*)(Op op, void* to, void* from);

    template <class F>
    static constexpr bool kFitsInline =
        sizeof(F) <= kInlineSize &&
        alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;
    // Held callables that copy and vanish as plain bytes need no manager.
    template <class F>
    static constexpr bool kPlainBytes = (std::is_trivially_copyable_v<F> &&
                                         std::is_trivially_destructible_v<F>);

    template <class F>
    static R InvokeStored(void* storage, Args&&... args) {
        if constexpr (std::is_void_v<R>)
            std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
        else
            return std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
    }

    template <class F>
    static void ManageStored(Op op, void* to, void* from) {
        switch (op) {
            case Op::Copy:
                ::new (to) F(*static_cast<const F*>(from));
                break;
            case Op::Move:
                ::new (to) F(std::move(*static_cast<F*>(from)));
                static_cast<F*>(from)->~F();
                break;
            case Op::Destroy:
                static_cast<F*>(to)->~F();
                break;
        }
    }

    template <class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        static_assert(std::is_copy_constructible_v<D>, "a delegate's callable must be copyable");
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            invoke_ = &InvokeStored<D>;
            if constexpr (!kPlainBytes<D>) manage_ = &ManageStored<D>;
        } else {
            using B = detail::Boxed<D>;
            static_assert(kFitsInline<B>);
            ::new (static_cast<void*>(storage_)) B(std::make_unique<D>(std::forward<F>(f)));
            invoke_ = &InvokeStored<B>;
            manage_ = &ManageStored<B>;
        }
    }

    // Only for a delegate that holds nothing yet.
    void CopyFrom(const Delegate& other) {
        if (other.manage_)
            other.manage_(Op::Copy, storage_, other.storage_);
        else
            std::memcpy(storage_, other.storage_, kInlineSize);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }
    // Only for a delegate that holds nothing yet; `other` is left null.
    void StealFrom(Delegate& other) noexcept {
        if (other.manage_)
            other.manage_(Op::Move, storage_, other.storage_);
        else
            std::memcpy(storage_, other.storage_, kInlineSize);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }
    void Reset() noexcept {
        if (manage_) manage_(Op::Destroy, storage_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

    Invoker invoke_ = nullptr;
    Manager manage_ = nullptr;
    // Mutable because a call may change the callable's own state, as a
    // std::function call may.
    alignas(void*) mutable unsigned char storage_[kInlineSize]{};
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
