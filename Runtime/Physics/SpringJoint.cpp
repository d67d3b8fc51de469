#include "Runtime/Physics/SpringJoint.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

SpringJoint::SpringJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
SpringJoint::~SpringJoint() = default;

template <class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer) {
    Orvan::Component::Transfer(transfer);
    TransferHead(transfer, false);
    transfer.Transfer(m_Spring, "m_Spring", kMetaFlagPlainField);
    transfer.Transfer(m_Damper, "m_Damper", kMetaFlagPlainField);
    transfer.Transfer(m_MinDistance, "m_MinDistance", kMetaFlagPlainField);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", kMetaFlagPlainField);
    TransferTail(transfer);
}

ORVAN_DEFINE_TRANSFER(SpringJoint)
ORVAN_INSTANTIATE_TRANSFER(SpringJoint)

void SpringJoint::Reset() {
    Super::Reset();
    m_Spring = 2;
    m_Damper = 0.2f;
    m_MinDistance = 0;
    m_MaxDistance = 0.5f;
}

void SpringJoint::SetDistances(NxDistanceJointDesc& desc) const {
    desc.minDistance = m_MinDistance < m_MaxDistance ? m_MinDistance : m_MaxDistance;
    desc.maxDistance = m_MinDistance < m_MaxDistance ? m_MaxDistance : m_MinDistance;
}

void SpringJoint::Create() {
    NxDistanceJointDesc desc;
    ReadBackIfSimulating(desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    SetDistances(desc);
    desc.flags |= NX_DJF_MAX_DISTANCE_ENABLED | NX_DJF_MIN_DISTANCE_ENABLED | NX_DJF_SPRING_ENABLED;
    if (!FinalizeDescription(desc, 0)) return;
    LoadOrCreate(desc);
}

template <class Change>
void SpringJoint::UpdateLive(Change change) {
    if (!m_Joint) return;
    NxDistanceJointDesc desc;
    m_Joint->saveToDesc(desc);
    change(desc);
    m_Joint->loadFromDesc(desc);
}

void SpringJoint::SetSpring(float spring) {
    m_Spring = spring;
    UpdateLive([&](NxDistanceJointDesc& desc) { desc.spring.spring = m_Spring; });
}

void SpringJoint::SetDamper(float damper) {
    m_Damper = damper;
    UpdateLive([&](NxDistanceJointDesc& desc) { desc.spring.damper = m_Damper; });
}

void SpringJoint::SetMaxDistance(float distance) {
    m_MaxDistance = distance;
    UpdateLive([&](NxDistanceJointDesc& desc) { SetDistances(desc); });
}

void SpringJoint::ApplyFrames(int mask) {
    ApplyFramesOf<NxDistanceJointDesc>(mask, [](NxDistanceJointDesc&) {});
}

void SpringJoint::SetEnableCollision(bool enable) {
    SetEnableCollisionOf<NxDistanceJointDesc>(enable, [](NxDistanceJointDesc&) {});
}

ORVAN_DEFINE_OBJECT_PRODUCE(SpringJoint)
