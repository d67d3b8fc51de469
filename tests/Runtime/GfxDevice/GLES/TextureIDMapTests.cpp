#include <gtest/gtest.h>

#include <type_traits>

#include "Runtime/GfxDevice/TextureIDMap.h"

// Entries of 16 bytes: the key, then the value.
static_assert(std::is_same_v<TextureIDMap::Map::allocator_type::value_type, std::pair<const int64_t, uint64_t>>);
static_assert(sizeof(TextureIDMap::Map::value_type) == 16);

TEST(TextureIDMap, GrowsAtTheSeventeenthEntryOfThirtyTwoBuckets) {
    TextureIDMap map;
    map.SetKeysOnce();
    EXPECT_EQ(32u, map.BucketCount());
    for (int64_t id = 11; id < 27; ++id) map.Assign(id, uint64_t(id * 10));
    EXPECT_EQ(16u, map.Size());
    EXPECT_EQ(32u, map.BucketCount());
    map.Assign(27, 270);
    EXPECT_EQ(64u, map.BucketCount());
    for (int64_t id = 11; id <= 27; ++id) EXPECT_EQ(uint64_t(id * 10), map.Get(id));
}

TEST(TextureIDMap, OverwritesInPlaceAndErasesOnce) {
    TextureIDMap map;
    map.SetKeysOnce();
    for (int64_t id = 1; id <= 16; ++id) map.Assign(id, 1);
    map.Assign(5, 55);  // present: no growth at the threshold
    EXPECT_EQ(32u, map.BucketCount());
    EXPECT_EQ(55u, map.Get(5));
    EXPECT_EQ(1u, map.Erase(5));
    EXPECT_EQ(0u, map.Erase(5));
    EXPECT_EQ(0u, map.Erase(999));
    uint64_t value = 7;
    EXPECT_FALSE(map.Find(5, value));
    EXPECT_EQ(15u, map.Size());
}

TEST(TextureIDMap, ShrinksOnlyAtTheNextInsertion) {
    TextureIDMap map;
    map.SetKeysOnce();
    for (int64_t id = 1; id <= 40; ++id) map.Assign(id, uint64_t(id));
    ASSERT_EQ(128u, map.BucketCount());
    for (int64_t id = 21; id <= 40; ++id) map.Erase(id);
    EXPECT_EQ(20u, map.Size());
    EXPECT_EQ(128u, map.BucketCount());
    map.Assign(100, 1);
    EXPECT_EQ(64u, map.BucketCount());
    for (int64_t id = 1; id <= 20; ++id) EXPECT_EQ(uint64_t(id), map.Get(id));
}

TEST(TextureIDMap, TellsApartIDsThatDifferOnlyInTheirHighBits) {
    TextureIDMap map;
    map.SetKeysOnce();
    const int64_t low = 42, high = (int64_t(1) << 40) | 42;
    map.Assign(low, 1);
    map.Assign(high, 2);
    EXPECT_EQ(1u, map.Get(low));
    EXPECT_EQ(2u, map.Get(high));
}

TEST(TextureIDMap, FindsNothingBeforeItsKeysAreSetAndNeverUsesTheReservedKeys) {
    TextureIDMap map;
    uint64_t value = 0;
    EXPECT_FALSE(map.Find(11, value));
    EXPECT_EQ(0u, map.Erase(11));
    map.SetKeysOnce();
    map.Assign(TextureIDMap::kEmptyKey, 5);
    map.Assign(TextureIDMap::kDeletedKey, 5);
    EXPECT_EQ(0u, map.Size());
    EXPECT_FALSE(map.Find(TextureIDMap::kEmptyKey, value));
}

TEST(TextureIDMap, ProcessMapOutlivesDevicesAndIsSetUpOnce) {
    InitTextureIDMap();
    GetTextureIDMap().Assign(123456, 77);
    CleanupTextureIDMap();
    InitTextureIDMap();
    EXPECT_EQ(77u, GetTextureIDMap().Get(123456));
    GetTextureIDMap().Erase(123456);
}
