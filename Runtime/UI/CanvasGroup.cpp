#include "Runtime/UI/CanvasGroup.h"

#include <algorithm>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"

namespace UI {

namespace {

constexpr int kMetaFlagGroupField = 2048;

void OnGroupParentChanged(Object* receiver, int, MessageData&) {
    static_cast<CanvasGroup*>(receiver)->NotifyGroupChanged();
}

}  // namespace

CanvasGroup::CanvasGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

CanvasGroup::~CanvasGroup() = default;

template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", kMetaFlagGroupField);
    transfer.Transfer(m_Interactable, "m_Interactable", kMetaFlagGroupField);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", kMetaFlagGroupField);
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", kMetaFlagGroupField);
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(CanvasGroup)

void CanvasGroup::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if ((mode & 0x5) != 0x5) NotifyGroupChanged();
}

void CanvasGroup::CheckConsistency() {
    Super::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.f, 1.f);
}

void CanvasGroup::AddToManager() { NotifyGroupChanged(); }

void CanvasGroup::RemoveFromManager() { NotifyGroupChanged(); }

void CanvasGroup::NotifyGroupChanged() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) return;
    MessageData data;
    gameObject->GetTransform().BroadcastMessage(kOnCanvasGroupChanged, data);
}

void CanvasGroup::InitializeClass() {
    RegisterMessageHandler(kClassCanvasGroup, kOnTransformParentChanged, &OnGroupParentChanged, 0);
}

void CanvasGroup::CleanupClass() {}

float GetGroupAlpha(Transform* start, Transform* stop, float baseAlpha) {
    float alpha = 1.f;
    for (Transform* t = start; t && t != stop; t = t->GetParent()) {
        Orvan::GameObject* gameObject = t->GetGameObjectPtr();
        if (!gameObject) continue;
        auto* group = static_cast<CanvasGroup*>(gameObject->FindComponentOfExactClass(kClassCanvasGroup));
        if (!group || !group->GetEnabled()) continue;
        alpha *= group->GetAlpha();
        if (group->GetIgnoreParentGroups()) return alpha;
    }
    return alpha * baseAlpha;
}

ORVAN_DEFINE_OBJECT_PRODUCE(CanvasGroup)

}  // namespace UI
