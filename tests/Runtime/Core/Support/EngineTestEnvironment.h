#pragma once
// Starts the engine once for a whole test binary with the modules it links,
// and shuts it down after the last test. Start-up messages (the version line)
// are kept off the test output.
#include <gtest/gtest.h>

#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

class EngineTestEnvironment : public ::testing::Environment {
public:
    using Registration = void (*)(ModuleRegistry&);
    enum Graphics : bool { kWithoutGraphics = false, kWithGraphics = true };

    EngineTestEnvironment(std::initializer_list<Registration> modules, Graphics graphics)
        : m_Modules(modules), m_Graphics(graphics) {}

    void SetUp() override {
        for (Registration registration : m_Modules) GetModuleRegistry().Register(registration);
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceOutput);
        const bool engine = InitializeEngine();
        const bool graphics = !m_Graphics || (engine && InitializeEngineGraphics());
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
    }
    void TearDown() override { ShutdownEngine(); }

private:
    static int SilenceOutput(int, const char*, va_list) { return 0; }

    std::vector<Registration> m_Modules;
    bool m_Graphics;
};
