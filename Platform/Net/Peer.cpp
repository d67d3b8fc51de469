#include "Platform/Net/Peer.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <algorithm>
#include <map>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

namespace OrvanNet {

namespace {

// First byte of every ENet packet: what the rest is.
enum Frame : uint8_t { kFramePayload = 0, kFrameHello = 1, kFrameWelcome = 2 };
// The data of ENet's disconnect command says why a connection ends.
enum Reason : uint32_t { kReasonNone = 0, kReasonNotice = 1 };
constexpr int kChannelCount = 3;
constexpr size_t kMaxPasswordBytes = 255;
// Our datagrams outside the connections start with these bytes; ENet reads
// no valid header from them (its peer ID field would be out of range).
constexpr uint8_t kDatagramMagic[4] = {0xFF, 0x4F, 0x52, 0x56};

std::mutex& HostsLock() {
    static std::mutex lock;
    return lock;
}
std::map<ENetHost*, Peer*>& Hosts() {
    static std::map<ENetHost*, Peer*> hosts;
    return hosts;
}

void EnsureENet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

SystemAddress FromENet(const ENetAddress& a, uint16_t index) {
    SystemAddress s;
    s.binaryAddress = a.host;
    s.port = a.port;
    s.systemIndex = index;
    return s;
}

}  // namespace

uint64_t GetTimeMs() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return uint64_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void WriteWireAddress(BitStream& stream, const SystemAddress& address) {
    stream.WriteU32(~ntohl(address.binaryAddress));
    stream.WriteU16(address.port);
}

bool ReadWireAddress(BitStream& stream, SystemAddress& address) {
    uint32_t inverted = 0;
    uint16_t port = 0;
    if (stream.GetNumberOfUnreadBits() < 48 || !stream.ReadU32(inverted) || !stream.ReadU16(port)) return false;
    address.binaryAddress = htonl(~inverted);
    address.port = port;
    address.systemIndex = 0xFFFF;
    return true;
}

std::string SystemAddress::ToString(bool withPort) const {
    if (IsUnassigned()) return "UNASSIGNED_SYSTEM_ADDRESS";
    in_addr in{};
    in.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof text);
    std::string out = text;
    if (withPort) out += ":" + std::to_string(port);
    return out;
}

bool SystemAddress::FromString(const std::string& text) {
    std::string host = text;
    uint16_t newPort = port;
    size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        char* end = nullptr;
        unsigned long p = std::strtoul(text.c_str() + colon + 1, &end, 10);
        if (end == text.c_str() + colon + 1 || *end != '\0' || p > 65535) return false;
        newPort = uint16_t(p);
    }
    EnsureENet();
    ENetAddress a{};
    if (enet_address_set_host(&a, host.c_str()) != 0) return false;
    binaryAddress = a.host;
    port = newPort;
    systemIndex = 0xFFFF;
    return true;
}

struct Peer::Connection {
    enum State { kConnecting, kHelloSent, kPending, kAccepted };
    ENetPeer* peer = nullptr;
    SystemAddress address;
    Guid guid;
    State state = kPending;
    bool outgoing = false;
    std::string password;
    ENetAddress target{};
    int attemptsLeft = 0;
    uint32_t intervalMs = 0;
    uint64_t attemptStart = 0;
};

Peer::Peer() {
    std::random_device rd;
    m_Guid.value = (uint64_t(rd()) << 32) ^ rd();
    if (m_Guid.value == 0) m_Guid.value = 1;
}

Peer::~Peer() {
    Shutdown(0);
    while (!m_Plugins.empty()) DetachPlugin(m_Plugins.back());
}

PeerPlugin::~PeerPlugin() {
    if (m_Peer) m_Peer->DetachPlugin(this);
}

