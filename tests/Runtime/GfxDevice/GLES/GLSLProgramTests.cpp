#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GLESTestSupport.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

using glestest::MesaDeviceTest;
using glestest::RecordingDeviceTest;

TEST(GLSLSections, SplitsVertexAndFragmentWithNestedBlocks) {
    const std::string source =
        "shared\n"
        "#ifdef VERTEX\n"
        "#if defined(A)\nva\n#ifdef B\nvb\n#endif\n#endif\n"
        "vmain\n"
        "#endif\n"
        "#ifdef FRAGMENT\nfmain\n#endif\n"
        "tail\n";
    std::string rest = source;
    const std::string vertex = ExtractShaderSection("VERTEX", rest, &rest);
    EXPECT_EQ("\n#if defined(A)\nva\n#ifdef B\nvb\n#endif\n#endif\nvmain\n", vertex);
    const std::string fragment = ExtractShaderSection("FRAGMENT", rest, &rest);
    EXPECT_EQ("\nfmain\n", fragment);
    EXPECT_EQ("shared\ntail\n", rest);
}

TEST(GLSLSections, MissingOrUnterminatedSectionsAreEmpty) {
    std::string rest = "void main() {}\n";
    EXPECT_EQ("", ExtractShaderSection("VERTEX", rest, &rest));
    EXPECT_EQ("void main() {}\n", rest);
    rest = "#ifdef VERTEX\n#if X\nbody\n#endif\n";
    EXPECT_EQ("", ExtractShaderSection("VERTEX", rest, &rest));
}

TEST(GLSLSections, PrecisionGoesAfterTheLeadingDirectives) {
    EXPECT_EQ("#extension GL_OES_standard_derivatives : enable\n#define X 1\nprecision mediump float;\nvoid main(){}",
              InsertFragmentPrecision("#extension GL_OES_standard_derivatives : enable\n#define X 1\nvoid main(){}",
                                      false));
    EXPECT_EQ("\n  precision highp float;\nvoid main(){}", InsertFragmentPrecision("\n  void main(){}", true));
}

class GLSLRecordingTest : public RecordingDeviceTest {
protected:
    static constexpr const char* kSource =
        "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
        "void main() { gl_Position = _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
};

TEST_F(GLSLRecordingTest, ArraysExpandElementByElementAndStopAtNinetyNine) {
    gl->uniforms = {{"lights[0]", GL_FLOAT_VEC4, 120}, {"tint", GL_FLOAT_VEC4, 1}, {"u_tex", GL_SAMPLER_2D, 1},
                    {"u_cube", GL_SAMPLER_CUBE, 1}, {"gl_ModelViewMatrix", GL_FLOAT_MAT4, 1}};
    GpuProgramParameters params;
    LogCapture capture;
    IntrospectUniforms(1, params, nullptr, true);
    const auto messages = capture.Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("GLSL: array sizes larger than 99 not supported", messages[0]);
    params.Prepare();
    EXPECT_EQ(100u, params.GetValueParams().size());
    EXPECT_NE(nullptr, params.FindParam(GetShaderPropertyID("lights0")));
    EXPECT_NE(nullptr, params.FindParam(GetShaderPropertyID("lights98")));
    EXPECT_EQ(nullptr, params.FindParam(GetShaderPropertyID("lights99")));
    EXPECT_EQ(98, params.FindParam(GetShaderPropertyID("lights98"))->m_Index);
    ASSERT_EQ(2u, params.GetTextureParams().size());
    EXPECT_EQ(0, params.GetTextureParams()[0].m_Index);
    EXPECT_EQ(kTexDim2D, params.GetTextureParams()[0].m_Dim);
    EXPECT_EQ(1, params.GetTextureParams()[1].m_Index);
    EXPECT_EQ(kTexDimCUBE, params.GetTextureParams()[1].m_Dim);
    // Each sampler was told its unit.
    EXPECT_EQ(2, gl->Count("Uniform1i"));
}

TEST_F(GLSLRecordingTest, BuiltinNamesAreRenamedAndSingleBracketArraysLoseTheirBrackets) {
    gl->uniforms = {{"_glesLightModel.ambient", GL_FLOAT_VEC4, 1}, {"offsets[0]", GL_FLOAT_VEC2, 1},
                    {"glstate_matrix_mvp", GL_FLOAT_MAT4, 1}, {"_orvan_FogColor", GL_FLOAT_VEC4, 1}};
    GpuProgramParameters params;
    IntrospectUniforms(1, params, nullptr, false);
    params.Prepare();
    EXPECT_NE(nullptr, params.FindParam(GetShaderPropertyID("glstate_lightmodel_ambient")));
    EXPECT_NE(nullptr, params.FindParam(GetShaderPropertyID("offsets0")));
    EXPECT_EQ(2u, params.GetValueParams().size());
    EXPECT_EQ(2, params.GetBuiltinSlot(0).location);
}

TEST_F(GLSLRecordingTest, UniformCacheSkipsUnchangedValues) {
    gl->uniforms = {{"a", GL_FLOAT_VEC4, 1}, {"b", GL_FLOAT_VEC2, 1}};
    GpuProgramParameters params;
    IntrospectUniforms(1, params, nullptr, false);
    UniformCacheGLES cache;
    AllocateUniformCache(cache, params, -1, 5);
    EXPECT_EQ(6, cache.count);
    const float v[4] = {1.f, 2.f, 3.f, 4.f};
    SetUniformVector(cache, false, 0, v, 4);
    SetUniformVector(cache, false, 0, v, 4);
    EXPECT_EQ(1, gl->Count("Uniform4fv"));
    const float w[4] = {1.5f, -2.7f, 0.f, 0.f};
    SetUniformVector(cache, true, 1, w, 2);
    EXPECT_EQ("Uniform2iv(1, 1, ptr)", gl->Last("Uniform2iv")->text);
}

