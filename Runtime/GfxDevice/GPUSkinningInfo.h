#pragma once
#include <cstdint>

class VBO;
class Matrix4x4f;
struct BoneInfluence4;

// The GPU side of one skinned mesh, made by GfxDevice::CreateGPUSkinningInfo
// on devices that skin on the GPU. The renderer describes its source
// vertices (channel map: bit 0 position, bit 1 normal, bit 5 tangent; the
// stride of those floats), the destination buffer and the bones per vertex;
// the device keeps the source data and the bone palette and skins into the
// destination.
class GPUSkinningInfo {
public:
    virtual ~GPUSkinningInfo() = default;

    virtual int GetVertexCount() const = 0;
    virtual uint32_t GetChannelMap() const = 0;
    virtual int GetStride() const = 0;
    virtual VBO* GetDestVBO() const = 0;
    virtual int GetBonesPerVertex() const = 0;
    virtual void SetVertexCount(int count) = 0;
    virtual void SetChannelMap(uint32_t map) = 0;
    virtual void SetStride(int stride) = 0;
    virtual void SetDestVBO(VBO* vbo) = 0;
    virtual void SetBonesPerVertex(int bones) = 0;

    // Keeps the device's copy of the source vertices and bone weights
    // current (rewritten when new, grown or forced).
    virtual void UpdateSourceData(const void* vertices, const BoneInfluence4* bones, bool force) = 0;
    virtual void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) = 0;
    // Queues the job; with flush every queued job runs.
    virtual void SkinMesh(bool flush) = 0;
};
