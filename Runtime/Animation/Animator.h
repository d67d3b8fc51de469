#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorEvaluation.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/RootMotionRecord.h"
#include "Runtime/Core/Objects/UserList.h"

class AnimationClip;
class RuntimeAnimatorController;
class Transform;

// The script record of a layer's current or next state.
struct AnimatorStateInfo {
    int32_t nameHash = 0;
    int32_t pathHash = 0;
    float normalizedTime = 0;
    float length = 0;
    int32_t tagHash = 0;
    int32_t loop = 0;
};
static_assert(sizeof(AnimatorStateInfo) == 24);


// Runs an animator controller on its game object's hierarchy: binds the
// controller's values to the hierarchy, evaluates its state machines and
// layers in batches (the AnimatorManager's passes), writes transforms and
// properties back, fires its clips' events and answers scripts' triggers,
// state queries and goto requests.
class Animator : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Animator, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum UpdateMode { kUpdateNormal = 0, kUpdatePhysics = 1, kUpdateUnscaled = 2 };
    enum CullingMode { kCullAlwaysAnimate = 0, kCullBasedOnRenderers = 1 };
    // Results of SetTriggerByID.
    enum ParameterResult : uint32_t {
        kParameterOK = 0,
        kParameterTypeMismatch = 1,
        kParameterDoesNotExist = 2,
        kParameterNotBound = 3,
        kParameterControlledByCurve = 4,
    };

    Animator(MemoryLabel label, ObjectCreationMode mode);
    ~Animator() override;

    // Message handlers, the manager and its loop hooks, the field renames,
    // the CRC-32 table and the channel names.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void OnAfterLoad(int mode) override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void OnTransformChanged(int mask);

    Avatar* GetAvatar() const { return m_Avatar.Get(); }
    void SetAvatar(Avatar* avatar);
    // The transform that plays the avatar skeleton's root: found below this
    // Animator's transform, or that transform itself.
    Transform& GetAvatarRoot() const;

    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

    // Binding: lazy, done by the next batch update after a change.
    void Rebind();
    void ClearBindings();
    bool EnsureBound();
    bool IsBound() const { return m_AvatarMemory && m_AvatarMemory->m_ControllerMemory; }

    // Parameters, layers and states.
    uint32_t SetTriggerByID(uint32_t id, bool value);
    uint32_t SetTrigger(uint32_t id) { return SetTriggerByID(id, true); }
    uint32_t ResetTrigger(uint32_t id) { return SetTriggerByID(id, false); }
    // A failed trigger call by name reported as a warning on this Animator.
    void ReportParameterError(uint32_t result, const char* name) const;
    bool ValidateLayerIndex(int layer) const;
    bool GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& info) const;
    bool FindStateInLayers(uint32_t id, int& layer, int& stateIndex) const;
    void GotoState(int layer, uint32_t id, float normalizedTime, float transitionDuration, float transitionTime);

    // The batch update over a list, and this Animator alone (both passes,
    // unscaled delta 0).
    static void UpdateAnimators(Animator* const* animators, int count, bool firstPass, bool secondPass,
                                float deltaTime, float unscaledDeltaTime);
    void Update(float deltaTime);
    using Behaviour::Update;

    // Renderer visibility (culling mode 1).
    void InitializeVisibilityCulling();
    void SetVisibleRenderers(bool visible);
    bool IsVisible() const { return m_Visible; }
    int GetCullingRendererCount() const { return int(m_CullingRenderers.size()); }

    // The evaluated global skeleton pose of an Animator that does not keep
    // its transform hierarchy, or null.
    const kinetra::SkeletonPose* GetSkeletonPoseOutput() const;
    // The bound avatar blob, or null.
    const kinetra::AvatarConstant* GetAvatarConstant() const;

    // The last evaluation's root motion in world space.
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    const Quaternionf& GetDeltaRotation() const { return m_DeltaRotation; }

    // Inspection.
    const kinetra::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    const kinetra::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    const kinetra::ControllerConstant* GetControllerConstant() const { return m_ControllerConstant; }
    const AnimatorGenericBindings* GetGenericBindings() const { return m_GenericBindings; }
    kinetra::ControllerWorkspace* GetControllerWorkspace() const {
        return m_AvatarWorkspace ? m_AvatarWorkspace->m_ControllerWorkspace : nullptr;
    }
    int GetNormalListIndex() const { return m_NormalListIndex; }
    int GetFixedListIndex() const { return m_FixedListIndex; }

    int32_t m_CullingMode = kCullAlwaysAnimate;
    int32_t m_UpdateMode = kUpdateNormal;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

