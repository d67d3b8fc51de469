#include <gtest/gtest.h>

#include "Runtime/NavMesh/Library/NodePool.h"

namespace {

TEST(NavSearchNodePool, FullPoolStillFindsItsNodesAndResetForgetsThem) {
    dtSearchNodePool* pool = dtSearchNodePool::create(4, 2);
    ASSERT_NE(pool, nullptr);
    for (dtPolyHandle h = 1; h <= 4; ++h) ASSERT_NE(pool->acquireNode(h * 977), nullptr);
    EXPECT_EQ(pool->acquireNode(99999), nullptr);
    for (dtPolyHandle h = 1; h <= 4; ++h) {
        dtSearchNode* n = pool->lookupNode(h * 977);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(pool->nodeIndex(n), h - 1);
        EXPECT_EQ(pool->acquireNode(h * 977), n);
    }
    pool->resetPool();
    for (dtPolyHandle h = 1; h <= 4; ++h) EXPECT_EQ(pool->lookupNode(h * 977), nullptr);
    EXPECT_EQ(pool->nodeIndex(pool->acquireNode(5)), 0u);
    dtSearchNodePool::destroy(pool);
}

TEST(NavOpenList, PopsSmallestTotalsAndKeepsEqualParentsFirst) {
    dtSearchNode nodes[6] = {};
    const float totals[6] = {5, 3, 3, 8, 1, 3};
    dtOpenList* list = dtOpenList::create(6);
    for (int i = 0; i < 6; ++i) {
        nodes[i].total = totals[i];
        nodes[i].handle = i;
        list->pushNode(&nodes[i]);
    }
    // The node of equal total pushed later stays below its parent.
    EXPECT_EQ(list->at(0), &nodes[4]);
    EXPECT_EQ(list->at(1), &nodes[1]);
    EXPECT_EQ(list->at(2), &nodes[2]);
    EXPECT_EQ(list->at(5), &nodes[5]);
    nodes[3].total = 0.5f;
    list->reposition(&nodes[3]);
    std::vector<float> popped;
    while (!list->isEmpty()) popped.push_back(list->popBest()->total);
    EXPECT_EQ(popped, (std::vector<float>{0.5f, 1, 3, 3, 3, 5}));
    dtOpenList::destroy(list);
}

TEST(NavSearchNodePool, HandleHashMixesAllBits) {
    EXPECT_NE(dtSearchNodePool::hashHandle(1) & 31, dtSearchNodePool::hashHandle(1u << 20) & 31);
}

}  // namespace
