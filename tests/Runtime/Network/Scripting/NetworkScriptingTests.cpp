// Arriving RPCs reaching script methods, script state, network
// instantiation and destruction with their owner checks, with the script
// runtime started. Messages are handed to the manager's dispatch as they
// arrive from the peer.
#include <gtest/gtest.h>

#include <cstdarg>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "Platform/Net/StringCodec.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Scripting/NetworkScriptingModule.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/BitStream.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/NetworkInternalCalls.h"
#include "ScriptAPI/NetworkMessageInfo.h"
#include "ScriptAPI/RPC.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Player/TestModules.h"

using namespace OrvanNet;
using OrvanEngine::RPC;

namespace {

std::vector<std::string> g_Calls;
std::vector<std::string> g_Logs;

void RecordLog(const char* text, int, const char*, int, int, int, int) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    g_Logs.push_back(t);
}
int Silence(int, const char*, va_list) { return 0; }
bool Logged(const std::string& text) { return std::find(g_Logs.begin(), g_Logs.end(), text) != g_Logs.end(); }

class RpcFirst : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", RpcFirst, OrvanEngine::ScriptBehaviour);
    SR_METHOD(Hit, sr::Attr<RPC>());
    void Hit(int32_t v) {
        g_Calls.push_back("first " + std::to_string(v));
        if (v < 0) throw sr::Error<System::Exception>("refused");
    }
};
class RpcSecond : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", RpcSecond, OrvanEngine::ScriptBehaviour);
    SR_METHOD(Hit, sr::Attr<RPC>());
    void Hit(int32_t v) { g_Calls.push_back("second " + std::to_string(v)); }
};
class RpcTwoInts : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", RpcTwoInts, OrvanEngine::ScriptBehaviour);
    SR_METHOD(Hit, sr::Attr<RPC>());
    void Hit(int32_t a, int32_t b) { g_Calls.push_back("two " + std::to_string(a + b)); }
};
class RpcPlain : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", RpcPlain, OrvanEngine::ScriptBehaviour);
    SR_METHOD(Hit);
    void Hit(int32_t v) { g_Calls.push_back("plain " + std::to_string(v)); }
};

// Every argument kind, and arrays.
class RpcKinds : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", RpcKinds, OrvanEngine::ScriptBehaviour);
    SR_METHOD(All, sr::Attr<RPC>());
    SR_METHOD(Arrays, sr::Attr<RPC>());
    SR_METHOD(Text, sr::Attr<RPC>());
    void All(bool b, OrvanEngine::NetworkMessageInfo info, int32_t i, float f, sr::Ref<System::String> s,
             OrvanEngine::NetworkPlayer p, OrvanEngine::NetworkViewID id, OrvanEngine::Vector3 v,
             OrvanEngine::Quaternion q) {
        g_Calls.push_back("all " + std::to_string(b) + " " + std::to_string(i) + " " + std::to_string(f) + " " +
                          sr::ToUtf8(s.get()) + " " + std::to_string(p.GetIndex()) + " " +
                          sr::ToUtf8(id.ToString().get()) + " " + std::to_string(v.z) + " " + std::to_string(q.w) +
                          " from " + std::to_string(info.get_sender().GetIndex()) + " at " +
                          std::to_string(info.get_timestamp()));
    }
    void Arrays(sr::Ref<sr::Array<int32_t>> ints, sr::Ref<sr::Array<OrvanEngine::Vector3>> points) {
        std::string text = "arrays";
        for (int32_t i = 0; i < ints->Length(); ++i) text += " " + std::to_string((*ints)[i]);
        for (int32_t i = 0; i < points->Length(); ++i) text += " " + std::to_string((*points)[i].y);
        g_Calls.push_back(text);
    }
    void Text(sr::Ref<System::String> s) { g_Calls.push_back("text " + std::to_string(sr::ToUtf8(s.get()).size())); }
};

// Records what an instantiated clone is told.
class Spawned : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", Spawned, OrvanEngine::ScriptBehaviour);
    SR_METHOD(OnNetworkInstantiate);
    void OnNetworkInstantiate(OrvanEngine::NetworkMessageInfo info) {
        g_Calls.push_back("instantiated from " + std::to_string(info.get_sender().GetIndex()) + " view " +
                          std::to_string(info.get_viewID().GetID()));
    }
};

// A state of its own: a counter and a flag.
class Counted : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("NetTest", Counted, OrvanEngine::ScriptBehaviour);
    SR_METHOD(OnSerializeNetworkView);

