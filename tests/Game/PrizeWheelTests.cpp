// The prize wheel: the table's weights and pending prize as saved text, the
// rebalance of a won segment, the big prize's sure landing, prize amounts;
// the statistics' spins and days; the day timer's first load, countdown and
// clock without trusted time; the screen's stop angle, its one click a
// frame, a free spin granting the landed prize and the big prize's draw.
#include <numeric>
#include <string>

#include "Game/Daily/PrizeWheel.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Daily/WheelDates.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Daily/WheelStats.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/RewardTestSupport.h"

namespace gametest {
namespace {

using Game::PrizeWheel;
using Game::WheelPrizeTable;
using Game::WheelSpinTimer;
using Game::WheelStats;

sr::Ref<sr::Array<sr::Ref<System::String>>> Ids(std::initializer_list<const char*> ids) {
    auto array = sr::Array<sr::Ref<System::String>>::New(int32_t(ids.size()));
    int32_t i = 0;
    for (const char* id : ids) (*array)[i++] = sr::Str(id);
    return array;
}

template<class T>
sr::Ref<sr::Array<T>> WheelValues(std::initializer_list<T> values) {
    auto array = sr::Array<T>::New(int32_t(values.size()));
    int32_t i = 0;
    for (T value : values) (*array)[i++] = value;
    return array;
}

std::string WheelText(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : ""; }

class PrizeWheelTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        WheelPrizeTable::Instance = nullptr;
        WheelStats::Instance = nullptr;
        WheelSpinTimer::Instance = nullptr;
        Item coins = NewItem("coins", Game::StoreItemKind::Counted);
        coins->count = 1;
        Item gems = NewItem("gems", Game::StoreItemKind::Counted);
        gems->count = 1;
        Item spin = NewItem("wheel_spin", Game::StoreItemKind::Counted, 50);
        spin->count = 1;
        MakeStore({coins, gems, NewItem("boost"), spin});
        Add<Game::PurchaseFlow>(Make("Purchases"));
        MakeNoticeService([&](const char* name) { return Make(name); });
        ClockAt(At(14, 15), true);
        const auto object = Make("Wheel");
        object->SetActive(false);
        table = Add<WheelPrizeTable>(object);
        table->randomEntryId = sr::Str("random");
        table->prizeIds = Ids({"gems", "random"});
        table->prizeAmounts = WheelValues<int32_t>({10, 2});
        table->prizeWeights = WheelValues<int32_t>({50, 50});
        table->prizeChances = WheelValues<int32_t>({100, 0});
        table->poolIds = Ids({"coins", "boost", "gems"});
        table->poolAmounts = WheelValues<int32_t>({100, 1, 5});
        table->poolAllowed = WheelValues<bool>({true, true, true});
        table->poolChances = WheelValues<int32_t>({0, 0, 0});
        stats = Add<WheelStats>(object);
        timer = Add<WheelSpinTimer>(object);
        object->SetActive(true);
    }
    std::string Weights() const { return WheelText(table->FormatSegmentWeights()); }

    sr::Ref<WheelPrizeTable> table;
    sr::Ref<WheelStats> stats;
    sr::Ref<WheelSpinTimer> timer;
};

TEST_F(PrizeWheelTest, SegmentWeightsReadBackAndARefusedTextKeepsThem) {
    table->ResetSegmentWeights();
    EXPECT_EQ(Weights(), "2,14,14,14,14,14,14,14");
    table->LoadSegmentWeights(sr::Str(" 3, 15,15,7,15,15,15,15 "));
    EXPECT_EQ(Weights(), "3,15,15,7,15,15,15,15");
    for (const char* refused : {"1,2,3", "1,2,3,4,5,6,7,8,9", "a,14,14,14,14,14,14,14"}) {
        table->LoadSegmentWeights(sr::Str(refused));
        EXPECT_EQ(Weights(), "3,15,15,7,15,15,15,15") << refused;
    }
    table->LoadSegmentWeights(nullptr);
    EXPECT_EQ(Weights(), "2,14,14,14,14,14,14,14");
}

