#pragma once
// Callbacks with a comparable identity, and the ordered callback list built
// on them. A handler made again from the same receiver and operation equals
// the first one, so it can remove or unschedule it; std::function alone
// cannot say that.
//
// A delegate never outlives its receiver. Made from a receiver that has a
// Lifetime (every engine object, and plain objects that derive from
// Engine::Lifetime), it keeps the receiver's lifetime stamp: once the
// receiver's lifetime ended the delegate tests as null, a call of a void
// one does nothing (any other raises std::bad_function_call, as a null one
// does), and callback lists, the event dispatcher and the scheduler skip it
// and drop it. A lambda that uses a receiver names it: Keyed(receiver, key,
// f) or Bound(receiver, f).

#include <algorithm>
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

#include "engine/core/lifetime.h"

namespace Engine {

// Who a delegate calls: the receiver's address and lifetime plus an
// operation key. Two delegates are equal exactly when their identities are,
// so one made for a receiver that has died never equals one made for a new
// object at the same address. Packed (the kind shares a word with the
// lifetime's slot) so that a delegate stays four words plus its buffer.
struct DelegateIdentity {
    enum class Kind : std::uint8_t { None, Member, Function, Keyed, Unique };

    const void* receiver = nullptr;
    std::array<std::uintptr_t, 2> operation{};
    std::uint32_t lifeSlot : 29 = 0;
    std::uint32_t kindBits : 3 = 0;
    std::uint32_t lifeGeneration = 0;

    static DelegateIdentity Make(Kind kind, const void* receiver,
                                 std::array<std::uintptr_t, 2> operation,
                                 LifetimeStamp life = {}) noexcept {
        DelegateIdentity id;
        id.receiver = receiver;
        id.operation = operation;
        id.kindBits = static_cast<std::uint32_t>(kind);
        id.SetLife(life);
        return id;
    }
    Kind kind() const noexcept { return static_cast<Kind>(kindBits); }
    LifetimeStamp life() const noexcept { return {lifeSlot, lifeGeneration}; }
    void SetLife(LifetimeStamp life) noexcept {
        lifeSlot = life.slot;
        lifeGeneration = life.generation;
    }
    // The receiver had a Lifetime and it has ended.
    bool ReceiverDied() const noexcept {
        // An empty stamp (slot 0, generation 0) matches slot 0's generation.
        return detail::LifetimeGeneration(lifeSlot) != lifeGeneration;
    }

    friend bool operator==(const DelegateIdentity&, const DelegateIdentity&) = default;
};
static_assert(detail::kLifetimeSlots <= (1u << 29),
              "every lifetime slot fits a delegate's identity");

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

