#include <cmath>

#include "Runtime/NavMesh/NavTestSupport.h"

using namespace NavTest;

namespace {

struct Search {
    dtResult status;
    std::vector<dtPolyHandle> path;
};

Search FindPath(dtNavMeshQuery& q, dtPolyHandle a, dtPolyHandle b, const float* pa, const float* pb, const dtQueryFilter& filter,
                int capacity = 64) {
    Search out;
    dtResult r = q.beginPathSearch(a, b, pa, pb, &filter);
    while (dtRunning(r)) r = q.continuePathSearch(1000, nullptr);
    std::vector<dtPolyHandle> path(capacity);
    int n = 0;
    out.status = q.finishPathSearch(path.data(), &n, capacity);
    path.resize(n);
    out.path = path;
    return out;
}

// An L of three quads (the quad at x 0..5, z 5..10 left out) in one 10 × 10 tile.
MeshPtr LMesh() {
    dtMeshSetup s = MeshSetup();
    NavTileSource t = MakeQuadTile(s, 0, 0, 2);
    t.polygons.erase(t.polygons.begin() + 2);
    return Load(s, {t});
}

TEST(NavMeshQuery, NearestPolygonAndTrivialSearches) {
    MeshPtr m = LMesh();
    QueryPtr q(dtNavMeshQuery::create(m.get(), 256));
    dtQueryFilter filter;
    const float far[3] = {100, 0, 100}, ext[3] = {1, 1, 1};
    dtPolyHandle h = 123;
    float nearest[3];
    EXPECT_EQ(q->findNearestPoly(far, ext, filter, &h, nearest), DT_RESULT_OK);
    EXPECT_EQ(h, 0u);
    const float p[3] = {2, 0.3f, 2};
    ASSERT_EQ(q->findNearestPoly(p, ext, filter, &h, nearest), DT_RESULT_OK);
    ASSERT_NE(h, 0u);
    EXPECT_FLOAT_EQ(nearest[1], 0.0f);
    EXPECT_EQ(q->beginPathSearch(h, h, p, p, &filter), DT_RESULT_OK);
    dtPolyHandle path[4];
    int n = 0;
    EXPECT_EQ(q->finishPathSearch(path, &n, 4), DT_RESULT_OK);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(path[0], h);
    EXPECT_EQ(q->beginPathSearch(0, h, p, p, &filter), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
    dtQueryFilter blocked;
    blocked.passMask = 0;
    EXPECT_EQ(q->beginPathSearch(h, h, p, p, &blocked), DT_RESULT_FAILED);
}

TEST(NavMeshQuery, UnreachableGoalEndsPartialAtTheClosestNode) {
    dtMeshSetup s = MeshSetup();
    // Two quads in one tile that share no edge.
    NavTileSource t;
    t.vertices = {0, 0, 0, 0, 0, 2, 2, 0, 2, 2, 0, 0, 6, 0, 0, 6, 0, 2, 8, 0, 2, 8, 0, 0};
    t.polygons.push_back({{0, 1, 2, 3}});
    t.polygons.push_back({{4, 5, 6, 7}});
    MeshPtr m = Load(s, {t});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 64));
    dtQueryFilter filter;
    const float a[3] = {1, 0, 1}, b[3] = {7, 0, 1};
    Search r = FindPath(*q, PolyAt(*m, a), PolyAt(*m, b), a, b, filter);
    EXPECT_EQ(r.status, 0x40000040u);
    ASSERT_EQ(r.path.size(), 1u);
    EXPECT_EQ(r.path[0], PolyAt(*m, a));
}

