#pragma once
// A 4x4 single-precision matrix with the engine's conventions: column vectors
// (a point is transformed as M * p), storage column by column, element mRC in
// row R and column C.

#include <string>

#include "engine/math/vector.h"

namespace Engine {

struct Matrix4x4 {
    // Column-major, as the engine lays it out in memory.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    }

    // Element access; the flat index runs column by column (index = row + col * 4).
    // An index outside the matrix raises IndexOutOfRangeException.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    float operator[](int index) const;
    float& operator[](int index);

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);

    // Full transform with the perspective division by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: the upper-left 3x3 part only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    float determinant() const;
    // The zero matrix when this one cannot be inverted.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;

    // Translation, rotation and scale: M = T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static constexpr Matrix4x4 Translate(Vector3 position) {
        Matrix4x4 m = identity();
        m.m03 = position.x;
        m.m13 = position.y;
        m.m23 = position.z;
        return m;
    }
    static Matrix4x4 Rotate(Quaternion rotation);
    static constexpr Matrix4x4 Scale(Vector3 scale) {
        Matrix4x4 m;
        m.m00 = scale.x;
        m.m11 = scale.y;
        m.m22 = scale.z;
        m.m33 = 1.f;
        return m;
    }
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }

    // Four rows, tab separated, five decimals each.
    std::string ToString() const;
};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
// Element-wise within the vectors' tolerance, column by column.
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);

}  // namespace Engine
