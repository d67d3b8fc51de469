#include "Runtime/Network/NetworkManager.h"

#include <cstdarg>
#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/InputManager.h"

using namespace OrvanNet;

namespace {

const char kRPCRequestViewIDBatch[] = "__RPCRequestViewIDBatch";
const char kRPCReceiveViewIDBatch[] = "__RPCReceiveViewIDBatch";
constexpr int32_t kProtocolVersion = 1;

NetworkManager::MessageSink& Sink() {
    static NetworkManager::MessageSink sink;
    return sink;
}

SystemAddress AddressZero(uint16_t port) {
    SystemAddress a;
    a.binaryAddress = 0;
    a.port = port;
    return a;
}

void AlwaysError(const std::string& text) { LogMessage(text.c_str(), 0, "", 0, kLogError, 0, 0); }
void AlwaysLog(const std::string& text) { LogMessage(text.c_str(), 0, "", 0, kLogLog, 0, 0); }

}  // namespace

std::string NetFormat(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

NetworkManager* GetNetworkManager() {
    Object* manager = GetManagerByIndex(kManagerNetwork);
    return Object::IsDerivedFrom(manager, kClassNetworkManager) ? static_cast<NetworkManager*>(manager) : nullptr;
}

void NetworkManager::SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

NetworkManager::NetworkManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(std::make_unique<Peer>()) {
    m_Peer->RegisterRPC(kRPCReceiveViewIDBatch, &HandleReceiveViewIDBatch);
    m_Peer->RegisterRPC(kRPCRequestViewIDBatch, &HandleRequestViewIDBatch);
    Disconnect(0, true);
    m_FacilitatorAddress = AddressZero(50005);
    m_ConnectionTesterAddress = AddressZero(10737);
    m_ProxyAddress = AddressZero(10746);
}

NetworkManager::~NetworkManager() { m_Peer.reset(); }

template <class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    if (transfer.IsReading()) m_AssetToPrefab.clear();
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

void NetworkManager::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab) m_PrefabToAsset.emplace(prefab.GetInstanceID(), guid);
}

void NetworkManager::LogNetworkError(const std::string& text, int instanceID) const {
    if (m_DebugLevel >= 0) LogMessage(text.c_str(), 0, "", 0, kLogError, instanceID, 0);
}
void NetworkManager::LogNetworkEvent(const std::string& text, int instanceID) const {
    if (m_DebugLevel >= 1) LogMessage(text.c_str(), 0, "", 0, kLogLog, instanceID, 0);
}
void NetworkManager::LogNetworkDetail(const std::string& text, int instanceID) const {
    if (m_DebugLevel >= 2) LogMessage(text.c_str(), 0, "", 0, kLogLog, instanceID, 0);
}

void NetworkManager::SendMessageToScripts(const MessageIdentifier& message, int value) {
    if (Sink()) {
        Sink()(*this, message, value);
        return;
    }
    MessageData data = MessageData::Int(value);
    SendMessageToActiveGameObjects(message, data);
}

bool NetworkManager::StartServer(uint16_t port, int connectionLimit, const std::string& password,
                                 const std::string& bindHost) {
    if (m_Peer->IsActive() || connectionLimit < 1) {
        LogNetworkError("Failed to start the server: the network is already in use or the connection limit is below 1");
        return false;
    }
    if (!m_Peer->Startup(connectionLimit, port, bindHost)) {
        AlwaysError(NetFormat("Failed to start the server on port %u", unsigned(port)));
        return false;
    }
    m_Peer->SetIncomingPassword(password);
    m_Role = kRoleServer;
    m_OwnPlayerID = 0;
    m_SendGroupMask = 0xFFFFFFFFu;
    m_PlayerLimit = connectionLimit;
    m_ViewIDAllocator.Initialize(m_ViewIDAllocator.m_BatchSize, m_MinViewIDsPerPlayer, 0, 0);
    return true;
}

