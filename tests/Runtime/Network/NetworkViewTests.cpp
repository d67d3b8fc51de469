// Network views: the state messages they pack for a transform, a body and
// an animation, the checks an arriving state passes, the reliability each
// mode sends with, and replication between a server and a client on
// 127.0.0.1.
#include <gtest/gtest.h>

#include <cstring>

#include "NetworkTestSupport.h"
#include "Platform/Net/Services/NetServices.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Physics/Rigidbody.h"

using namespace nettest;

namespace {

class NetworkViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Events.clear();
        g_Logs.clear();
    }
    void TearDown() override {
        for (Orvan::GameObject* o : m_Objects) DestroySingleObject(o);
    }
    // A game object with a transform and a view of `manager` observing it.
    NetworkView* MakeView(NetworkManager& manager, NetworkViewID id, int mode = 1) {
        Orvan::GameObject* o = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
        m_Objects.push_back(o);
        auto* view = static_cast<NetworkView*>(o->FindComponentDerivedFrom(kClassNetworkView));
        view->SetEnabled(false);
        view->SetStateSynchronization(mode);
        view->SetManager(&manager);
        view->SetViewIDDirect(id);
        view->SetEnabled(true);
        return view;
    }
    // The same with one more component, which the view observes.
    NetworkView* MakeObservingView(NetworkManager& manager, const char* component, int mode) {
        NetworkView* view = MakeView(manager, NetworkViewID::Scene(1), mode);
        EngineString error;
        Orvan::Component* observed = AddComponent(view->GetGameObject(), component, &error);
        EXPECT_NE(observed, nullptr) << component;
        view->SetObserved(observed);
        return view;
    }
    static Transform& TransformOf(NetworkView* view) { return *view->GetGameObject().QueryTransform(); }
    std::vector<Orvan::GameObject*> m_Objects;
};

// The payload bits after the 96 header bits (27, time, type, a short view ID).
std::string PayloadBits(const BitStream& stream) {
    BitStream in(stream.GetData(), stream.GetNumberOfBytesUsed());
    in.IgnoreBits(96);
    std::string bits;
    for (size_t i = 96; i < stream.GetNumberOfBitsUsed(); ++i) {
        bool b = false;
        in.ReadBit(b);
        bits += b ? '1' : '0';
    }
    return bits;
}

struct ClipDeleter {
    void operator()(AnimationClip* clip) const { DestroySingleObject(clip); }
};
using ClipPtr = std::unique_ptr<AnimationClip, ClipDeleter>;

// A clip of one second (a position curve), so its state has a length.
ClipPtr NewClip(const char* name) {
    auto* clip = NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                   kCreateObjectDefault);
    Object::AssignNewInstanceID(clip);
    clip->SetName(name);
    Vector3Curve curve;
    curve.path = "Pivot";
    Vector3Keyframe keys[2] = {Vector3Keyframe(0.0f, Vector3f(0, 0, 0)), Vector3Keyframe(1.0f, Vector3f(1, 0, 0))};
    curve.curve.Assign(keys, keys + 2);
    clip->m_PositionCurves.push_back(curve);
    clip->OnAfterLoad(0);
    return ClipPtr(clip);
}

std::string FloatBits(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    std::string bits;
    for (int i = 31; i >= 0; --i) bits += (u >> i) & 1 ? '1' : '0';
    return bits;
}

