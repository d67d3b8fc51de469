#include "Runtime/Terrain/Details/DetailDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/WindZone.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"

namespace {

constexpr int kRuntimeHideFlags = 13;

// 8 x 8 ordered dither, read at [(cx & 7) * 8 + (cz & 7)].
constexpr uint8_t kDither[64] = {
    1,  49, 13, 61, 4,  52, 16, 64,  //
    33, 17, 45, 29, 36, 20, 48, 32,  //
    9,  57, 5,  53, 12, 60, 8,  56,  //
    41, 25, 37, 21, 44, 28, 40, 24,  //
    3,  51, 15, 63, 2,  50, 14, 62,  //
    35, 19, 47, 31, 34, 18, 46, 30,  //
    11, 59, 7,  55, 10, 58, 6,  54,  //
    43, 27, 39, 23, 42, 26, 38, 22,
};

float DitherTerm(int cx, int cz) { return (float(kDither[(cx & 7) * 8 + (cz & 7)]) - 0.5f) / 64.0f; }

// A fraction in [0, 1) from the 23 low bits of a draw.
float RandomFraction(XorShift128& random) { return float(random.Next() & 0x7FFFFFu) * (1.0f / 8388608.0f); }

[[maybe_unused]] uint8_t ToByte(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

Texture2D* ResolveTexture(const PPtr<Texture2D>& reference) {
    Object* object = PPtr<Object>::Resolve(reference.GetInstanceID());
    return Object::IsDerivedFrom(object, kClassTexture2D) ? static_cast<Texture2D*>(object) : nullptr;
}

int MainTexID() {
    static const int id = GetShaderPropertyID("_MainTex");
    return id;
}

void ClearTemplate(DetailPrototype& prototype) {
    prototype.vertices.clear();
    prototype.uvs.clear();
    prototype.colors.clear();
    prototype.triangles.clear();
}

// A mesh prototype yields its mesh when its renderer has exactly one
// material and the mesh has positions, uvs and triangles; silently nothing
// otherwise.
Texture2D* TemplateFromMesh(DetailPrototype& prototype, Orvan::GameObject& gameObject) {
    ClearTemplate(prototype);
    auto* renderer = static_cast<Renderer*>(gameObject.FindComponentDerivedFrom(kClassRenderer));
    auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentDerivedFrom(kClassMeshFilter));
    if (!renderer || renderer->GetMaterialCount() != 1 || !filter) return nullptr;
    Material* material = renderer->GetMaterial(0).Get();
    Mesh* mesh = filter->GetMeshPPtr().Get();
    if (!material || !mesh) return nullptr;
    const uint32_t channels = mesh->GetAvailableChannels();
    const uint32_t count = mesh->GetVertexCount();
    std::vector<uint32_t> triangles;
    mesh->GetAllTriangles(triangles);
    if (!(channels & kVertexPositionBit) || !(channels & kVertexUV0Bit) || count == 0 || triangles.size() < 3)
        return nullptr;
    prototype.vertices.resize(count);
    mesh->GetVertices(prototype.vertices.data());
    prototype.uvs.resize(count);
    mesh->GetUv(0, prototype.uvs.data());
    prototype.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
    if (channels & kVertexColorBit) {
        std::vector<ColorRGBAf> colours(count);
        mesh->GetColors(colours.data());
        for (uint32_t i = 0; i < count; ++i) prototype.colors[i] = ColorRGBA32::FromColorRGBA(colours[i]);
    }
    prototype.normals.assign(count, Vector3f(0, 1, 0));
    if (channels & kVertexNormalBit) {
        uint32_t stride = 0;
        const uint8_t* normals = mesh->GetVertexData().GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
        if (normals && mesh->GetVertexData().GetDataPtr())
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(&prototype.normals[i], normals + size_t(i) * stride, sizeof(Vector3f));
    }
    prototype.triangles.reserve(triangles.size());
    for (uint32_t index : triangles) prototype.triangles.push_back(uint16_t(index));
    Texture* texture = material->GetTexture(MainTexID());
    return Object::IsDerivedFrom(texture, kClassTexture2D) ? static_cast<Texture2D*>(texture) : nullptr;
}

// The unit quad standing on its bottom edge; the foot's alpha 0 keeps it
// from bending.
void TemplateQuad(DetailPrototype& prototype) {
    prototype.vertices = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
    prototype.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const ColorRGBA32 foot(160, 160, 160, 0), top(255, 255, 255, 255);
    prototype.colors = {foot, top, top, foot};
    prototype.triangles = {0, 1, 2, 2, 3, 0};
}

void RemapUVs(DetailPrototype& prototype, const Rectf& rect) {
    for (Vector2f& uv : prototype.uvs) uv = Vector2f(rect.x + rect.width * uv.x, rect.y + rect.height * uv.y);
}

int ColorSpaceOf(const std::vector<Texture2D*>& textures) {
    for (Texture2D* texture : textures)
        if (texture && texture->GetColorSpace() != 0) return 1;
    return 0;
}

// The instance's tint applied to a template colour, per channel.
ColorRGBA32 Tint(ColorRGBA32 base, ColorRGBA32 tint) {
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
uint32_t ColourBits(ColorRGBA32 colour) {
    uint32_t bits;
    std::memcpy(&bits, &colour, sizeof bits);
    return bits;
}

// A vertex of position, normal, colour and two uvs packed in channel order.
constexpr uint32_t kInterleavedStride = 44;
__m128 LaneMask(int a, int b, int c, int d) {
    return _mm_castsi128_ps(_mm_setr_epi32(-a, -b, -c, -d));
}
// ToByte of healthy * health + dry * (1 - health) for count instances (a
// multiple of four), four at a time with the instances in the lanes:
// max(lo, v) and min(hi, v) are std::clamp's two comparisons lane by lane,
// and the truncation's low byte is the scalar conversion's.
void TintsOfHealth(const ColorRGBAf& healthy, const ColorRGBAf& dry, const float* health, ColorRGBA32* tints,
                   int count) {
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
}
__m128 LowThreeLanes() { return LaneMask(1, 1, 1, 0); }
__m128 LowTwoLanes() { return LaneMask(1, 1, 0, 0); }
__m128 HighLane() { return LaneMask(0, 0, 0, 1); }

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

// min(count, room / size) for room >= 0 and size > 0, without the division
// while count items fit.
int FitCount(int count, int room, int size) {
    return int64_t(count) * size <= room ? count : std::min(count, room / size);
}

// Two floats as one 8-byte word, stored with one write.
uint64_t PackPair(float a, float b) {
    float pair[2] = {a, b};
    uint64_t word;
    std::memcpy(&word, pair, sizeof word);
    return word;
}

void StoreVector(uint8_t* out, float x, float y, float z) {
    const uint64_t xy = PackPair(x, y);
    std::memcpy(out, &xy, sizeof xy);
    std::memcpy(out + sizeof xy, &z, sizeof z);
}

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

// The health of count instances from their noise coordinates,
// (noise + 0.69) / 1.483. With SSE2 four at a time: the same operations lane
// by lane, so the same bits; a group with a coordinate out of the fast range
// goes one by one.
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

}  // namespace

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

void GrassBillboardSize(const DetailPrototype& prototype, float health, float& halfWidth, float& height) {
    halfWidth = prototype.minWidth * 0.5f + (prototype.maxWidth - prototype.minWidth) * 0.5f * health;
    height = prototype.minHeight + (prototype.maxHeight - prototype.minHeight) * health;
}

DetailDatabase::~DetailDatabase() { DestroyAtlas(); }

void DetailDatabase::DestroyAtlas() {
    if (!m_TextureAtlas) return;
    // A registered atlas may have been destroyed already (at shutdown).
    if (m_AtlasID == 0) delete m_TextureAtlas;
    else if (Texture2D* atlas = PPtr<Texture2D>(m_AtlasID).Get()) DestroySingleObject(atlas);
    m_TextureAtlas = nullptr;
    m_AtlasID = 0;
}

// --- Patches

void DetailDatabase::ValidatePatches() {
    m_PatchesChecked = true;
    m_CheckedPrototypeCount = m_DetailPrototypes.size();
    const size_t count = m_Patches.size();
    m_PatchUsable.assign(count, 0);
    const int P = m_PatchCount, S = m_PatchSamples;
    const bool grid = P >= 0 && S >= 1 && size_t(P) * size_t(P) == count;
    const size_t cells = S >= 1 ? size_t(S) * size_t(S) : 0;
    int bad = 0, first = -1;
    for (size_t i = 0; i < count; ++i) {
        const DetailPatch& patch = m_Patches[i];
        const std::vector<uint8_t>& layers = patch.layerIndices.bytes;
        bool usable = grid && patch.numberOfObjects.bytes.size() == layers.size() * cells;
        for (uint8_t layer : layers) usable = usable && layer < m_DetailPrototypes.size();
        // A patch without counts is empty, not malformed.
        if (!usable && patch.numberOfObjects.bytes.empty() && layers.empty()) continue;
        m_PatchUsable[i] = usable;
        if (!usable && bad++ == 0) first = int(i);
    }
    if (bad == 0) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "Terrain data '%s': %d detail patches (the first is patch %d) do not match the detail layout "
                  "(%d x %d patches of %d x %d cells, %d layers) and are drawn empty",
                  m_Owner ? m_Owner->GetName() : "", bad, first, P, P, S, S, int(m_DetailPrototypes.size()));
    WarningString(text);
}

