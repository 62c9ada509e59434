#pragma once
// Stateless helpers on lists (std::vector), collections, dictionaries and
// arrays: stack and queue ends, copies and combinations, random order and
// weighted choice, sorted insertion and enumeration stepping. Out-of-range
// indices raise ArgumentOutOfRangeException, as the runtime's lists did.

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/math/random.h"
#include "framework/foundation/collections/pair.h"
#include "framework/foundation/collections/set.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/maths/random_sources.h"
#include "framework/foundation/text/enum_names.h"
#include "framework/foundation/text/value_conversion.h"

namespace Tavrix {

class IProbabilityGetter {
  public:
    virtual ~IProbabilityGetter() = default;
    virtual float GetProbability() const = 0;
};

class IProbabilitySetter {
  public:
    virtual ~IProbabilitySetter() = default;
    virtual void SetProbability(float value) = 0;
};

struct PairStringString : Pair<std::string, std::string> {};

// Shared pieces of the helper classes below.
namespace CollectionDetail {

[[noreturn]] void ThrowIndexOutOfRange();

template <class List>
decltype(auto) At(List& list, long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(list)) ThrowIndexOutOfRange();
    return list[static_cast<std::size_t>(index)];
}

template <class List>
void Exchange(List& list, long long i, long long j) {
    typename std::remove_cvref_t<List>::value_type first = At(list, i);
    At(list, i) = At(list, j);
    At(list, j) = first;
}

template <class C, class E>
void Add(C& collection, E&& element) {
    if constexpr (requires { collection.push_back(std::forward<E>(element)); })
        collection.push_back(std::forward<E>(element));
    else
        collection.insert(std::forward<E>(element));
}

template <class E>
decltype(auto) Deref(E& e) {
    if constexpr (requires { e.operator->(); } || std::is_pointer_v<std::remove_cvref_t<E>>)
        return (*e);
    else
        return (e);
}

}  // namespace CollectionDetail

class CollectionExtensions {
  public:
    // ---- stack, queue and end access
    template <class T>
    static void Push(std::vector<T>& list, T element) {
        list.push_back(std::move(element));
    }
    // The default value of T when empty.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    template <class T>
    static bool TryPop(std::vector<T>& list, T& value) {
        if (list.empty()) {
            value = T{};
            return false;
        }
        value = std::move(list.back());
        list.pop_back();
        return true;
    }
    template <class List>
    static decltype(auto) First(List& list) {
        return CollectionDetail::At(list, 0);
    }
    template <class List>
    static decltype(auto) Last(List& list) {
        return CollectionDetail::At(list, static_cast<long long>(std::size(list)) - 1);
    }
    template <class T>
    static void RemoveFirst(std::vector<T>& list) {
        if (list.empty()) CollectionDetail::ThrowIndexOutOfRange();
        list.erase(list.begin());
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        if (list.empty()) CollectionDetail::ThrowIndexOutOfRange();
        list.pop_back();
    }

    // ---- copy, compare and combine
    // The elements themselves are shared (copied handles), not deep-copied.
    template <class T>
    static std::vector<T> Copy(const std::vector<T>& list) {
        std::vector<T> copy;
        copy.reserve(list.size());
        copy.insert(copy.end(), list.begin(), list.end());
        return copy;
    }
    template <class Map>
    requires requires { typename Map::mapped_type; }
    static Map Copy(const Map& dictionary) {
        Map copy;
        for (const auto& [k, v] : dictionary) copy.insert_or_assign(k, v);
        return copy;
    }

    // Dictionary equality; nullptr equals only nullptr. With a comparer,
    // values are equal when it returns 0.
    template <class Map>
    static bool Equals(const Map* a, const Map* b) {
        return Equals(a, b, [](const auto& x, const auto& y) { return x == y ? 0 : 1; });
    }
    template <class Map, class Comparer>
    static bool Equals(const Map* a, const Map* b, Comparer comparer) {
        if (!a || !b) return !a && !b;
        if (a->size() != b->size()) return false;
        for (const auto& [k, v] : *a) {
            auto it = b->find(k);
            if (it == b->end() || comparer(v, it->second) != 0) return false;
        }
        for (const auto& [k, v] : *b) {
            auto it = a->find(k);
            if (it == a->end() || comparer(v, it->second) != 0) return false;
        }
        return true;
    }

