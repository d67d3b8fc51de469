// The packed bit vectors of meshes and clips: widths, quantisation and the
// bytes a count needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Serialize/PackedBitVector.h"

namespace {

uint32_t Bits(const PackedBitData& data, int first, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        if (data[size_t(first + i) / 8] & (1u << ((first + i) % 8))) value |= 1u << i;
    return value;
}

}  // namespace

TEST(PackedBitVector, FloatsQuantiseWithinTheirRange) {
    // Equal values: range 0, everything decodes to the start.
    PackedBitVectorFloat equal;
    const float same[3] = {2.5f, 2.5f, 2.5f};
    equal.Pack(same, 1, 4, 3, 8, true);
    EXPECT_EQ(0.f, equal.m_Range);
    EXPECT_EQ(2.5f, equal.m_Start);
    EXPECT_LE(equal.m_BitSize, 32);
    for (uint8_t b : equal.m_Data) EXPECT_EQ(0, b);
    float out[3] = {};
    equal.Unpack(out, 1, 4);
    for (float f : out) EXPECT_EQ(2.5f, f);

    // Widths 1 to 32 round-trip within one step; 32 bits neither overflow nor wrap.
    const float values[5] = {-3.f, 0.f, 1.25f, 7.f, 4.5f};
    for (int bits : {1, 6, 16, 24, 32}) {
        PackedBitVectorFloat v;
        v.Pack(values, 1, 4, 5, bits, false);
        EXPECT_EQ(5u, v.m_NumItems);
        EXPECT_EQ(size_t((5 * bits + 7) / 8), v.m_Data.size());
        float decoded[5];
        v.Unpack(decoded, 1, 4);
        const float step = 10.f / float((uint64_t(1) << bits) - 1);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(values[i], decoded[i], step * 1.01f + 1e-5f) << bits;
        EXPECT_EQ(-3.f, decoded[0]);
        EXPECT_NEAR(7.f, decoded[3], 1e-5f) << bits;
    }

    // Adjusted widths grow by ceil(log2(range)) and stop at 32.
    PackedBitVectorFloat adjusted;
    adjusted.Pack(values, 1, 4, 5, 8, true);
    EXPECT_EQ(8 + 4, adjusted.m_BitSize);
    adjusted.Pack(values, 1, 4, 5, 30, true);
    EXPECT_EQ(32, adjusted.m_BitSize);

    // Strided chunks, the first items of each; unpacking from an item on.
    const float chunks[6] = {1, 2, 99, 3, 4, 99};
    PackedBitVectorFloat v;
    v.Pack(chunks, 2, 12, 2, 16, false);
    EXPECT_EQ(4u, v.m_NumItems);
    float tail[2];
    v.Unpack(tail, 2, 8, 2, 1);
    EXPECT_NEAR(3.f, tail[0], 1e-4f);
    EXPECT_NEAR(4.f, tail[1], 1e-4f);
}

TEST(PackedBitVector, IntegersOfNoneOrMaskedWidth) {
    PackedBitVectorInt none;
    none.Pack(static_cast<const uint32_t*>(nullptr), 0);
    EXPECT_EQ(0, none.m_BitSize);
    EXPECT_TRUE(none.m_Data.empty());
    // Unpacking masks to the width.
    PackedBitVectorInt v;
    const uint16_t small[3] = {5, 2, 7};
    v.Pack(small, 3);
    EXPECT_EQ(3, v.m_BitSize);
    v.m_Data[0] = 0xFF;
    uint16_t out[3];
    v.Unpack(out);
    EXPECT_EQ(7, out[0]);
    EXPECT_EQ(7, out[1]);
}

TEST(PackedBitVector, QuaternionsTake32Bits) {
    const Quaternionf rotations[4] = {Quaternionf(0, 0, 0, 1), Normalize(Quaternionf(0.1f, -0.7f, 0.2f, 0.3f)),
                                      Normalize(Quaternionf(0.5f, 0.5f, -0.5f, -0.5f)),
                                      Normalize(Quaternionf(-0.9f, 0.1f, 0.1f, 0.1f))};
    PackedBitVectorQuat v;
    v.Pack(rotations, 4);
    EXPECT_EQ(4u, v.m_NumItems);
    EXPECT_EQ(16u, v.m_Data.size());
    Quaternionf out[4];
    v.Unpack(out);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rotations[i].x, out[i].x, 4e-3f) << i;
        EXPECT_NEAR(rotations[i].y, out[i].y, 4e-3f) << i;
        EXPECT_NEAR(rotations[i].z, out[i].z, 4e-3f) << i;
        EXPECT_NEAR(rotations[i].w, out[i].w, 4e-3f) << i;
    }
    // The largest component keeps its sign; ties go to the earlier one (x).
    EXPECT_LT(out[3].x, 0.f);
    EXPECT_EQ(4, v.m_Data[12] & 7);  // x, negative
    EXPECT_EQ(0, v.m_Data[8] & 3);   // the tie of four halves: x
}

