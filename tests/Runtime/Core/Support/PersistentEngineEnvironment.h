// The engine started once for a test binary, with the player's persistent
// manager installed, and shut down after the last test.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

class PersistentEngineEnvironment : public ::testing::Environment {
public:
    // The modules the binary links, registered before the engine starts.
    explicit PersistentEngineEnvironment(std::initializer_list<ModuleRegistrationFunction> modules = {})
        : m_Modules(modules) {}
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterCoreModule);
        RegisterEngineClassRows(GetModuleRegistry());
        for (ModuleRegistrationFunction module : m_Modules) GetModuleRegistry().Register(module);
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceOutput);
        InitPersistentManager();
        const bool engine = InitializeEngine();
        const bool graphics = engine && InitializeEngineGraphics();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
    }
    void TearDown() override {
        ShutdownEngine();
        CleanupPersistentManager();
    }

private:
    std::vector<ModuleRegistrationFunction> m_Modules;
    static int SilenceOutput(int, const char*, va_list) { return 0; }
};
