#pragma once
// The score of the current run: points for distance (or for time in time
// mode), for enemies and chains, a multiplier of the mission level and the
// mode bonus, the best score kept in the save data and counters per award
// kind. One instance sits in the game scene.
//
// Event-bus bindings (the handler is On + the event's name, which calls):
//   RunStarting            ResetScore
//   RunStarted             ResetForRun
//   RunEnded               FinishRun (before the save is written)
//   HudFlagEvent           SnapshotScore (the revive offer's score)
//   SaveRequested          SaveBest
//   TrickSequenceCompleted AwardContactPoints
//   TutorialScoreShown     AwardBonus (the boss encounter's points)
//   TutorialStarted        ClearBonusClaimed
//   EnemyContact           AwardEnemy (enemy, contact code)
//   TutorialCompleted      RefreshLevel
//   BoostFullActivated     SetDoubleMode (on)
//   BoostActivated         AwardItem13 (the boost's level as the value)
//   BoostFullEnded         SetSingleMode (the full boost spent)
//   SpringLaunched         StartTimeMode (a flight scores by time)
//   MotionPlanFinished     EndTimeMode (the landing)
//   RebuildTrackAhead      RecomputeMultiplier
//   MissionCompleted       RecomputeMultiplier (the level may have risen)
//   ChainAwarded           AwardChain (count, factor)
//   RunReset               ResetAwardCounters
//   ZoneChanged            SetZone
//   SpawnerFlagChanged     SetDoubleMode (on: a timed effect of kind A)
//   TimedEffectEnded       EndTimedEffectMode
// Every point is counted against the event that brought it (or the
// distance or time run), so a run's score can be told apart at its end.
// The save data's loaded section reaches OnSaveDataLoaded (LoadBest).
#include <array>
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(ScoreKind, int32_t, "", Distance = 0, Enemy = 1, ChainBonus = 2, ItemBonus = 3, TimeBonus = 4,
              EnemyBonus = 5);

// What brought a run's points: the distance or the time run, or one of the
// events that award points. Unattributed points are those of direct calls.
enum class ScoreSource : int32_t {
    Unattributed = 0,
    Distance,
    Time,
    EnemyContact,
    ChainAwarded,
    TrickSequenceCompleted,
    TutorialScoreShown,
    BoostActivated,
    SpringLaunched,
    RunEnded,
    Count
};

class SessionState : public Singleton<SessionState> {
    SR_CLASS(SessionState, Singleton<SessionState>);

public:
    static constexpr int32_t NewBestBit = 1;
    static constexpr int32_t TimeModeBit = 2;
    static constexpr std::array<std::string_view, 6> ScoreKindLabels = {"", "", "Chain bonus", "Item bonus",
                                                                        "Time bonus", "Enemy bonus"};

