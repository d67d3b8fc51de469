#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/UserList.h"

class AnimationClip;
class MessageIdentifier;
struct AnimationSetBindings;
namespace kinetra {
struct ControllerConstant;
}

// What an Animator can run: a controller constant, the bindings of its clips
// and the clip list, with the Animators using it (told when it changes or
// goes away) and the clips it depends on (which tell it when they change).
class RuntimeAnimatorController : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode);
    // Tells the users "OnDidModifyAnimatorController", then unlinks both lists.
    ~RuntimeAnimatorController() override;

    virtual const kinetra::ControllerConstant* GetControllerConstant() = 0;
    virtual AnimationSetBindings* GetAnimationSetBindings() = 0;
    virtual std::vector<PPtr<AnimationClip>> GetAnimationClips() const = 0;
    virtual std::string StringFromID(uint32_t id) const = 0;
    // Relinks the dependency list with the clips of GetDependencyClips that
    // resolve, one link per clip.
    void UpdateDependencies();
    virtual std::vector<PPtr<AnimationClip>> GetDependencyClips() const = 0;

    void NotifyUsers(const MessageIdentifier& message);
    UserList& GetUserList() { return m_AnimatorUsers; }
    UserList& GetDependencyList() { return m_Dependencies; }

protected:
    UserList m_AnimatorUsers;
    UserList m_Dependencies;
};

// Adds nothing to the named object's fields.
template <class TransferFunction>
void RuntimeAnimatorController::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}