TEST_F(PrizeWheelTest, AWonSegmentGivesHalfItsWeightToTheOthersAndTheTotalStays100) {
    table->ResetSegmentWeights();
    table->pendingChance = 0;
    const int32_t won = table->RollSegment();
    ASSERT_GE(won, 1);
    // From the defaults: the won segment 7, segment 0 3, every other 15.
    for (int32_t c = 0; c < 8; ++c)
        EXPECT_EQ((*table->segmentWeights)[c], c == won ? 7 : c == 0 ? 3 : 15) << c;
    for (int32_t i = 0; i < 200; ++i) {
        EXPECT_NE(table->RollSegment(), 0);
        const auto& w = *table->segmentWeights;
        ASSERT_EQ(std::accumulate(w.begin(), w.end(), 0), 100);
    }
}

TEST_F(PrizeWheelTest, ASurePendingPrizeAlwaysLandsOnSegment0AndLeavesTheWeights) {
    table->ResetSegmentWeights();
    table->pendingChance = 100;
    table->pendingFromPool = false;
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(table->RollSegment(), 0);
    EXPECT_EQ(Weights(), "2,14,14,14,14,14,14,14");
    // The same chance from the pool counts only for a pool prize.
    table->pendingFromPool = true;
    table->pendingPoolChance = 0;
    EXPECT_NE(table->RollSegment(), 0);
}

TEST_F(PrizeWheelTest, ThePendingPrizeRecordRoundTripsAndAShortOneChangesNothing) {
    table->pendingId = sr::Str("gems");
    table->pendingAmount = 20;
    table->pendingFromPool = true;
    table->pendingChance = 7;
    table->pendingPoolChance = 9;
    const auto saved = table->FormatPendingPrize();
    EXPECT_EQ(WheelText(saved), "gems,20,True,7,9");
    table->pendingId = nullptr;
    table->pendingAmount = 1;
    table->pendingFromPool = false;
    table->LoadPendingPrize(sr::Str("coins,3"));
    EXPECT_EQ(WheelText(table->pendingId), "");
    table->LoadPendingPrize(saved);
    EXPECT_EQ(WheelText(table->pendingId), "gems");
    EXPECT_EQ(table->pendingAmount, 20);
    EXPECT_TRUE(table->pendingFromPool);
    EXPECT_EQ(table->pendingChance, 7);
    EXPECT_EQ(table->pendingPoolChance, 9);
}

TEST_F(PrizeWheelTest, PrizeAmountsComeFromTheListThenThePoolElse1) {
    EXPECT_EQ(table->GetPrizeAmount(Game::Store::GetItem(sr::Str("gems"))), 10);       // the prize list
    EXPECT_EQ(table->GetPrizeAmount(Game::Store::GetItem(sr::Str("coins"))), 2 * 100);  // random entry × pool
    EXPECT_EQ(table->GetPrizeAmount(Game::Store::GetItem(sr::Str("wheel_spin"))), 1);
    EXPECT_EQ(table->IndexOfPoolItem(sr::Str("nothing")), 0);
}

TEST_F(PrizeWheelTest, PoolPicksRespectTheirLimitAndAnExhaustedPoolStillAnswers) {
    table->SeedRandom();
    table->ResetPoolUses();
    int32_t counts[3] = {};
    for (int32_t i = 0; i < 6; ++i) {
        int32_t index = -1;
        table->PickPoolItem(index);
        ++counts[index];
    }
    for (int32_t count : counts) EXPECT_EQ(count, 2);  // fewer than 8 entries: each at most twice
    int32_t index = -1;
    EXPECT_NE(table->PickPoolItem(index), nullptr);   // all used up: the bounded draw takes entry 0
    EXPECT_EQ(index, 0);
}

