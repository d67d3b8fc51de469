// Reaching hosts through the loopback services: the relay proxy's framing
// and checks at a server, NAT punch-through with the facilitator, direct
// connection to NAT targets, and the connection tester.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NatPunchthrough.h"
#include "Platform/Net/NetSystem.h"
#include "Platform/Net/Services/NetServices.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkManager.h"
#include "NetworkTestSupport.h"

using namespace nettest;

namespace {

class ReachingHostsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Events.clear();
        g_Logs.clear();
        ASSERT_TRUE(services.Start());
    }
    void TearDown() override { SetNetSystem(NetSystem()); }
    // Pumps the managers, the services and `extra` until `done` or 5 s.
    bool Until(std::initializer_list<NetworkManager*> managers, const std::function<bool()>& done,
               const std::function<void()>& extra = nullptr, uint32_t ms = 5000) {
        return PumpUntil(managers, [&] {
            services.Pump();
            if (extra) extra();
            return done();
        }, ms);
    }
    bool LoggedPrefix(const std::string& prefix) {
        return std::any_of(g_Logs.begin(), g_Logs.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    }
    NetServices services;
};

// A server behind a stand-in proxy (a bare peer), so that the test writes
// the proxy's messages and reads what the server sends back.
struct FakeProxy {
    Peer peer;
    ManagerPtr server = NewManager();
    std::vector<std::vector<uint8_t>> received;
    bool Setup() {
        if (!peer.Startup(4, 0, "127.0.0.1")) return false;
        server->m_DebugLevel = 2;
        server->SetProxy("127.0.0.1", peer.GetInternalAddress().port, "", true);
        return server->StartServer(0, 4, "", "127.0.0.1") && WaitFor(136);
    }
    void Pump() {
        while (auto p = peer.Receive())
            if (p->data[0] != kIDNewIncomingConnection) received.push_back(p->data);
    }
    bool WaitFor(uint8_t id) {
        return PumpUntil({server.get()}, [&] {
            Pump();
            return !received.empty() && received.back()[0] == id;
        });
    }
    void Send(const std::vector<uint8_t>& bytes) {
        peer.Send(bytes.data(), bytes.size(), kHighPriority, kReliableOrdered, 0, server->GetInternalAddress(), false);
    }
    // [135][127.0.0.1 inverted][port] and the inner message.
    static std::vector<uint8_t> Relayed(uint16_t port, const std::vector<uint8_t>& inner) {
        std::vector<uint8_t> out = {135, 0x80, 0xFF, 0xFF, 0xFE, uint8_t(port >> 8), uint8_t(port)};
        out.insert(out.end(), inner.begin(), inner.end());
        return out;
    }
};

