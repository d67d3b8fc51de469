// The trail graph and planner over a fake track: three lane splines one
// unit apart, row trackers at a distance along the middle one, and a jump
// arc of our own.
#include <cstdint>
#include <vector>

#include "Game/Rings/Trails/TrailGrid.h"
#include "Game/Rings/Trails/TrailPlanner.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::TrailGrid;
using Game::TrailMarks;
using Game::TrailNode;
using Game::TrailPlanner;
using Game::TrailPoint;
using Game::TransformPose;
using OrvanEngine::Component;
using OrvanEngine::Vector3;

TransformPose TrailPoseAt(float x, float z) {
    TransformPose pose;
    pose.position = Vector3(x, 0, z);
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    return pose;
}

// A tracker on the middle lane's spline at a distance.
class FakeTracker final : public Game::TrailTracker {
    SR_CLASS(FakeTracker, Game::TrailTracker);

public:
    FakeTracker(sr::Ref<Component> on, float at) : spline(std::move(on)), distance(at) {}
    sr::Ref<Game::TrailTracker> Clone() override { return sr::New<FakeTracker>(spline, distance); }
    void RecomputePose() override { ++recomputed; }
    TransformPose get_Pose() override { return TrailPoseAt(0, distance); }
    sr::Ref<Component> get_Spline() override { return spline; }
    float get_SplineDistance() override { return distance; }
    float get_TrackDistance() override { return 100 + distance; }

    SR_FIELD(sr::Ref<Component>, spline);
    SR_FIELD(float, distance) = 0;
    SR_FIELD(int32_t, recomputed) = 0;
};

// Lanes 0 and 2 one unit to either side of lane 1.
class FakeLanes final : public Game::TrailLaneProvider {
    SR_CLASS(FakeLanes, Game::TrailLaneProvider);

public:
    int32_t get_LaneCount() override { return laneCount; }
    Game::TrailSplineLocation FindNeighbourLocation(const sr::Ref<Game::TrailTracker>& tracker, bool rightSide) override {
        Game::TrailSplineLocation location;
        location.spline = rightSide ? right : left;
        location.distance = tracker->get_SplineDistance();
        return location;
    }
    TransformPose GetPose(const sr::Ref<Component>& spline, float distance) override {
        return TrailPoseAt(spline.get() == right.get() ? 1.0f : -1.0f, distance);
    }

    SR_FIELD(sr::Ref<Component>, left);
    SR_FIELD(sr::Ref<Component>, right);
    SR_FIELD(int32_t, laneCount) = 3;
};

// A jump of a peak height and length: a parabola, or a straight rise that
// tells the rising pass from the falling one.
class FakeJump final : public Game::TrailJumpArc {
    SR_CLASS(FakeJump, Game::TrailJumpArc);

public:
    FakeJump(float peakHeight, float jumpLength, bool parabolic) : peak(peakHeight), length(jumpLength), parabola(parabolic) {}
    float get_PeakHeight() override { return peak; }
    float get_Length() override { return length; }
    float HeightAt(float d) override {
        if (!parabola) return d;
        const float f = 2 * d / length - 1;
        return peak * (1 - f * f);
    }

    SR_FIELD(float, peak) = 1;
    SR_FIELD(float, length) = 1;
    SR_FIELD(bool, parabola) = true;
};

// A row's marks: "g1" ground in lane 1, "r1" raised in lane 1.
TrailMarks TrailRow(std::initializer_list<const char*> cells, int32_t laneCount = 3) {
    TrailMarks marks(laneCount);
    for (const char* cell : cells) marks.Set(cell[1] - '0', cell[0] == 'r' ? 1 : 0);
    return marks;
}