public:
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(bool, flag) = false;
    void OnSerializeNetworkView(sr::Ref<OrvanEngine::BitStream> stream, OrvanEngine::NetworkMessageInfo) {
        stream->Serialize(count);
        stream->Serialize(flag);
    }
};

sr::Image* RegisterImage_NetTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("NetTest");
        i->Add<RpcFirst>();
        i->Add<RpcSecond>();
        i->Add<RpcTwoInts>();
        i->Add<RpcPlain>();
        i->Add<RpcKinds>();
        i->Add<Spawned>();
        i->Add<Counted>();
        return i;
    }();
    return image;
}

class NetworkScriptingEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.scriptingServices = true});
        GetModuleRegistry().Register(&RegisterNetworkScriptingModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        AddScriptImageRegistration(&RegisterImage_NetTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        SetLogOutputCallback(&Silence);
        ASSERT_TRUE(InitializeEngine());
        // The script classes are found through the script manager's assemblies.
        m_Scripts = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
        m_Scripts->Reset();
        ScriptRuntimeManager::StringList names;
        for (const char* name : {"OrvanEngine.dll", "NetTest.dll"}) names.emplace_back(name);
        m_Scripts->SetAssemblyNames(std::move(names));
        m_Scripts->OnAfterLoad(kAfterLoadFromFile);
        SetLogEntryCallback(&RecordLog);
        NetworkManager::SetMessageSink([](NetworkManager&, const MessageIdentifier&, int) {});
    }
    void TearDown() override {
        DestroySingleObject(m_Scripts);
        ShutdownEngine();
    }
    ScriptRuntimeManager* m_Scripts = nullptr;
};
[[maybe_unused]] ::testing::Environment* const s_Env =
    ::testing::AddGlobalTestEnvironment(new NetworkScriptingEnvironment);

// A packet as the peer delivers an RPC: byte 11, the name, the timestamp, the payload bits.
Packet RPCPacket(const std::string& name, const BitStream& payload, const SystemAddress& sender, uint64_t time = 2500) {
    BitStream envelope;
    envelope.WriteU8(kIDRemoteProcedureCall);
    envelope.WriteU8(uint8_t(name.size()));
    envelope.WriteBytes(name.data(), name.size());
    envelope.WriteBit(true);
    envelope.WriteU64(time);
    envelope.WriteU32(uint32_t(payload.GetNumberOfBitsUsed()));
    envelope.CopyBits(payload, 0, payload.GetNumberOfBitsUsed());
    Packet p;
    p.data = envelope.Bytes();
    p.sender = sender;
    return p;
}

class NetworkScriptingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        g_Logs.clear();
        m_Server.FromString("127.0.0.1:7000");
        m_Player1.FromString("127.0.0.1:7001");
        m_Player2.FromString("127.0.0.1:7002");
        Object* o = Object::CreateByClassID(kClassNetworkManager, 0, kMemBaseObject, kCreateObjectDefault);
        m_Manager = static_cast<NetworkManager*>(o);
    }
    void TearDown() override {
        // By instance ID: a test may have destroyed some of them.
        for (int id : m_Objects)
            if (Object* o = Object::FindLoadedObject(id)) DestroyObjectWithChecks(o, true);
        DestroySingleObject(m_Manager);
    }
    // This manager as a client of m_Server (player 1).
    void BeClient() {
        m_Manager->m_Role = NetworkManager::kRoleClient;
        m_Manager->m_OwnPlayerID = 1;
        m_Manager->m_ServerAddress = m_Server;
        m_Manager->m_ViewIDAllocator.Initialize(50, 100, 0, 1);
        m_Manager->m_PlayerRecords.push_back({0, 0, m_Server});
    }
    // This manager as the server of players 1 and 2; batch 0 is player 1's, batch 1 player 2's.
    void BeServer() {
        m_Manager->m_Role = NetworkManager::kRoleServer;
        m_Manager->m_OwnPlayerID = 0;
        m_Manager->m_ViewIDAllocator.Initialize(50, 100, 0, 0);
        m_Manager->m_ViewIDAllocator.AllocateBatch(1);
        m_Manager->m_ViewIDAllocator.AllocateBatch(2);
        m_Manager->m_PlayerRecords.push_back({1, 0, m_Player1});
        m_Manager->m_PlayerRecords.push_back({2, 1, m_Player2});
    }
    template <class... Scripts>
    Orvan::GameObject* MakeTarget(const char* name, NetworkViewID id) {
        Orvan::GameObject* o = CreateGameObjectWithComponents(name, {"Transform", "NetworkView"});
        m_Objects.push_back(o->GetInstanceID());
        auto* view = static_cast<NetworkView*>(o->FindComponentDerivedFrom(kClassNetworkView));
        view->SetManager(m_Manager);
        view->SetViewID(id);
        sr::Ref<OrvanEngine::GameObject> wrapper(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(o)));
        (wrapper->AddComponent<Scripts>(), ...);
        return o;
    }
    static NetworkView* ViewOf(Orvan::GameObject* o) {
        return static_cast<NetworkView*>(o->FindComponentDerivedFrom(kClassNetworkView));
    }
    // The payload head: the view ID and mode 0 (to the server).
    static BitStream Head(NetworkViewID id) {
        BitStream b;
        WriteCompactViewID(id, b);
        uint8_t mode = 0;
        b.WriteBits(&mode, 3);
        return b;
    }
    void Deliver(const std::string& name, const BitStream& payload, const SystemAddress& from) {
        Packet p = RPCPacket(name, payload, from);
        m_Manager->ProcessPacket(p, kIDRemoteProcedureCall);
    }

    NetworkManager* m_Manager = nullptr;
    SystemAddress m_Server, m_Player1, m_Player2;
    std::vector<int> m_Objects;  // instance IDs of what the test made
};

