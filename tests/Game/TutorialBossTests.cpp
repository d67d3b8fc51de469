// The tutorial boss's drills: the window in which an attempt counts, the
// reward of a good one, windows missed at the drill's own pace, the
// sequencer advanced when the drills end, and the gesture prompt's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Character/PlayerCharacter.h"
#include "Game/Character/PlayerStats.h"
#include "Game/Enemies/BossEncounter.h"
#include "Game/Enemies/TutorialBossController.h"
#include "Game/Enemies/TutorialPrompts.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/WrapMode.h"
#include "tests/Game/EnemyTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace gametest {
namespace {

using namespace Game;

// The drills' events as they came: "drill", "missed", "scored 1.33 0".
class DrillLog : public System::Object {
    SR_CLASS(DrillLog, System::Object);

public:
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    static void Listen() {
        Events().clear();
        static sr::Ref<System::Object> log;
        if (log.get() != nullptr) EventBus::RemoveAllListeners(log);
        log = sr::New<DrillLog>();
        for (std::string_view name : {Names::TutorialDrillStarted, Names::TutorialWindowMissed,
                                      Names::TutorialGestureScored, Names::TutorialDrillsPassed})
            EventBus::AddListener(name, log);
    }
    SR_METHOD(OnTutorialDrillStarted);
    SR_METHOD(OnTutorialWindowMissed);
    SR_METHOD(OnTutorialGestureScored);
    SR_METHOD(OnTutorialDrillsPassed);
    void OnTutorialDrillStarted(sr::Ref<System::Object>) { Events().push_back("drill"); }
    void OnTutorialWindowMissed() { Events().push_back("missed"); }
    void OnTutorialGestureScored(float reward, int32_t gesture) {
        Events().push_back("scored " + std::to_string(int(reward * 100 + 0.5f)) + " " + std::to_string(gesture));
    }
    void OnTutorialDrillsPassed() { Events().push_back("passed"); }
};

class TutorialBossTest : TestClassesOf<DrillLog, SequenceLog>, public GameFrameTest {
protected:
    // A sequencer whose only step is a drill step of the items (pre-delay,
    // window, post delay, gesture), and the boss that drills them.
    sr::Ref<TutorialBossController> Drills(std::initializer_list<std::vector<float>> items, float timeFactor = 1.f) {
        PlayerCharacter::ModelTransform = Make("Model")->get_transform();
        sequencer = Add<TutorialSequencer>(Make("Tutorial"));
        auto step = MakeStep(StepKind::Drills);
        for (const std::vector<float>& timings : items) {
            auto item = sr::New<DrillItem>();
            item->preDelay = timings[0];
            item->window = timings[1];
            item->postDelay = timings[2];
            item->expectedGesture = int32_t(timings[3]);
            step->items->Add(item);
        }
        sequencer->steps->Add(step);
        sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
        Add<BossVisuals>(boss);
        auto controller = Add<TutorialBossController>(boss);
        controller->set_enabled(false);
        controller->introWait = 0;
        controller->timeFactor = timeFactor;
        for (int i = 0; i < 3; ++i) controller->drills->Add(sr::New<GestureDrill>());
        (*controller->drills)[0]->reactionDelay = 0.2f;
        Frame();
        DrillLog::Listen();
        SequenceLog::Listen();
        sequencer->Begin();
        controller->set_enabled(true);
        return controller;
    }
    static void Attempt(float timing, int gesture) {
        auto args = sr::Array<sr::Ref<System::Object>>::New(2);
        (*args)[0] = sr::Box(timing);
        (*args)[1] = sr::Box(int32_t(gesture));
        EventBus::SendWithArgs(sr::Str(Names::GestureAttempted), args);
    }

    sr::Ref<TutorialSequencer> sequencer;
};

TEST_F(TutorialBossTest, OnlyAnAttemptInAnOpenWindowCountsAndAGoodOneAtTheLimitEarnsItsReward) {
    auto boss = Drills({{0.5f, 2.f, 0.2f, 0}, {0.f, 2.f, 0.2f, 1}});
    Frames(2);
    ASSERT_GT(boss->preDelay, 0.f);
    Attempt(0.9f, 0);
    EXPECT_TRUE(boss->noMistake) << "before the window opens nothing changes";
    EXPECT_FLOAT_EQ(boss->windowLeft, 2.f);
    Frames(5);
    ASSERT_TRUE(boss->IsWindowOpen());
    Attempt(0.75f, 0);
    EXPECT_FLOAT_EQ(boss->windowLeft, 0.f);
    EXPECT_NEAR(boss->reward, 1.f + 1.f / 3, 1e-4f);
    EXPECT_TRUE(boss->noMistake);
    Attempt(0.9f, 1);
    EXPECT_TRUE(boss->noMistake) << "a closed window ignores further attempts";
    ASSERT_TRUE(FramesUntil([&] { return boss->drillIndex == 1 && boss->IsWindowOpen(); }, 20));
    Attempt(0.95f, 0);
    EXPECT_FALSE(boss->noMistake) << "the wrong gesture";
    ASSERT_TRUE(FramesUntil([&] { return boss->finished; }, 20));
    EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "scored 133 0", "drill"}));
    EXPECT_EQ(SequenceLog::Events(), (std::vector<std::string>{"started 0", "ended 0", "finished"}))
        << "the drills' end advances the sequencer";
}

