#pragma once
// A ring of fixed capacity that keeps the newest elements: appending to a
// full buffer overwrites the oldest. Storage is allocated once. Enumerators
// refuse to go on after the buffer has changed; they capture the buffer's
// version at their first step and test the live Count before the version,
// so a change that empties the buffer below what was already yielded ends an
// enumeration quietly.

#include <vector>

#include "framework/foundation/collections/collection_contracts.h"

namespace Tavrix {

template <class T>
class CircularBuffer : public Collections::IList<T>,
                       public Collections::UntypedEnumerableFor<CircularBuffer<T>, T> {
  public:
    explicit CircularBuffer(int capacity) {
        if (capacity <= 0)
            throw Engine::ArgumentOutOfRangeException("capacity",
                                                      "Capacity must be greater than 0.");
        _buffer.resize(static_cast<std::size_t>(capacity));
    }

    int Size() const { return Capacity(); }
    bool IsFull() const { return _used == Capacity(); }
    int Count() const override { return _used; }
    bool IsReadOnly() const override { return false; }

    void PushBack(const T& value) {
        _buffer[Pos(_used)] = value;
        if (_used < Capacity()) {
            ++_used;
        } else {
            _begin = Wrap(_begin + 1);
        }
        ++_version;
    }

    T PopFront() {
        if (_used == 0) throw Engine::InvalidOperationException("Collection is empty.");
        T value = _buffer[static_cast<std::size_t>(_begin)];
        _begin = Wrap(_begin + 1);
        --_used;
        ++_version;
        return value;
    }

    std::unique_ptr<Collections::IEnumerator<T>> GetReverseEnumerator() const {
        return std::make_unique<Enumerator>(*this, true);
    }

    int IndexOf(const T& item) const override {
        for (int i = 0; i < _used; ++i)
            if (Collections::ElementEquals(_buffer[Pos(i)], item)) return i;
        return -1;
    }

    // Inserts before the element at index, moving the later ones back by
    // one. A buffer with room grows by one; a full buffer keeps its count:
    // its last element leaves and the item is at index.
    void Insert(int index, const T& item) override {
        CheckIndex(index);
        ++_version;
        if (_used < Capacity()) {
            for (int k = _used; k > index; --k) _buffer[Pos(k)] = _buffer[Pos(k - 1)];
            _buffer[Pos(index)] = item;
            ++_used;
            return;
        }
        // Full: the last element is overwritten by the one before it, and so
        // on down to index.
        for (int k = _used - 1; k > index; --k) _buffer[Pos(k)] = _buffer[Pos(k - 1)];
        _buffer[Pos(index)] = item;
    }

    void RemoveAt(int index) override {
        CheckIndex(index);
        for (int k = index + 1; k < _used; ++k) _buffer[Pos(k - 1)] = _buffer[Pos(k)];
        --_used;
        ++_version;
    }

    T Item(int index) const override {
        if (index < 0 || index >= _used) Collections::ThrowIndexOutOfRange();
        return _buffer[Pos(index)];
    }

    void SetItem(int index, const T& value) override {
        if (index < 0 || index > _used) Collections::ThrowIndexOutOfRange();
        if (index == _used) {
            PushBack(value);
            return;
        }
        _buffer[Pos(index)] = value;
        ++_version;
    }

    void Add(const T& item) override { PushBack(item); }

    void Clear() override {
        if (_used == 0) return;
        for (int i = 0; i < _used; ++i) _buffer[Pos(i)] = T{};
        _used = 0;
        ++_version;
    }

    bool Contains(const T& item) const override { return IndexOf(item) >= 0; }

    void CopyTo(std::vector<T>* array, int arrayIndex) const override {
        if (!array) throw Engine::ArgumentNullException("array");
        if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex", "is negative");
        if (static_cast<int>(array->size()) - arrayIndex < _used)
            throw Engine::ArgumentException("Array is to small.");
        for (int i = 0; i < _used; ++i)
            (*array)[static_cast<std::size_t>(arrayIndex + i)] = _buffer[Pos(i)];
    }

    bool Remove(const T& item) override {
        int i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }

    std::unique_ptr<Collections::IEnumerator<T>> GetEnumerator() const override {
        return std::make_unique<Enumerator>(*this, false);
    }

  private:
    class Enumerator final : public Collections::IEnumerator<T> {
      public:
        Enumerator(const CircularBuffer& buffer, bool reverse)
            : buffer_(&buffer), reverse_(reverse) {}

        bool MoveNext() override {
            if (state_ == State::Finished) return false;
            if (state_ == State::NotStarted) {
                version_ = buffer_->_version;
                capacity_ = buffer_->Capacity();
                position_ =
                    reverse_ ? (buffer_->_begin + buffer_->_used - 1) % capacity_ : buffer_->_begin;
                steps_ = 0;
                state_ = State::Running;
            } else {
                position_ += reverse_ ? -1 : 1;
                ++steps_;
            }
            if (steps_ >= buffer_->_used) return Finish();
            if (position_ >= capacity_) position_ = 0;
            if (position_ < 0) position_ = capacity_ - 1;
            if (buffer_->_version != version_) {
                Finish();
                throw Engine::InvalidOperationException(
                    "Enumerator is invalid. Collection changed.");
            }
            current_ = buffer_->_buffer[static_cast<std::size_t>(position_)];
            return true;
        }
        const T& Current() const override { return current_; }
        void Reset() override { Collections::ThrowNotSupported(); }

      private:
        enum class State { NotStarted, Running, Finished };
        bool Finish() {
            state_ = State::Finished;
            return false;
        }
        const CircularBuffer* buffer_;
        bool reverse_;
        State state_ = State::NotStarted;
        T current_{};
        unsigned version_ = 0;
        int capacity_ = 0;
        int position_ = 0;
        int steps_ = 0;
    };

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    int Wrap(int position) const { return position % Capacity(); }
    std::size_t Pos(int logical) const {
        return static_cast<std::size_t>((_begin + logical) % Capacity());
    }
    void CheckIndex(int index) const {
        if (index < 0)
            throw Engine::ArgumentOutOfRangeException("index", "Index is smaller than 0.");
        if (index >= _used) throw Engine::ArgumentOutOfRangeException("index", "Index is to big.");
    }

    std::vector<T> _buffer;
    int _begin = 0;
    int _used = 0;
    unsigned _version = 0;  // wraps on overflow
};

}  // namespace Tavrix
