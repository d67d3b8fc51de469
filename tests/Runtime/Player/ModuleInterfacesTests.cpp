#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "Runtime/Player/Modules/ITerrainManager.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

namespace {

// Until a module installs its object, the null objects answer the least a
// caller can rely on: nothing hit, nothing known, nothing supported.
TEST(ModuleInterfaces, NullObjectsAnswerUntilAModuleInstallsItself) {
    EXPECT_FALSE(HasIAudio());
    EXPECT_FALSE(HasIPhysics());
    EXPECT_FALSE(HasIRaycast());
    EXPECT_FALSE(HasITerrainManager());
    EXPECT_FALSE(GetIAudio().IsFormatSupportedByPlatform("wav"));
    EXPECT_EQ(GetIPhysics().GetGravity(), Vector3f(0, 0, 0));
    RaycastHit hit{};
    EXPECT_FALSE(GetIRaycast().Raycast(RaycastRay{Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, ~0u, 100.0f, hit));
    std::vector<BatchedRaycastHit> hits;
    EXPECT_EQ(GetIRaycast().BatchedRaycast({RaycastSegment{0, Vector3f(0, 0, 0), Vector3f(0, 0, 1)}}, hits, ~0u, false),
              0);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(GetITerrainManager().GetActiveTerrain(), nullptr);
    EXPECT_TRUE(GetITerrainManager().GetActiveTerrains().empty());
    EXPECT_EQ(GetITerrainManager().GetHeightmap(nullptr), nullptr);
}

// A module's object answers once installed; putting null back restores the
// null object, and each setter answers the object it replaced.
TEST(ModuleInterfaces, SettersAnswerThePreviousObject) {
    class AlwaysHits final : public IRaycast {
    public:
        int BatchedRaycast(const std::vector<RaycastSegment>&, std::vector<BatchedRaycastHit>&, uint32_t,
                           bool) override {
            return 0;
        }
        bool Raycast(const RaycastRay&, uint32_t, float, RaycastHit&) override { return true; }
    } hits;
    RaycastHit hit{};
    const RaycastRay ray{Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    EXPECT_EQ(SetIRaycast(&hits), nullptr);
    EXPECT_TRUE(HasIRaycast());
    EXPECT_TRUE(GetIRaycast().Raycast(ray, ~0u, 1.0f, hit));
    EXPECT_EQ(SetIRaycast(nullptr), &hits);
    EXPECT_FALSE(HasIRaycast());
    EXPECT_FALSE(GetIRaycast().Raycast(ray, ~0u, 1.0f, hit));
}

TEST(ModuleInterfaces, SegmentBounds) {
    RaycastSegment one{0, Vector3f(1, 2, 3), Vector3f(-1, 5, 3)};
    RaycastBox box = SegmentListBounds(&one, 1);
    EXPECT_EQ(box.min.x, -1);
    EXPECT_EQ(box.min.y, 2);
    EXPECT_EQ(box.min.z, 3);
    EXPECT_EQ(box.max.x, 1);
    EXPECT_EQ(box.max.y, 5);
    EXPECT_EQ(box.max.z, 3);

    RaycastBox none = SegmentListBounds(nullptr, 0);
    EXPECT_TRUE(std::isinf(none.min.x) && none.min.x > 0);
    EXPECT_TRUE(std::isinf(none.max.z) && none.max.z < 0);

    EXPECT_FALSE(SegmentBoxTouchesAny(one, nullptr, 0));
    RaycastBox far{Vector3f(10, 10, 10), Vector3f(11, 11, 11)};
    RaycastBox near{Vector3f(0, 4, 2), Vector3f(0.5f, 6, 4)};
    RaycastBox boxes[] = {far, near};
    EXPECT_FALSE(SegmentBoxTouchesAny(one, boxes, 1));
    EXPECT_TRUE(SegmentBoxTouchesAny(one, boxes, 2));
}

TEST(TextureIDMapTest, FindInsertEraseAndTheReservedKeys) {
    TextureIDMap map;
    EXPECT_EQ(map.Get(5), 0u);
    map.ResizeDelta(2);
    const size_t buckets = map.BucketCount();
    EXPECT_GE(buckets, 32u);
    EXPECT_TRUE(map.InsertNoResize(5, 0xABCD));
    EXPECT_FALSE(map.InsertNoResize(5, 0x1234));  // the entry there stays
    EXPECT_TRUE(map.InsertNoResize(6, 0x9));
    EXPECT_EQ(map.BucketCount(), buckets);
    EXPECT_EQ(map.Get(5), 0xABCDu);
    EXPECT_EQ(map.Get(6), 0x9u);
    EXPECT_EQ(map.Get(uint64_t(-1)), 0u);
    EXPECT_EQ(map.Get(uint64_t(-2)), 0u);
    EXPECT_FALSE(map.InsertNoResize(uint64_t(-1), 1));

    EXPECT_TRUE(map.Erase(5));
    EXPECT_EQ(map.Get(5), 0u);
    size_t seen = 0;
    for (auto it = map.begin(); it != map.end(); ++it) ++seen;  // skips empty and deleted buckets
    EXPECT_EQ(seen, 1u);

    // Room for many entries at once: the inserts do not rehash.
    map.ResizeDelta(1000);
    const size_t grown = map.BucketCount();
    for (uint64_t id = 100; id < 1100; ++id) map.InsertNoResize(id, id);
    EXPECT_EQ(map.BucketCount(), grown);
    EXPECT_EQ(map.Get(1099), 1099u);
}

}  // namespace
