#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "tests/Runtime/GfxDevice/Metal/MetalTestSupport.h"

namespace {

const char* const kVertexText =
    "metal_vs\n"
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct xlatMtlShaderInput {\n  float4 _glesVertex [[attribute(0)]];\n};\n"
    "struct xlatMtlShaderOutput {\n  float4 gl_Position [[position]];\n};\n"
    "struct xlatMtlShaderUniform {\n  float4x4 glstate_matrix_mvp;\n  float4 _Tint;\n};\n"
    "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
    "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
    "{\n  xlatMtlShaderOutput _mtl_o;\n  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);\n"
    "  return _mtl_o;\n}\n";

const char* const kFragmentText =
    "metal_fs\n"
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct xlatMtlShaderInput {\n  float4 xlv_TEXCOORD0;\n};\n"
    "struct xlatMtlShaderOutput {\n  half4 _glesFragData_0 [[color(0)]];\n};\n"
    "struct xlatMtlShaderUniform {\n  float4 _Color;\n};\n"
    "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
    "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], "
    "sampler _mtlsmp__MainTex [[sampler(0)]])\n"
    "{\n  xlatMtlShaderOutput _mtl_o;\n"
    "  _mtl_o._glesFragData_0 = half4(_mtl_u._Color) * _MainTex.sample(_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0.xy);\n"
    "  return _mtl_o;\n}\n";

struct QuadPositions {
    std::vector<uint8_t> bytes;
    VertexUploadData data;
    explicit QuadPositions(uint32_t count) : bytes(size_t(count) * 12) {
        data.m_Data = bytes.data();
        data.m_DataSize = uint32_t(bytes.size());
        data.m_VertexCount = count;
        data.m_Streams[0] = {.channelMask = 0x1u, .offset = 0, .stride = uint8_t(12)};
        data.m_Channels[0] = {0, 0, 0, 3};
    }
};

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class MetalPipelineTest : public MetalDeviceTest {
protected:
    void SetUp() override {
        MetalDeviceTest::SetUp();
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        mesh = device->CreateVBO();
        QuadPositions positions(4);
        mesh->UpdateVertexData(positions.data);
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        IndexUploadData ib;
        ib.indices = indices;
        ib.count = 6;
        mesh->UpdateIndexData(ib);

        vertexParams.AddConstantBuffer(GetShaderPropertyID("$Globals"), 80, 0);
        vertexParams.AddMatrixParam(0, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, 0, nullptr);
        vertexParams.AddVectorParam(64, kShaderParamFloat, 4, "_Tint", 0, nullptr);
        vertexParams.Prepare();
        fragmentParams.AddConstantBuffer(GetShaderPropertyID("$Globals"), 16, 0);
        fragmentParams.AddVectorParam(0, kShaderParamFloat, 4, "_Color", 0, nullptr);
        fragmentParams.AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
        fragmentParams.Prepare();
        const uint8_t pixels[4] = {255, 255, 255, 255};
        device->UploadTexture2D(texture, kTexDim2D, pixels, 4, 1, 1, TextureFormat(4), 1, 0, 0, kTexUsageNone,
                                kTexColorSpaceGamma);
        StartFrame(1);
    }
    void TearDown() override {
        device->DeleteVBO(mesh);
        for (GpuProgram* p : owned) device->DeleteGpuProgram(p);
        MetalDeviceTest::TearDown();
    }
    GpuProgramMetal* Make(const char* text) {
        CreateGpuProgramOutput output;
        auto* program = static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(text, output));
        owned.push_back(program);
        return program;
    }
    // Binds the pair with a value stream of the layouts' own shape.
    void Bind(GpuProgramMetal* vertex, GpuProgramMetal* fragment) {
        vertexValues.assign(size_t(vertexParams.GetValuesSize()), 0);
        fragmentValues.assign(size_t(fragmentParams.GetValuesSize()), 0);
        TexEnvData env;
        env.textureID = texture;
        env.matrix.SetIdentity();
        env.flags = TexEnvData::MakeFlags(kTexDim2D, 0, true);
        std::memcpy(fragmentValues.data() + 16, &env, sizeof env);
        GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex, fragment};
        const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &fragmentParams};
        const uint8_t* values[kShaderTypeCount] = {nullptr, vertexValues.data(), fragmentValues.data()};
        device->SetShadersThreadable(programs, params, values);
    }
    void Draw() { mesh->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4); }
    const std::vector<metal::DrawRecord>& Draws() { return Context().renderEncoder->draws(); }
    void ExpectDrawsValid() {
        for (const metal::DrawRecord& d : Draws()) EXPECT_TRUE(d.errors.empty()) << d.errors[0];
    }
    const DeviceBlendState* Blend(int mask) {
        GfxBlendState b;
        b.renderTargetWriteMask = mask;
        return device->CreateBlendState(b);
    }

    ChannelAssigns channels;
    VBO* mesh = nullptr;
    GpuProgramParameters vertexParams, fragmentParams;
    std::vector<uint8_t> vertexValues, fragmentValues;
    std::vector<GpuProgram*> owned;
    TextureID texture{77};
};

