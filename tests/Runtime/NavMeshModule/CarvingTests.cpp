// Cutting obstacle boxes out of tiles written by the tile writer: what is
// removed, what is kept, and how the rebuilt tile holds together.
#include <cmath>
#include <cstring>
#include <memory>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshCarveMesh.h"
#include "tests/Runtime/NavMeshModule/NavModuleTestSupport.h"

namespace {

using namespace navtest;

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtNavMesh::destroy(m); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;

MeshPtr Load(const std::vector<unsigned char>& blob) {
    MeshPtr mesh(dtNavMesh::create());
    EXPECT_EQ(mesh->loadTileSet(blob.data(), blob.size()), DT_RESULT_OK);
    return mesh;
}

// An axis-aligned box at the centre with the half-extents (its world bounds follow).
NavMeshCarveMesh::Box AxisBox(Vector3f centre, Vector3f extents) {
    NavMeshCarveMesh::Box box;
    box.matrix.SetIdentity();
    box.matrix.SetPosition(centre);
    box.extents = extents;
    box.boundsMin = centre - extents;
    box.boundsMax = centre + extents;
    return box;
}

struct GroundPolygon {
    std::vector<Vector3f> ring;
    float area() const {
        float twice = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vector3f& a = ring[i];
            const Vector3f& b = ring[(i + 1) % ring.size()];
            twice += a.z * b.x - a.x * b.z;
        }
        return std::fabs(twice) * 0.5f;
    }
    Vector3f centroid() const {
        Vector3f c(0, 0, 0);
        for (const Vector3f& v : ring) c += v;
        return c / float(ring.size());
    }
};

std::vector<GroundPolygon> Ground(const dtMeshTile& tile) {
    std::vector<GroundPolygon> out;
    for (int i = 0; i < tile.header->polygonCount; ++i) {
        const dtPolygon& p = tile.polygons[i];
        if (p.type() != DT_POLY_GROUND) continue;
        GroundPolygon g;
        for (int v = 0; v < p.vertexCount; ++v) {
            const float* at = &tile.vertices[p.verts[v] * 3];
            g.ring.emplace_back(at[0], at[1], at[2]);
        }
        out.push_back(g);
    }
    return out;
}

float Turn(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

void Carve(dtNavMesh& mesh, const std::vector<NavMeshCarveMesh::Box>& boxes) {
    NavMeshCarveMesh::CarveTile(*mesh.tileAtIndex(0), mesh, boxes);
}

class Carving : public NavFixture {};

TEST_F(Carving, AHullHoldingAWholePolygonRemovesIt) {
    MeshPtr mesh = Load(GridSet(1, 1, 1));
    Carve(*mesh, {AxisBox(Vector3f(5, 0, 5), Vector3f(5, 1, 5))});
    EXPECT_TRUE(Ground(*mesh->tileAtIndex(0)).empty());
}

TEST_F(Carving, AHullTouchingOneVertexKeepsTheArea) {
    MeshPtr mesh = Load(GridSet(1, 1, 1));
    Carve(*mesh, {AxisBox(Vector3f(11, 0, 11), Vector3f(0.5f, 1, 0.5f))});
    const dtMeshTile& tile = *mesh->tileAtIndex(0);
    float area = 0;
    for (const GroundPolygon& g : Ground(tile)) area += g.area();
    EXPECT_FLOAT_EQ(area, 100.0f);
    EXPECT_EQ(tile.header->boundsNodeCount, 0);  // rebuilt, not the baked tile
}

TEST_F(Carving, CuttingACornerLeavesConvexPolygonsOverTheRest) {
    MeshPtr mesh = Load(GridSet(1, 1, 1));
    // Grown by the agent's radius the hull covers x and z from 7 to 13.
    Carve(*mesh, {AxisBox(Vector3f(10, 0, 10), Vector3f(2.5f, 1, 2.5f))});
    const std::vector<GroundPolygon> ground = Ground(*mesh->tileAtIndex(0));
    ASSERT_GE(ground.size(), 1u);
    float area = 0;
    for (const GroundPolygon& g : ground) {
        area += g.area();
        ASSERT_LE(g.ring.size(), 6u);
        const size_t n = g.ring.size();
        for (size_t k = 0; k < n; ++k)
            EXPECT_GT(Turn(g.ring[(k + n - 1) % n], g.ring[k], g.ring[(k + 1) % n]), 0.01f);
        const Vector3f c = g.centroid();
        EXPECT_FALSE(c.x > 7 && c.z > 7) << c.x << ", " << c.z;
    }
    EXPECT_NEAR(area, 100.0f - 9.0f, 1e-3f);
}

TEST_F(Carving, StaticOffMeshLinksSurviveWithTheirEnds) {
    const dtMeshSetup setup = navtest::Setup();
    NavTileSource source = MakeQuadTile(setup, 0, 0, 1);
    for (float z : {2.0f, 4.0f}) {
        NavTileOffMeshLink link;
        link.start[0] = 1;
        link.start[2] = z;
        link.end[0] = 3;
        link.end[2] = z;
        source.offMeshLinks.push_back(link);
    }
    MeshPtr mesh = Load(TileSet(setup, {source}));
    const dtMeshTile& before = *mesh->tileAtIndex(0);
    std::vector<dtStaticOffMeshLink> links(before.offMeshLinks, before.offMeshLinks + 2);
    Carve(*mesh, {AxisBox(Vector3f(10, 0, 10), Vector3f(2.5f, 1, 2.5f))});
    const dtMeshTile& after = *mesh->tileAtIndex(0);
    ASSERT_EQ(after.header->offMeshLinkCount, 2);
    const int ground = after.header->firstOffMeshPolygon;
    EXPECT_EQ(after.header->polygonCount, ground + 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(after.offMeshLinks[i].start, links[size_t(i)].start, 24), 0);
        EXPECT_EQ(after.offMeshLinks[i].polygon, ground + i);
        const dtPolygon& p = after.polygons[ground + i];
        EXPECT_EQ(p.type(), DT_POLY_OFFMESH);
        const int V = after.header->vertexCount - 4;
        EXPECT_EQ(p.verts[0], V + 2 * i);
        EXPECT_EQ(p.verts[1], V + 2 * i + 1);
    }
}

