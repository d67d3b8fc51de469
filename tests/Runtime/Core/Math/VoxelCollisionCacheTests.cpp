#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Runtime/Core/Math/VoxelCollisionCache.h"
#include "Runtime/Core/Misc/Hash.h"

namespace {

const float kResult[4] = {1, 2, 3, 4};

bool FindResult(const VoxelCollisionCache& cache, const Vector3f& p, const Vector3f& d, float cell, float* out,
                int32_t* first = nullptr, int32_t* second = nullptr) {
    int32_t a = 0, b = 0;
    const bool found = cache.Find(p, d, cell, out, a, b);
    if (first) *first = a;
    if (second) *second = b;
    return found;
}

}  // namespace

TEST(VoxelCollisionCache, KeyIsTheCellHashWithTheFace) {
    // Cell (1, 0, -1) for a cell size of 2: y cells are four times taller.
    const int32_t cell[3] = {1, 0, -1};
    const uint64_t hash = MurmurHash64A(cell, 12, 0xDEADBEEF186726FEull);
    EXPECT_EQ(hash ^ 3u, VoxelCollisionCache::ComputeKey(Vector3f(2.5f, 7.9f, -0.1f), Vector3f(0, -1, 0), 2.0f));

    const int32_t origin[3] = {0, 0, 0};
    const int32_t top[3] = {2147483647, 2147483647, 2147483647};
    EXPECT_EQ(MurmurHash64A(origin, 12, 0xDEADBEEF186726FEull), VoxelCollisionCache::GetDeletedKey());
    EXPECT_EQ(MurmurHash64A(top, 12, 0xDEADBEEF186726FEull), VoxelCollisionCache::GetEmptyKey());
}

TEST(VoxelCollisionCache, FaceOfTheMainDirection) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3f d;
        int face;
    };
    const Case cases[] = {
        {Vector3f(1, 0.5f, -0.5f), 0}, {Vector3f(-2, 1, 1), 1},  {Vector3f(0, 3, 1), 2},   {Vector3f(0, -3, 3), 3},
        {Vector3f(0, 1, 2), 4},        {Vector3f(1, 0, -2), 5},  {Vector3f(0, 0, 0), 1},   {Vector3f(1, 1, 0), 0},
        {Vector3f(-1, 1, 0), 1},       {Vector3f(nan, 0, 0), 3}, {Vector3f(0, nan, 0), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.face, VoxelCollisionCache::ComputeFace(c.d)) << c.d.x << " " << c.d.y << " " << c.d.z;
}

TEST(VoxelCollisionCache, SharedWithinACellAndDirection) {
    VoxelCollisionCache cache;
    const float cell = 1.0f;
    ASSERT_TRUE(cache.Insert(Vector3f(5.1f, 2.0f, 3.2f), Vector3f(0, 0, 1), kResult, 7, -9, cell));

    float out[4];
    int32_t first, second;
    // Same cell (y cells are 4 tall), same main direction.
    ASSERT_TRUE(FindResult(cache, Vector3f(5.9f, 3.9f, 3.0f), Vector3f(0.2f, 0.1f, 5), cell, out, &first, &second));
    EXPECT_EQ(0, std::memcmp(out, kResult, sizeof(kResult)));
    EXPECT_EQ(7, first);
    EXPECT_EQ(-9, second);

    // The opposite direction along the same axis, or the next cell, is not shared.
    EXPECT_FALSE(FindResult(cache, Vector3f(5.5f, 2.0f, 3.5f), Vector3f(0, 0, -1), cell, out));
    EXPECT_FALSE(FindResult(cache, Vector3f(5.5f, 4.0f, 3.5f), Vector3f(0, 0, 1), cell, out));

    const float other[4] = {-1, -2, -3, -4};
    ASSERT_TRUE(cache.Insert(Vector3f(5.5f, 2.0f, 3.5f), Vector3f(0, 0, 1), other, 1, 2, cell));
    ASSERT_TRUE(FindResult(cache, Vector3f(5.1f, 2.0f, 3.2f), Vector3f(0, 0, 1), cell, out, &first));
    EXPECT_EQ(-1.0f, out[0]);
    EXPECT_EQ(1, first);
    EXPECT_EQ(1u, cache.GetEntryCount());
}

