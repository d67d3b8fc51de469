#pragma once
// A test binary's global environment that starts the engine with the script
// runtime once, in the player's order: the engine runtime, the script
// runtime (internal calls first), then the engine without and with graphics,
// their start-up output silenced; then, when asked, the data's settings and
// global managers, and what the binary adds. The engine is shut down at the
// end.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace scriptingtest {

struct EngineScriptOptions {
    void (*module)(ModuleRegistry&) = nullptr;  // the module under test, registered first
    TestModules modules{.deviceServices = true, .scriptingServices = true};
    bool bridgeTestImage = true;                // the "BridgeTest" script classes
    void (*beforeScriptRuntime)() = nullptr;    // runs once the engine runtime is up
    bool dataManagers = false;                  // load the data's settings and global managers
    void (*afterEngine)() = nullptr;            // runs once the engine and its graphics are up
};

class EngineScriptEnvironment : public ::testing::Environment {
public:
    explicit EngineScriptEnvironment(EngineScriptOptions options) : m_Options(options) {}
    void SetUp() override {
        if (m_Options.module) GetModuleRegistry().Register(m_Options.module);
        RegisterTestModules(m_Options.modules);
        ASSERT_TRUE(InitializeEngineRuntime());
        if (m_Options.beforeScriptRuntime) m_Options.beforeScriptRuntime();
        if (m_Options.bridgeTestImage) AddScriptImageRegistration(&RegisterImage_BridgeTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&Silence);
        const bool engine = InitializeEngine();
        const bool graphics = InitializeEngineGraphics();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
        if (m_Options.dataManagers) {
            ASSERT_EQ(GetCoreServices().PlayerPreloadSettingsManagers("mainData"), "");
            ASSERT_EQ(GetCoreServices().PlayerLoadGlobalManagers("mainData"), "");
        }
        if (m_Options.afterEngine) m_Options.afterEngine();
    }
    void TearDown() override { ShutdownEngine(); }

private:
    static int Silence(int, const char*, va_list) { return 0; }
    EngineScriptOptions m_Options;
};

// Adds the environment to the binary: `static const auto* e = AddEngineScriptEnvironment({...});`
inline ::testing::Environment* AddEngineScriptEnvironment(EngineScriptOptions options) {
    return ::testing::AddGlobalTestEnvironment(new EngineScriptEnvironment(options));
}

// The global manager of `slot`, made with its defaults when the data loaded
// none (as a level without the settings gets).
inline Object* EnsureGlobalManager(int slot, int classID) {
    if (Object* manager = GetManagerByIndex(slot)) return manager;
    Object* manager = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    manager->Reset();
    SetManagerByIndex(slot, manager);
    manager->OnAfterLoad(kAfterLoadDefault);
    return manager;
}

}  // namespace scriptingtest
