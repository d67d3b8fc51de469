// Shader assets and the script mapper over a started engine with the shaders
// module: parsing at load and on first lookup, the console lines of shaders
// that cannot run, the stored form, and lookup by name with the old names.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"

namespace {

std::vector<std::string>* s_Console = nullptr;

int CaptureOutput(int kind, const char* format, va_list args) {
    if (!s_Console || kind != kLogOutputConsole) return 0;
    char text[1024];
    vsnprintf(text, sizeof(text), format, args);
    s_Console->push_back(text);
    return 0;
}

// A material alive at shutdown, and whether its sheet was gone by the time
// the remaining objects are destroyed (the probe runs just before that).
Material* s_ShutdownMaterial = nullptr;
bool s_SheetGoneBeforeObjects = false;
void ProbeSheetBeforeObjectsGo() {
    s_SheetGoneBeforeObjects = s_ShutdownMaterial && s_ShutdownMaterial->GetProperties() == nullptr;
}

class ShaderAssetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterShadersModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&CaptureOutput);
        ASSERT_TRUE(InitializeEngine());
        SetLogOutputCallback(previous);
        SetGfxDevice(&m_Device);
    }
    void TearDown() override {
        auto* shader = CoreTest::CreateObject<Shader>();
        shader->SetScript(EngineString("Shader \"Test/AtShutdown\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) } "
                                       "SubShader { Pass { } } }"));
        s_ShutdownMaterial = Material::CreateMaterial(shader, 0);
        ASSERT_NE(s_ShutdownMaterial->GetProperties(), nullptr);
        // After the shaders module's own step at this point, before the core's.
        RegisterEngineHook(kEngineHookDestroyRemainingObjects, &ProbeSheetBeforeObjectsGo, -1);
        ShutdownEngine();
        SetGfxDevice(nullptr);
        EXPECT_TRUE(s_SheetGoneBeforeObjects) << "a material kept its sheet into the objects' destruction";
    }

private:
    GfxDeviceNull m_Device;
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new ShaderAssetEnvironment);

std::string ShaderText(const std::string& name, const std::string& body = "SubShader { Pass { } }") {
    return "Shader \"" + name + "\" { " + body + " }";
}

class ShaderAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Console = &console;
        previousOutput = GetLogOutputCallback();
        SetLogOutputCallback(&CaptureOutput);
        mapper = CoreTest::CreateObject<ScriptMapper>();
        SetManagerByIndex(kManagerScriptMapper, mapper);
    }
    void TearDown() override {
        SetManagerByIndex(kManagerScriptMapper, nullptr);
        for (Object* object : objects) DestroySingleObject(object);
        DestroySingleObject(mapper);
        SetLogOutputCallback(previousOutput);
        s_Console = nullptr;
    }

    Shader* NewShader(const std::string& text) {
        Shader* shader = CoreTest::CreateObject<Shader>();
        objects.push_back(shader);
        shader->SetScript(EngineString(text.c_str()));
        return shader;
    }

    bool Printed(const std::string& line) const {
        std::string all;
        for (const std::string& part : console) all += part;
        return all.find(line) != std::string::npos;
    }

    std::vector<std::string> console;
    LogOutputCallback previousOutput = nullptr;
    ScriptMapper* mapper = nullptr;
    std::vector<Object*> objects;
};

TEST_F(ShaderAssetTest, ParsesItsTextAndTakesTheDeclaredName) {
    Shader* shader = NewShader(ShaderText("Custom/Plain"));
    EXPECT_TRUE(shader->IsSupported());
    ASSERT_NE(shader->GetRuntimeShader(), nullptr);
    EXPECT_EQ(shader->GetRuntimeShader()->GetSubShaders().size(), 1u);
    EXPECT_STREQ(shader->GetName(), "Custom/Plain");
    EXPECT_EQ(shader->GetDeclaredName(), "Custom/Plain");
}

