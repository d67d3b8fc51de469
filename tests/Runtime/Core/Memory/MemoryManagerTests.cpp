#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "MemoryTestSupport.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Core/Threads/JobScheduler.h"

using namespace MemoryTest;

namespace {
// Taken by a static initialiser, before any engine start-up can run.
void* g_StaticBlock = MallocWithLabel(100, 16, kMemTexture, 0, "", 0);
std::string g_StaticBlockOwner = OwnerName(g_StaticBlock);
std::string g_StaticLabelAllocator = GetMemoryManager().AllocatorForLabel(kMemTexture)->GetName();

constexpr size_t kHuge = size_t(1) << 40;
}  // namespace

TEST(MemoryManager, StaticInitialiserBlocksComeFromTheFallbackHeapAndAreFreedUnderAnyLabel) {
    EXPECT_EQ(g_StaticLabelAllocator, "ALLOC_FALLBACK");
    EXPECT_EQ(g_StaticBlockOwner, "ALLOC_FALLBACK");
    MemoryManager& m = AttachedManager();
    ASSERT_TRUE(m.IsRoutingActive());
    BaseAllocator* fallback = m.GetFallbackHeap();
    ASSERT_EQ(OwnerName(g_StaticBlock), "ALLOC_FALLBACK");
    int before = fallback->GetAllocationCount();
    FreeWithLabel(g_StaticBlock, kMemTexture);
    EXPECT_EQ(fallback->GetAllocationCount(), before - 1);
    g_StaticBlock = nullptr;
}

