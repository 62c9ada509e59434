#pragma once
// Callbacks with a comparable identity, and the ordered callback list built
// on them. A handler made again from the same receiver and operation equals
// the first one, so it can remove or unschedule it; std::function alone
// cannot say that.

#include <array>
#include <atomic>
#include <cstddef>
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

// A delegate is one pointer to the operations of what it holds, its identity,
// and a small inline buffer. A bound member or a free function needs nothing
// but its identity (receiver and method, or the function), so it is called
// straight from there and is never stored twice; a lambda that captures a
// few pointers sits in the buffer. Copying either copies bytes without
// allocating.
template <class R, class... Args>
class Delegate<R(Args...)> {
    using Kind = DelegateIdentity::Kind;

  public:
    using Function = std::function<R(Args...)>;

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}  // NOLINT: a null delegate, as in "callback = null"

    // Bound to a member function of a receiver.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(T* receiver, R (C::*method)(Args...)) {
        BindMember(static_cast<C*>(receiver), method);
    }

    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const T* receiver, R (C::*method)(Args...) const) {
        BindMember(static_cast<const C*>(receiver), method);
    }

    // A free or static function: equal to any other delegate of the same function.
    Delegate(R (*function)(Args...))  // NOLINT: implicit, like a method group
    {
        if (!function) return;
        id_ = {Kind::Function, nullptr, detail::OperationBytes(function)};
        ops_ = &kFunctionOps;
    }

    // A callable with an explicit identity: (receiver, key) decides equality,
    // so the same lambda made twice with the same pair is one handler.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate Keyed(const void* receiver, std::uintptr_t key, F&& f) {
        Delegate d;
        d.id_ = {Kind::Keyed, receiver, {key, 0}};
        if (!detail::IsEmptyCallable(f)) d.Emplace(std::forward<F>(f));
        return d;
    }

    // A callable with an identity of its own: only copies of this delegate equal it.
    template <class F>
    requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Delegate(F&& f)  // NOLINT: implicit, so lambdas pass where a delegate is expected
        : id_{Kind::Unique, nullptr, {detail::NextUniqueDelegateKey(), 0}} {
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

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    [[nodiscard]] bool IsNull() const noexcept { return ops_ == nullptr; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(*this, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    [[nodiscard]] const DelegateIdentity& Identity() const noexcept { return id_; }
    [[nodiscard]] const void* Target() const noexcept { return id_.receiver; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept { return a.id_ == b.id_; }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a.IsNull(); }

  private:
    // Room for a lambda that captures three pointers.
    static constexpr std::size_t kInlineSize = 3 * sizeof(void*);
    enum class Op : std::uint8_t { Copy, Move, Destroy };
    using Invoker = R (*)(const Delegate& self, Args&&... args);
    // Copy: constructs `to` from `from`. Move: constructs `to` from `from` and
    // destroys `from`. Destroy: destroys `to`.
    using Manager = void (*)(Op op, void* to, void* from);
    // Shared by every delegate holding the same kind of callable. A null
    // manager: what the buffer holds (if anything) copies and vanishes as bytes.
    struct Ops {
        Invoker invoke;
        Manager manage;
    };

    template <class F>
    static constexpr bool kFitsInline =
        sizeof(F) <= kInlineSize &&
        alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;
    template <class F>
    static constexpr bool kPlainBytes = (std::is_trivially_copyable_v<F> &&
                                         std::is_trivially_destructible_v<F>);

    template <class F>
    static R InvokeStored(const Delegate& self, Args&&... args) {
        auto& f = *std::launder(reinterpret_cast<F*>(self.storage_));
        if constexpr (std::is_void_v<R>)
            std::invoke(f, std::forward<Args>(args)...);
        else
            return std::invoke(f, std::forward<Args>(args)...);
    }

    template <class C, class M>
    static R InvokeMember(const Delegate& self, Args&&... args) {
        M method;
        std::memcpy(&method, self.id_.operation.data(), sizeof(M));
        auto* receiver = static_cast<C*>(const_cast<void*>(self.id_.receiver));
        return (receiver->*method)(std::forward<Args>(args)...);
    }

    static R InvokeFunction(const Delegate& self, Args&&... args) {
        R (*function)(Args...);
        std::memcpy(&function, self.id_.operation.data(), sizeof(function));
        return function(std::forward<Args>(args)...);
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
    static constexpr Ops kStoredOps{&InvokeStored<F>, kPlainBytes<F> ? nullptr : &ManageStored<F>};
    template <class C, class M>
    static constexpr Ops kMemberOps{&InvokeMember<C, M>, nullptr};
    static constexpr Ops kFunctionOps{&InvokeFunction, nullptr};

    template <class C, class M>
    void BindMember(C* receiver, M method) {
        id_ = {Kind::Member, static_cast<const void*>(receiver), detail::OperationBytes(method)};
        ops_ = &kMemberOps<C, M>;
    }

    template <class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        static_assert(std::is_copy_constructible_v<D>, "a delegate's callable must be copyable");
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &kStoredOps<D>;
        } else {
            using B = detail::Boxed<D>;
            static_assert(kFitsInline<B>);
            ::new (static_cast<void*>(storage_)) B(std::make_unique<D>(std::forward<F>(f)));
            ops_ = &kStoredOps<B>;
        }
    }

    // Only for a delegate that holds nothing yet.
    void CopyFrom(const Delegate& other) {
        if (other.ops_ && other.ops_->manage)
            other.ops_->manage(Op::Copy, storage_, other.storage_);
        else
            std::memcpy(storage_, other.storage_, kInlineSize);
        ops_ = other.ops_;
    }
    // Only for a delegate that holds nothing yet; `other` is left null but
    // keeps its identity.
    void StealFrom(Delegate& other) noexcept {
        if (other.ops_ && other.ops_->manage)
            other.ops_->manage(Op::Move, storage_, other.storage_);
        else
            std::memcpy(storage_, other.storage_, kInlineSize);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void Reset() noexcept {
        if (ops_ && ops_->manage) ops_->manage(Op::Destroy, storage_, nullptr);
        ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    DelegateIdentity id_;
    // Mutable because a call may change the callable's own state, as a
    // std::function call may.
    alignas(void*) mutable unsigned char storage_[kInlineSize]{};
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