TEST_F(NetworkViewTest, InitialStateOfAnIdentityTransform) {
    ManagerPtr m = NewManager();
    const std::string one = FloatBits(1.0f), zero = FloatBits(0.0f);
    struct Case {
        int mode;
        std::string payload;
    } cases[] = {
        // Against the empty base every zero costs one bit 0; w and the scale go in full.
        {1, "000" "000" "1" + one + "1" + one + "1" + one + "1" + one},
        // Without delta every value goes in full, without change bits.
        {2, zero + zero + zero + zero + zero + zero + one + one + one + one},
    };
    for (const Case& c : cases) {
        NetworkView* view = MakeView(*m, NetworkViewID::Scene(1), c.mode);
        BitStream stream;
        std::vector<uint8_t> state;
        ASSERT_TRUE(view->PackState(stream, c.mode == 1 ? &state : nullptr, nullptr, 0, kIDStateInitial));
        EXPECT_EQ(stream.GetData()[0], kIDTimestamp);
        EXPECT_EQ(stream.GetData()[9], kIDStateInitial);
        EXPECT_EQ(PayloadBits(stream).substr(0, c.payload.size()), c.payload) << "mode " << c.mode;
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 96 + c.payload.size()) << "mode " << c.mode;
        EXPECT_EQ(state.size(), c.mode == 1 ? 40u : 0u);
    }
}

TEST_F(NetworkViewTest, AValueMovedByItsMaximumDeltaIsSentByLessNot) {
    ManagerPtr m = NewManager();
    NetworkView* view = MakeView(*m, NetworkViewID::Scene(1));
    BitStream stream;
    std::vector<uint8_t> base;
    ASSERT_TRUE(view->PackState(stream, &base, nullptr, 0, kIDStateInitial));
    struct Case {
        float x;
        bool sent;
    } cases[] = {{5e-6f, false}, {1e-5f, true}};
    for (const Case& c : cases) {
        TransformOf(view).SetLocalPosition(Vector3f(c.x, 0, 0));
        std::vector<uint8_t> state;
        EXPECT_EQ(view->PackState(stream, &state, base.data(), int32_t(base.size()), kIDStateUpdate), c.sent) << c.x;
        float kept;
        std::memcpy(&kept, state.data(), 4);
        EXPECT_EQ(kept, c.sent ? c.x : 0.0f);  // the record keeps the base value until the change counts
    }
}

TEST_F(NetworkViewTest, AnUnsupportedObservedKindPacksNothing) {
    ManagerPtr m = NewManager();
    NetworkView* view = MakeView(*m, NetworkViewID::Scene(1));
    view->SetObserved(view);
    BitStream stream;
    EXPECT_FALSE(view->PackState(stream, nullptr, nullptr, 0, kIDStateInitial));
    EXPECT_TRUE(Logged("Network View synchronization of  NetworkView is not supported. Pack the state manually from a "
                       "script."));
}

TEST_F(NetworkViewTest, AViewOffWhenEnabledStaysUnsynced) {
    ManagerPtr m = NewManager();
    NetworkView* view = MakeView(*m, NetworkViewID::Scene(1), 0);
    view->SetStateSynchronization(1);
    EXPECT_FALSE(view->IsInSyncedList());
    EXPECT_TRUE(m->SyncedViews().empty());
    EXPECT_EQ(m->FindView(NetworkViewID::Scene(1)), view);
    view->SetEnabled(false);
    view->SetEnabled(true);
    EXPECT_EQ(m->SyncedViews(), std::vector<NetworkView*>{view});
}