bool Peer::Startup(int maxConnections, uint16_t port, const std::string& bindHost) {
    if (m_Host || maxConnections < 1) return false;
    EnsureENet();
    ENetAddress address{};
    address.port = port;
    if (bindHost.empty() || bindHost == "0.0.0.0") {
        address.host = ENET_HOST_ANY;
    } else if (enet_address_set_host_ip(&address, bindHost.c_str()) != 0) {
        return false;
    }
    // One slot beyond the limit lets a full host still answer with 18.
    m_Host = enet_host_create(&address, size_t(maxConnections) + 1, kChannelCount, 0, 0);
    if (!m_Host) return false;
    m_Host->intercept = &Peer::Intercept;
    {
        std::lock_guard<std::mutex> guard(HostsLock());
        Hosts()[m_Host] = this;
    }
    m_MaxIncoming = maxConnections;
    return true;
}

void Peer::Shutdown(uint32_t blockMs) {
    if (!m_Host) return;
    bool any = false;
    // Messages sent just before go out ahead of the notice.
    for (auto& c : m_Connections) {
        if (c->peer) {
            enet_peer_disconnect_later(c->peer, kReasonNotice);
            any = true;
        }
    }
    if (any) {
        uint64_t end = GetTimeMs() + blockMs;
        enet_host_flush(m_Host);
        ENetEvent ev;
        while (GetTimeMs() < end && enet_host_service(m_Host, &ev, 5) >= 0) {
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            bool open = false;
            for (size_t i = 0; i < m_Host->peerCount; ++i)
                if (m_Host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) open = true;
            if (!open) break;
        }
    }
    {
        std::lock_guard<std::mutex> guard(HostsLock());
        Hosts().erase(m_Host);
    }
    enet_host_destroy(m_Host);
    m_Host = nullptr;
    m_Connections.clear();
    m_Queue.clear();
    m_QueueHead = 0;
}

Peer::Connection* Peer::FindConnection(const SystemAddress& address) const {
    for (auto& c : m_Connections)
        if (c->address == address) return c.get();
    return nullptr;
}

bool Peer::Connect(const std::string& host, uint16_t port, const std::string& password, int attempts,
                   uint32_t intervalMs) {
    if (!m_Host || attempts < 1 || password.size() > kMaxPasswordBytes) return false;
    ENetAddress target{};
    if (enet_address_set_host(&target, host.c_str()) != 0) return false;
    target.port = port;
    SystemAddress address = FromENet(target, 0);
    if (Connection* existing = FindConnection(address)) {
        if (existing->state == Connection::kAccepted) Emit(kIDAlreadyConnected, address, existing->guid);
        return existing->state == Connection::kAccepted;
    }
    ENetPeer* peer = enet_host_connect(m_Host, &target, kChannelCount, 0);
    if (!peer) return false;
    auto c = std::make_unique<Connection>();
    c->peer = peer;
    c->address = address;
    c->state = Connection::kConnecting;
    c->outgoing = true;
    c->password = password;
    c->target = target;
    c->attemptsLeft = attempts - 1;
    c->intervalMs = intervalMs;
    c->attemptStart = GetTimeMs();
    m_Connections.push_back(std::move(c));
    return true;
}

void Peer::DropConnection(ENetPeer* peer) {
    for (size_t i = 0; i < m_Connections.size(); ++i) {
        if (m_Connections[i]->peer == peer) {
            m_Connections.erase(m_Connections.begin() + long(i));
            return;
        }
    }
}

void Peer::CloseConnection(const SystemAddress& target, bool sendNotice) {
    Connection* c = FindConnection(target);
    if (!c) return;
    if (sendNotice) {
        enet_peer_disconnect_later(c->peer, kReasonNotice);
        c->peer->data = nullptr;
        c->state = Connection::kPending;
        // The connection leaves our table now; its close finishes inside ENet.
        DropConnection(c->peer);
    } else {
        enet_peer_reset(c->peer);
        DropConnection(c->peer);
    }
}

