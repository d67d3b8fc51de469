#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"
#include "Runtime/Shaders/Tintwork/ParserTestSupport.h"

using namespace Tintwork;

// The built-in shader sources of Data/Shaders: each parses without an error
// entry on every renderer, keeps the programs each GLES level can use, and
// those programs compile and link on Mesa.
namespace {

const std::filesystem::path kShaderFolder = std::filesystem::path(ORVAN_SOURCE_DIR) / "Data" / "Shaders";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> ShaderFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kShaderFolder))
        if (entry.path().extension() == ".shader") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class BuiltinShaderTest : public TintworkParserTest {
protected:
    std::unique_ptr<ParserShader> Parse(const std::filesystem::path& file, int renderer) {
        const std::string text = ReadFile(file);
        errors = ShaderErrors();
        auto tree = ParseShaderText(text.data(), text.size(), renderer, errors);
        for (const auto& e : errors.GetErrors())
            ADD_FAILURE() << file.filename() << ":" << e.line << ": " << e.message << " (renderer " << renderer << ")";
        return tree;
    }

    ShaderErrors errors;
};

const ParserPass& NormalPass(const ParserSubShader& sub, size_t index) {
    return static_cast<const ParserPass&>(*sub.passes.at(index));
}

// Every sub-program text the tree keeps, by pass.
std::vector<std::string> ProgramTexts(const ParserShader& shader) {
    std::vector<std::string> texts;
    for (const auto& sub : shader.subShaders)
        for (const auto& pass : sub->passes) {
            if (pass->kind != kParserPassNormal) continue;
            for (const auto& program : static_cast<const ParserPass&>(*pass).programs)
                if (program)
                    for (const auto& sp : program->subPrograms) texts.push_back(sp->programText);
        }
    return texts;
}

TEST_F(BuiltinShaderTest, EverySourceParsesUnderItsDeclaredName) {
    const std::map<std::string, std::string> declared = {
        {"Font.shader", "GUI/Text Shader"},
        {"Internal-Clear.shader", "Hidden/Internal-Clear"},
        {"Internal-ErrorShader.shader", "Hidden/InternalErrorShader"},
        {"Normal-Diffuse.shader", "Diffuse"},
        {"Sprites-Default.shader", "Sprites/Default"},
        {"Particle-AlphaBlended.shader", "Particles/Alpha Blended"},
        {"Internal-GUITexture.shader", "Hidden/Internal-GUITexture"},
        {"Internal-GUITextureClip.shader", "Hidden/Internal-GUITextureClip"},
        {"Internal-GUITextureBlit.shader", "Hidden/Internal-GUITextureBlit"},
        {"Internal-GUITextureClipText.shader", "Hidden/Internal-GUITextureClipText"},
        {"Skybox-6Sided.shader", "Skybox/6 Sided"},
        {"Shadow-ScreenBlur.shader", "Hidden/Shadow-ScreenBlur"},
        {"Shadow-ScreenBlurRotated.shader", "Hidden/Shadow-ScreenBlurRotated"},
        {"Internal-Halo.shader", "Hidden/Internal-Halo"},
        {"Internal-Flare.shader", "Hidden/Internal-Flare"},
        {"Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting"},
        {"Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows"},
        {"Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals"},
        {"Shadowed-Diffuse.shader", "Shadowed Diffuse"},
        {"Internal-BlitCopy.shader", "Hidden/BlitCopy"},
        {"Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture"},
        {"Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture"},
        {"UI-Default.shader", "UI/Default"},
        {"UI-DefaultFont.shader", "UI/Default Font"},
        {"TerrainEngine-Splatmap-FirstPass.shader", "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"},
        {"TerrainEngine-Splatmap-AddPass.shader", "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"},
        {"TerrainEngine-Details-WavingDoublePass.shader", "Hidden/TerrainEngine/Details/WavingDoublePass"},
        {"TerrainEngine-Details-BillboardWavingDoublePass.shader",
         "Hidden/TerrainEngine/Details/BillboardWavingDoublePass"},
        {"TerrainEngine-Details-Vertexlit.shader", "Hidden/TerrainEngine/Details/Vertexlit"},
        {"TerrainEngine-Tree.shader", "Nature/Terrain Tree"},
        {"TerrainEngine-TreeBillboardImage.shader", "Hidden/Nature/Terrain Tree Billboard Image"},
        {"TerrainEngine-BillboardTree.shader", "Hidden/TerrainEngine/BillboardTree"},
        {"Panelkit-Unlit.shader", "Panelkit/Unlit Transparent Colored"},
        {"Panelkit-UnlitClipped.shader", "Panelkit/Unlit Transparent Colored Clipped"},
        {"Panelkit-Text.shader", "Panelkit/Unlit Text"},
        {"Panelkit-TextClipped.shader", "Panelkit/Unlit Text Clipped"},
    };
    const auto files = ShaderFiles();
    ASSERT_EQ(files.size(), declared.size());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        for (int renderer : {4, 8, 11, 16}) {
            auto shader = Parse(file, renderer);
            ASSERT_TRUE(shader);
            EXPECT_EQ(shader->name, declared.at(file.filename().string()));
            EXPECT_FALSE(shader->subShaders.empty());
        }
        // GLES 2 keeps only the "gles " sub-programs; GLES 3 keeps both
        // kinds and the conversion picks by prefix.
        for (const std::string& text : ProgramTexts(*Parse(file, 8))) EXPECT_EQ(text.rfind("!!GLES\n", 0), 0u);
        int es2 = 0, es3 = 0;
        for (const std::string& text : ProgramTexts(*Parse(file, 11))) {
            es3 += text.rfind("!!GLES3\n", 0) == 0;
            es2 += text.rfind("!!GLES\n", 0) == 0;
        }
        EXPECT_GT(es2, 0);
        EXPECT_EQ(es2, es3) << "every GLES 2 program has its GLES 3 twin";
    }
}

