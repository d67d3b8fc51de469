// The system's queues, uploads, budget steps and lock order over a started
// engine with the procedural-material module and the recording device.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Classes/EngineClassRows.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Substance/SubstanceModule.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"
#include "tests/Runtime/Substance/SubstanceTestSupport.h"

namespace {

using namespace substancetest;

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterEngineClassRows, &RegisterSubstanceModule}, EngineTestEnvironment::kWithGraphics));

class SystemTest : public SubstanceTest {};

TEST_F(SystemTest, TheArchiveClassCreatesTheSystemWithItsLowPriorityWorker) {
    ASSERT_NE(GetSubstanceSystem(), nullptr);
    EXPECT_EQ(system().GetWorkerPriority(), 0);
    EXPECT_NE(system().GetKitContext(), nullptr);
}

TEST_F(SystemTest, HundredFinishedJobsUploadOverThreeUpdates) {
    SubstanceArchive* archive = NewArchive();
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 100; ++i) materials.push_back(NewBoard(archive));
    PackSubstances(materials);
    for (ProceduralMaterial* m : materials) {
        ASSERT_NE(m->GetSubstanceHandle(), nullptr);
        system().QueueMaterial(*m);
    }
    for (int i = 0; i < 100; ++i) RunNextJob();
    ASSERT_EQ(system().CountProcessed(), 100u);
    std::vector<int> uploads;
    for (int frame = 0; frame < 3; ++frame) {
        const int before = CountUploads();
        system().Update(false);
        uploads.push_back(CountUploads() - before);
    }
    EXPECT_EQ(uploads, (std::vector<int>{41, 41, 18}));
}

TEST_F(SystemTest, OneWakeHandlesFortyJobs) {
    SubstanceArchive* archive = NewArchive();
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 50; ++i) materials.push_back(NewBoard(archive));
    PackSubstances(materials);
    for (ProceduralMaterial* m : materials) system().QueueMaterial(*m);
    ASSERT_EQ(system().CountQueued(), 50u);
    system().Update(false);  // one post
    for (int i = 0; i < 20000 && system().CountQueued() > 10; ++i) Thread::Sleep(0.001);
    Thread::Sleep(0.05);
    EXPECT_EQ(system().CountQueued(), 10u);
}

TEST_F(SystemTest, QueueingTwiceGivesOneJobAndALaterValueReplacesTheFirst) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    PackSubstances({material});
    system().QueueMaterial(*material);
    system().QueueMaterial(*material);
    EXPECT_EQ(system().CountQueued(), 1u);
    SubstanceValue a, b;
    a.scalar[0] = 3;
    b.scalar[0] = 5;
    material->SetSubstanceValue("cells", a);
    material->SetSubstanceValue("cells", b);
    SubstanceJob* job = system().FindQueuedJob(*material);
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->inputs.size(), 1u);
    EXPECT_EQ(job->inputs["cells"].scalar[0], 5);
}

TEST_F(SystemTest, AnInputChangeWithoutAGenerationRequestIsDroppedByTheNextUpdate) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    PackSubstances({material});
    SubstanceValue v;
    v.scalar[0] = 7;
    material->SetSubstanceValue("cells", v);
    EXPECT_EQ(system().CountPrepared(), 1u);
    system().Update(false);
    EXPECT_EQ(system().CountPrepared(), 0u);
    EXPECT_EQ(material->FindInput("cells")->value.scalar[0], 2);
    // Followed by a request in the same frame, the change joins the job.
    material->SetSubstanceValue("cells", v);
    system().QueueMaterial(*material);
    EXPECT_EQ(system().CountPrepared(), 0u);
    ASSERT_NE(system().FindQueuedJob(*material), nullptr);
    EXPECT_EQ(system().FindQueuedJob(*material)->inputs.count("cells"), 1u);
}

TEST_F(SystemTest, AFailedMaterialNeverEntersAQueue) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    material->m_Flags |= kProceduralFailed;
    system().QueueForIntegration(*material);
    system().QueueMaterial(*material);
    SubstanceValue v;
    material->SetSubstanceValue("cells", v);
    EXPECT_EQ(system().CountWaiting() + system().CountQueued() + system().CountPrepared(), 0u);
}

TEST_F(SystemTest, UpdateWithClearQueueEmptiesTheQueueWithoutComputing) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    PackSubstances({material});
    system().QueueMaterial(*material);
    const uint64_t computed = proctex::GetComputeCount();
    system().Update(true);
    EXPECT_EQ(system().CountQueued(), 0u);
    EXPECT_EQ(proctex::GetComputeCount(), computed);
}

