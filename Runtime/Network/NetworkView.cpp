#include "Runtime/Network/NetworkView.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Player/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Player/Modules/IPhysics.h"

using namespace OrvanNet;

namespace {

INetworkScripting* s_Scripting = nullptr;

// The observed component as the class the module interfaces take. The
// classes derive from Component alone, so the object starts at it; the
// network module does not include the other modules' headers.
template <class T>
T& AsModuleClass(Orvan::Component& component) {
    return *reinterpret_cast<T*>(&component);
}

}  // namespace

INetworkScripting* GetINetworkScripting() { return s_Scripting; }
void SetINetworkScripting(INetworkScripting* scripting) { s_Scripting = scripting; }

NetworkView::NetworkView(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {
    m_OwnerAddress.binaryAddress = 0;
}

NetworkView::~NetworkView() {
    if (NetworkManager* manager = GetManager()) manager->UnlinkView(*this, true);
}

template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", 0x10);
}

ORVAN_DEFINE_TRANSFER(NetworkView)
ORVAN_INSTANTIATE_TRANSFER(NetworkView)

void NetworkView::InitializeClass() {
    if (s_Scripting) s_Scripting->SetRPCNameCallback(&RegisterRPCName);
}
void NetworkView::CleanupClass() {
    if (s_Scripting) s_Scripting->SetRPCNameCallback(nullptr);
}

NetworkManager* NetworkView::GetManager() const { return m_Manager ? m_Manager : GetNetworkManager(); }

void NetworkView::SetManager(NetworkManager* manager) {
    NetworkManager* old = GetManager();
    const bool listed = IsAddedToManager();
    if (old) old->UnlinkView(*this, true);
    m_Manager = manager;
    if (!manager) return;
    manager->AddToAllViews(*this);
    if (listed) AddToManager();
}

void NetworkView::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    NetworkManager* manager = GetManager();
    if (!manager) return;
    manager->AddToAllViews(*this);
    if (IsActive()) AssignSceneViewID();
    if ((mode & 1) && m_ViewID.IsScene()) m_ViewID.m_LevelPrefix = uint32_t(manager->m_LevelPrefix);
}

void NetworkView::Reset() {
    Super::Reset();
    if (m_Observed.Get()) return;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    m_Observed = PPtr<Orvan::Component>(gameObject ? gameObject->QueryTransform() : nullptr);
}

void NetworkView::AddToManager() {
    NetworkManager* manager = GetManager();
    if (!manager) return;
    // The mode at this moment decides; a later change waits for the next enable.
    m_InSyncedList = m_StateSynchronization != kSyncOff;
    if (m_InSyncedList) manager->AddSyncedView(*this);
    else manager->AddUnsyncedView(*this);
}

void NetworkView::RemoveFromManager() {
    if (NetworkManager* manager = GetManager()) manager->UnlinkView(*this, false);
}

void NetworkView::AssignSceneViewID() {
    if (IsPlaying()) return;
    NetworkManager* manager = GetManager();
    if (!manager) return;
    auto takeNew = [&] {
        uint32_t largest = 0;
        for (NetworkView* view : manager->AllViews())
            if (view != this && view->m_ViewID.IsScene()) largest = std::max(largest, view->m_ViewID.m_ID);
        m_ViewID = NetworkViewID::Scene(largest + 1);
    };
    if (m_ViewID.IsUnassigned()) {
        manager->LogNetworkEvent("Allocating scene view ID to new object");
        takeNew();
        return;
    }
    if (!manager->ValidateSceneViewID(*this, m_ViewID)) {
        LogMessage(NetFormat("Fixing invalid scene view ID %s", NetworkViewIDToText(m_ViewID).c_str()).c_str(), 0, "",
                   0, kLogLog, GetInstanceID(), 0);
        takeNew();
    }
}