TEST_F(TutorialBossTest, AWindowLeftUnusedIsMissedAtTheDrillsPace) {
    struct Case {
        float timeFactor;
        int framesToMiss;  // 0.1 s frames
    };
    for (const Case& c : {Case{1.f, 10}, Case{2.f, 5}}) {
        auto boss = Drills({{0.f, 0.95f, 0.f, 2}}, c.timeFactor);
        ASSERT_TRUE(FramesUntil([&] { return boss->IsWindowOpen(); }, 5));
        int frames = 0;
        for (; boss->IsWindowOpen() && frames < 30; ++frames) Frame();
        EXPECT_EQ(frames, c.framesToMiss) << c.timeFactor;
        EXPECT_FALSE(boss->noMistake);
        ASSERT_TRUE(FramesUntil([&] { return boss->finished; }, 5));
        EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "missed"})) << c.timeFactor;
        OrvanEngine::Object::DestroyImmediate(boss->get_gameObject());
        OrvanEngine::Object::DestroyImmediate(sequencer->get_gameObject());
    }
}

TEST_F(TutorialBossTest, ThePromptReportsOneGesturePerArmingWithItsPingPongPhaseAsTheTiming) {
    auto boss = Drills({{0.f, 2.f, 0.f, 1}});
    Frame();
    ASSERT_TRUE(boss->IsWindowOpen());
    const AnimationTest::ClipPtr pulse = AnimationTest::NewNamedClip("Pulse");
    const auto clip = sr::Ref<OrvanEngine::AnimationClip>(
        static_cast<OrvanEngine::AnimationClip*>(GetOrCreateScriptingWrapper(pulse.get())));
    sr::Ref<OrvanEngine::GameObject> holder = Make("Prompt");
    auto animation = holder->AddComponent<OrvanEngine::Animation>();
    animation->AddClip(clip, sr::Str("Pulse"));
    auto prompt = Add<GesturePrompt>(holder);
    prompt->stateName = sr::Str("Pulse");
    const sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(sr::Str("Pulse"));
    state->set_time(1.25f);
    EXPECT_FLOAT_EQ(GesturePrompt::PingPongPhase(state), -1.f) << "a clip that does not ping-pong";
    state->set_wrapMode(OrvanEngine::WrapMode::PingPong);
    EXPECT_FLOAT_EQ(GesturePrompt::PingPongPhase(state), 0.75f) << "on its way back";

    prompt->ReportGesture(1);
    EXPECT_TRUE(boss->noMistake) << "not armed: nothing reported";
    prompt->SetTarget((*boss->drills)[0]);
    prompt->ReportGesture(1);
    prompt->ReportGesture(2);
    EXPECT_TRUE(boss->noMistake) << "the second gesture before re-arming is ignored";
    EXPECT_NEAR(boss->reward, 1.f + 0.25f / 0.75f, 1e-4f) << "the phase 0.75 is a good attempt";
    EXPECT_FALSE(boss->IsWindowOpen());

    // 25 of the 50 springs for full speed on a curve from 1 to 2.
    animation->set_clip(clip);
    PlayerStats::SetStat(TutorialSequencer::kSpringsStat, 25);
    prompt->speedBySprings = OrvanEngine::AnimationCurve::Straight(0.f, 1.f, 1.f, 2.f);
    prompt->idle = true;
    prompt->Toggle();
    EXPECT_FLOAT_EQ(state->get_speed(), 1.5f);
    EXPECT_TRUE(animation->IsPlaying(sr::Str("Pulse")));
    state->set_time(0.4f);
    prompt->Toggle();
    EXPECT_TRUE(prompt->idle);
    EXPECT_FLOAT_EQ(state->get_time(), 0.f) << "toggled off, it is rewound";
}

TEST(TutorialHudPanel, AfterAPauseOnlyThePanelsShownBeforeItComeBackWhenMarkedToRestore) {
    struct Case {
        int32_t flags;
        int32_t shownAfter;  // bits 2 and 4
    };
    for (const Case& c : {Case{4 | 8, 4}, Case{2 | 4 | 8, 2 | 4}, Case{2 | 4, 0}, Case{8, 0}}) {
        auto panel = sr::New<TutorialHudPanel>();
        panel->flags = c.flags;
        panel->Pause(true);
        EXPECT_EQ(panel->flags & 6, 0) << c.flags;
        panel->Pause(false);
        EXPECT_EQ(panel->flags & 6, c.shownAfter) << c.flags;
    }
    auto panel = sr::New<TutorialHudPanel>();
    panel->flags = 1 | 4;
    panel->Reset(true);
    EXPECT_EQ(panel->flags, 4 | 8) << "the reset clears bits 1 and 8, then sets 8";
}

TEST_F(TutorialBossTest, ItsHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(TutorialBossController::StaticClass(),
                                   {BusHandler(std::string(Names::GestureAttempted))}));
}

}  // namespace
}  // namespace gametest
