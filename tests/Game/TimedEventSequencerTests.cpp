// The timed sequences on real time: slowing, freezing, delayed events and
// the two fixed sequences, and what a stop gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptServices.h"
#include "Game/Menus/TimedEventSequencer.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Game/Utilities/UnscaledTime.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"

namespace gametest {
namespace {

using Game::TimeScaleControl;
namespace PromptNames = Game::PromptNames;

// Notes the follow-up's argument.
class FollowUpProbe : public System::Object {
    SR_CLASS(FollowUpProbe, System::Object);

public:
    static std::vector<float>& Values() {
        static std::vector<float> values;
        return values;
    }
    SR_METHOD(OnTimedSequenceBFollowUp);
    void OnTimedSequenceBFollowUp(float value) { Values().push_back(value); }
};

class TimedSequenceTest : TestClassesOf<FollowUpProbe>, public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        Add<Game::UnscaledTime>(Make("Clock"));
        sequencer = Add<Game::TimedEventSequencer>(Make("Sequences"));
        PromptEventLog::Listen({PromptNames::TimedSequenceAStarted, PromptNames::TimedSequenceAEnded,
                                PromptNames::TimedSequenceAFollowUp, PromptNames::TimedSequenceBStarted,
                                PromptNames::TimedSequenceBEnded});
        FollowUpProbe::Values().clear();
        Game::EventBus::AddListener(PromptNames::TimedSequenceBFollowUp, sr::New<FollowUpProbe>());
        Frame();
    }
    void TearDown() override {
        for (auto set : {&TimeScaleControl::SetFactor1, &TimeScaleControl::SetFactor4}) set(1.f);
        PromptTest::TearDown();
    }
    sr::Ref<Game::TimedEventSequencer> sequencer;
};

TEST_F(TimedSequenceTest, TheSceneReachesItsOperationsByName) {
    EXPECT_TRUE(MethodsFoundByName(
        Game::TimedEventSequencer::StaticClass(),
        {MessageReceiver("SendEvent"), MessageReceiver("StartCameraEffect"), MessageReceiver("PlaySequenceA"),
         MessageReceiver("PlaySequenceB"), InvokeTarget("StopAll"), InvokeTarget("StopAllRoutines"), InvokeTarget("Idle")}));
}

TEST_F(TimedSequenceTest, WithTimeStoppedByFactorOneOnlyTheSlowDownEndsAfterItsRealDuration) {
    sequencer->SlowTimeFor(0.f, 0.45f);
    sequencer->PlaySequenceA(0.35f);
    Frames(4);
    EXPECT_EQ(TimeScaleControl::GetFactor1(), 0.f);
    Frame();
    EXPECT_EQ(TimeScaleControl::GetFactor1(), 1.f);  // the slow-down ended after its real duration
    EXPECT_EQ(PromptEventLog::Events(), std::vector<std::string>{"TimedSequenceAStarted"});
    // Time runs again: the freeze and its follow-up go on from there.
    Frames(4);
    EXPECT_EQ(PromptEventLog::Events(), (std::vector<std::string>{"TimedSequenceAStarted", "TimedSequenceAFollowUp",
                                                                  "TimedSequenceAEnded"}));
}

TEST_F(TimedSequenceTest, SequenceBsFollowUpComesAfterAQuarterSecondWithHalfWhateverTheFreezeLasts) {
    sequencer->PlaySequenceB(1.95f);
    EXPECT_EQ(TimeScaleControl::factor4, 0.f);
    Frame();  // the start's frame counts: 0.2 s of real time
    EXPECT_TRUE(FollowUpProbe::Values().empty());
    Frame();  // 0.3 s
    EXPECT_EQ(FollowUpProbe::Values(), std::vector<float>{0.5f});
    EXPECT_EQ(PromptEventLog::Count("TimedSequenceBEnded"), 0);
    Frames(16);
    EXPECT_EQ(PromptEventLog::Count("TimedSequenceBEnded"), 0);  // 1.9 s
    Frame();
    EXPECT_EQ(PromptEventLog::Count("TimedSequenceBEnded"), 1);
    EXPECT_EQ(TimeScaleControl::factor4, 0.f);  // a frame after the end event
    Frame();
    EXPECT_EQ(TimeScaleControl::factor4, 1.f);
}

TEST_F(TimedSequenceTest, AStopADisableOrTheEndGivesBackTheFactorsARunningRoutineTook) {
    for (int how = 0; how < 3; ++how) {
        if (how == 2) sequencer = Add<Game::TimedEventSequencer>(Make("Sequences"));
        sequencer->set_enabled(true);
        sequencer->SlowTimeFor(0.3f, 5.f);
        sequencer->PlaySequenceB(5.f);
        Frames(2);
        ASSERT_EQ(TimeScaleControl::GetFactor1(), 0.3f);
        ASSERT_EQ(TimeScaleControl::factor4, 0.f);
        if (how == 0) sequencer->StopAll();
        if (how == 1) sequencer->set_enabled(false);
        if (how == 2) OrvanEngine::Object::DestroyImmediate(sequencer);
        EXPECT_EQ(TimeScaleControl::GetFactor1(), 1.f) << how;
        EXPECT_EQ(TimeScaleControl::factor4, 1.f) << how;
    }
}

TEST_F(TimedSequenceTest, TheCameraEffectStartsOnlyWhenThereIsOne) {
    sequencer->StartCameraEffect(2.f);  // none: nothing
    auto effect = Add<Game::CameraEffect>(Make("Effect"));
    effect->set_enabled(false);
    sequencer->StartCameraEffect(2.f);
    EXPECT_TRUE(effect->get_enabled());
    EXPECT_EQ(effect->duration, 2.f);
}

}  // namespace
}  // namespace gametest