private:
    friend class AnimatorManager;
    friend struct AnimatorBatch;

    void BindController(RuntimeAnimatorController& controller);
    // The root-motion bone of a generic avatar; false when memory ran out.
    bool BindGenericRootMotion();
    // The humanoid records and the skeleton's transforms of a human avatar;
    // false when memory ran out.
    bool BindHumanoid();
    bool IsHumanoid() const;
    // The humanoid stages of the second pass on the main thread's side.
    void SendOnAnimatorIK(int layer);
    void RetargetJob();
    void IKJob();
    void WriteSkeletonPose();
    void EvaluateJob();
    void WriteJob();
    void FireAnimationEvents();
    void ApplyRootMotion();
    void ApplyBuiltinRootMotion(Orvan::GameObject& gameObject, Transform& transform);
    // The renderers whose material properties the controller animates, and
    // their animated properties cleared when the Animator is deactivated.
    void CollectMaterialRenderers();
    void ResetMaterialRenderers();
    void CollectCullingRenderers();
    void ClearCullingRenderers();
    bool IsAnyRendererVisible() const;
    static void OnRendererEvent(void* userData, Object* renderer, int kind);
    float DeltaFor(float deltaTime, float unscaledDeltaTime) const;

    int32_t m_NormalListIndex = -1;
    int32_t m_FixedListIndex = -1;
    bool m_Visible = false;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    bool m_WritePending = false;
    bool m_RootMotionPending = false;
    // Whether any of the bound clips has events (see m_BoundClips); beside
    // the other flags the batch reads for every Animator.
    bool m_AnyClipHasEvents = false;
    Vector3f m_DeltaPosition{0, 0, 0};
    Quaternionf m_DeltaRotation{0, 0, 0, 1};

    // The records the batch follows sit together after the flags; the
    // allocator that holds them comes after them.
    kinetra::AvatarInput* m_AvatarInput = nullptr;
    kinetra::AvatarOutput* m_AvatarOutput = nullptr;
    kinetra::AvatarMemory* m_AvatarMemory = nullptr;
    kinetra::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    const kinetra::ControllerConstant* m_ControllerConstant = nullptr;
    kinetra::ClipMemorySet* m_ClipMemories = nullptr;
    AnimatorGenericBindings* m_GenericBindings = nullptr;
    SkeletonTransformBindings* m_SkeletonBindings = nullptr;
    kinetra::SkeletonPose* m_SkeletonPoseLocal = nullptr;
    kinetra::SkeletonPose* m_SkeletonPoseGlobal = nullptr;
    AnimationSetBindings* m_ControllerBindings = nullptr;  // the controller's
    // The game object's transform while bound: the batch reaches it without
    // a component search. Unbinding (deactivation, destruction) clears it.
    Transform* m_BoundRoot = nullptr;
    kinetra::memory::ChainedAllocator m_Allocator{16 * 1024};

    // The controller's clips as bound: clips that change unbind the Animator
    // first.
    std::vector<PPtr<AnimationClip>> m_BoundClips;
    std::vector<kinetra::EvaluatedClipRecord> m_FiringRecords;

    std::vector<int32_t> m_CullingRenderers;  // by instance ID
    std::vector<int32_t> m_MaterialRenderers;  // by instance ID
    UserListNode m_ControllerUser{this};
    UserListNode m_AvatarUser{this};
};

// Keeps the Animators due for updates: fixed-mode ones in the fixed list,
// the others in the normal list, each with its position stored in the
// Animator; runs both passes of each list from the player loop.
class AnimatorManager {
public:
    void AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);
    bool ShouldUpdateFrame() const;

    void FixedUpdateFirstPass();
    void FixedUpdateSecondPass();
    void UpdateFirstPass();
    void UpdateSecondPass();

    const std::vector<Animator*>& GetNormalList() const { return m_Normal; }
    const std::vector<Animator*>& GetFixedList() const { return m_Fixed; }

private:
    void RunFixed(bool first);
    void RunFrame(bool first);

    std::vector<Animator*> m_Normal;
    std::vector<Animator*> m_Fixed;
};

// The manager and the four loop hooks (fixed first and second pass in slots
// 3 and 0, frame first and second pass in slots 2 and 1).
void CreateAnimatorManager();
void DestroyAnimatorManager();
AnimatorManager* GetAnimatorManager();

// The scheduler the batch update runs its jobs on; null goes back to the
// engine's (none: every job runs inline). Batches of fewer jobs than
// minWorkerBatch run inline too.
class JobScheduler;
constexpr int kDefaultMinAnimatorWorkerBatch = 8;
void SetAnimatorJobScheduler(JobScheduler* scheduler, int minWorkerBatch = kDefaultMinAnimatorWorkerBatch);

// The name hash of parameters and states; 0 for null or "".
uint32_t AnimatorStringToHash(const char* name);