TEST_F(MetalPipelineTest, ProgramStringsMakeProgramsOfTheirStage) {
    const struct {
        const char* text;
        int stage;
    } cases[] = {{kVertexText, 1}, {kFragmentText, 2}};
    for (const auto& c : cases) {
        GpuProgramMetal* p = Make(c.text);
        EXPECT_TRUE(p->IsSupported());
        EXPECT_EQ(p->GetStage(), c.stage);
        EXPECT_EQ(p->GetImplType(), c.stage);
        EXPECT_EQ(p->GetKind(), 3);
        ASSERT_NE(p->GetFunction(0), nullptr);
        EXPECT_EQ(p->GetFunction(0)->name(), "xlatMtlMain");
    }
    EXPECT_NE(Make(kVertexText)->GetSerial(), Make(kVertexText)->GetSerial()) << "serials are never shared";
}

TEST_F(MetalPipelineTest, AProgramThatDoesNotCompileIsUnsupportedAndPrintsItsSourceOnce) {
    testing::internal::CaptureStdout();
    shell.device->setFailsCompilation(true);
    GpuProgramMetal* p = Make(kFragmentText);
    shell.device->setFailsCompilation(false);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(p->IsSupported());
    EXPECT_EQ(Occurrences(out, "program_source:1:1: error"), 1);
    EXPECT_EQ(Occurrences(out, "fragment xlatMtlShaderOutput xlatMtlMain"), 1) << "the whole source follows the error";
    EXPECT_EQ(out.find("metal_fs"), std::string::npos) << "the prefix line is not part of the source";

    testing::internal::CaptureStdout();
    const std::string noEntry = std::string("metal_vs\nvertex float4 other() { return 0; }\n");
    EXPECT_FALSE(Make(noEntry.c_str())->IsSupported());
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Occurrences(out, "Metal: Failed to get shader entry point 'xlatMtlMain'\n"), 1);
}

TEST_F(MetalPipelineTest, AProgramPairDrawsWithItsConstantsTexturesAndSamplersBound) {
    GpuProgramMetal* vertex = Make(kVertexText);
    GpuProgramMetal* fragment = Make(kFragmentText);
    Bind(vertex, fragment);
    Matrix4x4f world;
    world.SetIdentity();
    device->SetProjectionMatrix(world);
    device->SetViewMatrix(world.GetPtr());
    world[12] = 5.f;
    device->SetWorldMatrix(world.GetPtr());
    Draw();
    ASSERT_EQ(Draws().size(), 1u);
    ExpectDrawsValid();
    const metal::RenderCommandEncoder& e = *Context().renderEncoder;
    EXPECT_EQ(Draws()[0].pipeline->vertexFunction, vertex->GetFunction(0));
    EXPECT_EQ(Draws()[0].pipeline->fragmentFunction, fragment->GetFunction(0));
    ASSERT_NE(e.vertexBuffer(0), nullptr);
    const float* mvp = reinterpret_cast<const float*>(static_cast<uint8_t*>(e.vertexBuffer(0)->contents()) +
                                                      e.vertexBufferOffset(0));
    EXPECT_EQ(mvp[12], 5.f) << "the block holds the draw's own matrices";
    EXPECT_EQ(e.fragmentTexture(0), device->GetTextures().Find(texture)->texture);
    EXPECT_EQ(e.fragmentSamplerState(0)->label, "Sampler_flt0_wrap0");

    // Without a program the draw gets the generated pair; the layer checks
    // the same things.
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParameters* noParams[kShaderTypeCount] = {};
    const uint8_t* noValues[kShaderTypeCount] = {};
    device->SetShadersThreadable(none, noParams, noValues);
    Draw();
    ASSERT_EQ(Draws().size(), 2u);
    ExpectDrawsValid();
    EXPECT_EQ(Draws()[1].pipeline->vertexFunction->name(), "ffpMtlVProgMain");
}

