#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Shaders/Tintwork/ShaderConversion.h"
#include "Runtime/Shaders/Tintwork/ParserTestSupport.h"
#include "Runtime/Shaders/Tintwork/RuntimeTestSupport.h"

using namespace Tintwork;

namespace {

// A recording device whose programs can be made to always create (the data
// builder's type-4 device) and whose program texts containing "UNSUPPORTED"
// create programs that report themselves unsupported.
class ConversionDevice : public GfxDeviceRecorder {
public:
    using GfxDeviceRecorder::GfxDeviceRecorder;
    bool alwaysCreate = false;

    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override {
        GpuProgram* program = alwaysCreate ? ORVAN_NEW(StandInGpuProgram, kMemShader, source, 0)
                                           : GfxDeviceRecorder::CreateGpuProgram(source, output);
        if (program && source.find("UNSUPPORTED") != std::string::npos) program->MarkNotSupported();
        return program;
    }
};

// Shaders found by name for UsePass and Fallback.
std::map<std::string, ParsedShader*> s_Shaders;

ParsedShader* LookUp(const std::string& name, std::vector<int>&, bool) {
    auto it = s_Shaders.find(name);
    return it != s_Shaders.end() ? it->second : nullptr;
}

class ShaderConversionTest : public TintworkRuntimeTest {
protected:
    void SetUp() override {
        TintworkRuntimeTest::SetUp();
        SetShaderDependencyLookup(&LookUp);
    }
    void TearDown() override {
        for (ParsedShader* shader : owned) Free(shader);
        owned.clear();
        s_Shaders.clear();
        TintworkRuntimeTest::TearDown();
    }

    void UseDevice(GfxDeviceRenderer renderer, bool alwaysCreate = false) {
        SetGfxDevice(nullptr);
        auto conversionDevice = std::make_unique<ConversionDevice>(renderer);
        conversionDevice->alwaysCreate = alwaysCreate;
        device = std::move(conversionDevice);
        SetGfxDevice(device.get());
    }

    static void Free(ParsedShader* shader) {
        ORVAN_DELETE(shader, kMemShader);
    }

    // Parses and converts; the result is freed at the end of the test.
    ParsedShader* Convert(const std::string& text, int renderer = kGfxRendererOpenGLES20) {
        tree.reset();
        ParsedShader* shader =
            ParseShader(text.data(), text.size(), dependencies, false, tree, errors, renderer, nullptr);
        if (shader) owned.push_back(shader);
        return shader;
    }

    bool HasMessage(const std::string& message, int line, bool warning) const {
        for (const ShaderErrors::ShaderError& e : errors.GetErrors())
            if (e.message == message && e.line == line && e.warning == warning) return true;
        return false;
    }

    std::vector<ParsedShader*> owned;
    std::vector<int> dependencies;
    std::unique_ptr<ParserShader> tree;
    ShaderErrors errors;
};

std::string ShaderWithPass(const std::string& passBody, const std::string& outside = "") {
    return "Shader \"S\" { " + outside + " SubShader { Pass { " + passBody + " } } }";
}

Pass& FirstPass(ParsedShader& shader) { return *shader.GetSubShaders().at(0)->GetPass(0); }

}  // namespace

