#include "Runtime/Core/Objects/EngineStartup.h"

#include <cstdio>

#include "Platform/Host/HostSystem.h"
#include "Platform/Host/URLConnection.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineVersion.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

bool s_RuntimeInitializeAttempted = false;
bool s_RuntimeInitialized = false;
bool s_EngineInitialized = false;
bool s_EngineShutDown = false;
bool s_EngineGraphicsInitialized = false;

}  // namespace

std::string& GetGlobalPathString() {
    static std::string path;
    return path;
}

void InitializeEngineMemory() {
    static bool attached = false;
    if (attached) return;
    attached = true;
    Thread::SetMainThread();
    MemoryManagerAttachThread(0);
}

bool InitializeEngineRuntime() {
    if (s_RuntimeInitializeAttempted) return s_RuntimeInitialized;
    s_RuntimeInitializeAttempted = true;

    InitializeEngineMemory();

    if (int refused = GetRefusedEngineHookCount(); refused > 0) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "The engine hook table holds %d entries per point and %d more were registered: start-up "
                      "stopped",
                      kEngineHookCapacityPerPoint, refused);
        LogMessage(text, 0, __FILE__, __LINE__, kLogError, 0, 0);
        return false;
    }
    if (!CallInitCallbacks()) return false;

    // Constructed before the exit handler is registered, so it is destroyed
    // only after the handler has run.
    GetGlobalPathString();
    s_RuntimeInitialized = true;
    host::RegisterExitHandler(&EngineExitHandler);
    return true;
}

void EngineExitHandler() {
    if (!s_RuntimeInitialized) return;
    s_RuntimeInitialized = false;

    CallCleanupCallbacks();
    std::string().swap(GetGlobalPathString());
    // The URL-loading thread frees through the engine's allocators (a
    // cancelled transfer's state goes when that thread drops it), so it ends
    // before they do.
    host::StopURLLoading();
    GetMemoryManager().EndFrame(true);
    MemoryManagerDetachThread();
}

bool StartScriptRuntimeRegistration() {
    RegisterInternalCalls();
    return true;
}

bool InitializeEngine() {
    if (s_EngineInitialized) return true;

    RunEngineHook(kEngineHookRecordObjectLookupThread);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    RunEngineHook(kEngineHookCreateMessageHandlerRegistry);
    RunEngineHook(kEngineHookFillManagerClassIDs);
    RunEngineHook(kEngineHookBeforeInitializeClassCallbacks);
    Object::CallInitializeClassCallbacks();

    s_EngineInitialized = true;
    return true;
}

bool InitializeEngineGraphics() {
    if (s_EngineGraphicsInitialized) return true;

    char version[96];
    std::snprintf(version, sizeof version, "%s (%s)", kEngineVersionText, kEngineBuildIdentifier);
    ConsolePrintf("Initialize engine version: %s\n", version);

    Object::CallPostInitializeClassCallbacks();
    RunEngineHook(kEngineHookResolveMessageHandlers);
    RunEngineHook(kEngineHookCreateJobScheduler);
    RunEngineHook(kEngineHookFinishGraphicsSetup);

    s_EngineGraphicsInitialized = true;
    GetGlobalCallbacks()[kGlobalCallbackGraphicsInitialized].Invoke();
    return true;
}

void ShutdownEngine() {
    if (!s_EngineInitialized || s_EngineShutDown) return;
    s_EngineShutDown = true;

    RunEngineHook(kEngineHookDestroyRemainingObjects);
    RunEngineHook(kEngineHookDestroyMessageIdentifierList);
    Object::CallCleanupClassCallbacks();
    RunEngineHook(kEngineHookDestroyJobScheduler);
    ClearLogListeners();
}