TEST_F(MetalPipelineTest, BlendingFollowsTheFactorsAndTheWriteMask) {
    const struct {
        int mask;
        bool blends;
    } cases[] = {{15, false}, {14, true}};
    for (const auto& c : cases) {
        device->SetBlendState(Blend(c.mask), 0.f);
        Draw();
        const metal::RenderPipelineColorAttachmentDescriptor& a = Draws().back().pipeline->colorAttachments[0];
        EXPECT_EQ(a.blendingEnabled, c.blends) << c.mask;
        if (c.blends) {
            EXPECT_EQ(a.writeMask, uint32_t(metal::kColorWriteMaskRed | metal::kColorWriteMaskGreen |
                                            metal::kColorWriteMaskBlue));
            EXPECT_EQ(a.sourceRGBBlendFactor, uint32_t(metal::kBlendFactorOne));
            EXPECT_EQ(a.destinationRGBBlendFactor, uint32_t(metal::kBlendFactorZero));
        }
    }
    ExpectDrawsValid();
    EXPECT_EQ(MetalBlendOperation(7), uint32_t(metal::kBlendOperationAdd)) << "logical operations add";
    EXPECT_EQ(MetalCompareFunction(0), uint32_t(metal::kCompareFunctionAlways)) << "test off";
}

TEST_F(MetalPipelineTest, FogModesOfAProgramUseTheirOwnVariantsAndPipelines) {
    GpuProgramMetal* vertex = Make(kVertexText);
    GpuProgramMetal* fragment = Make(kFragmentText);
    Bind(vertex, fragment);
    for (int mode : {2, 3}) {
        GfxFogParams fog;
        fog.fogMode = mode;
        fog.density = 0.5f;
        device->EnableFog(fog);
        Draw();
    }
    device->DisableFog();
    Draw();
    ASSERT_EQ(Draws().size(), 3u);
    ExpectDrawsValid();
    for (GpuProgramMetal* p : {vertex, fragment}) {
        EXPECT_EQ(p->GetFunction(1), nullptr);
        EXPECT_NE(p->GetFunction(2), nullptr);
        EXPECT_NE(p->GetFunction(3), nullptr);
    }
    EXPECT_NE(Draws()[0].pipeline, Draws()[1].pipeline);
    EXPECT_EQ(Draws()[0].pipeline->vertexFunction, vertex->GetFunction(2));
    EXPECT_EQ(Draws()[2].pipeline->vertexFunction, vertex->GetFunction(0)) << "fog off draws the program as given";
    const metal::RenderCommandEncoder& e = *Context().renderEncoder;
    EXPECT_EQ(e.vertexBuffer(6), device->GetFogBuffer());
    EXPECT_EQ(e.fragmentBufferOffset(1), e.vertexBufferOffset(6) + 16);
}

TEST_F(MetalPipelineTest, FogPatchesNeedTheirMarkers) {
    std::string vertex = kVertexText;
    ASSERT_TRUE(PatchMetalVertexFog(vertex, 1));
    EXPECT_NE(vertex.find("constant metalFogStruct& _mtl_fog [[buffer(6)]], constant xlatMtlShaderUniform&"),
              std::string::npos);
    EXPECT_NE(vertex.find("  half fogVar;\n};\nstruct xlatMtlShaderUniform"), std::string::npos);
    EXPECT_NE(vertex.find("_mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + "
                          "_mtl_fog.fogParams.w);\nreturn _mtl_o;"),
              std::string::npos);
    std::string noPosition = kVertexText;
    noPosition.replace(noPosition.find("float4 gl_Position [[position]]"), 6, "half4 ");
    EXPECT_FALSE(PatchMetalVertexFog(noPosition, 2));
    std::string noReturn = kFragmentText;
    noReturn.replace(noReturn.find("return _mtl_o;"), 6, "yield");
    EXPECT_FALSE(PatchMetalFragmentFog(noReturn));
}