bool NetworkManager::ConnectAsClient(const std::string& host, uint16_t port, const std::string& password) {
    bool started = m_Peer->IsActive() || m_Peer->Startup(1, 0, "0.0.0.0");
    if (!started || !m_Peer->Connect(host, port, password, 12, 500)) {
        AlwaysError("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
                    "connections.");
        return false;
    }
    m_ConnectPassword = password;
    LogNetworkEvent("Running as client. No player ID set yet.");
    return true;
}

void NetworkManager::Disconnect(uint32_t timeoutMs, bool resetParameters) {
    m_Peer->Shutdown(timeoutMs);
    if (m_Role == kRoleServer || m_Role == kRoleClient) SendMessageToScripts(kOnDisconnectedFromServer, 19);
    if (resetParameters) m_Peer->SetIncomingPassword("");
    m_PlayerRecords.clear();
    m_Role = kRoleNone;
    m_ReceiveEnabled = true;
    m_SendGroupMask = 0;
    m_LevelPrefix = 0;
    m_BufferedRPCs.clear();
    m_ServerAddress = SystemAddress::Unassigned();
    m_ConnectPassword.clear();
    m_OwnPlayerID = -1;
    m_LastPlayerID = 0;
    m_LastStateSendTime = -1.0f;
    m_UsedScopeIndexes.clear();
}

