#include "Runtime/NavMesh/NavMesh.h"

#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/Library/NavMeshQuery.h"
#include "Runtime/NavMesh/NavMeshManager.h"

template <class TransferFunction>
void HeightmapData::Transfer(TransferFunction& transfer) {
    transfer.Transfer(position, "position", kMetaFlagVectorValue);
    transfer.Transfer(terrainData, "terrainData");
}

NavMesh::NavMesh(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_MeshData(kMemNavigation), m_Heightmaps(kMemNavigation) {}

NavMesh::~NavMesh() { DestroyNavMesh(); }

namespace {

// When the reader streams the next array from a resource image: reads its
// (count, offset) and answers true with the image's bytes (null when the
// image refuses the range), which the caller borrows without copying.
bool TakeResourceBlock(BinaryReadTransfer& transfer, size_t elementSize, uint8_t*& bytes, int32_t& count) {
    CachedReader& reader = transfer.GetCachedReader();
    bytes = nullptr;
    count = 0;
    if (!reader.GetPendingResourceImage()) return false;
    int32_t offset = 0;
    reader.ReadValue(count);
    reader.ReadValue(offset);
    if (count < 0 || offset < 0) count = 0;
    else bytes = reader.FetchResourceImageData(size_t(offset), size_t(count) * elementSize);
    reader.SetPendingResourceImage(nullptr);
    if (!bytes) count = 0;
    return true;
}

}  // namespace

template <class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>) {
        int32_t count = 0;
        uint8_t* bytes = nullptr;
        if (TakeResourceBlock(transfer, 1, bytes, count))
            m_MeshData.AssignExternal(bytes, size_t(count));
        else
            transfer.Transfer(m_MeshData, "m_MeshData");
        transfer.Align();
        if (TakeResourceBlock(transfer, sizeof(HeightmapData), bytes, count))
            m_Heightmaps.AssignExternal(reinterpret_cast<HeightmapData*>(bytes), size_t(count));
        else
            transfer.Transfer(m_Heightmaps, "m_Heightmaps");
    } else {
        transfer.Transfer(m_MeshData, "m_MeshData");
        transfer.Align();
        transfer.Transfer(m_Heightmaps, "m_Heightmaps");
    }
}

ORVAN_DEFINE_TRANSFER(NavMesh)
ORVAN_INSTANTIATE_TRANSFER(NavMesh)

void NavMesh::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    // The level's settings may have handed this mesh over before the loader
    // got here: the rebuilt mesh goes back to the manager, which would
    // otherwise stay unloaded for the level.
    NavMeshManager* manager = GetNavMeshManager();
    const bool handedOver = m_Mesh && manager && manager->GetNavMesh() == m_Mesh;
    CreateNavMesh();
    if (handedOver) manager->LoadNavMesh(m_Mesh, m_HeightQuery);
}

void NavMesh::SetMeshData(const uint8_t* data, size_t size) {
    m_MeshData.Clear();
    m_MeshData.ResizeUninitialized(size);
    if (size) std::memcpy(m_MeshData.data(), data, size);
}

void NavMesh::CreateNavMesh() {
    DestroyNavMesh();
    if (m_MeshData.empty()) return;
    m_Mesh = dtNavMesh::create();
    if (!m_Mesh || dtFailed(m_Mesh->loadTileSet(m_MeshData.data(), m_MeshData.size()))) {
        ErrorString("Creating NavMesh failed");
        DestroyNavMesh();
        return;
    }
    if (m_Mesh->tileCapacity() == 0) {
        DestroyNavMesh();
        return;
    }
    m_Query = dtNavMeshQuery::create(m_Mesh, kQueryNodes);
    if (!m_Query) {
        ErrorString("Creating NavMesh failed");
        DestroyNavMesh();
        return;
    }
    const dtMeshTile* tile = m_Mesh->tileAtIndex(0);
    if (!tile || !tile->header) return;
    if ((tile->header->flags & DT_TILE_HEIGHT_MESH) || !m_Heightmaps.empty()) {
        m_HeightQuery = ORVAN_NEW(HeightMeshQuery, kMemNavigation);
        m_HeightQuery->Init(&m_Heightmaps, 1.05f * tile->header->agentClimb);
        m_Query->setHeightQuery(m_HeightQuery);
    } else {
        m_Query->setHeightQuery(nullptr);
    }
}

void NavMesh::DestroyNavMesh() {
    if (m_Mesh) {
        NavMeshManager* manager = GetNavMeshManager();
        if (manager && manager->GetNavMesh() == m_Mesh) manager->UnloadNavMesh();
    }
    dtNavMesh::destroy(m_Mesh);
    dtNavMeshQuery::destroy(m_Query);
    ORVAN_DELETE(m_HeightQuery, kMemNavigation);
    m_Mesh = nullptr;
    m_Query = nullptr;
    m_HeightQuery = nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(NavMesh)
