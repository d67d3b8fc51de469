#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/NavMesh/Library/NeighbourGrid.h"
#include "Runtime/NavMesh/Library/VelocitySampler.h"

namespace {

TEST(NavVelocitySampler, EmptySamplerReturnsTheDesiredVelocity) {
    dtVelocitySampler sampler;
    dtSamplerSettings settings;
    const float p[3] = {0, 0, 0}, v[3] = {1, 0, 0}, w[3] = {2, 0.5f, 1};
    float out[3];
    EXPECT_EQ(sampler.chooseVelocity(p, 0.5f, 3, v, w, out, settings), 0);
    EXPECT_FLOAT_EQ(out[0], 2);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 1);
}

TEST(NavVelocitySampler, PatternSizeFollowsDivisionsAndRings) {
    struct Case {
        uint8_t divisions, rings, depth;
        int scored;
    };
    // A far disc keeps every candidate inside the limit: scored = depth × (1 + divisions × rings).
    const Case cases[] = {{0, 1, 1, 2}, {40, 1, 1, 33}, {7, 3, 3, 66}, {5, 0, 2, 12}, {7, 9, 1, 29}, {7, 3, 0, 0}};
    for (const Case& c : cases) {
        dtVelocitySampler sampler;
        dtSamplerSettings settings;
        settings.divisions = c.divisions;
        settings.rings = c.rings;
        settings.depth = c.depth;
        settings.velocityBias = 0;  // centre (0, 0), spread = the limit
        const float p[3] = {0, 0, 0}, zero[3] = {0, 0, 0}, far[3] = {100, 0, 100};
        sampler.addDisc(far, zero, zero, 0.5f, 0.5f);
        float out[3];
        EXPECT_EQ(sampler.chooseVelocity(p, 0.5f, 2, zero, zero, out, settings), c.scored) << int(c.divisions);
    }
}

TEST(NavVelocitySampler, TouchingFacedWallGivesTheLargestTimePenalty) {
    dtVelocitySampler sampler;
    dtSamplerSettings settings;
    // A wall along z at x = 0.005 the member touches, wound as polygon outlines are; moving +x runs into it.
    const float a[3] = {0.005f, 0, 5}, b[3] = {0.005f, 0, -5};
    sampler.addWall(a, b);
    const float p[3] = {0, 0, 0}, zero[3] = {0, 0, 0}, into[3] = {1, 0, 0}, away[3] = {-1, 0, 0};
    sampler.prepare(p, zero, 2, settings);
    const float penaltyInto = sampler.scoreCandidate(into, p, 0.5f, zero, zero, 2);
    const float penaltyAway = sampler.scoreCandidate(away, p, 0.5f, zero, zero, 2);
    const float movement = settings.desiredVelocityWeight * 0.5f + settings.currentVelocityWeight * 0.5f;
    EXPECT_NEAR(penaltyInto - movement, settings.impactTimeWeight / 0.1f, 1e-4f);
    EXPECT_NEAR(penaltyAway - movement, settings.impactTimeWeight / (0.1f + 1.0f), 1e-4f);
    // With the pattern centred on zero the chosen velocity moves away from the wall.
    settings.velocityBias = 0;
    const float want[3] = {1, 0, 0};
    float out[3];
    sampler.chooseVelocity(p, 0.5f, 2, zero, want, out, settings);
    EXPECT_LT(out[0], 0.0f);
}

TEST(NavVelocitySampler, ALevelWithoutCandidatesCentresTheNextOnZero) {
    dtVelocitySampler sampler;
    dtSamplerSettings settings;
    settings.velocityBias = 0;
    settings.depth = 2;
    settings.rings = 1;
    settings.divisions = 4;
    const float p[3] = {0, 0, 0}, zero[3] = {0, 0, 0}, far[3] = {100, 0, 100};
    sampler.addDisc(far, zero, zero, 0.5f, 0.5f);
    // Speed limit 0.00002: the ring points at radius 0.00002 lie within the limit plus 0.001,
    // but a desired velocity far outside puts the centre out of reach.
    const float want[3] = {50, 0, 0};
    settings.velocityBias = 1;
    float out[3];
    const int scored = sampler.chooseVelocity(p, 0.5f, 1, zero, want, out, settings);
    // Level 0 centred on (50, 0) scores nothing; level 1 is centred on (0, 0) with spread 0 and scores 5.
    EXPECT_EQ(scored, 5);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[2], 0);
}

TEST(NavNeighbourGrid, GathersByCellAndClampsCoordinates) {
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.createGrid(16));
    grid.setCellSize(1, 1);
    grid.insertBox(1, 0.2f, 0.2f, 0.8f, 0.8f);
    grid.insertBox(2, 0.5f, 0.5f, 1.5f, 1.5f);  // 4 cells
    grid.insertBox(3, 5.5f, 5.5f, 5.6f, 5.6f);
    uint16_t ids[8];
    // A single cell answers from its bucket alone, duplicates kept.
    EXPECT_EQ(grid.gatherBox(0.1f, 0.1f, 0.9f, 0.9f, ids, 8, 0), 2);
    int n = grid.gatherBox(0.1f, 0.1f, 1.9f, 1.9f, ids, 8, 0);
    EXPECT_EQ(n, 2);
    n = grid.gatherBox(-10, -10, 10, 10, ids, 8, 3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ids[0], 3);  // walked from the maximum cell down
    EXPECT_EQ(grid.gatherBox(-10, -10, 10, 10, ids, 1, 0), 1);
    // Far or invalid coordinates stay inside the stored range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(dtNeighbourGrid::cellOf(1e30f, 1), 32767);
    EXPECT_EQ(dtNeighbourGrid::cellOf(-1e30f, 1), -32768);
    EXPECT_EQ(dtNeighbourGrid::cellOf(nan, 1), 0);
    EXPECT_EQ(dtNeighbourGrid::cellOf(-0.5f, 1), -1);
}

TEST(NavNeighbourGrid, AFullPoolInsertsOnlyTheCellsReachedBefore) {
    dtNeighbourGrid grid;
    ASSERT_TRUE(grid.createGrid(3));
    grid.setCellSize(1, 1);
    grid.insertBox(1, 0.5f, 0.5f, 1.5f, 1.5f);  // cells (0,0) (1,0) (0,1) fit, (1,1) does not
    grid.insertBox(2, 5.5f, 5.5f, 5.6f, 5.6f);
    EXPECT_EQ(grid.itemCount(), 3);
    uint16_t ids[4];
    EXPECT_EQ(grid.gatherBox(1.2f, 0.2f, 1.3f, 0.3f, ids, 4, 0), 1);
    EXPECT_EQ(grid.gatherBox(1.2f, 1.2f, 1.3f, 1.3f, ids, 4, 0), 0);
    EXPECT_EQ(grid.gatherBox(5.5f, 5.5f, 5.6f, 5.6f, ids, 4, 0), 0);
}

}  // namespace
