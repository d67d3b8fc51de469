#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/IndexFreeList.h"

namespace {

TEST(DynamicArray, CapacityDoublesOnGrowth) {
    DynamicArray<int> a;
    EXPECT_EQ(a.label(), kMemDynamicArray);
    std::vector<uint64_t> capacities;
    for (int i = 0; i < 9; ++i) {
        a.EmplaceBack(i);
        capacities.push_back(a.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint64_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(a[i], i);
    a.Reserve(4);  // already holds more: nothing changes
    EXPECT_EQ(a.capacity(), 16u);
    a.Clear();
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
}

TEST(DynamicArray, BorrowedStorageIsCopiedOutOnGrowthAndNeverFreed) {
    int external[3] = {7, 8, 9};
    DynamicArray<int> a(kMemDefault);
    a.AssignExternal(external, 3);
    EXPECT_FALSE(a.owns_data());
    EXPECT_EQ(a.capacity(), 3u);
    EXPECT_EQ(a.data(), external);
    a.push_back(10);
    EXPECT_TRUE(a.owns_data());
    EXPECT_NE(a.data(), external);
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(a[3], 10);
    EXPECT_EQ(external[0], 7);

    DynamicArray<int> b;
    b.AssignExternal(external, 3);
    b.Clear();  // must not free the borrowed block
    EXPECT_EQ(b.data(), nullptr);
}

TEST(DynamicArray, ElementsWithOwnStorageSurviveGrowthCopyAndMove) {
    DynamicArray<std::string> a(kMemString);
    for (int i = 0; i < 40; ++i) a.EmplaceBack(std::string(30, char('a' + i % 26)));
    DynamicArray<std::string> b(a);
    DynamicArray<std::string> c(std::move(a));
    EXPECT_TRUE(a.empty());
    ASSERT_EQ(b.size(), 40u);
    ASSERT_EQ(c.size(), 40u);
    EXPECT_EQ(b[39], std::string(30, 'n'));
    EXPECT_EQ(c[0], std::string(30, 'a'));
    c.Erase(c.begin());
    EXPECT_EQ(c[0], std::string(30, 'b'));
    c.Resize(2);
    EXPECT_EQ(c.size(), 2u);
}

TEST(IndexFreeList, HandsOutFromOneAndReusesLastFreedFirst) {
    IndexFreeList list;
    EXPECT_EQ(list.Allocate(), 1u);
    EXPECT_EQ(list.Allocate(), 2u);
    EXPECT_EQ(list.Allocate(), 3u);
    list.Free(2);
    list.Free(1);
    EXPECT_EQ(list.Allocate(), 1u);
    EXPECT_EQ(list.Allocate(), 2u);
    EXPECT_EQ(list.Allocate(), 4u);
}

}  // namespace