    // Appends source's elements; the count is taken before the first append,
    // so a list extended with itself doubles.
    template <class Target, class Source>
    static void Extend(Target& target, const Source& source) {
        if constexpr (requires {
                          source[0];
                          std::size(source);
                      }) {
            std::size_t n = std::size(source);
            if constexpr (requires { target.reserve(n); }) target.reserve(target.size() + n);
            for (std::size_t i = 0; i < n; ++i) CollectionDetail::Add(target, source[i]);
        } else {
            for (const auto& e : source) CollectionDetail::Add(target, e);
        }
    }
    template <class Source, class Destination>
    static void CopyTo(const Source& source, Destination& destination) {
        for (const auto& e : source) CollectionDetail::Add(destination, e);
    }
    // Each element of the second argument removes one equal element of target.
    template <class Target, class Sequence>
    static void Subtract(Target& target, const Sequence& collectionOfElementsToRemove) {
        for (const auto& e : collectionOfElementsToRemove) {
            if constexpr (requires { target.find(e); }) {
                auto it = target.find(e);
                if (it != target.end()) target.erase(it);
            } else {
                auto it = std::find(target.begin(), target.end(), e);
                if (it != target.end()) target.erase(it);
            }
        }
    }
    template <class List, class V>
    static bool AddUnique(List& list, const V& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) return false;
        list.push_back(value);
        return true;
    }
    // The first entry in enumeration order; defaults for an empty dictionary.
    template <class Map>
    static std::pair<typename Map::key_type, typename Map::mapped_type> GetAnyPair(
        const Map& dictionary) {
        if (dictionary.empty()) return {};
        const auto& [k, v] = *dictionary.begin();
        return {k, v};
    }

    // ---- conversions
    template <class C>
    static std::vector<typename C::value_type> ConvertToArray(const C& collection) {
        return std::vector<typename C::value_type>(collection.begin(), collection.end());
    }
    template <class C>
    static std::vector<typename C::value_type> ConvertToList(const C& collection) {
        return ConvertToArray(collection);
    }
    template <class C>
    static Engine::ValueList ConvertToArrayList(const C& collection) {
        Engine::ValueList out;
        out.reserve(std::size(collection));
        for (const auto& e : collection) out.emplace_back(e);
        return out;
    }
    // Only the elements that are of type T, in order.
    template <class T>
    static std::vector<T> TryConvertToList(const Engine::ValueList& collection) {
        std::vector<T> out;
        out.reserve(collection.size());
        for (const auto& e : collection) {
            T v{};
            if (!e.IsNull() && ValueIs<T>(e, v)) out.push_back(std::move(v));
        }
        return out;
    }

    // ---- random choice and order
    // Two passes; in each, every index i is exchanged with an index drawn
    // uniformly from the whole list (not Fisher-Yates: the round's card order
    // depends on this exact sequence of draws).
    template <class List>
    static void Shuffle(List& list) {
        for (int pass = 0; pass < 2; ++pass) {
            int n = static_cast<int>(std::size(list));
            for (int i = 0; i < n; ++i) {
                int j = Engine::Random::Range(0, n);
                if (j != i) CollectionDetail::Exchange(list, i, j);
            }
        }
    }
    // The same two passes over a range clamped to the list.
    template <class List>
    static void ShuffleInRange(List& list, int begin, int count) {
        begin = std::max(begin, 0);
        count = std::min(count, static_cast<int>(std::size(list)) - begin);
        if (count < 2) return;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = begin; i < begin + count; ++i) {
                int j = Engine::Random::Range(begin, begin + count);
                if (j != i) CollectionDetail::Exchange(list, i, j);
            }
        }
    }
    template <class List>
    static void Shuffle(List& list, IRandom& random) {
        ShuffleInRange(list, random, 0, static_cast<int>(std::size(list)));
    }
    // One pass, not clamped.
    template <class List>
    static void ShuffleInRange(List& list, IRandom& random, int begin, int count) {
        if (count <= 0) return;
        for (int i = begin; i < begin + count; ++i) {
            int j = IRandomExtensions::Range(random, begin, begin + count);
            if (j != i) CollectionDetail::Exchange(list, i, j);
        }
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list, IRandom& random) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(
            IRandomExtensions::Range(random, 0, static_cast<int>(list.size())))];
    }

    // The first element whose running weight sum exceeds normalizedRandom,
    // else the last one.
    template <class T>
    static T GetRandomElementWithProbability(const std::vector<T>& list, float normalizedRandom) {
        float sum = 0.0f;
        for (const T& e : list) {
            sum += CollectionDetail::Deref(e).GetProbability();
            if (normalizedRandom < sum) return e;
        }
        return CollectionDetail::At(list, static_cast<long long>(list.size()) - 1);
    }
    // Scales the weights to a sum of 1; false (nothing changed) when they sum to about 0.
    template <class T>
    static bool PrepareProbabilityList(std::vector<T>& list) {
        float sum = 0.0f;
        for (const T& e : list) sum += CollectionDetail::Deref(e).GetProbability();
        if (sum >= -MathUtils::Epsilon && sum <= MathUtils::Epsilon) return false;
        float f = 1.0f / sum;
        for (T& e : list) {
            auto& x = CollectionDetail::Deref(e);
            x.SetProbability(f * x.GetProbability());
        }
        return true;
    }

    // Spreads equal elements apart: one element of every group in a random
    // group order, then one of every group still holding elements, and so on.
    template <class T, class Comparison>
    static void BreakIdenticalElementsGrups(std::vector<T>& list, Comparison comparision) {
        if (list.size() < 3) return;
        std::sort(list.begin(), list.end(),
                  [&](const T& a, const T& b) { return comparision(a, b) < 0; });
        std::vector<std::vector<T>> groups;
        groups.push_back({list[0]});
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (comparision(groups.back().front(), list[i]) != 0) groups.push_back({});
            groups.back().push_back(list[i]);
        }
        std::vector<int> order;
        for (std::size_t g = 0; g < groups.size(); ++g) order.push_back(static_cast<int>(g));
        Shuffle(order);
        list.clear();
        while (!order.empty()) {
            for (std::size_t k = 0; k < order.size();) {
                auto& group = groups[static_cast<std::size_t>(order[k])];
                list.push_back(std::move(group.back()));
                group.pop_back();
                if (group.empty())
                    order.erase(order.begin() + static_cast<std::ptrdiff_t>(k));
                else
                    ++k;
            }
        }
    }

    // Bubble sort over the whole list until a pass exchanges nothing; true
    // when anything moved. Equal elements keep their order.
    template <class List, class Comparison>
    static bool StableSort(List& list, Comparison comparision) {
        std::size_t n = std::size(list);
        bool moved = false;
        if (n <= 1) return false;
        while (true) {
            bool exchanged = false;
            for (std::size_t k = 1; k < n; ++k) {
                if (comparision(list[k - 1], list[k]) > 0) {
                    CollectionDetail::Exchange(list, static_cast<long long>(k - 1),
                                               static_cast<long long>(k));
                    moved = exchanged = true;
                }
            }
            if (!exchanged) break;
        }
        return moved;
    }

    // Inserts into a list kept sorted by comparer (a three-way comparison):
    // before an equal element the binary search finds, else where it ended.
    template <class T, class Comparer>
    static void InsertAndKeepOrder(std::vector<T>& list, T item, Comparer comparer) {
        long long lo = 0, hi = static_cast<long long>(list.size()) - 1;
        long long at = -1;
        while (lo <= hi) {
            long long mid = lo + ((hi - lo) >> 1);
            int c = comparer(list[static_cast<std::size_t>(mid)], item);
            if (c == 0) {
                at = mid;
                break;
            }
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (at < 0) at = lo;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }

    // Reads A, stores B's element at A, then the element read at B.
    template <class List>
    static void Swap(List& list, int indexA, int indexB) {
        CollectionDetail::Exchange(list, indexA, indexB);
    }

    // The next or previous member value, wrapping; the first member for a
    // value that is not a member.
    template <NamedEnum E>
    static E GetNextEnumValue(E value) {
        auto values = EnumValues<E>();
        auto it = std::find(values.begin(), values.end(), value);
        if (it == values.end()) return values.front();
        ++it;
        return it == values.end() ? values.front() : *it;
    }
    template <NamedEnum E>
    static E GetPrevEnumValue(E value) {
        auto values = EnumValues<E>();
        auto it = std::find(values.begin(), values.end(), value);
        if (it == values.end()) return values.front();
        return it == values.begin() ? values.back() : *(it - 1);
    }
};