const DetailPatch* DetailDatabase::UsablePatch(int x, int z) {
    if (!m_PatchesChecked || m_CheckedPrototypeCount != m_DetailPrototypes.size() ||
        m_PatchUsable.size() != m_Patches.size())
        ValidatePatches();
    if (x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount) return nullptr;
    const size_t index = size_t(x) + size_t(z) * size_t(m_PatchCount);
    if (index >= m_Patches.size() || !m_PatchUsable[index]) return nullptr;
    return &m_Patches[index];
}

bool DetailDatabase::IsPatchEmpty(int x, int z) {
    const DetailPatch* patch = UsablePatch(x, z);
    return !patch || patch->numberOfObjects.bytes.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int z) const {
    if (x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount) return false;
    const size_t index = size_t(x) + size_t(z) * size_t(m_PatchCount);
    return index < m_Patches.size() && m_Patches[index].dirty;
}

void DetailDatabase::SetPatchDirty(int x, int z, bool dirty) {
    if (x < 0 || z < 0 || x >= m_PatchCount || z >= m_PatchCount) return;
    const size_t index = size_t(x) + size_t(z) * size_t(m_PatchCount);
    if (index < m_Patches.size()) m_Patches[index].dirty = dirty;
}

// --- Prototypes and the atlas

void DetailDatabase::RefreshPrototypes(std::vector<Texture2D*>& textures) {
    textures.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i) {
        DetailPrototype& prototype = m_DetailPrototypes[i];
        if (prototype.usePrototypeMesh) {
            if (Orvan::GameObject* gameObject = prototype.prototype.Get())
                textures[i] = TemplateFromMesh(prototype, *gameObject);
            else
                ClearTemplate(prototype);
        } else if (Texture2D* texture = ResolveTexture(prototype.prototypeTexture)) {
            TemplateQuad(prototype);
            textures[i] = texture;
        } else {
            ClearTemplate(prototype);
        }
    }
}

