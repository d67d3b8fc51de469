#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/CommonStringTable.h"
#include "Runtime/Core/Misc/SharedString.h"

namespace {

// Shared strings need the common table; the engine start-up makes it, and
// this makes sure of it when the start-up has not run in this binary.
class SharedStringTest : public ::testing::Test {
protected:
    void SetUp() override { CreateCommonStringTable(); }

    static uint32_t HeaderOf(const SharedString& s) {
        uint32_t header;
        std::memcpy(&header, reinterpret_cast<const char*>(s.GetWord() - 1) - 4, sizeof(header));
        return header;
    }
};

TEST_F(SharedStringTest, CommonStringsCostNothingOthersGetAHeaderedBlock) {
    CommonStringTable* table = GetCommonStringTable();
    ASSERT_NE(table, nullptr);
    SharedString fresh;
    EXPECT_EQ(fresh.c_str(), table->GetEmptyString());

    BaseAllocator* allocator = GetMemoryManager().AllocatorForLabel(kMemBaseObject);
    ASSERT_NE(allocator, nullptr);
    const int32_t before = allocator->GetAllocationCount();
    for (const char* common : {"", "TextMesh"}) {
        SharedString s;
        s.Assign(common, kMemBaseObject);
        EXPECT_FALSE(s.IsOwned()) << common;
        EXPECT_EQ(s.c_str(), table->Find(common)) << common;
    }
    EXPECT_EQ(allocator->GetAllocationCount(), before);

    SharedString s;
    s.Assign("abc", kMemBaseObject);
    ASSERT_TRUE(s.IsOwned());
    EXPECT_EQ(allocator->GetAllocationCount(), before + 1);
    const void* block = reinterpret_cast<const char*>(s.GetWord() - 1) - 4;
    BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(block);
    ASSERT_NE(owner, nullptr);
    if (GetMemoryManager().AreDefaultAllocatorsCreated()) {  // the fall-back heap pads sizes
        EXPECT_EQ(owner->GetBlockSize(block), 8u);             // "abc": length + 5
    }
    EXPECT_EQ(HeaderOf(s), 1u | (uint32_t(kMemBaseObject) << 16));
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s.c_str()) % 16, 4u);  // 4-byte header at the block's start

    s.Assign(s.c_str() + 1, kMemBaseObject);  // from its own characters
    EXPECT_STREQ(s.c_str(), "bc");
    s.SetToEmpty();
    EXPECT_EQ(s.c_str(), table->GetEmptyString());
}

TEST_F(SharedStringTest, CopiesShareOneBlockUntilTheLastIsReleased) {
    SharedString first("name", kMemString);
    SharedString second, third;
    second.Copy(first);
    third.Copy(first);
    EXPECT_EQ(second.GetWord(), first.GetWord());
    EXPECT_EQ(HeaderOf(first) & 0xFFFF, 3u);
    first.Release();
    EXPECT_TRUE(first.IsNull());
    EXPECT_STREQ(first.c_str(), "");
    EXPECT_EQ(HeaderOf(second) & 0xFFFF, 2u);
    second.Release();
    EXPECT_EQ(HeaderOf(third) & 0xFFFF, 1u);
    EXPECT_STREQ(third.c_str(), "name");
    third.Destroy();
    EXPECT_TRUE(third.IsNull());

    SharedString a("x1", kMemString);
    SharedString b(a);  // copy construction shares too
    a = b;              // and assignment of an equal word keeps the count
    EXPECT_EQ(HeaderOf(a) & 0xFFFF, 2u);
}

TEST_F(SharedStringTest, AFullCountMakesAFreshCopy) {
    SharedString original("busy", kMemBaseObject);
    std::vector<SharedString> copies(SharedString::kMaxShareCount - 1);
    for (SharedString& c : copies) c.Copy(original);
    EXPECT_EQ(HeaderOf(original), SharedString::kMaxShareCount | (uint32_t(kMemBaseObject) << 16));

    SharedString extra;
    extra.Copy(original);
    EXPECT_NE(extra.GetWord(), original.GetWord());
    EXPECT_STREQ(extra.c_str(), "busy");
    EXPECT_EQ(HeaderOf(extra), 1u | (uint32_t(kMemBaseObject) << 16));
    EXPECT_EQ(HeaderOf(original), SharedString::kMaxShareCount | (uint32_t(kMemBaseObject) << 16));
    copies.clear();
    EXPECT_EQ(HeaderOf(original) & 0xFFFF, 1u);
}

TEST_F(SharedStringTest, CountStaysExactUnderConcurrentCopies) {
    SharedString original("threads", kMemString);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                SharedString copy;
                copy.Copy(original);
            }
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(HeaderOf(original) & 0xFFFF, 1u);
}

TEST(CommonStringTable, FindsEntriesInOrderAndAddsCopies) {
    CommonStringTable table;
    EXPECT_EQ(table.GetCount(), 2u);
    EXPECT_STREQ(table.GetEmptyString(), "");
    EXPECT_STREQ(table.Find("TextMesh"), "TextMesh");
    EXPECT_EQ(table.Find("textmesh"), nullptr);
    char word[] = "Extra";
    table.Add(word);
    word[0] = 'Q';
    ASSERT_NE(table.Find("Extra"), nullptr);
    EXPECT_NE(table.Find("Extra"), word);
}

}  // namespace
