#pragma once
#include <cstdint>

class VBO;

// One CPU skinning job, filled by the skinned-mesh renderer and run by the
// graphics device (GfxDevice::SkinMesh) on the job scheduler. The device sets
// the output address and the destination buffer.
struct SkinMeshInfo {
    int bonesPerVertex = 0;             // 1, 2 or 4
    const void* influences = nullptr;   // per-vertex influences of that bone count
    int boneCount = 0;                  // 0: no skinning
    const void* inVertices = nullptr;
    void* outVertices = nullptr;
    int inStride = 0;
    int outStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* allocatedBuffer = nullptr;    // the temporary block the record owns (palette), or null
    const float* cachedPose = nullptr;  // boneCount column-major 4x4 matrices
    VBO* destVBO = nullptr;
};

// Frees the record's temporary block, allocated under the skinning label
// (null record or block allowed).
void ReleaseSkinMeshInfo(SkinMeshInfo* info);

// Skins the record's vertices into its output address; without bones it
// copies them.
void DeformSkinnedMesh(SkinMeshInfo& info);
// The job-scheduler form of DeformSkinnedMesh (user data: the record).
void* DeformSkinnedMeshJob(void* info);
