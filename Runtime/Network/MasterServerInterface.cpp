#include "Runtime/Network/MasterServerInterface.h"

#include <cmath>
#include <cstring>

#include "Platform/Net/NetSystem.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkPing.h"

using namespace OrvanNet;

namespace {

void AlwaysErrorText(const std::string& text) { LogMessage(text.c_str(), 0, "", 0, kLogError, 0, 0); }
void AlwaysLogText(const std::string& text) { LogMessage(text.c_str(), 0, "", 0, kLogLog, 0, 0); }

SystemAddress UnsetAddress(uint16_t port) {
    SystemAddress a;
    a.binaryAddress = 0;
    a.port = port;
    return a;
}

// Numeric cells are doubles; hosts read them as whole numbers.
int32_t Truncate(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return int32_t(-2147483647 - 1);
    return int32_t(v);
}

bool HasText(const DatabaseCell& c) { return !c.empty && c.type == kCellString; }

}  // namespace

MasterServerInterface* GetMasterServerInterface() {
    Object* manager = GetManagerByIndex(kManagerMasterServerInterface);
    return Object::IsDerivedFrom(manager, kClassMasterServerInterface) ? static_cast<MasterServerInterface*>(manager)
                                                                        : nullptr;
}

MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_MasterServerAddress(UnsetAddress(kDefaultPort)), m_LastQueryTime(NetRealtime()) {}

MasterServerInterface::~MasterServerInterface() {
    if (Peer* peer = m_HostDatabase.GetPeer()) peer->DetachPlugin(&m_HostDatabase);
    m_QueryPeer.DetachPlugin(&m_QueryDatabase);
    m_QueryPeer.Shutdown(0);
}

template <class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

NetworkManager* MasterServerInterface::GetManager() const { return m_Manager ? m_Manager : GetNetworkManager(); }

void MasterServerInterface::SetMasterServerEndpoint(const std::string& host, uint16_t port) {
    m_MasterServerHost = host;
    m_MasterServerAddress = UnsetAddress(port);
}

void MasterServerInterface::Notify(const MessageIdentifier& message, int value) {
    if (NetworkManager* manager = GetManager()) manager->SendMessageToScripts(message, value);
}

void MasterServerInterface::LogError(const std::string& text) const {
    if (NetworkManager* m = GetManager()) m->LogNetworkError(text);
    else AlwaysErrorText(text);
}
void MasterServerInterface::LogEvent(const std::string& text) const {
    if (NetworkManager* m = GetManager()) m->LogNetworkEvent(text);
}
void MasterServerInterface::LogDetail(const std::string& text) const {
    if (NetworkManager* m = GetManager()) m->LogNetworkDetail(text);
}

bool MasterServerInterface::ResolveEndpoint() {
    if (m_MasterServerAddress.binaryAddress != 0) return true;
    uint32_t address = 0;
    if (!GetNetSystem().resolve(m_MasterServerHost, address)) {
        AlwaysErrorText("Cannot resolve master server address, you must be connected to the internet before using "
                        "it or set the address to something accessible to you.");
        return false;
    }
    m_MasterServerAddress.binaryAddress = address;
    return true;
}

bool MasterServerInterface::EnsureHostConnection() {
    NetworkManager* manager = GetManager();
    if (!manager) return false;
    Peer& peer = manager->GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_MasterServerAddress)) return true;
    ResolveEndpoint();
    if (!peer.Connect(m_MasterServerAddress.ToString(false), m_MasterServerAddress.port, "", 12, 500)) {
        AlwaysErrorText("Internal error while attempting to connect to master server\n");
        Notify(kOnFailedToConnectToMasterServer, -5);
    }
    LogEvent(NetFormat("Attempting to connect to master server at %s:%d", m_MasterServerAddress.ToString(false).c_str(),
                       int(m_MasterServerAddress.port)));
    m_PendingRegistration = true;
    return false;
}

