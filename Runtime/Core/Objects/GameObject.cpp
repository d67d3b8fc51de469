#include "Runtime/Core/Objects/GameObject.h"

#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ComponentRulesInterface.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Objects/SharedStringTransfer.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Transform/Transform.h"

namespace Orvan {

namespace {

ActiveGameObjectLists* s_ActiveLists = nullptr;

constexpr int kHierarchyLinkFlags = kMetaFlagInternal | kMetaFlagFollowReference | kMetaFlagHierarchyLink;

}  // namespace

ActiveGameObjectLists* GetActiveGameObjectLists() { return s_ActiveLists; }

void GameObject::InitializeClass() {
    if (!s_ActiveLists) s_ActiveLists = ORVAN_NEW(ActiveGameObjectLists, kMemBaseObject);
}

void GameObject::CleanupClass() {
    if (s_ActiveLists) {
        s_ActiveLists->tagged.Clear();
        s_ActiveLists->untagged.Clear();
        ORVAN_DELETE(s_ActiveLists, kMemBaseObject);
        s_ActiveLists = nullptr;
    }
    DestroyMessageHandlerRegistry();
}

GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_ActiveListNode(this) {}

GameObject::~GameObject() {
    m_ActiveListNode.RemoveFromList();
    m_Name.Release();
}

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!transfer.HasOption(kTransferSkipHierarchyLinks))
        transfer.Transfer(m_Component, "m_Component", kHierarchyLinkFlags);
    if (transfer.IsReading()) ComponentsChanged();
    transfer.Transfer(m_Layer, "m_Layer");
    TransferSharedString(transfer, m_Name, "m_Name", GetMemoryLabel());
    if (transfer.IsReading() && Thread::IsMainThreadOrNoneRecorded()) NoteRename();
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
}

ORVAN_DEFINE_TRANSFER(GameObject)
ORVAN_INSTANTIATE_TRANSFER(GameObject)

// --- Components ---

int GameObject::GetComponentIndex(const Component* component) const {
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].component.Get() == component) return int(i);
    return -1;
}

Transform* GameObject::QueryTransform() const {
    for (const ComponentPair& entry : m_Component)
        if (entry.classID == kClassTransform || entry.classID == kClassRectTransform)
            return static_cast<Transform*>(entry.component.Get());
    return nullptr;
}

Component* GameObject::FindComponentOfExactClass(int classID) const {
    for (const ComponentPair& entry : m_Component)
        if (entry.classID == classID) return entry.component.Get();
    return nullptr;
}

Component* GameObject::FindComponentDerivedFrom(int classID) const {
    for (const ComponentPair& entry : m_Component)
        if (Object::IsDerivedFromClassID(entry.classID, classID)) return entry.component.Get();
    return nullptr;
}

int GameObject::CountComponentsDerivedFrom(int classID) const {
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        if (Object::IsDerivedFromClassID(entry.classID, classID)) ++count;
    return count;
}

Component* GameObject::FindConflictingComponent(int classID) const {
    ComponentRules* rules = GetComponentRules();
    if (!rules) return nullptr;
    std::vector<int> conflicts;
    rules->GetConflictingClasses(classID, conflicts);
    for (const ComponentPair& entry : m_Component)
        for (int conflict : conflicts)
            if (Object::IsDerivedFromClassID(entry.classID, conflict)) return entry.component.Get();
    return nullptr;
}

void GameObject::AddComponentInternal(Component* component) {
    if (!component) return;
    m_Component.push_back(ComponentPair{component->GetClassID(), component});
    ComponentsChanged();
    component->SetHideFlags(GetHideFlags());
    component->SetGameObjectInternal(this);
    component->OnAfterLoad(IsActive() ? kAfterLoadActivation : kAfterLoadDefault);
    MessageData data = MessageData::ObjectParameter(component, kClassComponent);
    SendMessage(kOnDidAddComponent, data);
    UpdateFlagsAndNotify();
}

void GameObject::LinkComponent(Component* component) {
    if (!component) return;
    m_Component.push_back(ComponentPair{component->GetClassID(), component});
    ComponentsChanged();
    component->SetGameObjectInternal(this);
}

void GameObject::RemoveComponentAtIndex(int index) {
    if (index < 0 || size_t(index) >= m_Component.size()) return;
    Component* component = m_Component[size_t(index)].component.Get();
    m_Component.erase(m_Component.begin() + index);
    ComponentsChanged();
    if (component) component->SetGameObjectInternal(nullptr);
    UpdateFlagsAndNotify();
}

// --- Activity ---

