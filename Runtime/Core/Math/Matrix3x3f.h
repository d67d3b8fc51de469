#pragma once
#include "Runtime/Core/Math/Vector3f.h"

class Matrix4x4f;

// 3x3 float matrix, column-major: element (row r, column c) at index r + 3c.
// Acts on column vectors, so A * B applies B first.
class Matrix3x3f {
public:
    float m_Data[9];

    Matrix3x3f() = default;  // uninitialised; value-initialise for zeros

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // diag(s.x, s.y, s.z)
    Matrix3x3f& SetScale(const Vector3f& s);
    // Rows 0, 1, 2 are a, b, c.
    Matrix3x3f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Right-handed rotation by +radians about the unit axis.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float radians);
    // The rotation taking the unit vector from onto the unit vector to.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);
    // The upper-left 3x3 of m.
    Matrix3x3f& FromMatrix4x4(const Matrix4x4f& m);

    // this = this * other
    Matrix3x3f& MultiplyInPlace(const Matrix3x3f& other);
    Matrix3x3f& Transpose();
    // false for a singular matrix, which becomes all zeros.
    bool Invert();
    // The normal matrix: the transposed inverse.
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
};

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);

// Columns x, y, z of a rotation looking along forward with up roughly up.
// false with the identity for a degenerate forward or up; false with out left
// as it was when the basis is not orthonormal.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);

// Euler angles (radians, rotation y * x * z) wrapped into
// [-1e-4, 2*pi - 1e-4]; false at the poles (x = +-pi/2), where z is 0.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& outRadians);
