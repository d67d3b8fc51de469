#include <gtest/gtest.h>

#include <string>

#include "GLESTestSupport.h"
#include "Platform/GL/GLDispatch.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"

using glestest::MesaDeviceTest;

namespace {

FixedFunctionStateGLES MinimalKey() {
    FixedFunctionInputsGLES inputs;
    FixedFunctionStateGLES key;
    FillFixedFunctionStateGLES(inputs, -1, key);
    return key;
}

size_t CountOf(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) ++n;
    return n;
}

// Two-argument combiner descriptor: operation, argument A and B (source,
// operand), scale.
uint32_t Combiner(int op, int sourceA, int operandA, int sourceB, int operandB, int scale = 1) {
    return uint32_t(sourceB) | uint32_t(operandB) << 2 | uint32_t(op) << 8 | uint32_t(sourceA) << 16 |
           uint32_t(operandA) << 18 | uint32_t(scale) << 24;
}

FixedFunctionStateGLES TexturedKey(uint32_t color, uint32_t alpha) {
    TextureUnitStateGLES unit;
    unit.Reset();
    unit.SetTexGen(0);
    unit.dimension = 2;
    unit.colorCombiner = color;
    unit.alphaCombiner = alpha;
    FixedFunctionInputsGLES inputs;
    inputs.unitsInUse = 1;
    inputs.units = &unit;
    FixedFunctionStateGLES key;
    FillFixedFunctionStateGLES(inputs, 0, key);
    return key;
}

class FixedFunctionGenerator : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphicsCaps(); }
    void TearDown() override { ResetGraphicsCaps(); }
};

}  // namespace

TEST_F(FixedFunctionGenerator, MinimalKeyGivesTheShortestShaders) {
    const FixedFunctionStateGLES key = MinimalKey();
    EXPECT_EQ(0, key.unitCount);
    EXPECT_EQ(0, key.fogMode);
    EXPECT_EQ(0, key.alphaTest);
    EXPECT_EQ(0xFFFFFFFFu, key.lightTypes);
    EXPECT_EQ("varying lowp vec4 v_color;\n\nvoid main()\n{\n    lowp vec4 color = v_color;\n    gl_FragColor = color;\n}\n",
              GenerateFixedFunctionFragmentShaderGLES(key, 200));
    const std::string vs = GenerateFixedFunctionVertexShaderGLES(key, 200);
    EXPECT_EQ(0u, vs.find("    uniform highp mat4 glstate_matrix_mvp;\nattribute highp vec4 _glesVertex;\n"));
    const std::string body = vs.substr(vs.find("\nvoid main()\n"));
    EXPECT_EQ("\nvoid main()\n{\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
              "    vec4 vertexColor = _glesColor;\n    v_color = vertexColor;\n}\n",
              body);
}

TEST_F(FixedFunctionGenerator, Version300HasItsHeaderAndTheTextureFunction) {
    const FixedFunctionStateGLES key = TexturedKey(Combiner(1, 1, 0, 0, 0), Combiner(1, 1, 0, 0, 0));
    const std::string es2 = GenerateFixedFunctionFragmentShaderGLES(key, 200);
    const std::string es3 = GenerateFixedFunctionFragmentShaderGLES(key, 300);
    EXPECT_EQ(std::string::npos, es2.find("#version"));
    EXPECT_NE(std::string::npos, es2.find("texture2D(u_sampler0, v_texCoord0)"));
    EXPECT_EQ(0u, es3.find("#version 300 es\n"));
    EXPECT_NE(std::string::npos, es3.find("= texture(u_sampler0, v_texCoord0)"));
    EXPECT_NE(std::string::npos, es3.find("    _glesFragColor = color;\n"));
    EXPECT_EQ(0u, GenerateFixedFunctionVertexShaderGLES(key, 300).find("#version 300 es\n"));
}

