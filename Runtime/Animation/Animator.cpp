#include "Runtime/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/KinetraAnimation.h"
#include "Runtime/Animation/MuscleChannels.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/RendererTracking.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"

using namespace kinetra;

namespace {

constexpr int kClassRendererID = 25;
constexpr TransferMetaFlags kNotAnimatable = TransferMetaFlags(0x800000);
AnimatorManager* s_Manager = nullptr;
JobScheduler* s_Scheduler = nullptr;
// Counts unbindings and destructions of Animators: a batch that saw none
// since it began needs no check that its Animators are still there.
uint64_t s_AnimatorChanges = 0;

// Waking a worker costs more than evaluating a handful of Animators: smaller
// batches run on the calling thread.
int s_MinWorkerBatch = kDefaultMinAnimatorWorkerBatch;

JobScheduler* BatchScheduler() { return s_Scheduler ? s_Scheduler : GetJobScheduler(); }

// Whether a batch of this many jobs goes to the scheduler's workers.
bool UseWorkers(const JobScheduler* scheduler, size_t jobs) {
    return scheduler && scheduler->GetWorkerCount() > 0 && jobs >= size_t(std::max(s_MinWorkerBatch, 1));
}

void OnTransformChangedHandler(Object* receiver, int, MessageData& data) {
    static_cast<Animator*>(receiver)->OnTransformChanged(data.data.intValue);
}
void ClearBindingsHandler(Object* receiver, int, MessageData&) { static_cast<Animator*>(receiver)->ClearBindings(); }
void DidAddComponentHandler(Object* receiver, int, MessageData& data) {
    if (Object::IsDerivedFrom(data.data.object, kClassRendererID))
        static_cast<Animator*>(receiver)->InitializeVisibilityCulling();
}

Vector3f ToVector3(const float4& v) { return Vector3f(v.x, v.y, v.z); }

void SeedAvatarX(xform& x, const Transform& transform) {
    Vector3f p = transform.GetPosition();
    Quaternionf q = Normalize(transform.GetRotation());
    Vector3f s = transform.GetLossyScale();
    x.t = {p.x, p.y, p.z, 0};
    x.q = {q.x, q.y, q.z, q.w};
    x.s = {s.x, s.y, s.z, 1};
}

}  // namespace

uint32_t AnimatorStringToHash(const char* name) { return ComputeCRC32(name); }

void SetAnimatorJobScheduler(JobScheduler* scheduler, int minWorkerBatch) {
    s_Scheduler = scheduler;
    s_MinWorkerBatch = minWorkerBatch;
}

// --- Class -----------------------------------------------------------------

Animator::Animator(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animator::~Animator() {
    ++s_AnimatorChanges;
    ClearCullingRenderers();
    m_ControllerUser.Clear();
    m_AvatarUser.Clear();
}

void Animator::InitializeClass() {
    CreateKinetraAnimation();
    InitializeHumanNameLists();
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnTransformChangedHandler);
    RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, &ClearBindingsHandler);
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &ClearBindingsHandler);
    RegisterMessageHandler(kClassID, kOnDidModifyAvatar, &ClearBindingsHandler);
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &DidAddComponentHandler);
    CreateAnimatorManager();
    // The renames of the constants, the CRC-32 table and the channel names.
    InitializeAnimatorAssetTables();
}

void Animator::CleanupClass() {
    DestroyAnimatorManager();
    DestroyKinetraAnimation();
    CleanupHumanNameLists();
}

void Animator::Reset() {
    Super::Reset();
    m_CullingMode = kCullAlwaysAnimate;
    m_ApplyRootMotion = true;
    m_UpdateMode = kUpdateNormal;
    m_HasTransformHierarchy = true;
}

void Animator::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    // A changed update mode moves the Animator to the other list.
    if (IsAddedToManager()) {
        RemoveFromManager();
        AddToManager();
    }
    InitializeVisibilityCulling();
}

void Animator::Deactivate(int mode) {
    Super::Deactivate(mode);
    ResetMaterialRenderers();
    ClearBindings();
    ClearCullingRenderers();
}

void Animator::AddToManager() {
    if (s_Manager) s_Manager->AddAnimator(*this);
}

void Animator::RemoveFromManager() {
    if (s_Manager) s_Manager->RemoveAnimator(*this);
}

void Animator::OnTransformChanged(int mask) {
    if (!IsBound()) return;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;
    Transform& transform = gameObject->GetTransform();
    xform& x = m_AvatarMemory->m_AvatarX;
    if (mask & TransformChangePosition) {
        Vector3f p = transform.GetPosition();
        x.t = {p.x, p.y, p.z, 0};
    }
    if (mask & TransformChangeRotation) {
        Quaternionf q = Normalize(transform.GetRotation());
        x.q = {q.x, q.y, q.z, q.w};
    }
    if (mask & TransformChangeScale) {
        Vector3f s = transform.GetLossyScale();
        x.s = {s.x, s.y, s.z, 1};
    }
}

void Animator::SetAvatar(Avatar* avatar) {
    if (m_Avatar.GetInstanceID() == (avatar ? avatar->GetInstanceID() : 0)) return;
    m_Avatar = PPtr<Avatar>(avatar);
    ClearBindings();
}

Transform& Animator::GetAvatarRoot() const {
    Transform& own = GetGameObjectPtr()->GetTransform();
    const Avatar* avatar = m_Avatar.Get();
    const AvatarConstant* constant = avatar ? avatar->GetAvatarConstant() : nullptr;
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (!skeleton || skeleton->m_NodeCount == 0) return own;
    Transform* found = FindAvatarRoot(*skeleton, constant->m_SkeletonNameIDArray.Get(), constant->m_SkeletonNameIDCount,
                                      own, m_HasTransformHierarchy);
    return found ? *found : own;
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const { return m_Controller.Get(); }

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    if (m_Controller.GetInstanceID() == (controller ? controller->GetInstanceID() : 0)) return;
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    ClearBindings();
    if (IsAddedToManager()) {
        RemoveFromManager();
        AddToManager();
    }
}

template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kNotAnimatable);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kNotAnimatable);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

ORVAN_DEFINE_TRANSFER(Animator)
ORVAN_INSTANTIATE_TRANSFER(Animator)
ORVAN_DEFINE_OBJECT_PRODUCE(Animator)

// --- Binding ----------------------------------------------------------------

