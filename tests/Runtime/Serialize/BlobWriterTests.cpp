// Placement, alignment and offsets of the blob writer.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Serialize/BlobWriter.h"

namespace {

int64_t ReadOffset(const DynamicArray<uint8_t>& out, size_t at, size_t width) {
    int64_t value = 0;
    if (width == 8) {
        std::memcpy(&value, out.data() + at, 8);
    } else {
        int32_t narrow = 0;
        std::memcpy(&narrow, out.data() + at, 4);
        value = narrow;
    }
    return value;
}

TEST(BlobWriter, AnOffsetPointerTakesSixteenEightOrFourBytesByTarget) {
    const struct {
        int target;
        size_t advance;
    } cases[] = {{-2, 16}, {24, 8}, {19, 8}, {22, 8}, {25, 8}, {9, 4}, {20, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        DynamicArray<uint8_t> out;
        BlobWriter writer(out, 0, c.target);
        EXPECT_EQ(writer.IsNativeTarget(), c.target == -2);
        EXPECT_TRUE(writer.IsNewBlock());
        writer.PushBlock(32, nullptr, 8);
        EXPECT_FALSE(writer.IsNewBlock());
        writer.WriteOffsetPointer(false, 8);
        EXPECT_EQ(writer.GetWrittenInBlock(), c.advance);
        // Without a target: 0, and the next structure stays in this block.
        EXPECT_EQ(ReadOffset(out, 0, c.advance == 4 ? 4 : 8), 0);
        EXPECT_FALSE(writer.IsNewBlock());
    }
}

TEST(BlobWriter, BlocksAlignWithZeroPaddingAndOffsetsPointAtTheNextBlock) {
    DynamicArray<uint8_t> out;
    BlobWriter writer(out, 0, 24);
    writer.PushBlock(20, nullptr, 4);
    for (int i = 0; i < 8; ++i) writer.Write(uint8_t(0xAA));
    // The field at 8 points where the next block, aligned to 8, starts: 24.
    writer.WriteOffsetPointer(true, 8);
    EXPECT_TRUE(writer.IsNewBlock());
    EXPECT_EQ(ReadOffset(out, 8, 8), 16);
    writer.PushBlock(4, nullptr, 8);
    writer.Write(int32_t(0x01020304));
    writer.PopBlock();
    writer.PopBlock();
    ASSERT_EQ(out.size(), 28u);
    for (size_t i = 20; i < 24; ++i) EXPECT_EQ(out[i], 0) << i;
    int32_t value = 0;
    std::memcpy(&value, out.data() + 24, 4);
    EXPECT_EQ(value, 0x01020304);
}

TEST(BlobWriter, SwappedOutputReversesOffsetsAndFields) {
    DynamicArray<uint8_t> out;
    BlobWriter writer(out, BlobWriter::kOptionSwapBytes, 9);
    EXPECT_TRUE(writer.IsSwapping());
    writer.PushBlock(16, nullptr, 4);
    writer.Write(uint16_t(0x0102));
    writer.Write(uint16_t(0));
    writer.WriteOffset(4, 16);
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0x02);
    const uint8_t swapped16[4] = {0, 0, 0, 16};
    EXPECT_EQ(std::memcmp(out.data() + 4, swapped16, 4), 0);
}

}  // namespace