TEST_F(ReachingHostsTest, AServerBehindTheProxyRegistersRelayedClients) {
    FakeProxy proxy;
    ASSERT_TRUE(proxy.Setup());
    NetworkManager& server = *proxy.server;
    EXPECT_EQ(proxy.received.back(), (std::vector<uint8_t>{136, 0, 0, 0, 1}));
    EXPECT_TRUE(LoggedPrefix("Sending init req. to proxy server at 127.0.0.1:"));

    // The relay service answer: port 0, then 40000.
    proxy.Send({136, 0, 0, 0, 1, 0, 0});
    proxy.Send({136, 0, 0, 0, 1, 0x9C, 0x40});
    ASSERT_TRUE(PumpUntil({&server}, [&] { return CountEvents(&server, "OnServerInitialized", -2) == 1; }));
    EXPECT_EQ(CountEvents(&server, "OnServerInitialized", -1), 1);
    EXPECT_EQ(server.m_RelayPort, 40000);

    // A relayed client initialisation: a proxied player, answered through the proxy.
    proxy.Send(FakeProxy::Relayed(5000, {131, 0, 0, 0, 1, 0, 0, 0, 1}));
    ASSERT_TRUE(proxy.WaitFor(134));
    ASSERT_EQ(server.GetPlayerCount(), 1);
    const NetworkPlayerRecord& player = server.PlayerRecords()[0];
    EXPECT_TRUE(player.relayedByProxy);
    EXPECT_EQ(player.address.ToString(), "127.0.0.1:5000");
    const std::vector<uint8_t>& answer = proxy.received.back();
    EXPECT_EQ(std::vector<uint8_t>(answer.begin(), answer.begin() + 8),
              (std::vector<uint8_t>{134, 0x80, 0xFF, 0xFF, 0xFE, 0x13, 0x88, 129}));
    EXPECT_TRUE(Logged("Registering new proxied client 127.0.0.1:5000"));

    // A timestamped inner message takes its ID from byte 16; others are refused.
    proxy.Send(FakeProxy::Relayed(5000, {27, 0, 0, 0, 0, 0, 0, 0, 9, 127, 0}));
    proxy.Send(FakeProxy::Relayed(5000, {99}));
    proxy.Send({135, 0x80, 0xFF, 0xFF, 0xFE, 0x13});         // no inner ID
    proxy.Send(FakeProxy::Relayed(5000, {27, 0, 0, 0, 0}));  // no ID after the time
    proxy.Send(FakeProxy::Relayed(5000, {19}));
    ASSERT_TRUE(PumpUntil({&server}, [&] { return server.GetPlayerCount() == 0; }));
    const std::string proxyText = server.m_ProxyAddress.ToString();
    EXPECT_TRUE(Logged("State update from client 127.0.0.1:5000, through proxy"));
    EXPECT_TRUE(Logged("Unhandled relayed message 99 from " + proxyText));
    EXPECT_EQ(std::count(g_Logs.begin(), g_Logs.end(), "Unhandled message 135 from " + proxyText), 2);
    EXPECT_EQ(CountEvents(&server, "OnPlayerDisconnected", 1), 1);
}

TEST_F(ReachingHostsTest, RelayMessagesAreTakenOnlyFromTheProxyAServerUses) {
    ManagerPtr m = NewManager();
    Packet p;
    p.sender.FromString("127.0.0.1:4000");
    const std::vector<uint8_t> relayedInit = FakeProxy::Relayed(5000, {131, 0, 0, 0, 1, 0, 0, 0, 1});
    // Not a server, a server without the proxy, a sender other than its proxy.
    struct Case {
        bool server, useProxy;
        const char* proxy;
    } cases[] = {{false, true, "127.0.0.1:4000"}, {true, false, "127.0.0.1:4000"}, {true, true, "127.0.0.1:4001"}};
    for (const Case& c : cases) {
        g_Logs.clear();
        m->m_Role = c.server ? 1 : 0;
        m->m_UseProxy = c.useProxy;
        m->m_ProxyAddress.FromString(c.proxy);
        p.data = relayedInit;
        m->ProcessPacket(p, 135);
        p.data = {136, 0, 0, 0, 1, 0x9C, 0x40};
        m->ProcessPacket(p, 136);
        EXPECT_TRUE(Logged("Unhandled relayed message 131 from 127.0.0.1:4000")) << c.proxy;
        EXPECT_TRUE(Logged("Unhandled relayed message 136 from 127.0.0.1:4000")) << c.proxy;
        EXPECT_EQ(m->GetPlayerCount(), 0);
        EXPECT_EQ(m->m_RelayPort, 0);
    }
    // Proxy support off: a connection from the proxy's address is only reported.
    g_Logs.clear();
    m->m_Role = 1;
    m->m_UseProxy = false;
    m->m_ProxyAddress.FromString("127.0.0.1:4000");
    p.data = {kIDConnectionRequestAccepted};
    m->ProcessPacket(p, kIDConnectionRequestAccepted);
    EXPECT_TRUE(Logged("Connected to proxy server but proxy support not enabled."));

    // A client that loses its proxy hears of it and keeps its role.
    m->m_Role = 2;
    p.data = {kIDConnectionLost};
    m->ProcessPacket(p, kIDConnectionLost);
    EXPECT_EQ(CountEvents(m.get(), "OnDisconnectedFromServer", 20), 1);
    EXPECT_EQ(m->GetRole(), 2);
}

