#include "Runtime/Animation/AnimatorOverrideController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

AnimatorOverrideController::AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_BaseUser(this) {}

AnimatorOverrideController::~AnimatorOverrideController() {
    ClearAnimationSetBindings();
    m_BaseUser.Clear();
    m_Clips = DynamicArray<AnimationClipOverride>();
}

template <class TransferFunction>
void AnimatorOverrideController::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_Clips, "m_Clips");
}
ORVAN_DEFINE_TRANSFER(AnimatorOverrideController)
ORVAN_DEFINE_OBJECT_PRODUCE(AnimatorOverrideController)

void AnimatorOverrideController::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (RuntimeAnimatorController* base = m_Controller.Get()) {
        m_BaseUser.Clear();
        base->GetUserList().AddUser(m_BaseUser);
    }
    NotifyUsers(kOnDidModifyAnimatorController);
}

const kinetra::ControllerConstant* AnimatorOverrideController::GetControllerConstant() {
    RuntimeAnimatorController* base = m_Controller.Get();
    return base ? base->GetControllerConstant() : nullptr;
}

AnimationSetBindings* AnimatorOverrideController::GetAnimationSetBindings() {
    if (!m_AnimationSetBindings) BuildAnimationSetBindings();
    return m_AnimationSetBindings;
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::BaseClips() const {
    RuntimeAnimatorController* base = m_Controller.Get();
    return base ? base->GetAnimationClips() : std::vector<PPtr<AnimationClip>>();
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetAnimationClips() const {
    std::vector<PPtr<AnimationClip>> clips = BaseClips();
    for (PPtr<AnimationClip>& clip : clips)
        for (const AnimationClipOverride& element : m_Clips)
            if (element.m_OriginalClip.GetInstanceID() == clip.GetInstanceID()) {
                // An override that does not resolve falls back to the original.
                clip = element.m_OverrideClip.Get() ? element.m_OverrideClip : element.m_OriginalClip;
                break;
            }
    return clips;
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetDependencyClips() const {
    std::vector<PPtr<AnimationClip>> clips = BaseClips();
    for (PPtr<AnimationClip>& clip : clips)
        for (const AnimationClipOverride& element : m_Clips)
            if (element.m_OriginalClip.GetInstanceID() == clip.GetInstanceID()) {
                clip = element.m_OverrideClip;
                break;
            }
    return clips;
}

std::string AnimatorOverrideController::StringFromID(uint32_t id) const {
    RuntimeAnimatorController* base = m_Controller.Get();
    return base ? base->StringFromID(id) : std::string();
}

void AnimatorOverrideController::BuildAnimationSetBindings() {
    ClearAnimationSetBindings();
    RuntimeAnimatorController* base = m_Controller.Get();
    const kinetra::ControllerConstant* constant = base ? base->GetControllerConstant() : nullptr;
    if (!constant) {
        m_Clips = DynamicArray<AnimationClipOverride>();
        return;
    }
    UpdateDependencies();
    m_AnimationSetBindings = CreateAnimationSetBindings(constant, GetAnimationClips(), m_Allocator);
}

void AnimatorOverrideController::ClearAnimationSetBindings() {
    DestroyAnimationSetBindings(m_AnimationSetBindings, m_Allocator);
    m_AnimationSetBindings = nullptr;
}

void AnimatorOverrideController::OnDidModify(Object* receiver, int, MessageData&) {
    auto* controller = static_cast<AnimatorOverrideController*>(receiver);
    controller->ClearAnimationSetBindings();
    controller->NotifyUsers(kOnDidModifyAnimatorController);
}

void AnimatorOverrideController::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, &AnimatorOverrideController::OnDidModify);
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &AnimatorOverrideController::OnDidModify);
}
