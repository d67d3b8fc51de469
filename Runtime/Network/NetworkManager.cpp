#include "Runtime/Network/NetworkManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ObjectCloning.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Platform/Net/NetSystem.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkPing.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/StateDeltaPacker.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/InputManager.h"

using namespace OrvanNet;

namespace {

const char kRPCRequestViewIDBatch[] = "__RPCRequestViewIDBatch";
const char kRPCReceiveViewIDBatch[] = "__RPCReceiveViewIDBatch";
const char kRPCNetworkInstantiate[] = "__RPCNetworkInstantiate";
const char kRPCNetworkDestroy[] = "__RPCNetworkDestroy";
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

void AlwaysError(const std::string& text, int instanceID = 0) {
    LogMessage(text.c_str(), 0, "", 0, kLogError, instanceID, 0);
}

std::vector<NetworkManager*>& LiveManagers() {
    static std::vector<NetworkManager*> managers;
    return managers;
}
std::set<std::string>& ScriptRPCNames() {
    static std::set<std::string> names;
    return names;
}

void Unlink(std::vector<NetworkView*>& list, NetworkView* view) {
    list.erase(std::remove(list.begin(), list.end(), view), list.end());
}
void MoveToEnd(std::vector<NetworkView*>& list, NetworkView* view) {
    Unlink(list, view);
    list.push_back(view);
}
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
    m_Peer->RegisterRPC(kRPCNetworkInstantiate, &HandleNetworkInstantiate);
    m_Peer->RegisterRPC(kRPCNetworkDestroy, &HandleNetworkDestroy);
    for (const std::string& name : ScriptRPCNames()) m_Peer->RegisterRPC(name, &RPCReceiveHandler);
    LiveManagers().push_back(this);
    Disconnect(0, true);
    m_FacilitatorAddress = AddressZero(50005);
    m_ConnectionTesterAddress = AddressZero(10737);
    m_ProxyAddress = AddressZero(10746);
}

NetworkManager::~NetworkManager() {
    m_Peer.reset();
    for (PingTime* record : m_PingQueue) record->Release();
    m_PingQueue.clear();
    StopPingThread();
    m_ConnectionTester.reset();
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The views outlive no manager: they fall back to the one in slot 13.
    for (NetworkView* view : std::vector<NetworkView*>(m_AllViews))
        if (view->GetManager() == this) view->SetManager(nullptr);
}

void NetworkManager::RegisterScriptRPCName(const std::string& name) {
    if (name.empty() || !ScriptRPCNames().insert(name).second) return;
    for (NetworkManager* manager : LiveManagers()) manager->m_Peer->RegisterRPC(name, &RPCReceiveHandler);
}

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
    if (m_UseProxy) {
        ResolveProxy();
        if (!m_Peer->Connect(m_ProxyAddress.ToString(false), m_ProxyAddress.port, m_ProxyPassword, 12, 500))
            AlwaysError(NetFormat("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
    }
    return true;
}

bool NetworkManager::ResolveProxy() {
    if (m_ProxyAddress.binaryAddress != 0) return true;
    uint32_t address = 0;
    if (!GetNetSystem().resolve(m_ProxyHost, address)) {
        AlwaysError("Cannot resolve proxy address, make sure you are connected to the internet before connecting to a "
                    "server.");
        return false;
    }
    m_ProxyAddress.binaryAddress = address;
    return true;
}

void NetworkManager::SetProxy(const std::string& host, uint16_t port, const std::string& password, bool use) {
    m_ProxyHost = host;
    m_ProxyAddress = AddressZero(port);
    m_ProxyPassword = password;
    m_UseProxy = use;
}

bool NetworkManager::SetFacilitator(const std::string& host, uint16_t port) {
    uint32_t address = 0;
    if (!GetNetSystem().resolve(host, address)) return false;
    m_FacilitatorAddress = AddressZero(port);
    m_FacilitatorAddress.binaryAddress = address;
    return true;
}

void NetworkManager::SetConnectionTester(const std::string& host, uint16_t port) {
    uint32_t address = 0;
    m_ConnectionTesterAddress = AddressZero(port);
    if (GetNetSystem().resolve(host, address)) m_ConnectionTesterAddress.binaryAddress = address;
}

void NetworkManager::DetachNATClient() {
    if (!m_NATClientAttached) return;
    m_Peer->DetachPlugin(&m_NATClient);
    m_NATClientAttached = false;
}

bool NetworkManager::ConnectToFacilitator() {
    if (!IsServer()) return false;
    m_Peer->AttachPlugin(&m_NATClient);
    m_NATClientAttached = true;
    m_NATClient.SetFacilitator(m_FacilitatorAddress);
    return m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, "", 12, 500);
}

bool NetworkManager::StartNATPunchthrough(Guid target, const std::string& password) {
    if (IsServer() || (!m_Peer->IsActive() && !m_Peer->Startup(1, 0, "0.0.0.0"))) return false;
    m_Peer->AttachPlugin(&m_NATClient);
    m_NATClientAttached = true;
    m_NATTarget = target;
    m_ConnectPassword = password;
    return m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, "", 12, 500);
}

bool NetworkManager::ConnectToNATTargets(const std::vector<std::string>& addresses, uint16_t port,
                                         const std::string& password) {
    if (IsServer() || (!m_Peer->IsActive() && !m_Peer->Startup(1, 0, "0.0.0.0"))) return false;
    bool any = false;
    for (const std::string& address : addresses) any = m_Peer->Ping(address, port) || any;
    if (!any) return false;
    m_ConnectPassword = password;
    m_NATConnectPending = true;
    m_NATConnectStartTime = NetSeconds();
    return true;
}

