#include "Runtime/Animation/KinetraAnimation.h"

#include <string>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"

using namespace kinetra;

namespace {

inline void SkinMatrix(const xform& x, Matrix4x4f& out) {
    const float4 q = QuaternionNormalize(x.q);
    out.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
}

const AvatarConstant* AvatarConstantOf(const Animator& animator) {
    const Avatar* avatar = animator.GetAvatar();
    return avatar ? avatar->GetAvatarConstant() : nullptr;
}

}  // namespace

void SkinMatricesFromPose(const SkeletonPose& pose, const uint16_t* boneIndices, int count, Matrix4x4f* output) {
    const xform* x = pose.m_X.Get();
    for (int i = 0; i < count; ++i) SkinMatrix(x[boneIndices[i]], output[i]);
}

void* CalculateSkinMatricesJob(void* data) {
    SkinMatrixJob& job = *static_cast<SkinMatrixJob*>(data);
    if (job.boneCount <= 0 || !job.pose) return nullptr;
    Matrix4x4f* output = reinterpret_cast<Matrix4x4f*>(job.output);
    SkinMatricesFromPose(*static_cast<const SkeletonPose*>(job.pose), job.skeletonIndices, job.boneCount, output);
    for (int i = 0; i < job.boneCount; ++i) {
        Matrix4x4f posed;
        MultiplyMatrices4x4(job.rootMatrix, output[i], posed);
        if (job.bindPoses) MultiplyMatrices4x4(posed, job.bindPoses[i], output[i]);
        else output[i] = posed;
    }
    return nullptr;
}

const SkeletonPose* KinetraAnimation::GetGlobalSpaceSkeletonPose(Animator& animator) {
    return animator.GetSkeletonPoseOutput();
}

bool KinetraAnimation::CalculateSkinMatrices(Animator& animator, const uint16_t* boneIndices, int count,
                                             Matrix4x4f* output) {
    if (count <= 0) return true;
    if (const SkeletonPose* pose = animator.GetSkeletonPoseOutput()) {
        SkinMatricesFromPose(*pose, boneIndices, count, output);
        return true;
    }
    const AvatarConstant* constant = AvatarConstantOf(animator);
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    const SkeletonPose* defaults = constant ? constant->m_DefaultPose.Get() : nullptr;
    Orvan::GameObject* gameObject = animator.GetGameObjectPtr();
    if (!skeleton || !defaults || skeleton->m_NodeCount == 0 || !gameObject) return false;
    // The default pose, placed where the Animator is.
    memory::ChainedAllocator temporary(uint64_t(skeleton->m_NodeCount) * sizeof(xform) + 256);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, temporary);
    if (!pose) return false;
    SkeletonPoseCopy(*defaults, *pose);
    const Transform& transform = gameObject->GetTransform();
    const Vector3f p = transform.GetPosition();
    const Quaternionf q = transform.GetRotation();
    const Vector3f s = transform.GetLossyScale();
    xform& root = pose->m_X.Get()[0];
    root.t = {p.x, p.y, p.z, 0};
    root.q = {q.x, q.y, q.z, q.w};
    root.s = {s.x, s.y, s.z, 1};
    SkeletonPoseComputeGlobal(*skeleton, *pose, *pose);
    for (int i = 0; i < count; ++i)
        if (boneIndices[i] >= pose->m_Count) return false;
    SkinMatricesFromPose(*pose, boneIndices, count, output);
    return true;
}

IAnimation::SkinMatricesTask KinetraAnimation::GetCalculateSkinMatricesTask() { return &CalculateSkinMatricesJob; }

bool KinetraAnimation::PathHashesToIndices(Animator& animator, const uint32_t* boneHashes, int count,
                                           uint16_t* indices) {
    if (animator.m_HasTransformHierarchy) return false;
    const AvatarConstant* constant = AvatarConstantOf(animator);
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (!skeleton) return false;
    for (int i = 0; i < count; ++i) {
        const int32_t node = SkeletonFindNodeIndex(*skeleton, boneHashes[i]);
        indices[i] = uint16_t(node);
        if (node >= 0) continue;
        const Avatar* avatar = animator.GetAvatar();
        const std::string message = std::string("The input bones do not match the skeleton of the Avatar(") +
                                    (avatar ? avatar->GetName() : "") +
                                    ").\nPlease check if the Avatar is generated in optimized mode, or if the Avatar "
                                    "is valid for the attached SkinnedMeshRenderer.";
        LogMessage(message.c_str(), 0, ORVAN_LOG_HERE, kLogError, avatar ? avatar->GetInstanceID() : 0, 0);
        return false;
    }
    return true;
}

namespace {
KinetraAnimation* s_KinetraAnimation = nullptr;
}

namespace {

Object* FindAnimator(Orvan::GameObject& gameObject) {
    for (Transform* t = gameObject.QueryTransform(); t; t = t->GetParent()) {
        Orvan::GameObject* owner = t->GetGameObjectPtr();
        if (Animator* animator = owner ? owner->QueryComponent<Animator>() : nullptr) return animator;
    }
    return nullptr;
}

// Skinned meshes reach the installed IAnimation through their hooks.
void InstallSkinnedMeshHooks(bool install) {
    SkinnedMeshHooks hooks = GetSkinnedMeshHooks();
    if (install) {
        hooks.findAnimator = &FindAnimator;
        hooks.pathHashesToIndices = [](Object& animator, const uint32_t* hashes, int count, uint16_t* indices) {
            return GetIAnimation().PathHashesToIndices(static_cast<Animator&>(animator), hashes, count, indices);
        };
        hooks.calculateSkinMatrices = [](Object& animator, const uint16_t* indices, int count, Matrix4x4f* out) {
            return GetIAnimation().CalculateSkinMatrices(static_cast<Animator&>(animator), indices, count, out);
        };
        hooks.getGlobalSpaceSkeletonPose = [](Object& animator) -> const void* {
            return GetIAnimation().GetGlobalSpaceSkeletonPose(static_cast<Animator&>(animator));
        };
        hooks.skinMatricesTask = &CalculateSkinMatricesJob;
    } else {
        hooks.findAnimator = nullptr;
        hooks.pathHashesToIndices = nullptr;
        hooks.calculateSkinMatrices = nullptr;
        hooks.getGlobalSpaceSkeletonPose = nullptr;
        hooks.skinMatricesTask = nullptr;
    }
    SetSkinnedMeshHooks(hooks);
}

}  // namespace

void CreateKinetraAnimation() {
    if (!s_KinetraAnimation) s_KinetraAnimation = new KinetraAnimation();
    SetIAnimation(s_KinetraAnimation);
    InstallSkinnedMeshHooks(true);
}

void DestroyKinetraAnimation() {
    InstallSkinnedMeshHooks(false);
    if (&GetIAnimation() == s_KinetraAnimation) SetIAnimation(nullptr);
    delete s_KinetraAnimation;
    s_KinetraAnimation = nullptr;
}
