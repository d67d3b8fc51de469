#include "Runtime/Core/Math/Quaternionf.h"

#include <algorithm>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"

namespace {

template <class M>
void WriteRotation(const Quaternionf& q, M& m) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m.Get(0, 0) = 1.0f - 2.0f * y * y - 2.0f * z * z;
    m.Get(1, 0) = 2.0f * x * y + 2.0f * w * z;
    m.Get(2, 0) = 2.0f * x * z - 2.0f * w * y;
    m.Get(0, 1) = 2.0f * x * y - 2.0f * w * z;
    m.Get(1, 1) = 1.0f - 2.0f * x * x - 2.0f * z * z;
    m.Get(2, 1) = 2.0f * y * z + 2.0f * w * x;
    m.Get(0, 2) = 2.0f * x * z + 2.0f * w * y;
    m.Get(1, 2) = 2.0f * y * z - 2.0f * w * x;
    m.Get(2, 2) = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

}  // namespace

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out) { WriteRotation(q, out); }

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out) {
    WriteRotation(q, out);
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(0, 3) = out.Get(1, 3) = out.Get(2, 3) = 0.0f;
    out.Get(3, 3) = 1.0f;
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m) {
    float q[4];  // x, y, z, w
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f);
        q[3] = s * 0.5f;
        s = 0.5f / s;
        q[0] = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q[1] = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q[2] = (m.Get(1, 0) - m.Get(0, 1)) * s;
    } else {
        // Start from the largest diagonal element so that s stays well away
        // from 0.
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0)) i = 1;
        if (m.Get(2, 2) > m.Get(i, i)) i = 2;
        const int j = kNext[i];
        const int k = kNext[j];
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = s * 0.5f;
        s = 0.5f / s;
        q[3] = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    return Normalize(Quaternionf(q));
}

bool LookRotation(const Vector3f& forward, const Vector3f& up, Quaternionf& outQ) {
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, m)) return false;
    outQ = MatrixToQuaternion(m);
    return true;
}

Quaternionf EulerToQuaternion(const Vector3f& radians) {
    const float hx = radians.x * 0.5f, hy = radians.y * 0.5f, hz = radians.z * 0.5f;
    const Quaternionf qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternionf qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternionf qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return (qy * qx) * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    Vector3f euler;
    MatrixToEuler(m, euler);  // at the poles the angles are still usable
    return euler;
}

Quaternionf QuaternionSlerp(const Quaternionf& q1, const Quaternionf& q2In, float t) {
    Quaternionf q2 = q2In;
    float d = Dot(q1, q2);
    if (d < 0.0f) {
        d = -d;
        q2 = -q2;
    }
    if (d < 0.95f) {
        const float angle = std::acos(d);
        const float sa = std::sin(angle);
        return (q1 * std::sin((1.0f - t) * angle) + q2 * std::sin(t * angle)) / sa;
    }
    // Nearly equal rotations: the arc is close to a line and the sine would
    // lose its precision.
    return Normalize(q1 + (q2 - q1) * t);
}

float QuaternionAngle(const Quaternionf& q1, const Quaternionf& q2) {
    return 2.0f * std::acos(std::min(std::fabs(Dot(q1, q2)), 1.0f));
}
