// The small screen openers: the offer screen's opener and the offer timer's
// kept request, and the granted item's screen handing its item to the
// reward notices as it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/MissionManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Menus/ScreenOpeners.h"
#include "tests/Game/RewardTestSupport.h"

namespace {

using namespace gametest;
using Game::MenuScreenManager;
using Lines = std::vector<std::string>;

class ScreenOpenerTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        Game::GrantedItemScreen::pendingItem = nullptr;
        Game::NextRewardScreen::instance = nullptr;
    }
    void TearDown() override {
        Game::NextRewardScreen::instance = nullptr;
        MenuScreenManager::instance = manager;
        Game::GrantedItemScreen::pendingItem = nullptr;
        RewardScreenTest::TearDown();
    }
};

TEST_F(ScreenOpenerTest, TheOfferTimerKeepsItsRequestUntilAMenuScreenManagerOpensTheOfferScreen) {
    Screen(Game::ScreenOpenerNames::OfferScreen);
    auto timer = Add<Game::OfferTimer>(Make("OfferTimer"));
    MenuScreenManager::instance = nullptr;
    EXPECT_FALSE(Game::OfferScreenOpener::TryOpen());
    timer->RequestScreen();
    Frames(3);
    EXPECT_TRUE(timer->screenRequested);

    MenuScreenManager::instance = manager;
    Frame();
    EXPECT_FALSE(timer->screenRequested);
    EXPECT_EQ(manager->QueuedCount(), 1);
    Frames(3);
    EXPECT_EQ(manager->QueuedCount(), 1);  // asked once only
}

TEST_F(ScreenOpenerTest, ContinueClosesTheGrantedItemsScreenAndShowsItsItemOnceAsANoticeOfTemplate22) {
    MakeStore({NewItem("gift", Game::StoreItemKind::Pack)});
    const Item gift = Game::Store::GetItem(sr::Str("gift"));
    Screen(Game::RewardNames::RewardNoticeScreenName);
    MakeNoticeService([&](const char* name) { return Make(name); });
    Screen(Game::ScreenOpenerNames::GrantedItemScreenName);
    auto screen = Add<Game::GrantedItemScreen>(Make("Buttons"));
    TakeNotices();

    Game::GrantedItemScreen::Open(gift);
    EXPECT_EQ(manager->QueuedCount(), 1);
    Settle();
    screen->Continue();
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(22, gift, 1, 0)"}));
    EXPECT_EQ(Game::GrantedItemScreen::pendingItem.get(), nullptr);
    Settle();
    // The notice screen follows the closed one; a second Continue only closes.
    EXPECT_EQ(manager->QueuedCount(), 1);
    screen->Continue();
    EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(ScreenOpenerTest, TheNextRewardScreenShowsTheAmountOfTheMissionLevelsRewardAndOpensOnlyWithAKnownItem) {
    auto low = NewItem("reward_low", Game::StoreItemKind::Pack), high = NewItem("reward_high", Game::StoreItemKind::Pack);
    low->amounts->amount = 250;
    high->amounts->amount = 900;
    MakeStore({low, high});
    UseTexts({{"next_reward_amount", "NEXT: {0}"}});
    Screen(Game::ScreenOpenerNames::NextRewardScreenName);
    const auto screenObject = Make("NextReward");
    const auto label = Label(screenObject, "Amount", true);
    auto screen = Add<Game::NextRewardScreen>(screenObject);
    screen->rewardLabel = label;
    EXPECT_EQ(Game::NextRewardScreen::instance.get(), screen.get());

    // No mission manager yet: nothing shows and nothing opens.
    screen->ShowNextReward();
    EXPECT_EQ(manager->QueuedCount(), 0);

    auto missions = Add<Game::MissionManager>(Make("Missions"));
    missions->rewardItemIdLow = sr::Str("reward_low");
    missions->rewardItemIdMid = sr::Str("unknown");
    missions->rewardItemIdHigh = sr::Str("reward_high");
    missions->rewardLowMaxLevel = 2;
    missions->rewardMidMaxLevel = 3;
    struct Case {
        int32_t completed;
        const char* shown;
        int32_t queued;
    };
    // Levels 1, 3 (the unknown mid reward: nothing) and 4.
    for (const Case& c : {Case{0, "NEXT: 250", 1}, Case{6, "", 0}, Case{9, "NEXT: 900", 1}}) {
        SCOPED_TRACE(c.completed);
        label->set_text(sr::Str(""));
        missions->completedCount = c.completed;
        screen->ShowNextReward();
        EXPECT_EQ(TextOf(label), c.shown);
        EXPECT_EQ(manager->QueuedCount(), c.queued);
        Settle();
        if (c.queued > 0) MenuScreenManager::CloseScreen();
        Settle();
    }
    EXPECT_EQ(label->get_gameObject()->GetComponent<Game::LocalizedLabel>()->key->ToUtf8(), "next_reward_amount");
}

}  // namespace