void NetworkView::SetViewID(const NetworkViewID& id) {
    NetworkManager* manager = GetManager();
    if (manager)
        manager->LogNetworkDetail(NetFormat("Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                                            NetworkViewIDToText(m_ViewID).c_str(), NetworkViewIDToText(id).c_str()));
    if (manager && manager->IsViewIDMine(id)) m_OwnerAddress = manager->GetInternalAddress();
    else if (manager && manager->IsServer()) m_OwnerAddress = manager->GetPlayerAddress(manager->GetViewIDOwner(id));
    else m_OwnerAddress.binaryAddress = 0;
    const size_t count = manager ? manager->m_UsedScopeIndexes.size() : 0;
    m_Scope.resize(count, true);
    m_ViewID = id;
}

bool NetworkView::CheckScope(int index) {
    if (index < 0) return false;
    if (size_t(index) >= m_Scope.size()) {
        SetScope(index, true);
        return true;
    }
    return m_Scope[size_t(index)];
}

void NetworkView::SetScope(int index, bool in) {
    if (index < 0) return;
    NetworkManager* manager = GetManager();
    const char* state = in ? "in" : "out of";
    if (size_t(index) < m_Scope.size()) {
        m_Scope[size_t(index)] = in;
        if (manager)
            manager->LogNetworkEvent(NetFormat("Scope index %d is now %s scope for %s", index, state,
                                               NetworkViewIDToText(m_ViewID).c_str()));
        return;
    }
    m_Scope.resize(size_t(index) + 1, false);
    m_Scope[size_t(index)] = in;
    if (manager)
        manager->LogNetworkEvent(NetFormat("New scope index %d is now %s scope for %s", index, state,
                                           NetworkViewIDToText(m_ViewID).c_str()));
}

void NetworkView::SetInitialStateSent(int index, bool sent) {
    if (index < 0) return;
    if (size_t(index) >= m_InitialStateSent.size()) {
        if (!sent) return;
        m_InitialStateSent.resize(size_t(index) + 1, false);
    }
    m_InitialStateSent[size_t(index)] = sent;
    if (sent)
        if (NetworkManager* manager = GetManager())
            manager->LogNetworkEvent(NetFormat("Initial state being sent to index %d", index));
}

void NetworkView::ClearInitialStateFlags() {
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}

void NetworkView::SendState(const SystemAddress& target, bool broadcast) {
    NetworkManager* manager = GetManager();
    if (!manager) return;
    std::vector<SystemAddress> updates, initials;
    for (const NetworkPlayerRecord& record : manager->GetPlayerRecords()) {
        bool qualifies = manager->IsClient() ||
                         ((broadcast ? record.address != target : record.address == target) &&
                          manager->SendsGroupTo(record.address, int(m_Group)));
        if (!qualifies || !CheckScope(record.scopeIndex)) continue;
        const size_t index = size_t(record.scopeIndex);
        if (index < m_InitialStateSent.size() && m_InitialStateSent[index]) {
            updates.push_back(record.address);
        } else {
            initials.push_back(record.address);
            SetInitialStateSent(record.scopeIndex, true);
        }
    }
    const bool delta = m_StateSynchronization == kSyncReliableDelta;
    const PacketReliability reliability = delta ? kReliableOrdered : kUnreliableSequenced;
    BitStream stream;
    if (!updates.empty()) {
        std::vector<uint8_t> state;
        if (PackState(stream, delta ? &state : nullptr, m_LastSent.data(), int32_t(m_LastSent.size()),
                      kIDStateUpdate)) {
            SendTo(*manager, updates, stream, reliability, false);
            manager->LogNetworkDetail(NetFormat("Sending generic state update, broadcast %s, view ID '%s'\n",
                                                broadcast ? "on" : "off", NetworkViewIDToText(m_ViewID).c_str()));
            if (delta) m_LastSent = std::move(state);
        }
    }
    if (!initials.empty()) {
        std::vector<uint8_t> state;
        PackState(stream, delta ? &state : nullptr, nullptr, 0, kIDStateInitial);
        SendTo(*manager, initials, stream, kReliableOrdered, true);
        manager->LogNetworkDetail(NetFormat("Sending generic initial state update, broadcast %s, view ID '%s'\n",
                                            broadcast ? "on" : "off", NetworkViewIDToText(m_ViewID).c_str()));
        if (delta) m_LastSent = std::move(state);
    }
}

void NetworkView::SendTo(NetworkManager& manager, const std::vector<SystemAddress>& players, const BitStream& stream,
                         PacketReliability reliability, bool initial) {
    // A message without a whole view ID is never sent.
    if (stream.GetNumberOfBitsUsed() == 0) return;
    for (const SystemAddress& address : players)
        if (!manager.SendToPlayer(address, stream, reliability))
            manager.LogNetworkError(initial ? "Failed to send initial update" : "Failed to send state update");
}

bool NetworkView::PackState(BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* base, int32_t baseSize,
                            uint8_t messageType) {
    stream.Reset();
    NetworkManager* manager = GetManager();
    if (manager && manager->IsClient() && manager->m_UseProxy) stream.WriteU8(133);
    stream.WriteU8(kIDTimestamp);
    stream.WriteU64(manager ? manager->GetTime() : GetTimeMs());
    stream.WriteU8(messageType);
    if (!WriteCompactViewID(m_ViewID, stream)) {
        if (manager)
            manager->LogNetworkError(NetFormat("The view ID %s has no compact form; its state is not sent",
                                               NetworkViewIDToText(m_ViewID).c_str()));
        stream.Reset();
        return false;
    }
    StateDeltaPacker packer(stream, newState, base, baseSize, false);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    if (!SerializeObserved(packer, info, true)) {
        stream.Reset();
        return false;
    }
    return packer.HasWritten();
}

void NetworkView::UnpackState(BitStream& stream, const NetworkMessageInfo& info, uint8_t messageType) {
    NetworkManager* manager = GetManager();
    const bool delta = m_StateSynchronization == kSyncReliableDelta;
    if (messageType == kIDStateInitial) {
        m_InitialStateReceived = true;
        m_LastReceived.clear();
    } else if (delta && !m_InitialStateReceived) {
        if (manager)
            manager->LogNetworkError(
                NetFormat("Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                          "message.\n",
                          NetworkViewIDToText(m_ViewID).c_str()));
        return;
    }
    std::vector<uint8_t> state;
    StateDeltaPacker packer(stream, delta ? &state : nullptr, m_LastReceived.data(), int32_t(m_LastReceived.size()),
                            true);
    SerializeObserved(packer, info, false);
    if (manager)
        manager->LogNetworkDetail(
            NetFormat("Received state update for view ID %s\n", NetworkViewIDToText(m_ViewID).c_str()));
    if (delta) m_LastReceived = std::move(state);
}

bool NetworkView::SerializeObserved(StateDeltaPacker& packer, const NetworkMessageInfo& info, bool sending) {
    Orvan::Component* observed = m_Observed.Get();
    if (!observed) {
        if (!sending)
            LogMessage("Receiving state for an object whose network view exists but the observed object no longer "
                       "exists",
                       0, "", 0, kLogLog, GetInstanceID(), 0);
        return false;
    }
    const int classID = observed->GetClassID();
    if (Object::IsDerivedFromClassID(classID, kClassRigidbody)) {
        if (!HasIPhysics()) return false;
        IPhysics& physics = GetIPhysics();
        auto& body = AsModuleClass<Rigidbody>(*observed);
        RigidbodyState s{};
        if (sending) physics.GetRigidbodyState(body, s);
        NetVector3 position{s.position[0], s.position[1], s.position[2]};
        NetQuaternion rotation{s.rotation[0], s.rotation[1], s.rotation[2], s.rotation[3]};
        NetVector3 velocity{s.velocity[0], s.velocity[1], s.velocity[2]};
        NetVector3 angular{s.angularVelocity[0], s.angularVelocity[1], s.angularVelocity[2]};
        packer.SerializeVector3(position, 1e-5f);
        packer.SerializeQuaternion(rotation, 1e-4f);
        packer.SerializeVector3(velocity, 1e-5f);
        packer.SerializeVector3(angular, 1e-5f);
        if (!sending) {
            s = {{position.x, position.y, position.z},
                 {rotation.x, rotation.y, rotation.z, rotation.w},
                 {velocity.x, velocity.y, velocity.z},
                 {angular.x, angular.y, angular.z}};
            physics.SetRigidbodyState(body, s);
        }
        return true;
    }
    if (Object::IsDerivedFromClassID(classID, kClassTransform)) {
        auto& transform = static_cast<Transform&>(*observed);
        const Vector3f& p = transform.GetLocalPosition();
        const Quaternionf& q = transform.GetLocalRotation();
        const Vector3f& sc = transform.GetLocalScale();
        NetVector3 position{p.x, p.y, p.z};
        NetQuaternion rotation{q.x, q.y, q.z, q.w};
        NetVector3 scale{sc.x, sc.y, sc.z};
        packer.SerializeVector3(position, 1e-5f);
        packer.SerializeQuaternion(rotation, 1e-4f);
        packer.SerializeVector3(scale, 1e-5f);
        if (!sending)
            transform.SetLocalTRS(Vector3f(position.x, position.y, position.z),
                                  Quaternionf(rotation.x, rotation.y, rotation.z, rotation.w),
                                  Vector3f(scale.x, scale.y, scale.z));
        return true;
    }
    if (Object::IsDerivedFromClassID(classID, kClassAnimation)) {
        if (!HasIAnimationStateNetworkProvider()) return false;
        IAnimationStateNetworkProvider& provider = GetIAnimationStateNetworkProvider();
        auto& animation = AsModuleClass<Animation>(*observed);
        // The count is not sent: both sides hold the same state list.
        const int count = provider.GetNetworkedAnimationStateCount(animation);
        std::vector<NetworkedAnimationState> states(size_t(std::max(count, 0)));
        if (sending) provider.RetrieveNetworkedAnimationStates(animation, states.data(), count);
        for (NetworkedAnimationState& s : states) {
            packer.SerializeBool(s.enabled);
            packer.SerializeFloat(s.weight, 0.01f);
            packer.SerializeFloat(s.time, 0.01f);
        }
        if (!sending) provider.AssignNetworkedAnimationStates(animation, states.data(), count);
        return true;
    }
    if (Object::IsDerivedFromClassID(classID, kClassScriptBehaviour)) {
        if (s_Scripting)
            s_Scripting->SerializeNetworkView(static_cast<ScriptBehaviour&>(*observed), packer, info, GetInstanceID());
        return true;
    }
    if (sending) {
        if (NetworkManager* manager = GetManager())
            manager->LogNetworkError(NetFormat("Network View synchronization of  %s is not supported. Pack the state "
                                               "manually from a script.",
                                               observed->GetClassName()),
                                     GetInstanceID());
    } else {
        LogMessage("Network View synchronization error. Received packet but the observed class is not supported as a "
                   "synchronization type",
                   0, "", 0, kLogError, GetInstanceID(), 0);
    }
    return false;
}

void RegisterRPCName(const char* methodName) { NetworkManager::RegisterScriptRPCName(methodName ? methodName : ""); }

ORVAN_DEFINE_OBJECT_PRODUCE(NetworkView)
