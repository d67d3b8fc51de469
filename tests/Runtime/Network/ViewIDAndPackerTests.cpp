// View IDs (text, compact encoding) and the state delta packer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/StateDeltaPacker.h"

using OrvanNet::BitStream;

namespace {

std::string Bits(const BitStream& s, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < s.GetNumberOfBitsUsed(); ++i)
        out += ((s.GetData()[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
    return out;
}

TEST(NetworkViewID, CompactFormsRoundTripWithTheirWidths) {
    struct Case {
        NetworkViewID id;
        size_t bits;
    } cases[] = {
        {{15, 1023, 1}, 16}, {{15, 1024, 1}, 32}, {{16, 1023, 1}, 32}, {{32767, 16383, 1}, 32},
        {{0, 16383, 0}, 16}, {{0, 16384, 0}, 32}, {{0, kMaxCompactAllocatedViewID, 0}, 32},
    };
    for (const Case& c : cases) {
        BitStream s;
        ASSERT_TRUE(WriteCompactViewID(c.id, s));
        EXPECT_EQ(s.GetNumberOfBitsUsed(), c.bits) << NetworkViewIDToText(c.id);
        NetworkViewID back;
        ASSERT_TRUE(ReadCompactViewID(s, back));
        EXPECT_EQ(back, c.id) << NetworkViewIDToText(c.id);
    }
    // No form: nothing written.
    for (NetworkViewID none : {NetworkViewID{0, kMaxCompactAllocatedViewID + 1, 0}, NetworkViewID{0, 16384, 1},
                               NetworkViewID{32768, 1, 1}}) {
        BitStream s;
        EXPECT_FALSE(WriteCompactViewID(none, s));
        EXPECT_EQ(s.GetNumberOfBitsUsed(), 0u);
    }
}

TEST(NetworkViewID, TextAndBitOrder) {
    EXPECT_EQ(NetworkViewIDToText({2, 5, 1}), "SceneID: 5 Level Prefix: 2");
    EXPECT_EQ(NetworkViewIDToText(NetworkViewID::Allocated(77)), "AllocatedID: 77");
    BitStream s;
    WriteCompactViewID({0, 0x2AB, 1}, s);
    EXPECT_EQ(Bits(s), "00" "0000" "10101011" "10");
}

TEST(NetworkViewID, ShortAndReservedReads) {
    BitStream fifteen;
    for (int i = 0; i < 15; ++i) fifteen.WriteBit(false);
    NetworkViewID id = NetworkViewID::Allocated(3);
    EXPECT_FALSE(ReadCompactViewID(fifteen, id));
    EXPECT_TRUE(id.IsUnassigned());

    BitStream longButShort;  // a 32-bit form with only 20 bits
    longButShort.WriteBit(true);
    for (int i = 0; i < 19; ++i) longButShort.WriteBit(false);
    EXPECT_FALSE(ReadCompactViewID(longButShort, id));

    BitStream reserved;  // 1, 1, type bit 1 (allocated), then 61 further bits
    reserved.WriteBit(true);
    reserved.WriteBit(true);
    reserved.WriteBit(true);
    for (int i = 0; i < 61; ++i) reserved.WriteBit(true);
    ASSERT_TRUE(ReadCompactViewID(reserved, id));
    EXPECT_EQ(id, (NetworkViewID{0, 0, 0}));
    EXPECT_EQ(reserved.GetReadOffset(), 3u);  // only the type bit was taken
}

std::vector<uint8_t> FloatRecord(float f) {
    std::vector<uint8_t> r(4);
    std::memcpy(r.data(), &f, 4);
    return r;
}

float FloatAt(const std::vector<uint8_t>& r, size_t at = 0) {
    float f;
    std::memcpy(&f, r.data() + at, 4);
    return f;
}

TEST(StateDeltaPacker, FloatDeltaAgainstTheBase) {
    struct Case {
        float value;
        size_t bits;
        bool written;
        float appended;
    } cases[] = {
        {2.0f, 33, true, 2.0f},   // exactly the maximum delta: sent
        {1.75f, 1, false, 1.5f},  // less: the base value stays
        {std::numeric_limits<float>::quiet_NaN(), 33, true, std::numeric_limits<float>::quiet_NaN()},
    };
    std::vector<uint8_t> base = FloatRecord(1.5f);
    for (const Case& c : cases) {
        BitStream s;
        std::vector<uint8_t> fresh;
        StateDeltaPacker p(s, &fresh, base.data(), int32_t(base.size()), false);
        float v = c.value;
        p.SerializeFloat(v, 0.5f);
        EXPECT_EQ(s.GetNumberOfBitsUsed(), c.bits) << c.value;
        EXPECT_EQ(p.HasWritten(), c.written) << c.value;
        ASSERT_EQ(fresh.size(), 4u);
        if (std::isnan(c.appended))
            EXPECT_TRUE(std::isnan(FloatAt(fresh)));
        else
            EXPECT_EQ(FloatAt(fresh), c.appended);
        EXPECT_EQ(Bits(s).substr(0, 1), c.bits == 1 ? "0" : "1");

        // The reader rebuilds the same record.
        std::vector<uint8_t> received;
        StateDeltaPacker r(s, &received, base.data(), int32_t(base.size()), true);
        float got = 0;
        r.SerializeFloat(got, 0.5f);
        EXPECT_TRUE(r.ReadOK());
        EXPECT_EQ(std::memcmp(received.data(), fresh.data(), 4), 0);
    }
}

TEST(StateDeltaPacker, EmptyBaseComparesWithZeroAndBoolsOnlyMarkChanges) {
    BitStream s;
    std::vector<uint8_t> fresh;
    StateDeltaPacker p(s, &fresh, nullptr, 0, false);
    int32_t zero = 0, seven = 7;
    bool no = false;
    NetworkViewID none;
    p.SerializeInt(zero);
    p.SerializeBool(no);
    p.SerializeViewID(none);
    EXPECT_EQ(Bits(s), "000");
    EXPECT_FALSE(p.HasWritten());  // an unchanged state is not sent
    p.SerializeInt(seven);
    EXPECT_TRUE(p.HasWritten());
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 3u + 33u);
    EXPECT_EQ(fresh.size(), 4u + 1u + 12u + 4u);

    // The unchanged bool against a base holding true: its bit, no written.
    std::vector<uint8_t> base = {1};
    BitStream t;
    std::vector<uint8_t> next;
    StateDeltaPacker q(t, &next, base.data(), 1, false);
    bool yes = true;
    q.SerializeBool(yes);
    EXPECT_EQ(Bits(t), "1");
    EXPECT_FALSE(q.HasWritten());
}

TEST(StateDeltaPacker, ReaderOutOfBitsTakesBaseValues) {
    std::vector<uint8_t> base(8);
    int32_t b0 = 11, b1 = 22;
    std::memcpy(base.data(), &b0, 4);
    std::memcpy(base.data() + 4, &b1, 4);
    BitStream s;
    s.WriteBit(true);
    s.WriteI32(5);  // first value sent in full, then the stream ends
    std::vector<uint8_t> fresh;
    StateDeltaPacker r(s, &fresh, base.data(), 8, true);
    int32_t a = 0, b = 0;
    r.SerializeInt(a);
    EXPECT_TRUE(r.ReadOK());
    r.SerializeInt(b);
    EXPECT_FALSE(r.ReadOK());
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 22);

    // Without delta a failed read leaves the destination alone.
    BitStream empty;
    StateDeltaPacker plain(empty, true);
    float f = 3.0f;
    plain.SerializeFloat(f);
    EXPECT_FALSE(plain.ReadOK());
    EXPECT_EQ(f, 3.0f);
}

TEST(StateDeltaPacker, ViewIDWithoutAFormIsRefused) {
    BitStream s;
    StateDeltaPacker p(s, false);
    NetworkViewID big = NetworkViewID::Allocated(kMaxCompactAllocatedViewID + 1);
    EXPECT_FALSE(p.SerializeViewID(big));
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 0u);
}

}  // namespace