class ListExtensions {
  public:
    template <class T>
    static T PopFirst(std::vector<T>& list) {
        T first = CollectionDetail::At(list, 0);
        list.erase(list.begin());
        return first;
    }
    template <class T>
    static T PopLast(std::vector<T>& list) {
        T last = CollectionDetail::At(list, static_cast<long long>(list.size()) - 1);
        list.pop_back();
        return last;
    }
    // nullopt for a missing sequence; otherwise one entry per element: the
    // element when it is a T, nullopt when not.
    template <class T>
    static std::optional<std::vector<std::optional<T>>> CastList(
        const Engine::ValueList* sequence) {
        if (!sequence) return std::nullopt;
        std::vector<std::optional<T>> out;
        out.reserve(sequence->size());
        for (const auto& e : *sequence) {
            T v{};
            if (!e.IsNull() && ValueIs<T>(e, v))
                out.emplace_back(std::move(v));
            else
                out.emplace_back(std::nullopt);
        }
        return out;
    }
    // count random exchanges of two drawn indices (also when they are equal).
    // Without a provider, a new platform generator serves this call.
    template <class T>
    static void Shuffle(std::vector<T>* list, std::function<int(int)> randomProvider = {}) {
        if (!list) return;
        Engine::SystemRandom own;
        if (!randomProvider) randomProvider = [&own](int max) { return own.Next() % max; };
        int count = static_cast<int>(list->size());
        for (int k = 0; k < count; ++k) {
            int a = randomProvider(count);
            int b = randomProvider(count);
            CollectionDetail::Exchange(*list, a, b);
        }
    }
    // Reads both, stores the first at index2, then the second at index1.
    template <class T>
    static void Swap(std::vector<T>& list, int index1, int index2) {
        T first = CollectionDetail::At(list, index1);
        T second = CollectionDetail::At(list, index2);
        list[static_cast<std::size_t>(index2)] = std::move(first);
        list[static_cast<std::size_t>(index1)] = std::move(second);
    }
    // The last element to the front, every other one place back.
    template <class T>
    static void MoveForward(std::vector<T>& list) {
        for (long long i = static_cast<long long>(list.size()) - 1; i >= 1; --i)
            CollectionDetail::Exchange(list, i, i - 1);
    }
    // The first element to the end, every other one place forward.
    template <class T>
    static void MoveBackward(std::vector<T>& list) {
        for (long long i = 0; i + 1 < static_cast<long long>(list.size()); ++i)
            CollectionDetail::Exchange(list, i, i + 1);
    }
    // Whether some non-null element's exact dynamic type is the given one.
    template <class P>
    static bool ContainsType(const std::vector<P>* list, const std::type_info& type) {
        if (!list) return false;
        return std::any_of(list->begin(), list->end(),
                           [&](const P& e) { return e && typeid(*e) == type; });
    }
    // The number of elements that are the very object obj.
    template <class P, class O>
    static int Count(const std::vector<P>& list, const O* obj) {
        int n = 0;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (static_cast<const void*>(std::to_address(*it)) == static_cast<const void*>(obj))
                ++n;
        return n;
    }
    template <class T>
    static void Fill(std::vector<T>& list, const T& value, int amount) {
        while (static_cast<int>(list.size()) < amount) list.push_back(value);
    }
    template <class T>
    static void Replace(std::vector<T>& list, const T& toReplace, const T& replacement) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == toReplace) list[i] = replacement;
    }
    // Grows the capacity (optionally to a power of two); never shrinks it.
    template <class T>
    static void Reserve(std::vector<T>& list, int wantedMinimalCapacity,
                        bool roundUpToPowerOfTwo = false) {
        if (static_cast<long long>(list.capacity()) >= wantedMinimalCapacity) return;
        int wanted = wantedMinimalCapacity;
        if (roundUpToPowerOfTwo) {
            std::int32_t p = 1;
            while (p < wantedMinimalCapacity && p > 0)
                p = static_cast<std::int32_t>(static_cast<std::uint32_t>(p) << 1);
            if (p > 0) wanted = p;
        }
        list.reserve(static_cast<std::size_t>(wanted));
    }
};