void NetworkManager::ShutdownNetworkOnQuit() {
    InputManager* input = GetInputManager();
    if (!input || !input->m_QuitRequested) return;
    Disconnect(100, true);
    m_MinViewIDsPerPlayer = 100;
    m_FacilitatorAddress = AddressZero(50005);
    m_ConnectionTesterAddress = AddressZero(10737);
    m_ConnectionTestStatus = -1;
    m_PlayerLimit = 0;
    m_ProxyAddress = AddressZero(10746);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::PumpNetwork() {
    while (m_ReceiveEnabled && m_Peer->IsActive()) {
        std::unique_ptr<Packet> packet = m_Peer->Receive();
        if (!packet) break;
        if (packet->data.empty()) continue;
        uint8_t id = packet->data[0];
        if (id == kIDTimestamp) id = packet->data.size() >= 10 ? packet->data[9] : kIDTimestamp;
        m_CurrentPacket = packet.get();
        ProcessPacket(*packet, id);
        m_CurrentPacket = nullptr;
    }
    if (!m_Peer->IsActive()) return;
    float now = float(GetTimeMs() / 1000.0);
    if (m_Sendrate > 0 && now > m_LastStateSendTime + 1.0f / m_Sendrate && !m_PlayerRecords.empty()) {
        // The views' state goes out here once views replicate.
        m_LastStateSendTime = now;
    }
}

NetworkPlayerRecord* NetworkManager::FindPlayer(const SystemAddress& address) {
    for (auto& r : m_PlayerRecords)
        if (r.address == address) return &r;
    return nullptr;
}

int32_t NetworkManager::GetPlayerIDFromAddress(const SystemAddress& address) {
    NetworkPlayerRecord* r = FindPlayer(address);
    return r ? r->playerID : -1;
}

SystemAddress NetworkManager::GetPlayerAddress(int32_t playerID) {
    for (auto& r : m_PlayerRecords)
        if (r.playerID == playerID) return r.address;
    return SystemAddress::Unassigned();
}

bool NetworkManager::AcceptsGroupFrom(const SystemAddress& address, int group) {
    NetworkPlayerRecord* r = FindPlayer(address);
    return r && ((r->incomingGroups >> (group & 31)) & 1);
}

bool NetworkManager::SendsGroupTo(const SystemAddress& address, int group) {
    NetworkPlayerRecord* r = FindPlayer(address);
    if (!r) {
        LogNetworkEvent(NetFormat("NetworkPlayer instance not found for address %s, probably not connected",
                                  address.ToString().c_str()));
        return false;
    }
    return (r->outgoingGroups >> (group & 31)) & 1;
}

int32_t NetworkManager::TakeScopeIndex() {
    for (size_t i = 0; i < m_UsedScopeIndexes.size(); ++i) {
        if (!m_UsedScopeIndexes[i]) {
            m_UsedScopeIndexes[i] = true;
            return int32_t(i);
        }
    }
    m_UsedScopeIndexes.push_back(true);
    return int32_t(m_UsedScopeIndexes.size() - 1);
}

void NetworkManager::ProcessPacket(const Packet& packet, uint8_t id) {
    const std::string from = packet.sender.ToString();
    switch (id) {
        case 1: break;
        case kIDRemoteProcedureCall: {
            std::string error = m_Peer->RunRPC(packet, this);
            if (!error.empty()) LogNetworkError(error);
            break;
        }
        case kIDConnectionRequestAccepted: {
            BitStream init;
            init.WriteU8(kIDClientInit);
            init.WriteI32(kProtocolVersion);
            m_ServerAddress = packet.sender;
            if (!m_Peer->Send(init, kHighPriority, kReliableOrdered, 0, packet.sender, false))
                AlwaysError("Failed to send client init to server.");
            LogNetworkEvent(NetFormat("Connected to %s\n", from.c_str()));
            break;
        }
        case kIDConnectionAttemptFailed:
            AlwaysError(NetFormat(
                "The connection request to %s failed. Are you sure the server can be connected to?", from.c_str()));
            SendMessageToScripts(kOnFailedToConnect, 15);
            break;
        case kIDAlreadyConnected:
            LogNetworkError(NetFormat("Failed to connect to %s because this system is already connected. This can "
                                      "occur when the network connection is disconnected too quickly for the remote "
                                      "system to receive the disconnect notification, for example when using "
                                      "Network.Disconnect(0).",
                                      from.c_str()));
            SendMessageToScripts(kOnFailedToConnect, 16);
            break;
        case kIDNewIncomingConnection:
            if (!IsServer()) {
                m_Peer->CloseConnection(packet.sender, true);
                LogNetworkError("New incoming connection but not a server.");
            } else {
                LogNetworkEvent(NetFormat("New connection established (%s)", from.c_str()));
            }
            break;
        case kIDNoFreeIncomingConnections:
            AlwaysError("The system we attempted to connect to is not accepting new connections.");
            SendMessageToScripts(kOnFailedToConnect, 18);
            break;
        case kIDDisconnectionNotification:
        case kIDConnectionLost:
            if (!IsServer()) {
                AlwaysLog("The server has disconnected from the client. Most likely the server has shut down.");
                SendMessageToScripts(kOnDisconnectedFromServer, id);
                m_Role = kRoleNone;
                m_PlayerRecords.clear();
            } else {
                LogNetworkEvent(NetFormat("A client has disconnected from this server. Player ID %d, IP %s",
                                          GetPlayerIDFromAddress(packet.sender), from.c_str()));
                RemovePlayer(packet.sender);
            }
            break;
        case 21:
            AlwaysError("We preset an RSA public key which does not match what the system we connected to is using.");
            SendMessageToScripts(kOnFailedToConnect, 21);
            break;
        case 22:
            AlwaysError("We are banned from the system we attempted to connect to.");
            SendMessageToScripts(kOnFailedToConnect, 22);
            break;
        case kIDInvalidPassword:
            AlwaysError("The remote system is using a password and has refused our connection because we did not set "
                        "the correct password.");
            SendMessageToScripts(kOnFailedToConnect, 23);
            break;
        case 26: AlwaysError("A packet has been tampered with in transit."); break;
        case kIDStateUpdate:
        case kIDStateInitial: {
            BitStream in(packet.data.data(), packet.data.size());
            uint8_t first = 0;
            in.ReadU8(first);
            if (first == kIDTimestamp) {
                uint64_t ms = 0;
                in.ReadU64(ms);
                in.ReadU8(first);
            }
            NetworkViewID viewID;
            ReadCompactViewID(in, viewID);
            LogNetworkError(NetFormat("Received state update for view id' %s' but the NetworkView doesn't exist",
                                      NetworkViewIDToText(viewID).c_str()));
            break;
        }
        // The initialisation messages are taken only in the role and from
        // the peer they are meant for.
        case kIDSetPlayerID:
            if (m_Role == kRoleNone && packet.sender == m_ServerAddress) {
                SetPlayerID(packet);
                break;
            }
            LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str()));
            break;
        case kIDRemoveRPCs:
            if (m_Role == kRoleServer) {
                HandleRemoveRPCs(packet);
                break;
            }
            LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str()));
            break;
        case kIDClientInit:
            if (m_Role == kRoleServer) {
                AddPlayer(packet);
                break;
            }
            LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str()));
            break;
        default: LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str())); break;
    }
}

