#include "Game/Daily/DailyChallenges.h"
#include "Game/Save/SaveKeys.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/DailyTexts.h"
#include "Game/Daily/GameClock.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using System::DateTime;

namespace {

int32_t DailyChallengeOf(const sr::Ref<GameObject>& token) {
    const sr::Ref<DailyChallengeToken> marker = token != nullptr ? token->GetComponent<DailyChallengeToken>() : nullptr;
    return marker != nullptr ? marker->get_ChallengeIndex() : -1;
}

}  // namespace

void DailyChallenges::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    completed = FlagArray::New(kChallengeCount);
    completedCommitted = FlagArray::New(kChallengeCount);
    tokens = TokenList::New();
    lastSquaredDistance = DBL_MAX;
}

void DailyChallenges::Awake() {
    instance = sr::Ref<DailyChallenges>(this);
    loaded = false;
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, kLoadOrder, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::LevelReady>(self, EventBusPriority::First);
    EventBus::Listen<Events::RunEnded>(self);
    EventBus::Listen<Events::DailyRewardClaimed>(self);
    EventBus::Listen<Events::QuitRun>(self);
}

void DailyChallenges::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

// --- Progress ----------------------------------------------------------------

int32_t DailyChallenges::CompletedCount() const {
    int32_t count = 0;
    for (bool done : *completed) count += done ? 1 : 0;
    return count;
}

bool DailyChallenges::AreAllComplete() { return instance != nullptr && instance->CompletedCount() == kChallengeCount; }

bool DailyChallenges::get_AllCompleteToday() { return instance != nullptr && instance->allComplete; }

sr::Ref<DailyChallenges::FlagArray> DailyChallenges::get_CompletedFlags() {
    return instance != nullptr ? instance->completed : FlagArray::New(kChallengeCount);
}

int32_t DailyChallenges::GetRemainingCount() {
    return instance != nullptr ? kChallengeCount - instance->CompletedCount() : kChallengeCount;
}

int32_t DailyChallenges::get_Streak() { return instance != nullptr ? instance->streak : 0; }

sr::Ref<System::String> DailyChallenges::GetDayData() {
    std::string flags;
    for (bool done : *get_CompletedFlags()) flags += done ? '1' : '0';
    return sr::Str(flags);
}

void DailyChallenges::CheckClock(bool save) {
    if (clockState != nullptr) clockState->Check(save);
}

int32_t DailyChallenges::GetRewardDayIndex() {
    if (instance == nullptr) return 0;
    instance->CheckClock(true);
    CheckDayRollover();
    return instance->streak < 0 ? 0 : instance->streak % kCycleLength;
}

void DailyChallenges::SyncProgress(bool commit) {
    if (instance == nullptr) return;
    DailyChallenges& self = *instance;
    if (commit) {
        self.allCompleteCommitted = self.allComplete;
        self.pendingCommitted = self.pending;
    } else {
        self.allComplete = self.allCompleteCommitted;
        self.pending = self.pendingCommitted;
    }
    for (int32_t i = 0; i < kChallengeCount; ++i) {
        if (commit)
            (*self.completedCommitted)[i] = (*self.completed)[i];
        else
            (*self.completed)[i] = (*self.completedCommitted)[i];
    }
}

void DailyChallenges::SetAllFlags(bool value) {
    if (instance == nullptr) return;
    for (int32_t i = 0; i < kChallengeCount; ++i) (*instance->completed)[i] = (*instance->completedCommitted)[i] = value;
}

void DailyChallenges::RevertRun() {
    if (instance == nullptr || !instance->runInProgress) return;
    instance->runInProgress = false;
    instance->tokens->Clear();
    // A day completed in an earlier run waits for its claim: this run
    // collected nothing, and its live flags are the ones to keep.
    if (!instance->completeAtRunStart) SyncProgress(false);
}

// --- Day timing --------------------------------------------------------------

DateTime DailyChallenges::GetResetTime() {
    return instance != nullptr ? instance->dayStart.get_Date().AddDays(1) : GameClock::GetNow();
}

