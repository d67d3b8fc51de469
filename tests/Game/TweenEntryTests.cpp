// The transform entry points at launch, the path curves and the per-frame
// followers.
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Runtime/Graphics/Scripting/DrawingScriptBindings.h"
#include "Runtime/Player/ScreenManager.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::TweenEngine;
using OrvanEngine::Vector3;
namespace A = Game::TweenArg;

std::vector<Vector3> Listed(const sr::Ref<TweenEngine::Vector3Array>& array) {
    return std::vector<Vector3>(array->Data(), array->Data() + array->Length());
}

// The newest registry table: the one the last launch made.
sr::Ref<DictionaryWrapper> Launched() { return (*TweenEngine::Tweens())[0]; }

class TweenEntry : public GameFrameTest {};

TEST_F(TweenEntry, ATwoPointPathIsStraightAndAClosedPathTakesItsEndsFromTheOtherEnd) {
    const Vector3 p0(0.0f, 0.0f, 0.0f), p1(3.0f, 4.0f, 0.0f);
    const auto open = TweenEngine::MakeControlPoints(Points({p0, p1}));
    EXPECT_EQ(Listed(open), (std::vector<Vector3>{p0 + (p0 - p1), p0, p1, p1 + (p1 - p0)}));
    EXPECT_EQ(TweenEngine::SplinePoint(open, 0.5f), Vector3(1.5f, 2.0f, 0.0f));
    EXPECT_NEAR(TweenEngine::MeasurePath(Points({p0, p1})), 5.0f, 1e-4f);

    const Vector3 a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    const auto closed = TweenEngine::MakeControlPoints(Points({a, b, c, d, a}));
    EXPECT_EQ((*closed)[0], d);  // the point before the joint
    EXPECT_EQ((*closed)[6], b);  // the point after it
    // The same tangent leaving and arriving.
    const Vector3 leaving = TweenEngine::SplinePoint(closed, 0.001f) - a;
    const Vector3 arriving = a - TweenEngine::SplinePoint(closed, 0.999f);
    EXPECT_LT(Vector3::Distance(leaving, arriving), 1e-4f);
    // Three points: the middle one at 0.5 whatever the distances.
    EXPECT_EQ(TweenEngine::SplinePoint(TweenEngine::MakeControlPoints(Points({a, b, Vector3(9, 9, 0)})), 0.5f), b);
    EXPECT_THROW(TweenEngine::MakeControlPoints(Points({})), sr::Error<System::IndexOutOfRangeException>);
}

