// The memory release before a native overlay, the restart that follows it,
// and the periodic collection, over frames.
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/PersistentRoot.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Settings/GameSettings.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest::restarter {
namespace {

using Game::GameRestarter;
using Mode = Game::GameRestarter::ReleaseMode;
using OrvanEngine::GameObject;

// A listener registered before the release.
class BusProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BusProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnPing);
    void OnPing() {}
};

class MemoryRelease : TestClassesOf<BusProbe>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        previousDevice = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::Names::MemoryReleaseFeature, true);
        GameRestarter::loadScene = [this](const sr::Ref<System::String>& scene) { loads.push_back(scene->ToUtf8()); };
        restarterObject = Make("Restarter");
        restarter = Add<GameRestarter>(restarterObject);
        persistent = Make("Persistent");
        Add<Game::PersistentRoot>(persistent);
        other = Make("Other");
        Game::EventBus::AddListener("Ping", Add<BusProbe>(other));
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        GameFrameTest::TearDown();
        SetGfxDevice(previousDevice);
    }
    // A frame in which the engine's loading finishes too (the asset unload).
    void LoadingFrame() {
        Frame();
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        GetPreloadManager().UpdatePreloading(false);
    }
    sr::Ref<GameRestarter::Continuation> Counting() {
        return GameRestarter::Continuation::FromCallable([this] { ++continued; });
    }
    void Resume(bool paused) { restarterObject->SendMessage(sr::Str("OnApplicationPause"), sr::Box(paused)); }
    int FramesUntilContinued() {
        int frames = 0;
        while (continued == 0 && frames < 20) {
            LoadingFrame();
            ++frames;
        }
        return frames;
    }

    GfxDeviceRecorder device;  // where the blanked screen is cleared
    GfxDevice* previousDevice = nullptr;
    sr::Ref<GameObject> restarterObject, persistent, other;
    sr::Ref<GameRestarter> restarter;
    std::vector<std::string> loads;
    int continued = 0;
};

TEST_F(MemoryRelease, WithTheFeatureOffTheContinuationRunsInTheCallAndNothingIsReleased) {
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::Names::MemoryReleaseFeature, false);
    GameRestarter::ReleaseMemoryThen(Counting(), Mode::RestartOnResume);
    EXPECT_EQ(continued, 1);
    Frame();
    EXPECT_FALSE(other == nullptr);
    EXPECT_EQ(device.CountCalls("Clear"), 0);
    Resume(false);
    Frames(3);
    EXPECT_FALSE(GameRestarter::get_HasRestarted());
    EXPECT_TRUE(loads.empty());
}

TEST_F(MemoryRelease, ModeZeroReleasesBeforeTheContinuationAndTheNextResumeRestartsOnce) {
    GameRestarter::ReleaseMemoryThen(Counting(), Mode::RestartOnResume);
    EXPECT_EQ(continued, 0);
    // One frame, then the asset unload, then one frame more.
    Frames(3);
    EXPECT_EQ(continued, 0);
    FramesUntilContinued();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(device.CountCalls("Clear"), 4);  // black at every step
    EXPECT_TRUE(other == nullptr);
    EXPECT_FALSE(persistent == nullptr);
    EXPECT_FALSE(restarterObject == nullptr);
    EXPECT_EQ(Game::EventBus::GetListeners(sr::Str("Ping"), false).get(), nullptr);
    EXPECT_TRUE(restarter->restartPending);

    Resume(true);  // going to the background never restarts
    Frames(3);
    EXPECT_FALSE(GameRestarter::get_HasRestarted());

    OrvanEngine::Time::set_timeScale(0.f);  // paused behind the overlay
    Resume(false);
    EXPECT_TRUE(GameRestarter::get_HasRestarted());
    for (int i = 0; i < 10 && loads.empty(); ++i) LoadingFrame();
    EXPECT_EQ(loads, std::vector<std::string>{"Main"});
    EXPECT_EQ(OrvanEngine::Time::get_timeScale(), 1.f);
    EXPECT_TRUE(persistent == nullptr);  // the restart spares no persistent root
    EXPECT_FALSE(restarterObject == nullptr);

    Resume(false);
    Frames(5);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(MemoryRelease, ModeOneListensForTheEventWhenTheContinuationRunsAndRestartsOnce) {
    bool registeredAtContinuation = false;
    GameRestarter::ReleaseMemoryThen(GameRestarter::Continuation::FromCallable([&] {
                                         ++continued;
                                         registeredAtContinuation =
                                             Game::EventBus::GetListeners(sr::Str(Game::EventName(Game::Events::TimeFreezeOff)), false)
                                                 .get() != nullptr;
                                     }),
                                     Mode::RestartOnEvent);
    FramesUntilContinued();
    ASSERT_EQ(continued, 1);
    EXPECT_TRUE(registeredAtContinuation);
    EXPECT_FALSE(restarter->restartPending);

    Game::EventBus::Send<Game::Events::TimeFreezeOff>();
    Game::EventBus::Send<Game::Events::TimeFreezeOff>();  // the first restart dropped the registration
    for (int i = 0; i < 10 && loads.empty(); ++i) LoadingFrame();
    Frames(3);
    EXPECT_EQ(loads, std::vector<std::string>{"Main"});
    EXPECT_TRUE(MethodsFoundByName(GameRestarter::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::TimeFreezeOff))), MessageReceiver("OnApplicationPause")}));
}

