#pragma once
// An enumerator that holds a lock for the whole life of the enumeration, so
// that a container guarded by that lock cannot be changed by other threads
// while it is being walked. The lock is entered on construction and left by
// the first Dispose (or on destruction); it is re-entrant, and like any
// mutex must be left by the thread that entered it, so a SafeEnumerator is
// created, used and disposed on one thread.

#include <memory>
#include <mutex>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix::Collections {

template <class T>
class SafeEnumerator final
    : public IEnumerator<T>,
      public std::conditional_t<Boxable<T>, IUntypedEnumerator, NoUntypedContract> {
  public:
    SafeEnumerator(std::unique_ptr<IEnumerator<T>> enumerator, std::recursive_mutex* lockObject)
        : _enumerator(std::move(enumerator)) {
        if (!_enumerator) throw Engine::ArgumentNullException("enumerator");
        if (!lockObject) throw Engine::ArgumentNullException("lockObject");
        lockObject->lock();
        _lock = lockObject;
    }
    SafeEnumerator(const SafeEnumerator&) = delete;
    SafeEnumerator& operator=(const SafeEnumerator&) = delete;
    ~SafeEnumerator() override { Dispose(); }

    bool MoveNext() override { return _enumerator->MoveNext(); }
    void Reset() override { _enumerator->Reset(); }
    const T& Current() const override { return _enumerator->Current(); }
    // The untyped Current (only for boxable elements).
    Engine::Value CurrentValue() const { return Boxing<T>::Box(_enumerator->Current()); }

    // Leaves the lock once; later calls do nothing. The wrapped enumerator
    // is not disposed.
    void Dispose() override {
        if (!_lock) return;
        std::recursive_mutex* held = _lock;
        _lock = nullptr;
        held->unlock();
    }

  private:
    std::unique_ptr<IEnumerator<T>> _enumerator;
    std::recursive_mutex* _lock = nullptr;
};

}  // namespace Tavrix::Collections