void NetworkManager::ChangeFacilitator(const SystemAddress& address) {
    const bool wasConnected = m_Peer->IsConnected(m_FacilitatorAddress);
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    m_PreviousFacilitator = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    m_NATClient.SetFacilitator(address);
    // Only a connection that was up is moved to the new facilitator.
    if (wasConnected && !m_Peer->Connect(address.ToString(false), address.port, "", 12, 500))
        AlwaysError("Internal problem connecting to new facilitator address");
}

int32_t NetworkManager::TestConnection(bool natType) {
    if (m_ConnectionTester) return m_ConnectionTestStatus;
    // A tester that cannot begin stays, finished and failed: it is not retried.
    m_ConnectionTester = std::make_unique<ConnectionTester>(*this, m_ConnectionTesterAddress,
                                                           natType ? ConnectionTester::kNatType
                                                                   : ConnectionTester::kPublicAddress);
    if (!m_ConnectionTester->Begin())
        LogNetworkError(NetFormat("Failed to connect to connection tester at %s",
                                  m_ConnectionTesterAddress.ToString().c_str()));
    m_ConnectionTestStatus = m_ConnectionTester->status;
    return m_ConnectionTestStatus;
}

PingTime* NetworkManager::QueuePing(const std::string& ip) {
    PingTime* record = new PingTime(ip);
    record->Retain();  // the queue's
    m_PingQueue.push_back(record);
    return record;
}

void NetworkManager::StopPingThread() {
    m_PingThread.WaitForExit(true);
}

MasterServerInterface* NetworkManager::GetMasterServer() const {
    MasterServerInterface* master = m_MasterServer ? m_MasterServer : GetMasterServerInterface();
    // A master-server client serves one manager.
    return master && master->GetManager() == this ? master : nullptr;
}