TEST_F(PrizeWheelTest, StatisticsCountSpinsAndANewDayClearsTheDayCounters) {
    stats->RecordFreeSpin();
    stats->RecordPaidSpin();
    stats->RecordPaidSpin();
    EXPECT_EQ(stats->TotalSpins(), 3);
    EXPECT_FALSE(stats->LastSpinFree());
    EXPECT_EQ(stats->paidSpinsToday, 2);
    stats->StartNewDay();
    EXPECT_EQ(stats->paidSpinsToday, 0);
    EXPECT_EQ(stats->paidSpinsTotal, 2);
}

TEST_F(PrizeWheelTest, StatisticsReadBackTheirCountersAndAnUnreadableDateIsToday) {
    stats->Load(Saved({}));  // no saved date: today
    stats->RecordPaidSpin();
    stats->RecordSegmentPrize(Game::Store::GetItem(sr::Str("coins")), 1);
    stats->OnSaveRequested();
    EXPECT_EQ(SavedText(Game::SaveKeys::WheelStatsDateKey), "2026-01-14T00:00:00Z");
    const auto loaded = Add<WheelStats>(Make("Other"));
    loaded->Load(Game::SaveData::get_Root());
    EXPECT_EQ(loaded->paidSpinsTotal, 1);
    EXPECT_EQ(WheelText(loaded->lastPrizeId), "coins");
    EXPECT_EQ(int32_t(loaded->lastPrizeSource), 1);
    EXPECT_EQ(loaded->statsDate, At(14, 0));
    ClockAt(At(20, 9), true);
    // A load on a component already used also drops what is never saved.
    loaded->RecordVisit();
    loaded->RecordPaidSpin();
    loaded->EndVisit(0);
    loaded->StartNewDay();
    loaded->Load(Saved({{"wheel_stats_date", "14/01/2026 00:00:00"}}));
    EXPECT_EQ(loaded->statsDate, At(20, 0));
    EXPECT_EQ(WheelText(loaded->lastPrizeId), Game::WheelNames::NoPrizeId);
    EXPECT_EQ(loaded->visits, 0);
    EXPECT_FALSE(loaded->visitEnded);
    EXPECT_FALSE(loaded->dayOpen);
    EXPECT_TRUE(loaded->LastSpinFree());
}

TEST_F(PrizeWheelTest, WithoutASaveTheFreeSpinIsReadyAndTheWeightsDefault) {
    timer->Load(Saved({}));
    EXPECT_TRUE(timer->freeSpinReady);
    EXPECT_TRUE(timer->firstSpinPending);
    EXPECT_TRUE(timer->videoSpinOffered);
    EXPECT_EQ(Weights(), "2,14,14,14,14,14,14,14");
}

TEST_F(PrizeWheelTest, AFreeSpinAt15WaitsNineHoursAndTheNextDayStartsOnce) {
    timer->Load(Saved({}));
    timer->firstSpinPending = false;
    timer->firstSpinTaken = true;
    ClockAt(At(14, 15), true);
    timer->ConsumeFreeSpin();
    EXPECT_FLOAT_EQ(timer->UpdateTimer(), 32400.0f);
    EXPECT_FALSE(timer->freeSpinReady);
    stats->RecordPaidSpin();
    table->LoadSegmentWeights(sr::Str("3,15,15,7,15,15,15,15"));
    ClockAt(At(15, 0, 0, 1), true);
    EXPECT_EQ(timer->UpdateTimer(), 0.0f);
    EXPECT_TRUE(timer->freeSpinReady);
    EXPECT_EQ(stats->paidSpinsToday, 0);
    EXPECT_EQ(Weights(), "2,14,14,14,14,14,14,14");
    stats->RecordPaidSpin();
    EXPECT_EQ(timer->UpdateTimer(), 0.0f);
    EXPECT_EQ(stats->paidSpinsToday, 1);  // no second new day
}

TEST_F(PrizeWheelTest, WithoutATrustedClockTheTimerAnswers1AndHidesTheOffer) {
    const auto a = Make("OfferA"), b = Make("OfferB");
    (*timer->videoOfferObjects)[0] = a;
    (*timer->videoOfferObjects)[1] = b;
    timer->Load(Saved({}));
    for (auto last : {At(13, 0), At(1, 0), At(14, 14)}) {
        timer->lastSpinDate = last;
        ClockAt(At(14, 15), false);
        EXPECT_EQ(timer->UpdateTimer(), 1.0f);
        EXPECT_FALSE(timer->freeSpinReady);
        EXPECT_FALSE(a->get_activeSelf());
        EXPECT_FALSE(b->get_activeSelf());
    }
}

