// What a run leaves in the save file: after checkpoints banked the held
// rings and a pickup was collected, the file holds both balances, the
// sixteen upgrade rows and the pickup's day, and a reload hands them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Rings/CurrencyPickupSchedule.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::RunStats;
using Game::SaveData;

std::string ReadSaveFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value line after the key line, or "" without the key.
std::string SavedValue(const std::string& file, const std::string& key) {
    const std::string marker = "\n" + key + "\n";
    const size_t at = file.find(marker);
    if (at == std::string::npos) return "";
    const size_t start = at + marker.size();
    return file.substr(start, file.find('\n', start) - start);
}

class RunSaveTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        platform.documents = folder.path;
        Game::InteractionBlocker::Initialise();
        Game::InteractionBlocker::Register(Game::BlockerKind::CharacterSelection);  // the selection's stand-in
        sr::Ref<OrvanEngine::GameObject> host = Make("RunRings");
        Add<RunStats>(host);
        Add<Game::PowerupGenerator>(host);
        Add<Game::CurrencyPickupSchedule>(host);
        Frame();
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    static void Hold(int32_t rings) {
        Game::PendingRingCounter::Add(rings);
        RunStats::TransferPending();
    }
    std::filesystem::path File() const { return std::filesystem::path(folder.path) / "save.txt"; }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST_F(RunSaveTest, ARunPastTwoCheckpointsSavesTheBankedBalanceAndAReloadBringsItBack) {
    Game::EventBus::Send<Game::Events::RunStarted>();
    Hold(10);
    Game::EventBus::Send<Game::Events::CheckpointReached>();  // 10 x 1
    Hold(20);
    Game::EventBus::Send<Game::Events::CheckpointReached>();  // 20 x 2
    Hold(5);                                               // held at the end: not banked
    auto pickup = Add<Game::CurrencyPickup>(Make("Pickup"));
    pickup->Collect();
    EXPECT_EQ(SaveData::get_PendingMode(), 1);  // the pickup's save waits for a trigger
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(RunStats::get_CounterB(), 50);
    SaveData::Save(0);

    const std::string file = ReadSaveFile(File());
    EXPECT_EQ(SavedValue(file, "RingBalance"), "50") << file;
    EXPECT_EQ(SavedValue(file, "SecondCurrencyBalance"), "1") << file;
    EXPECT_EQ(SavedValue(file, "PickupCollectedToday"), "1") << file;
    EXPECT_FALSE(SavedValue(file, "PickupNextDistance").empty()) << file;
    for (const char* row : {"Row00", "Row07", "Row15"}) EXPECT_FALSE(SavedValue(file, row).empty()) << row << file;

    RunStats::ringBalance = 0;
    RunStats::secondCurrencyBalance = 0;
    Game::CurrencyPickupSchedule::Instance->collectedToday = 0;
    SaveData::Clear();
    SaveData::Reload(false);
    EXPECT_EQ(RunStats::get_CounterB(), 50);
    EXPECT_EQ(RunStats::get_CounterA(), 1);
    EXPECT_EQ(Game::CurrencyPickupSchedule::Instance->collectedToday, 1);
}

// A checked file whose balances are not balances: each reads as none.
TEST_F(RunSaveTest, ASavedBalanceBelowZeroReadsAsNone) {
    const std::string body = "-3\n2\nRingBalance\n-2147483648\nSecondCurrencyBalance\n-5\n";
    std::ofstream(File(), std::ios::binary)
        << body << SaveData::ComputeChecksum(sr::Str(body)) << "\n";
    RunStats::ringBalance = 7;
    SaveData::Reload(false);
    EXPECT_TRUE(SaveData::get_HasFile());
    EXPECT_EQ(RunStats::get_CounterB(), 0);
    EXPECT_EQ(RunStats::get_CounterA(), 0);
}

}  // namespace
}  // namespace gametest
