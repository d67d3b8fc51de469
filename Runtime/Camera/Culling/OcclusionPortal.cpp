#include "Runtime/Camera/Culling/OcclusionPortal.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Culling/SceneSettings.h"

namespace {

// The occlusion data's binding at load: the portal learns its index and
// answers its state.
bool BindPortal(Object& object, int portalIndex) {
    auto* portal = dynamic_cast<OcclusionPortal*>(&object);
    if (!portal) return false;
    portal->SetPortalIndex(portalIndex);
    return portal->IsOpenForCulling();
}

void SetPortalState(int portalIndex, bool open) {
    if (CullingScene* scene = FindCullingScene()) scene->SetPortalOpen(portalIndex, open);
}

}  // namespace

// --- OcclusionArea

OcclusionArea::OcclusionArea(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}
OcclusionArea::~OcclusionArea() = default;

template <class TransferFunction>
void OcclusionArea::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(OcclusionArea)

void OcclusionArea::Reset() {
    Orvan::Component::Reset();
    m_Size = Vector3f(1.f, 1.f, 1.f);
    m_Center = Vector3f(0.f, 0.f, 0.f);
    m_IsViewVolume = true;
}

// --- OcclusionPortal

OcclusionPortal::OcclusionPortal(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}
OcclusionPortal::~OcclusionPortal() = default;

template <class TransferFunction>
void OcclusionPortal::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(1);
    Super::Transfer(transfer);
    transfer.Transfer(m_Open, "m_Open");
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Size, "m_Size");
}

ORVAN_DEFINE_TRANSFER(OcclusionPortal)

void OcclusionPortal::InitializeClass() { SetOcclusionPortalBindFunction(&BindPortal); }
void OcclusionPortal::CleanupClass() { SetOcclusionPortalBindFunction(nullptr); }

bool OcclusionPortal::IsOpenForCulling() const {
    const Orvan::GameObject* go = GetGameObjectPtr();
    return !go || !go->IsActive() || m_Open;
}

void OcclusionPortal::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    if (m_PortalIndex != -1) SetPortalState(m_PortalIndex, IsOpenForCulling());
}

void OcclusionPortal::Deactivate(int kind) {
    Orvan::Component::Deactivate(kind);
    if (m_PortalIndex != -1) SetPortalState(m_PortalIndex, true);
}

ORVAN_DEFINE_OBJECT_PRODUCE(OcclusionArea)
ORVAN_DEFINE_OBJECT_PRODUCE(OcclusionPortal)
