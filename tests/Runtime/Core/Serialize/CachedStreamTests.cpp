#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/CachedWriter.h"
#include "SerializeTestSupport.h"

using namespace SerializeTest;

namespace {

// A block source over a byte vector with a chosen block size that records
// how it is used.
class RecordingSource : public CacheReaderBase {
public:
    RecordingSource(std::vector<uint8_t> bytes, size_t blockSize) : m_Bytes(std::move(bytes)), m_BlockSize(blockSize) {}
    void DirectRead(uint8_t* destination, size_t position, size_t size) override {
        directReads.push_back({position, size});
        std::memcpy(destination, m_Bytes.data() + position, size);
    }
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override {
        locks.push_back(block);
        ++lockedNow;
        const size_t from = std::min(block * m_BlockSize, m_Bytes.size());
        const size_t to = std::min(from + m_BlockSize, m_Bytes.size());
        *start = m_Bytes.data() + from;
        *end = m_Bytes.data() + to;
    }
    void UnlockCacheBlock(size_t) override { --lockedNow; }
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return "test.assets"; }
    size_t GetFileLength() const override { return m_Bytes.size(); }

    struct Range {
        size_t position, size;
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> directReads;
    std::vector<size_t> locks;
    int lockedNow = 0;

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_BlockSize;
};

// A block sink recording which blocks were locked.
class RecordingSink : public CacheWriterBase {
public:
    explicit RecordingSink(size_t blockSize) : m_BlockSize(blockSize) {}
    bool CompleteWriting(size_t size) override {
        bytes.resize(size);
        return true;
    }
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override {
        locks.push_back(block);
        if (bytes.size() < (block + 1) * m_BlockSize) bytes.resize((block + 1) * m_BlockSize, 0xEE);
        *start = bytes.data() + block * m_BlockSize;
        *end = *start + m_BlockSize;
    }
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return "sink"; }
    size_t GetFileLength() const override { return bytes.size(); }

    std::vector<uint8_t> bytes;
    std::vector<size_t> locks;

private:
    size_t m_BlockSize;
};

const char* kCorrupted = "The file 'test.assets' is corrupted! Remove it and launch orvan again!\n[Position out of bounds! ";

}  // namespace

TEST(CachedReaderTest, RangeChecksReportEndRelationAndLimitOnceThenYieldZeros) {
    struct Case {
        const char* what;
        size_t rangeStart, rangeSize, position, readSize;
        const char* message;  // after the common prefix; null when the read succeeds
    };
    // Blocks of 16 bytes over 64; a range ending inside block 0 cuts its end.
    const Case cases[] = {
        {"exactly to the range end", 2, 10, 2, 10, nullptr},
        {"past the range end inside the cut first block", 2, 10, 2, 11, "13 > 12]"},
        {"moving one byte before the range start", 8, 12, 7, 4, "7 < 8]"},
        {"past the end of the source", 0, 1000, 60, 8, "68 > 64]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSource source(Pattern(64), 16);
        CachedReader reader;
        ErrorCapture log;
        reader.InitRead(source, c.rangeStart, c.rangeSize);
        reader.SetPosition(c.position);
        std::vector<uint8_t> out(c.readSize, 0xCC);
        reader.Read(out.data(), out.size());
        if (!c.message) {
            EXPECT_FALSE(reader.HasFailed());
            EXPECT_EQ(0, std::memcmp(out.data(), Pattern(64).data() + c.position, c.readSize));
            EXPECT_EQ(reader.End(), c.position + c.readSize);
            EXPECT_EQ(log.Count("corrupted"), 0);
            continue;
        }
        EXPECT_TRUE(reader.HasFailed());
        EXPECT_EQ(out, std::vector<uint8_t>(c.readSize, 0));
        // Every later read gives zeros, with no further message.
        uint32_t later = 0xFFFFFFFF;
        reader.ReadValue(later);
        EXPECT_EQ(later, 0u);
        reader.End();
        EXPECT_EQ(log.Count(std::string(kCorrupted) + c.message), 1);
        EXPECT_EQ(log.Count("corrupted"), 1);
        EXPECT_EQ(source.lockedNow, 0);
    }
}

TEST(CachedReaderTest, OverrunInsideALaterBlockIsCopiedAndReportedAtTheEnd) {
    RecordingSource source(Pattern(64), 16);
    CachedReader reader;
    ErrorCapture log;
    reader.InitRead(source, 4, 22);  // range [4, 26)
    reader.SetPosition(24);          // block 1 keeps its own end (32)
    uint8_t out[4];
    reader.Read(out, 4);
    EXPECT_EQ(0, std::memcmp(out, Pattern(64).data() + 24, 4));
    EXPECT_EQ(reader.End(), 28u);
    EXPECT_EQ(log.Count(std::string(kCorrupted) + "28 > 26]"), 1);
    EXPECT_EQ(source.lockedNow, 0);
}

TEST(CachedReaderTest, LongReadGoesThroughTheCacheOnlyAtItsEdges) {
    // 3 bytes before a boundary, 2 blocks + 5 bytes: 3 cached, 2 blocks direct, 2 cached.
    const std::vector<uint8_t> bytes = Pattern(128);
    RecordingSource source(bytes, 16);
    CachedReader reader;
    reader.InitRead(source, 0, 128);
    reader.SetPosition(13);
    source.locks.clear();
    std::vector<uint8_t> out(37);
    reader.Read(out.data(), out.size());
    EXPECT_EQ(0, std::memcmp(out.data(), bytes.data() + 13, 37));
    EXPECT_EQ(source.directReads, (std::vector<RecordingSource::Range>{{16, 32}}));
    EXPECT_EQ(source.locks, (std::vector<size_t>{3}));
    EXPECT_EQ(reader.GetPosition(), 50u);
    uint8_t next = 0;
    reader.ReadByte(&next);
    EXPECT_EQ(next, bytes[50]);
    // Padding aligns the absolute position, wherever the object starts.
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 52u);
    EXPECT_EQ(reader.End(), 52u);
    EXPECT_EQ(source.lockedNow, 0);
}

