// The pack tickets on the game clock: the first start, the catching up
// after a pause, the refill at the maximum, a ticket taken only for a ticket
// pack, the full-count notification and the countdown text, and the
// tickets bought back.
#include <gtest/gtest.h>

#include <string>

#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Store/PurchaseFlow.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Game/Framework/EventBus.h"
#include "tests/Game/ContentPackTestSupport.h"

namespace gametest {
namespace {

using System::DateTime;
using System::TimeSpan;

class PackTicketsTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        MakeManager();
        tickets->Interval = TimeSpan::FromMinutes(30);
    }
    static DateTime Now() { return Game::GameClock::GetStoredTime(); }
    static void Pass(TimeSpan span) { SetGameClock(Now() + span); }
    void Load() { tickets->Load(Game::SaveData::get_Root()); }
    static std::string Saved(const char* key) {
        const auto text = Game::SaveData::get_Root()->GetString(sr::Str(key));
        return text.get() != nullptr ? text->ToUtf8() : "";
    }
};

TEST_F(PackTicketsTest, AFirstStartHasTheInitialCountAndTheNextRefillAnIntervalAhead) {
    Load();
    EXPECT_EQ(tickets->get_Count(), 2);
    EXPECT_EQ(Saved("PackTicketCount"), "");  // written when it first changes
    EXPECT_EQ(tickets->NextRefill, Now() + TimeSpan::FromMinutes(30));
    EXPECT_EQ(Saved("PackTicketNextRefill"), "2026-01-01 12:30:00");
    EXPECT_TRUE(tickets->Loaded);
}

TEST_F(PackTicketsTest, CatchingUpAddsAUnitPerIntervalPassedAndKeepsTheIntervalRunning) {
    struct Case {
        int overdueMinutes, count, expected, nextInMinutes;
    };
    for (const Case& c : {Case{10, 0, 1, 20}, Case{70, 0, 3, 20}, Case{70, 2, 3, 20}, Case{-5, 0, 0, 5}}) {
        Game::SaveData::SetString(sr::Str("PackTicketCount"), sr::Str(std::to_string(c.count)));
        Game::SaveData::SetString(sr::Str("PackTicketNextRefill"),
                                  (Now() - TimeSpan::FromMinutes(c.overdueMinutes)).ToString("yyyy-MM-dd HH:mm:ss"));
        Load();
        EXPECT_EQ(tickets->get_Count(), c.expected) << c.overdueMinutes;
        EXPECT_EQ(tickets->NextRefill, Now() + TimeSpan::FromMinutes(c.nextInMinutes)) << c.overdueMinutes;
    }
    // A saved time that is no date: the next refill is now.
    Game::SaveData::SetString(sr::Str("PackTicketNextRefill"), sr::Str("tomorrow"));
    Load();
    EXPECT_EQ(tickets->NextRefill, Now() + TimeSpan::FromMinutes(30));  // caught up at once
}

TEST_F(PackTicketsTest, AtTheMaximumTheRefillStillFiresEachIntervalAndIsReported) {
    Load();
    tickets->Add(5);
    EXPECT_EQ(tickets->get_Count(), 3);
    const auto logged = [] {
        const auto& events = Game::EventAnalyticsService::events;
        return events.get() != nullptr ? events->get_Count() : 0;
    };
    const int32_t before = logged();
    Pass(TimeSpan::FromMinutes(30));
    tickets->Tick();
    EXPECT_EQ(tickets->get_Count(), 3);
    EXPECT_EQ(tickets->NextRefill, Now() + TimeSpan::FromMinutes(30));
    EXPECT_EQ(logged(), before + 1);
    EXPECT_NE((*Game::EventAnalyticsService::events)[before]->ToUtf8().find("Timed"), std::string::npos);
    // Taking one at the maximum starts a fresh interval.
    Pass(TimeSpan::FromMinutes(10));
    tickets->SetPending();
    tickets->ConsumeIfPending();
    EXPECT_EQ(tickets->get_Count(), 2);
    EXPECT_TRUE(tickets->get_IsInUse());
    EXPECT_EQ(tickets->NextRefill, Now() + TimeSpan::FromMinutes(30));
}

TEST_F(PackTicketsTest, ARunOfAFreePackTakesNoTicket) {
    Load();
    manager->Current = ReadyPack("EntryCost = Free");
    tickets->SetPending();
    tickets->ConsumeIfPending();
    EXPECT_EQ(tickets->get_Count(), 2);
    manager->Current = ReadyPack("EntryCost = Ticket");
    tickets->Consume(1);
    EXPECT_EQ(tickets->get_Count(), 1);
}

