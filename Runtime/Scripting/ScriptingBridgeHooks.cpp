#include "Runtime/Scripting/ScriptingBridgeHooks.h"

#include "Platform/ScriptRuntime/FrameCallbacks.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

ScriptingClassPtr AsClass(void* scriptClass) { return static_cast<ScriptingClassPtr>(scriptClass); }

// A static method of the engine taking one System.Type; its result, or null
// after an exception (which is not the caller's to see: the engine asks).
ScriptingObjectPtr CallTypeQuery(ScriptingMethodPtr method, ScriptingClassPtr klass) {
    if (!method || !klass) return nullptr;
    ScriptingArguments arguments;
    arguments.AddObject(ScriptingClassGetSystemType(klass));
    ScriptingExceptionPtr exception = nullptr;
    return InvokeScriptingMethodRaw(method, nullptr, &arguments, &exception);
}

}  // namespace

uint32_t ScriptingBridgeHooks::NewGCHandle(void* scriptObject) {
    return ScriptingGCHandleNew(static_cast<ScriptingObjectPtr>(scriptObject));
}

void ScriptingBridgeHooks::FreeGCHandle(uint32_t handle) { ScriptingGCHandleFree(handle); }

Object* ScriptingBridgeHooks::GetWrapperNativeObject(void* wrapper) {
    return ScriptingObjectGetCachedPtr(static_cast<ScriptingObjectPtr>(wrapper));
}

void ScriptingBridgeHooks::SetWrapperNativeObject(void* wrapper, Object* object) {
    ScriptingObjectSetCachedPtr(static_cast<ScriptingObjectPtr>(wrapper), object);
}

int ScriptingBridgeHooks::GetWrapperInstanceID(void* wrapper) {
    return ScriptingObjectGetInstanceID(static_cast<ScriptingObjectPtr>(wrapper));
}

void* ScriptingBridgeHooks::GetOrCreateWrapper(Object* object) { return GetOrCreateScriptingWrapper(object); }

bool ScriptingBridgeHooks::HasScriptInstance(const ScriptBehaviour& behaviour) {
    return GetScriptBehaviourInstance(behaviour) != nullptr;
}

void ScriptingBridgeHooks::HandleMessage(ScriptBehaviour& behaviour, int messageIndex, MessageData& data) {
    HandleEngineMessage(behaviour, messageIndex, data);
}

bool ScriptingBridgeHooks::CanHandleMessage(ScriptBehaviour& behaviour, int messageIndex, const MessageData&) {
    return CanHandleEngineMessage(behaviour, messageIndex);
}

uint32_t ScriptingBridgeHooks::CollectGameObjectFlags(const ScriptBehaviour& behaviour) {
    return GetSupportedMessages(behaviour);
}

int ScriptingBridgeHooks::GetExecutionOrder(const ScriptBehaviour& behaviour) {
    ScriptAsset* script = GetScriptBehaviourScriptAsset(behaviour);
    return script ? script->GetExecutionOrder() : 0;
}

uint32_t ScriptingBridgeHooks::GetUpdateMethods(const ScriptBehaviour& behaviour) {
    uint32_t methods = 0;
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodUpdate)) methods |= kScriptHasUpdate;
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodFixedUpdate)) methods |= kScriptHasFixedUpdate;
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodLateUpdate)) methods |= kScriptHasLateUpdate;
    return methods;
}

// The script components' driver joins and leaves the lists itself.
void ScriptingBridgeHooks::DidAddToManager(ScriptBehaviour&) {}
void ScriptingBridgeHooks::WillRemoveFromManager(ScriptBehaviour&) {}
void ScriptingBridgeHooks::RunFrameCallbacks() { sr::RunFrameCallbacks(); }

Object* ScriptingBridgeHooks::FindScriptAsset(void* scriptClass) { return FindScriptAssetByClass(AsClass(scriptClass)); }
Object* ScriptingBridgeHooks::FindScriptAssetByName(const char* className) {
    return FindScriptAssetByClassName(className);
}

void* ScriptingBridgeHooks::GetScriptAssetClass(Object& scriptAsset) {
    ScriptAsset* script = DynamicCastToScriptAsset(&scriptAsset);
    return script ? const_cast<sr::Class*>(script->GetClass()) : nullptr;
}

int ScriptingBridgeHooks::GetScriptAssetClassCheckCode(Object& scriptAsset) {
    ScriptAsset* script = DynamicCastToScriptAsset(&scriptAsset);
    return script ? script->GetScriptType() : kScriptTypeNotInitialized;
}

