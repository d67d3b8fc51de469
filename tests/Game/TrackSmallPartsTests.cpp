// The run-object registry, the motion profiles, the generation tuning's
// tables and curve, the velocity probe and the spline bouncer.
#include "Game/Track/MotionProfile.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/SplineBouncer.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/VelocityProbe.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::RunObjectRegistry;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

using TrackSmallPartsTest = TrackTest;

TEST_F(TrackSmallPartsTest, TheRegistryKeepsEachObjectOnceAndReportsNewcomers) {
    EXPECT_EQ(RunObjectRegistry::TakeRegistered()->get_Count(), 0);
    EXPECT_FALSE(RunObjectRegistry::IsDirty());
    sr::Ref<GameObject> a = Make("A");
    sr::Ref<GameObject> b = Make("B");
    RunObjectRegistry::Register(a);
    RunObjectRegistry::Register(a);
    EXPECT_TRUE(RunObjectRegistry::IsDirty());
    auto taken = RunObjectRegistry::TakeRegistered();
    EXPECT_EQ(taken->get_Count(), 1);
    EXPECT_FALSE(RunObjectRegistry::IsDirty());
    EXPECT_EQ(RunObjectRegistry::TakeRegistered().get(), taken.get());  // the live set itself

    RunObjectRegistry::Register(b);
    sr::Ref<System::Object> enumeration = RunObjectRegistry::EnumerateRunObjects();
    auto* enumerator = dynamic_cast<System::Collections::IEnumerator*>(enumeration.get());
    ASSERT_NE(enumerator, nullptr);
    int found = 0;
    while (enumerator->MoveNext()) {
        System::Object* object = enumerator->get_Current().get();
        EXPECT_TRUE(object == a.get() || object == b.get());
        ++found;
    }
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(RunObjectRegistry::IsDirty());
    EXPECT_THROW(enumerator->Reset(), sr::Error<System::NotSupportedException>);
}

TEST_F(TrackSmallPartsTest, ProfilesGiveArcsAndStretchedProfiles) {
    auto arc = sr::New<Game::ArcProfile>(2.f, 1.f);
    struct Case {
        float t;
        float value;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5f, 2}, Case{1, 0}, Case{2, 0}, Case{0.25f, 1.5f}})
        EXPECT_NEAR(arc->Evaluate(c.t), c.value, 1e-6f) << c.t;
    EXPECT_EQ(sr::New<Game::ArcProfile>(2.f, 0.f)->Evaluate(0.5f), 0.f);

    // Stretched twice over a profile that lasts 1.5.
    auto inner = sr::New<Game::ArcProfile>(2.f, 1.5f);
    auto scaled = sr::New<Game::ScaledProfile>(inner, 2.f);
    EXPECT_FLOAT_EQ(scaled->get_Duration(), 3.f);
    EXPECT_FLOAT_EQ(scaled->Evaluate(1.5f), inner->Evaluate(0.75f));
    EXPECT_FLOAT_EQ(scaled->Evaluate(0.75f), inner->Evaluate(0.375f));
    EXPECT_FLOAT_EQ(scaled->Evaluate(9.f), 0.f);  // clamped to the end

    // The chance tables clamp only above.
    auto parameters = Add<Game::TrackGenerationParameters>(Make("Parameters"));
    (*parameters->ChanceTableA)[9] = 0.9f;
    (*parameters->ChanceAddTable)[4] = 0.4f;
    EXPECT_FLOAT_EQ(parameters->GetChanceA(25), 0.9f);
    EXPECT_FLOAT_EQ(parameters->GetChanceAdd(9), 0.4f);
}

TEST_F(TrackSmallPartsTest, CurvesGiveDurationsAndRoundedValues) {
    // A line worth 4.2 at 3 and 5.6 at 4: the value at an integer rounds to the nearest.
    auto parameters = Add<Game::TrackGenerationParameters>(Make("Parameters"));
    parameters->ValueCurve = OrvanEngine::AnimationCurve::Straight(0, 0, 10, 14);
    EXPECT_EQ(parameters->GetCurveValue(3), 4);
    EXPECT_EQ(parameters->GetCurveValue(4), 6);

    auto curve = sr::New<Game::CurveProfile>(OrvanEngine::AnimationCurve::Straight(0, 1, 1.5f, 0), 0.5f);
    EXPECT_FLOAT_EQ(curve->get_Duration(), 1.5f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0), 1.5f);
    auto scaled = sr::New<Game::ScaledProfile>(curve, 2.f);
    EXPECT_FLOAT_EQ(scaled->get_Duration(), 3.f);
    EXPECT_NEAR(scaled->Evaluate(1.5f), 1.f, 1e-5f);
}

TEST_F(TrackSmallPartsTest, TheVelocityProbesFirstSampleIsZero) {
    sr::Ref<GameObject> target = Make("Target");
    target->get_transform()->set_position(Vector3(1, 2, 3));
    auto probe = sr::New<Game::VelocityProbe>(target->get_transform(), Add<Game::TrackGenerationParameters>(Make("Host")),
                                              0.f);
    EXPECT_TRUE(probe->get_IsValid());
    EXPECT_EQ(probe->get_Velocity(), Vector3::get_zero());
    EXPECT_EQ(probe->get_AverageVelocity(), Vector3::get_zero());
    EXPECT_FALSE(sr::New<Game::VelocityProbe>()->get_IsValid());
}

TEST_F(TrackSmallPartsTest, ABouncerBouncesOnlyWhileFallingBelowItsFloor) {
    EXPECT_FLOAT_EQ(sr::New<Game::SplineBouncer>(nullptr, 0.f, 9.8f, 0.5f)->Gravity, -9.8f);
    EXPECT_FLOAT_EQ(sr::New<Game::SplineBouncer>(nullptr, 0.f, -9.8f, 0.5f)->Gravity, -9.8f);

    auto bouncer = sr::New<Game::SplineBouncer>(nullptr, 0.f, 0.f, 0.5f);
    int bounces = 0;
    bouncer->add_Bounced(Game::SplineBouncer::SplineBouncerHandler::FromCallable(
        [&](sr::Ref<Game::SplineBouncer>) { ++bounces; }));
    bouncer->Height = -0.3f;
    bouncer->VerticalSpeed = 1.f;  // rising: no bounce
    bouncer->UpdateHeight();
    EXPECT_EQ(bouncer->BounceCount, 0);

    bouncer->Height = -0.3f;
    bouncer->VerticalSpeed = -4.f;
    float dt = OrvanEngine::Time::get_deltaTime();
    bouncer->UpdateHeight();
    EXPECT_NEAR(bouncer->Height, 0.3f + 4.f * dt, 1e-5f);
    EXPECT_FLOAT_EQ(bouncer->VerticalSpeed, 2.f);
    EXPECT_EQ(bouncer->BounceCount, 1);
    EXPECT_EQ(bounces, 1);

    // On a spline the pose rises along the pose's up axis.
    sr::Ref<Game::Spline> spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)});
    auto riding = sr::New<Game::SplineBouncer>(nullptr, spline, 4.f, 1.f, 0.f, 0.f, 0.5f);
    riding->Height = 2.f;
    Game::TransformPose pose = riding->GetPose();
    EXPECT_NEAR(pose.position.y, 2.f, 1e-5f);
    EXPECT_NEAR(pose.position.z, 4.f, 1e-5f);
}

}  // namespace
}  // namespace gametest
