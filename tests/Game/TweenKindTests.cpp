// What the tween kinds capture when they start and what their steps write,
// over frames.
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::TweenEngine;
using OrvanEngine::Vector3;
namespace A = Game::TweenArg;

class TweenKinds : public GameFrameTest {
protected:
    using Entry = std::pair<std::string_view, sr::Ref<System::Object>>;
    static sr::Ref<DictionaryWrapper> Table(std::initializer_list<Entry> entries) {
        sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
        for (const auto& [key, value] : entries) table->Set(key, value);
        return table;
    }
    static sr::Ref<TweenEngine> TweenOn(const sr::Ref<OrvanEngine::GameObject>& object) {
        return object->GetComponent<TweenEngine>();
    }
    static Vector3 PositionOf(const sr::Ref<OrvanEngine::GameObject>& object) {
        return object->get_transform()->get_position();
    }
    static Vector3 ScaleOf(const sr::Ref<OrvanEngine::GameObject>& object) {
        return object->get_transform()->get_localScale();
    }
    // Frames until the object's tweens are gone (at most ten seconds).
    void RunOut(const sr::Ref<OrvanEngine::GameObject>& object) {
        ASSERT_TRUE(FramesUntil([&] { return TweenEngine::CountTweens(object) == 0; }, 100));
    }
};

void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST_F(TweenKinds, ASpeedSetsTheDurationFromTheDistanceWhateverTheDurationSaid) {
    sr::Ref<OrvanEngine::GameObject> object = Make("fast");
    object->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    TweenEngine::TweenPositionTo(object, Table({{A::Position, sr::Box(Vector3(1.0f, 2.0f, 13.0f))},
                                                {A::Speed, sr::Box(2)},
                                                {A::Time, sr::Box(1)}}));
    Frame();
    EXPECT_EQ(TweenOn(object)->duration, 5.0f);
}

TEST_F(TweenKinds, RotateToTurnsTheShortWayAndRotateByCountsWholeTurns) {
    struct Case {
        float from;
        Vector3 to;
        bool byTurns;
        float end;
    };
    for (const Case& c : {Case{350, Vector3(370, 0, 0), false, 370}, Case{10, Vector3(350, 0, 0), false, -10},
                          Case{0, Vector3(720, 0, 0), false, 360}, Case{0, Vector3(0.5f, 0, 0), true, 180}}) {
        SCOPED_TRACE(c.end);
        sr::Ref<OrvanEngine::GameObject> object = Make("turned");
        object->get_transform()->set_eulerAngles(Vector3(0.0f, c.from, 0.0f));
        const Vector3 to(c.to.y, c.to.x, c.to.z);  // about y, where angles read back unchanged
        if (c.byTurns) TweenEngine::TweenRotationBy(object, to, 1.0f);
        else TweenEngine::TweenRotationTo(object, to, 1.0f);
        Frame();
        sr::Ref<TweenEngine> tween = TweenOn(object);
        EXPECT_NEAR((*tween->vec3Work)[0].y, c.from, 1e-3f);
        EXPECT_NEAR((*tween->vec3Work)[1].y, c.end, 1e-3f);
    }
}

TEST_F(TweenKinds, APunchIsNoneAtItsEndsAndAnAxisWithoutStrengthNeverMoves) {
    sr::Ref<OrvanEngine::GameObject> object = Make("punched");
    TweenEngine::TweenPunchScale(object, Vector3(1.0f, -0.5f, 0.0f), 1.0f);
    Frame(1.0 / 30.0);
    ExpectExactly(ScaleOf(object), Vector3::get_one());  // progress 0
    bool moved = false;
    while (TweenEngine::CountTweens(object) > 0 && !HasFailure()) {
        Frame(1.0 / 30.0);
        moved = moved || ScaleOf(object).x != 1.0f;
        EXPECT_EQ(ScaleOf(object).z, 1.0f);
    }
    EXPECT_TRUE(moved);
    ExpectExactly(ScaleOf(object), Vector3::get_one());  // progress 1
}

TEST_F(TweenKinds, AShakenObjectStandsExactlyAtItsStartAtTheEnd) {
    sr::Ref<OrvanEngine::GameObject> object = Make("shaken");
    const Vector3 start(0.5f, -2.0f, 4.0f);
    object->get_transform()->set_position(start);
    TweenEngine::TweenShakePosition(object, Vector3(1.0f, 1.0f, 1.0f), 0.5f);
    Frames(2);
    EXPECT_NE(PositionOf(object), start);
    RunOut(object);
    ExpectExactly(PositionOf(object), start);
}

TEST_F(TweenKinds, RelativeMovesAddTheirStepsToOtherMotion) {
    // A move-by and a move-to of one object run side by side: one kind,
    // two methods.
    sr::Ref<OrvanEngine::GameObject> object = Make("both");
    TweenEngine::TweenPositionBy(object, Table({{A::Amount, sr::Box(Vector3(0.0f, 3.0f, 0.0f))},
                                                {A::Space, sr::Box(OrvanEngine::Space::World)},
                                                {A::Time, sr::Box(1)}}));
    TweenEngine::TweenPositionTo(object, Vector3(2.0f, 0.0f, 0.0f), 0.5f);
    Frame();
    EXPECT_EQ(TweenEngine::CountTweens(object), 2);
    RunOut(object);
    // The move-to writes (x, 0, 0) absolutely until its end; the move-by's
    // later steps still add their share of y.
    EXPECT_EQ(PositionOf(object).x, 2.0f);
    EXPECT_GT(PositionOf(object).y, 0.0f);
}

TEST_F(TweenKinds, AValueTweenReportsExactlyItsEndAfterItsLastStep) {
    sr::Ref<OrvanEngine::GameObject> object = Make("value");
    sr::Ref<DictionaryWrapper> table = TweenEngine::NormalizeArgs(Table({{A::Kind, sr::Str("value")},
                                                                         {A::Method, sr::Str("vector3")},
                                                                         {A::From, sr::Box(Vector3::get_zero())},
                                                                         {A::To, sr::Box(Vector3(1.0f, 2.0f, 3.0f))},
                                                                         {A::Time, sr::Box(0.3f)}}));
    TweenEngine::LaunchTween(object, table);
    RunOut(object);
    ExpectExactly(sr::Unbox<Vector3>(table->TryGet(A::UpdateCallbackArgument)), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenKinds, APathMoveFollowsItsCurveFromWhereTheObjectStandsToTheLastPoint) {
    sr::Ref<OrvanEngine::GameObject> object = Make("travel");
    auto path = TweenEngine::Vector3Array::New(2);
    (*path)[0] = Vector3(0.0f, 0.0f, 4.0f);
    (*path)[1] = Vector3(0.0f, 0.0f, 8.0f);
    TweenEngine::TweenPositionTo(
        object, Table({{A::Path, path}, {A::Speed, sr::Box(4)}, {A::Ease, sr::Box(Game::EasingKind::Linear)}}));
    Frame();
    sr::Ref<TweenEngine> tween = TweenOn(object);
    // The object's own place in front: three points and two control points,
    // a straight curve of length 8.
    EXPECT_EQ(tween->vec3Work->Length(), 5);
    EXPECT_NEAR(tween->duration, 2.0f, 1e-3f);
    RunOut(object);
    EXPECT_LT(Vector3::Distance(PositionOf(object), Vector3(0.0f, 0.0f, 8.0f)), 1e-4f);
}

}  // namespace
}  // namespace gametest
