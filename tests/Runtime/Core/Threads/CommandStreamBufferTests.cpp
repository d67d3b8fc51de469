#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"

namespace {

struct Record24 {
    uint8_t bytes[24];
};

}  // namespace

TEST(CommandStreamBuffer, RingWrapsAndWaitsForTheReader) {
    CommandStreamBuffer ring;
    ring.Create(CommandStreamBuffer::kModeThreaded, 64);
    Record24 a{}, b{}, c{};
    a.bytes[0] = 1;
    b.bytes[0] = 2;
    c.bytes[0] = 3;
    ring.WriteValueType(a, 8);
    ring.WriteValueType(b, 8);
    ring.WriteSubmitData();
    EXPECT_EQ(ring.GetWriterState().position, 48);

    std::atomic<bool> thirdWritten{false};
    std::thread writer([&] {
        ring.WriteValueType(c, 8);  // does not fit before byte 64
        ring.WriteSubmitData();
        thirdWritten = true;
    });
    // The writer has wrapped to lap 1 and waits: the reader still holds lap 0.
    while (!ring.IsWriterWaiting()) std::this_thread::yield();
    EXPECT_FALSE(thirdWritten.load());
    EXPECT_EQ(ring.GetWriterState().lap, 1);
    EXPECT_EQ(ring.GetWriterState().end, 0);

    EXPECT_EQ(ring.ReadValueType<Record24>(8).bytes[0], 1);
    ring.ReadReleaseData();  // 24 bytes of lap 0 given back
    writer.join();
    EXPECT_TRUE(thirdWritten.load());
    EXPECT_EQ(ring.GetWriterState().position, 24);
    EXPECT_EQ(ring.GetWriterState().lap, 1);

    EXPECT_EQ(ring.ReadValueType<Record24>(8).bytes[0], 2);
    EXPECT_EQ(ring.ReadValueType<Record24>(8).bytes[0], 3);  // the reader wraps the same way
    EXPECT_EQ(ring.GetReaderState().lap, 1);
    ring.ReadReleaseData();
}

TEST(CommandStreamBuffer, StreamingThroughASmallRing) {
    CommandStreamBuffer ring;
    ring.Create(CommandStreamBuffer::kModeThreaded, 256);
    std::vector<uint8_t> source(5000);
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 7);
    std::vector<uint8_t> received(source.size());
    std::thread reader([&] { ring.ReadStreamingData(received.data(), int(received.size()), 16, 100); });
    ring.WriteStreamingData(source.data(), int(source.size()), 16, 100);
    reader.join();
    EXPECT_EQ(received, source);
}

TEST(CommandStreamBuffer, GrowableBuffer) {
    CommandStreamBuffer grow;
    grow.Create(CommandStreamBuffer::kModeGrowable, 0);
    ASSERT_NE(grow.GetWriteDataPointer(100, 4), nullptr);
    EXPECT_EQ(grow.GetWriterState().end, 8192);  // at least the minimum growth
    ASSERT_NE(grow.GetWriteDataPointer(8092, 1), nullptr);  // fills it exactly
    EXPECT_EQ(grow.GetCurrentSize(), 8192);
    ASSERT_NE(grow.GetWriteDataPointer(10000, 1), nullptr);
    EXPECT_EQ(grow.GetWriterState().end, 8192 + 10000);  // grown by the request
}

TEST(CommandStreamBuffer, StreamingLayout) {
    CommandStreamBuffer grow;
    grow.Create(CommandStreamBuffer::kModeGrowable, 0);
    const uint8_t source[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    grow.WriteStreamingData(source, 10, 4, 8);
    ASSERT_EQ(grow.GetCurrentSize(), 24);
    const uint8_t* b = grow.GetBuffer();
    int32_t words[6];
    std::memcpy(words, b, sizeof words);
    EXPECT_EQ(words[0], 10);                 // the length
    EXPECT_EQ(std::memcmp(b + 4, source, 8), 0);  // 8 bytes
    EXPECT_EQ(words[3], 1234);               // the marker
    EXPECT_EQ(std::memcmp(b + 16, source + 8, 2), 0);  // 4 bytes, 2 used
    EXPECT_EQ(words[5], 1234);

    // Replayed on the same thread.
    uint8_t back[10] = {};
    grow.ReadStreamingData(back, 10, 4, 8);
    EXPECT_EQ(std::memcmp(back, source, 10), 0);
}

TEST(CommandStreamBuffer, FormsWithoutAPeerRefuseToWait) {
    LogCapture log;
    alignas(16) uint8_t block[40 + 64] = {};
    CommandStreamBuffer inMemory;
    inMemory.CreateInMemory(CommandStreamBuffer::kModeInMemory, sizeof block, block);
    EXPECT_EQ(inMemory.GetCurrentSize(), 64);
    EXPECT_NE(inMemory.GetWriteDataPointer(48, 4), nullptr);
    EXPECT_EQ(inMemory.GetWriteDataPointer(24, 4), nullptr);  // would wrap: nothing synchronises it
    inMemory.WriteSubmitData();
    EXPECT_NE(inMemory.GetReadDataPointer(48, 4), nullptr);
    EXPECT_EQ(inMemory.GetReadDataPointer(4, 4), nullptr);  // would wait

    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CommandStreamBuffer readOnly;
    readOnly.CreateReadOnly(bytes, 8);
    EXPECT_EQ(readOnly.ReadValueType<uint32_t>(4), 0x04030201u);
    EXPECT_NE(readOnly.GetReadDataPointer(4, 4), nullptr);
    EXPECT_EQ(readOnly.GetReadDataPointer(4, 4), nullptr);  // past the recorded bytes
    EXPECT_EQ(log.Entries().size(), 3u);
}