TEST_F(NetworkScriptingTest, EveryBitStreamCallIsRegistered) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::NetworkInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(NetworkScriptingTest, TheFirstScriptWhoseMethodAcceptsTheCallRunsIt) {
    BeClient();
    struct Case {
        const char* what;
        Orvan::GameObject* target;
        int32_t argument;
        std::vector<std::string> calls;
        std::string log;
    } cases[] = {
        {"the first runs", MakeTarget<RpcFirst, RpcSecond>("A", NetworkViewID::Scene(1)), 5, {"first 5"}, ""},
        {"the first throws", MakeTarget<RpcFirst, RpcSecond>("B", NetworkViewID::Scene(2)), -1,
         {"first -1", "second -1"}, ""},
        {"the first does not match", MakeTarget<RpcTwoInts, RpcSecond>("C", NetworkViewID::Scene(3)), 4, {"second 4"},
         "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. 'Hit' "
         "of 'RpcTwoInts'."},
        {"the first lacks the attribute", MakeTarget<RpcPlain, RpcSecond>("D", NetworkViewID::Scene(4)), 4, {},
         "RPC call failed because the function 'Hit' in 'RpcPlain' does not have the RPC attribute. You need to add "
         "the RPC attribute in front of the function declaration"},
        {"no script has it", MakeTarget<Counted>("E", NetworkViewID::Scene(5)), 4, {},
         "RPC call failed because the function 'Hit' does not exist in any script attached to'E'"},
    };
    for (const Case& c : cases) {
        g_Calls.clear();
        g_Logs.clear();
        BitStream payload = Head(ViewOf(c.target)->GetViewID());
        payload.WriteI32(c.argument);
        Deliver("Hit", payload, m_Server);
        EXPECT_EQ(g_Calls, c.calls) << c.what;
        if (!c.log.empty()) {
            EXPECT_TRUE(Logged(c.log)) << c.what;
        }
    }
}

TEST_F(NetworkScriptingTest, ArgumentsArriveAsSent) {
    BeClient();
    Orvan::GameObject* o = MakeTarget<RpcKinds>("Kinds", NetworkViewID::Scene(1));
    {
        BitStream payload = Head(NetworkViewID::Scene(1));
        payload.WriteBit(true);
        payload.WriteI32(-7);  // the message info between them takes no bits
        payload.WriteFloat(2.5f);
        WriteEncodedString(payload, "héllo");
        payload.WriteI32(3);
        WriteCompactViewID(NetworkViewID::Allocated(77), payload);
        for (float f : {1.0f, 2.0f, 3.0f}) payload.WriteFloat(f);
        for (float f : {0.0f, 0.0f, 0.0f, 1.0f}) payload.WriteFloat(f);
        Deliver("All", payload, m_Server);
    }
    {
        // Counts are big-endian, the elements as the sender's memory holds them.
        BitStream payload = Head(NetworkViewID::Scene(1));
        payload.WriteI32(3);
        const int32_t ints[] = {1, -2, 300};
        payload.WriteBytes(ints, sizeof ints);
        payload.WriteI32(1);
        const float point[] = {0.0f, 8.5f, 0.0f};
        payload.WriteBytes(point, sizeof point);
        Deliver("Arrays", payload, m_Server);
    }
    {
        BitStream payload = Head(NetworkViewID::Scene(1));
        WriteEncodedString(payload, std::string(5000, 'x'));
        Deliver("Text", payload, m_Server);
    }
    EXPECT_EQ(g_Calls, (std::vector<std::string>{
                           "all 1 -7 2.500000 héllo 3 AllocatedID: 77 3.000000 1.000000 from 0 at 2.500000",
                           "arrays 1 -2 300 8.500000", "text 4095"}));
    // Arguments that run out of bits.
    g_Calls.clear();
    BitStream shortPayload = Head(NetworkViewID::Scene(1));
    shortPayload.WriteBit(true);
    Deliver("All", shortPayload, m_Server);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_TRUE(Logged("Failed to invoke arriving RPC method because the parameters didn't match the function "
                       "declaration. 'All' of 'RpcKinds'."));
    (void)o;
}

