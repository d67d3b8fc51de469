// The master-server client against the loopback master server: host
// registration and its update rules, the host list, redirects, and the
// query peer's lifetime. Real time is driven by the test.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>
#include <vector>

#include "Platform/Net/LightweightDatabase.h"
#include "Platform/Net/NetSystem.h"
#include "Platform/Net/Services/NetServices.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "NetworkTestSupport.h"

using namespace nettest;

namespace {

struct MasterDeleter {
    void operator()(MasterServerInterface* m) const { DestroySingleObject(m); }
};
using MasterPtr = std::unique_ptr<MasterServerInterface, MasterDeleter>;

class MasterServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Events.clear();
        g_Logs.clear();
        NetSystem system;
        system.realtime = [this] { return now; };
        system.listInterfaces = [](std::vector<InterfaceAddress>& out) {
            InterfaceAddress a;
            a.name = "test0";
            inet_pton(AF_INET, "10.0.0.7", &a.address);
            out = {a};
            return true;
        };
        SetNetSystem(system);
        ASSERT_TRUE(services.Start());
        services.SetReport([this](const std::string& line) { reports.push_back(line); });
    }
    void TearDown() override {
        client.reset();
        SetNetSystem(NetSystem());
    }
    // A manager with its own master-server client aimed at `master`.
    ManagerPtr Host(MasterPtr& out, const MasterServer& master, bool server = true) {
        ManagerPtr m = NewManager();
        m->m_DebugLevel = 1;
        out.reset(static_cast<MasterServerInterface*>(
            Object::CreateByClassID(kClassMasterServerInterface, 0, kMemBaseObject, kCreateObjectDefault)));
        out->SetNetworkManager(m.get());
        m->SetMasterServer(out.get());
        out->SetMasterServerEndpoint("127.0.0.1", master.GetPort());
        if (server) {
            EXPECT_TRUE(m->StartServer(0, 8, "", "127.0.0.1"));
        }
        return m;
    }
    bool Until(NetworkManager* m, MasterServerInterface* ms, const std::function<bool()>& done, uint32_t timeoutMs = 5000) {
        return PumpUntil({m}, [&] {
            services.Pump();
            if (second) second->Pump();
            ms->PumpNetwork();
            return done();
        }, timeoutMs);
    }
    // Pumps a while without waiting for anything.
    void Settle(NetworkManager* m, MasterServerInterface* ms) {
        Until(m, ms, [] { return false; }, 300);
    }
    double now = 100;
    NetServices services;
    std::vector<std::string> reports;
    std::unique_ptr<MasterServer> second;
    MasterPtr client;
};

TEST_F(MasterServerTest, RegistrationIsRefusedWithoutTypeNameOrServer) {
    MasterPtr ms;
    ManagerPtr m = Host(ms, services.master, false);
    ms->RegisterHost("", "Game", "");
    ms->RegisterHost("Type", "", "");
    ms->RegisterHost("Type", "Game", "");
    EXPECT_TRUE(Logged("Empty game type given during host registration, aborting"));
    EXPECT_TRUE(Logged("Empty game name given during host registration, aborting"));
    EXPECT_TRUE(Logged("It's not possible to register a host until it is running."));
    for (int event : {0, 1, 2}) EXPECT_EQ(CountEvents(m.get(), "OnMasterServerEvent", event), 1) << event;
    ms->QueryHostList("");
    EXPECT_TRUE(Logged("Empty game type given in QueryHostList(), aborting query."));
}

