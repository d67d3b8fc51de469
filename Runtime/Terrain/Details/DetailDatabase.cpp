#include "Runtime/Terrain/Details/DetailDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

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

uint8_t ToByte(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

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

struct PointBox {
    Vector3f lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::infinity()};
    Vector3f hi{-lo.x, -lo.y, -lo.z};
    void Add(const Vector3f& p) {
        lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    AABB ToAABB() const { return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f); }
};

template <class T>
struct Channel {
    uint8_t* base = nullptr;
    uint32_t stride = 0;
    void Init(const VertexData& data, int channel) { base = data.GetChannelBegin<uint8_t>(channel, stride); }
    T& operator[](size_t i) const { return *reinterpret_cast<T*>(base + i * stride); }
};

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
    mesh->ResizeVertices(uint32_t(vertexTotal), channels);
    const VertexData& data = mesh->GetVertexData();
    Channel<Vector3f> positions, normals;
    Channel<ColorRGBA32> colours;
    Channel<Vector2f> uv0, uv1;
    Channel<Vector4f> tangents;
    positions.Init(data, kVertexChannelPosition);
    normals.Init(data, kVertexChannelNormal);
    colours.Init(data, kVertexChannelColor);
    uv0.Init(data, kVertexChannelTexCoord0);
    uv1.Init(data, kVertexChannelTexCoord1);
    if (billboard) tangents.Init(data, kVertexChannelTangent);
    std::vector<uint16_t> indices(static_cast<size_t>(indexTotal));

    const Heightmap* heightmap = m_Owner ? &m_Owner->GetHeightmap() : nullptr;
    const int P = m_PatchCount, S = m_PatchSamples;
    const float patchStep = 1.0f / float(S * P);
    const std::vector<uint8_t>& counts = patch->numberOfObjects.bytes;
    // The patch's instances read the normals of the few samples under it.
    const int samplesPerPatch = heightmap ? (heightmap->m_Width - 1 + P - 1) / std::max(P, 1) : 0;
    Heightmap::SampleNormalCache normalCache(heightmap ? (heightmap->m_Width - 1) * x / std::max(P, 1) - 1 : 0,
                                             heightmap ? (heightmap->m_Height - 1) * z / std::max(P, 1) - 1 : 0,
                                             samplesPerPatch + 4);
    int g = 0, h = 0;
    float largestA = 0, largestB = 0;
    PointBox box;
    for (size_t e = 0; e < patch->layerIndices.bytes.size(); ++e) {
        const DetailPrototype& prototype = m_DetailPrototypes[patch->layerIndices.bytes[e]];
        const int n = int(prototype.vertices.size());
        const int t = int(prototype.triangles.size());
        if (prototype.renderMode != mode || n == 0) continue;
        const bool hasNormals = prototype.normals.size() >= size_t(n);
        for (int cz = 0; cz < S; ++cz)
            for (int cx = 0; cx < S; ++cx) {
                const size_t cell = e * size_t(S) * size_t(S) + size_t(cz) * size_t(S) + size_t(cx);
                const int k = counts[cell];
                if (k <= 0) continue;
                // Reseeded for every cell: a patch never depends on what was
                // generated before it.
                XorShift128 random(uint32_t((x * P + z) * 1013 + int(cell)));
                const int q = int(DitherTerm(cx, cz) + float(std::min(k, (kMaxPatchVertices - g) / n)) * density);
                for (int i = 0; i < q; ++i) {
                    if (g + n > vertexTotal || h + t > indexTotal) break;
                    const float r1 = RandomFraction(random), r2 = RandomFraction(random);
                    const float u = float(x) / float(P) + float(cx) / float(S * P) + r1 * patchStep;
                    const float v = float(z) / float(P) + float(cz) / float(S * P) + r2 * patchStep;
                    const float y = heightmap ? heightmap->GetInterpolatedHeight(u, v) : 0.0f;
                    const Vector3f p(u * terrainSize.x, y, v * terrainSize.z);
                    const float s = (PerlinNoise2D(prototype.noiseSpread * u * terrainSize.x,
                                                   prototype.noiseSpread * v * terrainSize.z) +
                                     0.69f) /
                                    1.483f;
                    const ColorRGBAf& hc = prototype.healthyColor;
                    const ColorRGBAf& dc = prototype.dryColor;
                    const float dry = 1.0f - s;
                    const ColorRGBA32 tint(ToByte(hc.r * s + dc.r * dry), ToByte(hc.g * s + dc.g * dry),
                                           ToByte(hc.b * s + dc.b * dry), ToByte(hc.a * s + dc.a * dry));
                    const Vector3f terrainNormal =
                        (billboard || mode == kDetailGrass) && heightmap ? heightmap->GetInterpolatedNormal(u, v, &normalCache)
                                                                         : Vector3f(0, 1, 0);
                    if (billboard) {
                        float a = 0, b = 0;
                        GrassBillboardSize(prototype, s, a, b);
                        largestA = std::max(largestA, a);
                        largestB = std::max(largestB, b);
                        const Vector4f corners[4] = {{-a, 0, 0, 0}, {-a, b, 0, 0}, {a, b, 0, 0}, {a, 0, 0, 0}};
                        for (int j = 0; j < n; ++j) {
                            const size_t o = size_t(g + j);
                            positions[o] = p;
                            normals[o] = terrainNormal;
                            colours[o] = Tint(prototype.colors[size_t(j)], tint);
                            uv0[o] = prototype.uvs[size_t(j)];
                            uv1[o] = Vector2f(u, v);
                            // Corners beyond a quad's four carry no offset.
                            tangents[o] = j < 4 ? corners[j] : Vector4f(0, 0, 0, 0);
                        }
                        box.Add(p);
                    } else {
                        const float r3 = RandomFraction(random);
                        const float angle = 3.14159265358979f * r3;
                        const Quaternionf rotation(0, std::sin(angle), 0, std::cos(angle));
                        const float width = prototype.minWidth * (1.0f - s) + prototype.maxWidth * s;
                        const float height = prototype.minHeight * (1.0f - s) + prototype.maxHeight * s;
                        const Vector3f scale(width, height, width);
                        for (int j = 0; j < n; ++j) {
                            const size_t o = size_t(g + j);
                            const Vector3f& local = prototype.vertices[size_t(j)];
                            const Vector3f world =
                                RotateVectorByQuat(rotation, Vector3f(local.x * scale.x, local.y * scale.y,
                                                                      local.z * scale.z)) +
                                p;
                            positions[o] = world;
                            box.Add(world);
                            if (mode == kDetailGrass)
                                normals[o] = terrainNormal;
                            else
                                normals[o] = hasNormals ? RotateVectorByQuat(rotation, prototype.normals[size_t(j)])
                                                        : Vector3f(0, 1, 0);
                            colours[o] = Tint(prototype.colors[size_t(j)], tint);
                            uv0[o] = prototype.uvs[size_t(j)];
                            uv1[o] = Vector2f(u, v);
                        }
                    }
                    for (int j = 0; j < t; ++j) indices[size_t(h + j)] = uint16_t(prototype.triangles[size_t(j)] + g);
                    g += n;
                    h += t;
                }
            }
    }
    // A dropped instance (the budget) leaves the tail unused: trim it.
    if (g != vertexTotal) mesh->ResizeVertices(uint32_t(g), channels);
    AABB bounds = g == 0 ? AABB() : box.ToAABB();
    if (h > 0) {
        mesh->SetIndicesOfKnownRange(indices.data(), uint32_t(h), 0, kTopologyTriangles, 0, uint32_t(g), bounds);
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
