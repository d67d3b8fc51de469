#pragma once
// The engine with the application's modules and no graphics device of its
// own, started once for a test binary of the application's classes: a
// binary's one file adds it with
//     ::testing::AddGlobalTestEnvironment(new classestest::EngineEnvironment)
#include <gtest/gtest.h>

#include "Classes/EngineModules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace classestest {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterEngineModules(GetModuleRegistry());
        logtest::LogCapture quiet;
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(InitializeEngine());
    }
};

}  // namespace classestest
