// Tweens over frames: the run from start to end, the loops and the order of
// their callbacks, and the faults a run meets, with a receiver that notes
// every message it gets.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::TweenEngine;
using OrvanEngine::Vector3;
using ObjectRef = sr::Ref<System::Object>;
namespace A = Game::TweenArg;

constexpr double kThirtieth = 1.0 / 30.0;

// What a receiver got: the message, the tweened object's x when it came,
// and the value tween's current value (its "onstepargs") then.
struct Heard {
    std::string message;
    float x = 0;
    float value = 0;
    bool operator==(const Heard&) const = default;
};

class TweenReceiver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TweenReceiver, OrvanEngine::ScriptBehaviour);

public:
    static inline std::vector<Heard> heard;
    static inline DictionaryWrapper* table = nullptr;  // the value tween's table, when there is one
    static inline OrvanEngine::Transform* watched = nullptr;
    static inline std::vector<ObjectRef> arguments;

    SR_METHOD(Began);
    SR_METHOD(Stepped);
    SR_METHOD(Ended);
    void Began(ObjectRef argument) { Note("begin", argument); }
    void Stepped(ObjectRef argument) { Note("step", argument); }
    void Ended(ObjectRef argument) { Note("end", argument); }

private:
    static void Note(const char* message, const ObjectRef& argument) {
        Heard entry{message};
        if (watched) entry.x = watched->get_position().x;
        if (table && table->ContainsKey(A::UpdateCallbackArgument))
            entry.value = sr::Unbox<float>(table->TryGet(A::UpdateCallbackArgument));
        heard.push_back(entry);
        arguments.push_back(argument);
    }
};

class TweenRun : TestClassesOf<TweenReceiver>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        TweenReceiver::heard.clear();
        TweenReceiver::arguments.clear();
        TweenReceiver::table = nullptr;
        TweenReceiver::watched = nullptr;
    }
    void TearDown() override {
        TweenReceiver::table = nullptr;
        TweenReceiver::watched = nullptr;
        GameFrameTest::TearDown();
    }

    // An object with a receiver, watched by it.
    sr::Ref<OrvanEngine::GameObject> Receiving(const char* name) {
        sr::Ref<OrvanEngine::GameObject> object = Make(name);
        Add<TweenReceiver>(object);
        TweenReceiver::watched = object->get_transform().get();
        return object;
    }
    // A table of the callbacks to the receiver, linear, over these seconds;
    // every callback carries an argument (the receiver takes one).
    static sr::Ref<DictionaryWrapper> Callbacks(float duration) {
        sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
        table->Set(A::Time, sr::Box(duration));
        table->Set(A::Ease, sr::Box(Game::EasingKind::Linear));
        table->Set(A::StartCallback, sr::Str("Began"));
        table->Set(A::UpdateCallback, sr::Str("Stepped"));
        table->Set(A::CompleteCallback, sr::Str("Ended"));
        for (std::string_view key : {A::StartCallbackArgument, A::UpdateCallbackArgument, A::CompleteCallbackArgument})
            table->Set(key, sr::Box(0.0f));
        return table;
    }
    // A float value tween from 0 to 10, its table watched by the receiver.
    static void LaunchValue(const sr::Ref<OrvanEngine::GameObject>& object, const sr::Ref<DictionaryWrapper>& table) {
        table->Set(A::Kind, sr::Str("value"));
        table->Set(A::Method, sr::Str("float"));
        table->Set(A::From, sr::Box(0.0f));
        table->Set(A::To, sr::Box(10.0f));
        sr::Ref<DictionaryWrapper> normal = TweenEngine::NormalizeArgs(table);
        TweenReceiver::table = normal.get();
        TweenEngine::LaunchTween(object, normal);
    }
    // A restarting value tween of that length, each run after half a
    // second's delay, on a receiving object of the name.
    sr::Ref<OrvanEngine::GameObject> LaunchDelayedLoop(const char* name, float duration) {
        sr::Ref<OrvanEngine::GameObject> object = Receiving(name);
        sr::Ref<DictionaryWrapper> table = Callbacks(duration);
        table->Set(A::Loop, sr::Box(Game::LoopMode::Restart));
        table->Set(A::Delay, sr::Box(0.5f));
        LaunchValue(object, table);
        return object;
    }
    void Run(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    static sr::Ref<TweenEngine> TweenOn(const sr::Ref<OrvanEngine::GameObject>& object) {
        return object->GetComponent<TweenEngine>();
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const Heard& entry : TweenReceiver::heard) messages.push_back(entry.message);
        return messages;
    }
    static int Count(const std::string& message) {
        int count = 0;
        for (const Heard& entry : TweenReceiver::heard) count += entry.message == message;
        return count;
    }
};

