#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"

// The controller asset an Animator runs: its controller constant, the clips
// the constant's clip IDs name (in clip-index order) and the names behind
// the constant's hashes. After load it builds the animation-set bindings its
// Animators share. A constant that fails the index checks is reported once
// and the controller then counts as having none.
class AnimatorController : public RuntimeAnimatorController {
    ORVAN_DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController)
    ORVAN_DECLARE_TRANSFER

public:
    AnimatorController(MemoryLabel label, ObjectCreationMode mode);
    ~AnimatorController() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override {}

    const kinetra::ControllerConstant* GetControllerConstant() override;
    AnimationSetBindings* GetAnimationSetBindings() override { return m_AnimationSetBindings; }
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override { return m_AnimationClips; }
    std::string StringFromID(uint32_t id) const override;
    std::vector<PPtr<AnimationClip>> GetDependencyClips() const override { return m_AnimationClips; }

    // Class start-up: the message that rebinds the users when a clip changes.
    static void InitializeClass();
    static void CleanupClass() {}
    // The handler of "OnDidModifyMotion".
    static void OnDidModifyMotion(Object* receiver, int messageIndex, struct MessageData& data);

    std::vector<PPtr<AnimationClip>> m_AnimationClips;
    std::map<uint32_t, std::string> m_TOS;
    uint32_t m_ControllerSize = 0;

    kinetra::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // The constant as read, whether or not it passed the checks.
    kinetra::ControllerConstant* GetStoredConstant() { return m_Controller; }

private:
    void EnsureConstant();
    void Validate();

    kinetra::memory::ChainedAllocator m_Allocator{4096};
    kinetra::ControllerConstant* m_Controller = nullptr;
    AnimationSetBindings* m_AnimationSetBindings = nullptr;
    bool m_ControllerInvalid = false;
};
