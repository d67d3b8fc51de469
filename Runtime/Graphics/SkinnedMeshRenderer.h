#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Kernels/SkinJob.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Graphics/SkinMatrixJob.h"

class Mesh;
class Transform;
class VBO;
class GPUSkinningInfo;

// What the skinned renderers ask of the rest of the player. Each entry may be
// null: then GPU skinning is off, the quality's blend-weight count is 4, the
// player counts as playing, and bones driven by an animator cannot be
// resolved (those renderers are not skinned).
struct SkinnedMeshHooks {
    bool (*gpuSkinningEnabled)() = nullptr;         // the player setting "gpuSkinning"
    int (*qualityBlendWeights)() = nullptr;         // 1, 2 or 4
    bool (*isPlaying)() = nullptr;
    // The nearest animator on the game object or its ancestors (the object
    // handed to the others), null for none.
    Object* (*findAnimator)(Orvan::GameObject& gameObject) = nullptr;
    bool (*pathHashesToIndices)(Object& animator, const uint32_t* hashes, int count, uint16_t* indices) = nullptr;
    bool (*calculateSkinMatrices)(Object& animator, const uint16_t* indices, int count, Matrix4x4f* out) = nullptr;
    const void* (*getGlobalSpaceSkeletonPose)(Object& animator) = nullptr;
    // The job computing one SkinMatrixJob (user data), null when the
    // runtime has none.
    void* (*skinMatricesTask)(void* job) = nullptr;
    // The cloth's share of the skinned-cloth pass: the skinned vertices.
    void (*setSkinnedClothVertices)(void* cloth, int vertexCount, const void* positions, const void* normals,
                                    const void* tangents, int stride) = nullptr;
};
void SetSkinnedMeshHooks(const SkinnedMeshHooks& hooks);
const SkinnedMeshHooks& GetSkinnedMeshHooks();

// Draws a mesh deformed every frame by bones and blend shapes. Every visible
// renderer is skinned once a frame in one batch (SkinVisibleRenderers), on
// worker jobs or on the device, into a vertex buffer of its own that its
// draws use; one made visible after the batch is skinned when first drawn.
// Its bounds follow the bones (m_UpdateWhenOffscreen) or the stored root-space
// box m_AABB. Main thread only; the CPU jobs read the mesh and write the
// mapped buffer between the device's BeginSkinning and EndSkinning.
class SkinnedMeshRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    // PrepareSkinJob flags.
    enum : int {
        kSkinIntoCPUBuffer = 2,
        kRootTranslationOnly = 4,
        kAllowGPUSkinning = 8,
    };

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    void Reset() override;
    void OnAfterLoad(int mode) override;
    void Deactivate(int kind) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // The visibility messages' work.
    void HandleBecameVisible();
    void HandleBecameInvisible();
    void OnMeshDeleted();
    void OnMeshModified() { m_MeshChanged = true; }

    // --- Fields
    Mesh* GetMesh() const;
    void SetMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) {
        m_UpdateWhenOffscreen = update;
        m_TransformDirty = true;
    }
    const DynamicArray<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const DynamicArray<PPtr<Transform>>& bones) { m_Bones = bones; }
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    void SetRootBone(PPtr<Transform> root) {
        m_RootBone = root;
        m_TransformDirty = true;
    }
    const AABB& GetLocalAABB() const { return m_AABB; }
    void SetLocalAABB(const AABB& box) {
        m_AABB = box;
        m_DirtyAABB = false;
        m_TransformDirty = true;
    }
    bool GetDirtyAABB() const { return m_DirtyAABB; }
    Transform* GetRootTransform() const;
    int GetBonesPerVertex() const;

    // --- Blend shapes
    // 0 for an index outside the channels or the stored weights.
    float GetBlendShapeWeight(uint32_t index) const;
    // Logs "Array index (%d) is out of bounds (size=%d)" for an index
    // outside the channels.
    void SetBlendShapeWeight(uint32_t index, float weight);
    int GetBlendShapeChannelCount() const { return m_ChannelCount; }
    const DynamicArray<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }

    // --- Skinning
    // Every renderer of the visible list, in one batch. pass 1: the frame's
    // (outList unused); pass 0: the renderers with a skinned cloth, whose
    // vertices go to the cloth; outList then receives the renderers skinned.
    static void SkinVisibleRenderers(int pass, DynamicArray<SkinnedMeshRenderer*>* outList = nullptr);
    // After the cloth step: each listed renderer's CPU output into its buffer.
    static void UploadClothResults(const DynamicArray<SkinnedMeshRenderer*>& list);
    static int GetVisibleRendererCount();

    bool PrepareSkinJob(uint32_t channelMask, int flags, SkinJob& job, SkinMatrixJob* matrixJob);
    bool PrepareSkin(uint32_t channelMask, int flags, SkinJob& job, SkinMatrixJob* matrixJob);
    void SubmitSkin(SkinJob& job, bool isLastGPUJob, uint32_t fence, int flags);
    bool SkinImmediately(uint32_t channelMask);
    // Each bone's world matrix; false when none resolves.
    bool GetBoneWorldMatrices(Matrix4x4f* out, int count);
    bool ComputeSkinMatrices(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int count);
    // The union of the mesh's bone boxes under the matrices; false without
    // mesh, with too few matrices or boxes, or when no bone moves a vertex.
    bool UnionBoneBounds(const Matrix4x4f* matrices, int count, MinMaxBounds& out);

    void SetSkinnedCloth(void* cloth) { m_Cloth = cloth; }
    void* GetSkinnedCloth() const { return m_Cloth; }
    bool IsVisible() const { return m_Visible; }
    bool IsInVisibleList() const { return m_VisibleNode.IsInList(); }
    bool GetSkinOnDraw() const { return m_SkinOnDraw; }
    bool GetMeshChanged() const { return m_MeshChanged; }
    VBO* GetVBO() const { return m_VBO; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinning; }
    const DynamicArray<uint8_t>& GetCPUOutput() const { return m_CPUOutput; }

    static void InitializeClass();
    static void CleanupClass();

private:
    void UpdateSkinListMembership();
    bool PrepareVertexBuffer(bool hasBones, bool doBlend, bool useGPU);
    bool BindToAnimator();
    void DropAnimatorBinding();
    static void OnAnimatorEvent(void* userData, Object* animator, int eventKind);
    bool CalculateRootSpaceBoneBounds(MinMaxBounds& out);
    void DeleteVBO();

    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    DynamicArray<PPtr<Transform>> m_Bones;
    DynamicArray<float> m_BlendShapeWeights;
    PPtr<Transform> m_RootBone;
    AABB m_AABB{Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f)};
    bool m_DirtyAABB = true;

    Mesh* m_CachedMesh = nullptr;
    int m_ChannelCount = 0;
    Object* m_Animator = nullptr;
    DynamicArray<uint16_t> m_SkeletonIndices{kMemDynamicArray};
    VBO* m_VBO = nullptr;
    GPUSkinningInfo* m_GPUSkinning = nullptr;
    DynamicArray<uint8_t> m_CPUOutput{kMemDynamicArray};
    uint32_t m_ChannelMask = 0;
    bool m_Visible = false;
    bool m_MeshChanged = false;
    bool m_SkinOnDraw = false;
    bool m_VBOForGPU = false;
    void* m_Cloth = nullptr;
    ListNode<Object> m_MeshNode{this};
    ListNode<SkinnedMeshRenderer> m_VisibleNode{this};
};

// The device's CPU-skinning jobs on the engine's job scheduler (inline until
// it exists).
void InstallSkinningJobScheduler();
void UninstallSkinningJobScheduler();