TEST(VoxelCollisionCache, SegmentsWithAReservedKeyAreKeptAsWell) {
    VoxelCollisionCache cache;
    float out[4];
    int32_t first = 0, second = 0;
    // The origin cell moving along +x hashes to the deleted key exactly, the
    // top cell moving along +x to the empty key.
    const Vector3f origin(0.5f, 0.5f, 0.5f), top(3e38f, 3e38f, 3e38f);
    EXPECT_EQ(VoxelCollisionCache::GetDeletedKey(), VoxelCollisionCache::ComputeKey(origin, Vector3f(1, 0, 0), 1.0f));
    EXPECT_EQ(VoxelCollisionCache::GetEmptyKey(), VoxelCollisionCache::ComputeKey(top, Vector3f(1, 0, 0), 1.0f));
    EXPECT_FALSE(FindResult(cache, origin, Vector3f(1, 0, 0), 1.0f, out));
    EXPECT_FALSE(FindResult(cache, top, Vector3f(1, 0, 0), 1.0f, out));
    EXPECT_TRUE(cache.Insert(origin, Vector3f(1, 0, 0), kResult, 1, 2, 1.0f));
    EXPECT_FALSE(FindResult(cache, top, Vector3f(1, 0, 0), 1.0f, out));
    const float other[4] = {5, 6, 7, 8};
    EXPECT_TRUE(cache.Insert(top, Vector3f(1, 0, 0), other, 3, 4, 1.0f));
    EXPECT_EQ(2u, cache.GetEntryCount());
    ASSERT_TRUE(FindResult(cache, Vector3f(0.1f, 0.1f, 0.1f), Vector3f(1, 0, 0), 1.0f, out, &first, &second));
    EXPECT_EQ(0, std::memcmp(out, kResult, sizeof(kResult)));
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
    ASSERT_TRUE(FindResult(cache, top, Vector3f(1, 0, 0), 1.0f, out, &first));
    EXPECT_EQ(5.0f, out[0]);
    EXPECT_EQ(3, first);
    // Overwriting a side slot replaces it.
    EXPECT_TRUE(cache.Insert(origin, Vector3f(1, 0, 0), other, 9, 9, 1.0f));
    ASSERT_TRUE(FindResult(cache, origin, Vector3f(1, 0, 0), 1.0f, out, &first));
    EXPECT_EQ(9, first);
    EXPECT_EQ(2u, cache.GetEntryCount());

    // The same cell moving along -x is an ordinary key.
    EXPECT_TRUE(cache.Insert(origin, Vector3f(-1, 0, 0), kResult, 1, 2, 1.0f));
    EXPECT_TRUE(FindResult(cache, Vector3f(0.1f, 0.1f, 0.1f), Vector3f(-1, 0, 0), 1.0f, out));
    EXPECT_EQ(3u, cache.GetEntryCount());
}

TEST(VoxelCollisionCache, CellsSaturateAtTheIntRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t hi = 2147483647, lo = -2147483647 - 1;
    struct Case {
        Vector3f p;
        int32_t cell[3];
    } cases[] = {
        {Vector3f(1e30f, -1e30f, 0.5f), {hi, lo, 0}},
        {Vector3f(nan, 0.5f, -0.5f), {0, 0, -1}},
        {Vector3f(-2.5f, -4.5f, 2147483648.0f), {-3, -2, hi}},
    };
    for (const Case& c : cases) {
        const uint64_t hash = MurmurHash64A(c.cell, 12, 0xDEADBEEF186726FEull);
        EXPECT_EQ(hash ^ 4u, VoxelCollisionCache::ComputeKey(c.p, Vector3f(0, 0, 1), 1.0f)) << c.p.x;
    }
}

TEST(VoxelCollisionCache, ManyEntriesSurviveGrowth) {
    VoxelCollisionCache cache;
    for (int i = 1; i <= 500; ++i) {
        const float r[4] = {float(i), 0, 0, 0};
        ASSERT_TRUE(cache.Insert(Vector3f(float(i), 0, float(-i)), Vector3f(0, 1, 0), r, i, -i, 1.0f));
    }
    EXPECT_EQ(500u, cache.GetEntryCount());
    for (int i = 1; i <= 500; ++i) {
        float out[4];
        int32_t first;
        ASSERT_TRUE(FindResult(cache, Vector3f(float(i) + 0.5f, 1, float(-i) + 0.5f), Vector3f(0, 1, 0), 1.0f, out,
                               &first));
        EXPECT_EQ(float(i), out[0]);
        EXPECT_EQ(i, first);
    }
}
