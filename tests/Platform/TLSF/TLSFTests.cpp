#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Platform/TLSF/TLSF.h"

namespace {

struct Region {
    explicit Region(size_t bytes) : storage(bytes / 16 + 1) {}
    void* data() { return storage.data(); }
    std::vector<std::max_align_t> storage;
};

struct WalkStats {
    size_t blocks = 0, used = 0, freeBytes = 0, usedBytes = 0;
    std::vector<std::pair<char*, size_t>> all;
};

void Collect(void* block, size_t size, bool used, void* user) {
    auto* s = static_cast<WalkStats*>(user);
    ++s->blocks;
    (used ? s->usedBytes : s->freeBytes) += size;
    if (used) ++s->used;
    s->all.emplace_back(static_cast<char*>(block), size);
}

WalkStats Walk(const TLSFPool* pool) {
    WalkStats s;
    pool->Walk(Collect, &s);
    return s;
}

}  // namespace

TEST(TLSF, RefusesRegionsBelowTheMinimum) {
    Region r(TLSFPool::kMinimumRegionSize);
    EXPECT_EQ(TLSFPool::Create(r.data(), TLSFPool::kMinimumRegionSize - 1), nullptr);
    EXPECT_EQ(TLSFPool::Create(nullptr, 1 << 20), nullptr);
    TLSFPool* pool = TLSFPool::Create(r.data(), TLSFPool::kMinimumRegionSize);
    ASSERT_NE(pool, nullptr);
    // The smallest pool still serves one block.
    void* p = pool->Allocate(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool->Allocate(1), nullptr);
    pool->Free(p);
    EXPECT_TRUE(pool->Check());
    TLSFPool::Destroy(pool);
}

