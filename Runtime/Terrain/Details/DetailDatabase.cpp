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
#include "Runtime/Terrain/Details/PatchKernels.h"
#include "Runtime/Terrain/TerrainData.h"

using namespace detailpatch;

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

}  // namespace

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
        m_TextureAtlas->InitTexture(2, 2, kTexFormatRGBA32, kTextureInitMipMaps, 1);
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

namespace {

// One layer of a patch: its prototype's template as the vertex writes take it.
struct PatchLayer {
    const DetailPrototype& prototype;
    int n, t;  // template vertices and indices
    const Vector3f* positions;
    const Vector2f* uvs;
    const ColorRGBA32* colours;
    const uint16_t* indices;
    const Vector3f* normals;  // null: the template has none of its own
#if defined(__SSE2__)
    // A template of at most eight indices, offset eight at a time.
    bool shortTemplate;
    __m128i indexLanes;
    // A quad's template vertices as the vertex writes take them.
    bool quad;
    __m128 quadPositions[4];
    __m128i quadColourWords[4], quadUVs[4];
    // A quad of at most eight indices with the terrain's normal or none of
    // its own, into whole vertices: written four instances at a time.
    std::optional<QuadTemplate> quadWriter;
#endif

    PatchLayer(const DetailPrototype& layerPrototype, int mode, [[maybe_unused]] bool interleaved)
        : prototype(layerPrototype),
          n(int(layerPrototype.vertices.size())),
          t(int(layerPrototype.triangles.size())),
          positions(layerPrototype.vertices.data()),
          uvs(layerPrototype.uvs.data()),
          colours(layerPrototype.colors.data()),
          indices(layerPrototype.triangles.data()),
          normals(layerPrototype.normals.size() >= size_t(n) ? layerPrototype.normals.data() : nullptr) {
#if defined(__SSE2__)
        shortTemplate = t <= 8;
        alignas(16) uint16_t paddedIndices[8] = {};
        if (shortTemplate) std::copy(indices, indices + t, paddedIndices);
        indexLanes = _mm_load_si128(reinterpret_cast<const __m128i*>(paddedIndices));
        quad = n == 4;
        for (int j = 0; quad && j < 4; ++j) {
            const Vector3f& p = positions[j];
            quadPositions[j] = _mm_setr_ps(p.x, p.y, p.z, 0);
            quadColourWords[j] =
                _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(ColourBits(colours[j]))), _mm_setzero_si128());
            quadUVs[j] = _mm_slli_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&uvs[j])), 12);
        }
        if (interleaved && quad && shortTemplate && (mode == kDetailGrass || (mode == kDetailVertexLit && !normals)))
            quadWriter.emplace(prototype, indexLanes, t);
#endif
    }
};

// One instance as the vertex writes take it.
struct PatchInstance {
    float px, y, pz;  // the terrain point
    float s;          // the health
    ColorRGBA32 tint;
    Vector3f terrainNormal;
    uint64_t terrainPoint;  // u and v, the second uv of every vertex
};

// The instances of a cell that fit, its seed and its corner.
struct CellDraws {
    int q = 0;
    uint32_t seed = 0;
    float u = 0, v = 0;
};

