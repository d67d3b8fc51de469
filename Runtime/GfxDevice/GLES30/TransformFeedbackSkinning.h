#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"

class DataBufferGLES30;

// How bone matrices reach the skinning shader: an array of uniforms (0), a
// uniform buffer (1) or a float texture (2). Each palette bone is three vec4
// rows of its matrix.
class TFMethod {
public:
    enum Kind : int { kUniform = 0, kUniformBuffer = 1, kTexture = 2 };
    explicit TFMethod(Kind kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    // Room for the palette's floats, written before EndBones.
    virtual float* BeginBones(int floatCount) = 0;
    virtual void EndBones() = 0;
    virtual void Bind(int location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool SupportsBoneCount(int count) const = 0;
    Kind GetKind() const { return m_Kind; }

private:
    Kind m_Kind;
};

class UniformTFMethod : public TFMethod {
public:
    UniformTFMethod() : TFMethod(kUniform) {}
    float* BeginBones(int floatCount) override;
    void EndBones() override {}
    void Bind(int location) override;
    void AfterDraw() override {}
    bool SupportsBoneCount(int count) const override;
    static bool Serves(int count);

private:
    std::vector<float> m_Palette;
};

class UniformBufferTFMethod : public TFMethod {
public:
    UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* BeginBones(int floatCount) override;
    void EndBones() override;
    void Bind(int location) override;
    void AfterDraw() override;
    bool SupportsBoneCount(int count) const override { return Serves(count); }
    static bool Serves(int count);

private:
    DataBufferGLES30* m_Buffer = nullptr;
    bool m_Mapped = false;
    int m_Floats = 0;
};

class TextureTFMethod : public TFMethod {
public:
    TextureTFMethod();
    ~TextureTFMethod() override;
    float* BeginBones(int floatCount) override;
    void EndBones() override;
    void Bind(int location) override;
    void AfterDraw() override;
    bool SupportsBoneCount(int count) const override;

private:
    uint32_t m_Textures[3] = {};
    int m_Heights[3] = {};
    int m_Current = 0;
    int m_Height = 0;
};

// The shared program of one (channels, bones per vertex, method, bone
// count) combination.
struct TFProgramGLES30 {
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    int bonesLocation = -1;  // uniform location, or block index for method 1
    int vertexLocation = -1, normalLocation = -1, tangentLocation = -1, boneIndicesLocation = -1,
        boneWeightsLocation = -1;
};

// GPU skinning of one mesh with transform feedback: the source records
// (position, normal, tangent floats, then bone weights and indices) in a GL
// buffer of its own, skinned by a generated vertex shader into the mesh's
// destination buffer with rasterisation off.
class TransformFeedbackSkinningInfo : public GPUSkinningInfo {
public:
    TransformFeedbackSkinningInfo() = default;
    ~TransformFeedbackSkinningInfo() override;

    int GetVertexCount() const override { return m_VertexCount; }
    uint32_t GetChannelMap() const override { return m_ChannelMap; }
    int GetStride() const override { return m_Stride; }
    VBO* GetDestVBO() const override { return m_DestVBO; }
    int GetBonesPerVertex() const override { return m_BonesPerVertex; }
    void SetVertexCount(int count) override { m_VertexCount = count; }
    void SetChannelMap(uint32_t map) override { m_ChannelMap = map; }
    void SetStride(int stride) override { m_Stride = stride; }
    void SetDestVBO(VBO* vbo) override { m_DestVBO = vbo; }
    void SetBonesPerVertex(int bones) override { m_BonesPerVertex = bones; }

    void UpdateSourceData(const void* vertices, const BoneInfluence4* bones, bool force) override;
    void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) override;
    void SkinMesh(bool flush) override;

    int GetBoneCount() const { return m_BoneCount; }
    const TFMethod* GetMethod() const { return m_Method; }
    const TFProgramGLES30* GetProgram() const { return m_Program; }
    uint32_t GetSourceBuffer() const { return m_SourceBuffer; }
    int GetRecordWords() const;
    // Runs (and empties) the queue of every object.
    static void RunQueue();

private:
    void EnsureProgramAndVertexArray();
    uint64_t ProgramKey() const;
    void Draw();

    int m_VertexCount = 0;
    uint32_t m_ChannelMap = 0;
    int m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    int m_BonesPerVertex = 4;
    uint32_t m_SourceBuffer = 0;
    int m_SourceCapacity = 0;
    TFMethod* m_Method = nullptr;
    int m_BoneCount = 0;
    uint32_t m_VertexArray = 0;
    uint32_t m_TransformFeedback = 0;
    const TFProgramGLES30* m_Program = nullptr;
    bool m_HasVertexArray = false;
};

// The vertex shader text of a combination (its bone count already rounded).
std::string GenerateTransformFeedbackVertexShader(uint32_t channelMap, int bonesPerVertex, int methodKind,
                                                  int boneCount);
// The fragment shader every skinning program shares.
const char* GetTransformFeedbackFragmentShader();
// Deletes the cached programs, their vertex shaders and the shared fragment
// shader; the device calls it when it is destroyed.
void ReleaseTransformFeedbackPrograms();
size_t GetTransformFeedbackProgramCount();
size_t GetTransformFeedbackQueueSize();
