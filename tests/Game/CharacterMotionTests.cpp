// The hero's motion state machine, driven the way the hero's spline
// tracking drives it: build the context, Update, GetPose, and forward
// gestures and collisions to the top state.
#include <string>
#include <vector>

#include "Game/Hero/AttackState.h"
#include "Game/Hero/BossAimState.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/DropState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/TargetLungeState.h"
#include "Game/Hero/TargetReboundState.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Game/Track/TrackGeometry.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using Game::CharacterMotionContext;
using Game::CharacterMotionState;
using Game::CharacterMotionStateMachine;
using OrvanEngine::Vector3;

std::vector<std::string>& MotionCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// A state that records its life, answers a chosen PopOnPush, hears "Ping"
// on the bus, and answers each gesture and collision with the state the
// test put in `answer`, noting which handler ran.
class RecordingMotionState : public CharacterMotionState {
    SR_CLASS(RecordingMotionState, CharacterMotionState);

public:
    explicit RecordingMotionState(std::string name = "", int32_t popOnPush = 1)
        : name(std::move(name)), popOnPush(popOnPush) {}
    void Enter() override { MotionCalls().push_back(name + ":Enter"); }
    void Exit() override { MotionCalls().push_back(name + ":Exit"); }
    void Update() override { MotionCalls().push_back(name + ":Update"); }
    int32_t PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) override { return popOnPush; }
    Game::TransformPose GetPose(CharacterMotionContext context) override {
        context.Pose.position.y += 1;
        return context.Pose;
    }
    StateRef OnSteerGesture(const sr::Ref<Game::SplineTracker>&, const sr::Ref<Game::CharacterPathController>&,
                            int32_t direction, const ObjectRef&, float) override {
        return Answer("Steer " + std::to_string(direction));
    }
    StateRef OnRollGesture(const ObjectRef&, const sr::Ref<Game::CharacterMotion>&,
                           const sr::Ref<Game::CharacterHandling>&) override {
        return Answer("Roll");
    }
    StateRef OnJumpGesture(const sr::Ref<Game::CharacterMotion>&, const ObjectRef&,
                           const sr::Ref<Game::CharacterHandling>&, float) override {
        return Answer("Jump");
    }
    StateRef OnTapGesture(const sr::Ref<Game::CharacterMotion>&, const ObjectRef&,
                          const sr::Ref<Game::CharacterHandling>&, OrvanEngine::Vector2) override {
        return Answer("Tap");
    }
    StateRef OnPathGesture(const sr::Ref<Game::CharacterMotion>&, const ObjectRef&,
                           const sr::Ref<Game::CharacterHandling>&, int32_t, int32_t) override {
        return Answer("Path");
    }
    StateRef OnBoostPadHit(const ObjectRef&, const sr::Ref<Game::CharacterHandling>&) override {
        return Answer("Pad");
    }
    StateRef OnSideHit(const sr::Ref<Game::SplineTracker>&, const sr::Ref<Game::CharacterPathController>&,
                       int32_t side, const ObjectRef&, float) override {
        return Answer("Side " + std::to_string(side));
    }

    std::string name;
    int32_t popOnPush = 1;
    SR_NONSERIALIZED_FIELD(StateRef, answer);

private:
    StateRef Answer(const std::string& handler) {
        MotionCalls().push_back(name + ":" + handler);
        return answer;
    }
    SR_METHOD(OnPing);
    void OnPing() { MotionCalls().push_back(name + ":Ping"); }
};

// The owner's side of a frame: what the hero's spline tracking does with
// the machine, the gestures (kinds 0 to 4) and the collisions (causes 3 to 5).
struct MotionDriverDouble {
    sr::Ref<CharacterMotionStateMachine> machine;
    sr::Ref<Game::CharacterMotion> motion = sr::New<Game::CharacterMotion>();
    Game::TransformPose pose = Game::MakePose(Vector3(0, 0, 0), OrvanEngine::Quaternion::get_identity());