// A patch mesh as it is made, layer by layer: the instances of each cell
// are gathered (their points and turns drawn from the cell's seed), then
// in batches sampled (terrain, noise, colours, turns) and written into the
// mesh's vertices and the index scratch, counted against the totals of the
// counting pass.
class PatchMeshBuilder {
public:
    struct Patch {
        int x, z, mode;
        Vector3f terrainSize;
        float density;
        int patchCount, patchSamples;
        int vertexTotal, indexTotal;
    };
    PatchMeshBuilder(const Patch& patch, const VertexData& data, uint16_t* indices, const Heightmap* heightmap)
        : m_Patch(patch),
          m_Billboard(patch.mode == kDetailGrassBillboard),
          m_TerrainNormals(m_Billboard || patch.mode == kDetailGrass),
          m_PatchStep(1.0f / float(patch.patchSamples * patch.patchCount)),
          m_PatchU(float(patch.x) / float(patch.patchCount)),
          m_PatchV(float(patch.z) / float(patch.patchCount)),
          m_Indices(indices),
          // The patch's instances read the heights and normals of the few
          // samples under it.
          m_Surface(heightmap,
                    heightmap ? (heightmap->m_Width - 1) * patch.x / std::max(patch.patchCount, 1) - 1 : 0,
                    heightmap ? (heightmap->m_Height - 1) * patch.z / std::max(patch.patchCount, 1) - 1 : 0,
                    (heightmap ? (heightmap->m_Width - 1 + patch.patchCount - 1) / std::max(patch.patchCount, 1)
                               : 0) +
                        4) {
        m_Positions.Init(data, kVertexChannelPosition);
        m_Normals.Init(data, kVertexChannelNormal);
        m_Colours.Init(data, kVertexChannelColor);
        m_UV0.Init(data, kVertexChannelTexCoord0);
        m_UV1.Init(data, kVertexChannelTexCoord1);
        if (m_Billboard) m_Tangents.Init(data, kVertexChannelTangent);
#if defined(__SSE2__)
        // The layout the mesh gives these channels: one stream of whole
        // vertices, filled a vertex at a time.
        m_Interleaved = !m_Billboard && m_Positions.stride == kInterleavedStride &&
                        m_Normals.stride == kInterleavedStride && m_Colours.stride == kInterleavedStride &&
                        m_UV0.stride == kInterleavedStride && m_UV1.stride == kInterleavedStride &&
                        m_Normals.base == m_Positions.base + 12 && m_Colours.base == m_Positions.base + 24 &&
                        m_UV0.base == m_Positions.base + 28 && m_UV1.base == m_Positions.base + 36;
#endif
    }

    bool Interleaved() const { return m_Interleaved; }

    // Gathers the instances of the layer's cells (counts per cell, the
    // layer's block of them) and writes them.
    void AddLayer(const PatchLayer& layer, size_t layerIndex, const uint8_t* counts);

    // Trims the tail a dropped instance left unused and sets the indices
    // and bounds.
    void Finish(Mesh& mesh, uint32_t channels) const;

private:
    CellDraws DrawsOfCell(const PatchLayer& layer, size_t layerIndex, const uint8_t* counts, int cx, int cz,
                          int before) const;
    void DrawCell(const PatchLayer& layer, XorShift128& random, const CellDraws& c, int from);
#if defined(__SSE2__)
    void DrawFourCells(const PatchLayer& layer, size_t layerIndex, const uint8_t* counts, int cx, int cz);
#endif
    void Generate(const PatchLayer& layer);
    void Sample(const PatchLayer& layer, int count, int lanes);
    [[gnu::always_inline]] inline void WriteBillboard(const PatchLayer& layer, const PatchInstance& instance,
                                               size_t first, PointBox& box, float& widest, float& tallest);
    [[gnu::always_inline]] inline void WriteTurned(const PatchLayer& layer, int i, const PatchInstance& instance,
                                            size_t first, PointBox& box);

    const Patch m_Patch;
    const bool m_Billboard;
    const bool m_TerrainNormals;
    bool m_Interleaved = false;
    const float m_PatchStep, m_PatchU, m_PatchV;
    Channel m_Positions, m_Normals, m_Colours, m_UV0, m_UV1, m_Tangents;
    uint16_t* m_Indices;
    PatchSurface m_Surface;
    int m_Written = 0, m_WrittenIndices = 0;
    float m_LargestA = 0, m_LargestB = 0;
    PointBox m_Box;
    // Instances gather here across cells, drawn cell by cell in order and
    // counted against the totals as they are drawn, then go through each
    // step in turn: long loops over independent instances, which the
    // processor overlaps.
    CellInstances m_Cell;
    int m_Pending = 0;
};

