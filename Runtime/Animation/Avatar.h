#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Animation/Kinetra/AvatarConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/UserList.h"

class Transform;

// A character's skeleton for the animator runtime: one avatar blob in the
// asset's own allocator (skeleton, poses, node names, the humanoid
// description, the root-motion chain) and the names behind its hashes. The
// Animators that use it are in its user list and are told when it loads
// again or goes away. A blob whose indices do not fit its counts is reported
// once and the Avatar then counts as having none.
class Avatar : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Avatar, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    Avatar(MemoryLabel label, ObjectCreationMode mode);
    ~Avatar() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;

    // The blob, or null without one or when it failed the checks.
    const kinetra::AvatarConstant* GetAvatarConstant() const { return m_AvatarInvalid ? nullptr : m_Avatar; }
    bool IsHuman() const;
    // Fills the human's skeleton index array when its count is not the
    // human skeleton's (and the reverse map likewise).
    void BuildHumanSkeletonIndexArray();

    UserList& GetUserList() { return m_Users; }
    kinetra::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // The blob as stored, whether or not it passed the checks; created empty
    // when there is none (builders fill it in place).
    kinetra::AvatarConstant* GetOrCreateStoredConstant();
    // The name behind a hash of the skeleton, or "" when unknown.
    std::string StringFromID(uint32_t id) const;

    std::map<uint32_t, std::string> m_TOS;
    uint32_t m_AvatarSize = 0;

private:
    void Validate();

    kinetra::memory::ChainedAllocator m_Allocator{4096};
    kinetra::AvatarConstant* m_Avatar = nullptr;
    UserList m_Users{this};
    bool m_AvatarInvalid = false;
};

// The transform that plays the skeleton's root below root: the candidate in
// pre-order under which most skeleton nodes are found, by full paths when
// the hierarchy is kept, else by the names of direct children; null when
// nothing matches.
Transform* FindAvatarRoot(const kinetra::Skeleton& skeleton, const uint32_t* nameIDs, uint32_t nameIDCount,
                          Transform& root, bool hasTransformHierarchy);