class Trails : public GameTest {
protected:
    void SetUp() override {
        middle = Make("lane1")->get_transform();
        lanes = sr::New<FakeLanes>();
        lanes->left = Make("lane0")->get_transform();
        lanes->right = Make("lane2")->get_transform();
    }
    sr::Ref<Game::TrailTracker> TrackerAt(float distance) { return sr::New<FakeTracker>(middle, distance); }
    // A grid of the rows, row r at distance 2 r; excluded[r] is row r's
    // excluded lane.
    sr::Ref<TrailGrid> Grid(const std::vector<TrailMarks>& rows, const std::vector<int32_t>& excluded = {}) {
        auto lane = [&](size_t r) { return r < excluded.size() ? excluded[r] : Game::kNoTrailLane; };
        sr::Ref<TrailGrid> grid = sr::New<TrailGrid>(rows[0], lane(0), TrackerAt(0));
        for (size_t r = 1; r < rows.size(); ++r) grid->AddRow(rows[r], lane(r), TrackerAt(2.0f * float(r)));
        return grid;
    }
    // The planner fed rows (an empty list is an unmarked row), row r at
    // distance 2 r.
    sr::Ref<TrailPlanner> Planner(const std::vector<std::vector<const char*>>& rows) {
        sr::Ref<TrailPlanner> planner = sr::New<TrailPlanner>(lanes);
        for (size_t r = 0; r < rows.size(); ++r) {
            planner->BeginRow(Game::kNoTrailLane, TrackerAt(2.0f * float(r)));
            for (const char* cell : rows[r]) {
                if (cell[0] == 'r') planner->MarkRaised(cell[1] - '0');
                else planner->MarkGround(cell[1] - '0');
            }
        }
        return planner;
    }
    static std::vector<TrailPoint> Points(const sr::Ref<TrailPlanner>& planner, const sr::Ref<Game::TrailJumpArc>& jump,
                                          int32_t stride, float spacing) {
        std::vector<TrailPoint> points;
        for (const TrailPoint& point : *planner->GetPoints(jump, stride, spacing)) points.push_back(point);
        return points;
    }

    sr::Ref<Component> middle;
    sr::Ref<FakeLanes> lanes;
};

