// Setting 20 withdraws row 0's item: its store items once the settings and
// the store have both reported, and at the next session sync its units
// turned into the second currency, once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/Progress/RunStats.h"
#include "Game/Store/ItemRetirementSwitch.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Settings/GameSettings.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {
namespace itemretirement {

class CurrencyChanges : public System::Object {
    SR_CLASS(CurrencyChanges, System::Object);

public:
    std::vector<std::pair<int32_t, int32_t>> changes;

private:
    SR_METHOD(OnSecondCurrencyChanged);
    void OnSecondCurrencyChanged(int32_t amount, int32_t source) { changes.emplace_back(amount, source); }
};

class ItemRetirementTest : TestClassesOf<CurrencyChanges>, public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        settings = Add<Game::GameSettings>(Make("Settings"));
        retirement = Add<Game::ItemRetirementSwitch>(Make("Retirement"));
        retirement->retiredItemIds = sr::NewArray<sr::Ref<System::String>>(1);
        (*retirement->retiredItemIds)[0] = sr::Str("magnet_time");
        log = sr::New<CurrencyChanges>();
        Game::EventBus::Listen<Game::Events::SecondCurrencyChanged>(sr::Ref<System::Object>(log));
        Game::PowerupGenerator::ChangeCount(0, 0, 3, true);
    }
    void Setting20(int value) {
        settings->overrideA =
            Game::ConfigParser::Parse(sr::Str("section = settings\nsetting20 = " + std::to_string(value) + "\n"));
    }
    static void Send(const char* name) { Game::EventBus::Send(sr::Str(name)); }
    Game::StoreCurrency Currency() const { return Game::Store::GetItem(sr::Str("magnet_time"))->currency; }

    sr::Ref<Game::GameSettings> settings;
    sr::Ref<Game::ItemRetirementSwitch> retirement;
    sr::Ref<CurrencyChanges> log;
};

TEST_F(ItemRetirementTest, TheHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::ItemRetirementSwitch::StaticClass(),
                                   {BusHandler("SettingsLoaded"), BusHandler("StoreReady"), BusHandler("PrizeTableReady"),
                                    BusHandler("SessionSyncRequested")}));
}

TEST_F(ItemRetirementTest, SwitchedOffNothingChanges) {
    MakeStore({NewItem("magnet_time")});
    Setting20(0);
    Send("SettingsLoaded");
    Send("StoreReady");
    Send("SessionSyncRequested");
    EXPECT_EQ(Currency(), Game::StoreCurrency::Standard);
    EXPECT_EQ(Game::PowerupGenerator::GetCount(0, 0), 3);
    EXPECT_TRUE(log->changes.empty());
}

// On: the store item waits for the store; the sync converts nothing before
// the settings were seen, then the three units once.
TEST_F(ItemRetirementTest, SwitchedOnTheStoreWaitsForItsReadinessAndTheUnitsConvertOnce) {
    Setting20(1);
    Send("SessionSyncRequested");
    EXPECT_EQ(Game::PowerupGenerator::GetCount(0, 0), 3) << "no settings seen yet";
    Send("SettingsLoaded");
    MakeStore({NewItem("magnet_time")}, false);
    EXPECT_EQ(Currency(), Game::StoreCurrency::Standard);
    Send("StoreReady");
    EXPECT_EQ(Currency(), Game::StoreCurrency::Unavailable);
    EXPECT_EQ(Game::StoreHelper::GetPrice(Game::Store::GetItem(sr::Str("magnet_time")), 1), -1);

    // The pages screen is missing here: showing its page raises, after the
    // conversion; a second sync has nothing left to convert.
    EXPECT_ANY_THROW(Send("SessionSyncRequested"));
    Send("SessionSyncRequested");
    EXPECT_EQ(Game::PowerupGenerator::GetCount(0, 0), 0);
    EXPECT_EQ(Game::PowerupGenerator::GetCount(0, 1), 0) << "row 0 is shared";
    EXPECT_EQ(log->changes, (std::vector<std::pair<int32_t, int32_t>>{{3, 10}}));
    Game::StoreHelper::SetUnavailable(sr::Str("magnet_time"), false);
    EXPECT_EQ(Currency(), Game::StoreCurrency::Standard);
}

}  // namespace itemretirement
}  // namespace
}  // namespace gametest
