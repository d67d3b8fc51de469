#pragma once
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/Misc/DynamicArray.h"

struct AnimationClipOverride {
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

// Runs another controller's state machines with some of its clips replaced.
// The constant and the names are the base's; the bindings are its own, built
// on first demand from the base's constant and the overridden clip list.
class AnimatorOverrideController : public RuntimeAnimatorController {
    ORVAN_DECLARE_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController)
    ORVAN_DECLARE_TRANSFER

public:
    AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    // Becomes a user of its base and tells its own users to rebind.
    void OnAfterLoad(int mode) override;

    const kinetra::ControllerConstant* GetControllerConstant() override;
    AnimationSetBindings* GetAnimationSetBindings() override;
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override;
    std::string StringFromID(uint32_t id) const override;
    std::vector<PPtr<AnimationClip>> GetDependencyClips() const override;

    void BuildAnimationSetBindings();
    void ClearAnimationSetBindings();

    // Class start-up: base and clip changes drop the bindings.
    static void InitializeClass();
    static void CleanupClass() {}
    // The handler of "OnDidModifyAnimatorController" and "OnDidModifyMotion".
    static void OnDidModify(Object* receiver, int messageIndex, struct MessageData& data);

    PPtr<RuntimeAnimatorController> m_Controller;
    DynamicArray<AnimationClipOverride> m_Clips;

    const UserListNode& GetBaseUserNode() const { return m_BaseUser; }

private:
    std::vector<PPtr<AnimationClip>> BaseClips() const;

    kinetra::memory::ChainedAllocator m_Allocator{4096};
    AnimationSetBindings* m_AnimationSetBindings = nullptr;
    UserListNode m_BaseUser;
};