TEST_F(Trails, LinkCostsPreferStraightThenLevelThenOneLaneAcross) {
    struct Case {
        int32_t fromLane, fromLevel, excluded, toLane, toLevel, cost;
    };
    const int32_t no = Game::kNoTrailLane, impossible = TrailGrid::kImpossible;
    const Case cases[] = {
        {1, 0, no, 1, 0, 0}, {1, 0, no, 1, 1, 1},  {1, 1, no, 1, 0, 1},          {1, 0, no, 0, 0, 2},
        {1, 1, no, 2, 1, 2}, {0, 0, no, 2, 0, impossible}, {1, 0, no, 2, 1, impossible}, {1, 0, 1, 1, 0, impossible},
        {1, 0, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        auto from = sr::New<TrailNode>(c.fromLane, float(c.fromLevel));
        auto to = sr::New<TrailNode>(c.toLane, float(c.toLevel));
        EXPECT_EQ(TrailGrid::LinkCost(*from, c.excluded, *to), c.cost)
            << c.fromLane << "/" << c.fromLevel << " -> " << c.toLane << "/" << c.toLevel << " excluding " << c.excluded;
    }
}

TEST_F(Trails, RowsLinkToTheirCheapestNodesAndPathsGetBits) {
    // Lane 1 to lanes 0 and 2: a tie, both linked, two paths.
    sr::Ref<TrailGrid> fork = Grid({TrailRow({"g1"}), TrailRow({"g0", "g2"})});
    fork->AssignPathBits();
    const auto& forked = *fork->GetRow(1);
    EXPECT_EQ(fork->GetRow(0)->ItemAt(0)->next->Count(), 2);
    EXPECT_EQ(fork->GetRow(0)->ItemAt(0)->pathBits, 0b11);
    EXPECT_EQ(forked.ItemAt(0)->pathBits, 0b01);
    EXPECT_EQ(forked.ItemAt(1)->pathBits, 0b10);
    // Lane 0 to lane 2: no link; the lane-2 node starts a path of its own.
    sr::Ref<TrailGrid> gap = Grid({TrailRow({"g0"}), TrailRow({"g2"})});
    gap->AssignPathBits();
    EXPECT_FALSE(gap->GetRow(0)->ItemAt(0)->HasNext());
    EXPECT_TRUE(gap->GetRow(1)->ItemAt(0)->IsStart());
    EXPECT_EQ(gap->GetRow(0)->ItemAt(0)->pathBits, 0b01);
    EXPECT_EQ(gap->GetRow(1)->ItemAt(0)->pathBits, 0b10);
    // Straight on beats going up: lane 1 ground links only to lane 1 ground.
    sr::Ref<TrailGrid> straight = Grid({TrailRow({"g1"}), TrailRow({"g1", "r1"})});
    EXPECT_EQ(straight->GetRow(0)->ItemAt(0)->next->Count(), 1);
    EXPECT_TRUE(straight->GetRow(0)->ItemAt(0)->next->ItemAt(0)->IsGround());
}

TEST_F(Trails, APreviousRowsExcludedLaneIsNeverEntered) {
    // Row 0 excludes lane 1: row 1's lane-1 node gets no link and starts a
    // path; the lane-1 node of row 0 steps aside instead.
    sr::Ref<TrailGrid> alone = Grid({TrailRow({"g1"}), TrailRow({"g1"})}, {1});
    EXPECT_TRUE(alone->GetRow(1)->ItemAt(0)->IsStart());
    sr::Ref<TrailGrid> aside = Grid({TrailRow({"g1"}), TrailRow({"g0", "g1", "g2"})}, {1});
    const auto& from = *aside->GetRow(0)->ItemAt(0);
    ASSERT_EQ(from.next->Count(), 2);
    EXPECT_EQ(from.next->ItemAt(0)->lane, 0);
    EXPECT_EQ(from.next->ItemAt(1)->lane, 2);
    // A row's own excluded lane constrains only the next row.
    sr::Ref<TrailGrid> later = Grid({TrailRow({"g1"}), TrailRow({"g1"}), TrailRow({"g1"})}, {Game::kNoTrailLane, 1});
    EXPECT_FALSE(later->GetRow(1)->ItemAt(0)->IsStart());
    EXPECT_TRUE(later->GetRow(2)->ItemAt(0)->IsStart());
}

TEST_F(Trails, MoreThanThirtyTwoPathsReuseBits) {
    TrailMarks wide(34);
    for (int32_t lane = 0; lane < 34; ++lane) wide.Set(lane, 0);
    sr::Ref<TrailGrid> grid = sr::New<TrailGrid>(wide, Game::kNoTrailLane, TrackerAt(0));
    grid->AssignPathBits();
    const auto& row = *grid->GetRow(0);
    EXPECT_EQ(row.ItemAt(0)->pathBits, 1);
    EXPECT_EQ(row.ItemAt(31)->pathBits, INT32_MIN);
    EXPECT_EQ(row.ItemAt(32)->pathBits, 1);
    EXPECT_EQ(row.ItemAt(33)->pathBits, 2);
}

TEST_F(Trails, HeightsFollowTheJumpArcAroundRaisedNodes) {
    // Up and down again: length 10, spacing 2, peak 4.
    sr::Ref<TrailGrid> hop = Grid({TrailRow({"g1"}), TrailRow({"r1"}), TrailRow({"g1"})});
    auto parabola = sr::New<FakeJump>(4.0f, 10.0f, true);
    hop->ApplyHeights(parabola, 2);
    EXPECT_FLOAT_EQ(hop->GetRow(0)->ItemAt(0)->height, parabola->HeightAt(3) / 4);
    EXPECT_FLOAT_EQ(hop->GetRow(1)->ItemAt(0)->height, 1.0f);
    EXPECT_FLOAT_EQ(hop->GetRow(2)->ItemAt(0)->height, parabola->HeightAt(7) / 4);
    // Two tops with a ground row between: the falling pass writes last
    // (a straight rise: the rising pass would give 3 / 10, the falling 7 / 10).
    // Spacing 3 reaches one row each way: rows 0 and 4 keep their level.
    sr::Ref<TrailGrid> twin = Grid({TrailRow({"g1"}), TrailRow({"r1"}), TrailRow({"g1"}), TrailRow({"r1"}), TrailRow({"g1"}), TrailRow({"g1"})});
    twin->ApplyHeights(sr::New<FakeJump>(10.0f, 10.0f, false), 2);
    std::vector<float> heights;
    for (int32_t r = 0; r < twin->get_RowCount(); ++r) heights.push_back(twin->GetRow(r)->ItemAt(0)->height);
    EXPECT_EQ(heights, (std::vector<float>{0.3f, 0.5f, 0.7f, 0.5f, 0.7f, 0.9f}));
    sr::Ref<TrailGrid> reach = Grid({TrailRow({"g1"}), TrailRow({"g1"}), TrailRow({"r1"}), TrailRow({"g1"}), TrailRow({"g1"})});
    reach->ApplyHeights(sr::New<FakeJump>(10.0f, 10.0f, false), 3);
    heights.clear();
    for (int32_t r = 0; r < reach->get_RowCount(); ++r) heights.push_back(reach->GetRow(r)->ItemAt(0)->height);
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 0.2f, 0.5f, 0.8f, 0.0f}));
}