void NetworkManager::AddPlayer(const Packet& packet) {
    int32_t playerID = ++m_LastPlayerID;
    BitStream in(packet.data.data(), packet.data.size());
    in.IgnoreBits(8);
    int32_t version = 0;
    in.ReadI32(version);
    LogNetworkDetail(NetFormat("Network protocol version %d connected", version));

    NetworkPlayerRecord record;
    record.playerID = playerID;
    record.scopeIndex = TakeScopeIndex();
    record.address = packet.sender;
    record.guid = packet.guid.ToString();
    m_PlayerRecords.push_back(record);

    m_ViewIDAllocator.m_MinimumIDs = m_MinViewIDsPerPlayer;
    const int32_t size = m_ViewIDAllocator.m_BatchSize;
    const int32_t wanted = size > 0 ? (m_MinViewIDsPerPlayer - 1) / size + 1 : 1;
    std::vector<int32_t> batches;
    for (int32_t i = 0; i < wanted; ++i) {
        int32_t batch = m_ViewIDAllocator.AllocateBatch(playerID);
        if (batch < 0) break;
        batches.push_back(batch);
    }
    if (int32_t(batches.size()) < wanted)
        LogNetworkError(NetFormat("Only %d of %d view ID batches could be allocated for player %d",
                                  int(batches.size()), wanted, playerID));
    BitStream out;
    out.WriteU8(kIDSetPlayerID);
    out.WriteI32(kProtocolVersion);
    out.WriteI32(m_OwnPlayerID);
    out.WriteI32(playerID);
    out.WriteU32(uint32_t(size));
    out.WriteU32(uint32_t(batches.size()));
    for (int32_t b : batches) out.WriteU32(uint32_t(b));
    LogNetworkDetail(NetFormat("Allocated %d batches of size %d for player %d", int(batches.size()), size, playerID));
    if (m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, packet.sender, false))
        LogNetworkEvent(NetFormat("Sent initalization to player %d", playerID));
    else
        AlwaysError("Failed to send initialization message to new client");
    SendBufferedRPCs(record);
    SendMessageToScripts(kOnPlayerConnected, playerID);
}

void NetworkManager::RemovePlayer(const SystemAddress& address) {
    size_t index = 0;
    for (; index < m_PlayerRecords.size(); ++index)
        if (m_PlayerRecords[index].address == address) break;
    if (index == m_PlayerRecords.size()) {
        AlwaysError("A client which was not in the connected player list disconnected. ???");
        return;
    }
    m_PlayerRecords[index].disconnected = true;
    const int32_t playerID = m_PlayerRecords[index].playerID;
    SendMessageToScripts(kOnPlayerDisconnected, playerID);
    // Scripts may have changed the table: find the record again.
    for (index = 0; index < m_PlayerRecords.size(); ++index)
        if (m_PlayerRecords[index].playerID == playerID) break;
    if (index == m_PlayerRecords.size()) return;
    int32_t scope = m_PlayerRecords[index].scopeIndex;
    if (scope >= 0 && size_t(scope) < m_UsedScopeIndexes.size()) m_UsedScopeIndexes[size_t(scope)] = false;
    m_PlayerRecords.erase(m_PlayerRecords.begin() + long(index));
}

