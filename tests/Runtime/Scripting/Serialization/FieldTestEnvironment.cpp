// Starts the script runtime (with the images "BridgeTest" and "FieldTest")
// and the engine once for the binary, in the player's order, with the GUI's
// script side for the style fields.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/Serialization/FieldTestClasses.h"

namespace fieldtest {

sr::Image* RegisterImage_FieldTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("FieldTest");
        i->Add<LayerMask>();
        i->Add<AnimationCurve>();
        i->Add<Gradient>();
        i->Add<ByteEnum>();
        i->Add<IntEnum>();
        i->Add<LongEnum>();
        i->Add<Node>();
        i->Add<FilterCases>();
        i->Add<PrivateVariables>();
        i->Add<SmallBytes>();
        i->Add<Arrays>();
        i->Add<EnumOverLong>();
        i->Add<Empty>();
        i->Add<Tree>();
        i->Add<Inner>();
        i->Add<WithCallbacks>();
        i->Add<StyleHolder>();
        i->Add<Point>();
        i->Add<Samples>();
        i->Add<SampleHolder>();
        i->Add<AllKinds>();
        i->Add<Runner>();
        i->Add<RefHolder>();
        return i;
    }();
    return image;
}

}  // namespace fieldtest

namespace {

int SilenceStartupOutput(int, const char*, va_list) { return 0; }

class FieldTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.deviceServices = true, .scriptingServices = true});
        // The style fields' script objects are the GUI's.
        GetModuleRegistry().Register(&RegisterGUICoreScripting);
        ASSERT_TRUE(InitializeEngineRuntime());
        AddScriptImageRegistration(&scriptingtest::RegisterImage_BridgeTest);
        AddScriptImageRegistration(&fieldtest::RegisterImage_FieldTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceStartupOutput);
        const bool engine = InitializeEngine();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new FieldTestEnvironment);

}  // namespace
