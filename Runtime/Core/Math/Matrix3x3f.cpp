#include "Runtime/Core/Math/Matrix3x3f.h"

#include <cmath>
#include <utility>

#include "Runtime/Core/Math/MathConstants.h"
#include "Runtime/Core/Math/Matrix4x4f.h"

Matrix3x3f& Matrix3x3f::SetIdentity() {
    for (int i = 0; i < 9; ++i) m_Data[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero() {
    for (float& f : m_Data) f = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s) {
    SetZero();
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    const Vector3f rows[3] = {a, b, c};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) Get(r, col) = rows[r][col];
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = c + t * x * x;
    Get(0, 1) = t * x * y - s * z;
    Get(0, 2) = t * x * z + s * y;
    Get(1, 0) = t * x * y + s * z;
    Get(1, 1) = c + t * y * y;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 0) = t * x * z - s * y;
    Get(2, 1) = t * y * z + s * x;
    Get(2, 2) = c + t * z * z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to) {
    const float e = Dot(from, to);
    if (double(e) > 0.999999) return SetIdentity();

    if (double(e) < -0.999999) {
        // Opposite vectors: turn half way round an axis perpendicular to from.
        Vector3f u(0.0f, from.z, -from.y);  // from x (1, 0, 0)
        if (double(from.y * from.y + from.z * from.z) < 1e-6) u = Vector3f(-from.z, 0.0f, from.x);  // from x (0, 1, 0)
        u = Normalize(u);
        const Vector3f w = Cross(u, from);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) Get(r, c) = w[r] * w[c] - from[r] * from[c] - u[r] * u[c];
        return *this;
    }

    const Vector3f v = Cross(from, to);
    const float h = (1.0f - e) / Dot(v, v);
    const float vx = v.x, vy = v.y, vz = v.z;
    Get(0, 0) = e + h * vx * vx;
    Get(0, 1) = h * vx * vy - vz;
    Get(0, 2) = h * vx * vz + vy;
    Get(1, 0) = h * vx * vy + vz;
    Get(1, 1) = e + h * vy * vy;
    Get(1, 2) = h * vy * vz - vx;
    Get(2, 0) = h * vx * vz - vy;
    Get(2, 1) = h * vy * vz + vx;
    Get(2, 2) = e + h * vz * vz;
    return *this;
}

Matrix3x3f& Matrix3x3f::FromMatrix4x4(const Matrix4x4f& m) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) Get(r, c) = m.Get(r, c);
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b) {
    Matrix3x3f out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
    return out;
}

Matrix3x3f& Matrix3x3f::MultiplyInPlace(const Matrix3x3f& other) {
    *this = *this * other;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose() {
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert() {
    // One inverse for every size: the 4x4 general one handles the pivots.
    Matrix4x4f m;
    m.FromMatrix3x3(*this);
    const bool ok = InvertMatrix4x4General(m.GetPtr(), m.GetPtr());
    FromMatrix4x4(m);
    return ok;
}

bool Matrix3x3f::InvertTranspose() {
    const bool ok = Invert();
    Transpose();
    return ok;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out) {
    const float forwardLength = Magnitude(forward);
    if (forwardLength < 1e-5f) {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = forward / forwardLength;
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < 1e-5f) {
        out.SetIdentity();
        return false;
    }
    x /= xLength;
    const Vector3f y = Cross(z, x);
    if (std::fabs(SqrMagnitude(y) - 1.0f) >= 1e-6f) return false;

    for (int r = 0; r < 3; ++r) {
        out.Get(r, 0) = x[r];
        out.Get(r, 1) = y[r];
        out.Get(r, 2) = z[r];
    }
    return true;
}

namespace {

float WrapAngle(float radians) {
    if (radians < -1e-4f) return radians + kTwoPI;
    if (radians > 6.28308535f) return radians - kTwoPI;
    return radians;
}

}  // namespace

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& v) {
    const float m12 = m.Get(1, 2);
    if (m12 < 0.999f) {
        if (m12 > -0.999f) {
            v.x = WrapAngle(std::asin(-m12));
            v.y = WrapAngle(std::atan2(m.Get(0, 2), m.Get(2, 2)));
            v.z = WrapAngle(std::atan2(m.Get(1, 0), m.Get(1, 1)));
            return true;
        }
        // Looking straight up: only y + z is determined; z is taken as 0.
        v.x = kHalfPI;
        v.y = WrapAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
        v.z = 0.0f;
        return false;
    }
    v.x = kThreeHalfPI;
    v.y = WrapAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    v.z = 0.0f;
    return false;
}
