#pragma once
// An array addressed by integer indexes that need not start at 0 (negative
// ones included): storing outside the current range moves the first index
// down or the last index up, and reading outside it yields the default value.
// Each extension allocates exactly the new span and copies; there is no spare
// capacity.

#include <algorithm>
#include <string>
#include <vector>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix::Collections {

template <class T>
class DynamicArray : public IEnumerable<T>, public UntypedEnumerableFor<DynamicArray<T>, T> {
  public:
    DynamicArray() = default;
    DynamicArray(int firstIndex, int initialSize) { ExtendWithSize(firstIndex, initialSize); }

    int firstIndex() const { return _firstIndex; }
    int lastIndex() const { return _lastIndex; }
    int size() const { return static_cast<int>(_array.size()); }

    // The indexer.
    T Item(int i) const {
        if (!_hasStorage || i < _firstIndex || i > _lastIndex) return T{};
        return _array[Slot(i)];
    }
    void SetItem(int i, const T& value) {
        ExtendIfNeeded(i);
        _array[Slot(i)] = value;
    }
    T operator[](int i) const { return Item(i); }

    // Makes the range between the two indexes available, in either order.
    void ExtendWithIndex(int firstIndex, int lastIndex) {
        int lo = std::min(firstIndex, lastIndex);
        int hi = std::max(firstIndex, lastIndex);
        ExtendWithSize(lo, hi - lo + 1);
    }

    // Makes the size indexes from firstIndex on available; a range apart
    // from the current one is joined to it by default slots.
    void ExtendWithSize(int firstIndex, int size) {
        if (size < 0) throw Engine::ArgumentOutOfRangeException("size", "is less than zero");
        if (size == 0) return;
        if (!_hasStorage) {
            _array.assign(static_cast<std::size_t>(size), T{});
            _hasStorage = true;
            _firstIndex = firstIndex;
            _lastIndex = firstIndex + size - 1;
            return;
        }
        const long long f = _firstIndex;
        const long long l = static_cast<long long>(_array.size());
        const long long s = std::min<long long>(f, firstIndex);
        const long long e = std::max<long long>(static_cast<long long>(firstIndex) + size, f + l);
        if (e - s <= l) return;
        Reallocate(static_cast<int>(s), static_cast<std::size_t>(e - s));
    }

    void ExtendIfNeeded(int index) {
        if (!_hasStorage) {
            _array.assign(1, T{});
            _hasStorage = true;
            _firstIndex = _lastIndex = index;
            return;
        }
        if (index < _firstIndex) {
            Reallocate(index,
                       static_cast<std::size_t>(static_cast<long long>(_lastIndex) - index + 1));
        } else if (index > _lastIndex) {
            Reallocate(_firstIndex,
                       static_cast<std::size_t>(static_cast<long long>(index) - _firstIndex + 1));
        }
    }

    bool TryGetIndexOf(const T& item, int& index) const {
        for (std::size_t slot = 0; slot < _array.size(); ++slot) {
            if (ElementEquals(_array[slot], item)) {
                index = _firstIndex + static_cast<int>(slot);
                return true;
            }
        }
        index = 0;
        return false;
    }

    bool Contains(const T& item) const {
        int ignored = 0;
        return TryGetIndexOf(item, ignored);
    }

    // Copies the values from index arrayIndex (in this array's own index
    // space) on into array, starting at its position 0.
    void CopyTo(std::vector<T>* array, int arrayIndex) const {
        if (!array) throw Engine::ArgumentNullException("array");
        if (!_hasStorage) return;
        if (arrayIndex < _firstIndex)
            throw Engine::ArgumentOutOfRangeException(
                "arrayIndex", "Start index is smaller than lowest available index (" +
                                  std::to_string(_firstIndex) + ").");
        if (arrayIndex > _lastIndex)
            throw Engine::ArgumentOutOfRangeException(
                "arrayIndex", "Start index is bigger than largest available index (" +
                                  std::to_string(_lastIndex) + ").");
        const std::size_t n =
            std::min(static_cast<std::size_t>(_lastIndex - arrayIndex + 1), array->size());
        for (std::size_t k = 0; k < n; ++k) (*array)[k] = _array[Slot(arrayIndex) + k];
    }

    std::unique_ptr<IEnumerator<T>> GetEnumerator() const override {
        return std::make_unique<Enumerator>(*this);
    }

  private:
    class Enumerator final : public IEnumerator<T> {
      public:
        explicit Enumerator(const DynamicArray& array) : array_(&array) {}
        bool MoveNext() override {
            if (state_ == State::Finished) return false;
            if (state_ == State::NotStarted) {
                if (!array_->_hasStorage) return Finish();
                first_ = array_->_firstIndex;
                last_ = array_->_lastIndex;
                length_ = array_->_array.size();
                slot_ = 0;
                state_ = State::Running;
            } else {
                ++slot_;
            }
            if (slot_ >= length_) return Finish();
            if (array_->_firstIndex != first_ || array_->_lastIndex != last_) {
                Finish();
                throw Engine::InvalidOperationException("Collection modified.");
            }
            current_ = array_->_array[slot_];
            return true;
        }
        const T& Current() const override { return current_; }
        void Reset() override { ThrowNotSupported(); }

      private:
        enum class State { NotStarted, Running, Finished };
        bool Finish() {
            state_ = State::Finished;
            return false;
        }
        const DynamicArray* array_;
        State state_ = State::NotStarted;
        T current_{};
        int first_ = 0;
        int last_ = 0;
        std::size_t length_ = 0;
        std::size_t slot_ = 0;
    };

    std::size_t Slot(int index) const {
        return static_cast<std::size_t>(static_cast<long long>(index) - _firstIndex);
    }

    // New storage of length slots whose slot 0 is index first; the old
    // values keep their indexes.
    void Reallocate(int first, std::size_t length) {
        std::vector<T> grown(length, T{});
        const std::size_t offset =
            static_cast<std::size_t>(static_cast<long long>(_firstIndex) - first);
        std::copy(_array.begin(), _array.end(),
                  grown.begin() + static_cast<std::ptrdiff_t>(offset));
        _array = std::move(grown);
        _firstIndex = first;
        _lastIndex = first + static_cast<int>(length) - 1;
    }

    std::vector<T> _array;
    bool _hasStorage = false;
    int _firstIndex = 0;
    int _lastIndex = -1;
};

}  // namespace Tavrix::Collections