TEST_F(TweenRun, TheCallbacksAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(TweenReceiver::StaticClass(),
                                   {MessageReceiver("Began"), MessageReceiver("Stepped"), MessageReceiver("Ended")}));
    EXPECT_TRUE(MethodsFoundByName(TweenEngine::StaticClass(),
                                   {CoroutineByName(std::string(TweenEngine::DelayWaitName)),
                                    CoroutineByName(std::string(TweenEngine::RestartWaitName))}));
}

TEST_F(TweenRun, AOneSecondMoveAtThirtyFramesEndsExactlyAtItsTargetWithOneBeginAndOneEnd) {
    sr::Ref<OrvanEngine::GameObject> object = Receiving("mover");
    sr::Ref<DictionaryWrapper> table = Callbacks(1.0f);
    table->Set(A::Position, sr::Box(Vector3(3.0f, -1.5f, 7.25f)));
    table->Set(A::Ease, sr::Box(Game::EasingKind::ExpoOut));
    TweenEngine::TweenPositionTo(object, table);
    // Started inside the first frame's Start; its first update applies 0.
    Frame(kThirtieth);
    ASSERT_NE(TweenOn(object), nullptr);
    EXPECT_TRUE(TweenOn(object)->running);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3::get_zero());
    EXPECT_EQ(TweenReceiver::heard.front(), (Heard{"begin", 0.0f, 0.0f}));
    EXPECT_EQ(TweenReceiver::heard.at(1), (Heard{"step", 0.0f, 0.0f}));
    ASSERT_TRUE(FramesUntil([&] { return Count("end") > 0; }, 40));
    const Vector3 at = object->get_transform()->get_position();
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.y, -1.5f);
    EXPECT_EQ(at.z, 7.25f);
    Frames(3);
    EXPECT_EQ(Count("begin"), 1);
    EXPECT_EQ(Count("end"), 1);
    EXPECT_EQ(TweenEngine::CountTweens(object), 0);
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_EQ(object->get_transform()->get_position().x, 3.0f);
}

