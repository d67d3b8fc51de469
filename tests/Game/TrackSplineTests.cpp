// Splines and their trackers over node objects: poses, lengths, the search
// cursor, and the tracker's end modes and hand-over to the next spline.
#include <cmath>
#include <vector>

#include "Game/Track/SplineTracker.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::Spline;
using Game::SplineEndMode;
using Game::SplineTracker;
using Game::TransformPose;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void ExpectSplineNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

void ExpectSamePose(const TransformPose& a, const TransformPose& b, float tolerance, const char* what) {
    ExpectSplineNear(a.position, b.position, tolerance, what);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a.rotation, b.rotation)), 1.f, tolerance) << what;
}

class SplineTest : public TrackTest {
protected:
    sr::Ref<Spline> Curved() {
        return MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 5), Vector3(4, 1, 9), Vector3(3, 0, 14), Vector3(-2, 0, 18),
                           Vector3(-3, 2, 24)},
                          1);
    }
    // A tracker on the spline at a distance in an end mode, moving on with
    // a restart onto the next spline of the chain when it reaches an end.
    sr::Ref<SplineTracker> Tracker(const sr::Ref<Spline>& on, float at, SplineEndMode mode = SplineEndMode::Stop) {
        auto tracker = sr::New<SplineTracker>(on, at, 1.f);
        tracker->set_EndMode(mode);
        return tracker;
    }
    void ChainOnto(const sr::Ref<SplineTracker>& tracker, std::vector<sr::Ref<Spline>> next) {
        tracker->add_EndReached(SplineTracker::SplineTrackerHandler::FromCallable(
            [next, index = size_t(0)](sr::Ref<SplineTracker> t) mutable {
                if (index >= next.size()) return;
                t->set_Spline(next[index++]);
                t->Restart(t->get_Speed());
            }));
    }
};

TEST_F(SplineTest, AStraightSplineAnswersLengthsAndPosesAtItsEnds) {
    sr::Ref<Spline> spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    sr::Ref<OrvanEngine::Transform> first = spline->get_Item(0)->get_transform();
    first->set_rotation(Quaternion::Euler(0, 30, 0));
    EXPECT_FLOAT_EQ(spline->get_Length(), 10.f);

    struct Case {
        float distance;
        Vector3 position;
    };
    for (const Case& c : {Case{5, Vector3(0, 0, 5)}, Case{10, Vector3(0, 0, 10)}, Case{12, Vector3(0, 0, 10)},
                          Case{-3, Vector3(0, 0, 0)}})
        ExpectSplineNear(spline->GetPose(c.distance).position, c.position, 1e-5f, "linear pose");
    // Exactly 0 is the first node's own pose; any other distance faces along the path.
    EXPECT_TRUE(spline->GetPose(0).rotation == Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(spline->GetPose(1).rotation == Quaternion::get_identity());

    spline->set_SampleStep(0.01f);
    EXPECT_FLOAT_EQ(spline->get_SampleStep(), 0.05f);
    EXPECT_TRUE(spline->NeedsRebuild());

    // Curved with only two nodes is straight.
    sr::Ref<Spline> two = MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0)}, 1);
    ExpectSplineNear(two->GetPose(1).position, Vector3(1, 0, 0), 1e-5f, "two-node curve");
}

TEST_F(SplineTest, ACursorGivesTheSamePosesOverRisingDistancesAndBakingKeepsThem) {
    sr::Ref<Spline> spline = Curved();
    ASSERT_GT(spline->get_Length(), 24.f);
    auto cursor = sr::New<Game::SplineSearchCursor>();
    std::vector<TransformPose> poses;
    for (float d = 0.25f; d < spline->get_Length() + 2; d += 0.7f) {
        poses.push_back(spline->GetPose(d));
        ExpectSamePose(spline->GetPose(cursor, d), poses.back(), 1e-5f, "cursor pose");
    }
    EXPECT_FALSE(cursor->get_IsReset());

    spline->Bake();
    EXPECT_TRUE(spline->get_Baked());
    for (int32_t i = 0; i < spline->get_NodeCount(); ++i)
        EXPECT_FALSE(spline->get_Item(i)->get_gameObject()->get_activeSelf());
    size_t k = 0;
    for (float d = 0.25f; d < spline->get_Length() + 2; d += 0.7f)
        ExpectSamePose(spline->GetPose(d), poses[k++], 1e-6f, "baked pose");
}

