#include <gtest/gtest.h>

#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Scripting/Components/Coroutine.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

class Coroutines : public CoroutineScriptFixture {};

TEST_F(Coroutines, ANullYieldInAStartRunAtTheFrameStartResumesAfterTheNextFramesUpdate) {
    RunFrame();
    EXPECT_EQ(Joined(), "Start,Update,LateUpdate");
    RunFrame();
    EXPECT_EQ(Joined(), "Start,Update,LateUpdate,Update,after null,LateUpdate");
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
}

TEST_F(Coroutines, WaitForEndOfFrameResumesInTheSameFrame) {
    RunFrame();
    Events().clear();
    calls->Update(kDelayedCallFrameStart);
    ASSERT_NE(script->StartCoroutine(sr::Str("EndOfFrame")).get(), nullptr);
    EXPECT_EQ(Joined(), "before end of frame");
    calls->Update(kDelayedCallFrame);
    EXPECT_EQ(Joined(), "before end of frame");
    calls->Update(kDelayedCallEndOfFrame);
    EXPECT_EQ(Joined(), "before end of frame,end of frame");
}

TEST_F(Coroutines, WaitForSecondsResumesAtTheFirstFrameAfterItsTime) {
    RunFrame();
    ASSERT_NE(script->StartCoroutine(sr::Str("Seconds")).get(), nullptr);
    Events().clear();
    RunFrame(0.02f);
    RunFrame(0.02f);
    EXPECT_EQ(Joined().find("seconds passed"), std::string::npos);
    RunFrame(0.02f);
    EXPECT_NE(Joined().find("seconds passed"), std::string::npos);
}

TEST_F(Coroutines, ACoroutineThatNeverYieldsRunsThroughAndStartsNothing) {
    EXPECT_EQ(script->StartCoroutine(sr::Str("NeverYields")).get(), nullptr);
    EXPECT_EQ(Joined(), "ran through");
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
}

// A step that throws is logged once, as the owner's, with the step's frame
// in its trace; the coroutine ends and nothing of it resumes.
TEST_F(Coroutines, AThrowingStepIsLoggedAsTheOwnersAndEndsTheCoroutine) {
    Settle();
    ASSERT_NE(script->StartCoroutine(sr::Str("ThrowsAfterAFrame")).get(), nullptr);
    EXPECT_EQ(CountCoroutines(*behaviour), 1);
    RunFrame();
    EXPECT_EQ(Joined(), "Update,before the throw,LateUpdate");
    const std::vector<scriptingtest::LogEntry> thrown = log.With("coroutine step failed");
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].mode, kLogScriptingException);
    EXPECT_EQ(thrown[0].instanceID, behaviour->GetInstanceID());
    EXPECT_NE(thrown[0].stackTrace.find("MoveNext"), std::string::npos) << thrown[0].stackTrace;
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
    RunFrame();
    EXPECT_EQ(log.With("coroutine step failed").size(), 1u);
}

TEST_F(Coroutines, StartingOnAnInactiveGameObjectIsRefusedWithItsMessage) {
    gameObject->SetActiveState(false);
    EXPECT_EQ(script->StartCoroutine(script->Waits()).get(), nullptr);
    EXPECT_EQ(script->StartCoroutine(sr::Str("Waits")).get(), nullptr);
    EXPECT_EQ(log.With("Coroutine couldn't be started because the the game object 'Host' is inactive!").size(), 1u);
    EXPECT_EQ(log.With("Coroutine 'Waits' couldn't be started because the the game object 'Host' is inactive!").size(),
              1u);
}

TEST_F(Coroutines, StoppingByNameCancelsTheWaitAndTheCoroutineNeverResumes) {
    RunFrame();
    ASSERT_NE(script->StartCoroutine(sr::Str("Waits")).get(), nullptr);
    script->StopCoroutine(sr::Str("Waits"));
    RunFrame();
    RunFrame();
    EXPECT_EQ(Joined().find("waited"), std::string::npos);
}

TEST_F(Coroutines, DeactivationStopsCoroutinesExceptInModeOne) {
    ASSERT_NE(script->StartCoroutine(sr::Str("Waits")).get(), nullptr);
    const int running = CountCoroutines(*behaviour);
    behaviour->Deactivate(1);
    EXPECT_EQ(CountCoroutines(*behaviour), running);
    behaviour->Deactivate(0);
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
}

TEST_F(Coroutines, ReleasingAManagedCoroutineStillInItsListLogsAndLeavesTheListIntact) {
    sr::Ref<OrvanEngine::Coroutine> managed = script->StartCoroutine(sr::Str("Waits"));
    ASSERT_NE(managed.get(), nullptr);
    auto* record = static_cast<CoroutineRecord*>(behaviour->GetFirstCoroutine());
    ASSERT_NE(record, nullptr);
    const int before = CountCoroutines(*behaviour);
    // Its wait goes, but the record stays linked with no reference left:
    // the state a lost release leaves behind.
    ++record->refCount;
    calls->CancelDelayedCalls(behaviour->GetInstanceID(), &ContinueCoroutineCallback, nullptr, nullptr);
    record->refCount = 0;
    const int live = GetLiveCoroutineRecordCount();
    auto release = reinterpret_cast<void (*)(System::Object*)>(
        sr::ResolveInternalCall("OrvanEngine.Coroutine::ReleaseCoroutine()"));
    ASSERT_NE(release, nullptr);
    release(managed.get());
    EXPECT_EQ(log.With("coroutine->IsInList()").size(), 1u);
    EXPECT_EQ(CountCoroutines(*behaviour), before - 1);
    EXPECT_EQ(GetLiveCoroutineRecordCount(), live - 1);
    RunFrame();  // the list is still walkable
    RunFrame();
}
