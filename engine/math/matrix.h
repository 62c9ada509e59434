#pragma once
// A 4x4 single-precision matrix as the engine uses it: column vectors, so a
// point p is transformed as M * (p, 1); element mRC sits in row R, column C.

#include "engine/math/vector.h"

namespace Engine {

struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;  // column 0
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;  // column 1
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;  // column 2
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;  // column 3

    static constexpr Matrix4x4 identity() {
        Matrix4x4 m;
        m.m00 = m.m11 = m.m22 = m.m33 = 1;
        return m;
    }
    static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 m = identity();
        m.m03 = v.x;
        m.m13 = v.y;
        m.m23 = v.z;
        return m;
    }
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        m.m00 = v.x;
        m.m11 = v.y;
        m.m22 = v.z;
        m.m33 = 1;
        return m;
    }
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    float operator()(int row, int column) const;
    float& operator()(int row, int column);

    // The full point transform, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // The affine part only (no perspective division).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // The upper-left 3x3 part: directions are not translated.
    Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace Engine