void NetworkManager::SetPlayerID(const Packet& packet) {
    BitStream in(packet.data.data(), packet.data.size());
    in.IgnoreBits(8);
    int32_t version = 0, serverID = 0, ownID = 0, batchSize = 0, count = 0;
    if (!in.ReadI32(version) || !in.ReadI32(serverID) || !in.ReadI32(ownID) || !in.ReadI32(batchSize) ||
        !in.ReadI32(count) || count < 0 || size_t(count) * 32 > in.GetNumberOfUnreadBits()) {
        LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), packet.sender.ToString().c_str()));
        return;
    }
    m_OwnPlayerID = ownID;
    m_ViewIDAllocator.Initialize(batchSize, m_MinViewIDsPerPlayer, serverID, ownID);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t batch = 0;
        in.ReadU32(batch);
        m_ViewIDAllocator.FeedAvailableBatch(int32_t(batch));
    }
    NetworkPlayerRecord server;
    server.playerID = serverID;
    server.scopeIndex = 0;
    server.address = packet.sender;
    m_PlayerRecords.push_back(server);
    m_Role = kRoleClient;
    m_SendGroupMask = 0xFFFFFFFFu;
    SendMessageToScripts(kOnConnectedToServer, 0);
    LogNetworkEvent(NetFormat("Set player ID to %d\n", ownID));
}

void NetworkManager::HandleRemoveRPCs(const Packet& packet) {
    BitStream in(packet.data.data(), packet.data.size());
    in.IgnoreBits(8);
    int32_t playerID = 0;
    NetworkViewID viewID;
    uint32_t mask = 0;
    if (!in.ReadI32(playerID) || !ReadCompactViewID(in, viewID) || !in.ReadU32(mask)) {
        LogNetworkError(NetFormat("Malformed remove RPCs command from %s", packet.sender.ToString().c_str()));
        return;
    }
    int32_t sender = GetPlayerIDFromAddress(packet.sender);
    if (sender < 0 || playerID != sender) {
        LogNetworkError(NetFormat("Refused to remove buffered RPCs of player %d at the request of player %d", playerID,
                                  sender));
        return;
    }
    RemoveBufferedRPCs(playerID, viewID, mask);
}

void NetworkManager::SendRPCToPlayers(const std::string& name, const BitStream& params, const SystemAddress& except,
                                      const uint64_t* timestamp, int group) {
    for (const NetworkPlayerRecord& r : m_PlayerRecords) {
        if (r.address == except || !((r.outgoingGroups >> (group & 31)) & 1) || r.disconnected) continue;
        if (!m_Peer->RPC(name, &params, kHighPriority, kReliableOrdered, 0, r.address, false, timestamp))
            LogNetworkError(NetFormat("Couldn't send RPC function '%s'\n", name.c_str()));
    }
}

void NetworkManager::RelayRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group,
                              const uint64_t* timestamp, const SystemAddress& sender, const BitStream& params) {
    LogNetworkDetail(NetFormat("Relay RPC - name: %s - mode %d - sender %s", name.c_str(), mode & 3,
                               sender.ToString().c_str()));
    if (!IsServer()) return;
    if ((mode & 3) == 1 || (mode & 3) == 2) SendRPCToPlayers(name, params, sender, timestamp, group);
    if (mode & 4) AddBufferedRPC(name, GetPlayerIDFromAddress(sender), viewID, group, params);
}

