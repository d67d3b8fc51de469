// The spline search of the track code and the task runner that runs a
// routine spread over frames or at once.
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/SplineFinder.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "ScriptAPI/Coroutine.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::CoroutineGroup;
using Game::Spline;
using Game::SplineFinder;
using Game::SplineMatch;
using OrvanEngine::Vector3;

class TrackSearchTest : public TrackTest {
protected:
    static SplineFinder::SplineList& List(std::initializer_list<sr::Ref<Spline>> splines) {
        static sr::Ref<SplineFinder::SplineList> list;
        list = SplineFinder::SplineList::New();
        for (const sr::Ref<Spline>& spline : splines) list->Add(spline);
        return *list;
    }
};

TEST_F(TrackSearchTest, FindAlignedTakesTheNearestSplineRunningAlongOrAgainstTheDirection) {
    sr::Ref<Spline> along = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    sr::Ref<Spline> twin = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    sr::Ref<Spline> across = MakeSpline({Vector3(-5, 0, 5), Vector3(5, 0, 5)});
    const Vector3 forward(0, 0, 1);

    // The crossing spline is nearer but runs at right angles: skipped.
    SplineMatch match = SplineFinder::FindAligned(List({across, along, twin}), nullptr, Vector3(0.5f, 0, 5), 1, forward);
    EXPECT_EQ(match.spline.get(), along.get());  // the first of two equal ones
    EXPECT_FLOAT_EQ(match.distance, 5.f);
    EXPECT_FALSE(match.reversed);

    // 0.4 before the end: too little left going forward, a reversed match going back.
    EXPECT_EQ(SplineFinder::FindAligned(List({along}), nullptr, Vector3(0, 0, 9.6f), 1, forward).spline.get(), nullptr);
    SplineMatch back = SplineFinder::FindAligned(List({along}), nullptr, Vector3(0, 0, 9.6f), 1, Vector3(0, 0, -2));
    EXPECT_EQ(back.spline.get(), along.get());
    EXPECT_TRUE(back.reversed);
    EXPECT_NEAR(back.distance, 9.6f, 1e-5f);

    // Too far (squared distance 4 > 1), or refused by the filter.
    EXPECT_EQ(SplineFinder::FindAligned(List({along}), nullptr, Vector3(2, 0, 5), 1, forward).spline.get(), nullptr);
    auto refuse = SplineFinder::PoseFilter::FromCallable([](Game::TransformPose) { return false; });
    EXPECT_EQ(SplineFinder::FindAligned(List({along}), refuse, Vector3(0, 0, 5), 1, forward).spline.get(), nullptr);
    EXPECT_EQ(SplineFinder::FindAligned(List({}), nullptr, Vector3(0, 0, 5), 1, forward).spline.get(), nullptr);
}

TEST_F(TrackSearchTest, FindNearestEndpointComparesSquaredHorizontalDistancesOfBuiltSplines) {
    sr::Ref<Spline> spline = MakeSpline({Vector3(3, 0, 0), Vector3(3, 0, 10)});
    sr::Ref<Spline> unbuilt = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    unbuilt->Invalidate();
    // The start lies 3 units away (the height does not count): 9 > 4.
    EXPECT_EQ(SplineFinder::FindNearestStart(List({unbuilt, spline}), 0, 50, 0, 4).spline.get(), nullptr);
    EXPECT_EQ(SplineFinder::FindNearestStart(List({unbuilt, spline}), 0, 50, 0, 9).spline.get(), spline.get());
    SplineMatch end = SplineFinder::FindNearestEndpoint(List({spline}), true, 3, 0, 11, 2);
    EXPECT_EQ(end.spline.get(), spline.get());
    EXPECT_EQ(end.distance, 0.f);
    EXPECT_FALSE(end.reversed);
}

sr::Coro Inner(int* steps) {
    ++*steps;
    co_return;
}

sr::Coro Outer(int* steps, int* innerSteps) {
    ++*steps;
    co_yield sr::New<OrvanEngine::WaitForSeconds>(100.f);
    ++*steps;
    co_yield Inner(innerSteps);
    ++*steps;
}

sr::Coro Endless() {
    for (;;) co_yield nullptr;
}

TEST_F(TrackSearchTest, RunStepsTheRoutinesOwnStepsAtOnceOrStartsItOnTheOwner) {
    sr::Ref<Game::TrackGenerationParameters> owner = Add<Game::TrackGenerationParameters>(Make("Owner"));
    int steps = 0;
    int inner = 0;
    EXPECT_EQ(CoroutineGroup::Run(owner, Outer(&steps, &inner), false).get(), nullptr);
    EXPECT_EQ(steps, 3);  // the waits ignored
    EXPECT_EQ(inner, 0);  // the routine it yields is not run

    steps = 0;
    EXPECT_NE(CoroutineGroup::Run(owner, Outer(&steps, &inner), true).get(), nullptr);
    EXPECT_EQ(steps, 1);  // up to its first wait
    EXPECT_EQ(CoroutineGroup::Run(nullptr, Outer(&steps, &inner), true).get(), nullptr);
    EXPECT_EQ(CoroutineGroup::Run(owner, sr::Coro(), false).get(), nullptr);
    EXPECT_EQ(steps, 1);

    scriptingtest::LogRecorder log;
    EXPECT_EQ(CoroutineGroup::Run(owner, Endless(), false).get(), nullptr);
    EXPECT_EQ(log.With("did not end within 1000000 steps").size(), 1u);
}

}  // namespace
}  // namespace gametest
