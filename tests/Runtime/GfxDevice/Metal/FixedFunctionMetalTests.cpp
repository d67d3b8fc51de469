#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/Metal/FixedFunctionMetal.h"

namespace {

// Words of the tests' own decoder: operation, then sources and operands
// of the three arguments, one hex digit each.
MetalCombiner TestDecoder(uint32_t word, bool) {
    MetalCombiner c;
    c.operation = int(word & 0xF);
    for (int i = 0; i < 3; ++i) {
        c.sources[i] = int((word >> (4 + 8 * i)) & 0xF);
        c.operands[i] = int((word >> (8 + 8 * i)) & 0xF);
    }
    c.scale = int((word >> 28) & 0xF) ? int((word >> 28) & 0xF) : 1;
    return c;
}

struct DecoderScope {
    DecoderScope() { SetMetalCombinerDecoder(&TestDecoder); }
    ~DecoderScope() { SetMetalCombinerDecoder(nullptr); }
};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t a = text.find(from);
    const size_t b = text.find(to, a);
    return a == std::string::npos || b == std::string::npos ? std::string() : text.substr(a, b - a);
}

TEST(FixedFunctionMetal, AnUnlitKeyPassesTheVertexColourThrough) {
    FixedFunctionStateMetal key;
    const std::string vs = GenerateFixedFunctionMetalVertexSource(key);
    EXPECT_EQ(vs.rfind("#include <metal_stdlib>\nusing namespace metal;\n", 0), 0u);
    EXPECT_EQ(Between(vs, "struct ffpMtlVProgInput", "struct ffpMtlVProgOutput"),
              "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n\tfloat4 color [[attribute(1)]];\n};\n");
    const std::string tail = "    mtl_o.v_color = vertexColor;\n\treturn mtl_o;\n};\n";
    EXPECT_EQ(vs.substr(vs.size() - tail.size()), tail);
    EXPECT_EQ(Count(vs, "computeLighting"), 0u);
    const std::string fs = GenerateFixedFunctionMetalFragmentSource(key);
    EXPECT_NE(fs.find("    float4 color = mtl_i.v_color;\n\tmtl_o.fragData0 = color;\n"), std::string::npos);
    const std::string both = GenerateFixedFunctionMetalSource(key);
    EXPECT_NE(both.find("\n\n/* Vertex Program */\n\n"), std::string::npos);
    EXPECT_NE(both.find("\n\n/* Fragment Shader */\n\n"), std::string::npos);
}

TEST(FixedFunctionMetal, LightingWithMaterialColoursReadsNoVertexColour) {
    FixedFunctionStateMetal key;
    key.flags = FixedFunctionStateMetal::kLighting | FixedFunctionStateMetal::kHasNormals;
    key.lightCount = 2;
    key.lightTypes = 0x21;  // directional, then point
    const std::string vs = GenerateFixedFunctionMetalVertexSource(key);
    EXPECT_EQ(Count(vs, "float4 color [[attribute"), 0u);
    EXPECT_EQ(Count(vs, "vertexColor"), 0u);
    EXPECT_NE(vs.find("\tfloat3 normal [[attribute(1)]];\n"), std::string::npos);
    EXPECT_NE(vs.find("\tmat.diffuse = mtl_u.mat_diffuse;\n"), std::string::npos);
    EXPECT_NE(vs.find("\tcolor += computeDirLight(light0, eyeNormal, mat);\n"), std::string::npos);
    EXPECT_NE(vs.find("\tcolor += computePointLight(light1, eyePosition, eyeNormal, mat);\n"), std::string::npos);
    EXPECT_NE(vs.find("    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n"), std::string::npos);
}

