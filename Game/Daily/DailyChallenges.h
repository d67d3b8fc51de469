#pragma once
// The four daily challenges: one token each, placed now and then on the
// track, collected by running into it or past it. All four on one game-clock
// day complete the day; completed days in a row are the streak, whose place
// in a five-day cycle picks the reward the challenge screen grants.
//
// A run's collections are live until the run ends normally (committed, and
// only then saved) or is given up from the pause menu (reverted); a run
// that completes the day is committed when its reward is granted. A new day
// starts only after the reset while the clock runs on server time, and a
// completed day waits for its claim. A clock turned back locks the day
// (GameClockState).
//
// The static calls act on the one instance; without it the token and day
// queries answer no (no token, not complete, day 0).
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Daily/GameClockState.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class DailyChallenges : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyChallenges, OrvanEngine::ScriptBehaviour);

public:
    using FlagArray = sr::Array<bool>;
    using TokenList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kChallengeCount = 4;
    static constexpr int32_t kCycleLength = 5;
    static constexpr int32_t kLoadOrder = 2;  // after the player's statistics
    static constexpr int32_t kRequiredRuns = 3;
    static constexpr int32_t kCompletedDaysStat = 98;
    static constexpr int32_t kDaysInRowStat = 99;
    static constexpr double kHomingRangeSquared = 1225.0;  // 35 units
    static constexpr double kHomingRate = 0.25;

    SR_FIELD(sr::Ref<System::String>, targetChildName);
    SR_FIELD(float, spawnIntervalMin) = 1000.f;
    SR_FIELD(float, spawnIntervalMax) = 10000.f;

    SR_NONSERIALIZED_FIELD(int32_t, streak) = 0;
    SR_NONSERIALIZED_FIELD(bool, allComplete) = false;
    SR_NONSERIALIZED_FIELD(bool, allCompleteCommitted) = false;
    SR_NONSERIALIZED_FIELD(bool, pending) = true;
    SR_NONSERIALIZED_FIELD(bool, pendingCommitted) = true;
    SR_NONSERIALIZED_FIELD(System::DateTime, previousDayStart);
    SR_NONSERIALIZED_FIELD(bool, previousDayFromServer) = false;
    SR_NONSERIALIZED_FIELD(System::DateTime, dayStart);
    SR_NONSERIALIZED_FIELD(bool, dayStartFromServer) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<FlagArray>, completed);
    SR_NONSERIALIZED_FIELD(sr::Ref<FlagArray>, completedCommitted);
    SR_NONSERIALIZED_FIELD(sr::Ref<TokenList>, tokens);
    SR_NONSERIALIZED_FIELD(double, homingTime) = 0;
    SR_NONSERIALIZED_FIELD(double, lastSquaredDistance) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<GameClockState>, clockState);
    SR_NONSERIALIZED_FIELD(float, nextSpawnDistance) = 100.f;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    // A run is under way, and whether the day was complete when it began
    // (giving that run up keeps the day).
    SR_NONSERIALIZED_FIELD(bool, runInProgress) = false;
    SR_NONSERIALIZED_FIELD(bool, completeAtRunStart) = false;

    SR_STATIC_FIELD(sr::Ref<DailyChallenges>, instance);
    SR_STATIC_FIELD(float, LastSpawnDistance) = 0.f;
    SR_STATIC_FIELD(float, NextSpawnDistance) = 0.f;
    SR_STATIC_FIELD(bool, RewardClaimed) = false;
    // A new challenge for the menu to announce, and its state (1: already
    // announced). Nothing raises it yet.
    SR_STATIC_FIELD(bool, NewChallenge) = false;
    SR_STATIC_FIELD(uint8_t, NewChallengeState) = 0;
    static bool get_HasNewChallengeToShow() { return NewChallenge && NewChallengeState != 1; }

    void Construct() override;

    // Progress.
    static bool AreAllComplete();
    static bool get_AllCompleteToday();
    // The live flags (the caller reads them); four false ones without an instance.
    static sr::Ref<FlagArray> get_CompletedFlags();
    static int32_t get_ChallengeCount() { return kChallengeCount; }
    static int32_t GetRemainingCount();
    static int32_t get_Streak();
    // 0 to 4 after the clock check and the day check; 0 while locked.
    static int32_t GetRewardDayIndex();
    static bool get_RewardClaimed() { return RewardClaimed; }
    static void set_RewardClaimed(bool value) { RewardClaimed = value; }

    // Day timing, on the game clock: the reset is the midnight after the
    // day's start.
    static System::DateTime GetResetTime();
    static float GetSecondsUntilReset();
    static sr::Ref<System::String> GetTimeUntilResetText();
    static bool HasMissedDay();
    static void CheckDayRollover();
    static void StartNewDay();
    // Commit copies live to committed, revert committed to live.
    static void SyncProgress(bool commit);
    static void SetAllFlags(bool value);
    // The run under way is given up (the pause menu's return to the menu,
    // or a restart: a run starting while one is under way): its collections
    // go, unless the day was already complete when it began.
    static void RevertRun();

    // What the analytics report of the day: the streak, the day's place in
    // the cycle, the flags as "1010", the time left.
    static int32_t GetDayIndex() { return get_Streak(); }
    static int32_t GetDayInCycle() { return GetRewardDayIndex(); }
    static sr::Ref<System::String> GetDayData();
    static sr::Ref<System::String> GetDayText() { return GetTimeUntilResetText(); }

    // The spawn distances other spawners keep away from.
    static float get_LastSpawnDistance() { return LastSpawnDistance; }
    static void set_LastSpawnDistance(float value) { LastSpawnDistance = value; }
    static float get_NextSpawnDistance() { return NextSpawnDistance; }
    static void set_NextSpawnDistance(float value) { NextSpawnDistance = value; }

    // Token placement, in the order the track's templates call them.
    static bool ShouldSpawnToken(float runDistance);
    static int32_t PickChallengeIndex();
    static void AddToken(const sr::Ref<OrvanEngine::GameObject>& token);
    static void OnTokenSpawned(float runDistance);
    static void ScheduleNextSpawn(float runDistance);
    // A token of the challenge was collected.
    static void Collect(int32_t challengeIndex);
    static void OnAllComplete();

    // The clock watch's lock of the day, and its re-stamp on server time.
    static void ResetProgress(bool save);
    static void RestampDay();

    // The saved state, and its reading from the root section.
    void OnSaveRequested();
    void Load(const sr::Ref<SaveDataSection>& root);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnLevelReady);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnDailyRewardClaimed);
    SR_METHOD(OnQuitRun);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnDestroy();
    void Update();
    void OnRunStarted();
    void OnLevelReady();
    void OnRunEnded();
    void OnDailyRewardClaimed() { SyncProgress(true); }
    void OnQuitRun() { RevertRun(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    void CheckClock(bool save);
    void MoveFirstToken();
    int32_t CompletedCount() const;
};

}  // namespace Game
