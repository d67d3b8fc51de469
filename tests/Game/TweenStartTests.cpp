// The routines that time a tween's beginning, on a tween component whose
// hooks note what they are asked to do, over frames.
#include <string>
#include <vector>

#include "Game/Tween/TweenArgs.h"
#include "Game/Tween/TweenEngineHooks.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::TweenEngineHooks;
using Calls = std::vector<std::string>;

const Calls kFirstBegin = {std::string(Game::TweenArg::StartCallback), "conflicts", "targets"};
const Calls kRestartBegin = {std::string(Game::TweenArg::StartCallback)};

// A tween component that owns the routines' fields and notes each hook.
class TweenProbe : public TweenEngineHooks {
    SR_CLASS(TweenProbe, TweenEngineHooks);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, kindName);
    SR_NONSERIALIZED_FIELD(float, delay) = 0;
    SR_NONSERIALIZED_FIELD(float, delayStartTime) = -1;
    SR_NONSERIALIZED_FIELD(bool, pausedInDelay) = false;
    SR_NONSERIALIZED_FIELD(bool, restarting) = false;
    SR_NONSERIALIZED_FIELD(bool, running) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioSource>, audioSource);
    SR_NONSERIALIZED_FIELD(bool, useRealTime) = false;
    SR_NONSERIALIZED_FIELD(float, lastRealTime) = -1;
    Calls calls;

protected:
    StartFields GetStartFields() override {
        return {kindName,   delay,       delayStartTime, pausedInDelay, restarting,
                running,    audioSource, useRealTime,    lastRealTime};
    }
    void SendCallback(sr::Ref<System::String> callbackName) override { calls.push_back(callbackName->ToUtf8()); }
    void ResolveConflicts() override { calls.push_back("conflicts"); }
    void GenerateTargets() override { calls.push_back("targets"); }
};

class TweenStart : TestClassesOf<TweenProbe>, public GameFrameTest {
protected:
    // A probe whose Start has run with that delay (0: it has begun).
    sr::Ref<TweenProbe> Started(float delay) {
        sr::Ref<TweenProbe> probe = Add<TweenProbe>(Make("tween"));
        probe->delay = delay;
        Frame();
        return probe;
    }
    static float Now() { return OrvanEngine::Time::get_time(); }
};

TEST_F(TweenStart, TheRoutinesStartedByNameAreFound) {
    for (const sr::Class* klass : {TweenEngineHooks::StaticClass(), TweenProbe::StaticClass()})
        EXPECT_TRUE(MethodsFoundByName(klass, {CoroutineByName(std::string(TweenEngineHooks::DelayWaitName)),
                                               CoroutineByName(std::string(TweenEngineHooks::RestartWaitName))}));
}

TEST_F(TweenStart, WithoutADelayTheTweenBeginsInTheFrameItsStartRuns) {
    sr::Ref<TweenProbe> probe = Started(0);
    EXPECT_TRUE(probe->running);
    EXPECT_EQ(probe->calls, kFirstBegin);
    EXPECT_EQ(probe->delayStartTime, -1);  // no wait
}

TEST_F(TweenStart, WithADelayTheStartWaitsForTheDelayWaitThenBeginsOnce) {
    sr::Ref<TweenProbe> probe = Started(2);
    const float began = Now();
    EXPECT_FALSE(probe->running);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(probe->delayStartTime, began);
    ASSERT_TRUE(FramesUntil([&] { return probe->running; }, 40));
    EXPECT_GE(Now() - began, 2.0f - 1e-4f);
    EXPECT_LT(Now() - began, 2.0f + kFrame + 1e-4f);
    Frames(3);
    EXPECT_EQ(probe->calls, kFirstBegin);  // the delay wait did not begin it too
}