TEST(NavMeshQuery, ExhaustedPoolStillFinishesWithAPartialPath) {
    dtMeshSetup s = MeshSetup(40, 4, 256);
    MeshPtr m = Load(s, {MakeQuadTile(s, 0, 0, 10)});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 8));
    dtQueryFilter filter;
    const float a[3] = {2, 0, 2}, b[3] = {38, 0, 38};
    Search r = FindPath(*q, PolyAt(*m, a), PolyAt(*m, b), a, b, filter);
    EXPECT_TRUE(dtSucceeded(r.status));
    EXPECT_TRUE(r.status & DT_DETAIL_NODES_EXHAUSTED);
    EXPECT_TRUE(r.status & DT_DETAIL_PARTIAL);
    EXPECT_FALSE(r.path.empty());
    EXPECT_EQ(r.path[0], PolyAt(*m, a));
    EXPECT_LE(q->mainPool()->nodeCount(), 8);
}

TEST(NavMeshQuery, StraightPaths) {
    MeshPtr m = LMesh();
    QueryPtr q(dtNavMeshQuery::create(m.get(), 64));
    dtQueryFilter filter;
    const float a[3] = {2.5f, 0, 2.5f}, b[3] = {7.5f, 0, 7.5f}, a2[3] = {1, 0, 4};
    float pts[3 * 8];
    uint8_t flags[8];
    dtPolyHandle handles[8];
    int n = 0;
    const dtPolyHandle one = PolyAt(*m, a);
    EXPECT_EQ(q->buildStraightPath(a, a2, &one, 1, pts, flags, handles, &n, 8), DT_RESULT_OK);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(flags[0], DT_CORNER_START);
    EXPECT_EQ(flags[1], DT_CORNER_END);
    EXPECT_EQ(handles[1], 0u);

    Search r = FindPath(*q, PolyAt(*m, a), PolyAt(*m, b), a, b, filter);
    ASSERT_EQ(r.status, DT_RESULT_OK);
    ASSERT_EQ(r.path.size(), 3u);
    EXPECT_EQ(q->buildStraightPath(a, b, r.path.data(), 3, pts, flags, handles, &n, 8), DT_RESULT_OK);
    ASSERT_EQ(n, 3);
    EXPECT_FLOAT_EQ(pts[3], 5.0f);
    EXPECT_FLOAT_EQ(pts[5], 5.0f);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], DT_CORNER_END);
    EXPECT_EQ(q->buildStraightPath(a, b, r.path.data(), 3, pts, flags, handles, &n, 2), DT_RESULT_OK | DT_DETAIL_BUFFER_FULL);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(flags[0], DT_CORNER_START);
    EXPECT_FLOAT_EQ(pts[3], 5.0f);
    const dtPolyHandle zero = 0;
    EXPECT_EQ(q->buildStraightPath(a, b, &zero, 1, pts, flags, handles, &n, 8), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
}

