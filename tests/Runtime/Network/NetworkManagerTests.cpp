// The network manager: its defaults and resets, the RPC buffer, and its
// dispatch between a server and clients on 127.0.0.1 in this one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Network/NetworkModule.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "NetworkTestSupport.h"

using namespace OrvanNet;

using namespace nettest;

namespace {

class NetworkEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterNetworkModule);
        // Views observe bodies and animations through these modules' services.
        GetModuleRegistry().Register(&RegisterPhysicsModule);
        GetModuleRegistry().Register(&RegisterAnimationModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        SetLogEntryCallback(&RecordLog);
        SetLogOutputCallback(&Silence);
        ASSERT_TRUE(InitializeEngine());
        // A body has its actor only in the physics manager's scene.
        if (!IsManagerPresent(kManagerPhysics)) {
            Object* physics = Object::CreateByClassID(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault);
            physics->Reset();
            SetManagerByIndex(kManagerPhysics, physics);
            physics->OnAfterLoad(kAfterLoadDefault);
        }
        NetworkManager::SetMessageSink([](NetworkManager& from, const MessageIdentifier& m, int value) {
            bool marked = false;
            for (const auto& r : from.PlayerRecords())
                if (r.playerID == value && r.disconnected) marked = true;
            g_Events.push_back({&from, m.name, value, marked});
        });
    }
};
[[maybe_unused]] ::testing::Environment* const s_Env = ::testing::AddGlobalTestEnvironment(new NetworkEnvironment);

class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Events.clear();
        g_Logs.clear();
    }
};

TEST_F(NetworkManagerTest, DefaultsAndDisconnectWhileUnconnected) {
    ManagerPtr m = NewManager();
    EXPECT_EQ(m->m_Sendrate, 15.0f);
    EXPECT_EQ(m->m_MinViewIDsPerPlayer, 100);
    EXPECT_EQ(m->m_FacilitatorAddress.binaryAddress, 0u);
    EXPECT_EQ(m->m_FacilitatorAddress.port, 50005);
    EXPECT_EQ(m->m_ConnectionTesterAddress.port, 10737);
    EXPECT_EQ(m->m_ProxyAddress.port, 10746);
    EXPECT_EQ(m->m_ConnectionTesterAddress.binaryAddress | m->m_ProxyAddress.binaryAddress, 0u);
    EXPECT_EQ(m->m_ConnectionTestStatus, -1);
    EXPECT_EQ(m->GetRole(), 0);

    m->m_OwnPlayerID = 4;
    m->m_LastPlayerID = 9;
    m->m_SendGroupMask = 7;
    m->m_LevelPrefix = 3;
    m->m_LastStateSendTime = 12;
    m->m_ReceiveEnabled = false;
    m->m_ConnectPassword = "x";
    m->m_UsedScopeIndexes = {true};
    m->m_PlayerRecords.push_back({});
    m->AddBufferedRPC("A", 1, NetworkViewID::Allocated(3), 0, BitStream());
    m->Disconnect(0);
    EXPECT_EQ(g_Events.size(), 0u);  // never connected: nothing to tell scripts
    EXPECT_EQ(m->m_OwnPlayerID, -1);
    EXPECT_EQ(m->m_LastPlayerID, 0);
    EXPECT_EQ(m->m_SendGroupMask, 0u);
    EXPECT_EQ(m->m_LevelPrefix, 0);
    EXPECT_EQ(m->m_LastStateSendTime, -1.0f);
    EXPECT_TRUE(m->m_ReceiveEnabled);
    EXPECT_TRUE(m->m_ConnectPassword.empty());
    EXPECT_TRUE(m->m_UsedScopeIndexes.empty());
    EXPECT_TRUE(m->m_PlayerRecords.empty());
    EXPECT_EQ(m->GetBufferedRPCCount(), 0u);
    EXPECT_TRUE(m->m_ServerAddress.IsUnassigned());
}

TEST_F(NetworkManagerTest, LoadingKeepsThePrefabsFirstGUID) {
    ManagerPtr m = NewManager();
    NetGUID low, high;
    low.data[0] = 1;
    high.data[0] = 2;
    m->m_AssetToPrefab[high] = PPtr<Orvan::GameObject>(5);
    m->m_AssetToPrefab[low] = PPtr<Orvan::GameObject>(5);
    m->m_PrefabToAsset[77] = high;  // rebuilt, not kept
    m->OnAfterLoad(0);
    ASSERT_EQ(m->m_PrefabToAsset.size(), 1u);
    EXPECT_EQ(m->m_PrefabToAsset[5], low);
}