void DetailDatabase::BuildTextureAtlas() {
    std::vector<Texture2D*> textures;
    RefreshPrototypes(textures);
    if (m_AtlasID != 0 && !PPtr<Texture2D>(m_AtlasID).Get()) {
        m_TextureAtlas = nullptr;
        m_AtlasID = 0;
    }
    if (!m_TextureAtlas) {
        m_TextureAtlas = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectDefault));
        Object::AssignNewInstanceID(m_TextureAtlas);
        m_AtlasID = m_TextureAtlas->GetInstanceID();
        m_TextureAtlas->Reset();
        m_TextureAtlas->SetHideFlags(kRuntimeHideFlags);
        m_TextureAtlas->InitTexture(2, 2, kTexFormatARGB32, kTextureInitMipMaps, 1);
        m_TextureAtlas->SetWrapMode(kTexWrapClamp);
    } else if (m_AtlasID == 0) {
        // Packed on the loading thread: usable only when it lists the
        // prototypes one to one; otherwise packed again here.
        if (m_PreloadTextureAtlasData.size() == m_DetailPrototypes.size() &&
            m_AtlasRects.size() == m_DetailPrototypes.size()) {
            Object::AssignNewInstanceID(m_TextureAtlas);
            m_AtlasID = m_TextureAtlas->GetInstanceID();
            m_TextureAtlas->SetHideFlags(kRuntimeHideFlags);
            m_TextureAtlas->SetWrapMode(kTexWrapClamp);
            for (size_t i = 0; i < m_DetailPrototypes.size(); ++i) RemapUVs(m_DetailPrototypes[i], m_AtlasRects[i]);
            m_TextureAtlas->OnAfterLoad(kAfterLoadDefault);
            m_IsPrototypesDirty = false;
            return;
        }
        Object::AssignNewInstanceID(m_TextureAtlas);
        m_AtlasID = m_TextureAtlas->GetInstanceID();
        m_TextureAtlas->SetHideFlags(kRuntimeHideFlags);
        m_TextureAtlas->SetWrapMode(kTexWrapClamp);
    }
    m_TextureAtlas->SetColorSpace(ColorSpaceOf(textures));
    m_AtlasRects.assign(textures.size(), Rectf());
    if (!textures.empty())
        Texture2D::PackTextures(*m_TextureAtlas, kMaxAtlasSize, int(textures.size()), textures.data(),
                                m_AtlasRects.data(), 0, true, false);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i) RemapUVs(m_DetailPrototypes[i], m_AtlasRects[i]);
    m_IsPrototypesDirty = false;
}

void DetailDatabase::PreparePreloadAtlas() {
    if (m_PreloadTextureAtlasData.empty()) return;
    std::vector<Texture2D*> textures;
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData) {
        Texture2D* texture = ResolveTexture(reference);
        if (!texture) return;
        textures.push_back(texture);
    }
    DestroyAtlas();
    m_TextureAtlas = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectFromNonMainThread));
    m_TextureAtlas->Reset();
    m_TextureAtlas->OnAfterLoadThreaded();
    m_AtlasRects.assign(textures.size(), Rectf());
    m_TextureAtlas->SetColorSpace(ColorSpaceOf(textures));
    Texture2D::PackTextures(*m_TextureAtlas, kMaxAtlasSize, int(textures.size()), textures.data(), m_AtlasRects.data(),
                            0, false, false);
}

// --- Patch meshes

void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int mode, float density, int& vertexCount,
                                        int& indexCount) const {
    vertexCount = indexCount = 0;
    const int S = m_PatchSamples;
    const std::vector<uint8_t>& counts = patch.numberOfObjects.bytes;
    for (size_t e = 0; e < patch.layerIndices.bytes.size(); ++e) {
        const DetailPrototype& prototype = m_DetailPrototypes[patch.layerIndices.bytes[e]];
        const int n = int(prototype.vertices.size());
        if (prototype.renderMode != mode || n == 0) continue;
        int c = 0;
        for (int cz = 0; cz < S; ++cz)
            for (int cx = 0; cx < S; ++cx) {
                const int k = counts[e * size_t(S) * size_t(S) + size_t(cz) * size_t(S) + size_t(cx)];
                if (k > 0) c += int(float(k) * density + DitherTerm(cx, cz));
            }
        const int m = std::min(c, (kMaxPatchVertices - vertexCount) / n);
        indexCount += int(prototype.triangles.size()) * m;
        vertexCount += n * m;
    }
}