float DailyChallenges::GetSecondsUntilReset() {
    if (instance == nullptr) return 0.f;
    const double left = (GetResetTime() - GameClock::GetNow()).get_TotalSeconds();
    return left <= 0 ? 0.f : static_cast<float>(left);
}

sr::Ref<System::String> DailyChallenges::GetTimeUntilResetText() {
    float x = GetSecondsUntilReset();
    const float h = std::floor(x / 3600.f);
    x -= h * 3600.f;
    const float m = std::floor(x / 60.f);
    const float s = std::floor(x - m * 60.f);
    return System::String::Format(sr::Str(DailyNames::TimeLeftFormat), DailyTexts::TwoDigits(int32_t(h)),
                                  DailyTexts::TwoDigits(int32_t(m)), DailyTexts::TwoDigits(int32_t(s)));
}

bool DailyChallenges::HasMissedDay() {
    if (instance == nullptr) return false;
    return (GameClock::GetNow() - GetResetTime()).get_TotalSeconds() >= 86400.0;
}

void DailyChallenges::CheckDayRollover() {
    if (instance == nullptr) return;
    if (GetSecondsUntilReset() == 0.f && GameClockState::get_IsReady()) {
        StartNewDay();
        return;
    }
    if (!instance->allComplete) instance->pending = true;
}

void DailyChallenges::StartNewDay() {
    if (instance == nullptr) return;
    DailyChallenges& self = *instance;
    if (self.allComplete && !RewardClaimed) return;
    if (self.allComplete && !HasMissedDay()) {
        self.previousDayStart = self.dayStart;
        self.previousDayFromServer = self.dayStartFromServer;
        ++self.streak;
    } else {
        PlayerStats::SetStat(kDaysInRowStat, 0);
        self.streak = 0;
    }
    self.dayStart = GameClock::GetNow();
    self.dayStartFromServer = GameClockState::get_IsReady();
    self.allComplete = self.allCompleteCommitted = false;
    self.pending = self.pendingCommitted = true;
    RewardClaimed = false;
    SetAllFlags(false);
}

void DailyChallenges::ResetProgress(bool save) {
    if (instance == nullptr) return;
    DailyChallenges& self = *instance;
    self.streak = -1;
    if (GameClockState::get_IsReady()) {
        self.dayStart = GameClock::GetNow();
        self.dayStartFromServer = true;
    }
    self.allComplete = self.allCompleteCommitted = true;
    self.pending = self.pendingCommitted = false;
    RewardClaimed = true;
    SetAllFlags(true);
    if (save) SaveData::Save(0);
}

void DailyChallenges::RestampDay() {
    if (instance == nullptr || !GameClockState::get_IsReady() || instance->dayStartFromServer) return;
    instance->dayStart = GameClock::GetNow();
    instance->dayStartFromServer = true;
}

// --- Runs --------------------------------------------------------------------

void DailyChallenges::OnRunStarted() {
    RevertRun();  // a run started over the one under way gives that one up
    CheckClock(true);
    CheckDayRollover();
    runInProgress = true;
    completeAtRunStart = AreAllComplete();
}

void DailyChallenges::OnLevelReady() {
    // The track's first stretch is laid as its content gets ready, just
    // before this: the tokens it placed stay; those of an earlier track went
    // back to their pool.
    for (int32_t i = tokens->get_Count() - 1; i >= 0; --i) {
        const sr::Ref<GameObject> token = (*tokens)[i];
        if (token == nullptr || !token->get_activeSelf()) tokens->RemoveAt(i);
    }
    if (tokens->get_Count() > 0) return;
    LastSpawnDistance = 0.f;
    ScheduleNextSpawn(0.f);
}

void DailyChallenges::OnRunEnded() {
    CheckClock(true);
    CheckDayRollover();
    tokens->Clear();
    runInProgress = false;
    // The run that completes the day is committed when its reward is granted.
    if (!AreAllComplete()) SyncProgress(true);
}

// --- Tokens ------------------------------------------------------------------

