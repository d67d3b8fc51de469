#include "Runtime/Terrain/Details/PatchKernels.h"

#include "Runtime/Particles/WindZone.h"

namespace detailpatch {

namespace {

#if defined(__SSE2__)
// The sine and cosine of four turn angles in [0, pi] (the instance's half
// turn), within two units in the last place of the correctly rounded values
// over that range. The angle is brought to [-pi/4, pi/4] by the nearest
// multiple of pi/2, subtracted in three parts whose products with the
// multiple are exact; minimax polynomials of degree 7 (sine) and 8 (cosine)
// there; the multiple picks which of the two is which and their signs.
void TurnSineCosine(__m128 angle, __m128& sine, __m128& cosine) {
    const __m128i quarter = _mm_cvtps_epi32(_mm_mul_ps(angle, _mm_set1_ps(0.636619772367581f)));
    const __m128 q = _mm_cvtepi32_ps(quarter);
    __m128 y = _mm_sub_ps(angle, _mm_mul_ps(q, _mm_set1_ps(1.5703125f)));
    y = _mm_sub_ps(y, _mm_mul_ps(q, _mm_set1_ps(4.837512969970703125e-4f)));
    y = _mm_sub_ps(y, _mm_mul_ps(q, _mm_set1_ps(7.54978995489188216e-8f)));
    const __m128 z = _mm_mul_ps(y, y);
    __m128 s = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), z), _mm_set1_ps(8.3321608736e-3f));
    s = _mm_add_ps(_mm_mul_ps(s, z), _mm_set1_ps(-1.6666654611e-1f));
    s = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, z), y), y);
    __m128 c = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), z), _mm_set1_ps(-1.388731625493765e-3f));
    c = _mm_add_ps(_mm_mul_ps(c, z), _mm_set1_ps(4.166664568298827e-2f));
    c = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(c, z), z), _mm_sub_ps(_mm_set1_ps(1.0f), _mm_mul_ps(_mm_set1_ps(0.5f), z)));
    // Odd multiples swap the two; multiples 2 and 3 negate the sine, 1 and 2
    // the cosine.
    const __m128i oneBit = _mm_set1_epi32(1), twoBit = _mm_set1_epi32(2);
    const __m128 swap = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(quarter, oneBit), oneBit));
    const __m128 sineSign = _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(quarter, twoBit), 30));
    const __m128 cosineSign =
        _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(_mm_add_epi32(quarter, oneBit), twoBit), 30));
    sine = _mm_xor_ps(_mm_or_ps(_mm_and_ps(swap, c), _mm_andnot_ps(swap, s)), sineSign);
    cosine = _mm_xor_ps(_mm_or_ps(_mm_and_ps(swap, s), _mm_andnot_ps(swap, c)), cosineSign);
}
#endif

// The health noise of an instance: the engine's 2D Perlin noise
// (PerlinNoise2D), evaluated with the same arithmetic in the same order so
// that its value is the same to the bit, but without its two float
// remainders and with gradients chosen by bit masks rather than branches
// (the hashes are random, the branches would mispredict). Coordinates at or
// past 2^23 in size, and NaN, go to the engine's own function.
int NoisePerm(int i) { return kPerlinNoisePermutation[i & 255]; }
// NoisePerm(NoisePerm(i)) for i in 0..255: one look-up for the two.
const uint8_t* NoisePermTwice() {
    static const struct Table {
        uint8_t entries[256];
        Table() {
            for (int i = 0; i < 256; ++i) entries[i] = uint8_t(NoisePerm(NoisePerm(i)));
        }
    } table;
    return table.entries;
}
float NoiseFade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float NoiseLerp(float t, float a, float b) { return a + t * (b - a); }

uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Of the 16 hashes: u is a (bit 3 clear) or b; v is b (hash below 4), a
// (12 and 14) or zero; bits 0 and 1 flip the sign of u and v. A flipped zero
// is -0, as negating the zero gives.
[[gnu::always_inline]] inline float NoiseGrad(int hash, float a, float b) {
    const uint32_t h = uint32_t(hash) & 15u;
    const uint32_t ab = FloatBits(a), bb = FloatBits(b);
    const uint32_t uIsB = 0u - ((h >> 3) & 1u);
    const uint32_t vIsB = 0u - uint32_t(h < 4u);
    const uint32_t vIsA = 0u - uint32_t((h & 13u) == 12u);
    const uint32_t u = ((ab & ~uIsB) | (bb & uIsB)) ^ ((h & 1u) << 31);
    const uint32_t v = ((bb & vIsB) | (ab & vIsA)) ^ ((h & 2u) << 30);
    return BitsFloat(u) + BitsFloat(v);
}