// Which sub-programs become variants: the parse drops those whose API text
// lacks the renderer's word, the conversion those whose program text the
// device cannot use. Each sub-program has its own keyword to tell them apart.
TEST_F(ShaderConversionTest, VariantsKeptPerRenderer) {
    const std::string text = ShaderWithPass(
        "Program \"vp\" {"
        "  SubProgram \"gles \" { Keywords { \"KA\" } \"!!GLES a\" }"
        "  SubProgram \"glesdesktop \" { Keywords { \"KB\" } \"!!GLES b\" }"
        "  SubProgram { Keywords { \"KC\" } \"!!GLES3 c\" }"
        "  SubProgram { Keywords { \"KD\" } \"metal_vs d\" }"
        "}");
    const struct {
        GfxDeviceRenderer renderer;
        std::vector<const char*> kept;
    } cases[] = {
        {kGfxRendererOpenGLES20, {"KA"}},
        {kGfxRendererOpenGLES30, {"KC"}},
        {kGfxRendererMetal, {"KD"}},
        {kGfxRendererNone, {"KA", "KB", "KC", "KD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.renderer));
        UseDevice(c.renderer, c.renderer == kGfxRendererNone);
        ParsedShader* shader = Convert(text, c.renderer);
        ASSERT_NE(shader, nullptr);
        EXPECT_TRUE(errors.empty());
        Program* vp = FirstPass(*shader).GetState().GetProgram(kShaderVertex);
        ASSERT_NE(vp, nullptr);
        ASSERT_EQ(vp->GetVariantCount(), int(c.kept.size()));
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(vp->GetVariantKeywords(int(i)), KeywordBit(c.kept[i]));
        // Freed while its device lives.
        for (ParsedShader* s : owned) Free(s);
        owned.clear();
    }
}

// Per keyword mask the supported variants win; when none is supported the
// unsupported ones go to the program, which then is unsupported. Masks keep
// the order of their first appearance.
TEST_F(ShaderConversionTest, SupportedVariantsPerKeywordMask) {
    UseDevice(kGfxRendererOpenGLES20);
    ParsedShader* one = Convert(ShaderWithPass(
        "Program \"vp\" {"
        "  SubProgram { Keywords { \"KB\" } \"!!GLES UNSUPPORTED\" }"
        "  SubProgram { Keywords { \"KA\" } \"!!GLES a\" }"
        "  SubProgram { Keywords { \"KB\" } \"!!GLES b\" }"
        "}"));
    ASSERT_NE(one, nullptr);
    Program* vp = FirstPass(*one).GetState().GetProgram(kShaderVertex);
    ASSERT_NE(vp, nullptr);
    ASSERT_EQ(vp->GetVariantCount(), 2);
    EXPECT_EQ(vp->GetVariantKeywords(0), KeywordBit("KB"));
    EXPECT_EQ(vp->GetVariantKeywords(1), KeywordBit("KA"));
    EXPECT_TRUE(vp->IsSupported());

    // Both variants of the mask unsupported: the pass, and with it the only
    // subshader, cannot run.
    EXPECT_EQ(Convert(ShaderWithPass("Program \"vp\" {"
                                     "  SubProgram { \"!!GLES UNSUPPORTED 1\" }"
                                     "  SubProgram { \"!!GLES UNSUPPORTED 2\" }"
                                     "}")),
              nullptr);
    EXPECT_TRUE(HasMessage("No subshaders can run on this graphics card", -1, true));
}

TEST_F(ShaderConversionTest, NativeShadowVariantsNeedTheDeviceOrRendererNone) {
    const std::string text = ShaderWithPass(
        "Program \"vp\" {"
        "  SubProgram { \"!!GLES plain\" }"
        "  SubProgram { Keywords { \"SHADOWS_NATIVE\" } \"!!GLES native\" }"
        "}");
    const struct {
        GfxDeviceRenderer renderer;
        bool shadowSamplers;
        int variants;
    } cases[] = {
        {kGfxRendererOpenGLES20, false, 1},
        {kGfxRendererOpenGLES20, true, 2},
        {kGfxRendererNone, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.renderer) * 10 + c.shadowSamplers);
        UseDevice(c.renderer, true);
        GetGraphicsCaps().supportsShadowSamplers = c.shadowSamplers;
        ParsedShader* shader = Convert(text, c.renderer);
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(FirstPass(*shader).GetState().GetProgram(kShaderVertex)->GetVariantCount(), c.variants);
        for (ParsedShader* s : owned) Free(s);
        owned.clear();
    }
}

// Constant buffers are announced rounded up to 16 bytes with their bind
// index; parameters land in their buffer or the global list; the pass
// records the properties the layout reads.
TEST_F(ShaderConversionTest, SubProgramParametersAndConstantBuffers) {
    UseDevice(kGfxRendererOpenGLES20);
    ParsedShader* shader = Convert(ShaderWithPass(
        "Program \"vp\" { SubProgram \"gles \" {"
        "  Bind \"normal\" Normal"
        "  Vector 0 [_Global] ConstBuffer \"x\" 20 Vector 1 [_InX] Matrix 2 [_MatX]"
        "  ConstBuffer \"y\" 32 BindCB \"x\" 1 BindCB \"x\" 3 SetTexture 0 [_Tex] 2D SetBuffer 2 [_Buf]"
        "  \"!!GLES p\" } }"));
    ASSERT_NE(shader, nullptr);
    const int x = FastPropertyName("x").index, y = FastPropertyName("y").index;
    EXPECT_EQ(dev().Filter({"SetConstantBufferInfo"}),
              (std::vector<std::string>{"SetConstantBufferInfo(" + std::to_string(x) + ", 32)",
                                        "SetConstantBufferInfo(" + std::to_string(y) + ", 32)"}));

    SubProgram* variant = FirstPass(*shader).GetState().GetProgram(kShaderVertex)->GetVariant(0);
    const GpuProgramParameters& params = *variant->GetParams(0);
    ASSERT_EQ(params.GetConstantBuffers().size(), 2u);
    const auto& cbX = params.GetConstantBuffers()[0];
    EXPECT_EQ(cbX.m_Name, x);
    EXPECT_EQ(cbX.m_Size, 32);
    EXPECT_EQ(cbX.m_BindIndex, 3);  // the last binding of the name
    EXPECT_EQ(cbX.m_ValueParams.size(), 2u);
    EXPECT_EQ(params.GetConstantBuffers()[1].m_BindIndex, -1);
    ASSERT_EQ(params.GetValueParams().size(), 1u);
    EXPECT_EQ(params.GetValueParams()[0].m_Name, FastPropertyName("_Global").index);
    EXPECT_EQ(params.GetTextureParams().size(), 1u);
    EXPECT_EQ(params.GetBufferParams().size(), 1u);
    // The parsed binding applies when the device found none.
    EXPECT_EQ(variant->GetChannels().GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);

    const std::vector<int>& used = FirstPass(*shader).usedProperties.names;
    for (const char* name : {"_Global", "_InX", "_MatX", "_Tex", "_Buf"})
        EXPECT_NE(std::find(used.begin(), used.end(), FastPropertyName(name).index), used.end()) << name;
}

TEST_F(ShaderConversionTest, VariantChannelsDefaultToTheVertexAndTextureUnitsLimitSupport) {
    UseDevice(kGfxRendererOpenGLES20);
    GetGraphicsCaps().textureUnitLimit = 2;
    ParsedShader* shader = Convert(
        "Shader \"S\" {"
        " SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D SetTexture [_B] 2D"
        "   SetTexture [_C] 2D \"!!GLES p\" } } } }"
        " SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D \"!!GLES q\" } } } } }");
    ASSERT_NE(shader, nullptr);
    // Three textures on two units: only the second subshader stays.
    ASSERT_EQ(shader->GetSubShaders().size(), 1u);
    SubProgram* variant = FirstPass(*shader).GetState().GetProgram(kShaderVertex)->GetVariant(0);
    EXPECT_EQ(variant->GetChannels().GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    EXPECT_EQ(variant->GetChannels().GetTargetMap(), 1u << kVertexCompVertex);
}

TEST_F(ShaderConversionTest, InvalidChannelBindingStopsConversion) {
    EXPECT_EQ(Convert(ShaderWithPass("BindChannels { Bind \"vertex\", normal }")), nullptr);
    EXPECT_TRUE(HasMessage("Invalid channel binding (0 to 3)", 0, false));
    EXPECT_NE(tree, nullptr);  // the tree still goes to the caller
    EXPECT_EQ(dev().CountCalls("CreateBlendState"), 0);

    EXPECT_EQ(Convert("Shader \"S\" { SubShader {"), nullptr);
    EXPECT_EQ(tree, nullptr);
}

// The default sheet, the pass state with literals and property references,
// the texture stages, and what the pass records as read.
TEST_F(ShaderConversionTest, DefaultSheetStateAndPropertyUse) {
    ParsedShader* shader = Convert(ShaderWithPass(
        "Name \"base\" Tags { \"LightMode\" = \"Always\" }"
        " Cull [_CullMode] ZTest Always Blend [_Src] Zero"
        " Stencil { Ref [_Ref] Comp Equal Pass Replace }"
        " Material { Diffuse [_Color] Ambient (1, [_R], 0, 1) Shininess [_Shininess] }"
        " BindChannels { Bind \"Vertex\", vertex Bind \"texcoord\", texcoord0 }"
        " SetTexture [_MainTex] { Matrix [_M] ConstantColor [_Color] combine texture * constant }",
        "Properties {"
        "  _Color (\"C\", Color) = (1, 0.5, 0, 1)"
        "  _V (\"V\", Vector) = (1, 2, 3, 4)"
        "  _Shininess (\"S\", Range(0, 1)) = 0.7"
        "  _MainTex (\"T\", 2D) = \"white\" {}"
        "}"));
    ASSERT_NE(shader, nullptr);
    const int color = FastPropertyName("_Color").index, tex = FastPropertyName("_MainTex").index;

    PropertySheet* sheet = shader->GetDefaultProperties();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsGammaColor(color));
    EXPECT_FALSE(sheet->IsGammaColor(FastPropertyName("_V").index));
    EXPECT_EQ(sheet->GetVectorOrZero(color)[1], 0.5f);
    EXPECT_EQ(sheet->GetVectorOrZero(FastPropertyName("_V").index)[3], 4.f);
    EXPECT_FLOAT_EQ(sheet->GetFloatOrZero(FastPropertyName("_Shininess").index), 0.7f);
    EXPECT_NE(sheet->FindTexEnv(tex), nullptr);

    Pass& pass = FirstPass(*shader);
    EXPECT_EQ(pass.name, "BASE");
    EXPECT_EQ(pass.GetTag(GetTagID("LightMode")), GetTagID("Always"));
    const ShaderState& state = pass.GetState();
    EXPECT_EQ(state.raster.cull.propertyID, FastPropertyName("_CullMode").index);
    EXPECT_EQ(state.raster.cull.value, 0.f);
    EXPECT_EQ(state.depth.depthFunc.propertyID, -1);
    EXPECT_EQ(state.blend.srcBlend.propertyID, FastPropertyName("_Src").index);
    EXPECT_EQ(state.blend.dstBlendAlpha.value, 0.f);
    EXPECT_EQ(state.stencilRef.propertyID, FastPropertyName("_Ref").index);
    EXPECT_EQ(state.stencil.both.compare.value, 3.f);  // Equal
    EXPECT_EQ(state.stencil.both.pass.value, 2.f);     // Replace
    EXPECT_EQ(state.diffuse.vectorPropertyID, color);
    EXPECT_EQ(state.ambient.vectorPropertyID, -1);
    EXPECT_EQ(state.ambient.components[1].propertyID, FastPropertyName("_R").index);
    EXPECT_EQ(state.ambient.components[0].value, 1.f);
    EXPECT_NE(state.fogColor.vectorPropertyID, -1);  // the built-in fog colour
    ASSERT_EQ(state.GetStateSets().size(), 1u);
    EXPECT_EQ(state.GetStateSets()[0].key, 0u);

    ASSERT_EQ(pass.stages.size(), 1u);
    EXPECT_EQ(pass.stages[0].textureProperty, tex);
    EXPECT_EQ(pass.stages[0].matrixProperty, FastPropertyName("_M").index);
    EXPECT_TRUE(pass.stages[0].hasConstantColor);
    EXPECT_EQ(pass.stages[0].constantColor.vectorPropertyID, color);

    // Floats 4, colours 16, the matrix 64, the texture 88; _Color once; the
    // render-state values and the built-in fog values not at all.
    std::vector<int> read;
    for (const char* name : {"_Ref", "_Color", "_R", "_Shininess", "_MainTex", "_M"})
        read.push_back(FastPropertyName(name).index);
    std::sort(read.begin(), read.end());
    EXPECT_EQ(pass.usedProperties.names, read);
    EXPECT_EQ(pass.usedProperties.valueSize, 4 + 16 + 4 + 4 + 88 + 64);
    const SubShader& sub = *shader->GetSubShaders()[0];
    EXPECT_EQ(sub.usedProperties.size(), read.size());
}

TEST_F(ShaderConversionTest, GrabPassNameTagsAndTexture) {
    // Grab passes need render textures of any size.
    GetGraphicsCaps().supportsRenderTextures = true;
    GetGraphicsCaps().npotRenderTextures = 1;
    ParsedShader* shader = Convert(
        "Shader \"S\" { SubShader { GrabPass { Name \"grab\" Tags { \"A\" = \"B\" } \"_Grabbed\" } GrabPass { } "
        "Pass { } } }");
    ASSERT_NE(shader, nullptr);
    const SubShader& sub = *shader->GetSubShaders()[0];
    ASSERT_EQ(sub.GetTotalPassCount(), 3);
    EXPECT_EQ(sub.GetPass(0)->GetKind(), Pass::kGrab);
    EXPECT_EQ(sub.GetPass(0)->name, "GRAB");
    EXPECT_EQ(sub.GetPass(0)->GetTag(GetTagID("A")), GetTagID("B"));
    EXPECT_EQ(sub.GetPass(0)->grabTexture, FastPropertyName("_Grabbed").index);
    EXPECT_EQ(sub.GetPass(1)->grabTexture, -1);
}

// Fallback to itself, the transient entries cleared first, the dependency
// list emptied unless lookups are limited to it.
TEST_F(ShaderConversionTest, SelfFallbackWarnsAndKeepsNoFallback) {
    errors.AddError("old", 5, false);
    errors.AddError("kept", 6, false, true);
    dependencies = {7};
    ParsedShader* shader = Convert("Shader \"S\" { SubShader { Pass { } } Fallback \"S\" }");
    ASSERT_EQ(shader, nullptr);  // the kept error entry stops conversion
    EXPECT_FALSE(HasMessage("old", 5, false));

    errors.Clear();
    shader = Convert("Shader \"S\" { SubShader { Pass { } } Fallback \"S\" }");
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->fallbackName.empty());
    EXPECT_TRUE(HasMessage("can't fallback to the same shader name 'S'", 0, true));
    EXPECT_FALSE(errors.HasErrors());
    EXPECT_TRUE(dependencies.empty());

    dependencies = {7};
    tree.reset();
    const std::string text = "Shader \"S\" { SubShader { Pass { } } Fallback \"Other\" }";
    ParsedShader* limited = ParseShader(text.data(), text.size(), dependencies, true, tree, errors, 8, nullptr);
    ASSERT_NE(limited, nullptr);
    owned.push_back(limited);
    EXPECT_EQ(limited->fallbackName, "Other");
    EXPECT_EQ(dependencies, std::vector<int>{7});
}

