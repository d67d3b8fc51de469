#pragma once

// The component that gives a game object an identity shared by every peer
// of a networked game and replicates the state of one observed component
// from the peer that owns the view to the others; the addressee of RPCs.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Net/Peer.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/StateDeltaPacker.h"

class NetworkManager;
class ScriptBehaviour;

// What a script method receives about the message that called it.
struct NetworkMessageInfo {
    double timestamp = -1.0;  // seconds
    int32_t sender = -1;      // player ID, -1 for none
    NetworkViewID viewID;
};

// The script side of the network layer, installed by its scripting library;
// without it script state is not packed and RPCs reach no script.
class INetworkScripting {
public:
    // Runs the script's "OnSerializeNetworkView" with a stream bound to the
    // packer; nothing when the script has no instance or its object is inactive.
    virtual void SerializeNetworkView(ScriptBehaviour& script, StateDeltaPacker& packer,
                                      const NetworkMessageInfo& info, int viewInstanceID) = 0;
    // Runs an arriving RPC on the game object's scripts (the stream stands
    // at the arguments).
    virtual void InvokeRPCOnGameObject(Orvan::GameObject& gameObject, const std::string& name,
                                       OrvanNet::BitStream& stream, const NetworkMessageInfo& info,
                                       int viewInstanceID) = 0;
    // "OnNetworkInstantiate" on every script of the hierarchy that defines it.
    virtual void CallNetworkInstantiate(Orvan::GameObject& root, const NetworkMessageInfo& info) = 0;
    // The scripted destroy without delay.
    virtual void DestroyGameObject(Orvan::GameObject& gameObject) = 0;
    // Has the script side report the name of every script method carrying
    // the RPC attribute to the callback (null: no more reports).
    virtual void SetRPCNameCallback(void (*callback)(const char* methodName)) = 0;

protected:
    ~INetworkScripting() = default;
};
INetworkScripting* GetINetworkScripting();
void SetINetworkScripting(INetworkScripting* scripting);

class NetworkView : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(NetworkView, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum SyncMode { kSyncOff = 0, kSyncReliableDelta = 1, kSyncUnreliable = 2 };

    NetworkView(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkView() override;

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Installs RegisterRPCName as the script side's RPC-registration hook.
    static void InitializeClass();
    static void CleanupClass();

    // The manager the view belongs to: the one in slot 13 unless a test
    // gave it another.
    NetworkManager* GetManager() const;
    void SetManager(NetworkManager* manager);

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& id);
    // The builder's stored ID, as it is, without owner bookkeeping.
    void SetViewIDDirect(const NetworkViewID& id) { m_ViewID = id; }
    void AssignSceneViewID();

    Orvan::Component* GetObserved() const { return m_Observed.Get(); }
    void SetObserved(Orvan::Component* component) { m_Observed = PPtr<Orvan::Component>(component); }
    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode) { m_StateSynchronization = mode; }
    uint32_t GetGroup() const { return m_Group; }
    void SetGroup(uint32_t group) { m_Group = group & 31u; }
    const OrvanNet::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    bool IsOwnedHere() const { return m_OwnerAddress.binaryAddress != 0; }

    // Sends the state to every player but `target` (broadcast) or to `target` only.
    void SendState(const OrvanNet::SystemAddress& target, bool broadcast);
    // Writes a whole state message; false when nothing was written.
    bool PackState(OrvanNet::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* base, int32_t baseSize,
                   uint8_t messageType);
    // Applies the payload (the stream stands after the view ID).
    void UnpackState(OrvanNet::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageType);

    bool CheckScope(int index);
    void SetScope(int index, bool in);
    void SetInitialStateSent(int index, bool sent);
    void ClearInitialStateFlags();
    bool HasInitialStateReceived() const { return m_InitialStateReceived; }
    const std::vector<uint8_t>& LastSentState() const { return m_LastSent; }
    const std::vector<uint8_t>& LastReceivedState() const { return m_LastReceived; }
    // The list this view joined when it was enabled (synced or not).
    bool IsInSyncedList() const { return m_InSyncedList; }

private:
    // The payload of the observed component, in either direction.
    bool SerializeObserved(StateDeltaPacker& packer, const NetworkMessageInfo& info, bool sending);
    void SendTo(NetworkManager& manager, const std::vector<OrvanNet::SystemAddress>& players,
                const OrvanNet::BitStream& stream, OrvanNet::PacketReliability reliability, bool initial);

    NetworkViewID m_ViewID;
    PPtr<Orvan::Component> m_Observed;
    OrvanNet::SystemAddress m_OwnerAddress;
    uint32_t m_Group = 0;
    int32_t m_StateSynchronization = kSyncReliableDelta;
    std::vector<uint8_t> m_LastSent;
    std::vector<uint8_t> m_LastReceived;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_InitialStateReceived = false;
    bool m_InSyncedList = false;
    NetworkManager* m_Manager = nullptr;
};

// Registers an RPC name with every network manager (the scripting layer
// calls it for each method carrying the RPC attribute).
void RegisterRPCName(const char* methodName);