// A run started with a ticket asked for: the HUD shows on the flow's change
// to play, before the run's start event; the ticket must still be taken,
// once, and the run counted as a ticket run.
TEST_F(PackTicketsTest, ATicketAskedForIsTakenAsTheRunsHudShowsAndOnlyOnce) {
    manager->Current = ReadyPack("EntryCost = Ticket");
    tickets->get_gameObject()->SetActive(true);
    Frames(1);
    Load();
    const int32_t runs = Game::PlayerStats::GetStat(136);
    tickets->SetPending();
    Game::EventBus::Send<Game::Events::HudPanelShown>();
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_FALSE(tickets->get_IsPending());
    EXPECT_TRUE(tickets->get_IsInUse());
    EXPECT_EQ(tickets->get_Count(), 1);
    EXPECT_EQ(Game::PlayerStats::GetStat(136), runs + 1);
    // The HUD shown again later in the run (after a pause) takes nothing.
    Game::EventBus::Send<Game::Events::HudPanelShown>();
    EXPECT_EQ(tickets->get_Count(), 1);
}

// A ticket for a watched video comes as its item's award (a video's
// purchase ends pending), one for gems as the purchase's end: each counts
// once, only for the item asked for, and the video's keeps its time.
TEST_F(PackTicketsTest, ABoughtTicketCountsOnceWhetherItsItemIsAwardedOrItsPurchaseEnds) {
    manager->Current = ReadyPack("EntryCost = Ticket");
    tickets->get_gameObject()->SetActive(true);
    Frames(1);
    Load();
    const auto item = [](const char* id) {
        auto made = sr::New<Game::StoreItem>();
        made->id = sr::Str(id);
        made->kind = Game::StoreItemKind::Action;
        return made;
    };
    tickets->BonusEntry = item("pack_ticket_bonus");
    tickets->RefillEntry = item("pack_ticket_refill");
    const auto succeeded = [](const sr::Ref<Game::StoreItem>& bought) {
        Game::EventBus::Send<Game::Events::StorePurchaseCompleted>(bought, sr::Box(Game::PurchaseOutcome::Succeeded));
    };

    tickets->PendingEntry = tickets->BonusEntry;
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(tickets->RefillEntry);  // not the one asked for
    EXPECT_EQ(tickets->get_Count(), 2);
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(tickets->BonusEntry);
    EXPECT_EQ(tickets->get_Count(), 3);
    EXPECT_EQ(Saved("PackTicketCount"), "3");
    EXPECT_EQ(Saved("PackTicketLastBonus"), "2026-01-01 12:00:00");
    succeeded(tickets->BonusEntry);
    EXPECT_EQ(tickets->get_Count(), 3);

    tickets->Consume(3);
    tickets->PendingEntry = tickets->RefillEntry;
    succeeded(tickets->RefillEntry);
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(tickets->RefillEntry);
    EXPECT_EQ(tickets->get_Count(), 1);

    // The video's ticket bought from the store's list, with no pop-up
    // asking: its start asks for it, so the watched video counts, once.
    Game::EventBus::Send<Game::Events::StorePurchaseStarted>(tickets->BonusEntry);
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(tickets->BonusEntry);
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(tickets->BonusEntry);
    EXPECT_EQ(tickets->get_Count(), 2);
    // Any other purchase asks for no ticket.
    Game::EventBus::Send<Game::Events::StorePurchaseStarted>(item("coins_small"));
    EXPECT_EQ(tickets->PendingEntry.get(), nullptr);
}

TEST_F(PackTicketsTest, TheNotificationIsDueWhenTheCountWillBeFullAndCancelledWhenItIs) {
    Load();
    tickets->Count = 1;
    tickets->NextRefill = Now() + TimeSpan::FromSeconds(100);
    tickets->UpdateNotification();
    ASSERT_EQ(Game::LocalNotificationQueue::get_PendingCount(), 1);
    const auto fire = (*Game::LocalNotificationQueue::pending)[int32_t(Game::NotificationKind::Reward)]->fireDate;
    EXPECT_EQ(fire->ToUtf8(), DateTime::get_Now().AddSeconds(1900).ToString("yyyy-MM-dd HH:mm:ss")->ToUtf8());
    tickets->Count = 3;
    tickets->UpdateNotification();
    EXPECT_EQ(Game::LocalNotificationQueue::get_PendingCount(), 0);
}

TEST_F(PackTicketsTest, TheCountdownShowsMinutesAndSecondsOnly) {
    Load();
    tickets->NextRefill = Now() + TimeSpan(1, 5, 7);
    tickets->Tick();
    EXPECT_EQ(tickets->get_CountdownText()->ToUtf8(), "05:07");
}

}  // namespace
}  // namespace gametest
