#include "Runtime/Core/Math/MatrixKernels.h"

#include <cstring>

#include "Runtime/Core/Math/SimdFloat4.h"

void CopyMatrix4x4(const float* src, float* dst) { std::memmove(dst, src, 16 * sizeof(float)); }

void TransposeMatrix4x4(const float* src, float* dst) {
    float t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t[c + 4 * r] = src[r + 4 * c];
    std::memcpy(dst, t, sizeof(t));
}

void MultiplyMatrices4x4(const float* a, const float* b, float* out) {
    // Both inputs are in registers before the first store, so out may alias.
    const SimdMatrix4 ma = SimdMatrix4::Load(a);
    const SimdMatrix4 mb = SimdMatrix4::Load(b);
    SimdMultiply(ma, mb).Store(out);
}

void MultiplyMatrixArray4x4(const float* a, const float* b, float* out, int count) {
    int i = 0;
    // Two matrices a round keep both multiplies in flight.
    for (; i + 1 < count; i += 2) {
        const SimdMatrix4 r0 = SimdMultiply(SimdMatrix4::Load(a + 16 * i), SimdMatrix4::Load(b + 16 * i));
        const SimdMatrix4 r1 = SimdMultiply(SimdMatrix4::Load(a + 16 * (i + 1)), SimdMatrix4::Load(b + 16 * (i + 1)));
        r0.Store(out + 16 * i);
        r1.Store(out + 16 * (i + 1));
    }
    if (i < count) SimdMultiply(SimdMatrix4::Load(a + 16 * i), SimdMatrix4::Load(b + 16 * i)).Store(out + 16 * i);
}

void MultiplyMatrixArrayWithBase4x4(const float* base, const float* a, const float* b, float* out, int count) {
    const SimdMatrix4 mbase = SimdMatrix4::Load(base);
    SimdMatrix4 na = SimdMatrix4::Load(a);
    SimdMatrix4 nb = SimdMatrix4::Load(b);
    for (int i = 0; i < count; ++i) {
        const SimdMatrix4 ca = na;
        const SimdMatrix4 cb = nb;
        // The next inputs are read before this output is written: out may be a.
        if (i + 1 < count) {
            na = SimdMatrix4::Load(a + 16 * (i + 1));
            nb = SimdMatrix4::Load(b + 16 * (i + 1));
        }
        SimdMultiply(SimdMultiply(mbase, ca), cb).Store(out + 16 * i);
    }
}

void MultiplyMatrixByTRS(const float* parent, const float* position, const float* rotation, const float* scale,
                         float* out) {
    const SimdMatrix4 p = SimdMatrix4::Load(parent);
    const float x = rotation[0], y = rotation[1], z = rotation[2], w = rotation[3];
    // The rotation's columns, written as the quaternion-to-matrix conversion
    // writes them, so the product matches building the matrix first.
    float r00 = 1.0f - 2.0f * y * y - 2.0f * z * z;
    float r10 = 2.0f * x * y + 2.0f * w * z;
    float r20 = 2.0f * x * z - 2.0f * w * y;
    float r01 = 2.0f * x * y - 2.0f * w * z;
    float r11 = 1.0f - 2.0f * x * x - 2.0f * z * z;
    float r21 = 2.0f * y * z + 2.0f * w * x;
    float r02 = 2.0f * x * z + 2.0f * w * y;
    float r12 = 2.0f * y * z - 2.0f * w * x;
    float r22 = 1.0f - 2.0f * x * x - 2.0f * y * y;
    if (scale) {
        r00 *= scale[0];
        r10 *= scale[0];
        r20 *= scale[0];
        r01 *= scale[1];
        r11 *= scale[1];
        r21 *= scale[1];
        r02 *= scale[2];
        r12 *= scale[2];
        r22 *= scale[2];
    }
    const SimdMatrix4 result{p.TransformDirection(r00, r10, r20), p.TransformDirection(r01, r11, r21),
                             p.TransformDirection(r02, r12, r22),
                             p.TransformPoint(position[0], position[1], position[2])};
    result.Store(out);
}
