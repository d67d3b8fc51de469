#pragma once
#include <cmath>

// Small vector helpers over float[3] shared by the library's units.
namespace dtmath {

inline void copy(float* d, const float* s) { d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; }
inline void set(float* d, float x, float y, float z) { d[0] = x; d[1] = y; d[2] = z; }
inline void sub(float* d, const float* a, const float* b) { d[0] = a[0] - b[0]; d[1] = a[1] - b[1]; d[2] = a[2] - b[2]; }
inline void add(float* d, const float* a, const float* b) { d[0] = a[0] + b[0]; d[1] = a[1] + b[1]; d[2] = a[2] + b[2]; }
inline void scale(float* d, const float* a, float s) { d[0] = a[0] * s; d[1] = a[1] * s; d[2] = a[2] * s; }
inline void mad(float* d, const float* a, const float* b, float s) { d[0] = a[0] + b[0] * s; d[1] = a[1] + b[1] * s; d[2] = a[2] + b[2] * s; }
inline void lerp(float* d, const float* a, const float* b, float t) {
    d[0] = a[0] + (b[0] - a[0]) * t; d[1] = a[1] + (b[1] - a[1]) * t; d[2] = a[2] + (b[2] - a[2]) * t;
}
inline float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float dot2(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }
inline float lenSq(const float* a) { return dot(a, a); }
inline float len(const float* a) { return std::sqrt(lenSq(a)); }
inline float distSq(const float* a, const float* b) {
    float x = b[0] - a[0], y = b[1] - a[1], z = b[2] - a[2];
    return x * x + y * y + z * z;
}
inline float dist(const float* a, const float* b) { return std::sqrt(distSq(a, b)); }
inline float distSq2(const float* a, const float* b) {
    float x = b[0] - a[0], z = b[2] - a[2];
    return x * x + z * z;
}
inline float dist2(const float* a, const float* b) { return std::sqrt(distSq2(a, b)); }
inline float area2(const float* a, const float* b, const float* c) {
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}
inline bool samePoint(const float* a, const float* b) { return distSq(a, b) < 1.0f / (1 << 28); }
template <class T> T clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Squared x/z distance from p to the segment (a, b) and the segment parameter.
inline float pointSegmentDistSq2(const float* p, const float* a, const float* b, float& t) {
    float dx = b[0] - a[0], dz = b[2] - a[2];
    float px = p[0] - a[0], pz = p[2] - a[2];
    float d = dx * dx + dz * dz;
    t = d > 0 ? (px * dx + pz * dz) / d : 0.0f;
    t = clamp(t, 0.0f, 1.0f);
    float x = a[0] + t * dx - p[0], z = a[2] + t * dz - p[2];
    return x * x + z * z;
}

// Crossing-number test in x/z over nverts points of 3 floats.
inline bool pointInPolygon2(const float* p, const float* verts, int nverts) {
    bool inside = false;
    for (int i = 0, j = nverts - 1; i < nverts; j = i++) {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > p[2]) != (vj[2] > p[2])) &&
            (p[0] < vj[0] + (vi[0] - vj[0]) * (p[2] - vj[2]) / (vi[2] - vj[2])))
            inside = !inside;
    }
    return inside;
}

// Height on triangle (a, b, c) at p in x/z, with the small tolerance searches rely on.
inline bool heightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& h) {
    float ca[3], ba[3], pa[3];
    sub(ca, c, a); sub(ba, b, a); sub(pa, p, a);
    float d00 = dot2(ca, ca), d01 = dot2(ca, ba), d02 = dot2(ca, pa);
    float d11 = dot2(ba, ba), d12 = dot2(ba, pa);
    float den = d00 * d11 - d01 * d01;
    if (den == 0.0f) return false;
    float inv = 1.0f / den;
    float u = (d11 * d02 - d01 * d12) * inv;
    float v = (d00 * d12 - d01 * d02) * inv;
    if (u >= -0.0001f && v >= -0.0001f && (u + v) <= 1.0001f) {
        h = a[1] + u * (c[1] - a[1]) + v * (b[1] - a[1]);
        return true;
    }
    return false;
}

// Closest point on triangle (a, b, c) to p, by the usual region tests.
inline void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c) {
    float ab[3], ac[3], ap[3];
    sub(ab, b, a); sub(ac, c, a); sub(ap, p, a);
    float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) { copy(out, a); return; }
    float bp[3]; sub(bp, p, b);
    float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) { copy(out, b); return; }
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) { float v = d1 / (d1 - d3); mad(out, a, ab, v); return; }
    float cp[3]; sub(cp, p, c);
    float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) { copy(out, c); return; }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) { float w = d2 / (d2 - d6); mad(out, a, ac, w); return; }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        float bc[3]; sub(bc, c, b);
        mad(out, b, bc, w);
        return;
    }
    float denom = 1.0f / (va + vb + vc);
    float v = vb * denom, w = vc * denom;
    out[0] = a[0] + ab[0] * v + ac[0] * w;
    out[1] = a[1] + ab[1] * v + ac[1] * w;
    out[2] = a[2] + ab[2] * v + ac[2] * w;
}

inline unsigned nextPow2(unsigned v) {
    v--;
    v |= v >> 1; v |= v >> 2; v |= v >> 4; v |= v >> 8; v |= v >> 16;
    v++;
    return v;
}
inline unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v > 1) { v >>= 1; ++r; }
    return r;
}

}  // namespace dtmath
