#pragma once
#include <cstdint>

// CPU skinning with one, two or four bones per vertex. Bone matrices are
// column-major 4x4 (16 floats each). A vertex's matrix is the sum of
// weight * bone[index] over its influences, weights used as given; the
// position transforms as a point, normal and tangent xyz as directions, the
// tangent's w is copied.

struct BoneInfluence1 {
    uint32_t boneIndex;
};

struct BoneInfluence2 {
    float weight[2];
    int32_t boneIndex[2];
};

struct BoneInfluence4 {
    float weight[4];
    int32_t boneIndex[4];
};

// Input and output vertices share one tightly packed layout: position (12
// bytes), position and normal (24), or position, normal and tangent (40).
// influences points at an array of the BoneInfluence type of the bone count.
using SkinningLoop = void (*)(const float* boneMatrices, const void* inBegin, const void* inEnd,
                              const void* influences, void* out);

// The loop for 1, 2 or 4 bones per vertex; null for tangents without normals
// (there is no such loop) or another bone count.
SkinningLoop GetSkinningLoop(int bonesPerVertex, bool normals, bool tangents);

// Skins with the matching loop; false when there is none and the caller has
// to skin another way.
bool SkinVertices(const float* boneMatrices, int bonesPerVertex, bool normals, bool tangents, const void* inBegin,
                  const void* inEnd, const void* influences, void* out);
