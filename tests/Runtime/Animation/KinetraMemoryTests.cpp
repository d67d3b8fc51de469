#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

// The tests keep the kinetra names to themselves: test files are built
// together in one unit.
namespace kinetra_memory_tests {
using namespace kinetra;
using namespace kinetra::memory;

TEST(ChainedAllocator, BlocksFollowTheDefaultSizeAndTheLargeRequests) {
    ChainedAllocator allocator(256);
    // The first request opens a block and gets its aligned start.
    void* first = allocator.Allocate(0, 8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, allocator.GetTailData());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(allocator.GetTailCapacity(), 256u);
    // Zero bytes did not advance: the next request starts there.
    EXPECT_EQ(allocator.Allocate(4, 4), first);

    // Above the default size: a block of exactly that size.
    ASSERT_NE(allocator.Allocate(1000, 16), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    EXPECT_EQ(allocator.GetTailCapacity(), 1000u);
    // The full block cannot hold more: a default-sized one follows.
    ASSERT_NE(allocator.Allocate(8, 8), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 3u);
    EXPECT_EQ(allocator.GetTailCapacity(), 256u);

    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    ASSERT_NE(allocator.Allocate(8, 8), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.GetTailCapacity(), 256u);
}

TEST(ChainedAllocator, AddBlockReservesExactlyOnAnEmptyChain) {
    ChainedAllocator allocator(4096);
    allocator.AddBlock(0);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    allocator.AddBlock(100);
    EXPECT_EQ(allocator.GetTailCapacity(), 100u);
    allocator.AddBlock(100);  // later blocks are at least the default size
    EXPECT_EQ(allocator.GetTailCapacity(), 4096u);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
}

TEST(InPlaceAllocator, ExactBufferSucceedsOneByteShortFails) {
    alignas(16) uint8_t buffer[32];
    InPlaceAllocator exact(buffer, 24);
    EXPECT_EQ(exact.Allocate(4, 4), buffer);
    EXPECT_EQ(exact.Allocate(16, 8), buffer + 8);
    InPlaceAllocator shortBy1(buffer, 23);
    EXPECT_EQ(shortBy1.Allocate(4, 4), buffer);
    EXPECT_EQ(shortBy1.Allocate(16, 8), nullptr);
    // A refusal leaves the cursor: a smaller request still fits.
    EXPECT_EQ(shortBy1.Allocate(4, 4), buffer + 4);
}

TEST(ValueArrayConstant, CreateCopyFindAndResizeToZero) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = CreateValueArrayConstant(kQuaternionType, 3, allocator);
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_Count, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(constant->m_ValueArray.Get()[i].m_Type, uint32_t(kQuaternionType));
        EXPECT_EQ(constant->m_ValueArray.Get()[i].m_Index, i);
        EXPECT_EQ(constant->m_ValueArray.Get()[i].m_ID, 0u);
    }
    constant->m_ValueArray.Get()[1].m_ID = 77;
    constant->m_ValueArray.Get()[2].m_ID = 77;
    ValueArrayConstant* copy = CopyValueArrayConstant(*constant, allocator);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_ValueArray.Get(), constant->m_ValueArray.Get());
    EXPECT_EQ(FindValueIndex(copy, 77), 1);
    EXPECT_EQ(FindValueIndex(copy, 5), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 0), -1);

    ResizeArray(allocator, copy->m_Count, copy->m_ValueArray, 0);
    EXPECT_EQ(copy->m_ValueArray.GetOffset(), 0);
    EXPECT_EQ(FindValueIndex(copy, 0), -1);
    DestroyValueArrayConstant(nullptr, allocator);
    DestroyValueArrayConstant(copy, allocator);
}