// UsePass: malformed references report and drop their subshader, names that
// find nothing drop it silently, and a found pass is shared.
TEST_F(ShaderConversionTest, UsePassResolvesOrDropsItsSubShader) {
    ParsedShader* other = Convert("Shader \"Other\" { SubShader { Pass { Name \"Base\" } Pass { Name \"Add\" } } }");
    ASSERT_NE(other, nullptr);
    s_Shaders["Other"] = other;
    auto* empty = ORVAN_NEW(ParsedShader, kMemShader);  // found, yet without subshaders
    owned.push_back(empty);
    s_Shaders["Empty"] = empty;

    const struct {
        const char* reference;
        bool found;
        bool message;
    } cases[] = {
        {"Other/BASE", true, false},   {"Diffuse", false, true},    {"/BASE", false, true},
        {"Other/base", false, false},  {"Missing/BASE", false, false}, {"Empty/BASE", false, false},
        {"Other/", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        errors.Clear();
        ParsedShader* shader = Convert(std::string("Shader \"S\" { SubShader { UsePass \"") + c.reference +
                                       "\" } SubShader { Pass { Name \"Second\" } } }");
        ASSERT_NE(shader, nullptr);
        const auto& subs = shader->GetSubShaders();
        ASSERT_EQ(subs.size(), c.found ? 2u : 1u);
        if (c.found) {
            ASSERT_EQ(subs[0]->GetTotalPassCount(), 1);
            EXPECT_EQ(subs[0]->GetPass(0), other->GetSubShaders()[0]->GetPass(0));
            EXPECT_EQ(subs[0]->GetPass(0)->GetRefCount(), 2);
        }
        EXPECT_EQ(subs.back()->GetPass(0)->name, "SECOND");
        const std::string message =
            std::string("UsePass: unable to separate shader/passname part in '") + c.reference + "'";
        EXPECT_EQ(HasMessage(message, -1, false), c.message);
        EXPECT_EQ(errors.HasErrors(), c.message);
        Free(shader);
        owned.pop_back();
    }
    EXPECT_EQ(other->GetSubShaders()[0]->GetPass(0)->GetRefCount(), 1);
}

TEST_F(ShaderConversionTest, NoRunnableSubShaderWarnsUnlessFallbackOff) {
    // A GLES 3 program is of no use on the GLES 2 renderer.
    const std::string sub = "SubShader { Pass { Program \"vp\" { SubProgram { \"!!GLES3 x\" } } } }";
    EXPECT_EQ(Convert("Shader \"S\" { " + sub + " }"), nullptr);
    EXPECT_TRUE(HasMessage("No subshaders can run on this graphics card", -1, true));
    EXPECT_NE(tree, nullptr);

    errors.Clear();
    EXPECT_EQ(Convert("Shader \"S\" { " + sub + " Fallback Off }"), nullptr);
    EXPECT_TRUE(errors.empty());

    // The fallback's subshaders follow the shader's own.
    ParsedShader* diffuse = Convert("Shader \"Diffuse\" { SubShader { Pass { Name \"D\" } } }");
    s_Shaders["Diffuse"] = diffuse;
    ParsedShader* shader = Convert("Shader \"S\" { " + sub + " Fallback \"Diffuse\" }");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->GetSubShaders().size(), 1u);
    EXPECT_EQ(FirstPass(*shader).name, "D");
}

