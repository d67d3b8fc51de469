// The transport's additions: wire addresses, the table database's messages,
// unconnected ping, and punch-through and NAT type detection against the
// loopback services.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "Platform/Net/BitStream.h"
#include "Platform/Net/LightweightDatabase.h"
#include "Platform/Net/NatPunchthrough.h"
#include "Platform/Net/Peer.h"
#include "Platform/Net/Services/NetServices.h"

using namespace OrvanNet;

namespace {

std::vector<uint8_t> Bytes(const BitStream& s) {
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

TEST(WireAddress, InvertedHostOrderThenPort) {
    SystemAddress a;
    ASSERT_TRUE(a.FromString("127.0.0.1:40000"));
    BitStream s;
    WriteWireAddress(s, a);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFE, 0x9C, 0x40}));
    SystemAddress back;
    ASSERT_TRUE(ReadWireAddress(s, back));
    EXPECT_EQ(back, a);
    BitStream shortStream(Bytes(s).data(), 5);
    EXPECT_FALSE(ReadWireAddress(shortStream, back));
}

TEST(Database, TableRoundTripAndCountsBeyondTheBytesAreRefused) {
    DatabaseTable t;
    t.columns = {{"N", kCellNumeric}, {"S", kCellString}, {"B", kCellBinary}};
    DatabaseTable::Row r;
    r.id = 7;
    r.cells = {DatabaseCell::Number(2.5), DatabaseCell::Text("host"), DatabaseCell::Binary({1, 2, 3})};
    t.rows.push_back(r);
    r.id = 8;
    r.cells = {DatabaseCell::Number(1), DatabaseCell(), DatabaseCell::Binary({})};
    r.cells[1].type = kCellString;
    t.rows.push_back(r);
    BitStream s;
    WriteTable(s, t);
    DatabaseTable back;
    ASSERT_TRUE(ReadTable(s, back));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.columns[2].name, "B");
    EXPECT_EQ(back.rows[0].cells[1].text, "host");
    EXPECT_EQ(back.rows[0].cells[2].bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(back.rows[1].cells[1].empty);
    EXPECT_EQ(back.rows[1].id, 8u);

    // Every prefix of the table is refused, and so are huge counts.
    const std::vector<uint8_t> whole = Bytes(s);
    for (size_t n = 0; n + 1 < whole.size(); ++n) {
        BitStream cut(whole.data(), n);
        EXPECT_FALSE(ReadTable(cut, back)) << n;
    }
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0},
                                            std::vector<uint8_t>{0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}}) {
        BitStream in(bad.data(), bad.size());
        EXPECT_FALSE(ReadTable(in, back));
    }
}

TEST(Database, UpdateRowMessageReadsBack) {
    LightweightDatabaseClient client;
    const uint8_t prefix[3] = {2, 0, 0};
    std::vector<DatabaseCellUpdate> cells = {{"Game name", DatabaseCell::Text("x")}, {"Port", DatabaseCell::Number(9)}};
    EXPECT_FALSE(client.UpdateRow(prefix, "T", true, 5, cells, SystemAddress::Unassigned()));  // not attached
    BitStream s;
    // The same layout by hand: what the database side reads.
    s.WriteBytes(prefix, 3);
    s.WriteU32(1);
    s.WriteU8('T');
    s.WriteBit(false);
    s.WriteU8(1);
    s.WriteBit(true);
    s.WriteU32(5);
    s.WriteU8(2);
    for (const auto& u : cells) {
        s.WriteU32(uint32_t(u.column.size()));
        s.WriteBytes(u.column.data(), u.column.size());
        s.WriteU8(u.cell.type);
        s.WriteBit(false);
        WriteCell(s, u.cell);
    }
    DatabaseRequest request;
    ASSERT_TRUE(ReadUpdateRow(s, request));
    EXPECT_EQ(request.table, "T");
    EXPECT_TRUE(request.hasRowID);
    EXPECT_EQ(request.rowID, 5u);
    ASSERT_EQ(request.cells.size(), 2u);
    EXPECT_EQ(request.cells[1].cell.number, 9);
}

