// The environment phase cycle: each run start moves the phase on to the next
// one the run's section allows, resets go back to the start phase (once at
// the first level ready), a configuration entry forces the start phase, and
// the track generator announces a run's start one frame after it began.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::EnvironmentPhaseManager;

// Keeps every announced phase.
class PhaseListener : public System::Object {
    SR_CLASS(PhaseListener, System::Object);

public:
    std::vector<int> phases;
    SR_METHOD(OnEnvironmentPhaseChanged);
    void OnEnvironmentPhaseChanged(Game::EnvironmentPhase phase) { phases.push_back(static_cast<int>(phase)); }
};

class EnvironmentPhaseTest : gametest::TestClassesOf<PhaseListener>, public gametest::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        listener = sr::New<PhaseListener>();
        Game::EventBus::Listen<Game::Events::EnvironmentPhaseChanged>(listener);
    }
    // A database whose sections allow these phase masks.
    void Sections(const std::vector<int>& masks) {
        auto database = Add<Game::TrackDatabase>(Make("Track"));
        for (int mask : masks) {
            auto section = sr::New<Game::TrackTheme>();
            section->allowedPhases = mask;
            database->Themes->Add(section);
        }
    }
    sr::Ref<EnvironmentPhaseManager> Manager() { return manager = Add<EnvironmentPhaseManager>(Make("Phases")); }
    static void RunStart(int section) {
        Game::EventBus::Send<Game::Events::RunStartInfo>(sr::New<Game::RunStartRecord>(1.0f, 0, section, 0));
    }
    static void LoadConfig(const std::string& entries) {
        Game::GameConfig::PrimarySections =
            Game::ConfigParser::Parse(sr::Str("section = PhaseConfigSection\n{\n" + entries + "}\n"));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
        Game::EventBus::Send<Game::Events::ConfigLoaded>();
    }
    sr::Ref<PhaseListener> listener;
    sr::Ref<EnvironmentPhaseManager> manager;
};

TEST_F(EnvironmentPhaseTest, HandlersAreFoundByName) {
    EXPECT_TRUE(gametest::MethodsFoundByName(
        EnvironmentPhaseManager::StaticClass(),
        {gametest::BusHandler("ConfigLoaded"), gametest::BusHandler("RunStartInfo"), gametest::BusHandler("LevelReady")}));
    EXPECT_TRUE(gametest::MethodsFoundByName(Game::TrackGenerator::StaticClass(), {gametest::BusHandler("RunStarted")}));
}

TEST_F(EnvironmentPhaseTest, ARunStartMovesToTheNextPhaseItsSectionAllows) {
    struct Case {
        int from, mask, expected;
    };
    const Case cases[] = {
        {3, 0b0101, 0},  // 3 + 1 wraps to 0, allowed
        {1, 0b0010, 1},  // 2, 3, 0 refused: back round to 1
        {2, 0, 0},       // nothing allowed: 0 after five attempts
        {0, 0b1111, 1},
        {0, 0b1000, 3},
    };
    Sections({15, 0});
    Manager();
    for (const Case& c : cases) {
        (*Game::TrackDatabase::Instance->Themes)[1]->allowedPhases = c.mask;
        manager->phase = c.from;
        listener->phases.clear();
        RunStart(1);
        EXPECT_EQ(listener->phases, std::vector<int>{c.expected}) << c.from << " mask " << c.mask;
        EXPECT_EQ(EnvironmentPhaseManager::GetCurrentPhase(), c.expected);
    }
}

TEST_F(EnvironmentPhaseTest, WithoutASectionTheWorkingPhaseIsAnnouncedAndAnInvalidOneAsZero) {
    Manager();
    manager->phase = 2;
    manager->ApplyPhase();
    manager->phase = 7;
    manager->ApplyPhase();
    EXPECT_EQ(listener->phases, (std::vector<int>{2, 0}));
    // A section the database does not hold restricts nothing.
    Sections({15});
    manager->phase = 2;
    RunStart(5);
    EXPECT_EQ(listener->phases.back(), 3);
}

TEST_F(EnvironmentPhaseTest, TheFirstLevelReadyResetsOnceAndRunStartsAdvance) {
    Sections({15});
    Manager();
    manager->phase = 3;
    Game::EventBus::Send<Game::Events::LevelReady>();
    RunStart(0);
    RunStart(0);
    Game::EventBus::Send<Game::Events::LevelReady>();  // not again
    EXPECT_EQ(listener->phases, (std::vector<int>{0, 1, 2}));
    manager->ResetToStartPhaseAfterFirst();
    EXPECT_EQ(listener->phases.back(), 0);
}

TEST_F(EnvironmentPhaseTest, AForcedPhaseIsAnnouncedAtOnceAndEveryResetReturnsToIt) {
    Sections({15});
    Manager();
    LoadConfig("PhaseConfigEnabledKey = true\nForcedPhaseKey = 2\n");
    EXPECT_EQ(listener->phases, std::vector<int>{2});
    RunStart(0);
    manager->ResetToStartPhase();
    EXPECT_EQ(listener->phases, (std::vector<int>{2, 3, 2}));

    // A forced phase that is none: announced as 0, and tried again at each reset.
    LoadConfig("ForcedPhaseKey = 7\n");
    manager->ResetToStartPhase();
    EXPECT_EQ(listener->phases, (std::vector<int>{2, 3, 2, 0, 0}));
    EXPECT_EQ(manager->forcedPhase, 7);
}

TEST_F(EnvironmentPhaseTest, WithTheSwitchOffTheForcedKeyIsNotRead) {
    Manager();
    LoadConfig("PhaseConfigEnabledKey = false\nForcedPhaseKey = 2\n");
    EXPECT_TRUE(listener->phases.empty());
    EXPECT_EQ(manager->forcedPhase, -1);
    EXPECT_FALSE(manager->phaseForced);
}

}  // namespace