TEST_F(NetworkScriptingTest, ScriptStateTravelsThroughTheBitStream) {
    Orvan::GameObject* source = MakeTarget<Counted>("Source", NetworkViewID::Scene(1));
    Orvan::GameObject* target = MakeTarget<Counted>("Target", NetworkViewID::Scene(2));
    auto script = [](Orvan::GameObject* o) {
        sr::Ref<OrvanEngine::GameObject> w(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(o)));
        return w->GetComponent<Counted>();
    };
    ViewOf(source)->SetObserved(ViewOf(source)->GetGameObject().FindComponentDerivedFrom(kClassScriptBehaviour));
    ViewOf(target)->SetObserved(ViewOf(target)->GetGameObject().FindComponentDerivedFrom(kClassScriptBehaviour));
    script(source)->count = 41;
    script(source)->flag = true;
    BitStream stream;
    std::vector<uint8_t> state;
    ASSERT_TRUE(ViewOf(source)->PackState(stream, &state, nullptr, 0, kIDStateInitial));
    stream.ResetReadPointer();
    stream.IgnoreBits(96);
    NetworkMessageInfo info;
    ViewOf(target)->UnpackState(stream, info, kIDStateInitial);
    EXPECT_EQ(script(target)->count, 41);
    EXPECT_TRUE(script(target)->flag);
    // Unchanged bools and ints: nothing to send.
    std::vector<uint8_t> next;
    EXPECT_FALSE(ViewOf(source)->PackState(stream, &next, state.data(), int32_t(state.size()), kIDStateUpdate));
}

