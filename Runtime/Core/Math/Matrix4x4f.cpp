#include "Runtime/Core/Math/Matrix4x4f.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Core/Math/MathConstants.h"
#include "Runtime/Core/Math/Matrix3x3f.h"

Matrix4x4f& Matrix4x4f::SetIdentity() {
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m_Data, kIdentity, sizeof(kIdentity));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero() {
    for (float& f : m_Data) f = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s) {
    SetIdentity();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t) {
    SetIdentity();
    return SetPosition(t);
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s) {
    for (int r = 0; r < 4; ++r) {
        m_Data[r] *= s.x;
        m_Data[4 + r] *= s.y;
        m_Data[8 + r] *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t) {
    for (int r = 0; r < 4; ++r)
        m_Data[12 + r] = m_Data[r] * t.x + m_Data[4 + r] * t.y + m_Data[8 + r] * t.z + m_Data[12 + r];
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation) {
    QuaternionToMatrix4x4(rotation, *this);
    return SetPosition(position);
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale) {
    SetTR(position, rotation);
    for (int r = 0; r < 3; ++r) {
        m_Data[r] *= scale.x;
        m_Data[4 + r] *= scale.y;
        m_Data[8 + r] *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation) {
    QuaternionToMatrix4x4(Conjugate(rotation), *this);
    return Translate(-position);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    SetIdentity();
    const Vector3f rows[3] = {a, b, c};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) Get(r, col) = rows[r][col];
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndBasis(const Vector3f& position, const Vector3f& a, const Vector3f& b,
                                            const Vector3f& c) {
    const Vector3f columns[4] = {a, b, c, position};
    for (int col = 0; col < 4; ++col) {
        for (int r = 0; r < 3; ++r) Get(r, col) = columns[col][r];
        Get(3, col) = col == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFromArray(const float data[16]) {
    std::memmove(m_Data, data, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::FromMatrix3x3(const Matrix3x3f& m) {
    SetIdentity();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) Get(r, c) = m.Get(r, c);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float halfAngle = fovYDegrees * 0.5f / 360.0f * 2.0f * kPI;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveFromCotangent(cotangent, zNear, zFar);
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar) {
    SetZero();
    const float deltaZ = zNear - zFar;
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0f * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar) {
    SetZero();
    Get(0, 0) = 2.0f * zNear / (right - left);
    Get(0, 2) = (left + right) / (right - left);
    Get(1, 1) = 2.0f * zNear / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(zFar + zNear) / (zFar - zNear);
    Get(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
    SetZero();
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (zFar - zNear);
    Get(2, 3) = -(zFar + zNear) / (zFar - zNear);
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& other) {
    MultiplyMatrices4x4(m_Data, other.m_Data, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose() {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) std::swap(Get(r, c), Get(c, r));
    return *this;
}

bool Matrix4x4f::InvertAffine(Matrix4x4f& out) const {
    const Matrix4x4f& m = *this;
    // Summing the positive and the negative products apart loses less to
    // cancellation than the textbook order.
    const float products[6] = {
        m.Get(0, 0) * m.Get(1, 1) * m.Get(2, 2),  m.Get(1, 0) * m.Get(2, 1) * m.Get(0, 2),
        m.Get(2, 0) * m.Get(0, 1) * m.Get(1, 2),  -m.Get(2, 0) * m.Get(1, 1) * m.Get(0, 2),
        -m.Get(1, 0) * m.Get(0, 1) * m.Get(2, 2), -m.Get(0, 0) * m.Get(2, 1) * m.Get(1, 2),
    };
    float positive = 0.0f, negative = 0.0f;
    for (float p : products) {
        if (p >= 0.0f)
            positive += p;
        else
            negative += p;
    }
    const float det = positive + negative;
    const float det2 = det * det;
    if (double(det2) < 1e-25) {
        out.SetZero();
        return false;
    }

    out.Get(0, 0) = (m.Get(1, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(1, 2)) / det;
    out.Get(0, 1) = -(m.Get(0, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(0, 2)) / det;
    out.Get(0, 2) = (m.Get(0, 1) * m.Get(1, 2) - m.Get(1, 1) * m.Get(0, 2)) / det;
    out.Get(1, 0) = -(m.Get(1, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(1, 2)) / det;
    out.Get(1, 1) = (m.Get(0, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(0, 2)) / det;
    out.Get(1, 2) = -(m.Get(0, 0) * m.Get(1, 2) - m.Get(1, 0) * m.Get(0, 2)) / det;
    out.Get(2, 0) = (m.Get(1, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(1, 1)) / det;
    out.Get(2, 1) = -(m.Get(0, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(0, 1)) / det;
    out.Get(2, 2) = (m.Get(0, 0) * m.Get(1, 1) - m.Get(1, 0) * m.Get(0, 1)) / det;

    for (int r = 0; r < 3; ++r)
        out.Get(r, 3) = -(out.Get(r, 0) * m.Get(0, 3) + out.Get(r, 1) * m.Get(1, 3) + out.Get(r, 2) * m.Get(2, 3));
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    return true;
}

double Matrix4x4f::GetDeterminant() const {
    double m[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = Get(r, c);
    // Expansion along the first row, with the 2x2 minors of the lower rows.
    const double s01 = m[2][0] * m[3][1] - m[2][1] * m[3][0];
    const double s02 = m[2][0] * m[3][2] - m[2][2] * m[3][0];
    const double s03 = m[2][0] * m[3][3] - m[2][3] * m[3][0];
    const double s12 = m[2][1] * m[3][2] - m[2][2] * m[3][1];
    const double s13 = m[2][1] * m[3][3] - m[2][3] * m[3][1];
    const double s23 = m[2][2] * m[3][3] - m[2][3] * m[3][2];
    const double c0 = m[1][1] * s23 - m[1][2] * s13 + m[1][3] * s12;
    const double c1 = m[1][0] * s23 - m[1][2] * s03 + m[1][3] * s02;
    const double c2 = m[1][0] * s13 - m[1][1] * s03 + m[1][3] * s01;
    const double c3 = m[1][0] * s12 - m[1][1] * s02 + m[1][2] * s01;
    return m[0][0] * c0 - m[0][1] * c1 + m[0][2] * c2 - m[0][3] * c3;
}

bool Matrix4x4f::IsIdentity(float eps) const {
    for (int i = 0; i < 16; ++i) {
        const float identity = (i % 5 == 0) ? 1.0f : 0.0f;
        if (!(std::fabs(m_Data[i] - identity) < eps)) return false;
    }
    return true;
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out) {
    Matrix4x4f r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.Get(i, j) = a.Get(i, 0) * b.Get(0, j) + a.Get(i, 1) * b.Get(1, j) + a.Get(i, 2) * b.Get(2, j);
        r.Get(i, 3) = a.Get(i, 3) + a.Get(i, 0) * b.Get(0, 3) + a.Get(i, 1) * b.Get(1, 3) + a.Get(i, 2) * b.Get(2, 3);
    }
    r.Get(3, 0) = r.Get(3, 1) = r.Get(3, 2) = 0.0f;
    r.Get(3, 3) = 1.0f;
    out = r;
}

bool InvertMatrix4x4General(const float* in, float* out) {
    // Rows of the matrix, each followed by the same row of the identity.
    float rows[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            rows[r][c] = in[r + 4 * c];
            rows[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
    }
    float* r0 = rows[0];
    float* r1 = rows[1];
    float* r2 = rows[2];
    float* r3 = rows[3];

    auto fail = [out] {
        for (int i = 0; i < 16; ++i) out[i] = 0.0f;
        return false;
    };
    // Subtracts factor * pivot row from row in columns first..3, and in the
    // identity half only where the pivot row has entries.
    auto eliminate = [](float* row, const float* pivot, int column) {
        const float factor = row[column] / pivot[column];
        for (int c = column + 1; c < 4; ++c) row[c] -= factor * pivot[c];
        for (int c = 4; c < 8; ++c)
            if (pivot[c] != 0.0f) row[c] -= factor * pivot[c];
    };

    // Column 0: bring the largest magnitude up; ties keep the upper row.
    if (std::fabs(r3[0]) > std::fabs(r2[0])) std::swap(r3, r2);
    if (std::fabs(r2[0]) > std::fabs(r1[0])) std::swap(r2, r1);
    if (std::fabs(r1[0]) > std::fabs(r0[0])) std::swap(r1, r0);
    if (r0[0] == 0.0f) return fail();
    eliminate(r1, r0, 0);
    eliminate(r2, r0, 0);
    eliminate(r3, r0, 0);

    if (std::fabs(r3[1]) > std::fabs(r2[1])) std::swap(r3, r2);
    if (std::fabs(r2[1]) > std::fabs(r1[1])) std::swap(r2, r1);
    if (r1[1] == 0.0f) return fail();
    eliminate(r2, r1, 1);
    eliminate(r3, r1, 1);

    if (std::fabs(r3[2]) > std::fabs(r2[2])) std::swap(r3, r2);
    if (r2[2] == 0.0f) return fail();
    eliminate(r3, r2, 2);
    if (r3[3] == 0.0f) return fail();

    // Back substitution on the identity half.
    for (int c = 4; c < 8; ++c) r3[c] /= r3[3];
    for (int c = 4; c < 8; ++c) r2[c] = (r2[c] - r2[3] * r3[c]) / r2[2];
    for (int c = 4; c < 8; ++c) {
        r1[c] -= r1[3] * r3[c];
        r1[c] = (r1[c] - r1[2] * r2[c]) / r1[1];
    }
    for (int c = 4; c < 8; ++c) {
        r0[c] -= r0[3] * r3[c];
        r0[c] -= r0[2] * r2[c];
        r0[c] = (r0[c] - r0[1] * r1[c]) / r0[0];
    }

    const float* result[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r + 4 * c] = result[r][4 + c];
    return true;
}

bool NearlyEqualMatrix4x4(const Matrix4x4f& a, const Matrix4x4f& b, float eps) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < eps)) return false;
    return true;
}

int ClassifyMatrixScale(const Matrix4x4f& m, float& outUniformScale, float eps) {
    outUniformScale = 1.0f;
    const float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    const float shortest = std::min({lengths[0], lengths[1], lengths[2]});
    const float longest = std::max({lengths[0], lengths[1], lengths[2]});
    if (shortest >= 1.0 - eps && longest <= 1.0 + eps) return 0;
    if (shortest == 0.0f) return 2;
    if (longest / shortest < 1.0f + eps) {
        outUniformScale = shortest;
        return 1;
    }
    return 2;
}

namespace {

template <bool kAffine>
void TransformStridedBy(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count) {
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    for (int i = 0; i < count; ++i) {
        Vector3f v;
        std::memcpy(&v, src, sizeof(v));
        const Vector3f r = kAffine ? m.MultiplyPoint3(v) : m.MultiplyVector3(v);
        std::memcpy(dst, &r, sizeof(r));
        src += inStride;
        dst += outStride;
    }
}

}  // namespace

void TransformPointsLinear(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = m.MultiplyVector3(in[i]);
}

void TransformPointsAffine(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = m.MultiplyPoint3(in[i]);
}

void TransformPointsLinearStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                  int count) {
    TransformStridedBy<false>(m, in, inStride, out, outStride, count);
}

void TransformPointsAffineStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                  int count) {
    TransformStridedBy<true>(m, in, inStride, out, outStride, count);
}