TEST_F(TweenRun, AnOvershootingRunEndsWithOneApplicationAtExactlyOne) {
    sr::Ref<OrvanEngine::GameObject> object = Receiving("value");
    LaunchValue(object, Callbacks(1.0f));
    Run(6, 0.325);
    // Applied at 0, 0.325, 0.65, 0.975; then the progress of 1.3 completes
    // at exactly 1 (reported once more by the value tween), never past it.
    const std::vector<std::string> expected = {"begin", "step", "step", "step", "step", "step", "end"};
    ASSERT_EQ(Messages(), expected);
    const float values[] = {0.0f, 3.25f, 6.5f, 9.75f, 10.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(TweenReceiver::heard[i + 1].value, values[i], 1e-5f) << i;
    EXPECT_EQ(TweenReceiver::heard[5].value, 10.0f);
}

TEST_F(TweenRun, ARestartLoopEndsEachCycleAtOneThenZeroThenBeginsTheNextBeforeEndingThisOne) {
    sr::Ref<OrvanEngine::GameObject> object = Receiving("restart");
    sr::Ref<DictionaryWrapper> table = Callbacks(1.0f);
    table->Set(A::Loop, sr::Box(Game::LoopMode::Restart));
    LaunchValue(object, table);
    Run(11, 0.25);
    const std::vector<Heard> expected = {
        {"begin", 0, 0},   {"step", 0, 0},   {"step", 0, 2.5f}, {"step", 0, 5},    {"step", 0, 7.5f},
        {"step", 0, 10},  // the final application at 1
        {"begin", 0, 0},  // after the application at 0
        {"end", 0, 0},     {"step", 0, 0},   {"step", 0, 2.5f}, {"step", 0, 5},    {"step", 0, 7.5f},
        {"step", 0, 10},   {"begin", 0, 0},  {"end", 0, 0},     {"step", 0, 0}};
    EXPECT_EQ(TweenReceiver::heard, expected);
}

TEST_F(TweenRun, WithADelayALoopEndsItsCycleBeforeTheWaitAndBeginsAfterIt) {
    LaunchDelayedLoop("delayed", 0.5f);
    Run(3, 0.25);  // the first wait
    EXPECT_EQ(Messages(), (std::vector<std::string>{"begin", "step"}));
    Run(3, 0.25);  // 0.25, then the completion, and the second wait begins
    EXPECT_EQ(Messages(), (std::vector<std::string>{"begin", "step", "step", "step", "end"}));
    Run(3, 0.25);
    EXPECT_EQ(Count("begin"), 2);
    EXPECT_EQ(Messages().at(5), "begin");
}

TEST_F(TweenRun, ALoopPausedMidRunStillWaitsItsWholeDelayBeforeTheNextRun) {
    const sr::Ref<OrvanEngine::GameObject> object = LaunchDelayedLoop("paused loop", 1.0f);
    Run(4, 0.25);  // the first wait, and the run under way
    ASSERT_EQ(Count("begin"), 1);
    TweenEngine::Pause(object);
    Run(8, 0.25);
    TweenEngine::Resume(object);
    ASSERT_TRUE(FramesUntil([&] { return Count("end") > 0; }, 20));
    // The second run waits the half second as the first did.
    EXPECT_EQ(Count("begin"), 1);
    Run(1, 0.25);
    EXPECT_EQ(Count("begin"), 1);
    Run(3, 0.25);
    EXPECT_EQ(Count("begin"), 2);
}

// Paused in its first wait, a loop waits out the rest of it once resumed,
// and every later run still waits the whole half second.
TEST_F(TweenRun, ALoopPausedInItsDelayKeepsTheWholeDelayForItsLaterRuns) {
    const sr::Ref<OrvanEngine::GameObject> object = LaunchDelayedLoop("paused in its wait", 0.5f);
    Run(4, 0.125);  // most of the first wait gone by
    ASSERT_EQ(Count("begin"), 0);
    TweenEngine::Pause(object);
    Run(8, 0.25);
    EXPECT_EQ(Count("begin"), 0);
    TweenEngine::Resume(object);
    ASSERT_TRUE(FramesUntil([&] { return Count("end") > 0; }, 20));
    // The second run's wait: the whole half second again, not the little
    // left when the first one was paused.
    Run(1, 0.25);
    EXPECT_EQ(Count("begin"), 1);
    Run(3, 0.25);
    EXPECT_EQ(Count("begin"), 2);
}

TEST_F(TweenRun, APingPongAlternatesAndEachRunBeginsAtTheSnappedEndOfTheLast) {
    sr::Ref<OrvanEngine::GameObject> object = Receiving("pingpong");
    sr::Ref<DictionaryWrapper> table = Callbacks(1.0f);
    table->Set(A::Loop, sr::Str("pingpong"));  // a member's name in any case
    table->Set(A::Position, sr::Box(Vector3(10.0f, 0.0f, 0.0f)));
    table->Remove(A::UpdateCallback);
    table->Set(A::UpdateCallback, sr::Str("Stepped"));
    TweenEngine::TweenPositionTo(object, table);
    Run(15, 0.25);
    std::vector<float> steps;
    std::vector<std::string> order;
    for (const Heard& entry : TweenReceiver::heard) {
        order.push_back(entry.message);
        if (entry.message == "step") steps.push_back(entry.x);
    }
    // Three runs of four steps, each run completed in the frame after them.
    EXPECT_EQ(steps, (std::vector<float>{0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f}));
    const std::vector<std::string> cycleEnd = {"step", "begin", "end", "step"};
    EXPECT_TRUE(std::search(order.begin(), order.end(), cycleEnd.begin(), cycleEnd.end()) != order.end());
    EXPECT_EQ(Count("begin"), 4);
    EXPECT_EQ(Count("end"), 3);
    EXPECT_EQ(object->get_transform()->get_position().x, 10.0f);
}

TEST_F(TweenRun, ARunWithoutLengthEndsAtItsEndEvenWhenItsFirstFrameTakesNoTime) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        sr::Ref<OrvanEngine::GameObject> object = Make("instant");
        object->get_transform()->set_position(Vector3::get_zero());
        TweenEngine::TweenPositionTo(object, Vector3(4.0f, 0.0f, 0.0f), duration);
        Frame(0.0);
        Run(2, kThirtieth);
        EXPECT_EQ(object->get_transform()->get_position().x, 4.0f);
        EXPECT_EQ(TweenEngine::CountTweens(object), 0);
    }
}

