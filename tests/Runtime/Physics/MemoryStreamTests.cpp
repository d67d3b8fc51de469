#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Physics/MemoryStream.h"

TEST(MemoryStream, EmptyStreamReadsZeroAndStaysPut) {
    MemoryStream stream(nullptr, 0);
    EXPECT_EQ(stream.readDword(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), 0u);
    EXPECT_EQ(stream.GetCapacity(), 0u);
}

TEST(MemoryStream, GrowthSteps) {
    struct Case {
        std::vector<uint32_t> stores;
        uint32_t capacity;
    };
    const Case cases[] = {
        {{10}, 4096},
        {{5000}, 10000},
        {{4095}, 4096},
        {{4096}, 4096},     // grown once, then exactly full
        {{4096, 1}, 8192},  // a store into a full buffer grows it first
        {{4000, 96}, 8192},  // a store that would exactly fill the buffer grows it first
        {{4000, 95, 1}, 8192},
        {{10, 5000}, 14096},
    };
    for (const Case& c : cases) {
        MemoryStream stream(nullptr, 0);
        uint32_t length = 0;
        for (uint32_t size : c.stores) {
            std::vector<uint8_t> bytes(size, 7);
            stream.storeBuffer(bytes.data(), size);
            length += size;
        }
        EXPECT_EQ(stream.GetCapacity(), c.capacity) << c.stores.size() << " stores, first " << c.stores[0];
        EXPECT_EQ(stream.GetLength(), length);
    }
}

TEST(MemoryStream, ValuesRoundTripInNativeOrderAndPastTheLengthReadsZeros) {
    MemoryStream stream(nullptr, 0);
    stream.storeDword(258).storeByte(9).storeWord(0xBEEF).storeFloat(1.5f).storeDouble(-2.25);
    EXPECT_EQ(stream.readByte(), 2);  // 258 is the bytes 2, 1, 0, 0 on this platform
    EXPECT_EQ(stream.readByte(), 1);
    EXPECT_EQ(stream.readWord(), 0);
    EXPECT_EQ(stream.readByte(), 9);
    EXPECT_EQ(stream.readWord(), 0xBEEF);
    EXPECT_EQ(stream.readFloat(), 1.5f);
    EXPECT_EQ(stream.readDouble(), -2.25);
    // Within the capacity, past the length: the grown buffer was zero-filled.
    EXPECT_EQ(stream.readDword(), 0u);
    EXPECT_EQ(stream.readDouble(), 0.0);
}

TEST(MemoryStream, WrappedMemoryIsReadBoundedAndLeftAloneWhenGrowing) {
    uint8_t caller[6] = {1, 0, 0, 0, 5, 6};
    {
        MemoryStream stream(caller, sizeof caller);
        EXPECT_FALSE(stream.GetOwnsBuffer());
        EXPECT_EQ(stream.readDword(), 1u);
        EXPECT_EQ(stream.readDword(), 0u);  // only 2 bytes left: refused
        EXPECT_EQ(stream.GetReadPosition(), 4u);
        EXPECT_EQ(stream.readWord(), 0x0605);

        stream.storeDword(0xAABBCCDD);  // length 0 + 4 < 6: written into the caller's memory
        EXPECT_EQ(caller[0], 0xDD);
        stream.storeDword(0x11223344);  // 8 >= 6: grows into a buffer of its own
        EXPECT_TRUE(stream.GetOwnsBuffer());
        EXPECT_NE(stream.GetData(), caller);
        EXPECT_EQ(stream.GetCapacity(), 6u + 4096u);
        EXPECT_EQ(stream.GetData()[0], 0xDD);
        EXPECT_EQ(caller[4], 5);  // the caller's memory past the first store is untouched
    }
    // Destroying the stream freed only its own buffer (the sanitizers check).
    EXPECT_EQ(caller[5], 6);
}