class IListExtensions {
  public:
    // Removes elements that test false: null pointers and engine handles of
    // destroyed objects (whose boolean test means "alive"). True when any went.
    template <class P>
    static bool RemoveDestroyedEngineObjects(std::vector<P>* list) {
        if (!list || list->empty()) return false;
        std::vector<std::size_t> noted;
        for (std::size_t i = list->size(); i-- > 0;)
            if (!static_cast<bool>((*list)[i])) noted.push_back(i);
        for (std::size_t i : noted) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        return !noted.empty();
    }
};

class ICollectionExtensions {
  public:
    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return !collection || std::size(*collection) == 0;
    }
    template <class C>
    static bool IsNotNullOrEmpty(const C* collection) {
        return !IsNullOrEmpty(collection);
    }
};

class ArrayExtensions {
  public:
    // Elements are texts or nullable texts (std::optional).
    template <class Array>
    static bool ContainsNullOrEmpty(const Array* array) {
        if (!array || std::size(*array) == 0) return false;
        for (const auto& e : *array) {
            if constexpr (requires { e.has_value(); }) {
                if (!e.has_value() || e->empty()) return true;
            } else {
                if (e.empty()) return true;
            }
        }
        return false;
    }
};

class ActionExtensions {
  public:
    // The count is taken once; callbacks added during the run are not called.
    template <class F>
    static void ExecuteAll(const std::vector<F>* list) {
        if (!list) return;
        std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            F callback = (*list)[i];
            if (callback) callback();
        }
    }
    template <class SetOfCallbacks>
    static void ExecuteAll(const SetOfCallbacks* set) {
        if (!set) return;
        for (const auto& callback : *set)
            if (callback) callback();
    }
};

template <NamedEnum T>
class EnumParse {
  public:
    EnumParse() = default;
    // The member named exactly str; the default (zero) value on any failure.
    static T Parse(std::optional<std::string_view> str) {
        T result{};
        if (!str || !TryParseEnum<T>(*str, false, result)) return T{};
        return result;
    }
};

}  // namespace Tavrix