    // Bound to a member function of a receiver; quiet once the receiver died.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(T* receiver, R (C::*method)(Args...)) {
        BindMember(static_cast<C*>(receiver), method);
        id_.SetLife(LifetimeOf(receiver));
    }

    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const T* receiver, R (C::*method)(Args...) const) {
        BindMember(static_cast<const C*>(receiver), method);
        id_.SetLife(LifetimeOf(receiver));
    }

    // A free or static function: equal to any other delegate of the same function.
    Delegate(R (*function)(Args...))  // NOLINT: implicit, like a method group
    {
        if (!function) return;
        id_ = DelegateIdentity::Make(Kind::Function, nullptr, detail::OperationBytes(function));
        ops_ = &kFunctionOps;
    }

    // A callable with an explicit identity: (receiver, key) decides equality,
    // so the same lambda made twice with the same pair is one handler. Quiet
    // once the receiver died.
    template <class T, class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate Keyed(const T* receiver, std::uintptr_t key, F&& f) {
        Delegate d;
        d.id_ = DelegateIdentity::Make(Kind::Keyed, receiver, {key, 0}, LifetimeOf(receiver));
        if (!detail::IsEmptyCallable(f)) d.Emplace(std::forward<F>(f));
        return d;
    }
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate Keyed(std::nullptr_t, std::uintptr_t key, F&& f) {
        return Keyed(static_cast<const void*>(nullptr), key, std::forward<F>(f));
    }

    // A callable that uses the receiver, with an identity of its own (only
    // copies equal it) and the receiver as its target. Quiet once the
    // receiver died.
    template <class T, class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Delegate Bound(const T* receiver, F&& f) {
        Delegate d(std::forward<F>(f));
        d.id_.receiver = receiver;
        d.id_.SetLife(LifetimeOf(receiver));
        return d;
    }

    // A callable with an identity of its own: only copies of this delegate equal it.
    template <class F>
    requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Delegate(F&& f)  // NOLINT: implicit, so lambdas pass where a delegate is expected
        : id_(DelegateIdentity::Make(Kind::Unique, nullptr, {detail::NextUniqueDelegateKey(), 0})) {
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

    // Null also once the receiver died.
    explicit operator bool() const noexcept { return ops_ && !id_.ReceiverDied(); }
    [[nodiscard]] bool IsNull() const noexcept { return !static_cast<bool>(*this); }
    // The receiver died (a delegate without a receiver with a Lifetime never does).
    [[nodiscard]] bool ReceiverDied() const noexcept { return id_.ReceiverDied(); }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        if (id_.ReceiverDied()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                throw std::bad_function_call();
        }
        return ops_->invoke(*this, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }
    // Calls a live delegate; false (and nothing called) for a null one or
    // one whose receiver died.
    bool TryInvoke(Args... args) const requires std::is_void_v<R> {
        if (!ops_ || id_.ReceiverDied()) return false;
        ops_->invoke(*this, std::forward<Args>(args)...);
        return true;
    }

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
        id_ = DelegateIdentity::Make(Kind::Member, static_cast<const void*>(receiver),
                                     detail::OperationBytes(method));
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
// never disturbs it. A handler whose receiver died is skipped, is not
// counted, and leaves the list at the next raise or change (never during a
// raise: a handler may have destroyed the list's owner).
template <class... Args>
class CallbackList {
  public:
    using Handler = Delegate<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = default;
    CallbackList& operator=(const CallbackList&) = default;
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    // A null handler (or one whose receiver died) is ignored.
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
                // Mutable() drops dead handlers (this one too, if it was).
                auto last = std::find(v.rbegin(), v.rend(), handler);
                if (last != v.rend()) v.erase(std::next(last).base());
                return true;
            }
        }
        return false;
    }
    bool Contains(const Handler& handler) const {
        if (!handlers_) return false;
        for (const auto& h : *handlers_)
            if (h == handler) return !h.ReceiverDied();
        return false;
    }
    void Clear() noexcept { handlers_.reset(); }
    // The handlers whose receivers live.
    std::size_t Count() const noexcept {
        if (!handlers_) return 0;
        std::size_t n = 0;
        for (const auto& h : *handlers_) n += h.ReceiverDied() ? 0 : 1;
        return n;
    }
    bool Empty() const noexcept { return Count() == 0; }
    explicit operator bool() const noexcept { return !Empty(); }

    void Raise(Args... args) const {
        if (!handlers_ || handlers_->empty()) return;
        if (handlers_->sawDead) DropDead();
        std::shared_ptr<Handlers> snapshot = handlers_;
        bool dead = false;
        for (const auto& h : *snapshot) dead |= !h.TryInvoke(args...);
        // Only the snapshot is touched here: the list may be gone by now.
        if (dead) snapshot->sawDead = true;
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
    struct Handlers : std::vector<Handler> {
        using std::vector<Handler>::vector;
        // A raise met a handler whose receiver had died.
        bool sawDead = false;
    };

    Handlers& Mutable() {
        if (!handlers_) {
            handlers_ = std::make_shared<Handlers>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<Handlers>(*handlers_);
        }
        if (handlers_->sawDead) EraseDead(*handlers_);
        return *handlers_;
    }
    // Rare: kept out of the raise's own code.
    [[gnu::cold, gnu::noinline]] void DropDead() const {
        if (handlers_.use_count() > 1) {
            // A raise is walking this vector: the list moves to a copy.
            handlers_ = std::make_shared<Handlers>(*handlers_);
        }
        EraseDead(*handlers_);
    }
    [[gnu::cold, gnu::noinline]] static void EraseDead(Handlers& v) noexcept {
        std::erase_if(v, [](const Handler& h) { return h.ReceiverDied(); });
        v.sawDead = false;
    }

    mutable std::shared_ptr<Handlers> handlers_;
};

}  // namespace Engine
