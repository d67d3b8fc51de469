#include <gtest/gtest.h>

#include "ScriptAPI/NativeBodies/NativeBodies.h"
#include "ScriptAPI/OrvanEngineImage.h"
#include "ScriptAPITestSupport.h"

namespace {

// The runtime as the player starts it: a root domain on this (the main)
// thread, the engine image, the math bodies and the recording fakes of the
// engine calls.
class ScriptAPIEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        sr::CreateRootDomain("script api tests");
        OrvanEngine::RegisterImage_OrvanEngine();
        OrvanEngine::NativeBodies::Host host;
        host.log = &apitest::RecordLog;
        OrvanEngine::NativeBodies::Register(host);
        apitest::RegisterEngineFakes();
    }
};

const auto* const g_Environment = ::testing::AddGlobalTestEnvironment(new ScriptAPIEnvironment);

}  // namespace