TEST_F(SplineTest, WithoutNodesOrWithAnEmptyListTheQueriesAnswerNeutralValues) {
    sr::Ref<Spline> none = MakeSpline({});
    none->set_Nodes(nullptr);
    sr::Ref<Spline> empty = MakeSpline({});
    for (const sr::Ref<Spline>& spline : {none, empty}) {
        TransformPose pose = spline->GetPose(3);
        ExpectSplineNear(pose.position, Vector3::get_zero(), 0, "neutral position");
        EXPECT_EQ(pose.rotation.w, 0.f);
        EXPECT_EQ(spline->GetEndMarker(true), 0);
    }
    sr::Ref<Spline> one = MakeSpline({Vector3(1, 0, 0)});
    Game::SplineLocation location = one->FindNearest(Vector3(5, 0, 5));
    EXPECT_EQ(location.Distance, 0.f);
    EXPECT_EQ(location.SqrDistance, Spline::kLargestFloat);
}

TEST_F(SplineTest, TheBuildersHookListsTheNodeChildrenOfASplineGivenWithoutNodes) {
    sr::Ref<Spline> spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 4), Vector3(0, 0, 9)});
    std::vector<Game::SplineNode*> authored;
    for (int32_t i = 0; i < spline->get_NodeCount(); ++i) authored.push_back(spline->get_Item(i).get());
    Child(spline->get_gameObject(), "NotANode");
    spline->set_Nodes(Spline::NodeList::New());
    spline->PrepareForBuild();
    ASSERT_EQ(spline->get_NodeCount(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(spline->get_Item(i).get(), authored[size_t(i)]);
    spline->Rebuild();
    EXPECT_FLOAT_EQ(spline->get_Length(), 9.f);
}

TEST_F(SplineTest, FindNearestProjectsOnTheChordsOfSegmentsThePointIsNotBeyond) {
    sr::Ref<Spline> spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 20)});
    Game::SplineLocation inSecond = spline->FindNearest(Vector3(1, 0, 15));
    EXPECT_FLOAT_EQ(inSecond.Distance, 15.f);
    EXPECT_FLOAT_EQ(inSecond.SqrDistance, 1.f);
    // Inside a V the point lies beyond the joint's plane (the second arm's
    // direction), so only the second arm is searched.
    sr::Ref<Spline> vee = MakeSpline({Vector3(-5, 0, 0), Vector3(0, 0, 5), Vector3(5, 0, 0)});
    Game::SplineLocation inVee = vee->FindNearest(Vector3(0, 0, 4));
    EXPECT_NEAR(inVee.Distance, vee->get_Item(0)->SegmentLength + std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(inVee.SqrDistance, 0.5f, 1e-4f);
    // A path that crosses itself at the origin: the first and the last
    // segments both hold the point; the earlier one gives the distance.
    sr::Ref<Spline> crossing =
        MakeSpline({Vector3(0, 0, -5), Vector3(0, 0, 5), Vector3(5, 0, 10), Vector3(-5, 0, -10)});
    Game::SplineLocation atCrossing = crossing->FindNearest(Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(atCrossing.Distance, 5.f);
    EXPECT_FLOAT_EQ(atCrossing.SqrDistance, 0.f);
}

TEST_F(SplineTest, ATrackerStopsLoopsOrTurnsAtTheEndOfItsSpline) {
    sr::Ref<Spline> spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    struct Case {
        const char* name;
        SplineEndMode mode;
        float start;
        bool reversed;
        float by;
        float distance;
        bool active;
        bool reversedAfter;
        float lastStep;
    };
    for (const Case& c : {Case{"stop at the end", SplineEndMode::Stop, 9, false, 3, 10, false, false, 1},
                          Case{"stop reversed", SplineEndMode::Stop, 0.5f, true, 1, 0, false, true, -0.5f},
                          Case{"ping-pong", SplineEndMode::PingPong, 9, false, 3, 8, true, true, 3},
                          Case{"loop", SplineEndMode::Loop, 9, false, 3, 2, true, false, 3},
                          Case{"no step", SplineEndMode::Stop, 4, false, 0, 4, true, false, 0}}) {
        sr::Ref<SplineTracker> tracker = Tracker(spline, c.start, c.mode);
        if (c.reversed) tracker->Reverse();
        EXPECT_TRUE(tracker->Advance(c.by)) << c.name;
        EXPECT_FLOAT_EQ(tracker->get_Distance(), c.distance) << c.name;
        EXPECT_EQ(tracker->get_Active(), c.active) << c.name;
        EXPECT_EQ(tracker->get_Reversed(), c.reversedAfter) << c.name;
        EXPECT_FLOAT_EQ(tracker->get_LastStep(), c.lastStep) << c.name;
    }
    // Stopped, it no longer moves.
    sr::Ref<SplineTracker> stopped = Tracker(spline, 9);
    stopped->Advance(3);
    EXPECT_FALSE(stopped->Advance(1));
    EXPECT_FLOAT_EQ(stopped->get_Distance(), 10.f);
}

TEST_F(SplineTest, AnEndHandlerCarriesTheRestOfOneAdvanceAcrossSplines) {
    sr::Ref<Spline> a = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    sr::Ref<Spline> b = MakeSpline({Vector3(0, 0, 10), Vector3(0, 0, 20)});
    sr::Ref<Spline> c = MakeSpline({Vector3(0, 0, 20), Vector3(0, 0, 30)});

    sr::Ref<SplineTracker> once = Tracker(a, 9);
    ChainOnto(once, {b});
    EXPECT_TRUE(once->Advance(3));
    EXPECT_EQ(once->get_Spline().get(), b.get());
    EXPECT_FLOAT_EQ(once->get_Distance(), 2.f);
    EXPECT_FLOAT_EQ(once->get_LastStep(), 3.f);

    sr::Ref<SplineTracker> across = Tracker(a, 9);
    ChainOnto(across, {b, c});
    EXPECT_TRUE(across->Advance(15));
    EXPECT_EQ(across->get_Spline().get(), c.get());
    EXPECT_FLOAT_EQ(across->get_Distance(), 4.f);
    EXPECT_FLOAT_EQ(across->get_LastStep(), 15.f);
    ExpectSplineNear(across->get_Pose().position, Vector3(0, 0, 24), 1e-5f, "pose on the third spline");
}

// At 60 frames a second a displayed tracker turns by 2.5 degrees a frame
// and moves by at most 1.5 of its step; an inactive one keeps its place.
TEST_F(SplineTest, ASmoothedTrackerTurnsAndMovesByBoundedAmountsAFrame) {
    sr::Ref<Spline> spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 100)});
    const TransformPose previous = Game::MakePose(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
    for (bool active : {true, false}) {
        sr::Ref<SplineTracker> tracker = Tracker(spline, 10, SplineEndMode::Stop);
        tracker->set_Speed(6.f);
        if (!active) tracker->Deactivate();
        Frame(1.0 / 60);
        TransformPose shown = tracker->UpdateSmoothed(previous);
        EXPECT_NEAR(Quaternion::Angle(shown.rotation, previous.rotation), 2.5f, 1e-2f) << active;
        EXPECT_NEAR(Vector3::Distance(shown.position, previous.position), active ? 0.15f : 0.f, 1e-4f) << active;
        EXPECT_FLOAT_EQ(tracker->get_Distance(), active ? 10.1f : 10.f) << active;
    }
    // A requested snap shows the tracker's own pose at once.
    sr::Ref<SplineTracker> snapping = Tracker(spline, 10);
    snapping->RequestSnap();
    ExpectSplineNear(snapping->UpdateSmoothed(previous).position, Vector3(0, 0, 10), 1e-5f, "snapped");
}