TEST_F(TweenEntry, TheToFormsReadATransformDestinationOnceAndThePunchesImposeTheirEasing) {
    sr::Ref<OrvanEngine::GameObject> object = Make("scaled");
    sr::Ref<OrvanEngine::GameObject> model = Make("model");
    model->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    model->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set(A::Scale, model->get_transform());
    TweenEngine::TweenScaleTo(object, table);
    const sr::Ref<DictionaryWrapper> made = Launched();
    EXPECT_EQ(sr::Unbox<Vector3>(made->TryGet(A::Scale)), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(sr::Unbox<Vector3>(made->TryGet(A::Position)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(made->ContainsKey(A::Rotation));
    EXPECT_EQ(made->TryGet(A::Kind)->ToString()->ToUtf8(), "scale");
    EXPECT_EQ(made->TryGet(A::Method)->ToString()->ToUtf8(), "to");

    sr::Ref<DictionaryWrapper> punch = DictionaryWrapper::New();
    punch->Set(A::Amount, sr::Box(Vector3::get_one()));
    punch->Set(A::Ease, sr::Box(Game::EasingKind::Linear));
    TweenEngine::TweenPunchRotation(object, punch);
    EXPECT_EQ(sr::Unbox<Game::EasingKind>(Launched()->TryGet(A::Ease)), Game::EasingKind::Punch);
    EXPECT_EQ(object->GetComponents(sr::GetSystemType<TweenEngine>())->Length(), 2);
}

TEST_F(TweenEntry, TheFromFormsPutTheObjectAtTheStartAtOnceAndTweenItBack) {
    sr::Ref<OrvanEngine::GameObject> object = Make("returning");
    const Vector3 home(1.0f, 2.0f, 3.0f);
    object->get_transform()->set_position(home);
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set(A::Y, sr::Box(7));
    table->Set(A::Time, sr::Box(0.5f));
    TweenEngine::TweenPositionFrom(object, table);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3(1.0f, 7.0f, 3.0f));
    EXPECT_EQ(sr::Unbox<Vector3>(Launched()->TryGet(A::Position)), home);
    ASSERT_TRUE(FramesUntil([&] { return TweenEngine::CountTweens(object) == 0; }, 20));
    EXPECT_EQ(object->get_transform()->get_position(), home);

    // Along a path that does not end here: the object's place is added.
    sr::Ref<DictionaryWrapper> along = DictionaryWrapper::New();
    along->Set(A::Path, Points({Vector3(5.0f, 0.0f, 0.0f)}));
    TweenEngine::TweenPositionFrom(object, along);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(Listed(Game::TweenTable::Cast<TweenEngine::Vector3Array>(Launched()->TryGet(A::Path))),
              (std::vector<Vector3>{Vector3(5.0f, 0.0f, 0.0f), home}));

    // Facing from without a point to face: nothing turns, nothing launches.
    const int32_t count = TweenEngine::CountTweens();
    EXPECT_THROW(TweenEngine::TweenFacingFrom(object, DictionaryWrapper::New()),
                 sr::Error<System::NullReferenceException>);
    EXPECT_EQ(TweenEngine::CountTweens(), count);
}

TEST_F(TweenEntry, AWarmUpRunsAndCompletesWithoutMovingTheObject) {
    sr::Ref<OrvanEngine::GameObject> object = Make("warm");
    object->get_transform()->set_position(Vector3(4.0f, 5.0f, 6.0f));
    TweenEngine::WarmUp(object);
    Frames(3);
    EXPECT_EQ(TweenEngine::CountTweens(object), 0);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3(4.0f, 5.0f, 6.0f));
}

TEST_F(TweenEntry, TheFollowersStepOnceAFrameTowardsTheirTarget) {
    Frame(0.1);
    EXPECT_NEAR(TweenEngine::FollowFloat(0.0f, 10.0f, 2.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(TweenEngine::FollowVector3(Vector3::get_zero(), Vector3(10, 0, -10), 2.0f).z, -2.0f, 1e-5f);

    sr::Ref<OrvanEngine::GameObject> object = Make("follower");
    Frame(1.0 / 30.0);
    TweenEngine::FollowPosition(object, Vector3(10.0f, 0.0f, 0.0f), 1.0f);
    // About 38 per cent of the gap per call at 30 frames a second.
    EXPECT_NEAR(object->get_transform()->get_position().x, 3.8f, 0.1f);

    // From 350 to 10 degrees the short way, through 0.
    object->get_transform()->set_eulerAngles(Vector3(0.0f, 350.0f, 0.0f));
    TweenEngine::FollowRotation(object, Vector3(0.0f, 10.0f, 0.0f), 1.0f);
    const float y = object->get_transform()->get_eulerAngles().y;
    EXPECT_TRUE(y > 350.0f || y < 10.0f) << y;

    // With "facepath" the caller's table keeps the point to face.
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set(A::Position, sr::Box(Vector3(0.0f, 0.0f, 20.0f)));
    table->Set(A::FaceAlongMotion, sr::Box(true));
    TweenEngine::FollowPosition(object, table);
    EXPECT_TRUE(table->ContainsKey(A::FacingTarget));

    // Without an alpha there is nothing to follow.
    sr::Ref<DictionaryWrapper> noAlpha = DictionaryWrapper::New();
    EXPECT_NO_THROW(TweenEngine::FollowAlpha(object, noAlpha));
    EXPECT_FALSE(noAlpha->ContainsKey(A::Alpha));
}

TEST_F(TweenEntry, TheScreenTextureCoversTheScreenInOneColour) {
    // The binary's engine has no graphics module: the screen's script
    // bodies are added once.
    static const bool screenCalls = (RegisterDrawingInternalCalls(), true);
    (void)screenCalls;
    GetScreenManager();
    const auto saved = GetIPhoneScreenState();
    GetIPhoneScreenState().currentWidth = 1024;
    GetIPhoneScreenState().currentHeight = 768;
    const OrvanEngine::Color shade(0.2f, 0.0f, 1.0f, 0.6f);
    sr::Ref<OrvanEngine::Texture2D> texture = TweenEngine::MakeScreenTexture(shade);
    GetIPhoneScreenState() = saved;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 1024);
    EXPECT_EQ(texture->get_height(), 768);
    const auto pixels = texture->GetPixels32();
    ASSERT_EQ(pixels->Length(), 786432);
    const OrvanEngine::Color32 expected(51, 0, 255, 153);
    int32_t others = 0;
    for (int32_t i = 0; i < pixels->Length(); ++i) others += (*pixels)[i].Packed() != expected.Packed();
    EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace gametest
