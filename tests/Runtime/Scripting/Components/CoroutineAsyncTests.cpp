// Coroutines that yield a script operation (OrvanEngine.AsyncOperation):
// they wait for the engine operation behind it, holding it meanwhile.
#include <gtest/gtest.h>

#include <utility>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Scripting/Components/Coroutine.h"
#include "ScriptAPI/AsyncOperation.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

namespace {

// An operation that finishes after a number of steps, the way the preload
// manager finishes one: done first, then its completion on the main thread.
class SteppedOperation final : public AsyncOperation {
public:
    SteppedOperation(int steps, int& deleted) : m_Steps(steps), m_Deleted(deleted) {}
    ~SteppedOperation() override { ++m_Deleted; }

    void Step() {
        if (m_Steps > 0 && --m_Steps == 0) Finish();
    }
    void Finish() {
        SetDone();
        InvokeCoroutine();
    }

private:
    int m_Steps;
    int& m_Deleted;
};

// What the coroutines below recorded, without the host's frame messages.
std::string Resumes() {
    std::string text;
    for (const std::string& event : Events())
        if (event.rfind("after ", 0) == 0 || event == "next frame") text += (text.empty() ? "" : ",") + event;
    return text;
}

// Yields each operation in turn, then one null.
sr::Coro AwaitEach(std::vector<sr::Ref<OrvanEngine::AsyncOperation>> operations) {
    for (size_t i = 0; i < operations.size(); ++i) {
        co_yield operations[i];
        Record("after " + std::to_string(i));
    }
    co_yield nullptr;
    Record("next frame");
}

class CoroutineOperations : public CoroutineScriptFixture {
protected:
    void SetUp() override {
        CoroutineScriptFixture::SetUp();
        Settle();
        liveRecords = GetLiveCoroutineRecordCount();
    }
    void TearDown() override {
        // The wrappers' own reference, as their finaliser drops it.
        for (auto& wrapper : wrappers) {
            if (auto* operation = static_cast<AsyncOperation*>(wrapper->GetNativeOperation())) {
                wrapper->SetNativeOperation(nullptr);
                operation->Release();
            }
        }
        wrappers.clear();
        CoroutineScriptFixture::TearDown();
    }

    // A script operation holding a new engine operation (null: none).
    sr::Ref<OrvanEngine::AsyncOperation> Wrap(SteppedOperation* operation) {
        auto wrapper = sr::New<OrvanEngine::AsyncOperation>();
        wrapper->SetNativeOperation(operation);
        wrappers.push_back(wrapper);
        return wrapper;
    }
    // Records left once the managed Coroutine objects dropped here are gone.
    int LiveRecordsAfterCollection() {
        sr::GCCollect();
        return GetLiveCoroutineRecordCount();
    }
    // A frame with the operation stepped at its start.
    void Frame(SteppedOperation* operation) {
        operation->Step();
        RunFrame();
    }