TEST_F(ShaderAssetTest, UnusableTextFallsBackToTheDefaultShader) {
    Shader* shader = NewShader("Shader \"Broken\" { SubShader { Pass { Oops } } }");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    EXPECT_TRUE(Printed("WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n"));
}

TEST_F(ShaderAssetTest, StoredFormAlwaysSaysBaked) {
    Shader* shader = NewShader(ShaderText("Stored"));
    shader->SetBaked(false);
    const CoreTest::Bytes bytes = CoreTest::WriteObject(*shader);
    ASSERT_GE(bytes.size(), 4u);
    // m_Dependencies (count 0), then the flag byte and its padding.
    EXPECT_EQ(bytes[bytes.size() - 4], 1);

    Shader* copy = CoreTest::CreateObject<Shader>();
    objects.push_back(copy);
    EXPECT_EQ(CoreTest::ReadObject(*copy, bytes), bytes.size());
    EXPECT_TRUE(copy->IsBaked());
    EXPECT_EQ(copy->GetScript(), shader->GetScript());
}

TEST_F(ShaderAssetTest, ThreadedLoadParsesAtFirstLookup) {
    Shader* shader = NewShader(ShaderText("Lazy"));
    ASSERT_TRUE(shader->IsSupported());
    // The same data loaded on the loading thread stays unparsed until needed.
    Shader* loading = CoreTest::CreateObject<Shader>();
    objects.push_back(loading);
    CoreTest::ReadObject(*loading, CoreTest::WriteObject(*shader));
    loading->OnAfterLoadThreaded();
    EXPECT_TRUE(loading->NeedsParsing());
    EXPECT_EQ(loading->GetRuntimeShader(), nullptr);

    mapper->AddShader(loading, EngineString("Lazy"));
    Tintwork::CurrentShaderName() = "Outer";
    Shader::DependencyList dependencies;
    Shader* found = FindShaderForDependency("Lazy", dependencies, false);
    EXPECT_EQ(found, loading);
    EXPECT_FALSE(loading->NeedsParsing());
    EXPECT_TRUE(loading->IsSupported());
    EXPECT_EQ(Tintwork::CurrentShaderName(), "Outer");  // the lookup's parse leaves the name alone
}

