#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "RecorderFixture.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"

namespace {

// A property sheet over maps; everything else is "not found" with zeros.
class FakeSheet : public ShaderPropertySource {
public:
    std::map<int, Vector4f> vectors;  // floats are the x
    std::map<int, std::vector<float>> arrays;
    std::map<int, Tintwork::TexEnv> textures;
    std::map<int, int> sourceOf;  // overrides the reported source

    const float* GetFloatValue(int id, int& source) const override { return GetVectorValue(id, source); }
    const float* GetVectorValue(int id, int& source) const override {
        auto it = vectors.find(id);
        source = Source(id, it != vectors.end());
        return it != vectors.end() ? &it->second.x : kZeros;
    }
    const float* GetArrayValue(int id, int requested, int& outFloats, int& source) const override {
        auto it = arrays.find(id);
        source = Source(id, it != arrays.end());
        if (it == arrays.end()) {
            outFloats = requested;
            return kZeros;
        }
        outFloats = std::min<int>(requested, int(it->second.size()));
        return it->second.data();
    }
    uint64_t GetBufferValue(int id, int& source) const override {
        source = Source(id, false);
        return 0;
    }
    const Tintwork::TexEnv* GetTexEnv(int id, int, int& source) const override {
        auto it = textures.find(id);
        source = Source(id, it != textures.end());
        return it != textures.end() ? &it->second : nullptr;
    }

private:
    int Source(int id, bool found) const {
        auto it = sourceOf.find(id);
        if (it != sourceOf.end()) return it->second;
        return found ? kShaderValueFromSheet : kShaderValueNotFound;
    }
    static inline const float kZeros[64] = {};
};

float FloatAt(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

}  // namespace

using GpuProgramTest = RecorderTest;

TEST_F(GpuProgramTest, ProgramTextsAreCreatedOnlyForTheirRenderer) {
    const struct {
        GfxDeviceRenderer renderer;
        const char* text;
        bool created;
        const char* body;  // what the program is built from
    } cases[] = {
        {kGfxRendererOpenGLES30, "!!GLES3#version 300 es", true, "#version 300 es"},
        {kGfxRendererOpenGLES20, "!!GLES3#version 300 es", false, nullptr},
        {kGfxRendererOpenGLES20, "!!GLESvoid main(){}", true, "void main(){}"},
        {kGfxRendererOpenGLES20Second, "!!GLESx", true, "x"},
        {kGfxRendererOpenGLES30, "!!GLES2x", false, nullptr},
        {kGfxRendererOpenGLES20, "metal_vs\nvertex", false, nullptr},
        {kGfxRendererMetal, "metal_fs\nfragment", true, "metal_fs\nfragment"},
        {kGfxRendererMetal, "!!ARBvp1.0", false, nullptr},
        {kGfxRendererOpenGLES20, "vs_2_0 dcl", false, nullptr},
        {kGfxRendererOpenGLES20, "sce_gs", false, nullptr},
    };
    for (const auto& c : cases) {
        UseRenderer(c.renderer);
        CreateGpuProgramOutput output;
        GpuProgram* program = dev().CreateGpuProgram(c.text, output);
        EXPECT_EQ(c.created, program != nullptr) << c.text << " on " << c.renderer;
        EXPECT_EQ(nullptr, output.GetShaderErrors()) << c.text;
        if (program) {
            EXPECT_TRUE(program->IsSupported());
            EXPECT_EQ(c.body, static_cast<StandInGpuProgram*>(program)->GetSource());
        }
        dev().DeleteGpuProgram(program);
    }
    dev().DeleteGpuProgram(nullptr);
}

TEST_F(GpuProgramTest, UnrecognisedTextsAreReported) {
    DeviceLogCapture log;
    const struct {
        const char* text;
        const char* error;  // null: none in the list
        bool logged;
    } cases[] = {
        {"!!error", nullptr, true},
        {"", "Empty program string", false},
        {"0123456789abcdefghi", "Unrecognized program string: 0123456789 ...", false},
        {"short", "Unrecognized program string: short ...", false},
    };
    for (const auto& c : cases) {
        log.Clear();
        CreateGpuProgramOutput output;
        EXPECT_EQ(nullptr, CreateGpuProgramFromSource(c.text, output)) << c.text;
        EXPECT_EQ(c.logged, log.Count("Shader had programs with errors, disabling subshader") == 1) << c.text;
        if (!c.error) {
            EXPECT_EQ(nullptr, output.GetShaderErrors()) << c.text;
            continue;
        }
        ASSERT_NE(nullptr, output.GetShaderErrors()) << c.text;
        ASSERT_EQ(1u, output.GetShaderErrors()->GetErrors().size());
        EXPECT_EQ(c.error, output.GetShaderErrors()->GetErrors()[0].message);
        EXPECT_EQ(-1, output.GetShaderErrors()->GetErrors()[0].line);
    }
}

TEST_F(GpuProgramTest, UsabilityFollowsTheExecutingRenderer) {
    EXPECT_TRUE(CheckGpuProgramUsable("!!GLESx"));
    EXPECT_FALSE(CheckGpuProgramUsable("!!GLES3x"));
    EXPECT_TRUE(CheckGpuProgramUsable("something new"));
    {
        DeviceLogCapture log;
        EXPECT_FALSE(CheckGpuProgramUsable("!!ATIfs1.0 x"));
        EXPECT_TRUE(log.Contains("ATIfs1.0 shader; those are not supported anymore"));
    }
    // Without a renderer every text is usable.
    SetGfxDevice(nullptr);
    for (const char* text : {"!!GLES3x", "metal_vs", "vs_1_1", ""}) EXPECT_TRUE(CheckGpuProgramUsable(text)) << text;
}

TEST(GpuProgramParameters, PerDrawBuiltinsGoToTheirSlots) {
    GpuProgramParameters params;
    PropertyNamesSet names;
    params.AddMatrixParam(3, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, -1, &names);
    params.AddMatrixParam(9, kShaderParamFloat, "_glesNormalMatrix", 3, 3, -1, &names);
    params.AddVectorParam(5, kShaderParamFloat, 4, "orvan_Scale", -1, &names);
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(0, params.GetValuesSize());
    EXPECT_EQ(3, params.GetBuiltinSlot(kShaderInstanceMatMVP).location);
    EXPECT_EQ(4, params.GetBuiltinSlot(kShaderInstanceMatMVP).rows);
    EXPECT_EQ(9, params.GetBuiltinSlot(kShaderInstanceMatNormalMatrix).location);
    EXPECT_EQ(5, params.GetBuiltinSlot(GpuProgramParameters::kBuiltinSlotScale).location);
    EXPECT_EQ(-1, params.GetBuiltinSlot(kShaderInstanceMatMV).location);
    EXPECT_TRUE(names.names.empty());
}

TEST(GpuProgramParameters, LayoutSortsFindsAndWritesValues) {
    GpuProgramParameters params;
    PropertyNamesSet names;
    const int color = GetShaderPropertyID("_ParamColor");
    const int scale = GetShaderPropertyID("_ParamScale");
    const int matrix = GetShaderPropertyID("_ParamMatrix");
    const int tex = GetShaderPropertyID("_ParamTex");
    params.AddVectorParam(2, kShaderParamFloat, 4, "_ParamColor", -1, &names);
    params.AddVectorParam(1, kShaderParamFloat, 1, "_ParamScale", -1, &names);
    params.AddVectorParam(0, kShaderParamFloat, 4, "_ProjectionParams", -1, &names);  // built-in: not tracked
    params.AddMatrixParam(4, kShaderParamFloat, "_ParamMatrix", 4, 4, -1, &names);
    params.AddTextureParam(0, -1, "_ParamTex", kTexDim2D, &names);
    params.AddTextureParam(1, -1, "_ParamMissing", kTexDimCUBE, &names);
    params.AddVectorParam(6, kShaderParamFloat, 4, "_ParamColor", -1, &names);  // duplicates count once
    EXPECT_EQ(16 * 4 + 68 + 88 * 2, params.GetValuesSize());
    EXPECT_EQ(4u + 1u, names.names.size());
    EXPECT_TRUE(std::is_sorted(names.names.begin(), names.names.end()));
    EXPECT_EQ(16 + 16 + 68 + 88 + 88, names.valueSize);
    EXPECT_FALSE(params.IsReady());

    params.PrepareIfDirty();
    EXPECT_TRUE(params.IsReady());
    int cb = 99;
    const GpuProgramParameters::ValueParameter* found = params.FindParam(color, &cb);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(2, found->m_Index);  // the first of the two records wins
    EXPECT_EQ(-1, cb);
    EXPECT_EQ(nullptr, params.FindParam(GetShaderPropertyID("_ParamNowhere")));
    ASSERT_NE(nullptr, params.FindTextureParam(tex, kTexDim2D));
    EXPECT_EQ(nullptr, params.FindTextureParam(tex, kTexDimCUBE));

    FakeSheet sheet;
    sheet.vectors[color] = Vector4f(1.f, 2.f, 3.f, 4.f);
    sheet.vectors[scale] = Vector4f(7.f, 8.f, 9.f, 10.f);
    sheet.sourceOf[scale] = kShaderValueFromGlobal;
    sheet.arrays[matrix] = std::vector<float>(16, 0.5f);
    Tintwork::TexEnv texEnv;
    texEnv.SetTexture(TextureID(33), kTexDim2D);
    sheet.textures[tex] = texEnv;

    std::vector<uint8_t> buffer(size_t(params.GetValuesSize()) + 16, 0xCD);
    DisplayListPatchInfo patches;
    bool missing = false;
    uint8_t* end = params.PrepareValues(sheet, buffer.data(), buffer.data(), &patches, &missing);
    EXPECT_EQ(buffer.data() + params.GetValuesSize(), end);
    EXPECT_TRUE(missing);

    // Global list in property-ID order: every slot 16 bytes, a float as
    // (value, 0, 0, 0); then the matrix as a count and its floats.
    std::vector<int> order;
    for (const auto& p : params.GetValueParams()) order.push_back(p.m_Name);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    const uint8_t* at = buffer.data();
    for (const auto& p : params.GetValueParams()) {
        if (p.m_Name == scale) {
            EXPECT_EQ(7.f, FloatAt(at));
            EXPECT_EQ(0.f, FloatAt(at + 4));
        } else if (p.m_Name == color) {
            EXPECT_EQ(3.f, FloatAt(at + 8));
        }
        if (p.m_RowCount == 1) {
            at += 16;
        } else {
            int32_t count;
            std::memcpy(&count, at, 4);
            EXPECT_EQ(16, count);
            EXPECT_EQ(0.5f, FloatAt(at + 4));
            at += 68;
        }
    }
    TexEnvData first;
    std::memcpy(&first, at, sizeof(first));
    EXPECT_EQ(TextureID(33), first.textureID);
    EXPECT_EQ(kTexDim2D, first.GetDimension());

    // Values from global state or found nowhere are patched for replay.
    ASSERT_EQ(1u, patches.floatPatches.size());
    EXPECT_EQ(scale, patches.floatPatches[0].propertyID);
    EXPECT_EQ(1u, patches.vectorPatches.size());  // _ProjectionParams, found nowhere
    EXPECT_EQ(nullptr, patches.vectorPatches[0].value);
    EXPECT_EQ(1u, patches.texturePatches.size());
}

TEST(GpuProgramParameters, ConstantBufferValuesAreFoundWithTheirBuffer) {
    GpuProgramParameters params;
    const int cb = params.AddConstantBuffer(GetShaderPropertyID("_CBuffer"), 64, 0);
    params.AddVectorParam(16, kShaderParamFloat, 4, "_InBuffer", cb, nullptr);
    params.AddMatrixParam(32, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, cb, nullptr);
    params.Prepare();
    int where = -1;
    const auto* found = params.FindParam(GetShaderPropertyID("_InBuffer"), &where);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(cb, where);
    EXPECT_EQ(16, found->m_Index);
    EXPECT_EQ(GetShaderPropertyID("_CBuffer"), params.GetBuiltinSlot(kShaderInstanceMatMVP).cbID);
}

TEST(ChannelAssigns, IdentityFollowsTheDefaultInputs) {
    ChannelAssigns c;
    c.Bind(kShaderChannelVertex, kVertexCompVertex);
    c.Bind(kShaderChannelNormal, kVertexCompNormal);
    c.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    EXPECT_TRUE(c.IsDirectlyWired());
    EXPECT_EQ((1u << 1) | (1u << 3) | (1u << 5), c.GetTargetMap());
    EXPECT_EQ(0b1011u, c.GetSourceMap());

    c.Bind(kShaderChannelColor, kVertexCompTexCoord0);
    EXPECT_FALSE(c.IsDirectlyWired());
    EXPECT_EQ(kShaderChannelColor, c.GetSourceForTarget(kVertexCompTexCoord0));
    c.Unbind(kVertexCompTexCoord0);
    EXPECT_TRUE(c.IsDirectlyWired());
    EXPECT_EQ(kShaderChannelNone, c.GetSourceForTarget(kVertexCompTexCoord0));
    EXPECT_EQ((1u << 1) | (1u << 3), c.GetTargetMap());

    ChannelAssigns tangent;
    tangent.Bind(kShaderChannelTangent, kVertexCompTexCoord2);
    EXPECT_TRUE(tangent.IsDirectlyWired());
    tangent.Bind(6, 8);  // no channel beyond the tangent has a default input
    EXPECT_FALSE(tangent.IsDirectlyWired());
}

TEST(ChannelAssigns, ChannelNames) {
    const struct {
        const char* name;
        int channel;
    } cases[] = {{"VERTEX", 0},   {"vertex", 0},    {"Normal", 1},    {"COLOR", 2},     {"TexCoord", 3},
                 {"texcoord1", 4}, {"TANGENT", 5},   {"TEXCOORD2", -1}, {"TexCoord7", -1}, {"", -1},
                 {"VERTEXX", -1},  {"Color ", -1},   {nullptr, -1},    {"TEXCOORD1TEXCOORD1", -1}};
    for (const auto& c : cases) EXPECT_EQ(c.channel, GetShaderChannelFromName(c.name)) << (c.name ? c.name : "null");
}