    Game::TransformPose Frame() {
        machine->Update();
        CharacterMotionContext context;
        context.Machine = machine;
        context.Motion = motion;
        context.Pose = pose;
        sr::Ref<CharacterMotionState> top = machine->Peek();
        pose = top != nullptr ? top->GetPose(context) : context.Pose;
        return pose;
    }
    void Gesture(int32_t kind) {
        sr::Ref<CharacterMotionState> top = machine->Peek();
        if (top == nullptr) return;
        switch (kind) {
            case 0: machine->Request(top->OnSteerGesture(nullptr, nullptr, 1, nullptr, 0.3f)); break;
            case 1: machine->Request(top->OnRollGesture(nullptr, motion, nullptr)); break;
            case 2: machine->Request(top->OnJumpGesture(motion, nullptr, nullptr, 0)); break;
            case 3: machine->Request(top->OnTapGesture(motion, nullptr, nullptr, OrvanEngine::Vector2(0, 0))); break;
            case 4: machine->Request(top->OnPathGesture(motion, nullptr, nullptr, 0, 0)); break;
        }
    }
    void Collision(int32_t cause) {
        sr::Ref<CharacterMotionState> top = machine->Peek();
        if (top == nullptr) return;
        if (cause == 3) machine->Request(top->OnBoostPadHit(nullptr, nullptr));
        if (cause == 4 || cause == 5) machine->Request(top->OnSideHit(nullptr, nullptr, cause - 4, nullptr, 0));
    }
};

class CharacterMotionTest : TestClassesOf<RecordingMotionState>, public GameTest {
protected:
    void SetUp() override {
        MotionCalls().clear();
        Game::EventBus::ResetTables();
    }
    static sr::Ref<RecordingMotionState> State(const char* name, int32_t popOnPush = 1) {
        return sr::New<RecordingMotionState>(name, popOnPush);
    }
};

TEST_F(CharacterMotionTest, TheFirstRequestOfAFrameWinsAndAForcedOneReplacesIt) {
    auto run = State("run");
    auto machine = sr::New<CharacterMotionStateMachine>(run);
    EXPECT_FALSE(machine->get_HasStates());
    EXPECT_EQ(machine->GetPending().get(), run.get());
    machine->Update();
    auto first = State("first"), second = State("second"), forced = State("forced");
    machine->Request(first);
    machine->Request(second);
    machine->Request(nullptr);
    EXPECT_EQ(machine->GetPending().get(), first.get());
    machine->ForceRequest(nullptr);
    EXPECT_EQ(machine->GetPending().get(), first.get());
    machine->ForceRequest(forced);
    machine->Update();
    EXPECT_EQ(machine->Peek().get(), forced.get());
    EXPECT_EQ(machine->get_Depth(), 1);  // run answered 1: popped
    EXPECT_EQ(MotionCalls(), (std::vector<std::string>{"run:Enter", "run:Update", "run:Exit", "forced:Enter",
                                                        "forced:Update"}));
}

TEST_F(CharacterMotionTest, ACoveredStateStaysBeneathAndIsEnteredAgainWhenUncovered) {
    auto run = State("run", 0);
    auto machine = sr::New<CharacterMotionStateMachine>(run);
    machine->Update();
    auto jump = State("jump");
    Game::EventBus::AddListener("Ping", jump);
    Game::EventBus::AddListener("Ping", run);
    machine->Request(jump);
    machine->Update();
    EXPECT_EQ(machine->get_Depth(), 2);
    Game::EventBus::Send("Ping");
    machine->Pop();
    Game::EventBus::Send("Ping");  // the popped jump hears no more
    EXPECT_EQ(MotionCalls(), (std::vector<std::string>{"run:Enter", "run:Update", "run:Exit", "jump:Enter",
                                                        "jump:Update", "jump:Ping", "run:Ping", "jump:Exit",
                                                        "run:Enter", "run:Ping"}));

    // Uncovered while another state waits: no second Enter before the push.
    MotionCalls().clear();
    auto roll = State("roll");
    machine->Request(roll);
    machine->Update();
    machine->Request(State("next"));
    machine->Pop();
    EXPECT_EQ(MotionCalls(), (std::vector<std::string>{"run:Exit", "roll:Enter", "roll:Update", "roll:Exit"}));
}