TEST_F(NetworkManagerTest, QuitWithoutAQuitRequestKeepsTheServer) {
    ManagerPtr m = NewManager();
    ASSERT_TRUE(m->StartServer(0, 2, "", "127.0.0.1"));
    m->OnPlayerQuit();
    EXPECT_TRUE(m->IsServer());
    EXPECT_NE(m->GetInternalPort(), 0);
}

TEST_F(NetworkManagerTest, RemovingEveryBufferedRPCLogsEachEntry) {
    ManagerPtr m = NewManager();
    m->m_DebugLevel = 1;
    BitStream odd;
    odd.WriteBit(true);  // ends inside a byte: kept as one whole byte
    m->AddBufferedRPC("First", 1, NetworkViewID::Allocated(3), 0, odd);
    m->AddBufferedRPC("Second", 2, NetworkViewID::Scene(1), 31, odd);
    EXPECT_EQ(m->m_BufferedRPCs[0]->parameters.GetNumberOfBitsUsed(), 8u);
    m->RemoveBufferedRPCs(-1, NetworkViewID::Unassigned(), 0xFFFFFFFFu);
    EXPECT_EQ(m->GetBufferedRPCCount(), 0u);
    EXPECT_TRUE(Logged("RPC First with AllocatedID: 3, player ID 1 and group 0, removed from RPC buffer."));
    EXPECT_TRUE(Logged("RPC Second with SceneID: 1 Level Prefix: 0, player ID 2 and group 31, removed from RPC buffer."));
    EXPECT_TRUE(Logged("2 RPC function were removed with RemoveRPC"));
}

TEST_F(NetworkManagerTest, DispatchRefusesMessagesOutOfRoleOrPlace) {
    ManagerPtr m = NewManager();
    Packet p;
    p.sender.FromString("127.0.0.1:4000");
    struct Case {
        std::vector<uint8_t> bytes;
        uint8_t id;
        std::string log;
    } cases[] = {
        {{27, 0, 0, 0}, 27, "Unhandled message 27 from 127.0.0.1:4000"},
        {{17}, 17, "New incoming connection but not a server."},
        // Player IDs come only from the server this client connects to.
        {{129, 0, 0, 0, 1}, 129, "Unhandled message 129 from 127.0.0.1:4000"},
        {{131, 0, 0, 0, 1}, 131, "Unhandled message 131 from 127.0.0.1:4000"},
        {{130, 0, 0, 0, 1}, 130, "Unhandled message 130 from 127.0.0.1:4000"},
        {{99}, 99, "Unhandled message 99 from 127.0.0.1:4000"},
    };
    for (const Case& c : cases) {
        g_Logs.clear();
        p.data = c.bytes;
        m->ProcessPacket(p, c.id);
        EXPECT_TRUE(Logged(c.log)) << c.log;
    }
    EXPECT_EQ(m->GetRole(), 0);
}

struct Loopback {
    ManagerPtr server = NewManager();
    uint16_t port = 0;
    explicit Loopback(int limit = 4, const std::string& password = "") {
        EXPECT_TRUE(server->StartServer(0, limit, password, "127.0.0.1"));
        port = server->GetInternalPort();
    }
    ManagerPtr Join(const std::string& password = "") {
        ManagerPtr c = NewManager();
        EXPECT_EQ(c->ConnectAsClient("127.0.0.1", port, password), 0);
        return c;
    }
};

std::vector<std::string> g_Arrived;
void RecordArrival(RPCParameters& p) {
    uint32_t v = 0;
    p.input->ReadU32(v);
    g_Arrived.push_back(p.name + ":" + std::to_string(v));
}

