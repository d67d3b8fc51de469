#include "Runtime/GfxDevice/Metal/FixedFunctionMetal.h"

#include "Runtime/Core/Logging/LogMessage.h"

namespace {

MetalCombiner DefaultDecoder(uint32_t word, bool alpha) {
    MetalCombiner c;
    c.sources[0] = int((word >> 16) & 3);
    c.operands[0] = int((word >> 18) & 3);
    c.sources[1] = int(word & 3);
    c.operands[1] = int((word >> 2) & 3);
    c.scale = int((word >> 24) & 0xFF);
    if (c.scale == 0) c.scale = 1;
    if (word & 0x8000) {
        c.sources[2] = int((word >> 8) & 3);
        c.operands[2] = int(((word >> 10) & 2) | 1);
        // Operation 2 of the three-argument form is reported as unknown.
        static const int kOperations[4] = {5, 8, 10, 9};
        c.operation = kOperations[(word >> 13) & 3];
        (void)alpha;
    } else {
        c.operation = int((word >> 8) & 0xFF);
    }
    return c;
}

MetalCombinerDecoder s_Decoder = &DefaultDecoder;

const FixedFunctionMetalUniform* VertexUniforms() {
    static FixedFunctionMetalUniform table[53];
    static std::string names[53], builtins[53];
    static bool made = false;
    if (made) return table;
    int n = 0;
    auto add = [&](std::string name, std::string builtin, bool matrix) {
        names[n] = std::move(name);
        builtins[n] = std::move(builtin);
        table[n] = {names[n].c_str(), builtins[n].c_str(), matrix ? n * 64 : 768 + (n - 12) * 16, matrix};
        ++n;
    };
    add("mvp", "glstate_matrix_mvp", true);
    add("mv", "glstate_matrix_modelview0", true);
    add("mv_invt", "glstate_matrix_invtrans_modelview0", true);
    add("normalMatrix", "_glesNormalMatrix", true);
    for (int j = 0; j < 8; ++j) add("matrix_texture" + std::to_string(j), "glstate_matrix_texture" + std::to_string(j), true);
    add("fogColor", "_glesFogColor", false);
    add("fogParams", "_glesFogParams", false);
    add("lightmodel_ambient", "glstate_lightmodel_ambient", false);
    add("ff_color", "_glesFFColor", false);
    add("mat_ambient", "_glesFrontMaterial.ambient", false);
    add("mat_diffuse", "_glesFrontMaterial.diffuse", false);
    add("mat_specular", "_glesFrontMaterial.specular", false);
    add("mat_shininess", "_glesFrontMaterial.shininess", false);
    add("mat_emission", "_glesFrontMaterial.emission", false);
    const char* kLightParts[4][2] = {{"Diffuse", "orvan_LightColor"},
                                     {"Position", "orvan_LightPosition"},
                                     {"SpotDirection", "orvan_SpotDirection"},
                                     {"Atten", "orvan_LightAtten"}};
    for (auto& part : kLightParts)
        for (int k = 0; k < 8; ++k)
            add("light" + std::to_string(k) + part[0], std::string(part[1]) + std::to_string(k), false);
    made = true;
    return table;
}

// Stages 4-7 name their constant colour too, so the block declares all
// eight; the first five offsets are the ones existing layouts use.
const FixedFunctionMetalUniform kFragmentUniforms[9] = {
    {"textureEnvColor0", "_glesTextureEnvColor0", 0, false},  {"textureEnvColor1", "_glesTextureEnvColor1", 16, false},
    {"textureEnvColor2", "_glesTextureEnvColor2", 32, false}, {"textureEnvColor3", "_glesTextureEnvColor3", 48, false},
    {"alphaTestReference", "_glesAlphaTestReference", 64, false},
    {"textureEnvColor4", "_glesTextureEnvColor4", 80, false}, {"textureEnvColor5", "_glesTextureEnvColor5", 96, false},
    {"textureEnvColor6", "_glesTextureEnvColor6", 112, false},
    {"textureEnvColor7", "_glesTextureEnvColor7", 128, false},
};

std::string N(int v) { return std::to_string(v); }

bool StageSamples(const FixedFunctionStateMetal& s, int j) {
    if (j >= s.stageCount) return false;
    for (bool alpha : {false, true}) {
        const MetalCombiner c = s_Decoder(alpha ? s.alphaCombiners[j] : s.colorCombiners[j], alpha);
        if (c.operation < 10 && (c.sources[0] == 1 || c.sources[1] == 1 || c.sources[2] == 1)) return true;
    }
    return false;
}

int Mode(const FixedFunctionStateMetal& s, int j) {
    const uint32_t m = s.texCoordModes[j];
    return m == 1 || m == 2 || m == 4 ? int(m) : 0;
}

std::string TexCoordMembers(const FixedFunctionStateMetal& s) {
    std::string out;
    for (int j = 0; j < s.stageCount; ++j) {
        if (!StageSamples(s, j)) continue;
        out += Mode(s, j) == 2 ? "\tfloat4 texcoord" : (s.cubeBits >> j) & 1 ? "\tfloat3 texcoord" : "\tfloat2 texcoord";
        out += N(j) + ";\n";
    }
    if (s.fogMode > 0) out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    return out;
}

void WriteVertexProgram(const FixedFunctionStateMetal& s, std::string& o) {
    const bool lighting = s.flags & FixedFunctionStateMetal::kLighting;
    const bool litPlain = lighting && !(s.flags & (FixedFunctionStateMetal::kColorMaterialAmbientDiffuse |
                                                   FixedFunctionStateMetal::kColorMaterialEmission));
    bool eye = lighting && s.lightCount > 0 && !(s.flags & FixedFunctionStateMetal::kNoEyePosition);
    for (int j = 0; j < s.stageCount; ++j)
        if (Mode(s, j) == 1 || Mode(s, j) == 4) eye = true;

    o += "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n";
    int attribute = 1;
    if (!(s.flags & FixedFunctionStateMetal::kConstantColor) && !litPlain)
        o += "\tfloat4 color [[attribute(" + N(attribute++) + ")]];\n";
    if (s.flags & FixedFunctionStateMetal::kHasNormals) o += "\tfloat3 normal [[attribute(" + N(attribute++) + ")]];\n";
    for (int j = 0; j < s.stageCount; ++j)
        if (StageSamples(s, j)) o += "\tfloat3 texcoord" + N(j) + " [[attribute(" + N(attribute++) + ")]];\n";
    o += "};\n";
    o += "struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    o += TexCoordMembers(s);
    o += "\tfloat\tpoint_sz [[point_size]];\n};\n\n";
    o += "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n\tfloat3\tspotDirection;\n};\n"
         "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n";
    if (lighting) {
        const char* kDirection = "float3 direction(float4 from, float4 to)";
        const char* kLighting =
            "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)";
        const char* kDir = "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)";
        const char* kPoint =
            "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)";
        const char* kSpot =
            "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)";
        for (const char* p : {kDirection, kLighting, kDir, kPoint, kSpot}) o += std::string(p) + ";\n";
        o += std::string(kDirection) + "\n{\n\treturn (to.xyz * from.w - from.xyz * to.w);\n}\n\n";
        o += std::string(kLighting) +
             "\n{\n\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
             "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
        if (s.flags & FixedFunctionStateMetal::kSpecular)
            o += "\tif (NdotL > 0.0)\n\t{\n\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
                 "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                 "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n    }\n";
        o += "\treturn color;\n}\n\n";
        o += std::string(kDir) +
             "\n{\n    float3 dirToLight = light.position.xyz;\n"
             "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
        const std::string pointStart =
            "\n{\n    float3 dirToLight = direction(eyePosition, light.position);\n"
            "    float distSqr = dot(dirToLight, dirToLight);\n"
            "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
            "    dirToLight *= rsqrt(distSqr);\n";
        o += std::string(kPoint) + pointStart +
             "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
        o += std::string(kSpot) + pointStart +
             "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
             "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
             "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
             "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
    }
    o += "struct ffpMtlVProgUniform\n{\n";
    const FixedFunctionMetalUniform* u = VertexUniforms();
    for (int i = 0; i < 53; ++i) o += std::string("\t") + (u[i].matrix ? "float4x4" : "float4") + "\t" + u[i].name + ";\n";
    o += "};\n";
    o += "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& "
         "mtl_u [[buffer(0)]])\n{\n\tffpMtlVProgOutput mtl_o;\n\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
         "\tmtl_o.point_sz = 1.0f;\n";
    if (eye) o += "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int j = 0; j < s.stageCount; ++j) {
        if (!StageSamples(s, j)) continue;
        const std::string J = N(j);
        const int mode = Mode(s, j);
        if ((s.cubeBits >> j) & 1) {
            o += "\tmtl_o.texcoord" + J + " = (mtl_u.matrix_texture" + J + " * float4(mtl_i.texcoord" + J + ", 0)).xyz;\n";
            if (mode == 4)
                o += "\tmtl_o.texcoord" + J + " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" + J + ");\n";
        } else if (mode == 1) {
            o += "{\n    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" + J +
                 ", 0));\n"
                 "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
                 "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
                 "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
                 "    mtl_o.texcoord" + J + " = (mtl_u.matrix_texture" + J + " * float4(texCoord, 0, 0)).xy;\n}\n";
        } else if (mode == 2) {
            o += "    mtl_o.texcoord" + J + " = mtl_u.matrix_texture" + J + " * float4(mtl_i.texcoord" + J + ", 1);\n";
        } else if ((s.projectionBits >> (2 * j)) & 1) {
            o += "    float4 tmpTexCoord" + J + " = mtl_u.matrix_texture" + J + " * float4(mtl_i.texcoord" + J + ", 1);\n";
            o += "    mtl_o.texcoord" + J + " = tmpTexCoord" + J +
                 (((s.projectionBits >> (2 * j + 1)) & 1) ? ".xy / tmpTexCoord" + J + ".w;\n" : std::string(".xy;\n"));
        } else {
            o += "\tmtl_o.texcoord" + J + " = mtl_i.texcoord" + J + ".xy;\n";
        }
    }
    if (!litPlain)
        o += (s.flags & FixedFunctionStateMetal::kConstantColor) ? "\tfloat4 vertexColor = mtl_u.ff_color;\n"
                                                                 : "\tfloat4 vertexColor = mtl_i.color;\n";
    if (lighting) {
        const bool ad = s.flags & FixedFunctionStateMetal::kColorMaterialAmbientDiffuse;
        const std::string D = ad ? "vertexColor" : "mtl_u.mat_diffuse";
        const std::string A = ad ? "vertexColor" : "mtl_u.mat_ambient";
        const std::string E = (s.flags & FixedFunctionStateMetal::kColorMaterialEmission) ? "vertexColor" : "mtl_u.mat_emission";
        o += "\tfloat3 color = " + E + ".rgb + " + A + ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
        if (s.lightCount > 0 && (s.flags & FixedFunctionStateMetal::kHasNormals)) {
            o += "\tMaterialParameters mat;\n\tmat.diffuse = " + D +
                 ";\n\tmat.specular = mtl_u.mat_specular;\n\tmat.shininess = mtl_u.mat_shininess.x;\n"
                 "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
            for (int k = 0; k < s.lightCount; ++k) {
                const std::string K = N(k);
                o += "\tLightSourceParameters light" + K + ";\n";
                o += "\tlight" + K + ".diffuse = mtl_u.light" + K + "Diffuse;\n";
                o += "\tlight" + K + ".position = mtl_u.light" + K + "Position;\n";
                o += "\tlight" + K + ".spotDirection = mtl_u.light" + K + "SpotDirection.xyz;\n";
                o += "\tlight" + K + ".atten = mtl_u.light" + K + "Atten;\n";
                const uint32_t type = (s.lightTypes >> (4 * k)) & 0xF;
                if (type == 0)
                    o += "\tcolor += computeSpotLight(light" + K + ", eyePosition, eyeNormal, mat);\n";
                else if (type == 1)
                    o += "\tcolor += computeDirLight(light" + K + ", eyeNormal, mat);\n";
                else
                    o += "\tcolor += computePointLight(light" + K + ", eyePosition, eyeNormal, mat);\n";
            }
        }
        o += "    float alpha = " + D + ".a;\n    mtl_o.v_color = float4(color, alpha);\n";
    } else {
        o += "    mtl_o.v_color = vertexColor;\n";
    }
    if (s.fogMode == 3)
        o += "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n\t_patchFog = _patchFog * _patchFog;\n"
             "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    else if (s.fogMode == 2)
        o += "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n"
             "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    else if (s.fogMode == 1)
        o += "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, 1.0));\n";
    if (s.fogMode >= 1 && s.fogMode <= 3)
        o += "\tmtl_o.fogVar.a = 1.0;\n\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
    o += "\treturn mtl_o;\n};\n";
}

