#pragma once
// Count-down joins: the owner announces how many calls it expects with
// Collect, each participant calls Handle() once when done, and the callback
// runs with the stored arguments on the call that brings the count from 1
// to 0, on no other. Calls beyond the announced number drive the count below
// zero and run nothing; collecting again after the callback ran arms the
// handler again.

#include <cstdint>
#include <utility>

#include "engine/core/delegate.h"
#include "framework/services/storage/data_utils.h"

namespace Tavrix {

template <class ActionType, class HandlerType>
class HandlerBase {
  public:
    HandlerBase(const HandlerBase&) = delete;
    HandlerBase& operator=(const HandlerBase&) = delete;

    HandlerType& Collect() { return Collect(1); }
    HandlerType& Collect(int amount) {
        collectAmount =
            Wrap(static_cast<std::uint32_t>(collectAmount) + static_cast<std::uint32_t>(amount));
        return *This;
    }

  protected:
    explicit HandlerBase(ActionType handle)
        : This(static_cast<HandlerType*>(this)), onHandle_(std::move(handle)) {}
    ~HandlerBase() = default;

    const ActionType& onHandle() const noexcept { return onHandle_; }

    // True exactly when this call took the count from 1 to 0.
    bool TryHandle() {
        collectAmount = Wrap(static_cast<std::uint32_t>(collectAmount) - 1u);
        return collectAmount == 0;
    }

    HandlerType* This;

  private:
    static int Wrap(std::uint32_t v) noexcept { return static_cast<int>(v); }

    ActionType onHandle_;
    int collectAmount = 0;  // calls still expected
};

// A join without arguments (Handler<>), and forms carrying 1 to 4 arguments.
template <class... T>
class Handler;

template <>
class Handler<> final : public HandlerBase<Engine::Delegate<void()>, Handler<>> {
    using Base = HandlerBase<Engine::Delegate<void()>, Handler<>>;

  public:
    explicit Handler(Engine::Delegate<void()> onHandle) : Base(std::move(onHandle)) {}
    void Handle() {
        if (Base::TryHandle()) DataUtils::SafeCall(Base::onHandle());
    }
};

template <class T>
class Handler<T> final : public HandlerBase<Engine::Delegate<void(T)>, Handler<T>> {
    using Base = HandlerBase<Engine::Delegate<void(T)>, Handler<T>>;

  public:
    Handler(Engine::Delegate<void(T)> handle, T a) : Base(std::move(handle)), a(std::move(a)) {}
    void Handle() {
        if (Base::TryHandle()) DataUtils::SafeCall(Base::onHandle(), a);
    }
    T a;
};

template <class T1, class T2>
class Handler<T1, T2> final : public HandlerBase<Engine::Delegate<void(T1, T2)>, Handler<T1, T2>> {
    using Base = HandlerBase<Engine::Delegate<void(T1, T2)>, Handler<T1, T2>>;

  public:
    Handler(Engine::Delegate<void(T1, T2)> handle, T1 a1, T2 a2)
        : Base(std::move(handle)), a1(std::move(a1)), a2(std::move(a2)) {}
    void Handle() {
        if (Base::TryHandle()) DataUtils::SafeCall(Base::onHandle(), a1, a2);
    }
    T1 a1;
    T2 a2;
};

template <class T1, class T2, class T3>
class Handler<T1, T2, T3> final
    : public HandlerBase<Engine::Delegate<void(T1, T2, T3)>, Handler<T1, T2, T3>> {
    using Base = HandlerBase<Engine::Delegate<void(T1, T2, T3)>, Handler<T1, T2, T3>>;

  public:
    Handler(Engine::Delegate<void(T1, T2, T3)> handle, T1 a1, T2 a2, T3 a3)
        : Base(std::move(handle)), a1(std::move(a1)), a2(std::move(a2)), a3(std::move(a3)) {}
    void Handle() {
        if (Base::TryHandle()) DataUtils::SafeCall(Base::onHandle(), a1, a2, a3);
    }
    T1 a1;
    T2 a2;
    T3 a3;
};

template <class T1, class T2, class T3, class T4>
class Handler<T1, T2, T3, T4> final
    : public HandlerBase<Engine::Delegate<void(T1, T2, T3, T4)>, Handler<T1, T2, T3, T4>> {
    using Base = HandlerBase<Engine::Delegate<void(T1, T2, T3, T4)>, Handler<T1, T2, T3, T4>>;

  public:
    Handler(Engine::Delegate<void(T1, T2, T3, T4)> handle, T1 a1, T2 a2, T3 a3, T4 a4)
        : Base(std::move(handle)),
          a1(std::move(a1)),
          a2(std::move(a2)),
          a3(std::move(a3)),
          a4(std::move(a4)) {}
    void Handle() {
        if (Base::TryHandle()) DataUtils::SafeCall(Base::onHandle(), a1, a2, a3, a4);
    }
    T1 a1;
    T2 a2;
    T3 a3;
    T4 a4;
};

}  // namespace Tavrix