TEST_F(MetalPipelineTest, FogEntriesMoveOnlyWhenTheValuesChange) {
    GfxFogParams fog;
    fog.fogMode = kFogLinear;
    fog.start = fog.end = 3.f;
    device->EnableFog(fog);
    EXPECT_EQ(device->GetFogWriteOffset(), 32);
    const float* entry =
        reinterpret_cast<const float*>(static_cast<uint8_t*>(device->GetFogBuffer()->contents()) + 32);
    EXPECT_EQ(entry[2], 0.f) << "start equal to end gives z = w = 0";
    EXPECT_EQ(entry[3], 0.f);
    device->EnableFog(fog);
    EXPECT_EQ(device->GetFogWriteOffset(), 32) << "unchanged values reuse the entry";
    for (int i = 2; i <= 1024; ++i) {
        fog.density = float(i);
        device->EnableFog(fog);
    }
    EXPECT_EQ(device->GetFogWriteOffset(), 0) << "the 1024th setting";
    fog.density = 0.f;
    device->EnableFog(fog);
    EXPECT_EQ(device->GetFogWriteOffset(), 32);
}

TEST_F(MetalPipelineTest, ARefusedPipelineIsReportedOnceAndItsDrawsAreSkipped) {
    testing::internal::CaptureStdout();
    shell.device->setRefusesPipelines(true);
    Draw();
    Draw();
    shell.device->setRefusesPipelines(false);
    Draw();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Occurrences(out, "Metal: Error creating pipeline state: Render pipeline creation failed\n"
                               "the device was told to refuse pipelines\n"),
              1);
    EXPECT_TRUE(!Context().renderEncoder || Draws().empty()) << "a key that failed is not retried";
}

TEST_F(MetalPipelineTest, AFreedProgramsPipelineIsNotReusedForItsSuccessor) {
    GpuProgramMetal* fragment = Make(kFragmentText);
    for (int round = 0; round < 2; ++round) {
        CreateGpuProgramOutput output;
        auto* vertex = static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(kVertexText, output));
        Bind(vertex, fragment);
        Draw();
        EXPECT_EQ(Draws().back().pipeline->vertexFunction, vertex->GetFunction(0)) << round;
        device->DeleteGpuProgram(vertex);
    }
    EXPECT_EQ(device->PipelineCount(), 2u);
}

TEST_F(MetalPipelineTest, DepthStencilStatesWaitForADepthState) {
    device->InvalidateState();
    Draw();
    EXPECT_EQ(Context().renderEncoder->depthStencilState(), nullptr) << "the encoder keeps its default";
    EXPECT_EQ(device->DepthStencilStateCount(), 0u);

    GfxDepthState depth;
    depth.depthFunc = kFuncDisabled;
    GfxStencilState stencil;
    stencil.stencilEnable = 1;
    stencil.stencilFuncFront = kFuncDisabled;
    stencil.stencilFuncBack = kFuncEqual;
    device->SetDepthState(device->CreateDepthState(depth));
    device->SetStencilState(device->CreateStencilState(stencil), 3);
    Draw();
    const metal::DepthStencilStatePtr& ds = Context().renderEncoder->depthStencilState();
    ASSERT_NE(ds, nullptr) << "the change kept waiting for the depth state";
    EXPECT_EQ(ds->descriptor.depthCompareFunction, uint32_t(metal::kCompareFunctionAlways));
    EXPECT_EQ(ds->descriptor.frontFaceStencil, nullptr) << "front compare 0: no front descriptor";
    ASSERT_NE(ds->descriptor.backFaceStencil, nullptr);
    EXPECT_EQ(ds->descriptor.backFaceStencil->stencilCompareFunction, uint32_t(metal::kCompareFunctionEqual));
    EXPECT_EQ(ds->label(), "DepthState_#0");
    EXPECT_EQ(Context().renderEncoder->stencilReferenceValue(), 3u);
    ExpectDrawsValid();
}

TEST_F(MetalPipelineTest, TheWindingFlipsWithEachFlagWhileCulling) {
    GfxRasterState cull;
    GfxRasterState none;
    none.cullMode = kCullOff;
    const DeviceRasterState* culling = device->CreateRasterState(cull);
    const DeviceRasterState* off = device->CreateRasterState(none);
    auto winding = [&]() {
        Draw();
        return Context().renderEncoder->frontFacingWinding();
    };
    device->SetRasterState(culling);
    const uint32_t base = winding();
    device->SetRevertBackfacing(true);
    EXPECT_NE(winding(), base);
    device->SetRevertBackfacing(false);
    device->SetNormalizationAndBackface(0, true);
    EXPECT_NE(winding(), base);
    device->SetNormalizationAndBackface(0, false);
    device->SetInvertProjectionMatrix(!device->GetInvertProjectionMatrix());
    EXPECT_NE(winding(), base);
    device->SetRasterState(off);
    EXPECT_EQ(winding(), uint32_t(metal::kWindingClockwise)) << "no culling, always clockwise";
}

