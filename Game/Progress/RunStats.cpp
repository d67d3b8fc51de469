#include "Game/Progress/RunStats.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <string>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/RewardedOfferPopup.h"
#include "Game/Store/StoreSeenMarker.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
// The frame of the last bank: its flag holds through that frame and the one
// after, so that every reader's update sees it once whatever the order of
// the frame's updates (the bank comes in the hero's).
int32_t runStatsBankedFrame = -2;
}  // namespace

namespace {

constexpr EventId kListened[] = {Events::RunStarted,         Events::RunEnded,
                                 Events::SaveRequested,      Events::RingBalanceChanged,
                                 Events::SecondCurrencyChanged, Events::HeroHit,
                                 Events::CheckpointReached};
// The ring statistics: this run's, the lifetime count and the best run.
constexpr int32_t kRingStats[] = {12, 13, 14};

// The analytics' source kinds of a second-currency gain: a pickup, or
// anything else.
constexpr int32_t kAnalyticsPickup = 2;
constexpr int32_t kAnalyticsOther = 0;

}  // namespace

// A balance that rises may make new items affordable: the store's badges
// come back.
void RunStats::SetRingBalance(int32_t value) {
    if (value > ringBalance) StoreSeenMarker::ResetAll();
    ringBalance = value;
}

void RunStats::SetSecondCurrencyBalance(int32_t value) {
    if (value > secondCurrencyBalance) StoreSeenMarker::ResetAll();
    secondCurrencyBalance = value;
}

void RunStats::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kListened) EventBus::Listen(name, self);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    ringGroups = get_gameObject()->GetComponent<RingGroupManager>();
    queryResults = TrackTriggerList::TriggerList::New();
    moved = PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<RunStats>(this), &RunStats::OnHeroMoved);
    PlayerCharacter::add_Notifier(moved);
    ringBalance = 0;
    ResetRunCounters();
}

void RunStats::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kListened) EventBus::Unlisten(name, self);
    PlayerCharacter::remove_Notifier(moved);
}

void RunStats::ResetRunCounters() {
    ringsHeld = 0;
    ringsBanked = 0;
    secondCurrencyThisRun = 0;
    bankMultiplier = 1;
    lastBankMultiplier = 0;
    bankedThisFrame = false;
    runStatsBankedFrame = -2;
}

void RunStats::OnHeroMoved(TrackingSample sample) {
    sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr || hero->get_IsGraceActive()) return;
    sr::Ref<TrackGenerator> track = hero->get_Generator();
    if (track == nullptr || track->Triggers == nullptr) return;
    PendingRingCounter::Add(CollectAlong(track->Triggers, TrackSide(sample.value), sample.previous, sample.current,
                                         hero->get_transform()->get_position().y));
}

int32_t RunStats::CollectAlong(const sr::Ref<TrackTriggerList>& triggers, TrackSide lane, float from, float to,
                               float height) {
    queryResults->Clear();
    triggers->CollectMatchingInto(RingTrackEntry::kKind, lane, queryResults, from, to + collectRadius);
    int32_t count = 0;
    for (const sr::Ref<TrackTrigger>& found : *queryResults) {
        auto* entry = dynamic_cast<RingTrackEntry*>(found.get());
        if (entry == nullptr || !entry->Check()) continue;
        if (std::fabs(height - entry->ring->position.y) > collectRadius) continue;
        entry->group->CollectRing(entry->ring);
        ++count;
    }
    return count;
}

void RunStats::Update() {
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return;
    if (OrvanEngine::Time::get_frameCount() > runStatsBankedFrame + 1) bankedThisFrame = false;
    if (ringGroups == nullptr || ringGroups->get_Groups() == nullptr) return;
    int32_t count = 0;
    for (const sr::Ref<RingGroup>& group : *ringGroups->get_Groups()) {
        if (!group->Has(RingGroup::kMagnet)) continue;
        if (group->remaining <= 0) {
            group->Reset();
            continue;
        }
        for (int32_t i = 0; i < group->ringCount; ++i) {
            sr::Ref<Ring> ring = group->GetRing(i);
            if (ring->active && ring->arrived) {
                group->CollectRing(ring);
                ++count;
            }
        }
    }
    PendingRingCounter::Add(count);
    TransferPending();
}

void RunStats::LateUpdate() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    OrvanEngine::RunSummary::Set(sr::Str(RunStatsNames::CollectedKey), PlayerStats::GetStat(kRingStats[0]));
    OrvanEngine::RunSummary::Set(sr::Str(RunStatsNames::BankedKey), ringsBanked);
    OrvanEngine::RunSummary::Set(sr::Str(RunStatsNames::BalanceKey), ringBalance);
}

void RunStats::TransferPending() {
    const int32_t pending = PendingRingCounter::get_Pending();
    if (pending == 0) return;
    PendingRingCounter::Clear();
    ringsHeld += pending;
    for (int32_t stat : kRingStats) PlayerStats::AddToStat(stat, pending);
    const int32_t character = CharacterSelection::get_DefaultCharacter();
    if (character == 3) PlayerStats::AddToStat(72, pending);
    if (character == 5) PlayerStats::AddToStat(113, pending);
}

void RunStats::OnCheckpointReached() {
    const int32_t m = bankMultiplier;
    lastBankedRings = ringsHeld;
    lastBankedValue = ringsHeld * m;
    ringsBanked += lastBankedValue;
    ringsHeld = 0;
    lastBankMultiplier = m;
    bankMultiplier = m + 1;
    bankedThisFrame = true;
    runStatsBankedFrame = OrvanEngine::Time::get_frameCount();
}

// A claimed rewarded offer is this run's: its rings are doubled at the end
// (and the results show it), and the offer can be claimed again. A run
// without a claim doubles nothing, even when the last run's results, which
// clear the doubling, never came.
void RunStats::OnRunStarted() {
    ResetRunCounters();
    doublerOfferGranted = RewardedOfferPopup::RewardPending;
    RewardedOfferPopup::RewardPending = false;
}

void RunStats::OnRunEnded() {
    if (PowerupGenerator::GetCount(kRingDoublerRow, CharacterSelection::get_CurrentCharacter()) > 0) ringsBanked *= 2;
    if (doublerOfferGranted) ringsBanked *= 2;
    AnalyticsManager::LogFirstCurrencyGained(ringsBanked);
    SetRingBalance(ringBalance + ringsBanked);
}

void RunStats::OnSecondCurrencyChanged(int32_t amount, int32_t source) {
    SetSecondCurrencyBalance(secondCurrencyBalance + amount);
    if (source == kSourcePickup) {
        secondCurrencyThisRun += amount;
        AnalyticsManager::LogSecondCurrencyGained(amount, kAnalyticsPickup);
        SaveData::Save(1);
        return;
    }
    if (source == kSourceReward) AnalyticsManager::LogSecondCurrencyGained(amount, kAnalyticsOther);
    SaveData::Save(0);
}

void RunStats::OnSaveRequested() {
    SaveData::SetInt(sr::Str(SaveKeys::RingBalanceKey), ringBalance);
    SaveData::SetInt(sr::Str(SaveKeys::SecondCurrencyBalanceKey), secondCurrencyBalance);
}

void RunStats::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    // A balance is never negative: a saved one that is reads as none.
    ringBalance = root->GetInt(sr::Str(SaveKeys::RingBalanceKey), 0, 0, INT32_MAX);
    secondCurrencyBalance = root->GetInt(sr::Str(SaveKeys::SecondCurrencyBalanceKey), 0, 0, INT32_MAX);
}

}  // namespace Game
