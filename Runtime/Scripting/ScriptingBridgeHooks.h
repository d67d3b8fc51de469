#pragma once
#include "Runtime/Core/Objects/ScriptingHooks.h"

// The object model's scripting hooks over the script runtime: handles,
// wrapper fields and wrappers, script classes, component types and the
// engine's script exception. Installed by StartScriptingRuntime.
//
// The script component's questions (messages, flags, order, update
// methods, script records) are answered by the script components
// (Runtime/Scripting/Components): a behaviour's script instance is its
// linked wrapper.
class ScriptingBridgeHooks : public ScriptingHooks {
public:
    uint32_t NewGCHandle(void* scriptObject) override;
    void FreeGCHandle(uint32_t handle) override;
    Object* GetWrapperNativeObject(void* wrapper) override;
    void SetWrapperNativeObject(void* wrapper, Object* object) override;
    int GetWrapperInstanceID(void* wrapper) override;
    void* GetOrCreateWrapper(Object* object) override;

    bool HasScriptInstance(const ScriptBehaviour& behaviour) override;
    void HandleMessage(ScriptBehaviour& behaviour, int messageIndex, MessageData& data) override;
    bool CanHandleMessage(ScriptBehaviour& behaviour, int messageIndex, const MessageData& data) override;
    uint32_t CollectGameObjectFlags(const ScriptBehaviour& behaviour) override;
    int GetExecutionOrder(const ScriptBehaviour& behaviour) override;
    uint32_t GetUpdateMethods(const ScriptBehaviour& behaviour) override;
    void DidAddToManager(ScriptBehaviour& behaviour) override;
    void WillRemoveFromManager(ScriptBehaviour& behaviour) override;
    void RunFrameCallbacks() override;
    // A script component type gives (114, its class); an engine wrapper type
    // the engine class of its name.
    bool ResolveComponentType(void* scriptType, int& outClassID, void*& outScriptClass) override;

    void* GetScriptClassForClassID(int classID) override;
    bool IsSubclassOf(void* a, void* b) override;
    const char* GetClassName(void* scriptClass) override;
    const char* GetClassNamespace(void* scriptClass) override;
    void GetRequiredComponents(void* scriptClass, std::vector<void*>& out) override;
    void* GetParentTypeDisallowingMultipleInclusion(void* scriptClass) override;
    // The script records: script assets (class 115) and the behaviours'
    // binding to them (Runtime/Scripting/Components).
    Object* FindScriptAsset(void* scriptClass) override;
    Object* FindScriptAssetByName(const char* className) override;
    void* GetScriptAssetClass(Object& scriptAsset) override;
    int GetScriptAssetClassCheckCode(Object& scriptAsset) override;
    bool IsEditorScript(Object& scriptAsset) override;
    void* GetScriptClass(const ScriptBehaviour& behaviour) override;
    EngineString GetScriptClassName(const ScriptBehaviour& behaviour) override;
    EngineString GetFullScriptClassName(const ScriptBehaviour& behaviour) override;
    void SetScript(ScriptBehaviour& behaviour, Object* scriptAsset) override;
    // A script component class without a script asset gets one made at run
    // time (so its behaviours share its cache and order).
    void SetClass(ScriptBehaviour& behaviour, void* scriptClass) override;
    void BindScriptOfClone(ScriptBehaviour& clone, ScriptBehaviour& source) override;
    // Throws the engine's script exception into the calling script.
    void RaiseOrvanException(const char* message) override;
};

// The instance StartScriptingRuntime installs.
ScriptingBridgeHooks& GetScriptingBridgeHooks();
