#include <gtest/gtest.h>

#include <memory>

#include "RuntimeTestSupport.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Tintwork/GrabPassServices.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

using namespace Tintwork;

namespace {

class PassTest : public TintworkRuntimeTest {
protected:
    void TearDown() override {
        for (Pass* p : passes) p->Release();
        passes.clear();
        TintworkRuntimeTest::TearDown();
    }
    Pass* Keep(Pass* pass) {
        passes.push_back(pass);
        return pass;
    }
    std::vector<Pass*> passes;
    FakeSheet sheet;
};

const std::vector<std::string> kApplyCalls = {
    "EnableFog",    "DisableFog",    "SetShadersThreadable", "SetFFLighting",   "SetMaterial",        "SetColor",
    "SetBlendState", "SetDepthState", "SetRasterState",      "SetStencilState", "SetTextureCombiners",
};

std::vector<std::string> Names(const GfxDeviceRecorder& device, const std::vector<std::string>& filter) {
    std::vector<std::string> names;
    for (const std::string& call : device.Filter(filter)) names.push_back(call.substr(0, call.find('(')));
    return names;
}

TEST_F(PassTest, ApplySendsFogProgramsLightingMaterialColourThenRenderState) {
    const uint64_t spot = KeywordBit("SPOT");
    Program* vp = MakeProgram(kShaderVertex, {0, spot});
    Program* vpKeep = vp;
    Pass* pass = Keep(MakePass("P", vp, MakeProgram(kShaderFragment, {0})));
    pass->GetState().fogMode = 1;
    pass->GetState().lighting = true;
    pass->GetState().CreateStatesForHash(0, sheet);
    SetGlobalShaderKeywords(spot);

    dev().ClearCalls();
    const ChannelAssigns* channels = pass->ApplyPass(0, sheet, nullptr);
    EXPECT_EQ(channels, &vpKeep->GetVariant(1)->GetChannels());  // the {SPOT} variant
    EXPECT_EQ(Names(dev(), kApplyCalls),
              (std::vector<std::string>{"EnableFog", "SetShadersThreadable", "SetFFLighting", "SetMaterial", "SetColor",
                                        "SetBlendState", "SetDepthState", "SetRasterState", "SetStencilState"}));

    // Without programs: no material, combiners at the end, own channels.
    Pass* fixed = Keep(MakePass("F"));
    fixed->GetState().fogMode = 0;
    fixed->GetState().CreateStatesForHash(0, sheet);
    ASSERT_TRUE(fixed->IsSupported(sheet));
    dev().ClearCalls();
    EXPECT_EQ(fixed->ApplyPass(0, sheet, nullptr), &fixed->GetChannels());
    EXPECT_EQ(Names(dev(), kApplyCalls),
              (std::vector<std::string>{"DisableFog", "SetShadersThreadable", "SetFFLighting", "SetColor",
                                        "SetBlendState", "SetDepthState", "SetRasterState", "SetStencilState",
                                        "SetTextureCombiners"}));

    // With the stencil switch off the stencil state is left alone.
    gApplyStencilState = false;
    dev().ClearCalls();
    fixed->ApplyPass(0, sheet, nullptr);
    EXPECT_EQ(dev().CountCalls("SetStencilState"), 0);
    gApplyStencilState = true;
}

// The kept answer to "is the device threadable" is for the device's class:
// devices of other classes in turn each get the threadable bind.
TEST_F(PassTest, EachClassOfDeviceInTurnGetsItsProgramsBound) {
    class OtherRecorder : public GfxDeviceRecorder {
    public:
        using GfxDeviceRecorder::GfxDeviceRecorder;
    };
    Pass* pass = Keep(MakePass("P", MakeProgram(kShaderVertex, {0}), MakeProgram(kShaderFragment, {0})));
    pass->GetState().CreateStatesForHash(0, sheet);
    std::unique_ptr<GfxDeviceRecorder> other = std::make_unique<OtherRecorder>(kGfxRendererOpenGLES20);
    for (GfxDeviceRecorder* d : {device.get(), other.get(), device.get(), other.get()}) {
        SetGfxDevice(d);
        d->ClearCalls();
        pass->ApplyPass(0, sheet, nullptr);
        EXPECT_EQ(d->CountCalls("SetShadersThreadable"), 1);
        EXPECT_EQ(d->CountCalls("SetShadersMainThread"), 0);
    }
    SetGfxDevice(device.get());
}

TEST_F(PassTest, BlendFromAPropertyMakesOneStateSetPerValueAndClamps) {
    const int srcBlend = FastPropertyName("_SrcBlend").index;
    ShaderState state;
    state.blend.srcBlend = ShaderFloatRef{0.f, srcBlend};
    FakeSheet defaults;  // without _SrcBlend: the state reads a non-default property
    state.CreateStatesForHash(0, defaults);
    DynamicArray<int> shaderProperties;
    state.CollectPropertyRefs(defaults, shaderProperties);
    ASSERT_TRUE(state.ReadsNonDefaultProperties());
    ASSERT_EQ(shaderProperties.size(), 1u);
    EXPECT_EQ(shaderProperties[0], srcBlend);

    FakeSheet a, b, c;
    a.SetFloat(srcBlend, 12.f);  // clamped to 10
    b.SetFloat(srcBlend, 5.f);
    c.SetFloat(srcBlend, 5.f);
    state.Apply(0, a, nullptr);
    state.Apply(0, b, nullptr);
    state.Apply(0, c, nullptr);
    ASSERT_EQ(state.GetStateSets().size(), 3u);  // the first, then one per distinct value
    EXPECT_EQ(state.GetStateSets()[1].blend->sourceState.srcBlend, kBlendOneMinusSrcAlpha);
    EXPECT_EQ(state.GetStateSets()[2].blend->sourceState.srcBlend, kBlendSrcAlpha);

    // Literal blending: every hash names the one shared device object.
    ShaderState literal;
    literal.blend.srcBlend = ShaderFloatRef{5.f, -1};
    literal.blend.dstBlend = ShaderFloatRef{10.f, -1};
    literal.CreateStatesForHash(1, a);
    literal.CreateStatesForHash(2, b);
    literal.CreateStatesForHash(2, b);
    ASSERT_EQ(literal.GetStateSets().size(), 2u);
    EXPECT_EQ(literal.GetStateSets()[0].blend, literal.GetStateSets()[1].blend);
}

TEST_F(PassTest, StencilFacesFollowCullingWhenOnlyTheGeneralGroupIsSet) {
    ShaderState state;
    state.stencil.both.compare = ShaderFloatRef{3.f, -1};
    state.stencil.both.pass = ShaderFloatRef{2.f, -1};
    struct Case {
        float cull;
        bool frontGeneral, backGeneral;
    } cases[] = {{1.f, false, true}, {2.f, true, false}, {0.f, true, true}};
    for (const Case& c : cases) {
        state.raster.cull = ShaderFloatRef{c.cull, -1};
        const GfxStencilState d = state.ResolveStencilDesc(sheet);
        EXPECT_TRUE(d.stencilEnable);
        EXPECT_EQ(d.stencilFuncFront, c.frontGeneral ? kFuncEqual : kFuncAlways) << c.cull;
        EXPECT_EQ(d.stencilPassOpFront, c.frontGeneral ? kStencilOpReplace : kStencilOpKeep) << c.cull;
        EXPECT_EQ(d.stencilFuncBack, c.backGeneral ? kFuncEqual : kFuncAlways) << c.cull;
    }
    ShaderState plain;
    EXPECT_FALSE(plain.ResolveStencilDesc(sheet).stencilEnable);
}

TEST_F(PassTest, LightModeFromTagsIgnoringCase) {
    struct Case {
        const char* lightMode;  // null: no tag
        bool lighting;
        int expected;
    } cases[] = {
        {nullptr, false, kLightModeAlways}, {nullptr, true, kLightModeVertex}, {"forwardbase", false, 4},
        {"ShadowCaster", false, 8},         {"Forward", true, 0},
    };
    DeviceLogCapture log;
    for (const Case& c : cases) {
        Pass* pass = Keep(MakePass("P"));
        pass->GetState().lighting = c.lighting;
        if (c.lightMode) Tag(pass->tags, "LIGHTMODE", c.lightMode);
        EXPECT_EQ(pass->GetLightMode(), c.expected) << (c.lightMode ? c.lightMode : "none");
        EXPECT_EQ(pass->GetLightModeWord(), uint32_t(c.expected) << 16);
    }
    EXPECT_EQ(log.Count("Invalid lightMode: Forward"), 1);

    Pass* options = Keep(MakePass("O"));
    Tag(options->tags, "RequireOptions", "SoftVegetation");
    EXPECT_EQ(options->GetLightMode(), 0);
    EXPECT_EQ(options->GetLightModeWord(), 1u);
}

TEST_F(PassTest, PassChecksReportWhatTheDeviceLacks) {
    // Blend DstColor Zero without colour factors.
    GetGraphicsCaps().hasBlendColorFactors = false;
    Pass* blend = Keep(MakePass("P"));
    blend->GetState().blend.srcBlend = ShaderFloatRef{2.f, -1};
    blend->GetState().blend.dstBlend = ShaderFloatRef{0.f, -1};
    blend->GetState().blend.srcBlendAlpha = ShaderFloatRef{2.f, -1};
    blend->GetState().blend.dstBlendAlpha = ShaderFloatRef{0.f, -1};
    blend->GetState().CreateStatesForHash(0, sheet);
    {
        ConsoleCapture console;
        EXPECT_FALSE(blend->IsSupported(sheet));
        EXPECT_TRUE(console.Has("WARNING: Shader Unsupported: 'S' - Pass 'P' shader state not supported\n"));
    }
    GetGraphicsCaps().hasBlendColorFactors = true;
    EXPECT_TRUE(blend->IsSupported(sheet));

    // Subtract, min/max and logical operations by capability.
    struct OpCase {
        float op;
        bool GraphicsCaps::*cap;
    } ops[] = {{1.f, &GraphicsCaps::hasBlendSubtract},
               {4.f, &GraphicsCaps::supportsBlendMinMax},
               {7.f, &GraphicsCaps::hasBlendLogicOps}};
    for (const OpCase& c : ops) {
        ShaderState state;
        state.blend.blendOp = state.blend.blendOpAlpha = ShaderFloatRef{c.op, -1};
        state.CreateStatesForHash(0, sheet);
        GetGraphicsCaps().*c.cap = false;
        EXPECT_FALSE(state.IsSupported()) << c.op;
        GetGraphicsCaps().*c.cap = true;
        EXPECT_TRUE(state.IsSupported()) << c.op;
    }

    // No fixed function and no programs.
    GetGraphicsCaps().hasFixedFunction = false;
    Pass* fixed = Keep(MakePass("FF"));
    fixed->GetState().CreateStatesForHash(0, sheet);
    ConsoleCapture console;
    EXPECT_FALSE(fixed->IsSupported(sheet));
    EXPECT_TRUE(console.Has(
        "WARNING: Shader Unsupported: 'S' - Pass 'FF' has no shader programs (Fixed-Function not supported)\n"));

    // Placeholders never draw; grab passes need render textures.
    Pass* usePass = Keep(ORVAN_NEW(Pass, kMemShader, Pass::kUsePass));
    EXPECT_FALSE(usePass->IsSupported(sheet));
    Pass* grab = Keep(ORVAN_NEW(Pass, kMemShader, Pass::kGrab));
    GetGraphicsCaps().npotRenderTextures = 0;
    EXPECT_FALSE(grab->IsSupported(sheet));
}

TEST_F(PassTest, FragmentOnlyGlesProgramDrawsWithTheErrorShader) {
    // The error shader: one subshader, one pass with a GLES program.
    auto* error = ORVAN_NEW(ParsedShader, kMemShader);
    auto* errorSub = ORVAN_NEW(SubShader, kMemShader);
    Program* errorVP = MakeProgram(kShaderVertex, {0}, 6);
    Program* errorVPKeep = errorVP;
    errorSub->AppendPass(MakePass("ERROR", errorVP));
    error->AddSubShader(errorSub);
    error->UpdateSubShaderInfo();

    static Shader* s_Scheduled = nullptr;
    s_Scheduled = nullptr;
    SetErrorShaderReplacementFunction([](Shader* shader) { s_Scheduled = shader; });
    int owner = 0;
    Shader* shader = reinterpret_cast<Shader*>(&owner);

    Pass* pass = Keep(MakePass("P", nullptr, MakeProgram(kShaderFragment, {0}, 6)));
    pass->GetState().CreateStatesForHash(0, sheet);

    // Without the error shader the draw gets no programs.
    SubProgram* chosen[kShaderTypeCount];
    pass->GetState().ChoosePrograms(shader, chosen);
    for (SubProgram* v : chosen) EXPECT_EQ(v, nullptr);
    EXPECT_EQ(pass->ApplyPass(0, sheet, shader), &pass->GetChannels());
    EXPECT_EQ(s_Scheduled, shader);

    s_Scheduled = nullptr;
    SetErrorShader(error);
    EXPECT_EQ(pass->ApplyPass(0, sheet, shader), &errorVPKeep->GetVariant(0)->GetChannels());
    EXPECT_EQ(s_Scheduled, shader);

    // A fragment program of another kind is drawn as it is.
    Pass* other = Keep(MakePass("Q", nullptr, MakeProgram(kShaderFragment, {0})));
    other->GetState().CreateStatesForHash(0, sheet);
    s_Scheduled = nullptr;
    other->GetState().ChoosePrograms(shader, chosen);
    EXPECT_NE(chosen[kShaderFragment], nullptr);
    EXPECT_EQ(s_Scheduled, nullptr);
    // Freeing the error shader leaves no pointer to it behind.
    ORVAN_DELETE(error, kMemShader);
    EXPECT_EQ(GetErrorShader(), nullptr);
    EXPECT_EQ(pass->ApplyPass(0, sheet, shader), &pass->GetChannels());
}

// A pool of render textures and a camera for grab passes.
class FakeGrabServices : public GrabPassServices {
public:
    ~FakeGrabServices() override {
        for (RenderTexture* t : made) ORVAN_DELETE(t, kMemBaseObject);
    }
    bool GetCurrentCamera(CameraInfo& out) override {
        if (!hasCamera) return false;
        out.hdr = false;
        out.renderRect = RectInt{0, 0, 320, 240};
        out.projection.SetIdentity();
        return true;
    }
    RenderTexture* GetTemporary(int width, int height, int, int format, int, int, int) override {
        lastSize = {width, height};
        lastFormat = format;
        made.push_back(ORVAN_NEW(RenderTexture, kMemBaseObject, kMemBaseObject, kCreateObjectDefault));
        ++taken;
        return made.back();
    }
    void ReleaseTemporary(RenderTexture*) override { ++released; }
    void Grab(RenderTexture*, const RectInt&) override { ++grabs; }
    void PublishGlobalTexture(int id, RenderTexture*, const Matrix4x4f& m, int texGen) override {
        publishedID = id;
        publishedTexGen = texGen;
        matrix = m;
    }