TEST_F(Carving, TooManyPolygonsKeepTheRestoredTile) {
    MeshPtr mesh = Load(GridSet(1, 1, 1, 1));  // room for one polygon
    Carve(*mesh, {AxisBox(Vector3f(10, 0, 10), Vector3f(2.5f, 1, 2.5f))});
    ASSERT_EQ(Logs().size(), 1u);
    EXPECT_EQ(Logs()[0].rfind("NavMesh carving failed. Too many polygons created (", 0), 0u) << Logs()[0];
    EXPECT_NE(Logs()[0].find("where maximum is 1)"), std::string::npos);
    EXPECT_EQ(mesh->tileAtIndex(0)->header->polygonCount, 1);
}

TEST_F(Carving, TooManyVerticesForSixteenBitIndicesKeepTheRestoredTile) {
    // One quad whose tile also holds vertices no polygon uses, up to one
    // short of the 16-bit limit: the working copy takes every one of them,
    // so a cut across the quad has no room for its new vertices.
    const dtMeshSetup setup = navtest::Setup(1 << 10);
    NavTileSource source = MakeQuadTile(setup, 0, 0, 1);
    source.agentRadius = 0;  // the cut stays as thin as its box
    for (int i = int(source.vertices.size() / 3); i < 65534; ++i) {
        source.vertices.push_back(0.01f * float(i % 1000));
        source.vertices.push_back(-5.0f);  // well below the cut
        source.vertices.push_back(0.01f * float(i / 1000));
    }
    MeshPtr mesh = Load(TileSet(setup, {source}));
    ASSERT_EQ(mesh->tileAtIndex(0)->header->vertexCount, 65534);
    Carve(*mesh, {AxisBox(Vector3f(5, 0, 5), Vector3f(6, 1, 0.5f))});
    ASSERT_EQ(Logs().size(), 1u);
    EXPECT_EQ(Logs()[0], "NavMesh carving failed. Too many vertices created (maximum is 65535)");
    const dtMeshTile& tile = *mesh->tileAtIndex(0);
    EXPECT_EQ(tile.header->vertexCount, 65534);
    EXPECT_EQ(tile.header->polygonCount, 1);
}

TEST_F(Carving, LinkPolygonsCountAgainstTheHandleRoom) {
    // The cut leaves room for the ground polygons alone, not with the link's:
    // the tile must keep its baked polygons rather than be lost.
    const dtMeshSetup setup = navtest::Setup(2);
    NavTileSource source = MakeQuadTile(setup, 0, 0, 1);
    NavTileOffMeshLink link;
    link.start[0] = link.start[2] = 1;
    link.end[0] = 3;
    link.end[2] = 1;
    source.offMeshLinks.push_back(link);
    MeshPtr mesh = Load(TileSet(setup, {source}));
    Carve(*mesh, {AxisBox(Vector3f(10, 0, 10), Vector3f(2.5f, 1, 2.5f))});
    EXPECT_EQ(Logs().size(), 1u);
    EXPECT_EQ(mesh->tileAtIndex(0)->header->polygonCount, 2);  // the baked quad and its link
}

TEST_F(Carving, HullsGetWorldPlanesOnlyForTurnedBoxes) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Quaternionf rotation;
        int planes;
    };
    const Case cases[] = {
        {"aligned", Quaternionf(0, 0, 0, 1), 6},
        {"45 degrees about y", Quaternionf(0, std::sin(0.3926991f), 0, std::cos(0.3926991f)), 10},
        {"90 degrees about y", Quaternionf(0, s, 0, s), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshCarveMesh::Box box = AxisBox(Vector3f(5, 0, 5), Vector3f(1, 1, 1));
        box.matrix.SetTRS(Vector3f(5, 0, 5), c.rotation, Vector3f(1, 1, 1));
        NavMeshCarveMesh::Hull hull;
        ASSERT_TRUE(NavMeshCarveMesh::BuildHull(box, Vector3f(5, 0, 5), 0.5f, 2.0f, hull));
        EXPECT_EQ(hull.planeCount, c.planes);
    }
    NavMeshCarveMesh::Box flat = AxisBox(Vector3f(5, 0, 5), Vector3f(1, 1, 1));
    flat.matrix.SetTRS(Vector3f(5, 0, 5), Quaternionf(0, 0, 0, 1), Vector3f(1, 0, 1));
    NavMeshCarveMesh::Hull hull;
    EXPECT_FALSE(NavMeshCarveMesh::BuildHull(flat, Vector3f(5, 0, 5), 0.5f, 2.0f, hull));
}

}  // namespace
