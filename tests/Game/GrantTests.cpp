// The one-off gifts: the loadout rows' grant (each row's screen once, the
// units once, its save keys) and the four one-time currency bonuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Boosts/BonusGrant.h"
#include "Game/Online/Downloads/PlatformAvailability.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace {

class CurrencyLog : public System::Object {
    SR_CLASS(CurrencyLog, System::Object);

public:
    std::vector<std::pair<int32_t, int32_t>> changes;

private:
    SR_METHOD(OnSecondCurrencyChanged);
    void OnSecondCurrencyChanged(int32_t amount, int32_t source) { changes.emplace_back(amount, source); }
};

class GrantTest : gametest::TestClassesOf<CurrencyLog>, public gametest::GameFrameTest {
protected:
    static sr::Ref<Game::SaveDataSection> Section(std::initializer_list<std::pair<const char*, const char*>> values) {
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : values) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(entries);
    }
};

TEST_F(GrantTest, EachRowIsGrantedOnceAndTheUnitsAreAddedOnce) {
    const auto grant = Add<Game::UpgradeGrant>(Make("Grant"));
    Game::UpgradeGrant::Grant(13);
    Game::UpgradeGrant::Grant(13);
    EXPECT_EQ(grant->grantedCount, 1);
    EXPECT_TRUE(Game::UpgradeGrant::IsGranted(2));
    EXPECT_FALSE(Game::UpgradeGrant::IsGranted(0));

    const int32_t before = Game::PowerupGenerator::GetCount(11, 0);
    Game::UpgradeGrant::ApplyGrantedRows();
    Game::UpgradeGrant::ApplyGrantedRows();
    EXPECT_EQ(Game::PowerupGenerator::GetCount(11, 0), before + 3);
    EXPECT_EQ(Game::PowerupGenerator::GetCount(15, 0), before + 3);
    EXPECT_TRUE(grant->applied);

    // A second grant component gives way to the first.
    Add<Game::UpgradeGrant>(Make("Second"));
    Frame();
    EXPECT_EQ(Game::UpgradeGrant::get_Instance(), grant);
}

TEST_F(GrantTest, TheGrantFlagsReadBackFromTheirTextAndAreAllClearWithoutIt) {
    const auto grant = Add<Game::UpgradeGrant>(Make("Grant"));
    grant->Load(Section({{"UpgradeGrantCount", "2"}, {"UpgradeGrantFlags", "True,False,True,False,False"}}));
    EXPECT_EQ(grant->grantedCount, 2);
    EXPECT_FALSE(grant->applied);
    std::string flags;
    for (int32_t i = 0; i < 5; ++i) flags += Game::UpgradeGrant::IsGranted(i) ? '1' : '0';
    EXPECT_EQ(flags, "10100");

    Game::SaveData::Clear();
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(sr::Str("UpgradeGrantFlags"))->ToUtf8(), "True,False,True,False,False");

    grant->Load(Section({{"UpgradeGrantApplied", "True"}}));
    EXPECT_TRUE(grant->applied);
    for (int32_t i = 0; i < 5; ++i) EXPECT_FALSE(Game::UpgradeGrant::IsGranted(i));
}

TEST_F(GrantTest, BonusesFollowTheirSettingAndGuardStatistic) {
    const auto settings = Add<Game::GameSettings>(Make("Settings"));
    settings->overrideA = Game::ConfigParser::Parse(
        sr::Str("section = settings\nsetting01 = 1\nsetting02 = 1\nsetting03 = 1\nsetting04 = 0\n"));
    const auto log = sr::New<CurrencyLog>();
    Game::EventBus::Listen<Game::Events::SecondCurrencyChanged>(sr::Ref<System::Object>(log));

    // Kind 2 once: its guard becomes 1.
    EXPECT_TRUE(Game::BonusGrant::Grant(2));
    EXPECT_EQ(Game::PlayerStats::GetStat(95), 1);
    EXPECT_FALSE(Game::BonusGrant::Grant(2));
    // Kind 0 again and again while its guard stays 1; not before.
    EXPECT_FALSE(Game::BonusGrant::Grant(0));
    Game::PlayerStats::SetStat(94, 1);
    EXPECT_TRUE(Game::BonusGrant::Grant(0));
    EXPECT_TRUE(Game::BonusGrant::Grant(0));
    // Kind 3 is switched off; kinds outside 0..3 are nothing.
    EXPECT_FALSE(Game::BonusGrant::Grant(3));
    EXPECT_FALSE(Game::BonusGrant::Grant(4));
    EXPECT_FALSE(Game::BonusGrant::Grant(-1));
    EXPECT_EQ(Game::PlayerStats::GetStat(97), 0);

    EXPECT_EQ(Game::PlayerStats::GetStat(Game::Stats::BonusGrants), 3);
    EXPECT_EQ(log->changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {1, 6}, {1, 6}}));
    EXPECT_EQ(Game::BonusGrant::pendingNotices->get_Count(), 3);

    // The scene's component asks for kind 1 once.
    Game::PlayerStats::SetStat(96, 2);
    Add<Game::BonusOnFirstUpdate>(Make("Bonus"));
    Frames(3);
    EXPECT_EQ(log->changes.size(), 4u);
    EXPECT_EQ(log->changes.back(), std::make_pair(1, 4));
}

struct CheckCount {
    static inline int calls = 0;
    static inline bool answer = true;
    static bool Ask() {
        ++calls;
        return answer;
    }
};

// The cached plug-in answers are asked again only after 1.5 s of real time.
TEST_F(GrantTest, ACachedAvailabilityIsAskedAtMostOnceAnIntervalAndSetRestartsIt) {
    CheckCount::calls = 0;
    CheckCount::answer = true;
    const auto cached =
        sr::New<Game::CachedCheck>(Game::AvailabilityCheck::FromFunction(&CheckCount::Ask), true);
    EXPECT_TRUE(cached->Get());
    EXPECT_EQ(CheckCount::calls, 1);  // the first read asks
    CheckCount::answer = false;
    Frame(0.5);
    EXPECT_TRUE(cached->Get());  // the stored answer
    EXPECT_EQ(CheckCount::calls, 1);
    Frame(1.1);
    EXPECT_FALSE(cached->Get());
    EXPECT_EQ(CheckCount::calls, 2);
    cached->Set(true);
    Frame(1.0);
    EXPECT_TRUE(cached->Get());
    EXPECT_EQ(CheckCount::calls, 2);
    EXPECT_NEAR(cached->get_Age(), 1.0f, 0.05f);
}

}  // namespace
