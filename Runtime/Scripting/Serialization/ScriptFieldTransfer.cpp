#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommand.h"

namespace {

template <class Transfer>
void Run(Transfer& transfer, uint16_t key, ScriptingObjectPtr instance, ScriptingClassPtr klass,
         ScriptAssetCache* cache) {
    if (!instance || !klass) return;
    bool depthError = false;
    const ScriptFieldCommandList* list = GetScriptFieldCommands(cache, key, depthError);
    ScriptFieldCommandList temporary;
    if (!list) {
        ScriptingManager* manager = GetScriptingManager();
        CollectScriptFieldCommands(klass, manager ? &manager->GetCommonClasses() : nullptr, 0, key, temporary, false);
        list = &temporary;
    }
    ScriptFieldRunState state;
    state.baseIsObject = true;
    state.base = reinterpret_cast<char*>(instance);
    state.klass = klass;
    state.transfer = &transfer;
    const ScriptFieldCommand* first = list->commands.data();
    RunScriptFieldCommands(first, first + list->commands.size(), state);
}

template <class Transfer>
void RunForBehaviour(ScriptBehaviour& behaviour, Transfer& transfer, uint16_t key) {
    auto instance = static_cast<ScriptingObjectPtr>(behaviour.GetCachedScriptWrapper());
    if (!instance) return;
    Run(transfer, key, instance, ScriptingObjectGetClass(instance), GetScriptBehaviourCache(behaviour));
}

void InstallAtStartup() { InstallScriptFieldTransfers(); }
void RemoveAtCleanup() { SetScriptFieldTransfers(ScriptFieldTransfers{}); }

}  // namespace

void TransferScriptFields(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache) {
    const LoadingThreadScriptScope scope;
    Run(transfer, kScriptTransferRead, instance, klass, cache);
}
void TransferScriptFields(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache) {
    Run(transfer, kScriptTransferWrite, instance, klass, cache);
}
void TransferScriptFields(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache) {
    Run(transfer, kScriptTransferTypeTree, instance, klass, cache);
}
void TransferScriptFields(RemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache) {
    Run(transfer, kScriptTransferRemap, instance, klass, cache);
}

void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, BinaryReadTransfer& transfer) {
    RunForBehaviour(behaviour, transfer, kScriptTransferRead);
}
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, BinaryWriteTransfer& transfer) {
    RunForBehaviour(behaviour, transfer, kScriptTransferWrite);
}
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, TypeTreeTransfer& transfer) {
    RunForBehaviour(behaviour, transfer, kScriptTransferTypeTree);
}
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, RemapTransfer& transfer) {
    RunForBehaviour(behaviour, transfer, kScriptTransferRemap);
}

void InstallScriptFieldTransfers() {
    ScriptFieldTransfers transfers;
    transfers.write = [](ScriptBehaviour& b, BinaryWriteTransfer& t) { TransferScriptBehaviourFields(b, t); };
    transfers.read = [](ScriptBehaviour& b, BinaryReadTransfer& t) {
        const LoadingThreadScriptScope scope;
        TransferScriptBehaviourFields(b, t);
    };
    transfers.remap = [](ScriptBehaviour& b, RemapTransfer& t) { TransferScriptBehaviourFields(b, t); };
    transfers.typeTree = [](ScriptBehaviour& b, TypeTreeTransfer& t) { TransferScriptBehaviourFields(b, t); };
    SetScriptFieldTransfers(transfers);
}

ScriptingObjectPtr InstanceIDToScriptingObject(int instanceID, int transferOptions) {
    if (instanceID == 0) return nullptr;
    Object* object = nullptr;
    if (transferOptions & kTransferLoadingThread) {
        object = Object::LookupWithoutLoading(instanceID);
        if (!object) object = GetPersistentManager().LoadObjectThreaded(instanceID);
    } else {
        object = ResolveInstanceID(instanceID);
    }
    return GetOrCreateScriptingWrapper(object);
}

void RegisterScriptFieldTransfers(ModuleRegistry& registry) {
    registry.AddStartupPair(&InstallAtStartup, &RemoveAtCleanup);
}