bool DailyChallenges::ShouldSpawnToken(float runDistance) {
    if (instance == nullptr || TrackTutorial::get_IsInPlay()) return false;
    if (PlayerStats::GetStat(Stats::RunsPlayed) < kRequiredRuns || AreAllComplete()) return false;
    if (instance->tokens->get_Count() + instance->CompletedCount() >= kChallengeCount) return false;
    return runDistance >= instance->nextSpawnDistance;
}

int32_t DailyChallenges::PickChallengeIndex() {
    if (instance == nullptr) return 0;
    auto open = System::Collections::Generic::List<int32_t>::New();
    for (int32_t i = 0; i < kChallengeCount; ++i)
        if (!(*instance->completed)[i]) open->Add(i);
    for (const sr::Ref<GameObject>& token : *instance->tokens) open->Remove(DailyChallengeOf(token));
    if (open->get_Count() == 0) return 0;
    return (*open)[OrvanEngine::Random::Range(0, open->get_Count())];
}

void DailyChallenges::AddToken(const sr::Ref<GameObject>& token) {
    if (instance != nullptr && token != nullptr) instance->tokens->Add(token);
}

void DailyChallenges::OnTokenSpawned(float runDistance) {
    LastSpawnDistance = runDistance;
    ScheduleNextSpawn(runDistance);
}

void DailyChallenges::ScheduleNextSpawn(float runDistance) {
    if (instance == nullptr) return;
    instance->nextSpawnDistance =
        OrvanEngine::Random::Range(instance->spawnIntervalMin, instance->spawnIntervalMax) + runDistance;
    NextSpawnDistance = instance->nextSpawnDistance;
}

void DailyChallenges::Collect(int32_t challengeIndex) {
    if (instance == nullptr || challengeIndex < 0 || challengeIndex >= kChallengeCount) return;
    DailyChallenges& self = *instance;
    (*self.completed)[challengeIndex] = true;
    // Tokens are reached in track order, so this is the first one; each
    // challenge has one token at most on the track.
    int32_t at = 0;
    for (int32_t i = 0; i < self.tokens->get_Count(); ++i)
        if (DailyChallengeOf((*self.tokens)[i]) == challengeIndex) {
            at = i;
            break;
        }
    if (self.tokens->get_Count() > 0) {
        const sr::Ref<GameObject> token = (*self.tokens)[at];
        const sr::Ref<OrvanEngine::ParticleSystem> effect =
            token != nullptr ? token->GetComponentInChildren<OrvanEngine::ParticleSystem>() : nullptr;
        if (effect != nullptr) {
            effect->Stop();
            effect->Clear();
        }
        self.tokens->RemoveAt(at);
    }
    EventBus::Send<Events::DailyChallengeCollected>(challengeIndex);
    if (const sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects(); effects != nullptr)
        effects->PlayBurstB();
    self.homingTime = 0;
    self.lastSquaredDistance = DBL_MAX;
    if (AreAllComplete()) OnAllComplete();
}

void DailyChallenges::OnAllComplete() {
    if (instance == nullptr) return;
    instance->allComplete = true;
    instance->pending = false;
    PlayerStats::AddToStat(kCompletedDaysStat, 1);
    PlayerStats::AddToStat(kDaysInRowStat, 1);
}

void DailyChallenges::Update() {
    if (tokens->get_Count() == 0) {
        homingTime = 0;
        lastSquaredDistance = DBL_MAX;
        return;
    }
    MoveFirstToken();
}

