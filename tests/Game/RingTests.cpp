// Rings: the groups and their manager, and the run statistics that collect
// and bank them.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/RewardedOfferPopup.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/StoreSeenMarker.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackTriggerList.h"
#include "ScriptAPI/Quaternion.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::Ring;
using Game::RingGroup;
using Game::RingGroupManager;
using Game::RingHandle;
using Game::RunStats;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

class RingLineListener : public System::Object {
    SR_CLASS(RingLineListener, System::Object);

public:
    std::vector<std::tuple<int32_t, float, float>> passed;

private:
    SR_METHOD(OnRingLinePassed);
    void OnRingLinePassed(int32_t count, float first, float last) { passed.emplace_back(count, first, last); }
};

class RingTest : gametest::TestClassesOf<RingLineListener>, public gametest::GameTest {
protected:
    RingHandle AddAt(const sr::Ref<RingGroup>& group, const sr::Ref<OrvanEngine::GameObject>& parent, float distance,
                     int32_t tags = 0, float height = 0.8f) {
        const Vector3 at(0, height, distance);
        return group->AddRing(parent, tags, at, Quaternion::get_identity(), Vector3(0, 0, distance), Vector3::get_up(),
                              distance);
    }
};

TEST_F(RingTest, AFullGroupRefusesTheNextRingAndKeepsTheLineExtent) {
    auto group = sr::New<RingGroup>(20, false);
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    for (int32_t i = 0; i < 20; ++i) EXPECT_TRUE(AddAt(group, piece, 10.f + i).IsValid()) << i;
    EXPECT_FALSE(AddAt(group, piece, 99.f).IsValid());
    EXPECT_EQ(group->remaining, 20);
    EXPECT_EQ(group->ringCount, 20);
    EXPECT_EQ(group->minDistance, 10.f);
    EXPECT_EQ(group->maxDistance, 29.f);
    // A collected slot is taken again; a reset empties the group.
    group->CollectRing(group->GetRing(3));
    EXPECT_EQ(AddAt(group, piece, 50.f).ring.get(), group->GetRing(3).get());
    EXPECT_EQ(group->GetRing(20), nullptr);
    group->Reset();
    EXPECT_TRUE(group->IsFree());
    EXPECT_EQ(group->minDistance, RingGroup::kNoDistance);
    EXPECT_FALSE(group->GetRing(0)->active);
}

TEST_F(RingTest, CollectingTheLastRingOfATagMarksTheGroupOnce) {
    auto group = sr::New<RingGroup>(20, false);
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    const RingHandle plain = AddAt(group, piece, 1.f, 0);
    const RingHandle both = AddAt(group, piece, 2.f, 0b11);
    const RingHandle second = AddAt(group, piece, 3.f, 0b10);
    EXPECT_EQ(group->TagCount(0), 1);
    EXPECT_EQ(group->TagCount(1), 2);

    group->CollectRing(plain.ring);
    EXPECT_TRUE(group->Has(RingGroup::kCollected));
    EXPECT_FALSE(group->Has(RingGroup::kTagEmptied));
    EXPECT_EQ(group->TagCount(0), 1);
    EXPECT_EQ(group->TagCount(1), 2);
    EXPECT_TRUE(plain.ring->collectedPending);

    group->CollectRing(both.ring);  // tag 0 runs out, tag 1 does not
    EXPECT_TRUE(group->Has(RingGroup::kTagEmptied));
    group->Clear(RingGroup::kTagEmptied | RingGroup::kCollected);
    group->CollectRing(second.ring);  // tag 1 runs out
    EXPECT_TRUE(group->Has(RingGroup::kTagEmptied));
    EXPECT_EQ(group->remaining, 0);
}

TEST_F(RingTest, APassedLineIsReportedOnceAndRingsOfARemovedPieceStopCounting) {
    auto listener = sr::New<RingLineListener>();
    Game::EventBus::Listen<Game::Events::RingLinePassed>(listener);
    auto group = sr::New<RingGroup>(20, false);
    sr::Ref<OrvanEngine::GameObject> kept = Make("Kept");
    sr::Ref<OrvanEngine::GameObject> gone = Make("Gone");
    AddAt(group, kept, 5.f);
    AddAt(group, gone, 6.f);
    AddAt(group, gone, 7.f);
    OrvanEngine::Object::DestroyImmediate(gone);

    group->CheckPassed(7.f);  // not beyond the last ring yet
    EXPECT_EQ(group->remaining, 1);
    EXPECT_TRUE(listener->passed.empty());
    group->CheckPassed(8.f);
    group->CheckPassed(9.f);
    ASSERT_EQ(listener->passed.size(), 1u);
    EXPECT_EQ(listener->passed[0], std::make_tuple(3, 5.f, 7.f));

    // A line whose tag ran out is not reported as passed.
    auto tagged = sr::New<RingGroup>(20, false);
    AddAt(tagged, kept, 1.f, 0b1);
    AddAt(tagged, kept, 2.f, 0);
    tagged->CollectRing(tagged->GetRing(0));
    tagged->CheckPassed(10.f);
    EXPECT_EQ(listener->passed.size(), 1u);
    Game::EventBus::Unlisten<Game::Events::RingLinePassed>(listener);
}

