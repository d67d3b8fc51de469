#include "Runtime/NavMesh/OffMeshLink.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

namespace {

constexpr uint32_t kNotWalkableLayer = 1;

dtNavMesh* LevelMesh() {
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings ? settings->GetNavMesh() : nullptr;
}

float DistanceSq(const Vector3f& a, const float* b) {
    const float dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

OffMeshLink::OffMeshLink(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

OffMeshLink::~OffMeshLink() { RemoveRuntimeLink(true); }

template <class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", kMetaFlagInternal);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
}

ORVAN_DEFINE_TRANSFER(OffMeshLink)
ORVAN_INSTANTIATE_TRANSFER(OffMeshLink)

void OffMeshLink::Register() {
    if (m_ManagerIndex != -1) return;
    if (NavMeshManager* manager = GetNavMeshManager()) manager->RegisterOffMeshLink(*this, m_ManagerIndex);
}

void OffMeshLink::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions) {
        m_Dirty = true;
        Register();
        return;
    }
    RemoveRuntimeLink(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (settings && settings->SetOffMeshLinkUserValue(m_DtPolyRef, uint32_t(GetInstanceID()))) {
        settings->SetOffMeshLinkCostOverride(m_DtPolyRef, m_CostOverride);
        settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::AddToManager() {
    if (m_DtPolyRef == 0) {
        Rebuild();
    } else if (NavMeshSettings* settings = GetNavMeshSettings()) {
        settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::RemoveFromManager() {
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettings()) settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    RemoveRuntimeLink(true);
}

void OffMeshLink::RemoveRuntimeLink(bool unregister) {
    if (unregister && m_ManagerIndex != -1)
        if (NavMeshManager* manager = GetNavMeshManager()) manager->UnregisterOffMeshLink(m_ManagerIndex);
    if (m_RuntimeLink != 0) {
        if (dtNavMesh* mesh = LevelMesh()) mesh->removeRuntimeOffMeshLink(m_RuntimeLink);
        m_RuntimeLink = 0;
    }
}

void OffMeshLink::Rebuild() {
    if (!IsActive()) return;
    if (NavMeshSettings* settings = GetNavMeshSettings()) settings->SetOffMeshLinkActive(m_DtPolyRef, false);
    RemoveRuntimeLink(false);
    CreateRuntimeLink();
    m_Dirty = false;
}

void OffMeshLink::CreateRuntimeLink() {
    Register();
    if (m_RuntimeLink != 0 || !m_Activated) return;
    Transform* end = m_End.Get();
    if (!end) return;
    Transform* start = m_Start.Get();
    if (!start) return;
    dtNavMesh* mesh = LevelMesh();
    if (m_NavMeshLayer == kNotWalkableLayer || !mesh) return;
    const Vector3f a = start->GetPosition(), b = end->GetPosition();
    m_RuntimeLink = mesh->addRuntimeOffMeshLink(a.GetPtr(), b.GetPtr(), uint32_t(GetInstanceID()), m_BiDirectional,
                                               int(uint8_t(m_NavMeshLayer)));
    if (m_RuntimeLink != 0)
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkCostOverride(m_RuntimeLink, m_CostOverride);
}

bool OffMeshLink::HasMoved() const {
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    if (!start || !end) return false;
    if (m_RuntimeLink == 0) return true;
    dtNavMesh* mesh = LevelMesh();
    if (!mesh) return false;
    const dtRuntimeOffMeshLink* record = mesh->runtimeOffMeshLink(m_RuntimeLink);
    if (!record) return true;
    const float r2 = record->radius * record->radius;
    return !(DistanceSq(start->GetPosition(), record->start) < r2) || !(DistanceSq(end->GetPosition(), record->end) < r2);
}

void OffMeshLink::UpdateLink() {
    if (m_Dirty) {
        Rebuild();
        return;
    }
    if (!m_AutoUpdatePositions) return;
    m_Dirty = HasMoved();
    if (m_Dirty) Rebuild();
}

ORVAN_DEFINE_OBJECT_PRODUCE(OffMeshLink)
