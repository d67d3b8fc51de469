// Starts the engine once for the whole binary with the graphics module, and
// shuts it down after the last test.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"

namespace {

int SilenceOutput(int, const char*, va_list) { return 0; }

class GraphicsTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterGraphicsModule);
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
    ::testing::AddGlobalTestEnvironment(new GraphicsTestEnvironment);

}  // namespace