float HealthNoise(float x, float y) {
    x = std::fabs(x);
    y = std::fabs(y);
    if (!(x < 8388608.0f && y < 8388608.0f)) return PerlinNoise2D(x, y);
    // Below 2^23 truncation is the floor and the cell's low byte is its
    // remainder by 256.
    const int cellX = int(x), cellY = int(y);
    const float ix = float(cellX), iy = float(cellY);
    const int X = cellX & 255, Y = cellY & 255;
    const float fx = x - ix, fy = y - iy;
    const float u = NoiseFade(fx), v = NoiseFade(fy);
    const int A = NoisePerm(X) + Y, B = NoisePerm(X + 1) + Y;
    return NoiseLerp(v,
                     NoiseLerp(u, NoiseGrad(NoisePerm(NoisePerm(A)), fx, fy),
                               NoiseGrad(NoisePerm(NoisePerm(B)), fx - 1.0f, fy)),
                     NoiseLerp(u, NoiseGrad(NoisePerm(NoisePerm(A + 1)), fx, fy - 1.0f),
                               NoiseGrad(NoisePerm(NoisePerm(B + 1)), fx - 1.0f, fy - 1.0f)));
}

}  // namespace

void TintsOfHealth(const ColorRGBAf& healthy, const ColorRGBAf& dry, const float* health, ColorRGBA32* tints,
                   int count) {
#if defined(__SSE2__)
    // Four at a time with the instances in the lanes: max(lo, v) and
    // min(hi, v) are std::clamp's two comparisons lane by lane, and the
    // truncation's low byte is the scalar conversion's.
    const float healthyChannels[4] = {healthy.r, healthy.g, healthy.b, healthy.a};
    const float dryChannels[4] = {dry.r, dry.g, dry.b, dry.a};
    for (int i = 0; i < count; i += 4) {
        const __m128 s = _mm_loadu_ps(health + i), dryness = _mm_sub_ps(_mm_set1_ps(1.0f), s);
        __m128i bits = _mm_setzero_si128();
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            const __m128 mixed = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(healthyChannels[c]), s),
                                            _mm_mul_ps(_mm_set1_ps(dryChannels[c]), dryness));
            const __m128 clamped = _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), mixed));
            const __m128i byte =
                _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
            bits = _mm_or_si128(bits, _mm_slli_epi32(_mm_and_si128(byte, _mm_set1_epi32(255)), 8 * c));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tints + i), bits);
    }
#else
    for (int i = 0; i < count; ++i) {
        const float s = health[i], d = 1.0f - s;
        tints[i] = ColorRGBA32(ToByte(healthy.r * s + dry.r * d), ToByte(healthy.g * s + dry.g * d),
                               ToByte(healthy.b * s + dry.b * d), ToByte(healthy.a * s + dry.a * d));
    }
#endif
}