TEST_F(CharacterMotionTest, PoppingTheLastStateLeavesTheContextPoseAndAnEmptyPopOnlyLogs) {
    MotionDriverDouble driver{sr::New<CharacterMotionStateMachine>(State("run"))};
    EXPECT_FLOAT_EQ(driver.Frame().position.y, 1.f);
    EXPECT_FLOAT_EQ(driver.Frame().position.y, 2.f);
    driver.machine->Pop();
    EXPECT_FALSE(driver.machine->get_HasStates());
    EXPECT_EQ(driver.machine->Peek(), nullptr);
    EXPECT_FLOAT_EQ(driver.Frame().position.y, 2.f);  // no state: the pose stays

    scriptingtest::LogRecorder log;
    driver.machine->Pop();
    EXPECT_FALSE(driver.machine->get_HasStates());
    EXPECT_EQ(log.With("Pop on an empty stack (last state: RecordingMotionState)").size(), 1u);
}

TEST_F(CharacterMotionTest, GesturesAndCollisionsReachTheTopStateAndWhatItAnswersIsPushed) {
    auto run = State("run", 0);
    MotionDriverDouble driver{sr::New<CharacterMotionStateMachine>(run)};
    driver.Frame();
    for (int32_t kind = 0; kind <= 4; ++kind) driver.Gesture(kind);
    for (int32_t cause = 3; cause <= 5; ++cause) driver.Collision(cause);
    EXPECT_EQ(MotionCalls(), (std::vector<std::string>{"run:Enter", "run:Update", "run:Steer 1", "run:Roll",
                                                        "run:Jump", "run:Tap", "run:Path", "run:Pad", "run:Side 0",
                                                        "run:Side 1"}));
    EXPECT_EQ(driver.machine->GetPending(), nullptr);  // every handler answered none

    auto boost = State("boost");
    run->answer = boost;
    driver.Collision(3);
    run->answer = State("other");
    driver.Gesture(2);  // a later answer in the same frame is dropped
    driver.Frame();
    EXPECT_EQ(driver.machine->Peek().get(), boost.get());
    EXPECT_EQ(driver.machine->get_Depth(), 2);
}

TEST_F(CharacterMotionTest, ClearingExitsTheTopAndDropsEverySubscription) {
    auto run = State("run", 0);
    auto machine = sr::New<CharacterMotionStateMachine>(run);
    machine->Update();
    auto jump = State("jump");
    machine->Request(jump);
    machine->Update();
    Game::EventBus::AddListener("Ping", run);
    Game::EventBus::AddListener("Ping", jump);
    MotionCalls().clear();
    machine->Clear();
    Game::EventBus::Send("Ping");
    EXPECT_EQ(MotionCalls(), (std::vector<std::string>{"jump:Exit"}));
}

TEST_F(CharacterMotionTest, TheBaseStateAnswersItsDefaults) {
    auto base = sr::New<RecordingMotionState>("base");
    sr::Ref<CharacterMotionState> plain = base;
    EXPECT_TRUE(plain->CharacterMotionState::AllowsTimedEffects());
    EXPECT_FALSE(plain->HoldsTransform());
    EXPECT_FALSE(plain->AllowsSplineSwitch());
    EXPECT_FALSE(plain->RunsWithoutSpline());
    EXPECT_EQ(plain->CharacterMotionState::PopOnPush(nullptr, nullptr), 1);
    EXPECT_EQ(plain->OnRelease(), nullptr);
    EXPECT_EQ(plain->OnForcedRollStart(), nullptr);
}

// Each question the hero's parts and the enemies ask of his state is
// answered by one of the game's states and by no other, its subclasses
// included.
TEST_F(CharacterMotionTest, EachStateCheckIsAnsweredByOneGameStateByItsExactClass) {
    using Game::HeroStateClasses::Check;
    struct Case {
        const char* what;
        sr::Ref<System::Object> state;
        bool hazardPass, laneDodge, targetLock, blockContact, timedWait;
    };
    const std::vector<Case> cases = {
        {"roll", sr::New<Game::RollState>(), true, false, false, false, false},
        {"jump", sr::New<Game::JumpState>(), false, true, false, false, false},
        {"lunge", sr::New<Game::TargetLungeState>(), false, false, true, false, false},
        {"run", sr::New<Game::RunState>(), false, false, false, true, false},
        {"boss aim", sr::New<Game::BossAimState>(), false, false, false, false, true},
        {"forced roll", sr::New<Game::ForcedRollState>(), false, false, false, false, false},
        {"jump attack", sr::New<Game::AttackState>(), false, false, false, false, false},
        {"drop", sr::New<Game::DropState>(), false, false, false, false, false},
        {"rebound", sr::New<Game::TargetReboundState>(), false, false, false, false, false},
        {"zone run", sr::New<Game::ZoneRunState>(), false, false, false, false, false},
        {"lane change", sr::New<Game::SwipeLaneChangeState>(), false, false, false, false, false},
        {"none", nullptr, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::HeroStateClasses::Is(c.state, Check::HazardPass), c.hazardPass) << c.what;
        EXPECT_EQ(Game::HeroStateClasses::Is(c.state, Check::LaneDodge), c.laneDodge) << c.what;
        EXPECT_EQ(Game::HeroStateClasses::Is(c.state, Check::TargetLock), c.targetLock) << c.what;
        EXPECT_EQ(Game::HeroStateClasses::Is(c.state, Check::BlockContact), c.blockContact) << c.what;
        EXPECT_EQ(Game::HeroStateClasses::Is(c.state, Check::TimedWait), c.timedWait) << c.what;
    }
}

