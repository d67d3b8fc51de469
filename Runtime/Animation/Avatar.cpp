#include "Runtime/Animation/Avatar.h"

#include <algorithm>
#include <vector>

#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"

Avatar::Avatar(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Avatar::~Avatar() {
    // The users let go before the memory they point into is freed.
    m_Users.SendNotification(kOnDidModifyAvatar);
    m_Users.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

kinetra::AvatarConstant* Avatar::GetOrCreateStoredConstant() {
    if (m_Avatar) return m_Avatar;
    m_Allocator.AddBlock(std::max<uint64_t>(m_AvatarSize, m_Allocator.GetDefaultBlockSize()));
    m_Avatar = kinetra::CreateAvatarConstant(m_Allocator);
    return m_Avatar;
}

void Avatar::Validate() {
    m_AvatarInvalid = m_Avatar && !kinetra::IsAvatarConstantValid(*m_Avatar);
    if (!m_AvatarInvalid) return;
    const std::string message = std::string("The Avatar '") + GetName() + "' holds an invalid avatar and is not used.";
    ErrorStringObject(message.c_str(), GetInstanceID());
}

template <class TransferFunction>
void Avatar::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    // A refused size has failed the read with its error: the blob is not used.
    [[maybe_unused]] bool refused = false;
    if constexpr (requires { transfer.GetCachedReader(); }) {
        const uint32_t stored = m_AvatarSize;
        m_AvatarSize = CheckStoredBlobSize(transfer.GetCachedReader(), stored);
        refused = m_AvatarSize != stored;
    }
    if constexpr (TransferFunction::IsBuildingTypeTree()) {
        kinetra::AvatarConstant local;
        transfer.Transfer(local, "m_Avatar");
    } else if constexpr (!TransferFunction::IsRemapping()) {
        GetOrCreateStoredConstant();
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&m_Allocator));
        if (m_Avatar) {
            transfer.Transfer(*m_Avatar, "m_Avatar");
        } else if constexpr (TransferFunction::IsReading()) {
            // Out of memory: the bytes are still consumed.
            kinetra::memory::ChainedAllocator scratch;
            transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&scratch));
            kinetra::AvatarConstant local;
            transfer.Transfer(local, "m_Avatar");
        }
        transfer.SetUserData(previous);
    }
    if constexpr (!TransferFunction::IsRemapping()) {
        if constexpr (TransferFunction::IsReading()) m_TOS.clear();
        transfer.Transfer(m_TOS, "m_TOS");
    }
    if constexpr (TransferFunction::IsReading()) {
        if (refused) m_AvatarInvalid = true;
        else Validate();
    }
}
ORVAN_DEFINE_TRANSFER(Avatar)
ORVAN_DEFINE_OBJECT_PRODUCE(Avatar)

void Avatar::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_Users.SendNotification(kOnDidModifyAvatar);
}

void Avatar::CheckConsistency() { BuildHumanSkeletonIndexArray(); }

void Avatar::BuildHumanSkeletonIndexArray() {
    if (m_Avatar && !m_AvatarInvalid) kinetra::BuildHumanSkeletonIndexArrays(*m_Avatar, m_Allocator);
}

bool Avatar::IsHuman() const {
    const kinetra::AvatarConstant* avatar = GetAvatarConstant();
    return avatar && kinetra::IsHuman(*avatar);
}

std::string Avatar::StringFromID(uint32_t id) const {
    auto found = m_TOS.find(id);
    return found == m_TOS.end() ? std::string() : found->second;
}

namespace {

const char* TransformName(const Transform& transform) {
    const Orvan::GameObject* gameObject = transform.GetGameObjectPtr();
    const char* name = gameObject ? gameObject->GetName() : nullptr;
    return name ? name : "";
}

// The child whose path from the candidate hashes to pathHash, trying the
// children from start onward and wrapping around.
Transform* FindChildByPathHash(const Transform& transform, uint32_t parentRegister, uint32_t pathHash,
                               uint32_t& childRegister, int start) {
    const int count = transform.GetChildrenCount();
    for (int i = 0; i < count; ++i) {
        Transform* child = transform.GetChild((start + i) % count);
        if (!child) continue;
        const uint32_t value = CRC32AppendPath(parentRegister, TransformName(*child));
        if (CRC32End(value) == pathHash) {
            childRegister = value;
            return child;
        }
    }
    return nullptr;
}

uint32_t CountSkeletonMatches(const Transform& transform, const kinetra::Skeleton& skeleton, uint32_t node,
                              uint32_t nodeRegister) {
    uint32_t count = 0;
    int hint = 0;
    const kinetra::Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t j = node; j < skeleton.m_NodeCount; ++j) {
        if (nodes[j].m_ParentId != int32_t(node)) continue;
        uint32_t childRegister = 0;
        if (Transform* child = FindChildByPathHash(transform, nodeRegister, ids[j], childRegister, hint)) {
            count += 1 + CountSkeletonMatches(*child, skeleton, j, childRegister);
            ++hint;
        }
    }
    return count;
}

uint32_t CountNameMatches(const Transform& transform, uint32_t nodeCount, const uint32_t* nameIDs) {
    uint32_t count = 0;
    for (int i = 0; i < transform.GetChildrenCount(); ++i) {
        const Transform* child = transform.GetChild(i);
        if (!child) continue;
        const uint32_t hash = ComputeCRC32(TransformName(*child));
        for (uint32_t k = 0; k < nodeCount; ++k) count += nameIDs[k] == hash;
    }
    return count;
}

void CollectPreOrder(Transform& transform, std::vector<Transform*>& out) {
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i)) CollectPreOrder(*child, out);
}

}  // namespace

Transform* FindAvatarRoot(const kinetra::Skeleton& skeleton, const uint32_t* nameIDs, uint32_t nameIDCount,
                          Transform& root, bool hasTransformHierarchy) {
    std::vector<Transform*> candidates;
    candidates.reserve(2 * size_t(skeleton.m_NodeCount));
    CollectPreOrder(root, candidates);
    Transform* best = nullptr;
    uint32_t bestScore = 0;
    const uint32_t nodeCount = std::min(nameIDCount, skeleton.m_NodeCount);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const uint32_t score = hasTransformHierarchy
                                   ? (skeleton.m_NodeCount ? CountSkeletonMatches(*candidates[i], skeleton, 0, CRC32Begin()) : 0)
                                   : CountNameMatches(*candidates[i], nodeCount, nameIDs);
        if (score > bestScore) {
            bestScore = score;
            best = candidates[i];
        }
        if (bestScore >= candidates.size() - 1 - i) break;
    }
    return best;
}