#if defined(__SSE2__)
void WriteQuads(const QuadTemplate& quad, const float* u, const float* v, const float* ground, const float* health,
                const ColorRGBA32* tint, const float* sine, const float* cosine, const float* normalX,
                const float* normalY, const float* normalZ, const Vector3f& terrainSize, int count, uint8_t* out,
                uint16_t* triangles, int g, LaneBox& bounds) {
    // A local box: the vertex stores could otherwise alias it.
    LaneBox box = bounds;
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f);
    const __m128 sizeX = _mm_set1_ps(terrainSize.x), sizeZ = _mm_set1_ps(terrainSize.z);
    for (int i = 0; i < count; i += 4) {
        const __m128 s = _mm_loadu_ps(health + i), dry = _mm_sub_ps(one, s);
        const __m128 width = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(quad.minWidth), dry),
                                        _mm_mul_ps(_mm_set1_ps(quad.maxWidth), s));
        const __m128 height = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(quad.minHeight), dry),
                                         _mm_mul_ps(_mm_set1_ps(quad.maxHeight), s));
        // The turn's quaternion (0, sin, 0, cos) as a matrix: its y row and
        // column are the unit's, so only four entries take part.
        const __m128 sn = _mm_loadu_ps(sine + i), cs = _mm_loadu_ps(cosine + i);
        const __m128 twiceSine = _mm_mul_ps(sn, two);
        const __m128 diagonal = _mm_sub_ps(one, _mm_mul_ps(sn, twiceSine));
        const __m128 cross = _mm_mul_ps(cs, twiceSine);
        const __m128 xx = _mm_mul_ps(diagonal, width), xz = _mm_mul_ps(cross, width);
        const __m128 zx = _mm_xor_ps(xz, _mm_set1_ps(-0.0f)), zz = xx;
        const __m128 pu = _mm_loadu_ps(u + i), pv = _mm_loadu_ps(v + i);
        const __m128 px = _mm_mul_ps(pu, sizeX), py = _mm_loadu_ps(ground + i), pz = _mm_mul_ps(pv, sizeZ);
        // Instance pairs of the per-instance parts of the vertex's second
        // and third 16 bytes.
        const __m128 nx = _mm_loadu_ps(normalX + i), ny = _mm_loadu_ps(normalY + i);
        const __m128 nz = _mm_loadu_ps(normalZ + i);
        const __m128 nxy01 = _mm_unpacklo_ps(nx, ny), nxy23 = _mm_unpackhi_ps(nx, ny);
        const __m128 uv01 = _mm_unpacklo_ps(pu, pv), uv23 = _mm_unpackhi_ps(pu, pv);
        const __m128i tints = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tint + i));
        const __m128i tint01 = _mm_add_epi16(_mm_unpacklo_epi8(tints, _mm_setzero_si128()), _mm_set1_epi16(1));
        const __m128i tint23 = _mm_add_epi16(_mm_unpackhi_epi8(tints, _mm_setzero_si128()), _mm_set1_epi16(1));
        const int valid = std::min(4, count - i);
        uint8_t* base = out + size_t(i) * 4 * kInterleavedStride;
        // The four instances' own bounds first, then the running box once:
        // a box updated at every vertex would chain each update to the last.
        LaneBox own;
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            __m128 wx = _mm_add_ps(_mm_add_ps(_mm_mul_ps(xx, quad.x[j]), _mm_mul_ps(xz, quad.z[j])), px);
            __m128 wy = _mm_add_ps(_mm_mul_ps(height, quad.y[j]), py);
            __m128 wz = _mm_add_ps(_mm_add_ps(_mm_mul_ps(zx, quad.x[j]), _mm_mul_ps(zz, quad.z[j])), pz);
            if (j == 0) {
                own.loX = own.hiX = wx;
                own.loY = own.hiY = wy;
                own.loZ = own.hiZ = wz;
            } else {
                own.Add(wx, wy, wz);
            }
            const __m128i tinted = _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(quad.colour[j], tint01), 8),
                                                    _mm_srli_epi16(_mm_mullo_epi16(quad.colour[j], tint23), 8));
            const __m128 colours = _mm_castsi128_ps(tinted);
            const __m128 zc01 = _mm_unpacklo_ps(nz, colours), zc23 = _mm_unpackhi_ps(nz, colours);
            // Bytes 0-11 the position (the fourth lane is overwritten next),
            // 12-27 the normal and colour, 28-43 both uvs.
            __m128 w3 = wx;
            _MM_TRANSPOSE4_PS(wx, wy, wz, w3);
            auto store = [&](int k, __m128 position, __m128 normalColour, __m128 uvs) {
                uint8_t* vertex = base + size_t(k * 4 + j) * kInterleavedStride;
                _mm_storeu_ps(reinterpret_cast<float*>(vertex), position);
                _mm_storeu_ps(reinterpret_cast<float*>(vertex + 12), normalColour);
                _mm_storeu_ps(reinterpret_cast<float*>(vertex + 28), uvs);
            };
            store(0, wx, _mm_movelh_ps(nxy01, zc01), _mm_movelh_ps(quad.uv[j], uv01));
            if (valid > 1) store(1, wy, _mm_movehl_ps(zc01, nxy01), _mm_shuffle_ps(quad.uv[j], uv01, 0xE4));
            if (valid > 2) store(2, wz, _mm_movelh_ps(nxy23, zc23), _mm_movelh_ps(quad.uv[j], uv23));
            if (valid > 3) store(3, w3, _mm_movehl_ps(zc23, nxy23), _mm_shuffle_ps(quad.uv[j], uv23, 0xE4));
        }
        box.Add(own.loX, own.loY, own.loZ);
        box.Add(own.hiX, own.hiY, own.hiZ);
        for (int k = 0; k < valid; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(triangles + size_t(i + k) * size_t(quad.indexCount)),
                             _mm_add_epi16(quad.indices, _mm_set1_epi16(int16_t(uint16_t(g + (i + k) * 4)))));
    }
    bounds = box;
}
#endif

