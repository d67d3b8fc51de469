#include "Runtime/Graphics/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxJobScheduler.h"
#include "Runtime/Graphics/AnimationBinding.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"

namespace {

constexpr float kBlendShapeEpsilon = 0.0001f;
constexpr uint32_t kSkinStreamChannels = kVertexPositionBit | kVertexNormalBit | kVertexTangentBit;

SkinnedMeshHooks s_Hooks;

// Visible, active and enabled skinned renderers, oldest first.
List<SkinnedMeshRenderer>& VisibleSkinnedRendererList() {
    static List<SkinnedMeshRenderer> list;
    return list;
}

template <void (SkinnedMeshRenderer::*Method)()>
void Forward(Object* receiver, int, MessageData&) {
    if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(receiver)) (renderer->*Method)();
}

bool GPUSkinningEnabled() { return s_Hooks.gpuSkinningEnabled && s_Hooks.gpuSkinningEnabled(); }
bool IsPlaying() { return !s_Hooks.isPlaying || s_Hooks.isPlaying(); }

// Stack storage for small matrix arrays, temporary memory for larger ones.
class TempMatrices {
public:
    explicit TempMatrices(int count) {
        const size_t n = size_t(std::max(count, 0));
        if (n * sizeof(Matrix4x4f) + 16 <= 2000) {
            m_Data = m_Local;
        } else {
            m_Data = static_cast<Matrix4x4f*>(
                MallocWithLabel(n * sizeof(Matrix4x4f), 16, kMemTempAlloc, 0, __FILE__, __LINE__));
            m_Owned = true;
        }
    }
    ~TempMatrices() {
        if (m_Owned) FreeWithLabel(m_Data, kMemTempAlloc);
    }
    TempMatrices(const TempMatrices&) = delete;
    TempMatrices& operator=(const TempMatrices&) = delete;
    Matrix4x4f* Get() { return m_Data; }

private:
    Matrix4x4f m_Local[31];
    Matrix4x4f* m_Data = nullptr;
    bool m_Owned = false;
};

// The transform type of a full matrix: 0 with unit axes; 1 with a uniform
// scale (returned); else 2.
int MatrixTransformType(const Matrix4x4f& m, float& scale) {
    const float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    scale = 1.f;
    bool unit = true;
    for (float l : lengths) unit = unit && std::fabs(l - 1.f) <= 1e-5f;
    if (unit) return 0;
    const float smallest = std::min({lengths[0], lengths[1], lengths[2]});
    const float largest = std::max({lengths[0], lengths[1], lengths[2]});
    if (smallest != 0.f && largest / smallest < 1.f + 1e-5f) {
        scale = smallest;
        return 1;
    }
    return 2;
}

// The device's skinning jobs on the engine's scheduler; inline while there
// is none, and for groups too small to be worth waking a worker for.
class EngineSkinningScheduler final : public GfxJobScheduler {
public:
    static constexpr int kInlineGroup = 1 << 20;
    static constexpr int kMinWorkerGroup = 4;
    int BeginGroup(int jobCount) override {
        JobScheduler* scheduler = GetJobScheduler();
        return scheduler && jobCount >= kMinWorkerGroup ? scheduler->BeginGroup(jobCount) : kInlineGroup;
    }
    void SubmitJob(int group, GfxJobFunction function, void* userData) override {
        JobScheduler* scheduler = GetJobScheduler();
        if (group == kInlineGroup || !scheduler || !scheduler->SubmitJob(group, function, userData, nullptr))
            function(userData);
    }
    void WaitForGroup(int group) override {
        if (group == kInlineGroup) return;
        if (JobScheduler* scheduler = GetJobScheduler()) scheduler->WaitForGroup(group);
    }
};

EngineSkinningScheduler s_SkinningScheduler;

}  // namespace

void SetSkinnedMeshHooks(const SkinnedMeshHooks& hooks) { s_Hooks = hooks; }
const SkinnedMeshHooks& GetSkinnedMeshHooks() { return s_Hooks; }

void InstallSkinningJobScheduler() { SetGfxJobScheduler(&s_SkinningScheduler); }
void UninstallSkinningJobScheduler() { SetGfxJobScheduler(nullptr); }