TEST_F(NetworkManagerTest, ServerAndTwoClientsInitialiseAndReplayTheBuffer) {
    uint64_t start = GetTimeMs();
    Loopback net;
    net.server->m_DebugLevel = 1;
    net.server->m_MinViewIDsPerPlayer = 120;
    ASSERT_NE(net.port, 0);
    ManagerPtr first = net.Join();
    first->m_DebugLevel = 1;
    ASSERT_TRUE(PumpUntil({net.server.get(), first.get()}, [&] { return first->IsClient(); }));
    EXPECT_EQ(CountEvents(net.server.get(), "OnPlayerConnected", 1), 1);
    EXPECT_EQ(CountEvents(first.get(), "OnConnectedToServer", 0), 1);
    EXPECT_TRUE(Logged("Set player ID to 1"));
    EXPECT_TRUE(Logged("Sent initalization to player 1"));
    EXPECT_EQ(first->GetOwnPlayerID(), 1);
    EXPECT_EQ(first->m_ViewIDAllocator.m_MyBatches.size(), 3u);  // 120 IDs in batches of 50

    // Buffered for everyone (mode 6) before the second client joins.
    BitStream params;
    params.WriteU32(42);
    net.server->RelayRPC("Hello", 6, NetworkViewID::Scene(1), 0, nullptr, net.server->GetInternalAddress(), params);
    EXPECT_EQ(net.server->GetBufferedRPCCount(), 1u);

    ManagerPtr second = NewManager();
    g_Arrived.clear();
    second->GetPeer().Startup(1, 0);
    second->GetPeer().RegisterRPC("Hello", &RecordArrival);
    ASSERT_EQ(second->ConnectAsClient("127.0.0.1", net.port, ""), 0);
    ASSERT_TRUE(PumpUntil({net.server.get(), first.get(), second.get()},
                          [&] { return second->IsClient() && !g_Arrived.empty(); }));
    EXPECT_EQ(CountEvents(net.server.get(), "OnPlayerConnected", 2), 1);
    EXPECT_EQ(g_Arrived, std::vector<std::string>{"Hello:42"});

    // The first client leaves: the server tells scripts while the record is still there.
    first->Disconnect(200);
    EXPECT_EQ(CountEvents(first.get(), "OnDisconnectedFromServer", 19), 1);
    ASSERT_TRUE(PumpUntil({net.server.get(), second.get()},
                          [&] { return CountEvents(net.server.get(), "OnPlayerDisconnected", 1) == 1; }));
    auto it = std::find_if(g_Events.begin(), g_Events.end(), [](const Event& e) { return e.message == "OnPlayerDisconnected"; });
    EXPECT_TRUE(it->recordDisconnected);
    EXPECT_TRUE(std::any_of(g_Logs.begin(), g_Logs.end(), [](const std::string& t) {
        return t.rfind("A client has disconnected from this server. Player ID 1, IP 127.0.0.1:", 0) == 0;
    }));
    EXPECT_EQ(net.server->GetPlayerCount(), 1);

    // A newcomer takes the scope index the first client freed.
    ManagerPtr third = net.Join();
    ASSERT_TRUE(PumpUntil({net.server.get(), second.get(), third.get()}, [&] { return third->IsClient(); }));
    EXPECT_EQ(net.server->PlayerRecords().back().playerID, 3);
    EXPECT_EQ(net.server->PlayerRecords().back().scopeIndex, 0);
    EXPECT_LT(GetTimeMs() - start, 10000u);
}

TEST_F(NetworkManagerTest, ViewIDBatchesAreBoundedAndOnlyTakenFromTheServer) {
    Loopback net;
    ManagerPtr client = net.Join();
    ASSERT_TRUE(PumpUntil({net.server.get(), client.get()}, [&] { return client->IsClient(); }));
    ASSERT_EQ(client->m_ViewIDAllocator.m_MyBatches.size(), 2u);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(client->RequestViewIDBatch());
    PumpUntil({net.server.get(), client.get()}, [&] { return client->m_ViewIDAllocator.m_PendingRequests <= 2; });
    PumpUntil({net.server.get(), client.get()}, [] { return false; }, 200);
    // The initial 2 and 4 more; the last two requests are refused.
    EXPECT_EQ(client->m_ViewIDAllocator.m_MyBatches.size(), 6u);
    EXPECT_EQ(client->m_ViewIDAllocator.m_PendingRequests, 2);
    EXPECT_TRUE(Logged("Refused a view ID batch to player 1: it holds all the batches it may"));

    // A batch from someone other than the server is refused; the count stays.
    g_Logs.clear();
    BitStream envelope;
    envelope.WriteU8(kIDRemoteProcedureCall);
    envelope.WriteU8(23);
    envelope.WriteBytes("__RPCReceiveViewIDBatch", 23);
    envelope.WriteBit(false);
    envelope.WriteU32(32);
    envelope.WriteU32(9);
    Packet p;
    p.data = envelope.Bytes();
    p.sender.FromString("127.0.0.1:1");
    client->ProcessPacket(p, kIDRemoteProcedureCall);
    EXPECT_TRUE(Logged("Failed receiving RPC batch index"));
    EXPECT_EQ(client->m_ViewIDAllocator.m_PendingRequests, 2);
    EXPECT_EQ(client->m_ViewIDAllocator.m_MyBatches.size(), 6u);
}

