#include "Runtime/NavMesh/Library/PathCorridor.h"
#include "Runtime/NavMesh/Library/PathRequestQueue.h"
#include "Runtime/NavMesh/NavTestSupport.h"

using namespace NavTest;

namespace {

std::vector<dtPolyHandle> Path(const dtAgentCorridor& c) { return std::vector<dtPolyHandle>(c.path(), c.path() + c.pathCount()); }

TEST(NavAgentCorridor, AdvanceAndRefine) {
    dtMeshSetup s = MeshSetup(40, 4, 256);
    MeshPtr m = Load(s, {MakeQuadTile(s, 0, 0, 8)});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 256));
    dtQueryFilter filter;
    const float a[3] = {2.5f, 0, 2.5f};
    dtAgentCorridor c;
    ASSERT_TRUE(c.prepare(m.get(), 256));
    c.restart(PolyAt(*m, a), a);
    EXPECT_TRUE(c.isValid());
    EXPECT_FALSE(c.isOutdated());
    // The same x/z runs no slide: a bad filter would otherwise invalidate it.
    dtQueryFilter none;
    none.passMask = 0;
    const float above[3] = {2.5f, 3, 2.5f};
    c.advancePosition(above, q.get(), none);
    EXPECT_TRUE(c.isValid());
    EXPECT_FLOAT_EQ(c.position()[1], 0.0f);
    const float next[3] = {7.5f, 0, 2.5f};
    c.advancePosition(next, q.get(), filter);
    // Leaving the corridor puts the new polygon in front, leading back into it.
    EXPECT_EQ(Path(c), (std::vector<dtPolyHandle>{PolyAt(*m, next), PolyAt(*m, a)}));
    EXPECT_FLOAT_EQ(c.position()[0], 7.5f);
    // Two polygons: no topology search.
    const float b[3] = {12.5f, 0, 2.5f};
    dtPolyHandle two[2] = {PolyAt(*m, next), PolyAt(*m, b)};
    c.assignCorridor(b, q.get(), two, 2, false);
    EXPECT_FALSE(c.refineCorridorTopology(q.get(), filter));
    EXPECT_EQ(Path(c), std::vector<dtPolyHandle>(two, two + 2));
    // A long detour whose search needs more than 8 iterations is left alone.
    std::vector<dtPolyHandle> detour;
    for (int i = 1; i <= 7; ++i) {
        const float p[3] = {7.5f, 0, 2.5f + 5 * i};
        detour.push_back(PolyAt(*m, p));
    }
    for (int i = 6; i >= 0; --i) {
        const float p[3] = {12.5f, 0, 2.5f + 5 * i};
        detour.push_back(PolyAt(*m, p));
    }
    detour.insert(detour.begin(), PolyAt(*m, next));
    c.setPosition(next);
    // Visibility shortcut over a detour.
    c.assignCorridor(b, q.get(), detour.data(), static_cast<int>(detour.size()), false);
    c.refineCorridorVisibility(b, q.get(), filter);
    EXPECT_EQ(c.pathCount(), 2);
    EXPECT_EQ(c.lastPolygon(), PolyAt(*m, b));
}

TEST(NavAgentCorridor, TopologySearchThatNeedsMoreIterationsChangesNothing) {
    dtMeshSetup s = MeshSetup(40, 4, 256);
    MeshPtr m = Load(s, {MakeQuadTile(s, 0, 0, 8)});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 256));
    dtQueryFilter filter;
    std::vector<dtPolyHandle> row;
    for (int i = 0; i < 8; ++i) {
        const float p[3] = {2.5f + 5 * i, 0, 2.5f};
        row.push_back(PolyAt(*m, p));
    }
    const float a[3] = {2.5f, 0, 2.5f}, b[3] = {37.5f, 0, 2.5f};
    dtAgentCorridor c;
    ASSERT_TRUE(c.prepare(m.get(), 256));
    c.restart(row[0], a);
    c.assignCorridor(b, q.get(), row.data(), 8, false);
    EXPECT_FALSE(c.refineCorridorTopology(q.get(), filter));
    EXPECT_EQ(Path(c), row);
}

TEST(NavAgentCorridor, EnteringTheLastPolygonAsALinkFails) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 1, 1, 2);
    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    const float a[3] = {2.5f, 0, 2.5f}, b[3] = {7.5f, 0, 2.5f};
    dtPolyHandle two[2] = {PolyAt(*m, a), PolyAt(*m, b)};
    dtAgentCorridor c;
    ASSERT_TRUE(c.prepare(m.get(), 16));
    c.restart(two[0], a);
    c.assignCorridor(b, q.get(), two, 2, false);
    float start[3], end[3];
    EXPECT_FALSE(c.enterOffMeshLink(two[1], start, end, q.get()));
    EXPECT_FALSE(c.enterOffMeshLink(12345, start, end, q.get()));
    EXPECT_EQ(Path(c), std::vector<dtPolyHandle>(two, two + 2));
}

