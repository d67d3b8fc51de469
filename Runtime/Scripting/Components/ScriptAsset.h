#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/TextAsset.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptAssetCache;

// The asset that stands for one script class (class 115): the class by
// name, the execution order of its behaviours and the hash of its
// serialized properties; holds the class's method cache while loaded.
class ScriptAsset : public TextAsset {
    ORVAN_DECLARE_OBJECT_CLASS(ScriptAsset, TextAsset)

public:
    ScriptAsset(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptAsset() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void TransferWrite(BinaryWriteTransfer& transfer) override;
    void TransferRead(BinaryReadTransfer& transfer) override;
    void TransferRemap(RemapTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;

    ScriptAssetCache* GetCache() const { return m_Cache; }
    // The cache's class, or null.
    ScriptingClassPtr GetClass() const;
    // -1 without a cache.
    int GetScriptType() const;
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    const EngineString& GetScriptClassName() const override { return m_ClassName; }
    const EngineString& GetNamespace() const { return m_Namespace; }
    const EngineString& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    // "Namespace.Class", or the class alone in the global namespace.
    EngineString GetFullClassName() const;

    // Takes the class's shared cache (the old one released).
    void SetClass(ScriptingClassPtr klass);
    void LookUpClassAndBuildCache();
    // Sets the text, the names and the flag, clears the hash and enters the
    // script manager's set of scripts.
    void Init(const EngineString& text, const char* className, const char* nameSpace, const char* assemblyName,
              bool isEditorScript);
    void InitFromClass(ScriptingClassPtr klass);

private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    ScriptAssetCache* m_Cache = nullptr;
    EngineString m_ClassName;
    EngineString m_Namespace;
    EngineString m_AssemblyName;
    bool m_IsEditorScript = false;
};

// A new script asset made at run time for a class without one.
ScriptAsset* CreateScriptAssetFromScriptingClass(ScriptingClassPtr klass);
// Lookups in the script manager's set, in instance-ID order; dead entries
// leave the set on the way.
ScriptAsset* FindScriptAssetByClass(ScriptingClassPtr klass);
ScriptAsset* FindScriptAssetByClassName(const char* name);
ScriptAsset* FindScriptAssetByFullName(const char* className, const char* nameSpace, const char* assemblyName);
ScriptAsset* DynamicCastToScriptAsset(Object* object);
void RegisterScriptAsset(int instanceID);
