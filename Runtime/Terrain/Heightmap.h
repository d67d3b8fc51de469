#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Physics/PhysicMaterial.h"

class TerrainCollider;
class TerrainData;
class VBO;
struct HeightFieldDescription;

// The terrains beside a heightmap, for queries that cross its border: per
// side (−x, +x, −z, +z) the neighbour's heightmap (null: none, or its data
// does not resolve) and the neighbour's own neighbours.
struct HeightmapNeighbors {
    enum Side { kNegativeX = 0, kPositiveX = 1, kNegativeZ = 2, kPositiveZ = 3 };
    const class Heightmap* heightmaps[4] = {};
    const HeightmapNeighbors* neighbors[4] = {};
};

// What a patch renderer keeps of its last upload (the renderer draws from it).
struct TerrainPatchDrawRecord {
    AABB bounds;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int topology = 0;
};

// The height part of a terrain data object: a square grid of 16-bit samples
// (x major), a world scale, the level-of-detail data of its patches and the
// physics height field built from the samples. Main thread only.
class Heightmap {
public:
    static constexpr int kPatchSide = 17;  // samples per patch side
    static constexpr int kPatchVertexCount = kPatchSide * kPatchSide;
    static constexpr int kMaxLevels = 7;

    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Heightmap"; }

    // --- Queries. Outside the grid indices clamp; an empty or rejected grid
    // answers height 0 and normal (0, 1, 0).
    float GetHeight(int x, int z) const;
    float GetHeightAcrossNeighbors(int x, int z, const HeightmapNeighbors* neighbors) const;
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    // The sample normals of a square of side samples from (x, z), each
    // computed once: many queries over a small area then cost little.
    class SampleNormalCache {
    public:
        SampleNormalCache(int x, int z, int side)
            : m_X(x), m_Z(z), m_Side(side), m_Normals(size_t(side) * size_t(side)), m_Known(m_Normals.size(), 0) {}
        Vector3f Get(const Heightmap& heightmap, int x, int z);

    private:
        int m_X, m_Z, m_Side;
        std::vector<Vector3f> m_Normals;
        std::vector<uint8_t> m_Known;
    };
    // The same normal, its samples taken through the cache.
    Vector3f GetInterpolatedNormal(float u, float v, SampleNormalCache* cache) const;
    Vector3f CalculateSampleNormal(int x, int z) const;
    Vector3f CalculateSampleNormalAcrossNeighbors(int x, int z, const HeightmapNeighbors* neighbors) const;
    Vector3f GetSize() const;
    int GetPatchIndex(int x, int z, int level) const;
    float GetMaximumHeightError(int x, int z, int level) const;
    AABB GetPatchBounds(int x, int z, int level) const;

    // --- Level-of-detail data.
    float ComputeMaximumHeightError(int x, int z, int level) const;
    void ComputePatchMinMax(int x, int z, int level);
    void RecomputeInvalidPatches(std::vector<int>& recomputed);
    // Every patch's error and bounds from the samples (the data builder's).
    void RecomputeAllPatches();
    int GetPatchCount() const;  // all levels

    // --- Patch geometry. Each destination advances by its own stride (bytes).
    void FillPatchVertices(Vector3f* positions, int positionStride, Vector3f* normals, int normalStride,
                           Vector2f* uvs, int uvStride, int x, int z, int level,
                           const HeightmapNeighbors* neighbors) const;
    void UpdatePatchMesh(VBO& vbo, TerrainPatchDrawRecord& record, int x, int z, int level,
                         const HeightmapNeighbors* neighbors) const;
    void UpdatePatchIndices(VBO& vbo, TerrainPatchDrawRecord& record, const uint16_t* strip, uint32_t count) const;

    // --- Physics.
    void* GetNxHeightField();
    int GetDefaultPhysicMaterialIndex() const;
    void CreateOrUpdateNxHeightField();
    void LoadNxHeightFieldSamples();
    void ReleaseNxHeightField();
    void RefreshPhysics();
    // Fills the description; `samples` receives the packed samples it points at.
    void BuildNxHeightFieldDesc(HeightFieldDescription& description, std::vector<uint32_t>& samples) const;
    List<TerrainCollider>& GetTerrainColliders() { return m_TerrainColliders; }

    // Checks the loaded data against the patch layout; data that breaks it
    // is reported once (naming the owner) and then acts as an empty grid.
    bool ValidateAfterLoad();
    bool IsUsable() const { return m_Usable; }
    TerrainData* GetOwner() const { return m_Owner; }

    // --- Data (the builder and tests fill it; loading reads it).
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale{1, 1, 1};
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;

    // Makes the arrays sized for the current width and levels usable
    // without a load (tests, the builder).
    void MarkUsable() { m_Usable = ValidateLayout(); }

private:
    bool ValidateLayout() const;
    int16_t Sample(int x, int z) const;  // clamped, 0 when unusable
    void PatchGrid(int x, int z, int level, float grid[kPatchSide][kPatchSide]) const;

    TerrainData* m_Owner;
    List<TerrainCollider> m_TerrainColliders;
    void* m_NxHeightField = nullptr;
    bool m_Usable = false;
};

// Patches at all levels of a heightmap with `levels` coarser levels.
int HeightmapPatchCount(int levels);

template <class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Heights, "m_Heights");
    transfer.Align();
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial", kMetaFlagInternal);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale");
    // Colliders awake before their terrain data and build on it at once: the
    // layout is checked as soon as it is read (reported at the after-load).
    if constexpr (TransferFunction::IsReading()) m_Usable = ValidateLayout();
}
