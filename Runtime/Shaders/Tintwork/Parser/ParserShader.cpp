#include "Runtime/Shaders/Tintwork/Parser/ParserShader.h"

#include <cstring>

#include "Runtime/Camera/Lighting/ShaderKeywords.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

namespace Tintwork {

ParserColor::ParserColor() : wholeProperty(-1) {
    for (ParserValue& c : components) c = MakeParserValue(0);
}

ParserColor::ParserColor(float r, float g, float b, float a)
    : components{MakeParserValue(r), MakeParserValue(g), MakeParserValue(b), MakeParserValue(a)}, wholeProperty(-1) {}

ParserBindChannels::ParserBindChannels() {
    for (int& t : targets) t = -1;
}

namespace {

// Sources: 0 vertex, 1 normal, 2 colour, 3 and 4 texture coordinates, 5
// tangent. Targets: 1 vertex, 2 colour, 3 normal, 4-12 texture coordinates,
// 13-28 generic attributes.
bool IsValidBinding(int source, int target) {
    if (target == 0 || (target >= 13 && target <= 28)) return true;
    switch (source) {
        case 0: return target == 1;
        case 1: return target == 3;
        case 2: return target == 2;
        case 3:
        case 4:
        case 5: return target >= 4 && target <= 12;
        default: return false;
    }
}

uint32_t SourceBit(int source) { return source < 0 ? 1u << 31 : 1u << (source & 31); }

}  // namespace

bool ParserBindChannels::Bind(int source, int target, bool validate, ShaderErrors* errors) {
    if (target < 0 || target >= kTargetCount) return false;
    if (validate && !IsValidBinding(source, target)) {
        if (errors) errors->AddError(Format("Invalid channel binding (%d to %d)", source, target).c_str(), 0, false, false);
        return false;
    }
    if (target > 0) {
        targets[target] = source;
        targetMask |= 1u << target;
    }
    sourceMask |= SourceBit(source);
    return true;
}

void ParserBindChannels::Merge(const ParserBindChannels& from) {
    for (int t = 0; t < kTargetCount; ++t) {
        const int source = from.targets[t];
        if (source == -1) continue;
        if (t > 0) {
            targets[t] = source;
            targetMask |= 1u << t;
        }
        sourceMask |= SourceBit(source);
    }
}

ParserState::ParserState() { InitDefaultParserState(*this); }

void InitDefaultParserState(ParserState& s) {
    const ParserValue keep = MakeParserValue(0), always = MakeParserValue(8);
    s.name.clear();
    s.zTest = MakeParserValue(4);
    s.zWrite = MakeParserValue(1);
    s.alphaTest = MakeParserValue(0);
    s.alphaTestRef = MakeParserValue(0);
    s.shininess = MakeParserValue(0);
    s.cull = MakeParserValue(2);
    s.offsetFactor = MakeParserValue(0);
    s.offsetUnits = MakeParserValue(0);
    s.lighting = false;
    s.alphaToMask = MakeParserValue(0);
    s.srcBlend = MakeParserValue(1);
    s.dstBlend = MakeParserValue(0);
    s.srcBlendAlpha = MakeParserValue(1);
    s.dstBlendAlpha = MakeParserValue(0);
    s.blendOp = MakeParserValue(0);
    s.blendOpAlpha = MakeParserValue(0);
    s.colorMask = MakeParserValue(15);
    s.color = ParserColor(0, 0, 0, 1);
    s.matDiffuse = s.matAmbient = s.matSpecular = s.matEmission = ParserColor(0, 0, 0, 1);
    s.separateSpecular = false;
    s.stencilBoth = s.stencilFront = s.stencilBack = ParserStencilOps{keep, keep, keep, always};
    s.stencilReadMask = MakeParserValue(255);
    s.stencilWriteMask = MakeParserValue(255);
    s.stencilRef = MakeParserValue(0);
    s.fogStart = MakeParserValue(0, GetShaderPropertyID("orvan_FogStart"));
    s.fogEnd = MakeParserValue(0, GetShaderPropertyID("orvan_FogEnd"));
    s.fogDensity = MakeParserValue(0, GetShaderPropertyID("orvan_FogDensity"));
    s.fogColor = ParserColor();
    s.fogColor.wholeProperty = GetShaderPropertyID("orvan_FogColor");
    s.fogMode = -1;
    s.gpuProgramID = -1;
    s.colorMaterial = 0;
    s.channels = ParserBindChannels();
    s.tags.clear();
    s.lod = 0;
}

ParserSubProgram::ParserSubProgram() {
    vectorParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}

void ParserSubProgram::SetKeywords(const ParserStringList& names) {
    keywords = 0;
    for (const std::string& name : names) {
        const int index = CreateShaderKeyword(name.c_str());
        if (index >= 0 && index < 64) keywords |= uint64_t(1) << index;
    }
}

void ParserSubProgram::AddVectorParam(int dataType, int index, int dimension, const char* name) {
    auto& list = constantBuffers.empty() ? vectorParams : constantBuffers.back().vectorParams;
    list.push_back(ParserVectorParam{name, dataType, index, dimension});
}

void ParserSubProgram::AddMatrixParam(int dataType, int index, const char* name, int rows) {
    auto& list = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    list.push_back(ParserMatrixParam{name, dataType, index, rows});
}

void ParserSubProgram::AddTextureParam(int index, const char* name, int dimension, int samplerIndex) {
    textureParams.push_back(ParserTextureParam{name, index, samplerIndex, dimension});
}

void ParserSubProgram::AddConstantBuffer(const char* name, int size) {
    constantBuffers.push_back(ParserConstantBuffer{name, {}, {}, size});
}

void ParserSubProgram::AddConstantBufferBinding(const char* name, int bindIndex) {
    constantBufferBindings.push_back(ParserConstantBufferBinding{name, bindIndex});
}

void ParserSubProgram::AddBufferParam(int index, const char* name) {
    bufferParams.push_back(ParserBufferParam{name, index});
}

ParserBasePass::~ParserBasePass() = default;

ParserTextureDefault* NewTextureDefault() { return new ParserTextureDefault(); }

ParserProperty MakeProperty(const char* name, const char* description, int kind, const ParserStringList& attributes) {
    ParserProperty p;
    p.name = name;
    p.description = description;
    p.kind = kind;
    p.attributes.reserve(attributes.size());
    for (const std::string& a : attributes) {
        if (StrICmp(a.c_str(), "HideInInspector") == 0)
            p.flags |= kParserPropHideInInspector;
        else if (StrICmp(a.c_str(), "PerRendererData") == 0)
            p.flags |= kParserPropPerRendererData;
        else
            p.attributes.push_back(a);
    }
    return p;
}

void AddColorProperty(ParserPropertyList& list, const char* name, const char* description,
                      const ParserStringList& attributes, const float color[4]) {
    ParserProperty p = MakeProperty(name, description, kParserPropColor, attributes);
    std::memcpy(p.value, color, sizeof(p.value));
    list.push_back(std::move(p));
}

void AddVectorProperty(ParserPropertyList& list, const char* name, const char* description,
                       const ParserStringList& attributes, const float vector[4]) {
    ParserProperty p = MakeProperty(name, description, kParserPropVector, attributes);
    std::memcpy(p.value, vector, sizeof(p.value));
    list.push_back(std::move(p));
}

void AddFloatProperty(ParserPropertyList& list, const char* name, const char* description,
                      const ParserStringList& attributes, float value) {
    ParserProperty p = MakeProperty(name, description, kParserPropFloat, attributes);
    p.value[0] = value;
    list.push_back(std::move(p));
}

void AddRangeProperty(ParserPropertyList& list, const char* name, const char* description,
                      const ParserStringList& attributes, float value, float minimum, float maximum) {
    ParserProperty p = MakeProperty(name, description, kParserPropRange, attributes);
    p.value[0] = value;
    p.value[1] = minimum;
    p.value[2] = maximum;
    list.push_back(std::move(p));
}

void AddTextureProperty(ParserPropertyList& list, const char* name, const char* description,
                        const ParserStringList& attributes, const ParserTextureDefault& texture) {
    ParserProperty p = MakeProperty(name, description, kParserPropTexture, attributes);
    p.textureDefault = texture.defaultTexture;
    p.textureMatrix = texture.matrixName;
    p.textureDimension = texture.dimension;
    p.textureTexGen = texture.texGen;
    list.push_back(std::move(p));
}

bool RendererSkipsSubProgram(int rendererType, const char* apiNames) {
    const char* word = nullptr;
    switch (rendererType) {
        case 0: word = "opengl"; break;
        case 1: word = "d3d9"; break;
        case 2: word = "d3d11"; break;
        case 3: word = "ps3"; break;
        case 6: word = "xbox360"; break;
        case 8: word = "gles "; break;
        case 9: word = "flash"; break;
        case 10: word = "glesdesktop "; break;
        case 12: word = "psp2"; break;
        case 13: word = "ps4"; break;
        case 14: word = "xboxone"; break;
        default: return false;
    }
    return !apiNames || std::strstr(apiNames, word) == nullptr;
}

std::string ToUpperASCIICopy(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

}  // namespace Tintwork
