#pragma once

// The multiplayer transport: a peer over an ENet host. Connection events
// reach the caller as one-byte packets carrying the message IDs below, like
// any other arriving message. After ENet's own connect, the connecting side
// sends a hello with its password and GUID; only a hello the host accepts
// reports the connection (14 to the connecting side, 17 to the host), so a
// wrong password (23) or a full host (18) is told to the connecting side
// before any payload passes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/BitStream.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace OrvanNet {

enum MessageID : uint8_t {
    kIDRemoteProcedureCall = 11,
    kIDConnectionRequestAccepted = 14,
    kIDConnectionAttemptFailed = 15,
    kIDAlreadyConnected = 16,
    kIDNewIncomingConnection = 17,
    kIDNoFreeIncomingConnections = 18,
    kIDDisconnectionNotification = 19,
    kIDConnectionLost = 20,
    kIDInvalidPassword = 23,
    kIDTimestamp = 27,
    kIDPong = 28,
    kIDNatTargetNotConnected = 69,
    kIDNatTargetUnresponsive = 71,
    kIDNatPunchthroughFailed = 73,
    kIDNatPunchthroughSucceeded = 74,
    kIDNatTypeDetectionResult = 108,
};

enum PacketPriority { kSystemPriority = 0, kHighPriority = 1, kMediumPriority = 2, kLowPriority = 3 };
enum PacketReliability { kUnreliable = 0, kUnreliableSequenced = 1, kReliable = 2, kReliableOrdered = 3 };

// Milliseconds of a monotonic clock, shared by every peer of the process.
uint64_t GetTimeMs();

struct SystemAddress {
    uint32_t binaryAddress = 0xFFFFFFFFu;  // IPv4, network byte order
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    static SystemAddress Unassigned() { return {}; }
    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    // Equality ignores the index, which only says where the peer keeps it.
    bool operator==(const SystemAddress& o) const { return binaryAddress == o.binaryAddress && port == o.port; }
    bool operator!=(const SystemAddress& o) const { return !(*this == o); }
    // "a.b.c.d:port", or "a.b.c.d" without the port; "UNASSIGNED_SYSTEM_ADDRESS" when unassigned.
    std::string ToString(bool withPort = true) const;
    // Parses "a.b.c.d" or "a.b.c.d:port" (a host name is resolved); false when it cannot.
    bool FromString(const std::string& text);
};

struct Guid {
    uint64_t value = 0;
    bool operator==(const Guid& o) const { return value == o.value; }
    std::string ToString() const { return std::to_string(value); }
};

// Addresses inside messages: the IPv4 value in host order with every bit
// inverted (127.0.0.1 goes out as 80 FF FF FE), then the 16-bit port, both
// most significant byte first.
void WriteWireAddress(BitStream& stream, const SystemAddress& address);
bool ReadWireAddress(BitStream& stream, SystemAddress& address);

struct Packet {
    std::vector<uint8_t> data;
    SystemAddress sender;
    Guid guid;
    // How the payload travelled, read from the channel it arrived on.
    PacketReliability reliability = kReliableOrdered;
    size_t BitSize() const { return data.size() * 8; }
};

// What an RPC handler receives: the parameter stream and where it came from.
struct RPCParameters {
    std::string name;
    BitStream* input = nullptr;
    SystemAddress sender;
    bool hasTimestamp = false;
    uint64_t timestamp = 0;
    void* context = nullptr;
};
using RPCHandler = void (*)(RPCParameters& params);

class Peer;

// Something attached to a peer that speaks a protocol of its own beside the
// caller's: it sees every arriving message first, the peer's datagrams of
// ours (outside the connections, on the same socket), and a call each time
// the caller receives.
// A plugin and its peer may go in either order: each lets go of the other.
class PeerPlugin {
public:
    virtual ~PeerPlugin();
    virtual void OnAttach(Peer& peer) { m_Peer = &peer; }
    virtual void OnDetach(Peer&) { m_Peer = nullptr; }
    // True when the message was the plugin's and the caller never sees it.
    virtual bool OnReceive(Peer&, const Packet&) { return false; }
    // A datagram of `kind` sent with Peer::SendDatagram; true when taken.
    virtual bool OnDatagram(Peer&, uint8_t /*kind*/, const uint8_t* /*data*/, size_t /*bytes*/,
                            const SystemAddress& /*from*/) {
        return false;
    }
    virtual void Update(Peer&) {}
    Peer* GetPeer() const { return m_Peer; }

protected:
    Peer* m_Peer = nullptr;
};

// The kinds of datagram the peer answers itself.
enum DatagramKind : uint8_t { kDatagramPing = 1, kDatagramPong = 2 };