    SR_NONSERIALIZED_FIELD(int32_t, Level) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, LevelAtStart) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, ModeBonus) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, Multiplier) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, ZoneOverride) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, ZoneBonus) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, BestScore) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, Score) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, SavedScore) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, LoadoutBonus) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, PreviousBest) = 0;
    // The 64-bit statistic 0 when the last revive of the run was taken
    // (the analytics measure the run since the revive from it).
    SR_NONSERIALIZED_FIELD(int64_t, LongAtRevive) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, RunFlags) = 0;
    SR_NONSERIALIZED_FIELD(float, LastDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, DistanceCarry) = 0;
    SR_NONSERIALIZED_FIELD(float, ScoreCarry) = 0;
    SR_NONSERIALIZED_FIELD(float, TimeCarry) = 0;
    SR_NONSERIALIZED_FIELD(float, LastItemValue) = 0;
    SR_NONSERIALIZED_FIELD(bool, BonusClaimed) = false;
    SR_FIELD(int32_t, PointsKind0) = 100;
    SR_FIELD(int32_t, PointsKind1) = 100;
    SR_FIELD(int32_t, PointsKind2) = 250;
    SR_FIELD(int32_t, PointsKind3) = 100;
    SR_FIELD(int32_t, ChainCap) = 5;
    SR_FIELD(float, PointsPerMetre) = 1.f;
    // Award groups the multiplier applies to: bit 0 enemies and chains,
    // bit 2 distance, time and the time-mode bonus, bit 3 item bonuses.
    SR_FIELD(int32_t, MultiplierMask) = 15;
    SR_FIELD(float, PointsPerSecond) = 20.f;
    SR_NONSERIALIZED_FIELD(int32_t, Kind2Count) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind2Total) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind3Count) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind3Total) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind4Count) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind4Total) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind5Count) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind5Total) = 0;

    // The labels of the score sources, as the run's summary lists them.
    static constexpr std::array<std::string_view, static_cast<size_t>(ScoreSource::Count)> ScoreSourceLabels = {
        "Unattributed",           "Distance",           "Time",           "EnemyContact", "ChainAwarded",
        "TrickSequenceCompleted", "TutorialScoreShown", "BoostActivated", "SpringLaunched", "RunEnded"};
    // The points of this run that the source brought.
    int64_t ScoredBy(ScoreSource source) const { return scoredBy[static_cast<size_t>(source)]; }

    // Class-wide accessors; without an instance they fail with a
    // null-reference error, except GetBestScore, which gives 0.
    static int64_t GetScore() { return Required()->Score; }
    static bool IsNewBest() { return (Required()->RunFlags & NewBestBit) != 0; }
    static int64_t GetSavedScore() { return Required()->SavedScore; }
    static int64_t GetLoadoutBonus() { return Required()->LoadoutBonus; }
    static int64_t GetBestScore();
    // The score to beat (the best, as a 32-bit integer); 0 without an
    // instance.
    static int32_t GetValueB();
    // The run's score against the score to beat; 0 with nothing to beat.
    static float ScoreToBeatRatio();
    static int64_t GetPreviousBest() { return Required()->PreviousBest; }
    static int32_t GetModeBonus() { return Required()->ModeBonus; }
    static int64_t GetValueC() { return Required()->LongAtRevive; }
    static int32_t GetLevel();
    // Sets the value only: the next GetLevel clamps the mission level into it again.
    static void SetLevel(int32_t value) { Required()->Level = value; }
    static int32_t GetLevelAtStart() { return Required()->LevelAtStart; }
    static int32_t GetMultiplier() { return Required()->Multiplier; }
    static int32_t GetNextLevel() { return Required()->Level + 1; }
    static int32_t GetMaxLevel();
    static bool IsMaxLevel() { return GetLevel() >= GetMaxLevel(); }
    static int32_t GetZoneBonus() { return Required()->ZoneBonus; }
    static bool IsBonusClaimed() { return Required()->BonusClaimed; }

    // What the HUD reads: the score, the new-best bit, the pickups' icon
    // names (an index past the table gives the empty name).
    int64_t GetValueA() const { return Score; }
    bool GetFlagA() const { return (RunFlags & NewBestBit) != 0; }
    using TextArray = sr::Array<sr::Ref<System::String>>;
    static sr::Ref<System::String> IconName(int32_t index);
    SR_STATIC_FIELD(sr::Ref<TextArray>, iconNames);

    // The multiplier when every one of the bits is set in the mask, else 1.
    int32_t MultiplierFor(int32_t bits) const { return (MultiplierMask & bits) == bits ? Multiplier : 1; }
    void RefreshLevel();
    void AddScore(int32_t amount, ScoreKind kind, bool notify);
    void RecomputeMultiplier();

    void ResetForRun();
    void FinishRun();
    void SaveBest() const;
    void LoadBest(const sr::Ref<SaveDataSection>& section);
    void ResetScore() {
        SavedScore = LoadoutBonus = Score = 0;
        ClearSources();
    }
    void ResetAwardCounters();
    void SnapshotScore() { SavedScore = Score; }
    void AwardChain(int32_t count, float factor);
    void AwardEnemy(const sr::Ref<System::Object>& enemy, int32_t code);
    void AwardContactPoints() { AddScore(PointsKind3 * MultiplierFor(1), ScoreKind::Enemy, false); }
    void AwardBonus(int32_t amount);
    void ClearBonusClaimed() { BonusClaimed = false; }
    // Only with loadout row 13 equipped: its bonus.
    void AwardItem13(int32_t, float value);
    void StartTimeMode();
    void EndTimeMode() { RunFlags &= ~TimeModeBit; }
    void SetDoubleMode(bool on);
    void SetSingleMode();
    // Back to single mode once a timed effect of kind A ends.
    void EndTimedEffectMode();
    void SetZone(int32_t zone);
    // One frame of scoring from the hero's travelled distance (or the time).
    void Step(float distance, float deltaTime);

