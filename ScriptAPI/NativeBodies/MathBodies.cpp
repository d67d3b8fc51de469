#include "ScriptAPI/NativeBodies/MathBodies.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace OrvanEngine::NativeBodies {

namespace {

std::atomic<void (*)(const char*)> g_Log{nullptr};

float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
float Length(Vector3 v) { return std::sqrt(Vector3::Dot(v, v)); }

// A 3x3 matrix as m[row][column].
struct Matrix3 {
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    Vector3 operator*(Vector3 v) const {
        return {(m[0][0] * v.x + m[0][1] * v.y) + m[0][2] * v.z, (m[1][0] * v.x + m[1][1] * v.y) + m[1][2] * v.z,
                (m[2][0] * v.x + m[2][1] * v.y) + m[2][2] * v.z};
    }
};

Matrix3 QuaternionToMatrix(const Quaternion& q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix3 r;
    r.m[0][0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    r.m[1][0] = 2.0f * x * y + 2.0f * w * z;
    r.m[2][0] = 2.0f * x * z - 2.0f * w * y;
    r.m[0][1] = 2.0f * x * y - 2.0f * w * z;
    r.m[1][1] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    r.m[2][1] = 2.0f * y * z + 2.0f * w * x;
    r.m[0][2] = 2.0f * x * z + 2.0f * w * y;
    r.m[1][2] = 2.0f * y * z - 2.0f * w * x;
    r.m[2][2] = 1.0f - 2.0f * x * x - 2.0f * y * y;
    return r;
}

Quaternion Normalized(Quaternion q) {
    float length = std::sqrt(Quaternion::Dot(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion MatrixToQuaternion(const Matrix3& r) {
    const auto& m = r.m;
    float q[4];  // x, y, z, w
    float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f);
        q[3] = s * 0.5f;
        s = 0.5f / s;
        q[0] = (m[2][1] - m[1][2]) * s;
        q[1] = (m[0][2] - m[2][0]) * s;
        q[2] = (m[1][0] - m[0][1]) * s;
    } else {
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m[1][1] > m[0][0]) i = 1;
        if (m[2][2] > m[i][i]) i = 2;
        int j = kNext[i], k = kNext[j];
        float s = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
        q[i] = s * 0.5f;
        s = 0.5f / s;
        q[3] = (m[k][j] - m[j][k]) * s;
        q[j] = (m[j][i] + m[i][j]) * s;
        q[k] = (m[k][i] + m[i][k]) * s;
    }
    return Normalized({q[0], q[1], q[2], q[3]});
}

Matrix3 AxisAngle(Vector3 axis, float radians) {
    float c = Cos(radians), s = Sin(radians), t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    Matrix3 r;
    r.m[0][0] = c + t * x * x;
    r.m[0][1] = t * x * y - s * z;
    r.m[0][2] = t * x * z + s * y;
    r.m[1][0] = t * x * y + s * z;
    r.m[1][1] = c + t * y * y;
    r.m[1][2] = t * y * z - s * x;
    r.m[2][0] = t * x * z - s * y;
    r.m[2][1] = t * y * z + s * x;
    r.m[2][2] = c + t * z * z;
    return r;
}

Vector3 OrthoNormalVector(Vector3 n) {
    if (std::fabs(n.z) > 0.70710677f) {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

// The rotation taking unit f onto unit t.
Matrix3 FromToRotation(Vector3 f, Vector3 t) {
    Matrix3 r;
    float e = Vector3::Dot(f, t);
    if (static_cast<double>(e) > 0.999999) return r;
    if (static_cast<double>(e) < -0.999999) {
        Vector3 u(0.0f, f.z, -f.y);
        if (static_cast<double>(f.y * f.y + f.z * f.z) < 1e-6) u = Vector3(-f.z, 0.0f, f.x);
        u = u / Length(u);
        Vector3 w = Vector3::Cross(u, f);
        float wv[3] = {w.x, w.y, w.z}, fv[3] = {f.x, f.y, f.z}, uv[3] = {u.x, u.y, u.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = wv[i] * wv[j] - fv[i] * fv[j] - uv[i] * uv[j];
        return r;
    }
    Vector3 v = Vector3::Cross(f, t);
    float h = (1.0f - e) / Vector3::Dot(v, v);
    r.m[0][0] = e + h * v.x * v.x;
    r.m[0][1] = h * v.x * v.y - v.z;
    r.m[0][2] = h * v.x * v.z + v.y;
    r.m[1][0] = h * v.x * v.y + v.z;
    r.m[1][1] = e + h * v.y * v.y;
    r.m[1][2] = h * v.y * v.z - v.x;
    r.m[2][0] = h * v.x * v.z - v.y;
    r.m[2][1] = h * v.y * v.z + v.x;
    r.m[2][2] = e + h * v.z * v.z;
    return r;
}

bool LookRotationToMatrix(Vector3 forward, Vector3 up, Matrix3& out) {
    float fl = Length(forward);
    if (fl < 1e-5f) return false;
    Vector3 z = forward / fl;
    Vector3 x = Vector3::Cross(up, z);
    float xl = Length(x);
    if (xl < 1e-5f) return false;
    x = x / xl;
    Vector3 y = Vector3::Cross(z, x);
    if (std::fabs(Vector3::Dot(y, y) - 1.0f) >= 1e-6f) return false;
    Vector3 columns[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        out.m[0][c] = columns[c].x;
        out.m[1][c] = columns[c].y;
        out.m[2][c] = columns[c].z;
    }
    return true;
}

Quaternion SlerpCore(Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d < 0.95f) {
        float theta = Acos(d);
        float sb = Sin(theta * t), sa = Sin((1.0f - t) * theta), inv = 1.0f / Sin(theta);
        return {(b.x * sb + a.x * sa) * inv, (b.y * sb + a.y * sa) * inv, (b.z * sb + a.z * sa) * inv,
                (b.w * sb + a.w * sa) * inv};
    }
    return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float WrapAngle(float a) {
    constexpr float kTwoPi = 6.28318548f;
    if (a < -1e-4f) return a + kTwoPi;
    if (a > 6.28308535f) return a - kTwoPi;
    return a;
}

float Element(const Matrix4x4& m, int row, int column) { return m.get_Item(row, column); }

}  // namespace

void SetMathLog(void (*log)(const char* message)) { g_Log.store(log, std::memory_order_release); }

Vector3 Vector3Slerp(const Vector3* pa, const Vector3* pb, float t) {
    Vector3 a = *pa, b = *pb;
    t = Clamp01(t);
    float la = Length(a), lb = Length(b);
    auto linear = [&] {
        return Vector3((1.0f - t) * a.x + t * b.x, (1.0f - t) * a.y + t * b.y, (1.0f - t) * a.z + t * b.z);
    };
    if (la < 1e-5f || lb < 1e-5f) return linear();
    float d = Vector3::Dot(a, b) / (la * lb);
    if (d > 0.99999f) return linear();
    float length = la * (1.0f - t) + lb * t;
    Vector3 unitA = a / la;
    Vector3 axis;
    float angle;
    if (d < -0.99999f) {
        axis = OrthoNormalVector(unitA);
        angle = t * 3.14159274f;
    } else {
        Vector3 c = Vector3::Cross(a, b);
        axis = c / Length(c);
        angle = Acos(d) * t;
    }
    return (AxisAngle(axis, angle) * unitA) * length;
}

Quaternion QuaternionAngleAxis(float degrees, const Vector3* axis) {
    float length = std::sqrt((axis->x * axis->x + axis->y * axis->y) + axis->z * axis->z);
    if (length <= 1e-6f) return Quaternion::get_identity();
    float half = (((degrees / 360.0f) * 2.0f) * 3.14159274f) * 0.5f;
    float s = Sin(half) / length;
    return {axis->x * s, axis->y * s, axis->z * s, Cos(half)};
}

Quaternion QuaternionLookRotation(const Vector3* forward, const Vector3* upwards) {
    Matrix3 m;
    if (LookRotationToMatrix(*forward, *upwards, m)) return MatrixToQuaternion(m);
    float fl = Length(*forward);
    if (fl > 1e-5f) return MatrixToQuaternion(FromToRotation(Vector3(0.0f, 0.0f, 1.0f), *forward / fl));
    if (auto log = g_Log.load(std::memory_order_acquire)) log("Look rotation viewing vector is zero");
    return Quaternion::get_identity();
}

Quaternion QuaternionSlerp(const Quaternion* a, const Quaternion* b, float t) { return SlerpCore(*a, *b, Clamp01(t)); }

Quaternion QuaternionUnclampedSlerp(const Quaternion* a, const Quaternion* b, float t) { return SlerpCore(*a, *b, t); }

Quaternion QuaternionLerp(const Quaternion* pa, const Quaternion* pb, float t) {
    Quaternion a = *pa, b = *pb;
    t = Clamp01(t);
    if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalized({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)});
}

Quaternion QuaternionInverse(const Quaternion* q) { return {-q->x, -q->y, -q->z, q->w}; }

Vector3 QuaternionToEulerRad(const Quaternion* pq) {
    Quaternion q = *pq;
    float length = std::sqrt(Quaternion::Dot(q, q));
    q = length < 1e-5f ? Quaternion::get_identity() : Quaternion(q.x / length, q.y / length, q.z / length, q.w / length);
    Matrix3 r = QuaternionToMatrix(q);
    const auto& m = r.m;
    if (m[1][2] >= 0.999f) return {4.71238899f, WrapAngle(Atan2(-m[0][1], m[0][0])), 0.0f};
    if (m[1][2] <= -0.999f) return {1.57079637f, WrapAngle(Atan2(m[0][1], m[0][0])), 0.0f};
    return {WrapAngle(Asin(-m[1][2])), WrapAngle(Atan2(m[0][2], m[2][2])), WrapAngle(Atan2(m[1][0], m[1][1]))};
}

Quaternion QuaternionFromEulerRad(const Vector3* euler) {
    Quaternion qx(Sin(euler->x * 0.5f), 0.0f, 0.0f, Cos(euler->x * 0.5f));
    Quaternion qy(0.0f, Sin(euler->y * 0.5f), 0.0f, Cos(euler->y * 0.5f));
    Quaternion qz(0.0f, 0.0f, Sin(euler->z * 0.5f), Cos(euler->z * 0.5f));
    return (qy * qx) * qz;
}

bool MatrixInvert(const Matrix4x4* in, Matrix4x4* out) {
    float r[4][8];
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 8; ++c) r[i][c] = c < 4 ? Element(*in, i, c) : (c - 4 == i ? 1.0f : 0.0f);
    float* row[4] = {r[0], r[1], r[2], r[3]};
    auto fail = [&] {
        *out = Matrix4x4::get_zero();
        return false;
    };
    // Larger pivots bubble up from the bottom; ties keep the upper row.
    auto pivot = [&](int column, int top) {
        for (int i = 3; i > top; --i)
            if (std::fabs(row[i][column]) > std::fabs(row[i - 1][column])) std::swap(row[i], row[i - 1]);
    };
    auto eliminate = [&](int column) {
        for (int i = column + 1; i < 4; ++i) {
            float f = row[i][column] / row[column][column];
            for (int c = column + 1; c < 4; ++c) row[i][c] -= f * row[column][c];
            for (int c = 4; c < 8; ++c)
                if (row[column][c] != 0.0f) row[i][c] -= f * row[column][c];
        }
    };
    for (int column = 0; column < 3; ++column) {
        pivot(column, column);
        if (row[column][column] == 0.0f) return fail();
        eliminate(column);
    }
    if (row[3][3] == 0.0f) return fail();
    float *r0 = row[0], *r1 = row[1], *r2 = row[2], *r3 = row[3];
    for (int c = 4; c < 8; ++c) r3[c] /= r3[3];
    for (int c = 4; c < 8; ++c) r2[c] = (r2[c] - r2[3] * r3[c]) / r2[2];
    for (int c = 4; c < 8; ++c) r1[c] -= r1[3] * r3[c];
    for (int c = 4; c < 8; ++c) r1[c] = (r1[c] - r1[2] * r2[c]) / r1[1];
    for (int c = 4; c < 8; ++c) r0[c] -= r0[3] * r3[c];
    for (int c = 4; c < 8; ++c) r0[c] -= r0[2] * r2[c];
    for (int c = 4; c < 8; ++c) r0[c] = (r0[c] - r0[1] * r1[c]) / r0[0];
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) result.set_Item(i, c, row[i][4 + c]);
    *out = result;
    return true;
}

Matrix4x4 MatrixInverse(const Matrix4x4* m) {
    Matrix4x4 out;
    MatrixInvert(m, &out);
    return out;
}

Matrix4x4 MatrixTranspose(const Matrix4x4* m) {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.set_Item(r, c, Element(*m, c, r));
    return out;
}

bool MatrixIsIdentity(const Matrix4x4* m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(Element(*m, r, c) - (r == c ? 1.0f : 0.0f)) < 1e-5f)) return false;
    return true;
}