void Peer::SendRaw(ENetPeer* peer, const uint8_t* data, size_t bytes, PacketReliability reliability, int channel) {
    uint32_t flags = 0;
    uint8_t enetChannel = 0;
    switch (reliability) {
        case kReliableOrdered: flags = ENET_PACKET_FLAG_RELIABLE; enetChannel = 0; break;
        case kUnreliableSequenced: flags = 0; enetChannel = 1; break;
        case kReliable: flags = ENET_PACKET_FLAG_RELIABLE; enetChannel = 2; break;
        default: flags = ENET_PACKET_FLAG_UNSEQUENCED; enetChannel = 2; break;
    }
    (void)channel;
    ENetPacket* packet = enet_packet_create(nullptr, bytes + 1, flags);
    if (!packet) return;
    packet->data[0] = kFramePayload;
    if (bytes) std::memcpy(packet->data + 1, data, bytes);
    if (enet_peer_send(peer, enetChannel, packet) != 0) enet_packet_destroy(packet);
}

bool Peer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
                const SystemAddress& target, bool broadcast) {
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target,
                broadcast);
}

bool Peer::Send(const uint8_t* data, size_t bytes, PacketPriority, PacketReliability reliability, int orderingChannel,
                const SystemAddress& target, bool broadcast) {
    if (!m_Host || bytes == 0) return false;
    bool sent = false;
    for (auto& c : m_Connections) {
        if (c->state != Connection::kAccepted) continue;
        bool match = broadcast ? c->address != target : c->address == target;
        if (!match) continue;
        SendRaw(c->peer, data, bytes, reliability, orderingChannel);
        sent = true;
    }
    if (sent) enet_host_flush(m_Host);
    return sent || broadcast;
}

void Peer::Emit(uint8_t id, const SystemAddress& from, Guid guid) {
    auto p = std::make_unique<Packet>();
    p->data.push_back(id);
    p->sender = from;
    p->guid = guid;
    m_Queue.push_back(std::move(p));
}

