#pragma once
#include <cstdint>

struct BlendShapeData;
class VBO;
class GPUSkinningInfo;

// One deformation of a skinned mesh's vertices: blend shapes mixed by their
// weights, then skinning with up to four bone matrices a vertex. Filled by
// the skinned mesh renderer (cleared first) and run by the graphics device
// (GfxDevice::SkinMesh) as a job; the device sets the destination and its
// buffer.
//
// Vertices: position (3 floats) at offset 0, the normal (3 floats) at the
// normal offset, the tangent (4 floats, w the handedness) at the tangent
// offset. Influences by bones per vertex: 1, one int bone index; 2, two float
// weights then two int indices; 4, four weights then four indices (the
// mesh's BoneInfluence).
struct SkinJob {
    int bonesPerVertex = 0;  // 1, 2 or 4
    const void* influences = nullptr;
    int boneCount = 0;  // 0: no skinning
    const void* source = nullptr;
    void* destination = nullptr;
    int sourceStride = 0;
    int destinationStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* paletteStorage = nullptr;  // owns the bone matrices and the weights
    float* boneMatrices = nullptr;   // boneCount column-major 4x4 matrices
    float* blendShapeWeights = nullptr;
    int blendShapeWeightCount = 0;  // 0: no blend shapes
    const BlendShapeData* blendShapeData = nullptr;
    VBO* destinationVBO = nullptr;  // set by the device
    bool useGPU = false;            // skinned by the device's skinning object
    GPUSkinningInfo* gpuSkinning = nullptr;
};

// One 64-byte aligned block under the skinning label: boneCount matrices,
// then blendShapeWeightCount floats, pointed at by boneMatrices and
// blendShapeWeights. Nothing is allocated when both counts are 0.
void AllocateSkinPalette(SkinJob& job);
void FreeSkinPalette(SkinJob& job);

// Blend shapes, then skinning, into the destination; without either, a copy.
void DeformVerticesOnCPU(const SkinJob& job);
// The job-scheduler form of DeformVerticesOnCPU (user data: the job).
void* DeformVerticesJob(void* job);

// The source vertices with every weighted blend shape applied, written to
// output in the source's stride.
void ApplyBlendShapeWeights(const SkinJob& job, void* output);
// Adds one frame's deltas times weight (clamped to 1; nothing at or below
// 0.0001).
void ApplyBlendShapeFrame(int frame, const BlendShapeData& data, const SkinJob& job, void* output, float weight);

// Skins source into destination with the job's strides and offsets. Without
// normals tangents are left untouched.
void SkinVerticesPortable(const SkinJob& job);
// The vectorised loops for the packed skin layouts (12, 24 or 40 bytes:
// position, normal, tangent). False, and nothing done, for tangents without
// normals or another layout.
bool SkinVerticesVectorized(const SkinJob& job);
