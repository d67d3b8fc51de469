#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

// --- Texture units

void TextureUnitStateGLES::Reset() {
    matrix.SetIdentity();
    for (float& c : color) c = -1.f;
    bias = 1000000.f;
    texID = uint32_t(-1);
    colorCombiner = uint32_t(-1);
    alphaCombiner = uint32_t(-1);
    dimension = 0;
    texGen = -1;
    identityMatrix = 1;
    projected = 0;
    texGenFromPosition = 0;
    texGenFromNormal = 0;
}

void TextureUnitStateGLES::SetTexGen(int mode) {
    texGen = mode;
    texGenFromPosition = mode == 2 || mode == 3;
    texGenFromNormal = mode == 1 || mode == 4 || mode == 5;
}

// --- The key

FixedFunctionStateGLES::FixedFunctionStateGLES() { std::memset(static_cast<void*>(this), 0xFF, sizeof(*this)); }

bool FixedFunctionStateGLES::NeedsEyePosition() const {
    if ((flags & kFlagLighting) && lightCount > 0 && !(flags & kFlagAllDirectional)) return true;
    for (int j = 0; j < unitCount; ++j)
        if (texGen[j] == 1 || texGen[j] == 4) return true;
    return false;
}

bool FixedFunctionStateGLES::NeedsInvTransModelView() const {
    for (int j = 0; j < unitCount; ++j)
        if (texGen[j] == 1) return true;
    return false;
}

void FillFixedFunctionStateGLES(const FixedFunctionInputsGLES& device, int fogMode, FixedFunctionStateGLES& key) {
    std::memset(static_cast<void*>(&key), 0xFF, sizeof(key));
    std::memset(key.texGen, 0, sizeof(key.texGen));
    key.texMatrixBits = 0;
    key.cubeUnits = 0;

    key.flags = device.lighting ? FixedFunctionStateGLES::kFlagLighting : 0;
    if (device.lighting) {
        key.lightCount = uint8_t(std::clamp(device.lightCount, 0, 255));
        bool allDirectional = true;
        for (int j = 0; j < device.lightCount && j < 8; ++j) {
            const uint32_t type = uint32_t(device.lightTypes ? device.lightTypes[j] : 1) & 0xF;
            key.lightTypes = (key.lightTypes & ~(0xFu << (4 * j))) | (type << (4 * j));
            if (type != 1) allDirectional = false;
        }
        if (allDirectional) key.flags |= FixedFunctionStateGLES::kFlagAllDirectional;
        if (device.separateSpecular) key.flags |= FixedFunctionStateGLES::kFlagSpecular;
        switch (device.colorMaterial) {
            case 0: break;
            case 1: key.flags |= FixedFunctionStateGLES::kFlagColorMaterialEmission; break;
            case 2: key.flags |= FixedFunctionStateGLES::kFlagColorMaterialAmbientDiffuse; break;
            default: ErrorString("Unsupported color material mode"); break;
        }
    } else {
        key.lightCount = 0;
    }

    if (!device.perVertexColor) key.flags |= FixedFunctionStateGLES::kFlagNoVertexColor;

    key.unitCount = uint8_t(std::clamp(device.unitsInUse, 0, 8));
    for (int i = 0; i < key.unitCount; ++i) {
        const TextureUnitStateGLES& unit = device.units[i];
        if (unit.dimension == 4) key.cubeUnits |= uint8_t(1u << i);
        key.colorCombiner[i] = unit.colorCombiner;
        key.alphaCombiner[i] = unit.alphaCombiner;
        key.texGen[i] = unit.texGen;
        if (unit.texGen > 0 || !unit.identityMatrix) key.texMatrixBits |= 1u << (2 * i);
        if (unit.projected) key.texMatrixBits |= 1u << (2 * i + 1);
    }

    key.fogMode = int8_t(fogMode < 0 ? 0 : fogMode);

    int alpha = device.alphaTestFunction == 255 ? -1 : device.alphaTestFunction;
    if (GetGraphicsCaps().hasAlphaTestQCOM || alpha == -1 || alpha == 0 || alpha == 8) alpha = 0;
    key.alphaTest = int8_t(alpha);

    if (device.primitiveType == 5)
        key.flags |= FixedFunctionStateGLES::kFlagPoints;
    else
        key.flags &= uint16_t(~FixedFunctionStateGLES::kFlagPoints);
}

// --- Cache orderings

