#pragma once
#include <cstddef>

#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

class Matrix3x3f;

// 4x4 float matrix, column-major: element (row r, column c) at index r + 4c,
// translation in 12, 13, 14. Acts on column vectors: a point p maps to
// M * (p, 1), and A * B applies B first. Setters write the whole matrix.
class Matrix4x4f {
public:
    float m_Data[16];

    Matrix4x4f() = default;  // uninitialised; value-initialise for zeros
    explicit Matrix4x4f(const float data[16]) { SetFromArray(data); }

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    // Serialized as "e00" ... "e33" in row order e00, e01, e02, e03, e10, ...:
    // transposed against the memory order.
    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr size_t kMinSerializedByteSize = 64;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    // diag(s.x, s.y, s.z, 1)
    Matrix4x4f& SetScale(const Vector3f& s);
    // Identity with translation t.
    Matrix4x4f& SetTranslate(const Vector3f& t);
    // this = this * diag(s, 1): columns 0, 1, 2 scaled.
    Matrix4x4f& Scale(const Vector3f& s);
    // this = this * T(t).
    Matrix4x4f& Translate(const Vector3f& t);
    // T(position) * R(rotation)
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    // T(position) * R(rotation) * S(scale)
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // The inverse of SetTR: R(rotation)^-1 * T(-position).
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);
    // Rows 0, 1, 2 of the upper 3x3 are a, b, c; no translation.
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Columns 0, 1, 2 are a, b, c; column 3 is (position, 1).
    Matrix4x4f& SetPositionAndBasis(const Vector3f& position, const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Element-wise copy in memory order.
    Matrix4x4f& SetFromArray(const float data[16]);
    // m in the upper left, no translation.
    Matrix4x4f& FromMatrix3x3(const Matrix3x3f& m);

    // Projections (OpenGL clip space, looking down -z).
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar);
    // Note the argument order: top before bottom.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    // this = this * other
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& other);
    Matrix4x4f& Transpose();
    // Inverse of an affine matrix into out (another matrix); false with out
    // all zeros when the upper 3x3 is (nearly) singular.
    bool InvertAffine(Matrix4x4f& out) const;
    // All products and sums in double precision.
    double GetDeterminant() const;
    // Every element within eps (strictly) of the identity's.
    bool IsIdentity(float eps = 1e-5f) const;

    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    Matrix4x4f& SetPosition(const Vector3f& p) {
        m_Data[12] = p.x;
        m_Data[13] = p.y;
        m_Data[14] = p.z;
        return *this;
    }
    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }

    // Upper 3x4 * (p, 1).
    Vector3f MultiplyPoint3(const Vector3f& p) const {
        return Vector3f(m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z + m_Data[12],
                        m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z + m_Data[13],
                        m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z + m_Data[14]);
    }
    // Upper 3x3 * v (directions, no translation).
    Vector3f MultiplyVector3(const Vector3f& v) const {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
};

inline void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out) {
    MultiplyMatrices4x4(a.GetPtr(), b.GetPtr(), out.GetPtr());
}
inline Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b) {
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}

// a * b with both last rows taken as (0, 0, 0, 1); out's last row is
// (0, 0, 0, 1).
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// Gauss-Jordan inverse with partial pivoting; in and out may be the same
// matrix. Only an exact zero pivot fails: false with sixteen zeros.
bool InvertMatrix4x4General(const float* in, float* out);
inline bool InvertMatrix4x4General(const Matrix4x4f& in, Matrix4x4f& out) {
    return InvertMatrix4x4General(in.GetPtr(), out.GetPtr());
}

// All sixteen differences below eps in magnitude.
bool NearlyEqualMatrix4x4(const Matrix4x4f& a, const Matrix4x4f& b, float eps);

// The scale held in the first three columns: 0 none (all lengths within eps
// of 1), 1 uniform (outUniformScale gets the length), 2 non-uniform or
// degenerate. outUniformScale is 1 unless the result is 1.
int ClassifyMatrixScale(const Matrix4x4f& m, float& outUniformScale, float eps);

// Batch transforms; nothing for count < 1. Linear: upper 3x3 (directions);
// affine: upper 3x4 (points).
void TransformPointsLinear(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPointsAffine(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
// The same over arrays whose elements lie the given number of bytes apart.
void TransformPointsLinearStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count);
void TransformPointsAffineStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count);