// An arriving state message, checked by role, sender and owner.
TEST_F(NetworkViewTest, ArrivingStateIsCheckedBeforeItIsApplied) {
    SystemAddress server, owner, other;
    server.FromString("127.0.0.1:7000");
    owner.FromString("127.0.0.1:7001");
    other.FromString("127.0.0.1:7002");
    const NetworkViewID id = NetworkViewID::Allocated(100);  // batch 2 of 50

    // The sender's state: a transform at (5, 6, 7).
    ManagerPtr source = NewManager();
    NetworkView* sent = MakeView(*source, id);
    TransformOf(sent).SetLocalPosition(Vector3f(5, 6, 7));
    BitStream initial, update;
    std::vector<uint8_t> state;
    ASSERT_TRUE(sent->PackState(initial, &state, nullptr, 0, kIDStateInitial));
    TransformOf(sent).SetLocalPosition(Vector3f(8, 6, 7));
    ASSERT_TRUE(sent->PackState(update, nullptr, state.data(), int32_t(state.size()), kIDStateUpdate));

    struct Case {
        const char* name;
        int role;
        bool ownedByClient;  // client: the batch is the client's own
        SystemAddress sender;
        const BitStream* message;
        bool applied;
        std::string log;
    } cases[] = {
        {"client, from the server", 2, false, server, &initial, true, ""},
        {"client, an update first", 2, false, server, &update, false,
         "Received state update for view ID AllocatedID: 100 but no initial state has ever been sent. Ignoring message."},
        {"client, its own view", 2, true, server, &initial, false,
         "State update for an object this players owns has been received. Packet was ignored."},
        {"client, not from the server", 2, false, other, &initial, false,
         "State update was received from someone else than the server. Packet was ignored. Sender was 127.0.0.1:7002"},
        {"server, from the owner", 1, false, owner, &initial, true, ""},
        {"server, from another player", 1, false, other, &initial, false, ""},
    };
    for (const Case& c : cases) {
        g_Logs.clear();
        ManagerPtr m = NewManager();
        m->m_DebugLevel = 0;
        m->m_Role = c.role;
        if (c.role == 2) {
            m->m_OwnPlayerID = 1;
            m->m_ServerAddress = server;
            m->m_ViewIDAllocator.Initialize(50, 100, 0, 1);
            m->m_ViewIDAllocator.FeedAvailableBatch(c.ownedByClient ? 2 : 0);
            m->m_PlayerRecords.push_back({0, 0, server});
            // A record of another peer, so that its message passes the group check.
            m->m_PlayerRecords.push_back({5, 1, other});
        } else {
            m->m_OwnPlayerID = 0;
            m->m_ViewIDAllocator.Initialize(50, 100, 0, 0);
            for (int32_t player : {1, 1, 1}) m->m_ViewIDAllocator.AllocateBatch(player);  // batch 2 is player 1's
            m->m_PlayerRecords.push_back({1, 0, owner});
            m->m_PlayerRecords.push_back({2, 1, other});
        }
        NetworkView* view = MakeView(*m, NetworkViewID::Unassigned());
        view->SetViewID(id);
        Packet p;
        p.data = c.message->Bytes();
        p.sender = c.sender;
        m->ProcessPacket(p, p.data[9]);
        const Vector3f at = TransformOf(view).GetLocalPosition();
        EXPECT_EQ(at == Vector3f(5, 6, 7), c.applied) << c.name;
        if (!c.log.empty()) {
            EXPECT_TRUE(Logged(c.log)) << c.name;
        }
        EXPECT_EQ(view->HasInitialStateReceived(), c.applied) << c.name;
    }
}

