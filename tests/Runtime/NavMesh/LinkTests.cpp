#include "Runtime/NavMesh/NavTestSupport.h"

using namespace NavTest;

namespace {

TEST(NavMeshLinks, TilesMeetingOnTheXBorderLinkBothWays) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 2, 1);
    const float a[3] = {5, 0, 5}, b[3] = {15, 0, 5};
    dtPolyHandle left = PolyAt(*m, a), right = PolyAt(*m, b);
    ASSERT_NE(left, 0u);
    ASSERT_NE(right, 0u);
    std::vector<dtPolyLink> l = LinksOf(*m, left), r = LinksOf(*m, right);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(l[0].target, right);
    EXPECT_EQ(l[0].side, 0);
    EXPECT_EQ(r[0].target, left);
    EXPECT_EQ(r[0].side, 4);
    EXPECT_EQ(l[0].portalStart, 0);
    EXPECT_EQ(l[0].portalEnd, 255);
    EXPECT_EQ(r[0].portalStart, 0);
    EXPECT_EQ(r[0].portalEnd, 255);
    // Inside one tile the links have no side and follow the edge order.
    MeshPtr inner = Grid(s, 1, 1, 2);
    const float c[3] = {2.5f, 0, 2.5f};
    std::vector<dtPolyLink> li = LinksOf(*inner, PolyAt(*inner, c));
    ASSERT_EQ(li.size(), 2u);
    EXPECT_EQ(li[0].side, 0xFF);
    EXPECT_LT(li[0].edge, li[1].edge);
}

TEST(NavMeshLinks, PartialBorderOverlapGivesAPortalRange) {
    dtMeshSetup s = MeshSetup(20);
    // The right tile's -x edge runs from z 0 to 10; the left tile's +x edge from z 15 to 5.
    NavTileSource left;
    left.cellX = 0;
    left.vertices = {10, 0, 5, 10, 0, 15, 20, 0, 15, 20, 0, 5};
    left.polygons.push_back({{0, 1, 2, 3}});
    NavTileSource right;
    right.cellX = 1;
    right.vertices = {20, 0, 0, 20, 0, 10, 30, 0, 10, 30, 0, 0};
    right.polygons.push_back({{0, 1, 2, 3}});
    MeshPtr m = Load(s, {left, right});
    const float a[3] = {15, 0, 10}, b[3] = {25, 0, 5};
    for (const float* p : {a, b}) {
        std::vector<dtPolyLink> l = LinksOf(*m, PolyAt(*m, p));
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].side, p == a ? 0 : 4);
        EXPECT_EQ(l[0].portalStart, 127);
        EXPECT_EQ(l[0].portalEnd, 255);
    }
}

// A tile with two quads and one off-mesh link from the first to the second (or off the mesh).
NavTileSource LinkTile(const float* end, bool bidirectional) {
    dtMeshSetup s = MeshSetup(20);
    NavTileSource t = MakeQuadTile(s, 0, 0, 2);
    NavTileOffMeshLink link;
    link.start[0] = 2;
    link.start[2] = 2;
    link.end[0] = end[0];
    link.end[1] = end[1];
    link.end[2] = end[2];
    link.radius = 0.5f;
    link.bidirectional = bidirectional;
    t.offMeshLinks.push_back(link);
    return t;
}

TEST(NavMeshLinks, OffMeshLinksAnchorOnlyWhereTheGroundIsNear) {
    dtMeshSetup s = MeshSetup(20);
    struct Case {
        float end[3];
        bool bidirectional;
        size_t linkPolyLinks;  // 2 = both ends anchored
        bool endLeadsBack;
    };
    const Case cases[] = {
        {{18, 0, 18}, true, 2, true},
        {{18, 0, 18}, false, 2, false},
        {{18, 5, 18}, true, 1, false},  // end far above the ground: nearest point beyond the radius? no: vertical only
        {{25, 0, 18}, true, 1, false},  // end off the tile, no neighbour there
    };
    for (const Case& c : cases) {
        MeshPtr m = Load(s, {LinkTile(c.end, c.bidirectional)});
        const dtMeshTile* tile = m->tileAtCell(0, 0, 0);
        ASSERT_NE(tile, nullptr);
        const dtPolyHandle linkPoly = m->tileHandle(tile) | static_cast<dtPolyHandle>(tile->header->firstOffMeshPolygon);
        const float startPos[3] = {2, 0, 2}, endPos[3] = {18, 0, 18};
        const dtPolyHandle startGround = PolyAt(*m, startPos), endGround = PolyAt(*m, endPos);
        std::vector<dtPolyLink> links = LinksOf(*m, linkPoly);
        if (c.end[1] > 1) {
            // Out of the climb the end finds no polygon at all.
            EXPECT_EQ(links.size(), 1u);
        } else {
            EXPECT_EQ(links.size(), c.linkPolyLinks) << c.end[0];
        }
        bool startLeads = false, endLeads = false;
        for (const dtPolyLink& l : LinksOf(*m, startGround)) startLeads |= l.target == linkPoly && l.edge == 0xFF;
        for (const dtPolyLink& l : LinksOf(*m, endGround)) endLeads |= l.target == linkPoly;
        EXPECT_TRUE(startLeads);
        EXPECT_EQ(endLeads, c.endLeadsBack) << c.end[0];
    }
}

TEST(NavMeshLinks, RunningOutOfLinksLeavesConnectionsOutSilently) {
    dtMeshSetup s = MeshSetup();
    NavTileSource a = MakeQuadTile(s, 0, 0, 2), b = MakeQuadTile(s, 1, 0, 2);
    a.linksPerBorderEdge = 0;  // room for the inner links only
    MeshPtr m = Load(s, {a, b});
    EXPECT_EQ(m->tilesInUse(), 2);
    const float pa[3] = {7.5f, 0, 2.5f}, pb[3] = {12.5f, 0, 2.5f};
    for (const dtPolyLink& l : LinksOf(*m, PolyAt(*m, pa))) EXPECT_EQ(l.side, 0xFF);
    bool back = false;
    for (const dtPolyLink& l : LinksOf(*m, PolyAt(*m, pb))) back |= l.side == 4;
    EXPECT_TRUE(back);
}

}  // namespace
