#include <gtest/gtest.h>

#include "Runtime/Core/Serialize/FileCacherRead.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "SerializeTestSupport.h"

using namespace SerializeTest;

TEST(FileCacheReaderTest, LastBlockHoldsOnlyTheFileTailAndBlocksPastTheEndAreEmpty) {
    const std::vector<uint8_t> contents = Pattern(10000);
    TempFile file(contents);
    FileCacherRead reader(file.Path().c_str(), 7168, 2);
    EXPECT_EQ(reader.GetFileLength(), 10000u);
    EXPECT_EQ(reader.GetCacheSize(), 7168u);

    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    reader.LockCacheBlock(1, &start, &end);
    ASSERT_EQ(end - start, 2832);
    EXPECT_EQ(0, std::memcmp(start, contents.data() + 7168, 2832));
    reader.UnlockCacheBlock(1);

    reader.LockCacheBlock(5, &start, &end);
    EXPECT_EQ(start, end);
    reader.UnlockCacheBlock(5);
}

TEST(FileCacheReaderTest, EvictsTheLeastRecentlyLockedUnlockedBlockAndGrowsOnlyWhileAllAreLocked) {
    TempFile file(Pattern(4 * 64));
    FileCacherRead reader(file.Path().c_str(), 64, 2);
    uint8_t* s;
    uint8_t* e;
    reader.LockCacheBlock(0, &s, &e);
    reader.LockCacheBlock(1, &s, &e);
    reader.UnlockCacheBlock(1);
    reader.UnlockCacheBlock(0);
    // Block 0 was locked first, so it is the older one.
    reader.LockCacheBlock(2, &s, &e);
    EXPECT_FALSE(reader.IsBlockCached(0));
    EXPECT_TRUE(reader.IsBlockCached(1));
    reader.UnlockCacheBlock(2);

    reader.LockCacheBlock(1, &s, &e);
    reader.LockCacheBlock(2, &s, &e);
    reader.LockCacheBlock(3, &s, &e);  // both cached blocks locked: cached anyway
    EXPECT_EQ(reader.GetCachedBlockCount(), 3u);
    EXPECT_EQ(0, std::memcmp(s, Pattern(256).data() + 192, 64));
    reader.UnlockCacheBlock(3);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    reader.UnlockCacheBlock(2);
    reader.UnlockCacheBlock(1);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
}

TEST(FileCacheReaderTest, MissingFileReadsAsEmptyAndShortDirectReadIsReportedAndZeroFilled) {
    {
        ErrorCapture log;
        FileCacherRead reader("/nonexistent-folder/none.assets", 7168, 2);
        EXPECT_EQ(reader.GetFileLength(), 0u);
        EXPECT_EQ(log.Count("Could not open file /nonexistent-folder/none.assets for read"), 1);
    }
    TempFile file(Pattern(100));
    FileCacherRead reader(file.Path().c_str(), 64, 2);
    std::vector<uint8_t> out(20, 0xCC);
    ErrorCapture log;
    reader.DirectRead(out.data(), 90, 20);
    EXPECT_EQ(log.Count("m_FileSize - position < size"), 1);
    EXPECT_EQ(0, std::memcmp(out.data(), Pattern(100).data() + 90, 10));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 10, out.end()), std::vector<uint8_t>(10, 0));
}

TEST(MemoryCacheBlocksTest, BlockSourcesEndAtTheirData) {
    // Blocks of 102400 bytes over 150000 bytes: the second ends after 47600.
    std::vector<uint8_t> first(102400, 1), second(102400, 2);
    uint8_t* blocks[2] = {first.data(), second.data()};
    MemoryCacherReadBlocks blockReader(blocks, 150000, 102400);
    uint8_t* s;
    uint8_t* e;
    blockReader.LockCacheBlock(1, &s, &e);
    EXPECT_EQ(s, second.data());
    EXPECT_EQ(e - s, 47600);
    blockReader.LockCacheBlock(2, &s, &e);
    EXPECT_EQ(s, e);
    EXPECT_EQ(blockReader.GetAddressOfMemory(), first.data());
    uint8_t straddle[4];
    blockReader.DirectRead(straddle, 102398, 4);
    EXPECT_EQ(std::vector<uint8_t>(straddle, straddle + 4), (std::vector<uint8_t>{1, 1, 2, 2}));

    // A memory reader over 300 bytes: block 1 is bytes 256 to 299.
    DynamicArray<uint8_t> array = ArrayOf(Pattern(300));
    MemoryCacheReader memoryReader(array);
    memoryReader.LockCacheBlock(1, &s, &e);
    EXPECT_EQ(s, array.data() + 256);
    EXPECT_EQ(e - s, 44);
    memoryReader.LockCacheBlock(2, &s, &e);
    EXPECT_EQ(s, e);
}

TEST(MemoryCacheBlocksTest, MemoryWriterGrowsByWholeBlocksAndTrimsOnCompletion) {
    DynamicArray<uint8_t> array;
    MemoryCacheWriter writer(array);
    uint8_t* s;
    uint8_t* e;
    writer.LockCacheBlock(3, &s, &e);
    EXPECT_EQ(array.size(), 1024u);
    EXPECT_EQ(s, array.data() + 768);
    EXPECT_EQ(e - s, 256);
    EXPECT_TRUE(writer.CompleteWriting(900));
    EXPECT_EQ(array.size(), 900u);
    EXPECT_EQ(array.capacity(), 900u);

    ErrorCapture log;
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.Count("GetAddressOfMemory called on CacheWriterBase which does not support it"), 1);
}