// A body's and an animation's state, packed by one view and applied by
// another: the initial state, then an update against it.
TEST_F(NetworkViewTest, BodyAndAnimationStatesPackAndApply) {
    ClipPtr walk = NewClip("Walk"), run = NewClip("Run");
    struct BodyState {
        Vector3f position;
        Quaternionf rotation;
        Vector3f velocity, angular;
    };
    const BodyState bodies[] = {
        {Vector3f(1, 2, 3), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(4, 5, 6), Vector3f(0.5f, 0.25f, -1)},
        // Only the position's z and the velocity's x change.
        {Vector3f(1, 2, 7), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(-4, 5, 6), Vector3f(0.5f, 0.25f, -1)},
    };
    struct AnimState {
        bool enabled;
        float weight, time;
    };
    const AnimState anims[][2] = {
        {{true, 1.0f, 0.25f}, {false, 0.0f, 0.0f}},
        {{true, 0.5f, 0.75f}, {true, 0.5f, 0.5f}},
    };
    struct Case {
        const char* component;
        int mode;
        size_t fullPayloadBits;  // mode 2: every value in full; 0 for mode 1
    } cases[] = {
        {"Rigidbody", 1, 0},
        {"Rigidbody", 2, 13 * 32},
        // Two states of a bit and two floats each; the count is not sent.
        {"Animation", 1, 0},
        {"Animation", 2, 2 * (1 + 32 + 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " mode " + std::to_string(c.mode));
        ManagerPtr sm = NewManager(), rm = NewManager();
        NetworkView* sender = MakeObservingView(*sm, c.component, c.mode);
        NetworkView* receiver = MakeObservingView(*rm, c.component, c.mode);
        auto* sentBody = dynamic_cast<Rigidbody*>(sender->GetObserved());
        auto* gotBody = dynamic_cast<Rigidbody*>(receiver->GetObserved());
        auto* sentAnim = dynamic_cast<Animation*>(sender->GetObserved());
        auto* gotAnim = dynamic_cast<Animation*>(receiver->GetObserved());
        for (Animation* a : {sentAnim, gotAnim})
            if (a) a->m_Animations = {PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(run.get())};
        if (sentAnim) {
            ASSERT_EQ(sentAnim->GetStateCount(), 2);
            ASSERT_EQ(gotAnim->GetStateCount(), 2);
        }
        std::vector<uint8_t> base;
        for (int step = 0; step < 2; ++step) {
            if (sentBody) {
                sentBody->SetPosition(bodies[step].position);
                sentBody->SetRotation(bodies[step].rotation);
                sentBody->SetVelocity(bodies[step].velocity);
                sentBody->SetAngularVelocity(bodies[step].angular);
            } else {
                for (int i = 0; i < 2; ++i) {
                    AnimationState* state = sentAnim->GetStateAtIndex(i);
                    state->SetEnabled(anims[step][i].enabled);
                    state->SetWeight(anims[step][i].weight);
                    state->SetTime(anims[step][i].time);
                }
            }
            const uint8_t type = step == 0 ? kIDStateInitial : kIDStateUpdate;
            BitStream stream;
            std::vector<uint8_t> state;
            ASSERT_TRUE(sender->PackState(stream, c.mode == 1 ? &state : nullptr, base.data(), int32_t(base.size()),
                                          type));
            if (c.fullPayloadBits) {
                EXPECT_EQ(stream.GetNumberOfBitsUsed() - 96, c.fullPayloadBits);
            }
            base = state;
            BitStream in(stream.GetData(), stream.GetNumberOfBytesUsed());
            in.IgnoreBits(96);
            receiver->UnpackState(in, NetworkMessageInfo{}, type);
            if (sentBody) {
                EXPECT_EQ(gotBody->GetPosition(), sentBody->GetPosition()) << "step " << step;
                const Quaternionf a = gotBody->GetRotation(), b = sentBody->GetRotation();
                EXPECT_NEAR(a.y, b.y, 1e-4f) << "step " << step;
                EXPECT_NEAR(a.w, b.w, 1e-4f) << "step " << step;
                EXPECT_EQ(gotBody->GetVelocity(), sentBody->GetVelocity()) << "step " << step;
                EXPECT_EQ(gotBody->GetAngularVelocity(), sentBody->GetAngularVelocity()) << "step " << step;
                EXPECT_EQ(gotBody->GetPosition(), bodies[step].position) << "step " << step;
            } else {
                for (int i = 0; i < 2; ++i) {
                    const AnimationState* got = gotAnim->GetStateAtIndex(i);
                    EXPECT_EQ(got->IsEnabled(), anims[step][i].enabled) << "step " << step << " state " << i;
                    EXPECT_EQ(got->GetWeight(), anims[step][i].weight) << "step " << step << " state " << i;
                    EXPECT_EQ(float(got->GetTime()), anims[step][i].time) << "step " << step << " state " << i;
                }
            }
        }
        if (c.mode == 1) {
            EXPECT_EQ(receiver->LastReceivedState(), base);
        }
        for (Animation* a : {sentAnim, gotAnim})
            if (a) a->m_Animations.clear();
    }
}

// The reliability each send travels with, as a plain peer connected to a
// server sees it: the initial state reliable ordered in both modes, the
// updates reliable ordered in mode 1 and unreliable sequenced in mode 2.
TEST_F(NetworkViewTest, EachModeSendsWithItsReliability) {
    struct Case {
        int mode;
        PacketReliability update;
        size_t updateBytes;  // 0: any
    } cases[] = {
        {1, kReliableOrdered, 0},
        // Every update carries the whole transform even when nothing moved.
        {2, kUnreliableSequenced, (96 + 10 * 32) / 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const uint64_t start = GetTimeMs();
        ManagerPtr server = NewManager();
        ASSERT_TRUE(server->StartServer(0, 2, "", "127.0.0.1"));
        Peer client;
        ASSERT_TRUE(client.Startup(1, 0, "127.0.0.1"));
        ASSERT_TRUE(client.Connect("127.0.0.1", server->GetInternalPort(), ""));
        std::vector<std::unique_ptr<Packet>> states;
        auto pump = [&] {
            server->PumpNetwork();
            while (std::unique_ptr<Packet> p = client.Receive()) {
                if (p->data.size() > 9 && p->data[0] == kIDTimestamp &&
                    (p->data[9] == kIDStateInitial || p->data[9] == kIDStateUpdate)) {
                    states.push_back(std::move(p));
                } else if (p->data[0] == kIDConnectionRequestAccepted) {
                    // What a client manager answers: its init, which makes it a player.
                    BitStream init;
                    init.WriteU8(kIDClientInit);
                    init.WriteI32(0);
                    client.Send(init, kHighPriority, kReliableOrdered, 0, p->sender, false);
                }
            }
        };
        ASSERT_TRUE(PumpUntil({}, [&] {
            pump();
            return server->GetPlayerCount() == 1;
        }));
        NetworkView* view = MakeView(*server, NetworkViewID::Scene(1), c.mode);
        ASSERT_TRUE(PumpUntil({}, [&] {
            pump();
            // Mode 1 sends an update only for a change.
            TransformOf(view).SetLocalPosition(Vector3f(float(states.size()), 0, 0));
            return states.size() >= 4;
        }));
        ASSERT_EQ(states[0]->data[9], kIDStateInitial);
        EXPECT_EQ(states[0]->reliability, kReliableOrdered);
        for (size_t i = 1; i < states.size(); ++i) {
            EXPECT_EQ(states[i]->data[9], kIDStateUpdate) << i;
            EXPECT_EQ(states[i]->reliability, c.update) << i;
            if (c.updateBytes) {
                EXPECT_EQ(states[i]->data.size(), c.updateBytes) << i;
            }
        }
        client.Shutdown(0);
        EXPECT_LT(GetTimeMs() - start, 10000u);
    }
}

TEST_F(NetworkViewTest, AServerTransformReachesItsClient) {
    const uint64_t start = GetTimeMs();
    ManagerPtr server = NewManager();
    ASSERT_TRUE(server->StartServer(0, 2, "", "127.0.0.1"));
    ManagerPtr client = NewManager();
    ASSERT_EQ(client->ConnectAsClient("127.0.0.1", server->GetInternalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return client->IsClient(); }));

    NetworkView* there = MakeView(*server, NetworkViewID::Scene(1));
    NetworkView* here = MakeView(*client, NetworkViewID::Scene(1));
    TransformOf(there).SetLocalPosition(Vector3f(1, 2, 3));
    // A send rate of 0 sends no state.
    server->m_Sendrate = 0;
    PumpUntil({server.get(), client.get()}, [] { return false; }, 300);
    EXPECT_FALSE(here->HasInitialStateReceived());
    server->m_Sendrate = 15;
    ASSERT_TRUE(PumpUntil({server.get(), client.get()},
                          [&] { return TransformOf(here).GetLocalPosition() == Vector3f(1, 2, 3); }));
    TransformOf(there).SetLocalPosition(Vector3f(4, 2, 3));
    TransformOf(there).SetLocalScale(Vector3f(2, 2, 2));
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] {
        return TransformOf(here).GetLocalPosition() == Vector3f(4, 2, 3) &&
               TransformOf(here).GetLocalScale() == Vector3f(2, 2, 2);
    }));
    EXPECT_EQ(here->LastReceivedState(), there->LastSentState());
    EXPECT_LT(GetTimeMs() - start, 10000u);
}

