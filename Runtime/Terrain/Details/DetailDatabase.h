#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/Trees/TreeDatabase.h"

class Mesh;
class TerrainData;

// How a detail layer is drawn; it picks the shader, the mesh layout and the
// placement rules.
enum DetailRenderMode : int {
    kDetailGrassBillboard = 0,
    kDetailVertexLit = 1,
    kDetailGrass = 2,
    kDetailRenderModeCount = 3,
};

// A byte array followed by padding to 4 bytes: the padding mark sits on the
// array node inside the field, as stored files have it.
struct DetailByteArray {
    std::vector<uint8_t> bytes;
    static const char* GetTypeString() { return "vector"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.TransferArray(bytes, 0);
        transfer.Align();
    }
};

struct DetailPatch {
    AABB bounds;
    DetailByteArray layerIndices;
    DetailByteArray numberOfObjects;
    bool dirty = false;  // runtime: its cached meshes must be rebuilt

    static const char* GetTypeString() { return "DetailPatch"; }
    static constexpr size_t kMinSerializedByteSize = 32;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(bounds, "bounds");
        transfer.Transfer(layerIndices, "layerIndices");
        transfer.Transfer(numberOfObjects, "numberOfObjects");
    }
};

struct DetailPrototype {
    PPtr<Orvan::GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1;
    float maxWidth = 2;
    float minHeight = 1;
    float maxHeight = 2;
    float noiseSpread = 10;
    float bendFactor = 1;
    ColorRGBAf healthyColor{67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1};
    ColorRGBAf dryColor{205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1};
    float lightmapFactor = 1;
    int renderMode = 2;
    int usePrototypeMesh = 0;

    // Template geometry, rebuilt from the prototype and never stored.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;

    static const char* GetTypeString() { return "DetailPrototype"; }
    static constexpr size_t kMinSerializedByteSize = 84;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

// The half width and height of a grass billboard of the given health (0 dry,
// 1 healthy).
void GrassBillboardSize(const DetailPrototype& prototype, float health, float& halfWidth, float& height);

// Grass and detail-mesh patches with their prototypes; it also carries the
// tree database's two arrays in the stream. Instances are never stored: a
// patch's mesh is generated from its per-cell counts with a placement seeded
// per cell, so it depends only on the data. Main thread, except
// PreparePreloadAtlas on the loading thread.
class DetailDatabase {
public:
    // One patch mesh never holds more vertices (16-bit indices).
    static constexpr int kMaxPatchVertices = 50000;
    static constexpr int kMaxAtlasSize = 2048;

    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_Trees(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    static const char* GetTypeString() { return "DetailDatabase"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Patches, "m_Patches");
        transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
        transfer.Transfer(m_PatchCount, "m_PatchCount");
        transfer.Transfer(m_PatchSamples, "m_PatchSamples");
        transfer.Transfer(m_RandomRotations, "m_RandomRotations");
        transfer.Transfer(WavingGrassTint, "WavingGrassTint");
        transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
        transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
        transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
        transfer.Transfer(m_Trees->m_TreeInstances, "m_TreeInstances");
        transfer.Transfer(m_Trees->m_TreePrototypes, "m_TreePrototypes");
        transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
    }

    // Template geometry and the atlas are rebuilt before the next use; the
    // patches are checked again.
    void SetDirty() {
        m_IsPrototypesDirty = true;
        m_PatchesChecked = false;
    }
    bool IsDirty() const { return m_IsPrototypesDirty; }

    // Patches come from files: a patch whose layout does not match the patch
    // grid, its cell count or the prototypes counts as empty (logged once).
    void ValidatePatches();
    bool IsPatchEmpty(int x, int z);
    bool IsPatchDirty(int x, int z) const;
    void SetPatchDirty(int x, int z, bool dirty);

    void PreparePreloadAtlas();
    void UpdateDetailPrototypesIfDirty() {
        if (m_IsPrototypesDirty) BuildTextureAtlas();
    }
    void BuildTextureAtlas();
    // One texture (or null) per prototype.
    void RefreshPrototypes(std::vector<Texture2D*>& textures);

    void CountPatchGeometry(const DetailPatch& patch, int mode, float density, int& vertexCount, int& indexCount) const;
    // A new mesh (hide flags 13) or null when the patch has nothing of the mode.
    Mesh* CreatePatchMesh(int x, int z, int mode, const Vector3f& terrainSize, float density);

    // Null once the engine destroyed it (at shutdown).
    Texture2D* GetTextureAtlas() const {
        return m_AtlasID == 0 ? m_TextureAtlas : PPtr<Texture2D>(m_AtlasID).Get();
    }
    const std::vector<Rectf>& GetAtlasRects() const { return m_AtlasRects; }
    TerrainData* GetOwner() const { return m_Owner; }

    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;

private:
    const DetailPatch* UsablePatch(int x, int z);
    void DestroyAtlas();

    TerrainData* m_Owner;
    TreeDatabase* m_Trees;
    bool m_IsPrototypesDirty = true;
    bool m_PatchesChecked = false;
    size_t m_CheckedPrototypeCount = 0;
    std::vector<uint8_t> m_PatchUsable;
    Texture2D* m_TextureAtlas = nullptr;
    int m_AtlasID = 0;
    std::vector<Rectf> m_AtlasRects;
    std::vector<uint16_t> m_IndexScratch;  // a patch mesh's indices as they are made
};