// The instances of cell (cx, cz) that fit, counted against the totals as
// drawn so far plus `before` more; its seed and corner.
CellDraws PatchMeshBuilder::DrawsOfCell(const PatchLayer& layer, size_t layerIndex, const uint8_t* counts, int cx,
                                        int cz, int before) const {
    const int S = m_Patch.patchSamples, P = m_Patch.patchCount, n = layer.n, t = layer.t;
    CellDraws c;
    const size_t cellIndex = layerIndex * size_t(S) * size_t(S) + size_t(cz) * size_t(S) + size_t(cx);
    const int k = counts[cellIndex];
    if (k <= 0) return c;
    const int drawnG = m_Written + (m_Pending + before) * n, drawnH = m_WrittenIndices + (m_Pending + before) * t;
    int q = int(DitherTerm(cx, cz) +
                float(FitCount(k, DetailDatabase::kMaxPatchVertices - drawnG, n)) * m_Patch.density);
    if (q < 1) return c;
    // The instances that fit in the counted totals.
    q = FitCount(q, m_Patch.vertexTotal - drawnG, n);
    if (t > 0) q = FitCount(q, m_Patch.indexTotal - drawnH, t);
    if (q < 1) return c;
    c.q = q;
    // Reseeded for every cell: a patch never depends on what was generated
    // before it.
    c.seed = uint32_t((m_Patch.x * P + m_Patch.z) * 1013 + int(cellIndex));
    c.u = m_PatchU + float(cx) / float(S * P);
    c.v = m_PatchV + float(cz) / float(S * P);
    return c;
}

// Draws instances [from, q) of a cell from its generator, appended in
// order; a full scratch is generated first.
void PatchMeshBuilder::DrawCell(const PatchLayer& layer, XorShift128& random, const CellDraws& c, int from) {
    for (int drawn = from; drawn < c.q;) {
        if (m_Pending == CellInstances::kSize) Generate(layer);
        const int take = std::min(c.q - drawn, CellInstances::kSize - m_Pending);
        for (int i = m_Pending; i < m_Pending + take; ++i) {
            const float r1 = RandomFraction(random), r2 = RandomFraction(random);
            m_Cell.u[i] = c.u + r1 * m_PatchStep;
            m_Cell.v[i] = c.v + r2 * m_PatchStep;
            m_Cell.turn[i] = m_Billboard ? 0.0f : RandomFraction(random);
        }
        m_Pending += take;
        drawn += take;
    }
}

#if defined(__SSE2__)
// Four cells of a row side by side, a generator a lane, for as many
// instances as each of the four has; the rest of each cell one by one after
// its first. The same draws in the same order per cell, so the same bits,
// in the same places.
void PatchMeshBuilder::DrawFourCells(const PatchLayer& layer, size_t layerIndex, const uint8_t* counts, int cx,
                                     int cz) {
    CellInstances& cell = m_Cell;
    const bool billboard = m_Billboard;
    const float patchStep = m_PatchStep;
    CellDraws c[4];
    int before = 0, fewest = std::numeric_limits<int>::max();
    for (int k = 0; k < 4; ++k) {
        c[k] = DrawsOfCell(layer, layerIndex, counts, cx + k, cz, before);
        before += c[k].q;
        fewest = std::min(fewest, c[k].q);
    }
    XorShift128 random[4];
    for (int k = 0; k < 4; ++k) random[k].Seed(c[k].seed);
    if (fewest == 0 || before > CellInstances::kSize) {
        for (int k = 0; k < 4; ++k)
            if (c[k].q > 0) DrawCell(layer, random[k], c[k], 0);
        return;
    }
    // The budgets above hold after the scratch is generated: what leaves
    // the scratch is written.
    if (before > CellInstances::kSize - m_Pending) Generate(layer);
    int first[4];
    first[0] = m_Pending;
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
        W = _mm_xor_si128(_mm_xor_si128(W, _mm_srli_epi32(W, 19)), _mm_xor_si128(t0, _mm_srli_epi32(t0, 8)));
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
    m_Pending += before;
}
#endif