void Peer::Service() {
    ENetEvent ev;
    while (m_Host && enet_host_service(m_Host, &ev, 0) > 0) {
        Connection* c = nullptr;
        for (auto& each : m_Connections)
            if (each->peer == ev.peer) c = each.get();
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                if (c && c->outgoing) {
                    // ENet is through; our hello decides the rest.
                    c->state = Connection::kHelloSent;
                    c->address = FromENet(ev.peer->address, uint16_t(ev.peer->incomingPeerID));
                    BitStream hello;
                    hello.WriteU8(kFrameHello);
                    hello.WriteU8(uint8_t(c->password.size()));
                    hello.WriteBytes(c->password.data(), c->password.size());
                    hello.WriteU64(m_Guid.value);
                    ENetPacket* packet =
                        enet_packet_create(hello.GetData(), hello.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
                    if (packet && enet_peer_send(ev.peer, 0, packet) != 0) enet_packet_destroy(packet);
                } else if (!c) {
                    auto incoming = std::make_unique<Connection>();
                    incoming->peer = ev.peer;
                    incoming->address = FromENet(ev.peer->address, uint16_t(ev.peer->incomingPeerID));
                    incoming->state = Connection::kPending;
                    m_Connections.push_back(std::move(incoming));
                }
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const uint8_t* data = ev.packet->data;
                size_t size = ev.packet->dataLength;
                if (c && size >= 1) {
                    if (data[0] == kFramePayload && c->state == Connection::kAccepted && size > 1) {
                        auto p = std::make_unique<Packet>();
                        p->data.assign(data + 1, data + size);
                        p->sender = c->address;
                        p->guid = c->guid;
                        bool taken = false;
                        for (PeerPlugin* plugin : std::vector<PeerPlugin*>(m_Plugins))
                            if (!taken && IsPluginAttached(plugin)) taken = plugin->OnReceive(*this, *p);
                        if (taken) {
                            enet_packet_destroy(ev.packet);
                            break;
                        }
                        p->reliability = ev.channelID == 0   ? kReliableOrdered
                                         : ev.channelID == 1 ? kUnreliableSequenced
                                         : (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) ? kReliable
                                                                                           : kUnreliable;
                        m_Queue.push_back(std::move(p));
                    } else if (data[0] == kFrameHello && c->state == Connection::kPending && !c->outgoing) {
                        BitStream in(data, size);
                        uint8_t frame = 0, length = 0;
                        std::string password;
                        uint64_t guid = 0;
                        bool ok = in.ReadU8(frame) && in.ReadU8(length);
                        if (ok) {
                            password.resize(length);
                            ok = in.ReadBytes(password.data(), length) && in.ReadU64(guid);
                        }
                        int accepted = 0;
                        for (auto& each : m_Connections)
                            if (each->state == Connection::kAccepted && !each->outgoing) ++accepted;
                        if (!ok || password != m_IncomingPassword) {
                            enet_peer_disconnect_later(ev.peer, kIDInvalidPassword);
                        } else if (accepted >= m_MaxIncoming) {
                            enet_peer_disconnect_later(ev.peer, kIDNoFreeIncomingConnections);
                        } else {
                            c->state = Connection::kAccepted;
                            c->guid.value = guid;
                            BitStream welcome;
                            welcome.WriteU8(kFrameWelcome);
                            welcome.WriteU64(m_Guid.value);
                            ENetPacket* packet = enet_packet_create(welcome.GetData(), welcome.GetNumberOfBytesUsed(),
                                                                    ENET_PACKET_FLAG_RELIABLE);
                            if (packet && enet_peer_send(ev.peer, 0, packet) != 0) enet_packet_destroy(packet);
                            enet_peer_timeout(ev.peer, 32, 3000, 8000);
                            Emit(kIDNewIncomingConnection, c->address, c->guid);
                        }
                    } else if (data[0] == kFrameWelcome && c->state == Connection::kHelloSent) {
                        BitStream in(data, size);
                        uint8_t frame = 0;
                        uint64_t guid = 0;
                        if (in.ReadU8(frame) && in.ReadU64(guid)) {
                            c->state = Connection::kAccepted;
                            c->guid.value = guid;
                            enet_peer_timeout(ev.peer, 32, 3000, 8000);
                            Emit(kIDConnectionRequestAccepted, c->address, c->guid);
                        }
                    }
                }
                enet_packet_destroy(ev.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                if (!c) break;
                SystemAddress from = c->address;
                Guid guid = c->guid;
                Connection::State state = c->state;
                bool outgoing = c->outgoing;
                DropConnection(ev.peer);
                if (state == Connection::kAccepted) {
                    Emit(ev.data != kReasonNone ? kIDDisconnectionNotification : kIDConnectionLost, from, guid);
                } else if (outgoing) {
                    if (ev.data == kIDInvalidPassword || ev.data == kIDNoFreeIncomingConnections)
                        Emit(uint8_t(ev.data), from, guid);
                    else
                        Emit(kIDConnectionAttemptFailed, from, guid);
                }
                break;
            }
            default: break;
        }
    }
    // Connection attempts that ENet has not got through are retried, then given up.
    uint64_t now = GetTimeMs();
    for (size_t i = 0; i < m_Connections.size(); ++i) {
        Connection& c = *m_Connections[i];
        if (c.state != Connection::kConnecting || now - c.attemptStart < c.intervalMs) continue;
        enet_peer_reset(c.peer);
        if (c.attemptsLeft <= 0) {
            SystemAddress from = c.address;
            m_Connections.erase(m_Connections.begin() + long(i));
            --i;
            Emit(kIDConnectionAttemptFailed, from, Guid{});
            continue;
        }
        --c.attemptsLeft;
        c.attemptStart = now;
        c.peer = enet_host_connect(m_Host, &c.target, kChannelCount, 0);
        if (!c.peer) c.attemptsLeft = 0;
    }
}

