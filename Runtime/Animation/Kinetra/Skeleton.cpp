#include "Runtime/Animation/Kinetra/Skeleton.h"

#include <algorithm>

namespace kinetra {

Skeleton* CreateSkeleton(uint32_t count, uint32_t axesCount, memory::Allocator& allocator) {
    Skeleton* skeleton = Construct<Skeleton>(allocator, 8);
    if (!skeleton) return nullptr;
    ResizeArray(allocator, skeleton->m_NodeCount, skeleton->m_Node, count, 4);
    ResizeArray(allocator, skeleton->m_IDCount, skeleton->m_ID, count, 4);
    ResizeArray(allocator, skeleton->m_AxesCount, skeleton->m_AxesArray, axesCount, 16);
    return skeleton;
}

void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator) {
    if (!skeleton) return;
    memory::FreeBlock(allocator, skeleton->m_Node.Get());
    memory::FreeBlock(allocator, skeleton->m_ID.Get());
    memory::FreeBlock(allocator, skeleton->m_AxesArray.Get());
    allocator.Deallocate(skeleton);
}

SkeletonPose* CreateSkeletonPose(uint32_t count, memory::Allocator& allocator) {
    SkeletonPose* pose = Construct<SkeletonPose>(allocator, 8);
    if (pose) ResizeArray(allocator, pose->m_Count, pose->m_X, count, 16);
    return pose;
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator) {
    return CreateSkeletonPose(skeleton.m_NodeCount, allocator);
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator) {
    if (!pose) return;
    memory::FreeBlock(allocator, pose->m_X.Get());
    allocator.Deallocate(pose);
}

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination) {
    const uint32_t count = std::min(source.m_Count, destination.m_Count);
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (uint32_t i = 0; i < count; ++i) to[i] = from[i];
}

void SkeletonPoseCopyIndexed(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index) {
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (uint32_t k = 0; k < count; ++k) to[index[k]] = from[k];
}

int32_t SkeletonFindNodeIndex(const Skeleton& skeleton, uint32_t id) {
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; i < skeleton.m_IDCount; ++i)
        if (ids[i] == id) return int32_t(i);
    return -1;
}

void SkeletonBuildIndexArray(int32_t* output, const Skeleton& source, const Skeleton& target) {
    const uint32_t* ids = source.m_ID.Get();
    for (uint32_t i = 0; i < source.m_IDCount; ++i) output[i] = SkeletonFindNodeIndex(target, ids[i]);
}

void SkeletonBuildReverseIndexArray(int32_t* output, const int32_t* index, const Skeleton& source,
                                    const Skeleton& target) {
    for (uint32_t i = 0; i < target.m_NodeCount; ++i) output[i] = -1;
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
        if (index[i] != -1) output[index[i]] = int32_t(i);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global) {
    const uint32_t count = skeleton.m_NodeCount;
    if (count == 0) return;
    const Node* nodes = skeleton.m_Node.Get();
    const xform* l = local.m_X.Get();
    xform* g = global.m_X.Get();
    g[0] = l[0];
    for (uint32_t i = 1; i < count; ++i) {
        const int32_t parent = nodes[i].m_ParentId;
        g[i] = parent >= 0 ? XformMul(g[parent], l[i]) : l[i];
    }
}

void SkeletonPoseComputeLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local) {
    const Node* nodes = skeleton.m_Node.Get();
    const xform* g = global.m_X.Get();
    xform* l = local.m_X.Get();
    // Children first so that the pair may be one record.
    for (uint32_t i = skeleton.m_NodeCount; i-- > 0;) {
        const int32_t parent = nodes[i].m_ParentId;
        l[i] = parent >= 0 ? XformInvMul(g[parent], g[i]) : g[i];
    }
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop) {
    const int32_t parent = GetParent(skeleton, node);
    xform* g = global.m_X.Get();
    const xform* l = local.m_X.Get();
    if (parent < 0) {
        g[node] = l[node];
        return;
    }
    if (node != stop) SkeletonPoseComputeGlobalChain(skeleton, local, global, parent, stop);
    g[node] = XformMul(g[parent], l[node]);
}

void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local,
                                            SkeletonPose& global, int32_t node, int32_t stop) {
    const int32_t parent = GetParent(skeleton, node);
    xform* g = global.m_X.Get();
    const xform* l = local.m_X.Get();
    if (parent < 0) {
        g[node].q = l[node].q;
        return;
    }
    if (node != stop) SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, parent, stop);
    g[node].q = QuaternionNormalize(QuaternionMultiply(g[parent].q, l[node].q));
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stop) {
    const xform* g = global.m_X.Get();
    xform* l = local.m_X.Get();
    for (;;) {
        const int32_t parent = GetParent(skeleton, node);
        if (parent < 0) {
            l[node] = g[node];
            return;
        }
        l[node] = XformInvMul(g[parent], g[node]);
        if (node == stop) return;
        node = parent;
    }
}

void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global,
                                           SkeletonPose& local, int32_t node, int32_t stop) {
    const xform* g = global.m_X.Get();
    xform* l = local.m_X.Get();
    for (;;) {
        const int32_t parent = GetParent(skeleton, node);
        if (parent < 0) {
            l[node].q = g[node].q;
            return;
        }
        l[node].q = QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(g[parent].q), g[node].q));
        if (node == stop) return;
        node = parent;
    }
}

}  // namespace kinetra