// Pumps the peers and the services until `done` or `ms` pass.
bool Pump(std::initializer_list<Peer*> peers, NetServices* services, const std::function<bool(const Packet&)>& take,
          uint32_t ms = 3000) {
    const uint64_t end = GetTimeMs() + ms;
    while (GetTimeMs() < end) {
        if (services) services->Pump();
        for (Peer* p : peers)
            while (auto packet = p->Receive())
                if (take(*packet)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(Peer, UnconnectedPingIsAnsweredWithAPong) {
    Peer a, b;
    ASSERT_TRUE(a.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(b.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(a.Ping("127.0.0.1", b.GetInternalAddress().port));
    SystemAddress from;
    EXPECT_TRUE(Pump({&a, &b}, nullptr, [&](const Packet& p) {
        from = p.sender;
        return p.data[0] == kIDPong && p.data.size() == 9;
    }));
    EXPECT_EQ(from, b.GetInternalAddress());
}

TEST(NatPunchthrough, TheFacilitatorIntroducesBothSides) {
    NetServices services;
    ASSERT_TRUE(services.Start());
    const SystemAddress facilitator = services.facilitator.GetAddress();
    Peer host, joiner;
    NatPunchthroughClient hostNat, joinerNat;
    ASSERT_TRUE(host.Startup(2, 0, "127.0.0.1"));
    ASSERT_TRUE(joiner.Startup(2, 0, "127.0.0.1"));
    host.AttachPlugin(&hostNat);
    joiner.AttachPlugin(&joinerNat);
    hostNat.SetFacilitator(facilitator);
    for (Peer* p : {&host, &joiner}) {
        ASSERT_TRUE(p->Connect("127.0.0.1", facilitator.port, ""));
        ASSERT_TRUE(Pump({p}, &services, [](const Packet& x) { return x.data[0] == kIDConnectionRequestAccepted; }));
    }
    // A GUID nobody holds: 69 with that GUID.
    ASSERT_TRUE(joinerNat.Open(Guid{12345}, facilitator));
    EXPECT_TRUE(Pump({&joiner}, &services, [](const Packet& x) {
        BitStream in(x.data.data(), x.data.size());
        uint8_t id = 0;
        uint64_t guid = 0;
        return in.ReadU8(id) && id == kIDNatTargetNotConnected && in.ReadU64(guid) && guid == 12345;
    }));
    ASSERT_TRUE(joinerNat.Open(host.GetGuid(), facilitator));
    int initiated = -1, accepted = -1;
    SystemAddress reached;
    Pump({&host, &joiner}, &services, [&](const Packet& x) {
        if (x.data[0] == kIDNatPunchthroughSucceeded && x.data.size() == 2) {
            (x.sender == host.GetInternalAddress() ? initiated : accepted) = x.data[1];
            if (x.sender == host.GetInternalAddress()) reached = x.sender;
        }
        return initiated >= 0 && accepted >= 0;
    });
    EXPECT_EQ(initiated, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(reached, host.GetInternalAddress());
}

TEST(NatTypeDetection, TheTestersAnswerBecomes108) {
    NetServices services;
    ASSERT_TRUE(services.Start());
    services.tester.SetNatType(3);
    Peer peer;
    NatTypeDetectionClient detect;
    ASSERT_TRUE(peer.Startup(1, 0, "127.0.0.1"));
    peer.AttachPlugin(&detect);
    ASSERT_TRUE(detect.Detect(services.tester.GetAddress()));
    std::vector<uint8_t> got;
    EXPECT_TRUE(Pump({&peer}, &services, [&](const Packet& x) {
        got = x.data;
        return x.data[0] == kIDNatTypeDetectionResult;
    }));
    EXPECT_EQ(got, (std::vector<uint8_t>{kIDNatTypeDetectionResult, 3}));
}

TEST(MasterServerService, UnknownTablesAndPasswordsAreRefused) {
    NetServices services;
    ASSERT_TRUE(services.Start());
    Peer peer;
    ASSERT_TRUE(peer.Startup(1, 0, "127.0.0.1"));
    const SystemAddress master = services.master.GetAddress();
    ASSERT_TRUE(peer.Connect("127.0.0.1", master.port, ""));
    ASSERT_TRUE(Pump({&peer}, &services, [](const Packet& x) { return x.data[0] == kIDConnectionRequestAccepted; }));
    LightweightDatabaseClient client;
    peer.AttachPlugin(&client);
    const uint8_t prefix[3] = {2, 0, 0};
    ASSERT_TRUE(client.QueryTable(prefix, "Nobody", master));
    EXPECT_TRUE(Pump({&peer}, &services, [](const Packet& x) { return x.data[0] == kIDDatabaseUnknownTable; }));
    BitStream withPassword;
    withPassword.WriteU8(kIDDatabaseQuery);
    withPassword.WriteBytes(prefix, 3);
    withPassword.WriteU32(1);
    withPassword.WriteU8('T');
    withPassword.WriteBit(true);
    ASSERT_TRUE(peer.Send(withPassword, kHighPriority, kReliableOrdered, 0, master, false));
    EXPECT_TRUE(Pump({&peer}, &services, [](const Packet& x) { return x.data[0] == kIDDatabaseIncorrectPassword; }));
}

}  // namespace