TEST_F(MetalPipelineTest, VertexLayoutsFollowTheUnitMasks) {
    const uint32_t layout[6] = {PackMetalChannel(0, 0, 0, 3), PackMetalChannel(0, 12, 0, 0)};
    ChannelAssigns texcoord = channels;
    texcoord.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    MetalVertexDescriptorCache& cache = device->GetVertexDescriptors();
    const MetalVertexDescriptorEntry* plain = cache.Get(texcoord, layout, 12, 0, 0);
    const MetalVertexDescriptorEntry* fromPosition = cache.Get(texcoord, layout, 12, 1, 0);
    EXPECT_NE(plain, fromPosition);
    EXPECT_EQ(cache.Get(texcoord, layout, 12, 0, 0), plain) << "made once";
    // Unit 0 generating from the position reads the position channel.
    EXPECT_EQ(fromPosition->descriptor->attributes[1].format, uint32_t(metal::kVertexFormatFloat3));
    EXPECT_FALSE(fromPosition->needsDefaultBuffer);
    // The texture coordinate channel is absent: it reads the default buffer.
    EXPECT_TRUE(plain->needsDefaultBuffer);
    EXPECT_EQ(plain->descriptor->attributes[1].bufferIndex, 5);
    EXPECT_EQ(plain->descriptor->layouts[5].stepFunction, uint32_t(metal::kVertexStepFunctionConstant));
}

TEST_F(MetalPipelineTest, ColorMaterialModeThreeDrawsAsModeZero) {
    DeviceLogCapture log;
    device->SetFFLighting(true, false, 0);
    const FixedFunctionStateMetal plain = device->BuildFixedFunctionStateMetal(channels);
    device->SetFFLighting(true, false, 3);
    const FixedFunctionStateMetal three = device->BuildFixedFunctionStateMetal(channels);
    EXPECT_EQ(std::memcmp(&plain, &three, sizeof plain), 0);
    EXPECT_EQ(log.Count("Unsupported color material mode"), 1);
    Draw();
    ExpectDrawsValid();
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(MetalPipelineTest, ACombinerSetClearsTheUnitsItLeavesFromBothMasks) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int unit = 0; unit < 8; ++unit) device->SetTextureTransform(unit, kTexDim2D, unit % 2 ? 2 : 1, true, identity);
    EXPECT_EQ(device->GetTexGenPositionMask(), 0xAAu);
    EXPECT_EQ(device->GetTexGenNormalMask(), 0x55u);
    TextureCombinerStage stages[3];
    TextureCombinersHandle set = device->CreateTextureCombiners(3, stages, nullptr);
    TexEnvData textures[3];
    Vector4f colors[3];
    for (int i = 0; i < 3; ++i) {
        textures[i].textureID = texture;
        textures[i].matrix.SetIdentity();
        textures[i].flags = TexEnvData::MakeFlags(kTexDim2D, i % 2 ? 2 : 1, true);
    }
    device->SetTextureCombinersThreadable(set, textures, colors);
    EXPECT_EQ(device->GetTextureUnitCount(), 3);
    EXPECT_EQ(device->GetTexGenPositionMask(), 0x02u);
    EXPECT_EQ(device->GetTexGenNormalMask(), 0x05u);
    device->DeleteTextureCombiners(set);
}

TEST_F(MetalPipelineTest, AFullBlockMovesTheDrawToTheNextSlot) {
    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    const int slot = ring.GetCurrentSlot();
    int draws = 0;
    while (ring.GetCurrentSlot() == slot && draws < 100) {
        ring.BeginDraw();
        ring.ReserveStage(1, 100000);
        ring.EndReserve();
        ++draws;
    }
    EXPECT_EQ(ring.GetCurrentSlot(), (slot + 1) % MetalConstantBufferRing::kSlots);
    EXPECT_EQ(draws, 6) << "five blocks of 100,032 bytes fill 512 KB";
    EXPECT_EQ(ring.GetBlockStart(), 0);
}