void DailyChallenges::MoveFirstToken() {
    const sr::Ref<GameObject> first = (*tokens)[0];
    if (first == nullptr || !first->get_activeSelf()) {
        // Gone with its track piece (destroyed, or back in its pool when the
        // track was laid anew) before it was reached.
        tokens->RemoveAt(0);
        return;
    }
    const sr::Ref<Transform> token = first->get_transform();
    const float dt = OrvanEngine::Time::get_deltaTime();
    const float bob = std::cos(2.f * OrvanEngine::Time::get_realtimeSinceStartup()) * dt;
    token->set_localPosition(token->get_localPosition() + Vector3(0.f, bob, 0.f));
    // The track of the next run is laid in the menu already: a token flies
    // to the hero only while he runs.
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return;
    const sr::Ref<PlayerCharacter::TransformMap> parts = PlayerCharacter::get_TransformsByName();
    sr::Ref<Transform> target;
    if (parts == nullptr || targetChildName.get() == nullptr || !parts->TryGetValue(targetChildName, target) ||
        target == nullptr)
        return;
    const Vector3 to = target->get_position();
    const Vector3 from = token->get_position();
    const double squared = Vector3::SqrMagnitude(to - from);
    if (squared >= kHomingRangeSquared) return;
    homingTime += dt;
    const double f = 1.0 / squared + homingTime * kHomingRate;
    token->set_position(Vector3::Lerp(from, to, OrvanEngine::Mathf::Clamp01(static_cast<float>(f))));
    const sr::Ref<DailyChallengeToken> marker = first->GetComponent<DailyChallengeToken>();
    if (f >= 1.0 || squared > lastSquaredDistance) {
        if (marker != nullptr) marker->Collect();
        return;
    }
    lastSquaredDistance = squared;
}

// --- Saving ------------------------------------------------------------------

void DailyChallenges::OnSaveRequested() {
    const auto key = [](std::string_view name) { return sr::Str(name); };
    SaveData::SetString(key(SaveKeys::DailyPreviousDayStartKey), DailyDates::Write(previousDayStart, true));
    SaveData::SetBool(key(SaveKeys::DailyPreviousDayFromServerKey), previousDayFromServer);
    SaveData::SetString(key(SaveKeys::DailyDayStartKey), DailyDates::Write(dayStart, true));
    SaveData::SetBool(key(SaveKeys::DailyDayStartFromServerKey), dayStartFromServer);
    SaveData::SetBool(key(SaveKeys::DailyRewardClaimedKey), RewardClaimed);
    SaveData::SetBool(key(SaveKeys::DailyAllCompleteKey), allCompleteCommitted);
    SaveData::SetBool(key(SaveKeys::DailyPendingKey), pendingCommitted);
    SaveData::SetInt(key(SaveKeys::DailyStreakKey), streak);
    for (int32_t i = 0; i < kChallengeCount; ++i)
        SaveData::SetBool(key(DailyNames::DailyChallengeKeys[i]), (*completedCommitted)[i]);
    if (loaded && clockState != nullptr) clockState->Save();
}

void DailyChallenges::Load(const sr::Ref<SaveDataSection>& root) {
    const sr::Ref<SaveDataSection> section = root != nullptr ? root : sr::New<SaveDataSection>();
    const auto key = [](std::string_view name) { return sr::Str(name); };
    clockState = sr::New<GameClockState>();
    if (DailyDates::TryRead(section, SaveKeys::DailyPreviousDayStartKey, previousDayStart)) {
        previousDayFromServer = section->GetBool(key(SaveKeys::DailyPreviousDayFromServerKey));
    } else {
        previousDayStart = DailyDates::YearBack();
        previousDayFromServer = GameClockState::get_IsReady();
    }
    if (DailyDates::TryRead(section, SaveKeys::DailyDayStartKey, dayStart)) {
        dayStartFromServer = section->GetBool(key(SaveKeys::DailyDayStartFromServerKey));
    } else {
        dayStart = GameClock::GetNow().get_Date();
        dayStartFromServer = GameClockState::get_IsReady();
    }
    allComplete = allCompleteCommitted = section->GetBool(key(SaveKeys::DailyAllCompleteKey));
    pending = pendingCommitted = section->GetBool(key(SaveKeys::DailyPendingKey));
    streak = section->GetInt(key(SaveKeys::DailyStreakKey));
    RewardClaimed = section->GetBool(key(SaveKeys::DailyRewardClaimedKey));
    for (int32_t i = 0; i < kChallengeCount; ++i)
        (*completed)[i] = (*completedCommitted)[i] = section->GetBool(key(DailyNames::DailyChallengeKeys[i]));
    clockState->Load(section);
    clockState->Check(false);
    CheckDayRollover();
    loaded = true;
}

}  // namespace Game