void Animator::Rebind() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) return;
    ClearBindings();
    m_AvatarMemory = CreateAvatarMemory(m_Allocator);
    m_AvatarInput = CreateAvatarInput(m_Allocator);
    m_AvatarWorkspace = CreateAvatarWorkspace(m_Allocator);
    m_AvatarOutput = CreateAvatarOutput(m_Allocator);
    if (m_AvatarMemory) SeedAvatarX(m_AvatarMemory->m_AvatarX, gameObject->GetTransform());
    if (Avatar* avatar = m_Avatar.Get()) avatar->GetUserList().AddUser(m_AvatarUser);
    if (RuntimeAnimatorController* controller = m_Controller.Get()) {
        controller->GetUserList().AddUser(m_ControllerUser);
        BindController(*controller);
    }
}

void Animator::BindController(RuntimeAnimatorController& controller) {
    const ControllerConstant* constant = controller.GetControllerConstant();
    AnimationSetBindings* setBindings = controller.GetAnimationSetBindings();
    if (!constant || !setBindings || !setBindings->m_AnimationSet || !m_AvatarMemory || !m_AvatarInput ||
        !m_AvatarWorkspace || !m_AvatarOutput)
        return;
    Transform& root = GetGameObjectPtr()->GetTransform();
    m_GenericBindings = CreateAnimatorGenericBindings(setBindings, root, *constant,
                                                      m_AllowConstantClipSamplingOptimization, m_Allocator);
    if (!m_GenericBindings || !m_GenericBindings->m_EvaluationConstant) return;
    m_ControllerConstant = constant;
    m_ControllerBindings = setBindings;
    m_BoundRoot = &root;
    const AnimationSet& set = *setBindings->m_AnimationSet;
    const ValueArrayConstant* values = m_GenericBindings->m_EvaluationConstant->m_Values;
    m_AvatarMemory->m_ControllerMemory.Set(CreateControllerMemory(*constant, values, m_Allocator));
    m_ClipMemories = CreateClipMemorySet(set, m_GenericBindings->m_ConstantMatch, m_Allocator);
    m_AvatarWorkspace->m_ControllerWorkspace = CreateControllerWorkspace(*constant, set, values, m_Allocator);
    m_AvatarOutput->m_Values = CreateValueArray(values, m_Allocator);
    CreateGotoStateInfos(*m_AvatarInput, constant->m_LayerArray.count, m_Allocator);
    if (!m_AvatarMemory->m_ControllerMemory || !m_ClipMemories || !m_AvatarWorkspace->m_ControllerWorkspace ||
        !m_AvatarOutput->m_Values) {
        ClearBindings();
        return;
    }
    CollectMaterialRenderers();
    m_BoundClips = controller.GetAnimationClips();
    m_AnyClipHasEvents = false;
    for (const PPtr<AnimationClip>& reference : m_BoundClips)
        if (AnimationClip* clip = reference.Get(); clip && !clip->m_Events.empty()) m_AnyClipHasEvents = true;
    m_FiringRecords.reserve(m_AvatarWorkspace->m_ControllerWorkspace->m_EvaluatedClipCapacity);
    // The output starts as the scene so that unbound values read sensibly.
    ValueArrayCopy(*m_GenericBindings->m_EvaluationConstant->m_DefaultValues, *m_AvatarOutput->m_Values);
    if (!BindGenericRootMotion() || !BindHumanoid()) ClearBindings();
}

void Animator::CollectMaterialRenderers() {
    // Kept across rebinds: what an earlier controller animated is reset too.
    for (uint32_t i = 0; i < m_GenericBindings->m_FloatCount; ++i) {
        const BoundValue& value = m_GenericBindings->m_FloatValues[i];
        if (value.kind != kBindingRendererMaterialProperty || !value.target) continue;
        const int32_t id = value.target->GetInstanceID();
        if (std::find(m_MaterialRenderers.begin(), m_MaterialRenderers.end(), id) == m_MaterialRenderers.end())
            m_MaterialRenderers.push_back(id);
    }
}

void Animator::ResetMaterialRenderers() {
    for (int32_t id : m_MaterialRenderers)
        if (auto* renderer = dynamic_cast<Renderer*>(ResolveInstanceID(id))) renderer->ClearPropertyBlock();
    m_MaterialRenderers.clear();
}

bool Animator::BindHumanoid() {
    EvaluationConstant& evaluation = *m_GenericBindings->m_EvaluationConstant;
    const AvatarConstant* constant = evaluation.m_Avatar;
    if (!constant || !IsHuman(*constant)) return true;
    if (!CreateHumanoidRecords(evaluation, *m_AvatarMemory->m_ControllerMemory,
                               *m_AvatarWorkspace->m_ControllerWorkspace, *m_AvatarWorkspace, *m_AvatarOutput,
                               m_Allocator))
        return false;
    if (m_HasTransformHierarchy) {
        m_SkeletonBindings = BindSkeletonTransforms(GetAvatarRoot(), *constant, m_Allocator);
        if (!m_SkeletonBindings) return false;
    }
    return true;
}

bool Animator::IsHumanoid() const {
    return m_GenericBindings && m_GenericBindings->m_EvaluationConstant &&
           IsHumanoidEvaluation(*m_GenericBindings->m_EvaluationConstant);
}