Mesh* DetailDatabase::CreatePatchMesh(int x, int z, int mode, const Vector3f& terrainSize, float density) {
    const DetailPatch* patch = UsablePatch(x, z);
    if (!patch) return nullptr;
    int vertexTotal = 0, indexTotal = 0;
    CountPatchGeometry(*patch, mode, density, vertexTotal, indexTotal);
    if (vertexTotal == 0 || indexTotal == 0) return nullptr;

    Mesh* mesh = static_cast<Mesh*>(ProduceObject<Mesh>(kMemGeometry, kCreateObjectDefault));
    Object::AssignNewInstanceID(mesh);
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    mesh->SetHideFlags(kRuntimeHideFlags);

    // Written straight into the mesh's vertices: the counting pass sized them.
    const bool billboard = mode == kDetailGrassBillboard;
    const uint32_t channels = kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit |
                              (billboard ? kVertexTangentBit : 0u);
    mesh->Clear(true);
    // Every channel byte of every vertex is written below; only a layout
    // with gaps between its channels or streams is zeroed first, so that
    // a patch's bytes depend on its data alone.
    mesh->ResizeVerticesUnset(uint32_t(vertexTotal), channels);
    const VertexData& data = mesh->GetVertexData();
    {
        size_t channelBytes = 0;
        for (int c = 0; c < kMaxVertexChannels; ++c) {
            const ChannelInfo& info = data.GetChannel(c);
            channelBytes += size_t(info.dimension) * size_t(GetVertexFormatSize(info.format));
        }
        if (data.GetDataPtr() && channelBytes * size_t(vertexTotal) != data.GetDataSize())
            std::memset(data.GetDataPtr(), 0, data.GetDataSize());
    }
    Channel positions, normals, colours, uv0, uv1, tangents;
    positions.Init(data, kVertexChannelPosition);
    normals.Init(data, kVertexChannelNormal);
    colours.Init(data, kVertexChannelColor);
    uv0.Init(data, kVertexChannelTexCoord0);
    uv1.Init(data, kVertexChannelTexCoord1);
    if (billboard) tangents.Init(data, kVertexChannelTangent);
    // Reused from mesh to mesh; eight spare entries take the last
    // instance's full-width store of a short template.
    if (m_IndexScratch.size() < size_t(indexTotal) + 8) m_IndexScratch.resize(size_t(indexTotal) + 8);
    uint16_t* indices = m_IndexScratch.data();

    const Heightmap* heightmap = m_Owner ? &m_Owner->GetHeightmap() : nullptr;
    const int P = m_PatchCount, S = m_PatchSamples;
    const float patchStep = 1.0f / float(S * P);
    const std::vector<uint8_t>& counts = patch->numberOfObjects.bytes;
    // The patch's instances read the heights and normals of the few samples
    // under it.
    const int samplesPerPatch = heightmap ? (heightmap->m_Width - 1 + P - 1) / std::max(P, 1) : 0;
    PatchSurface surface(heightmap, heightmap ? (heightmap->m_Width - 1) * x / std::max(P, 1) - 1 : 0,
                         heightmap ? (heightmap->m_Height - 1) * z / std::max(P, 1) - 1 : 0, samplesPerPatch + 4);
    const bool terrainNormals = billboard || mode == kDetailGrass;
#if defined(__SSE2__)
    // The layout the mesh gives these channels: one stream of whole vertices,
    // filled a vertex at a time.
    const bool interleaved = !billboard && positions.stride == kInterleavedStride &&
                             normals.stride == kInterleavedStride && colours.stride == kInterleavedStride &&
                             uv0.stride == kInterleavedStride && uv1.stride == kInterleavedStride &&
                             normals.base == positions.base + 12 && colours.base == positions.base + 24 &&
                             uv0.base == positions.base + 28 && uv1.base == positions.base + 36;
#endif
    const float patchU = float(x) / float(P), patchV = float(z) / float(P);
    int written = 0, writtenIndices = 0;
    float largestA = 0, largestB = 0;
    PointBox patchBox;
    CellInstances cell;
    for (size_t e = 0; e < patch->layerIndices.bytes.size(); ++e) {
        const DetailPrototype& prototype = m_DetailPrototypes[patch->layerIndices.bytes[e]];
        const int n = int(prototype.vertices.size());
        const int t = int(prototype.triangles.size());
        if (prototype.renderMode != mode || n == 0) continue;
        const Vector3f* templatePositions = prototype.vertices.data();
        const Vector2f* templateUVs = prototype.uvs.data();
        const ColorRGBA32* templateColours = prototype.colors.data();
        const uint16_t* templateIndices = prototype.triangles.data();
        const Vector3f* templateNormals = prototype.normals.size() >= size_t(n) ? prototype.normals.data() : nullptr;
        const ColorRGBAf hc = prototype.healthyColor, dc = prototype.dryColor;
        const float noiseSpread = prototype.noiseSpread;
#if defined(__SSE2__)
        // A template of at most eight indices, offset eight at a time.
        const bool shortTemplate = t <= 8;
        alignas(16) uint16_t paddedIndices[8] = {};
        if (shortTemplate) std::copy(templateIndices, templateIndices + t, paddedIndices);
        const __m128i templateIndexLanes = _mm_load_si128(reinterpret_cast<const __m128i*>(paddedIndices));
        // A quad's template vertices as the vertex writes take them.
        const bool quad = n == 4;
        __m128 quadPositions[4];
        __m128i quadColourWords[4], quadUVs[4];
        for (int j = 0; quad && j < 4; ++j) {
            const Vector3f& p = templatePositions[j];
            quadPositions[j] = _mm_setr_ps(p.x, p.y, p.z, 0);
            quadColourWords[j] =
                _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(ColourBits(templateColours[j]))), _mm_setzero_si128());
            quadUVs[j] = _mm_slli_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&templateUVs[j])), 12);
        }
        // A quad of at most eight indices with the terrain's normal or none
        // of its own, into whole vertices: written four instances at a time.
        std::optional<QuadTemplate> quadTemplate;
        if (interleaved && quad && shortTemplate &&
            (mode == kDetailGrass || (mode == kDetailVertexLit && !templateNormals)))
            quadTemplate.emplace(prototype, templateIndexLanes, t);
        const QuadTemplate* quadWriter = quadTemplate ? &*quadTemplate : nullptr;
