#pragma once
// A key and a value that travel with a scene or asset; editor lists of
// named entries derive from it. One definition for every header that names
// it, so the dictionaries and the collection helpers can meet in one file.

namespace Tavrix {

template <class TKey, class TValue>
struct Pair {
    TKey Key{};
    TValue Value{};
};

}  // namespace Tavrix