// Every built-in shader converts on the data builder's device (type 4,
// programs always create) and on the GLES and Metal recorders, with no
// error entry; the GLES passes keep no fragment program (their program
// holds both stages), the Metal passes with programs have both.
TEST_F(ShaderConversionTest, BuiltinShadersConvert) {
    const std::filesystem::path folder = std::filesystem::path(ORVAN_SOURCE_DIR) / "Data" / "Shaders";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".shader") files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (GfxDeviceRenderer renderer :
         {kGfxRendererNone, kGfxRendererOpenGLES20, kGfxRendererOpenGLES30, kGfxRendererMetal}) {
        UseDevice(renderer, renderer == kGfxRendererNone);
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string() + " on " + std::to_string(int(renderer)));
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            errors.Clear();
            ParsedShader* shader = Convert(text.str(), renderer);
            for (const auto& e : errors.GetErrors()) ADD_FAILURE() << e.line << ": " << e.message;
            ASSERT_NE(shader, nullptr);
            EXPECT_FALSE(shader->GetSubShaders().empty());
            const ShaderState& state = FirstPass(*shader).GetState();
            if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30) {
                EXPECT_EQ(state.GetProgram(kShaderFragment), nullptr);
            }
            if (renderer == kGfxRendererMetal && state.GetProgram(kShaderVertex)) {
                EXPECT_NE(state.GetProgram(kShaderFragment), nullptr);
            }
        }
        for (ParsedShader* s : owned) Free(s);
        owned.clear();
    }
}