TEST_F(BuiltinShaderTest, ClearPassKWritesColourDepthAndStencilByTheBitsOfK) {
    auto shader = Parse(kShaderFolder / "Internal-Clear.shader", 4);
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->subShaders.size(), 1u);
    const ParserSubShader& sub = *shader->subShaders[0];
    ASSERT_EQ(sub.passes.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const ParserPass& pass = NormalPass(sub, size_t(k));
        const ParserState& s = pass.state;
        EXPECT_EQ(s.colorMask.value, (k & 1) ? 15.f : 0.f);
        EXPECT_EQ(s.zWrite.value, (k & 2) ? 1.f : 0.f);
        EXPECT_EQ(s.stencilBoth.pass.value, (k & 4) ? 2.f : 0.f) << "Replace, else Keep";
        EXPECT_EQ(s.stencilBoth.compare.value, 8.f);
        EXPECT_EQ(s.stencilRef.value, 0.f);
        EXPECT_EQ(s.zTest.value, 8.f) << "Always";
        EXPECT_EQ(s.cull.value, 0.f);
        EXPECT_TRUE(pass.programs[1]);
    }
}

TEST_F(BuiltinShaderTest, UIShadersTakeStencilColourMaskAndDepthTestFromProperties) {
    for (const char* file : {"UI-Default.shader", "UI-DefaultFont.shader"}) {
        SCOPED_TRACE(file);
        auto shader = Parse(kShaderFolder / file, 4);
        ASSERT_TRUE(shader);
        const ParserState& s = NormalPass(*shader->subShaders[0], 0).state;
        const auto id = [](const char* name) { return GetShaderPropertyID(name); };
        EXPECT_EQ(s.stencilRef.property, id("_Stencil"));
        EXPECT_EQ(s.stencilBoth.compare.property, id("_StencilComp"));
        EXPECT_EQ(s.stencilBoth.pass.property, id("_StencilOp"));
        EXPECT_EQ(s.stencilReadMask.property, id("_StencilReadMask"));
        EXPECT_EQ(s.stencilWriteMask.property, id("_StencilWriteMask"));
        EXPECT_EQ(s.colorMask.property, id("_ColorMask"));
        EXPECT_EQ(s.zTest.property, id("orvan_GUIZTestMode"));
    }
}

TEST_F(BuiltinShaderTest, ErrorShaderAndDiffuseFallBackToFixedFunction) {
    auto error = Parse(kShaderFolder / "Internal-ErrorShader.shader", 4);
    ASSERT_TRUE(error);
    ASSERT_EQ(error->subShaders.size(), 2u);
    EXPECT_TRUE(error->fallbackOff);
    const ParserPass& fixed = NormalPass(*error->subShaders[1], 0);
    for (const auto& program : fixed.programs) EXPECT_FALSE(program);
    EXPECT_EQ(fixed.state.color.components[0].value, 1.f);
    EXPECT_EQ(fixed.state.color.components[1].value, 0.f);
    EXPECT_EQ(fixed.state.color.components[2].value, 1.f);

    auto diffuse = Parse(kShaderFolder / "Normal-Diffuse.shader", 4);
    ASSERT_TRUE(diffuse);
    ASSERT_EQ(diffuse->subShaders.size(), 2u);
    const int lightMode = GetTagID("LightMode");
    EXPECT_EQ(NormalPass(*diffuse->subShaders[0], 0).state.tags.at(lightMode), GetTagID("ForwardBase"));
    const ParserPass& vertexLit = NormalPass(*diffuse->subShaders[1], 0);
    EXPECT_EQ(vertexLit.state.tags.at(lightMode), GetTagID("Vertex"));
    EXPECT_TRUE(vertexLit.state.lighting);
    EXPECT_EQ(vertexLit.state.matDiffuse.wholeProperty, GetShaderPropertyID("_Color"));
    ASSERT_EQ(vertexLit.stages.size(), 1u);
    EXPECT_EQ(vertexLit.stages[0].colorCombiner, 0x02010103u);
    ASSERT_EQ(diffuse->properties.size(), 2u);
    EXPECT_EQ(diffuse->properties[1].textureDefault, "white");
}