// --- Construction and fields

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_Bones(label), m_BlendShapeWeights(label) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    DropAnimatorBinding();
    if (m_GPUSkinning && IsGfxDevicePresent()) GetGfxDevice().DeleteGPUSkinningInfo(m_GPUSkinning);
    m_GPUSkinning = nullptr;
    DeleteVBO();
    m_MeshNode.RemoveFromList();
    m_VisibleNode.RemoveFromList();
}

ORVAN_DEFINE_OBJECT_PRODUCE(SkinnedMeshRenderer)

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", kMetaFlagPlainField);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kMetaFlagPlainField);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kMetaFlagInternal);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kMetaFlagInternal);
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(SkinnedMeshRenderer)

void SkinnedMeshRenderer::Reset() {
    Renderer::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f));
}

Mesh* SkinnedMeshRenderer::GetMesh() const { return m_Mesh.Get(); }

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh) {
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::UpdateCachedMesh() {
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh) {
        m_MeshChanged = true;
        m_CachedMesh = mesh;
        MarkSceneNodeDirty();
        m_TransformDirty = true;
        m_MeshNode.RemoveFromList();
        if (mesh) mesh->GetMessageUsers().PushBack(m_MeshNode);
    }
    m_ChannelCount = mesh ? int(mesh->GetBlendShapeData().channels.size()) : 0;
    DropAnimatorBinding();
}

void SkinnedMeshRenderer::OnMeshDeleted() {
    m_CachedMesh = nullptr;
    m_ChannelCount = 0;
    m_MeshNode.RemoveFromList();
}

Transform* SkinnedMeshRenderer::GetRootTransform() const {
    if (Transform* root = m_RootBone.Get()) return root;
    return GetRenderingTransform();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const {
    int bones = m_Quality;
    if (bones == 0) bones = s_Hooks.qualityBlendWeights ? s_Hooks.qualityBlendWeights() : 4;
    return bones == 1 || bones == 2 ? bones : 4;
}

// --- Blend shapes

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const {
    const size_t count = std::min<size_t>(size_t(m_ChannelCount), m_BlendShapeWeights.size());
    return index < count ? m_BlendShapeWeights[index] : 0.f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float weight) {
    if (index >= uint32_t(m_ChannelCount)) {
        ErrorString(Format("Array index (%d) is out of bounds (size=%d)", int(index), int(m_BlendShapeWeights.size()))
                        .c_str());
        return;
    }
    if (m_BlendShapeWeights.size() < size_t(m_ChannelCount)) m_BlendShapeWeights.Resize(size_t(m_ChannelCount));
    m_BlendShapeWeights[index] = weight;
}

// --- Lifecycle and visibility

void SkinnedMeshRenderer::OnAfterLoad(int mode) {
    if (!m_GPUSkinning && IsGfxDevicePresent()) m_GPUSkinning = GetGfxDevice().CreateGPUSkinningInfo();
    Renderer::OnAfterLoad(mode);
    UpdateCachedMesh();
    UpdateSkinListMembership();
    m_TransformDirty = true;
    m_BlendShapeWeights.Resize(size_t(m_ChannelCount));
}

void SkinnedMeshRenderer::Deactivate(int kind) {
    Renderer::Deactivate(kind);
    m_VisibleNode.RemoveFromList();
    DropAnimatorBinding();
}

void SkinnedMeshRenderer::HandleBecameVisible() {
    m_Visible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.Get()) m_TransformDirty = true;
    UpdateSkinListMembership();
    m_SkinOnDraw = true;
}

void SkinnedMeshRenderer::HandleBecameInvisible() {
    m_Visible = false;
    UpdateSkinListMembership();
}

void SkinnedMeshRenderer::UpdateSkinListMembership() {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const bool belongs = m_Visible && m_Enabled && gameObject && gameObject->IsActive();
    if (belongs == m_VisibleNode.IsInList()) return;
    if (belongs)
        VisibleSkinnedRendererList().PushBack(m_VisibleNode);
    else
        m_VisibleNode.RemoveFromList();
}

void SkinnedMeshRenderer::UpdateRenderer() {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (m_Enabled && gameObject && gameObject->IsActive() && (m_UpdateWhenOffscreen || m_RootBone.Get())) {
        SetInRendererList(true);
        m_TransformDirty = true;
    }
    UpdateSkinListMembership();
    Renderer::UpdateRenderer();
}

int SkinnedMeshRenderer::GetVisibleRendererCount() { return VisibleSkinnedRendererList().Count(); }

// --- The animator binding

