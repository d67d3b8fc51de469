#include "Runtime/Physics/ConstantForce.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics/Rigidbody.h"

ConstantForce::ConstantForce(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
ConstantForce::~ConstantForce() = default;

template <class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Force, "m_Force", kMetaFlagVectorValue);
    transfer.Transfer(m_RelativeForce, "m_RelativeForce", kMetaFlagVectorValue);
    transfer.Transfer(m_Torque, "m_Torque", kMetaFlagVectorValue);
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque", kMetaFlagVectorValue);
}

ORVAN_DEFINE_TRANSFER(ConstantForce)
ORVAN_INSTANTIATE_TRANSFER(ConstantForce)

void ConstantForce::Reset() {
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::FixedUpdate() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    auto* body = gameObject ? static_cast<Rigidbody*>(gameObject->FindComponentDerivedFrom(kClassRigidbody)) : nullptr;
    if (!body) {
        ErrorStringObject("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    body->AddForce(m_Force, NX_FORCE);
    body->AddRelativeForce(m_RelativeForce, NX_FORCE);
    body->AddTorque(m_Torque, NX_FORCE);
    body->AddRelativeTorque(m_RelativeTorque, NX_FORCE);
}

void ConstantForce::AddToManager() { GetFixedBehaviourManager().AddBehaviour(GetFixedUpdateNode(), 0); }
void ConstantForce::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(GetFixedUpdateNode()); }

ORVAN_DEFINE_OBJECT_PRODUCE(ConstantForce)
