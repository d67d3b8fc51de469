#pragma once
// The kernels of the detail patch builder: the per-instance steps (terrain
// sampling, health noise, tints, turns and vertex writes) with SSE2 where
// it is there, each beside the scalar form that gives the same bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/VertexData.h"
#include "Runtime/Terrain/Details/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"

namespace detailpatch {

// A colour channel of health: clamped to [0, 1], scaled to a byte, rounded.
inline uint8_t ToByte(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The instance's tint applied to a template colour, per channel.
inline ColorRGBA32 Tint(ColorRGBA32 base, ColorRGBA32 tint) {
    return ColorRGBA32(uint8_t((base.r * (tint.r + 1)) >> 8), uint8_t((base.g * (tint.g + 1)) >> 8),
                       uint8_t((base.b * (tint.b + 1)) >> 8), uint8_t((base.a * (tint.a + 1)) >> 8));
}

// The bounds of the positions, per axis std::min and std::max of each point
// in turn. With SSE2 the three axes in one register each (the fourth lane
// unused): x < lo ? x : lo is what minps gives, lane by lane.
struct PointBox {
#if defined(__SSE2__)
    __m128 lo = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 hi = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    void Add(__m128 point) {
        lo = _mm_min_ps(point, lo);
        hi = _mm_max_ps(point, hi);
    }
    void Add(float x, float y, float z) { Add(_mm_setr_ps(x, y, z, 0.0f)); }
    AABB ToAABB() const {
        alignas(16) float l[4], h[4];
        _mm_store_ps(l, lo);
        _mm_store_ps(h, hi);
        const Vector3f low(l[0], l[1], l[2]), high(h[0], h[1], h[2]);
        return AABB((low + high) * 0.5f, (high - low) * 0.5f);
    }
#else
    float loX = std::numeric_limits<float>::infinity(), loY = loX, loZ = loX;
    float hiX = -loX, hiY = -loX, hiZ = -loX;
    void Add(float x, float y, float z) {
        loX = std::min(loX, x);
        loY = std::min(loY, y);
        loZ = std::min(loZ, z);
        hiX = std::max(hiX, x);
        hiY = std::max(hiY, y);
        hiZ = std::max(hiZ, z);
    }
    AABB ToAABB() const {
        const Vector3f lo(loX, loY, loZ), hi(hiX, hiY, hiZ);
        return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
#endif
};

// One vertex channel of a mesh being filled: its first element and stride.
struct Channel {
    uint8_t* base = nullptr;
    uint32_t stride = 0;
    void Init(const VertexData& data, int channel) { base = data.GetChannelBegin<uint8_t>(channel, stride); }
    uint8_t* At(size_t i) const { return base + i * stride; }
    ColorRGBA32& Colour(size_t i) const { return *reinterpret_cast<ColorRGBA32*>(base + i * stride); }
};

// What the steps of generation hand on, per instance, for the instances of
// one or more cells of a layer.
struct CellInstances {
    static constexpr int kSize = 256;
    float u[kSize], v[kSize];            // the point in 0..1 terrain coordinates
    float turn[kSize];                   // the third draw: the turn about the vertical
    float y[kSize];                      // the terrain height there
    float noiseX[kSize], noiseY[kSize];  // the noise coordinates there
    float health[kSize];
    ColorRGBA32 tint[kSize];             // the colour the health gives
    float angle[kSize];                  // the turn's half angle
    float sine[kSize], cosine[kSize];    // of the turn's half angle
    float normalX[kSize], normalY[kSize], normalZ[kSize];  // the terrain normal there
};

#if defined(__SSE2__)
inline uint32_t ColourBits(ColorRGBA32 colour) {
    uint32_t bits;
    std::memcpy(&bits, &colour, sizeof bits);
    return bits;
}

// A vertex of position, normal, colour and two uvs packed in channel order.
constexpr uint32_t kInterleavedStride = 44;
inline __m128 LaneMask(int a, int b, int c, int d) {
    return _mm_castsi128_ps(_mm_setr_epi32(-a, -b, -c, -d));
}
inline __m128 LowThreeLanes() { return LaneMask(1, 1, 1, 0); }
inline __m128 LowTwoLanes() { return LaneMask(1, 1, 0, 0); }
inline __m128 HighLane() { return LaneMask(0, 0, 0, 1); }

// A four-vertex template as the quad writer takes it: each vertex's
// position components in all lanes, its colour as 16-bit words four times
// over, its uv pair twice over, and the template's indices.
struct QuadTemplate {
    __m128 x[4], y[4], z[4];
    __m128i colour[4];
    __m128 uv[4];
    __m128i indices;
    int indexCount = 0;
    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;

    QuadTemplate(const DetailPrototype& prototype, const __m128i& indexLanes, int t) : indices(indexLanes) {
        for (int j = 0; j < 4; ++j) {
            const Vector3f& p = prototype.vertices[size_t(j)];
            x[j] = _mm_set1_ps(p.x);
            y[j] = _mm_set1_ps(p.y);
            z[j] = _mm_set1_ps(p.z);
            colour[j] = _mm_unpacklo_epi8(_mm_set1_epi32(int(ColourBits(prototype.colors[size_t(j)]))),
                                          _mm_setzero_si128());
            const Vector2f& pair = prototype.uvs[size_t(j)];
            uv[j] = _mm_setr_ps(pair.x, pair.y, pair.x, pair.y);
        }
        indexCount = t;
        minWidth = prototype.minWidth;
        maxWidth = prototype.maxWidth;
        minHeight = prototype.minHeight;
        maxHeight = prototype.maxHeight;
    }
};

// The three axes' running minimum and maximum, lane by lane over instances.
struct LaneBox {
    __m128 loX = _mm_set1_ps(std::numeric_limits<float>::infinity()), loY = loX, loZ = loX;
    __m128 hiX = _mm_set1_ps(-std::numeric_limits<float>::infinity()), hiY = hiX, hiZ = hiX;
    void Add(__m128 x, __m128 y, __m128 z) {
        loX = _mm_min_ps(x, loX);
        loY = _mm_min_ps(y, loY);
        loZ = _mm_min_ps(z, loZ);
        hiX = _mm_max_ps(x, hiX);
        hiY = _mm_max_ps(y, hiY);
        hiZ = _mm_max_ps(z, hiZ);
    }
};

// Writes count instances of a quad template, four at a time (instances past
// count in the last four are the last one again and are not written), into
// whole interleaved vertices of position, normal, colour, uv and second uv
// from `out`, with their indices from `triangles`, the first vertex being
// number g. The per-instance values come from the arrays, which hold a
// multiple of four. The transform is the instance matrix's: the turn about
// the vertical and the scale (width, height, width) as one 3 x 3 matrix,
// then the terrain point; the normal is the terrain's (or straight up).
void WriteQuads(const QuadTemplate& quad, const float* u, const float* v, const float* ground, const float* health,
                const ColorRGBA32* tint, const float* sine, const float* cosine, const float* normalX,
                const float* normalY, const float* normalZ, const Vector3f& terrainSize, int count, uint8_t* out,
                uint16_t* triangles, int g, LaneBox& bounds);
#endif

// ToByte of healthy * health + dry * (1 - health) for count instances (a
// multiple of four).
void TintsOfHealth(const ColorRGBAf& healthy, const ColorRGBAf& dry, const float* health, ColorRGBA32* tints,
                   int count);

// The health of count instances from their noise coordinates,
// (noise + 0.69) / 1.483. With SSE2 four at a time: the same operations lane
// by lane, so the same bits; a group with a coordinate out of the fast range
// goes one by one.
void HealthOfInstances(const float* xs, const float* ys, float* health, int count);

// The sine and cosine of each of count angles in [0, pi] (an instance's
// half turn), within two units in the last place of the exact values.
void TurnSinesAndCosines(const float* angles, float* sines, float* cosines, int count);

// min(count, room / size) for room >= 0 and size > 0, without the division
// while count items fit.
inline int FitCount(int count, int room, int size) {
    return int64_t(count) * size <= room ? count : std::min(count, room / size);
}

// Two floats as one 8-byte word, stored with one write.
inline uint64_t PackPair(float a, float b) {
    float pair[2] = {a, b};
    uint64_t word;
    std::memcpy(&word, pair, sizeof word);
    return word;
}

inline void StoreVector(uint8_t* out, float x, float y, float z) {
    const uint64_t xy = PackPair(x, y);
    std::memcpy(out, &xy, sizeof xy);
    std::memcpy(out + sizeof xy, &z, sizeof z);
}

// The terrain under one patch: its heights and sample normals read by
// direct indexing in a small window, with the arithmetic of the heightmap's
// own queries (GetHeight, CalculateSampleNormal, GetInterpolatedHeight and
// GetInterpolatedNormal) so that every value is the same to the bit. The
// sample normals of a small window are computed up front, of a large one on
// first use; a query reaching outside the window is answered by the
// heightmap itself.
class PatchSurface {
public:
    // Sample normals of [x0, x0 + side) x [z0, z0 + side); the heights reach
    // one sample further on every side for their stencils.
    PatchSurface(const Heightmap* heightmap, int x0, int z0, int side) {
        if (!heightmap || !heightmap->IsUsable() || side <= 0) return;
        m_Heightmap = heightmap;
        m_LastX = heightmap->m_Width - 1;
        m_LastZ = heightmap->m_Height - 1;
        m_X = x0;
        m_Z = z0;
        m_Side = side;
        m_HeightSide = side + 2;
        const Vector3f& scale = heightmap->m_Scale;
        m_ScaleX = scale.x;
        m_ScaleZ = scale.z;
        m_Heights.resize(size_t(m_HeightSide) * size_t(m_HeightSide));
        const int16_t* samples = heightmap->m_Heights.data();
        const size_t rows = size_t(heightmap->m_Height);
        for (int i = 0; i < m_HeightSide; ++i) {
            const size_t sx = size_t(std::clamp(x0 - 1 + i, 0, m_LastX));
            float* out = &m_Heights[size_t(i) * size_t(m_HeightSide)];
            for (int j = 0; j < m_HeightSide; ++j) {
                const size_t sz = size_t(std::clamp(z0 - 1 + j, 0, m_LastZ));
                out[j] = float(samples[sx * rows + sz]) * scale.y / kHeightDivisor;
            }
        }
        m_Normals.resize(size_t(side) * size_t(side));
        m_Known.assign(m_Normals.size(), 0);
        // A small window's normals are all computed up front (four at a
        // time where SSE2 is there); a large one's on first use.
        if (side > kEagerSide) return;
        for (int wx = 0; wx < side; ++wx) {
            int wz = 0;
#if defined(__SSE2__)
            const float* below = &m_Heights[size_t(wx) * size_t(m_HeightSide)];
            const float* row = below + m_HeightSide;
            const float* above = row + m_HeightSide;
            const __m128 two = _mm_set1_ps(2.0f);
            const __m128 signBit = _mm_set1_ps(-0.0f);
            for (; wz + 4 <= side; wz += 4) {
                // Lane l is the sample (wx, wz + l): its z - 1, z and z + 1
                // neighbours sit at wz + l, + 1 and + 2 of each row.
                auto at = [&](const float* r, int dz) { return _mm_loadu_ps(r + wz + dz); };
                // ((a + 2b + c) - d - 2e - f) / scale, in the scalar order.
                auto difference = [&](__m128 a, __m128 b, __m128 c, __m128 d, __m128 e, __m128 f, float scale) {
                    const __m128 plus = _mm_add_ps(_mm_add_ps(a, _mm_mul_ps(two, b)), c);
                    return _mm_div_ps(_mm_sub_ps(_mm_sub_ps(_mm_sub_ps(plus, d), _mm_mul_ps(two, e)), f),
                                      _mm_set1_ps(scale));
                };
                const __m128 dx = difference(at(above, 0), at(above, 1), at(above, 2), at(below, 0), at(below, 1),
                                             at(below, 2), m_ScaleX);
                const __m128 dz = difference(at(below, 2), at(row, 2), at(above, 2), at(below, 0), at(row, 0),
                                             at(above, 0), m_ScaleZ);
                const __m128 k = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_set1_ps(64.0f)), _mm_mul_ps(dz, dz));
                const __m128 root = _mm_sqrt_ps(k);
                alignas(16) float nx[4], ny[4], nz[4];
                _mm_store_ps(nx, _mm_div_ps(_mm_xor_ps(dx, signBit), root));
                _mm_store_ps(ny, _mm_div_ps(_mm_set1_ps(8.0f), root));
                _mm_store_ps(nz, _mm_div_ps(_mm_xor_ps(dz, signBit), root));
                const size_t index = size_t(wx) * size_t(side) + size_t(wz);
                for (int l = 0; l < 4; ++l) {
                    m_Normals[index + size_t(l)] = Vector3f(nx[l], ny[l], nz[l]);
                    m_Known[index + size_t(l)] = 1;
                }
            }
#endif
            for (; wz < side; ++wz) ComputeSampleNormal(wx, wz, size_t(wx) * size_t(side) + size_t(wz));
        }
        m_AllKnown = true;
    }

    // The interpolated height at (u, v) in 0..1 terrain coordinates and,
    // when asked for, the interpolated normal there.
    [[gnu::always_inline]] void Sample(float u, float v, float& height, Vector3f* normal) {
        if (!m_Heightmap) {
            height = 0.0f;
            if (normal) *normal = Vector3f(0, 1, 0);
            return;
        }
        const float fx = ClampCoordinate(float(m_LastX) * u, m_LastX);
        const float fz = ClampCoordinate(float(m_LastZ) * v, m_LastZ);
        const int ix = ClampToIndex(fx, m_LastX), iz = ClampToIndex(fz, m_LastZ);
        const float tx = fx - float(ix), tz = fz - float(iz);
        // The four corners inside the normal window, so their stencils and
        // heights are in the height window too.
        const int wx = ix - m_X, wz = iz - m_Z;
        if (wx < 0 || wz < 0 || wx + 1 >= m_Side || wz + 1 >= m_Side) {
            height = m_Heightmap->GetInterpolatedHeight(u, v);
            if (normal) *normal = m_Heightmap->GetInterpolatedNormal(u, v);
            return;
        }
        // Both triangles' heights, then the one the point lies in: the side
        // is random from instance to instance, a branch would mispredict.
        const float h00 = H(wx, wz), h10 = H(wx + 1, wz), h01 = H(wx, wz + 1), h11 = H(wx + 1, wz + 1);
        const float upper = (h00 + tx * (h10 - h00)) + tz * (h11 - h10);
        const float lower = (h00 + tx * (h11 - h01)) + tz * (h01 - h00);
        height = tx > tz ? upper : lower;
        if (!normal) return;
        const Vector3f n00 = SampleNormal(wx, wz), n10 = SampleNormal(wx + 1, wz);
        const Vector3f n01 = SampleNormal(wx, wz + 1), n11 = SampleNormal(wx + 1, wz + 1);
        const Vector3f n = (n00 * (1 - tx) + n10 * tx) * (1 - tz) + (n01 * (1 - tx) + n11 * tx) * tz;
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        *normal = length > 0 ? n / length : n;
    }

    // Sample for four points, the normals by component. With SSE2 the four
    // at once with the same operations lane by lane, so the same bits; four
    // points not all inside the window go one by one.
    void SampleFour(const float* u, const float* v, float* height, float* nx, float* ny, float* nz, bool normals) {
#if defined(__SSE2__)
        if (m_Heightmap) {
            const __m128 zero = _mm_setzero_ps();
            const __m128 lastX = _mm_set1_ps(float(m_LastX)), lastZ = _mm_set1_ps(float(m_LastZ));
            // ClampCoordinate: f > 0 ? min(f, last) : 0. The clamped value
            // lies in [0, last], where ClampToIndex is the truncation.
            const __m128 fx = _mm_and_ps(_mm_cmpgt_ps(_mm_mul_ps(lastX, _mm_loadu_ps(u)), zero),
                                         _mm_min_ps(lastX, _mm_mul_ps(lastX, _mm_loadu_ps(u))));
            const __m128 fz = _mm_and_ps(_mm_cmpgt_ps(_mm_mul_ps(lastZ, _mm_loadu_ps(v)), zero),
                                         _mm_min_ps(lastZ, _mm_mul_ps(lastZ, _mm_loadu_ps(v))));
            const __m128i ix = _mm_cvttps_epi32(fx), iz = _mm_cvttps_epi32(fz);
            const __m128i wx = _mm_sub_epi32(ix, _mm_set1_epi32(m_X)), wz = _mm_sub_epi32(iz, _mm_set1_epi32(m_Z));
            const __m128i below = _mm_set1_epi32(-1), beyond = _mm_set1_epi32(m_Side - 1);
            const __m128i inside =
                _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(wx, below), _mm_cmplt_epi32(wx, beyond)),
                              _mm_and_si128(_mm_cmpgt_epi32(wz, below), _mm_cmplt_epi32(wz, beyond)));
            if (_mm_movemask_epi8(inside) == 0xFFFF) {
                const __m128 tx = _mm_sub_ps(fx, _mm_cvtepi32_ps(ix)), tz = _mm_sub_ps(fz, _mm_cvtepi32_ps(iz));
                alignas(16) int32_t wxs[4], wzs[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(wxs), wx);
                _mm_store_si128(reinterpret_cast<__m128i*>(wzs), wz);
                // The corners (00, 10, 01, 11) of the four, lane by lane,
                // gathered in registers (vector loads of values just stored
                // one by one would wait for the stores).
                const size_t hs = size_t(m_HeightSide);
                size_t hb[4];
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) hb[k] = size_t(wxs[k] + 1) * hs + size_t(wzs[k] + 1);
                const float* H = m_Heights.data();
                auto gather = [&](size_t offset) {
                    return _mm_setr_ps(H[hb[0] + offset], H[hb[1] + offset], H[hb[2] + offset], H[hb[3] + offset]);
                };
                const __m128 h00 = gather(0), h10 = gather(hs), h01 = gather(1), h11 = gather(hs + 1);
                const __m128 upper = _mm_add_ps(_mm_add_ps(h00, _mm_mul_ps(tx, _mm_sub_ps(h10, h00))),
                                                _mm_mul_ps(tz, _mm_sub_ps(h11, h10)));
                const __m128 lower = _mm_add_ps(_mm_add_ps(h00, _mm_mul_ps(tx, _mm_sub_ps(h11, h01))),
                                                _mm_mul_ps(tz, _mm_sub_ps(h01, h00)));
                const __m128 takeUpper = _mm_cmpgt_ps(tx, tz);
                _mm_storeu_ps(height, _mm_or_ps(_mm_and_ps(takeUpper, upper), _mm_andnot_ps(takeUpper, lower)));
                if (!normals) return;
                const __m128 one = _mm_set1_ps(1.0f);
                const __m128 rx = _mm_sub_ps(one, tx), rz = _mm_sub_ps(one, tz);
                __m128 c[3];
                auto blend = [&](const __m128 (&n)[4][3]) {
#pragma GCC unroll 4
                    for (int d = 0; d < 3; ++d) {
                        const __m128 near = _mm_add_ps(_mm_mul_ps(n[0][d], rx), _mm_mul_ps(n[1][d], tx));
                        const __m128 far = _mm_add_ps(_mm_mul_ps(n[2][d], rx), _mm_mul_ps(n[3][d], tx));
                        c[d] = _mm_add_ps(_mm_mul_ps(near, rz), _mm_mul_ps(far, tz));
                    }
                };
                if (m_AllKnown) {
                    // A corner and the one after it in z are neighbours in
                    // the window: each pair of each point in two loads, the
                    // four points' pairs transposed to components.
                    const size_t side = size_t(m_Side);
                    __m128 n[4][3];
#pragma GCC unroll 4
                    for (int row = 0; row < 2; ++row) {
                        __m128 a[4], b[4];
#pragma GCC unroll 4
                        for (int k = 0; k < 4; ++k) {
                            const float* pair =
                                &m_Normals[size_t(wxs[k] + row) * side + size_t(wzs[k])].x;
                            a[k] = _mm_loadu_ps(pair);      // x, y, z, next x
                            b[k] = _mm_loadu_ps(pair + 2);  // z, next x, next y, next z
                        }
                        _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
                        const __m128 low = _mm_unpackhi_ps(b[0], b[1]), high = _mm_unpackhi_ps(b[2], b[3]);
                        // Rows 0 and 1 are the corners 00 and 10; z + 1 gives 01 and 11.
                        n[row][0] = a[0];
                        n[row][1] = a[1];
                        n[row][2] = a[2];
                        n[row + 2][0] = a[3];
                        n[row + 2][1] = _mm_movelh_ps(low, high);
                        n[row + 2][2] = _mm_movehl_ps(high, low);
                    }
                    blend(n);
                } else {
                    const Vector3f* corners[4][4];
                    for (int k = 0; k < 4; ++k) {
                        corners[0][k] = &SampleNormal(wxs[k], wzs[k]);
                        corners[1][k] = &SampleNormal(wxs[k] + 1, wzs[k]);
                        corners[2][k] = &SampleNormal(wxs[k], wzs[k] + 1);
                        corners[3][k] = &SampleNormal(wxs[k] + 1, wzs[k] + 1);
                    }
                    __m128 n[4][3];
                    for (int corner = 0; corner < 4; ++corner) {
                        const Vector3f* const* at = corners[corner];
                        n[corner][0] = _mm_setr_ps(at[0]->x, at[1]->x, at[2]->x, at[3]->x);
                        n[corner][1] = _mm_setr_ps(at[0]->y, at[1]->y, at[2]->y, at[3]->y);
                        n[corner][2] = _mm_setr_ps(at[0]->z, at[1]->z, at[2]->z, at[3]->z);
                    }
                    blend(n);
                }
                const __m128 length = _mm_sqrt_ps(
                    _mm_add_ps(_mm_add_ps(_mm_mul_ps(c[0], c[0]), _mm_mul_ps(c[1], c[1])), _mm_mul_ps(c[2], c[2])));
                const __m128 divide = _mm_cmpgt_ps(length, zero);
                float* out[3] = {nx, ny, nz};
#pragma GCC unroll 4
                for (int d = 0; d < 3; ++d)
                    _mm_storeu_ps(out[d], _mm_or_ps(_mm_and_ps(divide, _mm_div_ps(c[d], length)),
                                                    _mm_andnot_ps(divide, c[d])));
                return;
            }
        }