void SkinnedMeshRenderer::OnAnimatorEvent(void* userData, Object*, int eventKind) {
    // 3: the animator released its evaluated data; bound again on next use.
    // 2: it is about to be deleted.
    if (eventKind == 3 || eventKind == 2) static_cast<SkinnedMeshRenderer*>(userData)->DropAnimatorBinding();
}

void SkinnedMeshRenderer::DropAnimatorBinding() {
    if (m_Animator) Object::RemoveEventCallback(m_Animator, &OnAnimatorEvent, this);
    m_SkeletonIndices.Clear();
    m_Animator = nullptr;
}

bool SkinnedMeshRenderer::BindToAnimator() {
    DropAnimatorBinding();
    Mesh* mesh = m_CachedMesh;
    if (!mesh) return false;
    const auto& hashes = mesh->GetBoneNameHashes();
    if (hashes.size() != mesh->GetBindPose().size()) {
        ErrorStringObject("Bones do not match bindpose.", mesh->GetInstanceID());
        return false;
    }
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !s_Hooks.findAnimator || !s_Hooks.pathHashesToIndices) return false;
    Object* animator = s_Hooks.findAnimator(*gameObject);
    if (!animator) return false;
    m_SkeletonIndices.Resize(hashes.size());
    if (!s_Hooks.pathHashesToIndices(*animator, hashes.data(), int(hashes.size()), m_SkeletonIndices.data())) {
        m_SkeletonIndices.Clear();
        return false;
    }
    m_Animator = animator;
    Object::AddEventCallback(animator, &OnAnimatorEvent, this);
    return true;
}

// --- Matrices and bounds

bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, int count) {
    Mesh* mesh = m_CachedMesh;
    if (m_Bones.empty() && mesh && !mesh->GetBindPose().empty()) {
        if (m_SkeletonIndices.empty() || !m_Animator) BindToAnimator();
        if (m_SkeletonIndices.empty() || !m_Animator || !s_Hooks.calculateSkinMatrices) return false;
        return s_Hooks.calculateSkinMatrices(*m_Animator, m_SkeletonIndices.data(), count, out);
    }
    if (count <= 0 || m_Bones.size() < size_t(count)) return false;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (Transform* bone = m_Bones[size_t(i)].Get()) {
            bone->GetLocalToWorldMatrix(out[i]);
            any = true;
        } else {
            out[i].SetIdentity();
        }
    }
    return any;
}

bool SkinnedMeshRenderer::ComputeSkinMatrices(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int count) {
    if (!GetBoneWorldMatrices(out, count)) return false;
    const auto& bindPoses = m_CachedMesh ? m_CachedMesh->GetBindPose() : Mesh::MeshArray<Matrix4x4f>();
    for (int i = 0; i < count; ++i) {
        out[i] = rootMatrix * out[i];
        if (size_t(i) < bindPoses.size()) out[i] = out[i] * bindPoses[size_t(i)];
    }
    return true;
}

bool SkinnedMeshRenderer::UnionBoneBounds(const Matrix4x4f* matrices, int count, MinMaxBounds& out) {
    Mesh* mesh = m_CachedMesh;
    if (!mesh || mesh->GetMaxBoneIndex() >= count || mesh->GetMinBoneIndex() < 0) return false;
    const DynamicArray<BoundsMinMax>& boxes = mesh->GetBoneBounds();
    if (boxes.size() < size_t(count)) return false;
    MinMaxBounds result;
    for (int i = 0; i < count; ++i) {
        const BoundsMinMax& box = boxes[size_t(i)];
        if (box.IsEmpty()) continue;
        AABB moved;
        TransformAABB(box.ToAABB(), matrices[i], moved);
        result.Encapsulate(moved.center - moved.extent);
        result.Encapsulate(moved.center + moved.extent);
    }
    // No bone moving a vertex leaves nothing to bound.
    if (result.IsEmpty()) return false;
    out = result;
    return true;
}

bool SkinnedMeshRenderer::CalculateRootSpaceBoneBounds(MinMaxBounds& out) {
    Mesh* mesh = m_CachedMesh;
    Transform* root = GetRootTransform();
    if (!mesh || !root) return false;
    const int count = int(mesh->GetBindPose().size());
    if (count == 0) return false;
    TempMatrices matrices(count);
    if (!GetBoneWorldMatrices(matrices.Get(), count)) return false;
    const Matrix4x4f worldToRoot = root->GetWorldToLocalMatrix();
    for (int i = 0; i < count; ++i) matrices.Get()[i] = worldToRoot * matrices.Get()[i];
    return UnionBoneBounds(matrices.Get(), count, out);
}

void SkinnedMeshRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    Transform* root = GetRootTransform();
    Vector3f position(0.f, 0.f, 0.f);
    Quaternionf rotation(0.f, 0.f, 0.f, 1.f);
    int type = root ? int(root->GetPositionRotationAndType(position, rotation)) : 0;
    Matrix4x4f localToWorld;
    if (root)
        root->GetLocalToWorldMatrix(localToWorld);
    else
        localToWorld.SetIdentity();

    Mesh* mesh = m_CachedMesh;
    const bool boneSkinned = !mesh || !mesh->GetSkin().empty();
    int usedType = type;
    if (boneSkinned || type == 0) {
        info.worldMatrix.SetTR(position, rotation);
        info.transformType = type & MirroredScale;
        info.invScale = 1.f;
    } else {
        info.worldMatrix = localToWorld;
        float scale = 1.f;
        usedType = MatrixTransformType(localToWorld, scale);
        info.transformType = usedType;
        info.invScale = 1.f / scale;
    }
    if (GetBonesPerVertex() != 1) info.transformType |= NonUniformScale;

    if (m_UpdateWhenOffscreen && boneSkinned && mesh) {
        const int count = int(mesh->GetBindPose().size());
        TempMatrices matrices(count);
        MinMaxBounds box;
        if (count > 0 && GetBoneWorldMatrices(matrices.Get(), count) && UnionBoneBounds(matrices.Get(), count, box)) {
            info.worldAABB = box.ToAABB();
            InverseTransformAABBByRotationTranslation(info.worldAABB, position, rotation, info.localAABB);
            return;
        }
    }
    if (m_DirtyAABB) {
        MinMaxBounds box;
        if (!boneSkinned && mesh) {
            m_AABB = mesh->GetBounds();
            m_DirtyAABB = false;
        } else if (CalculateRootSpaceBoneBounds(box)) {
            m_AABB = box.ToAABB();
            m_DirtyAABB = false;
        } else {
            m_AABB = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f));
        }
    }
    if (usedType != 0) {
        TransformAABB(m_AABB, localToWorld, info.worldAABB);
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(position, rotation);
        TransformAABB(m_AABB, inverseTR * localToWorld, info.localAABB);
    } else {
        info.localAABB = m_AABB;
        TransformAABBByRotationTranslation(m_AABB, position, rotation, info.worldAABB);
    }
}

// --- Skinning