bool Animator::BindGenericRootMotion() {
    const Avatar* avatar = m_Avatar.Get();
    const AvatarConstant* constant = avatar ? avatar->GetAvatarConstant() : nullptr;
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    const SkeletonPose* rest = constant ? constant->m_AvatarSkeletonPose.Get() : nullptr;
    EvaluationConstant& evaluation = *m_GenericBindings->m_EvaluationConstant;
    const ValueArrayConstant* values = evaluation.m_Values;
    if (!skeleton || !rest || !values || skeleton->m_NodeCount == 0 || rest->m_Count != skeleton->m_NodeCount)
        return true;
    // Per avatar node, the indices of its animated transform values.
    SkeletonNodeValueIndex* map = memory::NewArray<SkeletonNodeValueIndex>(m_Allocator, skeleton->m_NodeCount);
    if (!map) return false;
    const ValueConstant* entries = values->m_ValueArray.Get();
    for (uint32_t node = 0; node < skeleton->m_NodeCount; ++node) {
        const uint32_t id = skeleton->m_ID.Get()[node];
        for (uint32_t v = 0; v < values->m_Count; ++v) {
            if (entries[v].m_ID != id) continue;
            if (entries[v].m_Type == kPositionType) map[node].m_T = int32_t(entries[v].m_Index);
            else if (entries[v].m_Type == kQuaternionType) map[node].m_Q = int32_t(entries[v].m_Index);
            else if (entries[v].m_Type == kScaleType) map[node].m_S = int32_t(entries[v].m_Index);
        }
    }
    evaluation.m_Avatar = constant;
    evaluation.m_SkeletonNodeMap = map;
    if (!m_HasTransformHierarchy) {
        // The pose skinned meshes read instead of transforms.
        m_SkeletonPoseLocal = CreateSkeletonPose(*skeleton, m_Allocator);
        m_SkeletonPoseGlobal = CreateSkeletonPose(*skeleton, m_Allocator);
        if (!m_SkeletonPoseLocal || !m_SkeletonPoseGlobal) return false;
    }
    if (constant->m_RootMotionBoneIndex < 0 || IsHuman(*constant)) return true;
    // A layer drives the bone when its mask lets it write the bone's position or rotation.
    const AnimationSet& set = *m_ControllerBindings->m_AnimationSet;
    const uint32_t layers = m_ControllerConstant->m_LayerArray.count;
    uint8_t* flags = memory::NewArray<uint8_t>(m_Allocator, layers, 1);
    if (layers && !flags) return false;
    const SkeletonNodeValueIndex bone = map[constant->m_RootMotionBoneIndex];
    for (uint32_t l = 0; l < layers; ++l) {
        const ValueArrayMask* mask = l < set.m_LayerCount && set.m_LayerMaskArray ? set.m_LayerMaskArray[l] : nullptr;
        const bool position = bone.m_T >= 0 && (!mask || (uint32_t(bone.m_T) < mask->m_PositionCount &&
                                                          mask->m_PositionValues.Get()[bone.m_T]));
        const bool rotation = bone.m_Q >= 0 && (!mask || (uint32_t(bone.m_Q) < mask->m_QuaternionCount &&
                                                          mask->m_QuaternionValues.Get()[bone.m_Q]));
        flags[l] = position || rotation || !mask ? 1 : 0;
    }
    evaluation.m_GenericRootMotion = true;
    evaluation.m_LayerRootFlags = flags;
    evaluation.m_LayerRootFlagCount = layers;
    return CreateRootMotionRecords(evaluation, *m_AvatarMemory->m_ControllerMemory,
                                   *m_AvatarWorkspace->m_ControllerWorkspace, *m_AvatarWorkspace, *m_AvatarOutput,
                                   m_Allocator);
}

void Animator::ClearBindings() {
    ++s_AnimatorChanges;
    Object::InvokeEvent(this, 3);
    DestroyClipMemorySet(m_ClipMemories, m_Allocator);
    DestroyAnimatorGenericBindings(m_GenericBindings, m_Allocator);
    DestroySkeletonTransformBindings(m_SkeletonBindings, m_Allocator);
    if (m_AvatarWorkspace) DestroyControllerWorkspace(m_AvatarWorkspace->m_ControllerWorkspace, m_Allocator);
    DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    DestroyAvatarInput(m_AvatarInput, m_Allocator);
    if (m_AvatarMemory) DestroyControllerMemory(m_AvatarMemory->m_ControllerMemory.Get(), m_Allocator);
    DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    m_ClipMemories = nullptr;
    m_GenericBindings = nullptr;
    m_SkeletonBindings = nullptr;
    m_SkeletonPoseLocal = nullptr;
    m_SkeletonPoseGlobal = nullptr;
    m_AvatarOutput = nullptr;
    m_AvatarInput = nullptr;
    m_AvatarMemory = nullptr;
    m_AvatarWorkspace = nullptr;
    m_ControllerConstant = nullptr;
    m_ControllerBindings = nullptr;
    m_BoundRoot = nullptr;
    m_BoundClips.clear();
    m_AnyClipHasEvents = false;
    // The records are bump-allocated: the blocks go back all at once.
    m_Allocator.Reset();
    m_ControllerUser.Clear();
    m_AvatarUser.Clear();
}

bool Animator::EnsureBound() {
    if (!IsBound()) Rebind();
    return IsBound();
}

// --- Parameters, layers and states -----------------------------------------

uint32_t Animator::SetTriggerByID(uint32_t id, bool value) {
    if (!IsBound()) return kParameterNotBound;
    ControllerMemory& memory = *m_AvatarMemory->m_ControllerMemory;
    const ValueArrayConstant* parameters = m_ControllerConstant->m_Values.Get();
    int32_t index = FindValueIndex(parameters, id);
    if (index < 0) return kParameterDoesNotExist;
    const AnimationSet* set = m_ControllerBindings ? m_ControllerBindings->m_AnimationSet : nullptr;
    if (set && uint32_t(index) < set->m_ParameterCount && set->m_ParameterMap[index] != -1)
        return kParameterControlledByCurve;
    const ValueConstant& parameter = parameters->m_ValueArray.Get()[index];
    if (parameter.m_Type != kBoolType && parameter.m_Type != kTriggerType) return kParameterTypeMismatch;
    if (!memory.m_Values || parameter.m_Index >= memory.m_Values->m_BoolCount) return kParameterDoesNotExist;
    memory.m_Values->m_BoolValues.Get()[parameter.m_Index] = value;
    return kParameterOK;
}

void Animator::ReportParameterError(uint32_t result, const char* name) const {
    const char* format = nullptr;
    switch (result) {
        case kParameterTypeMismatch: format = "Parameter type '%s' does not match."; break;
        case kParameterDoesNotExist: format = "Parameter '%s' does not exist."; break;
        case kParameterControlledByCurve: format = "Parameter '%s' is controlled by a curve."; break;
        default: return;
    }
    std::string text(format);
    text.replace(text.find("%s"), 2, name ? name : "");
    WarningStringObject(text.c_str(), GetInstanceID());
}

bool Animator::ValidateLayerIndex(int layer) const {
    if (!IsBound()) return false;
    if (layer < 0 || uint32_t(layer) >= m_ControllerConstant->m_LayerArray.count) {
        ErrorString("Invalid Layer Index");
        return false;
    }
    const LayerConstant* constant = m_ControllerConstant->m_LayerArray[uint32_t(layer)];
    return constant && constant->m_StateMachineIndex != 0xFFFFFFFFu;
}

bool Animator::GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& info) const {
    if (!ValidateLayerIndex(layer)) return false;
    uint32_t k = m_ControllerConstant->m_LayerArray[uint32_t(layer)]->m_StateMachineIndex;
    const ControllerMemory& memory = *m_AvatarMemory->m_ControllerMemory;
    if (k >= m_ControllerConstant->m_StateMachineArray.count || k >= memory.m_StateMachineCount) return false;
    const StateMachineConstant* machine = m_ControllerConstant->m_StateMachineArray[k];
    const StateMachineMemory* machineMemory = memory.m_StateMachineMemory[k].Get();
    if (!machine || !machineMemory) return false;
    if (!current && !machineMemory->m_InTransition) return false;
    uint32_t index = current ? machineMemory->m_CurrentStateIndex : machineMemory->m_NextStateIndex;
    if (index >= machine->m_StateConstantArray.count) return false;
    const StateConstant* state = machine->m_StateConstantArray[index];
    if (!state) return false;
    info.nameHash = int32_t(state->m_NameID);
    info.pathHash = int32_t(state->m_PathID);
    info.normalizedTime = current ? machineMemory->m_CurrentStatePreviousTime : machineMemory->m_NextStatePreviousTime;
    info.length = current ? machineMemory->m_CurrentStateDuration : machineMemory->m_NextStateDuration;
    info.tagHash = int32_t(state->m_TagID);
    info.loop = state->m_Loop ? 1 : 0;
    return true;
}