TEST_F(RingTest, TheManagerHandsOutFreeTrackGroupsAndThreeReservedOnes) {
    sr::Ref<RingGroupManager> manager = Add<RingGroupManager>(Make("Rings"));
    ASSERT_EQ(manager->get_Groups()->Length(), 8);
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    sr::Ref<RingGroup> first = manager->FindFreeGroup();
    EXPECT_EQ(first.get(), (*manager->get_Groups())[0].get());
    EXPECT_EQ(first->get_Capacity(), 20);
    AddAt(first, piece, 1.f);
    AddAt(first, piece, 2.f);
    first->CollectRing(first->GetRing(0));
    // Passed but not all collected: still busy.
    first->CheckPassed(50.f);
    EXPECT_EQ(manager->FindFreeGroup().get(), (*manager->get_Groups())[1].get());
    for (int32_t i = 1; i < 5; ++i) AddAt((*manager->get_Groups())[i], piece, 1.f);
    EXPECT_EQ(manager->FindFreeGroup(), nullptr);  // reserved groups never serve a line

    std::vector<RingGroup*> reserved;
    for (int32_t i = 0; i < 3; ++i) reserved.push_back(manager->TakeReservedGroup().get());
    EXPECT_EQ(reserved, (std::vector<RingGroup*>{(*manager->get_Groups())[5].get(), (*manager->get_Groups())[6].get(),
                                                  (*manager->get_Groups())[7].get()}));
    EXPECT_TRUE(reserved[0]->Has(RingGroup::kReserved));
    EXPECT_FALSE(reserved[0]->IsFree());
    EXPECT_EQ(manager->TakeReservedGroup(), nullptr);
    EXPECT_EQ(RingGroupManager::Current.get(), manager.get());
}

// A piece going back to its pool takes the uncollected rings laid on its
// lanes along: a group whose rings all lay there is free again, reset, for
// the lines laid further on; a group with rings elsewhere stays busy.
TEST_F(RingTest, APooledPieceLetsGoOfItsRingsAndItsGroupsServeTheNextLines) {
    sr::Ref<RingGroupManager> manager = Add<RingGroupManager>(Make("Rings"));
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    sr::Ref<OrvanEngine::GameObject> lane = Make("Lane");
    lane->get_transform()->set_parent(piece->get_transform());
    sr::Ref<OrvanEngine::GameObject> other = Make("Other");
    const auto groups = manager->get_Groups();
    for (int32_t i = 0; i < 5; ++i) AddAt((*groups)[i], lane, 10.f + i);
    AddAt((*groups)[1], other, 40.f);
    (*groups)[0]->CollectRing((*groups)[0]->GetRing(0));  // emptied by the hero: already free
    (*groups)[2]->CheckPassed(30.f);
    ASSERT_TRUE((*groups)[2]->Has(RingGroup::kPassReported));
    // A reserved group (scattered rings) is never touched.
    sr::Ref<RingGroup> scatter = manager->TakeReservedGroup();
    AddAt(scatter, lane, 12.f);
    EXPECT_EQ(manager->FindFreeGroup().get(), (*groups)[0].get());
    AddAt((*groups)[0], lane, 20.f);
    EXPECT_EQ(manager->FindFreeGroup(), nullptr);

    manager->ReleaseRingsUnder(piece->get_transform());
    EXPECT_EQ(manager->FindFreeGroup().get(), (*groups)[0].get());
    EXPECT_EQ((*groups)[1]->remaining, 1) << "the ring on another piece stays";
    EXPECT_FALSE((*groups)[1]->IsFree());
    for (int32_t i : {0, 2, 3, 4}) {
        EXPECT_TRUE((*groups)[i]->IsFree()) << i;
        EXPECT_EQ((*groups)[i]->ringCount, 0) << i;
        EXPECT_EQ((*groups)[i]->minDistance, RingGroup::kNoDistance) << i;
    }
    EXPECT_FALSE((*groups)[2]->Has(RingGroup::kPassReported)) << "a reused group reports its new line";
    EXPECT_EQ(scatter->remaining, 1);
    // Another piece's release leaves these alone.
    manager->ReleaseRingsUnder(Make("Elsewhere")->get_transform());
    EXPECT_EQ((*groups)[1]->remaining, 1);
}