class Peer {
public:
    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Starts the host: `maxConnections` peers accepted (one more slot answers
    // 18), bound to `bindHost`:`port` (0 = any free port; read it back with
    // GetInternalAddress). False when the host cannot be made or is active.
    bool Startup(int maxConnections, uint16_t port, const std::string& bindHost = "0.0.0.0");
    // Ends every connection (notices sent, up to `blockMs` spent flushing)
    // and destroys the host.
    void Shutdown(uint32_t blockMs);
    bool IsActive() const { return m_Host != nullptr; }

    void SetIncomingPassword(const std::string& password) { m_IncomingPassword = password; }
    const std::string& GetIncomingPassword() const { return m_IncomingPassword; }
    void SetMaximumIncomingConnections(int count) { m_MaxIncoming = count; }
    int GetMaximumIncomingConnections() const { return m_MaxIncoming; }

    // Starts a connection: up to `attempts` tries, `intervalMs` apart; when
    // all are spent the caller receives 15. False when the host is not active
    // or the address does not resolve.
    bool Connect(const std::string& host, uint16_t port, const std::string& password, int attempts = 12,
                 uint32_t intervalMs = 500);
    // Closes one connection, with a disconnection notice when asked.
    void CloseConnection(const SystemAddress& target, bool sendNotice);

    // Sends to `target`, or with `broadcast` to every accepted connection
    // except `target`. Priority only orders nothing here: ENet sends in call order.
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
              const SystemAddress& target, bool broadcast);
    bool Send(const uint8_t* data, size_t bytes, PacketPriority priority, PacketReliability reliability,
              int orderingChannel, const SystemAddress& target, bool broadcast);

    // The next arriving message or event; null when none waits.
    std::unique_ptr<Packet> Receive();

    // The host's own address (its bound IPv4, 127.0.0.1 when bound to any).
    SystemAddress GetInternalAddress() const;
    Guid GetGuid() const { return m_Guid; }
    int NumberOfConnections() const;
    SystemAddress GetAddressOfGuid(Guid guid) const;

    // RPCs travel behind byte 11 in an envelope of ours: name, timestamp and
    // the parameter bits.
    void RegisterRPC(const std::string& name, RPCHandler handler);
    void UnregisterRPC(const std::string& name) { m_RPCs.erase(name); }
    bool RPC(const std::string& name, const BitStream* params, PacketPriority priority, PacketReliability reliability,
             int orderingChannel, const SystemAddress& target, bool broadcast, const uint64_t* timestamp);
    // The same RPC message behind [134][client address] for the relay proxy
    // at `proxy`, which hands the message on to `client`.
    bool RPCThroughProxy(const std::string& name, const BitStream* params, PacketPriority priority,
                         PacketReliability reliability, int orderingChannel, const SystemAddress& proxy,
                         const SystemAddress& client, const uint64_t* timestamp);
    // Runs the RPC that `packet` carries; returns an error text, empty on success.
    std::string RunRPC(const Packet& packet, void* context);
    // The same for RPC message bytes that arrived inside another message.
    std::string RunRPC(const uint8_t* data, size_t bytes, const SystemAddress& sender, void* context);

    // An accepted connection to `address` (neither pending nor closing).
    bool IsConnected(const SystemAddress& address) const;

    // Plugins see arriving messages in attach order; attaching one twice does nothing.
    void AttachPlugin(PeerPlugin* plugin);
    void DetachPlugin(PeerPlugin* plugin);
    bool IsPluginAttached(const PeerPlugin* plugin) const;
    // Sends one datagram of ours outside the connections, from the peer's socket.
    bool SendDatagram(const SystemAddress& to, uint8_t kind, const uint8_t* data, size_t bytes);
    // Queues a message for the caller as if it had arrived.
    void PushPacket(std::unique_ptr<Packet> packet);
    // An unconnected ping: the peer at host:port answers with a pong, which
    // reaches the caller as message 28 [28][uint64 time of the ping].
    bool Ping(const std::string& host, uint16_t port);
    bool Ping(const SystemAddress& to);

private:
    struct Connection;
    Connection* FindConnection(const SystemAddress& address) const;
    void SendRaw(_ENetPeer* peer, const uint8_t* data, size_t bytes, PacketReliability reliability, int channel);
    void Emit(uint8_t id, const SystemAddress& from, Guid guid);
    void Service();
    void DropConnection(_ENetPeer* peer);
    bool BuildRPC(BitStream& out, const std::string& name, const BitStream* params, const uint64_t* timestamp) const;
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    bool TakeDatagram(const SystemAddress& from, const uint8_t* data, size_t bytes);

    _ENetHost* m_Host = nullptr;
    std::string m_IncomingPassword;
    int m_MaxIncoming = 0;
    Guid m_Guid;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::vector<std::unique_ptr<Packet>> m_Queue;
    size_t m_QueueHead = 0;
    std::map<std::string, RPCHandler> m_RPCs;
    std::vector<PeerPlugin*> m_Plugins;
};

}  // namespace OrvanNet