TEST(TLSF, AllocatesAlignedBlocksThatCoverTheRegion) {
    Region r(65536);
    TLSFPool* pool = TLSFPool::Create(r.data(), 65536);
    ASSERT_NE(pool, nullptr);
    WalkStats fresh = Walk(pool);
    ASSERT_EQ(fresh.blocks, 1u);
    EXPECT_EQ(fresh.used, 0u);

    std::vector<void*> blocks;
    for (size_t size : {0, 1, 15, 16, 17, 100, 511, 512, 1000, 4097}) {
        void* p = pool->Allocate(size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        EXPECT_GE(TLSFPool::BlockSize(p), size);
        std::memset(p, 0xAB, size);
        blocks.push_back(p);
    }
    EXPECT_TRUE(pool->Check());
    WalkStats s = Walk(pool);
    EXPECT_EQ(s.used, blocks.size());
    // Blocks tile the region: no byte is lost between them but the headers.
    EXPECT_EQ(s.usedBytes + s.freeBytes + 16 * (s.blocks - 1), fresh.freeBytes);

    for (void* p : blocks) pool->Free(p);
    EXPECT_TRUE(pool->Check());
    WalkStats after = Walk(pool);
    EXPECT_EQ(after.blocks, 1u);  // everything merged back
    EXPECT_EQ(after.freeBytes, fresh.freeBytes);
    EXPECT_EQ(pool->Allocate(fresh.freeBytes + 1), nullptr);
    EXPECT_NE(pool->Allocate(fresh.freeBytes), nullptr);
    TLSFPool::Destroy(pool);
}

TEST(TLSF, ResizesInPlaceOrLeavesTheBlockUntouched) {
    Region r(65536);
    TLSFPool* pool = TLSFPool::Create(r.data(), 65536);
    ASSERT_NE(pool, nullptr);
    char* a = static_cast<char*>(pool->Allocate(256));
    char* b = static_cast<char*>(pool->Allocate(256));
    char* c = static_cast<char*>(pool->Allocate(256));
    ASSERT_TRUE(a && b && c);
    std::memset(a, 1, 256);
    std::memset(b, 2, 256);

    // b is hemmed in by a and c: it cannot grow, and nothing moves.
    EXPECT_EQ(pool->ResizeInPlace(b, 300), nullptr);
    EXPECT_EQ(TLSFPool::BlockSize(b), 256u);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(b[i], 2);
    EXPECT_TRUE(pool->Check());

    // Once c is gone b grows into its space, keeping its contents.
    pool->Free(c);
    EXPECT_EQ(pool->ResizeInPlace(b, 1024), b);
    EXPECT_GE(TLSFPool::BlockSize(b), 1024u);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(b[i], 2);
    EXPECT_TRUE(pool->Check());

    // Shrinking gives the tail back; a grows only after b is gone.
    EXPECT_EQ(pool->ResizeInPlace(b, 32), b);
    EXPECT_EQ(TLSFPool::BlockSize(b), 32u);
    EXPECT_EQ(pool->ResizeInPlace(a, 512), nullptr);
    pool->Free(b);
    EXPECT_EQ(pool->ResizeInPlace(a, 512), a);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(a[i], 1);
    EXPECT_TRUE(pool->Check());

    // A request larger than the pool fails without touching anything.
    EXPECT_EQ(pool->ResizeInPlace(a, 1 << 20), nullptr);
    EXPECT_EQ(TLSFPool::BlockSize(a), 512u);
    EXPECT_TRUE(pool->Check());
    TLSFPool::Destroy(pool);
}

TEST(TLSF, CheckFindsACorruptedHeader) {
    Region r(16384);
    TLSFPool* pool = TLSFPool::Create(r.data(), 16384);
    ASSERT_NE(pool, nullptr);
    char* a = static_cast<char*>(pool->Allocate(64));
    ASSERT_NE(pool->Allocate(64), nullptr);
    ASSERT_TRUE(pool->Check());
    // Overrunning a's payload by one word scribbles over the next header.
    reinterpret_cast<uintptr_t*>(a + 64)[1] ^= 0x30;
    EXPECT_FALSE(pool->Check());
}

// Random allocation, resizing and freeing against a shadow of the expected
// contents; the pool must stay consistent after every step.
TEST(TLSF, StaysConsistentUnderRandomUse) {
    const size_t kBytes = 1 << 20;
    Region r(kBytes);
    TLSFPool* pool = TLSFPool::Create(r.data(), kBytes);
    ASSERT_NE(pool, nullptr);
    struct Live { unsigned char* p; size_t size; unsigned char tag; };
    std::vector<Live> live;
    std::mt19937 rng(1234);
    auto verify = [](const Live& l) {
        for (size_t i = 0; i < l.size; ++i)
            if (l.p[i] != l.tag) return false;
        return true;
    };
    for (int step = 0; step < 20000; ++step) {
        int op = rng() % 10;
        if (op < 5 || live.empty()) {
            size_t size = (rng() % 4 == 0) ? rng() % 40000 : rng() % 300;
            auto* p = static_cast<unsigned char*>(pool->Allocate(size));
            if (!p) continue;
            unsigned char tag = static_cast<unsigned char>(step);
            std::memset(p, tag, size);
            live.push_back({p, size, tag});
        } else if (op < 8) {
            size_t i = rng() % live.size();
            ASSERT_TRUE(verify(live[i])) << "step " << step;
            pool->Free(live[i].p);
            live[i] = live.back();
            live.pop_back();
        } else {
            Live& l = live[rng() % live.size()];
            size_t size = rng() % 2000;
            if (pool->ResizeInPlace(l.p, size)) {
                if (size > l.size) std::memset(l.p + l.size, l.tag, size - l.size);
                l.size = size;
            }
            ASSERT_TRUE(verify(l)) << "step " << step;
        }
        if (step % 64 == 0) {
            ASSERT_TRUE(pool->Check()) << "step " << step;
        }
    }
    WalkStats s = Walk(pool);
    EXPECT_EQ(s.used, live.size());
    for (auto& l : live) pool->Free(l.p);
    EXPECT_TRUE(pool->Check());
    EXPECT_EQ(Walk(pool).blocks, 1u);
    TLSFPool::Destroy(pool);
}