bool MasterServerInterface::RefreshHostCells() {
    NetworkManager* manager = GetManager();
    if (!manager) return false;
    char addresses[kMaxLocalAddresses][16];
    const int count = GetLocalIPv4Addresses(addresses);
    if (count == 0) AlwaysErrorText("Could not retrieve internal IP address. Host registration failed.");
    std::vector<uint8_t> addressBytes(reinterpret_cast<const uint8_t*>(addresses),
                                      reinterpret_cast<const uint8_t*>(addresses) + 16 * count);
    const int extra = m_DedicatedServer ? 0 : 1;
    std::vector<DatabaseCellUpdate> fresh = {
        {"NAT", DatabaseCell::Number(manager->IsNATClientAttached() ? 1 : 0)},
        {"Game name", DatabaseCell::Text(m_GameName)},
        {"Connected players", DatabaseCell::Number(manager->GetPlayerCount() + extra)},
        {"Player limit", DatabaseCell::Number(manager->GetPlayerLimit() + extra)},
        {"Password protected", DatabaseCell::Number(manager->IsPasswordProtected() ? 1 : 0)},
        {"IP address", DatabaseCell::Binary(addressBytes)},
        {"Port", DatabaseCell::Number(manager->GetInternalPort())},
        {"Comment", DatabaseCell::Text(m_Comment)},
    };
    bool changed = m_HostCells.size() != fresh.size();
    for (size_t i = 0; !changed && i < fresh.size(); ++i) {
        const DatabaseCell& a = m_HostCells[i].cell;
        const DatabaseCell& b = fresh[i].cell;
        changed = a.type == kCellNumeric ? Truncate(a.number) != Truncate(b.number) : !(a == b);
    }
    if (changed) m_HostCells = std::move(fresh);
    return changed;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment) {
    const double now = NetRealtime();
    if (m_PendingRegistration || (m_LastUpdateTime >= 0 && now - m_LastUpdateTime < 2)) return;
    NetworkManager* manager = GetManager();
    if (gameType.empty()) {
        AlwaysErrorText("Empty game type given during host registration, aborting");
        Notify(kOnMasterServerEvent, 0);
        return;
    }
    if (gameName.empty()) {
        AlwaysErrorText("Empty game name given during host registration, aborting");
        Notify(kOnMasterServerEvent, 1);
        return;
    }
    if (!manager || manager->GetInternalPort() == 0) {
        AlwaysErrorText("It's not possible to register a host until it is running.");
        Notify(kOnMasterServerEvent, 2);
        return;
    }
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    manager->GetPeer().AttachPlugin(&m_HostDatabase);
    if (!EnsureHostConnection()) return;
    RefreshHostCells();
    m_LastUpdateTime = now;
    m_HostDatabase.UpdateRow(m_Prefix, m_GameType, false, 0, m_HostCells, m_MasterServerAddress);
    LogDetail(NetFormat("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, "
                        "%d, %s, \"%s\"",
                        manager->IsNATClientAttached() ? "" : "non-", m_GameName.c_str(),
                        Truncate(m_HostCells[2].cell.number), Truncate(m_HostCells[3].cell.number),
                        manager->IsPasswordProtected() ? "password protected" : "not password protected",
                        m_Comment.c_str()));
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate() {
    NetworkManager* manager = GetManager();
    if (!manager || !EnsureHostConnection() || !RefreshHostCells()) return;
    m_LastUpdateTime = NetRealtime();
    manager->GetPeer().AttachPlugin(&m_HostDatabase);
    m_HostDatabase.UpdateRow(m_Prefix, m_GameType, m_RowID != -1, uint32_t(m_RowID), m_HostCells,
                             m_MasterServerAddress);
    if (m_RowID != -1) LogEvent(NetFormat("Sent host update to master server with identifier %d", m_RowID));
    else LogEvent("Sent new host update to master server");
    m_Registered = true;
}

void MasterServerInterface::UnregisterHost() {
    if (NetworkManager* manager = GetManager()) {
        Peer& peer = manager->GetPeer();
        if (peer.IsActive() && peer.IsConnected(m_MasterServerAddress)) {
            peer.AttachPlugin(&m_HostDatabase);
            m_HostDatabase.RemoveRow(m_GameType, uint32_t(m_RowID), m_MasterServerAddress);
        }
        if (manager->IsServer()) peer.DetachPlugin(&m_HostDatabase);
    }
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList(const std::string& gameType) {
    m_LastQueryTime = NetRealtime();
    if (m_PendingQuery) return;
    if (gameType.empty()) {
        AlwaysErrorText("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveEndpoint();
    if (m_QueryPeer.IsActive() && m_QueryPeer.IsConnected(m_MasterServerAddress)) {
        m_QueryDatabase.QueryTable(m_Prefix, m_GameType, m_MasterServerAddress);
        return;
    }
    ConnectQueryPeer();
    m_PendingQuery = true;
}

void MasterServerInterface::ConnectQueryPeer() {
    if (!m_QueryPeer.IsActive() && !m_QueryPeer.Startup(1, 0)) {
        Notify(kOnFailedToConnectToMasterServer, -2);
        return;
    }
    m_QueryPeer.AttachPlugin(&m_QueryDatabase);
    if (!m_QueryPeer.Connect(m_MasterServerAddress.ToString(false), m_MasterServerAddress.port, "", 12, 500)) {
        if (m_QueryPeer.NumberOfConnections() >= m_QueryPeer.GetMaximumIncomingConnections()) {
            AlwaysErrorText("Internal error while connecting to master server. Too many connected peers.");
        } else {
            AlwaysErrorText("Internal error while attempting to connect to master server.");
            Notify(kOnFailedToConnectToMasterServer, -3);
        }
    }
}

void MasterServerInterface::CloseQueryConnection(uint32_t waitMs) {
    m_QueryPeer.Shutdown(waitMs);
    m_QueryPeer.DetachPlugin(&m_QueryDatabase);
}

void MasterServerInterface::PumpNetwork() {
    const double now = NetRealtime();
    if (m_UpdateRate > 0 && m_Registered && now - m_LastUpdateTime > m_UpdateRate && m_GameName.size() >= 2 &&
        !m_PendingRegistration)
        SendHostUpdate();
    if (!m_QueryPeer.IsActive()) return;
    if (!m_Registered && !m_PendingRegistration && now - m_LastQueryTime > 20) m_QueryPeer.Shutdown(50);
    while (m_QueryPeer.IsActive()) {
        std::unique_ptr<Packet> packet = m_QueryPeer.Receive();
        if (!packet) break;
        HandleMessage(*packet);
    }
}

void MasterServerInterface::HandleMessage(const Packet& packet) {
    if (packet.data.empty()) return;
    const uint8_t id = packet.data[0];
    const std::string from = packet.sender.ToString();
    NetworkManager* manager = GetManager();
    const bool server = manager && manager->IsServer();
    switch (id) {
        case kIDConnectionRequestAccepted:
            LogEvent(NetFormat("Connected to master server at %s", from.c_str()));
            if (m_PendingRegistration) {
                m_PendingRegistration = false;
                RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
            }
            if (m_PendingQuery) {
                m_PendingQuery = false;
                QueryHostList(std::string(m_GameType));
            }
            break;
        case kIDConnectionAttemptFailed:
            AlwaysErrorText(NetFormat("Failed to connect to master server at %s", from.c_str()));
            Notify(kOnFailedToConnectToMasterServer, 15);
            m_PendingRegistration = false;
            m_Registered = false;
            break;
        case kIDAlreadyConnected:
            LogError("Already connected to the master server, the server probably hasn't cleaned up because of an "
                     "abrupt disconnection.");
            Notify(kOnFailedToConnectToMasterServer, 16);
            m_PendingQuery = false;
            break;
        case kIDDisconnectionNotification:
            LogEvent("Disconnected from master server");
            Notify(kOnDisconnectedFromMasterServer, 19);
            m_PendingQuery = false;
            break;
        case kIDConnectionLost:
            if (server) {
                LogEvent("Lost connection to master server, reconnecting and resending host info");
                m_PendingRegistration = false;
                m_Registered = false;
                SendHostUpdate();
            } else {
                AlwaysErrorText("Connection with master server lost");
                Notify(kOnDisconnectedFromMasterServer, 20);
                m_PendingQuery = false;
            }
            break;
        case 22:
            AlwaysErrorText("Temporarily banned from the master server");
            Notify(kOnFailedToConnectToMasterServer, 22);
            break;
        case kIDDatabaseQueryReply:
            LogEvent("Incoming host list query response from master server.");
            ReadHostList(packet);
            Notify(kOnMasterServerEvent, 4);
            break;
        case kIDDatabaseUnknownTable: AlwaysErrorText("Unkown game type"); break;
        case kIDDatabaseIncorrectPassword: AlwaysErrorText("Incorrect master server password"); break;
        case 200: {
            BitStream in(packet.data.data(), packet.data.size());
            uint8_t skip = 0;
            uint32_t identifier = 0;
            if (!in.ReadU8(skip) || !in.ReadU32(identifier)) {
                LogError(NetFormat("Unknown message from master server (%s) %d", from.c_str(), int(id)));
                break;
            }
            LogEvent(NetFormat("Received identifier %u from master server", identifier));
            Notify(kOnMasterServerEvent, 3);
            m_RowID = int32_t(identifier);
            break;
        }
        case 201: {
            BitStream in(packet.data.data(), packet.data.size());
            uint8_t skip = 0;
            SystemAddress master, facilitator;
            if (!in.ReadU8(skip) || !ReadWireAddress(in, master) || !ReadWireAddress(in, facilitator)) {
                LogError(NetFormat("Unknown message from master server (%s) %d", from.c_str(), int(id)));
                break;
            }
            const SystemAddress previous = m_MasterServerAddress;
            if (manager) {
                manager->ChangeFacilitator(facilitator);
                manager->SetPreviousMasterServer(previous);
            }
            m_MasterServerAddress = master;
            m_PendingRegistration = false;
            m_Registered = false;
            if (server) {
                manager->GetPeer().CloseConnection(previous, true);
                LogEvent(NetFormat("Redirecting master server host updates to %s", master.ToString().c_str()));
                LogEvent(NetFormat("Changing facilitator location to %s", facilitator.ToString().c_str()));
                SendHostUpdate();
            } else {
                LogEvent(NetFormat("Redirecting master server host list queries to %s", master.ToString().c_str()));
                LogEvent(NetFormat("Changing facilitator location to %s", facilitator.ToString().c_str()));
                CloseQueryConnection(200);
                m_PendingQuery = false;
                QueryHostList(std::string(m_GameType));
            }
            break;
        }
        case 202: {
            BitStream in(packet.data.data(), packet.data.size());
            uint8_t skip = 0;
            uint32_t length = 0;
            if (!in.ReadU8(skip) || !in.ReadU32(length) || uint64_t(length) > packet.data.size() - 5) break;
            AlwaysLogText("Message from master server: " +
                          std::string(reinterpret_cast<const char*>(packet.data.data() + 5), length));
            break;
        }
        default: LogError(NetFormat("Unknown message from master server (%s) %d", from.c_str(), int(id))); break;
    }
}

void MasterServerInterface::ReadHostList(const Packet& packet) {
    m_HostList.clear();
    BitStream in(packet.data.data(), packet.data.size());
    uint8_t skip = 0;
    DatabaseTable table;
    if (!in.ReadU8(skip) || !ReadTable(in, table)) return;
    for (const DatabaseTable::Row& row : table.rows) {
        const auto& c = row.cells;
        if (c.size() < 13 || !HasText(c[5]) || c[9].empty || c[9].bytes.empty() || c[10].empty ||
            Truncate(c[10].number) == 0 || !HasText(c[12])) {
            AlwaysErrorText("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = Truncate(c[4].number);
        host.gameType = m_GameType;
        host.gameName = c[5].text;
        host.connectedPlayers = Truncate(c[6].number);
        host.playerLimit = Truncate(c[7].number);
        host.port = Truncate(c[10].number);
        host.passwordProtected = Truncate(c[8].number) != 0;
        host.comment = HasText(c[11]) ? c[11].text : std::string();
        host.guid = c[12].text;
        const std::vector<uint8_t>& bytes = c[9].bytes;
        if (bytes.size() % 16 != 0) {
            AlwaysErrorText(NetFormat("Malformed data inside IP information packet. Size was %f", double(bytes.size())));
        } else {
            for (size_t slot = 0; slot < bytes.size() / 16; ++slot) {
                const char* text = reinterpret_cast<const char*>(bytes.data() + slot * 16);
                const std::string ip(text, strnlen(text, 16));
                if (ip.empty()) break;
                host.ip.push_back(ip);
            }
        }
        m_HostList.push_back(host);
    }
}

void MasterServerInterface::ShutdownNetworkOnQuit() {
    m_QueryPeer.Shutdown(100);
    m_QueryPeer.DetachPlugin(&m_QueryDatabase);
    m_HostList.clear();
    m_MasterServerAddress = UnsetAddress(kDefaultPort);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegistration = false;
    m_PendingQuery = false;
    m_RowID = -1;
    m_Registered = false;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

ORVAN_DEFINE_TRANSFER(MasterServerInterface)
ORVAN_INSTANTIATE_TRANSFER(MasterServerInterface)
ORVAN_DEFINE_OBJECT_PRODUCE(MasterServerInterface)