// The hold reaches the hero's jump when it is his current state, and
// nothing else.
TEST_F(CharacterMotionTest, TheCurrentStateHoldHoldsOnlyAJumpOnTopAtItsApex) {
    Game::CharacterMotion::SetCurrentStateHold(true);  // no hero: nothing happens
    const auto tracker = Add<Game::CharacterSplineTracker>(Make("Hero"));
    Game::PlayerCharacter::set_SplineTracker(tracker);
    const auto jump = sr::New<Game::JumpState>();
    const auto roll = sr::New<Game::RollState>();
    tracker->stateMachine = sr::New<CharacterMotionStateMachine>();
    tracker->stateMachine->States->Push(roll);
    tracker->stateMachine->States->Push(jump);
    Game::CharacterMotion::SetCurrentStateHold(true);
    EXPECT_TRUE(jump->HoldApex);
    Game::CharacterMotion::SetCurrentStateHold(false);
    EXPECT_FALSE(jump->HoldApex);
    // Under a roll the jump is not the current state.
    const auto covered = sr::New<Game::JumpState>();
    tracker->stateMachine->States->Push(covered);
    tracker->stateMachine->States->Push(sr::New<Game::RollState>());
    Game::CharacterMotion::SetCurrentStateHold(true);
    EXPECT_FALSE(covered->HoldApex);
    Game::PlayerCharacter::set_SplineTracker(nullptr);
}

// The slow-down asked for by the tutorial and the prompts reaches the
// game's time in every state but the boss aim's hover; the restore takes
// the larger of the factor and its value.
TEST_F(CharacterMotionTest, SlowTimeSlowsTheGameUnlessTheHeroHoversInTheBossAim) {
    using Game::TimeScaleControl;
    const auto tracker = Add<Game::CharacterSplineTracker>(Make("Hero"));
    Game::PlayerCharacter::set_SplineTracker(tracker);
    tracker->stateMachine = sr::New<CharacterMotionStateMachine>();
    struct Case {
        const char* what;
        sr::Ref<Game::CharacterMotionState> state;
        float amount, factor;
    };
    const Case cases[] = {
        {"no state", nullptr, 0.7f, 0.3f},
        {"run", sr::New<Game::RunState>(), 0.7f, 0.3f},
        {"jump, all of it", sr::New<Game::JumpState>(), 1.2f, 0.f},
        {"boss aim", sr::New<Game::BossAimState>(), 0.7f, 1.f},
    };
    for (const Case& c : cases) {
        TimeScaleControl::SetFactor1(1.f);
        tracker->stateMachine->States->Clear();
        if (c.state != nullptr) tracker->stateMachine->States->Push(c.state);
        Game::CharacterMotion::SlowTime(c.amount);
        EXPECT_FLOAT_EQ(TimeScaleControl::GetFactor1(), c.factor) << c.what;
    }
    tracker->stateMachine->States->Clear();
    Game::CharacterMotion::SlowTime(0.7f);
    Game::CharacterMotion::RestoreTime(0.5f);
    EXPECT_FLOAT_EQ(TimeScaleControl::GetFactor1(), 0.5f);
    Game::CharacterMotion::RestoreTime(1.f);
    EXPECT_FLOAT_EQ(TimeScaleControl::GetFactor1(), 1.f);
    Game::PlayerCharacter::set_SplineTracker(nullptr);
}

}  // namespace
}  // namespace gametest
