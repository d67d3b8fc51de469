#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/Core/Web/PreloadManager.h"

namespace {

std::mutex s_LogMutex;
std::vector<std::string> s_Log;

void Record(const std::string& line) {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    s_Log.push_back(line);
}

std::vector<std::string> TakeLog() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    std::vector<std::string> log;
    log.swap(s_Log);
    return log;
}

// Records its steps; with integrate set it hands itself to the main thread.
class RecordingOperation final : public PreloadManagerOperation {
public:
    RecordingOperation(std::string name, int priority, bool integrate) : m_Name(std::move(name)), m_Integrate(integrate) {
        SetPriority(priority);
    }
    ~RecordingOperation() override { Record("released " + m_Name); }
    void Perform() override {
        Record("perform " + m_Name);
        SetProgress(0.9f);
        if (!m_Integrate) SetDone();
    }
    void IntegrateMainThread() override {
        Record("integrate " + m_Name);
        SetProgress(1.0f);
        SetDone();
    }
    bool HasIntegrateMainThread() const override { return m_Integrate; }
    bool GetAllowSceneActivation() const override { return m_AllowActivation; }
    // While held, only a forced step integrates it.
    void HoldActivation(bool hold) { m_AllowActivation = !hold; }

private:
    std::string m_Name;
    bool m_Integrate;
    bool m_AllowActivation = true;
};

// A manager of its own per test; stopped when the test ends.
class PreloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TakeLog(); }
    void TearDown() override {
        manager.Stop();
        TakeLog();
    }
    void RunUntilIdle() {
        while (manager.IsLoadingOrQueued()) manager.UpdatePreloading(false);
        manager.UpdatePreloading(false);
    }
    PreloadManager manager;
};

}  // namespace

TEST_F(PreloadManagerTest, HighestPriorityFirstThenQueueOrder) {
    auto* a = new RecordingOperation("a", 0, false);
    auto* b = new RecordingOperation("b", 0, true);
    auto* c = new RecordingOperation("c", 0, false);
    auto* urgent = new RecordingOperation("urgent", 1, false);
    for (PreloadManagerOperation* op : {static_cast<PreloadManagerOperation*>(a), static_cast<PreloadManagerOperation*>(b),
                                        static_cast<PreloadManagerOperation*>(c), static_cast<PreloadManagerOperation*>(urgent)}) {
        manager.AddToQueue(op);
        op->Release();  // the manager's reference is the last one
    }
    RunUntilIdle();
    std::vector<std::string> steps, releases;
    for (const std::string& line : TakeLog()) (line.rfind("released", 0) == 0 ? releases : steps).push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{"perform urgent", "perform a", "perform b", "integrate b", "perform c"}));
    EXPECT_EQ(releases, (std::vector<std::string>{"released urgent", "released a", "released b", "released c"}));
}

TEST_F(PreloadManagerTest, IntegrationWaitsForTheMainThreadAtNinetyPercent) {
    auto* op = new RecordingOperation("level", 0, true);
    // Held while the step that starts the thread runs: that step could
    // otherwise integrate it already, before its 0.9 could be seen.
    op->HoldActivation(true);
    manager.AddToQueue(op);
    manager.UpdatePreloading(false);  // starts the thread
    // Wait for Perform to finish; the operation then waits for integration.
    for (;;) {
        const std::vector<std::string> log = TakeLog();
        if (!log.empty()) {
            EXPECT_EQ(log, (std::vector<std::string>{"perform level"}));
            break;
        }
        Thread::Sleep(0.001);
    }
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(manager.IsLoadingOrQueued());
    manager.UpdatePreloading(false);
    EXPECT_FALSE(op->IsDone());
    op->HoldActivation(false);
    while (!op->IsDone()) manager.UpdatePreloading(false);
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"integrate level"}));
    op->Release();
}

TEST_F(PreloadManagerTest, StopIntegratesWhatWaitsAndReleasesWhatNeverRan) {
    auto* waiting = new RecordingOperation("waiting", 0, true);
    // Held, so that the step starting the thread cannot integrate it before
    // the second operation is queued behind it: only Stop's forced steps do.
    waiting->HoldActivation(true);
    auto* queued = new RecordingOperation("queued", 0, false);
    int cleanups = 0;
    queued->SetCoroutineCallback([](Object*, void*) { Record("completion"); }, nullptr, &cleanups,
                                 [](void* count) { ++*static_cast<int*>(count); });
    manager.AddToQueue(waiting);
    manager.UpdatePreloading(false);
    while (TakeLog().empty()) Thread::Sleep(0.001);  // "perform waiting" seen: it now waits
    manager.AddToQueue(queued);
    manager.Stop();
    EXPECT_TRUE(waiting->IsDone());
    EXPECT_FALSE(queued->IsDone());
    const std::vector<std::string> log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "integrate waiting");
    EXPECT_EQ(std::find(log.begin(), log.end(), "perform queued"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "completion"), log.end());
    EXPECT_EQ(cleanups, 1);
    waiting->Release();
    queued->Release();
}

