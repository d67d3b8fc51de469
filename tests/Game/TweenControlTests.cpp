// The registry of live tweens, the conflict between tweens of one kind on
// one object, and stopping, pausing, resuming and counting from outside.
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TweenTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::TweenEngine;
using OrvanEngine::Vector3;
namespace A = Game::TweenArg;

// Counts the begin and end messages it gets.
class TweenCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TweenCounter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, begins) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, ends) = 0;
    SR_METHOD(Began);
    SR_METHOD(Ended);
    void Began() { ++begins; }
    void Ended() { ++ends; }
};

class TweenControl : TestClassesOf<TweenCounter>, public GameFrameTest {
protected:
    static sr::Ref<DictionaryWrapper> MoveTo(Vector3 to, float duration = 1.0f) {
        sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
        table->Set(A::Position, sr::Box(to));
        table->Set(A::Time, sr::Box(duration));
        table->Set(A::Ease, sr::Box(Game::EasingKind::Linear));
        table->Set(A::StartCallback, sr::Str("Began"));
        table->Set(A::CompleteCallback, sr::Str("Ended"));
        return table;
    }
    static float X(const sr::Ref<OrvanEngine::GameObject>& object) { return object->get_transform()->get_position().x; }
};

TEST_F(TweenControl, ARepeatedTweenBeginsThenDropsItselfAndTheFirstRunsOn) {
    sr::Ref<OrvanEngine::GameObject> object = Make("repeated");
    sr::Ref<TweenCounter> counter = Add<TweenCounter>(object);
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    Frames(2);
    EXPECT_EQ(counter->begins, 2);
    EXPECT_EQ(TweenEngine::CountTweens(object), 1);
    EXPECT_EQ(TweenEngine::CountTweens(), 1);
    ASSERT_TRUE(FramesUntil([&] { return TweenEngine::CountTweens(object) == 0; }, 30));
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(X(object), 10.0f);
}

TEST_F(TweenControl, AChangedEndPointReplacesTheRunningTweenFromWhereItStands) {
    sr::Ref<OrvanEngine::GameObject> object = Make("redirected");
    sr::Ref<TweenCounter> counter = Add<TweenCounter>(object);
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    Frames(6);
    const float reached = X(object);
    EXPECT_GT(reached, 0.0f);
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(0.0f, 10.0f, 0.0f)));
    Frames(2);
    std::vector<sr::Ref<TweenEngine>> tweens = TweensOn(object);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ((*tweens[0]->vec3Work)[0].x, reached);
    EXPECT_EQ(TweenEngine::CountTweens(), 1);
    ASSERT_TRUE(FramesUntil([&] { return TweenEngine::CountTweens(object) == 0; }, 30));
    EXPECT_EQ(counter->ends, 1);  // a replaced tween sends no end
    EXPECT_EQ(object->get_transform()->get_position(), Vector3(0.0f, 10.0f, 0.0f));
}

TEST_F(TweenControl, AValueTweenFirstOnTheObjectEndsTheConflictCheck) {
    sr::Ref<OrvanEngine::GameObject> object = Make("valued");
    sr::Ref<DictionaryWrapper> value = DictionaryWrapper::New();
    value->Set(A::Kind, sr::Str("value"));
    value->Set(A::Method, sr::Str("float"));
    value->Set(A::From, sr::Box(0.0f));
    value->Set(A::To, sr::Box(1.0f));
    value->Set(A::Time, sr::Box(5.0f));
    TweenEngine::LaunchTween(object, value);
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    Frames(2);
    EXPECT_EQ(TweenEngine::CountTweens(object), 3);
    EXPECT_EQ(TweenEngine::CountTweens(object, sr::Str("moveto")), 2);
}

TEST_F(TweenControl, PrefixesMatchTheKindAndMethodTextsInAnyCase) {
    sr::Ref<OrvanEngine::GameObject> object = Make("counted");
    TweenEngine::TweenPositionTo(object, Vector3(1.0f, 0.0f, 0.0f), 5.0f);
    TweenEngine::TweenShakeScale(object, Vector3::get_one(), 5.0f);
    Frame();
    struct Case {
        const char* prefix;
        int32_t count;
    };
    for (const Case& c : {Case{"MOVE", 1}, Case{"moveTO", 1}, Case{"Move To", 0}, Case{"shaker", 0},
                          Case{"SHAKESCALE", 1}, Case{"", 2}, Case{"shakescalex", 0}}) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(TweenEngine::CountTweens(object, sr::Str(c.prefix)), c.count);
        EXPECT_EQ(TweenEngine::CountTweens(sr::Str(c.prefix)), c.count);
    }
    TweenEngine::Stop(object, sr::Str("Shake"));
    Frame();
    EXPECT_EQ(TweenEngine::CountTweens(object), 1);
    EXPECT_EQ(TweenEngine::CountTweens(sr::Str("move")), 1);
}