TEST_F(TweenRun, ATweenWithNothingToAnimateWarnsOnceNamingItsKindAndMethodAndDiscardsItself) {
    scriptingtest::LogRecorder log;
    sr::Ref<OrvanEngine::GameObject> object = Receiving("odd");
    sr::Ref<DictionaryWrapper> table = Callbacks(1.0f);
    table->Set(A::Kind, sr::Str("move"));
    table->Set(A::Method, sr::Str("sideways"));
    TweenEngine::LaunchTween(object, TweenEngine::NormalizeArgs(table));
    Run(5, kThirtieth);
    const auto warnings = log.With("has nothing to animate");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("\"move\""), std::string::npos);
    EXPECT_NE(warnings[0].message.find("\"sideways\""), std::string::npos);
    EXPECT_EQ(TweenEngine::CountTweens(object), 0);
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"begin"}));
}

TEST_F(TweenRun, AnEasingWithoutACurveWarnsOnceAndEndsTheTweenWhereTheKindNeedsOne) {
    scriptingtest::LogRecorder log;
    sr::Ref<OrvanEngine::GameObject> object = Receiving("uneased");
    sr::Ref<DictionaryWrapper> table = Callbacks(0.2f);
    table->Set(A::Ease, sr::Box(Game::EasingKind::Punch));
    table->Set(A::Position, sr::Box(Vector3(1.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, table);
    Run(10, kThirtieth);
    const auto warnings = log.With("has no easing curve");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("\"move\""), std::string::npos);
    EXPECT_TRUE(log.With("NullReferenceException").empty());
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3::get_zero());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"begin"}));

    // A shake shapes its own motion: it runs out and stands at its start.
    sr::Ref<DictionaryWrapper> shake = Callbacks(0.2f);
    shake->Set(A::Ease, sr::Box(Game::EasingKind::Punch));
    shake->Set(A::Amount, sr::Box(Vector3(1.0f, 1.0f, 0.0f)));
    TweenEngine::TweenShakePosition(object, shake);
    Run(3, kThirtieth);
    EXPECT_NE(object->get_transform()->get_position(), Vector3::get_zero());  // shaking
    Run(7, kThirtieth);
    EXPECT_EQ(Count("end"), 1);
    EXPECT_EQ(log.With("has no easing curve").size(), 1u);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3::get_zero());
}

