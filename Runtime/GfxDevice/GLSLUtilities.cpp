#include "Runtime/GfxDevice/GLSLUtilities.h"

#include <cstring>

#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The inserted texts are what the devices' fog uniforms and the shader data
// expect, byte for byte.
const char kVertexDeclsTwoVaryings[] =
    "uniform highp vec4 _orvan_FogParams;\nuniform lowp vec4 _orvan_FogColor;\n"
    "varying lowp vec4 _orvan_FogColorPreMul;\nvarying lowp vec4 _orvan_FogVar;\n";
const char kVertexDeclsTwoVaryings150[] =
    "uniform highp vec4 _orvan_FogParams;\nuniform lowp vec4 _orvan_FogColor;\n"
    "out lowp vec4 _orvan_FogColorPreMul;\nout lowp vec4 _orvan_FogVar;\n";
const char kVertexDeclsOneVarying[] = "uniform highp vec4 _orvan_FogParams;\nvarying lowp float _orvan_FogVar;\n";
const char kVertexDeclsOneVarying150[] = "uniform highp vec4 _orvan_FogParams;\nout lowp float _orvan_FogVar;\n";

const char kFragmentDeclsTwoVaryings[] = "varying lowp vec4 _orvan_FogColorPreMul;\nvarying lowp vec4 _orvan_FogVar;\n";
const char kFragmentDeclsTwoVaryings150[] = "in lowp vec4 _orvan_FogColorPreMul;\nin lowp vec4 _orvan_FogVar;\n";
const char kFragmentDeclsOneVarying[] = "uniform lowp vec4 _orvan_FogColor;\nvarying lowp float _orvan_FogVar;\n";
const char kFragmentDeclsOneVarying150[] = "uniform lowp vec4 _orvan_FogColor;\nin lowp float _orvan_FogVar;\n";

const char* const kFogCodeTwoVaryings[3] = {
    "  _orvan_FogVar = vec4(clamp (_orvan_FogParams.z * gl_Position.z + _orvan_FogParams.w, 0.0, 1.0)); "
    "_orvan_FogVar.a = 1.0;\n"
    "  _orvan_FogColorPreMul = _orvan_FogColor * (vec4(1.0)-_orvan_FogVar);\n",
    "  float _patchFog = _orvan_FogParams.y * gl_Position.z;\n"
    "  _orvan_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvan_FogVar.a = 1.0;\n"
    "  _orvan_FogColorPreMul = _orvan_FogColor * (vec4(1.0)-_orvan_FogVar);\n",
    "  float _patchFog = _orvan_FogParams.x * gl_Position.z;\n"
    "  _patchFog = _patchFog * _patchFog;\n"
    "  _orvan_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvan_FogVar.a = 1.0;\n"
    "  _orvan_FogColorPreMul = _orvan_FogColor * (vec4(1.0)-_orvan_FogVar);\n",
};
const char* const kFogCodeOneVarying[3] = {
    "  _orvan_FogVar = clamp (_orvan_FogParams.z * gl_Position.z + _orvan_FogParams.w, 0.0, 1.0);\n",
    "  float _patchFog = _orvan_FogParams.y * gl_Position.z;\n"
    "  _orvan_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
    "  float _patchFog = _orvan_FogParams.x * gl_Position.z;\n"
    "  _patchFog = _patchFog * _patchFog;\n"
    "  _orvan_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
};

const char* const kFragmentOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};

}  // namespace

int GetGLSLVersion(const std::string& source, size_t start) {
    size_t i = start;
    while (i < source.size() && IsSpace(source[i])) ++i;
    if (i >= source.size() || source[i] != '#') return 0;
    ++i;
    while (i < source.size() && (source[i] == ' ' || source[i] == '\t')) ++i;
    if (source.compare(i, 7, "version") != 0) return 0;
    i += 7;
    while (i < source.size() && (source[i] == ' ' || source[i] == '\t')) ++i;
    int version = 0;
    while (i < source.size() && source[i] >= '0' && source[i] <= '9') version = version * 10 + (source[i++] - '0');
    return version;
}