TEST_F(FixedFunctionGenerator, CombinerLines) {
    const uint32_t modulate = Combiner(1, 1, 0, 0, 0);
    const uint32_t replace = Combiner(0, 1, 1, 0, 0);
    const struct {
        const char* label;
        uint32_t color, alpha;
        const char* expected;
    } cases[] = {
        {"same descriptor, one whole line", modulate, modulate, "        color = (texture).rgba * (prev).rgba;\n"},
        {"colour and alpha lines", modulate, replace,
         "        color.rgb = (texture).rgb * (prev).rgb;\n        color.a = (texture).a;\n"},
        {"dot3 colour sets the whole colour, its alpha line is dropped", Combiner(6, 1, 0, 0, 0), Combiner(7, 1, 0, 0, 0),
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"},
        {"scale 2", Combiner(2, 1, 0, 2, 2, 2), Combiner(2, 1, 0, 2, 2, 2),
         "        color = ((texture).rgba + (vec4(1.0) - _glesTextureEnvColor0).rgba) * float(2.0);\n"},
        {"interpolate takes the alpha of argument C", 0x8000u | Combiner(0, 1, 0, 0, 0) | (2u << 8),
         0x8000u | Combiner(0, 1, 0, 0, 0) | (2u << 8),
         "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n"},
    };
    for (const auto& c : cases) {
        const std::string fs = GenerateFixedFunctionFragmentShaderGLES(TexturedKey(c.color, c.alpha), 200);
        EXPECT_NE(std::string::npos, fs.find(c.expected)) << c.label << "\n" << fs;
    }
}

TEST_F(FixedFunctionGenerator, UnknownOperationsAndFunctionsAreReported) {
    LogCapture capture;
    const std::string fs = GenerateFixedFunctionFragmentShaderGLES(TexturedKey(Combiner(12, 1, 0, 0, 0), Combiner(12, 1, 0, 0, 0)), 200);
    EXPECT_NE(std::string::npos, fs.find("        color = vec4(1.0);\n"));
    GenerateFixedFunctionFragmentShaderGLES(TexturedKey(0x8000u | (2u << 13), 0x8000u | (2u << 13)), 200);
    const auto messages = capture.Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("Error: Unsupported combiner operation 12\n", messages[0]);
    EXPECT_EQ("Combiner function not supported by OpenGLES, defaulting to LERP!", messages[1]);
}

TEST_F(FixedFunctionGenerator, AlphaTestForms) {
    FixedFunctionInputsGLES inputs;
    const struct {
        int function;
        const char* expected;  // null: no test, no reference
    } cases[] = {{1, "    gl_FragColor = color;\n        discard;\n}\n"},
                 {5, "    if (color.a <=_glesAlphaTestReference)\n        discard;\n"},
                 {3, "    if (color.a !=_glesAlphaTestReference)\n        discard;\n"},
                 {8, nullptr},
                 {0, nullptr}};
    for (const auto& c : cases) {
        inputs.alphaTestFunction = c.function;
        FixedFunctionStateGLES key;
        FillFixedFunctionStateGLES(inputs, 0, key);
        const std::string fs = GenerateFixedFunctionFragmentShaderGLES(key, 200);
        if (c.expected) {
            EXPECT_NE(std::string::npos, fs.find(c.expected)) << c.function << "\n" << fs;
            EXPECT_NE(std::string::npos, fs.find("uniform lowp float _glesAlphaTestReference;\n"));
        } else {
            EXPECT_EQ(std::string::npos, fs.find("discard")) << c.function;
            EXPECT_EQ(std::string::npos, fs.find("_glesAlphaTestReference")) << c.function;
        }
    }
    // A native alpha test makes the shader test nothing.
    GetGraphicsCaps().hasAlphaTestQCOM = true;
    inputs.alphaTestFunction = 5;
    FixedFunctionStateGLES key;
    FillFixedFunctionStateGLES(inputs, 0, key);
    EXPECT_EQ(0, key.alphaTest);
}

TEST_F(FixedFunctionGenerator, LightingDeclaresAtMostFourLights) {
    FixedFunctionInputsGLES inputs;
    inputs.lighting = true;
    FixedFunctionStateGLES none;
    FillFixedFunctionStateGLES(inputs, 0, none);
    EXPECT_TRUE(none.flags & FixedFunctionStateGLES::kFlagAllDirectional);
    const std::string unlit = GenerateFixedFunctionVertexShaderGLES(none, 200);
    EXPECT_EQ(std::string::npos, unlit.find("LightSourceParameters"));
    EXPECT_EQ(std::string::npos, unlit.find("eyePosition"));
    EXPECT_NE(std::string::npos,
              unlit.find("    vec3 color        = _glesFrontMaterial.emission.rgb + _glesFrontMaterial.ambient.rgb * "
                         "_glesLightModel.ambient.rgb;\n"));

    const int types[6] = {1, 2, 0, 1, 2, 2};
    inputs.lightCount = 6;
    inputs.lightTypes = types;
    FixedFunctionStateGLES six;
    FillFixedFunctionStateGLES(inputs, 0, six);
    const std::string lit = GenerateFixedFunctionVertexShaderGLES(six, 200);
    EXPECT_EQ(4u, CountOf(lit, "    LightSourceParameters light"));
    EXPECT_NE(std::string::npos, lit.find("    color += computePointLight(light1, eyePosition, eyeNormal, vertexColor);\n"));
    EXPECT_NE(std::string::npos, lit.find("    color += computeSpotLight(light2, eyePosition, eyeNormal, vertexColor);\n"));
    EXPECT_NE(std::string::npos, lit.find("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    EXPECT_EQ(std::string::npos, lit.find("light4"));

    inputs.colorMaterial = 7;
    LogCapture capture;
    FillFixedFunctionStateGLES(inputs, 0, six);
    ASSERT_EQ(1u, capture.Messages().size());
    EXPECT_EQ("Unsupported color material mode", capture.Messages()[0]);
}

TEST_F(FixedFunctionGenerator, CacheOrderingsIgnoreWhatTheirShaderDoesNotRead) {
    FixedFunctionInputsGLES inputs;
    FixedFunctionStateGLES a, b;
    FillFixedFunctionStateGLES(inputs, 0, a);
    inputs.alphaTestFunction = 2;
    FillFixedFunctionStateGLES(inputs, 0, b);
    // The alpha test lives in the fragment shader only.
    EXPECT_FALSE(FixedFunctionVertexKeyLess()(a, b) || FixedFunctionVertexKeyLess()(b, a));
    EXPECT_TRUE(FixedFunctionFragmentKeyLess()(a, b) || FixedFunctionFragmentKeyLess()(b, a));
    EXPECT_TRUE(FixedFunctionProgramKeyLess()(a, b) || FixedFunctionProgramKeyLess()(b, a));
}

TEST_F(MesaDeviceTest, GeneratedFixedFunctionShadersCompileAndLink) {
    ORVAN_REQUIRE_DEVICE();
    auto compile = [](GLenum type, const std::string& source) {
        const GLuint shader = gl::GL().CreateShader(type);
        const bool ok = CompileGLSLShader(shader, type == GL_VERTEX_SHADER ? kGLSLVertexShader : kGLSLFragmentShader, source);
        return ok ? shader : 0u;
    };
    FixedFunctionInputsGLES lit;
    lit.lighting = true;
    lit.separateSpecular = true;
    const int types[3] = {1, 2, 0};
    lit.lightCount = 3;
    lit.lightTypes = types;
    const FixedFunctionStateGLES keys[] = {
        MinimalKey(),
        TexturedKey(Combiner(1, 1, 0, 0, 0), Combiner(0, 1, 1, 0, 0, 2)),
        [&] {
            FixedFunctionStateGLES k;
            FillFixedFunctionStateGLES(lit, 3, k);
            return k;
        }(),
    };
    for (const FixedFunctionStateGLES& key : keys) {
        LogCapture capture;
        const GLuint vs = compile(GL_VERTEX_SHADER, GenerateFixedFunctionVertexShaderGLES(key, 200));
        const GLuint fs = compile(GL_FRAGMENT_SHADER, GenerateFixedFunctionFragmentShaderGLES(key, 200));
        ASSERT_NE(0u, vs) << capture.Output();
        ASSERT_NE(0u, fs) << capture.Output();
        const GLuint program = gl::GL().CreateProgram();
        gl::GL().AttachShader(program, vs);
        gl::GL().AttachShader(program, fs);
        gl::GL().LinkProgram(program);
        GLint linked = 0;
        gl::GL().GetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked);
        gl::GL().DeleteProgram(program);
        gl::GL().DeleteShader(vs);
        gl::GL().DeleteShader(fs);
    }
}