TEST(NavMeshQuery, PathsCrossOffMeshLinksAndMarkTheirEntry) {
    dtMeshSetup s = MeshSetup(20);
    NavTileSource t;
    t.vertices = {0, 0, 0, 0, 0, 4, 4, 0, 4, 4, 0, 0, 10, 0, 0, 10, 0, 4, 14, 0, 4, 14, 0, 0};
    t.polygons.push_back({{0, 1, 2, 3}});
    t.polygons.push_back({{4, 5, 6, 7}});
    NavTileOffMeshLink link;
    link.start[0] = 3.8f;
    link.start[2] = 2;
    link.end[0] = 10.2f;
    link.end[2] = 2;
    link.radius = 0.5f;
    t.offMeshLinks.push_back(link);
    MeshPtr m = Load(s, {t});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 64));
    dtQueryFilter filter;
    const float a[3] = {1, 0, 2}, b[3] = {13, 0, 2};
    Search r = FindPath(*q, PolyAt(*m, a), PolyAt(*m, b), a, b, filter);
    ASSERT_EQ(r.status, DT_RESULT_OK);
    ASSERT_EQ(r.path.size(), 3u);
    float pts[3 * 8];
    uint8_t flags[8];
    dtPolyHandle handles[8];
    int n = 0;
    ASSERT_TRUE(dtSucceeded(q->buildStraightPath(a, b, r.path.data(), 3, pts, flags, handles, &n, 8)));
    ASSERT_GE(n, 3);
    EXPECT_EQ(flags[1], DT_CORNER_OFFMESH);
    EXPECT_EQ(handles[1], r.path[1]);
    EXPECT_NEAR(pts[3], 3.8f, 1e-4f);
    // The link's own cost override steers the search; a deactivated link blocks it.
    EXPECT_EQ(m->setOffMeshLinkActive(r.path[1], false), DT_RESULT_OK);
    Search blocked = FindPath(*q, PolyAt(*m, a), PolyAt(*m, b), a, b, filter);
    EXPECT_TRUE(blocked.status & DT_DETAIL_PARTIAL);
    EXPECT_EQ(m->setOffMeshLinkActive(r.path[1], true), DT_RESULT_OK);
    // A runtime link between the same quads gives the search a second way.
    EXPECT_EQ(m->setOffMeshLinkCostOverride(r.path[1], 1000), DT_RESULT_OK);
    const float rs[3] = {3.8f, 0, 1}, re[3] = {10.2f, 0, 1};
    const dtPolyHandle rt = m->addRuntimeOffMeshLink(rs, re, 0, true, 0);
    ASSERT_NE(rt, 0u);
    Search viaRuntime = FindPath(*q, PolyAt(*m, a), PolyAt(*m, b), a, b, filter);
    ASSERT_EQ(viaRuntime.path.size(), 3u);
    EXPECT_EQ(viaRuntime.path[1], rt);
    ASSERT_TRUE(dtSucceeded(q->buildStraightPath(a, b, viaRuntime.path.data(), 3, pts, flags, handles, &n, 8)));
    EXPECT_EQ(flags[1], DT_CORNER_OFFMESH);
}

TEST(NavMeshQuery, RayCasts) {
    dtMeshSetup s = MeshSetup();
    // A quad whose +x edge rises from y 0 at z 0 to y 2 at z 10.
    NavTileSource t;
    t.vertices = {0, 0, 0, 0, 0, 10, 10, 2, 10, 10, 0, 0};
    t.polygons.push_back({{0, 1, 2, 3}});
    MeshPtr m = Load(s, {t});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    dtQueryFilter filter;
    filter.areaCosts[0] = 3;
    const float a[3] = {2, 0, 5}, inside[3] = {6, 0, 5}, out[3] = {20, 0, 5};
    const dtPolyHandle h = PolyAt(*m, a);
    float t1 = -1, normal[3] = {9, 9, 9}, cost = 0, height = 0;
    uint32_t endFlags = 0;
    EXPECT_EQ(q->castRayWithCost(h, a, inside, filter, &t1, normal, &endFlags, &cost, &height), DT_RESULT_OK);
    EXPECT_EQ(t1, 1.0f);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(normal[2], 0.0f);
    EXPECT_FLOAT_EQ(cost, 4.0f * 3.0f);
    EXPECT_EQ(endFlags, 1u);

    float t2 = 0, hit[3], n2[3];
    dtPolyHandle path[4];
    int count = 0;
    EXPECT_EQ(q->castRay(h, a, out, filter, &t2, hit, n2, path, &count, 4), DT_RESULT_OK);
    EXPECT_NEAR(t2, 8.0f / 18.0f, 1e-5f);
    EXPECT_NEAR(hit[0], 10.0f, 1e-4f);
    EXPECT_NEAR(hit[2], 5.0f, 1e-4f);
    EXPECT_NEAR(hit[1], 1.0f, 1e-4f);
    EXPECT_NEAR(n2[0], -1.0f, 1e-5f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(q->castRay(0, a, out, filter, &t2, hit, n2, path, &count, 4), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
    float tw = 0;
    EXPECT_EQ(q->castRayWithCost(h, a, out, filter, &tw, normal, &endFlags, &cost, nullptr), DT_RESULT_OK);
    EXPECT_NEAR(tw, 8.0f / 18.0f, 1e-5f);
    EXPECT_EQ(endFlags, 0u);
    EXPECT_NEAR(normal[0], -1.0f, 1e-5f);
}

TEST(NavMeshQuery, SlideStopsAtTheNearestEdgePoint) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 2, 1, 2);
    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    dtQueryFilter filter;
    const float a[3] = {2, 0, 2}, off[3] = {17, 0, 14};
    float result[3];
    dtPolyHandle visited[16];
    int n = 0;
    EXPECT_EQ(q->slideAlongSurface(PolyAt(*m, a), a, off, filter, result, visited, &n, 16), DT_RESULT_OK);
    EXPECT_NEAR(result[0], 17.0f, 1e-4f);
    EXPECT_NEAR(result[2], 10.0f, 1e-4f);
    ASSERT_GE(n, 2);
    EXPECT_EQ(visited[0], PolyAt(*m, a));
    const float inside[3] = {7, 0, 3};
    EXPECT_EQ(q->slideAlongSurface(PolyAt(*m, a), a, inside, filter, result, visited, &n, 1), DT_RESULT_OK | DT_DETAIL_BUFFER_FULL);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(result[0], 7.0f);
}

