#pragma once
// Quadratic and cubic Bezier segments, splines made of them, and the
// MathUtils functions that evaluate points and first derivatives and estimate
// arc lengths. Spline evaluation relies on the stored lengths, which the
// FastUpdate functions fill.

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Tavrix {

struct BezierDataQuadratic {
    Engine::Vector3 start;
    Engine::Vector3 controlPoint1;
    Engine::Vector3 end;
    float length = 0;  // stored arc length
};

struct BezierDataCubic {
    Engine::Vector3 start;
    Engine::Vector3 controlPoint1;
    Engine::Vector3 controlPoint2;
    Engine::Vector3 end;
    float length = 0;  // stored arc length

    // "{start->end}, c1=..., c2=..."
    std::string ToString() const;
};

// The segments in path order and the stored total length. Nothing forces the
// segments to join or the total to be their sum.
struct BezierSplineQuadratic {
    std::vector<BezierDataQuadratic> spline;
    float length = 0;

    // Of the first (last) segment; the zero vector for an empty spline.
    Engine::Vector3 Start() const;
    Engine::Vector3 End() const;
    Engine::Vector3 StartDerivative1() const;
    Engine::Vector3 EndDerivative1() const;
};

struct BezierSplineCubic {
    std::vector<BezierDataCubic> spline;
    float length = 0;

    Engine::Vector3 Start() const;
    Engine::Vector3 End() const;
    Engine::Vector3 StartDerivative1() const;
    Engine::Vector3 EndDerivative1() const;
};

namespace MathUtils {

// Points and first derivatives; "WithClamp" clamps t to 0..1 first.
Engine::Vector3 BezierQuadratic(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 b, float t);
Engine::Vector3 BezierQuadraticWithClamp(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 b,
                                         float t);
Engine::Vector3 BezierCubic(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 c2,
                            Engine::Vector3 b, float t);
Engine::Vector3 BezierCubicWithClamp(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 c2,
                                     Engine::Vector3 b, float t);
Engine::Vector3 BezierQuadraticDerivative1(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 b,
                                           float t);
Engine::Vector3 BezierQuadraticDerivative1WithClamp(Engine::Vector3 a, Engine::Vector3 c1,
                                                    Engine::Vector3 b, float t);
Engine::Vector3 BezierCubicDerivative1(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 c2,
                                       Engine::Vector3 b, float t);
Engine::Vector3 BezierCubicDerivative1WithClamp(Engine::Vector3 a, Engine::Vector3 c1,
                                                Engine::Vector3 c2, Engine::Vector3 b, float t);

// On a record's points; t is not clamped.
Engine::Vector3 BezierValue(const BezierDataQuadratic& bezier, float t);
Engine::Vector3 BezierValue(const BezierDataCubic& bezier, float t);
Engine::Vector3 BezierDerivative1(const BezierDataQuadratic& bezier, float t);
Engine::Vector3 BezierDerivative1(const BezierDataCubic& bezier, float t);

// Chord-sum length estimates over `segments` steps (default 10). A value of
// zero or below counts as the default, so the walk always ends.
float FastBezierQuadraticLength(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 b,
                                float segments = 10);
float FastBezierCubicLength(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 c2,
                            Engine::Vector3 b, float segments = 10);
// Between two parameters, each clamped to 0..1 and put in order; 0 for an empty range.
float FastBezierQuadraticRangeLength(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 b,
                                     float tBegin, float tEnd, float segments = 10);
float FastBezierCubicRangeLength(Engine::Vector3 a, Engine::Vector3 c1, Engine::Vector3 c2,
                                 Engine::Vector3 b, float tBegin, float tEnd, float segments = 10);
void FastUpdateBezierLength(BezierDataQuadratic& bezier, float segments = 10);
void FastUpdateBezierLength(BezierDataCubic& bezier, float segments = 10);
// Every segment's length in list order, then the total as their sum.
void FastUpdateBezierSplineLength(BezierSplineQuadratic& spline, float segments = 10);
void FastUpdateBezierSplineLength(BezierSplineCubic& spline, float segments = 10);

// The point of the path at t (clamped), found through the stored lengths; at
// a boundary shared by two segments the earlier one wins.
Engine::Vector3 BezierSplineValue(const BezierSplineQuadratic& spline, float t);
Engine::Vector3 BezierSplineValue(const BezierSplineCubic& spline, float t);
// The derivative of the segment that holds t, with respect to its own parameter.
Engine::Vector3 BezierSplineDerivative1(const BezierSplineQuadratic& spline, float t);
Engine::Vector3 BezierSplineDerivative1(const BezierSplineCubic& spline, float t);
void GetBezierSplineValueAndDerivative(const BezierSplineQuadratic& spline, float t,
                                       Engine::Vector3& value, Engine::Vector3& derivative1);
void GetBezierSplineValueAndDerivative(const BezierSplineCubic& spline, float t,
                                       Engine::Vector3& value, Engine::Vector3& derivative1);

}  // namespace MathUtils
}  // namespace Tavrix
