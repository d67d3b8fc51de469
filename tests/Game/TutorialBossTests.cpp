// The tutorial boss's drills: the window in which an attempt counts, the
// reward of a good one, windows missed at the drill's own pace, the
// sequencer advanced when the drills end, and the gesture prompt's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Boss/BossDropMarker.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossShots.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Tutorial/GesturePrompt.h"
#include "Game/Tutorial/TutorialHud.h"
#include "Game/Tutorial/TutorialHudPanel.h"
#include "Game/Tutorial/TutorialPrompts.h"
#include "Game/HUD/HudToggle.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Settings/TimeScaleControl.h"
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
using OrvanEngine::Vector3;

// The drills' events as they came: "drill", "missed", "scored 133 0",
// "passed", and how they ended: "defeated", "failure", "mistake voiced";
// what the hero's aiming is told, "aim done" or "aim timeout", with
// "(drilling)" when the drill step was still the sequencer's.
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
        for (std::string_view name :
             {Game::EventName(Game::Events::TutorialDrillStarted), Game::EventName(Game::Events::TutorialWindowMissed), Game::EventName(Game::Events::TutorialGestureScored),
              Game::EventName(Game::Events::TutorialDrillsPassed), Game::EventName(Game::Events::TutorialBossDefeated), Game::EventName(Game::Events::TutorialFailureStarted),
              Game::EventName(Game::Events::TutorialMistakeVoiced), Game::EventName(Game::Events::TutorialAimStepDone),
              Game::EventName(Game::Events::TutorialAimTimeout)})
            EventBus::AddListener(name, log);
    }
    SR_METHOD(OnTutorialDrillStarted);
    SR_METHOD(OnTutorialWindowMissed);
    SR_METHOD(OnTutorialGestureScored);
    SR_METHOD(OnTutorialDrillsPassed);
    SR_METHOD(OnTutorialBossDefeated);
    SR_METHOD(OnTutorialFailureStarted);
    SR_METHOD(OnTutorialMistakeVoiced);
    SR_METHOD(OnTutorialAimStepDone);
    SR_METHOD(OnTutorialAimTimeout);
    void OnTutorialDrillStarted(sr::Ref<System::Object>) { Events().push_back("drill"); }
    void OnTutorialWindowMissed() { Events().push_back("missed"); }
    void OnTutorialGestureScored(float reward, int32_t gesture) {
        Events().push_back("scored " + std::to_string(int(reward * 100 + 0.5f)) + " " + std::to_string(gesture));
    }
    void OnTutorialDrillsPassed() { Events().push_back("passed"); }
    void OnTutorialBossDefeated() { Events().push_back("defeated"); }
    void OnTutorialFailureStarted() { Events().push_back("failure"); }
    void OnTutorialMistakeVoiced() { Events().push_back("mistake voiced"); }
    void OnTutorialAimStepDone() { Events().push_back("aim done" + Drilling()); }
    void OnTutorialAimTimeout() { Events().push_back("aim timeout" + Drilling()); }
    static std::string Drilling() {
        const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
        return sequencer != nullptr && sequencer->CurrentKind() == int32_t(StepKind::Drills) ? " (drilling)" : "";
    }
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
        controller->failureDelay = 0;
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
        EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::GestureAttempted)), args);
    }

    sr::Ref<TutorialSequencer> sequencer;
};

TEST_F(TutorialBossTest, OnlyAnAttemptInAnOpenWindowCountsAndAGoodOneAtTheLimitEarnsItsReward) {
    auto boss = Drills({{0.5f, 2.f, 0.2f, 0}, {0.f, 2.f, 0.2f, 1}});
    ASSERT_TRUE(FramesUntil([&] { return boss->drillIndex == 0; }, 5));
    Frame();
    ASSERT_GT(boss->preDelay, 0.f);
    Attempt(0.9f, 0);
    EXPECT_TRUE(boss->noMistake) << "before the window opens nothing changes";
    EXPECT_FLOAT_EQ(boss->windowLeft, 2.f);
    ASSERT_TRUE(FramesUntil([&] { return boss->IsWindowOpen(); }, 6));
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
    EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "scored 133 0", "drill", "failure", "aim timeout"}));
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
        EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "missed", "failure", "aim timeout"})) << c.timeFactor;
        OrvanEngine::Object::DestroyImmediate(boss->get_gameObject());
        OrvanEngine::Object::DestroyImmediate(sequencer->get_gameObject());
    }
}

