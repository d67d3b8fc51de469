#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace {

const std::string kVS300 =
    "#version 300 es\n#define X 1\nin highp vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n";
const std::string kFS300 =
    "#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() {\n  _glesFragColor = vec4(1.0);\n}\n";
const std::string kVS100 = "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n";
const std::string kFS100 = "void main() {\n  gl_FragColor = vec4(1.0);\n}\n";

std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

}  // namespace

TEST(GLSLFogPatch, InsertedTextsByForm) {
    const std::string vs300Decls2 =
        "uniform highp vec4 _orvan_FogParams;\nuniform lowp vec4 _orvan_FogColor;\n"
        "out lowp vec4 _orvan_FogColorPreMul;\nout lowp vec4 _orvan_FogVar;\n";
    const std::string linear2 =
        "  _orvan_FogVar = vec4(clamp (_orvan_FogParams.z * gl_Position.z + _orvan_FogParams.w, 0.0, 1.0)); "
        "_orvan_FogVar.a = 1.0;\n  _orvan_FogColorPreMul = _orvan_FogColor * (vec4(1.0)-_orvan_FogVar);\n";
    const std::string exp1 =
        "  float _patchFog = _orvan_FogParams.y * gl_Position.z;\n  _orvan_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    const std::string exp2Of2 =
        "  float _patchFog = _orvan_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
        "  _orvan_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvan_FogVar.a = 1.0;\n"
        "  _orvan_FogColorPreMul = _orvan_FogColor * (vec4(1.0)-_orvan_FogVar);\n";
    const std::string mainBody = "void main() {\nlowp vec4 _patchFragColor;\n\n  _patchFragColor = vec4(1.0);";

    const struct {
        const char* label;
        std::string vs, fs;
        int mode;
        bool twoVaryings;
        std::string vsOut, fsOut;
    } cases[] = {
        {"3.00, after both preamble lines, out/in forms", kVS300, kFS300, 1, true,
         "#version 300 es\n#define X 1\n" + vs300Decls2 +
             "in highp vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n" + linear2 + "}\n",
         "#version 300 es\nin lowp vec4 _orvan_FogColorPreMul;\nin lowp vec4 _orvan_FogVar;\n"
         "out lowp vec4 _glesFragColor;\n" + mainBody +
             "\n  _glesFragColor = _patchFragColor * _orvan_FogVar + _orvan_FogColorPreMul;\n\n}\n"},
        {"3.00 read from the fragment without the flag", kVS300, kFS300, 2, false,
         "#version 300 es\n#define X 1\nuniform highp vec4 _orvan_FogParams;\nout lowp float _orvan_FogVar;\n"
         "in highp vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n" + exp1 + "}\n",
         "#version 300 es\nuniform lowp vec4 _orvan_FogColor;\nin lowp float _orvan_FogVar;\n"
         "out lowp vec4 _glesFragColor;\n" + mainBody +
             "\n  _patchFragColor.rgb = mix (_orvan_FogColor.rgb, _patchFragColor.rgb, _orvan_FogVar); "
             "_glesFragColor = _patchFragColor;\n\n}\n"},
        {"no version: varying forms", kVS100, kFS100, 3, true,
         "uniform highp vec4 _orvan_FogParams;\nuniform lowp vec4 _orvan_FogColor;\n"
         "varying lowp vec4 _orvan_FogColorPreMul;\nvarying lowp vec4 _orvan_FogVar;\n" + kVS100.substr(0, 71) +
             exp2Of2 + "}\n",
         "varying lowp vec4 _orvan_FogColorPreMul;\nvarying lowp vec4 _orvan_FogVar;\n" + mainBody +
             "\n  gl_FragColor = _patchFragColor * _orvan_FogVar + _orvan_FogColorPreMul;\n\n}\n"},
        {"mode 0: declarations only", kVS100, kFS100, 0, false,
         "uniform highp vec4 _orvan_FogParams;\nvarying lowp float _orvan_FogVar;\n" + kVS100,
         "uniform lowp vec4 _orvan_FogColor;\nvarying lowp float _orvan_FogVar;\n" + mainBody +
             "\n  _patchFragColor.rgb = mix (_orvan_FogColor.rgb, _patchFragColor.rgb, _orvan_FogVar); "
             "gl_FragColor = _patchFragColor;\n\n}\n"},
    };
    for (const auto& c : cases) {
        std::string vs = c.vs, fs = c.fs;
        ASSERT_TRUE(PatchGLSLShaderForFog(vs, fs, c.mode, c.twoVaryings)) << c.label;
        EXPECT_EQ(c.vsOut, vs) << c.label;
        EXPECT_EQ(c.fsOut, fs) << c.label;
    }
}

