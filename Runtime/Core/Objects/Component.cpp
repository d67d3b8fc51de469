#include "Runtime/Core/Objects/Component.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace Orvan {

Component::Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if (!transfer.HasOption(kTransferSkipHierarchyLinks))
        transfer.Transfer(m_GameObject, "m_GameObject",
                          kMetaFlagInternal | kMetaFlagFollowReference | kMetaFlagHierarchyLink);
}

ORVAN_DEFINE_TRANSFER(Component)
ORVAN_INSTANTIATE_TRANSFER(Component)

GameObject* Component::GetGameObjectPtr() const { return m_GameObject.Get(); }
int Component::GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }

void Component::OnAfterLoad(int) { m_GameObject.Get(); }

void Component::CheckConsistency() {
    GameObject* gameObject = m_GameObject.Get();
    if (!gameObject) return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (gameObject->GetComponentAtIndex(i) == this) return;
    char text[256];
    std::snprintf(text, sizeof text, "CheckConsistency: GameObject does not reference component %s. Fixing.",
                  Object::ClassIDToString(GetClassID()));
    LogMessage(text, 0, __FILE__, __LINE__, kLogError, gameObject->GetInstanceID(), 0);
    gameObject->AddComponentInternal(this);
}

const char* Component::GetName() const {
    if (GameObject* gameObject = m_GameObject.Get()) return gameObject->GetName();
    return Object::ClassIDToString(GetClassID());
}

void Component::SetName(const char* name) {
    if (GameObject* gameObject = m_GameObject.Get()) gameObject->SetName(name);
}

uint32_t Component::CollectGameObjectFlags() { return 0; }
void Component::OnGameObjectFlagsChanged(uint32_t) {}
void Component::OnWillDestroy() {}
void Component::Deactivate(int) {}

bool Component::IsActive() const {
    GameObject* gameObject = m_GameObject.Get();
    return gameObject && gameObject->IsActive();
}

void Component::SendMessage(const MessageIdentifier& message, MessageData& data) {
    if (GameObject* gameObject = m_GameObject.Get()) gameObject->SendMessage(message, data);
}

void Component::SendMessage(const MessageIdentifier& message) {
    MessageData none;
    SendMessage(message, none);
}

ORVAN_DEFINE_OBJECT_PRODUCE(Component)

}  // namespace Orvan