TEST(CachedReaderTest, CountGuardRefusesNegativeAndOversizedCounts) {
    RecordingSource source(Pattern(64), 16);
    CachedReader reader;
    ErrorCapture log;
    reader.InitRead(source, 0, 40);
    reader.SetPosition(8);
    EXPECT_TRUE(reader.CheckCount(8, 4));  // exactly the 32 bytes left
    EXPECT_FALSE(reader.CheckCount(9, 4));
    EXPECT_EQ(log.Count(std::string(kCorrupted) + "44 > 40]"), 1);
    EXPECT_FALSE(reader.CheckCount(-1, 1));  // failed already: no second message
    EXPECT_EQ(log.Count("corrupted"), 1);
}

TEST(CachedReaderTest, ResourceImageDataMustLieInsideTheImage) {
    TempFile imageFile(Pattern(100));
    ResourceImage image(imageFile.Path().c_str(), false);
    ASSERT_EQ(image.GetSize(), 100u);
    RecordingSource source(Pattern(64), 16);
    CachedReader reader;
    reader.InitRead(source, 0, 64);
    ErrorCapture log;
    EXPECT_EQ(reader.FetchResourceImageData(0, 4), nullptr);  // no pending image
    reader.SetPendingResourceImage(&image);
    EXPECT_EQ(reader.FetchResourceImageData(90, 10), image.GetData() + 90);
    EXPECT_EQ(reader.FetchResourceImageData(91, 10), nullptr);
    EXPECT_EQ(reader.FetchResourceImageData(~size_t(0) - 2, 8), nullptr);  // wraps
    EXPECT_EQ(log.Count("Resource image for 'test.assets' couldn't be loaded!"), 3);

    ResourceImage streamed("/data/level0.resS", true);
    reader.SetPendingResourceImage(&streamed);
    StreamedResource resource;
    reader.GetStreamedResource(128, 64, resource);
    EXPECT_EQ(resource.path, "/data/level0.resS");
    EXPECT_EQ(resource.offset, 128u);
    EXPECT_EQ(resource.size, 64u);
    reader.End();
}

TEST(CachedWriterTest, ExactBlockFillMovesToTheNextBlockAndAlignPadsWithZeros) {
    RecordingSink sink(16);
    CachedWriter writer;
    writer.InitWrite(sink);
    const uint8_t twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    writer.Write(twelve, 12);
    EXPECT_EQ(sink.locks, (std::vector<size_t>{0}));
    writer.WriteValue(int32_t(0x0D0E0F10));  // ends exactly at the block end
    EXPECT_EQ(sink.locks, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(writer.GetPosition(), 16u);
    writer.Align();  // a multiple of 4: nothing
    EXPECT_EQ(writer.GetPosition(), 16u);
    writer.WriteByte(0x42);
    writer.Align();  // 4k + 1: three zeros
    EXPECT_EQ(writer.GetPosition(), 20u);
    const std::vector<uint8_t> big = Pattern(40);  // crosses two more boundaries
    writer.Write(big.data(), big.size());
    EXPECT_TRUE(writer.CompleteWriting());

    std::vector<uint8_t> expected(twelve, twelve + 12);
    for (uint8_t b : {0x10, 0x0F, 0x0E, 0x0D, 0x42, 0, 0, 0}) expected.push_back(b);
    expected.insert(expected.end(), big.begin(), big.end());
    EXPECT_EQ(sink.bytes, expected);
}