std::unique_ptr<Packet> Peer::Receive() {
    for (PeerPlugin* plugin : std::vector<PeerPlugin*>(m_Plugins))
        if (m_Host && IsPluginAttached(plugin)) plugin->Update(*this);
    if (m_QueueHead >= m_Queue.size()) {
        m_Queue.clear();
        m_QueueHead = 0;
        Service();
    }
    if (m_QueueHead >= m_Queue.size()) return nullptr;
    return std::move(m_Queue[m_QueueHead++]);
}

SystemAddress Peer::GetInternalAddress() const {
    if (!m_Host) return SystemAddress::Unassigned();
    SystemAddress s = FromENet(m_Host->address, 0);
    if (s.binaryAddress == ENET_HOST_ANY) s.binaryAddress = htonl(INADDR_LOOPBACK);
    return s;
}

int Peer::NumberOfConnections() const {
    int n = 0;
    for (auto& c : m_Connections)
        if (c->state == Connection::kAccepted) ++n;
    return n;
}

SystemAddress Peer::GetAddressOfGuid(Guid guid) const {
    for (auto& c : m_Connections)
        if (c->guid == guid && c->state == Connection::kAccepted) return c->address;
    return SystemAddress::Unassigned();
}

void Peer::RegisterRPC(const std::string& name, RPCHandler handler) {
    if (name.empty() || name.size() > 255 || !handler) return;
    m_RPCs[name] = handler;
}

bool Peer::BuildRPC(BitStream& out, const std::string& name, const BitStream* params,
                    const uint64_t* timestamp) const {
    if (name.empty() || name.size() > 255) return false;
    out.WriteU8(kIDRemoteProcedureCall);
    out.WriteU8(uint8_t(name.size()));
    out.WriteBytes(name.data(), name.size());
    out.WriteBit(timestamp != nullptr);
    if (timestamp) out.WriteU64(*timestamp);
    uint32_t bits = params ? uint32_t(params->GetNumberOfBitsUsed()) : 0;
    out.WriteU32(bits);
    if (params) out.CopyBits(*params, 0, bits);
    return true;
}

bool Peer::RPC(const std::string& name, const BitStream* params, PacketPriority priority,
               PacketReliability reliability, int orderingChannel, const SystemAddress& target, bool broadcast,
               const uint64_t* timestamp) {
    BitStream out;
    if (!BuildRPC(out, name, params, timestamp)) return false;
    return Send(out, priority, reliability, orderingChannel, target, broadcast);
}

bool Peer::RPCThroughProxy(const std::string& name, const BitStream* params, PacketPriority priority,
                           PacketReliability reliability, int orderingChannel, const SystemAddress& proxy,
                           const SystemAddress& client, const uint64_t* timestamp) {
    BitStream out;
    out.WriteU8(134);
    WriteWireAddress(out, client);
    if (!BuildRPC(out, name, params, timestamp)) return false;
    return Send(out, priority, reliability, orderingChannel, proxy, false);
}

std::string Peer::RunRPC(const Packet& packet, void* context) {
    return RunRPC(packet.data.data(), packet.data.size(), packet.sender, context);
}

std::string Peer::RunRPC(const uint8_t* data, size_t bytes, const SystemAddress& sender, void* context) {
    BitStream in(data, bytes);
    uint8_t id = 0, length = 0;
    if (!in.ReadU8(id) || id != kIDRemoteProcedureCall || !in.ReadU8(length)) return "Malformed RPC envelope";
    std::string name(length, '\0');
    bool hasTimestamp = false;
    uint64_t timestamp = 0;
    uint32_t bits = 0;
    if (!in.ReadBytes(name.data(), length) || !in.ReadBit(hasTimestamp) || (hasTimestamp && !in.ReadU64(timestamp)) ||
        !in.ReadU32(bits) || in.GetNumberOfUnreadBits() < bits)
        return "Malformed RPC envelope";
    auto it = m_RPCs.find(name);
    if (it == m_RPCs.end()) return "Unknown RPC '" + name + "'";
    BitStream params;
    params.CopyBits(in, in.GetReadOffset(), bits);
    RPCParameters p;
    p.name = name;
    p.input = &params;
    p.sender = sender;
    p.hasTimestamp = hasTimestamp;
    p.timestamp = timestamp;
    p.context = context;
    it->second(p);
    return {};
}

