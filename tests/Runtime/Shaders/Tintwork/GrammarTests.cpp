#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Camera/Lighting/ShaderKeywords.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/Parser/Scanner.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"
#include "Runtime/Shaders/Tintwork/ParserTestSupport.h"

using namespace Tintwork;

namespace {

class TintworkGrammarTest : public TintworkParserTest {
protected:
    std::unique_ptr<ParserShader> Parse(const std::string& text, int renderer = 4) {
        errors = ShaderErrors();
        return ParseShaderText(text.data(), text.size(), renderer, errors);
    }

    // The grammar's own result over a text: 0, 1 or 2.
    int RunGrammar(const std::string& text) {
        errors = ShaderErrors();
        ParseSession session(4, &errors);
        ParserShader root;
        session.root = &root;
        ScannerBegin(text.data(), text.size());
        const int result = ParseTokens();
        ScannerEnd();
        return result;
    }

    // The only pass of a shader whose one subshader holds `pass`.
    const ParserPass& OnlyPass(const std::unique_ptr<ParserShader>& shader) {
        static const ParserPass none{ParserState()};
        if (!shader || shader->subShaders.size() != 1 || shader->subShaders[0]->passes.size() != 1 ||
            shader->subShaders[0]->passes[0]->kind != kParserPassNormal) {
            ADD_FAILURE() << "no single pass";
            return none;
        }
        return static_cast<const ParserPass&>(*shader->subShaders[0]->passes[0]);
    }

    std::unique_ptr<ParserShader> ParsePass(const std::string& passBody, int renderer = 4) {
        return Parse("Shader \"S\" { SubShader { Pass { " + passBody + " } } }", renderer);
    }

    ShaderErrors errors;
};

void ExpectValue(const ParserValue& v, float value, int property = -1) {
    EXPECT_EQ(v.value, value);
    EXPECT_EQ(v.property, property);
}

TEST_F(TintworkGrammarTest, MinimalShaderHasOnePassWithTheDefaults) {
    auto shader = Parse("Shader \"Unlit/Plain\" { SubShader { Pass { } } }");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->name, "Unlit/Plain");
    EXPECT_EQ(CurrentShaderName(), "Unlit/Plain");
    EXPECT_TRUE(shader->properties.empty());
    const ParserState& s = OnlyPass(shader).state;
    ExpectValue(s.zTest, 4);
    ExpectValue(s.zWrite, 1);
    ExpectValue(s.cull, 2);
    ExpectValue(s.colorMask, 15);
    ExpectValue(s.dstBlend, 0);
    ExpectValue(s.stencilBoth.compare, 8);
    ExpectValue(s.fogDensity, 0, GetShaderPropertyID("orvan_FogDensity"));
    EXPECT_EQ(s.fogColor.wholeProperty, GetShaderPropertyID("orvan_FogColor"));
    EXPECT_EQ(s.fogMode, -1);
    EXPECT_EQ(s.gpuProgramID, -1);
    EXPECT_TRUE(errors.GetErrors().empty());
}

TEST_F(TintworkGrammarTest, CombinerWords) {
    struct Case {
        const char* combine;
        uint32_t color, alpha;
    };
    const Case cases[] = {
        {"texture * primary", 0x01010103, 0x01010103},
        {"texture * primary Double", 0x02010103, 0x02010103},
        {"previous lerp(texture) constant", 0x01008102, 0x01008102},
        {"One - texture", 0x01090000, 0x01090000},
        {"texture * constant + previous", 0x0101A200, 0x0101A200},
        {"texture * primary, texture", 0x01010103, 0x01050004},
        {"texture dot3 primary Quad", 0x04010603, 0x04010603},
        {"texture + - primary", 0x01010303, 0x01010303},
    };
    for (const Case& c : cases) {
        auto shader = ParsePass(std::string("SetTexture [_MainTex] { combine ") + c.combine + " }");
        const ParserPass& pass = OnlyPass(shader);
        ASSERT_EQ(pass.stages.size(), 1u) << c.combine;
        EXPECT_EQ(pass.stages[0].colorCombiner, c.color) << c.combine;
        EXPECT_EQ(pass.stages[0].alphaCombiner, c.alpha) << c.combine;
        EXPECT_EQ(pass.stages[0].textureProperty, GetShaderPropertyID("_MainTex"));
    }
    // A stage without a block keeps the default words.
    auto plainShader = ParsePass("SetTexture [_MainTex] SetTexture [_Other] { ConstantColor (1, 0, 0) }");
    const ParserPass& plain = OnlyPass(plainShader);
    ASSERT_EQ(plain.stages.size(), 2u);
    EXPECT_EQ(plain.stages[0].colorCombiner, 0x01010000u);
    EXPECT_EQ(plain.stages[0].alphaCombiner, 0x01050004u);
    EXPECT_TRUE(plain.stages[1].hasConstantColor);
    ExpectValue(plain.stages[1].constantColor.components[3], 1);
}

