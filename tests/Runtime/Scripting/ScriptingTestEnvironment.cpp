// Starts the script runtime and the engine once for the whole binary, in the
// player's order: the runtime's start (internal calls first), then the
// engine without and with graphics. The script manager is made per test.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

int SilenceStartupOutput(int, const char*, va_list) { return 0; }

void RecordRegistration() { scriptingtest::RuntimeStartedAtRegistration() = IsScriptingRuntimeStarted() ? 1 : 0; }

class ScriptingTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.deviceServices = true, .scriptingServices = true});
        ASSERT_TRUE(InitializeEngineRuntime());
        RegisterEngineHook(kEngineHookInternalCalls, &RecordRegistration);
        AddScriptImageRegistration(&scriptingtest::RegisterImage_BridgeTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceStartupOutput);
        const bool engine = InitializeEngine();
        const bool graphics = InitializeEngineGraphics();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new ScriptingTestEnvironment);

}  // namespace