TEST(GLSLFogPatch, EveryOutputWriteIsRenamed) {
    std::string vs = kVS100;
    std::string fs =
        "void main() {\n  gl_FragColor = vec4(0.0);\n  gl_FragColor.r = 1.0;\n  gl_FragColor *= 0.5;\n}\n";
    ASSERT_TRUE(PatchGLSLShaderForFog(vs, fs, 1, false));
    EXPECT_NE(std::string::npos, fs.find("  _patchFragColor.r = 1.0;\n  _patchFragColor *= 0.5;"));
    const std::string tail =
        "  _patchFragColor.rgb = mix (_orvan_FogColor.rgb, _patchFragColor.rgb, _orvan_FogVar); "
        "gl_FragColor = _patchFragColor;\n\n}\n";
    ASSERT_GE(fs.size(), tail.size());
    EXPECT_EQ(tail, fs.substr(fs.size() - tail.size()));
    EXPECT_EQ(fs.find("gl_FragColor"), fs.rfind("gl_FragColor"));
}

TEST(GLSLFogPatch, FailuresLeaveTheDeclarationsIn) {
    std::string vs = "void main() {\n  x = 1.0;\n}\n", fs = kFS100;
    EXPECT_FALSE(PatchGLSLShaderForFog(vs, fs, 1, false));
    EXPECT_EQ(0u, vs.find("uniform highp vec4 _orvan_FogParams;"));

    vs = kVS100;
    fs = "void main() {\n  gl_FragDepth = 1.0;\n}\n";
    EXPECT_FALSE(PatchGLSLShaderForFog(vs, fs, 1, false));
    EXPECT_EQ(0u, fs.find("uniform lowp vec4 _orvan_FogColor;"));

    vs = "void main() {\n  gl_Position = p;";  // the statement runs to the end of the text
    fs = kFS100;
    EXPECT_FALSE(PatchGLSLShaderForFog(vs, fs, 1, false));
}

TEST(GLSLFogPatch, VaryingBudgetDecidesTheForm) {
    GraphicsCaps& caps = GetGraphicsCaps();
    const int saved = caps.maxVaryings;
    caps.maxVaryings = 8;
    // Counted wherever the text occurs, comments included.
    const std::string six = Repeat("varying lowp vec4 v;\n", 5) + "// varying \n";
    EXPECT_TRUE(CanAddFogVaryings(six));
    EXPECT_FALSE(CanAddFogVaryings(six + "varying x;"));
    EXPECT_TRUE(CanAddFogVaryings(""));
    caps.maxVaryings = 1;
    EXPECT_FALSE(CanAddFogVaryings(""));
    caps.maxVaryings = saved;
}

TEST(GLSLFogPatch, TextHelpers) {
    EXPECT_EQ(300, GetGLSLVersion("  #  version 300 es\n", 0));
    EXPECT_EQ(100, GetGLSLVersion("#version\t100\n", 0));
    EXPECT_EQ(0, GetGLSLVersion("void main(){}", 0));
    EXPECT_EQ(0, GetGLSLVersion("#define version 3", 0));
    EXPECT_EQ(0, GetGLSLVersion("", 0));

    const std::string text = "#version 100\n  \n#extension GL_OES_x : enable\nprecision mediump float;";
    EXPECT_EQ(text.find("precision"), SkipGLSLPreamble(text, 0));
    EXPECT_EQ(3u, SkipGLSLPreamble("\n\n\nx", 0));

    size_t at = 0;
    EXPECT_TRUE(FindGLSLStatementEnd("a = b;\r\n\nc", at));
    EXPECT_EQ(9u, at);
    at = 0;
    EXPECT_FALSE(FindGLSLStatementEnd("a = b", at));

    std::string s = "aXbXcX";
    ReplaceAllInString(s, "X", "XX", 2);
    EXPECT_EQ("aXbXXcXX", s);

    bool bracket = false;
    EXPECT_TRUE(IsGLSLUniformArray("lights[0]", 9, 1, &bracket));
    EXPECT_TRUE(bracket);
    EXPECT_TRUE(IsGLSLUniformArray("lights", 6, 4, &bracket));
    EXPECT_FALSE(bracket);
    EXPECT_FALSE(IsGLSLUniformArray("[0]", 3, 1, &bracket));
    EXPECT_FALSE(IsGLSLUniformArray("color", 5, 1, &bracket));
}
