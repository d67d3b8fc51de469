#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"

namespace {

bool RunningUnderCI() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

GLuint Compile(GLenum type, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links the pair; the failure text otherwise.
std::string CompileAndLink(const std::string& vs, const std::string& fs) {
    std::string log;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
    if (!v) return "vertex: " + log + "\n" + vs;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
    if (!f) {
        glDeleteShader(v);
        return "fragment: " + log + "\n" + fs;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    std::string result;
    if (!linked) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program, sizeof(buffer) - 1, nullptr, buffer);
        result = std::string("link: ") + buffer;
    }
    glDeleteProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    return result;
}

const char kVS100[] =
    "attribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\nvarying lowp vec4 xlv_COLOR;\n"
    "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n  xlv_COLOR = vec4(1.0);\n}\n";
const char kFS100[] =
    "precision mediump float;\nvarying lowp vec4 xlv_COLOR;\n"
    "void main() {\n  gl_FragColor = xlv_COLOR;\n}\n";
const char kVS300[] =
    "#version 300 es\nin highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\nout lowp vec4 xlv_COLOR;\n"
    "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n  xlv_COLOR = vec4(1.0);\n}\n";
const char kFS300[] =
    "#version 300 es\nprecision mediump float;\nin lowp vec4 xlv_COLOR;\nout lowp vec4 _glesFragColor;\n"
    "void main() {\n  _glesFragColor = xlv_COLOR;\n}\n";

}  // namespace

TEST(GLSLFogPatchCompile, EveryPatchedPairCompilesAndLinks) {
    if (!gl::Initialize()) {
        if (RunningUnderCI()) FAIL() << "no headless EGL display under CI: " << gl::UnavailableReason();
        GTEST_SKIP() << "no headless EGL display: " << gl::UnavailableReason();
    }
    gl::Context* context = gl::CreateContext(3);
    if (!context) {
        if (RunningUnderCI()) FAIL() << "no OpenGL ES 3 context under CI";
        GTEST_SKIP() << "no OpenGL ES 3 context";
    }
    ASSERT_TRUE(gl::SetCurrentContext(context));

    const struct {
        const char* label;
        const char* vs;
        const char* fs;
    } pairs[] = {{"GLSL ES 1.00", kVS100, kFS100}, {"GLSL ES 3.00", kVS300, kFS300}};
    for (const auto& pair : pairs) {
        ASSERT_EQ("", CompileAndLink(pair.vs, pair.fs)) << pair.label << " before patching";
        for (int mode = 1; mode <= 3; ++mode) {
            for (bool twoVaryings : {true, false}) {
                std::string vs = pair.vs, fs = pair.fs;
                ASSERT_TRUE(PatchGLSLShaderForFog(vs, fs, mode, twoVaryings));
                EXPECT_EQ("", CompileAndLink(vs, fs))
                    << pair.label << ", mode " << mode << (twoVaryings ? ", two varyings" : ", one varying");
            }
        }
    }
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(context);
}
