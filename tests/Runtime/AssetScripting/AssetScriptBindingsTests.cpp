// The asset-loading internal calls and the script-string property IDs,
// through the script API with the bridge and the engine started as the
// player starts them.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Resources/Scripting/ScriptStringToPropertyID.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/Resources.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

int Silence(int, const char*, va_list) { return 0; }

class AssetScriptingEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.scriptingServices = true});
        ASSERT_TRUE(InitializeEngineRuntime());
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&Silence);
        const bool engine = InitializeEngine();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new AssetScriptingEnvironment);

using scriptingtest::Thrown;

using OrvanEngine::Resources;

}  // namespace

TEST(ScriptStringToPropertyID, NullIsNoPropertyAndTheSameTextIsOneID) {
    EXPECT_EQ(ScriptStringToPropertyID(nullptr), -1);
    const int first = ScriptStringToPropertyID(ScriptingStringNew("_RunnerTint"));
    EXPECT_NE(first, -1);
    EXPECT_EQ(ScriptStringToPropertyID(ScriptingStringNew("_RunnerTint")), first);
    EXPECT_EQ(first, GetShaderPropertyID("_RunnerTint"));
    EXPECT_NE(ScriptStringToPropertyID(ScriptingStringNew("_RunnerGlow")), first);
}

TEST(AssetScriptBindings, ResourcesLoadWithoutATypeIsTheObjectForm) {
    const sr::Ref<System::String> path = System::String::New(u"Nothing/Here");
    EXPECT_EQ(Resources::Load(path).get(), nullptr);
    EXPECT_EQ(Resources::Load(path, sr::GetSystemType<OrvanEngine::Object>()).get(), nullptr);
}

TEST(AssetScriptBindings, RefusedArguments) {
    const sr::Ref<System::String> path = System::String::New(u"Arial.ttf");
    EXPECT_EQ(Thrown([&] { Resources::Load(path, nullptr); }), "System.NullReferenceException: (null)");
    EXPECT_EQ(Thrown([&] { Resources::GetBuiltinResource(nullptr, path); }), "System.NullReferenceException: (null)");
    EXPECT_EQ(Thrown([&] {
                  Resources::GetBuiltinResource(sr::GetSystemType<OrvanEngine::Object>(), System::String::New(u""));
              }),
              "System.ArgumentException: Invalid path");
}
