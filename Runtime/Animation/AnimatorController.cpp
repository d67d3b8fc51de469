#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

AnimatorController::AnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode) {}

AnimatorController::~AnimatorController() {
    // The users let go before any of the memory they point into is freed.
    NotifyUsers(kOnDidModifyAnimatorController);
    m_TOS.clear();
    m_AnimationSetBindings = nullptr;
    m_Controller = nullptr;
    m_Allocator.Reset();
    m_AnimationClips = std::vector<PPtr<AnimationClip>>();
}

void AnimatorController::EnsureConstant() {
    if (m_Controller) return;
    m_Allocator.AddBlock(m_ControllerSize);
    m_Controller = kinetra::CreateControllerConstant(m_Allocator);
}

void AnimatorController::Validate() {
    m_ControllerInvalid =
        m_Controller && !kinetra::IsControllerConstantValid(*m_Controller, uint32_t(m_AnimationClips.size()));
    if (!m_ControllerInvalid) return;
    const std::string message =
        std::string("The AnimatorController '") + GetName() + "' holds an invalid controller and is not used.";
    ErrorStringObject(message.c_str(), GetInstanceID());
}

template <class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    // A refused size has failed the read with its error: the blob is not used.
    [[maybe_unused]] bool refused = false;
    if constexpr (requires { transfer.GetCachedReader(); }) {
        const uint32_t stored = m_ControllerSize;
        m_ControllerSize = CheckStoredBlobSize(transfer.GetCachedReader(), stored);
        refused = m_ControllerSize != stored;
    }
    if constexpr (TransferFunction::IsBuildingTypeTree()) {
        kinetra::ControllerConstant local;
        transfer.Transfer(local, "m_Controller");
    } else if constexpr (!TransferFunction::IsRemapping()) {
        EnsureConstant();
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&m_Allocator));
        if (m_Controller) {
            transfer.Transfer(*m_Controller, "m_Controller");
        } else if constexpr (TransferFunction::IsReading()) {
            kinetra::memory::ChainedAllocator scratch;
            transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&scratch));
            kinetra::ControllerConstant local;
            transfer.Transfer(local, "m_Controller");
        }
        transfer.SetUserData(previous);
    }
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    if constexpr (TransferFunction::IsReading()) {
        m_AnimationClips.shrink_to_fit();
        if (refused) m_ControllerInvalid = true;
        else Validate();
    }
}
ORVAN_DEFINE_TRANSFER(AnimatorController)
ORVAN_DEFINE_OBJECT_PRODUCE(AnimatorController)

const kinetra::ControllerConstant* AnimatorController::GetControllerConstant() {
    return m_ControllerInvalid ? nullptr : m_Controller;
}

void AnimatorController::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (m_AnimationSetBindings || !GetControllerConstant()) return;
    UpdateDependencies();
    m_AnimationSetBindings = CreateAnimationSetBindings(GetControllerConstant(), GetAnimationClips(), m_Allocator);
}

std::string AnimatorController::StringFromID(uint32_t id) const {
    auto it = m_TOS.find(id);
    return it == m_TOS.end() ? std::string() : it->second;
}

void AnimatorController::OnDidModifyMotion(Object* receiver, int, MessageData&) {
    static_cast<AnimatorController*>(receiver)->NotifyUsers(kOnDidModifyAnimatorController);
}

void AnimatorController::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &AnimatorController::OnDidModifyMotion);
}
