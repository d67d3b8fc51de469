#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/NavMesh/EngineServices/NavEngineServices.h"
#include "Runtime/NavMesh/Library/NavServices.h"

namespace {

TEST(NavEngineServices, BlocksComeFromTheLabelledAllocatorAndJobsFromTheScheduler) {
    JobScheduler scheduler(2, 4);
    InstallNavigationEngineServices(&scheduler);
    unsigned char* block = static_cast<unsigned char*>(dtAlloc(100));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_NE(GetMemoryManager().FindOwningAllocator(block), nullptr);
    std::memset(block, 7, 100);
    block = static_cast<unsigned char*>(dtRealloc(block, 4000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[99], 7);
    dtFree(block);

    dtJobRunner* jobs = dtGetJobRunner();
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->workerCount(), 2);
    static std::atomic<int> ran{0};
    ran = 0;
    const int group = jobs->beginGroup(3);
    ASSERT_GE(group, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(jobs->submitJob(group, [](void*) -> void* { ++ran; return nullptr; }, nullptr));
    jobs->waitForGroup(group);
    EXPECT_EQ(ran.load(), 3);
    RemoveNavigationEngineServices();
    EXPECT_EQ(dtGetJobRunner(), nullptr);
}

}  // namespace