TEST_F(TintworkGrammarTest, StateCommands) {
    struct Case {
        const char* commands;
        std::function<void(const ParserState&)> check;
    };
    const Case cases[] = {
        {"ZTest Off", [](const ParserState& s) { ExpectValue(s.zTest, 0); }},
        {"ZTest On", [](const ParserState& s) { ExpectValue(s.zTest, 4); }},
        {"ZTest Greater", [](const ParserState& s) { ExpectValue(s.zTest, 5); }},
        {"Cull Off", [](const ParserState& s) { ExpectValue(s.cull, 0); }},
        {"Cull Front", [](const ParserState& s) { ExpectValue(s.cull, 1); }},
        {"ColorMask Off", [](const ParserState& s) { ExpectValue(s.colorMask, 0); }},
        {"ColorMask RGB ZWrite Off", [](const ParserState& s) { ExpectValue(s.colorMask, 14); ExpectValue(s.zWrite, 0); }},
        {"ColorMask [_Mask] ZWrite [_Z]", [](const ParserState& s) {
             ExpectValue(s.colorMask, 0, GetShaderPropertyID("_Mask"));
             ExpectValue(s.zWrite, 0, GetShaderPropertyID("_Z"));
         }},
        {"Blend One One", [](const ParserState& s) {
             ExpectValue(s.srcBlend, 1); ExpectValue(s.dstBlend, 1);
             ExpectValue(s.srcBlendAlpha, 1); ExpectValue(s.dstBlendAlpha, 1);
         }},
        {"Blend SrcAlpha OneMinusSrcAlpha, One Zero", [](const ParserState& s) {
             ExpectValue(s.srcBlend, 5); ExpectValue(s.dstBlend, 10);
             ExpectValue(s.srcBlendAlpha, 1); ExpectValue(s.dstBlendAlpha, 0);
         }},
        {"Blend One One Blend Off", [](const ParserState& s) {
             ExpectValue(s.srcBlend, 1); ExpectValue(s.dstBlend, 0);
             ExpectValue(s.srcBlendAlpha, 1); ExpectValue(s.dstBlendAlpha, 0);
         }},
        {"BlendOp RevSub, Max", [](const ParserState& s) { ExpectValue(s.blendOp, 2); ExpectValue(s.blendOpAlpha, 4); }},
        {"AlphaTest Greater [_Cutoff]", [](const ParserState& s) {
             ExpectValue(s.alphaTest, 5); ExpectValue(s.alphaTestRef, 0, GetShaderPropertyID("_Cutoff"));
         }},
        {"AlphaTest On 0.5", [](const ParserState& s) { ExpectValue(s.alphaTest, 4); ExpectValue(s.alphaTestRef, 0.5f); }},
        {"Name \"Base\" GpuProgramID 3", [](const ParserState& s) { EXPECT_EQ(s.name, "BASE"); EXPECT_EQ(s.gpuProgramID, 3); }},
        {"Color (1, 0.5, 0)", [](const ParserState& s) {
             ExpectValue(s.color.components[1], 0.5f); ExpectValue(s.color.components[3], 1); EXPECT_EQ(s.color.wholeProperty, -1);
         }},
        {"Color [_Tint]", [](const ParserState& s) { EXPECT_EQ(s.color.wholeProperty, GetShaderPropertyID("_Tint")); }},
        {"Lighting On SeparateSpecular On ColorMaterial AmbientAndDiffuse", [](const ParserState& s) {
             EXPECT_TRUE(s.lighting); EXPECT_TRUE(s.separateSpecular); EXPECT_EQ(s.colorMaterial, 2);
         }},
        {"Material { Diffuse (1, 1, 1, 0.5) Shininess 0.7 }", [](const ParserState& s) {
             ExpectValue(s.matDiffuse.components[3], 0.5f); ExpectValue(s.shininess, 0.7f);
         }},
        {"Fog { Mode Linear Range 1, 5 Color (1, 1, 1, 1) }", [](const ParserState& s) {
             EXPECT_EQ(s.fogMode, 1); ExpectValue(s.fogStart, 1); ExpectValue(s.fogEnd, 5); EXPECT_EQ(s.fogColor.wholeProperty, -1);
         }},
        {"Stencil { Ref 2 Comp Equal Pass Replace ZFailBack IncrWrap }", [](const ParserState& s) {
             ExpectValue(s.stencilRef, 2); ExpectValue(s.stencilBoth.compare, 3);
             ExpectValue(s.stencilBoth.pass, 2); ExpectValue(s.stencilBack.zFail, 6);
         }},
        {"Offset -1, [_Units]", [](const ParserState& s) {
             ExpectValue(s.offsetFactor, -1); ExpectValue(s.offsetUnits, 0, GetShaderPropertyID("_Units"));
         }},
        {"BindChannels { Bind \"tangent\", texcoord1 Bind \"Vertex\", vertex }", [](const ParserState& s) {
             EXPECT_EQ(s.channels.targets[6], 5); EXPECT_EQ(s.channels.targets[1], 0);
             EXPECT_EQ(s.channels.targetMask, (1u << 6) | (1u << 1)); EXPECT_EQ(s.channels.sourceMask, (1u << 5) | 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        auto shader = ParsePass(c.commands);
        ASSERT_TRUE(shader) << (errors.GetErrors().empty() ? "" : errors.GetErrors()[0].message);
        c.check(OnlyPass(shader).state);
        EXPECT_TRUE(errors.GetErrors().empty());
    }
}

TEST_F(TintworkGrammarTest, StateIsInheritedFromTheEnclosingBlocks) {
    auto shader = Parse(
        "Shader \"S\" { Category { ZWrite Off Tags { \"Queue\"=\"Geometry\" }"
        "  SubShader { LOD 200.7 Tags { Queue=Transparent RenderType=Opaque } Cull Front"
        "    Pass { Tags { \"queue\"=\"Overlay\" \"LightMode\"=\"A\" \"LightMode\"=\"B\" } }"
        "    UsePass \"Other/BASE\""
        "    GrabPass { Name \"grab\" \"_Grabbed\" }"
        "  } } SubShader { Pass { } } }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->subShaders.size(), 2u);
    const ParserSubShader& sub = *shader->subShaders[0];
    EXPECT_EQ(sub.lod, 200);
    EXPECT_EQ(sub.tags.at(GetTagID("Queue")), GetTagID("Geometry"));
    EXPECT_EQ(sub.tags.at(GetTagID("RenderType")), GetTagID("Opaque"));
    ASSERT_EQ(sub.passes.size(), 3u);
    const ParserState& s = static_cast<const ParserPass&>(*sub.passes[0]).state;
    ExpectValue(s.zWrite, 0);
    ExpectValue(s.cull, 1);
    EXPECT_EQ(s.lod, 200);
    EXPECT_EQ(s.tags.at(GetTagID("QUEUE")), GetTagID("Geometry")) << "the outer block's tag stays";
    EXPECT_EQ(s.tags.at(GetTagID("LightMode")), GetTagID("B")) << "the later of two equal names wins";
    EXPECT_EQ(static_cast<const ParserUsePass&>(*sub.passes[1]).reference, "Other/BASE");
    const auto& grab = static_cast<const ParserGrabPass&>(*sub.passes[2]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    // Nothing of the category reaches the next subshader.
    const ParserState& outside = static_cast<const ParserPass&>(*shader->subShaders[1]->passes[0]).state;
    ExpectValue(outside.zWrite, 1);
    EXPECT_TRUE(outside.tags.empty());
}

TEST_F(TintworkGrammarTest, PropertiesAndShaderClauses) {
    auto shader = Parse(
        "Shader \"S\" { Properties {"
        "  _Color (\"Main\", Color) = (1, 0.5, 0.25, 1)"
        "  [HideInInspector] [hideininspector] [Toggle] _Dir (\"Dir\", Float) = (1, 2, 3)"
        "  _Gloss (\"Gloss\", Range (0.1, 2)) = 0.5"
        "  _Cut (\"Cut\", Int) = 3"
        "  _MainTex (\"Base\", 2D) = \"white\" { TexGen CubeReflect Cube Matrix [_M] LightmapMode }"
        "  _Bump (\"Bump\", Any) = \"bump\" {}"
        "} SubShader { Pass { } } Fallback \"Diffuse\", 2 Dependency \"A\" = \"B\" CustomEditor \"Ed\" }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->properties.size(), 6u);
    const auto& p = shader->properties;
    EXPECT_EQ(p[0].kind, kParserPropColor);
    EXPECT_EQ(p[0].value[2], 0.25f);
    EXPECT_EQ(p[1].kind, kParserPropVector);
    EXPECT_EQ(p[1].value[3], 1.0f);
    EXPECT_EQ(p[1].flags, kParserPropHideInInspector);
    EXPECT_EQ(p[1].attributes, std::vector<std::string>{"Toggle"});
    EXPECT_EQ(p[2].kind, kParserPropRange);
    EXPECT_EQ(p[2].value[0], 0.5f);
    EXPECT_EQ(p[2].value[1], 0.1f);
    EXPECT_EQ(p[2].value[2], 2.0f);
    EXPECT_EQ(p[3].kind, kParserPropFloat);
    EXPECT_EQ(p[4].kind, kParserPropTexture);
    EXPECT_EQ(p[4].textureDimension, 2) << "the kind word's dimension wins";
    EXPECT_EQ(p[4].textureTexGen, 4);
    EXPECT_EQ(p[4].textureMatrix, "_M");
    EXPECT_EQ(p[4].textureDefault, "white");
    EXPECT_EQ(p[5].textureDimension, 5);
    EXPECT_EQ(p[5].description, "Bump");
    EXPECT_EQ(shader->fallback, "Diffuse");
    EXPECT_FALSE(shader->fallbackOff);
    ASSERT_EQ(shader->dependencies.size(), 1u);
    EXPECT_EQ(shader->dependencies[0].second, "B");
    EXPECT_EQ(shader->customEditor, "Ed");

    auto off = Parse("Shader \"S\" { Fallback Off }");
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->fallbackOff);
    EXPECT_TRUE(off->fallback.empty());
    auto named = Parse("Shader \"S\" { Fallback \"Off\" }");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->fallback, "Off");
}

TEST_F(TintworkGrammarTest, ProgramsAndSubPrograms) {
    auto shader = ParsePass(
        "Program \"vp\" { SubProgram \"gles \" { Keywords { \"SPOT\" } Bind \"vertex\" Vertex"
        "    Vector 0 [_A] ConstBuffer \"cb\" 20 Vector 1 [_B] 3 Matrix 2 [_C] MatrixHalf 6 [_D] 3"
        "    BindCB \"cb\" 1 SetBuffer 2 [_Buf] SetTexture 0 [_T] 2D 1 SetTexture [_U] Cube \"!!GLES\" }"
        "  SubProgram \"glesdesktop \" { Vector 0 [_X] \"skipped\" }"
        "  SubProgram { \"plain\" } }"
        "Program \"fp\" { SubProgram { \"one\" } } Program \"fp\" { SubProgram { \"two\" } }"
        "Program \"xx\" { SubProgram { \"lost\" } }",
        8);
    ASSERT_TRUE(shader);
    EXPECT_EQ(ErrorMessages(errors),
              (std::vector<std::string>{"Shader program had errors", "Shader program of type 'fp' already exists"}));
    const ParserPass& pass = OnlyPass(shader);
    ASSERT_TRUE(pass.programs[1]);
    const auto& subs = pass.programs[1]->subPrograms;
    ASSERT_EQ(subs.size(), 2u) << "the glesdesktop sub-program is dropped on GLES 2";
    const ParserSubProgram& sub = *subs[0];
    EXPECT_EQ(sub.programText, "!!GLES");
    EXPECT_EQ(sub.keywords, uint64_t(1) << CreateShaderKeyword("SPOT"));
    EXPECT_EQ(sub.channels.targets[1], 0);
    ASSERT_EQ(sub.vectorParams.size(), 1u);
    EXPECT_EQ(sub.vectorParams[0].dimension, 4);
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    const ParserConstantBuffer& cb = sub.constantBuffers[0];
    EXPECT_EQ(cb.size, 20);
    ASSERT_EQ(cb.vectorParams.size(), 1u);
    EXPECT_EQ(cb.vectorParams[0].dimension, 3);
    ASSERT_EQ(cb.matrixParams.size(), 2u);
    EXPECT_EQ(cb.matrixParams[0].rows, 4);
    EXPECT_EQ(cb.matrixParams[1].dataType, kParserDataHalf);
    EXPECT_EQ(cb.matrixParams[1].rows, 3);
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sub.constantBufferBindings[0].bindIndex, 1);
    ASSERT_EQ(sub.bufferParams.size(), 1u);
    ASSERT_EQ(sub.textureParams.size(), 2u);
    EXPECT_EQ(sub.textureParams[0].samplerIndex, 1);
    EXPECT_EQ(sub.textureParams[1].index, 1);
    EXPECT_EQ(sub.textureParams[1].samplerIndex, 1);
    EXPECT_EQ(sub.textureParams[1].dimension, 4);
    EXPECT_EQ(subs[1]->programText, "plain");
    ASSERT_TRUE(pass.programs[2]);
    EXPECT_EQ(pass.programs[2]->subPrograms[0]->programText, "two");
    EXPECT_FALSE(pass.programs[0]);

    // On GLES 3 no sub-program is dropped.
    auto all = ParsePass("Program \"vp\" { SubProgram \"glesdesktop \" { \"a\" } SubProgram \"gles \" { \"b\" } }", 11);
    ASSERT_TRUE(all);
    EXPECT_EQ(OnlyPass(all).programs[1]->subPrograms.size(), 2u);
}

TEST_F(TintworkGrammarTest, ProgramOutsideAPassReachesNoPass) {
    auto shader = Parse(
        "Shader \"S\" { SubShader { Program \"vp\" { SubProgram { \"a\" } } Pass { } } }");
    ASSERT_TRUE(shader);
    EXPECT_FALSE(OnlyPass(shader).programs[1]);
}

TEST_F(TintworkGrammarTest, ChannelBindingValidation) {
    auto shader = ParsePass("BindChannels { Bind \"vertex\", normal Bind \"bogus\", ATTR2 }");
    ASSERT_TRUE(shader);
    EXPECT_EQ(ErrorMessages(errors), std::vector<std::string>{"Invalid channel binding (0 to 3)"});
    const ParserBindChannels& c = OnlyPass(shader).state.channels;
    EXPECT_EQ(c.targets[3], -1);
    EXPECT_EQ(c.sourceMask, 0u) << "the unknown source's entry holds -1 and is not merged";
}

TEST_F(TintworkGrammarTest, SyntaxErrors) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"Shader \"S\" { SubShader { Pass { SetTexture [_T] \n ZWrite Off } } }", 2},
        {"Shader \"S\" { SubShader { } }", 1},
        {"Shader \"S\" { SubShader { Pass { } \n\n Cull Off } }", 3},
        {"Shader \"S\" { SubShader { Pass { Tags { Queue = \"Geometry\" } } } }", 1},
        {"Shader \"S\" { SubShader { Pass { } } } extra", 1},
        {"Shader \"S\" { SubShader { Pass { \f } } }", 1},
        {"Shader \"S\" { /* open", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Parse(c.text));
        ASSERT_FALSE(errors.GetErrors().empty());
        const ShaderErrors::ShaderError& last = errors.GetErrors().back();
        EXPECT_EQ(last.message, "Parse error: syntax error");
        EXPECT_EQ(last.line, c.line);
        EXPECT_FALSE(last.warning);
        EXPECT_EQ(RunGrammar(c.text), 1);
    }
    // A text complete before the unclosed comment is still accepted.
    EXPECT_TRUE(Parse("Shader \"S\" { } /* open"));
    EXPECT_EQ(ErrorMessages(errors), std::vector<std::string>{"Parse error: Block comment not closed (EOF in comment)"});
}

