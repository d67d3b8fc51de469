#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/CycleCollection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingBridgeHooks.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/OrvanEngineImage.h"

namespace {

bool s_Started = false;

std::vector<ScriptImageRegistration>& ImageRegistrations() {
    static std::vector<ScriptImageRegistration> registrations;
    return registrations;
}

void JoinInternalCallRegistration() {
    static bool joined = false;
    if (joined) return;
    joined = true;
    GetModuleRegistry().AddInternalCalls(&RegisterScriptingInternalCalls);
}

// Scripts read "now" from the player's clock, which is virtual in the
// headless player, so timings by now repeat from run to run.
int64_t PlayerNow() { return static_cast<int64_t>(GetPlayerPlatform().AbsoluteTime()); }

}  // namespace

void AddScriptImageRegistration(ScriptImageRegistration registration) {
    if (registration) ImageRegistrations().push_back(registration);
}

bool StartScriptingRuntime(const char* configurationFolder, const char* dataFolder, int argumentCount,
                           const char** arguments) {
    JoinInternalCallRegistration();
    // The table is complete before any script code runs.
    StartScriptRuntimeRegistration();

    sr::SetUnhandledExceptionPolicy(0);
    std::vector<std::string> commandLine;
    for (int i = 0; i < argumentCount; ++i) commandLine.emplace_back(arguments && arguments[i] ? arguments[i] : "");
    sr::SetCommandLine(std::move(commandLine));
    sr::SetFolders(configurationFolder ? configurationFolder : "", dataFolder ? dataFolder : "");
    sr::SetNowSource(&PlayerNow);
    sr::CreateRootDomain("VANTRIX Root Domain");

    OrvanEngine::RegisterImage_OrvanEngine();
    for (ScriptImageRegistration registration : ImageRegistrations()) registration();
    sr::SetLivenessHook(OrvanEngine::Object::StaticClass(), &IsScriptingWrapperAlive);
    SetScriptingHooks(&GetScriptingBridgeHooks());
    s_Started = true;
    return true;
}

bool IsScriptingRuntimeStarted() { return s_Started; }

void ShutdownScriptingRuntime() {
    if (!s_Started) return;
    // Destructors of script objects may still ask the hooks (their handles,
    // their wrappers' fields): release the classes' shared objects and static
    // fields and collect first, cycles too, then let go of the hooks. What a
    // collected cycle held in other ways (a delegate's captures) may close
    // a cycle of its own, for the next round.
    sr::ClearSharedStatics();
    sr::ReleaseStaticFields();
    sr::GCCollect();
    for (int round = 0; round < 8 && sr::CollectCycles() != 0; ++round) {
    }
    if (&GetScriptingHooks() == &GetScriptingBridgeHooks()) SetScriptingHooks(nullptr);
    sr::SetNowSource(nullptr);
    s_Started = false;
}
