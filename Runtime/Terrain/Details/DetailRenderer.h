#pragma once
#include <cstdint>
#include <map>
#include <new>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Terrain/Details/DetailDatabase.h"

class Camera;
class Material;
class Mesh;
class TerrainData;

// The map nodes of every detail renderer come from one shared block pool,
// made on first use.
MemoryPool& GetDetailPatchNodePool();

template <class T>
struct DetailPatchNodeAllocator {
    using value_type = T;
    DetailPatchNodeAllocator() = default;
    template <class U>
    DetailPatchNodeAllocator(const DetailPatchNodeAllocator<U>&) {}
    T* allocate(size_t n) {
        static_assert(sizeof(T) <= 64, "a patch cache node must fit a pool block");
        void* block = n == 1 ? GetDetailPatchNodePool().Allocate(sizeof(T)) : nullptr;
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) { GetDetailPatchNodePool().Deallocate(block); }
    template <class U>
    bool operator==(const DetailPatchNodeAllocator<U>&) const {
        return true;
    }
};

// The detail patches of one terrain drawn for one camera: per render mode a
// cache of patch meshes around the camera, submitted as one-frame renderers
// with one property block per mode. Main thread.
class DetailRenderer {
public:
    struct PatchEntry {
        Mesh* mesh = nullptr;
        bool visible = false;
        bool meshIsNone = false;
        bool initialised = false;
        int lastUsed = 0;
        int x = 0, z = 0;
    };
    using PatchCache =
        std::map<int, PatchEntry, std::less<int>, DetailPatchNodeAllocator<std::pair<const int, PatchEntry>>>;

    DetailRenderer(PPtr<TerrainData> terrainData, int lightmapIndex, const Vector3f& terrainPosition);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    void Render(Camera* camera, int layer, bool collectPatches, float detailDistance, float density);
    PatchEntry& GetPatchEntry(int x, int z, int mode);
    void ReloadAllDetails();
    void ReloadDirtyDetails();
    void Cleanup();

    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    const PatchCache& GetCache(int mode) const { return m_Caches[mode]; }
    int GetDrawCount() const { return m_DrawCount; }
    float GetWavingTime() const { return m_WavingTime; }

private:
    void ClearCache(PatchCache& cache);

    Material* m_Materials[kDetailRenderModeCount] = {};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize{0, 0, 0};
    uint8_t m_LightmapIndex = 0xFF;
    PatchCache m_Caches[kDetailRenderModeCount];
    Vector3f m_Position;
    int m_DrawCount = 0;
    float m_WavingTime = 0;
    float m_Density = 1;
    MaterialPropertyBlock m_Properties;
};

// The detail shaders by render mode; data contracts with the built-in shaders.
extern const char* const kDetailShaderNames[kDetailRenderModeCount];
