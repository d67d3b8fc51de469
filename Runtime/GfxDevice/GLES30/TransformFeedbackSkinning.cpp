#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinning.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

enum : uint32_t { kChannelPosition = 1u << 0, kChannelNormal = 1u << 1, kChannelTangent = 1u << 5 };

const char kFragmentShader[] =
    "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";
static_assert(sizeof(kFragmentShader) - 1 == 111);

struct ProgramCache {
    std::map<uint64_t, TFProgramGLES30> programs;
    uint32_t fragmentShader = 0;
};

ProgramCache& Programs() {
    static ProgramCache cache;
    return cache;
}

// Jobs waiting for the next flush, ordered by program so that a flush
// switches programs as little as it can.
std::map<uint64_t, TransformFeedbackSkinningInfo*>& Queue() {
    static std::map<uint64_t, TransformFeedbackSkinningInfo*> queue;
    return queue;
}

// Palette scratch of the buffer and texture methods.
std::vector<float>& Scratch(int floats) {
    static std::vector<float> scratch;
    if (scratch.size() < size_t(floats)) scratch.resize(size_t(floats));
    return scratch;
}

bool CompileShader(uint32_t shader, const char* source, int length, const char* failure) {
    GL().ShaderSource(shader, 1, &source, &length);
    GL().CompileShader(shader);
    GLint compiled = 0;
    GL().GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return true;
    char log[512] = {};
    GLsizei written = 0;
    GL().GetShaderInfoLog(shader, sizeof(log), &written, log);
    ConsolePrintf(failure, log);
    return false;
}

int RecordBoneWords(int bonesPerVertex) { return bonesPerVertex == 1 ? 1 : bonesPerVertex == 2 ? 4 : 8; }

}  // namespace

// --- Methods

bool UniformTFMethod::Serves(int count) {
    const int limit = (GetGraphicsCaps().maxVertexUniformComponents / 4 - 10) / 3;
    return unsigned(count) < unsigned(limit);
}

bool UniformTFMethod::SupportsBoneCount(int count) const { return Serves(count); }

float* UniformTFMethod::BeginBones(int floatCount) {
    m_Palette.resize(size_t(std::max(floatCount, 0)), 0.f);
    return m_Palette.data();
}

void UniformTFMethod::Bind(int location) {
    GL().Uniform4fv(location, GLsizei(m_Palette.size() / 4), m_Palette.data());
}

bool UniformBufferTFMethod::Serves(int count) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.allowUniformBufferSkinning && caps.maxUniformBlockSize / 48 >= count;
}

UniformBufferTFMethod::~UniformBufferTFMethod() {
    if (m_Buffer) m_Buffer->Release();
}

float* UniformBufferTFMethod::BeginBones(int floatCount) {
    if (m_Buffer) m_Buffer->Release();
    m_Floats = floatCount;
    m_Buffer = DataBufferPoolGLES30::Get().AcquireBuffer(floatCount * 4, kDataBufferDynamicUniform);
    m_Buffer->EnsureStorage(floatCount * 4);
    m_Mapped = GetGraphicsCaps().useMapBufferRange;
    if (m_Mapped) {
        float* mapped = static_cast<float*>(m_Buffer->Map(0, floatCount * 4, GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT));
        // A failed mapping falls back to the scratch copy.
        if (mapped) return mapped;
        m_Mapped = false;
    }
    return Scratch(floatCount).data();
}

void UniformBufferTFMethod::EndBones() {
    if (!m_Buffer) return;
    if (m_Mapped)
        m_Buffer->Unmap();
    else
        m_Buffer->Upload(0, m_Floats * 4, Scratch(m_Floats).data());
    m_Buffer->MarkUpdated();
}

void UniformBufferTFMethod::Bind(int) {
    if (m_Buffer) GL().BindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetName());
}

void UniformBufferTFMethod::AfterDraw() {
    if (!m_Buffer) return;
    m_Buffer->MarkUsed();
    m_Buffer->Release();
    m_Buffer = nullptr;
}

TextureTFMethod::TextureTFMethod() : TFMethod(kTexture) { GL().GenTextures(3, m_Textures); }

TextureTFMethod::~TextureTFMethod() { GL().DeleteTextures(3, m_Textures); }

bool TextureTFMethod::SupportsBoneCount(int count) const { return GetGraphicsCaps().textureSizeLimit >= count; }

float* TextureTFMethod::BeginBones(int floatCount) {
    m_Height = floatCount / 12;
    return Scratch(floatCount).data();
}

void TextureTFMethod::EndBones() {
    const uint32_t texture = m_Textures[m_Current];
    GL().BindTexture(GL_TEXTURE_2D, texture);
    const float* palette = Scratch(m_Height * 12).data();
    if (m_Heights[m_Current] < m_Height) {
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Height, 0, GL_RGBA, GL_FLOAT, palette);
    } else {
        GL().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Height, GL_RGBA, GL_FLOAT, palette);
    }
    m_Heights[m_Current] = m_Height;
}