TEST_F(GLSLRecordingTest, ProgramsLinkFromTheirCacheFileUnlessItHoldsNoBinary) {
    Start(std::string(kDefaultExtensions) + " GL_OES_get_program_binary");
    gl->SetInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
    {
        LogCapture quiet;
        InitGLES20Capabilities(GetGraphicsCaps());
    }
    ASSERT_TRUE(GetGraphicsCaps().hasProgramBinary);
    gl->ClearLog();

    auto build = [&] {
        CreateGpuProgramOutput output;
        GpuProgram* program = CreateGlslGpuProgramGLES(kSource, output);
        const bool supported = program->IsSupported();
        dev().DeleteGpuProgram(program);
        return supported;
    };
    EXPECT_TRUE(build());
    EXPECT_EQ(2, gl->Count("CompileShader"));
    EXPECT_EQ(1, gl->Count("GetProgramBinaryOES"));

    std::string rest = kSource;
    const std::string vs = ExtractShaderSection("VERTEX", rest, &rest);
    const std::string fs = ExtractShaderSection("FRAGMENT", rest, &rest);
    const std::string path = GlslGpuProgramGLES::GetCacheFilePath(0, rest + vs, rest + fs);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(gl->programBinary.size() + 4, std::filesystem::file_size(path));

    gl->ClearLog();
    EXPECT_TRUE(build());
    EXPECT_EQ(0, gl->Count("CompileShader"));
    EXPECT_EQ(1, gl->Count("ProgramBinaryOES"));

    // Four bytes hold a format and no binary: compile and write the file again.
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "abcd"; }
    gl->ClearLog();
    EXPECT_TRUE(build());
    EXPECT_EQ(0, gl->Count("ProgramBinaryOES"));
    EXPECT_EQ(2, gl->Count("CompileShader"));
    EXPECT_EQ(gl->programBinary.size() + 4, std::filesystem::file_size(path));

    // A different text never takes this file.
    EXPECT_NE(path, GlslGpuProgramGLES::GetCacheFilePath(0, rest + vs + " ", rest + fs));
    EXPECT_NE(path, GlslGpuProgramGLES::GetCacheFilePath(1, rest + vs, rest + fs));
}

TEST_F(GLSLRecordingTest, FailedCompilationLeavesTheProgramUnsupported) {
    gl->compileStatus = GL_FALSE;
    gl->infoLog = "0:1: syntax error";
    CreateGpuProgramOutput output;
    LogCapture capture;
    GpuProgram* program = CreateGlslGpuProgramGLES(kSource, output);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_NE(std::string::npos, capture.Output().find("Warning: Creation of shader 'Test/Shader' failed."));
    bool logged = false;
    for (const std::string& m : capture.Messages())
        logged = logged || m.find("-------- GLSL error: 0:1: syntax error") != std::string::npos;
    EXPECT_TRUE(logged);
    dev().DeleteGpuProgram(program);
}

TEST_F(MesaDeviceTest, GLSLProgramLinksFromItsBinaryOnTheSecondRun) {
    ORVAN_REQUIRE_DEVICE();
    ASSERT_TRUE(GetGraphicsCaps().hasProgramBinary) << "llvmpipe reports a binary format";
    const std::string source =
        "#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "uniform highp vec4 lights[120];\nuniform int which;\nvarying lowp vec4 v;\n"
        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v = lights[which]; }\n#endif\n"
        "#ifdef FRAGMENT\nvarying lowp vec4 v;\nuniform sampler2D _MainTex;\n"
        "void main() { gl_FragColor = v * texture2D(_MainTex, vec2(0.5)); }\n#endif\n";
    gl::RecordingGL counter(&gl::GetRealDispatch());
    counter.Install();
    for (int run = 0; run < 2; ++run) {
        counter.ClearLog();
        CreateGpuProgramOutput output;
        LogCapture capture;
        GpuProgram* program = CreateGlslGpuProgramGLES(source, output);
        ASSERT_TRUE(program->IsSupported()) << capture.Output();
        EXPECT_EQ(run == 0 ? 2 : 0, counter.Count("CompileShader")) << "run " << run;
        GpuProgramParameters& params = *output.GetParams();
        params.Prepare();
        EXPECT_NE(nullptr, params.FindParam(GetShaderPropertyID("lights98")));
        EXPECT_EQ(1u, params.GetTextureParams().size());
        EXPECT_GE(params.GetBuiltinSlot(kShaderInstanceMatMVP).location, 0);
        EXPECT_TRUE(output.GetChannelAssigns()->GetTargetMap() & (1u << kVertexCompVertex));
        dev().DeleteGpuProgram(program);
    }
}

TEST_F(MesaDeviceTest, FogVariantsCompileAndLinkOnDemand) {
    ORVAN_REQUIRE_DEVICE();
    const std::string source =
        "#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
        "#ifdef FRAGMENT\nvoid main() {\n  gl_FragColor = vec4(1.0);\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES* program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(source, output));
    ASSERT_TRUE(program->IsSupported());
    for (int mode = 1; mode <= 3; ++mode) {
        GpuProgramParameters params;
        LogCapture capture;
        EXPECT_EQ(mode, program->PrepareProgramFogVariant(mode, params)) << capture.Output();
        EXPECT_NE(0u, program->GetGLProgram(mode));
        EXPECT_GE(program->GetFogParamsLocation(mode), 0);
    }
    GpuProgramParameters params;
    EXPECT_EQ(0, program->PrepareProgramFogVariant(0, params));
    dev().DeleteGpuProgram(program);
}
