/*
 * Implements element access, transforms, inversion and composition for the 4x4 matrix. Checked
 * access goes through one table of member pointers in storage order, which the matrix product
 * reads without checks. Determinant and inverse share the same set of 2x2 minors, computed in
 * double precision so that less is lost to cancellation.
 */
#include "engine/math/matrix.h"

#include <cmath>
#include <cstdio>

#include "engine/core/errors.h"

namespace Engine {

namespace {
constexpr const char* kBadIndex = "Invalid matrix index!";

// The elements in storage order, so flat indexing needs no pointer tricks.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Does no range check, so row and col must be 0..3; the product's loops guarantee that.
float At(const Matrix4x4& m, int row, int col) {
    return m.*kElements[row + col * 4];
}
}  // namespace

// The check must come before the table read, since the table has just 16 entries.
float Matrix4x4::operator[](int index) const {
    if (index < 0 || index > 15) throw IndexOutOfRangeException(kBadIndex);
    return this->*kElements[index];
}
float& Matrix4x4::operator[](int index) {
    if (index < 0 || index > 15) throw IndexOutOfRangeException(kBadIndex);
    return this->*kElements[index];
}
// Row and column are checked separately because a bad pair can still give a valid flat index: (5,
// 0) would read index 5, which is m11.
float Matrix4x4::operator()(int row, int column) const {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw IndexOutOfRangeException(kBadIndex);
    return (*this)[row + column * 4];
}
float& Matrix4x4::operator()(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw IndexOutOfRangeException(kBadIndex);
    return (*this)[row + column * 4];
}

// A bad column index throws from the element access, as it does in the other row and column
// methods.
Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}
Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}
// The first assignment already checks i, so a bad index throws before any element changes.
void Matrix4x4::SetColumn(int i, Vector4 c) {
    (*this)(0, i) = c.x;
    (*this)(1, i) = c.y;
    (*this)(2, i) = c.z;
    (*this)(3, i) = c.w;
}
void Matrix4x4::SetRow(int i, Vector4 r) {
    (*this)(i, 0) = r.x;
    (*this)(i, 1) = r.y;
    (*this)(i, 2) = r.z;
    (*this)(i, 3) = r.w;
}

// With a bottom row of 0, 0, 0, 1, w is 1 and the result equals MultiplyPoint3x4; the division
// matters for projections.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23};
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    w = 1.f / w;
    return r * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