// A release asked for outside an overlay (a memory warning, the run count)
// or before the revive's video waits while a run is in play: nothing of the
// run goes. Back at the home it releases and loads "Main" at once; on a
// device that releases no memory it is dropped there.
TEST_F(MemoryRelease, AReleaseAskedForDuringARunWaitsForTheHomeThenRestarts) {
    bool home = false;
    GameRestarter::isAtHome = [&home] { return home; };
    struct Restore {
        ~Restore() { GameRestarter::isAtHome = &GameRestarter::AtHome; }
    } restore;
    // The revive's video opens at once in the run; the release is asked for.
    GameRestarter::ReleaseBeforeOverlay(Counting(), Mode::RestartOnEvent);
    EXPECT_EQ(continued, 1);
    GameRestarter::RequestRelease();  // a memory warning meanwhile: the same request
    for (int i = 0; i < 10; ++i) LoadingFrame();
    EXPECT_TRUE(GameRestarter::releaseRequested);
    EXPECT_FALSE(other == nullptr);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(device.CountCalls("Clear"), 0);

    home = true;
    for (int i = 0; i < 20 && loads.empty(); ++i) LoadingFrame();
    EXPECT_EQ(loads, std::vector<std::string>{"Main"});
    EXPECT_TRUE(other == nullptr);
    EXPECT_FALSE(restarterObject == nullptr);
    EXPECT_TRUE(GameRestarter::get_HasRestarted());
    EXPECT_EQ(GameRestarter::requestedReleases, 1);
    EXPECT_FALSE(GameRestarter::releaseRequested);
    Frames(5);
    EXPECT_EQ(loads.size(), 1u);  // once

    // At the home, before an overlay, the release runs first.
    continued = 0;
    GameRestarter::ReleaseBeforeOverlay(Counting(), Mode::RestartOnResume);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(FramesUntilContinued() > 1, true);
    EXPECT_TRUE(restarter->restartPending);

    // A device that releases no memory drops the request at the home.
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::Names::MemoryReleaseFeature, false);
    loads.clear();
    GameRestarter::RequestRelease();
    for (int i = 0; i < 10; ++i) LoadingFrame();
    EXPECT_FALSE(GameRestarter::releaseRequested);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(GameRestarter::requestedReleases, 1);
}

// After the runs setting 44 counts (10 by default), where the device
// releases memory, a release is asked for, carried out at the home, and the
// count starts again; 0 never asks, nor does a device that releases no
// memory.
TEST_F(MemoryRelease, TheRunsSettingCountsTheRunsBetweenTwoReleases) {
    Add<Game::GameSettings>(Make("Settings"));
    Game::GameSettings::Instance->BuildDefaults();
    const auto endRuns = [](int count) {
        for (int i = 0; i < count; ++i) GameRestarter::NoteRunEnded();
    };
    const auto every = [](float runs) {
        (*Game::GameSettings::Instance->defaults)[int32_t(Game::Setting::ReleaseEveryRuns)] = runs;
    };
    every(0.f);
    endRuns(30);
    EXPECT_FALSE(GameRestarter::releaseRequested);
    every(2.f);
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::Names::MemoryReleaseFeature, false);
    GameRestarter::runsSinceRestart = 0;
    endRuns(4);
    EXPECT_FALSE(GameRestarter::releaseRequested);

    Game::DeviceFeatureTable::SetFeatureEnabled(Game::Names::MemoryReleaseFeature, true);
    every(10.f);
    GameRestarter::runsSinceRestart = 0;
    endRuns(9);
    EXPECT_FALSE(GameRestarter::releaseRequested);
    endRuns(1);
    EXPECT_TRUE(GameRestarter::releaseRequested);
    GameRestarter::isAtHome = [] { return true; };
    for (int i = 0; i < 20 && loads.empty(); ++i) LoadingFrame();
    GameRestarter::isAtHome = &GameRestarter::AtHome;
    EXPECT_EQ(loads, std::vector<std::string>{"Main"});
    EXPECT_EQ(GameRestarter::runsSinceRestart, 0);
}

TEST_F(MemoryRelease, ASecondReleaseStopsTheFirstWhoseContinuationNeverRuns) {
    int first = 0;
    GameRestarter::ReleaseMemoryThen(GameRestarter::Continuation::FromCallable([&] { ++first; }),
                                     Mode::RestartOnResume);
    Frame();
    GameRestarter::ReleaseMemoryThen(Counting(), Mode::RestartOnResume);
    FramesUntilContinued();
    Frames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(continued, 1);
}

TEST_F(MemoryRelease, ASecondRestarterRemovesItsObjectAndTheFirstStaysTheInstance) {
    sr::Ref<GameObject> second = Make("SecondRestarter");
    Add<GameRestarter>(second);
    Frame();
    EXPECT_TRUE(second == nullptr);
    EXPECT_EQ(GameRestarter::Instance.get(), restarter.get());
}

class PeriodicCollection : public GameFrameTest {};

TEST_F(PeriodicCollection, CollectsOnceEveryIntervalFramesAndNeverWithoutAnInterval) {
    sr::Ref<Game::PeriodicCollector> collector = Add<Game::PeriodicCollector>(Make("Collector"));
    struct Case {
        int32_t interval;
        int frames;
        int collections;
    };
    for (const Case& c : {Case{1, 5, 5}, Case{60, 120, 2}, Case{0, 30, 0}, Case{-3, 30, 0}}) {
        collector->interval = c.interval;
        Game::GarbageCollection::collections = 0;
        Frames(c.frames);
        EXPECT_EQ(Game::GarbageCollection::collections, c.collections) << c.interval;
    }
}

}  // namespace
}  // namespace gametest::restarter