void PatchMeshBuilder::AddLayer(const PatchLayer& layer, size_t layerIndex, const uint8_t* counts) {
    const int S = m_Patch.patchSamples;
    for (int cz = 0; cz < S; ++cz) {
        int cx = 0;
#if defined(__SSE2__)
        for (; cx + 4 <= S; cx += 4) DrawFourCells(layer, layerIndex, counts, cx, cz);
#endif
        for (; cx < S; ++cx) {
            const CellDraws c = DrawsOfCell(layer, layerIndex, counts, cx, cz, 0);
            if (c.q <= 0) continue;
            XorShift128 random(c.seed);
            DrawCell(layer, random, c, 0);
        }
    }
    Generate(layer);
}

// The gathered instances' terrain heights and normals, noise, health,
// tints and turns, for `lanes` instances (count padded to four).
void PatchMeshBuilder::Sample(const PatchLayer& layer, int count, int lanes) {
    CellInstances& cell = m_Cell;
    const bool terrainNormals = m_TerrainNormals;
    int sampled = 0;
    for (; sampled + 4 <= lanes; sampled += 4)
        m_Surface.SampleFour(cell.u + sampled, cell.v + sampled, cell.y + sampled, cell.normalX + sampled,
                             cell.normalY + sampled, cell.normalZ + sampled, terrainNormals);
    for (int i = sampled; i < count; ++i) {
        Vector3f normal;
        m_Surface.Sample(cell.u[i], cell.v[i], cell.y[i], terrainNormals ? &normal : nullptr);
        if (!terrainNormals) continue;
        cell.normalX[i] = normal.x;
        cell.normalY[i] = normal.y;
        cell.normalZ[i] = normal.z;
    }
    const float noiseSpread = layer.prototype.noiseSpread;
    for (int i = 0; i < lanes; ++i) {
        cell.noiseX[i] = noiseSpread * cell.u[i] * m_Patch.terrainSize.x;
        cell.noiseY[i] = noiseSpread * cell.v[i] * m_Patch.terrainSize.z;
    }
    HealthOfInstances(cell.noiseX, cell.noiseY, cell.health, lanes);
    TintsOfHealth(layer.prototype.healthyColor, layer.prototype.dryColor, cell.health, cell.tint, lanes);
    if (!m_Billboard) {
        // The half angle of the turn.
        for (int i = 0; i < lanes; ++i) cell.angle[i] = 3.14159265358979f * cell.turn[i];
        TurnSinesAndCosines(cell.angle, cell.sine, cell.cosine, lanes);
    }
}

// A grass billboard: every vertex at the root, the corner's offset in the
// tangent for the shader to move out.
inline void PatchMeshBuilder::WriteBillboard(const PatchLayer& layer, const PatchInstance& instance, size_t first,
                                             PointBox& box, float& widest, float& tallest) {
    float a = 0, b = 0;
    GrassBillboardSize(layer.prototype, instance.s, a, b);
    widest = std::max(widest, a);
    tallest = std::max(tallest, b);
    const uint64_t corners[4] = {PackPair(-a, 0), PackPair(-a, b), PackPair(a, b), PackPair(a, 0)};
    const Vector3f& terrainNormal = instance.terrainNormal;
    for (int j = 0; j < layer.n; ++j) {
        const size_t o = first + size_t(j);
        StoreVector(m_Positions.At(o), instance.px, instance.y, instance.pz);
        StoreVector(m_Normals.At(o), terrainNormal.x, terrainNormal.y, terrainNormal.z);
        m_Colours.Colour(o) = Tint(layer.colours[j], instance.tint);
        std::memcpy(m_UV0.At(o), &layer.uvs[j], sizeof(Vector2f));
        std::memcpy(m_UV1.At(o), &instance.terrainPoint, sizeof instance.terrainPoint);
        // Corners beyond a quad's four carry no offset.
        const uint64_t corner = j < 4 ? corners[j] : 0;
        const uint64_t zero = 0;
        std::memcpy(m_Tangents.At(o), &corner, sizeof corner);
        std::memcpy(m_Tangents.At(o) + sizeof corner, &zero, sizeof zero);
    }
    box.Add(instance.px, instance.y, instance.pz);
}