TEST_F(MasterServerTest, AHostRowIsRegisteredKeptCurrentAndRemoved) {
    MasterPtr ms;
    ManagerPtr m = Host(ms, services.master);
    ms->RegisterHost("Type", "Game", "Hi");
    EXPECT_TRUE(ms->IsRegistrationPending());
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return ms->GetRowIdentifier() == 1; }));
    EXPECT_TRUE(Logged("Received identifier 1 from master server"));
    EXPECT_EQ(CountEvents(m.get(), "OnMasterServerEvent", 3), 1);
    const auto& rows = services.master.Tables().at("Type").rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[5].text, "Game");
    EXPECT_EQ(rows[0].cells[6].number, 1);  // the host counts itself
    EXPECT_EQ(rows[0].cells[7].number, 9);
    EXPECT_EQ(rows[0].cells[9].bytes.size(), 16u);
    EXPECT_EQ(rows[0].cells[10].number, m->GetInternalPort());
    EXPECT_EQ(services.master.StoredCount(), 1);

    // Again within 2 s: dropped without a word.
    now += 1;
    g_Logs.clear();
    ms->RegisterHost("Type", "Other", "");
    Settle(m.get(), ms.get());
    EXPECT_EQ(services.master.StoredCount(), 1);
    EXPECT_TRUE(g_Logs.empty());

    // Past the update rate only a change goes out, with the identifier.
    now += 11;
    Settle(m.get(), ms.get());
    EXPECT_EQ(services.master.StoredCount(), 1);
    m->m_PlayerRecords.push_back({});
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return services.master.StoredCount() == 2; }));
    EXPECT_TRUE(Logged("Sent host update to master server with identifier 1"));
    EXPECT_EQ(services.master.Tables().at("Type").rows[0].cells[6].number, 2);
    m->m_PlayerRecords.clear();

    // Disconnecting removes the row (77 with the identifier).
    m->Disconnect(200);
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return services.master.RemovedCount() == 1; }));
    EXPECT_EQ(reports.back(), "master: removed row 1 of \"Type\"");
    EXPECT_EQ(ms->GetRowIdentifier(), -1);
    EXPECT_FALSE(ms->IsRegistered());
}

TEST_F(MasterServerTest, AOneCharacterNameGetsNoPeriodicUpdate) {
    MasterPtr ms;
    ManagerPtr m = Host(ms, services.master);
    ms->RegisterHost("Type", "G", "");
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return ms->GetRowIdentifier() == 1; }));
    m->m_PlayerRecords.push_back({});
    now += 30;
    Settle(m.get(), ms.get());
    EXPECT_EQ(services.master.StoredCount(), 1);
    m->m_PlayerRecords.clear();
}

// The reply's cells: columns 0 to 3 (unread), then the host's, then the GUID text.
std::vector<DatabaseCell> ReplyRow(int port, size_t addressBytes) {
    std::vector<uint8_t> ip(addressBytes, 0);
    if (addressBytes >= 16) std::memcpy(ip.data(), "10.0.0.1", 8);
    if (addressBytes >= 32) std::memcpy(ip.data() + 16, "10.0.0.2", 8);
    return {DatabaseCell::Number(1),      DatabaseCell::Text("a"),          DatabaseCell::Number(0),
            DatabaseCell::Number(0),      DatabaseCell::Number(1),          DatabaseCell::Text("Game"),
            DatabaseCell::Number(2.9),    DatabaseCell::Number(8),          DatabaseCell::Number(0),
            DatabaseCell::Binary(ip),     DatabaseCell::Number(port),       DatabaseCell::Text("c"),
            DatabaseCell::Text("guid")};
}

