// The small screen openers: the offer screen's opener and the offer timer's
// kept request, and the granted item's screen handing its item to the
// reward notices as it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Menus/RewardNames.h"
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
    }
    void TearDown() override {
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

}  // namespace