// A template turned about the vertical, scaled by its health's size and
// moved to the terrain point; its normals the terrain's, turned or straight
// up.
inline void PatchMeshBuilder::WriteTurned(const PatchLayer& layer, int i, const PatchInstance& instance, size_t first,
                                          PointBox& box) {
    const DetailPrototype& prototype = layer.prototype;
    const CellInstances& cell = m_Cell;
    const int mode = m_Patch.mode;
    const Vector3f *templatePositions = layer.positions, *templateNormals = layer.normals;
#if defined(__SSE2__)
    const bool interleaved = m_Interleaved, quad = layer.quad;
    const __m128* quadPositions = layer.quadPositions;
    const __m128i *quadColourWords = layer.quadColourWords, *quadUVs = layer.quadUVs;
#endif
    const int n = layer.n;
    const Vector2f* templateUVs = layer.uvs;
    const ColorRGBA32* templateColours = layer.colours;
    const Channel &positions = m_Positions, &normals = m_Normals, &colours = m_Colours, &uv0 = m_UV0, &uv1 = m_UV1;
    const float px = instance.px, y = instance.y, pz = instance.pz, s = instance.s;
    const ColorRGBA32 tint = instance.tint;
    const Vector3f& terrainNormal = instance.terrainNormal;
    const uint64_t terrainPoint = instance.terrainPoint;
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

void PatchMeshBuilder::Generate(const PatchLayer& layer) {
    CellInstances& cell = m_Cell;
    const int count = m_Pending;
    m_Pending = 0;
    // Locals, not the members: the vertex writes go through byte pointers,
    // which the compiler must assume alias anything in memory, so members
    // would be reloaded and stored around every write.
    int g = m_Written, h = m_WrittenIndices;
    PointBox box = m_Box;
    float widest = m_LargestA, tallest = m_LargestB;
    if (count == 0) return;
    // Up to a multiple of four, the last instance again: the passes below run
    // four at a time to the end, and the extra lanes are never written out.
    const int lanes = (count + 3) & ~3;
    for (int i = count; i < lanes; ++i) {
        cell.u[i] = cell.u[count - 1];
        cell.v[i] = cell.v[count - 1];
        cell.turn[i] = cell.turn[count - 1];
    }
    Sample(layer, count, lanes);
    const int n = layer.n, t = layer.t;
    const Vector3f& terrainSize = m_Patch.terrainSize;
#if defined(__SSE2__)
    if (layer.quadWriter) {
        if (!m_TerrainNormals)
            for (int i = 0; i < lanes; ++i) {
                cell.normalX[i] = 0.0f;
                cell.normalY[i] = 1.0f;
                cell.normalZ[i] = 0.0f;
            }
        LaneBox lanesBox;
        WriteQuads(*layer.quadWriter, cell.u, cell.v, cell.y, cell.health, cell.tint, cell.sine, cell.cosine,
                   cell.normalX, cell.normalY, cell.normalZ, terrainSize, count, m_Positions.At(size_t(g)),
                   m_Indices + size_t(h), g, lanesBox);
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
        m_Written = g + count * n;
        m_WrittenIndices = h + count * t;
        m_Box = box;
        return;
    }
#endif
    for (int i = 0; i < count; ++i) {
        const float u = cell.u[i], v = cell.v[i];
        const PatchInstance instance{
            u * terrainSize.x,
            cell.y[i],
            v * terrainSize.z,
            cell.health[i],
            cell.tint[i],
            m_TerrainNormals ? Vector3f(cell.normalX[i], cell.normalY[i], cell.normalZ[i]) : Vector3f(0, 1, 0),
            PackPair(u, v)};
        const size_t first = size_t(g);
        if (m_Billboard)
            WriteBillboard(layer, instance, first, box, widest, tallest);
        else
            WriteTurned(layer, i, instance, first, box);
        uint16_t* triangle = m_Indices + size_t(h);
#if defined(__SSE2__)
        if (layer.shortTemplate)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(triangle),
                             _mm_add_epi16(layer.indexLanes, _mm_set1_epi16(int16_t(uint16_t(g)))));
        else
#endif
            for (int j = 0; j < t; ++j) triangle[j] = uint16_t(layer.indices[j] + g);
        g += n;
        h += t;
    }
    m_Written = g;
    m_WrittenIndices = h;
    m_Box = box;
    m_LargestA = widest;
    m_LargestB = tallest;
}