TEST(FixedFunctionMetal, CombinerStatementsFollowTheWords) {
    DecoderScope decoder;
    struct Case {
        uint32_t color, alpha;
        std::string expected;  // the statements of stage 0
    };
    const Case cases[] = {
        // Texture times vertex colour for both parts: one statement.
        {0x00003011, 0x00003011, "        color = (texture).rgba * (mtl_i.v_color).rgba;\n"},
        // Different words: a ".rgb" and a ".a" statement.
        {0x00000010, 0x00000011, "        color.rgb = (texture).rgb;\n        color.a = (texture).a * (prev).a;\n"},
        // Scale 2, one-minus alpha of the constant colour.
        {0x20000320, 0x20000320, "        color = (float4(1.0) - mtl_u.textureEnvColor0).aaaa * float(2.0);\n"},
        // An unknown operation stays compilable.
        {0x0000000C, 0x0000000C, "        color = float4(1.0);\n"},
    };
    for (const Case& c : cases) {
        FixedFunctionStateMetal key;
        key.stageCount = 1;
        key.colorCombiners[0] = c.color;
        key.alphaCombiners[0] = c.alpha;
        const std::string fs = GenerateFixedFunctionMetalFragmentSource(key);
        EXPECT_EQ(Between(fs, "        color", "    }\n"), c.expected) << std::hex << c.color;
    }
    // A stage that reads only the previous colour declares no coordinate
    // and samples nothing, but keeps its texture and sampler parameters.
    FixedFunctionStateMetal key;
    key.stageCount = 1;
    key.colorCombiners[0] = key.alphaCombiners[0] = 0x00000000;
    const std::string fs = GenerateFixedFunctionMetalFragmentSource(key);
    EXPECT_EQ(Count(fs, "texcoord0"), 0u);
    EXPECT_EQ(Count(fs, ".sample("), 0u);
    EXPECT_NE(fs.find("\ttexture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],\n"), std::string::npos);
}

TEST(FixedFunctionMetal, AlphaTestAndFogWriteTheirLines) {
    FixedFunctionStateMetal key;
    key.alphaTest = 5;
    key.fogMode = 1;
    const std::string fs = GenerateFixedFunctionMetalFragmentSource(key);
    EXPECT_NE(fs.find("    if(color.a <= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"), std::string::npos);
    EXPECT_NE(fs.find("\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n"), std::string::npos);
    const std::string vs = GenerateFixedFunctionMetalVertexSource(key);
    EXPECT_NE(vs.find("    float4 fogColorPreMul;\n    float4 fogVar;\n"), std::string::npos);
}

TEST(FixedFunctionMetal, UniformBlocksHaveTheirLayouts) {
    int count = 0;
    const FixedFunctionMetalUniform* vertex = GetFixedFunctionMetalVertexUniforms(count);
    ASSERT_EQ(count, 53);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(vertex[i].matrix);
        EXPECT_EQ(vertex[i].offset, 64 * i);
    }
    for (int i = 12; i < 53; ++i) {
        EXPECT_FALSE(vertex[i].matrix);
        EXPECT_EQ(vertex[i].offset, 768 + 16 * (i - 12));
    }
    EXPECT_EQ(vertex[52].offset + 16, kFixedFunctionMetalVertexUniformSize);
    EXPECT_STREQ(vertex[0].builtin, "glstate_matrix_mvp");
    EXPECT_STREQ(vertex[52].name, "light7Atten");

    // Stages 4-7 name their constant colours: the block declares them after
    // the alpha-test reference, keeping the first five offsets.
    const FixedFunctionMetalUniform* fragment = GetFixedFunctionMetalFragmentUniforms(count);
    ASSERT_EQ(count, 9);
    EXPECT_STREQ(fragment[4].name, "alphaTestReference");
    EXPECT_EQ(fragment[4].offset, 64);
    EXPECT_STREQ(fragment[8].name, "textureEnvColor7");
    EXPECT_EQ(fragment[8].offset, 128);
    DecoderScope decoder;
    FixedFunctionStateMetal key;
    key.stageCount = 6;
    key.colorCombiners[5] = key.alphaCombiners[5] = 0x00000020;
    const std::string fs = GenerateFixedFunctionMetalFragmentSource(key);
    EXPECT_NE(fs.find("mtl_u.textureEnvColor5"), std::string::npos);
    EXPECT_NE(fs.find("\tfloat4\ttextureEnvColor5;\n"), std::string::npos);
}

}  // namespace
