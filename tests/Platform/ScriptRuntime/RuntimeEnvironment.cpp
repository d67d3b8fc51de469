#include <gtest/gtest.h>

#include "ScriptAPI/OrvanEngineImage.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace {

// The runtime as the player starts it: a root domain on this (the main)
// thread, the core library and the engine image.
class RuntimeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        sr::CreateRootDomain("test root");
        OrvanEngine::RegisterImage_OrvanEngine();
    }
};

const auto* const g_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

}  // namespace
