#pragma once
// Set<T1..T6>: a small record of up to six values (o1..o6), built from all of
// them at once; the framework's stand-in for a plain tuple with named fields.

#include <utility>

namespace Tavrix {

template <class... T>
struct Set;
template <class T1>
struct Set<T1> {
    T1 o1;
    explicit Set(T1 a) : o1(std::move(a)) {}
};
template <class T1, class T2>
struct Set<T1, T2> {
    T1 o1;
    T2 o2;
    Set(T1 a, T2 b) : o1(std::move(a)), o2(std::move(b)) {}
};
template <class T1, class T2, class T3>
struct Set<T1, T2, T3> {
    T1 o1;
    T2 o2;
    T3 o3;
    Set(T1 a, T2 b, T3 c) : o1(std::move(a)), o2(std::move(b)), o3(std::move(c)) {}
};
template <class T1, class T2, class T3, class T4>
struct Set<T1, T2, T3, T4> {
    T1 o1;
    T2 o2;
    T3 o3;
    T4 o4;
    Set(T1 a, T2 b, T3 c, T4 d)
        : o1(std::move(a)), o2(std::move(b)), o3(std::move(c)), o4(std::move(d)) {}
};
template <class T1, class T2, class T3, class T4, class T5>
struct Set<T1, T2, T3, T4, T5> {
    T1 o1;
    T2 o2;
    T3 o3;
    T4 o4;
    T5 o5;
    Set(T1 a, T2 b, T3 c, T4 d, T5 e)
        : o1(std::move(a)),
          o2(std::move(b)),
          o3(std::move(c)),
          o4(std::move(d)),
          o5(std::move(e)) {}
};
template <class T1, class T2, class T3, class T4, class T5, class T6>
struct Set<T1, T2, T3, T4, T5, T6> {
    T1 o1;
    T2 o2;
    T3 o3;
    T4 o4;
    T5 o5;
    T6 o6;
    Set(T1 a, T2 b, T3 c, T4 d, T5 e, T6 f)
        : o1(std::move(a)),
          o2(std::move(b)),
          o3(std::move(c)),
          o4(std::move(d)),
          o5(std::move(e)),
          o6(std::move(f)) {}
};

}  // namespace Tavrix
