#include "Runtime/Physics/InteractiveCloth.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace Orvan {

template <class TransferFunction>
void ClothAttachment::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Collider, "m_Collider");
    transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction", kMetaFlagBoolean);
    transfer.Transfer(m_Tearable, "m_Tearable", kMetaFlagBoolean);
}

namespace {

void Error(const char* message, int id) { LogMessage(message, 0, __FILE__, __LINE__, kLogError, id, 0); }

float CheckUnit(float value, int id) {
    if (value < 0) return Error("value must be greater than or equal to 0", id), 0.0f;
    if (value > 1) return Error("value must be smaller than or equal to 1", id), 1.0f;
    return value;
}
float CheckAtLeast0(float value, int id) {
    if (value < 0) return Error("value must be greater than or equal to 0", id), 0.0f;
    return value;
}

}  // namespace

InteractiveCloth::InteractiveCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}
InteractiveCloth::~InteractiveCloth() { Cloth::Cleanup(); }

template <class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

ORVAN_DEFINE_TRANSFER(InteractiveCloth)
ORVAN_INSTANTIATE_TRANSFER(InteractiveCloth)

void InteractiveCloth::Reset() {
    Super::Reset();
    m_Friction = 0.5f, m_Density = 1, m_Pressure = 0, m_CollisionResponse = 0;
    m_AttachmentTearFactor = 0.5f, m_AttachmentResponse = 0.2f, m_TearFactor = 0;
}

void InteractiveCloth::Create() {
    Cleanup();
    m_CreatedMeshID = m_Mesh.GetInstanceID();
    if (!static_cast<Mesh*>(m_Mesh)) return;
    m_Torn = false;
    if (!SetupMeshData(true, false, m_TearFactor > 0 ? 2 : 1)) return;
    NxScene* scene = GetPhysicsScene();
    if (!scene) return;
    NxClothDesc desc;  // the kit description's defaults are the cloth's
    SetupClothDesc(desc, true);
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    if (m_TearFactor > 0) desc.tearFactor = m_TearFactor + 1;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0) desc.flags |= NX_CLF_PRESSURE;
    if (m_CollisionResponse > 0) desc.flags |= NX_CLF_COLLISION_TWOWAY;
    if (m_TearFactor > 0) desc.flags |= NX_CLF_TEARABLE;
    m_Cloth = desc.clothMesh ? NxKitCreateCloth(*scene, desc) : nullptr;
    if (!m_Cloth) {
        if (desc.clothMesh && GetPhysicsSDK()) NxKitReleaseClothMesh(*GetPhysicsSDK(), *desc.clothMesh);
        return;
    }
    m_ClothScene = scene;
    for (const ClothAttachment& attachment : m_AttachedColliders) AttachNow(attachment);
    if (m_PauseCount != 0) PauseSimulation();
}

void InteractiveCloth::AttachNow(const ClothAttachment& attachment) {
    Collider* collider = attachment.m_Collider;
    if (!collider || !m_Cloth) return;
    NxShape* shape = collider->CreateShapeIfNeeded();
    if (!shape) return;
    uint32_t flags = 0;
    if (attachment.m_TwoWayInteraction) flags |= NX_CLOTH_ATTACHMENT_TWOWAY;
    if (attachment.m_Tearable) flags |= NX_CLOTH_ATTACHMENT_TEARABLE;
    m_Cloth->attachToShape(shape, flags);
    m_WakeNeeded = true;
}

void InteractiveCloth::AttachToCollider(Collider* collider, bool twoWay, bool tearable) {
    ClothAttachment attachment;
    attachment.m_Collider = collider;
    attachment.m_TwoWayInteraction = twoWay;
    attachment.m_Tearable = tearable;
    m_AttachedColliders.push_back(attachment);
}

void InteractiveCloth::ApplyTornRule() {
    if (!m_Cloth || m_NumVerticesFromKit <= m_NumVertices) return;
    m_Torn = true;
    SetKitFlag(NX_CLF_PRESSURE, false);
}

void InteractiveCloth::SyncMeshData() {
    ApplyTornRule();
    Cloth::SyncMeshData();
}

void InteractiveCloth::FixedUpdate() {
    Cloth::FixedUpdate();
    ApplyTornRule();
}

void InteractiveCloth::PauseSimulation() {
    Cloth::PauseSimulation();
    if (m_Cloth) m_Cloth->setFlags(m_Cloth->getFlags() | NX_CLF_STATIC | NX_CLF_DISABLE_COLLISION);
}

void InteractiveCloth::ResumeSimulation() {
    Cloth::ResumeSimulation();
    if (m_Cloth) m_Cloth->setFlags(m_Cloth->getFlags() & ~(NX_CLF_STATIC | NX_CLF_DISABLE_COLLISION));
}

void InteractiveCloth::OnAfterLoad(int mode) {
    if (m_Cloth) {
        if (m_Mesh.GetInstanceID() != m_CreatedMeshID) Create();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Cloth::OnAfterLoad(mode);
}

#define ORVAN_CLOTH_STORE(field, value) \
    if ((value) != (field)) {           \
        m_WakeNeeded = true;            \
        field = (value);                \
    }

void InteractiveCloth::SetFriction(float value) {
    value = CheckUnit(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_Friction, value)
    if (m_Cloth) m_Cloth->setFriction(value);
}

void InteractiveCloth::SetDensity(float value) {
    if (!(value > 0)) Error("value must be greater than 0", GetInstanceID()), value = 0;
    ORVAN_CLOTH_STORE(m_Density, value)
    // The kit takes the density only when it creates the cloth.
    if (m_Cloth && m_Cloth->getDensity() != m_Density) Create();
}

void InteractiveCloth::SetPressure(float value) {
    value = CheckAtLeast0(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_Pressure, value)
    if (!m_Cloth) return;
    if (value > 0 && !m_Torn) {
        m_Cloth->setPressure(value);
        SetKitFlag(NX_CLF_PRESSURE, true);
    } else {
        SetKitFlag(NX_CLF_PRESSURE, false);
    }
}

void InteractiveCloth::SetCollisionResponse(float value) {
    value = CheckAtLeast0(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_CollisionResponse, value)
    if (!m_Cloth) return;
    if (value > 0) m_Cloth->setCollisionResponseCoefficient(value);
    SetKitFlag(NX_CLF_COLLISION_TWOWAY, value > 0);
}

void InteractiveCloth::SetTearFactor(float value) {
    value = CheckAtLeast0(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_TearFactor, value)
    if (!m_Cloth) return;
    if ((value > 0) != ((m_Cloth->getFlags() & NX_CLF_TEARABLE) != 0))
        Create();
    else if (value > 0)
        m_Cloth->setTearFactor(value + 1);
}

void InteractiveCloth::SetAttachmentTearFactor(float value) {
    value = CheckAtLeast0(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_AttachmentTearFactor, value)
    if (m_Cloth && value > 0) m_Cloth->setAttachmentTearFactor(value + 1);
}

void InteractiveCloth::SetAttachmentResponse(float value) {
    value = CheckUnit(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_AttachmentResponse, value)
    if (m_Cloth) m_Cloth->setAttachmentResponseCoefficient(value);
}

}  // namespace Orvan

ORVAN_DEFINE_OBJECT_PRODUCE(Orvan::InteractiveCloth)