std::vector<std::string> g_ProxiedCalls;
void RecordProxiedCall(RPCParameters& p) {
    NetworkViewID id;
    uint8_t mode = 0;
    uint32_t value = 0;
    if (ReadCompactViewID(*p.input, id) && p.input->ReadBits(&mode, 3) && p.input->ReadU32(value))
        g_ProxiedCalls.push_back(p.name + " mode " + std::to_string(mode) + " " + std::to_string(value));
}

TEST_F(NetworkViewTest, AServerAndAClientBehindTheRelayProxy) {
    const uint64_t start = GetTimeMs();
    NetServices services;
    ASSERT_TRUE(services.Start());
    ManagerPtr server = NewManager(), client = NewManager();
    client->m_DebugLevel = 1;
    for (NetworkManager* m : {server.get(), client.get()})
        m->SetProxy("127.0.0.1", services.proxy.GetPort(), "", true);
    ASSERT_TRUE(server->StartServer(0, 2, "", "127.0.0.1"));
    auto pump = [&](const std::function<bool()>& done) {
        return PumpUntil({server.get(), client.get()}, [&] {
            services.Pump();
            return done();
        });
    };
    ASSERT_TRUE(pump([&] { return CountEvents(server.get(), "OnServerInitialized", -2) == 1; }));
    EXPECT_EQ(server->m_RelayPort, services.proxy.GetPort());

    g_ProxiedCalls.clear();
    client->GetPeer().Startup(1, 0);
    client->GetPeer().RegisterRPC("ProxiedCall", &RecordProxiedCall);
    ASSERT_EQ(client->ConnectAsClient("127.0.0.1", server->GetInternalPort(), ""), 0);
    EXPECT_TRUE(Logged("Sent connect request to proxy at " + client->m_ProxyAddress.ToString()));
    ASSERT_TRUE(pump([&] { return client->IsClient(); }));
    EXPECT_EQ(client->m_ServerAddress, client->m_ProxyAddress);
    ASSERT_EQ(server->GetPlayerCount(), 1);
    EXPECT_TRUE(server->PlayerRecords()[0].relayedByProxy);

    NetworkView* there = MakeView(*server, NetworkViewID::Scene(1));
    NetworkView* here = MakeView(*client, NetworkViewID::Scene(1));
    TransformOf(there).SetLocalPosition(Vector3f(1, 2, 3));
    ASSERT_TRUE(pump([&] { return TransformOf(here).GetLocalPosition() == Vector3f(1, 2, 3); }));
    BitStream arguments;
    arguments.WriteU32(42);
    ASSERT_TRUE(server->SendRPC("ProxiedCall", NetworkViewID::Scene(1), 6, -1, arguments));
    ASSERT_TRUE(pump([&] { return !g_ProxiedCalls.empty(); }));
    EXPECT_EQ(g_ProxiedCalls[0], "ProxiedCall mode 6 42");

    // The proxy goes away: the client hears of it and keeps its role.
    services.proxy.Stop();
    ASSERT_TRUE(pump([&] { return CountEvents(client.get(), "OnDisconnectedFromServer", 19) == 1; }));
    EXPECT_TRUE(client->IsClient());
    EXPECT_LT(GetTimeMs() - start, 10000u);
}

}  // namespace