void PatchMeshBuilder::Finish(Mesh& mesh, uint32_t channels) const {
    const int g = m_Written, h = m_WrittenIndices;
    if (g != m_Patch.vertexTotal) mesh.ResizeVertices(uint32_t(g), channels);
    AABB bounds = g == 0 ? AABB() : m_Box.ToAABB();
    if (h > 0) mesh.SetIndicesOfKnownRange(m_Indices, uint32_t(h), 0, kPrimitiveTriangles, 0, uint32_t(g), bounds);
    if (m_Billboard) {
        // The shader moves the corners out from the root.
        const float grow = std::max(m_LargestA, m_LargestB);
        bounds.extent.x += grow;
        bounds.extent.z += grow;
        bounds.extent.y += m_LargestB * 0.5f;
        bounds.center.y += m_LargestB * 0.5f;
    }
    mesh.SetBounds(bounds);
    mesh.SetChannelsDirty(channels, true);
}

// A new mesh of vertexTotal vertices of the channels, to be written in full:
// only a layout with gaps between its channels or streams is zeroed first,
// so that a patch's bytes depend on its data alone.
Mesh* NewPatchMesh(int vertexTotal, uint32_t channels) {
    Mesh* mesh = static_cast<Mesh*>(ProduceObject<Mesh>(kMemGeometry, kCreateObjectDefault));
    Object::AssignNewInstanceID(mesh);
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    mesh->SetHideFlags(kRuntimeHideFlags);
    mesh->Clear(true);
    mesh->ResizeVerticesUnset(uint32_t(vertexTotal), channels);
    const VertexData& data = mesh->GetVertexData();
    size_t channelBytes = 0;
    for (int c = 0; c < kMaxVertexChannels; ++c) {
        const ChannelInfo& info = data.GetChannel(c);
        channelBytes += size_t(info.dimension) * size_t(GetVertexFormatSize(info.format));
    }
    if (data.GetDataPtr() && channelBytes * size_t(vertexTotal) != data.GetDataSize())
        std::memset(data.GetDataPtr(), 0, data.GetDataSize());
    return mesh;
}

}  // namespace

Mesh* DetailDatabase::CreatePatchMesh(int x, int z, int mode, const Vector3f& terrainSize, float density) {
    const DetailPatch* patch = UsablePatch(x, z);
    if (!patch) return nullptr;
    int vertexTotal = 0, indexTotal = 0;
    CountPatchGeometry(*patch, mode, density, vertexTotal, indexTotal);
    if (vertexTotal == 0 || indexTotal == 0) return nullptr;

    // Written straight into the mesh's vertices: the counting pass sized them.
    const uint32_t channels = kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit |
                              (mode == kDetailGrassBillboard ? kVertexTangentBit : 0u);
    Mesh* mesh = NewPatchMesh(vertexTotal, channels);
    // Reused from mesh to mesh; eight spare entries take the last instance's
    // full-width store of a short template.
    if (m_IndexScratch.size() < size_t(indexTotal) + 8) m_IndexScratch.resize(size_t(indexTotal) + 8);
    PatchMeshBuilder builder({x, z, mode, terrainSize, density, m_PatchCount, m_PatchSamples, vertexTotal, indexTotal},
                             mesh->GetVertexData(), m_IndexScratch.data(),
                             m_Owner ? &m_Owner->GetHeightmap() : nullptr);
    for (size_t e = 0; e < patch->layerIndices.bytes.size(); ++e) {
        const DetailPrototype& prototype = m_DetailPrototypes[patch->layerIndices.bytes[e]];
        if (prototype.renderMode != mode || prototype.vertices.empty()) continue;
        builder.AddLayer(PatchLayer(prototype, mode, builder.Interleaved()), e, patch->numberOfObjects.bytes.data());
    }
    builder.Finish(*mesh, channels);
    return mesh;
}