bool GameObject::IsActive() const {
    if (m_ActiveCache != 255) return m_ActiveCache != 0;
    // An object of a loaded asset file is never active.
    m_ActiveCache = (m_IsActive && !IsPersistent()) ? 1 : 0;
    if (m_ActiveCache) {
        if (Transform* transform = QueryTransform()) {
            if (Transform* parent = transform->GetParent()) {
                GameObject* parentObject = parent->GetGameObjectPtr();
                m_ActiveCache = parentObject && parentObject->IsActive() ? 1 : 0;
            }
        }
    }
    return m_ActiveCache != 0;
}

void GameObject::SetActiveState(bool active) {
    if (active)
        Activate();
    else
        Deactivate(kDeactivateNormal);
}

void GameObject::Activate() {
    if (IsActive()) return;
    m_IsActive = true;
    UpdateActivation(kDeactivateNormal);
}

void GameObject::Deactivate(int kind) {
    if (!IsActive()) {
        m_IsActive = false;
        return;
    }
    m_IsActive = false;
    UpdateActivation(kind);
}

void GameObject::UpdateActivation(int kind) {
    AfterLoadQueue queue(kMemTempAlloc);
    ActivateAwakeRecursively(kind, queue);
    queue.Run(kAfterLoadActivation);
}

void GameObject::ActivateAwakeRecursively(int kind, AfterLoadQueue& queue) {
    if (m_IsActivating) {
        LogMessage("GameObject is already being activated or deactivated.", 0, __FILE__, __LINE__, kLogError,
                   GetInstanceID(), 0);
        return;
    }
    m_IsActivating = true;

    bool changed;
    bool active;
    if (m_ActiveCache == 255) {
        active = IsActive();
        changed = true;
    } else {
        const bool wasActive = m_ActiveCache != 0;
        m_ActiveCache = 255;
        active = IsActive();
        changed = active != wasActive;
    }

    // Children first; their count is read again after each one, since a
    // component may add or remove children meanwhile.
    if (Transform* transform = QueryTransform()) {
        for (int i = 0; i < transform->GetChildrenCount(); ++i) {
            Transform* child = transform->GetChild(i);
            if (!child) continue;
            if (GameObject* childObject = child->GetGameObjectPtr()) childObject->ActivateAwakeRecursively(kind, queue);
        }
    }

    if (changed) {
        for (size_t i = 0; i < m_Component.size(); ++i) {
            Component* component = m_Component[i].component.Get();
            if (!component) continue;
            if (active) {
                component->SetGameObjectInternal(this);
                queue.Add(component);
            } else {
                component->Deactivate(kind);
            }
        }
        if (active)
            UpdateActiveListNode();
        else
            m_ActiveListNode.RemoveFromList();
    }
    m_IsActivating = false;
}

void GameObject::TransformParentHasChanged() {
    if (m_ActiveCache == 255) return;
    UpdateActivation(kDeactivateNormal);
}

// --- Name, layer, tag, hide flags ---

const char* GameObject::GetName() const { return m_Name.c_str(); }

void GameObject::SetName(const char* name) {
    m_Name.Assign(name ? name : "", GetMemoryLabel());
    NoteRename();
}

void GameObject::NoteRename() {
    const uint64_t version = s_NameVersion + 1;
    s_Renames[version % kRenamesKept] = GetInstanceID();
    s_NameVersion = version;
}

void GameObject::SetLayer(int layer) {
    if (unsigned(layer) >= 32u) {
        LogMessage("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0,
                   __FILE__, __LINE__, kLogError, 0, 0);
        return;
    }
    m_Layer = uint32_t(layer);
    SendMessage(kOnLayersChanged);
}

void GameObject::SetTag(uint16_t tag) {
    m_Tag = tag;
    if (m_ActiveListNode.IsInList()) UpdateActiveListNode();
}

void GameObject::SetHideFlags(int flags) {
    Object::SetHideFlags(flags);
    for (const ComponentPair& entry : m_Component)
        if (Component* component = entry.component.Get()) component->SetHideFlags(flags);
}

// --- Flags word and destruction ---

void GameObject::RecomputeFlags() {
    uint32_t flags = 0;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get()) flags |= component->CollectGameObjectFlags();
    m_SupportedFlags = flags;
}

void GameObject::UpdateFlagsAndNotify() {
    const uint32_t previous = m_SupportedFlags;
    m_SupportedFlags = 0;
    if (m_IsBeingDestroyed) return;
    RecomputeFlags();
    if (m_SupportedFlags == previous) return;
    const uint32_t flags = m_SupportedFlags;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get()) component->OnGameObjectFlagsChanged(flags);
}

void GameObject::MarkBeingDestroyed() {
    m_IsBeingDestroyed = true;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get()) component->OnWillDestroy();
}

// --- Messages ---

