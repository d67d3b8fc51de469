// The transport: the bit stream's bit order and the peer's connection
// handshake over 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <vector>

#include "Platform/Net/BitStream.h"
#include "Platform/Net/Peer.h"
#include "Platform/Net/StringCodec.h"

using namespace OrvanNet;

namespace {

std::string Bits(const BitStream& s) {
    std::string out;
    for (size_t i = 0; i < s.GetNumberOfBitsUsed(); ++i) out += ((s.GetData()[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
    return out;
}

TEST(BitStream, IntegersAndFloatsGoOutMostSignificantByteFirst) {
    BitStream s;
    s.WriteBit(true);
    s.WriteI32(0x01020304);
    s.WriteFloat(1.0f);
    s.WriteU16(0xBEEF);
    s.WriteU64(0x1122334455667788ull);
    EXPECT_EQ(Bits(s).substr(0, 33), "1" "00000001000000100000001100000100");
    bool bit = false;
    int32_t i = 0;
    float f = 0;
    uint16_t u16 = 0;
    uint64_t u64 = 0;
    ASSERT_TRUE(s.ReadBit(bit) && s.ReadI32(i) && s.ReadFloat(f) && s.ReadU16(u16) && s.ReadU64(u64));
    EXPECT_TRUE(bit);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(u64, 0x1122334455667788ull);
    EXPECT_FALSE(s.ReadBit(bit));  // past the end
}

TEST(BitStream, RightAlignedFieldsTakeWholeBytesThenTheLowBits) {
    // A 10-bit 0x2AB: bits 7..0 of the low byte, then bits 9 and 8.
    uint8_t v[2] = {0xAB, 0x02};
    BitStream s;
    s.WriteBits(v, 10);
    EXPECT_EQ(Bits(s), "1010101110");
    uint8_t back[2] = {};
    ASSERT_TRUE(s.ReadBits(back, 10));
    EXPECT_EQ(back[0], 0xAB);
    EXPECT_EQ(back[1], 0x02);
    EXPECT_FALSE(s.ReadBits(back, 1));
}

TEST(BitStream, CopyAlignAndShortReads) {
    BitStream a;
    a.WriteBit(true);
    a.WriteBit(false);
    a.WriteBit(true);
    BitStream b;
    b.WriteBit(false);
    ASSERT_TRUE(b.CopyBits(a, 1, 2));
    EXPECT_EQ(Bits(b), "001");
    EXPECT_FALSE(b.CopyBits(a, 2, 2));
    b.AlignWrite();
    EXPECT_EQ(b.GetNumberOfBitsUsed(), 8u);
    uint32_t u = 7;
    BitStream shortOne;
    shortOne.WriteU16(1);
    EXPECT_FALSE(shortOne.ReadU32(u));
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(shortOne.GetNumberOfUnreadBits(), 16u);  // a failed read reads nothing
}

TEST(StringCodec, LosslessBoundedAndRefusingShortInput) {
    const std::string binary("a\0b\xff", 4);
    struct Case {
        std::string text;
        size_t bound;
        std::string kept;
    } cases[] = {{"", 10, ""}, {binary, 10, binary}, {"abcdef", 4, "abcd"}};
    for (const Case& c : cases) {
        BitStream s;
        s.WriteBit(true);  // strings need not start on a byte
        WriteEncodedString(s, c.text);
        s.WriteU8(0x5A);
        bool bit = false;
        s.ReadBit(bit);
        std::string out = "stale";
        ASSERT_TRUE(ReadEncodedString(s, c.bound, out));
        EXPECT_EQ(out, c.kept);
        uint8_t after = 0;
        ASSERT_TRUE(s.ReadU8(after));  // the skipped rest does not shift what follows
        EXPECT_EQ(after, 0x5A);
    }
    // A count beyond the bytes that follow reads nothing.
    BitStream shortOne;
    shortOne.WriteU32(10);
    shortOne.WriteBytes("abc", 3);
    std::string out = "kept";
    EXPECT_FALSE(ReadEncodedString(shortOne, 100, out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(shortOne.GetReadOffset(), 0u);
}

TEST(SystemAddress, TextWithAndWithoutPort) {
    SystemAddress a;
    EXPECT_TRUE(a.IsUnassigned());
    ASSERT_TRUE(a.FromString("127.0.0.1:50005"));
    EXPECT_EQ(a.ToString(), "127.0.0.1:50005");
    EXPECT_EQ(a.ToString(false), "127.0.0.1");
    EXPECT_FALSE(a.FromString("127.0.0.1:70000"));
    EXPECT_FALSE(a.FromString("127.0.0.1:x"));
}

// Pumps both peers until `want` arrives at `at`, for at most `ms`.
std::vector<uint8_t> PumpUntil(Peer& at, Peer& other, uint8_t want, uint32_t ms, SystemAddress* from = nullptr) {
    std::vector<uint8_t> seen;
    uint64_t end = GetTimeMs() + ms;
    while (GetTimeMs() < end) {
        while (auto p = other.Receive()) {
        }
        while (auto p = at.Receive()) {
            seen.push_back(p->data[0]);
            if (from) *from = p->sender;
            if (p->data[0] == want) return seen;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return seen;
}

bool Has(const std::vector<uint8_t>& v, uint8_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

TEST(Peer, HandshakePasswordAndFullHost) {
    Peer server;
    ASSERT_TRUE(server.Startup(1, 0, "127.0.0.1"));
    server.SetIncomingPassword("secret");
    uint16_t port = server.GetInternalAddress().port;
    ASSERT_NE(port, 0);

    Peer wrong;
    ASSERT_TRUE(wrong.Startup(1, 0));
    ASSERT_TRUE(wrong.Connect("127.0.0.1", port, "guess"));
    auto seen = PumpUntil(wrong, server, kIDInvalidPassword, 3000);
    EXPECT_TRUE(Has(seen, kIDInvalidPassword));
    EXPECT_FALSE(Has(seen, kIDConnectionRequestAccepted));

    Peer client;
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", port, "secret"));
    EXPECT_TRUE(Has(PumpUntil(server, client, kIDNewIncomingConnection, 3000), kIDNewIncomingConnection));
    EXPECT_TRUE(Has(PumpUntil(client, server, kIDConnectionRequestAccepted, 3000), kIDConnectionRequestAccepted));

    Peer late;
    ASSERT_TRUE(late.Startup(1, 0));
    ASSERT_TRUE(late.Connect("127.0.0.1", port, "secret"));
    EXPECT_TRUE(Has(PumpUntil(late, server, kIDNoFreeIncomingConnections, 3000), kIDNoFreeIncomingConnections));

    // Payload both ways, then a closing notice reaches the host as 19.
    const uint8_t hello[] = {200, 1, 2};
    ASSERT_TRUE(client.Send(hello, 3, kHighPriority, kReliableOrdered, 0, server.GetInternalAddress(), false));
    SystemAddress from;
    EXPECT_TRUE(Has(PumpUntil(server, client, 200, 3000, &from), 200));
    client.Shutdown(300);
    EXPECT_TRUE(Has(PumpUntil(server, late, kIDDisconnectionNotification, 3000), kIDDisconnectionNotification));
}

void Echo(RPCParameters& p) {
    uint32_t v = 0;
    if (p.input->ReadU32(v)) *static_cast<uint32_t*>(p.context) = v + (p.hasTimestamp ? uint32_t(p.timestamp) : 0);
}

TEST(Peer, RPCEnvelopeRunsTheRegisteredHandler) {
    Peer server, client;
    ASSERT_TRUE(server.Startup(2, 0, "127.0.0.1"));
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalAddress().port, ""));
    PumpUntil(client, server, kIDConnectionRequestAccepted, 3000, nullptr);
    server.RegisterRPC("Echo", &Echo);
    BitStream params;
    params.WriteU32(40);
    uint64_t ts = 2;
    ASSERT_TRUE(client.RPC("Echo", &params, kHighPriority, kReliableOrdered, 0, SystemAddress::Unassigned(), true, &ts));
    ASSERT_TRUE(client.RPC("Nope", nullptr, kHighPriority, kReliableOrdered, 0, SystemAddress::Unassigned(), true, nullptr));
    uint32_t result = 0;
    std::vector<std::string> errors;
    uint64_t end = GetTimeMs() + 3000;
    while (GetTimeMs() < end && errors.size() < 2) {
        client.Receive();
        while (auto p = server.Receive())
            if (p->data[0] == kIDRemoteProcedureCall) errors.push_back(server.RunRPC(*p, &result));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(result, 42u);
    EXPECT_EQ(errors[1], "Unknown RPC 'Nope'");
    Packet truncated;
    truncated.data = {kIDRemoteProcedureCall, 9, 'E'};
    EXPECT_EQ(server.RunRPC(truncated, &result), "Malformed RPC envelope");
}

TEST(Peer, NothingListeningGivesUpAfterTheAttempts) {
    Peer probe;
    ASSERT_TRUE(probe.Startup(1, 0, "127.0.0.1"));
    uint16_t freePort = probe.GetInternalAddress().port;
    probe.Shutdown(0);  // nothing listens on that port now
    Peer client;
    ASSERT_TRUE(client.Startup(1, 0));
    uint64_t start = GetTimeMs();
    ASSERT_TRUE(client.Connect("127.0.0.1", freePort, "", 3, 100));
    int failures = 0;
    while (GetTimeMs() - start < 2000) {
        while (auto p = client.Receive()) failures += p->data[0] == kIDConnectionAttemptFailed;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(failures, 1);
}

}  // namespace