TEST(ClipMuscleConstant, DefaultRoundTripsByteIdenticalAndStaysRelocatable) {
    ChainedAllocator allocator;
    ClipMuscleConstant* constant = CreateClipMuscleConstant(allocator);
    ASSERT_NE(constant, nullptr);
    const AnimationTest::Bytes written = AnimationTest::Write(*constant, static_cast<Allocator*>(&allocator));
    // Writing created the empty clip and binding records in the allocator.
    ASSERT_NE(constant->m_Clip.Get(), nullptr);
    ASSERT_NE(constant->m_Clip->m_Binding.Get(), nullptr);

    // HumanPose 816, five xforms 240, speed 16, clip 4 + 4 + 20 + 4 + 4, six
    // floats 24, index array 4 + 536, deltas 4, ten flags padded to 12.
    EXPECT_EQ(written.size(), 816u + 240 + 16 + 36 + 24 + 540 + 4 + 12);

    ChainedAllocator readAllocator;
    readAllocator.AddBlock(4096);
    ClipMuscleConstant* read = CreateClipMuscleConstant(readAllocator);
    const size_t end = AnimationTest::Read(*read, written, static_cast<Allocator*>(&readAllocator));
    EXPECT_EQ(end, written.size());
    EXPECT_EQ(read->m_StopTime, 1.0f);
    EXPECT_TRUE(read->m_KeepOriginalPositionY);
    EXPECT_EQ(read->m_IndexArray[133], -1);
    EXPECT_EQ(AnimationTest::Write(*read, static_cast<Allocator*>(&readAllocator)), written);

    // A byte copy elsewhere still resolves its own records.
    std::vector<uint8_t> block(readAllocator.GetTailCapacity());
    std::memcpy(block.data(), readAllocator.GetTailData(), block.size());
    auto* moved = reinterpret_cast<ClipMuscleConstant*>(
        block.data() + (reinterpret_cast<const uint8_t*>(read) - readAllocator.GetTailData()));
    const uint8_t* clip = reinterpret_cast<const uint8_t*>(moved->m_Clip.Get());
    EXPECT_GE(clip, block.data());
    EXPECT_LT(clip, block.data() + block.size());
    EXPECT_GE(reinterpret_cast<const uint8_t*>(moved->m_Clip->m_Binding.Get()), block.data());
}

TEST(ClipMuscleConstant, ShortIndexArrayKeepsTheRestAndArraysReadIntoTheAllocator) {
    ChainedAllocator allocator;
    ClipMuscleConstant* source = CreateClipMuscleConstant(allocator);
    Allocator* base = &allocator;
    AnimationTest::Bytes bytes = AnimationTest::Write(*source, base);
    // Rewrite the index array's count to 7, values 0..6, and drop the rest.
    const size_t indexAt = 816 + 240 + 16 + 36 + 24;
    AnimationTest::Bytes edited(bytes.begin(), bytes.begin() + long(indexAt));
    const int32_t seven = 7;
    edited.insert(edited.end(), reinterpret_cast<const uint8_t*>(&seven), reinterpret_cast<const uint8_t*>(&seven) + 4);
    for (int32_t i = 0; i < 7; ++i)
        edited.insert(edited.end(), reinterpret_cast<const uint8_t*>(&i), reinterpret_cast<const uint8_t*>(&i) + 4);
    // Two value deltas, then the flags.
    const int32_t two = 2;
    const float deltas[4] = {0.5f, 1.5f, 2.0f, 3.0f};
    edited.insert(edited.end(), reinterpret_cast<const uint8_t*>(&two), reinterpret_cast<const uint8_t*>(&two) + 4);
    edited.insert(edited.end(), reinterpret_cast<const uint8_t*>(deltas), reinterpret_cast<const uint8_t*>(deltas) + 16);
    edited.insert(edited.end(), bytes.end() - 12, bytes.end());

    ChainedAllocator readAllocator;
    ClipMuscleConstant* read = CreateClipMuscleConstant(readAllocator);
    Allocator* readBase = &readAllocator;
    EXPECT_EQ(AnimationTest::Read(*read, edited, readBase), edited.size());
    EXPECT_EQ(read->m_IndexArray[6], 6);
    for (int i = 7; i < ClipMuscleConstant::kChannelCount; ++i) ASSERT_EQ(read->m_IndexArray[i], -1) << i;
    ASSERT_EQ(read->m_ValueArrayDeltaCount, 2u);
    EXPECT_EQ(read->m_ValueArrayDelta.Get()[1].m_Stop, 3.0f);
    EXPECT_TRUE(read->m_KeepOriginalPositionY);
}

TEST(HumanPose, BinaryFormIs816Bytes) {
    HumanPose pose;
    EXPECT_EQ(AnimationTest::Write(pose).size(), 816u);
}

}  // namespace kinetra_memory_tests
