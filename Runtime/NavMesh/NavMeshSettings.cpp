#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"

NavMeshSettings::NavMeshSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

NavMeshSettings::~NavMeshSettings() {
    if (NavMeshManager* manager = GetNavMeshManager()) manager->UnloadNavMesh();
}

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

ORVAN_DEFINE_TRANSFER(NavMeshSettings)
ORVAN_INSTANTIATE_TRANSFER(NavMeshSettings)

void NavMeshSettings::InitializeClass() { CreateNavMeshManager(); }
void NavMeshSettings::CleanupClass() { DestroyNavMeshManager(); }

void NavMeshSettings::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    if (NavMesh* asset = m_NavMesh.Get()) {
        // Again after the loader's own call, so a level always starts on a fresh mesh.
        asset->CreateNavMesh();
        if (manager) manager->LoadNavMesh(asset->GetNavMesh(), asset->GetHeightQuery());
    } else if (manager) {
        manager->UnloadNavMesh();
        manager->LoadNavMesh(nullptr, nullptr);
    }
}

dtNavMesh* NavMeshSettings::GetNavMesh() const {
    NavMesh* asset = m_NavMesh.Get();
    return asset ? asset->GetNavMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshLinkUserValue(dtPolyHandle handle, uint32_t value) {
    dtNavMesh* mesh = GetNavMesh();
    return mesh && mesh->setOffMeshLinkUserValue(handle, value) == DT_RESULT_OK;
}

dtResult NavMeshSettings::SetOffMeshLinkCostOverride(dtPolyHandle handle, float cost) {
    dtNavMesh* mesh = GetNavMesh();
    return mesh ? mesh->setOffMeshLinkCostOverride(handle, cost) : 0;
}

dtResult NavMeshSettings::SetOffMeshLinkActive(dtPolyHandle handle, bool active) {
    dtNavMesh* mesh = GetNavMesh();
    return mesh ? mesh->setOffMeshLinkActive(handle, active) : 0;
}

NavMeshSettings* GetNavMeshSettings() {
    Object* manager = GetManagerByIndex(kManagerNavMeshSettings);
    return Object::IsDerivedFrom(manager, kClassNavMeshSettings) ? static_cast<NavMeshSettings*>(manager) : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(NavMeshSettings)
