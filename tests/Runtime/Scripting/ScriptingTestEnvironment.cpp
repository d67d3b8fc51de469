// Starts the script runtime and the engine once for the whole binary, in the
// player's order: the runtime's start (internal calls first), then the
// engine without and with graphics. The script manager is made per test.
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

void RecordRegistration() { scriptingtest::RuntimeStartedAtRegistration() = IsScriptingRuntimeStarted() ? 1 : 0; }

void RegisterRecordingHook() { RegisterEngineHook(kEngineHookInternalCalls, &RecordRegistration); }

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.beforeScriptRuntime = &RegisterRecordingHook});

}  // namespace