TEST(PackedBitVector, IntegerWidthsAreExact) {
    struct Case {
        uint32_t max;
        int bits;
    };
    // 2^24 and 2^24 + 1 are where a single-precision logarithm goes wrong.
    const Case cases[] = {{0, 0},        {1, 1},         {255, 8},          {256, 9},
                          {1u << 24, 25}, {(1u << 24) + 1, 25}, {0x7FFFFFFF, 31}, {0xFFFFFFFF, 32}};
    for (const Case& c : cases) {
        const uint32_t values[3] = {0, c.max, c.max / 2};
        PackedBitVectorInt packed;
        packed.Pack(values, 3);
        EXPECT_EQ(packed.m_BitSize, c.bits) << c.max;
        EXPECT_EQ(packed.m_Data.size(), size_t((3 * c.bits + 7) / 8));
        uint32_t back[3];
        packed.Unpack(back);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], values[i]) << c.max;
    }
}

TEST(PackedBitVector, QuaternionHeadersAndWidths) {
    const Quaternionf values[2] = {Quaternionf(0, 0, 0, 1), Quaternionf(-0.5f, 0.5f, 0.5f, 0.5f)};
    PackedBitVectorQuat packed;
    packed.Pack(values, 2);
    ASSERT_EQ(packed.m_Data.size(), 8u);
    // Identity: header 3, x in 9 bits as 255, y and z in 10 bits as 511.
    EXPECT_EQ(Bits(packed.m_Data, 0, 3), 3u);
    EXPECT_EQ(Bits(packed.m_Data, 3, 9), 255u);
    EXPECT_EQ(Bits(packed.m_Data, 12, 10), 511u);
    EXPECT_EQ(Bits(packed.m_Data, 22, 10), 511u);
    // The four-way tie keeps x, negative: header 4, then y in 9 bits.
    EXPECT_EQ(Bits(packed.m_Data, 32, 3), 4u);
    EXPECT_EQ(Bits(packed.m_Data, 35, 9), uint32_t(511 * 0.75f));

    Quaternionf back[2];
    packed.Unpack(back);
    EXPECT_NEAR(back[0].x, -0.002f, 0.0005f);
    EXPECT_NEAR(back[0].y, -0.001f, 0.0005f);
    EXPECT_NEAR(back[0].w, 1.0f, 1e-5f);
    EXPECT_NEAR(back[1].x, -0.5f, 0.005f);
    EXPECT_NEAR(back[1].w, 0.5f, 0.005f);
}

TEST(PackedBitVector, LoadQuaternionsNeverGivesNaN) {
    // All three stored components at +1: 1 - sum is negative.
    PackedBitVectorQuat packed;
    packed.m_NumItems = 1;
    packed.m_Data = {0xFF, 0xFF, 0xFF, 0xFF};
    Quaternionf back;
    packed.Unpack(&back);
    EXPECT_FALSE(std::isnan(back.x) || std::isnan(back.y) || std::isnan(back.z) || std::isnan(back.w));
}

TEST(PackedBitVector, FloatRunsOverTheirRange) {
    const float values[3] = {-1.0f, 0.0f, 1.0f};
    PackedBitVectorFloat packed;
    packed.PackRun(values, 3, 6);
    EXPECT_EQ(packed.m_Start, -1.0f);
    EXPECT_EQ(packed.m_Range, 2.0f);
    float back[3];
    packed.Unpack(back, 1, 4);
    EXPECT_EQ(back[0], -1.0f);
    EXPECT_NEAR(back[1], 0.0f, 2.0f / 63);
    EXPECT_EQ(back[2], 1.0f);

    const float same[2] = {0.25f, 0.25f};
    packed.PackRun(same, 2, 6);
    EXPECT_EQ(packed.m_Range, 0.0f);
    packed.Unpack(back, 1, 4);
    EXPECT_EQ(back[0], 0.25f);
    EXPECT_EQ(back[1], 0.25f);
}


// A count is backed when the bytes hold that many items of the width; items
// of no bits need none.
TEST(PackedBitVector, CountsAgainstTheBytes) {
    struct Case {
        uint32_t count;
        uint8_t bits;
        size_t bytes;
        bool backed;
    };
    const Case cases[] = {{0, 6, 0, true},  {4, 6, 3, true},        {5, 6, 3, false},
                          {3, 0, 0, true},  {0xFFFFFFFF, 32, 16, false}, {2, 40, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.bits) + " bits");
        PackedBitVectorInt ints;
        ints.m_NumItems = c.count;
        ints.m_BitSize = c.bits;
        ints.m_Data.assign(c.bytes, 0);
        EXPECT_EQ(ints.HoldsItsCount(), c.backed);
        PackedBitVectorFloat floats;
        floats.m_NumItems = c.count;
        floats.m_BitSize = c.bits;
        floats.m_Data.assign(c.bytes, 0);
        EXPECT_EQ(floats.HoldsItsCount(), c.backed);
    }
    PackedBitVectorQuat rotations;
    rotations.m_NumItems = 3;
    rotations.m_Data.assign(11, 0);
    EXPECT_FALSE(rotations.HoldsItsCount());
    rotations.m_Data.assign(12, 0);
    EXPECT_TRUE(rotations.HoldsItsCount());
    EXPECT_FALSE(rotations.HasDataFor(4));
}