void TextureTFMethod::Bind(int) {
    if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) {
        device->ActivateTextureUnit(0);
        // Unit 0 now holds the palette, not what the device last bound there.
        device->GetState().textures[0].Reset();
    }
    GL().BindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
}

void TextureTFMethod::AfterDraw() {
    GL().BindTexture(GL_TEXTURE_2D, 0);
    m_Current = (m_Current + 1) % 3;
}

// --- Shader text

const char* GetTransformFeedbackFragmentShader() { return kFragmentShader; }

std::string GenerateTransformFeedbackVertexShader(uint32_t channels, int bones, int kind, int boneCount) {
    std::string s = "#version 300 es\n\nconst int max_bone_count = " + std::to_string(boneCount) +
                    ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \n"
                    "const highp float half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (channels & kChannelNormal) s += "in vec3 in_normal;\n";
    if (channels & kChannelTangent) s += "in vec4 in_tangent;\n";
    if (bones == 2) s += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bones == 4) s += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else s += "in int in_boneIndices;\n";
    s += "out vec3 out_pos;\n";
    if (channels & kChannelNormal) s += "out vec3 out_normal;\n";
    if (channels & kChannelTangent) s += "out vec4 out_tangent;\n";
    s += "\n";
    if (kind == TFMethod::kUniformBuffer) s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
    else if (kind == TFMethod::kTexture) s += "uniform sampler2D bones;\n";
    else s += "uniform vec4 bones[max_bone_count*3];\n";
    s += "#define GET_MATRIX(idx) ";
    if (kind == TFMethod::kUniformBuffer) {
        s += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    } else if (kind == TFMethod::kTexture) {
        s += "mat4(";
        for (const char* u : {"0.166", "0.5", "0.833"}) {
            s += "textureLod(bones, vec2(";
            s += u;
            s += ", (float(idx) * max_bone_count_inv) + half_texel), 0.0)";
            s += std::strcmp(u, "0.833") == 0 ? " " : ", ";
        }
    } else {
        s += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    }
    s += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bones == 2 || bones == 4) {
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        const char* const components = "yzw";
        for (int i = 1; i < bones; ++i) {
            s += "\tif(in_boneWeights[" + std::to_string(i) + "] > 0.0)\n";
            s += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices." + std::string(1, components[i - 1]) +
                 ") * in_boneWeights[" + std::to_string(i) + "] ;\n ";
        }
    } else {
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    }
    s += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    if (channels & kChannelNormal)
        s += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (channels & kChannelTangent)
        s += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, in_tangent.w);\n";
    s += "}\n";
    return s;
}

// --- Skinning object

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo() {
    // A queued job must not outlive its object.
    std::map<uint64_t, TransformFeedbackSkinningInfo*>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) it = it->second == this ? queue.erase(it) : std::next(it);
    if (m_SourceBuffer) GL().DeleteBuffers(1, &m_SourceBuffer);
    if (m_VertexArray) GL().DeleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback) GL().DeleteTransformFeedbacks(1, &m_TransformFeedback);
    ORVAN_DELETE(m_Method, kMemGfxDevice);
}