TEST_F(TweenRun, AReceiverKeyWithoutAGameObjectLogsOneErrorAndTheRunGoesOn) {
    scriptingtest::LogRecorder log;
    sr::Ref<OrvanEngine::GameObject> object = Receiving("misaddressed");
    sr::Ref<DictionaryWrapper> table = Callbacks(0.1f);
    table->Set(A::StartCallbackTarget, sr::Str("not an object"));
    table->Set(A::CompleteCallbackArgument, sr::Box(42));
    table->Set(A::Position, sr::Box(Vector3(1.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, table);
    Run(6, kThirtieth);
    const auto errors = log.With("onbegintarget");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("\"onbegin\""), std::string::npos);
    EXPECT_EQ(Count("begin"), 0);
    EXPECT_EQ(Count("end"), 1);
    ASSERT_FALSE(TweenReceiver::arguments.empty());
    EXPECT_EQ(sr::Unbox<float>(TweenReceiver::arguments.back()), 42.0f);  // normalised
    EXPECT_EQ(object->get_transform()->get_position().x, 1.0f);
}

TEST_F(TweenRun, ACallbackToAnotherReceiverGoesThereAndACopyForAChildSendsNothing) {
    sr::Ref<OrvanEngine::GameObject> object = Make("tweened");
    sr::Ref<OrvanEngine::GameObject> listener = Receiving("listener");
    sr::Ref<DictionaryWrapper> table = Callbacks(0.1f);
    table->Set(A::StartCallbackTarget, listener);
    table->Set(A::Position, sr::Box(Vector3(1.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, table);
    Run(6, kThirtieth);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"begin"}));  // the rest went to the tweened object

    TweenReceiver::heard.clear();
    sr::Ref<DictionaryWrapper> child = Callbacks(0.1f);
    child->Set(A::FromParent, sr::Box(true));
    child->Set(A::Position, sr::Box(Vector3(2.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(listener, child);
    Run(6, kThirtieth);
    EXPECT_TRUE(TweenReceiver::heard.empty());
    EXPECT_EQ(listener->get_transform()->get_position().x, 2.0f);
}

TEST_F(TweenRun, ACallbackNameThatIsNoTextEndsTheTweenWithItsTable) {
    sr::Ref<OrvanEngine::GameObject> object = Receiving("unnamed");
    sr::Ref<DictionaryWrapper> table = Callbacks(0.5f);
    table->Set(A::StartCallback, sr::Box(7));
    table->Set(A::Position, sr::Box(Vector3(1.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, table);
    Run(20, kThirtieth);
    EXPECT_TRUE(TweenReceiver::heard.empty());
    EXPECT_EQ(TweenOn(object), nullptr);
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_LT(object->get_transform()->get_position().x, 1.0f);
}

TEST_F(TweenRun, ARealTimeTweenPausedMidRunGoesOnWhereItStood) {
    sr::Ref<OrvanEngine::GameObject> object = Receiving("paused");
    sr::Ref<DictionaryWrapper> table = Callbacks(1.0f);
    table->Set(A::RealTime, sr::Box(true));
    table->Set(A::Position, sr::Box(Vector3(10.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, table);
    Run(3, 0.1);  // begun, then one advance of 0.1 s applied (two made)
    const float before = object->get_transform()->get_position().x;
    EXPECT_NEAR(before, 1.0f, 1e-4f);
    TweenEngine::Pause(object);
    Run(5, 0.1);
    TweenEngine::Resume(object);
    // The first frame after the resume applies the progress made before
    // the pause, the second one tenth more: nothing of the half second
    // paused (else 8 would show).
    Run(2, 0.1);
    EXPECT_NEAR(object->get_transform()->get_position().x, before + 2.0f, 1e-4f);
}

TEST_F(TweenRun, ARealTimeTweenWaitsItsDelayInRealTimeAndCountsItsRunFromItsStart) {
    OrvanEngine::Time::set_timeScale(0.5f);
    sr::Ref<OrvanEngine::GameObject> object = Receiving("realtime");
    sr::Ref<DictionaryWrapper> table = Callbacks(1.0f);
    table->Set(A::RealTime, sr::Box(true));
    table->Set(A::Delay, sr::Box(0.5f));
    table->Set(A::Position, sr::Box(Vector3(10.0f, 0.0f, 0.0f)));
    TweenEngine::TweenPositionTo(object, table);
    Run(2, 0.25);
    EXPECT_EQ(Count("begin"), 0);
    Frame(0.25);  // half a second of real time: begun, and its first step applies 0
    EXPECT_EQ(Count("begin"), 1);
    EXPECT_EQ(object->get_transform()->get_position().x, 0.0f);
    // Its first advance, in that frame, measured from the start: nothing
    // of the delay (else 7.5 would show next).
    Run(2, 0.25);
    EXPECT_NEAR(object->get_transform()->get_position().x, 2.5f, 1e-4f);
    OrvanEngine::Time::set_timeScale(1.0f);
}

}  // namespace
}  // namespace gametest