#endif
        for (int k = 0; k < 4; ++k) {
            Vector3f normal;
            Sample(u[k], v[k], height[k], normals ? &normal : nullptr);
            if (!normals) continue;
            nx[k] = normal.x;
            ny[k] = normal.y;
            nz[k] = normal.z;
        }
    }

private:
    // The heightmap's divisor of a sample's world height (see Heightmap).
    static constexpr float kHeightDivisor = 32766.0f;
    // The largest window side whose normals are computed up front.
    static constexpr int kEagerSide = 64;

    static int ClampToIndex(float f, int last) {
        if (!(f > 0.0f)) return 0;
        if (f >= float(last)) return last;
        return int(f);
    }
    static float ClampCoordinate(float f, int last) {
        if (!(f > 0.0f)) return 0.0f;
        return std::min(f, float(last));
    }

    // The height of the sample at (wx, wz) of the normal window.
    float H(int wx, int wz) const { return m_Heights[size_t(wx + 1) * size_t(m_HeightSide) + size_t(wz + 1)]; }

    [[gnu::always_inline]] const Vector3f& SampleNormal(int wx, int wz) {
        const size_t index = size_t(wx) * size_t(m_Side) + size_t(wz);
        if (!m_Known[index]) ComputeSampleNormal(wx, wz, index);
        return m_Normals[index];
    }

    // The heightmap's stencil (see Heightmap::CalculateSampleNormal).
    [[gnu::noinline]] void ComputeSampleNormal(int x, int z, size_t index) {
        const float dx = (H(x + 1, z - 1) + 2 * H(x + 1, z) + H(x + 1, z + 1) - H(x - 1, z - 1) - 2 * H(x - 1, z) -
                          H(x - 1, z + 1)) /
                         m_ScaleX;
        const float dz = (H(x - 1, z + 1) + 2 * H(x, z + 1) + H(x + 1, z + 1) - H(x - 1, z - 1) - 2 * H(x, z - 1) -
                          H(x + 1, z - 1)) /
                         m_ScaleZ;
        const float k = dx * dx + 64.0f + dz * dz;
        const float root = std::sqrt(k);
        m_Normals[index] = Vector3f(-dx / root, 8.0f / root, -dz / root);
        m_Known[index] = 1;
    }

    const Heightmap* m_Heightmap = nullptr;
    int m_LastX = 0, m_LastZ = 0;
    int m_X = 0, m_Z = 0, m_Side = 0, m_HeightSide = 0;
    float m_ScaleX = 1, m_ScaleZ = 1;
    std::vector<float> m_Heights;
    std::vector<Vector3f> m_Normals;
    std::vector<uint8_t> m_Known;
    bool m_AllKnown = false;
};

}  // namespace detailpatch
