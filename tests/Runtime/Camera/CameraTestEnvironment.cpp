// Starts the engine once for the whole binary, as the player does, with the
// recording device installed before graphics start; shuts it down after the
// last test.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/EngineStartup.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Player/TestModules.h"

namespace {

class CameraTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.deviceServices = true, .scriptingServices = true});
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        ASSERT_TRUE(InitializeEngine());
        ASSERT_TRUE(InitializeEngineGraphics());
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new CameraTestEnvironment);

}  // namespace