TEST_F(TweenControl, StopEndsEveryTweenWithoutItsEndAndLeavesTheValuesWhereTheyAre) {
    sr::Ref<OrvanEngine::GameObject> first = Make("first");
    sr::Ref<OrvanEngine::GameObject> second = Make("second");
    sr::Ref<TweenCounter> counter = Add<TweenCounter>(first);
    TweenEngine::TweenPositionTo(first, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionBy(first, Vector3(0.0f, 1.0f, 0.0f), 3.0f);
    TweenEngine::TweenScaleTo(second, Vector3(2.0f, 2.0f, 2.0f), 1.0f);
    Frames(4);
    EXPECT_EQ(TweenEngine::CountTweens(), 3);
    const float stoppedAt = X(first);
    TweenEngine::Stop();
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    Frames(3);
    EXPECT_EQ(TweenEngine::CountTweens(first) + TweenEngine::CountTweens(second), 0);
    EXPECT_EQ(counter->ends, 0);
    EXPECT_EQ(X(first), stoppedAt);
}

TEST_F(TweenControl, ALabelTwoTweensShareStopsBoth) {
    sr::Ref<OrvanEngine::GameObject> first = Make("first");
    sr::Ref<OrvanEngine::GameObject> second = Make("second");
    for (const auto& object : {first, second}) {
        sr::Ref<DictionaryWrapper> table = MoveTo(Vector3(5.0f, 0.0f, 0.0f), 5.0f);
        table->Set(A::Label, sr::Str("Slide"));
        TweenEngine::TweenPositionTo(object, table);
    }
    TweenEngine::TweenScaleTo(first, Vector3::get_one() * 2.0f, 5.0f);
    Frame();
    TweenEngine::StopTweensByLabel(sr::Str("slide"));  // labels match exactly
    EXPECT_EQ(TweenEngine::CountTweens(), 3);
    TweenEngine::StopTweensByLabel(sr::Str("Slide"));
    EXPECT_EQ(TweenEngine::CountTweens(), 1);
    EXPECT_EQ(TweenEngine::CountTweens(sr::Str("scale")), 1);
}

TEST_F(TweenControl, APauseInTheDelayKeepsTheRestOfItAndAPauseOfAPausedTweenDoesNothing) {
    sr::Ref<OrvanEngine::GameObject> object = Make("paused");
    sr::Ref<TweenCounter> counter = Add<TweenCounter>(object);
    sr::Ref<DictionaryWrapper> table = MoveTo(Vector3(1.0f, 0.0f, 0.0f));
    table->Set(A::Delay, sr::Box(3.0f));
    TweenEngine::TweenPositionTo(object, table);
    Frames(10);  // one second of the delay
    TweenEngine::Pause(object);
    TweenEngine::Pause(object);
    Frames(20);
    EXPECT_EQ(counter->begins, 0);
    TweenEngine::Resume(object);
    const float resumed = OrvanEngine::Time::get_time();
    ASSERT_TRUE(FramesUntil([&] { return counter->begins > 0; }, 40));
    EXPECT_NEAR(OrvanEngine::Time::get_time() - resumed, 2.0f, kFrame + 1e-3f);
    Frames(3);
    EXPECT_EQ(counter->begins, 1);
}

TEST_F(TweenControl, AResumeOfARunningTweenChangesNothingAndAPausedOneStandsStill) {
    sr::Ref<OrvanEngine::GameObject> object = Make("steady");
    TweenEngine::TweenPositionTo(object, MoveTo(Vector3(10.0f, 0.0f, 0.0f)));
    Frames(3);
    sr::Ref<TweenEngine> tween = TweensOn(object).at(0);
    const float progress = tween->progress;
    TweenEngine::Resume(object);
    EXPECT_EQ(tween->progress, progress);
    EXPECT_TRUE(tween->get_enabled());
    TweenEngine::Pause();
    const float x = X(object);
    Frames(5);
    EXPECT_EQ(X(object), x);
    TweenEngine::Resume();
    Frames(2);
    EXPECT_GT(X(object), x);
}

TEST_F(TweenControl, APauseOverTheRegistryVisitsAnObjectOncePerTableAndEachTweenKeepsTheRestOfItsDelay) {
    sr::Ref<OrvanEngine::GameObject> object = Make("twice");
    sr::Ref<TweenCounter> counter = Add<TweenCounter>(object);
    sr::Ref<DictionaryWrapper> move = MoveTo(Vector3(1.0f, 0.0f, 0.0f));
    sr::Ref<DictionaryWrapper> scale = MoveTo(Vector3::get_zero());
    scale->Remove(A::Position);
    scale->Set(A::Scale, sr::Box(Vector3(2.0f, 2.0f, 2.0f)));
    for (const auto& table : {move, scale}) table->Set(A::Delay, sr::Box(3.0f));
    TweenEngine::TweenPositionTo(object, move);
    TweenEngine::TweenScaleTo(object, scale);
    Frames(10);  // one second of both delays
    EXPECT_EQ(TweenEngine::CountTweens(), 2);
    // Each of the two tables pauses both tweens of the object; the second
    // visit finds them paused.
    TweenEngine::Pause();
    Frames(20);
    EXPECT_EQ(counter->begins, 0);
    TweenEngine::Resume();
    const float resumed = OrvanEngine::Time::get_time();
    ASSERT_TRUE(FramesUntil([&] { return counter->begins > 0; }, 40));
    EXPECT_NEAR(OrvanEngine::Time::get_time() - resumed, 2.0f, kFrame + 1e-3f);
    EXPECT_EQ(counter->begins, 2);
}

TEST_F(TweenControl, ADiscardTakesTheFirstTableOfItsIdAndEveryTweenStillTakesItsOwnAlong) {
    sr::Ref<OrvanEngine::GameObject> older = Make("older");
    sr::Ref<OrvanEngine::GameObject> newer = Make("newer");
    for (const auto& object : {older, newer}) {
        sr::Ref<DictionaryWrapper> table = MoveTo(Vector3(5.0f, 0.0f, 0.0f), 5.0f);
        table->Set(A::Id, sr::Str("shared"));
        TweenEngine::TweenPositionTo(object, table);
    }
    Frame();
    sr::Ref<DictionaryWrapper> olderTable = TweensOn(older).at(0)->args;
    TweenEngine::Stop(older);
    // The newer table stood first: it is the one the discard removed.
    ASSERT_EQ(TweenEngine::CountTweens(), 1);
    EXPECT_EQ((*TweenEngine::Tweens())[0].get(), olderTable.get());
    Frame();
    // The stopped tween's own table went with its component; the newer
    // tween runs on.
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_EQ(TweenEngine::CountTweens(older), 0);
    EXPECT_EQ(TweenEngine::CountTweens(newer), 1);
    Frames(3);
    EXPECT_GT(X(newer), 0.0f);
}

TEST_F(TweenControl, AGoneTweenTakesItsTableAlongAndWalksPassDestroyedTargets) {
    sr::Ref<OrvanEngine::GameObject> kept = Make("kept");
    sr::Ref<OrvanEngine::GameObject> gone = Make("gone");
    TweenEngine::TweenPositionTo(kept, Vector3(1.0f, 0.0f, 0.0f), 5.0f);
    TweenEngine::TweenPositionTo(gone, Vector3(1.0f, 0.0f, 0.0f), 5.0f);
    Frame();
    OrvanEngine::Object::Destroy(gone);
    Frame();
    EXPECT_EQ(TweenEngine::CountTweens(), 1);
    // A table left behind by a target destroyed without its tween.
    sr::Ref<OrvanEngine::GameObject> orphan = Make("orphan");
    sr::Ref<DictionaryWrapper> left = DictionaryWrapper::New();
    left->Set(A::Target, orphan);
    left->Set(A::Id, sr::Str("left"));
    TweenEngine::Tweens()->Insert(0, left);
    OrvanEngine::Object::Destroy(orphan);
    Frame();
    EXPECT_NO_THROW(TweenEngine::Pause());
    EXPECT_NO_THROW(TweenEngine::Resume(sr::Str("move")));
    EXPECT_NO_THROW(TweenEngine::Stop());
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    // Objects without tweens: nothing to do.
    EXPECT_NO_THROW(TweenEngine::Pause(kept, true));
    EXPECT_NO_THROW(TweenEngine::Resume(kept));
    EXPECT_NO_THROW(TweenEngine::Stop(kept));
}

}  // namespace
}  // namespace gametest