#endif
        // Instances gather in the scratch across cells, drawn cell by cell
        // in order and counted against the totals as they are drawn, then
        // go through each step in turn (terrain, noise, colours, turns,
        // vertices): long loops over independent instances, which the
        // processor overlaps.
        int pending = 0;
        auto generate = [&]() {
            const int count = pending;
            pending = 0;
            // Locals, not the captured totals: the vertex writes go through
            // byte pointers, which the compiler must assume alias anything
            // in memory, so captured values would be reloaded and stored
            // around every write.
            int g = written, h = writtenIndices;
            PointBox box = patchBox;
            float widest = largestA, tallest = largestB;
            if (count == 0) return;
            // Up to a multiple of four, the last instance again: the passes
            // below run four at a time to the end, and the extra lanes are
            // never written out.
            const int lanes = (count + 3) & ~3;
            for (int i = count; i < lanes; ++i) {
                cell.u[i] = cell.u[count - 1];
                cell.v[i] = cell.v[count - 1];
                cell.turn[i] = cell.turn[count - 1];
            }
            int sampled = 0;
            for (; sampled + 4 <= lanes; sampled += 4)
                surface.SampleFour(cell.u + sampled, cell.v + sampled, cell.y + sampled, cell.normalX + sampled,
                                   cell.normalY + sampled, cell.normalZ + sampled, terrainNormals);
            for (int i = sampled; i < count; ++i) {
                Vector3f normal;
                surface.Sample(cell.u[i], cell.v[i], cell.y[i], terrainNormals ? &normal : nullptr);
                if (!terrainNormals) continue;
                cell.normalX[i] = normal.x;
                cell.normalY[i] = normal.y;
                cell.normalZ[i] = normal.z;
            }
            for (int i = 0; i < lanes; ++i) {
                cell.noiseX[i] = noiseSpread * cell.u[i] * terrainSize.x;
                cell.noiseY[i] = noiseSpread * cell.v[i] * terrainSize.z;
            }
            HealthOfInstances(cell.noiseX, cell.noiseY, cell.health, lanes);
#if defined(__SSE2__)
            TintsOfHealth(hc, dc, cell.health, cell.tint, lanes);
#else
            for (int i = 0; i < lanes; ++i) {
                const float s = cell.health[i], dry = 1.0f - s;
                cell.tint[i] = ColorRGBA32(ToByte(hc.r * s + dc.r * dry), ToByte(hc.g * s + dc.g * dry),
                                           ToByte(hc.b * s + dc.b * dry), ToByte(hc.a * s + dc.a * dry));
            }
#endif
            if (!billboard) {
                // The half angle of the turn.
                for (int i = 0; i < lanes; ++i) cell.angle[i] = 3.14159265358979f * cell.turn[i];
                TurnSinesAndCosines(cell.angle, cell.sine, cell.cosine, lanes);
            }
#if defined(__SSE2__)
            if (quadWriter) {
                if (!terrainNormals)
                    for (int i = 0; i < lanes; ++i) {
                        cell.normalX[i] = 0.0f;
                        cell.normalY[i] = 1.0f;
                        cell.normalZ[i] = 0.0f;
                    }
                LaneBox lanesBox;
                WriteQuads(*quadWriter, cell.u, cell.v, cell.y, cell.health, cell.tint, cell.sine, cell.cosine,
                           cell.normalX, cell.normalY, cell.normalZ, terrainSize, count, positions.At(size_t(g)),
                           indices + size_t(h), g, lanesBox);
                // Lane by lane, then across the lanes.
                alignas(16) float lo[3][4], hi[3][4];
                _mm_store_ps(lo[0], lanesBox.loX);
                _mm_store_ps(lo[1], lanesBox.loY);
                _mm_store_ps(lo[2], lanesBox.loZ);
                _mm_store_ps(hi[0], lanesBox.hiX);
                _mm_store_ps(hi[1], lanesBox.hiY);
                _mm_store_ps(hi[2], lanesBox.hiZ);
                for (int k = 0; k < 4; ++k) {
                    box.Add(lo[0][k], lo[1][k], lo[2][k]);
                    box.Add(hi[0][k], hi[1][k], hi[2][k]);
                }
                g += count * n;
                h += count * t;
                written = g;
                writtenIndices = h;
                patchBox = box;
                return;
            }
#endif
            for (int i = 0; i < count; ++i) {
                const float u = cell.u[i], v = cell.v[i], y = cell.y[i], s = cell.health[i];
                const float px = u * terrainSize.x, pz = v * terrainSize.z;
                const ColorRGBA32 tint = cell.tint[i];
                const Vector3f terrainNormal =
                    terrainNormals ? Vector3f(cell.normalX[i], cell.normalY[i], cell.normalZ[i]) : Vector3f(0, 1, 0);
                const uint64_t terrainPoint = PackPair(u, v);
                const size_t first = size_t(g);
                if (billboard) {
                    float a = 0, b = 0;
                    GrassBillboardSize(prototype, s, a, b);
                    widest = std::max(widest, a);
                    tallest = std::max(tallest, b);
                    const uint64_t corners[4] = {PackPair(-a, 0), PackPair(-a, b), PackPair(a, b),
                                                 PackPair(a, 0)};
                    for (int j = 0; j < n; ++j) {
                        const size_t o = first + size_t(j);
                        StoreVector(positions.At(o), px, y, pz);
                        StoreVector(normals.At(o), terrainNormal.x, terrainNormal.y, terrainNormal.z);
                        colours.Colour(o) = Tint(templateColours[j], tint);
                        std::memcpy(uv0.At(o), &templateUVs[j], sizeof(Vector2f));
                        std::memcpy(uv1.At(o), &terrainPoint, sizeof terrainPoint);
                        // Corners beyond a quad's four carry no offset.
                        const uint64_t corner = j < 4 ? corners[j] : 0;
                        const uint64_t zero = 0;
                        std::memcpy(tangents.At(o), &corner, sizeof corner);
                        std::memcpy(tangents.At(o) + sizeof corner, &zero, sizeof zero);
                    }
                    box.Add(px, y, pz);
                } else {
                    const Quaternionf rotation(0, cell.sine[i], 0, cell.cosine[i]);
                    const float width = prototype.minWidth * (1.0f - s) + prototype.maxWidth * s;
                    const float height = prototype.minHeight * (1.0f - s) + prototype.maxHeight * s;
                    // The rotation's matrix, as RotateVectorByQuat forms it.
                    const float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
                    const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
                    const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
                    const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
                    const float m00 = 1.0f - (yy + zz), m01 = xy - wz, m02 = xz + wy;
                    const float m10 = xy + wz, m11 = 1.0f - (xx + zz), m12 = yz - wx;
                    const float m20 = xz - wy, m21 = yz + wx, m22 = 1.0f - (xx + yy);
#if defined(__SSE2__)
                    // The matrix by columns: lane by lane the same
                    // products and sums in the same order as below.
                    const __m128 c0 = _mm_setr_ps(m00, m10, m20, 0), c1 = _mm_setr_ps(m01, m11, m21, 0);
                    const __m128 c2 = _mm_setr_ps(m02, m12, m22, 0);
                    const __m128 scale = _mm_setr_ps(width, height, width, 0);
                    const __m128 root = _mm_setr_ps(px, y, pz, 0);
                    auto rotateLanes = [&](__m128 v, __m128 factors) {
                        const __m128 l = _mm_mul_ps(v, factors);
                        const __m128 lx = _mm_shuffle_ps(l, l, _MM_SHUFFLE(0, 0, 0, 0));
                        const __m128 ly = _mm_shuffle_ps(l, l, _MM_SHUFFLE(1, 1, 1, 1));
                        const __m128 lz = _mm_shuffle_ps(l, l, _MM_SHUFFLE(2, 2, 2, 2));
                        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, lx), _mm_mul_ps(c1, ly)), _mm_mul_ps(c2, lz));
                    };
                    auto rotate = [&](const Vector3f& v, __m128 factors) {
                        const __m128 l = _mm_mul_ps(_mm_setr_ps(v.x, v.y, v.z, 0), factors);
                        const __m128 lx = _mm_shuffle_ps(l, l, _MM_SHUFFLE(0, 0, 0, 0));
                        const __m128 ly = _mm_shuffle_ps(l, l, _MM_SHUFFLE(1, 1, 1, 1));
                        const __m128 lz = _mm_shuffle_ps(l, l, _MM_SHUFFLE(2, 2, 2, 2));
                        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, lx), _mm_mul_ps(c1, ly)),
                                          _mm_mul_ps(c2, lz));
                    };
                    auto store = [](uint8_t* out, __m128 v) {
                        _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
                        _mm_store_ss(reinterpret_cast<float*>(out + 8), _mm_movehl_ps(v, v));
                    };
                    const __m128 unit = _mm_setr_ps(1, 1, 1, 0);
                    if (interleaved) {
                        // Whole vertices: the position and the
                        // normal's x, then the normal's y and z, the
                        // colour and the first uv's x, then the rest.
                        const __m128i tintWords = _mm_add_epi16(
                            _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(ColourBits(tint))), _mm_setzero_si128()),
                            _mm_set1_epi16(1));
                        uint8_t* out = positions.At(first);
                        const __m128i lowThree = _mm_castps_si128(LowThreeLanes());
                        auto emitWith = [&](__m128 world, __m128 normalX, __m128 normalYZ, __m128i base, __m128i uv,
                                            const float& uvY) {
                            const __m128i tinted = _mm_srli_epi16(_mm_mullo_epi16(base, tintWords), 8);
                            const __m128i colour = _mm_slli_si128(_mm_packus_epi16(tinted, tinted), 8);
                            _mm_storeu_ps(reinterpret_cast<float*>(out),
                                          _mm_or_ps(_mm_and_ps(world, _mm_castsi128_ps(lowThree)), normalX));
                            _mm_storeu_si128(
                                reinterpret_cast<__m128i*>(out + 16),
                                _mm_or_si128(_mm_or_si128(_mm_castps_si128(normalYZ), colour), uv));
                            std::memcpy(out + 32, &uvY, sizeof(float));
                            std::memcpy(out + 36, &terrainPoint, sizeof terrainPoint);
                            out += kInterleavedStride;
                            box.Add(world);
                        };
                        auto emit = [&](int j, __m128 world, __m128 normalX, __m128 normalYZ) {
                            emitWith(world, normalX, normalYZ,
                                     _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(ColourBits(templateColours[j]))),
                                                       _mm_setzero_si128()),
                                     _mm_slli_si128(
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&templateUVs[j])), 12),
                                     templateUVs[j].y);
                        };
                        if (quad && (mode == kDetailGrass || !templateNormals)) {
                            const Vector3f nv = mode == kDetailGrass ? terrainNormal : Vector3f(0, 1, 0);
                            const __m128 normalX = _mm_setr_ps(0, 0, 0, nv.x);
                            const __m128 normalYZ = _mm_setr_ps(nv.y, nv.z, 0, 0);
                            for (int j = 0; j < 4; ++j)
                                emitWith(_mm_add_ps(rotateLanes(quadPositions[j], scale), root), normalX, normalYZ,
                                         quadColourWords[j], quadUVs[j], templateUVs[j].y);
                        } else if (mode == kDetailGrass || !templateNormals) {
                            const Vector3f nv = mode == kDetailGrass ? terrainNormal : Vector3f(0, 1, 0);
                            const __m128 normalX = _mm_setr_ps(0, 0, 0, nv.x);
                            const __m128 normalYZ = _mm_setr_ps(nv.y, nv.z, 0, 0);
                            for (int j = 0; j < n; ++j)
                                emit(j, _mm_add_ps(rotate(templatePositions[j], scale), root), normalX,
                                     normalYZ);
                        } else {
                            for (int j = 0; j < n; ++j) {
                                const __m128 nv = rotate(templateNormals[j], unit);
                                emit(j, _mm_add_ps(rotate(templatePositions[j], scale), root),
                                     _mm_and_ps(_mm_shuffle_ps(nv, nv, _MM_SHUFFLE(0, 0, 0, 0)),
                                                HighLane()),
                                     _mm_and_ps(_mm_shuffle_ps(nv, nv, _MM_SHUFFLE(0, 0, 2, 1)),
                                                LowTwoLanes()));
                            }
                        }
                    }
                    for (int j = 0; !interleaved && j < n; ++j) {
#else
                    for (int j = 0; j < n; ++j) {
#endif
                        const size_t o = first + size_t(j);
#if defined(__SSE2__)
                        const __m128 world = _mm_add_ps(rotate(templatePositions[j], scale), root);
                        store(positions.At(o), world);
                        box.Add(world);
#else
                        const Vector3f& local = templatePositions[j];
                        const float lx = local.x * width, ly = local.y * height, lz = local.z * width;
                        const float wxp = (m00 * lx + m01 * ly + m02 * lz) + px;
                        const float wyp = (m10 * lx + m11 * ly + m12 * lz) + y;
                        const float wzp = (m20 * lx + m21 * ly + m22 * lz) + pz;
                        StoreVector(positions.At(o), wxp, wyp, wzp);
                        box.Add(wxp, wyp, wzp);
#endif
                        if (mode == kDetailGrass) {
                            StoreVector(normals.At(o), terrainNormal.x, terrainNormal.y, terrainNormal.z);
                        } else if (templateNormals) {
                            const Vector3f& tn = templateNormals[j];
#if defined(__SSE2__)
                            store(normals.At(o), rotate(tn, unit));
#else
                            StoreVector(normals.At(o), m00 * tn.x + m01 * tn.y + m02 * tn.z,
                                        m10 * tn.x + m11 * tn.y + m12 * tn.z,
                                        m20 * tn.x + m21 * tn.y + m22 * tn.z);
#endif
                        } else {
                            StoreVector(normals.At(o), 0.0f, 1.0f, 0.0f);
                        }
                        colours.Colour(o) = Tint(templateColours[j], tint);
                        std::memcpy(uv0.At(o), &templateUVs[j], sizeof(Vector2f));
                        std::memcpy(uv1.At(o), &terrainPoint, sizeof terrainPoint);
                    }
                }
                uint16_t* triangle = indices + size_t(h);
