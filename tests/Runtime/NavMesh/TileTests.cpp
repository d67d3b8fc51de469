#include <cstring>

#include "Runtime/NavMesh/NavTestSupport.h"

using namespace NavTest;

namespace {

TEST(NavMeshTiles, SetupChoosesTheHandleBitLayout) {
    struct Case {
        int maxTiles, maxPolys;
        uint32_t tileBits, polyBits, saltBits;
        dtResult result;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 31, DT_RESULT_OK},
        {1024, 1024, 10, 10, 12, DT_RESULT_OK},
        {1000, 600, 10, 10, 12, DT_RESULT_OK},
        {1 << 12, 1 << 12, 12, 12, 8, DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT},
    };
    for (const Case& c : cases) {
        MeshPtr mesh(dtNavMesh::create());
        dtMeshSetup s = MeshSetup(10, c.maxTiles, c.maxPolys);
        EXPECT_EQ(mesh->setup(s, 4), c.result) << c.maxTiles;
        EXPECT_EQ(mesh->tileBits(), c.tileBits) << c.maxTiles;
        EXPECT_EQ(mesh->polyBits(), c.polyBits) << c.maxTiles;
        EXPECT_EQ(mesh->saltBits(), c.saltBits) << c.maxTiles;
    }
}

TEST(NavMeshTiles, TileSetHeaderErrorsLeaveTheMeshUntouched) {
    dtMeshSetup s = MeshSetup();
    MeshPtr mesh = Grid(s, 1, 1);
    ASSERT_EQ(mesh->tilesInUse(), 1);
    std::vector<unsigned char> blob = WriteNavTileSet(s, {WriteNavTile(MakeQuadTile(s, 0, 0, 1), s)});
    struct Case {
        size_t offset;
        uint32_t value;
        dtResult result;
    };
    const Case cases[] = {{0, 0x12345678, DT_RESULT_FAILED | DT_DETAIL_BAD_MAGIC}, {4, 2, DT_RESULT_FAILED | DT_DETAIL_BAD_VERSION}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bad = blob;
        std::memcpy(bad.data() + c.offset, &c.value, 4);
        EXPECT_EQ(mesh->loadTileSet(bad.data(), bad.size()), c.result);
        EXPECT_EQ(mesh->tilesInUse(), 1);
        EXPECT_NE(mesh->tileAtCell(0, 0, 0), nullptr);
    }
    std::vector<unsigned char> empty = WriteNavTileSet(s, {});
    MeshPtr fresh(dtNavMesh::create());
    EXPECT_EQ(fresh->loadTileSet(empty.data(), empty.size()), DT_RESULT_OK);
    EXPECT_EQ(fresh->tilesInUse(), 0);
}

TEST(NavMeshTiles, CellsAndLayers) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m(dtNavMesh::create());
    ASSERT_EQ(m->setup(s, 4), DT_RESULT_OK);
    std::vector<unsigned char> base = WriteNavTile(MakeQuadTile(s, 0, 0, 1), s);
    std::vector<unsigned char> same = base;
    NavTileSource upper = MakeQuadTile(s, 0, 0, 1, 0.2f);
    upper.layer = 1;
    std::vector<unsigned char> layer = WriteNavTile(upper, s);
    std::vector<unsigned char> right = WriteNavTile(MakeQuadTile(s, 1, 0, 1), s);
    ASSERT_EQ(m->insertTile(base.data(), static_cast<int>(base.size()), 0, 0, nullptr), DT_RESULT_OK);
    EXPECT_EQ(m->insertTile(same.data(), static_cast<int>(same.size()), 0, 0, nullptr), DT_RESULT_FAILED);
    ASSERT_EQ(m->insertTile(layer.data(), static_cast<int>(layer.size()), 0, 0, nullptr), DT_RESULT_OK);
    const dtMeshTile* found[4];
    EXPECT_EQ(m->tilesAtCell(0, 0, found, 4), 2);
    EXPECT_NE(m->tileAtCell(0, 0, 1), nullptr);
    // A neighbour links to every layer of the cell beside it that its edge meets within the climb.
    dtPolyHandle rightHandle = 0;
    ASSERT_EQ(m->insertTile(right.data(), static_cast<int>(right.size()), 0, 0, &rightHandle), DT_RESULT_OK);
    std::vector<dtPolyLink> links = LinksOf(*m, rightHandle);
    ASSERT_EQ(links.size(), 2u);
    for (const dtPolyLink& l : links) EXPECT_EQ(l.side, 4);
    EXPECT_NE(links[0].target & ~0xFFu, links[1].target & ~0xFFu);
}

