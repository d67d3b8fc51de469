#pragma once
// The master-server client (manager slot 14). A server registers a row
// describing itself in the master server's table for its game type, over
// the network manager's own peer, and keeps it current; anyone queries a
// game type's rows over a peer of this manager and gets a host list.
// Results reach scripts as "OnMasterServerEvent" and its two failure
// messages. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Net/LightweightDatabase.h"
#include "Platform/Net/Peer.h"
#include "Runtime/Core/Objects/GameManager.h"

class NetworkManager;
class MessageIdentifier;

// One row of a host list (the script class of such records is HostData).
struct HostData {
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> ip;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

class MasterServerInterface : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr uint16_t kDefaultPort = 23466;

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    void PlayerLoopUpdate() override { PumpNetwork(); }
    void OnPlayerQuit() override { ShutdownNetworkOnQuit(); }

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void CloseQueryConnection(uint32_t waitMs = 200);
    // A packet from the master server: of the query peer, or of the network
    // manager's peer (the manager hands those over).
    void HandleMessage(const OrvanNet::Packet& packet);
    void PumpNetwork();
    void ShutdownNetworkOnQuit();

    // The endpoint setting: a host name (or dotted address) resolved when
    // first needed, and its port.
    void SetMasterServerEndpoint(const std::string& host, uint16_t port);
    const OrvanNet::SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int32_t GetRowIdentifier() const { return m_RowID; }
    bool IsRegistered() const { return m_Registered; }
    bool IsRegistrationPending() const { return m_PendingRegistration; }
    bool IsQueryPending() const { return m_PendingQuery; }
    OrvanNet::Peer& GetQueryPeer() { return m_QueryPeer; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    // The network manager used; the one in slot 13 unless set (tests hold several).
    void SetNetworkManager(NetworkManager* manager) { m_Manager = manager; }
    NetworkManager* GetManager() const;

private:
    bool EnsureHostConnection();
    bool RefreshHostCells();
    bool ResolveEndpoint();
    void ConnectQueryPeer();
    void ReadHostList(const OrvanNet::Packet& packet);
    void Notify(const MessageIdentifier& message, int value);
    void LogError(const std::string& text) const;
    void LogEvent(const std::string& text) const;
    void LogDetail(const std::string& text) const;

    OrvanNet::Peer m_QueryPeer;
    OrvanNet::LightweightDatabaseClient m_QueryDatabase;
    OrvanNet::LightweightDatabaseClient m_HostDatabase;
    bool m_PendingRegistration = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowID = -1;
    bool m_Registered = false;
    // Real time of the last registration or update; negative: none yet.
    double m_LastUpdateTime = -1;
    OrvanNet::SystemAddress m_MasterServerAddress;
    std::string m_MasterServerHost;
    uint8_t m_Prefix[3] = {2, 0, 0};
    int32_t m_UpdateRate = 10;
    std::vector<OrvanNet::DatabaseCellUpdate> m_HostCells;
    bool m_DedicatedServer = false;
    double m_LastQueryTime = 0;
    NetworkManager* m_Manager = nullptr;
};

MasterServerInterface* GetMasterServerInterface();
