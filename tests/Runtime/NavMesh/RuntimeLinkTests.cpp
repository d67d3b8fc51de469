#include <cstdlib>

#include "Runtime/NavMesh/Library/NavServices.h"
#include "Runtime/NavMesh/NavTestSupport.h"

using namespace NavTest;

namespace {

bool HasEntry(const dtNavMesh& m, dtPolyHandle poly, dtPolyHandle link) {
    const dtMeshTile* tile;
    const dtPolygon* p;
    if (dtFailed(m.tileAndPolygon(poly, &tile, &p))) return false;
    const dtTileRuntimeLinks& store = m.runtimeLinks(static_cast<int>(tile - m.tileAtIndex(0)));
    for (int32_t e = m.runtimeEntryHead(poly); e != -1; e = store.entries[e].next)
        if (store.entries[e].target == link) return true;
    return false;
}

TEST(NavMeshRuntimeLinks, EndsAttachInTheirTilesWithTheSideOfTheEnd) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 2, 2);
    struct Case {
        float end[3];
        uint8_t side;
    };
    const Case cases[] = {{{8, 0, 2}, 0xFF}, {{12, 0, 5}, 0}, {{12, 0, 12}, 1}, {{5, 0, 12}, 2}};
    const float start[3] = {2, 0, 2};
    const dtPolyHandle startPoly = PolyAt(*m, start);
    for (const Case& c : cases) {
        const int before = m->changeStamp();
        const dtPolyHandle h = m->addRuntimeOffMeshLink(start, c.end, 7, true, 3);
        ASSERT_NE(h, 0u) << c.end[0];
        EXPECT_EQ(m->changeStamp(), before + 1);
        const dtRuntimeOffMeshLink* rec = m->runtimeOffMeshLink(h);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->side, c.side);
        EXPECT_EQ(rec->flags, 1u << 3);
        const dtPolyHandle endPoly = PolyAt(*m, c.end);
        EXPECT_TRUE(HasEntry(*m, startPoly, h));
        EXPECT_TRUE(HasEntry(*m, endPoly, h));
        EXPECT_TRUE(m->isRuntimeLinkAttached(startPoly, h));
        EXPECT_EQ(m->tileOfHandle(h), m->tileOfHandle(startPoly));
        float a[3], b[3];
        EXPECT_EQ(m->offMeshEndPoints(endPoly, h, a, b), DT_RESULT_OK);
        EXPECT_FLOAT_EQ(a[0], c.end[0]);
        EXPECT_FLOAT_EQ(b[0], start[0]);
        uint32_t user = 0;
        EXPECT_EQ(m->offMeshLinkUserValue(h, &user), DT_RESULT_OK);
        EXPECT_EQ(user, 7u);
        m->removeRuntimeOffMeshLink(h);
        EXPECT_FALSE(HasEntry(*m, startPoly, h));
        EXPECT_FALSE(HasEntry(*m, endPoly, h));
    }
    const float nowhere[3] = {50, 0, 50};
    EXPECT_EQ(m->addRuntimeOffMeshLink(start, nowhere, 0, true, 0), 0u);
}

TEST(NavMeshRuntimeLinks, OneWayLinksLeadOnlyFromTheStart) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 2, 1);
    const float start[3] = {2, 0, 2}, end[3] = {15, 0, 5};
    const dtPolyHandle h = m->addRuntimeOffMeshLink(start, end, 0, false, 0);
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(m->isRuntimeLinkAttached(PolyAt(*m, start), h));
    EXPECT_FALSE(m->isRuntimeLinkAttached(PolyAt(*m, end), h));
    // A handle that is no runtime link always counts as attached.
    EXPECT_TRUE(m->isRuntimeLinkAttached(PolyAt(*m, end), PolyAt(*m, start)));
}

TEST(NavMeshRuntimeLinks, RecordsAreReusedAndEveryChangeRaisesTheStamp) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 1, 1);
    const float start[3] = {2, 0, 2}, end[3] = {8, 0, 8};
    const dtPolyHandle first = m->addRuntimeOffMeshLink(start, end, 0, true, 1);
    const int stamp = m->changeStamp();
    m->removeRuntimeOffMeshLink(first);
    const dtPolyHandle second = m->addRuntimeOffMeshLink(start, end, 0, true, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(m->changeStamp(), stamp + 2);
    EXPECT_EQ(dtNextChangeStamp(-1), 1);
    EXPECT_EQ(dtNextChangeStamp(0x7FFFFFFF), INT32_MIN);

    QueryPtr q(dtNavMeshQuery::create(m.get(), 0));
    dtQueryFilter filter;
    filter.areaCosts[1] = 4;
    EXPECT_EQ(m->setOffMeshLinkCostOverride(second, 9), DT_RESULT_OK);
    EXPECT_FLOAT_EQ(q->costOf(second, filter), 9);
    EXPECT_EQ(m->setOffMeshLinkCostOverride(second, -2), DT_RESULT_OK);
    EXPECT_FLOAT_EQ(q->costOf(second, filter), 4);
    EXPECT_EQ(m->changeStamp(), stamp + 4);
}