TEST_F(ShaderAssetTest, FindShaderUsesTheOldNamesOnce) {
    Shader* diffuse = NewShader(ShaderText("Diffuse"));
    Shader* specular = NewShader(ShaderText("Legacy Shaders/Lightmapped/Specular"));
    mapper->AddShader(diffuse, EngineString("Diffuse"));
    mapper->AddShader(specular, EngineString("Legacy Shaders/Lightmapped/Specular"));

    struct Case {
        const char* name;
        Shader* expected;
    };
    const Case cases[] = {
        {"Diffuse", diffuse},
        {" Diffuse", diffuse},
        {"diffuse", nullptr},  // names compare byte by byte
        {"Lightmapped/Glossy", specular},
        {"Lightmapped/Specular", specular},
        {"Nothing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(mapper->FindShader(EngineString(c.name)), c.expected) << c.name;
    EXPECT_STREQ(GetShaderAlias("Lightmapped/Glossy"), "Legacy Shaders/Lightmapped/Specular");
    EXPECT_EQ(GetShaderAlias("Legacy Shaders/Lightmapped/Specular"), nullptr);  // no second translation
}

TEST_F(ShaderAssetTest, CurrentNameWinsOverItsOldNameAndHiddenDuplicatesLose) {
    Shader* current = NewShader(ShaderText("Transparent/Diffuse"));
    Shader* old = NewShader(ShaderText("Alpha/Diffuse"));
    mapper->AddShader(current, EngineString("Transparent/Diffuse"));
    EXPECT_EQ(mapper->FindShader(EngineString("Alpha/Diffuse")), current);
    mapper->AddShader(old, EngineString("Alpha/Diffuse"));
    EXPECT_EQ(mapper->FindShader(EngineString("Alpha/Diffuse")), old);

    // Two under one name: the later one hidden with flags 13 loses.
    Shader* first = NewShader(ShaderText("Twice"));
    Shader* second = NewShader(ShaderText("Twice"));
    second->SetHideFlags(13);
    mapper->AddShader(first, EngineString("Twice"));
    mapper->AddShader(second, EngineString("Twice"));
    EXPECT_EQ(mapper->FindShader(EngineString("Twice")), first);
}

TEST_F(ShaderAssetTest, DependencyLookupRecordsOnceOrSearchesOnlyTheList) {
    Shader* base = NewShader(ShaderText("Base"));
    mapper->AddShader(base, EngineString("Base"));
    Shader::DependencyList dependencies;
    EXPECT_EQ(FindShaderForDependency("Base", dependencies, false), base);
    EXPECT_EQ(FindShaderForDependency("Base", dependencies, false), base);
    ASSERT_EQ(dependencies.size(), 1u);
    EXPECT_EQ(dependencies[0].GetInstanceID(), base->GetInstanceID());

    Shader::DependencyList none;
    EXPECT_EQ(FindShaderForDependency("Base", none, true), nullptr);  // the mapper is not asked
    EXPECT_EQ(FindShaderForDependency("Base", dependencies, true), base);
}

TEST_F(ShaderAssetTest, FallbackAndUsePassFindOtherShadersByName) {
    Shader* base = NewShader(ShaderText("Base", "SubShader { Pass { Name \"MAIN\" } }"));
    mapper->AddShader(base, EngineString("Base"));
    Shader* user = NewShader(ShaderText("User", "SubShader { UsePass \"Base/MAIN\" } Fallback \"Base\""));
    ASSERT_TRUE(user->IsSupported());
    const auto& subShaders = user->GetRuntimeShader()->GetSubShaders();
    ASSERT_EQ(subShaders.size(), 2u);  // its own, then the fallback's
    EXPECT_EQ(subShaders[0]->GetPass(0), base->GetRuntimeShader()->GetSubShaders()[0]->GetPass(0));
    ASSERT_EQ(user->GetDependencies().size(), 1u);
    EXPECT_EQ(user->GetDependencies()[0].GetInstanceID(), base->GetInstanceID());

    // A self-reference meets a shader without runtime shader: not found.
    Shader* self = NewShader(ShaderText("Self", "SubShader { Pass { } } Fallback \"Missing\""));
    mapper->AddShader(self, EngineString("Self"));
    EXPECT_TRUE(Printed("Shader 'Self': fallback shader 'Missing' not found\n"));
    self->SetScript(EngineString(ShaderText("Self", "SubShader { UsePass \"Self/NONE\" } SubShader { Pass { } }").c_str()));
    EXPECT_TRUE(self->IsSupported());
    EXPECT_EQ(self->GetRuntimeShader()->GetSubShaders().size(), 1u);
}

// Two shaders loaded on the loading thread that fall back to each other by
// name: the first lookup parses the first, whose fallback parses the second,
// whose fallback meets the first still being parsed and finds nothing there.
TEST_F(ShaderAssetTest, TwoShadersFallingBackToEachOtherParseEachOnce) {
    auto loaded = [this](const std::string& text) {
        Shader* source = NewShader(text);
        Shader* shader = CoreTest::CreateObject<Shader>();
        objects.push_back(shader);
        CoreTest::ReadObject(*shader, CoreTest::WriteObject(*source));
        shader->SetBaked(false);  // fallbacks are looked up by name, not in the recorded dependencies
        shader->OnAfterLoadThreaded();
        return shader;
    };
    Shader* first = loaded(ShaderText("CycleA", "SubShader { Pass { Name \"A\" } } Fallback \"CycleB\""));
    Shader* second = loaded(ShaderText("CycleB", "SubShader { Pass { Name \"B\" } } Fallback \"CycleA\""));
    ASSERT_TRUE(first->NeedsParsing());
    ASSERT_TRUE(second->NeedsParsing());
    mapper->AddShader(first, EngineString("CycleA"));
    mapper->AddShader(second, EngineString("CycleB"));
    console.clear();

    Shader::DependencyList dependencies;
    ASSERT_EQ(FindShaderForDependency("CycleA", dependencies, false), first);
    EXPECT_FALSE(second->NeedsParsing());
    ASSERT_TRUE(first->IsSupported());
    ASSERT_TRUE(second->IsSupported());
    EXPECT_EQ(first->GetRuntimeShader()->GetSubShaders().size(), 2u);  // its own, then the second's
    EXPECT_EQ(second->GetRuntimeShader()->GetSubShaders().size(), 1u);
    EXPECT_TRUE(Printed("Shader 'CycleB': fallback shader 'CycleA' not found\n"));
    EXPECT_FALSE(Printed("Shader 'CycleA': fallback shader"));
}

TEST_F(ShaderAssetTest, ShadowPassesAreTheFirstByLightModeIgnoringCase) {
    Shader* shader = NewShader(ShaderText(
        "Shadows", "SubShader { Pass { Tags { \"LightMode\" = \"Always\" } } } "
                   "SubShader { Pass { Tags { \"LightMode\" = \"ShadowCaster\" } } } "
                   "SubShader { Pass { Tags { \"LightMode\" = \"SHADOWCASTER\" } } }"));
    Tintwork::ParsedShader* runtime = shader->GetRuntimeShader();
    ASSERT_NE(runtime, nullptr);
    ASSERT_EQ(runtime->GetSubShaders().size(), 3u);
    EXPECT_EQ(shader->GetShadowCasterPass(1), runtime->GetSubShaders()[1]->GetPass(0));
    EXPECT_EQ(shader->GetShadowCasterPass(2), runtime->GetSubShaders()[2]->GetPass(0));
    EXPECT_EQ(shader->GetShadowCasterPass(7), nullptr);
    EXPECT_EQ(shader->GetSubShaderWithTagValue(Tintwork::GetTagID("LIGHTMODE"), Tintwork::GetTagID("NoSuchMode")), -1);
}

TEST_F(ShaderAssetTest, ScheduledReplacementsMoveShadersOntoTheDefault) {
    Shader* shader = NewShader(ShaderText("Replaced"));
    ASSERT_TRUE(shader->IsSupported());
    Shader::ApplyScheduledErrorShaderReplacements();  // nothing pending: nothing changes
    EXPECT_TRUE(shader->IsSupported());
    Shader::ScheduleErrorShaderReplacement(shader);
    Shader::ApplyScheduledErrorShaderReplacements();
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_FALSE(Shader::HasScheduledErrorShaderReplacements());
}

TEST_F(ShaderAssetTest, ScriptMapperStoresObjectToNameInInstanceIDOrder) {
    Shader* a = NewShader(ShaderText("A"));
    Shader* b = NewShader(ShaderText("B"));
    mapper->AddShader(b, EngineString("B"));
    mapper->AddShader(a, EngineString("A"));
    mapper->AddShader(a, EngineString("Again"));  // one name per shader: the first stays
    ScriptMapper* copy = CoreTest::CreateObject<ScriptMapper>();
    objects.push_back(copy);
    const CoreTest::Bytes bytes = CoreTest::WriteObject(*mapper);
    EXPECT_EQ(CoreTest::ReadObject(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->FindShader(EngineString("A")), a);
    EXPECT_EQ(copy->FindShader(EngineString("B")), b);
    EXPECT_EQ(copy->FindShader(EngineString("Again")), nullptr);
    ASSERT_EQ(copy->GetShaders().GetObjectToName().size(), 2u);
    EXPECT_LT(copy->GetShaders().GetObjectToName().begin()->first.GetInstanceID(),
              std::prev(copy->GetShaders().GetObjectToName().end())->first.GetInstanceID());
}

}  // namespace