TEST(MemoryManager, LabelsMapToTheirAllocators) {
    MemoryManager& m = AttachedManager();
    ASSERT_EQ(m.GetAllocatorCount(), 5);
    const char* listed[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(m.GetAllocator(i)->GetName(), listed[i]);

    auto expected = [](MemoryLabel l) -> std::string {
        switch (l) {
            case 2: return "IOS new_delete";
            case 7: case 8: case 9: case 10: case 11: case 13: return "ALLOC_GFX";
            case 40: return "ALLOC_GAMEOBJECT";
            case 48: case 49: case 50: return "ALLOC_PROFILER";
            case 57: return "ALLOC_FALLBACK";
            case 79: return "ALLOC_TEMP_THREAD";
            default: return "ALLOC_DEFAULT";
        }
    };
    for (MemoryLabel l = 0; l < kMemLabelCount; ++l) EXPECT_EQ(m.AllocatorForLabel(l)->GetName(), expected(l)) << l;
    EXPECT_EQ(m.AllocatorForLabel(-1), nullptr);
    EXPECT_EQ(m.AllocatorForLabel(kMemLabelCount), nullptr);
}

TEST(MemoryManager, AlignmentsAreRoundedUpToSixteen) {
    AttachedManager();
    // The report names the alignment actually asked of the allocator.
    const std::pair<int, int> cases[] = {{0, 16}, {1, 16}, {4, 16}, {8, 16}, {16, 16}, {17, 32}, {32, 32}, {64, 64}};
    for (auto [asked, served] : cases) {
        StdoutCapture out;
        EXPECT_EQ(MallocWithLabel(kHuge, asked, kMemDefault, 0, "", 0), nullptr);
        std::string text = out.Take();
        EXPECT_NE(text.find("with " + std::to_string(served) + " alignment."), std::string::npos) << asked;
    }
    for (int align : {32, 64, 128}) {
        void* p = MallocWithLabel(24, align, kMemDefault, 0, "", 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % uintptr_t(align), 0u) << align;
        FreeWithLabel(p, kMemDefault);
    }
}

TEST(MemoryManager, FailedAllocationPrintsAndLogsTheReportWithTheOverview) {
    AttachedManager();
    StdoutCapture out;
    EXPECT_EQ(MallocWithLabel(kHuge, 1, kMemDefault, 0, "", 0), nullptr);
    std::string text = out.Take();

    const std::string head =
        "Could not allocate memory: System out of memory!\n"
        "Trying to allocate: 1099511627776B with 16 alignment. MemoryLabel: Default\n"
        "Allocation happend at: Line:0 in \n"
        "Memory overview\n\n"
        "\n[ ALLOC_DEFAULT ] used: ";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    size_t overviewEnd = text.find("\n[ ALLOC_PROFILER ] used: ");
    ASSERT_NE(overviewEnd, std::string::npos);
    overviewEnd = text.find(" \n", overviewEnd + 1) + 2;
    const std::string report = text.substr(0, overviewEnd);
    // Five allocator lines, in list order.
    size_t at = 0;
    for (const char* name : {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"}) {
        at = report.find(std::string("\n[ ") + name + " ] used: ", at);
        ASSERT_NE(at, std::string::npos) << name;
    }
    EXPECT_EQ(CountOccurrences(report, " | peak: "), 5u);
    EXPECT_NE(report.find("[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n"), std::string::npos);
    // The console print, then the same text through the log.
    EXPECT_EQ(CountOccurrences(text, report), 2u);
    EXPECT_NE(text.find(report + "\n \n(Filename: "), std::string::npos);
}

TEST(MemoryManager, FailedAllocationNamesTheCallSiteAndLabel) {
    AttachedManager();
    StdoutCapture out;
    EXPECT_EQ(MallocWithLabel(kHuge, 16, kMemTexture, 0, "Texture.cpp", 42), nullptr);
    EXPECT_EQ(MallocWithLabel(kHuge, 16, 120, 0, "", 1), nullptr);
    std::string text = out.Take();
    EXPECT_NE(text.find("MemoryLabel: Texture\nAllocation happend at: Line:42 in Texture.cpp\n"), std::string::npos);
    EXPECT_NE(text.find("MemoryLabel: Custom\n"), std::string::npos);
}

TEST(MemoryManager, FailureAcceptedByTheCallerIsSilent) {
    AttachedManager();
    StdoutCapture out;
    EXPECT_EQ(MallocWithLabel(kHuge, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    void* p = MallocWithLabel(16, 16, kMemDefault, 0, "", 0);
    EXPECT_EQ(ReallocWithLabel(p, kHuge, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    EXPECT_EQ(out.Take(), "");
    FreeWithLabel(p, kMemDefault);
}

TEST(MemoryManager, TemporariesUseTheThreadStackAndFallBackToDefault) {
    MemoryManager& m = AttachedManager();
    void* small = MallocWithLabel(64, 16, kMemTempAlloc, 0, "", 0);
    EXPECT_EQ(OwnerName(small), "ALLOC_TEMP_THREAD");
    // Larger than the 512 KB stack: served by the overflow allocator and
    // freed again under label 79.
    void* large = MallocWithLabel(600 * 1024, 16, kMemTempAlloc, 0, "", 0);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(OwnerName(large), "ALLOC_DEFAULT");
    FreeWithLabel(large, kMemTempAlloc);
    EXPECT_EQ(OwnerName(large), "(none)");
    FreeWithLabel(small, kMemTempAlloc);

    // A default block freed as a temporary reaches the default allocator.
    void* d = MallocWithLabel(32, 16, kMemDefault, 0, "", 0);
    FreeWithLabel(d, kMemTempAlloc);
    EXPECT_EQ(OwnerName(d), "(none)");

    // A temporary that fits nowhere is retried and reported under label 0.
    StdoutCapture out;
    EXPECT_EQ(MallocWithLabel(kHuge, 16, kMemTempAlloc, 0, "", 0), nullptr);
    EXPECT_NE(out.Take().find("MemoryLabel: Default\n"), std::string::npos);
    EXPECT_TRUE(m.IsCurrentThreadAttached());
}

// Zeroed blocks by label: a temporary's stack space, reused, and a
// texture's block from its label's allocator.
TEST(MemoryManager, ZeroedBlocksHoldZerosUnderEveryLabel) {
    AttachedManager();
    for (MemoryLabel label : {kMemTempAlloc, kMemTexture, kMemDefault}) {
        void* dirty = MallocWithLabel(256, 32, label, 0, "", 0);
        std::memset(dirty, 0xAB, 256);
        const std::string owner = OwnerName(dirty);
        FreeWithLabel(dirty, label);
        auto* p = static_cast<unsigned char*>(MallocZeroedWithLabel(256, 32, label, 0, "", 0));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OwnerName(p), owner);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(p[i], 0) << "label " << int(label) << " byte " << i;
        FreeWithLabel(p, label);
    }
    StdoutCapture out;
    EXPECT_EQ(MallocZeroedWithLabel(kHuge, 16, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    EXPECT_EQ(out.Take(), "");
}

TEST(MemoryManager, TemporaryOnAThreadWithoutAStackIsServedByDefault) {
    AttachedManager();
    std::string owner, afterFree;
    bool attached = true;
    std::thread([&] {
        attached = GetMemoryManager().IsCurrentThreadAttached();
        void* p = MallocWithLabel(48, 16, kMemTempAlloc, 0, "", 0);
        owner = OwnerName(p);
        FreeWithLabel(p, kMemTempAlloc);
        afterFree = OwnerName(p);
    }).join();
    EXPECT_FALSE(attached);
    EXPECT_EQ(owner, "ALLOC_DEFAULT");
    EXPECT_EQ(afterFree, "(none)");
}

TEST(MemoryManager, WorkerThreadsGetTheirOwnStack) {
    MemoryManager& m = AttachedManager();
    int attachedBefore = m.GetTLSAllocator()->GetAttachedCount();
    struct Seen {
        bool attached = false, detached = true;
        size_t capacity = 0, resized = 0, reserved = 0;
        std::string owner;
        int attachedCount = 0;
    } seen;
    std::thread([&] {
        MemoryManagerAttachThread(0);
        MemoryManager& mm = GetMemoryManager();
        seen.attached = mm.IsCurrentThreadAttached();
        StackAllocator* s = TLSAllocator<StackAllocator>::GetCurrentThreadAllocator();
        seen.capacity = s->GetCapacity();
        seen.attachedCount = mm.GetTLSAllocator()->GetAttachedCount();
        mm.ResizeThreadStack(262144);
        seen.resized = s->GetCapacity();
        seen.reserved = s->GetReservedSize();
        void* p = MallocWithLabel(100, 16, kMemTempAlloc, 0, "", 0);
        seen.owner = OwnerName(p);
        FreeWithLabel(p, kMemTempAlloc);
        MemoryManagerDetachThread();
        seen.detached = !mm.IsCurrentThreadAttached();
    }).join();
    EXPECT_TRUE(seen.attached);
    EXPECT_EQ(seen.capacity, 65536u);
    EXPECT_EQ(seen.attachedCount, attachedBefore + 1);
    EXPECT_EQ(seen.resized, 262144u);
    EXPECT_EQ(seen.reserved, 262144u);
    EXPECT_EQ(seen.owner, "ALLOC_TEMP_THREAD");
    EXPECT_TRUE(seen.detached);
    EXPECT_EQ(m.GetTLSAllocator()->GetAttachedCount(), attachedBefore);
    EXPECT_TRUE(m.IsRoutingActive());  // a worker's detach leaves the routing alone
}

TEST(MemoryManager, StatisticsCanBeSummedWhileThreadsComeAndGo) {
    MemoryManager& m = AttachedManager();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                MemoryManagerAttachThread(4096);
                void* p = MallocWithLabel(256, 16, kMemTempAlloc, 0, "", 0);
                FreeWithLabel(p, kMemTempAlloc);
                MemoryManagerDetachThread();
            }
        });
    size_t sums = 0;
    for (int i = 0; i < 2000; ++i) sums += m.GetTLSAllocator()->GetReservedSize() > 0;
    for (auto& w : workers) w.join();
    EXPECT_EQ(sums, 2000u);  // the main thread's stack is always counted
}

TEST(MemoryManager, BlocksFreedOrResizedUnderTheWrongLabelReachTheirOwner) {
    AttachedManager();
    auto* gfx = static_cast<char*>(MallocWithLabel(64, 16, kMemTexture, 0, "", 0));
    ASSERT_EQ(OwnerName(gfx), "ALLOC_GFX");
    FreeWithLabel(gfx, kMemBaseObject);
    EXPECT_EQ(OwnerName(gfx), "(none)");

    auto* block = static_cast<char*>(MallocWithLabel(64, 16, kMemDefault, 0, "", 0));
    for (int i = 0; i < 64; ++i) block[i] = char(i);
    // Growing into another allocator copies the old size.
    auto* moved = static_cast<char*>(ReallocWithLabel(block, 200, 16, kMemTexture, 0, "", 0));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(OwnerName(moved), "ALLOC_GFX");
    for (int i = 0; i < 64; ++i) ASSERT_EQ(moved[i], char(i));
    // Shrinking into another allocator copies the new size.
    auto* shrunk = static_cast<char*>(ReallocWithLabel(moved, 16, 16, kMemBaseObject, 0, "", 0));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(OwnerName(shrunk), "ALLOC_GAMEOBJECT");
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(shrunk)->GetBlockSize(shrunk), 16u);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(shrunk[i], char(i));
    FreeWithLabel(shrunk, kMemBaseObject);
}

TEST(MemoryManager, ABlockNoAllocatorOwnsIsReportedAndLeaked) {
    AttachedManager();
    auto* foreign = static_cast<char*>(std::malloc(64));
    std::memset(foreign, 7, 64);
    StdoutCapture out;
    FreeWithLabel(foreign, kMemDefault);
    EXPECT_EQ(ReallocWithLabel(foreign, 128, 16, kMemDefault, 0, "", 0), nullptr);
    std::string text = out.Take();
    EXPECT_EQ(CountOccurrences(text, "no allocator owns it"), 2u) << text;
    // Still ours to use and free: nothing handed it to the system.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(foreign[i], 7);
    std::free(foreign);
}

#if defined(ORVAN_REPLACE_NEW_DELETE)
TEST(MemoryManager, GlobalNewAndDeleteUseTheNewDeleteLabel) {
    AttachedManager();
    int* p = new int(5);
    EXPECT_EQ(OwnerName(p), "IOS new_delete");
    volatile uintptr_t address = reinterpret_cast<uintptr_t>(p);  // not a use after free
    delete p;
    EXPECT_EQ(OwnerName(reinterpret_cast<void*>(address)), "(none)");

    struct alignas(64) Wide {
        char bytes[64];
    };
    Wide* w = new Wide[3];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w) % 64, 0u);
    EXPECT_EQ(OwnerName(w), "IOS new_delete");
    delete[] w;

    SystemSizeLimit limit(1 << 20);
    StdoutCapture out;
    EXPECT_EQ(::operator new(size_t(1) << 24, std::nothrow), nullptr);
    EXPECT_NE(out.Take().find("in Overloaded New\n"), std::string::npos);
}

TEST(MemoryManagerDeathTest, ThrowingNewStopsAfterTheReport) {
    // A fresh process: worker threads of the engine start-up are not forked mid-lock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AttachedManager();
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the report goes to standard output
            LowLevelAllocator::SetSizeLimit(1 << 20);
            void* volatile p = ::operator new[](size_t(1) << 24);
            (void)p;
        },
        testing::KilledBySignal(SIGABRT), "MemoryLabel: NewDelete\nAllocation happend at: Line:0 in Overloaded New\\[\\]");
}
#endif