TEST_F(NetworkManagerTest, APlayerIsInitialisedOnce) {
    Loopback net;
    Packet hello;
    hello.data = {kIDClientInit, 0, 0, 0, 1};
    hello.sender.FromString("127.0.0.1:4000");
    net.server->ProcessPacket(hello, kIDClientInit);
    ASSERT_EQ(net.server->GetPlayerCount(), 1);
    net.server->ProcessPacket(hello, kIDClientInit);
    EXPECT_TRUE(Logged("Refused a second initialisation from 127.0.0.1:4000, already player 1"));
    EXPECT_EQ(net.server->GetPlayerCount(), 1);
    EXPECT_EQ(CountEvents(net.server.get(), "OnPlayerConnected", 2), 0);
    // Its one disconnection leaves no record behind.
    Packet leave;
    leave.data = {kIDDisconnectionNotification};
    leave.sender = hello.sender;
    net.server->ProcessPacket(leave, kIDDisconnectionNotification);
    EXPECT_EQ(net.server->GetPlayerCount(), 0);
}

TEST_F(NetworkManagerTest, ClientsMayOnlyRemoveTheirOwnBufferedRPCs) {
    Loopback net;
    net.server->AddBufferedRPC("Keep", 0, NetworkViewID::Scene(1), 0, BitStream());
    ManagerPtr client = net.Join();
    ASSERT_TRUE(PumpUntil({net.server.get(), client.get()}, [&] { return client->IsClient(); }));
    net.server->AddBufferedRPC("Mine", 1, NetworkViewID::Scene(1), 0, BitStream());
    client->RemoveBufferedRPCs(0, NetworkViewID::Unassigned(), 0xFFFFFFFFu);
    ASSERT_TRUE(PumpUntil({net.server.get(), client.get()},
                          [] { return Logged("Refused to remove buffered RPCs of player 0 at the request of player 1"); }));
    EXPECT_EQ(net.server->GetBufferedRPCCount(), 2u);
    client->RemoveBufferedRPCs(1, NetworkViewID::Unassigned(), 0xFFFFFFFFu);
    ASSERT_TRUE(PumpUntil({net.server.get(), client.get()}, [&] { return net.server->GetBufferedRPCCount() == 1; }));
    EXPECT_EQ(net.server->m_BufferedRPCs[0]->name, "Keep");
}

TEST_F(NetworkManagerTest, RefusedConnections) {
    {
        Loopback net(4, "secret");
        ManagerPtr wrong = net.Join("guess");
        ASSERT_TRUE(PumpUntil({net.server.get(), wrong.get()},
                              [&] { return CountEvents(wrong.get(), "OnFailedToConnect", 23) == 1; }));
        EXPECT_TRUE(Logged("The remote system is using a password and has refused our connection because we did not "
                           "set the correct password."));
        EXPECT_EQ(net.server->GetPlayerCount(), 0);
    }
    {
        Loopback net(1);
        ManagerPtr in = net.Join();
        ASSERT_TRUE(PumpUntil({net.server.get(), in.get()}, [&] { return in->IsClient(); }));
        ManagerPtr late = net.Join();
        ASSERT_TRUE(PumpUntil({net.server.get(), in.get(), late.get()},
                              [&] { return CountEvents(late.get(), "OnFailedToConnect", 18) == 1; }));
    }
    {
        // Nothing listens: after 12 attempts 500 ms apart, one failure.
        Peer probe;
        ASSERT_TRUE(probe.Startup(1, 0, "127.0.0.1"));
        uint16_t port = probe.GetInternalAddress().port;
        probe.Shutdown(0);
        ManagerPtr client = NewManager();
        ASSERT_EQ(client->ConnectAsClient("127.0.0.1", port, ""), 0);
        uint64_t start = GetTimeMs();
        ASSERT_TRUE(PumpUntil({client.get()}, [&] { return CountEvents(client.get(), "OnFailedToConnect", 15) == 1; },
                              9000));
        EXPECT_GE(GetTimeMs() - start, 5500u);
        EXPECT_TRUE(Logged("The connection request to 127.0.0.1:" + std::to_string(port) +
                           " failed. Are you sure the server can be connected to?"));
        PumpUntil({client.get()}, [] { return false; }, 300);
        EXPECT_EQ(CountEvents(client.get(), "OnFailedToConnect", 15), 1);
    }
}

}  // namespace
