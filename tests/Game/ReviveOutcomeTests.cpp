// The revive offer's outcomes in a live flow: a death's offer taken with
// the tokens the player holds, with rings that buy the tokens it lacks,
// through a watched video, declined, or left to run out; what each leaves
// in the run, the wallet and the player's statistics.
#include <functional>
#include <string>

#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/AfterRun/RevivePricePanel.h"
#include "Game/AfterRun/RevivePurchase.h"
#include "Game/AfterRun/ReviveTokenPrompt.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Utilities/UnscaledTime.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::PlayerStats;
using Game::ReviveOffer;
using Game::RevivePricePanel;
using Game::RevivePurchase;

class ReviveOutcomeTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Start();
        Add<Game::UnscaledTime>(Make("Clock"));
        Add<Game::SessionState>(Make("Session"));  // the offer's report reads the run's session
        Add<Game::RunStats>(Make("Wallet"));  // the rings the store charges
        AllowPaidRevive(true);
        // The revive's tokens, a ring each.
        const auto storeObject = Make("Store");
        storeObject->SetActive(false);
        const auto store = Add<Game::Store>(storeObject);
        store->items = Game::Store::ItemList::New();
        auto item = sr::New<Game::StoreItem>();
        item->id = sr::Str(Game::ReviveOfferPanel::ReviveItemId);
        item->kind = Game::StoreItemKind::Counted;
        item->currency = Game::StoreCurrency::Standard;
        item->upgradeRow = ReviveOffer::kTokenRow;
        item->enabled = true;
        (*item->levels->prices)[0] = (*item->levels->currentPrices)[0] = 1;
        store->items->Add(item);
        storeObject->SetActive(true);
        Add<Game::PurchaseFlow>(Make("Flow"));
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
        // The offer with its paid option (one button per layout), and the
        // token prompt's price, shown when the offer asks for tokens.
        const auto offerObject = Make("Offer");
        offerObject->SetActive(false);
        offer = Add<Game::ReviveOfferPanel>(offerObject);
        offer->paidOnlyCurrencyButtons = sr::Array<sr::Ref<Game::ReviveOptionButton>>::New(2);
        for (int32_t i = 0; i < 2; ++i)
            (*offer->paidOnlyCurrencyButtons)[i] = paid[i] = Add<Game::ReviveOptionButton>(Make("Paid"));
        tokenPrompt = Make("TokenPrompt");
        tokenPrompt->SetActive(false);
        price = Add<RevivePricePanel>(tokenPrompt);
        price->PriceLabel = Add<Panelkit::UILabel>(Make("Price"));
        // A token for the first revive of a run, two for every later one.
        auto prices = sr::Array<int32_t>::New(2);
        (*prices)[0] = 1;
        (*prices)[1] = 2;
        manager->reviveController->prices = prices;
        Frame();
    }

    // A death in a playing run, with the offer up a frame later.
    void Die() {
        Manager::SetState(State::Playing);
        Flow() = {};
        Manager::OfferRevive(1);
        offer->get_gameObject()->SetActive(true);
        Frames(2);
    }
    // The paid option of the layout on display (setting 20 on: the second).
    void ClickPaid() {
        for (const auto& button : {paid[1], paid[0]})
            if (button->IsActive()) {
                button->OnClick();
                return;
            }
    }
    // The token prompt, when the offer asked for tokens.
    void ShowTokenPrompt() {
        tokenPrompt->SetActive(true);
        Frame();
    }
    static int32_t Tokens() { return ReviveOffer::Tokens(); }

    sr::Ref<Game::ReviveOfferPanel> offer;
    sr::Ref<Game::ReviveOptionButton> paid[2];
    sr::Ref<OrvanEngine::GameObject> tokenPrompt;
    sr::Ref<RevivePricePanel> price;
};

