#include "Runtime/Core/Objects/ScriptBehaviour.h"

#include <atomic>

#include "Runtime/Core/Misc/AnimationBindingRegistry.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

std::atomic<ScriptBehaviourDriver*> s_Driver{nullptr};
ScriptFieldTransfers s_FieldTransfers;

// The generic handler of every script component: reaches the scripts'
// methods of the messages' names.
void HandleScriptMessage(Object* receiver, int messageIndex, MessageData& data) {
    auto& behaviour = *static_cast<ScriptBehaviour*>(receiver);
    MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    if (!registry) return;
    const MessageIdentifier& message = registry->GetMessageIdentifierAt(messageIndex);
    if (message.HasOption(MessageIdentifier::kNotSentToDisabledScripts) && !behaviour.GetEnabled()) return;
    ScriptingHooks& hooks = GetScriptingHooks();
    if (hooks.HasScriptInstance(behaviour)) hooks.HandleMessage(behaviour, messageIndex, data);
}

bool CanHandleScriptMessage(Object* receiver, int messageIndex, MessageData& data) {
    auto& behaviour = *static_cast<ScriptBehaviour*>(receiver);
    ScriptingHooks& hooks = GetScriptingHooks();
    return hooks.HasScriptInstance(behaviour) && hooks.CanHandleMessage(behaviour, messageIndex, data);
}

}  // namespace

void SetScriptBehaviourDriver(ScriptBehaviourDriver* driver) { s_Driver.store(driver); }
ScriptBehaviourDriver* GetScriptBehaviourDriver() { return s_Driver.load(); }
void SetScriptFieldTransfers(const ScriptFieldTransfers& transfers) { s_FieldTransfers = transfers; }
const ScriptFieldTransfers& GetScriptFieldTransfers() { return s_FieldTransfers; }

ScriptBehaviour::ScriptBehaviour(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_GUINode(this), m_RenderObjectNode(this) {}

ScriptBehaviour::~ScriptBehaviour() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->Destroyed(*this);
    UnlinkAllNodes();
}

template <class TransferFunction>
void ScriptBehaviour::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    // Read into a copy: binding compares the stored reference with the
    // current one.
    PPtr<ScriptAssetReference> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", 1);
    transfer.Align();
}

void ScriptBehaviour::TransferWrite(BinaryWriteTransfer& transfer) {
    Transfer(transfer);
    if (GetCachedScriptWrapper() && s_FieldTransfers.write) s_FieldTransfers.write(*this, transfer);
}

void ScriptBehaviour::TransferRead(BinaryReadTransfer& transfer) {
    Super::Transfer(transfer);
    PPtr<ScriptAssetReference> script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", 1);
    transfer.Align();
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->AssignScriptAfterRead(*this, script.GetInstanceID());
    else m_Script = script;
    if (GetCachedScriptWrapper() && s_FieldTransfers.read) s_FieldTransfers.read(*this, transfer);
}

void ScriptBehaviour::TransferRemap(RemapTransfer& transfer) {
    Super::Transfer(transfer);
    PPtr<ScriptAssetReference> script = m_Script;
    transfer.Transfer(script, "m_Script");
    if (transfer.AssignsIDs() && script.GetInstanceID() != m_Script.GetInstanceID()) {
        if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->AssignScriptAfterRead(*this, script.GetInstanceID());
        else m_Script = script;
    }
    if (GetCachedScriptWrapper() && s_FieldTransfers.remap) s_FieldTransfers.remap(*this, transfer);
}

void ScriptBehaviour::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    Transfer(transfer);
    if (GetCachedScriptWrapper() && s_FieldTransfers.typeTree) s_FieldTransfers.typeTree(*this, transfer);
    transfer.EndTransfer();
}

void ScriptBehaviour::UnlinkAllNodes() {
    BaseBehaviourManager::RemoveBehaviour(m_UpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_FixedUpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_LateUpdateNode);
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
}

bool ScriptBehaviour::ReleaseOnMainThread() {
    UnlinkAllNodes();
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->MainThreadCleanup(*this);
    Behaviour::ReleaseOnMainThread();
    return true;
}

void ScriptBehaviour::OnAfterLoad(int mode) {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->OnAfterLoad(*this, mode);
    else Behaviour::OnAfterLoad(mode);
}

void ScriptBehaviour::ResetToDefaults() {
    Behaviour::ResetToDefaults();
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->ResetToDefaults(*this);
}

const char* ScriptBehaviour::GetName() const {
    if (Orvan::GameObject* gameObject = GetGameObjectPtr()) return gameObject->GetName();
    return m_Name.c_str();
}

void ScriptBehaviour::SetName(const char* name) {
    if (Orvan::GameObject* gameObject = GetGameObjectPtr()) gameObject->SetName(name);
    else m_Name = name ? name : "";
}

uint32_t ScriptBehaviour::CollectGameObjectFlags() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) return driver->GetSupportedMessages(*this);
    ScriptingHooks& hooks = GetScriptingHooks();
    return hooks.HasScriptInstance(*this) ? hooks.CollectGameObjectFlags(*this) : 0;
}

void ScriptBehaviour::OnWillDestroy() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->OnWillDestroy(*this);
    else SetBeingDestroyed();
}

void ScriptBehaviour::Deactivate(int kind) {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->Deactivate(*this, kind);
    else Behaviour::Deactivate(kind);
}

void ScriptBehaviour::Update() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->CallUpdateMethod(*this, 0);
}

void ScriptBehaviour::LateUpdate() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->CallUpdateMethod(*this, 1);
}

void ScriptBehaviour::FixedUpdate() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) driver->CallUpdateMethod(*this, 2);
}

void ScriptBehaviour::AddToManager() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) {
        driver->AddToManager(*this);
        return;
    }
    ScriptingHooks& hooks = GetScriptingHooks();
    const uint32_t methods = hooks.GetUpdateMethods(*this);
    const int order = hooks.GetExecutionOrder(*this);
    if (methods & kScriptHasUpdate) GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (methods & kScriptHasFixedUpdate) GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (methods & kScriptHasLateUpdate) GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    hooks.DidAddToManager(*this);
}

void ScriptBehaviour::RemoveFromManager() {
    if (ScriptBehaviourDriver* driver = GetScriptBehaviourDriver()) {
        driver->RemoveFromManager(*this);
        return;
    }
    GetScriptingHooks().WillRemoveFromManager(*this);
    UnlinkAllNodes();
}

void ScriptBehaviour::InitializeClass() {
    RegisterAllMessagesHandler(kClassScriptBehaviour, &HandleScriptMessage, &CanHandleScriptMessage);
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldRename("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    RegisterScriptBehaviourAnimationBinding();
}

void ScriptBehaviour::CleanupClass() {}

ORVAN_DEFINE_OBJECT_PRODUCE(ScriptBehaviour)
