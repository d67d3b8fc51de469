// Runs the engine start-up once for the whole binary, in the order the
// player shell uses, and the engine shut-down after the last test.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

// Start-up messages (the version line) are kept off the test output.
int SilenceOutput(int, const char*, va_list) { return 0; }

class SerializeTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterCoreModule);
        RegisterEngineClassRows(GetModuleRegistry());
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceOutput);
        const bool engine = InitializeEngine();
        const bool graphics = engine && InitializeEngineGraphics();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new SerializeTestEnvironment);

}  // namespace
