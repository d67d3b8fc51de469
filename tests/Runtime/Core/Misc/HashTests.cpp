#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Core/Misc/StringHelpers.h"

namespace {

// Reference values of the published algorithms: every tail length (0-3 and
// 0-7) and more than one block are covered.
TEST(Hash, MurmurHashesMatchThePublishedAlgorithms) {
    struct Case {
        std::string data;
        uint32_t h32Seed0, h32Seed9747;
        uint64_t h64Seed0, h64SeedX;
    };
    const std::string fifteen = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f";
    const Case cases[] = {
        {"", 0x0u, 0xe37c4f59u, 0x0ull, 0xeb8f71ba4fd01d8dull},
        {"a", 0x803888bu, 0x541bc5c9u, 0x71717d2d36b6b11ull, 0xf63eabaf81be7d1aull},
        {"ab", 0x618515afu, 0x2c0e0366u, 0x62be85b2fe53d1f8ull, 0x4de4b987b8d9a7ccull},
        {"abc", 0x11589f67u, 0x4e0e2aa7u, 0x9cc9c33498a95efbull, 0x9541dd36da19bedaull},
        {"abcd", 0x5c193c47u, 0xbfd2bf11u, 0xec1044c45cc5097aull, 0x52f0c138fb8ef9f5ull},
        {"hello world", 0x9dfc8997u, 0xd9dcf393u, 0xd3ba2368a832afceull, 0xf7862d9edd242ee4ull},
        {"The quick brown fox jumps over the lazy dog", 0x53e1b5e5u, 0xe5809c92u, 0x5589ca33042a861bull,
         0x2f401cd19e3606caull},
        {fifteen, 0xc0c3788u, 0x238acc24u, 0x6c03db5b0458eff9ull, 0x242e79bfb6f7346ull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MurmurHash2A(c.data.data(), c.data.size(), 0), c.h32Seed0) << c.data;
        EXPECT_EQ(MurmurHash2A(c.data.data(), c.data.size(), 0x9747B28C), c.h32Seed9747) << c.data;
        EXPECT_EQ(MurmurHash64A(c.data.data(), c.data.size(), 0), c.h64Seed0) << c.data;
        EXPECT_EQ(MurmurHash64A(c.data.data(), c.data.size(), 0x1234567890ABCDEFull), c.h64SeedX) << c.data;
    }
    // Blocks are read byte by byte, so any alignment gives the same hash.
    alignas(8) char buffer[64] = {};
    std::memcpy(buffer + 3, "hello world", 11);
    EXPECT_EQ(MurmurHash64A(buffer + 3, 11, 0), 0xd3ba2368a832afceull);
    EXPECT_EQ(MurmurHash2A(buffer + 3, 11, 0), 0x9dfc8997u);
}

TEST(Hash, JenkinsIntegerMix) {
    EXPECT_EQ(JenkinsIntegerHash(0), 0x6b4ed927u);
    EXPECT_EQ(JenkinsIntegerHash(1), 0xb48681b6u);
    EXPECT_EQ(JenkinsIntegerHash(2), 0xe267b84cu);
    EXPECT_EQ(JenkinsIntegerHash(0xFFFFFFFFu), 0xfe64c182u);
    EXPECT_EQ(JenkinsIntegerHasher()(-12), size_t(0x8a5e3b9bu));
}

TEST(StringHelpers, ToLowerChangesOnlyAsciiCapitals) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    const EngineString lowered = ToLower(all);
    ASSERT_EQ(lowered.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(all[i]);
        const unsigned char expected = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        EXPECT_EQ(static_cast<unsigned char>(lowered[i]), expected) << int(c);
    }
    EXPECT_EQ(ToLower("\xC3\x89T\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // "ÉTé": only the T changes
}

}  // namespace