#if defined(__SSE2__)
                if (shortTemplate)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(triangle),
                                     _mm_add_epi16(templateIndexLanes, _mm_set1_epi16(int16_t(uint16_t(g)))));
                else
#endif
                    for (int j = 0; j < t; ++j) triangle[j] = uint16_t(templateIndices[j] + g);
                g += n;
                h += t;
            }
            written = g;
            writtenIndices = h;
            patchBox = box;
            largestA = widest;
            largestB = tallest;
        };
        // The instances of cell (cx, cz) that fit, counted against the
        // totals as drawn so far plus `before` more; its seed and corner.
        struct CellDraws {
            int q = 0;
            uint32_t seed = 0;
            float u = 0, v = 0;
        };
        auto cellDraws = [&](int cx, int cz, int before) {
            CellDraws c;
            const size_t cellIndex = e * size_t(S) * size_t(S) + size_t(cz) * size_t(S) + size_t(cx);
            const int k = counts[cellIndex];
            if (k <= 0) return c;
            const int drawnG = written + (pending + before) * n, drawnH = writtenIndices + (pending + before) * t;
            int q = int(DitherTerm(cx, cz) + float(FitCount(k, kMaxPatchVertices - drawnG, n)) * density);
            if (q < 1) return c;
            // The instances that fit in the counted totals.
            q = FitCount(q, vertexTotal - drawnG, n);
            if (t > 0) q = FitCount(q, indexTotal - drawnH, t);
            if (q < 1) return c;
            c.q = q;
            // Reseeded for every cell: a patch never depends on what was
            // generated before it.
            c.seed = uint32_t((x * P + z) * 1013 + int(cellIndex));
            c.u = patchU + float(cx) / float(S * P);
            c.v = patchV + float(cz) / float(S * P);
            return c;
        };
        // Draws instances [from, q) of a cell from its generator, appended
        // in order; a full scratch is generated first.
        auto drawCell = [&](XorShift128& random, const CellDraws& c, int from) {
            for (int drawn = from; drawn < c.q;) {
                if (pending == CellInstances::kSize) generate();
                const int take = std::min(c.q - drawn, CellInstances::kSize - pending);
                for (int i = pending; i < pending + take; ++i) {
                    const float r1 = RandomFraction(random), r2 = RandomFraction(random);
                    cell.u[i] = c.u + r1 * patchStep;
                    cell.v[i] = c.v + r2 * patchStep;
                    cell.turn[i] = billboard ? 0.0f : RandomFraction(random);
                }
                pending += take;
                drawn += take;
            }
        };
        for (int cz = 0; cz < S; ++cz) {
            int cx = 0;
#if defined(__SSE2__)
            // Four cells of a row side by side, a generator a lane, for as
            // many instances as each of the four has; the rest of each cell
            // one by one after its first. The same draws in the same order
            // per cell, so the same bits, in the same places.
            for (; cx + 4 <= S; cx += 4) {
                CellDraws c[4];
                int before = 0, fewest = std::numeric_limits<int>::max();
                for (int k = 0; k < 4; ++k) {
                    c[k] = cellDraws(cx + k, cz, before);
                    before += c[k].q;
                    fewest = std::min(fewest, c[k].q);
                }
                XorShift128 random[4];
                for (int k = 0; k < 4; ++k) random[k].Seed(c[k].seed);
                if (fewest == 0 || before > CellInstances::kSize) {
                    for (int k = 0; k < 4; ++k)
                        if (c[k].q > 0) drawCell(random[k], c[k], 0);
                    continue;
                }
                // The budgets above hold after the scratch is generated:
                // what leaves the scratch is written.
                if (before > CellInstances::kSize - pending) generate();
                int first[4];
                first[0] = pending;
                for (int k = 1; k < 4; ++k) first[k] = first[k - 1] + c[k - 1].q;
                auto lanes = [&](uint32_t XorShift128::*word) {
                    return _mm_setr_epi32(int(random[0].*word), int(random[1].*word), int(random[2].*word),
                                          int(random[3].*word));
                };
                __m128i X = lanes(&XorShift128::x), Y = lanes(&XorShift128::y);
                __m128i Z = lanes(&XorShift128::z), W = lanes(&XorShift128::w);
                auto fraction = [&]() {
                    const __m128i t0 = _mm_xor_si128(X, _mm_slli_epi32(X, 11));
                    X = Y;
                    Y = Z;
                    Z = W;
                    W = _mm_xor_si128(_mm_xor_si128(W, _mm_srli_epi32(W, 19)),
                                      _mm_xor_si128(t0, _mm_srli_epi32(t0, 8)));
                    return _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(W, _mm_set1_epi32(0x7FFFFF))),
                                      _mm_set1_ps(1.0f / 8388608.0f));
                };
                const __m128 cornerU = _mm_setr_ps(c[0].u, c[1].u, c[2].u, c[3].u);
                const __m128 cornerV = _mm_setr_ps(c[0].v, c[1].v, c[2].v, c[3].v);
                const __m128 step = _mm_set1_ps(patchStep);
                for (int m = 0; m < fewest; ++m) {
                    alignas(16) float us[4], vs[4], turns[4] = {};
                    const __m128 r1 = fraction(), r2 = fraction();
                    _mm_store_ps(us, _mm_add_ps(cornerU, _mm_mul_ps(r1, step)));
                    _mm_store_ps(vs, _mm_add_ps(cornerV, _mm_mul_ps(r2, step)));
                    if (!billboard) _mm_store_ps(turns, fraction());
#pragma GCC unroll 4
                    for (int k = 0; k < 4; ++k) {
                        cell.u[first[k] + m] = us[k];
                        cell.v[first[k] + m] = vs[k];
                        cell.turn[first[k] + m] = turns[k];
                    }
                }
                alignas(16) uint32_t words[4][4];
                _mm_store_si128(reinterpret_cast<__m128i*>(words[0]), X);
                _mm_store_si128(reinterpret_cast<__m128i*>(words[1]), Y);
                _mm_store_si128(reinterpret_cast<__m128i*>(words[2]), Z);
                _mm_store_si128(reinterpret_cast<__m128i*>(words[3]), W);
                for (int k = 0; k < 4; ++k) {
                    XorShift128 rest;
                    rest.x = words[0][k];
                    rest.y = words[1][k];
                    rest.z = words[2][k];
                    rest.w = words[3][k];
                    for (int i = first[k] + fewest; i < first[k] + c[k].q; ++i) {
                        const float r1 = RandomFraction(rest), r2 = RandomFraction(rest);
                        cell.u[i] = c[k].u + r1 * patchStep;
                        cell.v[i] = c[k].v + r2 * patchStep;
                        cell.turn[i] = billboard ? 0.0f : RandomFraction(rest);
                    }
                }
                pending += before;
            }
#endif
            for (; cx < S; ++cx) {
                const CellDraws c = cellDraws(cx, cz, 0);
                if (c.q <= 0) continue;
                XorShift128 random(c.seed);
                drawCell(random, c, 0);
            }
        }
        generate();
    }
    // A dropped instance (the budget) leaves the tail unused: trim it.
    const int g = written, h = writtenIndices;
    if (g != vertexTotal) mesh->ResizeVertices(uint32_t(g), channels);
    AABB bounds = g == 0 ? AABB() : patchBox.ToAABB();
    if (h > 0) {
        mesh->SetIndicesOfKnownRange(indices, uint32_t(h), 0, kTopologyTriangles, 0, uint32_t(g), bounds);
    }
    if (billboard) {
        // The shader moves the corners out from the root.
        const float grow = std::max(largestA, largestB);
        bounds.extent.x += grow;
        bounds.extent.z += grow;
        bounds.extent.y += largestB * 0.5f;
        bounds.center.y += largestB * 0.5f;
    }
    mesh->SetBounds(bounds);
    mesh->SetChannelsDirty(channels, true);
    return mesh;
}