// The per-draw matrices come from the device's transforms, a property block
// applies to one draw only, and units without coordinates get identities.
TEST_F(MetalPipelineTest, TheVertexBlockHoldsTheDrawsMatricesAndTheBlockOnce) {
    vertexParams = GpuProgramParameters();
    vertexParams.AddConstantBuffer(GetShaderPropertyID("$Globals"), 208, 0);
    vertexParams.AddMatrixParam(0, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, 0, nullptr);
    vertexParams.AddVectorParam(64, kShaderParamFloat, 4, "_Tint", 0, nullptr);
    vertexParams.AddMatrixParam(80, kShaderParamFloat, "_World2Object", 4, 4, 0, nullptr);
    vertexParams.AddMatrixParam(144, kShaderParamFloat, "glstate_matrix_texture5", 4, 4, 0, nullptr);
    vertexParams.Prepare();
    GpuProgramMetal* vertex = Make(kVertexText);
    GpuProgramMetal* fragment = Make(kFragmentText);

    Matrix4x4f view;
    view.SetIdentity();
    view[13] = 3.f;
    device->SetViewMatrix(view.GetPtr());
    Matrix4x4f worldView;
    device->GetWorldViewMatrix(worldView);
    EXPECT_EQ(worldView[13], 3.f) << "the view alone: the world became the identity";

    Matrix4x4f world;
    world.SetIdentity();
    world[0] = world[5] = world[10] = 2.f;
    world[12] = 4.f;
    device->SetWorldMatrix(world.GetPtr());
    device->SetInverseScale(0.5f);
    device->SetNormalizationAndBackface(1, false);
    Bind(vertex, fragment);
    MaterialPropertyBlock block;
    const float tint[4] = {1.f, 2.f, 3.f, 4.f};
    block.AddPropertyVector(GetShaderPropertyID("_Tint"), tint);
    device->SetMaterialProperties(block);
    auto values = [&]() {
        const metal::RenderCommandEncoder& e = *Context().renderEncoder;
        return reinterpret_cast<const float*>(static_cast<uint8_t*>(e.vertexBuffer(0)->contents()) +
                                              e.vertexBufferOffset(0));
    };
    Draw();
    const float* b = values();
    EXPECT_EQ(b[16 + 2], 3.f) << "the block's value";
    EXPECT_TRUE(device->GetMaterialPropertyRecords().empty()) << "a block applies once";
    // Uniform scale: the world's upper 3 x 3 halved before inverting.
    EXPECT_FLOAT_EQ(b[20 + 0], 1.f);
    EXPECT_FLOAT_EQ(b[20 + 12], -4.f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b[36 + i], i % 5 == 0 ? 1.f : 0.f) << "unit 5 is not in use";

    Draw();
    EXPECT_EQ(values()[16 + 2], 3.f) << "the next draw keeps the copied value";
    Bind(vertex, fragment);
    Draw();
    EXPECT_EQ(values()[16 + 2], 0.f) << "binding anew writes the material's own value";
    ExpectDrawsValid();
}

// Ten frames with a GPU two frames behind: no CPU write lands in a range a
// committed, unfinished command buffer reads, fog and constants included.
TEST_F(MetalPipelineTest, TenFramesInFlightNeverWriteWhatTheGpuReads) {
    shell.queue->setCompletionLatency(2);
    metal::ResetInFlightWriteCount();
    GpuProgramMetal* vertex = Make(kVertexText);
    GpuProgramMetal* fragment = Make(kFragmentText);
    for (int frame = 2; frame < 12; ++frame) {
        StartFrame(frame);
        for (int draw = 0; draw < 20; ++draw) {
            GfxFogParams fog;
            fog.fogMode = kFogExp;
            fog.density = float(frame * 100 + draw);
            device->EnableFog(fog);
            Bind(vertex, fragment);
            Draw();
        }
        ExpectDrawsValid();
        device->PresentFrame();
        metal::CommandBufferPtr buffer = MetalTakeCommandBuffer();
        const int done = frame;
        buffer->addCompletedHandler([done](metal::CommandBuffer&) { MetalFrameCompleted(done); });
        buffer->commit();
    }
    shell.queue->drain();
    EXPECT_EQ(metal::InFlightWriteCount(), 0u);
}

}  // namespace