Matrix4x4 MatrixTRS(const Vector3* position, const Quaternion* rotation, const Vector3* scale) {
    Matrix3 r = QuaternionToMatrix(*rotation);
    float s[3] = {scale->x, scale->y, scale->z};
    Matrix4x4 out;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) out.set_Item(row, c, r.m[row][c] * s[c]);
    out.e03 = position->x;
    out.e13 = position->y;
    out.e23 = position->z;
    out.e33 = 1.0f;
    return out;
}

Matrix4x4 MatrixOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.e00 = 2.0f / (right - left);
    m.e11 = 2.0f / (top - bottom);
    m.e22 = -2.0f / (zFar - zNear);
    m.e03 = -(left + right) / (right - left);
    m.e13 = -(bottom + top) / (top - bottom);
    m.e23 = -(zNear + zFar) / (zFar - zNear);
    m.e33 = 1.0f;
    return m;
}

Matrix4x4 MatrixPerspective(float fov, float aspect, float zNear, float zFar) {
    float h = (((fov * 0.5f) / 360.0f) * 2.0f) * 3.14159274f;
    float f = Cos(h) / Sin(h);
    Matrix4x4 m;
    m.e00 = f / aspect;
    m.e11 = f;
    m.e22 = (zNear + zFar) / (zNear - zFar);
    m.e23 = ((zNear + zNear) * zFar) / (zNear - zFar);
    m.e32 = -1.0f;
    return m;
}

