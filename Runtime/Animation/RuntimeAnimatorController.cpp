#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_AnimatorUsers(this), m_Dependencies(this) {}

RuntimeAnimatorController::~RuntimeAnimatorController() {
    NotifyUsers(kOnDidModifyAnimatorController);
    m_Dependencies.Clear();
    m_AnimatorUsers.Clear();
}

ORVAN_DEFINE_TRANSFER(RuntimeAnimatorController)

Object* RuntimeAnimatorController::Produce(MemoryLabel, ObjectCreationMode) { return nullptr; }  // abstract

void RuntimeAnimatorController::NotifyUsers(const MessageIdentifier& message) {
    m_AnimatorUsers.SendNotification(message);
}

void RuntimeAnimatorController::UpdateDependencies() {
    const std::vector<PPtr<AnimationClip>> clips = GetDependencyClips();
    m_Dependencies.Clear();
    m_Dependencies.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Get()) clip->AddObjectUser(m_Dependencies);
}