TEST_F(ReachingHostsTest, PunchThroughConnectsTheClientToTheServer) {
    ManagerPtr server = NewManager(), client = NewManager(), stray = NewManager();
    for (NetworkManager* m : {server.get(), client.get(), stray.get()}) {
        m->m_DebugLevel = 1;
        ASSERT_TRUE(m->SetFacilitator("127.0.0.1", services.facilitator.GetPort()));
    }
    ASSERT_TRUE(server->StartServer(0, 2, "", "127.0.0.1"));
    ASSERT_TRUE(server->ConnectToFacilitator());
    ASSERT_TRUE(Until({server.get()}, [&] { return LoggedPrefix("Connected to facilitator at 127.0.0.1:"); }));
    EXPECT_TRUE(server->IsNATClientAttached());

    // No one holds this GUID.
    ASSERT_TRUE(stray->StartNATPunchthrough(Guid{77}, ""));
    ASSERT_TRUE(Until({stray.get()}, [&] { return CountEvents(stray.get(), "OnFailedToConnect", 69) == 1; }));
    EXPECT_TRUE(Logged("NAT target 77 not connected to NAT facilitator " + stray->m_FacilitatorAddress.ToString()));

    ASSERT_TRUE(client->StartNATPunchthrough(server->GetPeer().GetGuid(), ""));
    ASSERT_TRUE(Until({server.get(), client.get()}, [&] { return client->IsClient(); }));
    EXPECT_TRUE(Logged("Successfully performed NAT punchthrough to " + server->GetInternalAddress().ToString()));
    EXPECT_TRUE(LoggedPrefix("Successfully accepted NAT punchthrough connection from 127.0.0.1:"));
    EXPECT_EQ(client->m_ServerAddress, server->GetInternalAddress());

    // The facilitator goes away: the server reconnects at once.
    services.facilitator.Stop();
    ASSERT_TRUE(Until({server.get()}, [&] { return Logged("Connection lost to NAT facilitator, reconnecting."); }));
}

TEST_F(ReachingHostsTest, ShortOrOneSidedNATResults) {
    ManagerPtr m = NewManager();
    Packet p;
    p.sender.FromString("127.0.0.1:4000");
    p.guid.value = 5;
    p.data = {kIDNatPunchthroughSucceeded};
    m->ProcessPacket(p, kIDNatPunchthroughSucceeded);
    EXPECT_TRUE(Logged("Unhandled message 74 from 127.0.0.1:4000"));
    p.data = {kIDNatPunchthroughFailed};  // no bit: the receiving side failed
    m->ProcessPacket(p, kIDNatPunchthroughFailed);
    EXPECT_TRUE(Logged("Receiving NAT punchthrough attempt from target 5 failed"));
    p.data = {kIDNatPunchthroughFailed, 0x80};
    m->ProcessPacket(p, kIDNatPunchthroughFailed);
    EXPECT_TRUE(Logged("Initiating NAT punchthrough attempt to target 5 failed"));
    EXPECT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(CountEvents(m.get(), "OnFailedToConnect", 73), 1);
}

TEST_F(ReachingHostsTest, DirectConnectionToNATTargetsWaitsSixSeconds) {
    int64_t now = 1000;
    NetSystem clock;
    clock.seconds = [&] { return now; };
    SetNetSystem(clock);
    // Nothing answers on a port just freed.
    Peer probe;
    ASSERT_TRUE(probe.Startup(1, 0, "127.0.0.1"));
    const uint16_t silent = probe.GetInternalAddress().port;
    probe.Shutdown(0);
    ManagerPtr lonely = NewManager();
    ASSERT_TRUE(lonely->ConnectToNATTargets({"127.0.0.1"}, silent, ""));
    now += 5;
    lonely->PumpNetwork();
    EXPECT_EQ(CountEvents(lonely.get(), "OnFailedToConnect", -5), 0);
    now += 1;
    lonely->PumpNetwork();
    EXPECT_EQ(CountEvents(lonely.get(), "OnFailedToConnect", -5), 1);
    EXPECT_TRUE(Logged("Unable to connect internally to NAT target(s), no response."));

    // The first pong in time: connect to whoever sent it.
    ManagerPtr server = NewManager(), client = NewManager();
    ASSERT_TRUE(server->StartServer(0, 2, "", "127.0.0.1"));
    ASSERT_TRUE(client->ConnectToNATTargets({"127.0.0.1"}, server->GetInternalPort(), ""));
    ASSERT_TRUE(Until({server.get(), client.get()}, [&] { return client->IsClient(); }));
    EXPECT_TRUE(Logged("Received pong from " + server->GetInternalAddress().ToString()));
    EXPECT_EQ(CountEvents(client.get(), "OnFailedToConnect", -5), 0);
}

