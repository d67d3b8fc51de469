// The store offer prompt: when a configured offer shows, how often, on
// which platforms, and when a new offer id starts its counts again; and
// when the tournament schedule lets a tournament be offered.
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Store/StoreOfferPopupScreen.h"
#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"

namespace gametest::storeoffer {
namespace {

using Game::StoreOfferPrompt;
using Game::TournamentSchedule;

class StoreOfferTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        prompt = Add<StoreOfferPrompt>(Make("Offer"));
        StoreOfferPrompt::showPopup = [this](const sr::Ref<Game::StoreOffer>&) {
            ++shown;
            return true;
        };
    }
    static void Configuration(const std::string& entries) {
        Game::GameConfig::PrimarySections =
            Game::ConfigParser::Parse(sr::Str("section = Tuning\n{\n" + entries + "}\n"));
    }
    static std::string Offer(int id, const char* platforms = "Android;iOS") {
        return "OfferEnabled = true\nOfferPlatforms = " + std::string(platforms) +
               "\nOfferTextsA = a;b\nOfferTextsB = c\nOfferId = " + std::to_string(id) + "\n";
    }
    void ShowAt(int32_t stat) {
        Game::PlayerStats::SetStat(0, stat);
        prompt->TryShow();
    }
    sr::Ref<StoreOfferPrompt> prompt;
    int shown = 0;
};

TEST_F(StoreOfferTest, WithTheDefaultsTheOfferShowsOncePastTheThresholdThenNever) {
    EXPECT_TRUE(MethodsFoundByName(StoreOfferPrompt::StaticClass(),
                                   {BusHandler("ProgressChanged"), BusHandler("LevelReady"), BusHandler("SaveRequested"),
                                    BusHandler("SaveDataLoaded"), BusHandler("GameFlowStateChanged"),
                                    BusHandler("TransitionFinished")}));
    Configuration(Offer(7));
    prompt->Configure();
    ASSERT_TRUE(StoreOfferPrompt::get_HasOffer());
    EXPECT_TRUE(prompt->Offer->Enabled);
    EXPECT_EQ(prompt->Offer->TextsA->Length(), 2);
    EXPECT_EQ(prompt->SeenOfferIds, "|7");
    ShowAt(2);
    EXPECT_EQ(shown, 0);
    // Past the threshold it is tried when the game is back at the home menu,
    // not as a run starts.
    Game::PlayerStats::SetStat(0, 3);
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Playing);
    EXPECT_EQ(shown, 0);
    // Back home under a loading page, it waits for the page to go.
    Game::AnimatedPanel::CoverScreen(true);
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Menu);
    EXPECT_EQ(shown, 0);
    Game::AnimatedPanel::CoverScreen(false);
    Game::EventBus::Send<Game::Events::TransitionFinished>();
    EXPECT_EQ(shown, 1);
    for (int32_t stat : {5, 9, 50}) ShowAt(stat);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(prompt->ShowCount, 1);
    EXPECT_EQ(prompt->LastShownStat, 3);
}

TEST_F(StoreOfferTest, ANewIdRestartsTheCountsButAnIdInsideALongerOneIsNotTakenForIt) {
    const struct {
        const char* seen;
        int id;
        bool resets;
    } cases[] = {{"|123", 12, true}, {"|123", 123, false}, {"|5|12", 12, false}, {"", 1, true}, {"|1", 11, true}};
    for (const auto& c : cases) {
        prompt->Loaded = true;
        prompt->SeenOfferIds = sr::Str(c.seen);
        prompt->ShowCount = 1;
        prompt->LastShownStat = 9;
        prompt->CountersReset = false;
        Configuration(Offer(c.id));
        prompt->Configure();
        EXPECT_EQ(prompt->CountersReset, c.resets) << c.seen << " " << c.id;
        EXPECT_EQ(prompt->ShowCount, c.resets ? 0 : 1) << c.seen << " " << c.id;
    }
}

TEST_F(StoreOfferTest, AnotherPlatformLeavesTheOfferSetButNotEnabledAndNothingShows) {
    Configuration(Offer(3, "Android;Web"));
    prompt->Configure();
    ASSERT_TRUE(StoreOfferPrompt::get_HasOffer());
    EXPECT_FALSE(prompt->Offer->Enabled);
    ShowAt(10);
    EXPECT_EQ(shown, 0);
    // Switched off by the configuration: no offer at all.
    Configuration("OfferEnabled = false\n");
    prompt->Configure();
    EXPECT_FALSE(StoreOfferPrompt::get_HasOffer());
}

