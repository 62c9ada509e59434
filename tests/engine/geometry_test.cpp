/*
 * Checks matrices, boxes and rectangles against values worked out by hand or by a second route,
 * such as applying scale, rotation and translation one after the other. The edge rules differ
 * between the types and are pinned down here: a box includes all its faces, a rectangle only its
 * minimum edges. Rectangles of negative size count only when the caller asks for it.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace {

using Engine::Bounds;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Compares each component with a fixed tolerance, because rotations and inverses leave small
// rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    Vector3 pos(1, 2, 3), scale(2, 3, 4);
    Quaternion rot = Quaternion::Euler(10, 70, -30);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p(0.5f, -1, 2);
    // Worked out without a matrix, so a wrong order inside TRS cannot cancel itself out in the
    // comparison.
    Vector3 expected = rot * Vector3::Scale(p, scale) + pos;
    ExpectNear(m.MultiplyPoint(p), expected);
    ExpectNear(m.MultiplyPoint3x4(p), expected);
    // Directions ignore the translation.
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale));
    // The translation sits in the last column, the engine's layout.
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    // Two arguments mean row then column, while a single index runs down the columns: row 0 of
    // column 3 is 3 * 4 + 0 = 12.
    EXPECT_FLOAT_EQ(m(0, 3), 1);
    EXPECT_FLOAT_EQ(m[12], 1);
    EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
    // Composition matches applying one after the other.
    Matrix4x4 t = Matrix4x4::Translate(pos), r = Matrix4x4::Rotate(rot),
              s = Matrix4x4::Scale(scale);
    EXPECT_TRUE(t * r * s == m);
    ExpectNear((t * (r * s)).MultiplyPoint(p), expected);
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    // A projection that puts z into w: (x, y, z) -> (x/z, y/z, 1).
    Matrix4x4 m = Matrix4x4::identity();
    // The bottom row becomes (0, 0, 1, 0), so w equals z. For (4, 6, 2) w is 2, and dividing by it
    // gives (2, 3, 1).
    m.m32 = 1;
    m.m33 = 0;
    m.m22 = 1;
    ExpectNear(m.MultiplyPoint({4, 6, 2}), {2, 3, 1});
    // The affine form leaves the projection out.
    ExpectNear(m.MultiplyPoint3x4({4, 6, 2}), {4, 6, 2});
    Vector4 h = m * Vector4(4, 6, 2, 1);
    EXPECT_EQ(h, Vector4(4, 6, 2, 2));
}

TEST(Matrix4x4, InverseUndoesAndSingularGivesZero) {
    Matrix4x4 m = Matrix4x4::TRS({5, -2, 1}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3});
    EXPECT_TRUE(m * m.inverse() == Matrix4x4::identity());
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint({1, 2, 3})), {1, 2, 3});
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.f, 1e-4f);
    // A scale of zero along y flattens space, so the determinant is 0 and no inverse exists. The
    // result is then the zero matrix and not an exception.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_FLOAT_EQ(flat.determinant(), 0);
    EXPECT_TRUE(flat.inverse() == Matrix4x4::zero());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(m.isIdentity());
    EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));
}

TEST(Matrix4x4, IndexOutsideRaises) {
    Matrix4x4 m;
    EXPECT_THROW(m[16], Engine::IndexOutOfRangeException);
    EXPECT_THROW(m(4, 0), Engine::IndexOutOfRangeException);
    EXPECT_THROW(m.GetColumn(-1), Engine::IndexOutOfRangeException);
}

TEST(Bounds, CornersEncapsulateAndContain) {
    // The arguments are the centre and the full size. Extents are half of that, so the box reaches
    // from (0, 0, 0) to (2, 4, 6).
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    // Faces belong to the box.
    EXPECT_TRUE(b.Contains({2, 4, 6}));
    EXPECT_TRUE(b.Contains({0, 1, 1}));
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));

    // Each axis grows only as far as needed: x down to -1, y up to 5, while z = 3 is already
    // inside.
    b.Encapsulate(Vector3(-1, 5, 3));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 5, 6));
    // The added box spans 9 to 11 in x and -1 to 1 in y and z, so the minimum drops to -1 on those
    // two axes and the maximum x rises to 11.
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(11, 5, 6));
    // A point already inside changes nothing.
    Bounds before = b;
    b.Encapsulate(Vector3(0, 0, 0));
    EXPECT_EQ(b, before);

    Bounds c;
    c.SetMinMax({1, 1, 1}, {3, 5, 7});
    EXPECT_EQ(c.center, Vector3(2, 3, 4));
    // Moving the maximum keeps the minimum, so the centre and the extents both change.
    c.setMax({5, 5, 7});
    EXPECT_EQ(c.min(), Vector3(1, 1, 1));
    // This box begins at x = 5, exactly where c ends; the one below begins at 6 and misses it.
    EXPECT_TRUE(c.Intersects(Bounds({6, 3, 4}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(c.Intersects(Bounds({7, 3, 4}, {2, 2, 2})));
}

TEST(Rect, EdgesCenterAndContains) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.xMax(), 40);
    EXPECT_FLOAT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.min(), Vector2(10, 20));
    EXPECT_EQ(r.max(), Vector2(40, 60));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    // The minimum edges are inside, the maximum edges are not.
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));
    EXPECT_FALSE(r.Contains(Vector2(40, 30)));
    EXPECT_FALSE(r.Contains(Vector2(20, 60)));
    EXPECT_TRUE(r.Contains(Vector2(39.9f, 59.9f)));

    // Spans the same area as r, but from the far corner with negative sizes. It contains a point
    // only when the last argument allows inverted rectangles.
    Rect flipped(40, 60, -30, -40);
    EXPECT_FALSE(flipped.Contains(Vector3(20, 30, 0)));
    EXPECT_TRUE(flipped.Contains(Vector3(20, 30, 0), true));

    // Moving one edge keeps the opposite one.
    Rect m = r;
    // The left edge moves from 10 to 0 while the right one stays at 40, so the width grows from 30
    // to 40.
    m.setXMin(0);
    EXPECT_FLOAT_EQ(m.xMax(), 40);
    EXPECT_FLOAT_EQ(m.width, 40);
    m.setYMax(100);
    EXPECT_FLOAT_EQ(m.y, 20);
    EXPECT_FLOAT_EQ(m.height, 80);
    // Moving the centre keeps the size: half of 40 x 80 back from the origin puts the corner at
    // (-20, -40).
    m.setCenter({0, 0});
    EXPECT_EQ(m.size(), Vector2(40, 80));
    EXPECT_EQ(m.position(), Vector2(-20, -40));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(a.Overlaps(Rect(2, 2, 1, 1)));    // inside
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
    EXPECT_FALSE(a.Overlaps(Rect(0, -5, 5, 5)));
    Rect negative(15, 15, -10, -10);  // covers 5..15 once flipped
    // Taken as it stands, a rectangle of negative size overlaps nothing here; the flag makes its
    // edges count in sorted order.
    EXPECT_FALSE(a.Overlaps(negative));
    EXPECT_TRUE(a.Overlaps(negative, true));
}

}  // namespace