TEST_F(SystemTest, OlderLevelsDoNotHoldUpTheWait) {
    ProceduralMaterial* old = NewBoard(NewArchive());
    PackSubstances({old});
    system().QueueMaterial(*old);
    system().BeginLevel();
    EXPECT_TRUE(system().IsProcessingFinished());
    LoadProgress progress;
    system().WaitForProcessing(&progress);  // returns at once
    ProceduralMaterial* current = NewBoard(old->GetArchive());
    system().QueueForIntegration(*current);
    EXPECT_FALSE(system().IsProcessingFinished());
    // The main thread's wait runs Update, which wakes the worker and uploads.
    system().WaitForProcessing(nullptr);
    EXPECT_TRUE(system().IsProcessingFinished());
    EXPECT_EQ(current->GetTextures()[0]->GetUploadState(), ProceduralTexture::kGenerated);
}

TEST_F(SystemTest, PendingWorkLooksThroughTheListsOnlyAfterWorkWasAnnounced) {
    system().BeginLevel();
    EXPECT_FALSE(system().HasPendingWork());  // the level change is looked at once
    const uint64_t looks = system().GetStateLooks();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(system().HasPendingWork());
    EXPECT_EQ(system().GetStateLooks(), looks);

    ProceduralMaterial* material = NewBoard(NewArchive());
    system().QueueForIntegration(*material);
    EXPECT_TRUE(system().HasPendingWork());
    EXPECT_TRUE(system().HasPendingWork());  // still pending: looked at again
    system().WaitForProcessing(nullptr);
    EXPECT_FALSE(system().HasPendingWork());
    const uint64_t settled = system().GetStateLooks();
    EXPECT_FALSE(system().HasPendingWork());
    EXPECT_EQ(system().GetStateLooks(), settled);
}

TEST_F(SystemTest, RaisingTheBudgetStepsThroughTheLevelsAndStops) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    PackSubstances({material});
    system().QueueMaterial(*material);
    // The kit raises five times; the budget goes 64, 128, 256 MiB, then 0 and stays.
    proctex::SetExtraBudgetRaises(5);
    material->m_Flags |= kProceduralLastOfBatch;  // restores the base budget afterwards
    RunNextJob();
    proctex::SetExtraBudgetRaises(0);
    EXPECT_EQ(material->m_BudgetLevel, 3);
    // Outside the computation it holds the base budget.
    EXPECT_EQ(proctex::GetMemoryBudget(material->GetSubstanceHandle()), 1u);
    const std::pair<int, uint64_t> budgets[] = {{0, 67108864ull}, {1, 134217728ull}, {2, 268435456ull},
                                                {3, 0},           {4, 1},            {-1, 1}};
    for (const auto& [level, bytes] : budgets) EXPECT_EQ(ProceduralMaterial::GetProceduralMemoryBudget(level), bytes);
}

TEST_F(SystemTest, SemaphoreFailuresNameTheirVerb) {
    MessageLog log;
    ReportSemaphoreFailure("wait on", 4);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Failed to wait on a semaphore (errno:4)");
}

TEST_F(SystemTest, UnregisteringWhileTheJobComputesWaitsForTheJobToLeave) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    PackSubstances({material});
    // The main thread keeps asking for generations and changing inputs
    // while the worker computes them.
    for (int i = 0; i < 50; ++i) {
        SubstanceValue v;
        v.scalar[0] = float(i % 5 + 1);
        material->SetSubstanceValue("cells", v);
        system().QueueMaterial(*material);
        system().Update(false);
    }
    system().UnregisterMaterial(*material);
    EXPECT_TRUE(material->m_Flags & kProceduralUnregistered);
    EXPECT_EQ(system().FindQueuedJob(*material), nullptr);
    EXPECT_EQ(system().GetCurrentJob() ? system().GetCurrentJob()->material : nullptr, nullptr);
}

TEST_F(SystemTest, DestroyingAnArchiveDropsTheWorkOfItsMaterials) {
    SubstanceArchive* archive = NewArchive();
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 30; ++i) materials.push_back(NewBoard(archive));
    PackSubstances(materials);
    for (ProceduralMaterial* m : materials) system().QueueMaterial(*m);
    system().Update(false);
    m_Made.erase(std::find(m_Made.begin(), m_Made.end(), archive));
    DestroySingleObject(archive);
    for (ProceduralMaterial* m : materials) EXPECT_EQ(system().FindQueuedJob(*m), nullptr);
    EXPECT_EQ(system().GetCurrentJob(), nullptr);
}

}  // namespace
