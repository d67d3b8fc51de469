#include <cmath>
#include <cstring>
#include <thread>

#include "Runtime/NavMesh/Library/CrowdManager.h"
#include "Runtime/NavMesh/Library/NavServices.h"
#include "Runtime/NavMesh/NavTestSupport.h"

using namespace NavTest;

namespace {

// Runs every job of a group on a thread of its own.
class ThreadJobs : public dtJobRunner {
public:
    explicit ThreadJobs(int workers) : m_Workers(workers) {}
    int workerCount() override { return m_Workers; }
    int beginGroup(int) override { return 0; }
    bool submitJob(int, JobFunction f, void* data) override {
        m_Threads.emplace_back([f, data] { f(data); });
        return true;
    }
    void waitForGroup(int) override {
        for (std::thread& t : m_Threads) t.join();
        m_Threads.clear();
    }

private:
    int m_Workers;
    std::vector<std::thread> m_Threads;
};

struct CrowdFixture {
    MeshPtr mesh;
    dtCrowdManager crowd;
    CrowdFixture(MeshPtr m, int maxMembers = 8, int iterations = 1000) : mesh(std::move(m)) {
        EXPECT_TRUE(crowd.setup(maxMembers, iterations));
        EXPECT_TRUE(crowd.attachNavMesh(mesh.get(), 0.5f));
    }
    int add(float x, float z, const dtCrowdMemberSettings& s) {
        int index = -1;
        const float p[3] = {x, 0, z};
        EXPECT_TRUE(crowd.addMember(&index, p, s));
        return index;
    }
    void order(int index, float x, float z) {
        const float p[3] = {x, 0, z};
        ASSERT_TRUE(crowd.orderMoveTo(index, PolyAt(*mesh, p), p));
    }
};

dtCrowdMemberSettings Settings(uint8_t flags, float radius = 0.5f, float speed = 2.0f) {
    dtCrowdMemberSettings s;
    s.radius = radius;
    s.height = 2.0f;
    s.maxSpeed = speed;
    s.maxAcceleration = 100.0f;
    s.updateFlags = flags;
    return s;
}

TEST(NavCrowd, TickWithoutMembersAndMembersOffTheMesh) {
    dtMeshSetup s = MeshSetup(20);
    CrowdFixture f(Load(s, {MakeQuadTile(s, 0, 0, 1)}));
    EXPECT_EQ(f.crowd.tick(nullptr, 0.1f), 0);
    const int freeHead = f.crowd.freeMemberHead();
    int index = 5;
    const float far[3] = {50, 0, 50};
    EXPECT_FALSE(f.crowd.addMember(&index, far, Settings(0)));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(f.crowd.freeMemberHead(), freeHead);
    const int a = f.add(5, 5, Settings(0));
    EXPECT_EQ(a, freeHead);
    int removed = a;
    f.crowd.removeMember(&removed);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(f.crowd.tick(nullptr, 0.1f), 0);
    // Growing past the capacity keeps the free list in ascending order.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.add(5, 5, Settings(0)), i);
    EXPECT_EQ(f.crowd.memberCapacity(), 16);
}

TEST(NavCrowd, SliceCounts) {
    struct Case {
        int active, workers, slices;
    };
    const Case cases[] = {{49, 3, 1}, {200, 2, 4}, {150, 3, 3}, {500, 0, 1}, {2000, 7, 16}, {50, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(dtCrowdManager::sliceCountFor(c.active, c.workers), c.slices) << c.active;
}

TEST(NavCrowd, MembersReachTheirTargetAcrossTiles) {
    dtMeshSetup s = MeshSetup();
    CrowdFixture f(Grid(s, 2, 2, 2));
    const int a = f.add(2, 2, Settings(DT_CROWD_AVOID | DT_CROWD_BRAKE));
    f.order(a, 17, 17);
    for (int i = 0; i < 400; ++i) f.crowd.tick(nullptr, 1.0f / 30);
    const dtCrowdMember& m = f.crowd.member(a);
    EXPECT_NEAR(m.position[0], 17, 0.05f);
    EXPECT_NEAR(m.position[2], 17, 0.05f);
    EXPECT_NEAR(f.crowd.distanceLeft(a), 0, 0.05f);
    EXPECT_EQ(f.crowd.moveOrderCount(), 0);
}

TEST(NavCrowd, BrakingSlowsTowardsTheGoalAndSnapsOntoIt) {
    dtMeshSetup s = MeshSetup(20);
    CrowdFixture f(Load(s, {MakeQuadTile(s, 0, 0, 1)}));
    const int a = f.add(2, 10, Settings(DT_CROWD_BRAKE, 0.5f, 3.0f));
    f.order(a, 12, 10);
    const float dt = 0.05f;
    bool braked = false, snapped = false;
    for (int i = 0; i < 200 && !snapped; ++i) {
        const dtCrowdMember& m = f.crowd.member(a);
        const float s0 = std::sqrt(m.velocity[0] * m.velocity[0] + m.velocity[2] * m.velocity[2]);
        const float goal = std::fabs(12 - m.position[0]);
        const float d = 2 * m.settings.radius;
        const float l = goal < d ? goal : d;
        const bool hadCorners = m.cornerCount > 0 && m.state == DT_MEMBER_WALKING;
        f.crowd.tick(nullptr, dt);
        if (!hadCorners || !m.braking) continue;
        if (l < s0 * dt + 0.0001f && l < d) {
            EXPECT_FLOAT_EQ(m.position[0], 12.0f);
            EXPECT_EQ(m.velocity[0], 0.0f);
            snapped = true;
        } else if (d > l) {
            EXPECT_NEAR(m.desiredSpeed, s0 - s0 * s0 * dt / (2 * l), 1e-4f);
            braked = true;
        }
    }
    EXPECT_TRUE(braked);
    EXPECT_TRUE(snapped);
}

TEST(NavCrowd, OneMemberPerOffMeshLink) {
    dtMeshSetup s = MeshSetup(20);
    NavTileSource t;
    t.vertices = {0, 0, 0, 0, 0, 4, 4, 0, 4, 4, 0, 0, 10, 0, 0, 10, 0, 4, 14, 0, 4, 14, 0, 0};
    t.polygons.push_back({{0, 1, 2, 3}});
    t.polygons.push_back({{4, 5, 6, 7}});
    NavTileOffMeshLink link;
    link.start[0] = 3.5f;
    link.start[2] = 2;
    link.end[0] = 10.5f;
    link.end[2] = 2;
    t.offMeshLinks.push_back(link);
    CrowdFixture f(Load(s, {t}));
    const int a = f.add(2.5f, 2, Settings(DT_CROWD_TRAVERSE_LINKS, 0.3f, 1.0f));
    const int b = f.add(1.0f, 2, Settings(DT_CROWD_TRAVERSE_LINKS, 0.3f, 1.0f));
    f.order(a, 13, 2);
    f.order(b, 13, 2);
    bool sawWaiting = false, bTraversed = false;
    for (int i = 0; i < 400; ++i) {
        // A member waits only while the link was taken when the tick began.
        const uint8_t aBefore = f.crowd.member(a).state;
        f.crowd.tick(nullptr, 0.05f);
        const dtCrowdMember& ma = f.crowd.member(a);
        const dtCrowdMember& mb = f.crowd.member(b);
        EXPECT_FALSE(ma.state == DT_MEMBER_ON_LINK && mb.state == DT_MEMBER_ON_LINK);
        if (mb.state == DT_MEMBER_WAITING) {
            sawWaiting = true;
            EXPECT_EQ(aBefore, DT_MEMBER_ON_LINK);
            EXPECT_EQ(mb.desiredSpeed, 0.0f);
        }
        if (mb.state == DT_MEMBER_ON_LINK) {
            bTraversed = true;
            EXPECT_GT(ma.position[0], 10.0f);
        }
    }
    EXPECT_TRUE(sawWaiting);
    EXPECT_TRUE(bTraversed);
    EXPECT_NEAR(f.crowd.member(a).position[0], 13, 0.1f);
    EXPECT_NEAR(f.crowd.member(b).position[0], 13, 0.6f);
    EXPECT_EQ(f.crowd.occupiedLinks().count, 0);
}

TEST(NavCrowd, PassMaskChangedWhileTheRequestRunsLeavesTheCorridorStale) {
    dtMeshSetup s = MeshSetup(40, 4, 256);
    for (bool change : {false, true}) {
        CrowdFixture f(Load(s, {MakeQuadTile(s, 0, 0, 8)}), 4, 2);
        const int a = f.add(2.5f, 2.5f, Settings(0));
        f.order(a, 37.5f, 37.5f);
        f.crowd.tick(nullptr, 0.01f);
        ASSERT_EQ(f.crowd.moveOrderCount(), 1);
        ASSERT_EQ(f.crowd.moveOrder(0).state, 3);
        if (change) {
            dtCrowdMemberSettings settings = f.crowd.member(a).settings;
            settings.passMask = 1;
            f.crowd.setMemberSettings(a, settings);
        }
        for (int i = 0; i < 50 && f.crowd.moveOrderCount(); ++i) f.crowd.tick(nullptr, 0.01f);
        EXPECT_EQ(f.crowd.moveOrderCount(), 0);
        EXPECT_GT(f.crowd.member(a).corridor.pathCount(), 10);
        EXPECT_EQ(f.crowd.member(a).corridor.isOutdated(), change);
    }
}

TEST(NavCrowd, NeighboursByTimeToContactAndPriority) {
    dtMeshSetup s = MeshSetup(40);
    CrowdFixture f(Load(s, {MakeQuadTile(s, 0, 0, 1)}), 8);
    struct Case {
        float otherX, ownVx, otherVx;
        int otherPriority;
        bool listed;
        float key;
    };
    const Case cases[] = {
        {21.5f, 1, 0, 0, true, 0.5f},      // closing: 0.5 s to contact
        {21.5f, -1, 0, 0, false, 0},       // moving apart
        {28, 4, 3, 0, false, 0},           // contact after 7 s
        {20.5f, -1, 0, 0, true, 0},        // overlapping: always, key 0
        {20.5f, 0, 0, -1, false, 0},       // lower priority: never
        {20.5f, 0, 0, 1, true, 0},         // higher priority
    };
    for (const Case& c : cases) {
        CrowdFixture g(Load(s, {MakeQuadTile(s, 0, 0, 1)}), 8);
        const int a = g.add(20, 20, Settings(DT_CROWD_AVOID));
        dtCrowdMemberSettings other = Settings(DT_CROWD_AVOID);
        other.priority = c.otherPriority;
        const int b = g.add(c.otherX, 20, other);
        g.crowd.member(a).velocity[0] = c.ownVx;
        g.crowd.member(b).velocity[0] = c.otherVx;
        g.crowd.tick(nullptr, 0.001f);
        const dtCrowdMember& m = g.crowd.member(a);
        ASSERT_EQ(m.neighbourCount, c.listed ? 1 : 0) << c.otherX << " " << c.ownVx;
        if (c.listed) {
            EXPECT_NEAR(m.neighbours[0].key, c.key, 1e-4f);
        }
    }
}

// The positions of 150 members crossing a 3 × 3-tile mesh.
std::vector<float> Cross(int workers, int* slices) {
    ThreadJobs jobs(workers);
    dtSetJobRunner(workers ? &jobs : nullptr);
    dtMeshSetup s = MeshSetup(10, 16, 64);
    std::vector<NavTileSource> tiles;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) tiles.push_back(MakeQuadTile(s, x, y, 4));
    CrowdFixture f(Load(s, tiles), 160);
    std::vector<int> members;
    for (int i = 0; i < 150; ++i) {
        const float x = 1.0f + (i % 15) * 1.9f, z = 1.0f + (i / 15) * 0.9f;
        dtCrowdMemberSettings settings = Settings(DT_CROWD_AVOID | DT_CROWD_BRAKE, 0.3f, 2.0f + (i % 3) * 0.2f);
        settings.maxAcceleration = 6;
        settings.avoidanceQuality = static_cast<uint8_t>(i % 5);
        settings.priority = i % 2;
        members.push_back(f.add(x, z, settings));
        f.order(members.back(), 29 - x, 29 - z);
    }
    for (int t = 0; t < 600; ++t) f.crowd.tick(nullptr, 1.0f / 60);
    *slices = f.crowd.lastSliceCount();
    std::vector<float> out;
    for (int i : members) {
        const dtCrowdMember& m = f.crowd.member(i);
        out.insert(out.end(), m.position, m.position + 3);
        out.insert(out.end(), m.velocity, m.velocity + 3);
    }
    dtSetJobRunner(nullptr);
    return out;
}

TEST(NavCrowd, ResultsDoNotDependOnTheSliceCount) {
    int serialSlices = 0, jobSlices = 0;
    const std::vector<float> serial = Cross(0, &serialSlices);
    const std::vector<float> jobs = Cross(3, &jobSlices);
    EXPECT_EQ(serialSlices, 1);
    EXPECT_EQ(jobSlices, 3);
    ASSERT_EQ(serial.size(), jobs.size());
    EXPECT_EQ(std::memcmp(serial.data(), jobs.data(), serial.size() * sizeof(float)), 0);
    // They did move.
    EXPECT_GT(serial[0], 5.0f);
}

}  // namespace