bool BoundsContains(const Bounds* bounds, const Vector3* point) {
    Vector3 c = bounds->m_Center, e = bounds->m_Extent, p = *point;
    if (p.x < c.x - e.x || p.x > c.x + e.x) return false;
    if (p.y < c.y - e.y || p.y > c.y + e.y) return false;
    if (p.z < c.z - e.z || p.z > c.z + e.z) return false;
    return true;
}

float BoundsSqrDistance(const Bounds* bounds, const Vector3* point) {
    Vector3 d = *point - bounds->m_Center;
    float dv[3] = {d.x, d.y, d.z}, ev[3] = {bounds->m_Extent.x, bounds->m_Extent.y, bounds->m_Extent.z};
    float s = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (dv[i] < -ev[i]) {
            float k = dv[i] + ev[i];
            s += k * k;
        } else if (dv[i] > ev[i]) {
            float k = dv[i] - ev[i];
            s += k * k;
        }
    }
    return s;
}

bool BoundsIntersectRay(const Ray* ray, const Bounds* bounds, float* distance) {
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float d = bounds->m_Center.get_Item(i) - ray->origin.get_Item(i);
        float e = bounds->m_Extent.get_Item(i);
        float inv = 1.0f / ray->direction.get_Item(i);
        float t1 = inv * (d + e), t2 = inv * (d - e);
        if (t1 < t2) {
            tFar = std::min(tFar, t2);
            tNear = std::max(tNear, t1);
        } else {
            tFar = std::min(tFar, t1);
            tNear = std::max(tNear, t2);
        }
        if (tFar < tNear || tFar < 0.0f) return false;
    }
    *distance = tNear;
    return true;
}

int32_t NextPowerOfTwo(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return static_cast<int32_t>(v + 1u);
}

}  // namespace OrvanEngine::NativeBodies