TEST(NavMeshQuery, NearbyPolygonsAndWalls) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 1, 1, 2);
    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    dtQueryFilter filter;
    const float c[3] = {2.5f, 0, 2.5f};
    dtPolyHandle polys[8], parents[8];
    int n = 0;
    EXPECT_EQ(q->gatherNearbyPolygons(PolyAt(*m, c), c, filter, polys, parents, &n, 8, 3.0f), DT_RESULT_OK);
    EXPECT_EQ(n, 3);  // the diagonal quad's portals lie farther than 3
    EXPECT_EQ(parents[0], 0u);
    EXPECT_EQ(q->gatherNearbyPolygons(PolyAt(*m, c), c, filter, polys, parents, &n, 2, 3.0f), DT_RESULT_OK | DT_DETAIL_BUFFER_FULL);
    EXPECT_EQ(n, 2);

    float segs[6 * 8];
    dtPolyHandle refs[8];
    EXPECT_EQ(q->wallSegmentsOfPolygon(PolyAt(*m, c), filter, segs, refs, &n, 8), DT_RESULT_OK);
    EXPECT_EQ(n, 4);
    int walls = 0;
    for (int i = 0; i < n; ++i) walls += refs[i] == 0;
    EXPECT_EQ(walls, 2);
    EXPECT_EQ(q->wallSegmentsOfPolygon(PolyAt(*m, c), filter, segs, nullptr, &n, 8), DT_RESULT_OK);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(q->wallSegmentsOfPolygon(PolyAt(*m, c), filter, segs, nullptr, &n, 1), DT_RESULT_OK | DT_DETAIL_BUFFER_FULL);
}

TEST(NavMeshQuery, BorderWallsFollowThePortalGaps) {
    dtMeshSetup s = MeshSetup(20);
    NavTileSource left;
    left.vertices = {10, 0, 5, 10, 0, 15, 20, 0, 15, 20, 0, 5};
    left.polygons.push_back({{0, 1, 2, 3}});
    NavTileSource right;
    right.cellX = 1;
    right.vertices = {20, 0, 0, 20, 0, 10, 30, 0, 10, 30, 0, 0};
    right.polygons.push_back({{0, 1, 2, 3}});
    MeshPtr m = Load(s, {left, right});
    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    dtQueryFilter filter;
    const float p[3] = {25, 0, 5};
    float segs[6 * 8];
    dtPolyHandle refs[8];
    int n = 0;
    ASSERT_EQ(q->wallSegmentsOfPolygon(PolyAt(*m, p), filter, segs, refs, &n, 8), DT_RESULT_OK);
    // Three plain walls, the open part of the -x edge and the wall beside it.
    ASSERT_EQ(n, 5);
    int open = 0;
    for (int i = 0; i < n; ++i) {
        if (!refs[i]) continue;
        ++open;
        EXPECT_NEAR(std::fabs(segs[i * 6 + 5] - segs[i * 6 + 2]), 5.0f, 0.05f);
    }
    EXPECT_EQ(open, 1);
}

}  // namespace