bool Animator::FindStateInLayers(uint32_t id, int& layer, int& stateIndex) const {
    if (!m_ControllerConstant) return false;
    for (uint32_t l = 0; l < m_ControllerConstant->m_LayerArray.count; ++l) {
        const LayerConstant* constant = m_ControllerConstant->m_LayerArray[l];
        if (!constant || constant->m_StateMachineMotionSetIndex != 0 ||
            constant->m_StateMachineIndex >= m_ControllerConstant->m_StateMachineArray.count)
            continue;
        const StateMachineConstant* machine = m_ControllerConstant->m_StateMachineArray[constant->m_StateMachineIndex];
        int32_t found = machine ? FindStateIndex(*machine, id) : -1;
        if (found >= 0) {
            layer = int(l);
            stateIndex = found;
            return true;
        }
    }
    return false;
}

void Animator::GotoState(int layer, uint32_t id, float normalizedTime, float transitionDuration,
                         float transitionTime) {
    if (!IsBound()) return;
    if (layer == -1) {
        int stateIndex = -1;
        if (id == 0) {
            layer = 0;
        } else if (!FindStateInLayers(id, layer, stateIndex)) {
            ErrorString("Animator.GotoState: State could not be found");
            layer = -1;
        }
    }
    if (!ValidateLayerIndex(layer)) return;
    const LayerConstant& constant = *m_ControllerConstant->m_LayerArray[uint32_t(layer)];
    const ControllerMemory& memory = *m_AvatarMemory->m_ControllerMemory;
    if (constant.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineArray.count ||
        constant.m_StateMachineIndex >= memory.m_StateMachineCount) {
        ErrorString("Animator.GotoState: Cannot find statemachine");
        return;
    }
    if (constant.m_StateMachineMotionSetIndex != 0) {
        ErrorString("Calling Animator.GotoState on Synchronize layer");
        return;
    }
    if (normalizedTime == -std::numeric_limits<float>::infinity()) {
        AnimatorStateInfo info;
        if (GetAnimatorStateInfo(layer, true, info) && (uint32_t(info.pathHash) == id || uint32_t(info.nameHash) == id))
            return;
        normalizedTime = 0;
    }
    // State ID 0 starts a transition taken this frame: a request cannot use it.
    if (id == 0 || uint32_t(layer) >= m_AvatarInput->m_GotoStateCount) return;
    memory.m_StateMachineMemory[constant.m_StateMachineIndex]->m_ActiveGotoState = true;
    GotoStateInfo& request = m_AvatarInput->m_GotoStateInfos[layer];
    request.m_StateID = id;
    request.m_NormalizedTime = normalizedTime;
    request.m_TransitionDuration = transitionDuration;
    request.m_TransitionTime = transitionTime;
}

// --- Visibility -------------------------------------------------------------

void Animator::ClearCullingRenderers() { UntrackRenderers(m_CullingRenderers, &OnRendererEvent, this); }

void Animator::CollectCullingRenderers() {
    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        TrackHierarchyRenderers(*gameObject, &OnRendererEvent, this, m_CullingRenderers);
}

bool Animator::IsAnyRendererVisible() const {
    for (int32_t id : m_CullingRenderers)
        if (auto* renderer = dynamic_cast<Renderer*>(ResolveInstanceID(id)); renderer && renderer->IsVisibleInScene())
            return true;
    return false;
}

void Animator::InitializeVisibilityCulling() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) return;
    ClearCullingRenderers();
    if (m_CullingMode != kCullBasedOnRenderers) {
        m_Visible = true;
        return;
    }
    CollectCullingRenderers();
    if (m_CullingRenderers.empty()) m_Visible = IsAnyRendererVisible();
}

void Animator::OnRendererEvent(void* userData, Object* renderer, int kind) {
    auto* animator = static_cast<Animator*>(userData);
    if (kind == 0) {
        animator->SetVisibleRenderers(true);
    } else if (kind == 1) {
        animator->SetVisibleRenderers(animator->IsAnyRendererVisible());
    } else if (kind == 2) {
        std::vector<int32_t>& list = animator->m_CullingRenderers;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == renderer->GetInstanceID()) {
                list[i] = list.back();
                list.pop_back();
                break;
            }
        animator->SetVisibleRenderers(animator->IsAnyRendererVisible());
    }
}

void Animator::SetVisibleRenderers(bool visible) {
    bool became = visible && !m_Visible;
    m_Visible = visible;
    const TimeManager* time = GetTimeManager();
    float delta = time ? time->GetDeltaTime() : 0.0f;
    if (!became || !::IsPlaying() || delta == 0.0f || (m_NormalListIndex < 0 && m_FixedListIndex < 0) ||
        !EnsureBound())
        return;
    bool neverEvaluated = m_AvatarMemory->m_FirstEval;
    m_AvatarMemory->m_FirstEval = true;
    Animator* self = this;
    UpdateAnimators(&self, 1, neverEvaluated, true, delta, 0.0f);
}

// --- Batch update -----------------------------------------------------------

float Animator::DeltaFor(float deltaTime, float unscaledDeltaTime) const {
    return m_UpdateMode == kUpdateUnscaled && ::IsPlaying() ? unscaledDeltaTime : deltaTime;
}

void Animator::EvaluateJob() {
    m_DeltaPosition = Vector3f(0, 0, 0);
    m_DeltaRotation = Quaternionf(0, 0, 0, 1);
    EvaluateStateMachines(*m_AvatarInput, *m_AvatarMemory, *m_AvatarWorkspace, m_ControllerConstant,
                          *m_ControllerBindings->m_AnimationSet);
    EvaluateAnimation(*m_GenericBindings->m_EvaluationConstant, *m_AvatarInput, *m_AvatarOutput, *m_AvatarMemory,
                      *m_AvatarWorkspace, *m_ClipMemories);
    const EvaluationConstant& evaluation = *m_GenericBindings->m_EvaluationConstant;
    const bool human = IsHumanoidEvaluation(evaluation);
    if (m_AvatarOutput->m_Motion && (human || HasGenericRootMotion(evaluation))) {
        const float scale = human ? evaluation.m_Human->m_Scale : 1.0f;
        m_AvatarOutput->m_Motion->m_TargetX.t = m_AvatarOutput->m_Motion->m_TargetX.t * scale;
        const xform before = m_AvatarMemory->m_AvatarX;
        UpdateAvatarX(*m_AvatarOutput->m_Motion, scale, *m_AvatarMemory);
        const xform& after = m_AvatarMemory->m_AvatarX;
        m_DeltaPosition = ToVector3(after.t - before.t);
        const float4 turn = QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(before.q), after.q));
        m_DeltaRotation = Quaternionf(turn.x, turn.y, turn.z, turn.w);
        m_RootMotionPending = true;
    }
}