TEST_F(BuiltinShaderTest, SpritesBlendOverWhatIsBehindWithoutDepthOnBothSides) {
    auto sprites = Parse(kShaderFolder / "Sprites-Default.shader", 4);
    ASSERT_TRUE(sprites);
    ASSERT_EQ(sprites->subShaders.size(), 2u);
    for (const auto& sub : sprites->subShaders) {
        const ParserState& s = NormalPass(*sub, 0).state;
        EXPECT_EQ(s.srcBlend.value, float(kBlendSrcAlpha));
        EXPECT_EQ(s.dstBlend.value, float(kBlendOneMinusSrcAlpha));
        EXPECT_EQ(s.zWrite.value, 0.f);
        EXPECT_EQ(s.cull.value, 0.f);
    }
    EXPECT_TRUE(NormalPass(*sprites->subShaders[0], 0).programs[1]);
    ASSERT_EQ(sprites->properties.size(), 1u);
    EXPECT_EQ(sprites->properties[0].textureDefault, "white");
}

bool RunningUnderCI() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

std::string CompileLog(GLenum type, const std::string& source, GLuint& shader) {
    shader = gl::GL().CreateShader(type);
    const char* text = source.c_str();
    gl::GL().ShaderSource(shader, 1, &text, nullptr);
    gl::GL().CompileShader(shader);
    GLint ok = 0;
    gl::GL().GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return std::string();
    char log[2048] = {};
    gl::GL().GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    return log;
}

// Splits a program text as the device does (shared part, then each stage's
// section; the fragment stage gets its default precision), compiles and
// links it. Empty when it links.
std::string CompileProgramText(const std::string& body) {
    std::string rest = body;
    const std::string vertexPart = ExtractShaderSection("VERTEX", rest, &rest);
    const std::string fragmentPart = ExtractShaderSection("FRAGMENT", rest, &rest);
    if (vertexPart.empty() || fragmentPart.empty()) return "missing VERTEX or FRAGMENT section";
    GLuint vs = 0, fs = 0;
    std::string failure = CompileLog(GL_VERTEX_SHADER, rest + vertexPart, vs);
    if (!failure.empty()) failure = "vertex: " + failure;
    if (failure.empty()) {
        failure = CompileLog(GL_FRAGMENT_SHADER, InsertFragmentPrecision(rest + fragmentPart, false), fs);
        if (!failure.empty()) failure = "fragment: " + failure;
    }
    if (failure.empty()) {
        const GLuint program = gl::GL().CreateProgram();
        gl::GL().AttachShader(program, vs);
        gl::GL().AttachShader(program, fs);
        gl::GL().LinkProgram(program);
        GLint linked = 0;
        gl::GL().GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            char log[2048] = {};
            gl::GL().GetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
            failure = std::string("link: ") + log;
        }
        gl::GL().DeleteProgram(program);
    }
    if (vs) gl::GL().DeleteShader(vs);
    if (fs) gl::GL().DeleteShader(fs);
    return failure;
}

TEST_F(BuiltinShaderTest, ProgramsCompileOnMesaES2AndES3) {
    if (!gl::Initialize()) {
        if (RunningUnderCI()) FAIL() << "no headless EGL display under CI: " << gl::UnavailableReason();
        GTEST_SKIP() << "no headless EGL display: " << gl::UnavailableReason();
    }
    const struct {
        int version;
        int renderer;
        const char* prefix;
    } levels[] = {{2, 8, "!!GLES\n"}, {3, 11, "!!GLES3\n"}};
    for (const auto& level : levels) {
        gl::Context* context = gl::CreateContext(level.version);
        if (!context) {
            if (RunningUnderCI()) FAIL() << "no OpenGL ES " << level.version << " context under CI";
            GTEST_SKIP() << "no OpenGL ES " << level.version << " context";
        }
        ASSERT_TRUE(gl::SetCurrentContext(context));
        int compiled = 0;
        for (const auto& file : ShaderFiles()) {
            auto shader = Parse(file, level.renderer);
            ASSERT_TRUE(shader);
            for (const std::string& text : ProgramTexts(*shader)) {
                if (text.rfind(level.prefix, 0) != 0) continue;
                // The device is handed the text after its "!!GLES" or
                // "!!GLES3" word.
                const size_t word = std::strlen(level.prefix) - 1;
                EXPECT_EQ(CompileProgramText(text.substr(word)), "") << file.filename() << " on ES " << level.version;
                ++compiled;
            }
        }
        EXPECT_GE(compiled, 11) << "error shader 1, clear 8, font 1, diffuse 1";
        gl::SetCurrentContext(nullptr);
        gl::DestroyContext(context);
    }
}

}  // namespace