bool ScriptingBridgeHooks::IsEditorScript(Object& scriptAsset) {
    ScriptAsset* script = DynamicCastToScriptAsset(&scriptAsset);
    return script && script->IsEditorScript();
}

void* ScriptingBridgeHooks::GetScriptClass(const ScriptBehaviour& behaviour) {
    return const_cast<sr::Class*>(GetScriptBehaviourClass(behaviour));
}

EngineString ScriptingBridgeHooks::GetScriptClassName(const ScriptBehaviour& behaviour) {
    return GetScriptBehaviourClassName(behaviour);
}

EngineString ScriptingBridgeHooks::GetFullScriptClassName(const ScriptBehaviour& behaviour) {
    return GetScriptBehaviourFullClassName(behaviour);
}

void ScriptingBridgeHooks::SetScript(ScriptBehaviour& behaviour, Object* scriptAsset) {
    AssignScript(behaviour, scriptAsset ? scriptAsset->GetInstanceID() : 0, nullptr);
}

void ScriptingBridgeHooks::SetClass(ScriptBehaviour& behaviour, void* scriptClass) {
    ScriptingClassPtr klass = AsClass(scriptClass);
    ScriptingManager* manager = GetScriptingManager();
    if (klass && manager && !FindScriptAssetByClass(klass) &&
        ScriptingClassIsSubclassOf(klass, manager->GetCommonClasses().scriptBehaviour))
        if (ScriptAsset* script = CreateScriptAssetFromScriptingClass(klass)) {
            AssignScript(behaviour, script->GetInstanceID(), nullptr);
            return;
        }
    AssignScriptClass(behaviour, klass, nullptr);
}

void ScriptingBridgeHooks::BindScriptOfClone(ScriptBehaviour& clone, ScriptBehaviour& source) {
    CopyScriptFrom(clone, source);
}

bool ScriptingBridgeHooks::ResolveComponentType(void* scriptType, int& outClassID, void*& outScriptClass) {
    ScriptingClassPtr klass = ScriptingClassFromSystemType(static_cast<ScriptingObjectPtr>(scriptType));
    ScriptingManager* manager = GetScriptingManager();
    if (!klass || !manager) return false;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (ScriptingClassIsSubclassOf(klass, common.scriptBehaviour)) {
        outClassID = kClassScriptBehaviour;
        outScriptClass = const_cast<sr::Class*>(klass);
        return true;
    }
    if (!ScriptingClassIsSubclassOf(klass, common.engineObject)) return false;
    const int classID = Object::StringToClassID(ScriptingClassGetName(klass));
    if (classID < 0) return false;
    outClassID = classID;
    outScriptClass = nullptr;
    return true;
}

void* ScriptingBridgeHooks::GetScriptClassForClassID(int classID) {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? const_cast<sr::Class*>(manager->GetScriptingClassForClassID(classID)) : nullptr;
}

bool ScriptingBridgeHooks::IsSubclassOf(void* a, void* b) { return ScriptingClassIsSubclassOf(AsClass(a), AsClass(b)); }
const char* ScriptingBridgeHooks::GetClassName(void* scriptClass) { return ScriptingClassGetName(AsClass(scriptClass)); }

const char* ScriptingBridgeHooks::GetClassNamespace(void* scriptClass) {
    return ScriptingClassGetNamespace(AsClass(scriptClass));
}

void ScriptingBridgeHooks::GetRequiredComponents(void* scriptClass, std::vector<void*>& out) {
    out.clear();
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return;
    ScriptingObjectPtr result = CallTypeQuery(manager->GetCommonClasses().getRequiredComponents, AsClass(scriptClass));
    auto* types = static_cast<ScriptingArrayPtr>(result);
    for (int i = 0; i < ScriptingArrayLength(types); ++i)
        out.push_back(const_cast<sr::Class*>(ScriptingClassFromSystemType(ScriptingArrayGetReference(types, i))));
}

void* ScriptingBridgeHooks::GetParentTypeDisallowingMultipleInclusion(void* scriptClass) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return nullptr;
    ScriptingObjectPtr type =
        CallTypeQuery(manager->GetCommonClasses().getParentTypeDisallowingMultipleInclusion, AsClass(scriptClass));
    return const_cast<sr::Class*>(ScriptingClassFromSystemType(type));
}

void ScriptingBridgeHooks::RaiseOrvanException(const char* message) { RaiseOrvanExceptionMessage(message); }

ScriptingBridgeHooks& GetScriptingBridgeHooks() {
    static ScriptingBridgeHooks hooks;
    return hooks;
}