TEST_F(RingTest, ARingEntryChecksFalseOnceCollectedOrPulledIn) {
    auto group = sr::New<RingGroup>(20, false);
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    auto collected = sr::New<Game::RingTrackEntry>(Game::TrackSide::Middle, AddAt(group, piece, 1.f));
    auto pulled = sr::New<Game::RingTrackEntry>(Game::TrackSide::Middle, AddAt(group, piece, 2.f));
    EXPECT_TRUE(collected->Check());
    EXPECT_EQ(collected->GetKind(), 256);
    group->CollectRing(collected->ring);
    collected->ring->AcknowledgeCollection();
    pulled->ring->arrived = true;
    EXPECT_FALSE(collected->Check());
    EXPECT_FALSE(pulled->Check());
}

class RunStatsTest : public RingTest {
protected:
    void SetUp() override {
        sr::Ref<OrvanEngine::GameObject> host = Make("RunStats");
        rings = Add<RingGroupManager>(host);
        stats = Add<RunStats>(host);
    }
    sr::Ref<RingGroupManager> rings;
    sr::Ref<RunStats> stats;
};

TEST_F(RunStatsTest, TheHeroCollectsHisLaneWithinReachOfHisHeightAndJustAhead) {
    auto triggers = sr::New<Game::TrackTriggerList>();
    sr::Ref<RingGroup> group = rings->FindFreeGroup();
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    struct Case {
        float distance;
        float height;
        Game::TrackSide lane;
        bool collected;
    };
    // The hero's step runs from 10 to 20 at height 0.
    const Case cases[] = {
        {10.f, 1.5f, Game::TrackSide::Middle, true},   {12.f, 1.6f, Game::TrackSide::Middle, false},
        {14.f, -1.5f, Game::TrackSide::Middle, true},  {21.5f, 0.8f, Game::TrackSide::Middle, true},
        {21.6f, 0.8f, Game::TrackSide::Middle, false}, {9.9f, 0.8f, Game::TrackSide::Middle, false},
        {15.f, 0.8f, Game::TrackSide::Left, false},
    };
    std::vector<sr::Ref<Ring>> placed;
    for (const Case& c : cases) {
        const RingHandle handle = AddAt(group, piece, c.distance, 0, c.height);
        triggers->Add(sr::New<Game::RingTrackEntry>(c.lane, handle), sr::Str("Line"), nullptr, c.distance);
        placed.push_back(handle.ring);
    }
    EXPECT_EQ(stats->CollectAlong(triggers, Game::TrackSide::Middle, 10.f, 20.f, 0.f), 3);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->collectedPending, cases[i].collected) << cases[i].distance << " " << cases[i].height;
    EXPECT_EQ(stats->CollectAlong(triggers, Game::TrackSide::Middle, 10.f, 20.f, 0.f), 0);  // never twice
}

// The hero's steps reach the rings through his progress notification; while
// his grace time runs they collect nothing.
TEST_F(RunStatsTest, TheHerosStepsCollectNothingDuringHisGraceTime) {
    const sr::Ref<Game::TrackGenerator> track = Add<Game::TrackGenerator>(Make("Track"));
    track->Triggers = sr::New<Game::TrackTriggerList>();
    const sr::Ref<Game::CharacterSplineTracker> hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
    hero->generator = track;
    Game::PlayerCharacter::set_SplineTracker(hero);
    sr::Ref<RingGroup> group = rings->FindFreeGroup();
    const RingHandle handle = AddAt(group, Make("Piece"), 15.f, 0, 0.f);
    track->Triggers->Add(sr::New<Game::RingTrackEntry>(Game::TrackSide::Middle, handle), sr::Str("Line"), nullptr, 15.f);
    Game::TrackingSample step;
    step.previous = 10.f;
    step.current = 20.f;
    step.value = static_cast<int32_t>(Game::TrackSide::Middle);
    const int32_t pending = Game::PendingRingCounter::get_Pending();

    hero->graceTimer = 0.5f;
    Game::PlayerCharacter::RaiseNotifier(step);
    EXPECT_EQ(Game::PendingRingCounter::get_Pending(), pending);
    EXPECT_FALSE(handle.ring->collectedPending);
    hero->graceTimer = 0.f;
    Game::PlayerCharacter::RaiseNotifier(step);
    EXPECT_EQ(Game::PendingRingCounter::get_Pending(), pending + 1);
    EXPECT_TRUE(handle.ring->collectedPending);
    Game::PlayerCharacter::set_SplineTracker(nullptr);
}

