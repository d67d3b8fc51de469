// The script runtime's answers to the unused-asset pass, to bundle loading
// and to the preload thread's start, installed at start-up in place of the
// "no runtime" defaults.
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundlesModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Resources/UnusedAssetsScripting.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/Components/Coroutine.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

class ScriptingUnusedAssets final : public UnusedAssetsScripting {
public:
    bool BeginLiveness(int objectLimit, MarkFunction mark, void* userData) override {
        ScriptingManager* manager = GetScriptingManager();
        ScriptingClassPtr filter = manager ? manager->GetCommonClasses().engineObject : nullptr;
        if (!filter) return false;
        m_Mark = mark;
        m_MarkData = userData;
        // The managed world is never stopped here: the walk is synchronous on
        // the main thread.
        m_State = ScriptingLivenessBegin(filter, objectLimit, &OnFound, this, nullptr, nullptr);
        return m_State != nullptr;
    }

    void LivenessFromStatics() override {
        if (m_State) ScriptingLivenessFromStatics(m_State);
    }

    void LivenessFromBehaviour(ScriptBehaviour& behaviour) override {
        if (!m_State) return;
        if (ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour))
            ScriptingLivenessFromRoot(instance, m_State);
        for (auto* record = static_cast<CoroutineRecord*>(behaviour.GetFirstCoroutine()); record;
             record = record->next)
            if (record->enumerator) ScriptingLivenessFromRoot(record->enumerator, m_State);
    }

    void EndLiveness() override {
        if (m_State) ScriptingLivenessEnd(m_State);
        m_State = nullptr;
        m_Mark = nullptr;
        m_MarkData = nullptr;
    }

    int GetScriptInstanceID(ScriptBehaviour& behaviour) override { return behaviour.GetScriptInstanceID(); }

    bool CallDisableBeforeUnload(ScriptBehaviour& behaviour) override { return DisableBeforeUnload(behaviour); }

private:
    static void OnFound(ScriptingObjectPtr* objects, int count, void* userData) {
        auto* self = static_cast<ScriptingUnusedAssets*>(userData);
        if (!self->m_Mark) return;
        for (int i = 0; i < count; ++i)
            if (objects[i]) self->m_Mark(ScriptingObjectGetInstanceID(objects[i]), self->m_MarkData);
    }

    sr::LivenessState* m_State = nullptr;
    MarkFunction m_Mark = nullptr;
    void* m_MarkData = nullptr;
};

class ScriptingBundleHashes final : public AssetBundleScripting {
public:
    bool GetScriptSerializationHash(const char* assemblyName, const char* nameSpace, const char* className,
                                    uint32_t& outHash) override {
        // A class the game lacks is no mismatch: the caller skips it.
        const ScriptAsset* script = FindScriptAssetByFullName(className, nameSpace, assemblyName);
        if (!script) return false;
        outHash = script->GetPropertiesHash();
        return true;
    }
};

ScriptingUnusedAssets s_UnusedAssets;
ScriptingBundleHashes s_BundleHashes;

// The domain is taken on the main thread; the preload thread attaches to it
// when it starts, so the objects it reads can bind their scripts.
void* GetScriptDomain() { return ScriptingGetDomain(); }
void AttachThreadToScriptDomain(void* domain) { ScriptingThreadAttach(static_cast<ScriptingDomainPtr>(domain)); }

}  // namespace

void InstallAssetScripting() {
    SetUnusedAssetsScripting(&s_UnusedAssets);
    SetAssetBundleScripting(&s_BundleHashes);
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.getScriptDomain = &GetScriptDomain;
    hooks.attachThreadToScriptDomain = &AttachThreadToScriptDomain;
    SetPreloadManagerHooks(hooks);
}

void RemoveAssetScripting() {
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.getScriptDomain = nullptr;
    hooks.attachThreadToScriptDomain = nullptr;
    SetPreloadManagerHooks(hooks);
    SetAssetBundleScripting(nullptr);
    SetUnusedAssetsScripting(nullptr);
}

void RegisterAssetBundlesScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAssetBundlesModule);
    registry.AddInternalCalls(&RegisterAssetScriptBindings);
    registry.AddInternalCalls(&RegisterAsyncOperationBindings);
    registry.AddStartupPair(&InstallAssetScripting, &RemoveAssetScripting);
}