TEST(NavAgentCorridor, SplicesKeepTheirOrdersAtFullCapacity) {
    struct Case {
        int kind;  // 0 start after move, 1 end after move, 2 start shortcut
        std::vector<dtPolyHandle> path, visited, expected;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}, {2, 7, 8}, {8, 7, 2, 3}},
        {0, {1, 2, 3, 4}, {9}, {1, 2, 3, 4}},
        {1, {1, 2, 3, 4}, {3, 7, 8}, {1, 2, 3, 7}},
        {1, {1, 2, 3}, {2, 7}, {1, 2, 7}},
        {2, {1, 2, 3, 4}, {1, 9, 3}, {1, 9, 3, 4}},
        {2, {1, 2, 3, 4}, {5, 6, 7, 3}, {5, 6, 7, 3}},
        {2, {1, 2, 3, 4}, {3, 9}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<dtPolyHandle> path = c.path;
        path.resize(4);
        const int count = static_cast<int>(c.path.size());
        const int v = static_cast<int>(c.visited.size());
        int n = 0;
        if (c.kind == 0) n = dtAgentCorridor::spliceStartAfterMove(path.data(), count, 4, c.visited.data(), v);
        if (c.kind == 1) n = dtAgentCorridor::spliceEndAfterMove(path.data(), count, 4, c.visited.data(), v);
        if (c.kind == 2) n = dtAgentCorridor::spliceStartShortcut(path.data(), count, 4, c.visited.data(), v);
        path.resize(n);
        EXPECT_EQ(path, c.expected) << c.kind;
    }
}

TEST(NavWallCache, KeepsTheEightNearestInOrder) {
    dtWallCache cache;
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    for (int i = 0; i < 8; ++i) cache.insert(a, b, 10.0f + i);
    cache.insert(a, b, 100.0f);
    EXPECT_EQ(cache.segmentCount(), 8);
    EXPECT_FLOAT_EQ(cache.segment(7).distSq, 17.0f);
    cache.insert(a, b, 1.0f);
    EXPECT_EQ(cache.segmentCount(), 8);
    EXPECT_FLOAT_EQ(cache.segment(0).distSq, 1.0f);
    EXPECT_FLOAT_EQ(cache.segment(7).distSq, 16.0f);
    cache.insert(a, b, 12.0f);
    EXPECT_FLOAT_EQ(cache.segment(3).distSq, 12.0f);
    EXPECT_FLOAT_EQ(cache.segment(4).distSq, 12.0f);

    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 1, 1, 2);
    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    dtQueryFilter filter;
    const float c[3] = {1, 0, 1};
    cache.rebuild(PolyAt(*m, c), c, 2.0f, q.get(), filter);
    EXPECT_EQ(cache.segmentCount(), 2);  // the two outer walls of the corner quad
    EXPECT_FLOAT_EQ(cache.segment(0).distSq, 1.0f);
    cache.rebuild(0, c, 2.0f, q.get(), filter);
    EXPECT_EQ(cache.segmentCount(), 0);
    EXPECT_EQ(cache.centre()[0], FLT_MAX);
}

TEST(NavPathRequestQueue, SlotsHandlesBudgetAndKeepAlive) {
    dtMeshSetup s = MeshSetup(40, 4, 256);
    MeshPtr m = Load(s, {MakeQuadTile(s, 0, 0, 8)});
    dtPathRequestQueue queue;
    ASSERT_TRUE(queue.prepare(64, 512, m.get()));
    dtQueryFilter filter;
    const float a[3] = {2.5f, 0, 2.5f}, b[3] = {37.5f, 0, 37.5f};
    const dtPolyHandle pa = PolyAt(*m, a), pb = PolyAt(*m, b);
    uint32_t handles[8];
    for (int i = 0; i < 8; ++i) {
        handles[i] = queue.enqueue(i == 3 ? pa : pb, pb, i == 3 ? a : b, b, filter);
        EXPECT_EQ(handles[i], static_cast<uint32_t>(i + 1));
    }
    EXPECT_EQ(queue.enqueue(pa, pb, a, b, filter), 0u);
    // Slots 0-2 finish at once (start = end); the long search of slot 3 spends the budget.
    queue.process(5);
    EXPECT_EQ(queue.head() & 7, 3u);
    EXPECT_TRUE(dtRunning(queue.statusOf(handles[3])));
    EXPECT_EQ(queue.statusOf(handles[0]), DT_RESULT_OK);
    queue.process(5);
    EXPECT_EQ(queue.head() & 7, 3u);
    queue.process(10000);
    EXPECT_EQ(queue.statusOf(handles[3]), DT_RESULT_OK);
    dtPolyHandle path[64];
    int n = 0, stamp = 0;
    EXPECT_EQ(queue.takeResult(handles[3], path, &n, &stamp, 64), DT_RESULT_OK);
    EXPECT_EQ(n, 15);
    EXPECT_EQ(path[0], pa);
    EXPECT_EQ(path[n - 1], pb);
    EXPECT_EQ(stamp, m->changeStamp());
    EXPECT_EQ(queue.statusOf(handles[3]), DT_RESULT_FAILED);
    // Results never taken are dropped on the third visit after completion.
    queue.process(10000);
    EXPECT_EQ(queue.statusOf(handles[0]), DT_RESULT_OK);
    queue.process(10000);
    EXPECT_EQ(queue.statusOf(handles[0]), DT_RESULT_FAILED);
    // Handles skip 0 when they wrap.
    queue.setNextHandle(0xFFFFFFFFu);
    EXPECT_EQ(queue.enqueue(pa, pb, a, b, filter), 0xFFFFFFFFu);
    EXPECT_EQ(queue.enqueue(pa, pb, a, b, filter), 1u);
    // A request marked outdated before its search starts keeps stamp 0.
    const uint32_t outdated = queue.enqueue(pb, pb, b, b, filter);
    queue.outdateRequest(outdated);
    queue.process(10000);
    EXPECT_EQ(queue.takeResult(outdated, path, &n, &stamp, 64), DT_RESULT_OK);
    EXPECT_EQ(stamp, 0);
}

}  // namespace