TEST_F(StoreOfferTest, TournamentsAreOpenWithoutARequiredScheduleElseOnlyBeforeTheStart) {
    EXPECT_TRUE(TournamentSchedule::get_IsOpen());  // no configuration, no schedule
    auto schedule = Add<TournamentSchedule>(Make("Schedule"));
    Configuration("TournamentRequiresSchedule = true\nTournamentEnabled = true\n");
    EXPECT_FALSE(TournamentSchedule::get_IsOpen());
    ASSERT_TRUE(schedule->LoadConfiguration());  // no start: a day ago
    EXPECT_FALSE(TournamentSchedule::get_IsOpen());
    EXPECT_EQ(schedule->get_Remaining().get_Ticks(), 0);
    schedule->SetSchedule(System::DateTime::get_Now().AddSeconds(3600.0), 40);
    EXPECT_TRUE(TournamentSchedule::get_IsOpen());
    EXPECT_EQ(schedule->get_MinimumStatValue(), 40);
    Configuration("TournamentRequiresSchedule = false\n");
    schedule->ClearSchedule();
    EXPECT_TRUE(TournamentSchedule::get_IsOpen());
}

// The offer of a store item, and its pop-up: an item the store does not
// know, or does not offer (flag 0x10), leaves no offer; a known one is the
// offer's item. The pop-up opens only for an offer with an item or a
// picture and only while no other screen is open; it shows the offer's
// title and lines and a BUY for the item.
class StoreOfferPopupTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        StoreOfferPrompt::showPopup = &Game::StoreOfferPopupScreen::Show;
        prompt = Add<StoreOfferPrompt>(Make("Offer"));
    }
    static void Configuration(const char* item) {
        Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(
            sr::Str("section = Tuning\n{\nOfferEnabled = true\nOfferPlatforms = iOS\nOfferTextsA = BIG SALE\n"
                    "OfferTextsB = two;lines\nOfferId = 4\nOfferItem = " + std::string(item) + "\n}\n"));
    }
    sr::Ref<StoreOfferPrompt> prompt;
};

TEST_F(StoreOfferPopupTest, AnOfferOfAStoreItemAppliesOnlyToAnItemOfferedAndItsPopUpOpensOnlyWhenItMay) {
    Item hidden = NewItem("hidden_pack");
    hidden->flags = 0x10;
    MakeStore({NewItem("coin_pack"), hidden});
    for (const char* item : {"no_such_item", "hidden_pack"}) {
        Configuration(item);
        prompt->Offer = nullptr;
        prompt->Configure();
        EXPECT_FALSE(StoreOfferPrompt::get_HasOffer()) << item;
    }
    Configuration("coin_pack");
    prompt->Configure();
    ASSERT_TRUE(StoreOfferPrompt::get_HasOffer());
    EXPECT_EQ(prompt->Offer->ItemId, "coin_pack");
    EXPECT_TRUE(prompt->Offer->Enabled);

    auto content = Screen(Game::StoreOfferPopupScreen::kScreenName);
    auto popup = Add<Game::StoreOfferPopupScreen>(content);
    popup->titleLabel = Label(content, "Title");
    popup->textLabel = Label(content, "Text");
    popup->buyButton = Child(content, "Buy");
    auto other = Screen("OtherScreen");

    EXPECT_FALSE(Game::StoreOfferPopupScreen::Show(sr::New<Game::StoreOffer>()));  // neither item nor picture
    Game::MenuScreenManager::FindScreen(sr::Str("OtherScreen"));
    Settle();
    Game::PlayerStats::SetStat(0, 3);
    prompt->TryShow();  // another screen is open: refused, not counted
    EXPECT_EQ(prompt->ShowCount, 0);
    CloseFront();

    prompt->TryShow();
    Settle();
    EXPECT_EQ(prompt->ShowCount, 1);
    EXPECT_TRUE(content->get_activeInHierarchy());
    EXPECT_EQ(TextOf(popup->titleLabel), "BIG SALE");
    EXPECT_EQ(TextOf(popup->textLabel), "two\nlines");
    EXPECT_TRUE(popup->buyButton->get_activeSelf());
    EXPECT_TRUE(MethodsFoundByName(Game::StoreOfferPopupScreen::StaticClass(), {InvokeTarget("Buy")}));
    CloseFront();
}

}  // namespace
}  // namespace gametest::storeoffer