TEST_F(PrizeWheelTest, DatesAreIsoTextReadBackExactly) {
    System::DateTime read;
    EXPECT_EQ(WheelText(Game::WheelDates::Write(At(14, 0))), "2026-01-14T00:00:00Z");
    ASSERT_TRUE(Game::WheelDates::TryRead(sr::Str("2026-12-14T00:00:00Z"), read));
    EXPECT_EQ(read, System::DateTime(2026, 12, 14));
    for (const char* other : {"12/14/2026 00:00:00", "2026-12-14", ""})
        EXPECT_FALSE(Game::WheelDates::TryRead(sr::Str(other), read)) << other;
}

class PrizeWheelScreenTest : public PrizeWheelTest {
protected:
    void SetUp() override {
        PrizeWheelTest::SetUp();
        timer->Load(Saved({}));
        table->RefreshAvailability();
        Add<Game::UnscaledTime>(Make("RealTime"));  // the wheel turns in real time
        const auto object = Make("WheelScreen");
        object->SetActive(false);
        wheel = Add<PrizeWheel>(object);
        for (int32_t i = 0; i < 8; ++i) (*wheel->amountLabels)[i] = Add<Panelkit::UILabel>(Make("Amount"));
        object->SetActive(true);
        for (int i = 0; i < 2; ++i) Step();
    }
    // A frame with its late update (the wheel clears its click latch there).
    void Step() {
        Frame();
        GetLateBehaviourManager().Update();
    }
    template<class Done>
    bool StepUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }
    sr::Ref<PrizeWheel> wheel;
};

TEST_F(PrizeWheelScreenTest, TheSpinStopsInsideTheRolledSegment) {
    table->pendingChance = 0;
    ClockAt(At(14, 15, 0, 45), true);
    wheel->Spin();
    const int32_t landed = wheel->landedSegment;
    ASSERT_GE(landed, 1);
    // At second 45.000 the stop is 22 degrees past the segment's centre.
    EXPECT_FLOAT_EQ(wheel->targetAngle, 5 + 1800 + landed * 45 + 22);
    float lastSpeedFull = 0;
    ASSERT_TRUE(StepUntil([&] {
        const float before = wheel->angle;
        if (!wheel->spinning) return true;
        Step();
        if (wheel->angle - before >= 600 * 0.1f - 0.01f) lastSpeedFull = wheel->angle;
        return false;
    }));
    EXPECT_LE(lastSpeedFull, wheel->targetAngle - 900 + 60);  // slowed once less than 900 degrees remain
    EXPECT_EQ(wheel->SegmentAt(wheel->angle), landed);
}

TEST_F(PrizeWheelScreenTest, OfTwoClicksInAFrameOnlyTheFirstActs) {
    wheel->OnFreeSpinClicked();
    wheel->OnPaidSpinClicked();
    EXPECT_EQ(stats->freeSpinsTotal, 1);
    EXPECT_EQ(stats->paidSpinsTotal, 0);
    EXPECT_TRUE(wheel->spinning);
}

TEST_F(PrizeWheelScreenTest, AFreeSpinGrantsTheLandedPrizeAndSavesItsDate) {
    table->pendingChance = 100;  // segment 0: the big prize
    const auto prize = (*wheel->segmentItems)[0];
    ASSERT_NE(prize, nullptr);
    wheel->OnFreeSpinClicked();
    ASSERT_TRUE(StepUntil([&] { return wheel->landedSegment == -1 && wheel->resultPending; }));
    EXPECT_EQ(stats->bigPrizesTotal, 1);
    EXPECT_EQ(WheelText(stats->lastPrizeId), WheelText(prize->id));
    EXPECT_FALSE(timer->firstSpinPending);
    EXPECT_EQ(SavedText(Game::SaveKeys::WheelPrizeDateKey), "2026-01-14T00:00:00Z");
}

