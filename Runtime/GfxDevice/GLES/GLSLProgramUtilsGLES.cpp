#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

struct AttributeRow {
    const char* glName;
    int location;
    const char* channelName;
    int component;
};

// The engine's vertex inputs as the shaders name them.
const AttributeRow kAttributes[] = {
    {"_glesVertex", 0, "Vertex", kVertexCompVertex},
    {"_glesColor", 1, "Color", kVertexCompColor},
    {"_glesNormal", 2, "Normal", kVertexCompNormal},
    {"_gles_unused__", -1, "", kVertexCompTexCoord},
    {"_glesMultiTexCoord0", 3, "TexCoord", kVertexCompTexCoord0},
    {"_glesMultiTexCoord1", 4, "TexCoord1", kVertexCompTexCoord0 + 1},
    {"_glesMultiTexCoord2", 5, "TexCoord2", kVertexCompTexCoord0 + 2},
    {"_glesMultiTexCoord3", 6, "TexCoord3", kVertexCompTexCoord0 + 3},
    {"_glesMultiTexCoord4", 7, "TexCoord4", kVertexCompTexCoord0 + 4},
    {"_glesMultiTexCoord5", 8, "TexCoord5", kVertexCompTexCoord0 + 5},
    {"_glesMultiTexCoord6", 9, "TexCoord6", kVertexCompTexCoord0 + 6},
    {"_glesMultiTexCoord7", 10, "TexCoord7", kVertexCompTexCoord0 + 7},
};

struct RenameRow {
    const char* glName;
    const char* engineName;
};

const RenameRow kRenames[] = {
    {"_glesLightSource[0].diffuse", "orvan_LightColor0"},
    {"_glesLightSource[1].diffuse", "orvan_LightColor1"},
    {"_glesLightSource[2].diffuse", "orvan_LightColor2"},
    {"_glesLightSource[3].diffuse", "orvan_LightColor3"},
    {"_glesLightSource[0].position", "orvan_LightPosition0"},
    {"_glesLightSource[1].position", "orvan_LightPosition1"},
    {"_glesLightSource[2].position", "orvan_LightPosition2"},
    {"_glesLightSource[3].position", "orvan_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "orvan_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "orvan_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "orvan_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "orvan_SpotDirection3"},
    {"_glesLightSource[0].atten", "orvan_LightAtten0"},
    {"_glesLightSource[1].atten", "orvan_LightAtten1"},
    {"_glesLightSource[2].atten", "orvan_LightAtten2"},
    {"_glesLightSource[3].atten", "orvan_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

int CountOccurrences(const std::string& text, const char* word) {
    int count = 0;
    const size_t n = std::strlen(word);
    for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + n)) ++count;
    return count;
}

const char* ShaderName() {
    static std::string name;
    name = GetGLESServices().GetCurrentShaderName();
    return name.c_str();
}

void LogGLSLError(const EngineString& message) { ErrorString(message); }

bool IsBuiltinVectorID(int id) { return id != -1 && (uint32_t(id) & 0xC0000000u) == 0x40000000u; }
bool IsBuiltinMatrixID(int id) { return id != -1 && (uint32_t(id) & 0xC0000000u) == 0x80000000u; }

const float* BuiltinVector(const float* table, int nameID) { return table + 4 * (nameID & kShaderPropBuiltinIndexMask); }
const float* BuiltinMatrix(const float* table, int nameID) {
    return table + 4 * kBuiltinVectorCount + 16 * (nameID & kShaderPropBuiltinIndexMask);
}

void UploadMatrix(const GpuProgramParameters::ValueParameter& p, const float* values, int floatCount) {
    float m[16] = {};
    std::memcpy(m, values, size_t(std::clamp(floatCount, 0, 16)) * sizeof(float));
    if (p.m_RowCount == 3 && p.m_ColCount == 3) {
        const float m3[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
        GL().UniformMatrix3fv(p.m_Index, 1, GL_FALSE, m3);
    } else {
        GL().UniformMatrix4fv(p.m_Index, 1, GL_FALSE, m);
    }
}

}  // namespace

std::string ExtractShaderSection(const char* label, const std::string& text, std::string* remainder) {
    const std::string directive = std::string("#ifdef ") + label;
    const size_t start = text.find(directive);
    if (start == std::string::npos) return std::string();
    const size_t bodyStart = start + directive.size();
    size_t position = bodyStart;
    int depth = 1;
    for (;;) {
        const size_t endif = text.find("#endif", position);
        if (endif == std::string::npos) return std::string();
        const size_t nestedIf = text.find("#if", position);
        if (nestedIf != std::string::npos && nestedIf < endif) {
            ++depth;
            position = nestedIf + 1;
            continue;
        }
        if (--depth == 0) {
            std::string section = text.substr(bodyStart, endif - bodyStart);
            if (remainder) {
                std::string rest = text.substr(0, start);
                if (endif + 7 < text.size()) rest += text.substr(endif + 7);
                *remainder = std::move(rest);
            }
            return section;
        }
        position = endif + 1;
    }
}