void Animator::SendOnAnimatorIK(int layer) {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->WillHandleMessage(kOnAnimatorIK)) return;
    MessageData data = MessageData::Int(layer);
    gameObject->SendMessage(kOnAnimatorIK, data);
}

void Animator::RetargetJob() {
    EvaluateHumanRetarget(*m_GenericBindings->m_EvaluationConstant, *m_AvatarInput, *m_AvatarOutput, *m_AvatarMemory,
                          *m_AvatarWorkspace);
}

void Animator::IKJob() {
    ControllerWorkspace* workspace = GetControllerWorkspace();
    if (!workspace || !workspace->m_IKPass) return;
    const EvaluationConstant& evaluation = *m_GenericBindings->m_EvaluationConstant;
    EvaluateHumanoidIK(evaluation, *m_AvatarOutput, *m_AvatarMemory, *m_AvatarWorkspace);
    WriteHumanSkeletonPose(evaluation, *m_AvatarOutput, *m_AvatarMemory, *m_AvatarWorkspace);
}

void Animator::WriteJob() {
    if (!m_WritePending) return;
    m_WritePending = false;
    if (!m_HasTransformHierarchy) {
        WriteSkeletonPose();
        return;
    }
    if (m_SkeletonBindings && m_AvatarOutput->m_SkeletonPose)
        WriteSkeletonPoseToTransforms(*m_SkeletonBindings, *m_AvatarOutput->m_SkeletonPose);
    WriteTransformValues(*m_GenericBindings, *m_AvatarOutput->m_Values, m_BoundRoot);
}

void Animator::WriteSkeletonPose() {
    const EvaluationConstant& evaluation = *m_GenericBindings->m_EvaluationConstant;
    if (!m_SkeletonPoseLocal || !evaluation.m_Avatar) return;
    const AvatarConstant& avatar = *evaluation.m_Avatar;
    const Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    if (IsHumanoidEvaluation(evaluation) && m_AvatarOutput->m_SkeletonPose) {
        // The human nodes hold the written human skeleton; the others take
        // their values over the bind pose.
        SkeletonPose& pose = *m_AvatarOutput->m_SkeletonPose;
        ValueArrayToSkeletonPose(skeleton.m_NodeCount, *avatar.m_AvatarSkeletonPose, *m_AvatarOutput->m_Values,
                                 evaluation.m_SkeletonNodeMap, pose, avatar.m_HumanSkeletonReverseIndexArray.Get(), 1);
        SkeletonPoseComputeGlobal(skeleton, pose, *m_SkeletonPoseGlobal);
        m_AvatarMemory->m_SkeletonPoseOutputReady = true;
        return;
    }
    // The animated nodes over the default pose, hung from the Animator.
    SkeletonPoseCopy(*avatar.m_DefaultPose, *m_SkeletonPoseLocal);
    ValueArrayToSkeletonPose(skeleton.m_NodeCount, *avatar.m_DefaultPose, *m_AvatarOutput->m_Values,
                             evaluation.m_SkeletonNodeMap, *m_SkeletonPoseLocal, nullptr, 1);
    m_SkeletonPoseLocal->m_X.Get()[0] = m_AvatarMemory->m_AvatarX;
    SkeletonPoseComputeGlobal(skeleton, *m_SkeletonPoseLocal, *m_SkeletonPoseGlobal);
    m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

const SkeletonPose* Animator::GetSkeletonPoseOutput() const {
    return m_AvatarMemory && m_AvatarMemory->m_SkeletonPoseOutputReady ? m_SkeletonPoseGlobal : nullptr;
}

const AvatarConstant* Animator::GetAvatarConstant() const {
    return m_GenericBindings && m_GenericBindings->m_EvaluationConstant
               ? m_GenericBindings->m_EvaluationConstant->m_Avatar
               : nullptr;
}

void Animator::FireAnimationEvents() {
    if (!m_FireEvents || !m_AnyClipHasEvents) return;
    ControllerWorkspace* workspace = GetControllerWorkspace();
    if (!workspace || workspace->m_EvaluatedClipCount == 0) return;
    // An event handler may unbind or destroy this Animator, which frees the
    // records and the clip list: fire from copies.
    std::vector<EvaluatedClipRecord> records;
    records.swap(m_FiringRecords);
    records.assign(workspace->m_EvaluatedClips, workspace->m_EvaluatedClips + workspace->m_EvaluatedClipCount);
    const std::vector<PPtr<AnimationClip>> clips = m_BoundClips;
    const int32_t self = GetInstanceID();
    bool alive = true;
    for (const EvaluatedClipRecord& record : records) {
        if (record.m_ClipIndex >= clips.size()) continue;
        AnimationClip* clip = clips[record.m_ClipIndex].Get();
        if (!clip || clip->m_Events.empty()) continue;
        if (ResolveInstanceID(self) != this) {
            alive = false;
            break;
        }
        if (record.m_Reverse) clip->FireAnimationEvents(this, record.m_Time, record.m_PreviousTime);
        else clip->FireAnimationEvents(this, record.m_PreviousTime, record.m_Time);
    }
    if (alive && ResolveInstanceID(self) == this) {
        records.clear();
        m_FiringRecords.swap(records);
    }
}

void Animator::ApplyRootMotion() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;
    Transform& transform = m_BoundRoot ? *m_BoundRoot : gameObject->GetTransform();
    // Without an avatar there is no built-in root motion: a script taking
    // "OnAnimatorMove" moves the object, else the root binding does.
    const bool moved = m_RootMotionPending;
    m_RootMotionPending = false;
    if (gameObject->WillHandleMessage(kOnAnimatorMove)) {
        gameObject->SendMessage(kOnAnimatorMove);
    } else if (moved) {
        if (m_ApplyRootMotion) ApplyBuiltinRootMotion(*gameObject, transform);
    } else if (m_GenericBindings && HasRootTransformBinding(*m_GenericBindings) && m_AvatarOutput &&
               m_AvatarOutput->m_Values) {
        WriteRootTransform(*m_GenericBindings, *m_AvatarOutput->m_Values, transform);
    }
    if (!m_AvatarMemory) return;
    Vector3f p;
    Quaternionf q;
    transform.GetPositionAndRotation(p, q);
    m_AvatarMemory->m_AvatarX.t = {p.x, p.y, p.z, 0};
    m_AvatarMemory->m_AvatarX.q = {q.x, q.y, q.z, q.w};
}