void HealthOfInstances(const float* xs, const float* ys, float* health, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 limit = _mm_set1_ps(8388608.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i fifteen = _mm_set1_epi32(15), eight = _mm_set1_epi32(8), four = _mm_set1_epi32(4);
    const __m128i thirteen = _mm_set1_epi32(13), twelve = _mm_set1_epi32(12);
    const __m128i oneBit = _mm_set1_epi32(1), twoBit = _mm_set1_epi32(2);
    const uint8_t* twice = NoisePermTwice();
    auto fade = [](__m128 t) {
        const __m128 cube = _mm_mul_ps(_mm_mul_ps(t, t), t);
        const __m128 inner = _mm_add_ps(
            _mm_mul_ps(t, _mm_sub_ps(_mm_mul_ps(t, _mm_set1_ps(6.0f)), _mm_set1_ps(15.0f))), _mm_set1_ps(10.0f));
        return _mm_mul_ps(cube, inner);
    };
    auto lerp = [](__m128 t, __m128 a, __m128 b) { return _mm_add_ps(a, _mm_mul_ps(t, _mm_sub_ps(b, a))); };
    auto grad = [&](__m128i hash, __m128 a, __m128 b) {
        const __m128i h = _mm_and_si128(hash, fifteen);
        const __m128i ai = _mm_castps_si128(a), bi = _mm_castps_si128(b);
        const __m128i uIsB = _mm_cmpeq_epi32(_mm_and_si128(h, eight), eight);
        const __m128i vIsB = _mm_cmplt_epi32(h, four);
        const __m128i vIsA = _mm_cmpeq_epi32(_mm_and_si128(h, thirteen), twelve);
        const __m128i u = _mm_xor_si128(_mm_or_si128(_mm_andnot_si128(uIsB, ai), _mm_and_si128(uIsB, bi)),
                                        _mm_slli_epi32(_mm_and_si128(h, oneBit), 31));
        const __m128i v = _mm_xor_si128(_mm_or_si128(_mm_and_si128(vIsB, bi), _mm_and_si128(vIsA, ai)),
                                        _mm_slli_epi32(_mm_and_si128(h, twoBit), 30));
        return _mm_add_ps(_mm_castsi128_ps(u), _mm_castsi128_ps(v));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128 x = _mm_and_ps(_mm_loadu_ps(xs + i), signMask);
        const __m128 y = _mm_and_ps(_mm_loadu_ps(ys + i), signMask);
        if (_mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(x, limit), _mm_cmplt_ps(y, limit))) != 15) {
            for (int j = i; j < i + 4; ++j) health[j] = (HealthNoise(xs[j], ys[j]) + 0.69f) / 1.483f;
            continue;
        }
        const __m128i cellX = _mm_cvttps_epi32(x), cellY = _mm_cvttps_epi32(y);
        const __m128 fx = _mm_sub_ps(x, _mm_cvtepi32_ps(cellX)), fy = _mm_sub_ps(y, _mm_cvtepi32_ps(cellY));
        alignas(16) int32_t cx[4], cy[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(cx), cellX);
        _mm_store_si128(reinterpret_cast<__m128i*>(cy), cellY);
        // The hashes gathered in registers: vector loads of values just
        // stored one by one would wait for the stores.
        int A[4], B[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const int X = cx[k] & 255, Y = cy[k] & 255;
            A[k] = NoisePerm(X) + Y;
            B[k] = NoisePerm(X + 1) + Y;
        }
        auto hashOf = [twice](const int* corner, int step) {
            return _mm_setr_epi32(twice[(corner[0] + step) & 255], twice[(corner[1] + step) & 255],
                                  twice[(corner[2] + step) & 255], twice[(corner[3] + step) & 255]);
        };
        const __m128 u = fade(fx), v = fade(fy);
        const __m128 fx1 = _mm_sub_ps(fx, one), fy1 = _mm_sub_ps(fy, one);
        const __m128 g00 = grad(hashOf(A, 0), fx, fy);
        const __m128 g10 = grad(hashOf(B, 0), fx1, fy);
        const __m128 g01 = grad(hashOf(A, 1), fx, fy1);
        const __m128 g11 = grad(hashOf(B, 1), fx1, fy1);
        const __m128 noise = lerp(v, lerp(u, g00, g10), lerp(u, g01, g11));
        _mm_storeu_ps(health + i, _mm_div_ps(_mm_add_ps(noise, _mm_set1_ps(0.69f)), _mm_set1_ps(1.483f)));
    }
#endif
    for (; i < count; ++i) health[i] = (HealthNoise(xs[i], ys[i]) + 0.69f) / 1.483f;
}

void TurnSinesAndCosines(const float* angles, float* sines, float* cosines, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        __m128 sine, cosine;
        TurnSineCosine(_mm_loadu_ps(angles + i), sine, cosine);
        _mm_storeu_ps(sines + i, sine);
        _mm_storeu_ps(cosines + i, cosine);
    }
    if (i < count) {
        // The rest in lanes of their own, so that every angle gets the
        // same arithmetic.
        alignas(16) float in[4] = {}, s[4], c[4];
        std::copy(angles + i, angles + count, in);
        __m128 sine, cosine;
        TurnSineCosine(_mm_load_ps(in), sine, cosine);
        _mm_store_ps(s, sine);
        _mm_store_ps(c, cosine);
        std::copy(s, s + (count - i), sines + i);
        std::copy(c, c + (count - i), cosines + i);
    }
#else
    for (; i < count; ++i) {
        sines[i] = std::sin(angles[i]);
        cosines[i] = std::cos(angles[i]);
    }
#endif
}

}  // namespace detailpatch
