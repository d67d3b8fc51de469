// The engine as the player starts it, once for the whole binary: the runtime,
// the script registration, the engine without graphics and with it, then the
// global managers of the stand-in manager table. Every test runs on the fake
// platform.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "tests/Runtime/Player/TestModules.h"

namespace playertest {

FakePlatform& Platform() {
    static FakePlatform platform;
    return platform;
}

FakeScripting& Scripting() {
    static FakeScripting scripting;
    return scripting;
}

}  // namespace playertest

namespace {

class PlayerTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SetPlayerPlatform(&playertest::Platform());
        ResetPlatformQueriesForTesting();
        SetScriptingServices(&playertest::Scripting());
        RegisterTestModules({});
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        ASSERT_TRUE(InitializeEngine());
        ASSERT_TRUE(InitializeEngineGraphics());
        ASSERT_TRUE(GetCoreServices().PlayerPreloadSettingsManagers("mainData").empty());
        ASSERT_TRUE(GetCoreServices().PlayerLoadGlobalManagers("mainData").empty());
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment);

}  // namespace
