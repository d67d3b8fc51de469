#include "Runtime/Core/Objects/Behaviour.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

Behaviour::Behaviour(MemoryLabel label, ObjectCreationMode mode)
    : Orvan::Component(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this) {}

// The nodes unlink themselves: a deleted behaviour never stays listed.
Behaviour::~Behaviour() = default;

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagInternal | kMetaFlagBoolean);
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Behaviour)
ORVAN_INSTANTIATE_TRANSFER(Behaviour)

void Behaviour::Update() {}
void Behaviour::FixedUpdate() {}
void Behaviour::LateUpdate() {}
void Behaviour::AddToManager() {}
void Behaviour::RemoveFromManager() {}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == (m_Enabled != 0)) return;
    m_Enabled = enabled ? 1 : 0;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    UpdateEnabledState(gameObject && gameObject->IsActive());
}

void Behaviour::UpdateEnabledState(bool gameObjectActive) {
    const bool enabled = m_Enabled != 0;
    if (gameObjectActive) {
        if (enabled == m_IsAddedToManager) return;
        m_IsAddedToManager = enabled;
        if (enabled)
            AddToManager();
        else
            RemoveFromManager();
        return;
    }
    if (!m_IsAddedToManager) return;
    m_IsAddedToManager = false;
    RemoveFromManager();
}

void Behaviour::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    UpdateEnabledState(gameObject && gameObject->IsActive());
}

void Behaviour::Deactivate(int) {
    if (!m_IsAddedToManager) return;
    m_IsAddedToManager = false;
    RemoveFromManager();
}

void Behaviour::InitializeClass() { CreateBehaviourManagers(); }
void Behaviour::CleanupClass() { DestroyBehaviourManagers(); }

ORVAN_DEFINE_OBJECT_PRODUCE(Behaviour)