void SkinnedMeshRenderer::DeleteVBO() {
    if (m_VBO && IsGfxDevicePresent()) GetGfxDevice().DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

bool SkinnedMeshRenderer::PrepareVertexBuffer(bool hasBones, bool doBlend, bool useGPU) {
    if (!hasBones && !doBlend) return false;
    if (!IsGfxDevicePresent()) return false;
    GfxDevice& device = GetGfxDevice();
    bool created = false;
    auto create = [&](bool forGPU) {
        m_VBO = device.CreateVBO();
        if (!m_VBO) return;
        if (!forGPU) {
            m_VBO->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
            m_VBO->SetIndicesDynamic(false);
        }
        m_VBOForGPU = forGPU;
        created = true;
    };
    if (doBlend) {
        // Blending always skins on the CPU.
        if (m_VBO && m_VBOForGPU) {
            DeleteVBO();
            if (m_GPUSkinning) m_GPUSkinning->SetDestVBO(nullptr);
        }
        if (!m_VBO) create(false);
    } else {
        if (m_VBO && m_VBOForGPU != useGPU) {
            DeleteVBO();
            if (m_GPUSkinning) m_GPUSkinning->SetDestVBO(nullptr);
        }
        if (!m_VBO) create(useGPU);
    }
    if (!m_VBO) return false;
    const bool lost = !useGPU && m_VBO->IsVertexBufferLost();
    if (created || m_MeshChanged || lost) {
        if (!m_CachedMesh->CopyToVBO(*m_VBO, m_ChannelMask)) return false;
        if (!useGPU) m_MeshChanged = false;
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinJob(uint32_t channelMask, int flags, SkinJob& job, SkinMatrixJob* matrixJob) {
    m_SkinOnDraw = false;
    Mesh* mesh = m_CachedMesh;
    if (!mesh || mesh->GetSubMeshCount() == 0) return false;

    const int boneCount = int(mesh->GetBindPose().size());
    const size_t weightCount = std::min<size_t>(size_t(m_ChannelCount), m_BlendShapeWeights.size());
    int activeCount = 0;
    for (size_t i = 0; i < weightCount; ++i)
        if (m_BlendShapeWeights[i] > kBlendShapeEpsilon) activeCount = int(i) + 1;

    // Indices outside [0, bones) would read past the matrices.
    if (boneCount >= 1 && !mesh->GetSkin().empty() &&
        (mesh->GetMaxBoneIndex() >= boneCount || mesh->GetMinBoneIndex() < 0)) {
        ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
        return false;
    }
    const bool hasBones = boneCount >= 1 && !mesh->GetSkin().empty();
    const bool doBlend = hasBones ? activeCount > 0 : m_ChannelCount != 0;
    const bool useGPU = !m_Cloth && m_GPUSkinning && GPUSkinningEnabled() && (flags & kAllowGPUSkinning) && hasBones &&
                        !doBlend;

    m_ChannelMask = channelMask | mesh->GetAvailableChannels();
    if (!PrepareVertexBuffer(hasBones, doBlend, useGPU)) return false;
    m_ChannelMask = mesh->GetAvailableChannels();

    job = SkinJob();
    job.boneCount = hasBones ? boneCount : 0;
    job.blendShapeWeightCount = doBlend ? activeCount : 0;
    job.vertexCount = int(mesh->GetVertexCount());
    job.useGPU = useGPU;
    AllocateSkinPalette(job);

    if (hasBones) {
        job.bonesPerVertex = GetBonesPerVertex();
        job.influences = mesh->GetSkinInfluence(job.bonesPerVertex);
        Transform* root = GetRootTransform();
        Vector3f position(0.f, 0.f, 0.f);
        Quaternionf rotation(0.f, 0.f, 0.f, 1.f);
        if (root) root->GetPositionAndRotation(position, rotation);
        Matrix4x4f rootMatrix;
        if (flags & kRootTranslationOnly)
            rootMatrix.SetTranslate(-position);
        else
            rootMatrix.SetTRInverse(position, rotation);
        Matrix4x4f* matrices = reinterpret_cast<Matrix4x4f*>(job.boneMatrices);
        bool deferred = false;
        if (matrixJob && m_Bones.empty() && !mesh->GetBindPose().empty()) {
            if (m_SkeletonIndices.empty() || !m_Animator) BindToAnimator();
            if (m_SkeletonIndices.empty() || !m_Animator) {
                FreeSkinPalette(job);
                return false;
            }
            const void* pose = s_Hooks.getGlobalSpaceSkeletonPose ? s_Hooks.getGlobalSpaceSkeletonPose(*m_Animator)
                                                                  : nullptr;
            if (pose) {
                matrixJob->pose = pose;
                matrixJob->skeletonIndices = m_SkeletonIndices.data();
                matrixJob->rootMatrix = rootMatrix;
                matrixJob->boneCount = boneCount;
                matrixJob->bindPoses = mesh->GetBindPose().data();
                matrixJob->output = job.boneMatrices;
                deferred = true;
            }
        }
        if (!deferred && (!matrices || !ComputeSkinMatrices(rootMatrix, matrices, boneCount))) {
            FreeSkinPalette(job);
            return false;
        }
    }
    if (doBlend && job.blendShapeWeights) {
        std::copy(m_BlendShapeWeights.begin(), m_BlendShapeWeights.begin() + activeCount, job.blendShapeWeights);
        job.blendShapeData = &mesh->GetBlendShapeData();
    }

    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    job.source = vertices.GetDataPtr() ? vertices.GetDataPtr() + stream.offset : nullptr;
    job.sourceStride = job.destinationStride = stream.stride;
    if (stream.channelMask & ~kSkinStreamChannels)
        ErrorString(Format("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                           stream.channelMask)
                        .c_str());
    if (!job.source) {
        FreeSkinPalette(job);
        return false;
    }
    if (!useGPU) {
        job.skinNormals = vertices.HasChannel(kVertexChannelNormal);
        job.skinTangents = vertices.HasChannel(kVertexChannelTangent);
        job.normalOffset = vertices.GetChannel(kVertexChannelNormal).offset;
        job.tangentOffset = vertices.GetChannel(kVertexChannelTangent).offset;
        if (flags & kSkinIntoCPUBuffer) {
            m_CPUOutput.Resize(size_t(job.destinationStride) * size_t(job.vertexCount));
            job.destination = m_CPUOutput.data();
        }
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkin(uint32_t channelMask, int flags, SkinJob& job, SkinMatrixJob* matrixJob) {
    if (!PrepareSkinJob(channelMask, flags, job, matrixJob)) return false;
    if (!job.useGPU) return true;
    Mesh* mesh = m_CachedMesh;
    if (!m_GPUSkinning->GetDestVBO() || m_MeshChanged) {
        const StreamInfo& stream = mesh->GetVertexData().GetStream(0);
        m_GPUSkinning->SetVertexCount(job.vertexCount);
        m_GPUSkinning->SetChannelMap(stream.channelMask);
        m_GPUSkinning->SetStride(job.destinationStride);
        m_GPUSkinning->SetDestVBO(m_VBO);
        m_GPUSkinning->SetBonesPerVertex(job.bonesPerVertex);
        GetGfxDevice().UpdateSkinSourceData(m_GPUSkinning, job.source,
                                            static_cast<const BoneInfluence4*>(job.influences), m_MeshChanged);
    }
    job.gpuSkinning = m_GPUSkinning;
    m_MeshChanged = false;
    return true;
}

void SkinnedMeshRenderer::SubmitSkin(SkinJob& job, bool isLastGPUJob, uint32_t fence, int flags) {
    GfxDevice& device = GetGfxDevice();
    if (job.useGPU) {
        device.UpdateSkinBonePoses(job.gpuSkinning, job.boneCount, reinterpret_cast<const Matrix4x4f*>(job.boneMatrices));
        FreeSkinPalette(job);
        device.SkinOnGPU(job.gpuSkinning, isLastGPUJob);
        device.GetFrameStatsCurrent().AddDrawCall(0, job.vertexCount);
        return;
    }
    if (m_CachedMesh) m_CachedMesh->SetRenderFence(fence);
    // The device owns the palette from here on, mapped or not.
    device.SkinMesh(job, (flags & kSkinIntoCPUBuffer) ? nullptr : m_VBO);
    job.paletteStorage = nullptr;
}

bool SkinnedMeshRenderer::SkinImmediately(uint32_t channelMask) {
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinJob job;
    const bool prepared = PrepareSkin(channelMask, 0, job, nullptr);
    if (prepared) SubmitSkin(job, true, fence, 0);
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

void SkinnedMeshRenderer::SkinVisibleRenderers(int pass, DynamicArray<SkinnedMeshRenderer*>* outList) {
    if (!IsGfxDevicePresent()) return;
    const bool playing = IsPlaying();
    const int flags = pass == 1 ? kAllowGPUSkinning : (playing ? kSkinIntoCPUBuffer | kRootTranslationOnly : kSkinIntoCPUBuffer);
    List<SkinnedMeshRenderer>& list = VisibleSkinnedRendererList();
    const int count = list.Count();
    if (count == 0) {
        if (outList) outList->Clear();
        return;
    }
    DynamicArray<SkinnedMeshRenderer*> renderers(kMemTempAlloc);
    DynamicArray<SkinJob> jobs(kMemTempAlloc);
    DynamicArray<SkinMatrixJob> matrixJobs(kMemTempAlloc);
    renderers.Resize(size_t(count));
    jobs.Resize(size_t(count));
    matrixJobs.Resize(size_t(count));

    int prepared = 0, posed = 0, lastGPU = -1;
    for (auto* node = list.First(); node; node = list.Next(node)) {
        SkinnedMeshRenderer* renderer = node->GetOwner();
        const bool clothPass = renderer->m_Cloth && playing;
        if ((pass == 0) != clothPass) continue;
        SkinJob& job = jobs[size_t(prepared)];
        SkinMatrixJob& matrixJob = matrixJobs[size_t(prepared)];
        job = SkinJob();
        matrixJob.pose = nullptr;
        if (!renderer->PrepareSkin(renderer->m_ChannelMask, flags, job, &matrixJob)) continue;
        renderers[size_t(prepared)] = renderer;
        if (matrixJob.pose) ++posed;
        if (job.useGPU) lastGPU = prepared;
        ++prepared;
    }

    if (posed > 0 && s_Hooks.skinMatricesTask) {
        GfxJobScheduler& scheduler = GetGfxJobScheduler();
        const int group = scheduler.BeginGroup(posed);
        for (int i = 0; i < prepared; ++i)
            if (matrixJobs[size_t(i)].pose) scheduler.SubmitJob(group, s_Hooks.skinMatricesTask, &matrixJobs[size_t(i)]);
        scheduler.WaitForGroup(group);
    }

    if (prepared > 0) {
        GfxDevice& device = GetGfxDevice();
        const uint32_t fence = device.GetNextCPUFence();
        device.BeginSkinning(prepared);
        for (int i = 0; i < prepared; ++i) renderers[size_t(i)]->SubmitSkin(jobs[size_t(i)], i == lastGPU, fence, flags);
        device.EndSkinning();
        device.InsertCPUFence();
    }

    if (pass == 0 && s_Hooks.setSkinnedClothVertices) {
        for (int i = 0; i < prepared; ++i) {
            SkinnedMeshRenderer* r = renderers[size_t(i)];
            const VertexData& vertices = r->m_CachedMesh->GetVertexData();
            const uint8_t* base = r->m_CPUOutput.data();
            const int stride = vertices.GetStream(0).stride;
            const bool normals = vertices.HasChannel(kVertexChannelNormal);
            const bool tangents = vertices.HasChannel(kVertexChannelTangent);
            s_Hooks.setSkinnedClothVertices(r->m_Cloth, int(r->m_CachedMesh->GetVertexCount()), base,
                                            normals ? base + vertices.GetChannel(kVertexChannelNormal).offset : nullptr,
                                            tangents ? base + vertices.GetChannel(kVertexChannelTangent).offset : nullptr,
                                            stride);
        }
    }
    if (outList) {
        outList->Resize(size_t(prepared));
        for (int i = 0; i < prepared; ++i) (*outList)[size_t(i)] = renderers[size_t(i)];
    }
}

void SkinnedMeshRenderer::UploadClothResults(const DynamicArray<SkinnedMeshRenderer*>& list) {
    for (SkinnedMeshRenderer* renderer : list) {
        if (!renderer || !renderer->m_VBO || renderer->m_CPUOutput.empty()) continue;
        VertexStreamData mapped;
        if (!renderer->m_VBO->MapVertexStream(mapped, 0)) continue;
        std::memcpy(mapped.buffer, renderer->m_CPUOutput.data(), renderer->m_CPUOutput.size());
        renderer->m_VBO->UnmapVertexStream(0);
    }
}

// --- Drawing

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels) {
    Mesh* mesh = m_CachedMesh;
    if (!mesh) return;
    if (mesh->GetSkin().empty() && mesh->GetBlendShapeData().channels.empty()) {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    if (!IsGfxDevicePresent()) return;
    if (m_SkinOnDraw || m_MeshChanged || !m_VBO || m_VBO->IsVertexBufferLost()) {
        uint32_t mask = channels.GetSourceMap();
        if (m_Cloth) mask |= kVertexNormalBit;
        if (!SkinImmediately(mask)) return;
    }
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(*properties);
    DrawVBOSubmesh(*m_VBO, *mesh, channels, subsetIndex);
}

// --- Class

void SkinnedMeshRenderer::InitializeClass() {
    RegisterMessageHandler(kClassSkinnedMeshRenderer, kOnBecameVisible,
                           &Forward<&SkinnedMeshRenderer::HandleBecameVisible>, 0);
    RegisterMessageHandler(kClassSkinnedMeshRenderer, kOnBecameInvisible,
                           &Forward<&SkinnedMeshRenderer::HandleBecameInvisible>, 0);
    RegisterMessageHandler(kClassSkinnedMeshRenderer, kOnDidModifyMeshDelete,
                           &Forward<&SkinnedMeshRenderer::OnMeshDeleted>, 0);
    RegisterMessageHandler(kClassSkinnedMeshRenderer, kOnDidModifyMesh,
                           &Forward<&SkinnedMeshRenderer::OnMeshModified>, 0);
    RegisterFieldRename(kClassName, "m_LodMesh", "m_Mesh");
    RegisterFieldRename(kClassName, "m_Animation", "m_DisableAnimationWhenOffscreen");
    RegisterBlendShapeAnimationBinding();
}

void SkinnedMeshRenderer::CleanupClass() {
    UnregisterBlendShapeAnimationBinding();
    VisibleSkinnedRendererList().Clear();
}