// A turn or a wrap on a curved spline starts the cursor afresh: the poses
// then are those of the spline itself at the tracker's distance.
TEST_F(SplineTest, ATrackerThatTurnsOrWrapsOnACurveKeepsTheSplinesPoses) {
    sr::Ref<Spline> spline = Curved();
    float length = spline->get_Length();
    for (SplineEndMode mode : {SplineEndMode::PingPong, SplineEndMode::Loop}) {
        sr::Ref<SplineTracker> tracker = Tracker(spline, length - 1.f, mode);
        tracker->Advance(0.5f);  // the cursor now lies in the last segment
        for (int step = 0; step < 12; ++step) {
            tracker->Advance(2.f);
            ExpectSplineNear(tracker->get_Pose().position, spline->GetPose(tracker->get_Distance()).position, 1e-4f,
                       mode == SplineEndMode::Loop ? "after the wrap" : "after the turn");
        }
    }
    sr::Ref<SplineTracker> reversed = Tracker(spline, length - 1.f);
    reversed->Advance(0.5f);
    reversed->Reverse();
    reversed->Advance(10.f);
    ExpectSplineNear(reversed->get_Pose().position, spline->GetPose(reversed->get_Distance()).position, 1e-4f,
               "after reversing");
    // Reversed, the tracker faces back along the path.
    EXPECT_LT(Vector3::Dot(Game::PoseForward(reversed->get_Pose()), Game::PoseForward(spline->GetPose(reversed->get_Distance()))), -0.99f);
}

}  // namespace
}  // namespace gametest