TEST_F(MasterServerTest, TheHostListKeepsWellFormedRows) {
    MasterPtr ms;
    ManagerPtr m = Host(ms, services.master, false);
    DatabaseTable t;
    for (int i = 0; i < 13; ++i) t.columns.push_back({"c" + std::to_string(i), ReplyRow(1, 16)[size_t(i)].type});
    t.rows = {{1, ReplyRow(7000, 32)}, {2, ReplyRow(0, 16)}, {3, ReplyRow(7001, 40)}, {4, ReplyRow(7002, 0)}};
    BitStream s;
    s.WriteU8(kIDDatabaseQueryReply);
    WriteTable(s, t);
    Packet p;
    p.sender = ms->GetMasterServerAddress();
    p.data.assign(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
    ms->HandleMessage(p);
    EXPECT_EQ(CountEvents(m.get(), "OnMasterServerEvent", 4), 1);
    EXPECT_EQ(std::count(g_Logs.begin(), g_Logs.end(), "Received malformed data in the host list from the master server"),
              2);
    EXPECT_TRUE(Logged("Malformed data inside IP information packet. Size was 40.000000"));
    const auto& hosts = ms->GetHostList();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].ip, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(hosts[0].connectedPlayers, 2);
    EXPECT_EQ(hosts[0].port, 7000);
    EXPECT_EQ(hosts[0].guid, "guid");
    EXPECT_TRUE(hosts[1].ip.empty());

    // A reply that does not read leaves the list empty; still event 4.
    p.data.resize(6);
    ms->HandleMessage(p);
    EXPECT_TRUE(ms->GetHostList().empty());
    EXPECT_EQ(CountEvents(m.get(), "OnMasterServerEvent", 4), 2);

    // A text whose length passes the end is ignored; one that fits is logged.
    p.data = {202, 0, 0, 0, 9, 'h', 'i'};
    ms->HandleMessage(p);
    p.data = {202, 0, 0, 0, 2, 'h', 'i', '!'};
    ms->HandleMessage(p);
    EXPECT_EQ(std::count_if(g_Logs.begin(), g_Logs.end(),
                            [](const std::string& t) { return t.rfind("Message from master server:", 0) == 0; }),
              1);
    EXPECT_TRUE(Logged("Message from master server: hi"));
    p.data = {99};
    ms->HandleMessage(p);
    EXPECT_TRUE(Logged("Unknown message from master server (" + p.sender.ToString() + ") 99"));
}

TEST_F(MasterServerTest, ARedirectMovesQueriesAndRegistrations) {
    second = std::make_unique<MasterServer>();
    ASSERT_TRUE(second->Start(8));
    // A querying client is redirected and asks the new master server again.
    MasterPtr ms;
    ManagerPtr m = Host(ms, services.master, false);
    ms->QueryHostList("Type");
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return Logged("Unkown game type"); }));
    g_Logs.clear();
    services.master.SendRedirect(ms->GetQueryPeer().GetInternalAddress(), second->GetAddress(),
                                 services.facilitator.GetAddress());
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return Logged("Unkown game type"); }));
    EXPECT_EQ(ms->GetMasterServerAddress(), second->GetAddress());
    EXPECT_EQ(m->m_FacilitatorAddress, services.facilitator.GetAddress());

    // A registered server registers again at the new master server.
    MasterPtr hostMs;
    ManagerPtr host = Host(hostMs, services.master);
    hostMs->RegisterHost("Type", "Game", "");
    ASSERT_TRUE(Until(host.get(), hostMs.get(), [&] { return hostMs->GetRowIdentifier() == 1; }));
    now += 3;
    services.master.SendRedirect(host->GetInternalAddress(), second->GetAddress(), services.facilitator.GetAddress());
    ASSERT_TRUE(Until(host.get(), hostMs.get(), [&] { return second->StoredCount() == 1; }));
    EXPECT_EQ(host->m_PreviousMasterServer, services.master.GetAddress());
}

TEST_F(MasterServerTest, TheQueryPeerClosesTwentySecondsAfterTheLastQuery) {
    MasterPtr ms;
    ManagerPtr m = Host(ms, services.master, false);
    ms->QueryHostList("Type");
    ASSERT_TRUE(Until(m.get(), ms.get(), [&] { return Logged("Unkown game type"); }));
    now += 19;
    ms->PumpNetwork();
    EXPECT_TRUE(ms->GetQueryPeer().IsActive());
    now += 2;
    ms->PumpNetwork();
    EXPECT_FALSE(ms->GetQueryPeer().IsActive());
}

}  // namespace
