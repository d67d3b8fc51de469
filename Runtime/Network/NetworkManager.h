#pragma once

// The global network manager (manager slot 13): one peer, the role of this
// process (none, server, client), the connected players, view-ID batches,
// the buffer of RPCs late joiners receive, and the per-frame pump. Main
// thread only; several managers may live in one process (tests hold a
// server and its clients), and only the one in slot 13 is pumped by the
// player loop.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NatPunchthrough.h"
#include "Platform/Net/Peer.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"

class MessageIdentifier;
class NetworkView;
class ConnectionTester;
class MasterServerInterface;
class PingTime;

// An asset's GUID: four words compared from the first.
struct NetGUID {
    uint32_t data[4] = {0, 0, 0, 0};
    static const char* GetTypeString() { return "GUID"; }
    bool operator<(const NetGUID& o) const {
        for (int i = 0; i < 4; ++i)
            if (data[i] != o.data[i]) return data[i] < o.data[i];
        return false;
    }
    bool operator==(const NetGUID& o) const {
        return data[0] == o.data[0] && data[1] == o.data[1] && data[2] == o.data[2] && data[3] == o.data[3];
    }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};

struct NetworkPlayerRecord {
    int32_t playerID = -1;
    int32_t scopeIndex = 0;
    OrvanNet::SystemAddress address;
    uint32_t incomingGroups = 0xFFFFFFFFu;
    uint32_t outgoingGroups = 0xFFFFFFFFu;
    bool disconnected = false;
    bool relayedByProxy = false;
    std::string guid{};
};

struct BufferedRPC {
    std::string name;
    NetworkViewID viewID;
    int32_t playerID = -1;
    int32_t group = 0;
    OrvanNet::BitStream parameters;
};

// Engine message IDs the manager's dispatch adds to the transport's.
enum NetworkMessageID : uint8_t {
    kIDStateUpdate = 127,
    kIDStateInitial = 128,
    kIDSetPlayerID = 129,
    kIDRemoveRPCs = 130,
    kIDClientInit = 131,
    kIDProxyClientConnect = 132,
    kIDProxyToServer = 133,
    kIDProxyToClient = 134,
    kIDProxyRelayed = 135,
    kIDProxyServerInit = 136,
    kIDTesterRequest = 253,
    kIDTesterResult = 254,
};

class NetworkManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(NetworkManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    enum Role { kRoleNone = 0, kRoleServer = 1, kRoleClient = 2 };

    NetworkManager(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;

    void OnAfterLoad(int mode) override;
    // The manager holds no references for the scan to follow.
    bool SkipInReferenceScan() const override { return true; }
    void PlayerLoopUpdate() override { PumpNetwork(); }
    void OnPlayerQuit() override { ShutdownNetworkOnQuit(); }

    void PumpNetwork();
    void ShutdownNetworkOnQuit();

    // The transport library is set up on first use; nothing is kept per class.
    static void InitializeClass() {}
    static void CleanupClass() {}

    // Starts hosting on `port` (0 = any free port) of `bindHost`; with
    // `m_UseProxy` it also connects to the relay proxy, which answers with
    // "OnServerInitialized".
    bool StartServer(uint16_t port, int connectionLimit, const std::string& password,
                     const std::string& bindHost = "0.0.0.0");
    // Starts connecting to a server (through the relay proxy with
    // `m_UseProxy`); the answer arrives through the pump. 0, or -2 when the
    // proxy cannot be connected to, -3 when the server cannot.
    int ConnectAsClient(const std::string& host, uint16_t port, const std::string& password);
    void Disconnect(uint32_t timeoutMs, bool resetParameters = true);

    // The relay proxy setting: its host name (resolved when first needed)
    // and port, and whether servers and clients go through it.
    void SetProxy(const std::string& host, uint16_t port, const std::string& password, bool use);
    // The facilitator setting (a host name or dotted address, and port).
    bool SetFacilitator(const std::string& host, uint16_t port);
    // A server keeps a connection to the facilitator, so clients can punch
    // through to it; false when the connection cannot begin.
    bool ConnectToFacilitator();
    // A client asks the facilitator for a way to the server with `target`
    // GUID; once through, it connects with `password`.
    bool StartNATPunchthrough(OrvanNet::Guid target, const std::string& password);
    // Pings the server's internal addresses; the first to answer within 6
    // seconds is connected to with `password`.
    bool ConnectToNATTargets(const std::vector<std::string>& addresses, uint16_t port, const std::string& password);
    void ChangeFacilitator(const OrvanNet::SystemAddress& address);
    void SetPreviousMasterServer(const OrvanNet::SystemAddress& address) { m_PreviousMasterServer = address; }
    // Starts a test of this host's reachability at the tester (NAT type, or
    // the public address) when none exists; the result so far.
    int32_t TestConnection(bool natType);
    void SetConnectionTester(const std::string& host, uint16_t port);
    ConnectionTester* GetConnectionTester() { return m_ConnectionTester.get(); }
    // Queues a ping of `ip` for the ping thread; the record carries one
    // reference for the caller, who releases it.
    PingTime* QueuePing(const std::string& ip);
    bool IsPingThreadRunning() const { return m_PingThread.IsRunning(); }
    size_t GetPingQueueSize() const { return m_PingQueue.size(); }
    // The master-server client pumped with this manager: the one in slot 14
    // unless set (tests hold several managers).
    void SetMasterServer(MasterServerInterface* master) { m_MasterServer = master; }
    MasterServerInterface* GetMasterServer() const;

    OrvanNet::Peer& GetPeer() { return *m_Peer; }
    bool IsServer() const { return m_Role == kRoleServer; }
    bool IsClient() const { return m_Role == kRoleClient; }
    int GetRole() const { return m_Role; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    int GetPlayerCount() const { return int(m_PlayerRecords.size()); }
    int GetPlayerLimit() const { return m_PlayerLimit; }
    bool IsNATClientAttached() const { return m_NATClientAttached; }
    bool IsPasswordProtected() const { return !m_Peer->GetIncomingPassword().empty(); }
    uint16_t GetInternalPort() const { return m_Peer->IsActive() ? m_Peer->GetInternalAddress().port : 0; }
    OrvanNet::SystemAddress GetInternalAddress() const { return m_Peer->GetInternalAddress(); }
    uint64_t GetTime() const { return OrvanNet::GetTimeMs(); }
    int32_t GetOwnPlayerID() const { return m_OwnPlayerID; }

    NetworkPlayerRecord* FindPlayer(const OrvanNet::SystemAddress& address);
    int32_t GetPlayerIDFromAddress(const OrvanNet::SystemAddress& address);
    OrvanNet::SystemAddress GetPlayerAddress(int32_t playerID);
    std::vector<NetworkPlayerRecord> GetPlayerRecords() const { return m_PlayerRecords; }
    const std::vector<NetworkPlayerRecord>& PlayerRecords() const { return m_PlayerRecords; }
    bool AcceptsGroupFrom(const OrvanNet::SystemAddress& address, int group);
    bool SendsGroupTo(const OrvanNet::SystemAddress& address, int group);
    bool IsViewIDMine(const NetworkViewID& id) const { return m_ViewIDAllocator.FindOwner(id) == m_OwnPlayerID; }
    int32_t GetViewIDOwner(const NetworkViewID& id) const { return m_ViewIDAllocator.FindOwner(id); }

    // RPC forwarding and the buffer (server side).
    void SendRPCToPlayers(const std::string& name, const OrvanNet::BitStream& params, const OrvanNet::SystemAddress& except,
                          const uint64_t* timestamp, int group);
    void RelayRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group, const uint64_t* timestamp,
                  const OrvanNet::SystemAddress& sender, const OrvanNet::BitStream& params);
    void RelayRPCToPlayer(const std::string& name, const OrvanNet::BitStream& params, int32_t playerID);
    void AddBufferedRPC(const std::string& name, int32_t playerID, const NetworkViewID& viewID, int group,
                        const OrvanNet::BitStream& params);
    void RemoveBufferedRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask);
    void SendBufferedRPCs(const NetworkPlayerRecord& record);
    size_t GetBufferedRPCCount() const { return m_BufferedRPCs.size(); }

    // Asks the server for one more view-ID batch.
    bool RequestViewIDBatch();

    // The network views: every loaded one, and the enabled ones by whether
    // their state is synchronised. Linking moves a view to the list's end.
    void AddSyncedView(NetworkView& view);
    void AddUnsyncedView(NetworkView& view);
    void AddToAllViews(NetworkView& view);
    // Leaves the synced or unsynced list, and with `all` the list of all views.
    void UnlinkView(NetworkView& view, bool all);
    const std::vector<NetworkView*>& AllViews() const { return m_AllViews; }
    const std::vector<NetworkView*>& SyncedViews() const { return m_SyncedViews; }
    const std::vector<NetworkView*>& UnsyncedViews() const { return m_UnsyncedViews; }
    NetworkView* FindView(const NetworkViewID& id);
    // True when `id` may stay the view's scene ID: a scene ID, not 0, held by
    // no other enabled view.
    bool ValidateSceneViewID(const NetworkView& view, const NetworkViewID& id) const;
    // Applies an arriving state message (127 or 128) from `sender`.
    void StateUpdate(OrvanNet::BitStream& stream, const OrvanNet::SystemAddress& sender);

    // The sending sides of instantiation and destruction: take view IDs for
    // every view of the prefab's hierarchy (allocated IDs of this peer),
    // send "__RPCNetworkInstantiate" to the others and make the clone here.
    Orvan::GameObject* NetworkInstantiate(const NetGUID& asset, const Vector3f& position, const Quaternionf& rotation,
                                          int group);
    // Sends "__RPCNetworkDestroy" for the view and destroys its game object here.
    bool NetworkDestroy(const NetworkViewID& viewID);
    // Sends an RPC for a view: `mode` as the receivers read it; with target 3
    // `targetPlayer` is the addressee. The arguments are written by the caller.
    bool SendRPC(const std::string& name, const NetworkViewID& viewID, int mode, int32_t targetPlayer,
                 const OrvanNet::BitStream& arguments);

    // RPC names of script methods, registered with every manager's peer.
    static void RegisterScriptRPCName(const std::string& name);

    // The handling of one arriving packet (the pump calls it).
    void ProcessPacket(const OrvanNet::Packet& packet, uint8_t id);
    // Sends a message to a player: directly, or through the relay proxy
    // behind a 134 header naming the player.
    bool SendToPlayer(const OrvanNet::SystemAddress& player, const OrvanNet::BitStream& message,
                      OrvanNet::PacketReliability reliability);
    bool SendRPCToPlayer(const NetworkPlayerRecord& record, const std::string& name, const OrvanNet::BitStream& params,
                         const uint64_t* timestamp);
    void SendMessageToScripts(const MessageIdentifier& message, int value);

    // Where the manager's script messages go; the engine's broadcast to the
    // active game objects by default. Tests record them instead.
    using MessageSink = std::function<void(NetworkManager& from, const MessageIdentifier& message, int value)>;
    static void SetMessageSink(MessageSink sink);

    float m_Sendrate = 15.0f;
    int32_t m_DebugLevel = 0;
    std::map<NetGUID, PPtr<Orvan::GameObject>> m_AssetToPrefab;
    std::map<int32_t, NetGUID> m_PrefabToAsset;

    bool m_ReceiveEnabled = true;
    float m_LastStateSendTime = -1.0f;
    int32_t m_Role = kRoleNone;
    int32_t m_OwnPlayerID = -1;
    int32_t m_LastPlayerID = 0;
    int32_t m_MinViewIDsPerPlayer = 100;
    int32_t m_LevelPrefix = 0;
    OrvanNet::SystemAddress m_ServerAddress;
    std::string m_ConnectPassword;
    std::vector<std::unique_ptr<BufferedRPC>> m_BufferedRPCs;
    std::vector<NetworkPlayerRecord> m_PlayerRecords;
    NetworkViewIDAllocator m_ViewIDAllocator;
    uint32_t m_SendGroupMask = 0;
    OrvanNet::SystemAddress m_FacilitatorAddress;
    OrvanNet::SystemAddress m_ConnectionTesterAddress;
    OrvanNet::SystemAddress m_ProxyAddress;
    int32_t m_ConnectionTestStatus = -1;
    int32_t m_PlayerLimit = 0;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    std::string m_ProxyHost;
    uint16_t m_RelayPort = 0;
    OrvanNet::Guid m_NATTarget;
    bool m_NATClientAttached = false;
    OrvanNet::NatPunchthroughClient m_NATClient;
    bool m_NATConnectPending = false;
    int64_t m_NATConnectStartTime = 0;
    OrvanNet::SystemAddress m_PreviousMasterServer;
    OrvanNet::SystemAddress m_PreviousFacilitator;
    std::vector<bool> m_UsedScopeIndexes;

    void LogNetworkError(const std::string& text, int instanceID = 0) const;
    void LogNetworkEvent(const std::string& text, int instanceID = 0) const;
    void LogNetworkDetail(const std::string& text, int instanceID = 0) const;

private:
    void AddPlayer(const OrvanNet::Packet& packet, OrvanNet::BitStream& in, const OrvanNet::SystemAddress* relayed);
    void HandleConnectionAccepted(const OrvanNet::Packet& packet);
    void HandleDisconnection(const OrvanNet::Packet& packet, uint8_t id);
    void HandleRelayed(const OrvanNet::Packet& packet);
    void HandleRelayServiceAnswer(const OrvanNet::Packet& packet);
    void HandleNATMessage(const OrvanNet::Packet& packet, uint8_t id);
    bool FromProxy(const OrvanNet::Packet& packet) const;
    bool ResolveProxy();
    void DetachNATClient();
    void StopPingThread();
    void RemovePlayer(const OrvanNet::SystemAddress& address);
    void SetPlayerID(const OrvanNet::Packet& packet);
    void HandleRemoveRPCs(const OrvanNet::Packet& packet);
    int32_t TakeScopeIndex();
    static void HandleRequestViewIDBatch(OrvanNet::RPCParameters& params);
    static void HandleReceiveViewIDBatch(OrvanNet::RPCParameters& params);
    static void HandleNetworkInstantiate(OrvanNet::RPCParameters& params);
    static void HandleNetworkDestroy(OrvanNet::RPCParameters& params);
    static void RPCReceiveHandler(OrvanNet::RPCParameters& params);
    void SendState();
    void ReceiveInstantiate(OrvanNet::BitStream& stream, const OrvanNet::SystemAddress& sender, double timestamp);
    // The network views of a hierarchy: components in order, then children depth first.
    static void CollectViews(Orvan::GameObject& root, std::vector<NetworkView*>& out);

    std::vector<NetworkView*> m_SyncedViews;
    std::vector<NetworkView*> m_UnsyncedViews;
    std::vector<NetworkView*> m_AllViews;

    std::unique_ptr<OrvanNet::Peer> m_Peer;
    const OrvanNet::Packet* m_CurrentPacket = nullptr;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    Thread m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    MasterServerInterface* m_MasterServer = nullptr;
};

// The manager in slot 13; null when networking is absent.
NetworkManager* GetNetworkManager();

// Formats like printf.
std::string NetFormat(const char* format, ...);