void Animator::ApplyBuiltinRootMotion(Orvan::GameObject& gameObject, Transform& transform) {
    // A body on the game object (a rigid body, a character controller, a 2D
    // body) takes the step and moves through physics, so that what it meets
    // stops it; without one the avatar transform, which already carries this
    // frame's root motion, is where the object goes.
    const xform& x = m_AvatarMemory->m_AvatarX;
    RootMotionRecord record;
    record.deltaPosition = m_DeltaPosition;
    record.rotation = Normalize(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
    record.gravityWeight = m_AvatarOutput && m_AvatarOutput->m_Motion ? m_AvatarOutput->m_Motion->m_GravityWeight : 0.0f;
    MessageData data = MessageData::Pointer(&record, kMessageParameterRootMotion);
    gameObject.SendMessage(kOnAnimatorMoveBuiltin, data);
    if (!record.handled) transform.SetPositionAndRotation(ToVector3(x.t), record.rotation);
}

namespace {

struct WriteGroup {
    std::vector<Animator*> members;
};

// The batch's working lists, kept between batches so that a batch allocates
// nothing once they have grown. A batch started from inside another (an
// event handler calling Animator.Update) finds them taken and uses its own.
struct BatchScratch {
    std::vector<Animator*> animators;
    std::vector<int32_t> ids;
    std::vector<void*> jobs;
    std::vector<std::pair<const Transform*, uint32_t>> roots;
    std::vector<uint32_t> ownerOf;
    std::vector<size_t> groupIndex;
    std::vector<WriteGroup> groups;
};
BatchScratch s_Scratch;
bool s_ScratchTaken = false;

class ScratchLease {
public:
    ScratchLease() : m_Own(!s_ScratchTaken) {
        if (m_Own) {
            s_ScratchTaken = true;
            std::swap(m_Scratch, s_Scratch);
        }
    }
    ~ScratchLease() {
        if (!m_Own) return;
        std::swap(m_Scratch, s_Scratch);
        s_ScratchTaken = false;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    BatchScratch& operator*() { return m_Scratch; }

private:
    bool m_Own;
    BatchScratch m_Scratch;
};

}  // namespace

struct AnimatorBatch {
    static void* EvaluateJobEntry(void* data) {
        static_cast<Animator*>(data)->EvaluateJob();
        return nullptr;
    }
    static void* WriteJobEntry(void* data) {
        static_cast<Animator*>(data)->WriteJob();
        return nullptr;
    }
    static void* RetargetJobEntry(void* data) {
        static_cast<Animator*>(data)->RetargetJob();
        return nullptr;
    }
    static void* IKJobEntry(void* data) {
        static_cast<Animator*>(data)->IKJob();
        return nullptr;
    }
    static void* WriteGroupEntry(void* data) {
        for (Animator* animator : static_cast<WriteGroup*>(data)->members) animator->WriteJob();
        return nullptr;
    }

    // An Animator whose game object is still there, active and bound.
    static bool StillUsable(Animator* animator, int32_t id, uint64_t changes) {
        if (changes == s_AnimatorChanges) return true;
        if (ResolveInstanceID(id) != animator) return false;
        Orvan::GameObject* gameObject = animator->GetGameObjectPtr();
        return gameObject && gameObject->IsActive() && animator->IsBound();
    }

    template <class Job>
    static void RunGroup(std::vector<void*>& data, Job job) {
        if (data.empty()) return;
        JobScheduler* scheduler = BatchScheduler();
        int group = UseWorkers(scheduler, data.size()) ? scheduler->BeginGroup(int(data.size())) : -1;
        if (group < 0) {
            for (void* item : data) job(item);
            return;
        }
        for (void* item : data) scheduler->SubmitJob(group, job, item, nullptr);
        scheduler->WaitForGroup(group);
    }

    // The humanoid part of the second pass: retarget, IK and write for every
    // human of the write list, then one IK pass per layer that asks for it,
    // "OnAnimatorIK" sent before each. Afterwards no human is left pending.
    static void RunHumanoidStages(const std::vector<Animator*>& writes, const std::vector<int32_t>& ids,
                                  uint64_t changes, std::vector<void*>& jobs) {
        std::vector<Animator*> humans;
        std::vector<int32_t> humanIds;
        uint32_t layers = 0;
        for (size_t i = 0; i < writes.size(); ++i) {
            Animator* animator = writes[i];
            if (!animator->IsHumanoid()) continue;
            humans.push_back(animator);
            humanIds.push_back(ids[i]);
            animator->GetControllerWorkspace()->m_IKPass = true;
            layers = std::max(layers, animator->m_ControllerConstant->m_LayerArray.count);
        }
        if (humans.empty()) return;
        auto group = [&](void* (*entry)(void*)) {
            jobs.clear();
            for (size_t i = 0; i < humans.size(); ++i)
                if (StillUsable(humans[i], humanIds[i], changes)) jobs.push_back(humans[i]);
            RunGroup(jobs, entry);
        };
        group(&RetargetJobEntry);
        group(&IKJobEntry);
        group(&WriteJobEntry);
        for (uint32_t layer = 0; layer < layers; ++layer) {
            for (size_t i = 0; i < humans.size(); ++i) {
                Animator* animator = humans[i];
                if (!StillUsable(animator, humanIds[i], changes)) continue;
                const ControllerConstant& controller = *animator->m_ControllerConstant;
                const LayerConstant* constant = layer < controller.m_LayerArray.count ? controller.m_LayerArray[layer]
                                                                                     : nullptr;
                const bool pass = constant && constant->m_IKPass;
                if (pass) animator->SendOnAnimatorIK(int(layer));
                // The message may have unbound it.
                if (!StillUsable(animator, humanIds[i], changes)) continue;
                animator->GetControllerWorkspace()->m_IKPass = pass;
                animator->m_WritePending = pass;
            }
            group(&IKJobEntry);
            group(&WriteJobEntry);
        }
    }

    // The main thread's part of the second pass for one Animator.
    static void Finish(Animator* animator, int32_t id, uint64_t changes, float deltaTime) {
        if (!StillUsable(animator, id, changes)) return;
        if (animator->m_HasTransformHierarchy) {
            FlushAnimatedTransforms(*animator->m_BoundRoot, *animator->m_GenericBindings);
            if (animator->m_SkeletonBindings && animator->m_SkeletonBindings->m_ChangeMask != 0 &&
                animator->m_GenericBindings->m_ChangeMask == 0)
                animator->m_BoundRoot->SendPendingTransformChanged();
        }
        WriteFloatValues(*animator->m_GenericBindings, *animator->m_AvatarOutput->m_Values);
        if (!StillUsable(animator, id, changes)) return;
        WritePPtrValues(*animator->m_GenericBindings, *animator->m_AvatarOutput->m_Values);
        if (deltaTime != 0.0f && animator->m_AvatarMemory) animator->m_AvatarMemory->m_FirstEval = false;
    }

    // The first pass: the bound Animators' deltas and evaluations (inline or
    // on the workers), their events, then their root motion.
    static void EvaluatePass(BatchScratch& scratch, Animator* const* animators, int count, float deltaTime,
                             float unscaledDeltaTime) {
        std::vector<Animator*>& bound = scratch.animators;
        std::vector<int32_t>& ids = scratch.ids;
        bound.clear();
        ids.clear();
        bool anyEvents = false;
        for (int i = 0; i < count; ++i)
            if (animators[i] && animators[i]->EnsureBound()) {
                bound.push_back(animators[i]);
                ids.push_back(animators[i]->GetInstanceID());
                anyEvents = anyEvents || (animators[i]->m_FireEvents && animators[i]->m_AnyClipHasEvents);
            }
        const uint64_t changes = s_AnimatorChanges;
        if (!UseWorkers(BatchScheduler(), bound.size())) {
            // Inline, each Animator takes its delta right before it evaluates
            // (the evaluations touch no other Animator).
            for (size_t i = 0; i < bound.size(); ++i) {
                Animator* animator = bound[i];
                // The Animators after this one are on their way while it
                // evaluates, a step of the pointers they start from at a
                // time: three ahead their fields, two ahead the avatar
                // records, one ahead the controller records.
                if (i + 3 < bound.size()) {
                    __builtin_prefetch(&bound[i + 3]->m_UpdateMode);
                    __builtin_prefetch(&bound[i + 3]->m_AvatarWorkspace);
                }
                if (i + 2 < bound.size()) {
                    __builtin_prefetch(bound[i + 2]->m_AvatarMemory);
                    __builtin_prefetch(bound[i + 2]->m_AvatarWorkspace);
                }
                if (i + 1 < bound.size()) {
                    __builtin_prefetch(bound[i + 1]->m_AvatarMemory->m_ControllerMemory.Get());
                    __builtin_prefetch(bound[i + 1]->m_AvatarWorkspace->m_ControllerWorkspace);
                }
                animator->m_AvatarInput->m_DeltaTime =
                    animator->m_Speed * animator->DeltaFor(deltaTime, unscaledDeltaTime);
                animator->EvaluateJob();
            }
        } else {
            for (Animator* animator : bound)
                animator->m_AvatarInput->m_DeltaTime =
                    animator->m_Speed * animator->DeltaFor(deltaTime, unscaledDeltaTime);
            scratch.jobs.assign(bound.begin(), bound.end());
            AnimatorBatch::RunGroup(scratch.jobs, &AnimatorBatch::EvaluateJobEntry);
        }
        // Only binding sets the events flag, and without events no handler runs
        // that could bind another Animator: a batch without any skips the loop.
        for (size_t i = 0; anyEvents && i < bound.size(); ++i)
            if (bound[i]->m_FireEvents && bound[i]->m_AnyClipHasEvents &&
                AnimatorBatch::StillUsable(bound[i], ids[i], changes))
                bound[i]->FireAnimationEvents();
        for (size_t i = 0; i < bound.size(); ++i) {
            // Address only: a handler of this Animator's move may destroy
            // the next one.
            if (i + 1 < bound.size()) {
                const char* next = reinterpret_cast<const char*>(bound[i + 1]);
                __builtin_prefetch(next);
                __builtin_prefetch(next + offsetof(Animator, m_RootMotionPending));
                __builtin_prefetch(next + offsetof(Animator, m_BoundRoot));
            }
            if (AnimatorBatch::StillUsable(bound[i], ids[i], changes)) bound[i]->ApplyRootMotion();
        }
    }

    // The second pass: the visible Animators' humanoid stages, then their
    // writes, grouped under the topmost of nested Animators.
    static void WritePass(BatchScratch& scratch, Animator* const* animators, int count, float deltaTime) {
        std::vector<Animator*>& writes = scratch.animators;
        std::vector<int32_t>& ids = scratch.ids;
        writes.clear();
        ids.clear();
        for (int i = 0; i < count; ++i) {
            Animator* animator = animators[i];
            if (!animator || !animator->EnsureBound() || !animator->m_Visible) continue;
            animator->m_WritePending = true;
            writes.push_back(animator);
            ids.push_back(animator->GetInstanceID());
        }
        const uint64_t changes = s_AnimatorChanges;
        AnimatorBatch::RunHumanoidStages(writes, ids, changes, scratch.jobs);
        if (changes != s_AnimatorChanges) {
            // An "OnAnimatorIK" receiver unbound or destroyed some of them.
            size_t kept = 0;
            for (size_t i = 0; i < writes.size(); ++i)
                if (AnimatorBatch::StillUsable(writes[i], ids[i], changes)) {
                    writes[kept] = writes[i];
                    ids[kept++] = ids[i];
                }
            writes.resize(kept);
            ids.resize(kept);
        }
        // Nested Animators bind transforms of each other's hierarchies: an
        // Animator below another writes in the job of the topmost one, after
        // it in list order, so that no transform is written by two jobs.
        // Roots without a parent have no Animator above them: a batch of
        // such roots needs no search.
        bool anyParent = false;
        for (Animator* animator : writes) anyParent = anyParent || animator->m_BoundRoot->GetParent() != nullptr;
        std::vector<uint32_t>& ownerOf = scratch.ownerOf;
        bool nested = false;
        if (anyParent) {
            auto& roots = scratch.roots;
            roots.clear();
            for (size_t i = 0; i < writes.size(); ++i) roots.emplace_back(writes[i]->m_BoundRoot, uint32_t(i));
            std::sort(roots.begin(), roots.end());
            ownerOf.resize(writes.size());
            for (size_t i = 0; i < writes.size(); ++i) {
                uint32_t owner = uint32_t(i);
                for (const Transform* t = writes[i]->m_BoundRoot->GetParent(); t; t = t->GetParent()) {
                    auto found = std::lower_bound(roots.begin(), roots.end(), std::make_pair(t, 0u));
                    if (found != roots.end() && found->first == t) owner = found->second;
                }
                ownerOf[i] = owner;
                nested = nested || owner != i;
            }
        }
        std::vector<void*>& jobs = scratch.jobs;
        jobs.clear();
        if (!nested && !UseWorkers(BatchScheduler(), writes.size())) {
            // Without workers each Animator's writes are flushed while its
            // transforms are still in the cache; the transforms and values
            // are those of the jobs, the messages go out once per Animator.
            for (size_t i = 0; i < writes.size(); ++i) {
                // The next Animator's fields are fetched while this one
                // writes. Only its address is used: the writes may run
                // handlers that destroy it, which StillUsable finds out.
                if (i + 1 < writes.size()) {
                    const char* next = reinterpret_cast<const char*>(writes[i + 1]);
                    __builtin_prefetch(next + offsetof(Animator, m_WritePending));
                    __builtin_prefetch(next + offsetof(Animator, m_GenericBindings));
                }
                if (!AnimatorBatch::StillUsable(writes[i], ids[i], changes)) continue;
                writes[i]->WriteJob();
                AnimatorBatch::Finish(writes[i], ids[i], changes, deltaTime);
            }
            return;
        }
        if (!nested) {
            jobs.assign(writes.begin(), writes.end());
            AnimatorBatch::RunGroup(jobs, &AnimatorBatch::WriteJobEntry);
        } else {
            // An owner's own owner may lie further up: follow to the top.
            for (size_t i = 0; i < writes.size(); ++i)
                while (ownerOf[ownerOf[i]] != ownerOf[i]) ownerOf[i] = ownerOf[ownerOf[i]];
            std::vector<size_t>& groupIndex = scratch.groupIndex;
            groupIndex.assign(writes.size(), SIZE_MAX);
            std::vector<WriteGroup>& groups = scratch.groups;
            for (WriteGroup& group : groups) group.members.clear();
            size_t used = 0;
            for (size_t i = 0; i < writes.size(); ++i) {
                size_t& index = groupIndex[ownerOf[i]];
                if (index == SIZE_MAX) {
                    index = used++;
                    if (groups.size() < used) groups.emplace_back();
                }
                groups[index].members.push_back(writes[i]);
            }
            for (size_t g = 0; g < used; ++g) jobs.push_back(&groups[g]);
            AnimatorBatch::RunGroup(jobs, &AnimatorBatch::WriteGroupEntry);
        }
        for (size_t i = 0; i < writes.size(); ++i) AnimatorBatch::Finish(writes[i], ids[i], changes, deltaTime);
    }
};

void Animator::UpdateAnimators(Animator* const* animators, int count, bool firstPass, bool secondPass,
                               float deltaTime, float unscaledDeltaTime) {
    ScratchLease lease;
    BatchScratch& scratch = *lease;
    if (firstPass) AnimatorBatch::EvaluatePass(scratch, animators, count, deltaTime, unscaledDeltaTime);
    if (secondPass) AnimatorBatch::WritePass(scratch, animators, count, deltaTime);
}

void Animator::Update(float deltaTime) {
    Animator* self = this;
    UpdateAnimators(&self, 1, true, true, deltaTime, 0.0f);
}

// --- Manager ----------------------------------------------------------------

void AnimatorManager::AddAnimator(Animator& animator) {
    Orvan::GameObject* gameObject = animator.GetGameObjectPtr();
    if (!animator.GetEnabled() || !gameObject || !gameObject->IsActive() || animator.m_Controller.GetInstanceID() == 0)
        return;
    if (animator.m_UpdateMode == Animator::kUpdatePhysics) {
        if (animator.m_FixedListIndex >= 0) return;
        animator.m_FixedListIndex = int32_t(m_Fixed.size());
        m_Fixed.push_back(&animator);
    } else {
        if (animator.m_NormalListIndex >= 0) return;
        animator.m_NormalListIndex = int32_t(m_Normal.size());
        m_Normal.push_back(&animator);
    }
}

void AnimatorManager::RemoveAnimator(Animator& animator) {
    auto remove = [](std::vector<Animator*>& list, int32_t Animator::*index, Animator& which) {
        int32_t position = which.*index;
        if (position < 0 || size_t(position) >= list.size()) return;
        Animator* last = list.back();
        list[size_t(position)] = last;
        last->*index = position;
        list.pop_back();
        which.*index = -1;
    };
    remove(m_Normal, &Animator::m_NormalListIndex, animator);
    remove(m_Fixed, &Animator::m_FixedListIndex, animator);
}

bool AnimatorManager::ShouldUpdateFrame() const {
    const TimeManager* time = GetTimeManager();
    if (!time) return false;
    if (time->GetDeltaTime() > 0.0f) return true;
    return std::fabs(time->GetTimeScale()) < 1e-6f && time->GetRealFrameDelta() > 0.0;
}

void AnimatorManager::RunFixed(bool first) {
    const TimeManager* time = GetTimeManager();
    if (m_Fixed.empty() || !time || time->GetFixedDeltaTime() == 0.0f) return;
    // The passes work on a copy: events and scripts may change the list.
    std::vector<Animator*> batch = m_Fixed;
    Animator::UpdateAnimators(batch.data(), int(batch.size()), first, !first, time->GetFixedDeltaTime(), 0.0f);
}

void AnimatorManager::RunFrame(bool first) {
    const TimeManager* time = GetTimeManager();
    if (m_Normal.empty() || !time || !ShouldUpdateFrame()) return;
    std::vector<Animator*> batch = m_Normal;
    Animator::UpdateAnimators(batch.data(), int(batch.size()), first, !first, time->GetDeltaTime(),
                              float(time->GetRealFrameDelta()));
}

void AnimatorManager::FixedUpdateFirstPass() { RunFixed(true); }
void AnimatorManager::FixedUpdateSecondPass() { RunFixed(false); }
void AnimatorManager::UpdateFirstPass() { RunFrame(true); }
void AnimatorManager::UpdateSecondPass() { RunFrame(false); }

namespace {
void FixedFirstHook() {
    if (s_Manager) s_Manager->FixedUpdateFirstPass();
}
void FixedSecondHook() {
    if (s_Manager) s_Manager->FixedUpdateSecondPass();
}
void FrameFirstHook() {
    if (s_Manager) s_Manager->UpdateFirstPass();
}
void FrameSecondHook() {
    if (s_Manager) s_Manager->UpdateSecondPass();
}
}  // namespace

void CreateAnimatorManager() {
    if (!s_Manager) s_Manager = new AnimatorManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.slots[kHookAnimatorFixedStepFirstPhase] = &FixedFirstHook;
    hooks.slots[kHookAnimatorFixedStepSecondPhase] = &FixedSecondHook;
    hooks.slots[kHookAnimatorFrameFirstPhase] = &FrameFirstHook;
    hooks.slots[kHookAnimatorFrameSecondPhase] = &FrameSecondHook;
}

void DestroyAnimatorManager() {
    delete s_Manager;
    s_Manager = nullptr;
}

AnimatorManager* GetAnimatorManager() { return s_Manager; }
