#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "MemoryTestSupport.h"
#include "Runtime/Core/Memory/MemoryPool.h"

using namespace MemoryTest;

TEST(MemoryPool, BlocksAreAtLeastEightBytes) {
    AttachedManager();
    MemoryPool pool(false, "test", 4, 4096);
    EXPECT_EQ(pool.GetBlockSize(), 8);
    auto* a = static_cast<char*>(pool.Allocate());
    auto* b = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(b - a, 8);
    StdoutCapture out;
    EXPECT_EQ(pool.Allocate(9), nullptr);
}

TEST(MemoryPool, BubblesHandOutBlocksInAddressOrderAndReuseTheLastFreed) {
    AttachedManager();
    MemoryPool pool(false, "EventManager", 24, 4096);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 170);
    EXPECT_EQ(pool.GetBubbleCount(), 0);
    std::vector<char*> blocks;
    for (int i = 0; i < 170; ++i) blocks.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(pool.GetBubbleCount(), 1);
    for (int i = 1; i < 170; ++i) ASSERT_EQ(blocks[i] - blocks[i - 1], 24) << i;
    EXPECT_EQ(OwnerName(blocks[0]), "ALLOC_DEFAULT");  // bubbles under label 62

    void* next = pool.Allocate();
    EXPECT_EQ(pool.GetBubbleCount(), 2);
    pool.Deallocate(blocks[7]);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), blocks[7]);
    pool.Deallocate(next);
    pool.Deallocate(blocks[3]);
    EXPECT_EQ(pool.Allocate(), blocks[3]);
    EXPECT_EQ(pool.Allocate(), next);

    pool.DeallocateAll();
    EXPECT_EQ(pool.GetBubbleCount(), 0);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1);
}

TEST(MemoryPool, RequestsLargerThanABlockAreRefused) {
    AttachedManager();
    MemoryPool pool(false, "test", 24, 4096);
    StdoutCapture out;
    EXPECT_EQ(pool.Allocate(25), nullptr);
    std::string text = out.Take();
    EXPECT_EQ(text.rfind("requested larger amount than block size! requested: 25, blocksize: 24\n", 0), 0u) << text;
    EXPECT_EQ(pool.GetBubbleCount(), 0);
    EXPECT_NE(pool.Allocate(24), nullptr);
}

TEST(MemoryPool, ABubbleThatCannotBeObtainedIsReported) {
    AttachedManager();
    MemoryPool pool(false, "test", 64, 1 << 20);
    SystemSizeLimit limit(1 << 16);
    StdoutCapture out;
    EXPECT_EQ(pool.Allocate(), nullptr);
    std::string text = out.Take();
    size_t report = text.find("Could not allocate memory: System out of memory!\n");
    size_t ours = text.find("out of memory!\n \n(Filename:");
    EXPECT_NE(report, std::string::npos);
    EXPECT_NE(ours, std::string::npos);
    EXPECT_LT(report, ours);
    EXPECT_EQ(pool.GetBubbleCount(), 0);
}

// The registry's clean-up destroys every registered pool, others' included,
// so it runs in a child process.
TEST(MemoryPoolDeathTest, TheRegistryDestroysItsPoolsAtCleanUp) {
    // A fresh process: worker threads of the engine start-up are not forked mid-lock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AttachedManager();
    EXPECT_EXIT(
        {
            CreateMemoryPoolRegistry();
            int before = GetRegisteredMemoryPoolCount();
            for (int i = 0; i < 3; ++i) {
                MemoryPool* pool = ORVAN_NEW(MemoryPool, kMemPoolAlloc, true, "mempoolalloc", 32, 32768);
                pool->Allocate();
                RegisterMemoryPool(pool);
            }
            bool ok = GetRegisteredMemoryPoolCount() == before + 3;
            BaseAllocator* owner = GetMemoryManager().AllocatorForLabel(kMemPoolAlloc);
            int live = owner->GetAllocationCount();
            DestroyMemoryPoolRegistry();
            // Every pool, its bubble and the list itself are gone.
            ok = ok && GetRegisteredMemoryPoolCount() == 0 && owner->GetAllocationCount() <= live - 3 * 2 - 1;
            RegisterMemoryPool(ORVAN_NEW(MemoryPool, kMemPoolAlloc, true, "late", 32, 32768));
            ok = ok && GetRegisteredMemoryPoolCount() == 1;
            _exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
