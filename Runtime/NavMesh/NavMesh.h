#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"

class dtNavMesh;
class dtNavMeshQuery;
class HeightMeshQuery;

// A terrain whose surface the height queries consult: where its origin lies
// and its terrain data (kept as an instance ID).
struct HeightmapData {
    Vector3f position{0, 0, 0};
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    static constexpr size_t kMinSerializedByteSize = 20;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(HeightmapData) == 16, "heightmap records are read from resource images as they lie");

// The baked navigation mesh of a level: the tile-set blob and the terrains of
// its height queries, and the runtime mesh, query and height query built
// from them at load.
class NavMesh : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(NavMesh, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr int kQueryNodes = 2048;

    NavMesh(MemoryLabel label, ObjectCreationMode mode);
    ~NavMesh() override;

    void OnAfterLoad(int mode) override;

    // Rebuilds the runtime mesh, query and height query from the fields;
    // "Creating NavMesh failed" when the blob does not load.
    void CreateNavMesh();
    // Unloads the manager first when its crowd runs on this mesh.
    void DestroyNavMesh();

    dtNavMesh* GetNavMesh() const { return m_Mesh; }
    dtNavMeshQuery* GetQuery() const { return m_Query; }
    HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }
    const uint8_t* GetMeshData() const { return m_MeshData.data(); }
    size_t GetMeshDataSize() const { return m_MeshData.size(); }

    // Tools and tests fill the fields; the mesh is built at the next CreateNavMesh.
    void SetMeshData(const uint8_t* data, size_t size);
    DynamicArray<uint8_t>& GetMeshDataArray() { return m_MeshData; }
    DynamicArray<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }
    const DynamicArray<HeightmapData>& GetHeightmaps() const { return m_Heightmaps; }

private:
    DynamicArray<uint8_t> m_MeshData;
    DynamicArray<HeightmapData> m_Heightmaps;
    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};