TEST_F(PreloadManagerTest, MustCompleteOperationIsWaitedForWithinTheStep) {
    preload::PreloadLevelOperation* empty = new preload::PreloadLevelOperation("", "", -1, 3, true);
    manager.AddToQueue(empty);
    manager.UpdatePreloadingSingleStep();
    EXPECT_TRUE(empty->IsDone());
    EXPECT_FLOAT_EQ(empty->GetProgress(), 1.0f);
    empty->Release();
    manager.WaitForAllAsyncOperationsToComplete();  // nothing queued: returns at once
}

// Reads for a while on the preload thread, with objects listed for
// integration that the main thread may not integrate yet.
class SlowReadOperation final : public PreloadManagerOperation {
public:
    void Perform() override {
        Thread::Sleep(0.2);
        SetDone();
    }
    bool MustCompleteNextFrame() const override { return true; }
};

// Reads on the preload thread for the given seconds, then is done.
class TimedReadOperation final : public PreloadManagerOperation {
public:
    explicit TimedReadOperation(double seconds) : m_Seconds(seconds) {}
    void Perform() override {
        Thread::Sleep(m_Seconds);
        SetDone();
    }

private:
    double m_Seconds;
};

// Carried through within the frame, a slow read and a load integrated on
// the main thread are both done when the one step returns; one held for
// its activation stays held (the step returns), and one that runs past
// the allowance is left to the later steps.
TEST_F(PreloadManagerTest, WithinTheFrameAStepCarriesEveryLoadToItsEndButTheHeldAndTheOverlong) {
    struct Reset {
        ~Reset() { PreloadManager::SetCompleteWithinFrame(false); }
    } reset;
    PreloadManager::SetCompleteWithinFrame(true, 1.0);
    auto* slow = new TimedReadOperation(0.2);
    auto* level = new RecordingOperation("level", 0, true);
    manager.AddToQueue(slow);
    manager.AddToQueue(level);
    manager.UpdatePreloadingSingleStep();
    EXPECT_TRUE(slow->IsDone());
    EXPECT_TRUE(level->IsDone());
    EXPECT_FALSE(manager.IsLoadingOrQueued());

    auto* held = new RecordingOperation("held", 0, true);
    held->HoldActivation(true);
    manager.AddToQueue(held);
    manager.UpdatePreloadingSingleStep();
    EXPECT_FALSE(held->IsDone());
    EXPECT_TRUE(manager.IsLoadingOrQueued());
    held->HoldActivation(false);
    manager.UpdatePreloadingSingleStep();
    EXPECT_TRUE(held->IsDone());

    PreloadManager::SetCompleteWithinFrame(true, 0.05);
    auto* overlong = new TimedReadOperation(0.5);
    manager.AddToQueue(overlong);
    manager.UpdatePreloadingSingleStep();
    EXPECT_FALSE(overlong->IsDone());
    while (manager.IsLoadingOrQueued()) manager.UpdatePreloadingSingleStep();
    EXPECT_TRUE(overlong->IsDone());
    for (PreloadManagerOperation* op : std::initializer_list<PreloadManagerOperation*>{slow, level, held, overlong})
        op->Release();
}

TEST_F(PreloadManagerTest, TheLevelLoadWaitSleepsWhileTheIntegrationStepMovesNothing) {
    const PreloadManagerHooks saved = GetPreloadManagerHooks();
    PreloadManagerHooks hooks = saved;
    hooks.hasObjectsToIntegrate = [] { return true; };
    hooks.integrateThreadedObjects = [](double) { return false; };
    hooks.proceduralHasPendingWork = nullptr;
    SetPreloadManagerHooks(hooks);
    auto* op = new SlowReadOperation;
    manager.AddToQueue(op);
    const LoadingWaitFigures before = GetLoadingWaitFigures();
    manager.UpdatePreloadingSingleStep();  // must complete: waits within the step
    const LoadingWaitFigures after = GetLoadingWaitFigures();
    SetPreloadManagerHooks(saved);
    EXPECT_TRUE(op->IsDone());
    // 0.2 s at most 0.02 s a sleep, and a pass or two the finish wakes.
    const uint64_t polls = after.polls - before.polls;
    EXPECT_GE(polls, 2u);
    EXPECT_LE(polls, 30u);
    EXPECT_GE(after.sleeps - before.sleeps, polls - 2);
    op->Release();
}

TEST(PreloadManagerBudget, ByThreadPriority) {
    const int expected[][2] = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {7, 4}};
    for (const auto& row : expected) EXPECT_EQ(PreloadManager::IntegrationBudgetMilliseconds(row[0]), row[1]);
}

TEST(PreloadOperations, FinishedOperationIsDoneAtOnce) {
    preload::PreloadLevelOperation* op = CreateFinishedLevelOperation();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    op->Release();
}