// A skipped sub-program cut short by a syntax error leaves no skip behind.
TEST_F(TintworkGrammarTest, NextParseStartsClean) {
    EXPECT_FALSE(ParsePass("Program \"vp\" { SubProgram \"d3d9\" { Vector } }", 8));
    auto shader = ParsePass("Program \"vp\" { SubProgram { \"kept\" } }", 8);
    ASSERT_TRUE(shader);
    ASSERT_EQ(OnlyPass(shader).programs[1]->subPrograms.size(), 1u);
}

TEST_F(TintworkGrammarTest, ParseStackLimit) {
    auto nested = [](int depth) {
        std::string text = "Shader \"S\" { ";
        for (int i = 0; i < depth; ++i) text += "Category { ";
        text += "SubShader { Pass { } } ";
        for (int i = 0; i < depth; ++i) text += "} ";
        return text + "}";
    };
    // Deeper than the first 200 entries: the stack grows on the heap.
    auto deep = Parse(nested(1500));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->subShaders.size(), 1u);

    EXPECT_EQ(RunGrammar(nested(2500)), 2);
    EXPECT_EQ(ErrorMessages(errors), std::vector<std::string>{"Parse error: memory exhausted"});
    EXPECT_FALSE(Parse(nested(2500)));
}

TEST_F(TintworkGrammarTest, ByteOrderMarkIsSkipped) {
    EXPECT_TRUE(Parse("\xEF\xBB\xBFShader \"S\" { }"));
    EXPECT_FALSE(Parse("\xEF\xBB\xBF"));
    EXPECT_FALSE(Parse("\xEF\xBBShader \"S\" { }"));
}