// The spin's sparks play from the spin's start and follow the pointer's
// anchor (in front of the wheel, z -1) while it turns; at the stop they end
// and the won segment's burst plays on that segment's icon, the big prize's
// on segment 0's.
TEST_F(PrizeWheelScreenTest, TheSpinsSparksFollowThePointerAndTheWinBurstPlaysOnTheWonIcon) {
    using OrvanEngine::Vector3;
    const auto root = Make("Effects");
    for (const char* name : {"Sparks", "SegmentWin", "BigWin"}) {
        const auto object = Make(name);
        object->get_transform()->set_parent(root->get_transform());
        object->AddComponent(sr::Str("ParticleSystem"));
        object->SetActive(false);
    }
    Add<Game::EffectRegistry>(root);
    const auto anchor = Make("Anchor");
    anchor->get_transform()->set_position(Vector3(0.3f, 0.6f, 0.f));
    wheel->pointerAnchor = anchor->get_transform();
    for (int32_t i = 0; i < 8; ++i) {
        (*wheel->segmentIcons)[i] = Add<Panelkit::UITexture>(Make("Icon"));
        (*wheel->segmentIcons)[i]->get_transform()->set_position(Vector3(0.1f * i, -0.1f * i, 0.f));
    }
    const auto effect = [](const char* name) { return Game::EffectRegistry::Get(sr::Str(name)); };
    const auto playing = [&](const char* name) {
        return effect(name)->get_gameObject()->get_activeSelf() && effect(name)->get_isPlaying();
    };
    Step();  // the registry starts
    wheel->spinEffectName = sr::Str("Sparks");
    wheel->segmentWinEffectName = sr::Str("SegmentWin");
    wheel->bigWinEffectName = sr::Str("BigWin");
    for (int pending : {0, 100}) {
        table->pendingChance = pending;
        wheel->Spin();
        const int32_t landed = wheel->landedSegment;
        Step();
        EXPECT_TRUE(playing("Sparks")) << pending;
        const Vector3 at = effect("Sparks")->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.x, 0.3f);
        EXPECT_FLOAT_EQ(at.y, 0.6f);
        EXPECT_FLOAT_EQ(at.z, -1.f);
        ASSERT_TRUE(StepUntil([&] { return wheel->resultPending; })) << pending;
        EXPECT_FALSE(playing("Sparks")) << pending;
        const char* won = landed == 0 ? "BigWin" : "SegmentWin";
        EXPECT_EQ(landed == 0, pending == 100);
        EXPECT_TRUE(playing(won)) << pending;
        EXPECT_FALSE(playing(landed == 0 ? "SegmentWin" : "BigWin")) << pending;
        const Vector3 burst = effect(won)->get_transform()->get_position();
        EXPECT_FLOAT_EQ(burst.x, 0.1f * landed);
        EXPECT_FLOAT_EQ(burst.y, -0.1f * landed);
        EXPECT_FLOAT_EQ(burst.z, -1.f);
        ASSERT_TRUE(StepUntil([&] { return wheel->landedSegment == -1; })) << pending;
        Game::EffectRegistry::Stop(effect(won));
        wheel->OnMenuClosed();  // the prize's screen closed
    }
}

TEST_F(PrizeWheelScreenTest, TheBigPrizeDrawSlowsOverItsLastSevenSteps) {
    EXPECT_FLOAT_EQ(wheel->RollStepInterval(0), 0.1f);
    EXPECT_FLOAT_EQ(wheel->RollStepInterval(24), 0.1f);
    EXPECT_FLOAT_EQ(wheel->RollStepInterval(25), 0.1f + 0.125f * 0.7f);
    EXPECT_FLOAT_EQ(wheel->RollStepInterval(28), 0.45f);
    EXPECT_FLOAT_EQ(wheel->RollStepInterval(31), 0.1f + 0.875f * 0.7f);
}

}  // namespace
}  // namespace gametest