TEST_F(TweenStart, ADelayWaitStartedOnItsOwnBeginsTheTweenOnlyWhenPending) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending);
        sr::Ref<TweenProbe> probe = Started(0);
        probe->calls.clear();
        probe->running = false;
        probe->delay = 1;
        probe->pausedInDelay = pending;
        probe->StartCoroutine(sr::Str(TweenEngineHooks::DelayWaitName));
        EXPECT_EQ(probe->delayStartTime, Now());
        Frames(12);
        EXPECT_FALSE(probe->pausedInDelay);
        EXPECT_EQ(probe->running, pending);
        EXPECT_EQ(probe->calls, pending ? kFirstBegin : Calls{});
    }
}

TEST_F(TweenStart, ARestartBeginsAgainWithItsCallbackButKeepsItsTargetsAndSkipsTheConflictCheck) {
    // Without a delay at once, inside the call that starts it.
    sr::Ref<TweenProbe> probe = Started(0);
    probe->calls.clear();
    probe->running = false;
    probe->StartCoroutine(sr::Str(TweenEngineHooks::RestartWaitName));
    EXPECT_TRUE(probe->restarting);
    EXPECT_TRUE(probe->running);
    EXPECT_EQ(probe->calls, kRestartBegin);
    EXPECT_EQ(probe->delayStartTime, -1);

    // With a delay after it; the flag stays set for every later loop.
    probe->calls.clear();
    probe->running = false;
    probe->delay = 0.5f;
    probe->StartCoroutine(sr::Str(TweenEngineHooks::RestartWaitName));
    EXPECT_EQ(probe->delayStartTime, Now());
    EXPECT_FALSE(probe->running);
    ASSERT_TRUE(FramesUntil([&] { return probe->running; }, 20));
    EXPECT_EQ(probe->calls, kRestartBegin);
    EXPECT_TRUE(probe->restarting);
}

// The audio source's engine calls, answered here: the test's engine has no
// audio module.
struct OneShots {
    static inline OrvanEngine::AudioSource* source = nullptr;
    static inline OrvanEngine::AudioClip* clip = nullptr;
    static inline std::vector<std::pair<OrvanEngine::AudioSource*, OrvanEngine::AudioClip*>> played;
    static OrvanEngine::AudioClip* GetClip(OrvanEngine::AudioSource* of) { return of == source ? clip : nullptr; }
    static void PlayOneShot(OrvanEngine::AudioSource* on, OrvanEngine::AudioClip* what, float scale) {
        EXPECT_EQ(scale, 1.0f);
        played.emplace_back(on, what);
    }
};

TEST_F(TweenStart, APlayClipTweenPlaysItsSourcesClipOnceAndFailsWithoutASource) {
    sr::AddInternalCall("OrvanEngine.AudioSource::get_clip()", &OneShots::GetClip);
    sr::AddInternalCall("OrvanEngine.AudioSource::PlayOneShot(OrvanEngine.AudioClip,System.Single)",
                        &OneShots::PlayOneShot);
    auto source = sr::New<OrvanEngine::AudioSource>();
    auto clip = sr::New<OrvanEngine::AudioClip>();
    OneShots::source = source.get();
    OneShots::clip = clip.get();
    OneShots::played.clear();

    sr::Ref<TweenProbe> probe = Add<TweenProbe>(Make("clip"));
    probe->kindName = sr::Str(Game::TweenKindName::PlayClip);
    probe->audioSource = source;
    Frame();
    EXPECT_TRUE(probe->running);
    ASSERT_EQ(OneShots::played.size(), 1u);
    EXPECT_EQ(OneShots::played[0].first, source.get());
    EXPECT_EQ(OneShots::played[0].second, clip.get());
    // Another kind plays nothing, source or not.
    probe->kindName = sr::Str("move");
    probe->StartStep();
    probe->audioSource = nullptr;
    probe->StartStep();
    EXPECT_EQ(OneShots::played.size(), 1u);
    // Without a source the begin stops there: the tween does not run.
    probe->kindName = sr::Str(Game::TweenKindName::PlayClip);
    probe->running = false;
    EXPECT_THROW(probe->StartStep(), sr::Error<System::NullReferenceException>);
    EXPECT_FALSE(probe->running);
    EXPECT_EQ(OneShots::played.size(), 1u);
    OneShots::source = nullptr;
    OneShots::clip = nullptr;
}

}  // namespace
}  // namespace gametest
