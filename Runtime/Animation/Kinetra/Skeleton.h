#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/Xform.h"

// Skeletons (node parents, IDs and joint axes) and their poses, one xform
// per node, local to the parent or global to the skeleton's root. Node 0 is
// the root and every parent precedes its children.
namespace kinetra {

struct Node {
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;
    static const char* GetTypeString() { return "Node"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

struct Limit {
    float4 m_Min;
    float4 m_Max;
    static const char* GetTypeString() { return "Limit"; }
    static constexpr size_t kMinSerializedByteSize = 32;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

// The muscle frame of one joint: pre and post rotations, axis signs,
// limits in radians, bone length and parameterisation (0 independent axes,
// 1 swing then twist, 2 twist then swing, 3 Euler angles).
struct Axes {
    float4 m_PreQ{0, 0, 0, 1};
    float4 m_PostQ{0, 0, 0, 1};
    float4 m_Sgn{1, 1, 1, 1};
    Limit m_Limit;
    float m_Length = 0;
    uint32_t m_Type = 0;
    static const char* GetTypeString() { return "Axes"; }
    static constexpr size_t kMinSerializedByteSize = 88;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

struct Skeleton {
    uint32_t m_NodeCount = 0;
    OffsetPtr<Node> m_Node;
    uint32_t m_IDCount = 0;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;
    static const char* GetTypeString() { return "Skeleton"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_NodeCount, m_Node, "m_Node");
        TransferArray(transfer, m_IDCount, m_ID, "m_ID");
        TransferArray(transfer, m_AxesCount, m_AxesArray, "m_AxesArray");
    }
};

struct SkeletonPose {
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;
    static const char* GetTypeString() { return "SkeletonPose"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_Count, m_X, "m_X");
    }
};

// A skeleton of count nodes with parents, IDs and no axes (all -1 parents
// and axes until the caller fills them), or null.
Skeleton* CreateSkeleton(uint32_t count, uint32_t axesCount, memory::Allocator& allocator);
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
SkeletonPose* CreateSkeletonPose(uint32_t count, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
void SkeletonPoseCopyIndexed(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index);

int32_t SkeletonFindNodeIndex(const Skeleton& skeleton, uint32_t id);
void SkeletonBuildIndexArray(int32_t* output, const Skeleton& source, const Skeleton& target);
void SkeletonBuildReverseIndexArray(int32_t* output, const int32_t* index, const Skeleton& source,
                                    const Skeleton& target);

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
void SkeletonPoseComputeLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local);
// The branch from node up to the stop node (the stop node's parent taken as
// already valid); a root on the way ends the branch.
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop);
void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local,
                                            SkeletonPose& global, int32_t node, int32_t stop);
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stop);
void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global,
                                           SkeletonPose& local, int32_t node, int32_t stop);

inline const Axes* GetNodeAxes(const Skeleton& skeleton, int32_t node) {
    const int32_t axes = skeleton.m_Node.Get()[node].m_AxesId;
    return axes >= 0 && uint32_t(axes) < skeleton.m_AxesCount ? skeleton.m_AxesArray.Get() + axes : nullptr;
}
inline int32_t GetParent(const Skeleton& skeleton, int32_t node) { return skeleton.m_Node.Get()[node].m_ParentId; }

}  // namespace kinetra