TEST_F(TutorialBossTest, ThePromptReportsOneGesturePerArmingWithItsPingPongPhaseAsTheTiming) {
    auto boss = Drills({{0.f, 2.f, 0.f, 1}});
    ASSERT_TRUE(FramesUntil([&] { return boss->IsWindowOpen(); }, 5));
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
    PlayerStats::SetStat(Stats::TimeModeEntries, 25);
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

TEST_F(TutorialBossTest, AGoodAttemptSlowsTimeAlongItsCurveAndTheSpotlessDrillsDefeatTheBoss) {
    auto boss = Drills({{0.f, 2.f, 0.3f, 0}});
    const sr::Ref<GestureDrill> drill = (*boss->drills)[0];
    drill->reactionDelay = 0.2f;
    drill->slowDuration = 0.4f;
    drill->slowCurve = OrvanEngine::AnimationCurve::Straight(0.f, 1.f, 0.6f, 0.4f);
    boss->heroHoverAmplitude = Vector3(0, 1, 0);
    boss->heroHoverFrequency = Vector3(0, 10, 0);
    boss->heroHoverFadeSpeed = 100.f;
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    ASSERT_TRUE(FramesUntil([&] { return boss->IsWindowOpen(); }, 5));
    Frame();
    EXPECT_NE(model->get_localPosition(), Vector3::get_zero()) << "the hero's model hovers between reactions";
    Attempt(0.9f, 0);
    std::vector<float> factors;
    for (int i = 0; i < 8; ++i) {
        const Vector3 before = model->get_localPosition();
        Frame();
        factors.push_back(TimeScaleControl::factor4);
        if (boss->reactionDelay > 0 || boss->slowDuration > 0)
            EXPECT_EQ(model->get_localPosition(), before) << "held still through the reaction";
    }
    // Reacting for 0.2 s at full speed, then slowed along the curve for
    // 0.4 s, then back to full speed.
    EXPECT_EQ(factors[0], 1.f);
    EXPECT_LT(factors[2], 1.f);
    EXPECT_LT(factors[3], factors[2]);
    EXPECT_EQ(factors.back(), 1.f);
    ASSERT_TRUE(FramesUntil([&] { return boss->finished; }, 20));
    EXPECT_TRUE(boss->defeated);
    EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "scored 128 0", "passed", "defeated", "aim done"}));
}

TEST_F(TutorialBossTest, AMissedWindowBringsTheFailureAndTheMistakeIsVoicedHalfASecondAfterTheDrill) {
    auto boss = Drills({{0.f, 0.3f, 0.f, 0}});
    ASSERT_TRUE(FramesUntil([&] { return boss->finished; }, 10));
    EXPECT_TRUE(boss->failed);
    EXPECT_FALSE(boss->defeated);
    EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "missed", "failure", "aim timeout"}));
    EXPECT_EQ(TimeScaleControl::factor4, 1.f);
    int frames = 0;
    for (; DrillLog::Events().size() < 5 && frames < 10; ++frames) Frame();
    EXPECT_EQ(DrillLog::Events(), (std::vector<std::string>{"drill", "missed", "failure", "aim timeout", "mistake voiced"}));
    EXPECT_GE(frames, 3) << "half a second after the drill";
}

TEST_F(TutorialBossTest, ThePromptStandsOnItsTargetOnScreenAndCountsAMistakeDownOnceItIsMended) {
    const auto camera = [&](const char* name, bool orthographic) {
        sr::Ref<OrvanEngine::GameObject> object = Make(name);
        object->get_transform()->set_position(Vector3(0, 2, -10));
        sr::Ref<OrvanEngine::Camera> lens = object->AddComponent<OrvanEngine::Camera>();
        lens->set_orthographic(orthographic);
        return lens;
    };
    auto prompt = Add<GesturePrompt>(Make("Prompt"));
    prompt->worldCamera = camera("World", false);
    prompt->uiCamera = camera("Ui", true);
    prompt->mistakeTime = 1.f;
    auto drill = sr::New<GestureDrill>();
    sr::Ref<OrvanEngine::GameObject> target = Make("Target");
    target->get_transform()->set_position(Vector3(3, 1, 12));
    drill->target = target->get_transform();
    prompt->SetTarget(drill);
    // The tutorial boss of the encounter: a mistake holds the countdown at
    // its start; once the drills are spotless again it runs out.
    sr::Ref<OrvanEngine::GameObject> bossObject = Make("Boss");
    auto boss = Add<TutorialBossController>(bossObject);
    boss->set_enabled(false);
    Add<BossEncounterDirector>(bossObject)->tutorialBoss = boss;
    boss->noMistake = false;
    prompt->Step(0.4f);
    const Vector3 wanted = prompt->worldCamera->WorldToViewportPoint(target->get_transform()->get_position());
    const Vector3 shown = prompt->uiCamera->WorldToViewportPoint(prompt->get_transform()->get_position());
    EXPECT_NEAR(shown.x, wanted.x, 1e-4f);
    EXPECT_NEAR(shown.y, wanted.y, 1e-4f);
    EXPECT_FLOAT_EQ(prompt->get_transform()->get_position().z, 0.f);
    EXPECT_TRUE(prompt->mistakeShown);
    prompt->Step(0.4f);
    EXPECT_FLOAT_EQ(prompt->mistakeTimer, 1.f);
    boss->noMistake = true;
    std::vector<float> left;
    for (int i = 0; i < 3; ++i) {
        prompt->Step(0.4f);
        left.push_back(prompt->mistakeTimer);
    }
    EXPECT_NEAR(left[0], 0.6f, 1e-5f);
    EXPECT_NEAR(left[1], 0.2f, 1e-5f);
    EXPECT_EQ(left[2], 0.f);

    prompt->armed = false;
    OrvanEngine::Object::DestroyImmediate(target);
    prompt->Step(0.1f);
    EXPECT_EQ(prompt->get_Target(), nullptr) << "a target whose object is gone is let go";
    EXPECT_TRUE(prompt->armed);
    prompt->Step(0.1f);
    EXPECT_FALSE(prompt->get_gameObject()->get_activeSelf()) << "without a target the prompt goes";
}