TEST_F(ReachingHostsTest, TheConnectionTesterResults) {
    int64_t now = 5000;
    NetSystem clock;
    clock.seconds = [&] { return now; };
    SetNetSystem(clock);
    struct Case {
        bool natType, connectBack;
        uint8_t type;
        int32_t status;
    } cases[] = {
        {false, true, 0, 2},   // the tester reached this host
        {false, false, 0, 3},  // it answered 254
        {true, true, 1, 7},
        {true, true, 5, -2},  // no such NAT type
    };
    for (const Case& c : cases) {
        g_Logs.clear();
        services.tester.SetConnectBack(c.connectBack);
        services.tester.SetNatType(c.type);
        ManagerPtr host = NewManager();
        host->m_DebugLevel = 1;
        ASSERT_TRUE(host->StartServer(0, 2, "", "127.0.0.1"));
        host->SetConnectionTester("127.0.0.1", services.tester.GetPort());
        EXPECT_EQ(host->TestConnection(c.natType), -1);
        EXPECT_TRUE(Until({host.get()}, [&] { return host->m_ConnectionTestStatus == c.status; })) << int(c.type);
        EXPECT_FALSE(host->GetConnectionTester()->peer.IsActive());
        if (!c.natType) {
            EXPECT_TRUE(Logged("Connection Tester requesting test on external IP and port " +
                               std::to_string(host->GetInternalPort())));
        }
        if (c.status == -2) {
            EXPECT_TRUE(Logged("Connection Tester returned invalid NAT type."));
        }
    }

    // A NAT result without its type byte is refused as unhandled and leaves
    // the test running until the tester's whole answer comes.
    {
        g_Logs.clear();
        services.tester.SetConnectBack(true);
        services.tester.SetNatType(1);
        ManagerPtr host = NewManager();
        host->m_DebugLevel = 1;
        ASSERT_TRUE(host->StartServer(0, 2, "", "127.0.0.1"));
        host->SetConnectionTester("127.0.0.1", services.tester.GetPort());
        ASSERT_EQ(host->TestConnection(true), -1);
        ConnectionTester& tester = *host->GetConnectionTester();
        auto shortResult = std::make_unique<Packet>();
        shortResult->data = {kIDNatTypeDetectionResult};
        shortResult->sender = tester.testerAddress;
        tester.peer.PushPacket(std::move(shortResult));
        host->PumpNetwork();
        EXPECT_TRUE(Logged("Unhandled message 108 from " + tester.testerAddress.ToString()));
        EXPECT_EQ(host->m_ConnectionTestStatus, -1);
        EXPECT_TRUE(Until({host.get()}, [&] { return host->m_ConnectionTestStatus == 7; }));
    }

    // A tester that never answers: after 60 s the result is -2 once, then the status.
    Peer silent;
    ASSERT_TRUE(silent.Startup(1, 0, "127.0.0.1"));
    ManagerPtr host = NewManager();
    ASSERT_TRUE(host->StartServer(0, 2, "", "127.0.0.1"));
    host->SetConnectionTester("127.0.0.1", silent.GetInternalAddress().port);
    host->TestConnection(true);
    g_Logs.clear();
    now += 61;
    host->PumpNetwork();
    EXPECT_EQ(host->m_ConnectionTestStatus, -2);
    host->PumpNetwork();
    EXPECT_EQ(host->m_ConnectionTestStatus, -1);
    EXPECT_EQ(std::count(g_Logs.begin(), g_Logs.end(), "Timeout during connection test"), 1);
}

}  // namespace