bool Peer::IsConnected(const SystemAddress& address) const {
    const Connection* c = FindConnection(address);
    return c && c->state == Connection::kAccepted;
}

void Peer::AttachPlugin(PeerPlugin* plugin) {
    if (!plugin || IsPluginAttached(plugin)) return;
    m_Plugins.push_back(plugin);
    plugin->OnAttach(*this);
}

void Peer::DetachPlugin(PeerPlugin* plugin) {
    auto it = std::find(m_Plugins.begin(), m_Plugins.end(), plugin);
    if (it == m_Plugins.end()) return;
    m_Plugins.erase(it);
    plugin->OnDetach(*this);
}

bool Peer::IsPluginAttached(const PeerPlugin* plugin) const {
    return std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end();
}

bool Peer::SendDatagram(const SystemAddress& to, uint8_t kind, const uint8_t* data, size_t bytes) {
    if (!m_Host || to.IsUnassigned()) return false;
    std::vector<uint8_t> out(kDatagramMagic, kDatagramMagic + 4);
    out.push_back(kind);
    out.insert(out.end(), data, data + bytes);
    ENetAddress address{};
    address.host = to.binaryAddress;
    address.port = to.port;
    ENetBuffer buffer;
    buffer.data = out.data();
    buffer.dataLength = out.size();
    return enet_socket_send(m_Host->socket, &address, &buffer, 1) == int(out.size());
}

void Peer::PushPacket(std::unique_ptr<Packet> packet) {
    if (packet && !packet->data.empty()) m_Queue.push_back(std::move(packet));
}

bool Peer::Ping(const std::string& host, uint16_t port) {
    EnsureENet();
    ENetAddress a{};
    if (enet_address_set_host(&a, host.c_str()) != 0) return false;
    a.port = port;
    return Ping(FromENet(a, 0xFFFF));
}

bool Peer::Ping(const SystemAddress& to) {
    BitStream time;
    time.WriteU64(GetTimeMs());
    return SendDatagram(to, kDatagramPing, time.GetData(), time.GetNumberOfBytesUsed());
}

bool Peer::TakeDatagram(const SystemAddress& from, const uint8_t* data, size_t bytes) {
    if (bytes < 5 || std::memcmp(data, kDatagramMagic, 4) != 0) return false;
    const uint8_t kind = data[4];
    data += 5;
    bytes -= 5;
    if (kind == kDatagramPing) {
        SendDatagram(from, kDatagramPong, data, bytes);
    } else if (kind == kDatagramPong) {
        auto p = std::make_unique<Packet>();
        p->data.push_back(kIDPong);
        p->data.insert(p->data.end(), data, data + bytes);
        p->sender = from;
        m_Queue.push_back(std::move(p));
    } else {
        for (PeerPlugin* plugin : std::vector<PeerPlugin*>(m_Plugins))
            if (IsPluginAttached(plugin) && plugin->OnDatagram(*this, kind, data, bytes, from)) break;
    }
    return true;
}

int Peer::Intercept(ENetHost* host, ENetEvent*) {
    Peer* self = nullptr;
    {
        std::lock_guard<std::mutex> guard(HostsLock());
        auto it = Hosts().find(host);
        if (it != Hosts().end()) self = it->second;
    }
    if (!self) return 0;
    SystemAddress from;
    from.binaryAddress = host->receivedAddress.host;
    from.port = host->receivedAddress.port;
    return self->TakeDatagram(from, host->receivedData, host->receivedDataLength) ? 1 : 0;
}

}  // namespace OrvanNet
