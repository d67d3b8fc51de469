#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

std::string ShaderName() { return GetGLESServices().GetCurrentShaderName(); }

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = out.empty() || std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

void AppendField(std::string& key, const std::string& field) {
    const uint64_t length = field.size();
    key.append(reinterpret_cast<const char*>(&length), sizeof(length));
    key += field;
}

std::string ReadGLString(GLenum name) {
    const GLubyte* s = GL().GetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::string GlslGpuProgramGLES::GetCacheFilePath(int variant, const std::string& vertexText,
                                                 const std::string& fragmentText) {
    const std::string& folder = GetProgramBinaryCacheFolder();
    if (folder.empty()) return std::string();
    // Every input that decides what the driver links, each with its length
    // so that no two different inputs concatenate alike.
    std::string key;
    AppendField(key, vertexText);
    AppendField(key, fragmentText);
    AppendField(key, std::to_string(variant));
    AppendField(key, ReadGLString(GL_RENDERER));
    AppendField(key, ReadGLString(GL_VERSION));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (!EVP_Digest(key.data(), key.size(), digest, &digestLength, EVP_sha256(), nullptr)) return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (unsigned i = 0; i < digestLength; ++i) {
        name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 15];
    }
    return folder + name + ".bin";
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output) {
    m_ImplType = 6;
    output.SetPerFogModeParamsEnabled(true);
    if (source.empty()) return;
    m_NotSupported = true;

    std::string rest = source;
    const std::string vertexPart = ExtractShaderSection("VERTEX", rest, &rest);
    const std::string fragmentPart = ExtractShaderSection("FRAGMENT", rest, &rest);
    const std::string vertexText = rest + vertexPart;
    const std::string fragmentText = rest + fragmentPart;

    m_Programs[0] = GL().CreateProgram();
    if (!CompileAndLinkGLSL(0, vertexText, fragmentText, &output.CreateChannelAssigns())) {
        PrintGLSLLog(m_Programs[0], kGLSLProgram, nullptr);
        ConsolePrintf("Warning: Creation of shader '%s' failed.\n", ShaderName().c_str());
        return;
    }
    m_VertexSource = vertexText;
    m_SourceText = fragmentText;

    GpuProgramParameters& params = output.CreateParams();
    UseGLProgram(m_Programs[0]);
    IntrospectUniforms(m_Programs[0], params, output.GetOutNames(), true);
    DeclareConstantBuffers(params);
    AllocateUniformCache(m_UniformCaches[0], params, -1, -1);
    if (int(params.GetTextureParams().size()) > GetGraphicsCaps().textureUnitLimit) {
        ConsolePrintf("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                      ShaderName().c_str());
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES() {
    for (int v = 0; v < kVariantCount; ++v) {
        DeleteVariant(v);
        m_UniformCaches[v].Free();
    }
}

void GlslGpuProgramGLES::DeleteVariant(int v) {
    if (m_VertexShaders[v]) GL().DeleteShader(m_VertexShaders[v]);
    if (m_FragmentShaders[v]) GL().DeleteShader(m_FragmentShaders[v]);
    if (m_Programs[v]) {
        // The driver may hand the name out again: the cache must not think
        // the new program is current.
        if (GetGLESSharedState().currentProgram == m_Programs[v]) InvalidateGLProgramCache();
        GL().DeleteProgram(m_Programs[v]);
    }
    m_VertexShaders[v] = m_FragmentShaders[v] = m_Programs[v] = 0;
}

void GlslGpuProgramGLES::DeclareConstantBuffers(const GpuProgramParameters& params) {
    if (!IsGfxDevicePresent()) return;
    for (const GpuProgramParameters::ConstantBuffer& cb : params.GetConstantBuffers())
        GetUnderlyingGfxDevice().SetConstantBufferInfo(cb.m_Name, cb.m_Size);
}

bool GlslGpuProgramGLES::CompileAndLinkGLSL(int v, const std::string& vertexText, const std::string& fragmentText,
                                            ChannelAssigns* channels) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLESEntryPoints& ep = GetActiveGLESEntryPoints();
    const GLuint program = m_Programs[v];
    const std::string cachePath =
        caps.hasProgramBinary ? GetCacheFilePath(v, vertexText, fragmentText) : std::string();
    CountGLProgramMade();

    // 1. A cached binary of these texts. The file holds the 4-byte format
    // and the binary; one of 4 bytes or fewer holds no binary and counts as
    // absent.
    std::vector<uint8_t> cached;
    if (!cachePath.empty() && ep.ProgramBinary && ReadWholeFile(cachePath, cached) && cached.size() > 4) {
        const bool bound = v == 0 ? BindGLSLAttributes(vertexText, channels, program)
                                  : (CopyAttributeBindings(program, m_Programs[0]), true);
        if (bound) {
            GLenum format = 0;
            std::memcpy(&format, cached.data(), sizeof(format));
            ep.ProgramBinary(program, format, cached.data() + 4, GLsizei(cached.size() - 4));
            GLint linked = 0;
            GL().GetProgramiv(program, GL_LINK_STATUS, &linked);
            if (linked) return true;
        }
    }

    // 2. Vertex textures need vertex texture units.
    if (caps.maxVertexTextureUnits == 0 &&
        (vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos)) {
        ErrorString(Format("GLES20: %s:\n", ShaderName().c_str()));
        ErrorString("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    // 3. Vertex shader; a failed table binding leaves the later rows unbound
    // and compiling goes on.
    m_VertexShaders[v] = GL().CreateShader(GL_VERTEX_SHADER);
    if (v == 0)
        BindGLSLAttributes(vertexText, channels, program);
    else if (program != m_Programs[0])
        CopyAttributeBindings(program, m_Programs[0]);
    if (!CompileGLSLShader(m_VertexShaders[v], kGLSLVertexShader, vertexText)) return false;

    // 4. Fragment shader with its default precision.
    m_FragmentShaders[v] = GL().CreateShader(GL_FRAGMENT_SHADER);
    const std::string fragment = InsertFragmentPrecision(fragmentText, caps.hasHighpFragment);
    if (!CompileGLSLShader(m_FragmentShaders[v], kGLSLFragmentShader, fragment)) return false;

    // 5. Link.
    GL().AttachShader(program, m_VertexShaders[v]);
    GL().AttachShader(program, m_FragmentShaders[v]);
    GL().LinkProgram(program);
    GLint linked = 0;
    GL().GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        PrintGLSLLog(program, kGLSLProgram, nullptr);
        return false;
    }

    // 6. Keep the binary for the next run; a file that cannot be written is
    // skipped.
    if (!cachePath.empty() && ep.GetProgramBinary) {
        GLint length = 0;
        GL().GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
        if (length > 0) {
            std::vector<uint8_t> buffer(size_t(length) + 4);
            GLsizei written = 0;
            GLenum format = 0;
            ep.GetProgramBinary(program, length, &written, &format, buffer.data() + 4);
            std::memcpy(buffer.data(), &format, sizeof(format));
            if (written > 0 && written <= length) {
                if (FILE* f = std::fopen(cachePath.c_str(), "wb")) {
                    std::fwrite(buffer.data(), 1, size_t(written) + 4, f);
                    std::fclose(f);
                }
            }
        }
    }
    return true;
}

int GlslGpuProgramGLES::PrepareProgramFogVariant(int m, GpuProgramParameters& params) {
    if (m <= 0 || m >= kVariantCount || m_VariantFailed[m]) return 0;
    if (m_VertexSource.empty() && m_SourceText.empty()) return 0;
    if (m_Programs[m]) return m;

    std::string vertexText = m_VertexSource;
    std::string fragmentText = m_SourceText;
    if (!PatchGLSLShaderForFog(vertexText, fragmentText, m, CanAddFogVaryings(vertexText))) {
        ConsolePrintf("failed to patch fog code into shader\n");
        m_VariantFailed[m] = true;
        return 0;
    }
    m_Programs[m] = GL().CreateProgram();
    ChannelAssigns unused;
    if (!CompileAndLinkGLSL(m, vertexText, fragmentText, &unused)) {
        DeleteVariant(m);
        m_VariantFailed[m] = true;
        return 0;
    }
    UseGLProgram(m_Programs[m]);
    IntrospectUniforms(m_Programs[m], params, nullptr, true);
    DeclareConstantBuffers(params);
    m_FogParamsLocations[m] = GL().GetUniformLocation(m_Programs[m], "_orvan_FogParams");
    m_FogColorLocations[m] = GL().GetUniformLocation(m_Programs[m], "_orvan_FogColor");
    params.Prepare();
    AllocateUniformCache(m_UniformCaches[m], params, m_FogParamsLocations[m], m_FogColorLocations[m]);
    return m;
}

int ApplyGpuProgramGLES(GlslGpuProgramGLES& program, GpuProgramParameters& params, const uint8_t* stream,
                        ConstantBuffersGLES* constantBuffers) {
    if (!program.GetGLProgram(0)) return 0;
    const GLESSharedState& shared = GetGLESSharedState();
    int v = shared.fog.fogMode;
    if (v < 0 || v >= GlslGpuProgramGLES::kVariantCount) v = 0;
    // A variant that was never prepared (or failed) draws without fog
    // rather than with no program at all.
    if (v > 0 && !program.GetGLProgram(v)) v = 0;
    UseGLProgram(program.GetGLProgram(v));

    const float* table = IsGfxDevicePresent() ? GetUnderlyingGfxDevice().GetBuiltinParamValues().GetValueTable()
                                              : nullptr;
    UniformCacheGLES& cache = program.GetUniformCache(v);
    if (stream || table) stream = ApplyBuiltinUniforms(cache, params, table, stream);

    if (stream) {
        for (const GpuProgramParameters::ConstantBuffer& cb : params.GetConstantBuffers()) {
            const int index = constantBuffers ? constantBuffers->FindAndBind(cb.m_Name, cb.m_BindIndex, cb.m_Size) : -1;
            for (const GpuProgramParameters::ValueParameter& p : cb.m_ValueParams) {
                if (p.m_RowCount == 1 && p.m_ArraySize < 2) {
                    if (index >= 0) constantBuffers->SetConstant(index, p.m_Index, stream, 4 * p.m_ColCount);
                    stream += 16;
                    continue;
                }
                int32_t count = 0;
                std::memcpy(&count, stream, sizeof(count));
                count = count < 0 ? 0 : count;
                if (index >= 0) constantBuffers->SetConstant(index, p.m_Index, stream + 4, 4 * count);
                stream += 4 * (size_t(count) + 1);
            }
        }
        for (const GpuProgramParameters::TextureParameter& t : params.GetTextureParams()) {
            TexEnvData data;
            std::memcpy(&data, stream, sizeof(data));
            stream += kTexEnvValueBytes;
            if (IsGfxDevicePresent()) ApplyTexEnvData(t.m_Index, t.m_SamplerIndex, data);
        }
    }

    if (v > 0) {
        const GfxFogParams& fog = shared.fog;
        const int colorLocation = program.GetFogColorLocation(v);
        if (colorLocation >= 0) SetUniformVector(cache, false, colorLocation, &fog.color.x, 4);
        const int paramsLocation = program.GetFogParamsLocation(v);
        if (paramsLocation >= 0) {
            const Vector4f fogParams = CalculateFogParamsGLES(v, fog.start, fog.end, fog.density);
            SetUniformVector(cache, false, paramsLocation, &fogParams.x, 4);
        }
    }
    return v;
}

void ApplyMaterialPropertiesGLES(GlslGpuProgramGLES& program, int variant, const GpuProgramParameters& params,
                                 const MaterialPropertyBlock::Property* records, size_t recordCount,
                                 const float* values, size_t valueCount) {
    if (!program.GetGLProgram(variant)) return;
    UniformCacheGLES& cache = program.GetUniformCache(variant);
    for (size_t r = 0; r < recordCount; ++r) {
        const MaterialPropertyBlock::Property& record = records[r];
        const size_t count = size_t(record.rows) * record.cols * size_t(record.arraySize < 1 ? 1 : record.arraySize);
        if (record.offset < 0 || size_t(record.offset) + count > valueCount) continue;
        const float* value = values + record.offset;
        if (record.texDim != 0) {
            const GpuProgramParameters::TextureParameter* t = params.FindTextureParam(record.nameIndex, record.texDim);
            if (!t || !IsGfxDevicePresent()) continue;
            uint32_t id = 0;
            std::memcpy(&id, value, sizeof(id));
            TexEnvData data;
            data.textureID = TextureID(int64_t(id));
            data.flags = TexEnvData::MakeFlags(record.texDim, 0, true);
            data.matrix.SetIdentity();
            ApplyTexEnvData(t->m_Index, t->m_SamplerIndex, data);
            continue;
        }
        int constantBuffer = -1;
        const GpuProgramParameters::ValueParameter* p = params.FindParam(record.nameIndex, &constantBuffer);
        if (!p || constantBuffer != -1 || p->m_Index < 0) continue;
        if (record.rows == 4 && record.cols == 4) {
            if (p->m_RowCount == 4 && p->m_ColCount == 4) SetUniformMatrix4(p->m_Index, value);
        } else if (record.rows == 1 && p->m_RowCount == 1) {
            float vector[4] = {0.f, 0.f, 0.f, 0.f};
            std::memcpy(vector, value, sizeof(float) * std::min<size_t>(record.cols, 4));
            SetUniformVector(cache, p->m_Type != kShaderParamFloat, p->m_Index, vector, p->m_ColCount);
        }
    }
}

GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output) {
    return ORVAN_NEW(GlslGpuProgramGLES, kMemShader, source, output);
}
