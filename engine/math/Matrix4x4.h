/*
 * Builds, combines, inverts and applies 4x4 float transforms. Elements are sixteen named fields,
 * and indexed access goes through Cell, which maps a row and column to a field. TRS is the common
 * builder behind Rotate, SetTRS and LookAt, while the projections fill in their own elements.
 * Products apply the right-hand matrix first, so a point goes through parent * child in
 * child-then-parent order. Determinant and inverse share one double-precision adjugate routine.
 */
#pragma once
// 4x4 matrices acting on column vectors (M * v), fields named m<row><column>. Projection matrices
// follow the OpenGL clip-space convention (z in [-1, 1], camera looking down -z).
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cmath>

namespace Engine {

struct Matrix4x4 {
    // Declared column by column, in the same order as the single-index operator: index 13 is row
    // 1, column 3, which is m13, the y translation. The defaults make a new matrix all zeros, not
    // the identity.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    }

    float& operator()(int row, int column) { return *Cell(*this, row, column); }
    // The const_cast lets the const form share Cell; the element is just read and returned by
    // value.
    float operator()(int row, int column) const { return *Cell(const_cast<Matrix4x4&>(*this), row, column); }
    // Column-major index: row + 4 * column.
    float& operator[](int index) { return (*this)(index % 4, index / 4); }
    float operator[](int index) const { return (*this)(index % 4, index / 4); }

    Vector4 GetColumn(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)}; }
    Vector4 GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }
    void SetColumn(int c, Vector4 v) { (*this)(0, c) = v.x; (*this)(1, c) = v.y; (*this)(2, c) = v.z; (*this)(3, c) = v.w; }
    void SetRow(int r, Vector4 v) { (*this)(r, 0) = v.x; (*this)(r, 1) = v.y; (*this)(r, 2) = v.z; (*this)(r, 3) = v.w; }
    // The translation is the fourth column, where Translate and TRS put it.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    static Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 m = identity();
        m.m03 = v.x; m.m13 = v.y; m.m23 = v.z;
        return m;
    }
    static Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        // The matrix starts as zeros, so m33 has to be set or w would become 0 and translations
        // would be lost.
        m.m00 = v.x; m.m11 = v.y; m.m22 = v.z; m.m33 = 1.0f;
        return m;
    }
    // TRS with no offset and unit scale, so q needs unit length here as well.
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) {
        // These products give a pure rotation only for a unit quaternion, and q is not normalised
        // here. For 90 degrees about z, q is (0, 0, 0.7071, 0.7071), so zz and wz are 0.5, m00 is
        // 0 and m10 is 1: the x axis turns onto y.
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 m;
        // Each column is a rotated axis multiplied by that axis's scale, which is what makes
        // scaling happen before rotation.
        m.m00 = (1.0f - 2.0f * (yy + zz)) * s.x;
        m.m10 = 2.0f * (xy + wz) * s.x;
        m.m20 = 2.0f * (xz - wy) * s.x;
        m.m01 = 2.0f * (xy - wz) * s.y;
        m.m11 = (1.0f - 2.0f * (xx + zz)) * s.y;
        m.m21 = 2.0f * (yz + wx) * s.y;
        m.m02 = 2.0f * (xz + wy) * s.z;
        m.m12 = 2.0f * (yz - wx) * s.z;
        m.m22 = (1.0f - 2.0f * (xx + yy)) * s.z;
        // The bottom row stays (0, 0, 0, 1), so MultiplyPoint3x4 is enough for matrices built
        // here.
        m.m03 = pos.x; m.m13 = pos.y; m.m23 = pos.z; m.m33 = 1.0f;
        return m;
    }
    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

    // A matrix placing an object at `from` facing `to`.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up) {
        // The result maps local space to world space; a view matrix is the inverse() of such a
        // placement. When from equals to, LookRotation is handed a zero direction.
        return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
    }
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
        // The angle is the vertical field of view, since aspect divides only the x scale: 90
        // degrees gives f = 1, and aspect 2 then gives m00 = 0.5.
        const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
        Matrix4x4 m;
        m.m00 = f / aspect;
        m.m11 = f;
        // With zNear 1 and zFar 3 these are -2 and -3. A point at z = -1 gives 2 - 3 = -1 over w =
        // 1, and one at z = -3 gives 3 over w = 3, so the planes land on -1 and 1. The two
        // distances must differ.
        m.m22 = -(zFar + zNear) / (zFar - zNear);
        m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
        // Copies -z into w, so the later division shrinks distant points. m33 stays 0 for the same
        // reason.
        m.m32 = -1.0f;
        return m;
    }
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 m = identity();
        // Opposite bounds must differ, as their difference is a divisor. With left 0 and right
        // 800, m00 is 0.0025 and m03 is -1, so x = 0 maps to -1 and x = 800 to 1.
        m.m00 = 2.0f / (right - left);
        m.m11 = 2.0f / (top - bottom);
        // Negative because visible points have negative z: z = -zNear maps to -1 and z = -zFar to
        // 1.
        m.m22 = -2.0f / (zFar - zNear);
        m.m03 = -(right + left) / (right - left);
        m.m13 = -(top + bottom) / (top - bottom);
        m.m23 = -(zFar + zNear) / (zFar - zNear);
        return m;
    }

    Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
        return t;
    }
    float determinant() const;
    // The zero matrix when this one has no inverse.
    Matrix4x4 inverse() const;
    bool isIdentity() const;
    Vector3 lossyScale() const {
        // Column lengths carry no sign, so mirroring is lost: Scale of (-2, 1, 1) reports (2, 1,
        // 1).
        return {Vector3{m00, m10, m20}.magnitude(), Vector3{m01, m11, m21}.magnitude(),
                Vector3{m02, m12, m22}.magnitude()};
    }
    Quaternion rotation() const {
        // Normalising the columns removes the scale. Mirrored or sheared columns are not the axes
        // of a rotation, so the quaternion cannot reproduce them.
        return Quaternion::FromBasis(Vector3{m00, m10, m20}.normalized(), Vector3{m01, m11, m21}.normalized(),
                                     Vector3{m02, m12, m22}.normalized());
    }

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                  m20 * p.x + m21 * p.y + m22 * p.z + m23};
        const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
        // With w = 0 there is no finite point, and the undivided sum is returned. w = 1, the
        // affine case, skips a needless division.
        if (w != 0.0f && w != 1.0f) r = r / w;
        return r;
    }
    // Affine transform (ignores the bottom row): faster, for non-projective matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // Directions: no translation.
    Vector3 MultiplyVector(Vector3 v) const {
        // Scale still applies, so a unit direction may not stay unit length. Surface normals under
        // uneven scale need the inverse transpose instead.
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

private:
    static float* Cell(Matrix4x4& m, int row, int column) {
        // A table of field addresses, because stepping a pointer from one named member to the next
        // is not defined by the language.
        float* const columns[4][4] = {{&m.m00, &m.m10, &m.m20, &m.m30},
                                      {&m.m01, &m.m11, &m.m21, &m.m31},
                                      {&m.m02, &m.m12, &m.m22, &m.m32},
                                      {&m.m03, &m.m13, &m.m23, &m.m33}};
        // Masking keeps the lookup inside the table, so an out-of-range index wraps to another
        // element: row 5 reads row 1, and single index 16 reads m00.
        return columns[column & 3][row & 3];
    }
};

inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Results go into a separate matrix, so m = m * m reads unmodified inputs throughout.
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
    return r;
}

inline Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    // w is computed but not divided out, so a projected point is still in clip space, unlike the
    // result of MultiplyPoint.
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}
// Matrices are equal only when every element is.
inline bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // An exact comparison with no tolerance. A matrix holding NaN differs even from itself.
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

// Exact as well, so a product that should cancel out may fail this test through rounding.
inline bool Matrix4x4::isIdentity() const { return *this == identity(); }

namespace detail {
// Cofactor expansion in double precision; fills `inv` with the adjugate and returns the determinant.
inline double Adjugate4x4(const Matrix4x4& a, double inv[16]) {
    // Column-major like operator[], so m[12] to m[14] are the translation. The terms largely
    // cancel each other, and double keeps more of the small remainder than float would.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = a[i];
    // Each entry is a signed 3x3 minor stored at the transposed position, so dividing by the
    // determinant is all that is left to do. For Scale of (2, 3, 4), inv[0] is 3 * 4 * 1 = 12.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The first row of the adjugate times the first column of the matrix. In the same example it
    // is 2 * 12 = 24, and 12 / 24 gives the expected 0.5.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}
}  // namespace detail

inline float Matrix4x4::determinant() const {
    double adj[16];
    // Narrowing can turn a tiny determinant into 0: a uniform scale of 1e-16 gives 1e-48, below
    // the float range, yet inverse() still succeeds because it tests the double.
    return static_cast<float>(detail::Adjugate4x4(*this, adj));
}

inline Matrix4x4 Matrix4x4::inverse() const {
    double adj[16];
    const double det = detail::Adjugate4x4(*this, adj);
    // Catches an exactly singular matrix and NaN or infinite input. A nearly singular one passes
    // and yields very large elements, so a caller that needs to detect failure compares the result
    // with zero().
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    // Divided in double and narrowed last, so rounding to float happens once per element.
    for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(adj[i] / det);
    return r;
}

}  // namespace Engine