TEST_F(TutorialBossTest, AHiddenPromptLeavesItsPanelAloneAndAShownPanelIsNotShownAgain) {
    sr::Ref<OrvanEngine::GameObject> panelObject = Make("PromptPanel");
    auto panel = Add<HudToggle>(panelObject);
    sr::Ref<OrvanEngine::GameObject> promptObject = Make("Prompt");
    panel->content = promptObject;
    auto prompt = Add<GesturePrompt>(promptObject);
    prompt->messageTarget = panelObject;
    auto hud = sr::New<TutorialHudPanel>();
    hud->promptPanel = panelObject;
    hud->prompt = prompt;
    hud->panelA = Make("PanelA");
    Add<HudToggle>(hud->panelA);
    hud->ShowPrompt(sr::New<GestureDrill>());
    EXPECT_TRUE(panel->get_Shown());
    prompt->ReportGesture(0);
    EXPECT_FALSE(panel->get_Shown()) << "the report hides the prompt";
    prompt->StopSilently();
    EXPECT_FALSE(panel->get_Shown()) << "stopping it again does not show it";
    hud->ShowA();
    hud->ShowA();
    EXPECT_TRUE(hud->panelA->GetComponent<HudToggle>()->get_Shown());
}

TEST_F(TutorialBossTest, TheStepPromptShowsTheZonesTextAndIcon) {
    sr::Ref<OrvanEngine::GameObject> zones = Make("Zones");
    auto switcher = Add<SceneSwitcher>(zones);
    sr::Ref<OrvanEngine::GameObject> text = Make("StepText");
    text->AddComponent<Panelkit::UILabel>();
    auto label = Add<LocalizedLabel>(text);
    auto prompt = Add<StepPromptLabel>(text);
    prompt->label = label;
    prompt->icon = Add<Panelkit::UISprite>(Make("Icon"));
    for (int zone : {1, 0}) {
        switcher->currentZone = zone;
        EventBus::Send<Game::Events::TutorialStepStarted>(int32_t(0));
        EXPECT_EQ(prompt->icon->get_spriteName()->ToUtf8(), zone == 1 ? StepPromptLabel::IconZone1 : StepPromptLabel::IconZone0);
        EXPECT_EQ(label->key->ToUtf8(), zone == 1 ? StepPromptLabel::KeyZone1 : StepPromptLabel::KeyZone0);
    }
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
    const auto bus = [](std::string_view name) { return BusHandler(std::string(name)); };
    EXPECT_TRUE(MethodsFoundByName(TutorialBossController::StaticClass(),
                                   {bus(Game::EventName(Game::Events::GestureAttempted)),
                                    CoroutineByName(std::string(TutorialBossController::MistakeRoutineName))}));
    EXPECT_TRUE(MethodsFoundByName(GesturePrompt::StaticClass(),
                                   {bus(Game::EventName(Game::Events::TutorialWindowOpened)), bus(Game::EventName(Game::Events::TutorialWindowMissed)),
                                    bus(Game::EventName(Game::Events::TutorialSequenceFinished))}));
    EXPECT_TRUE(MethodsFoundByName(
        TutorialHud::StaticClass(),
        {bus(Game::EventName(Game::Events::TutorialStarted)), bus(Game::EventName(Game::Events::TutorialStepStarted)), bus(Game::EventName(Game::Events::TutorialDrillStarted)),
         bus(Game::EventName(Game::Events::TutorialBossShown)), bus(Game::EventName(Game::Events::TutorialWindowMissed)), bus(Game::EventName(Game::Events::TutorialBossDefeated)),
         bus(Game::EventName(Game::Events::TutorialFailureStarted)), bus(Game::EventName(Game::Events::TutorialSequenceFinished)), bus(Game::EventName(Game::Events::HudFlagEvent))}));
    EXPECT_TRUE(MethodsFoundByName(StepPromptLabel::StaticClass(),
                                   {bus(Game::EventName(Game::Events::TutorialStarted)), bus(Game::EventName(Game::Events::TutorialStepStarted))}));
    EXPECT_TRUE(MethodsFoundByName(BossDropMarker::StaticClass(),
                                   {MessageReceiver(std::string(CharacterSplineTracker::FatalContactMessage)),
                                    MessageReceiver(std::string(CharacterSplineTracker::StumbledMessage)),
                                    MessageReceiver("OnPoolSpawned"), MessageReceiver("OnPoolDespawned")}));
}

}  // namespace
}  // namespace gametest