TEST_F(NetworkScriptingTest, InstantiationGivesTheClonesViewsTheirIDsAndTellsItsScripts) {
    Orvan::GameObject* prefab = CreateGameObjectWithComponents("Prefab", {"Transform", "NetworkView", "NetworkView"});
    m_Objects.push_back(prefab->GetInstanceID());
    sr::Ref<OrvanEngine::GameObject> wrapper(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(prefab)));
    wrapper->AddComponent<Spawned>();
    NetGUID guid;
    guid.data[0] = 9;
    m_Manager->m_AssetToPrefab[guid] = PPtr<Orvan::GameObject>(prefab);

    // The payload of "__RPCNetworkInstantiate": group, GUID, component, position, rotation, IDs.
    auto payload = [&](std::vector<NetworkViewID> ids, int32_t count) {
        BitStream b;
        b.WriteI32(0);
        for (uint32_t w : guid.data) b.WriteU32(w);
        b.WriteU8(255);
        for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f}) b.WriteFloat(f);
        b.WriteI32(count);
        for (const NetworkViewID& id : ids) WriteCompactViewID(id, b);
        return b;
    };
    auto clones = [&] {
        int n = 0;
        for (NetworkView* view : m_Manager->AllViews())
            if (std::string(view->GetGameObject().GetName()) == "Prefab(Clone)") ++n;
        return n;
    };
    const std::vector<NetworkViewID> player1 = {NetworkViewID::Allocated(1), NetworkViewID::Allocated(2),
                                                NetworkViewID::Allocated(3)};
    const std::vector<NetworkViewID> player2 = {NetworkViewID::Allocated(51), NetworkViewID::Allocated(52)};
    const std::vector<NetworkViewID> mixed = {NetworkViewID::Allocated(1), NetworkViewID::Allocated(52)};
    BeServer();
    struct Case {
        const char* what;
        BitStream message;
        int newClones;
        std::vector<std::string> calls;
        std::string log;
    } cases[] = {
        {"three IDs for two views", payload(player1, 3), 2, {"instantiated from 1 view 0"},
         "Network.Instantiate received non-matching number of view id's as contained in prefab"},
        {"IDs of another player", payload(player2, 2), 0, {},
         "Refused a network instantiation from player 1: view ID AllocatedID: 51 is not its own"},
        {"one ID of another player", payload(mixed, 2), 0, {},
         "Refused a network instantiation from player 1: view ID AllocatedID: 52 is not its own"},
        {"a count the bits cannot hold", payload(player1, 1 << 28), 0, {},
         "Refused a network instantiation from 127.0.0.1:7001: its view IDs do not read whole"},
        {"a negative count", payload(player1, -1), 0, {},
         "Refused a network instantiation from 127.0.0.1:7001: its view IDs do not read whole"},
    };
    for (const Case& c : cases) {
        g_Calls.clear();
        g_Logs.clear();
        const int before = clones();
        const size_t buffered = m_Manager->GetBufferedRPCCount();
        Deliver("__RPCNetworkInstantiate", c.message, m_Player1);
        EXPECT_EQ(clones() - before, c.newClones) << c.what;
        EXPECT_EQ(g_Calls, c.calls) << c.what;
        EXPECT_TRUE(Logged(c.log)) << c.what;
        // Taken instantiations are buffered for later players; refused ones are not.
        EXPECT_EQ(m_Manager->GetBufferedRPCCount() - buffered, c.newClones ? 1u : 0u) << c.what;
    }
    for (NetworkView* view : std::vector<NetworkView*>(m_Manager->AllViews()))
        if (std::string(view->GetGameObject().GetName()) == "Prefab(Clone)") {
            EXPECT_EQ(view->GetOwnerAddress(), m_Player1);
            m_Objects.push_back(view->GetGameObjectPtr()->GetInstanceID());
        }
}

TEST_F(NetworkScriptingTest, ADestroyIsHonouredOnlyFromTheViewsOwner) {
    BeServer();
    Orvan::GameObject* owned = MakeTarget<RpcSecond>("Owned", NetworkViewID::Allocated(5));  // player 1's
    BitStream id;
    WriteCompactViewID(NetworkViewID::Allocated(5), id);
    Deliver("__RPCNetworkDestroy", id, m_Player2);
    EXPECT_TRUE(owned->IsActive());
    EXPECT_TRUE(Logged("Refused to destroy view ID AllocatedID: 5 at the request of player 2, who does not own it"));
    Deliver("__RPCNetworkDestroy", id, m_Player1);
    EXPECT_FALSE(owned->IsActive());
}

TEST_F(NetworkScriptingTest, TheServerForwardsOnlyCallsForAViewAndGroupItAccepts) {
    BeServer();
    m_Manager->m_DebugLevel = 1;
    MakeTarget<RpcSecond>("Known", NetworkViewID::Scene(1));
    auto payload = [](NetworkViewID id, uint8_t mode, bool relay) {
        BitStream b;
        WriteCompactViewID(id, b);
        b.WriteBits(&mode, 3);
        if ((mode & 3) == 3) {
            b.WriteBit(relay);
            if (relay) b.WriteI32(2);
        }
        b.WriteI32(4);
        return b;
    };
    struct Case {
        const char* what;
        BitStream message;
        uint32_t incomingGroups;
        bool run;
        size_t buffered;
        std::string log;
        std::string notLogged;
    } cases[] = {
        {"buffered for all", payload(NetworkViewID::Scene(1), 6, false), ~0u, true, 1, "Added RPC 'Hit' to buffer.", ""},
        {"group disabled", payload(NetworkViewID::Scene(1), 6, false), 0u, false, 0,
         "RPC Hit is ignored since the group of the network view is disabled.", "Added RPC 'Hit' to buffer."},
        {"for player 2", payload(NetworkViewID::Scene(1), 3, true), ~0u, false, 0, "Couldn't relay RPC call 'Hit'", ""},
        {"for player 2, an unknown view", payload(NetworkViewID::Scene(9), 3, true), ~0u, false, 0,
         "Could't invoke RPC function 'Hit' because the networkView 'SceneID: 9 Level Prefix: 0' doesn't exist",
         "Couldn't relay RPC call 'Hit'"},
    };
    for (const Case& c : cases) {
        g_Calls.clear();
        g_Logs.clear();
        m_Manager->m_PlayerRecords[0].incomingGroups = c.incomingGroups;
        const size_t before = m_Manager->GetBufferedRPCCount();
        Deliver("Hit", c.message, m_Player1);
        EXPECT_EQ(g_Calls.size(), c.run ? 1u : 0u) << c.what;
        EXPECT_EQ(m_Manager->GetBufferedRPCCount() - before, c.buffered) << c.what;
        EXPECT_TRUE(Logged(c.log)) << c.what;
        if (!c.notLogged.empty()) {
            EXPECT_FALSE(Logged(c.notLogged)) << c.what;
        }
    }
}

