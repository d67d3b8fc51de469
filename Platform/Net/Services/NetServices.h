#pragma once

// Four small services that peers behind address translation lean on, each
// on its own peer bound to 127.0.0.1 (port 0: any free port): a master
// server keeping a table of hosts per game type, a NAT facilitator that
// introduces two of its connections to each other, a connection tester that
// reaches back to whoever asks, and a relay proxy that carries a server's
// traffic with clients that cannot reach it. Nothing runs by itself: Pump
// serves whatever has arrived. What they store and do is told through the
// report function, one line at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Net/LightweightDatabase.h"
#include "Platform/Net/Peer.h"

namespace OrvanNet {

using ServiceReport = std::function<void(const std::string& line)>;

class LoopbackService {
public:
    virtual ~LoopbackService() = default;
    bool Start(int maxConnections);
    void Stop() { m_Peer.Shutdown(100); }
    uint16_t GetPort() const { return m_Peer.GetInternalAddress().port; }
    SystemAddress GetAddress() const { return m_Peer.GetInternalAddress(); }
    Peer& GetPeer() { return m_Peer; }
    void Pump();
    void SetReport(ServiceReport report) { m_Report = std::move(report); }

protected:
    virtual void Handle(const Packet& packet) = 0;
    void Report(const std::string& line) const {
        if (m_Report) m_Report(line);
    }
    bool SendTo(const BitStream& out, const SystemAddress& to, PacketReliability reliability = kReliableOrdered) {
        return m_Peer.Send(out, kHighPriority, reliability, 0, to, false);
    }
    Peer m_Peer;
    ServiceReport m_Report;
};

// Columns 0 to 3 and 12 of every table are the server's own: the row ID, the
// address the row came from, the second of its last update, the port it was
// seen at, and the owner's GUID as text. Columns 4 to 11 are the cells the
// first row of a table names, in their order.
class MasterServer : public LoopbackService {
public:
    struct StoredRow {
        uint32_t id = 0;
        SystemAddress owner;
        std::vector<DatabaseCell> cells;
    };
    struct Table {
        std::vector<DatabaseTable::Column> columns;
        std::vector<StoredRow> rows;
    };
    const std::map<std::string, Table>& Tables() const { return m_Tables; }
    // Scripted messages: a redirect to another master server and facilitator
    // (201), and a text (202).
    bool SendRedirect(const SystemAddress& to, const SystemAddress& master, const SystemAddress& facilitator);
    bool SendText(const SystemAddress& to, const std::string& text);
    // Rows stored and removed since the start.
    int StoredCount() const { return m_Stored; }
    int RemovedCount() const { return m_Removed; }

protected:
    void Handle(const Packet& packet) override;

private:
    void Update(const Packet& packet, const DatabaseRequest& request);
    void Remove(const std::string& table, size_t index, const char* why);
    std::string Describe(const std::string& table, const StoredRow& row) const;
    std::map<std::string, Table> m_Tables;
    uint32_t m_NextRowID = 1;
    int m_Stored = 0;
    int m_Removed = 0;
};

class Facilitator : public LoopbackService {
protected:
    void Handle(const Packet& packet) override;
};

class ConnectionTesterService : public LoopbackService {
public:
    ConnectionTesterService();
    // How a public-address test (253) is answered: by connecting back to the
    // asker's address at the port it names, or with 254.
    void SetConnectBack(bool connectBack) { m_ConnectBack = connectBack; }
    // The NAT type a type detection is answered with.
    void SetNatType(uint8_t type) { m_NatType = type; }

protected:
    void Handle(const Packet& packet) override;

private:
    // Answers NAT type detections, which arrive as datagrams.
    struct TypeAnswer : PeerPlugin {
        ConnectionTesterService* owner = nullptr;
        bool OnDatagram(Peer& peer, uint8_t kind, const uint8_t* data, size_t bytes,
                        const SystemAddress& from) override;
    };
    TypeAnswer m_TypeAnswer;
    bool m_ConnectBack = true;
    uint8_t m_NatType = 0;
    std::vector<SystemAddress> m_Reaching;
};

class RelayProxy : public LoopbackService {
public:
    static constexpr int32_t kVersion = 1;
    // The relay port reported to servers; by default the proxy's own port.
    void SetRelayPort(int port) { m_RelayPort = port; }
    size_t RelayedClientCount() const { return m_ClientServer.size(); }

protected:
    void Handle(const Packet& packet) override;

private:
    void FromClient(const Packet& packet, const SystemAddress& server);
    std::vector<SystemAddress> m_Servers;
    std::map<uint64_t, SystemAddress> m_ClientServer;  // client address key → its server
    int m_RelayPort = -1;
};

struct NetServices {
    MasterServer master;
    Facilitator facilitator;
    ConnectionTesterService tester;
    RelayProxy proxy;
    bool Start();
    void Stop();
    void Pump();
    void SetReport(const ServiceReport& report);
};

}  // namespace OrvanNet
