#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

using namespace Tintwork;

namespace {

class ParsedShaderTest : public TintworkRuntimeTest {
protected:
    void TearDown() override {
        shader.reset();
        TintworkRuntimeTest::TearDown();
    }
    // A subshader of the LOD whose passes have the light modes (null: no
    // tag, lighting on when lit).
    SubShader* AddSubShader(int lod, std::initializer_list<const char*> lightModes, bool lit = false) {
        auto* sub = ORVAN_NEW(SubShader, kMemShader);
        sub->lod = lod;
        for (const char* mode : lightModes) {
            Pass* pass = MakePass("P");
            pass->GetState().lighting = lit;
            if (mode) Tag(pass->tags, "LightMode", mode);
            sub->AppendPass(pass);
        }
        shader->AddSubShader(sub);
        return sub;
    }
    std::unique_ptr<ParsedShader> shader = std::make_unique<ParsedShader>();
    FakeSheet defaults;
};

TEST(RenderQueueNames, PrefixAndOffset) {
    struct Case {
        const char* value;
        bool ok;
        int queue;
    } cases[] = {
        {"Geometry+1", true, 2001}, {"transparent-10", true, 2990}, {"Overlay", true, 4000},
        {"Transparent+1", true, 3001}, {"AlphaTest", true, 2450},   {"Background 5", true, 1005},
        {"GeometryX", false, 0},    {"Queue", false, 0},            {"Geometry+", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        int queue = -7;
        EXPECT_EQ(ParseRenderQueueName(c.value, queue), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(queue, c.queue) << c.value;
        }
    }
}

TEST_F(ParsedShaderTest, ActiveSubShaderAndPathsFollowTheLevelOfDetail) {
    AddSubShader(300, {"ForwardBase"});  // A
    AddSubShader(100, {nullptr}, true);  // B: vertex-lit
    shader->SetMaximumLOD(200);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
    EXPECT_EQ(shader->GetSubShaderIndexForPath(kPathVertexLit), 1);
    EXPECT_EQ(shader->GetSubShaderIndexForPath(kPathForward), -1);

    shader->SetMaximumLOD(-1);  // the global limit
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    EXPECT_EQ(shader->GetSubShaderIndexForPath(kPathForward), 0);
    EXPECT_EQ(shader->GetSubShaderIndexForPath(kPathVertexLit), 1);

    // Vertex-lit listed first: forward gives way to the earlier path.
    shader = std::make_unique<ParsedShader>();
    AddSubShader(100, {nullptr}, true);
    AddSubShader(300, {"ForwardBase"});
    shader->UpdateSubShaderInfo();
    EXPECT_EQ(shader->GetSubShaderIndexForPath(kPathVertexLit), 0);
    EXPECT_EQ(shader->GetSubShaderIndexForPath(kPathForward), -1);

    // Nothing eligible: the first is active.
    shader->SetMaximumLOD(10);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
}

TEST_F(ParsedShaderTest, TagInformationOfSubShaders) {
    SubShader* unlit = AddSubShader(0, {nullptr, nullptr});
    SubShader* lit = AddSubShader(0, {nullptr}, true);
    SubShader* shadows = AddSubShader(0, {"ForwardBase", "ShadowCaster", "FORWARDADD"});
    Tag(shadows->GetPass(2)->tags, "ShadowSupport", "true");
    Tag(shadows->tags, "ForceNoShadowCasting", "True");
    Tag(unlit->tags, "IgnoreProjector", "True");
    Tag(unlit->tags, "Queue", "Transparent+1");
    shader->UpdateSubShaderInfo();
    EXPECT_EQ(unlit->renderPaths, 5u);
    EXPECT_EQ(lit->renderPaths, 1u);
    EXPECT_EQ(shadows->renderPaths, 4u);
    EXPECT_EQ(shadows->shadowCasterPass, 1);
    EXPECT_EQ(shadows->shadowCollectorPass, -1);
    EXPECT_TRUE(shadows->hasForwardAddPass);
    EXPECT_TRUE(shadows->forwardAddNeedsShadows);
    EXPECT_FALSE(shadows->castsShadows);
    EXPECT_TRUE(shader->GetIgnoreProjector());
    EXPECT_EQ(shader->GetRenderQueue(), 3001);
    EXPECT_EQ(shader->GetSubShaderRenderQueue(0), 3001);
    EXPECT_EQ(shader->GetSubShaderRenderQueue(1), 3001);  // its own is -1
    EXPECT_EQ(shader->GetTag(GetTagID("QUEUE"), true), GetTagID("Transparent+1"));
    EXPECT_EQ(shader->GetTag(GetTagID("ForceNoShadowCasting"), true), -1);
    EXPECT_EQ(shader->GetTag(GetTagID("ForceNoShadowCasting"), false), GetTagID("true"));
}

TEST_F(ParsedShaderTest, UndefinedQueueLogsAndKeepsTheDefault) {
    SubShader* sub = AddSubShader(0, {nullptr});
    Tag(sub->tags, "Queue", "Foo");
    DeviceLogCapture log;
    shader->UpdateSubShaderInfo();
    EXPECT_GE(log.Count("Undefined Queue: 'Foo'"), 1);
    EXPECT_EQ(shader->GetRenderQueue(), 2000);
    EXPECT_EQ(sub->renderQueue, -1);
}

TEST_F(ParsedShaderTest, WithoutFixedFunctionAFixedFunctionPassIsRemoved) {
    GetGraphicsCaps().hasFixedFunction = false;
    auto* sub = ORVAN_NEW(SubShader, kMemShader);
    sub->AppendPass(MakePass("P"));
    Pass* caster = MakePass("CASTER", MakeProgram(kShaderVertex, {0}), MakeProgram(kShaderFragment, {0}));
    Tag(caster->tags, "LIGHTMODE", "SHADOWCASTER");
    sub->AppendPass(caster);
    shader->AddSubShader(sub);
    for (int i = 0; i < sub->GetTotalPassCount(); ++i) sub->GetPass(i)->GetState().CreateStatesForHash(0, defaults);

    std::vector<int> deps;
    ConsoleCapture console;
    shader->ValidateSubShaders(deps, false, defaults);
    EXPECT_TRUE(console.Has("WARNING: Shader Unsupported: 'S' - Pass 'P' removed.\n"));
    ASSERT_EQ(shader->GetSubShaders().size(), 1u);
    EXPECT_TRUE(sub->onlyShadowPassesLeft);
    EXPECT_EQ(sub->GetPassCount(), 1);
    EXPECT_EQ(sub->GetPass(0), caster);
}

TEST_F(ParsedShaderTest, UnsupportedPassesDisableOrShrinkTheSubShader) {
    GetGraphicsCaps().hasBlendColorFactors = false;
    auto makeBadPass = [&](const char* lightMode) {
        Pass* pass = MakePass("BAD");
        pass->GetState().blend.srcBlend = pass->GetState().blend.srcBlendAlpha = ShaderFloatRef{3.f, -1};
        pass->GetState().CreateStatesForHash(0, defaults);
        if (lightMode) Tag(pass->tags, "LIGHTMODE", lightMode);
        return pass;
    };
    auto makeGoodPass = [&] {
        Pass* pass = MakePass("GOOD");
        pass->GetState().CreateStatesForHash(0, defaults);
        return pass;
    };
    // Listed last to first: [0] loses nothing, [1] keeps its bad shadow
    // pass uncounted, [2] is dropped (fixed function: any other bad pass),
    // [3] drops its "VertexLMRGBM" pass silently.
    auto* good = ORVAN_NEW(SubShader, kMemShader);
    good->AppendPass(makeGoodPass());
    auto* shadow = ORVAN_NEW(SubShader, kMemShader);
    shadow->AppendPass(makeGoodPass());
    shadow->AppendPass(makeBadPass("ShadowCollector"));
    auto* bad = ORVAN_NEW(SubShader, kMemShader);
    bad->AppendPass(makeBadPass(nullptr));
    auto* lightmapped = ORVAN_NEW(SubShader, kMemShader);
    lightmapped->AppendPass(makeGoodPass());
    lightmapped->AppendPass(makeBadPass("vertexlmrgbm"));
    for (SubShader* s : {good, shadow, bad, lightmapped}) shader->AddSubShader(s);

    std::vector<int> deps;
    ConsoleCapture console;
    shader->ValidateSubShaders(deps, false, defaults);
    ASSERT_EQ(shader->GetSubShaders().size(), 3u);
    EXPECT_EQ(shader->GetSubShaders()[0], good);
    EXPECT_EQ(shader->GetSubShaders()[1], shadow);
    EXPECT_EQ(shader->GetSubShaders()[2], lightmapped);
    EXPECT_EQ(shadow->GetPassCount(), 1);
    EXPECT_EQ(shadow->GetTotalPassCount(), 2);
    EXPECT_EQ(lightmapped->GetPassCount(), 1);
    EXPECT_EQ(lightmapped->GetTotalPassCount(), 1);
}

ParsedShader* s_Found = nullptr;
std::string s_LookedUp;
ParsedShader* FindByName(const std::string& name, std::vector<int>&, bool) {
    s_LookedUp = name;
    return name == "Found" ? s_Found : nullptr;
}

TEST_F(ParsedShaderTest, FallbackAppendsClonesSharingThePasses) {
    SetShaderDependencyLookup(&FindByName);
    ParsedShader fallback;
    auto* source = ORVAN_NEW(SubShader, kMemShader);
    source->AppendPass(MakePass("BASE"));
    source->lod = 150;
    Tag(source->tags, "RenderType", "Opaque");
    fallback.AddSubShader(source);
    s_Found = &fallback;

    AddSubShader(0, {nullptr});
    std::vector<int> deps;
    {
        shader->fallbackName = "Missing";
        ConsoleCapture console;
        shader->AddFallbackSubShaders(deps, false);
        EXPECT_TRUE(console.Has("Shader 'S': fallback shader 'Missing' not found\n"));
        EXPECT_EQ(shader->GetSubShaders().size(), 1u);
        EXPECT_EQ(CurrentShaderName(), "S");
    }
    shader->fallbackName = "Found";
    shader->AddFallbackSubShaders(deps, false);
    ASSERT_EQ(shader->GetSubShaders().size(), 2u);
    const SubShader& clone = *shader->GetSubShaders()[1];
    EXPECT_EQ(clone.GetPass(0), source->GetPass(0));
    EXPECT_EQ(source->GetPass(0)->GetRefCount(), 2);
    EXPECT_EQ(clone.lod, 150);
    EXPECT_EQ(clone.tags, source->tags);
    EXPECT_EQ(clone.GetPassCount(), 1);

    // A lookup that comes back to the shader itself adds nothing.
    s_Found = shader.get();
    shader->AddFallbackSubShaders(deps, false);
    EXPECT_EQ(shader->GetSubShaders().size(), 2u);

    // The clone keeps the pass alive after the fallback is gone.
    shader.reset();
    EXPECT_EQ(source->GetPass(0)->GetRefCount(), 1);
    s_Found = nullptr;
}

TEST_F(ParsedShaderTest, DependenciesAndPassLookupByName) {
    SetShaderDependencyLookup(&FindByName);
    shader->dependencies = {{"BaseMap", "Missing/Base"}, {"basemap", "Other"}};
    std::vector<int> deps;
    ConsoleCapture console;
    shader->ValidateSubShaders(deps, false, defaults);
    EXPECT_TRUE(console.Has("Shader 'S': dependency 'BaseMap' shader 'Missing/Base' not found\n"));
    ASSERT_NE(shader->FindDependency("BaseMap"), nullptr);
    EXPECT_EQ(*shader->FindDependency("BaseMap"), "Missing/Base");
    EXPECT_EQ(shader->FindDependency("BASEMAP"), nullptr);

    SubShader* sub = AddSubShader(0, {nullptr, nullptr});
    sub->GetPass(0)->name = "FORWARD";
    std::vector<Pass*> found;
    sub->FindPassesByName("Forward", found);
    EXPECT_TRUE(found.empty());
    sub->FindPassesByName("FORWARD", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetRefCount(), 2);
    found[0]->Release();

    Pass* front = MakePass("FRONT");
    sub->AddPass(front);
    front->Release();
    EXPECT_EQ(sub->GetPass(0), front);
    EXPECT_EQ(sub->GetPassCount(), 3);
}

TEST_F(ParsedShaderTest, StartUpAndCleanUpOwnTheGlobalSheetAndTheNameTables) {
    CleanupTintwork();  // whatever an earlier test left
    EXPECT_EQ(GetGlobalPropertySheet(), nullptr);
    InitTintwork();
    PropertySheet* global = GetGlobalPropertySheet();
    ASSERT_NE(global, nullptr);
    InitTintwork();
    EXPECT_EQ(GetGlobalPropertySheet(), global);
    EXPECT_EQ(GetGlobalMaximumLOD(), 2147483647);
    const int keyword = CreateShaderKeyword("CLEANUP_PROBE");
    EXPECT_EQ(keyword, 19);
    const int id = GetTagID("CleanupProbe");
    EXPECT_STREQ(GetTagName(id), "CleanupProbe");
    CleanupTintwork();
    EXPECT_EQ(GetGlobalPropertySheet(), nullptr);
    EXPECT_STREQ(GetTagName(id), "<unknown tag>");
    EXPECT_EQ(GetShaderKeywordName(keyword), nullptr);
    EXPECT_TRUE(CurrentShaderName().empty());
    CleanupTintworkNameTables();  // a second run finds everything empty
    EXPECT_EQ(GetTagID("AfterCleanup"), 0);  // the table starts again
}

}  // namespace
