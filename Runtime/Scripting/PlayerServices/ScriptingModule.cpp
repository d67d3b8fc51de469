// What the player asks of the scripting bridge (Runtime/Player/Services/
// ScriptingServices.h), answered by the bridge itself.
#include "Runtime/Scripting/PlayerServices/ScriptingModule.h"

#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/CycleCollection.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingBridgeModule.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/InternalCalls.h"

// The script API reads the player's time manager (TimeManagerScriptTimeSource.cpp).
void InstallTimeManagerScriptTimeSource();

namespace {

// The catcher prints through the script Debug log; without that body its
// report (and the stop after it) would be lost.
bool CatcherCanReport() {
    return IsScriptCatcherRegistered() &&
           sr::ResolveInternalCall(OrvanEngine::InternalCalls::Debug_InternalLog.Name()) != nullptr;
}

// The methods of static calls by name, each looked up once. A lookup reads
// the images the script manager searches (the core library, then the
// manager's images in order) and the classes entered into them; images live
// for the run and only ever gain classes, so the kept methods hold while the
// manager, its images and their class counts are the ones they were found
// with, and are all looked up again once any of these differs.
class StaticCallMethods {
public:
    ScriptingMethodPtr Find(const char* nameSpace, const char* className, const char* methodName) {
        ScriptingManager* manager = GetScriptingManager();
        if (!manager || !className || !methodName) return nullptr;
        if (!nameSpace) nameSpace = "";
        Searched(*manager, m_Now);
        if (m_Now != m_Searched) {
            m_Entries.clear();
            std::swap(m_Searched, m_Now);
        }
        for (const Entry& entry : m_Entries)
            if (entry.methodName == methodName && entry.className == className && entry.nameSpace == nameSpace)
                return entry.method;
        ScriptingMethodPtr method = manager->FindMethodByClassName("OrvanEngine.dll", nameSpace, className, methodName);
        m_Entries.push_back({nameSpace, className, methodName, method});
        return method;
    }

private:
    struct Entry {
        std::string nameSpace, className, methodName;
        ScriptingMethodPtr method;
    };
    // What the manager's lookups read: itself, then each image it searches
    // with its class count.
    static void Searched(const ScriptingManager& manager, std::vector<std::pair<const void*, size_t>>& out) {
        out.clear();
        out.push_back({&manager, 0});
        auto add = [&out](ScriptingImagePtr image) { out.push_back({image, image ? image->Classes().size() : 0}); };
        add(ScriptingGetCorlibImage());
        for (int i = 0; i < manager.GetAssemblyCount(); ++i) add(manager.GetAssemblyImage(i));
    }

    std::vector<Entry> m_Entries;
    std::vector<std::pair<const void*, size_t>> m_Searched, m_Now;
};
StaticCallMethods s_StaticCallMethods;

class BridgeScriptingServices final : public IScriptingServices {
public:
    bool StartScriptRuntime(const char* managedFolder, const char* configFolder, int argc,
                            const char** argv) override {
        InstallTimeManagerScriptTimeSource();
        return StartScriptingRuntime(configFolder, managedFolder, argc, argv);
    }
    void ShutdownScriptRuntime() override { ShutdownScriptingRuntime(); }
    // A full collection asked for runs in slices, one at each safe point
    // from the one after the request, so that no frame carries all of it;
    // requests made while one runs are that one's. It counts as carried
    // out when its last slice has run (or a level load's collection took
    // its place).
    void RunScriptSafePoint() override {
        sr::RunDeferredDestruction();
        if (m_CollectionRequested) {
            m_CollectionRequested = false;
            if (!m_Collecting) m_Collecting = sr::BeginSlicedCycleCollection() || sr::SlicedCycleCollectionRunning();
        }
        if (!m_Collecting) return;
        ++m_CollectionSlices;
        if (sr::StepSlicedCycleCollection() == sr::SlicedCycleCollection::kRunning) return;
        m_Collecting = false;
        ++m_FullCollections;
    }
    void CollectScriptCycles() override { sr::CollectCycles(); }
    void RequestFullCollection() override { m_CollectionRequested = true; }
    int GetFullCollections() const override { return m_FullCollections; }
    int GetCollectionSlices() const override { return m_CollectionSlices; }
    bool ReportEscapedScriptException(std::exception_ptr exception) override;
    void InvokeStatic(const ScriptStaticCall& call) override;
    bool SendScriptMessage(Orvan::GameObject& gameObject, const char* methodName, const char* text,
                           int length) override;

private:
    bool m_CollectionRequested = false, m_Collecting = false;
    int m_FullCollections = 0, m_CollectionSlices = 0;
};

bool BridgeScriptingServices::ReportEscapedScriptException(std::exception_ptr exception) {
    if (!exception) return false;
    try {
        std::rethrow_exception(exception);
    } catch (const sr::ScriptError& error) {
        ScriptingExceptionPtr object = error.Exception();
        // The catcher logs it and, on the main thread, ends the process;
        // when it cannot, the engine's own entry is all anyone hears of it.
        if (!CatcherCanReport()) LogScriptingException(object, 0, nullptr);
        ReportTerminatingScriptingException(object);
        return true;
    } catch (...) {
        return false;
    }
}

void BridgeScriptingServices::InvokeStatic(const ScriptStaticCall& call) {
    ScriptingInvocation invocation(
        s_StaticCallMethods.Find(call.GetNameSpace(), call.GetClassName(), call.GetMethodName()));
    // A class or method the game's assemblies do not have is not called.
    if (!invocation.method) return;
    for (int i = 0; i < call.GetArgumentCount(); ++i) {
        if (call.GetArgumentKind(i) == ScriptStaticCall::kArgumentInt) {
            invocation.arguments.AddInt(call.GetArgument(i));
            continue;
        }
        // Looked up now: an object destroyed since the call was made goes as null.
        Object* object = call.GetArgument(i) != 0 ? Object::FindLoadedObject(call.GetArgument(i)) : nullptr;
        invocation.arguments.AddObject(object ? GetOrCreateScriptingWrapper(object) : nullptr);
    }
    invocation.Invoke();
}

bool BridgeScriptingServices::SendScriptMessage(Orvan::GameObject& gameObject, const char* methodName,
                                                const char* text, int length) {
    if (!gameObject.IsActive() || !methodName) return false;
    // A script may destroy components, or the game object, while it runs:
    // each receiver is looked up again by instance ID at its turn.
    std::vector<int> receivers;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), kClassScriptBehaviour))
            if (Orvan::Component* component = gameObject.GetComponentAtIndex(i))
                receivers.push_back(component->GetInstanceID());
    bool received = false;
    for (int instanceID : receivers) {
        Object* object = Object::FindLoadedObject(instanceID);
        if (!Object::IsDerivedFrom(object, kClassScriptBehaviour)) continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(object);
        ScriptingObjectPtr instance = GetScriptBehaviourInstance(*behaviour);
        if (!instance) continue;
        ScriptingMethodPtr method = ScriptingClassFindMethod(ScriptingObjectGetClass(instance), methodName, 1, 1);
        if (!method) continue;
        ScriptingInvocation invocation(method);
        invocation.target = instance;
        invocation.objectInstanceID = behaviour->GetInstanceID();
        invocation.arguments.AddObject(ScriptingStringNewLength(text, length));
        invocation.Invoke();
        received = true;
    }
    return received;
}

BridgeScriptingServices s_Services;

}  // namespace

void RegisterScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterScriptingBridgeModule);
    SetScriptingServices(&s_Services);
}