// Pumps the managers until `done` holds or `ms` pass.
bool PumpUntil(std::initializer_list<NetworkManager*> managers, const std::function<bool()>& done, uint32_t ms = 3000) {
    const uint64_t end = GetTimeMs() + ms;
    while (GetTimeMs() < end) {
        for (NetworkManager* m : managers) m->PumpNetwork();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The sending sides over 127.0.0.1: an RPC from the server, an instantiation
// and a destruction from a client.
TEST_F(NetworkScriptingTest, CallsInstantiationsAndDestructionsTravelBetweenPeers) {
    const uint64_t start = GetTimeMs();
    auto newManager = [] {
        return static_cast<NetworkManager*>(
            Object::CreateByClassID(kClassNetworkManager, 0, kMemBaseObject, kCreateObjectDefault));
    };
    NetworkManager* server = newManager();
    NetworkManager* client = newManager();
    ASSERT_TRUE(server->StartServer(0, 2, "", "127.0.0.1"));
    ASSERT_EQ(client->ConnectAsClient("127.0.0.1", server->GetInternalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({server, client}, [&] { return client->IsClient(); }));

    Orvan::GameObject* prefab = CreateGameObjectWithComponents("Prefab", {"Transform", "NetworkView"});
    m_Objects.push_back(prefab->GetInstanceID());
    NetGUID guid;
    guid.data[3] = 4;
    for (NetworkManager* m : {server, client}) m->m_AssetToPrefab[guid] = PPtr<Orvan::GameObject>(prefab);
    std::swap(m_Manager, server);
    Orvan::GameObject* onServer = MakeTarget<RpcSecond>("OnServer", NetworkViewID::Scene(1));
    std::swap(m_Manager, server);
    std::swap(m_Manager, client);
    Orvan::GameObject* onClient = MakeTarget<RpcSecond>("OnClient", NetworkViewID::Scene(1));
    std::swap(m_Manager, client);

    BitStream argument;
    argument.WriteI32(6);
    ASSERT_TRUE(server->SendRPC("Hit", NetworkViewID::Scene(1), 2, -1, argument));
    ASSERT_TRUE(PumpUntil({server, client}, [] { return !g_Calls.empty(); }));
    EXPECT_EQ(g_Calls, std::vector<std::string>{"second 6"});

    auto cloneOf = [](NetworkManager* m) -> NetworkView* {
        for (NetworkView* view : m->AllViews())
            if (std::string(view->GetGameObject().GetName()) == "Prefab(Clone)") return view;
        return nullptr;
    };
    Orvan::GameObject* mine = client->NetworkInstantiate(guid, Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 1), 0);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(PumpUntil({server, client}, [&] { return cloneOf(server) != nullptr; }));
    NetworkView* theirs = cloneOf(server);
    EXPECT_EQ(theirs->GetViewID(), cloneOf(client)->GetViewID());
    EXPECT_EQ(theirs->GetOwnerAddress(), server->PlayerRecords()[0].address);  // the client owns it
    EXPECT_TRUE(client->IsViewIDMine(theirs->GetViewID()));
    EXPECT_EQ(server->GetBufferedRPCCount(), 1u);  // later players get the clone too

    Orvan::GameObject* theirObject = theirs->GetGameObjectPtr();
    ASSERT_TRUE(client->NetworkDestroy(theirs->GetViewID()));
    EXPECT_FALSE(mine->IsActive());
    ASSERT_TRUE(PumpUntil({server, client}, [&] { return !theirObject->IsActive(); }));

    m_Objects.insert(m_Objects.end(), {mine->GetInstanceID(), theirObject->GetInstanceID()});
    (void)onServer, (void)onClient;
    client->Disconnect(100);
    server->Disconnect(100);
    DestroySingleObject(client);
    DestroySingleObject(server);
    EXPECT_LT(GetTimeMs() - start, 10000u);
}

}  // namespace
