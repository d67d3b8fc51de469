#pragma once
#include <cstdint>

#include "Game/Progress/StatIds.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The figures themselves: one element per member of IntStat, LongStat,
// FloatStat and DateStat (dates start at the minimum date).
class StatData : public System::Object {
    SR_CLASS(StatData, System::Object);

public:
    StatData();
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, ints);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int64_t>>, longs);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, floats);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<System::DateTime>>, dates);
};

// The player's statistics: lifetime counters, per-run counters, bests,
// distances, scores and two days, kept in the save data under each
// figure's name. Gameplay code counts through the static calls; the
// component follows the run's events, counts play time and reports the
// first launch, the launch and run counts and the score milestones.
// An id outside its table throws IndexOutOfRangeException.
class PlayerStats : public Singleton<PlayerStats> {
    SR_CLASS(PlayerStats, Singleton<PlayerStats>);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    using IdList = System::Collections::Generic::List<int32_t>;

    static StatData& get_Data();
    static int32_t GetStat(int32_t id);
    static void SetStat(int32_t id, int32_t value);
    static void AddToStat(int32_t id, int32_t amount);
    static int64_t GetLong(int32_t id);
    static void AddToLong(int32_t id, int64_t amount);
    static float GetStatFloat(int32_t id);
    static void SetStatFloat(int32_t id, float value);
    // Adds x only when it is 0 or more (a hero moving back counts nothing).
    static void AddPositiveFloat(int32_t id, float x);
    // Adds x only when it is 0 or less.
    static void AddNegativeFloat(int32_t id, float x);
    // Float id = float 0 (the distance run so far).
    static void MarkFloat(int32_t id);
    static void ResetFloat(int32_t id) { SetStatFloat(id, 0.f); }
    static void ResetAllFloats();
    static System::DateTime GetDate(int32_t id);
    // A named statistic is read and counted only by the calls of its kind.
    static int32_t GetStat(StatName<FloatStat>) = delete;
    static void SetStat(StatName<FloatStat>, int32_t) = delete;
    static void AddToStat(StatName<FloatStat>, int32_t) = delete;
    static float GetStatFloat(StatName<IntStat>) = delete;
    static void SetStatFloat(StatName<IntStat>, float) = delete;
    // Ints 83, 82 and 81 rise to the value.
    static void RaiseBests(int32_t value);
    // The run's score: long 0, long 1 over the earlier runs' total, and the
    // best score with its milestone report.
    static void SetRunScore(int64_t score);
    // The milestone a score has reached, "" below 10,001.
    static sr::Ref<System::String> GetMilestoneName(int64_t score);
    // The zone kind of a track piece the hero runs on.
    static void CountZone(int32_t kind);
    static void CountPassedObject(const sr::Ref<OrvanEngine::Object>& object);
    static void CountClearedObject(const sr::Ref<OrvanEngine::Object>& object);
    // Whole seconds of play (the unrecorded play time added to int 77 first).
    static float get_TotalPlayTime();
    // Seconds of the current play not yet counted in statistic 77 (0
    // without an instance).
    static float GetPendingPlaySeconds();
    static float get_UnrecordedPlayTime();
    static int32_t get_RunTimeSeconds();
    static bool get_MarkedStretch() { return markedStretch; }
    static void set_MarkedStretch(bool value) { markedStretch = value; }
    static void ClearCloudFlag();
    // Saves at once when a figure asked for it.
    static void SaveIfDirty();

    // Whether the member name of a figure marks it per-run or per-launch.
    static bool IsPerRun(const sr::Ref<System::String>& name);
    static bool IsPerLaunch(const sr::Ref<System::String>& name);

    // The save store's hand-over after every load.
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

    SR_FIELD(sr::Ref<TextList>, passedObjectPrefixes);   // counted into int 103
    SR_FIELD(sr::Ref<TextList>, clearedObjectPrefixes);  // counted into ints 104 and 105
    SR_FIELD(bool, pendingPurchase) = false;
    SR_FIELD(bool, cloudFlag) = false;
    SR_NONSERIALIZED_FIELD(bool, dirty) = false;

    SR_STATIC_FIELD(sr::Ref<StatData>, data);  // made at first use
    SR_STATIC_FIELD(bool, markedStretch) = false;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Awake() override;
    void Start();
    void Update();

private:
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnRunReset);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnReviveTaken);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSessionSyncRequested);
    SR_METHOD(OnHeroStateExited);
    SR_METHOD(OnHeroLaunched);
    SR_METHOD(OnHeroLanded);
    SR_METHOD(OnRingTagCompleted);
    SR_METHOD(OnCheckpointReached);
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnBoostMeterFull);
    SR_METHOD(OnEnemyHit);
    SR_METHOD(OnGameCenterLoggedIn);
    SR_METHOD(OnTutorialDrillsPassed);
    SR_METHOD(OnDailyPeriodReset);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnDestroy);
    void OnRunReset();
    void OnRunEnded();
    void OnReviveTaken(bool byVideo);
    void OnSaveRequested();
    void OnSessionSyncRequested() { SaveIfDirty(); }
    // The system may end a game in the background without a word: the
    // figures (and with them the whole store) are saved on the way there.
    void OnApplicationPause(bool paused);
    void OnHeroStateExited() { SetStat(117, 1); }
    void OnHeroLaunched(int32_t kind);
    void OnHeroLanded();
    void OnRingTagCompleted(int32_t count, float firstDistance, float lastDistance);
    void OnCheckpointReached();
    void OnRingBalanceChanged(int32_t delta);
    void OnBoostMeterFull();
    void OnEnemyHit(sr::Ref<System::Object> enemy, int32_t kind);
    void OnGameCenterLoggedIn();
    void OnTutorialDrillsPassed();
    void OnDailyPeriodReset();
    void OnDestroy();

    void FlushPlayTime();
    void CountDistance();
    void CountRunDays();
    static void RaiseBestScore();
    static bool StartsWithAny(const sr::Ref<TextList>& prefixes, const sr::Ref<OrvanEngine::Object>& object);

    SR_PRIVATE_FIELD(sr::Ref<IdList>, perRunInts);
    SR_PRIVATE_FIELD(sr::Ref<IdList>, perRunFloats);
    SR_PRIVATE_FIELD(int32_t, lastRunCounter) = 0;
    SR_PRIVATE_FIELD(float, lastDistance) = 0.f;
    SR_PRIVATE_FIELD(int64_t, lastScore) = 0;
    SR_PRIVATE_FIELD(int32_t, recordedPlayTenths) = 0;
    SR_PRIVATE_FIELD(float, playTime) = 0.f;
    SR_PRIVATE_FIELD(float, runTime) = 0.f;
    SR_PRIVATE_FIELD(int32_t, lastLane) = 0;
    SR_PRIVATE_FIELD(float, stateTimeRemainder) = 0.f;
};

}  // namespace Game