TEST_F(RunStatsTest, CheckpointsBankWithAGrowingMultiplierAndAHitLosesOnlyTheHeldRings) {
    Game::EventBus::Send<Game::Events::RunStarted>();
    const int32_t before = Game::PlayerStats::GetStat(12);
    for (int32_t held : {10, 20, 30}) {
        Game::PendingRingCounter::Add(held);
        RunStats::TransferPending();
        Game::EventBus::Send<Game::Events::CheckpointReached>();
    }
    EXPECT_EQ(RunStats::get_RingsBanked(), 140);
    EXPECT_EQ(RunStats::get_BankMultiplier(), 4);
    EXPECT_EQ(RunStats::get_LastBankMultiplier(), 3);
    EXPECT_EQ(RunStats::get_LastBankedValue(), 90);
    EXPECT_TRUE(RunStats::get_FlagK());
    EXPECT_EQ(Game::PlayerStats::GetStat(12) - before, 60);

    Game::PendingRingCounter::Add(7);
    RunStats::TransferPending();
    EXPECT_EQ(RunStats::get_CounterH(), 7);
    Game::EventBus::Send<Game::Events::HeroHit>();
    EXPECT_EQ(RunStats::get_CounterH(), 0);
    EXPECT_EQ(RunStats::get_RingsBanked(), 140);

    // Held rings at the end are not banked; both doublings apply.
    RunStats::ringBalance = 1000;
    Game::PowerupGenerator::ChangeCount(RunStats::kRingDoublerRow, 0, 1, true);
    RunStats::doublerOfferGranted = true;
    Game::PendingRingCounter::Add(5);
    RunStats::TransferPending();
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(RunStats::get_CounterB(), 1560);

    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(RunStats::get_RingsBanked(), 0);
    EXPECT_EQ(RunStats::get_BankMultiplier(), 1);
    EXPECT_EQ(RunStats::get_CounterH(), 0);
}

// A rewarded offer claimed before the run is taken by the run's start (the
// offer can be claimed again) and doubles what the run banks; a run without
// one banks what it collected (also right after a doubled run whose results
// never came), and a claimed offer gives nothing to a run that banks
// nothing.
TEST_F(RunStatsTest, AClaimedRewardedOfferIsTakenByTheNextRunAndDoublesItsBankedRings) {
    struct Case {
        bool claimed;
        int32_t banked;
        int32_t gained;
    };
    RunStats::doublerOfferGranted = false;
    for (const Case c : {Case{true, 30, 60}, Case{false, 30, 30}, Case{true, 0, 0}}) {
        RunStats::ringBalance = 100;
        Game::RewardedOfferPopup::RewardPending = c.claimed;
        Game::EventBus::Send<Game::Events::RunStarted>();
        EXPECT_FALSE(Game::RewardedOfferPopup::RewardPending);
        EXPECT_EQ(RunStats::doublerOfferGranted, c.claimed);
        Game::PendingRingCounter::Add(c.banked);
        RunStats::TransferPending();
        Game::EventBus::Send<Game::Events::CheckpointReached>();
        Game::EventBus::Send<Game::Events::RunEnded>();
        EXPECT_EQ(RunStats::get_CounterB() - 100, c.gained) << c.claimed << " " << c.banked;
    }
    RunStats::doublerOfferGranted = false;
}

TEST_F(RunStatsTest, BalancesChangeByTheirEventsAndAPickupSavesLater) {
    RunStats::ringBalance = 800;
    auto delta = sr::Array<sr::Ref<System::Object>>::New(1);
    (*delta)[0] = sr::Box(int32_t(-500));
    Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::RingBalanceChanged)), delta);
    EXPECT_EQ(RunStats::get_CounterB(), 300);
    EXPECT_EQ(Game::StoreSeenMarker::resets, 0);  // a purchase: the notices stay seen

    auto change = [](int32_t amount, int32_t source) {
        auto args = sr::Array<sr::Ref<System::Object>>::New(2);
        (*args)[0] = sr::Box(amount);
        (*args)[1] = sr::Box(source);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::SecondCurrencyChanged)), args);
    };
    change(1, RunStats::kSourcePickup);
    EXPECT_EQ(RunStats::get_CounterA(), 1);
    EXPECT_EQ(RunStats::get_SecondCurrencyThisRun(), 1);
    EXPECT_EQ(Game::SaveData::get_PendingMode(), 1);
    EXPECT_EQ(Game::StoreSeenMarker::resets, 1);  // a gain makes them new
    change(-1, 0);
    EXPECT_EQ(RunStats::get_CounterA(), 0);
    EXPECT_EQ(RunStats::get_SecondCurrencyThisRun(), 1);
    EXPECT_EQ(Game::SaveData::get_PendingMode(), Game::SaveData::NoPendingSave);
    EXPECT_EQ(Game::StoreSeenMarker::resets, 1);
}

}  // namespace