    bool hasCamera = true;
    std::vector<RenderTexture*> made;
    std::pair<int, int> lastSize;
    int lastFormat = -1, taken = 0, released = 0, grabs = 0, publishedID = -1, publishedTexGen = -1;
    Matrix4x4f matrix;
};

TEST_F(PassTest, GrabPassesNamingOneTextureGrabOncePerFrame) {
    FakeGrabServices services;
    SetGrabPassServices(&services);
    ResetGrabTextures();
    Pass* first = Keep(ORVAN_NEW(Pass, kMemShader, Pass::kGrab));
    Pass* second = Keep(ORVAN_NEW(Pass, kMemShader, Pass::kGrab));
    first->grabTexture = second->grabTexture = FastPropertyName("_Refraction").index;

    EXPECT_EQ(first->ApplyPass(0, sheet, nullptr), nullptr);
    EXPECT_EQ(second->ApplyPass(0, sheet, nullptr), nullptr);
    EXPECT_EQ(services.grabs, 1);
    EXPECT_EQ(services.taken, 1);
    EXPECT_EQ(services.lastSize, (std::pair<int, int>{320, 240}));
    EXPECT_EQ(services.lastFormat, kRTFormatDefault);
    EXPECT_EQ(services.publishedID, first->grabTexture);
    EXPECT_EQ(services.publishedTexGen, 3);
    EXPECT_FLOAT_EQ(services.matrix.Get(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(services.matrix.Get(1, 1), 0.5f);  // GL texture orientation
    EXPECT_FLOAT_EQ(services.matrix.Get(1, 3), 0.5f);

    ReleaseGrabTextures();
    EXPECT_EQ(services.released, 1);
    first->ApplyPass(0, sheet, nullptr);
    EXPECT_EQ(services.grabs, 2);

    // The unnamed texture is taken anew (and the previous returned) each time.
    Pass* plain = Keep(ORVAN_NEW(Pass, kMemShader, Pass::kGrab));
    plain->ApplyPass(0, sheet, nullptr);
    plain->ApplyPass(0, sheet, nullptr);
    EXPECT_EQ(services.grabs, 4);
    EXPECT_EQ(services.publishedID, FastPropertyName("_GrabTexture").index);
    EXPECT_NE(GetGrabTexture(), nullptr);

    // Without a camera nothing is grabbed.
    services.hasCamera = false;
    plain->ApplyPass(0, sheet, nullptr);
    EXPECT_EQ(services.grabs, 4);
    ReleaseGrabTextures();
    SetGrabPassServices(nullptr);
}

TEST_F(PassTest, ThePoolServicesNeedACameraAndBindGlobalTexturesIntoTheGlobalSheet) {
    InitTintwork();
    InstallPoolGrabPassServices();
    ResetGrabTextures();
    // No render manager, so no current camera: nothing is taken or grabbed.
    Pass* plain = Keep(ORVAN_NEW(Pass, kMemShader, Pass::kGrab));
    EXPECT_EQ(plain->ApplyPass(0, sheet, nullptr), nullptr);
    EXPECT_EQ(GetGrabTexture(), nullptr);

    RenderTexture* texture = ORVAN_NEW(RenderTexture, kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    texture->BindAsGlobalTexture("_PassTestGlobalRT");
    const int id = FastPropertyName("_PassTestGlobalRT").index;
    const PropertySheet::TextureRecord& record = GetGlobalPropertySheet()->GetTextures().at(id);
    EXPECT_EQ(record.texEnv->textureID.m_ID, texture->GetTextureID().m_ID);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(record.texEnv->matrix.GetPtr()[i], i % 5 == 0 ? 1.f : 0.f) << i;
    EXPECT_EQ((std::vector<float>(record.scaleOffset, record.scaleOffset + 4)), (std::vector<float>{1, 1, 0, 0}));

    UninstallPoolGrabPassServices();
    EXPECT_EQ(GetGrabPassServices(), nullptr);
    ORVAN_DELETE(texture, kMemBaseObject);
    CleanupTintwork();
}

TEST_F(PassTest, ChannelsOfFixedFunctionAndBoundPasses) {
    const int reflect = FastPropertyName("_PassTestCube").index;
    const int mainTex = FastPropertyName("_PassTestMain").index;
    sheet.textures[reflect].texGen = 4;
    sheet.textures[mainTex].texGen = 0;

    Pass* fixed = Keep(MakePass("F"));
    fixed->GetState().lighting = true;
    fixed->stages.resize(2);
    fixed->stages[0].textureProperty = mainTex;
    fixed->stages[1].textureProperty = reflect;
    const uint32_t mask = fixed->ComputeChannelAssigns(sheet);
    EXPECT_EQ(mask, (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0));
    EXPECT_EQ(fixed->GetChannels().GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelTexCoord0);
    EXPECT_EQ(fixed->GetChannels().GetSourceForTarget(kVertexCompTexCoord1), kShaderChannelNone);

    // Bound "all texcoords" spread over the stages whose texture has no
    // coordinate generation; vertex is always bound.
    Pass* bound = Keep(MakePass("B"));
    bound->GetChannels().Bind(kShaderChannelTexCoord1, kVertexCompTexCoord);
    bound->stages = fixed->stages;
    bound->ComputeChannelAssigns(sheet);
    EXPECT_EQ(bound->GetChannels().GetSourceForTarget(kVertexCompTexCoord), kShaderChannelNone);
    EXPECT_EQ(bound->GetChannels().GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelTexCoord1);
    EXPECT_EQ(bound->GetChannels().GetSourceForTarget(kVertexCompTexCoord1), kShaderChannelNone);
    EXPECT_EQ(bound->GetChannels().GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
}

TEST_F(PassTest, ValuesHashFollowsTheValuesTheVariantsRead) {
    const int color = FastPropertyName("_HashColor").index;
    Program* vp = MakeProgram(kShaderVertex, {0});
    vp->GetVariant(0)->GetParams(0)->AddVectorParam(0, kShaderParamFloat, 4, "_HashColor", -1, nullptr);
    Pass* pass = Keep(MakePass("P", vp));
    FakeSheet a, b;
    a.vectors[color] = Vector4f(1, 0, 0, 1);
    b.vectors[color] = Vector4f(0, 1, 0, 1);
    const uint32_t ha = pass->ComputeValuesHash(0, a, nullptr);
    EXPECT_EQ(ha, pass->ComputeValuesHash(0, a, nullptr));
    EXPECT_NE(ha, pass->ComputeValuesHash(0, b, nullptr));
    EXPECT_NE(ha, pass->ComputeValuesHash(1, a, nullptr));
    Pass* other = Keep(MakePass("P", MakeProgram(kShaderVertex, {0})));
    EXPECT_NE(pass->ComputeValuesHash(0, b, nullptr), other->ComputeValuesHash(0, b, nullptr));

    DynamicArray<int> none;
    EXPECT_EQ(ComputePropertyValuesHash(none, a), 0u);
}

TEST(CombinerWords, DecodeTwoAndThreeOperandForms) {
    struct Case {
        uint32_t word;
        bool alpha;
        int operation, s0, m0, s1, m1, s2, m2, scale;
    } cases[] = {
        {0x01010103, false, 1, 1, 0, 3, 0, 0, 0, 1},   // texture * primary
        {0x02010103, false, 1, 1, 0, 3, 0, 0, 0, 2},   // Double
        {0x01008102, false, 5, 0, 0, 2, 0, 1, 1, 1},   // previous lerp(texture) constant
        {0x0100C102, false, 5, 0, 0, 2, 0, 1, 1, 1},   // family 2, colour
        {0x0100C102, true, 10, 0, 0, 2, 0, 1, 1, 1},   // family 2, alpha
        {0x0100F902, false, 9, 0, 0, 2, 0, 1, 7, 1},   // family 3, both modifier bits
    };
    for (const Case& c : cases) {
        int op = -1, sources[3], modifiers[3], scale = -1;
        DecodeCombinerWord(c.word, op, sources, modifiers, scale, c.alpha);
        EXPECT_EQ(op, c.operation) << std::hex << c.word;
        EXPECT_EQ(sources[0], c.s0);
        EXPECT_EQ(modifiers[0], c.m0);
        EXPECT_EQ(sources[1], c.s1);
        EXPECT_EQ(modifiers[1], c.m1);
        EXPECT_EQ(sources[2], c.s2) << std::hex << c.word;
        EXPECT_EQ(modifiers[2], c.m2) << std::hex << c.word;
        EXPECT_EQ(scale, c.scale);
    }
    ResetGraphicsCaps();
    EXPECT_FALSE(IsTextureDimensionSupported(0, kTexDim3D));
    EXPECT_TRUE(IsTextureDimensionSupported(0, kTexDimCUBE));
}

}  // namespace