TEST_F(TintworkGrammarTest, OutOfMemoryFailsTheParse) {
    const char text[] = "Shader \"S\" { }";
    errors = ShaderErrors();
    EXPECT_FALSE(ParseShaderText(text, size_t(INT_MAX), 4, errors));
    EXPECT_EQ(ErrorMessages(errors),
              (std::vector<std::string>{"Parse error: out of memory", "Parse error: syntax error"}));
}

TEST_F(TintworkGrammarTest, ParseRefusedOffTheMainThreadAndDuringAParse) {
    const std::string text = "Shader \"S\" { }";
    std::unique_ptr<ParserShader> fromThread;
    ShaderErrors threadErrors;
    std::thread([&] { fromThread = ParseShaderText(text.data(), text.size(), 4, threadErrors); }).join();
    EXPECT_FALSE(fromThread);
    EXPECT_EQ(ErrorMessages(threadErrors), std::vector<std::string>{"Shader parse refused: not on the main thread"});

    ShaderErrors outer;
    ParseSession session(4, &outer);
    ASSERT_TRUE(session.IsOpen());
    EXPECT_FALSE(Parse(text));
    EXPECT_EQ(ErrorMessages(errors), std::vector<std::string>{"Shader parse refused: another parse is running"});
    EXPECT_EQ(ParseSession::Current(), &session);
}

}  // namespace