// Cofactors of the 2x2 minors, shared by the determinant and the inverse.
namespace {
// The s values come from rows 0 and 1, the c values from rows 2 and 3. The number names the column
// pair: 0 is (0,1), 1 is (0,2), 2 is (0,3), 3 is (1,2), 4 is (1,3), 5 is (2,3). The inverse relies
// on this numbering.
struct Minors {
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
    explicit Minors(const Matrix4x4& m) {
        // Widening the first factor makes the whole product double; a product of two floats fits
        // there without rounding.
        s0 = double(m.m00) * m.m11 - double(m.m10) * m.m01;
        s1 = double(m.m00) * m.m12 - double(m.m10) * m.m02;
        s2 = double(m.m00) * m.m13 - double(m.m10) * m.m03;
        s3 = double(m.m01) * m.m12 - double(m.m11) * m.m02;
        s4 = double(m.m01) * m.m13 - double(m.m11) * m.m03;
        s5 = double(m.m02) * m.m13 - double(m.m12) * m.m03;
        c5 = double(m.m22) * m.m33 - double(m.m32) * m.m23;
        c4 = double(m.m21) * m.m33 - double(m.m31) * m.m23;
        c3 = double(m.m21) * m.m32 - double(m.m31) * m.m22;
        c2 = double(m.m20) * m.m33 - double(m.m30) * m.m23;
        c1 = double(m.m20) * m.m32 - double(m.m30) * m.m22;
        c0 = double(m.m20) * m.m31 - double(m.m30) * m.m21;
    }
    // Expands along the top two rows: each s meets the c of the two remaining columns, so their
    // numbers add up to 5. For a scale of (2, 3, 4), s0 = 6 and c5 = 4 give 24.
    double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

float Matrix4x4::determinant() const {
    // Narrowing can turn a tiny determinant into 0 while inverse(), which tests the double, still
    // succeeds: a uniform scale of 1e-16 has determinant 1e-48.
    return static_cast<float>(Minors(*this).det());
}

Matrix4x4 Matrix4x4::inverse() const {
    Minors k(*this);
    double det = k.det();
    // The zero test is exact, so a nearly singular matrix is still inverted, with very large
    // elements. An infinite or not-a-number determinant also ends here.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    double inv = 1.0 / det;
    auto f = [inv](double v) { return static_cast<float>(v * inv); };
    Matrix4x4 r;
    // Each element is the cofactor of the mirrored position divided by the determinant. The first
    // two result columns use the c minors, the last two the s minors. The sums stay in double and
    // are rounded to float once, in f.
    r.m00 = f(m11 * k.c5 - m12 * k.c4 + m13 * k.c3);
    r.m01 = f(-m01 * k.c5 + m02 * k.c4 - m03 * k.c3);
    r.m02 = f(m31 * k.s5 - m32 * k.s4 + m33 * k.s3);
    r.m03 = f(-m21 * k.s5 + m22 * k.s4 - m23 * k.s3);
    r.m10 = f(-m10 * k.c5 + m12 * k.c2 - m13 * k.c1);
    r.m11 = f(m00 * k.c5 - m02 * k.c2 + m03 * k.c1);
    r.m12 = f(-m30 * k.s5 + m32 * k.s2 - m33 * k.s1);
    r.m13 = f(m20 * k.s5 - m22 * k.s2 + m23 * k.s1);
    r.m20 = f(m10 * k.c4 - m11 * k.c2 + m13 * k.c0);
    r.m21 = f(-m00 * k.c4 + m01 * k.c2 - m03 * k.c0);
    r.m22 = f(m30 * k.s4 - m31 * k.s2 + m33 * k.s0);
    r.m23 = f(-m20 * k.s4 + m21 * k.s2 - m23 * k.s0);
    r.m30 = f(-m10 * k.c3 + m11 * k.c1 - m12 * k.c0);
    r.m31 = f(m00 * k.c3 - m01 * k.c1 + m02 * k.c0);
    r.m32 = f(-m30 * k.s3 + m31 * k.s1 - m32 * k.s0);
    r.m33 = f(m20 * k.s3 - m21 * k.s1 + m22 * k.s0);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    // The constructor takes columns, so passing the rows swaps the two.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

// Compares exactly, without the tolerance of operator==, so a matrix with slight rounding error is
// not the identity.
bool Matrix4x4::isIdentity() const {
    const Matrix4x4 id = identity();
    for (int i = 0; i < 16; ++i)
        if ((*this)[i] != id[i]) return false;
    return true;
}

// Expects a unit quaternion and does not normalise it. A quarter turn about z has z = w = 0.7071,
// so zz and wz are 1: m00 becomes 0 and m10 becomes 1, taking the x axis to y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x * 2.f, y = q.y * 2.f, z = q.z * 2.f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    // Starts all zero, so the translation column and the rest of the bottom row need no
    // assignment.
    Matrix4x4 m;
    m.m00 = 1.f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.f - (xx + yy);
    m.m33 = 1.f;
    return m;
}

// Scaling the rotation's columns equals multiplying by S on the right, without a full product. The
// translation goes in afterwards, so it is not scaled.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 m = Rotate(q);
    m.m00 *= s.x;
    m.m10 *= s.x;
    m.m20 *= s.x;
    m.m01 *= s.y;
    m.m11 *= s.y;
    m.m21 *= s.y;
    m.m02 *= s.z;
    m.m12 *= s.z;
    m.m22 *= s.z;
    m.m03 = p.x;
    m.m13 = p.y;
    m.m23 = p.z;
    return m;
}

std::string Matrix4x4::ToString() const {
    std::string out;
    char buf[96];
    for (int r = 0; r < 4; ++r) {
        Vector4 row = GetRow(r);
        std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", row.x, row.y, row.z, row.w);
        out += buf;
    }
    return out;
}

// The result is built in a separate matrix, so a = a * b reads only old values. Applied to a
// vector, the product performs b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(a, row, k) * At(b, k, col);
            r.*kElements[row + col * 4] = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    return true;
}

}  // namespace Engine