// The shut-down is one-way, so it runs in a child process.
TEST(MemoryManagerDeathTest, AfterTheMainThreadCleanUpEverythingIsServedByTheFallbackHeap) {
    // A fresh process: worker threads of the engine start-up are not forked mid-lock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AttachedManager();
    EXPECT_EXIT(
        {
            MemoryManager& m = GetMemoryManager();
            void* old = MallocWithLabel(64, 16, kMemDefault, 0, "", 0);
            dup2(2, 1);
            // The test environment started the job scheduler in this process
            // too; a worker still attaching would find its allocators gone.
            // The engine's own shut-down joins its workers first as well.
            DestroyJobScheduler();
            MemoryManagerDetachThread();
            int failures = 0;
            auto check = [&](bool ok, const char* what) {
                if (!ok) {
                    fprintf(stderr, "FAILED: %s\n", what);
                    ++failures;
                }
            };
            check(!m.IsRoutingActive() && m.GetAllocatorCount() == 0, "routing off, no allocators");
            bool allFallback = true;
            for (MemoryLabel l = 0; l < kMemLabelCount; ++l)
                allFallback = allFallback && m.AllocatorForLabel(l) == m.GetFallbackHeap();
            check(allFallback, "every label on the fall-back heap");
            BaseAllocator* fallback = m.GetFallbackHeap();
            int count = fallback->GetAllocationCount();
            FreeWithLabel(old, kMemDefault);  // its allocator is gone: ignored
            check(fallback->GetAllocationCount() == count, "free of a destroyed allocator's block ignored");
            void* p = MallocWithLabel(64, 16, kMemTempAlloc, 0, "", 0);
            check(p && fallback->Contains(p), "allocation served by the fall-back heap");
            FreeWithLabel(p, kMemTexture);
            check(fallback->GetAllocationCount() == count, "and freed there under any label");
#if defined(ORVAN_REPLACE_NEW_DELETE)
            void* n0 = ::operator new(0);
            void* a0 = ::operator new[](0);
            void* t0 = ::operator new(0, std::nothrow);
            check(fallback->GetBlockSize(n0) == 4 && fallback->GetBlockSize(a0) == 4, "new(0) asks for 4 bytes");
            check(t0 && fallback->GetBlockSize(t0) == 0, "nothrow new(0) asks for 0 bytes");
            ::operator delete(n0);
            ::operator delete[](a0);
            ::operator delete(t0, std::nothrow);
#endif
            fflush(stderr);
            _exit(failures);
        },
        testing::ExitedWithCode(0), "");
}

