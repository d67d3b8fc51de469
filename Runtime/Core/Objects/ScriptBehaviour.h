#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

class ScriptBehaviour;

// Names the referenced class of m_Script in the data ("PPtr<ScriptAsset>")
// without the core knowing the script asset class, which the bridge owns.
struct ScriptAssetReference {
    static constexpr int kClassID = 115;
    static constexpr const char* kClassName = "ScriptAsset";
};

// What the script side does at each step of a script component's life. The
// scripting bridge installs one; without it a script component behaves as
// one whose script has no methods.
class ScriptBehaviourDriver {
public:
    virtual ~ScriptBehaviourDriver() = default;
    virtual void OnAfterLoad(ScriptBehaviour& behaviour, int mode) = 0;
    virtual void AddToManager(ScriptBehaviour& behaviour) = 0;
    virtual void RemoveFromManager(ScriptBehaviour& behaviour) = 0;
    // entry: 0 Update, 1 LateUpdate, 2 FixedUpdate.
    virtual void CallUpdateMethod(ScriptBehaviour& behaviour, int entry) = 0;
    virtual void OnWillDestroy(ScriptBehaviour& behaviour) = 0;
    virtual void Deactivate(ScriptBehaviour& behaviour, int mode) = 0;
    virtual void ResetToDefaults(ScriptBehaviour& behaviour) = 0;
    virtual uint32_t GetSupportedMessages(ScriptBehaviour& behaviour) = 0;
    // Without the list nodes and script calls: the cache, the filter.
    virtual void MainThreadCleanup(ScriptBehaviour& behaviour) = 0;
    // From the destructor: the instance released and the coroutines stopped
    // (under the object-creation lock).
    virtual void Destroyed(ScriptBehaviour& behaviour) = 0;
    // After m_Script and m_Name were read or remapped: rebinds when the
    // reference changed, then the script's own fields.
    virtual void AssignScriptAfterRead(ScriptBehaviour& behaviour, int scriptInstanceID) = 0;
};

// Null restores the plain behaviour. The caller keeps ownership.
void SetScriptBehaviourDriver(ScriptBehaviourDriver* driver);
ScriptBehaviourDriver* GetScriptBehaviourDriver();

// How the script's own serialized fields follow the behaviour's in the data
// (filled by the serialization of script fields; none by default).
struct ScriptFieldTransfers {
    void (*write)(ScriptBehaviour&, BinaryWriteTransfer&) = nullptr;
    void (*read)(ScriptBehaviour&, BinaryReadTransfer&) = nullptr;
    void (*remap)(ScriptBehaviour&, RemapTransfer&) = nullptr;
    void (*typeTree)(ScriptBehaviour&, TypeTreeTransfer&) = nullptr;
};
void SetScriptFieldTransfers(const ScriptFieldTransfers& transfers);
const ScriptFieldTransfers& GetScriptFieldTransfers();

// The script component (class 114): the native object behind every script
// component and script object. It owns the link to its script instance
// (the Object part's cached wrapper), its script reference and the shared
// method table of its script class; what its script does at each step of
// its life is the installed driver's.
class ScriptBehaviour : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(ScriptBehaviour, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    ScriptBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptBehaviour() override;

    bool ReleaseOnMainThread() override;
    void OnAfterLoad(int mode) override;
    void ResetToDefaults() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    // Its serialized fields depend on its script.
    bool TypeTreeDependsOnInstance() const override { return true; }
    uint32_t CollectGameObjectFlags() override;
    void OnWillDestroy() override;
    void Deactivate(int kind) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The Behaviour steps the driver builds on.
    void BehaviourOnAfterLoad(int mode) { Behaviour::OnAfterLoad(mode); }
    void BehaviourDeactivate(int kind) { Behaviour::Deactivate(kind); }

    int GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    void SetScriptInstanceID(int instanceID) { m_Script.SetInstanceID(instanceID); }
    const EngineString& GetObjectName() const { return m_Name; }

    // The bridge's records: the shared method cache and its entry table,
    // the first coroutine of the list, the GUI and audio-filter state.
    void* GetMethodCache() const { return m_MethodCache; }
    void SetMethodCache(void* cache) { m_MethodCache = cache; }
    void* const* GetMethods() const { return m_Methods; }
    void SetMethods(void* const* methods) { m_Methods = methods; }
    void* GetFirstCoroutine() const { return m_FirstCoroutine; }
    void SetFirstCoroutine(void* record) { m_FirstCoroutine = record; }
    void* GetScriptingData() const { return m_ScriptingData; }
    void SetScriptingData(void* data) { m_ScriptingData = data; }

    BehaviourListNode& GetGUINode() { return m_GUINode; }
    BehaviourListNode& GetRenderObjectNode() { return m_RenderObjectNode; }
    // Unlinks the update, fixed, late, GUI and render-object nodes.
    void UnlinkAllNodes();

    bool IsAwakeCalled() const { return m_AwakeCalled; }
    void SetAwakeCalled() { m_AwakeCalled = true; }
    bool IsStarted() const { return m_Started; }
    void SetStarted() { m_Started = true; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    // Set on the first will-destroy notification.
    bool IsBeingDestroyed() const { return m_IsBeingDestroyed; }
    void SetBeingDestroyed() { m_IsBeingDestroyed = true; }

    static void InitializeClass();
    static void CleanupClass();

private:
    PPtr<ScriptAssetReference> m_Script;
    EngineString m_Name;
    void* m_MethodCache = nullptr;
    void* const* m_Methods = nullptr;
    void* m_FirstCoroutine = nullptr;
    BehaviourListNode m_GUINode;
    BehaviourListNode m_RenderObjectNode;
    void* m_ScriptingData = nullptr;
    bool m_AwakeCalled = false;
    bool m_Started = false;
    bool m_UseGUILayout = true;
    bool m_IsBeingDestroyed = false;
};