TEST_F(Trails, MarkedRowsGroupIntoGridsThatAnEmptyRowCloses) {
    sr::Ref<TrailPlanner> planner = Planner({{}, {"g1"}, {"g1"}, {"g1"}, {}, {"g1"}, {"g1"}});
    std::vector<TrailPoint> all = Points(planner, sr::New<FakeJump>(3.0f, 10.0f, true), 0, 2);
    const auto& grids = *planner->get_Grids();
    ASSERT_EQ(grids.Count(), 2);
    EXPECT_EQ(planner->get_LeadingEmptyRows(), 1);
    EXPECT_EQ(grids.ItemAt(0)->get_RowCount(), 3);
    EXPECT_FALSE(grids.ItemAt(0)->get_IsOpen());
    EXPECT_EQ(grids.ItemAt(0)->get_TrailingEmptyRows(), 1);
    EXPECT_EQ(grids.ItemAt(1)->get_RowCount(), 2);
    EXPECT_TRUE(grids.ItemAt(1)->get_IsOpen());
    // Stride 0 uses every row, 1 every other row of each grid.
    struct Case {
        int32_t stride;
        std::vector<float> distances;
    };
    const Case cases[] = {{0, {102, 104, 106, 110, 112}}, {1, {102, 106, 110}}, {2, {102, 110}}};
    for (const Case& c : cases) {
        std::vector<float> distances;
        for (const TrailPoint& point : Points(planner, sr::New<FakeJump>(3.0f, 10.0f, true), c.stride, 2))
            distances.push_back(point.get_TrackDistance());
        EXPECT_EQ(distances, c.distances) << "stride " << c.stride;
    }
    // The pending row was flushed once, by the first enumeration.
    EXPECT_EQ(grids.ItemAt(1)->get_RowCount(), 2);
    EXPECT_EQ(all.size(), 5u);
    EXPECT_THROW(Points(planner, sr::New<FakeJump>(3.0f, 10.0f, true), -1, 2),
                 sr::Error<System::DivideByZeroException>);
    EXPECT_THROW(sr::New<TrailPlanner>(lanes)->MarkGround(1), sr::Error<System::NullReferenceException>);
}