enum CombinerMode { kRGBA, kRGB, kAlpha };

std::string Source(int stage, int source, int operand, CombinerMode mode) {
    std::string o = "(";
    if (operand == 2 || operand == 3) o += "float4(1.0) - ";
    switch (source) {
        case 0: o += "prev"; break;
        case 1: o += "texture"; break;
        case 2: o += "mtl_u.textureEnvColor" + N(stage); break;
        case 3: o += "mtl_i.v_color"; break;
        default:
            ErrorString(("Error: Unsupported combiner source " + N(source) + "\n").c_str());
            o += "float4(1.0)";
    }
    o += ")";
    if (operand >= 0 && operand <= 3) {
        const bool alpha = operand == 1 || operand == 3;
        o += mode == kRGBA ? (alpha ? ".aaaa" : ".rgba") : mode == kRGB ? (alpha ? ".aaa" : ".rgb") : ".a";
    }
    return o;
}

void WriteCombiner(int stage, const MetalCombiner& c, CombinerMode mode, std::string& o) {
    const char* type = mode == kRGBA ? "float4" : mode == kRGB ? "float3" : "float";
    auto a = [&](int i, CombinerMode m) { return Source(stage, c.sources[i], c.operands[i], m); };
    o += std::string("        color") + (mode == kRGBA ? "" : mode == kRGB ? ".rgb" : ".a") + " = ";
    const std::string dot = "(4.0 * dot(" + a(0, kRGB) + " - float3(0.5), " + a(1, kRGB) + " - float3(0.5)))";
    switch (c.operation) {
        case 0: o += a(0, mode); break;
        case 1: o += a(0, mode) + " * " + a(1, mode); break;
        case 2: o += "(" + a(0, mode) + " + " + a(1, mode) + ")"; break;
        case 3: o += "(" + a(0, mode) + " + " + a(1, mode) + " - " + type + "(0.5))"; break;
        case 4: o += "(" + a(0, mode) + " - " + a(1, mode) + ")"; break;
        case 5: o += "mix(" + a(1, mode) + ", " + a(0, mode) + ", " + a(2, kAlpha) + ")"; break;
        case 6:
            if (mode == kRGBA)
                o += "float4(float3" + dot + ", " + a(0, kAlpha) + ")";
            else
                o += std::string(type) + "(4.0* dot(" + a(0, kRGB) + " - float3(0.5), " + a(1, kRGB) + " - float3(0.5)))";
            break;
        case 7: o += std::string(type) + dot; break;
        case 8: o += "(" + a(0, mode) + " * " + a(2, mode) + " + " + a(1, mode) + ")"; break;
        case 9: o += "(" + a(0, mode) + " * " + a(2, mode) + " - " + a(1, mode) + ")"; break;
        default:
            ErrorString(("Error: Unknown combiner operation " + N(c.operation) + "\n").c_str());
            o += std::string(type) + "(1.0)";
    }
    if (c.scale != 1) o += " * float(" + N(c.scale) + ".0)";
    o += ";\n";
}

