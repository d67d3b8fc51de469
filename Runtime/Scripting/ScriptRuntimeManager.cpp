#include "Runtime/Scripting/ScriptRuntimeManager.h"

#include "Platform/ScriptRuntime/Domain.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

namespace {

// What a script-asset reference is named in the data; the asset class has
// no implementation the manager needs.
struct ManagerScriptReference {
    [[maybe_unused]] static constexpr int kClassID = kClassScriptAsset;
    static constexpr const char* kClassName = "ScriptAsset";
};

// The catcher is a handler of the domain's event: subscribed once per run.
bool s_CatcherRegistered = false;

}  // namespace

bool IsScriptCatcherRegistered() { return s_CatcherRegistered; }

template <class TransferFunction>
void ScriptingManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    std::vector<PPtr<ManagerScriptReference>> scripts;
    if constexpr (!TransferFunction::IsReading())
        for (int id : m_Scripts) scripts.emplace_back(id);
    transfer.Transfer(scripts, "m_Scripts");
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapping()) {
        m_Scripts.clear();
        for (const auto& script : scripts)
            if (script.GetInstanceID() != 0) m_Scripts.insert(script.GetInstanceID());
    }
}

template <class TransferFunction>
void ScriptRuntimeManager::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.TransferStringVector(m_AssemblyNames, "m_AssemblyNames");
}

ORVAN_DEFINE_TRANSFER(ScriptRuntimeManager)

ScriptRuntimeManager::ScriptRuntimeManager(MemoryLabel label, ObjectCreationMode mode)
    : ScriptingManager(label, mode) {}

ScriptRuntimeManager::~ScriptRuntimeManager() {
    SetLogPreprocessCallback(nullptr);
    m_Images.clear();
    m_AssemblyNames.clear();
}

void ScriptRuntimeManager::Reset() {
    Super::Reset();
    m_AssemblyNames = {EngineString("OrvanEngine.dll")};
}

ScriptingImagePtr ScriptRuntimeManager::GetAssemblyImage(int index) const {
    return unsigned(index) < m_Images.size() ? m_Images[size_t(index)] : nullptr;
}

void ScriptRuntimeManager::LoadAssemblyImages() {
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i) {
        const EngineString& name = m_AssemblyNames[i];
        if (name.empty()) continue;
        sr::Domain* domain = sr::GetDomain();
        const sr::Assembly* assembly = domain ? domain->OpenAssembly(std::string_view(name.data(), name.size())) : nullptr;
        m_Images[i] = assembly ? sr::AssemblyGetImage(assembly) : nullptr;
    }
}

void ScriptRuntimeManager::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    // Without a started runtime (tools, engine tests without scripts) there
    // is nothing to open or look up.
    if (!IsScriptingRuntimeStarted()) return;
    LoadAssemblyImages();

    RegisterScriptCatcher();
    FillCommonScriptingClasses(GetCommonClasses(), *this);
    RebuildClassIDToScriptingClass();
    SetLogPreprocessCallback(&ExtractStackTrace);
}

void ScriptRuntimeManager::RegisterScriptCatcher() {
    if (s_CatcherRegistered) return;
    ScriptingMethodPtr install =
        FindMethodByClassName("OrvanEngine.dll", "OrvanEngine", "UnhandledExceptionHandler", "RegisterUECatcher");
    if (!install) return;
    ScriptingInvocation invocation(install);
    invocation.Invoke();
    s_CatcherRegistered = invocation.exception == nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(ScriptRuntimeManager)