private:
    static sr::Ref<SessionState> Required();
    // Loadout row 12's share of chain points: announced and counted; the extra points.
    int32_t AwardChainBonus(int32_t points, bool notify);

    // Points awarded while a handler runs count against its event.
    class SourceScope {
    public:
        SourceScope(SessionState& owner, ScoreSource source) : owner(owner), previous(owner.source) {
            owner.source = source;
        }
        ~SourceScope() { owner.source = previous; }
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;

    private:
        SessionState& owner;
        ScoreSource previous;
    };
    void ClearSources() { scoredBy.fill(0); }

    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnRunStarting);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnHudFlagEvent);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnTrickSequenceCompleted);
    SR_METHOD(OnTutorialScoreShown);
    SR_METHOD(OnTutorialStarted);
    SR_METHOD(OnEnemyContact);
    SR_METHOD(OnTutorialCompleted);
    SR_METHOD(OnBoostFullActivated);
    SR_METHOD(OnBoostActivated);
    SR_METHOD(OnBoostFullEnded);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnMotionPlanFinished);
    SR_METHOD(OnRebuildTrackAhead);
    SR_METHOD(OnMissionCompleted);
    SR_METHOD(OnChainAwarded);
    SR_METHOD(OnRunReset);
    SR_METHOD(OnZoneChanged);
    SR_METHOD(OnSpawnerFlagChanged);
    SR_METHOD(OnTimedEffectEnded);
    void Start();
    void OnDestroy();
    void Update();
    void OnRunStarting() { ResetScore(); }
    void OnRunStarted() { ResetForRun(); }
    void OnRunEnded();
    void OnHudFlagEvent(bool) { SnapshotScore(); }
    void OnSaveRequested() { SaveBest(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadBest(root); }
    void OnTrickSequenceCompleted();
    void OnTutorialScoreShown(int32_t points);
    void OnTutorialStarted() { ClearBonusClaimed(); }
    void OnEnemyContact(sr::Ref<System::Object> enemy, int32_t code);
    void OnTutorialCompleted(bool) { RefreshLevel(); }
    void OnBoostFullActivated(float) { SetDoubleMode(true); }
    void OnBoostActivated(float level);
    void OnBoostFullEnded() { SetSingleMode(); }
    void OnSpringLaunched(int32_t);
    void OnMotionPlanFinished() { EndTimeMode(); }
    void OnRebuildTrackAhead(sr::Ref<System::Object>) { RecomputeMultiplier(); }
    void OnMissionCompleted(sr::Ref<System::Object>) { RecomputeMultiplier(); }
    void OnChainAwarded(int32_t count, float factor);
    void OnRunReset() { ResetAwardCounters(); }
    void OnZoneChanged(int32_t zone) { SetZone(zone); }
    void OnSpawnerFlagChanged(bool kindA) { SetDoubleMode(kindA); }
    void OnTimedEffectEnded() { EndTimedEffectMode(); }

    ScoreSource source = ScoreSource::Unattributed;
    std::array<int64_t, static_cast<size_t>(ScoreSource::Count)> scoredBy{};
};

}  // namespace Game