TEST_F(Trails, PointsSitOnTheirLanesAndHalfwayWhereAPathChangesLane) {
    // A single cell in lane 1: the tracker's own pose, height 0.
    std::vector<TrailPoint> single = Points(Planner({{"g1"}}), sr::New<FakeJump>(3.0f, 10.0f, true), 0, 2);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].pose.position, Vector3(0, 0, 0));
    EXPECT_EQ(single[0].get_Height(), 0.0f);
    EXPECT_EQ(single[0].parent.get(), middle->get_gameObject().get());
    EXPECT_EQ(single[0].get_Lane(), 1);
    // A path from lane 1 to lane 2: its second row's point lies halfway
    // between the two lanes' poses.
    std::vector<TrailPoint> change = Points(Planner({{"g1"}, {"g2"}}), sr::New<FakeJump>(3.0f, 10.0f, true), 0, 2);
    ASSERT_EQ(change.size(), 2u);
    EXPECT_EQ(change[1].pose.position, Vector3(0.5f, 0, 2));
    EXPECT_EQ(change[1].get_Lane(), 2);
    EXPECT_EQ(change[1].get_PathBits(), 1);
    // Two paths through one node meeting two: each point carries only the
    // shared bits.
    std::vector<TrailPoint> merge = Points(Planner({{"g0", "g2"}, {"g1"}}), sr::New<FakeJump>(3.0f, 10.0f, true), 0, 2);
    ASSERT_EQ(merge.size(), 4u);
    EXPECT_EQ(merge[2].get_PathBits(), 0b01);
    EXPECT_EQ(merge[2].pose.position, Vector3(-0.5f, 0, 2));
    EXPECT_EQ(merge[3].get_PathBits(), 0b10);
    EXPECT_EQ(merge[3].pose.position, Vector3(0.5f, 0, 2));
    // A raised top is lifted by the peak height, 3.
    std::vector<TrailPoint> hop = Points(Planner({{"g1"}, {"r1"}, {"g1"}}), sr::New<FakeJump>(3.0f, 10.0f, true), 0, 2);
    ASSERT_EQ(hop.size(), 3u);
    EXPECT_FLOAT_EQ(hop[1].get_Height(), 3.0f);
    EXPECT_FLOAT_EQ(hop[0].get_Height(), 3.0f * 0.84f);  // one spacing before the top: 3 of 10
}

TEST_F(Trails, ASecondEnumerationStartsFromTheFirstsHeights) {
    // A straight rise whose top is not the peak: after the first walk the
    // top is no longer raised, so the second finds no top and keeps the
    // first walk's heights.
    sr::Ref<TrailPlanner> planner = Planner({{"g1"}, {"r1"}, {"g1"}});
    auto rise = sr::New<FakeJump>(10.0f, 10.0f, false);
    std::vector<float> first, second;
    for (const TrailPoint& p : Points(planner, rise, 0, 2)) first.push_back(p.get_Height());
    for (const TrailPoint& p : Points(planner, rise, 0, 2)) second.push_back(p.get_Height());
    EXPECT_EQ(first, (std::vector<float>{3.0f, 5.0f, 7.0f}));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(planner->get_Grids()->ItemAt(0)->GetRow(1)->ItemAt(0)->IsRaised());
    // Each walk recomputes the row trackers' poses.
    auto* tracker = static_cast<FakeTracker*>(planner->get_Grids()->ItemAt(0)->GetTracker(0).get());
    EXPECT_EQ(tracker->recomputed, 3);
}

TEST_F(Trails, ADroppedGridFreesItsLinkedNodes) {
    sr::GCCollect();
    const size_t before = sr::LiveObjectCount();
    {
        sr::Ref<TrailGrid> grid = Grid({TrailRow({"g1"}), TrailRow({"g0", "g2"}), TrailRow({"g0", "r2"})});
        ASSERT_GT(sr::LiveObjectCount(), before);
    }
    sr::GCCollect();
    EXPECT_EQ(sr::LiveObjectCount(), before);
}

TEST_F(Trails, HasReachedTestsTheSplineAndTheDistance) {
    sr::Ref<Game::TrailTracker> tracker = TrackerAt(5);
    struct Case {
        sr::Ref<Component> spline;
        float distance;
        bool reached;
    };
    const Case cases[] = {{middle, 5, true}, {middle, 4, true}, {middle, 5.5f, false}, {lanes->left, 1, false}};
    for (const Case& c : cases) {
        Game::TrailSplineLocation location;
        location.spline = c.spline;
        location.distance = c.distance;
        EXPECT_EQ(TrailPlanner::HasReached(tracker, location), c.reached) << c.distance;
    }
}

}  // namespace
}  // namespace gametest
