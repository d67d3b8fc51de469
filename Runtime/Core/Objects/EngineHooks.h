#pragma once
#include "Runtime/Core/Objects/StartupCallbacks.h"

// Named points in the engine start-up and shut-down where other units join
// without editing the driver's order. A module adds its step in its
// registration function (ModuleRegistry::AddEngineHook); a unit linked into
// the binary directly (a test's) may register from a static initialiser:
//     static EngineHookRegistration s_Hook(kEngineHookCreateJobScheduler, &CreateJobScheduler);
// Functions of one point run by ascending order key; equal keys run in no
// guaranteed order.
enum EngineHookPoint : int {
    // RegisterInternalCalls: the script internal-call list.
    kEngineHookInternalCalls,
    // InitializeEngine, first: record the main thread for the object lookups.
    kEngineHookRecordObjectLookupThread,
    // InitializeEngine, after Object::InitializeAllClasses.
    kEngineHookCreateMessageHandlerRegistry,
    // InitializeEngine, after the message-handler registry.
    kEngineHookFillManagerClassIDs,
    // InitializeEngine, the engine's further set-up before the class initialise callbacks.
    kEngineHookBeforeInitializeClassCallbacks,
    // InitializeEngineGraphics, after the class post-initialise callbacks.
    kEngineHookResolveMessageHandlers,
    // InitializeEngineGraphics, after the message handlers are resolved.
    kEngineHookCreateJobScheduler,
    // InitializeEngineGraphics, the remaining graphics set-up before global callback list 5.
    kEngineHookFinishGraphicsSetup,
    // ShutdownEngine, first: destroy the remaining objects (game objects first),
    // then wait for a running screenshot save.
    kEngineHookDestroyRemainingObjects,
    // ShutdownEngine, before the class clean-up callbacks.
    kEngineHookDestroyMessageIdentifierList,
    // ShutdownEngine, after the class clean-up callbacks.
    kEngineHookDestroyJobScheduler,
    kEngineHookCount
};

// Room for every module's internal calls, the point with the most steps.
constexpr int kEngineHookCapacityPerPoint = 64;

// Refused (and counted) when the point already holds its capacity.
void RegisterEngineHook(EngineHookPoint point, StartupFunction function, int orderKey = 0);
// Whether the point holds the function already.
bool HasEngineHook(EngineHookPoint point, StartupFunction function);
void RunEngineHook(EngineHookPoint point);
// Registrations refused over all points; start-up stops when there are any.
int GetRefusedEngineHookCount();

struct EngineHookRegistration {
    EngineHookRegistration(EngineHookPoint point, StartupFunction function, int orderKey = 0) {
        RegisterEngineHook(point, function, orderKey);
    }
};
