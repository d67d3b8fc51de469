// The boss's shot schedule on a body whose clips last a second: a shot clip
// ends on its shot, sped up when the shot is near, and a far shot waits for
// its aim-in clip a second ahead at its own pace; a second shot too soon
// for the recovery is led into by the follow-up clip. (The test's frames
// run the scripts but do not advance the clips.)
#include <gtest/gtest.h>

#include <vector>

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossEncounter.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AnimationState.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace gametest {
namespace {

using Game::BossAnimation;
using Game::BossAnimator;

class BossAnimatorTest : public GameFrameTest {
protected:
    void TearDown() override {
        GameFrameTest::TearDown();
        clips.clear();
    }
    // The boss with its body's idle and both-arm aim-in, shot, follow-up and
    // recovery clips.
    sr::Ref<BossAnimator> Boss() {
        sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
        body = boss->AddComponent<OrvanEngine::Animation>();
        auto animator = Add<BossAnimator>(boss);
        animator->bodyAnimation = body;
        for (BossAnimation slot : {BossAnimation::Idle, BossAnimation::AimInBoth, BossAnimation::ShotBoth,
                                   BossAnimation::FollowUpBoth, BossAnimation::RecoverBoth}) {
            clips.push_back(AnimationTest::NewNamedClip(Name(slot)));
            const auto clip = sr::Ref<OrvanEngine::AnimationClip>(
                static_cast<OrvanEngine::AnimationClip*>(GetOrCreateScriptingWrapper(clips.back().get())));
            body->AddClip(clip, sr::Str(Name(slot)));
            (*animator->bodyClips)[int32_t(slot)] = clip;
        }
        Frame();
        return animator;
    }
    static const char* Name(BossAnimation slot) {
        switch (slot) {
            case BossAnimation::AimInBoth: return "AimIn";
            case BossAnimation::ShotBoth: return "Shot";
            case BossAnimation::FollowUpBoth: return "FollowUp";
            case BossAnimation::RecoverBoth: return "Recover";
            default: return "Idle";
        }
    }
    bool Playing(BossAnimation slot) { return body->IsPlaying(sr::Str(Name(slot))); }
    float Speed(BossAnimation slot) { return body->get_Item(sr::Str(Name(slot)))->get_speed(); }

    sr::Ref<OrvanEngine::Animation> body;
    std::vector<AnimationTest::ClipPtr> clips;
};

TEST_F(BossAnimatorTest, AShotClipEndsOnItsShotSpedUpWhenNearAndAtItsOwnPaceWhenFar) {
    auto animator = Boss();
    EXPECT_TRUE(Playing(BossAnimation::Idle)) << "the idle plays while nothing is scheduled";
    animator->ScheduleShot(0.4f);
    Frame();
    ASSERT_TRUE(Playing(BossAnimation::ShotBoth));
    EXPECT_FLOAT_EQ(Speed(BossAnimation::ShotBoth), 2.5f) << "a second's clip in the 0.4 s left";
    ASSERT_TRUE(FramesUntil([&] { return animator->shotsFired == 1; }, 10));
    EXPECT_TRUE(Playing(BossAnimation::RecoverBoth));
    body->Stop();

    // Frames of an eighth of a second keep the clock exact.
    Frame(0.125);
    animator->ScheduleShot(4.f);
    const float shotAt = animator->clock + 4.f;
    int frames = 0;
    for (; !Playing(BossAnimation::AimInBoth) && frames < 40; ++frames) Frame(0.125);
    EXPECT_GE(frames, 24) << "the aim-in waits until a second before the shot";
    EXPECT_NEAR(animator->clock, shotAt - 1.f, 0.126f);
    EXPECT_FLOAT_EQ(Speed(BossAnimation::AimInBoth), 1.f) << "started in time: no faster than its own pace";
}

TEST_F(BossAnimatorTest, ASecondShotTooSoonForTheRecoveryIsLedIntoByTheFollowUp) {
    auto animator = Boss();
    animator->ScheduleShot(1.f);
    animator->ScheduleShot(1.3f);
    ASSERT_TRUE(FramesUntil([&] { return animator->shotsFired == 1; }, 20));
    Frame();
    EXPECT_TRUE(Playing(BossAnimation::FollowUpBoth)) << "2 s of shot and recovery in 0.3 s is past 1.5";
    EXPECT_FALSE(Playing(BossAnimation::RecoverBoth));
    EXPECT_NEAR(Speed(BossAnimation::FollowUpBoth), 1.f / 0.3f, 0.02f);
    Frame();
    EXPECT_EQ(animator->shotsFired, 1) << "the second shot comes as the follow-up ends";
    body->Stop(sr::Str("FollowUp"));  // the frames here do not advance the clips
    Frame();
    EXPECT_EQ(animator->shotsFired, 2);
    Frame();
    EXPECT_TRUE(Playing(BossAnimation::RecoverBoth)) << "the last shot recovers";
    EXPECT_FLOAT_EQ(Speed(BossAnimation::RecoverBoth), 1.f);
}

}  // namespace
}  // namespace gametest
