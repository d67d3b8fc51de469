// Each pack's progress in the save data and the active pack's counter: the
// keys, the states as saved texts, the pop-ups the progress raises and
// what clearing the active pack keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::PackProgressState;
using Game::ProgressKeys;

int& PackEvents() {
    static int count = 0;
    return count;
}

class PackEventCounter : public System::Object {
    SR_CLASS(PackEventCounter, System::Object);
    SR_METHOD(OnPackStarted);
    SR_METHOD(OnActivePackSet);
    void OnPackStarted() { ++PackEvents(); }
    void OnActivePackSet() { PackEvents() += 100; }
};

class ProgressKeysTest : TestClassesOf<PackEventCounter>, public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        PackEvents() = 0;
        const auto counter = sr::New<PackEventCounter>();
        Game::EventBus::Listen<Game::Events::PackStarted>(counter);
        Game::EventBus::Listen<Game::Events::ActivePackSet>(counter);
        MakeManager();
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        PackTest::TearDown();
    }
    // The pop-ups put on show, as "kind id".
    static std::vector<std::string> Popups() {
        std::vector<std::string> shown;
        if (Game::PopupQueue::shown.get() != nullptr)
            for (const auto& entry : *Game::PopupQueue::shown) shown.push_back(entry->ToUtf8());
        return shown;
    }
    static int32_t Entries() { return Game::SaveData::Entries().get_Count(); }
};

TEST_F(ProgressKeysTest, AbsentKeysReadNotStartedAndZeroAndPacksOfOneJoinedIdAndKeyShareThem) {
    const auto pack = ReadPack(Descriptor(""));
    EXPECT_EQ(ProgressKeys::GetPackState(pack.get()), PackProgressState::NotStarted);
    EXPECT_EQ(ProgressKeys::GetPackProgress(pack.get()), 0);
    EXPECT_EQ(ProgressKeys::GetPackStartTime(pack.get()), 0.0);
    EXPECT_EQ(ProgressKeys::StateKey(pack.get())->ToUtf8(), "__demospringPackState");

    const auto a = ReadPack(Descriptor("Id = ab\nKey = c")), b = ReadPack(Descriptor("Id = a\nKey = bc"));
    ProgressKeys::SetPackProgress(a.get(), 4);
    EXPECT_EQ(ProgressKeys::GetPackProgress(b.get()), 4);
    // A text that is no state name reads as not started.
    Game::SaveData::SetString(ProgressKeys::StateKey(a.get()), sr::Str("Begun"));
    EXPECT_EQ(ProgressKeys::GetPackState(a.get()), PackProgressState::NotStarted);
    Game::SaveData::SetString(ProgressKeys::StateKey(a.get()), sr::Str("2"));
    EXPECT_EQ(ProgressKeys::GetPackState(b.get()), PackProgressState::Claimed);
}

TEST_F(ProgressKeysTest, ATokenWithoutAnActivePackWritesNothingAndPastTheTargetTheCountGoesOn) {
    const int32_t before = Entries();
    ProgressKeys::AddProgress();
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(ProgressKeys::GetCounter(), 0);

    const auto pack = ReadPack(Descriptor("Target = 2"));
    ProgressKeys::SetPackProgress(pack.get(), 1);
    ProgressKeys::SetActivePack(pack);
    EXPECT_EQ(PackEvents(), 100);
    EXPECT_EQ(ProgressKeys::GetCounter(), 1);
    for (int i = 0; i < 2; ++i) ProgressKeys::AddProgress();
    EXPECT_EQ(ProgressKeys::GetPackProgress(pack.get()), 3);
    EXPECT_EQ(ProgressKeys::GetRemaining(), -1);
    EXPECT_TRUE(ProgressKeys::IsActivePackComplete());
    EXPECT_EQ(Game::SaveData::get_PendingMode(), 2);  // the count is written later
}

TEST_F(ProgressKeysTest, TheCompletedPopupShowsAtTheTargetAndNotOneBelow) {
    const auto pack = ReadPack(Descriptor("Target = 3"));
    ProgressKeys::SetPackProgress(pack.get(), 2);
    ProgressKeys::SetActivePack(pack);
    ProgressKeys::CheckActivePack();
    EXPECT_TRUE(Popups().empty());
    ProgressKeys::AddProgress();
    ProgressKeys::CheckActivePack();
    EXPECT_EQ(Popups(), std::vector<std::string>{"3 demo"});
}

TEST_F(ProgressKeysTest, ClearingTheActivePackKeepsItsSavedCount) {
    const auto pack = ReadPack(Descriptor(""));
    ProgressKeys::SetActivePack(pack);
    for (int i = 0; i < 3; ++i) ProgressKeys::AddProgress();
    ProgressKeys::ClearActivePack();
    EXPECT_FALSE(ProgressKeys::HasActivePack);
    EXPECT_EQ(ProgressKeys::GetCounter(), 0);
    EXPECT_EQ(ProgressKeys::GetActiveCounter(), 0);
    EXPECT_EQ(ProgressKeys::GetPackProgress(pack.get()), 3);
    ProgressKeys::SetActivePack(pack);
    EXPECT_EQ(ProgressKeys::GetCounter(), 3);
}

TEST_F(ProgressKeysTest, APacksLifeIsSavedByStateNameFromItsStartToItsClaim) {
    const auto pack = ReadPack(Descriptor(""));
    ProgressKeys::StartPack(pack);
    EXPECT_EQ(Popups(), std::vector<std::string>{"1 demo"});
    EXPECT_EQ(PackEvents(), 1);
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(ProgressKeys::StateKey(pack.get()))->ToUtf8(), "Started");
    EXPECT_GT(ProgressKeys::GetPackStartTime(pack.get()), 1.7e9);

    manager->Current = pack;
    ProgressKeys::SetActivePack(pack);
    ProgressKeys::MarkPackClaimed(pack);
    EXPECT_EQ(ProgressKeys::GetPackState(pack.get()), PackProgressState::Claimed);
    EXPECT_FALSE(ProgressKeys::HasActivePack);
    EXPECT_EQ(manager->Current.get(), nullptr);

    const auto other = ReadPack(Descriptor("Id = other"));
    ProgressKeys::EndPackUnfinished(other);
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(ProgressKeys::StateKey(other.get()))->ToUtf8(), "EndedUnfinished");
    EXPECT_EQ(ProgressKeys::LastEndedPack.get(), other.get());
}

}  // namespace
}  // namespace gametest
