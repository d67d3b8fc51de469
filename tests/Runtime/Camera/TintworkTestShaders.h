#pragma once
// Shaders of the camera tests on the real devices, in our shader language:
// one subshader whose passes carry the same GLSL program for ES 2 and ES 3.
#include <string>
#include <vector>

namespace tintworktest {

// The main texture, unlit.
inline constexpr const char* kUnlitTextured = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
  gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0);
}
#endif
)";

// The deferred base pass: world normal and depth over the far plane, as
// the light shaders read them.
inline constexpr const char* kDeferredBase = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
uniform highp vec4 _ProjectionParams;
varying mediump vec3 xlv_NORMAL;
varying highp float xlv_DEPTH;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying mediump vec3 xlv_NORMAL;
varying highp float xlv_DEPTH;
void main() {
  gl_FragColor = vec4(normalize(xlv_NORMAL) * 0.5 + 0.5, xlv_DEPTH);
}
#endif
)";

// One pass of a test shader: its name, light mode, render state and OpenGL
// ES 2 program text (without the "!!GLES" line).
struct ProgramPass {
    const char* name;
    const char* lightMode;
    const char* state;
    const char* program;
};

// A Tintwork shader of one subshader; each pass carries its program for ES 2
// and, the same text, for ES 3 devices.
inline std::string ShaderText(const char* name, const char* properties, const std::vector<ProgramPass>& passes) {
    std::string text = std::string("Shader \"") + name + "\" {\n    Properties {\n" + properties + "    }\n    SubShader {\n";
    for (const ProgramPass& pass : passes) {
        text += std::string("        Pass {\n            Name \"") + pass.name + "\"\n            Tags { \"LightMode\" = \"" +
                pass.lightMode + "\" }\n            " + pass.state + "\n            Program \"vp\" {\n";
        text += std::string("                SubProgram \"gles \" {\n\"!!GLES\n") + pass.program + "\"\n                }\n";
        text += std::string("                SubProgram \"gles3 \" {\n\"!!GLES3\n") + pass.program + "\"\n                }\n";
        text += "            }\n        }\n";
    }
    return text + "    }\n}\n";
}

}  // namespace tintworktest