size_t SkipGLSLPreamble(const std::string& source, size_t start) {
    size_t i = start;
    for (;;) {
        while (i < source.size() && IsSpace(source[i])) ++i;
        if (i >= source.size() || source[i] != '#') return i;
        while (i < source.size() && source[i] != '\n') ++i;
    }
}

bool FindGLSLStatementEnd(const std::string& source, size_t& position) {
    const size_t semicolon = source.find(';', position);
    if (semicolon == std::string::npos) return false;
    size_t i = semicolon + 1;
    while (i < source.size() && (source[i] == '\n' || source[i] == '\r')) ++i;
    if (i >= source.size()) return false;
    position = i;
    return true;
}

void ReplaceAllInString(std::string& text, const std::string& oldText, const std::string& newText, size_t start) {
    if (oldText.empty()) return;
    size_t at = text.find(oldText, start);
    while (at != std::string::npos) {
        text.replace(at, oldText.size(), newText);
        at = text.find(oldText, at + newText.size());
    }
}

bool IsGLSLUniformArray(const char* name, int nameLength, int arraySize, bool* outEndsWithBracket) {
    const bool bracket = nameLength >= 4 && std::strncmp(name + nameLength - 3, "[0]", 3) == 0;
    if (outEndsWithBracket) *outEndsWithBracket = bracket;
    return bracket || arraySize > 1;
}

bool CanAddFogVaryings(const std::string& source) {
    int count = 0;
    for (size_t at = source.find("varying "); at != std::string::npos; at = source.find("varying ", at + 1)) ++count;
    return 2 + count <= GetGraphicsCaps().maxVaryings;
}

bool PatchGLSLShaderForFog(std::string& vs, std::string& fs, int fogMode, bool twoVaryings) {
    const size_t vertexInsert = SkipGLSLPreamble(vs, 0);
    const size_t fragmentInsert = SkipGLSLPreamble(fs, 0);
    const int version = GetGLSLVersion(twoVaryings ? vs : fs, 0);
    const bool modern = version >= 150;

    if (twoVaryings) {
        vs.insert(vertexInsert, modern ? kVertexDeclsTwoVaryings150 : kVertexDeclsTwoVaryings);
        fs.insert(fragmentInsert, modern ? kFragmentDeclsTwoVaryings150 : kFragmentDeclsTwoVaryings);
    } else {
        vs.insert(vertexInsert, modern ? kVertexDeclsOneVarying150 : kVertexDeclsOneVarying);
        fs.insert(fragmentInsert, modern ? kFragmentDeclsOneVarying150 : kFragmentDeclsOneVarying);
    }

    size_t position = vs.find("gl_Position");
    if (position == std::string::npos) return false;
    if (!FindGLSLStatementEnd(vs, position)) return false;
    if (fogMode >= kFogLinear && fogMode <= kFogExp2)
        vs.insert(position, twoVaryings ? kFogCodeTwoVaryings[fogMode - 1] : kFogCodeOneVarying[fogMode - 1]);

    const char* output = nullptr;
    for (const char* name : kFragmentOutputs) {
        if (fs.find(name) != std::string::npos) {
            output = name;
            break;
        }
    }
    if (!output) return false;

    const size_t mainAt = fs.find("main");
    if (mainAt == std::string::npos) return false;
    const size_t brace = fs.find('{', mainAt);
    if (brace == std::string::npos) return false;
    static const char kPatchDecl[] = "\nlowp vec4 _patchFragColor;\n";
    fs.insert(brace + 1, kPatchDecl);
    ReplaceAllInString(fs, output, "_patchFragColor", brace + 1 + sizeof(kPatchDecl) - 1);

    const size_t lastBrace = fs.rfind('}');
    if (lastBrace == std::string::npos || lastBrace == 0) return false;
    const std::string blend =
        twoVaryings ? "\n  " + std::string(output) + " = _patchFragColor * _orvan_FogVar + _orvan_FogColorPreMul;\n"
                    : "\n  _patchFragColor.rgb = mix (_orvan_FogColor.rgb, _patchFragColor.rgb, _orvan_FogVar); " +
                          std::string(output) + " = _patchFragColor;\n";
    fs.insert(lastBrace - 1, blend);
    return true;
}