std::string InsertFragmentPrecision(const std::string& fragment, bool highp) {
    size_t i = 0;
    for (;;) {
        while (i < fragment.size() &&
               (fragment[i] == ' ' || fragment[i] == '\t' || fragment[i] == '\n' || fragment[i] == '\r'))
            ++i;
        if (i >= fragment.size() || fragment[i] != '#') break;
        while (i < fragment.size() && fragment[i] != '\n' && fragment[i] != '\r') ++i;
    }
    const char* line = highp ? "precision highp float;\n" : "precision mediump float;\n";
    return fragment.substr(0, i) + line + fragment.substr(i);
}

bool BindGLSLAttributes(const std::string& source, ChannelAssigns* channels, uint32_t program) {
    const int maxAttribs = GetGraphicsCaps().maxVertexAttribs;
    for (const AttributeRow& row : kAttributes) {
        if (row.location < 0 || source.find(row.glName) == std::string::npos) continue;
        if (row.location >= maxAttribs) {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        GL().BindAttribLocation(program, GLuint(row.location), row.glName);
        const int channel = GetShaderChannelFromName(row.channelName);
        if (channel >= 0 && channels) channels->Bind(channel, row.component);
    }
    // A declaration alone mentions the name once; a used tangent twice.
    if (CountOccurrences(source, "TANGENT") >= 2 && channels) {
        for (int component = kVertexCompTexCoord0 + 2; component <= kVertexCompTexCoord0 + 6; ++component) {
            if (channels->GetSourceForTarget(component) != kShaderChannelNone) continue;
            channels->Bind(kShaderChannelTangent, component);
            GL().BindAttribLocation(program, GLuint(component - 2), "_glesTANGENT");
            break;
        }
    }
    return true;
}

void CopyAttributeBindings(uint32_t to, uint32_t from) {
    GLint count = 0;
    GL().GetProgramiv(from, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GL().GetActiveAttrib(from, GLuint(i), sizeof(name), &length, &size, &type, name);
        const GLint location = GL().GetAttribLocation(from, name);
        if (location >= 0) GL().BindAttribLocation(to, GLuint(location), name);
    }
}

namespace {
std::atomic<uint64_t> s_GLProgramsMade{0};
}

uint64_t GetGLProgramsMade() { return s_GLProgramsMade.load(std::memory_order_relaxed); }
void CountGLProgramMade() { s_GLProgramsMade.fetch_add(1, std::memory_order_relaxed); }

bool CompileGLSLShader(uint32_t shader, int kind, const std::string& source) {
    const char* text = source.c_str();
    GL().ShaderSource(shader, 1, &text, nullptr);
    GL().CompileShader(shader);
    GLint status = 0;
    GL().GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (!status) PrintGLSLLog(shader, kind, text);
    return status != 0;
}

bool PrintGLSLLog(uint32_t object, int kind, const char* source) {
    char log[4096] = {};
    GLsizei length = 0;
    if (kind == kGLSLProgram)
        GL().GetProgramInfoLog(object, sizeof(log), &length, log);
    else
        GL().GetShaderInfoLog(object, sizeof(log), &length, log);
    length = std::clamp<GLsizei>(length, 0, sizeof(log) - 1);
    log[length] = '\0';
    if (log[0] == '\0') return false;
    if (source) {
        LogGLSLError(Format("-------- %s\n", ShaderName()));
        LogGLSLError(Format("-------- failed compiling %s:\n", kind == kGLSLVertexShader ? "vertex program"
                                                                                         : "fragment shader"));
        PrintLongTextByLines(source, -1);
    }
    LogGLSLError(Format("-------- GLSL error: %s\n\n", log));
    return true;
}

void IntrospectUniforms(uint32_t program, GpuProgramParameters& params, PropertyNamesSet* names,
                        bool registerSamplers) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLESEntryPoints& ep = GetActiveGLESEntryPoints();
    if (caps.useUniformBuffers && ep.GetActiveUniformBlockName && ep.GetActiveUniformBlockiv) {
        params.GetConstantBuffers().Clear();
        GLint blocks = 0;
        GL().GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
        params.GetConstantBuffers().Reserve(size_t(std::max(blocks, 0)));
        for (GLint i = 0; i < blocks; ++i) {
            char name[1024] = {};
            GLsizei length = 0;
            ep.GetActiveUniformBlockName(program, GLuint(i), sizeof(name), &length, name);
            GLint size = 0;
            ep.GetActiveUniformBlockiv(program, GLuint(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            params.AddConstantBuffer(GetShaderPropertyID(name), size, i);
            if (ep.UniformBlockBinding) ep.UniformBlockBinding(program, GLuint(i), GLuint(i));
        }
    }

    GLint uniformCount = 0;
    GL().GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    int textureCount = int(params.GetTextureParams().size());
    for (GLint u = 0; u < uniformCount; ++u) {
        char glName[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GL().GetActiveUniform(program, GLuint(u), sizeof(glName), &length, &size, &type, glName);
        length = std::clamp<GLsizei>(length, 0, sizeof(glName) - 1);
        glName[length] = '\0';
        if (std::strcmp(glName, "_orvan_FogParams") == 0 || std::strcmp(glName, "_orvan_FogColor") == 0) continue;
        if (std::strncmp(glName, "gl_", 3) == 0) continue;
        std::string name = glName;
        for (const RenameRow& r : kRenames)
            if (name == r.glName) {
                name = r.engineName;
                break;
            }

        GLint location = GL().GetUniformLocation(program, glName);
        int cbIndex = -1;
        if (location == -1) {
            // A member of a uniform block: its offset stands for the location.
            if (!ep.GetActiveUniformsiv) continue;
            const GLuint index = GLuint(u);
            GLint offset = -1, block = -1;
            ep.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            ep.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
            location = offset;
            cbIndex = block;
        }

        bool endsWithBracket = false;
        const bool isArray = IsGLSLUniformArray(glName, int(std::strlen(glName)), size, &endsWithBracket);
        if (isArray && size >= 100) {
            ErrorString("GLSL: array sizes larger than 99 not supported");
            size = 99;
        }
        std::string base = name;
        std::string glBase = glName;
        if (endsWithBracket) {
            base = name.size() >= 3 && name.compare(name.size() - 3, 3, "[0]") == 0 ? name.substr(0, name.size() - 3)
                                                                                    : name;
            glBase = glBase.substr(0, glBase.size() - 3);
            if (size < 2) name = base + "0";
        }

        int vectorType = -1, columns = 0, matrixSize = 0, samplerDim = 0;
        switch (type) {
            case GL_FLOAT: vectorType = kShaderParamFloat; columns = 1; break;
            case GL_FLOAT_VEC2: vectorType = kShaderParamFloat; columns = 2; break;
            case GL_FLOAT_VEC3: vectorType = kShaderParamFloat; columns = 3; break;
            case GL_FLOAT_VEC4: vectorType = kShaderParamFloat; columns = 4; break;
            case GL_INT: vectorType = kShaderParamInt; columns = 1; break;
            case GL_INT_VEC2: vectorType = kShaderParamInt; columns = 2; break;
            case GL_INT_VEC3: vectorType = kShaderParamInt; columns = 3; break;
            case GL_INT_VEC4: vectorType = kShaderParamInt; columns = 4; break;
            case GL_BOOL: vectorType = kShaderParamBool; columns = 1; break;
            case GL_BOOL_VEC2: vectorType = kShaderParamBool; columns = 2; break;
            case GL_BOOL_VEC3: vectorType = kShaderParamBool; columns = 3; break;
            case GL_BOOL_VEC4: vectorType = kShaderParamBool; columns = 4; break;
            case GL_FLOAT_MAT3: matrixSize = 3; break;
            case GL_FLOAT_MAT4: matrixSize = 4; break;
            case GL_SAMPLER_2D:
            case GL_SAMPLER_2D_SHADOW: samplerDim = kTexDim2D; break;
            case GL_SAMPLER_3D: samplerDim = kTexDim3D; break;
            case GL_SAMPLER_CUBE:
            case GL_SAMPLER_CUBE_SHADOW: samplerDim = kTexDimCUBE; break;
            default: break;
        }

        if (samplerDim) {
            if (!registerSamplers) continue;
            GL().Uniform1i(location, textureCount);
            params.AddTextureParam(textureCount, -1, name.c_str(), samplerDim, names);
            ++textureCount;
            continue;
        }
        if (vectorType < 0 && matrixSize == 0) continue;

        auto add = [&](int elementLocation, const std::string& paramName) {
            if (matrixSize)
                params.AddMatrixParam(elementLocation, kShaderParamFloat, paramName.c_str(), matrixSize, matrixSize,
                                      cbIndex, names);
            else
                params.AddVectorParam(elementLocation, vectorType, columns, paramName.c_str(), cbIndex, names);
        };
        if (size < 2) {
            add(location, name);
            continue;
        }
        GLint blockStride = 0;
        if (cbIndex >= 0) {
            const GLuint index = GLuint(u);
            ep.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &blockStride);
        }
        for (int i = 0; i < size; ++i) {
            const std::string element = glBase + "[" + std::to_string(i) + "]";
            const GLint elementLocation =
                cbIndex >= 0 ? location + i * blockStride : GL().GetUniformLocation(program, element.c_str());
            add(elementLocation, base + std::to_string(i));
        }
    }
}

void UniformCacheGLES::Free() {
    FreeWithLabel(slots, kMemShader);
    slots = nullptr;
    count = 0;
}

void AllocateUniformCache(UniformCacheGLES& cache, const GpuProgramParameters& params, int fogParamsLocation,
                          int fogColorLocation) {
    int highest = -1;
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
        if (p.m_RowCount == 1 && p.m_ArraySize < 2) highest = std::max(highest, p.m_Index);
    highest = std::max(highest, params.GetBuiltinSlot(GpuProgramParameters::kBuiltinSlotScale).location);
    highest = std::max({highest, fogParamsLocation, fogColorLocation});
    cache.Free();
    cache.count = highest + 1;
    if (cache.count <= 0) return;
    cache.slots = static_cast<uint8_t*>(MallocWithLabel(size_t(cache.count) * 16, 16, kMemShader, 0, __FILE__, __LINE__));
    std::memset(cache.slots, 0xFF, size_t(cache.count) * 16);
}

void SetUniformVector(UniformCacheGLES& cache, bool isInteger, int location, const float* v, int n) {
    if (location < 0 || n < 1 || n > 4) return;
    if (location < cache.count && cache.slots) {
        uint8_t* slot = cache.slots + size_t(location) * 16;
        if (std::memcmp(slot, v, size_t(n) * 4) == 0) return;
        std::memcpy(slot, v, size_t(n) * 4);
    }
    if (isInteger) {
        GLint iv[4] = {};
        for (int i = 0; i < n; ++i) iv[i] = GLint(std::trunc(v[i]));
        switch (n) {
            case 1: GL().Uniform1iv(location, 1, iv); break;
            case 2: GL().Uniform2iv(location, 1, iv); break;
            case 3: GL().Uniform3iv(location, 1, iv); break;
            default: GL().Uniform4iv(location, 1, iv); break;
        }
        return;
    }
    switch (n) {
        case 1: GL().Uniform1fv(location, 1, v); break;
        case 2: GL().Uniform2fv(location, 1, v); break;
        case 3: GL().Uniform3fv(location, 1, v); break;
        default: GL().Uniform4fv(location, 1, v); break;
    }
}

void SetUniformMatrix4(int location, const float* matrix) { GL().UniformMatrix4fv(location, 1, GL_FALSE, matrix); }

void SetTextureUniform(int stage, int unit, int samplerUnit, int dimension, int64_t texture) {
    GetUnderlyingGfxDevice().SetTexture(ShaderType(stage), unit, samplerUnit, TextureID(texture),
                                        TextureDimension(dimension), std::numeric_limits<float>::infinity());
}

const uint8_t* ApplyBuiltinUniforms(UniformCacheGLES& cache, GpuProgramParameters& params, const float* table,
                                    const uint8_t* stream) {
    params.PrepareIfDirty();
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams()) {
        if (p.m_RowCount == 1 && p.m_ArraySize < 2) {
            const float* value;
            float streamed[4];
            if (stream) {
                std::memcpy(streamed, stream, sizeof(streamed));
                stream += 16;
                value = streamed;
            } else {
                if (!IsBuiltinVectorID(p.m_Name)) continue;
                value = BuiltinVector(table, p.m_Name);
            }
            SetUniformVector(cache, p.m_Type != kShaderParamFloat, p.m_Index, value, p.m_ColCount);
            continue;
        }
        if (stream) {
            int32_t count = 0;
            std::memcpy(&count, stream, sizeof(count));
            count = std::max(count, 0);
            float m[16] = {};
            std::memcpy(m, stream + 4, size_t(std::min(count, 16)) * sizeof(float));
            stream += 4 * (size_t(count) + 1);
            UploadMatrix(p, m, count);
        } else {
            if (!IsBuiltinMatrixID(p.m_Name)) continue;
            UploadMatrix(p, BuiltinMatrix(table, p.m_Name), 16);
        }
    }
    return stream;
}