void WriteFragmentShader(const FixedFunctionStateMetal& s, std::string& o) {
    o += "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n" + TexCoordMembers(s) + "};\n";
    o += "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    o += "struct ffpMtlFShaderUniform\n{\n";
    for (const FixedFunctionMetalUniform& u : kFragmentUniforms) o += std::string("\tfloat4\t") + u.name + ";\n";
    o += "};\n";
    o += "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    for (int j = 0; j < s.stageCount; ++j)
        o += std::string("\t") + (((s.cubeBits >> j) & 1) ? "texturecube<float>" : "texture2d<float>") + " tex" + N(j) +
             " [[texture(" + N(j) + ")]], sampler smp" + N(j) + " [[sampler(" + N(j) + ")]],\n";
    o += "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
         "    float4 color = mtl_i.v_color;\n";
    for (int j = 0; j < s.stageCount; ++j) {
        const std::string J = N(j);
        const bool cube = (s.cubeBits >> j) & 1;
        o += "    {\n        /* Combiner " + J + " */\n";
        if (StageSamples(s, j)) {
            std::string coordinate = "mtl_i.texcoord" + J;
            if (Mode(s, j) == 2 && !cube) {
                o += "\tfloat2 texCoord" + J + " = mtl_i.texcoord" + J + ".xy / mtl_i.texcoord" + J + ".w;\n";
                coordinate = "texCoord" + J;
            }
            o += "\t\tfloat4 texture = tex" + J + ".sample(smp" + J + ", " + coordinate + (cube ? ".xyz" : ".xy") + ");\n";
        }
        o += std::string("\t\tfloat4 prev = ") + (j == 0 ? "mtl_i.v_color" : "color") + ";\n\t\t(void)prev;\n";
        if (s.colorCombiners[j] != s.alphaCombiners[j]) {
            WriteCombiner(j, s_Decoder(s.colorCombiners[j], false), kRGB, o);
            WriteCombiner(j, s_Decoder(s.alphaCombiners[j], true), kAlpha, o);
        } else {
            WriteCombiner(j, s_Decoder(s.colorCombiners[j], false), kRGBA, o);
        }
        o += "    }\n";
    }
    if (s.fogMode > 0) o += "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    static const char* kOps[8] = {nullptr, nullptr, " >= ", " != ", " > ", " <= ", " == ", " < "};
    if (s.alphaTest == 1)
        o += "        discard_fragment();\n";
    else if (s.alphaTest >= 2 && s.alphaTest <= 7)
        o += std::string("    if(color.a") + kOps[s.alphaTest] + "mtl_u.alphaTestReference.a)\n        discard_fragment();\n";
    o += "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}

constexpr const char* kHeader = "#include <metal_stdlib>\nusing namespace metal;\n";

}  // namespace

void SetMetalCombinerDecoder(MetalCombinerDecoder decoder) { s_Decoder = decoder ? decoder : &DefaultDecoder; }

std::string GenerateFixedFunctionMetalSource(const FixedFunctionStateMetal& state) {
    std::string o = kHeader;
    o += "\n\n/* Vertex Program */\n\n";
    WriteVertexProgram(state, o);
    o += "\n\n/* Fragment Shader */\n\n";
    WriteFragmentShader(state, o);
    return o;
}

std::string GenerateFixedFunctionMetalVertexSource(const FixedFunctionStateMetal& state) {
    std::string o = kHeader;
    WriteVertexProgram(state, o);
    return o;
}

std::string GenerateFixedFunctionMetalFragmentSource(const FixedFunctionStateMetal& state) {
    std::string o = kHeader;
    WriteFragmentShader(state, o);
    return o;
}

const FixedFunctionMetalUniform* GetFixedFunctionMetalVertexUniforms(int& count) {
    count = 53;
    return VertexUniforms();
}

const FixedFunctionMetalUniform* GetFixedFunctionMetalFragmentUniforms(int& count) {
    count = 9;
    return kFragmentUniforms;
}