TEST(NavMeshTiles, DetachInvalidatesHandlesAndReinsertRestoresSlotAndSalt) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m(dtNavMesh::create());
    ASSERT_EQ(m->setup(s, 4), DT_RESULT_OK);
    std::vector<unsigned char> data = WriteNavTile(MakeQuadTile(s, 0, 0, 1), s);
    dtPolyHandle handle = 0;
    ASSERT_EQ(m->insertTile(data.data(), static_cast<int>(data.size()), 0, 0, &handle), DT_RESULT_OK);
    unsigned char* out = nullptr;
    int outSize = 0;
    ASSERT_EQ(m->detachTile(handle, &out, &outSize), DT_RESULT_OK);
    EXPECT_EQ(out, data.data());
    EXPECT_EQ(outSize, static_cast<int>(data.size()));
    const dtMeshTile* tile;
    const dtPolygon* poly;
    EXPECT_EQ(m->tileAndPolygon(handle, &tile, &poly), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
    EXPECT_EQ(m->detachTile(handle, nullptr, nullptr), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
    EXPECT_FALSE(m->isValidHandle(handle));
    dtPolyHandle again = 0;
    ASSERT_EQ(m->insertTile(data.data(), static_cast<int>(data.size()), 0, handle, &again), DT_RESULT_OK);
    EXPECT_EQ(again, handle);
    EXPECT_TRUE(m->isValidHandle(handle));
    // A wanted slot that is taken is refused.
    std::vector<unsigned char> other = WriteNavTile(MakeQuadTile(s, 1, 0, 1), s);
    EXPECT_EQ(m->insertTile(other.data(), static_cast<int>(other.size()), 0, handle, nullptr), DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY);
}

TEST(NavMeshTiles, SaltSkipsZero) {
    dtMeshSetup s = MeshSetup(10, 1 << 11, 1 << 11);  // 10 salt bits
    MeshPtr m(dtNavMesh::create());
    ASSERT_EQ(m->setup(s, 1), DT_RESULT_OK);
    ASSERT_EQ(m->saltBits(), 10u);
    std::vector<unsigned char> data = WriteNavTile(MakeQuadTile(s, 0, 0, 1), s);
    for (int i = 0; i < 1024; ++i) {
        dtPolyHandle h = 0;
        ASSERT_EQ(m->insertTile(data.data(), static_cast<int>(data.size()), 0, 0, &h), DT_RESULT_OK);
        ASSERT_NE(m->tileAtIndex(0)->salt, 0u);
        ASSERT_EQ(m->detachTile(h, nullptr, nullptr), DT_RESULT_OK);
    }
    EXPECT_EQ(m->tileAtIndex(0)->salt, 2u);
}

TEST(NavMeshTiles, PolygonCountLimitIsTwoToThePolygonBits) {
    dtMeshSetup s = MeshSetup(16, 4, 16);
    MeshPtr m(dtNavMesh::create());
    ASSERT_EQ(m->setup(s, 4), DT_RESULT_OK);
    NavTileSource four = MakeQuadTile(s, 0, 0, 4);  // 16 polygons
    ASSERT_EQ(four.polygons.size(), 16u);
    std::vector<unsigned char> ok = WriteNavTile(four, s);
    EXPECT_EQ(m->insertTile(ok.data(), static_cast<int>(ok.size()), 0, 0, nullptr), DT_RESULT_OK);
    NavTileSource more = MakeQuadTile(s, 1, 0, 4);
    more.offMeshLinks.push_back({});
    more.offMeshLinks.back().start[0] = 17;
    more.offMeshLinks.back().end[0] = 18;
    std::vector<unsigned char> tooMany = WriteNavTile(more, s);
    EXPECT_EQ(m->insertTile(tooMany.data(), static_cast<int>(tooMany.size()), 0, 0, nullptr), DT_RESULT_FAILED);
}

class CountingCallback : public dtQueryCallback {
public:
    void handleBatch(const dtMeshTile*, const dtPolygon* const*, const dtPolyHandle*, int count) override { batches.push_back(count); }
    std::vector<int> batches;
};

TEST(NavMeshTiles, BoxVisitsArriveInBatchesOfAtMost32) {
    dtMeshSetup s = MeshSetup(40, 4, 64);
    NavTileSource t = MakeQuadTile(s, 0, 0, 1);
    // 40 quads in one row.
    t = NavTileSource();
    for (int i = 0; i <= 40; ++i) {
        t.vertices.insert(t.vertices.end(), {float(i), 0, 0});
        t.vertices.insert(t.vertices.end(), {float(i), 0, 1});
    }
    for (int i = 0; i < 40; ++i) {
        NavTilePolygon p;
        p.verts = {uint16_t(2 * i), uint16_t(2 * i + 1), uint16_t(2 * i + 3), uint16_t(2 * i + 2)};
        t.polygons.push_back(p);
    }
    for (bool tree : {false, true}) {
        t.boundsTree = tree;
        MeshPtr m = Load(s, {t});
        CountingCallback cb;
        const float centre[3] = {20, 0, 0.5f}, ext[3] = {25, 1, 1};
        EXPECT_EQ(m->visitPolygonsInBox(centre, ext, cb), DT_RESULT_OK);
        EXPECT_EQ(cb.batches, (std::vector<int>{32, 8})) << tree;
        CountingCallback outside;
        const float far[3] = {500, 0, 500};
        EXPECT_EQ(m->visitPolygonsInBox(far, ext, outside), DT_RESULT_OK);
        EXPECT_TRUE(outside.batches.empty());
        // The tree finds the same polygon as the plain scan.
        const float probe[3] = {7.5f, 0, 0.5f}, small[3] = {0.1f, 1, 0.1f};
        EXPECT_EQ(m->findNearestPolyInTile(m->tileAtCell(0, 0, 0), probe, small, nullptr) & 0xFF, 7u) << tree;
    }
}

// Every corrupted field of a tile is refused without touching the mesh.
TEST(NavMeshTiles, MalformedTileDataIsRefused) {
    dtMeshSetup s = MeshSetup();
    NavTileSource src = MakeQuadTile(s, 0, 0, 2);
    src.offMeshLinks.push_back({});
    src.offMeshLinks.back().start[0] = 1;
    src.offMeshLinks.back().end[0] = 3;
    src.boundsTree = true;
    const std::vector<unsigned char> good = WriteNavTile(src, s);
    const dtTileHeader* h = reinterpret_cast<const dtTileHeader*>(good.data());
    const size_t polys = sizeof(dtTileHeader) + h->vertexCount * 12;
    const size_t ranges = polys + h->polygonCount * 36 + h->linkCapacity * 12;
    const size_t tris = ranges + h->detailRangeCount * 12 + h->detailVertexCount * 12;
    const size_t nodes = tris + h->detailTriangleCount * 8;
    const size_t links = nodes + h->boundsNodeCount * 16;
    struct Case {
        const char* what;
        size_t offset;
        int bytes;
        uint32_t value;
    };
    const Case cases[] = {
        {"negative count", 0x1C, 4, 0xFFFFFFFFu},
        {"arrays beyond the size", 0x20, 4, 1000000},
        {"huge count", 0x2C, 4, 0x7FFFFFFF},
        {"vertex count above 6", polys + 28 + 4, 1, 7},
        {"vertex index beyond V", polys + 4, 2, 500},
        {"neighbour beyond P", polys + 16, 2, 200},
        {"border side above 7", polys + 16, 2, 0x8009},
        {"detail range beyond DT", ranges + 4, 4, 100},
        {"detail index beyond the polygon", tris, 2, 9},
        {"escape beyond B", nodes + 12, 4, 0x80000000u},
        {"leaf beyond P", nodes + 16 + 12, 4, 300},
        {"off-mesh polygons beyond P", 0x38, 4, 5},
        {"off-mesh polygon index", links + 32, 2, 400},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bad = good;
        std::memcpy(bad.data() + c.offset, &c.value, c.bytes);
        MeshPtr m(dtNavMesh::create());
        ASSERT_EQ(m->setup(s, 4), DT_RESULT_OK);
        EXPECT_EQ(m->insertTile(bad.data(), static_cast<int>(bad.size()), 0, 0, nullptr), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT) << c.what;
        EXPECT_EQ(m->tilesInUse(), 0) << c.what;
        EXPECT_EQ(m->tileAtCell(0, 0, 0), nullptr) << c.what;
    }
    // Truncated data, and a set whose record claims more bytes than remain.
    MeshPtr m(dtNavMesh::create());
    ASSERT_EQ(m->setup(s, 4), DT_RESULT_OK);
    std::vector<unsigned char> copy = good;
    EXPECT_EQ(m->insertTile(copy.data(), static_cast<int>(copy.size()) - 4, 0, 0, nullptr), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
    std::vector<unsigned char> set = WriteNavTileSet(s, {good});
    set.resize(set.size() - 10);
    MeshPtr loaded(dtNavMesh::create());
    EXPECT_EQ(loaded->loadTileSet(set.data(), set.size()), DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT);
    EXPECT_EQ(loaded->tilesInUse(), 0);
    copy = good;
    EXPECT_EQ(m->insertTile(copy.data(), static_cast<int>(copy.size()), 0, 0, nullptr), DT_RESULT_OK);
}

TEST(NavMeshTiles, ReloadChecksTheRecordNamesTheSlot) {
    dtMeshSetup s = MeshSetup();
    std::vector<unsigned char> t0 = WriteNavTile(MakeQuadTile(s, 0, 0, 1), s);
    std::vector<unsigned char> t1 = WriteNavTile(MakeQuadTile(s, 1, 0, 1), s);
    std::vector<unsigned char> set = WriteNavTileSet(s, {t0, t1});
    MeshPtr m(dtNavMesh::create());
    ASSERT_EQ(m->loadTileSet(set.data(), set.size()), DT_RESULT_OK);
    const uint32_t saltBefore = m->tileAtIndex(1)->salt;
    EXPECT_EQ(m->reloadTileFromSet(set.data(), set.size(), 1), DT_RESULT_OK);
    EXPECT_EQ(m->tileAtIndex(1)->salt, saltBefore);
    EXPECT_NE(m->tileAtCell(1, 0, 0), nullptr);
    // Record 1 rewritten to name slot 0: refused, and slot 1 keeps its tile.
    std::vector<unsigned char> swapped = set;
    const uint32_t slot0 = NavTileSetHandle(s, 0);
    std::memcpy(swapped.data() + 40 + 8 + t0.size(), &slot0, 4);
    EXPECT_EQ(m->reloadTileFromSet(swapped.data(), swapped.size(), 1), DT_RESULT_FAILED);
    EXPECT_NE(m->tileAtCell(1, 0, 0), nullptr);
    EXPECT_EQ(m->tilesInUse(), 2);
    EXPECT_EQ(m->reloadTileFromSet(set.data(), set.size(), 2), DT_RESULT_FAILED);
}

}  // namespace