int TransformFeedbackSkinningInfo::GetRecordWords() const { return m_Stride / 4 + RecordBoneWords(m_BonesPerVertex); }

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const BoneInfluence4* bones, bool force) {
    bool rewrite = force;
    if (!m_SourceBuffer) {
        GL().GenBuffers(1, &m_SourceBuffer);
        rewrite = true;
    }
    const int words = GetRecordWords();
    const int needed = words * m_VertexCount * 4;
    GL().BindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    if (m_SourceCapacity < needed) {
        GL().BufferData(GL_ARRAY_BUFFER, needed, nullptr, GL_STATIC_DRAW);
        m_SourceCapacity = needed;
        rewrite = true;
    }
    if (rewrite && needed > 0 && vertices && bones) {
        const int vertexWords = m_Stride / 4;
        const int boneWords = RecordBoneWords(m_BonesPerVertex);
        DynamicArray<uint32_t> records(kMemTempAlloc);
        records.Resize(size_t(words) * size_t(m_VertexCount));
        const auto* v = static_cast<const uint8_t*>(vertices);
        const auto* b = reinterpret_cast<const uint32_t*>(bones);
        for (int i = 0; i < m_VertexCount; ++i) {
            uint32_t* out = records.data() + size_t(i) * size_t(words);
            std::memcpy(out, v + size_t(i) * size_t(m_Stride), size_t(vertexWords) * 4);
            std::memcpy(out + vertexWords, b + size_t(i) * size_t(boneWords), size_t(boneWords) * 4);
        }
        if (GetGraphicsCaps().useBufferDataForUpdates)
            GL().BufferData(GL_ARRAY_BUFFER, needed, records.data(), GL_STATIC_DRAW);
        else
            GL().BufferSubData(GL_ARRAY_BUFFER, 0, needed, records.data());
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateSourceBones(int count, const Matrix4x4f* matrices) {
    const int rounded = (std::max(count, 0) + 7) / 8 * 8;
    if (rounded != m_BoneCount) {
        if (m_Method && !m_Method->SupportsBoneCount(rounded)) {
            ORVAN_DELETE(m_Method, kMemGfxDevice);
            m_Method = nullptr;
        }
        if (m_VertexArray) GL().DeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
        m_HasVertexArray = false;
        m_Program = nullptr;
    }
    m_BoneCount = rounded;
    if (!m_Method) {
        if (UniformTFMethod::Serves(rounded))
            m_Method = ORVAN_NEW(UniformTFMethod, kMemGfxDevice);
        else if (UniformBufferTFMethod::Serves(rounded))
            m_Method = ORVAN_NEW(UniformBufferTFMethod, kMemGfxDevice);
        else
            m_Method = ORVAN_NEW(TextureTFMethod, kMemGfxDevice);
    }
    float* palette = m_Method->BeginBones(rounded * 12);
    if (palette && matrices) {
        for (int bone = 0; bone < std::min(rounded, count); ++bone) {
            const Matrix4x4f& m = matrices[bone];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) palette[bone * 12 + r * 4 + c] = m[4 * c + r];
        }
    }
    m_Method->EndBones();
    EnsureProgramAndVertexArray();
}

uint64_t TransformFeedbackSkinningInfo::ProgramKey() const {
    return uint64_t(m_ChannelMap & 0xFFFF) | (uint64_t(m_BonesPerVertex) << 16) |
           (uint64_t(m_Method ? m_Method->GetKind() : 0) << 19) | (uint64_t(m_BoneCount) << 25);
}

void TransformFeedbackSkinningInfo::EnsureProgramAndVertexArray() {
    if (m_HasVertexArray || !m_Method) return;
    ProgramCache& cache = Programs();
    const uint64_t key = ProgramKey();
    auto found = cache.programs.find(key);
    if (found == cache.programs.end()) {
        if (!cache.fragmentShader) {
            cache.fragmentShader = GL().CreateShader(GL_FRAGMENT_SHADER);
            if (!CompileShader(cache.fragmentShader, kFragmentShader, int(sizeof(kFragmentShader) - 1),
                               "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s")) {
                GL().DeleteShader(cache.fragmentShader);
                cache.fragmentShader = 0;
                return;
            }
        }
        TFProgramGLES30 record;
        record.program = GL().CreateProgram();
        record.vertexShader = GL().CreateShader(GL_VERTEX_SHADER);
        const std::string source =
            GenerateTransformFeedbackVertexShader(m_ChannelMap, m_BonesPerVertex, m_Method->GetKind(), m_BoneCount);
        const bool compiled = CompileShader(record.vertexShader, source.c_str(), int(source.size()),
                                            "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s");
        GLint linked = 0;
        if (compiled) {
            GL().AttachShader(record.program, record.vertexShader);
            GL().AttachShader(record.program, cache.fragmentShader);
            const char* varyings[3];
            int count = 0;
            if (m_ChannelMap & kChannelPosition) varyings[count++] = "out_pos";
            if (m_ChannelMap & kChannelNormal) varyings[count++] = "out_normal";
            if (m_ChannelMap & kChannelTangent) varyings[count++] = "out_tangent";
            GL().TransformFeedbackVaryings(record.program, count, varyings, GL_INTERLEAVED_ATTRIBS);
            GL().LinkProgram(record.program);
            GL().GetProgramiv(record.program, GL_LINK_STATUS, &linked);
            if (!linked) {
                char log[512] = {};
                GLsizei written = 0;
                GL().GetProgramInfoLog(record.program, sizeof(log), &written, log);
                ConsolePrintf("ERROR: Unable to link Transform Feedback shader! Error: \n%s", log);
            }
        }
        if (!compiled || !linked) {
            // Skipped from now on: the destination keeps its contents.
            GL().DeleteProgram(record.program);
            GL().DeleteShader(record.vertexShader);
            return;
        }
        switch (m_Method->GetKind()) {
            case TFMethod::kUniformBuffer:
                record.bonesLocation = int(GL().GetUniformBlockIndex(record.program, "MtxBlock"));
                GL().UniformBlockBinding(record.program, GLuint(record.bonesLocation), 0);
                break;
            case TFMethod::kTexture:
                record.bonesLocation = GL().GetUniformLocation(record.program, "bones");
                UseGLProgram(record.program);
                GL().Uniform1i(record.bonesLocation, 0);
                break;
            default: record.bonesLocation = GL().GetUniformLocation(record.program, "bones"); break;
        }
        record.vertexLocation = GL().GetAttribLocation(record.program, "in_vertex");
        record.normalLocation = GL().GetAttribLocation(record.program, "in_normal");
        record.tangentLocation = GL().GetAttribLocation(record.program, "in_tangent");
        record.boneIndicesLocation = GL().GetAttribLocation(record.program, "in_boneIndices");
        record.boneWeightsLocation = GL().GetAttribLocation(record.program, "in_boneWeights");
        GL().GetError();
        found = cache.programs.emplace(key, record).first;
    }
    m_Program = &found->second;
    const TFProgramGLES30& p = *m_Program;

    GL().GenVertexArrays(1, &m_VertexArray);
    GL().BindVertexArray(m_VertexArray);
    GL().BindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = GLsizei(GetRecordWords() * 4);
    auto floats = [&](int location, int count, int offset) {
        if (location < 0) return;
        GL().VertexAttribPointer(GLuint(location), count, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(uintptr_t(offset)));
        GL().EnableVertexAttribArray(GLuint(location));
    };
    auto ints = [&](int location, int count, int offset) {
        if (location < 0) return;
        GL().VertexAttribIPointer(GLuint(location), count, GL_INT, stride, reinterpret_cast<const void*>(uintptr_t(offset)));
        GL().EnableVertexAttribArray(GLuint(location));
    };
    int offset = 0;
    floats(p.vertexLocation, 3, offset);
    offset += 12;
    if (m_ChannelMap & kChannelNormal) {
        floats(p.normalLocation, 3, offset);
        offset += 12;
    }
    if (m_ChannelMap & kChannelTangent) {
        floats(p.tangentLocation, 4, offset);
        offset += 16;
    }
    if (m_BonesPerVertex == 2 || m_BonesPerVertex == 4) {
        floats(p.boneWeightsLocation, m_BonesPerVertex, offset);
        ints(p.boneIndicesLocation, m_BonesPerVertex, offset + 4 * m_BonesPerVertex);
    } else {
        ints(p.boneIndicesLocation, 1, offset);
    }
    GL().BindVertexArray(0);
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    m_HasVertexArray = true;
}

void TransformFeedbackSkinningInfo::SkinMesh(bool flush) {
    if (m_Program) {
        if (!m_TransformFeedback) GL().GenTransformFeedbacks(1, &m_TransformFeedback);
        Queue()[uint64_t(m_Program->program) << 32 | m_TransformFeedback] = this;
    }
    if (flush) RunQueue();
}

void TransformFeedbackSkinningInfo::Draw() {
    GLES3VBO* destination = static_cast<GLES3VBO*>(m_DestVBO);
    DataBufferGLES30* target = destination ? destination->GetCurrentStreamBuffer(0) : nullptr;
    if (!m_Program || !target || !m_Method) return;
    if (GetGraphicsCaps().isMaliEmulator) GL().Flush();
    GL().BindTransformFeedback(GL_TRANSFORM_FEEDBACK, m_TransformFeedback);
    GL().BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, target->GetName());
    UseGLProgram(m_Program->program);
    m_Method->Bind(m_Program->bonesLocation);
    GL().BindVertexArray(m_VertexArray);
    GL().BeginTransformFeedback(GL_POINTS);
    GL().DrawArrays(GL_POINTS, 0, m_VertexCount);
    GL().EndTransformFeedback();
    GL().BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    m_Method->AfterDraw();
    GL().BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    target->MarkUsed();
}

void TransformFeedbackSkinningInfo::RunQueue() {
    std::map<uint64_t, TransformFeedbackSkinningInfo*>& queue = Queue();
    GL().Enable(GL_RASTERIZER_DISCARD);
    for (auto& [key, info] : queue) info->Draw();
    queue.clear();
    GL().Disable(GL_RASTERIZER_DISCARD);
    GL().BindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    GL().BindVertexArray(0);
    GL().BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    GL().BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

void ReleaseTransformFeedbackPrograms() {
    ProgramCache& cache = Programs();
    for (auto& [key, record] : cache.programs) {
        if (GetGLESSharedState().currentProgram == record.program) InvalidateGLProgramCache();
        GL().DeleteProgram(record.program);
        GL().DeleteShader(record.vertexShader);
    }
    cache.programs.clear();
    if (cache.fragmentShader) GL().DeleteShader(cache.fragmentShader);
    cache.fragmentShader = 0;
    Queue().clear();
}

size_t GetTransformFeedbackProgramCount() { return Programs().programs.size(); }
size_t GetTransformFeedbackQueueSize() { return Queue().size(); }