namespace {

template <class T>
int Compare(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int ComparePerUnit(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) {
    for (int i = 0; i < a.unitCount && i < 8; ++i) {
        if (int c = Compare(a.texGen[i], b.texGen[i])) return c;
        if (int c = Compare(a.colorCombiner[i], b.colorCombiner[i])) return c;
        if (int c = Compare(a.alphaCombiner[i], b.alphaCombiner[i])) return c;
    }
    return 0;
}

}  // namespace

namespace {

// The vertex shader's inputs in key order; the program key takes the alpha
// test too, just before the flags.
int CompareVertexInputs(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b, bool withAlphaTest) {
    int c = Compare(a.lightTypes, b.lightTypes);
    if (!c) c = Compare(a.texMatrixBits, b.texMatrixBits);
    if (!c) c = Compare(a.cubeUnits, b.cubeUnits);
    if (!c) c = Compare(a.unitCount, b.unitCount);
    if (!c) c = Compare(a.lightCount, b.lightCount);
    if (!c) c = Compare(a.fogMode, b.fogMode);
    if (!c && withAlphaTest) c = Compare(a.alphaTest, b.alphaTest);
    if (!c) c = Compare(a.flags, b.flags);
    if (!c) c = ComparePerUnit(a, b);
    return c;
}

}  // namespace

bool FixedFunctionVertexKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const {
    return CompareVertexInputs(a, b, false) < 0;
}

bool FixedFunctionFragmentKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const {
    int c = Compare(a.cubeUnits, b.cubeUnits);
    if (!c) c = Compare(a.unitCount, b.unitCount);
    if (!c) c = Compare(a.fogMode, b.fogMode);
    if (!c) c = Compare(a.alphaTest, b.alphaTest);
    if (!c) c = ComparePerUnit(a, b);
    return c < 0;
}

bool FixedFunctionProgramKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const {
    return CompareVertexInputs(a, b, true) < 0;
}

// --- Vertex shader

namespace {

const char* const kLightColor[4] = {"orvan_LightColor0", "orvan_LightColor1", "orvan_LightColor2", "orvan_LightColor3"};
const char* const kLightPosition[4] = {"orvan_LightPosition0", "orvan_LightPosition1", "orvan_LightPosition2",
                                       "orvan_LightPosition3"};
const char* const kSpotDirection[4] = {"orvan_SpotDirection0", "orvan_SpotDirection1", "orvan_SpotDirection2",
                                       "orvan_SpotDirection3"};
const char* const kLightAtten[4] = {"orvan_LightAtten0", "orvan_LightAtten1", "orvan_LightAtten2", "orvan_LightAtten3"};

std::string TextureMatrixName(int unit) { return "glstate_matrix_texture" + std::to_string(unit); }

bool IsCube(const FixedFunctionStateGLES& key, int unit) { return (key.cubeUnits >> unit) & 1; }
bool UsesTextureMatrix(const FixedFunctionStateGLES& key, int unit) { return (key.texMatrixBits >> (2 * unit)) & 1; }
bool IsProjected(const FixedFunctionStateGLES& key, int unit) { return (key.texMatrixBits >> (2 * unit + 1)) & 1; }

}  // namespace

namespace {

// The lighting structures and uniforms of the vertex shader, with the light
// functions when the state has lights; the diffuse colour is `diffuse`.
void AppendLightingDeclarations(std::string& s, const FixedFunctionStateGLES& key, const std::string& diffuse,
                                bool specular) {
    s += "struct LightModelParameters {\n";
    s += "    vec4 ambient;\n";
    s += "};\n";
    s += "struct MaterialParameters {\n";
    s += "    vec4 emission;\n";
    s += "    vec4 ambient;\n";
    s += "    vec4 diffuse;\n";
    s += "    vec4 specular;\n";
    s += "    float shininess;\n";
    s += "};\n";
    s += "uniform LightModelParameters _glesLightModel;\n";
    s += "uniform MaterialParameters _glesFrontMaterial;\n";
    if (key.lightCount > 0) {
        s += "struct LightSourceParameters {\n";
        s += "    vec4 diffuse;\n";
        s += "    vec4 position;\n";
        s += "    vec3 spotDirection;\n";
        s += "    vec4 atten;\n";
        s += "};\n";
        s += "uniform vec4 glstate_lightmodel_ambient;\n";
        for (int j = 0; j < 4; ++j) {
            s += std::string("uniform vec4 ") + kLightColor[j] + ";\n";
            s += std::string("uniform vec4 ") + kLightPosition[j] + ";\n";
            s += std::string("uniform vec4 ") + kSpotDirection[j] + ";\n";
            s += std::string("uniform vec4 ") + kLightAtten[j] + ";\n";
        }
        s += "uniform mat3 _glesNormalMatrix;\n";
        s += "\nvec3 direction(vec4 from, vec4 to)\n";
        s += "{\n";
        s += "    return (to.xyz * from.w - from.xyz * to.w);\n";
        s += "}\n";
        s += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n";
        s += "{\n";
        s += "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
        s += "    vec3 color = NdotL * " + diffuse + ".rgb * light.diffuse.rgb;\n";
        if (specular) {
            s += "    if (NdotL > 0.0)\n";
            s += "    {\n";
            s += "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n";
            s += "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n";
            s += "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
                 "light.diffuse.rgb;\n";
            s += "    }\n";
        }
        s += "    return color;\n";
        s += "}\n";
        s += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n";
        s += "{\n";
        s += "    vec3 dirToLight = light.position.xyz;\n";
        s += "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
        s += "}\n";
        s += "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n";
        s += "{\n";
        s += "    vec3 dirToLight = direction(eyePosition, light.position);\n";
        s += "    float distSqr = dot(dirToLight, dirToLight);\n";
        s += "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n";
        s += "    dirToLight *= inversesqrt(distSqr);\n";
        s += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
        s += "}\n";
        s += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n";
        s += "{\n";
        s += "    vec3 dirToLight = direction(eyePosition, light.position);\n";
        s += "    float distSqr = dot(dirToLight, dirToLight);\n";
        s += "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n";
        s += "    dirToLight *= inversesqrt(distSqr);\n";
        s += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n";
        s += "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n";
        s += "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n";
        s += "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
        s += "}\n";
    }
}

}  // namespace

std::string GenerateFixedFunctionVertexShaderGLES(const FixedFunctionStateGLES& key, int version) {
    const bool es3 = version >= 300;
    const bool ub = GetGraphicsCaps().useUniformBuffers;
    const char* attr = es3 ? "in " : "attribute ";
    const char* vary = es3 ? "out " : "varying ";
    const char* prefix = ub ? " " : "uniform ";
    const bool lighting = key.flags & FixedFunctionStateGLES::kFlagLighting;
    const bool specular = key.flags & FixedFunctionStateGLES::kFlagSpecular;
    const bool noVertexColor = key.flags & FixedFunctionStateGLES::kFlagNoVertexColor;
    const bool eyePosition = key.NeedsEyePosition();
    const std::string ambient =
        (key.flags & FixedFunctionStateGLES::kFlagColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.ambient";
    const std::string diffuse =
        (key.flags & FixedFunctionStateGLES::kFlagColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
    const std::string emission =
        (key.flags & FixedFunctionStateGLES::kFlagColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission";

    std::string s;
    if (es3) s += "#version " + std::to_string(version) + " es\n";
    if (ub) s += "uniform _ffTransform {\n";
    s += std::string("    ") + prefix + "highp mat4 glstate_matrix_mvp;\n";
    if (eyePosition) s += std::string("    ") + prefix + "highp mat4 glstate_matrix_modelview0;\n";
    if (key.NeedsInvTransModelView()) s += std::string("    ") + prefix + "highp mat4 glstate_matrix_invtrans_modelview0;\n";
    if (ub) s += "};\n";
    s += std::string(attr) + "highp vec4 _glesVertex;\n";
    s += std::string(attr) + "mediump vec3 _glesNormal;\n";
    if (noVertexColor)
        s += "uniform lowp vec4 _glesFFColor;\n";
    else
        s += std::string(attr) + "lowp vec4 _glesColor;\n";
    s += std::string(vary) + "lowp vec4 v_color;\n";
    if (key.fogMode > 0) {
        s += "uniform highp vec4 _glesFogParams;\n";
        s += "uniform lowp vec4 _glesFogColor;\n";
        s += std::string(vary) + "lowp vec4 _glesFogColorPreMul;\n";
        s += std::string(vary) + "lowp vec4 _glesFogVar;\n";
    }
    bool anyTextureMatrix = false;
    for (int j = 0; j < key.unitCount; ++j) {
        const std::string n = std::to_string(j);
        s += std::string(attr) + (UsesTextureMatrix(key, j) ? "highp" : "mediump") + " vec4 _glesMultiTexCoord" + n + ";\n";
        if (IsCube(key, j))
            s += std::string(vary) + "highp vec3 v_texCoord" + n + ";\n";
        else if (key.texGen[j] == 2)
            s += std::string(vary) + "highp vec4 v_texGenObjCoord" + n + ";\n";
        else
            s += std::string(vary) + "mediump vec2 v_texCoord" + n + ";\n";
        anyTextureMatrix = anyTextureMatrix || UsesTextureMatrix(key, j);
    }
    if (anyTextureMatrix) {
        if (ub) s += "uniform _ffUVTransform {\n";
        for (int j = 0; j < key.unitCount; ++j)
            if (UsesTextureMatrix(key, j)) s += std::string(prefix) + "highp mat4 " + TextureMatrixName(j) + ";\n";
        if (ub) s += "};\n";
    }
    if (lighting) AppendLightingDeclarations(s, key, diffuse, specular);
    s += "\nvoid main()\n";
    s += "{\n";
    s += "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    if (key.flags & FixedFunctionStateGLES::kFlagPoints) s += "    gl_PointSize = 1.0;\n";
    s += noVertexColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
    if (eyePosition) s += "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";
    for (int j = 0; j < key.unitCount; ++j) {
        const std::string n = std::to_string(j);
        const std::string m = TextureMatrixName(j);
        if (IsCube(key, j)) {
            s += "    v_texCoord" + n + " = vec3(" + m + " * _glesMultiTexCoord" + n + ");\n";
            if (key.texGen[j] == 4) {
                s += "{\n";
                s += "    vec3 n = v_texCoord" + n + ".xyz;\n";
                s += "    v_texCoord" + n + " = reflect(eyePosition.xyz * eyePosition.w, n);\n";
                s += "}\n";
            }
        } else if (key.texGen[j] == 1) {
            s += "{\n";
            s += "    vec3 n = vec3(glstate_matrix_invtrans_modelview0 * _glesMultiTexCoord" + n + ");\n";
            s += "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n";
            s += "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n";
            s += "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n";
            s += "    v_texCoord" + n + " = vec2(" + m + " * vec4(texCoord, 0,0));\n";
            s += "}\n";
        } else if (key.texGen[j] == 2) {
            s += "    v_texGenObjCoord" + n + " = (" + m + " * _glesMultiTexCoord" + n + ").xyzw;\n";
        } else if (UsesTextureMatrix(key, j)) {
            s += "    vec4 tmpTexCoord" + n + " = (" + m + " * _glesMultiTexCoord" + n + ").xyzw;\n";
            if (IsProjected(key, j))
                s += "    v_texCoord" + n + " = tmpTexCoord" + n + ".xy / tmpTexCoord" + n + ".w;\n";
            else
                s += "    v_texCoord" + n + " = tmpTexCoord" + n + ".xy;\n";
        } else {
            s += "    v_texCoord" + n + " = _glesMultiTexCoord" + n + ".xy;\n";
        }
    }
    switch (key.fogMode) {
        case 3:
            s += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n";
            s += "    _patchFog = _patchFog * _patchFog;\n";
            s += "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
            s += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
            break;
        case 2:
            s += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n";
            s += "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
            s += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
            break;
        case 1:
            s += "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
                 "_glesFogVar.a = 1.0;\n";
            s += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
            break;
        default: break;
    }
    if (lighting) {
        s += "    vec3 color        = " + emission + ".rgb + " + ambient + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0) {
            s += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int j = 0; j < std::min<int>(key.lightCount, 4); ++j) {
                const std::string n = std::to_string(j);
                s += "    LightSourceParameters light" + n + ";\n";
                s += "    light" + n + ".diffuse = " + kLightColor[j] + ";\n";
                s += "    light" + n + ".position = " + kLightPosition[j] + ";\n";
                s += "    light" + n + ".spotDirection = " + kSpotDirection[j] + ".xyz;\n";
                s += "    light" + n + ".atten = " + kLightAtten[j] + ";\n";
                const uint32_t type = (key.lightTypes >> (4 * j)) & 0xF;
                if (type == 1)
                    s += "    color += computeDirLight(light" + n + ", eyeNormal, vertexColor);\n";
                else if (type == 0)
                    s += "    color += computeSpotLight(light" + n + ", eyePosition, eyeNormal, vertexColor);\n";
                else
                    s += "    color += computePointLight(light" + n + ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        s += "    float alpha = " + diffuse + ".a;\n";
        s += "    v_color = vec4(color, alpha);\n";
    } else {
        s += "    v_color = vertexColor;\n";
    }
    s += "}\n";
    return s;
}

// --- Fragment shader

namespace {

enum CombinerMode { kModeWhole, kModeColor, kModeAlpha };

const char* ModeSwizzle(CombinerMode mode) { return mode == kModeWhole ? "" : (mode == kModeColor ? ".rgb" : ".a"); }
const char* ModeType(CombinerMode mode) { return mode == kModeWhole ? "vec4" : (mode == kModeColor ? "vec3" : "float"); }

std::string EmitCombinerArgumentGLES(int source, int operand, int unit, CombinerMode mode) {
    std::string s = "(";
    if (operand == 2 || operand == 3) s += "vec4(1.0) - ";
    switch (source) {
        case 0: s += "prev"; break;
        case 1: s += "texture"; break;
        case 2: s += "_glesTextureEnvColor" + std::to_string(unit); break;
        default: s += "v_color"; break;
    }
    s += ")";
    if (operand >= 0 && operand <= 3) {
        const bool alpha = operand == 1 || operand == 3;
        switch (mode) {
            case kModeWhole: s += alpha ? ".aaaa" : ".rgba"; break;
            case kModeColor: s += alpha ? ".aaa" : ".rgb"; break;
            case kModeAlpha: s += ".a"; break;
        }
    }
    return s;
}

// Operation codes of the two-argument form; the three-argument functions
// map to 5 (interpolate), 8 (multiply-add) and 9 (multiply-subtract).
enum : int { kOpInterpolate = 5, kOpDot3 = 6, kOpDot3RGBA = 7, kOpMultiplyAdd = 8, kOpMultiplySubtract = 9 };

struct DecodedCombiner {
    int op;
    int sourceA, operandA, sourceB, operandB, sourceC, operandC;
    int scale;
};

DecodedCombiner Decode(uint32_t d) {
    DecodedCombiner c;
    c.sourceB = int(d & 3);
    c.operandB = int((d >> 2) & 0x3F);
    c.sourceA = int((d >> 16) & 3);
    c.operandA = int((d >> 18) & 0x3F);
    c.scale = int(d >> 24);
    // Without an argument C of its own (two-argument form) the previous
    // colour's alpha serves.
    c.sourceC = 0;
    c.operandC = 1;
    if (d & 0x8000) {
        c.sourceC = int((d >> 8) & 3);
        c.operandC = 1 + 2 * int((d >> 11) & 1) + 4 * int((d >> 12) & 1);
        switch ((d >> 13) & 3) {
            case 0: c.op = kOpInterpolate; break;
            case 1: c.op = kOpMultiplyAdd; break;
            case 3: c.op = kOpMultiplySubtract; break;
            default:
                ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
                c.op = kOpInterpolate;
                break;
        }
    } else {
        c.op = int((d >> 8) & 0x7F);
    }
    return c;
}

void EmitCombinerGLES(std::string& s, uint32_t descriptor, int unit, CombinerMode mode) {
    const DecodedCombiner c = Decode(descriptor);
    if (c.op == kOpDot3 || c.op == kOpDot3RGBA) {
        if (mode == kModeAlpha) return;
        mode = kModeWhole;  // the dot product sets the whole colour
    }
    const std::string a = EmitCombinerArgumentGLES(c.sourceA, c.operandA, unit, mode);
    const std::string b = EmitCombinerArgumentGLES(c.sourceB, c.operandB, unit, mode);
    const std::string t = ModeType(mode);
    std::string e;
    switch (c.op) {
        case 0: e = a; break;
        case 1: e = a + " * " + b; break;
        case 2: e = "(" + a + " + " + b + ")"; break;
        case 3: e = "(" + a + " + " + b + " - " + t + "(0.5)" + ")"; break;
        case 4: e = "(" + a + " - " + b + ")"; break;
        case kOpInterpolate:
            e = "mix(" + b + ", " + a + ", " + EmitCombinerArgumentGLES(c.sourceC, c.operandC, unit, kModeAlpha) + ")";
            break;
        case kOpDot3:
            e = std::string("vec4") + "(vec3(4.0 * dot(" + EmitCombinerArgumentGLES(c.sourceA, c.operandA, unit, kModeColor) +
                " - vec3(0.5), " + EmitCombinerArgumentGLES(c.sourceB, c.operandB, unit, kModeColor) +
                " - vec3(0.5))), " + EmitCombinerArgumentGLES(c.sourceA, c.operandA, unit, kModeAlpha) + ")";
            break;
        case kOpDot3RGBA:
            e = t + "(4.0 * dot(" + EmitCombinerArgumentGLES(c.sourceA, c.operandA, unit, kModeColor) +
                " - vec3(0.5), " + EmitCombinerArgumentGLES(c.sourceB, c.operandB, unit, kModeColor) + " - vec3(0.5)))";
            break;
        case kOpMultiplyAdd:
            e = "(" + a + " * " + EmitCombinerArgumentGLES(c.sourceC, c.operandC, unit, mode) + " + " + b + ")";
            break;
        case kOpMultiplySubtract:
            e = "(" + a + " * " + EmitCombinerArgumentGLES(c.sourceC, c.operandC, unit, mode) + " - " + b + ")";
            break;
        default:
            ErrorString(Format("Error: Unsupported combiner operation %d\n", c.op));
            e = t + "(1.0)";
            break;
    }
    s += std::string("        color") + ModeSwizzle(mode) + " = " + e;
    if (c.scale != 1) s += " * float(" + std::to_string(c.scale) + ".0)";
    s += ";\n";
}

const char* NegatedComparison(int function) {
    switch (function) {
        case 2: return ">=";
        case 3: return "!=";
        case 4: return ">";
        case 5: return "<=";
        case 6: return "==";
        case 7: return "<";
        default: return "!=";
    }
}

}  // namespace

std::string GenerateFixedFunctionFragmentShaderGLES(const FixedFunctionStateGLES& key, int version) {
    const bool es3 = version >= 300;
    const char* vary = es3 ? "in " : "varying ";
    const char* out = es3 ? "_glesFragColor" : "gl_FragColor";
    const bool alphaTest = key.alphaTest != 0 && key.alphaTest != 8;

    std::string s;
    if (es3) s += "#version " + std::to_string(version) + " es\n";
    s += std::string(vary) + "lowp vec4 v_color;\n";
    if (alphaTest) s += "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0) {
        s += std::string(vary) + "lowp vec4 _glesFogColorPreMul;\n";
        s += std::string(vary) + "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < key.unitCount; ++i) {
        const std::string n = std::to_string(i);
        if (IsCube(key, i)) {
            s += std::string(vary) + "highp vec3 v_texCoord" + n + ";\n";
            s += "uniform samplerCube u_sampler" + n + ";\n";
        } else {
            s += std::string(vary) + (key.texGen[i] == 2 ? "highp vec4 v_texGenObjCoord" : "mediump vec2 v_texCoord") +
                 n + ";\n";
            s += "uniform sampler2D u_sampler" + n + ";\n";
        }
        s += "uniform lowp vec4 _glesTextureEnvColor" + n + ";\n";
    }
    if (es3) s += "out lowp vec4 _glesFragColor;\n";
    s += "\nvoid main()\n";
    s += "{\n";
    s += "    lowp vec4 color = v_color;\n";
    for (int i = 0; i < key.unitCount; ++i) {
        if (IsCube(key, i) || key.texGen[i] != 2) continue;
        const std::string n = std::to_string(i);
        s += "\thighp vec2 v_texCoord" + n + " = v_texGenObjCoord" + n + ".xy / v_texGenObjCoord" + n + ".w;\n";
    }
    for (int i = 0; i < key.unitCount; ++i) {
        const std::string n = std::to_string(i);
        const char* fn = es3 ? "texture" : (IsCube(key, i) ? "textureCube" : "texture2D");
        s += "    {\n        /* Combiner " + n + " */\n";
        s += std::string("        lowp vec4 texture = ") + fn + "(u_sampler" + n + ", v_texCoord" + n + ");\n";
        s += std::string("        lowp vec4 prev = ") + (i == 0 ? "v_color" : "color") + ";\n";
        if (key.colorCombiner[i] == key.alphaCombiner[i]) {
            EmitCombinerGLES(s, key.colorCombiner[i], i, kModeWhole);
        } else {
            EmitCombinerGLES(s, key.colorCombiner[i], i, kModeColor);
            EmitCombinerGLES(s, key.alphaCombiner[i], i, kModeAlpha);
        }
        s += "    }\n";
    }
    if (key.fogMode > 0)
        s += std::string("    ") + out + " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        s += std::string("    ") + out + " = color;\n";
    if (alphaTest) {
        if (key.alphaTest == 1) {
            s += "        discard;\n";
        } else {
            s += std::string("    if (color.a ") + NegatedComparison(key.alphaTest) + "_glesAlphaTestReference)\n";
            s += "        discard;\n";
        }
    }
    s += "}\n";
    return s;
}