TEST(NavMeshRuntimeLinks, DetachingTilesDropsTheEntriesTowardsThem) {
    dtMeshSetup s = MeshSetup();
    MeshPtr m = Grid(s, 2, 1);
    const float start[3] = {2, 0, 2}, end[3] = {15, 0, 5};
    const dtPolyHandle startPoly = PolyAt(*m, start), endPoly = PolyAt(*m, end);
    const dtPolyHandle h = m->addRuntimeOffMeshLink(start, end, 0, true, 0);
    const dtPolyHandle back = m->addRuntimeOffMeshLink(end, start, 0, true, 0);
    ASSERT_NE(h, 0u);
    ASSERT_NE(back, 0u);
    // Detaching the end's tile keeps the record and the start's entry.
    ASSERT_EQ(m->detachTile(m->tileHandle(m->tileOfHandle(endPoly)), nullptr, nullptr), DT_RESULT_OK);
    EXPECT_NE(m->runtimeOffMeshLink(h), nullptr);
    EXPECT_TRUE(HasEntry(*m, startPoly, h));
    // The record of the link that started there is gone, and so is its end entry here.
    EXPECT_EQ(m->runtimeOffMeshLink(back), nullptr);
    EXPECT_FALSE(HasEntry(*m, startPoly, back));
}

TEST(NavMeshRuntimeLinks, ALinkWithinOneTileSurvivesTheRemovalOfAnyNeighbour) {
    dtMeshSetup s = MeshSetup();
    // Tile (1, 0) lies on side 7 of tile (0, 1).
    MeshPtr m = Load(s, {MakeQuadTile(s, 0, 1, 2), MakeQuadTile(s, 1, 0, 1)});
    const float start[3] = {2, 0, 12}, end[3] = {8, 0, 18};
    const dtPolyHandle h = m->addRuntimeOffMeshLink(start, end, 0, true, 0);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(m->runtimeOffMeshLink(h)->side, 0xFF);
    ASSERT_EQ(m->detachTile(m->tileHandle(m->tileAtCell(1, 0, 0)), nullptr, nullptr), DT_RESULT_OK);
    EXPECT_TRUE(HasEntry(*m, PolyAt(*m, start), h));
    EXPECT_TRUE(HasEntry(*m, PolyAt(*m, end), h));
}

// Fails every reallocation after a number of them.
class FailingAllocator : public dtAllocator {
public:
    void* allocate(size_t size) override { return std::malloc(size); }
    void* reallocate(void* block, size_t size) override { return reallocs-- > 0 ? std::realloc(block, size) : nullptr; }
    void release(void* block) override { std::free(block); }
    int reallocs = 0;
};

TEST(NavMeshRuntimeLinks, ALinkWhosePoolsCannotGrowIsRefusedWithoutTrace) {
    FailingAllocator alloc;
    alloc.reallocs = 1 << 30;
    dtSetAllocator(&alloc);
    {
        dtMeshSetup s = MeshSetup();
        const float start[3] = {2, 0, 2}, end[3] = {15, 0, 5};
        for (int allowed : {0, 1, 2}) {
            alloc.reallocs = 1 << 30;
            MeshPtr m = Grid(s, 2, 1);
            alloc.reallocs = allowed;  // records, then entries of the start tile, then the end tile's
            const int stamp = m->changeStamp();
            EXPECT_EQ(m->addRuntimeOffMeshLink(start, end, 0, true, 0), 0u) << allowed;
            EXPECT_EQ(m->changeStamp(), stamp) << allowed;
            EXPECT_EQ(m->runtimeEntryHead(PolyAt(*m, start)), -1) << allowed;
            EXPECT_EQ(m->runtimeEntryHead(PolyAt(*m, end)), -1) << allowed;
            alloc.reallocs = 1 << 30;
            const dtPolyHandle h = m->addRuntimeOffMeshLink(start, end, 0, true, 0);
            EXPECT_NE(h, 0u);
            EXPECT_TRUE(HasEntry(*m, PolyAt(*m, end), h));
        }
        MeshPtr m = Grid(s, 2, 1);
        const dtPolyHandle h = m->addRuntimeOffMeshLink(start, end, 0, true, 0);
        EXPECT_NE(h, 0u);
        EXPECT_TRUE(HasEntry(*m, PolyAt(*m, end), h));
    }
    dtSetAllocator(nullptr);
}

}  // namespace
