#include "Runtime/Core/Objects/ScriptBehaviour.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"

namespace {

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

ScriptBehaviour::ScriptBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

uint32_t ScriptBehaviour::CollectGameObjectFlags() {
    ScriptingHooks& hooks = GetScriptingHooks();
    return hooks.HasScriptInstance(*this) ? hooks.CollectGameObjectFlags(*this) : 0;
}

void ScriptBehaviour::AddToManager() {
    ScriptingHooks& hooks = GetScriptingHooks();
    const uint32_t methods = hooks.GetUpdateMethods(*this);
    const int order = hooks.GetExecutionOrder(*this);
    if (methods & kScriptHasUpdate) GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (methods & kScriptHasFixedUpdate) GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (methods & kScriptHasLateUpdate) GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    hooks.DidAddToManager(*this);
}

void ScriptBehaviour::RemoveFromManager() {
    GetScriptingHooks().WillRemoveFromManager(*this);
    BaseBehaviourManager::RemoveBehaviour(m_UpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_FixedUpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_LateUpdateNode);
}

void ScriptBehaviour::InitializeClass() {
    RegisterAllMessagesHandler(kClassScriptBehaviour, &HandleScriptMessage, &CanHandleScriptMessage);
}

void ScriptBehaviour::CleanupClass() {}

ORVAN_IMPLEMENT_OBJECT_CLASS(ScriptBehaviour, &ScriptBehaviour::InitializeClass, nullptr, &ScriptBehaviour::CleanupClass)
