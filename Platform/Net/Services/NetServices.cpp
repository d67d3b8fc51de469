#include "Platform/Net/Services/NetServices.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Net/NatPunchthrough.h"
#include "Platform/Net/NetSystem.h"
#include "Platform/Net/StringCodec.h"

namespace OrvanNet {

namespace {

uint64_t Key(const SystemAddress& a) { return (uint64_t(a.binaryAddress) << 16) | a.port; }

std::string CellText(const DatabaseCell& c) {
    if (c.empty) return "empty";
    char buffer[64];
    switch (c.type) {
        case kCellNumeric:
            std::snprintf(buffer, sizeof buffer, "%.17g", c.number);
            return buffer;
        case kCellString: return "\"" + c.text + "\"";
        default: std::snprintf(buffer, sizeof buffer, "%zu bytes", c.bytes.size()); return buffer;
    }
}

}  // namespace

bool LoopbackService::Start(int maxConnections) {
    if (!m_Peer.Startup(maxConnections, 0, "127.0.0.1")) return false;
    m_Peer.SetMaximumIncomingConnections(maxConnections);
    return true;
}

void LoopbackService::Pump() {
    if (!m_Peer.IsActive()) return;
    for (int i = 0; i < 256; ++i) {
        std::unique_ptr<Packet> p = m_Peer.Receive();
        if (!p) break;
        Handle(*p);
    }
}

// --- master server ---------------------------------------------------------

bool MasterServer::SendRedirect(const SystemAddress& to, const SystemAddress& master,
                                const SystemAddress& facilitator) {
    BitStream out;
    out.WriteU8(201);
    WriteWireAddress(out, master);
    WriteWireAddress(out, facilitator);
    return SendTo(out, to);
}

bool MasterServer::SendText(const SystemAddress& to, const std::string& text) {
    BitStream out;
    out.WriteU8(202);
    out.WriteU32(uint32_t(text.size()));
    out.WriteBytes(text.data(), text.size());
    return SendTo(out, to);
}

std::string MasterServer::Describe(const std::string& table, const StoredRow& row) const {
    const Table& t = m_Tables.at(table);
    std::string line = "master: row " + std::to_string(row.id) + " of \"" + table + "\":";
    for (size_t i = 4; i < 12 && i < t.columns.size(); ++i)
        line += (i > 4 ? ", \"" : " \"") + t.columns[i].name + "\" " + CellText(row.cells[i]);
    return line;
}

void MasterServer::Handle(const Packet& packet) {
    BitStream in(packet.data.data(), packet.data.size());
    uint8_t id = 0;
    in.ReadU8(id);
    DatabaseRequest request;
    auto refused = [&] {
        // This master server keeps no passwords: a request with one is refused.
        if (!request.password) return;
        BitStream out;
        out.WriteU8(kIDDatabaseIncorrectPassword);
        SendTo(out, packet.sender);
    };
    switch (id) {
        case kIDDatabaseQuery: {
            if (!ReadQuery(in, request)) {
                refused();
                break;
            }
            auto found = m_Tables.find(request.table);
            BitStream out;
            if (found == m_Tables.end()) {
                out.WriteU8(kIDDatabaseUnknownTable);
            } else {
                DatabaseTable reply;
                reply.columns = found->second.columns;
                for (const StoredRow& r : found->second.rows) reply.rows.push_back({r.id, r.cells});
                out.WriteU8(kIDDatabaseQueryReply);
                WriteTable(out, reply);
            }
            SendTo(out, packet.sender);
            break;
        }
        case kIDDatabaseUpdateRow:
            if (ReadUpdateRow(in, request)) Update(packet, request);
            else refused();
            break;
        case kIDDatabaseRemoveRow: {
            if (!ReadRemoveRow(in, request)) {
                refused();
                break;
            }
            auto found = m_Tables.find(request.table);
            if (found == m_Tables.end()) break;
            auto& rows = found->second.rows;
            for (size_t i = 0; i < rows.size(); ++i) {
                // Only the system that stored a row removes it.
                if (rows[i].id == request.rowID && rows[i].owner == packet.sender) {
                    Remove(request.table, i, "removed");
                    break;
                }
            }
            break;
        }
        case kIDDisconnectionNotification:
        case kIDConnectionLost:
            for (auto& [name, table] : m_Tables)
                for (size_t i = table.rows.size(); i-- > 0;)
                    if (table.rows[i].owner == packet.sender) Remove(name, i, "dropped with its connection");
            break;
        default: break;
    }
}

void MasterServer::Remove(const std::string& table, size_t index, const char* why) {
    auto& rows = m_Tables[table].rows;
    Report("master: " + std::string(why) + " row " + std::to_string(rows[index].id) + " of \"" + table + "\"");
    rows.erase(rows.begin() + long(index));
    ++m_Removed;
}

void MasterServer::Update(const Packet& packet, const DatabaseRequest& request) {
    if (request.table.empty() || request.cells.size() != 8) return;
    Table& table = m_Tables[request.table];
    if (table.columns.empty()) {
        table.columns = {{"Row ID", kCellNumeric}, {"System address", kCellString}, {"Last update", kCellNumeric},
                         {"Seen port", kCellNumeric}};
        for (const auto& u : request.cells) table.columns.push_back({u.column, u.cell.type});
        table.columns.push_back({"GUID", kCellString});
    }
    StoredRow* row = nullptr;
    if (request.hasRowID) {
        for (StoredRow& r : table.rows)
            if (r.id == request.rowID) row = &r;
        // A row is changed only by the system that stored it.
        if (row && row->owner != packet.sender) return;
    }
    const bool created = row == nullptr;
    if (created) {
        table.rows.push_back({m_NextRowID++, packet.sender, std::vector<DatabaseCell>(table.columns.size())});
        row = &table.rows.back();
    }
    row->cells[0] = DatabaseCell::Number(row->id);
    row->cells[1] = DatabaseCell::Text(packet.sender.ToString(false));
    row->cells[2] = DatabaseCell::Number(double(NetSeconds()));
    row->cells[3] = DatabaseCell::Number(packet.sender.port);
    for (const auto& u : request.cells)
        for (size_t i = 4; i < 12; ++i)
            if (table.columns[i].name == u.column && table.columns[i].type == u.cell.type) row->cells[i] = u.cell;
    row->cells[12] = DatabaseCell::Text(packet.guid.ToString());
    ++m_Stored;
    Report(Describe(request.table, *row));
    if (created) {
        BitStream out;
        out.WriteU8(200);
        out.WriteU32(row->id);
        SendTo(out, packet.sender);
    }
}

// --- facilitator -------------------------------------------------------------

void Facilitator::Handle(const Packet& packet) {
    if (packet.data[0] != kIDNatOpenRequest) return;
    BitStream in(packet.data.data(), packet.data.size());
    uint8_t id = 0;
    Guid target;
    if (!in.ReadU8(id) || !in.ReadU64(target.value)) return;
    const SystemAddress targetAddress = m_Peer.GetAddressOfGuid(target);
    if (targetAddress.IsUnassigned() || targetAddress == packet.sender) {
        BitStream out;
        out.WriteU8(kIDNatTargetNotConnected);
        out.WriteU64(target.value);
        SendTo(out, packet.sender);
        Report("facilitator: target " + target.ToString() + " is not connected");
        return;
    }
    auto introduce = [&](const SystemAddress& to, Guid other, const SystemAddress& at, bool initiator) {
        BitStream out;
        out.WriteU8(kIDNatConnectAt);
        out.WriteU64(other.value);
        WriteWireAddress(out, at);
        out.WriteU8(initiator ? 1 : 0);
        SendTo(out, to);
    };
    introduce(packet.sender, target, targetAddress, true);
    introduce(targetAddress, packet.guid, packet.sender, false);
    Report("facilitator: introduced " + packet.sender.ToString() + " to " + targetAddress.ToString());
}

// --- connection tester -------------------------------------------------------

ConnectionTesterService::ConnectionTesterService() {
    m_TypeAnswer.owner = this;
    m_Peer.AttachPlugin(&m_TypeAnswer);
}

bool ConnectionTesterService::TypeAnswer::OnDatagram(Peer& peer, uint8_t kind, const uint8_t*, size_t,
                                                     const SystemAddress& from) {
    if (kind != kDatagramNatTypeRequest) return false;
    peer.SendDatagram(from, kDatagramNatType, &owner->m_NatType, 1);
    owner->Report("tester: NAT type " + std::to_string(owner->m_NatType) + " told to " + from.ToString());
    return true;
}

void ConnectionTesterService::Handle(const Packet& packet) {
    const uint8_t id = packet.data[0];
    if (id == kIDConnectionRequestAccepted) {
        // Reached back: that was the whole test.
        for (size_t i = 0; i < m_Reaching.size(); ++i)
            if (m_Reaching[i] == packet.sender) {
                m_Reaching.erase(m_Reaching.begin() + long(i));
                Report("tester: reached " + packet.sender.ToString());
                m_Peer.CloseConnection(packet.sender, true);
            }
        return;
    }
    if (id != 253) return;
    BitStream in(packet.data.data(), packet.data.size());
    uint8_t skip = 0;
    int32_t port = 0;
    if (!in.ReadU8(skip) || !in.ReadI32(port) || port <= 0 || port > 65535) return;
    if (!m_ConnectBack) {
        BitStream out;
        out.WriteU8(254);
        SendTo(out, packet.sender);
        return;
    }
    SystemAddress back = packet.sender;
    back.port = uint16_t(port);
    if (m_Peer.Connect(back.ToString(false), back.port, "", 4, 250)) m_Reaching.push_back(back);
}

// --- relay proxy -------------------------------------------------------------

void RelayProxy::Handle(const Packet& packet) {
    const uint8_t id = packet.data[0];
    const bool isServer = std::find(m_Servers.begin(), m_Servers.end(), packet.sender) != m_Servers.end();
    auto client = m_ClientServer.find(Key(packet.sender));
    if (id == kIDDisconnectionNotification || id == kIDConnectionLost) {
        if (isServer) {
            m_Servers.erase(std::find(m_Servers.begin(), m_Servers.end(), packet.sender));
            for (auto it = m_ClientServer.begin(); it != m_ClientServer.end();) {
                if (it->second != packet.sender) {
                    ++it;
                    continue;
                }
                SystemAddress c;
                c.binaryAddress = uint32_t(it->first >> 16);
                c.port = uint16_t(it->first);
                m_Peer.CloseConnection(c, true);
                it = m_ClientServer.erase(it);
            }
            Report("proxy: server " + packet.sender.ToString() + " left");
        } else if (client != m_ClientServer.end()) {
            BitStream out;
            out.WriteU8(135);
            WriteWireAddress(out, packet.sender);
            out.WriteU8(kIDDisconnectionNotification);
            SendTo(out, client->second);
            m_ClientServer.erase(client);
        }
        return;
    }
    if (id == 136 && !isServer) {
        m_Servers.push_back(packet.sender);
        BitStream out;
        out.WriteU8(136);
        out.WriteI32(kVersion);
        out.WriteU16(uint16_t(m_RelayPort >= 0 ? m_RelayPort : GetPort()));
        SendTo(out, packet.sender);
        Report("proxy: relaying for server " + packet.sender.ToString());
        return;
    }
    if (id == 134 && isServer) {
        BitStream in(packet.data.data(), packet.data.size());
        uint8_t skip = 0;
        SystemAddress to;
        if (!in.ReadU8(skip) || !ReadWireAddress(in, to)) return;
        auto target = m_ClientServer.find(Key(to));
        // A server reaches only the clients relayed to it.
        if (target == m_ClientServer.end() || target->second != packet.sender || packet.data.size() <= 7) return;
        m_Peer.Send(packet.data.data() + 7, packet.data.size() - 7, kHighPriority, packet.reliability, 0, to, false);
        return;
    }
    if (id == 132 && client == m_ClientServer.end() && !isServer) {
        BitStream in(packet.data.data(), packet.data.size());
        uint8_t skip = 0;
        int32_t version = 0, tail = 0;
        SystemAddress server;
        bool hasPassword = false, nat = false;
        uint64_t length = 0;
        bool ok = in.ReadU8(skip) && in.ReadI32(version) && ReadWireAddress(in, server) && in.ReadBit(hasPassword);
        if (ok && hasPassword)
            ok = in.ReadU64(length) && length <= in.GetNumberOfUnreadBits() / 8 && in.IgnoreBits(size_t(length) * 8);
        ok = ok && in.ReadBit(nat) && in.ReadI32(tail);
        if (!ok || std::find(m_Servers.begin(), m_Servers.end(), server) == m_Servers.end()) {
            Report("proxy: refused client " + packet.sender.ToString());
            m_Peer.CloseConnection(packet.sender, true);
            return;
        }
        m_ClientServer[Key(packet.sender)] = server;
        BitStream out;
        out.WriteU8(135);
        WriteWireAddress(out, packet.sender);
        out.WriteU8(131);
        out.WriteI32(kVersion);
        out.WriteI32(1);  // the client's protocol version
        SendTo(out, server);
        Report("proxy: client " + packet.sender.ToString() + " relayed to " + server.ToString());
        return;
    }
    if (client != m_ClientServer.end()) FromClient(packet, client->second);
}

void RelayProxy::FromClient(const Packet& packet, const SystemAddress& server) {
    const size_t skip = packet.data[0] == 133 ? 1 : 0;
    if (packet.data.size() <= skip) return;
    BitStream out;
    out.WriteU8(135);
    WriteWireAddress(out, packet.sender);
    out.WriteBytes(packet.data.data() + skip, packet.data.size() - skip);
    m_Peer.Send(out, kHighPriority, packet.reliability, 0, server, false);
}

// --- all four ----------------------------------------------------------------

bool NetServices::Start() {
    return master.Start(64) && facilitator.Start(64) && tester.Start(64) && proxy.Start(64);
}

void NetServices::Stop() {
    master.Stop();
    facilitator.Stop();
    tester.Stop();
    proxy.Stop();
}

void NetServices::Pump() {
    master.Pump();
    facilitator.Pump();
    tester.Pump();
    proxy.Pump();
}

void NetServices::SetReport(const ServiceReport& report) {
    master.SetReport(report);
    facilitator.SetReport(report);
    tester.SetReport(report);
    proxy.SetReport(report);
}

}  // namespace OrvanNet