TEST_F(ReviveOutcomeTest, EachOutcomeLeavesTheRunTheWalletAndTheStatisticsAsItShould) {
    struct Case {
        const char* name;
        int32_t tokens;
        bool video;
        std::function<void()> act;
        bool goesOn;
        int32_t tokensAfter, ringsAfter, bought, spent, byVideo;
    };
    const Case cases[] = {
        {"tokens", 3, false, [this] { ClickPaid(); }, true, 2, 10, 1, 1, 0},
        {"rings", 0, false,
         [this] {
             ClickPaid();  // too few tokens: the token prompt
             ShowTokenPrompt();
             EXPECT_EQ(price->PriceLabel->get_text()->ToUtf8(), "1");  // a token's rings
             price->Choose();
         },
         true, 0, 9, 1, 1, 0},
        {"video", 0, true,
         [this] {
             ShowTokenPrompt();
             price->ConfirmVideo();
         },
         true, 0, 10, 0, 0, 1},
        {"declined", 3, false,
         [this] {
             ShowTokenPrompt();
             price->Dismiss();
             Game::EventBus::Send<Game::Events::ReviveDeclined>();
         },
         false, 3, 10, 0, 0, 0},
        {"timed out", 3, false, [this] { Frames(40); }, false, 3, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Game::EventBus::Send<Game::Events::RunStarted>();
        offer->get_gameObject()->SetActive(false);
        tokenPrompt->SetActive(false);
        Game::RunStats::ringBalance = 10;
        ReviveOffer::SetTokens(c.tokens);
        AllowVideoRevive(c.video);
        for (int32_t stat : {55, 56, 57, 58, 60}) PlayerStats::SetStat(stat, 0);
        const int writes = saveFile->writes;
        Die();
        EXPECT_EQ(PlayerStats::GetStat(RevivePurchase::kOffersShownStat), 1) << c.name;
        c.act();
        EXPECT_EQ(Manager::get_CurrentState(), c.goesOn ? State::Playing : State::Paused) << c.name;
        EXPECT_EQ(Count("RunEnded"), c.goesOn ? 0 : 1) << c.name;
        EXPECT_EQ(Tokens(), c.tokensAfter) << c.name;
        EXPECT_EQ(Game::RunStats::ringBalance, c.ringsAfter) << c.name;
        // Statistics 55 and 56 count every revive, 57 the tokens it took, 58 the videos.
        EXPECT_EQ(PlayerStats::GetStat(RevivePurchase::kReviveTotalStat), c.spent + c.byVideo) << c.name;
        EXPECT_EQ(PlayerStats::GetStat(RevivePurchase::kReviveTotalStat2), c.spent + c.byVideo) << c.name;
        EXPECT_EQ(PlayerStats::GetStat(RevivePurchase::kReviveSpendStat), c.spent) << c.name;
        EXPECT_EQ(PlayerStats::GetStat(RevivePurchase::kVideoReviveStat), c.byVideo) << c.name;
        // An end is saved at once; so is the purchase a ring revive makes.
        if (!c.goesOn || c.ringsAfter != 10) EXPECT_GT(saveFile->writes, writes) << c.name;
        if (!c.goesOn)
            EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), secondGameOver.get()) << c.name;
    }
}

// The next death's offer, on a panel still enabled since the last one,
// shows its options again, and costs the next price.
TEST_F(ReviveOutcomeTest, TheNextDeathsOfferOnAPanelStillEnabledShowsItsOptionsAgain) {
    ReviveOffer::SetTokens(3);
    Die();
    ClickPaid();
    ASSERT_EQ(Manager::get_CurrentState(), State::Playing);
    ClickPaid();  // a second tap on the revive taken: no second revive, nothing more paid
    EXPECT_EQ(Tokens(), 2);
    EXPECT_EQ(PlayerStats::GetStat(RevivePurchase::kReviveSpendStat), 1);
    Manager::OfferRevive(1);
    Frames(2);
    EXPECT_TRUE(offer->Has(Game::ReviveOfferState::Shown));
    EXPECT_TRUE(paid[0]->IsActive() || paid[1]->IsActive());
    EXPECT_EQ(Game::ReviveTokenPrompt::GetTokensNeeded(), 2);
    ClickPaid();
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
}

// Without the store's revives (setting 20 off) the price is the revives
// used, and choosing goes on only while the tokens cover them; hidden, the
// panel takes no choice.
TEST_F(ReviveOutcomeTest, WithoutTheStoresRevivesThePriceIsTheRevivesUsedAndAChoiceNeedsTokensForThem) {
    AllowPaidRevive(false);
    AllowVideoRevive(true);  // a death still offers a revive
    price->Flags = 0;
    for (std::string_view name : {Game::EventName(Game::Events::ReviveTokensNeeded), Game::EventName(Game::Events::ReviveTaken)})
        Game::EventBus::AddListener(name, sr::New<FlowRecorder>());
    ReviveOffer::SetTokens(0);
    Die();
    manager->reviveController->reviveCount = 1;
    ShowTokenPrompt();
    EXPECT_FALSE(price->Has(RevivePricePanel::kStoreBought));
    EXPECT_EQ(price->PriceLabel->get_text()->ToUtf8(), "1");
    price->Choose();
    EXPECT_EQ(Count("ReviveTokensNeeded"), 1);
    EXPECT_EQ(Count("ReviveTaken"), 0);
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);
    tokenPrompt->SetActive(false);
    ReviveOffer::SetTokens(1);
    price->Choose();  // hidden: nothing
    EXPECT_EQ(Count("ReviveTaken"), 0);
    ShowTokenPrompt();
    price->Choose();
    EXPECT_EQ(Count("ReviveTaken"), 1);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
    EXPECT_TRUE(MethodsFoundByName(RevivePricePanel::StaticClass(),
                                   {InvokeTarget("Choose"), InvokeTarget("ConfirmVideo"), InvokeTarget("Dismiss"),
                                    BusHandler("StorePurchaseCompleted")}));
}

}  // namespace
}  // namespace gametest