int NetworkManager::ConnectAsClient(const std::string& host, uint16_t port, const std::string& password) {
    DetachNATClient();
    const bool started = m_Peer->IsActive() || m_Peer->Startup(1, 0, "0.0.0.0");
    if (m_UseProxy) {
        ResolveProxy();
        if (!started ||
            !m_Peer->Connect(m_ProxyAddress.ToString(false), m_ProxyAddress.port, m_ProxyPassword, 12, 500)) {
            AlwaysError(NetFormat("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return -2;
        }
        LogNetworkEvent(NetFormat("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str()));
        m_ServerAddress = SystemAddress::Unassigned();
        uint32_t address = 0;
        if (GetNetSystem().resolve(host, address)) {
            m_ServerAddress.binaryAddress = address;
            m_ServerAddress.port = port;
        }
        if (!password.empty()) m_ConnectPassword = password;
    } else {
        if (!started || !m_Peer->Connect(host, port, password, 12, 500)) {
            AlwaysError("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
            return -3;
        }
        m_ConnectPassword = password;
    }
    LogNetworkEvent("Running as client. No player ID set yet.");
    return 0;
}

void NetworkManager::Disconnect(uint32_t timeoutMs, bool resetParameters) {
    if (MasterServerInterface* master = GetMasterServer()) {
        master->UnregisterHost();
        master->CloseQueryConnection();
    }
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
    m_NATConnectPending = false;
    m_UsedScopeIndexes.clear();
    for (NetworkView* view : m_AllViews) view->ClearInitialStateFlags();
}

void NetworkManager::ShutdownNetworkOnQuit() {
    InputManager* input = GetInputManager();
    if (!input || !input->m_QuitRequested) return;
    Disconnect(100, true);
    m_MinViewIDsPerPlayer = 100;
    DetachNATClient();
    m_FacilitatorAddress = AddressZero(50005);
    m_ConnectionTesterAddress = AddressZero(10737);
    m_ConnectionTester.reset();
    m_ConnectionTestStatus = -1;
    m_PlayerLimit = 0;
    StopPingThread();
    m_ProxyAddress = AddressZero(10746);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::PumpNetwork() {
    m_CurrentPacket = nullptr;
    if (m_NATConnectPending && NetSeconds() - m_NATConnectStartTime >= 6) {
        m_NATConnectPending = false;
        LogNetworkError("Unable to connect internally to NAT target(s), no response.");
        SendMessageToScripts(kOnFailedToConnect, -5);
    }
    if (m_ConnectionTester) m_ConnectionTestStatus = m_ConnectionTester->Update();
    if (!m_PingQueue.empty() && !m_PingThread.IsRunning()) {
        // The thread of the previous ping has ended: join it before the next.
        StopPingThread();
        m_PingThread.SetName("OrvanPing");
        PingTime* record = m_PingQueue.front();
        m_PingQueue.pop_front();
        m_PingThread.Run(&PingThreadEntry, record);
    }
    MasterServerInterface* master = GetMasterServer();
    while (m_ReceiveEnabled && m_Peer->IsActive()) {
        std::unique_ptr<Packet> packet = m_Peer->Receive();
        if (!packet) break;
        if (packet->data.empty()) continue;
        uint8_t id = packet->data[0];
        if (id == kIDTimestamp) id = packet->data.size() >= 10 ? packet->data[9] : uint8_t(kIDTimestamp);
        m_CurrentPacket = packet.get();
        if (master && packet->sender == master->GetMasterServerAddress()) master->HandleMessage(*packet);
        else ProcessPacket(*packet, id);
        m_CurrentPacket = nullptr;
    }
    if (!m_Peer->IsActive()) return;
    float now = float(GetTimeMs() / 1000.0);
    if (m_Sendrate > 0 && now > m_LastStateSendTime + 1.0f / m_Sendrate && !m_PlayerRecords.empty()) {
        m_LastStateSendTime = now;
        SendState();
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
        case kIDConnectionRequestAccepted: HandleConnectionAccepted(packet); break;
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
            if (packet.sender == m_ConnectionTesterAddress) {
                // The tester reached this peer at its public address.
                if (m_ConnectionTester) {
                    m_ConnectionTester->ReachedBack();
                    m_ConnectionTestStatus = 2;
                }
            } else if (!IsServer()) {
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
        case kIDConnectionLost: HandleDisconnection(packet, id); break;
        case 21:
            AlwaysError("We preset an RSA public key which does not match what the system we connected to is using.");
            SendMessageToScripts(kOnFailedToConnect, 21);
            break;
        case 22:
            AlwaysError("We are banned from the system we attempted to connect to.");
            SendMessageToScripts(kOnFailedToConnect, 22);
            break;
        case kIDInvalidPassword:
            if (packet.sender == m_ProxyAddress)
                AlwaysError("The proxy server is using a password and has refused our connection because we did not "
                            "set it correctly.");
            else
                AlwaysError("The remote system is using a password and has refused our connection because we did "
                            "not set the correct password.");
            SendMessageToScripts(kOnFailedToConnect, 23);
            break;
        case 26: AlwaysError("A packet has been tampered with in transit."); break;
        case kIDPong:
            AlwaysLog(NetFormat("Received pong from %s", from.c_str()));
            if (m_NATConnectPending) {
                m_NATConnectPending = false;
                ConnectAsClient(packet.sender.ToString(false), packet.sender.port, std::string(m_ConnectPassword));
            }
            break;
        case kIDNatTargetNotConnected:
        case kIDNatTargetUnresponsive:
        case kIDNatPunchthroughFailed:
        case kIDNatPunchthroughSucceeded: HandleNATMessage(packet, id); break;
        case kIDProxyRelayed: HandleRelayed(packet); break;
        case kIDProxyServerInit: HandleRelayServiceAnswer(packet); break;
        case kIDStateUpdate:
        case kIDStateInitial: {
            BitStream in(packet.data.data(), packet.data.size());
            StateUpdate(in, packet.sender);
            break;
        }
        // The initialisation messages are taken only in the role and from
        // the peer they are meant for.
        case kIDSetPlayerID:
            if (m_Role == kRoleNone &&
                (m_UseProxy ? packet.sender == m_ProxyAddress : packet.sender == m_ServerAddress)) {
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
                BitStream in(packet.data.data(), packet.data.size());
                in.IgnoreBits(8);
                AddPlayer(packet, in, nullptr);
                break;
            }
            LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str()));
            break;
        default: LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str())); break;
    }
}

void NetworkManager::HandleConnectionAccepted(const Packet& packet) {
    const std::string from = packet.sender.ToString();
    if (packet.sender == m_FacilitatorAddress && (IsServer() || m_NATClientAttached)) {
        LogNetworkEvent(NetFormat("Connected to facilitator at %s\n", from.c_str()));
        if (!IsServer()) {
            LogNetworkEvent(NetFormat("Doing NAT punch through to %s using %s\n", m_NATTarget.ToString().c_str(),
                                      from.c_str()));
            m_NATClient.Open(m_NATTarget, m_FacilitatorAddress);
        }
        return;
    }
    if (IsServer() && packet.sender == m_ProxyAddress) {
        if (!m_UseProxy) {
            AlwaysError("Connected to proxy server but proxy support not enabled.");
            return;
        }
        BitStream init;
        init.WriteU8(kIDProxyServerInit);
        init.WriteI32(kProtocolVersion);
        if (!m_Peer->Send(init, kHighPriority, kReliableOrdered, 0, m_ProxyAddress, false))
            AlwaysError("Failed to send server init to proxy server.");
        else
            LogNetworkEvent(NetFormat("Sending init req. to proxy server at %s", from.c_str()));
        return;
    }
    BitStream init;
    if (m_UseProxy && packet.sender == m_ProxyAddress) {
        init.WriteU8(kIDProxyClientConnect);
        init.WriteI32(kProtocolVersion);
        WriteWireAddress(init, m_ServerAddress);
        init.WriteBit(!m_ConnectPassword.empty());
        if (!m_ConnectPassword.empty()) {
            init.WriteU64(m_ConnectPassword.size());
            init.WriteBytes(m_ConnectPassword.data(), m_ConnectPassword.size());
        }
        init.WriteBit(m_NATClientAttached);
        init.WriteI32(kProtocolVersion);
        if (!m_Peer->Send(init, kHighPriority, kReliableOrdered, 0, m_ProxyAddress, false))
            AlwaysError("Failed to send client init to server.");
        LogNetworkEvent(NetFormat("Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str()));
    } else {
        init.WriteU8(kIDClientInit);
        init.WriteI32(kProtocolVersion);
        m_ServerAddress = packet.sender;
        if (!m_Peer->Send(init, kHighPriority, kReliableOrdered, 0, packet.sender, false))
            AlwaysError("Failed to send client init to server.");
    }
    LogNetworkEvent(NetFormat("Connected to %s\n", from.c_str()));
}

void NetworkManager::HandleDisconnection(const Packet& packet, uint8_t id) {
    const std::string from = packet.sender.ToString();
    if ((IsServer() && (packet.sender == m_PreviousMasterServer || packet.sender == m_PreviousFacilitator)) ||
        packet.sender == m_ConnectionTesterAddress)
        return;
    if (IsServer() && packet.sender == m_FacilitatorAddress) {
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, "", 12, 500))
            AlwaysLog("Connection lost to NAT facilitator, reconnecting.\n");
        else
            AlwaysError(NetFormat("Failed to reconnect to NAT facilitator at %s\n", from.c_str()));
        return;
    }
    if (packet.sender == m_ProxyAddress) {
        LogNetworkDetail(NetFormat("Lost connection to proxy server at %s", from.c_str()));
        if (!IsServer()) SendMessageToScripts(kOnDisconnectedFromServer, id);
        return;
    }
    if (!IsServer()) {
        AlwaysLog("The server has disconnected from the client. Most likely the server has shut down.");
        SendMessageToScripts(kOnDisconnectedFromServer, id);
        m_Role = kRoleNone;
        m_PlayerRecords.clear();
        return;
    }
    LogNetworkEvent(NetFormat("A client has disconnected from this server. Player ID %d, IP %s",
                              GetPlayerIDFromAddress(packet.sender), from.c_str()));
    RemovePlayer(packet.sender);
}

void NetworkManager::HandleNATMessage(const Packet& packet, uint8_t id) {
    const std::string from = packet.sender.ToString();
    BitStream in(packet.data.data(), packet.data.size());
    in.IgnoreBits(8);
    switch (id) {
        case kIDNatPunchthroughSucceeded:
            if (packet.data.size() < 2) {
                LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str()));
                return;
            }
            if (packet.data[1] != 0) {
                LogNetworkEvent(NetFormat("Successfully performed NAT punchthrough to %s\n", from.c_str()));
                m_ServerAddress = packet.sender;
                if (!m_Peer->Connect(m_ServerAddress.ToString(false), m_ServerAddress.port, m_ConnectPassword, 12, 500))
                    AlwaysError("Failed to connect. This is caused by an incorrect parameters, internal error or too "
                                "many existing connections.");
            } else {
                LogNetworkEvent(NetFormat("Successfully accepted NAT punchthrough connection from %s\n", from.c_str()));
            }
            return;
        case kIDNatTargetNotConnected:
        case kIDNatTargetUnresponsive: {
            Guid target;
            if (!in.ReadU64(target.value)) target = packet.guid;
            if (id == kIDNatTargetNotConnected)
                AlwaysError(NetFormat("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                                      m_FacilitatorAddress.ToString().c_str()));
            else
                AlwaysError(NetFormat("Connection to target %s lost\n", target.ToString().c_str()));
            SendMessageToScripts(kOnFailedToConnect, id);
            return;
        }
        default: {
            bool initiated = false;
            if (!in.ReadBit(initiated)) initiated = false;
            if (initiated) {
                AlwaysError(NetFormat("Initiating NAT punchthrough attempt to target %s failed\n",
                                      packet.guid.ToString().c_str()));
                SendMessageToScripts(kOnFailedToConnect, kIDNatPunchthroughFailed);
            } else {
                AlwaysError(NetFormat("Receiving NAT punchthrough attempt from target %s failed\n",
                                      packet.guid.ToString().c_str()));
            }
            return;
        }
    }
}

bool NetworkManager::FromProxy(const Packet& packet) const {
    return IsServer() && m_UseProxy && packet.sender.binaryAddress == m_ProxyAddress.binaryAddress &&
           packet.sender.port == m_ProxyAddress.port;
}

void NetworkManager::HandleRelayServiceAnswer(const Packet& packet) {
    const std::string from = packet.sender.ToString();
    if (!FromProxy(packet)) {
        LogNetworkError(NetFormat("Unhandled relayed message %d from %s", int(packet.data[0]), from.c_str()));
        return;
    }
    BitStream in(packet.data.data(), packet.data.size());
    in.IgnoreBits(8);
    int32_t version = 0;
    uint16_t port = 0;
    if (!in.ReadI32(version) || !in.ReadU16(port)) {
        LogNetworkError(NetFormat("Unhandled message %d from %s", int(packet.data[0]), from.c_str()));
        return;
    }
    LogNetworkDetail(NetFormat("Proxy version %d", version));
    if (port != 0) {
        m_RelayPort = port;
        LogNetworkDetail(
            NetFormat("Successfully initialized relay service from proxy server. Using port %u.", unsigned(port)));
        SendMessageToScripts(kOnServerInitialized, -2);
    } else {
        LogNetworkDetail("Failed to initialize relay service from proxy server. No available ports reported.");
        SendMessageToScripts(kOnServerInitialized, -1);
    }
}

void NetworkManager::HandleRelayed(const Packet& packet) {
    const std::string from = packet.sender.ToString();
    const std::vector<uint8_t>& d = packet.data;
    // The client's address and the inner ID must lie inside the packet.
    if (d.size() < 8 || (d[7] == kIDTimestamp && d.size() < 17)) {
        LogNetworkError(NetFormat("Unhandled message %d from %s", int(d[0]), from.c_str()));
        return;
    }
    const uint8_t inner = d[7] == kIDTimestamp ? d[16] : d[7];
    // Relayed messages are taken only by a server behind the proxy, from
    // the proxy it connected to.
    if (!FromProxy(packet)) {
        LogNetworkError(NetFormat("Unhandled relayed message %d from %s", int(inner), from.c_str()));
        return;
    }
    BitStream in(d.data(), d.size());
    in.IgnoreBits(8);
    SystemAddress client;
    ReadWireAddress(in, client);
    const std::string clientText = client.ToString();
    switch (inner) {
        case kIDStateUpdate:
        case kIDStateInitial: {
            LogNetworkDetail(NetFormat("State update from client %s, through proxy", clientText.c_str()));
            BitStream state(d.data() + 7, d.size() - 7);
            StateUpdate(state, client);
            break;
        }
        case kIDClientInit: {
            in.IgnoreBits(8);
            int32_t version = 0;
            in.ReadI32(version);
            LogNetworkDetail(NetFormat("Proxy version %d", version));
            AddPlayer(packet, in, &client);
            break;
        }
        case kIDRemoteProcedureCall: {
            const std::string error = m_Peer->RunRPC(d.data() + 7, d.size() - 7, client, this);
            if (!error.empty()) LogNetworkError(NetFormat("Error receiving proxy RPC: %s", error.c_str()));
            break;
        }
        case kIDDisconnectionNotification:
            LogNetworkEvent(NetFormat("A proxied client has disconnected from this server. Player ID %d, IP %s",
                                      GetPlayerIDFromAddress(client), clientText.c_str()));
            RemovePlayer(client);
            break;
        default:
            LogNetworkError(NetFormat("Unhandled relayed message %d from %s", int(inner), from.c_str()));
            break;
    }
}

bool NetworkManager::SendToPlayer(const SystemAddress& player, const BitStream& message,
                                  PacketReliability reliability) {
    const NetworkPlayerRecord* record = FindPlayer(player);
    if (!record || !record->relayedByProxy)
        return m_Peer->Send(message, kHighPriority, reliability, 0, player, false);
    BitStream out;
    out.WriteU8(kIDProxyToClient);
    WriteWireAddress(out, player);
    out.CopyBits(message, 0, message.GetNumberOfBitsUsed());
    return m_Peer->Send(out, kHighPriority, reliability, 0, m_ProxyAddress, false);
}

bool NetworkManager::SendRPCToPlayer(const NetworkPlayerRecord& record, const std::string& name,
                                     const BitStream& params, const uint64_t* timestamp) {
    if (record.relayedByProxy)
        return m_Peer->RPCThroughProxy(name, &params, kHighPriority, kReliableOrdered, 0, m_ProxyAddress,
                                       record.address, timestamp);
    return m_Peer->RPC(name, &params, kHighPriority, kReliableOrdered, 0, record.address, false, timestamp);
}

void NetworkManager::AddPlayer(const Packet& packet, BitStream& in, const SystemAddress* relayed) {
    // One record per connection: a second initialisation from a player
    // would add a record that no disconnection ever removes.
    const SystemAddress& address = relayed ? *relayed : packet.sender;
    if (const NetworkPlayerRecord* known = FindPlayer(address)) {
        LogNetworkError(NetFormat("Refused a second initialisation from %s, already player %d",
                                  address.ToString().c_str(), int(known->playerID)));
        return;
    }
    int32_t playerID = ++m_LastPlayerID;
    int32_t version = 0;
    in.ReadI32(version);
    LogNetworkDetail(NetFormat("Network protocol version %d connected", version));

    NetworkPlayerRecord record;
    record.playerID = playerID;
    record.scopeIndex = TakeScopeIndex();
    record.address = address;
    record.relayedByProxy = relayed != nullptr;
    record.guid = packet.guid.ToString();
    if (relayed) LogNetworkEvent(NetFormat("Registering new proxied client %s", relayed->ToString().c_str()));
    m_PlayerRecords.push_back(record);
    for (NetworkView* view : m_AllViews) {
        view->SetInitialStateSent(record.scopeIndex, false);
        view->SetScope(record.scopeIndex, true);
    }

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
    if (relayed) {
        out.WriteU8(kIDProxyToClient);
        WriteWireAddress(out, *relayed);
    }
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
    if (m_UseProxy) m_ServerAddress = m_ProxyAddress;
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
        if (!SendRPCToPlayer(r, name, params, timestamp))
            LogNetworkError(NetFormat(r.relayedByProxy ? "Couldn't send RPC function '%s' through proxy\n"
                                                       : "Couldn't send RPC function '%s'\n",
                                      name.c_str()));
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
        if (r.relayedByProxy)
            LogNetworkDetail(NetFormat("Server sending proxied relay specific target RPC '%s' to %s", name.c_str(),
                                       r.address.ToString().c_str()));
        if (!SendRPCToPlayer(r, name, params, &now))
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
        if (!SendRPCToPlayer(record, e->name, e->parameters, &now))
            AlwaysError(record.relayedByProxy ? "Couldn't send buffered RPCs to proxied client"
                                              : "Couldn't send buffered RPCs to client");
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

void NetworkManager::AddSyncedView(NetworkView& view) {
    Unlink(m_UnsyncedViews, &view);
    MoveToEnd(m_SyncedViews, &view);
}

void NetworkManager::AddUnsyncedView(NetworkView& view) {
    Unlink(m_SyncedViews, &view);
    MoveToEnd(m_UnsyncedViews, &view);
}

void NetworkManager::AddToAllViews(NetworkView& view) { MoveToEnd(m_AllViews, &view); }

void NetworkManager::UnlinkView(NetworkView& view, bool all) {
    Unlink(m_SyncedViews, &view);
    Unlink(m_UnsyncedViews, &view);
    if (all) Unlink(m_AllViews, &view);
}

NetworkView* NetworkManager::FindView(const NetworkViewID& id) {
    for (NetworkView* view : m_SyncedViews)
        if (view->GetViewID() == id) return view;
    for (NetworkView* view : m_UnsyncedViews)
        if (view->GetViewID() == id) return view;
    AlwaysError(NetFormat("View ID %s not found during lookup. Strange behaviour may occur",
                          NetworkViewIDToText(id).c_str()));
    return nullptr;
}

bool NetworkManager::ValidateSceneViewID(const NetworkView& view, const NetworkViewID& id) const {
    if (id.m_ID == 0 || !id.IsScene()) return false;
    for (const auto* list : {&m_SyncedViews, &m_UnsyncedViews})
        for (const NetworkView* other : *list)
            if (other != &view && other->GetViewID() == id) return false;
    return true;
}

void NetworkManager::SendState() {
    // A view may leave the list while its state goes out.
    const std::vector<NetworkView*> views = m_SyncedViews;
    for (NetworkView* view : views) {
        if (!((m_SendGroupMask >> (view->GetGroup() & 31)) & 1)) continue;
        if (IsServer()) view->SendState(view->GetOwnerAddress(), true);
        else if (IsClient() && GetInternalAddress() == view->GetOwnerAddress()) view->SendState(m_ServerAddress, false);
    }
}

void NetworkManager::StateUpdate(BitStream& stream, const SystemAddress& sender) {
    stream.ResetReadPointer();
    uint8_t type = 0;
    NetworkMessageInfo info;
    if (!stream.ReadU8(type)) return;
    if (type == kIDTimestamp) {
        uint64_t ms = 0;
        if (!stream.ReadU64(ms) || !stream.ReadU8(type)) return;
        info.timestamp = double(ms) / 1000.0;
    }
    NetworkViewID viewID;
    ReadCompactViewID(stream, viewID);
    info.viewID = viewID;
    info.sender = GetPlayerIDFromAddress(sender);
    NetworkView* view = FindView(viewID);
    if (!view) {
        LogNetworkError(NetFormat("Received state update for view id' %s' but the NetworkView doesn't exist",
                                  NetworkViewIDToText(viewID).c_str()));
        return;
    }
    if (!AcceptsGroupFrom(sender, int(view->GetGroup()))) {
        LogNetworkEvent(NetFormat("Received state update for view '%s' and ignored it because the channel %d is "
                                  "disabled.\n",
                                  NetworkViewIDToText(viewID).c_str(), int(view->GetGroup())),
                        view->GetInstanceID());
        return;
    }
    if (IsClient()) {
        if (view->IsOwnedHere()) {
            LogNetworkError("State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const SystemAddress& server = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (sender != server) {
            LogNetworkError(NetFormat("State update was received from someone else than the server. Packet was "
                                      "ignored. Sender was %s",
                                      sender.ToString().c_str()));
            return;
        }
    } else if (IsServer() && view->GetOwnerAddress() != sender) {
        return;
    }
    view->UnpackState(stream, info, type);
}

void NetworkManager::CollectViews(Orvan::GameObject& root, std::vector<NetworkView*>& out) {
    for (int i = 0; i < root.GetComponentCount(); ++i) {
        Orvan::Component* component = root.GetComponentAtIndex(i);
        if (component && Object::IsDerivedFrom(component, kClassNetworkView))
            out.push_back(static_cast<NetworkView*>(component));
    }
    Transform* transform = root.QueryTransform();
    if (!transform) return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i) {
        Transform* child = transform->GetChild(i);
        if (Orvan::GameObject* childObject = child ? child->GetGameObjectPtr() : nullptr) CollectViews(*childObject, out);
    }
}

namespace {

// The fields of "__RPCNetworkInstantiate", in their order.
struct InstantiateFields {
    int32_t group = 0;
    NetGUID asset;
    uint8_t componentIndex = 255;
    NetVector3 position;
    NetQuaternion rotation;
    std::vector<NetworkViewID> viewIDs;
};

// False when the fields do not read whole; a count whose IDs cannot fit in
// the bits left is refused before anything is set aside for them.
bool ReadInstantiateFields(BitStream& stream, InstantiateFields& f) {
    stream.ResetReadPointer();
    StateDeltaPacker packer(stream, true);
    packer.SerializeInt(f.group);
    for (uint32_t& word : f.asset.data) {
        int32_t value = 0;
        packer.SerializeInt(value);
        word = uint32_t(value);
    }
    packer.SerializeByte(f.componentIndex);
    packer.SerializeVector3(f.position);
    packer.SerializeQuaternion(f.rotation);
    int32_t count = -1;
    packer.SerializeInt(count);
    if (!packer.ReadOK() || count < 0 || uint64_t(count) * 16 > stream.GetNumberOfUnreadBits()) return false;
    f.viewIDs.resize(size_t(count));
    for (NetworkViewID& id : f.viewIDs)
        if (!ReadCompactViewID(stream, id)) return false;
    return true;
}

void WriteInstantiateFields(BitStream& stream, InstantiateFields& f) {
    StateDeltaPacker packer(stream, false);
    packer.SerializeInt(f.group);
    for (uint32_t word : f.asset.data) {
        int32_t value = int32_t(word);
        packer.SerializeInt(value);
    }
    packer.SerializeByte(f.componentIndex);
    packer.SerializeVector3(f.position);
    packer.SerializeQuaternion(f.rotation);
    int32_t count = int32_t(f.viewIDs.size());
    packer.SerializeInt(count);
}

}  // namespace

void NetworkManager::HandleNetworkInstantiate(RPCParameters& params) {
    auto& self = *static_cast<NetworkManager*>(params.context);
    BitStream& stream = *params.input;
    int32_t group = 0;
    if (!stream.ReadI32(group)) return;
    NetworkPlayerRecord* record = self.FindPlayer(params.sender);
    if (!record || !((record->incomingGroups >> (group & 31)) & 1)) {
        self.LogNetworkEvent("Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    InstantiateFields fields;
    if (!ReadInstantiateFields(stream, fields)) {
        self.LogNetworkError(NetFormat("Refused a network instantiation from %s: its view IDs do not read whole",
                                       params.sender.ToString().c_str()));
        return;
    }
    // A player instantiates only with view IDs of its own.
    if (self.IsServer()) {
        for (const NetworkViewID& id : fields.viewIDs) {
            if (self.GetViewIDOwner(id) != record->playerID) {
                self.LogNetworkError(NetFormat("Refused a network instantiation from player %d: view ID %s is not "
                                               "its own",
                                               record->playerID, NetworkViewIDToText(id).c_str()));
                return;
            }
        }
    }
    const double timestamp = params.hasTimestamp ? double(params.timestamp) / 1000.0 : -1.0;
    self.ReceiveInstantiate(stream, params.sender, timestamp);
    stream.ResetReadPointer();
    self.RelayRPC(kRPCNetworkInstantiate, 6, NetworkViewID::Unassigned(), group,
                  params.hasTimestamp ? &params.timestamp : nullptr, params.sender, stream);
}

void NetworkManager::ReceiveInstantiate(BitStream& stream, const SystemAddress& sender, double timestamp) {
    InstantiateFields f;
    if (!ReadInstantiateFields(stream, f)) return;
    auto found = m_AssetToPrefab.find(f.asset);
    if (found == m_AssetToPrefab.end()) {
        AlwaysError("Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                    "project");
        return;
    }
    Orvan::GameObject* prefab = found->second.Get();
    if (!prefab) {
        AlwaysError("Network.Instantiate sent component but found asset is not a prefab.");
        return;
    }
    Object* source = prefab;
    if (f.componentIndex != 255) {
        if (f.componentIndex >= prefab->GetComponentCount()) {
            AlwaysError("Network.Instantiate component index is out of bounds.");
            return;
        }
        source = prefab->GetComponentAtIndex(f.componentIndex);
    }
    Object* clone = InstantiateObject(source, Vector3f(f.position.x, f.position.y, f.position.z),
                                      Quaternionf(f.rotation.x, f.rotation.y, f.rotation.z, f.rotation.w));
    Orvan::GameObject* root = DynamicCastToGameObject(clone);
    if (!root)
        if (Orvan::Component* component = DynamicCastToComponent(clone)) root = component->GetGameObjectPtr();
    if (!root) return;
    std::vector<NetworkView*> views;
    CollectViews(*root, views);
    if (views.size() != f.viewIDs.size())
        AlwaysError("Network.Instantiate received non-matching number of view id's as contained in prefab");
    for (size_t i = 0; i < views.size() && i < f.viewIDs.size(); ++i) {
        if (views[i]->GetManager() != this) views[i]->SetManager(this);
        views[i]->SetViewID(f.viewIDs[i]);
    }
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = GetPlayerIDFromAddress(sender);
    if (INetworkScripting* scripting = GetINetworkScripting()) scripting->CallNetworkInstantiate(*root, info);
}

Orvan::GameObject* NetworkManager::NetworkInstantiate(const NetGUID& asset, const Vector3f& position,
                                                      const Quaternionf& rotation, int group) {
    auto found = m_AssetToPrefab.find(asset);
    Orvan::GameObject* prefab = found != m_AssetToPrefab.end() ? found->second.Get() : nullptr;
    if (!prefab || m_Role == kRoleNone) return nullptr;
    std::vector<NetworkView*> views;
    CollectViews(*prefab, views);
    InstantiateFields f;
    f.group = group;
    f.asset = asset;
    f.position = {position.x, position.y, position.z};
    f.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
    // The server takes its IDs from batches it allocates to itself; they
    // never enter its own batch list, where owners would read differently.
    while (IsServer() && m_ViewIDAllocator.AvailableIDCount() < int32_t(views.size())) {
        const int32_t batch = m_ViewIDAllocator.AllocateBatch(m_OwnPlayerID);
        if (batch < 0) break;
        const uint32_t size = uint32_t(m_ViewIDAllocator.m_BatchSize);
        m_ViewIDAllocator.m_AvailableRanges.emplace_back(uint32_t(batch) * size, size);
    }
    for (size_t i = 0; i < views.size(); ++i) {
        NetworkViewID id = m_ViewIDAllocator.AllocateViewID();
        if (id.IsUnassigned() || !HasCompactForm(id)) {
            LogNetworkError("Network.Instantiate failed: no view IDs are left");
            return nullptr;
        }
        f.viewIDs.push_back(id);
    }
    // A client asks for more IDs before it runs out.
    if (IsClient() && m_ViewIDAllocator.m_PendingRequests == 0 &&
        m_ViewIDAllocator.AvailableIDCount() < m_ViewIDAllocator.m_BatchSize / 2)
        RequestViewIDBatch();
    BitStream params;
    WriteInstantiateFields(params, f);
    for (const NetworkViewID& id : f.viewIDs) WriteCompactViewID(id, params);
    const uint64_t now = GetTime();
    if (IsServer()) {
        for (const NetworkPlayerRecord& r : m_PlayerRecords)
            if (!r.disconnected && ((r.outgoingGroups >> (group & 31)) & 1))
                SendRPCToPlayer(r, kRPCNetworkInstantiate, params, &now);
        AddBufferedRPC(kRPCNetworkInstantiate, m_OwnPlayerID, NetworkViewID::Unassigned(), group, params);
    } else {
        m_Peer->RPC(kRPCNetworkInstantiate, &params, kHighPriority, kReliableOrdered, 0, m_ServerAddress, false, &now);
    }
    BitStream local;
    local.SetData(params.GetData(), params.GetNumberOfBytesUsed());
    const size_t before = m_AllViews.size();
    ReceiveInstantiate(local, GetInternalAddress(), double(now) / 1000.0);
    if (m_AllViews.size() == before) return nullptr;
    Orvan::GameObject* clone = m_AllViews.back()->GetGameObjectPtr();
    while (clone && clone->QueryTransform() && clone->QueryTransform()->GetParent())
        clone = clone->QueryTransform()->GetParent()->GetGameObjectPtr();
    return clone;
}

void NetworkManager::HandleNetworkDestroy(RPCParameters& params) {
    auto& self = *static_cast<NetworkManager*>(params.context);
    BitStream& stream = *params.input;
    NetworkViewID viewID;
    if (!ReadCompactViewID(stream, viewID)) return;
    self.LogNetworkDetail(NetFormat("Network destroying view ID '%s'", NetworkViewIDToText(viewID).c_str()));
    const int32_t sender = self.GetPlayerIDFromAddress(params.sender);
    // A player destroys only views of its own.
    if (self.IsServer() && (sender < 0 || self.GetViewIDOwner(viewID) != sender)) {
        self.LogNetworkError(NetFormat("Refused to destroy view ID %s at the request of player %d, who does not own it",
                                       NetworkViewIDToText(viewID).c_str(), sender));
        return;
    }
    int group = 0;
    if (NetworkView* view = self.FindView(viewID)) {
        group = int(view->GetGroup());
        if (Orvan::GameObject* gameObject = view->GetGameObjectPtr()) {
            if (INetworkScripting* scripting = GetINetworkScripting()) scripting->DestroyGameObject(*gameObject);
            else DestroyObjectWithChecks(gameObject, false);
        }
    } else {
        self.LogNetworkError(NetFormat("Couldn't perform remote Network.Destroy because the network view '%s' could "
                                       "not be located.",
                                       NetworkViewIDToText(viewID).c_str()));
    }
    stream.ResetReadPointer();
    if (self.IsServer()) self.SendRPCToPlayers(kRPCNetworkDestroy, stream, params.sender, nullptr, group);
}

bool NetworkManager::NetworkDestroy(const NetworkViewID& viewID) {
    if (m_Role == kRoleNone) return false;
    BitStream params;
    if (!WriteCompactViewID(viewID, params)) return false;
    NetworkView* view = FindView(viewID);
    const int group = view ? int(view->GetGroup()) : 0;
    if (IsServer()) SendRPCToPlayers(kRPCNetworkDestroy, params, SystemAddress::Unassigned(), nullptr, group);
    else m_Peer->RPC(kRPCNetworkDestroy, &params, kHighPriority, kReliableOrdered, 0, m_ServerAddress, false, nullptr);
    if (view)
        if (Orvan::GameObject* gameObject = view->GetGameObjectPtr()) {
            if (INetworkScripting* scripting = GetINetworkScripting()) scripting->DestroyGameObject(*gameObject);
            else DestroyObjectWithChecks(gameObject, false);
        }
    return true;
}

bool NetworkManager::SendRPC(const std::string& name, const NetworkViewID& viewID, int mode, int32_t targetPlayer,
                             const BitStream& arguments) {
    if (m_Role == kRoleNone) return false;
    BitStream payload;
    // A view ID without a compact form refuses the whole call.
    if (!WriteCompactViewID(viewID, payload)) return false;
    uint8_t bits = uint8_t(mode & 7);
    payload.WriteBits(&bits, 3);
    const int target = mode & 3;
    if (target == 3) {
        const bool relay = IsClient() && targetPlayer != m_ViewIDAllocator.m_ServerPlayerID;
        payload.WriteBit(relay);
        if (relay) payload.WriteI32(targetPlayer);
    }
    payload.CopyBits(arguments, 0, arguments.GetNumberOfBitsUsed());
    const uint64_t now = GetTime();
    if (IsClient()) return m_Peer->RPC(name, &payload, kHighPriority, kReliableOrdered, 0, m_ServerAddress, false, &now);
    bool sent = true;
    for (const NetworkPlayerRecord& r : m_PlayerRecords) {
        if (r.disconnected || (target == 3 && r.playerID != targetPlayer) || target == 0) continue;
        sent = SendRPCToPlayer(r, name, payload, &now) && sent;
    }
    if (mode & 4) AddBufferedRPC(name, m_OwnPlayerID, viewID, 0, payload);
    return sent;
}

void NetworkManager::RPCReceiveHandler(RPCParameters& params) {
    auto& self = *static_cast<NetworkManager*>(params.context);
    BitStream& stream = *params.input;
    NetworkViewID viewID;
    uint8_t mode = 0;
    if (!ReadCompactViewID(stream, viewID) || !stream.ReadBits(&mode, 3)) {
        self.LogNetworkError(NetFormat("Malformed RPC '%s' from %s", params.name.c_str(),
                                       params.sender.ToString().c_str()));
        return;
    }
    self.LogNetworkDetail(NetFormat("Received RPC '%s'- mode %d - sender %s", params.name.c_str(), int(mode & 3),
                                    params.sender.ToString().c_str()));
    bool relay = false;
    int32_t target = -1;
    if ((mode & 3) == 3) {
        if (!stream.ReadBit(relay) || (relay && !stream.ReadI32(target))) return;
    }
    NetworkView* view = self.FindView(viewID);
    if (!view) {
        self.LogNetworkError(NetFormat("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                                       params.name.c_str(), NetworkViewIDToText(viewID).c_str()));
        return;
    }
    if (!self.AcceptsGroupFrom(params.sender, int(view->GetGroup()))) {
        self.LogNetworkEvent(
            NetFormat("RPC %s is ignored since the group of the network view is disabled.", params.name.c_str()));
        return;
    }
    const uint64_t* timestamp = params.hasTimestamp ? &params.timestamp : nullptr;
    if (relay) {
        // Only the server forwards; it never runs a call meant for another player.
        if (!self.IsServer()) return;
        self.LogNetworkDetail(NetFormat("Relay RPC to specifc target - player ID %s", std::to_string(target).c_str()));
        BitStream forward;
        WriteCompactViewID(viewID, forward);
        forward.WriteBits(&mode, 3);
        forward.WriteBit(false);
        forward.CopyBits(stream, stream.GetReadOffset(), stream.GetNumberOfUnreadBits());
        self.RelayRPCToPlayer(params.name, forward, target);
        return;
    }
    const size_t arguments = stream.GetReadOffset();
    self.RelayRPC(params.name, mode, viewID, int(view->GetGroup()), timestamp, params.sender, stream);
    stream.SetReadOffset(arguments);
    NetworkMessageInfo info;
    info.timestamp = timestamp ? double(*timestamp) / 1000.0 : -1.0;
    info.sender = self.GetPlayerIDFromAddress(params.sender);
    info.viewID = viewID;
    Orvan::GameObject* gameObject = view->GetGameObjectPtr();
    INetworkScripting* scripting = GetINetworkScripting();
    if (gameObject && scripting)
        scripting->InvokeRPCOnGameObject(*gameObject, params.name, stream, info, view->GetInstanceID());
}

ORVAN_DEFINE_TRANSFER(NetworkManager)
ORVAN_INSTANTIATE_TRANSFER(NetworkManager)
ORVAN_DEFINE_OBJECT_PRODUCE(NetworkManager)
