#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

class ModuleRegistry;

class BinaryReadTransfer;
class BinaryWriteTransfer;
class RemapTransfer;
class TypeTreeTransfer;
class ScriptAssetCache;
class ScriptBehaviour;

// Transfers the serialized script fields of a managed instance after its
// native fields: the class's cached command list of the transfer's kind, or,
// without a cache, a list built for this one call.
void TransferScriptFields(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache);
void TransferScriptFields(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache);
void TransferScriptFields(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache);
void TransferScriptFields(RemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptAssetCache* cache);

// The script component's part: its linked instance, the instance's class and
// the component's method cache. Installed as the component's field
// transfers at start-up.
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, BinaryReadTransfer& transfer);
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, BinaryWriteTransfer& transfer);
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, TypeTreeTransfer& transfer);
void TransferScriptBehaviourFields(ScriptBehaviour& behaviour, RemapTransfer& transfer);
void InstallScriptFieldTransfers();
// InstallScriptFieldTransfers as a start-up pair (the clean-up removes them).
void RegisterScriptFieldTransfers(ModuleRegistry& registry);

// The managed wrapper of the engine object with that ID, or null. Without
// option 0x800000 the ID resolves as a reference does (loading it when
// needed); with it, the loaded-object map under the object lock, then the
// persistent manager's threaded load.
ScriptingObjectPtr InstanceIDToScriptingObject(int instanceID, int transferOptions);
