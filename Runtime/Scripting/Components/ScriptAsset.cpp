#include "Runtime/Scripting/Components/ScriptAsset.h"

#include <functional>

#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

// Without a script manager the set lives here, so scripts made before the
// manager exists are still found.
std::set<int>& ScriptSet() {
    static std::set<int> fallback;
    ScriptingManager* manager = GetScriptingManager();
    return manager ? manager->GetScripts() : fallback;
}

ScriptAsset* FindScript(const std::function<bool(const ScriptAsset&)>& matches) {
    std::set<int>& scripts = ScriptSet();
    for (auto it = scripts.begin(); it != scripts.end();) {
        ScriptAsset* script = DynamicCastToScriptAsset(PPtr<Object>::Resolve(*it));
        if (!script) {
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script)) return script;
        ++it;
    }
    return nullptr;
}

}  // namespace

ScriptAsset::ScriptAsset(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

ScriptAsset::~ScriptAsset() {
    if (m_Cache) m_Cache->Release();
}

template <class TransferFunction>
void ScriptAsset::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 16);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", 16);
    transfer.Transfer(m_ClassName, "m_ClassName", 16);
    transfer.Transfer(m_Namespace, "m_Namespace", 16);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 16);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 1);
}

void ScriptAsset::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ScriptAsset::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ScriptAsset::TransferRemap(RemapTransfer& transfer) { NamedObject::Transfer(transfer); }
void ScriptAsset::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    transfer.SetVersion(4);
    Transfer(transfer);
    transfer.EndTransfer();
}

void ScriptAsset::OnAfterLoad(int mode) {
    TextAsset::OnAfterLoad(mode);
    if (!(mode & 2)) LookUpClassAndBuildCache();
}

void ScriptAsset::OnAfterLoadThreaded() { LookUpClassAndBuildCache(); }

ScriptingClassPtr ScriptAsset::GetClass() const { return m_Cache ? m_Cache->GetClass() : nullptr; }
int ScriptAsset::GetScriptType() const { return m_Cache ? m_Cache->GetScriptType() : kScriptTypeNotInitialized; }

EngineString ScriptAsset::GetFullClassName() const {
    if (m_Namespace.empty()) return m_ClassName;
    EngineString full = m_Namespace;
    full += ".";
    full += m_ClassName;
    return full;
}

void ScriptAsset::SetClass(ScriptingClassPtr klass) {
    ScriptAssetCache* previous = m_Cache;
    m_Cache = CreateScriptAssetCache(klass, this);
    if (previous) previous->Release();
}

void ScriptAsset::LookUpClassAndBuildCache() {
    SetClass(ScriptingAnyAssemblyClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

void ScriptAsset::Init(const EngineString& text, const char* className, const char* nameSpace,
                       const char* assemblyName, bool isEditorScript) {
    SetScriptDontDirty(text);
    m_ClassName = className ? className : "";
    m_Namespace = nameSpace ? nameSpace : "";
    m_AssemblyName = assemblyName ? assemblyName : "";
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = 0;
    RegisterScriptAsset(GetInstanceID());
}

void ScriptAsset::InitFromClass(ScriptingClassPtr klass) {
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    EngineString assembly = image ? image->Name().c_str() : "";
    assembly += ".dll";
    Init(EngineString(), ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass), assembly.c_str(), false);
}

ScriptAsset* CreateScriptAssetFromScriptingClass(ScriptingClassPtr klass) {
    auto* script = static_cast<ScriptAsset*>(ScriptAsset::Produce(kMemBaseObject, kCreateObjectDefault));
    if (!script) return nullptr;
    Object::AssignNewInstanceID(script);
    script->Reset();
    script->InitFromClass(klass);
    script->OnAfterLoad(kAfterLoadCreatedFromCode);
    return script;
}

ScriptAsset* FindScriptAssetByClass(ScriptingClassPtr klass) {
    if (!klass) return nullptr;
    return FindScript([klass](const ScriptAsset& s) { return s.GetClass() == klass; });
}

ScriptAsset* FindScriptAssetByClassName(const char* name) {
    const EngineString wanted = name ? name : "";
    return FindScript([&wanted](const ScriptAsset& s) { return s.GetScriptClassName() == wanted; });
}

ScriptAsset* FindScriptAssetByFullName(const char* className, const char* nameSpace, const char* assemblyName) {
    const EngineString c = className ? className : "", n = nameSpace ? nameSpace : "",
                       a = assemblyName ? assemblyName : "";
    return FindScript([&](const ScriptAsset& s) {
        return s.GetScriptClassName() == c && s.GetNamespace() == n && s.GetAssemblyName() == a;
    });
}

ScriptAsset* DynamicCastToScriptAsset(Object* object) {
    return Object::IsDerivedFrom(object, kClassScriptAsset) ? static_cast<ScriptAsset*>(object) : nullptr;
}

void RegisterScriptAsset(int instanceID) {
    if (instanceID != 0) ScriptSet().insert(instanceID);
}

ORVAN_DEFINE_OBJECT_PRODUCE(ScriptAsset)