// Threads that outlive the engine (an audio mixer, a worker told to stop
// but not yet gone) keep attaching, allocating, freeing and detaching while
// the main thread cleans up, and through it.
TEST(MemoryManagerDeathTest, ThreadsStillRunningThroughTheMainThreadCleanUpKeepWorking) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AttachedManager();
    EXPECT_EXIT(
        {
            DestroyJobScheduler();
            std::atomic<bool> stop{false};
            std::atomic<int> rounds{0};
            std::vector<std::thread> workers;
            for (int t = 0; t < 4; ++t)
                workers.emplace_back([&] {
                    std::vector<void*> held;
                    while (!stop.load()) {
                        MemoryManagerAttachThread(4096);
                        for (int i = 0; i < 8; ++i)
                            held.push_back(
                                MallocWithLabel(48 + 16 * size_t(i), 16, i % 2 ? kMemDefault : kMemTexture, 0, "", 0));
                        void* temp = MallocWithLabel(64, 16, kMemTempAlloc, 0, "", 0);
                        held.front() = ReallocWithLabel(held.front(), 400, 16, kMemDefault, 0, "", 0);
                        FreeWithLabel(temp, kMemTempAlloc);
                        while (held.size() > 4) {
                            FreeWithLabel(held.back(), kMemDefault);
                            held.pop_back();
                        }
                        MemoryManagerDetachThread();
                        rounds.fetch_add(1);
                    }
                    for (void* p : held) FreeWithLabel(p, kMemDefault);
                });
            while (rounds.load() < 400) std::this_thread::yield();
            MemoryManagerDetachThread();
            int after = rounds.load();
            while (rounds.load() < after + 400) std::this_thread::yield();
            stop = true;
            for (auto& w : workers) w.join();
            _exit(GetMemoryManager().IsRoutingActive() || GetMemoryManager().GetAllocatorCount() != 0 ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