    int liveRecords = 0;
    int deleted = 0;
    std::vector<sr::Ref<OrvanEngine::AsyncOperation>> wrappers;
};

TEST_F(CoroutineOperations, ResumesOnlyWhenTheOperationCompletesAndDropsItThen) {
    auto* first = new SteppedOperation(3, deleted);
    auto* second = new SteppedOperation(2, deleted);
    ASSERT_NE(script->StartCoroutine(AwaitEach({Wrap(first), Wrap(second)})).get(), nullptr);
    EXPECT_EQ(first->GetReferenceCount(), 2);  // the wrapper's and the waiting coroutine's

    Frame(first);
    Frame(first);
    EXPECT_EQ(Resumes(), "") << "resumed before the operation was done";
    first->Step();
    EXPECT_EQ(Resumes(), "after 0");
    EXPECT_EQ(first->GetReferenceCount(), 1);
    // Resumed from the first operation's completion, it now waits on the second.
    EXPECT_EQ(second->GetReferenceCount(), 2);
    RunFrame();
    Frame(second);
    EXPECT_EQ(Resumes(), "after 0");
    second->Step();
    EXPECT_EQ(Resumes(), "after 0,after 1");
    EXPECT_EQ(second->GetReferenceCount(), 1);
    RunFrame();
    EXPECT_EQ(Resumes(), "after 0,after 1,next frame");
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
    EXPECT_EQ(LiveRecordsAfterCollection(), liveRecords);
    EXPECT_EQ(deleted, 0);
}

TEST_F(CoroutineOperations, WithoutAnOperationOrWithOneDoneItWaitsOneFrame) {
    auto* done = new SteppedOperation(1, deleted);
    done->Step();
    for (SteppedOperation* operation : {static_cast<SteppedOperation*>(nullptr), done}) {
        Events().clear();
        ASSERT_NE(script->StartCoroutine(AwaitEach({Wrap(operation)})).get(), nullptr);
        EXPECT_EQ(Resumes(), "");
        RunFrame();
        EXPECT_EQ(Resumes(), "after 0");
        RunFrame();
        EXPECT_EQ(Resumes(), "after 0,next frame");
    }
    EXPECT_EQ(done->GetReferenceCount(), 1);
    EXPECT_EQ(LiveRecordsAfterCollection(), liveRecords);
}

TEST_F(CoroutineOperations, ASecondCoroutineYieldingTheSameOperationIsRefusedAndWaitsOneFrame) {
    auto* operation = new SteppedOperation(3, deleted);
    auto wrapper = Wrap(operation);
    ASSERT_NE(script->StartCoroutine(AwaitEach({wrapper})).get(), nullptr);
    ASSERT_NE(script->StartCoroutine(AwaitEach({wrapper})).get(), nullptr);
    EXPECT_EQ(log.With("This asynchronous operation is already being yielded from another coroutine. An "
                       "asynchronous operation can only be yielded once.")
                  .size(),
              1u);
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    Frame(operation);
    EXPECT_EQ(Resumes(), "after 0");  // the refused one
    Frame(operation);
    Frame(operation);
    EXPECT_EQ(Resumes(), "after 0,next frame,after 0,next frame");  // the first, once the operation is done
    RunFrame();
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
}

TEST_F(CoroutineOperations, EndingTheWaitBeforeCompletionReleasesTheOperationOnceAndNeverResumes) {
    enum class End { ByCoroutine, ByEnumerator, All, Deactivated, Destroyed };
    const std::pair<End, const char*> cases[] = {
        {End::ByCoroutine, "stopped by its coroutine object"},
        {End::ByEnumerator, "stopped by its enumerator"},
        {End::All, "all stopped"},
        {End::Deactivated, "game object deactivated"},
        {End::Destroyed, "behaviour destroyed"},
    };
    for (const auto& [end, name] : cases) {
        SCOPED_TRACE(name);
        if (!behaviour) {
            behaviour = Add(CoroutineScript::StaticClass());
            ASSERT_NE(behaviour, nullptr);
            script = InstanceOf<CoroutineScript>(behaviour);
        }
        Events().clear();
        const int before = deleted;
        auto* operation = new SteppedOperation(2, deleted);
        auto wrapper = Wrap(operation);
        sr::Coro routine = AwaitEach({wrapper});
        sr::Ref<OrvanEngine::Coroutine> coroutine = script->StartCoroutine(routine);
        ASSERT_NE(coroutine.get(), nullptr);
        Frame(operation);
        switch (end) {
            case End::ByCoroutine: script->StopCoroutine(coroutine); break;
            case End::ByEnumerator: script->StopCoroutine(routine); break;
            case End::All: script->StopAllCoroutines(); break;
            case End::Deactivated: behaviour->Deactivate(0); break;
            case End::Destroyed:
                DestroyObjectWithChecks(behaviour, true);
                behaviour = nullptr;
                break;
        }
        EXPECT_EQ(operation->GetReferenceCount(), 1);
        Frame(operation);  // completes: nobody is called back
        RunFrame();
        EXPECT_EQ(Resumes(), "");
        EXPECT_TRUE(log.With("Coroutine continue failure").empty());
        if (behaviour) {
            EXPECT_EQ(CountCoroutines(*behaviour), 0);
        }
        wrapper->SetNativeOperation(nullptr);
        operation->Release();
        EXPECT_EQ(deleted, before + 1);
    }
    EXPECT_EQ(LiveRecordsAfterCollection(), liveRecords);
}

TEST_F(CoroutineOperations, AnOperationDroppedUnrunEndsItsCoroutineAndReleasesBoth) {
    auto* operation = new SteppedOperation(5, deleted);
    ASSERT_NE(script->StartCoroutine(AwaitEach({Wrap(operation)})).get(), nullptr);
    operation->CleanCoroutine();  // as the preload manager does with what it never ran
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    EXPECT_EQ(CountCoroutines(*behaviour), 0);
    EXPECT_EQ(LiveRecordsAfterCollection(), liveRecords);
    RunFrame();
    EXPECT_EQ(Resumes(), "");
}

}  // namespace