void GameObject::SendMessage(const MessageIdentifier& message, MessageData& data) {
    MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    const int index = message.messageIndex;
    if (!registry || index < 0) return;
    if (index == kOnTransformChanged.messageIndex && m_Component.size() <= 64) {
        SendTransformChangedMessage(*registry, index, data);
        return;
    }
    SendMessageFrom(0, *registry, index, data);
}

void GameObject::SendMessageFrom(size_t first, MessageHandlerRegistry& registry, int index, MessageData& data) {
    // By index: handlers may add or remove components while the send runs.
    for (size_t i = first; i < m_Component.size(); ++i) {
        const int classID = m_Component[i].classID;
        if (!registry.CanHandleMessage(classID, index)) continue;
        if (Component* component = m_Component[i].component.Get())
            registry.HandleMessage(classID, component, index, data);
    }
}

void GameObject::SendTransformChangedMessage(MessageHandlerRegistry& registry, int index, MessageData& data) {
    const uint64_t stamp = registry.GetHandlerVersion();
    if (m_TransformReceiversStamp != stamp) {
        uint64_t receivers = 0;
        for (size_t i = 0; i < m_Component.size(); ++i)
            if (registry.CanHandleMessage(m_Component[i].classID, index)) receivers |= uint64_t(1) << i;
        m_TransformReceivers = receivers;
        m_TransformReceiversStamp = stamp;
    }
    // The entries the list-order walk would deliver to, in its order; a
    // handler that changes the list hands the rest of the send back to that
    // walk, from the entry after its own, as if it had run all along.
    const uint32_t version = m_ComponentsVersion;
    for (uint64_t left = m_TransformReceivers; left != 0; left &= left - 1) {
        const size_t i = size_t(__builtin_ctzll(left));
        const int classID = m_Component[i].classID;
        if (Component* component = m_Component[i].component.Get())
            registry.HandleMessage(classID, component, index, data);
        if (m_ComponentsVersion != version) {
            SendMessageFrom(i + 1, registry, index, data);
            return;
        }
    }
}

void GameObject::SendMessage(const MessageIdentifier& message) {
    MessageData none;
    SendMessage(message, none);
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message) const {
    MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    const int index = message.messageIndex;
    if (!registry || index < 0) return false;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        const int classID = m_Component[i].classID;
        if (!registry->CanHandleMessage(classID, index)) continue;
        Component* component = m_Component[i].component.Get();
        if (component && registry->WillHandle(component, classID, index)) return true;
    }
    return false;
}

// --- Object hooks ---

void GameObject::OnAfterLoad(int) {
    UpdateFlagsAndNotify();
    UpdateActiveListNode();
}

void GameObject::Reset() {
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::UpdateActiveListNode() {
    m_ActiveListNode.RemoveFromList();
    if (!s_ActiveLists || !IsActive()) return;
    (m_Tag != 0 ? s_ActiveLists->tagged : s_ActiveLists->untagged).PushBack(m_ActiveListNode);
}

// --- Script API helpers ---

GameObject* CreateGameObjectFromScript(const char* name) {
    ComponentRules* rules = GetComponentRules();
    if (!rules) return nullptr;
    static const char* const kTransformOnly[] = {"Transform"};
    return rules->CreateGameObject(name ? name : "New Game Object", kTransformOnly, 1);
}

namespace {

void* WrapAddedComponent(GameObject& gameObject, Component* component, const EngineString& error) {
    if (component) return GetScriptingHooks().GetOrCreateWrapper(component);
    // The game object may have gone while the component was added.
    const int id = gameObject.GetInstanceID();
    LogMessage(error.c_str(), 0, __FILE__, __LINE__, kLogLog, Object::FindLoadedObject(id) ? id : 0, 0);
    return nullptr;
}

}  // namespace

void* AddComponentByNameFromScript(GameObject& gameObject, const char* className) {
    ComponentRules* rules = GetComponentRules();
    if (!rules) return nullptr;
    EngineString error;
    Component* component = rules->AddComponentByName(gameObject, className, error);
    return WrapAddedComponent(gameObject, component, error);
}

void* AddComponentByTypeFromScript(GameObject& gameObject, void* scriptType) {
    ComponentRules* rules = GetComponentRules();
    int classID = 0;
    void* scriptClass = nullptr;
    if (!rules || !GetScriptingHooks().ResolveComponentType(scriptType, classID, scriptClass)) return nullptr;
    EngineString error;
    Component* component = rules->AddComponent(gameObject, classID, scriptClass, error);
    return WrapAddedComponent(gameObject, component, error);
}

ORVAN_DEFINE_OBJECT_PRODUCE(GameObject)

}  // namespace Orvan