void NetworkManager::RelayRPCToPlayer(const std::string& name, const BitStream& params, int32_t playerID) {
    for (const NetworkPlayerRecord& r : m_PlayerRecords) {
        if (r.playerID != playerID) continue;
        uint64_t now = GetTime();
        if (!m_Peer->RPC(name, &params, kHighPriority, kReliableOrdered, 0, r.address, false, &now))
            LogNetworkError(NetFormat("Couldn't relay RPC call '%s'", name.c_str()));
        return;
    }
    LogNetworkError(
        NetFormat("Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(), playerID));
}

void NetworkManager::AddBufferedRPC(const std::string& name, int32_t playerID, const NetworkViewID& viewID, int group,
                                    const BitStream& params) {
    auto entry = std::make_unique<BufferedRPC>();
    entry->name = name;
    entry->viewID = viewID;
    entry->playerID = playerID;
    entry->group = group;
    // A copy of whole bytes: a stream that ends inside a byte is padded.
    entry->parameters.SetData(params.GetData(), params.GetNumberOfBytesUsed());
    m_BufferedRPCs.push_back(std::move(entry));
    LogNetworkEvent(NetFormat("Added RPC '%s' to buffer.", name.c_str()));
}

void NetworkManager::RemoveBufferedRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask) {
    if (IsClient()) {
        BitStream out;
        out.WriteU8(kIDRemoveRPCs);
        out.WriteI32(playerID);
        // A view ID without a compact form refuses the whole command.
        bool composed = WriteCompactViewID(viewID, out);
        if (composed) out.WriteU32(groupMask);
        if (!composed ||
            !m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, m_ServerAddress, false)) {
            LogNetworkError("Failed to send remove RPCs command to network");
            return;
        }
        LogNetworkEvent("Sent remove RPCs player command to server");
        return;
    }
    int removed = 0;
    const bool anyView = viewID.m_LevelPrefix == 0 && viewID.m_ID == 0 && viewID.m_Type == 0;
    for (size_t i = 0; i < m_BufferedRPCs.size();) {
        const BufferedRPC& e = *m_BufferedRPCs[i];
        if (((groupMask >> (e.group & 31)) & 1) && (anyView || e.viewID == viewID) &&
            (playerID == -1 || e.playerID == playerID)) {
            LogNetworkEvent(NetFormat("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.",
                                      e.name.c_str(), NetworkViewIDToText(e.viewID).c_str(), e.playerID, e.group));
            m_BufferedRPCs.erase(m_BufferedRPCs.begin() + long(i));
            ++removed;
        } else {
            ++i;
        }
    }
    LogNetworkEvent(NetFormat("%d RPC function were removed with RemoveRPC", removed));
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& record) {
    const uint64_t now = GetTime();
    for (const auto& e : m_BufferedRPCs) {
        if (!m_Peer->RPC(e->name, &e->parameters, kHighPriority, kReliableOrdered, 0, record.address, false, &now))
            AlwaysError("Couldn't send buffered RPCs to client");
    }
}

bool NetworkManager::RequestViewIDBatch() {
    if (!IsClient()) return false;
    if (!m_Peer->RPC(kRPCRequestViewIDBatch, nullptr, kHighPriority, kReliableOrdered, 0, m_ServerAddress, false,
                     nullptr))
        return false;
    ++m_ViewIDAllocator.m_PendingRequests;
    return true;
}

void NetworkManager::HandleRequestViewIDBatch(RPCParameters& params) {
    auto& self = *static_cast<NetworkManager*>(params.context);
    int32_t player = self.GetPlayerIDFromAddress(params.sender);
    if (!self.IsServer() || player < 0) {
        self.LogNetworkError("Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    int32_t batch = self.m_ViewIDAllocator.AllocateBatch(player);
    if (batch < 0) {
        self.LogNetworkError(NetFormat("Refused a view ID batch to player %d: it holds all the batches it may", player));
        return;
    }
    BitStream out;
    out.WriteU32(uint32_t(batch));
    if (self.m_Peer->RPC(kRPCReceiveViewIDBatch, &out, kHighPriority, kReliableOrdered, 0, params.sender, false,
                         nullptr))
        self.LogNetworkDetail(
            NetFormat("Sent batch %d of size %d to %d\n", batch, self.m_ViewIDAllocator.m_BatchSize, player));
    else
        self.LogNetworkError("Failed to send RPC batch to client!");
}

void NetworkManager::HandleReceiveViewIDBatch(RPCParameters& params) {
    auto& self = *static_cast<NetworkManager*>(params.context);
    uint32_t batch = 0;
    if (!params.input->ReadU32(batch) || params.sender != self.m_ServerAddress || !self.IsClient()) {
        self.LogNetworkError("Failed receiving RPC batch index");
        return;
    }
    self.m_ViewIDAllocator.FeedAvailableBatch(int32_t(batch));
    --self.m_ViewIDAllocator.m_PendingRequests;
}

ORVAN_DEFINE_TRANSFER(NetworkManager)
ORVAN_INSTANTIATE_TRANSFER(NetworkManager)
ORVAN_DEFINE_OBJECT_PRODUCE(NetworkManager)
