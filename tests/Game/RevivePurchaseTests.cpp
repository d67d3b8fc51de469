// The revive controller in a live flow: the offer or the end of the run
// for each death, the rising price, the second panel of a decline, the
// return from the store and the one handling of each death.
#include "Game/AfterRun/RevivePurchase.h"
#include "Game/Progress/StatIds.h"
#include "Game/Framework/ReviveOffer.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::ReviveOffer;
using Game::RevivePurchase;

class RevivePurchaseTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Start();
        AllowPaidRevive(false);
        Manager::SetState(State::Playing);
        controller = manager->reviveController;
        Flow() = {};
    }
    void Taken(bool byVideo) { Game::EventBus::Send<Game::Events::ReviveTaken>(byVideo); }
    static int Stat(int id) { return ReviveOffer::GetStat(id); }

    sr::Ref<RevivePurchase> controller;
};

TEST_F(RevivePurchaseTest, ADeathWithoutTheReviveBitEndsTheRunWithoutAskingTheOffer) {
    AllowPaidRevive(true);
    AllowVideoRevive(true);
    for (int kind : {0, 2}) {
        Game::EventBus::Send<Game::Events::RunStarted>();
        Manager::SetState(State::Playing);
        Flow() = {};
        ReviveOffer::displayedPrice = -1;
        const int writes = saveFile->writes;
        Manager::OfferRevive(kind);
        EXPECT_EQ(ReviveOffer::displayedPrice, -1) << kind;  // the offer was not asked
        EXPECT_EQ(Stat(RevivePurchase::kOffersShownStat), 0) << kind;
        EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), gameOver.get()) << kind;
        EXPECT_EQ(Manager::get_CurrentState(), State::Paused) << kind;
        // Halted, then the run's end, then the save, all at once.
        const std::vector<std::string> expected = {"GamePaused", "GameFlowStateChanged(3)", "RunEnded",
                                                   "SaveRequested"};
        EXPECT_EQ(Flow().events, expected) << kind;
        EXPECT_EQ(saveFile->writes, writes + 1) << kind;
    }
    EXPECT_TRUE(MethodsFoundByName(RevivePurchase::StaticClass(),
                                   {BusHandler("RunStarted"), BusHandler("ReviveDeclined"), BusHandler("ReviveTaken"),
                                    BusHandler("StorePurchaseCompleted"), BusHandler("ReviveTokensNeeded")}));
}

TEST_F(RevivePurchaseTest, WithNoRevivePossibleTheRunEndsOnTheGameOverPanelAndADeclineOnItsSecond) {
    Manager::OfferRevive(1);
    EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), gameOver.get());
    EXPECT_EQ(Count("RunEnded"), 1);
    EXPECT_EQ(ReviveOffer::displayedPrice, 100);  // told before the questions

    Game::EventBus::Send<Game::Events::RunStarted>();
    Manager::SetState(State::Playing);
    AllowVideoRevive(true);
    Manager::OfferRevive(1);
    EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), revive.get());
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);
    EXPECT_EQ(Stat(RevivePurchase::kOffersShownStat), 1);
    EXPECT_EQ(Count("RunEnded"), 1);
    Game::EventBus::Send<Game::Events::ReviveDeclined>();
    EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), secondGameOver.get());
    EXPECT_EQ(Count("RunEnded"), 2);

    // A player past the run-count setting gets the special panel.
    Game::EventBus::Send<Game::Events::RunStarted>();
    AllowVideoRevive(false);
    ReviveOffer::runLimitSetting = 3;
    ReviveOffer::AddToStat(Game::Stats::RunsPlayed, 4);
    Manager::OfferRevive(0);
    EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), special.get());
    EXPECT_TRUE(Game::PostRunHud::videoOfferSuppressed);
}

TEST_F(RevivePurchaseTest, ASecondDeathCallForOneDeathDoesNothing) {
    AllowPaidRevive(true);
    ReviveOffer::SetTokens(1000);
    Manager::OfferRevive(1);
    Manager::OfferRevive(1);
    Manager::OfferRevive(0);
    EXPECT_EQ(Stat(RevivePurchase::kOffersShownStat), 1);
    EXPECT_EQ(Count("RunEnded"), 0);
    Taken(false);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
    Manager::OfferRevive(1);  // a new death after the revive
    EXPECT_EQ(Stat(RevivePurchase::kOffersShownStat), 2);

    // An ended run stays ended until the next one starts.
    Game::EventBus::Send<Game::Events::ReviveDeclined>();
    Manager::OfferRevive(1);
    EXPECT_EQ(Count("RunEnded"), 1);
    Game::EventBus::Send<Game::Events::RunStarted>();
    Manager::OfferRevive(0);
    EXPECT_EQ(Count("RunEnded"), 2);
}

TEST_F(RevivePurchaseTest, BoughtRevivesCostTheirPlaceInTheRunAndARunStartBringsTheFirstPriceBack) {
    AllowPaidRevive(true);
    ReviveOffer::SetTokens(1000);
    const float clock = manager->runStartTime;
    int spent = 0;
    for (int price : {100, 200, 200, 200}) {
        EXPECT_EQ(controller->get_CurrentPrice(), price);
        Manager::OfferRevive(1);
        EXPECT_EQ(ReviveOffer::heldPrice, price);
        Taken(false);
        spent += price;
        EXPECT_EQ(ReviveOffer::Tokens(), 1000 - spent);
        EXPECT_EQ(Stat(RevivePurchase::kReviveSpendStat), spent);
        EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
        EXPECT_FALSE(ReviveOffer::lastRespawnByVideo);
    }
    EXPECT_EQ(ReviveOffer::respawns, 4);
    EXPECT_FLOAT_EQ(manager->runStartTime, clock);  // resumes, not restarts
    EXPECT_EQ(Count("RunStarted"), 0);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(controller->get_CurrentPrice(), 100);

    auto none = RevivePurchase::Create(nullptr, nullptr, sr::Array<int32_t>::New(0));
    EXPECT_THROW(none->get_CurrentPrice(), sr::Error<System::IndexOutOfRangeException>);
}

TEST_F(RevivePurchaseTest, AVideoReviveRaisesThePriceOnlyAfterTheStoreWhenTheStatsAreHighEnough) {
    AllowVideoRevive(true);
    Manager::OfferRevive(1);
    Taken(true);
    EXPECT_TRUE(ReviveOffer::lastRespawnByVideo);
    EXPECT_EQ(controller->reviveCount, 0);
    EXPECT_EQ(Stat(RevivePurchase::kVideoReviveStat), 1);

    // From the store: revived at once, and counted once stat 58 passes 1.
    struct Step {
        int videoRevivesAfter;
        int reviveCount;
    };
    for (Step step : {Step{2, 1}, Step{3, 2}}) {
        Manager::OfferRevive(1);
        Game::EventBus::Send<Game::Events::ReviveTokensNeeded>(false);
        Taken(true);
        EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
        EXPECT_EQ(Stat(RevivePurchase::kVideoReviveStat), step.videoRevivesAfter);
        EXPECT_EQ(controller->reviveCount, step.reviveCount);
        // The purchase that completes later revives nothing more.
        const int respawns = ReviveOffer::respawns;
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::StorePurchaseCompleted)),
                                     sr::Array<sr::Ref<System::Object>>::New(2));
        EXPECT_EQ(ReviveOffer::respawns, respawns);
    }
    EXPECT_EQ(Stat(Game::Stats::VideoRevivesAfterStore), 2);
}

}  // namespace
}  // namespace gametest
