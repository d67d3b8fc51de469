// The echo ping over a stand-in socket, the ping thread's record, and the
// local address list over stand-in interfaces.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Net/NetSystem.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkPing.h"
#include "NetworkTestSupport.h"

using namespace nettest;

namespace {

uint32_t IPv4(const char* text) {
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

// Records what the ping sent; answers a receive with `reply` bytes (or -1).
struct SocketScript {
    long reply = -1;
    int opened = 0;
    std::vector<uint8_t> sent;
    uint32_t connectedTo = 0;
    uint64_t* clock = nullptr;
};

class ScriptedSocket : public IcmpSocket {
public:
    explicit ScriptedSocket(SocketScript& s) : m_Script(s) {}
    bool SetReceiveTimeout(int seconds, int microseconds) override { return seconds == 1 && microseconds == 0; }
    bool Connect(uint32_t address) override {
        m_Script.connectedTo = address;
        return true;
    }
    long Send(const uint8_t* data, size_t bytes) override {
        m_Script.sent.assign(data, data + bytes);
        return long(bytes);
    }
    long Receive(uint8_t*, size_t) override {
        if (m_Script.clock) *m_Script.clock += 7;
        if (m_Script.reply < 0) errno = EAGAIN;
        return m_Script.reply;
    }
    bool Close() override { return true; }

private:
    SocketScript& m_Script;
};

class PingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Logs.clear();
        NetSystem system;
        system.openIcmpSocket = [this] {
            ++script.opened;
            return std::unique_ptr<IcmpSocket>(new ScriptedSocket(script));
        };
        system.milliseconds = [this] { return clock; };
        system.listInterfaces = [this](std::vector<InterfaceAddress>& out) {
            out = interfaces;
            return true;
        };
        SetNetSystem(system);
        script.clock = &clock;
    }
    void TearDown() override { SetNetSystem(NetSystem()); }
    SocketScript script;
    uint64_t clock = 100;
    std::vector<InterfaceAddress> interfaces;
};

TEST_F(PingTest, TheEchoRequestAndItsChecksum) {
    uint8_t request[64];
    BuildEchoRequest(request);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(request[i], 0) << i;
    for (int i = 8; i < 63; ++i) EXPECT_EQ(request[i], 'X') << i;
    EXPECT_EQ(request[63], 0);
    // The ones' complement sum over the whole message, checksum included, is all ones.
    uint32_t sum = 0;
    for (int i = 0; i < 64; i += 2) sum += uint32_t(request[i]) << 8 | request[i + 1];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    EXPECT_EQ(sum, 0xFFFFu);
}

TEST_F(PingTest, RepliesTimeoutsAndEmptyDatagramsAllFinish) {
    struct Case {
        long reply;
        int32_t time;
    } cases[] = {{64, 7}, {-1, -1}, {0, -1}};
    for (const Case& c : cases) {
        script.reply = c.reply;
        PingTime* record = new PingTime("127.0.0.1");
        record->Retain();  // the routine's
        RunPing(record);
        EXPECT_TRUE(record->IsDone()) << c.reply;
        EXPECT_EQ(record->GetTime(), c.time) << c.reply;
        EXPECT_EQ(record->GetRefCount(), 1);
        record->Release();
    }
    EXPECT_EQ(script.sent.size(), 64u);
    EXPECT_EQ(script.connectedTo, IPv4("127.0.0.1"));

    script.opened = 0;
    PingTime* empty = new PingTime("");
    empty->Retain();
    RunPing(empty);
    EXPECT_TRUE(Logged("No IP present in PingTime structure."));
    EXPECT_EQ(script.opened, 0);
    EXPECT_FALSE(empty->IsDone());
    empty->Release();
}

TEST_F(PingTest, TheManagerRunsQueuedPingsOnItsThread) {
    script.reply = 64;
    ManagerPtr m = NewManager();
    PingTime* first = m->QueuePing("127.0.0.1");
    PingTime* second = m->QueuePing("127.0.0.1");
    EXPECT_EQ(first->GetRefCount(), 2);
    ASSERT_TRUE(PumpUntil({m.get()}, [&] { return first->IsDone() && second->IsDone(); }));
    EXPECT_EQ(m->GetPingQueueSize(), 0u);
    // The thread has let go of both; ours is the last reference.
    ASSERT_TRUE(PumpUntil({m.get()}, [&] { return !m->IsPingThreadRunning(); }));
    EXPECT_EQ(first->GetRefCount(), 1);
    first->Release();
    second->Release();
    // A record still queued when the manager goes is released with it.
    m->QueuePing("127.0.0.1")->Release();
}

TEST_F(PingTest, LocalAddressesSkipLoopbackDownAndOtherFamilies) {
    InterfaceAddress lo{"lo", true, true, true, IPv4("127.0.0.1")};
    interfaces = {lo};
    char buffer[kMaxLocalAddresses][16];
    EXPECT_EQ(GetLocalIPv4Addresses(buffer), 0);
    EXPECT_EQ(buffer[0][0], 0);

    InterfaceAddress down{"down0", true, false, true, IPv4("10.1.1.1")};
    InterfaceAddress v6{"six0", true, true, false, 0};
    InterfaceAddress bare{"bare0", false, true, true, 0};
    interfaces = {down, v6, bare, lo};
    for (int i = 1; i <= 11; ++i)
        interfaces.push_back({"eth" + std::to_string(i), true, true, true, IPv4(("10.0.0." + std::to_string(i)).c_str())});
    EXPECT_EQ(GetLocalIPv4Addresses(buffer), 10);
    EXPECT_STREQ(buffer[0], "10.0.0.1");
    EXPECT_STREQ(buffer[9], "10.0.0.10");
}

TEST(RealPing, TheLoopbackAnswersWhenTheSystemAllowsIt) {
    SetNetSystem(NetSystem());
    std::unique_ptr<IcmpSocket> socket = GetNetSystem().openIcmpSocket();
    if (!socket && (errno == EACCES || errno == EPERM))
        GTEST_SKIP() << "ICMP datagram sockets are refused here (ping_group_range)";
    ASSERT_TRUE(socket);
    socket.reset();
    PingTime* record = new PingTime("127.0.0.1");
    record->Retain();
    RunPing(record);
    EXPECT_TRUE(record->IsDone());
    EXPECT_GE(record->GetTime(), 0);
    record->Release();
}

}  // namespace
