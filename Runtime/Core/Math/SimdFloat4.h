#pragma once
#include <cstring>

// Four floats in one vector register (GCC vector extension, lowered to the
// target's 4-wide unit). Internal to the math kernels: loads and stores go
// through memcpy, so callers' buffers need no alignment.
typedef float SimdFloat4 __attribute__((vector_size(16)));

inline SimdFloat4 SimdLoad4(const void* p) {
    SimdFloat4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
inline void SimdStore4(void* p, SimdFloat4 v) { std::memcpy(p, &v, sizeof(v)); }
inline void SimdStore3(void* p, SimdFloat4 v) { std::memcpy(p, &v, 3 * sizeof(float)); }
inline SimdFloat4 SimdSplat(float f) { return SimdFloat4{f, f, f, f}; }

// The columns of a column-major 4x4 matrix.
struct SimdMatrix4 {
    SimdFloat4 c0, c1, c2, c3;
    static SimdMatrix4 Load(const float* m) {
        return SimdMatrix4{SimdLoad4(m), SimdLoad4(m + 4), SimdLoad4(m + 8), SimdLoad4(m + 12)};
    }
    // M * (x, y, z, 1), summed column by column in this order.
    SimdFloat4 TransformPoint(float x, float y, float z) const {
        return c0 * SimdSplat(x) + c1 * SimdSplat(y) + c2 * SimdSplat(z) + c3;
    }
    // M * (x, y, z, 0)
    SimdFloat4 TransformDirection(float x, float y, float z) const {
        return c0 * SimdSplat(x) + c1 * SimdSplat(y) + c2 * SimdSplat(z);
    }
    // M * (x, y, z, w)
    SimdFloat4 Transform(SimdFloat4 v) const {
        return c0 * SimdSplat(v[0]) + c1 * SimdSplat(v[1]) + c2 * SimdSplat(v[2]) + c3 * SimdSplat(v[3]);
    }
    void Store(float* m) const {
        SimdStore4(m, c0);
        SimdStore4(m + 4, c1);
        SimdStore4(m + 8, c2);
        SimdStore4(m + 12, c3);
    }
};

// a * b: every column of b transformed by a.
inline SimdMatrix4 SimdMultiply(const SimdMatrix4& a, const SimdMatrix4& b) {
    return SimdMatrix4{a.Transform(b.c0), a.Transform(b.c1), a.Transform(b.c2), a.Transform(b.c3)};
}
