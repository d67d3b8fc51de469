#pragma once
// The player's three active missions: goals measured on the player's
// statistics, some within a single run. Every three completions raise the
// mission level; a completed mission stays in its slot until the mission
// panel replaces it with the next one, first from the hand-ordered list,
// then generated from the templates with targets growing by level. The
// manager keeps its whole state in the save data (28 keys, version 4) and
// converts the three older layouts.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Panelkit {
class UILabel;
}

namespace Game {

SR_ENUM_CLASS(StatKind, int32_t, "", IntCounter = 0, LongCounter = 1, FloatValue = 2, TimeStamp = 3);
SR_ENUM_CLASS(MissionTrackingFlags, int32_t, "", None = 0, Custom = 1, PerRun = 2, TrackInFrontEnd = 4,
              TargetTimesTen = 8, CountFromZero = 16);
SR_ENUM_CLASS(MissionProgressFlags, int32_t, "", None = 0, Completed = 1, LegacyCompleted = 2, Baselined = 4,
              Skipped = 8);
SR_ENUM_CLASS(MissionType, int32_t, "", M00 = 0, M01 = 1, M02 = 2, M03 = 3, M04 = 4, M05 = 5, M06 = 6, M07 = 7,
              M08 = 8, M09 = 9, M10 = 10, M11 = 11, M12 = 12, M13 = 13, M14 = 14, M15 = 15, M16 = 16, M17 = 17,
              M18 = 18, M19 = 19, M20 = 20, M21 = 21, M22 = 22, M23 = 23, M24 = 24, M25 = 25, M26 = 26, M27 = 27,
              M28 = 28, M29 = 29, M30 = 30, M31 = 31, M32 = 32, M33 = 33, M34 = 34, M35 = 35, M36 = 36, M37 = 37,
              M38 = 38, M39 = 39, M40 = 40, M41 = 41, M42 = 42, M43 = 43, M44 = 44, M45 = 45, M46 = 46, M47 = 47,
              M48 = 48, M49 = 49, M50 = 50, M51 = 51, M52 = 52);

namespace MissionNames {
// "Mission<slot><field>", the fields in the order they are written.
inline constexpr std::string_view SlotFields[] = {"Type", "Target", "SkipCost", "SingleRun",
                                                  "Start", "Current", "Displayed", "Flags"};
inline constexpr int32_t SaveVersion = 4;
inline constexpr std::string_view FallbackText = "A NEW MISSION";
// A description whose number is always five, whatever the target.
inline constexpr std::string_view FiveText = "Complete {0} runs in a row";
inline constexpr std::string_view IdSeparator = "_";
inline constexpr std::string_view AnalyticsEvent = "mission_result";
inline constexpr std::string_view NativeEvent = "MissionResult";
inline constexpr std::string_view CompletedResult = "completed";
inline constexpr std::string_view SkippedResult = "skipped";
}  // namespace MissionNames

class MissionDefinition : public System::Object {
    SR_CLASS(MissionDefinition, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(MissionType, type) = MissionType::M00;
    SR_FIELD(int32_t, target) = 0;
    SR_FIELD(bool, singleRun) = false;
    SR_FIELD(int32_t, skipCost) = 1;
    SR_FIELD(sr::Ref<System::String>, textKey);
    SR_FIELD(sr::Ref<System::String>, iconName);
    void CopyFrom(const MissionDefinition& other);
};

class MissionTemplate : public System::Object {
    SR_CLASS(MissionTemplate, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(MissionType, type) = MissionType::M00;
    SR_FIELD(int32_t, baseTarget) = 0;
    SR_FIELD(int32_t, maxTarget) = 0;
    SR_FIELD(float, growthPerLevel) = 0.05f;
    SR_FIELD(int32_t, roundTo) = 1;
    SR_FIELD(bool, allowSingleRun) = false;
    SR_FIELD(float, singleRunChance) = 0.5f;
    SR_FIELD(float, singleRunFactor) = 0.33f;
    SR_FIELD(sr::Ref<System::String>, textKey);
    SR_FIELD(sr::Ref<System::String>, iconName);
};

class MissionTracking : public System::Object {
    SR_CLASS(MissionTracking, System::Object);

public:
    SR_NONSERIALIZED_FIELD(StatKind, kind) = StatKind::IntCounter;
    SR_NONSERIALIZED_FIELD(int32_t, statId) = 0;
    SR_NONSERIALIZED_FIELD(MissionTrackingFlags, flags) = MissionTrackingFlags::None;
    bool HasFlag(MissionTrackingFlags value) const { return (int32_t(flags) & int32_t(value)) == int32_t(value); }
};

class MissionProgress : public System::Object {
    SR_CLASS(MissionProgress, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int64_t, startValue) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, currentValue) = 0;
    SR_NONSERIALIZED_FIELD(float, displayedFraction) = 0.f;
    SR_NONSERIALIZED_FIELD(MissionProgressFlags, flags) = MissionProgressFlags::None;
    bool HasFlag(MissionProgressFlags value) const { return (int32_t(flags) & int32_t(value)) == int32_t(value); }
    void SetFlag(MissionProgressFlags value) { flags = MissionProgressFlags(int32_t(flags) | int32_t(value)); }
    void ClearFlag(MissionProgressFlags value) { flags = MissionProgressFlags(int32_t(flags) & ~int32_t(value)); }
};

// One of the three slots.
class Mission : public System::Object {
    SR_CLASS(Mission, System::Object);

public:
    Mission();
    explicit Mission(int32_t slot);
    SR_NONSERIALIZED_FIELD(int32_t, index) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionDefinition>, definition);
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionProgress>, progress);
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionTracking>, tracking);

    bool IsCompleted() const { return progress->HasFlag(MissionProgressFlags::Completed); }
    MissionType get_Type() const { return definition->type; }
    // The start plus the target in stat units: floats times 10000, days in
    // ticks, tenfold counters where the tracking says so.
    int64_t get_TargetValue() const;
    // 1 for null or completed; else the share of the way from the start to
    // the target, clamped to 0..1.
    static float GetProgressFraction(const sr::Ref<Mission>& mission);
    float GetProgressFraction() const;
    static float GetDisplayedFraction(const sr::Ref<Mission>& mission);
    // (completions mod 3) / 3.
    static float GetLevelFraction();
    // The tracking of a type (kind, statistic, flags); a type outside 0..52
    // leaves it.
    static void ApplyTrackingForType(const sr::Ref<Mission>& mission);
    static void SetTracking(const sr::Ref<Mission>& mission, StatKind kind, int32_t statId,
                            MissionTrackingFlags flags);
};

// A mission's description on a label.
class MissionText : public System::Object {
    SR_CLASS(MissionText, System::Object);

public:
    // The text of the definition's key (through the label's localized-label
    // companion; for a label without one, the loaded string table's, or the
    // key itself before one is loaded), formatted with the target; the
    // fallback text where the key gives none.
    static sr::Ref<System::String> GetDescription(const sr::Ref<Mission>& mission,
                                                  const sr::Ref<Panelkit::UILabel>& label);
    static void ApplyDescription(const sr::Ref<Mission>& mission, const sr::Ref<Panelkit::UILabel>& label);
};

class MissionManager : public Singleton<MissionManager> {
    SR_CLASS(MissionManager, Singleton<MissionManager>);

public:
    using DefinitionArray = sr::Array<sr::Ref<MissionDefinition>>;
    using TemplateArray = sr::Array<sr::Ref<MissionTemplate>>;
    using MissionArray = sr::Array<sr::Ref<Mission>>;
    using TypeArray = sr::Array<int32_t>;
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kMostDraws = 64;
    static constexpr int32_t kMissionsStat = 73, kCompletedCountStat = 74, kSkippedStat = 75, kSkipCostStat = 76;

    SR_NONSERIALIZED_FIELD(bool, isReady) = false;
    SR_NONSERIALIZED_FIELD(bool, isTrackingEnabled) = true;
    SR_FIELD(int32_t, maxMultiplier) = 20;
    SR_FIELD(sr::Ref<DefinitionArray>, fixedMissions);
    SR_FIELD(sr::Ref<TemplateArray>, missionTemplates);
    SR_FIELD(sr::Ref<System::String>, rewardItemIdLow);
    SR_FIELD(int32_t, rewardLowMaxLevel) = 20;
    SR_FIELD(sr::Ref<System::String>, rewardItemIdMid);
    SR_FIELD(int32_t, rewardMidMaxLevel) = 31;
    SR_FIELD(sr::Ref<System::String>, rewardItemIdHigh);
    SR_FIELD(int32_t, skipCost) = 10;
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionArray>, activeMissions);
    SR_NONSERIALIZED_FIELD(int32_t, completedCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, assignedCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, acknowledgedCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, panelExtrasShown) = false;
    SR_NONSERIALIZED_FIELD(bool, panelReadOnly) = false;
    SR_NONSERIALIZED_FIELD(bool, runResetSeen) = false;  // a run has reset the hero since the launch

    MissionManager();

    // Null while the state is not loaded.
    static sr::Ref<Mission> GetActiveMission(int32_t index);
    static int32_t get_CompletedCount() { return get_Instance()->completedCount; }
    static int32_t get_AcknowledgedCount() { return get_Instance()->acknowledgedCount; }
    static void AcknowledgeCompletion() { ++get_Instance()->acknowledgedCount; }
    static int32_t get_MaxMultiplier() { return get_Instance()->maxMultiplier; }
    static int32_t get_FixedMissionCount();
    static bool get_PanelReadOnly() { return get_Instance()->panelReadOnly; }
    static bool get_PanelExtrasShown() { return get_Instance()->panelExtrasShown; }
    static void SetTrackingEnabled(bool enabled) { get_Instance()->isTrackingEnabled = enabled; }
    static int32_t GetLevel() { return get_Instance()->completedCount / 3 + 1; }
    static int32_t GetFixedLevelCount() { return get_FixedMissionCount() / 3 + 1; }
    static bool HasCompletedMission();
    // The open mission furthest along (the first of equals), skipping the
    // listed types; null when none is left.
    static sr::Ref<Mission> FindMostProgressed(const sr::Ref<TypeArray>& excludedTypes);
    static sr::Ref<System::String> GetRewardItemId();
    static int64_t GetTargetValue(const sr::Ref<Mission>& mission) { return mission->get_TargetValue(); }
    static void AssignNewMission(const sr::Ref<Mission>& mission);
    static void CompleteMission(const sr::Ref<Mission>& mission, bool skipped);
    static void SkipMission(const sr::Ref<Mission>& mission);
    static bool IsCompleted(const sr::Ref<Mission>& mission) { return mission->IsCompleted(); }
    static void TakeBaseline(const sr::Ref<Mission>& mission);
    static void UpdateFromStats(const sr::Ref<Mission>& mission);
    // Writes the definition of a generated mission from the template.
    static void FillFromTemplate(const sr::Ref<MissionDefinition>& definition, const sr::Ref<MissionTemplate>& from);
    // The template index a new mission of the slot takes: drawn among all
    // but the last until its type is free; after kMostDraws the first free
    // one in order (logged); -1 without templates.
    static int32_t DrawTemplate();

    // Save data: 28 keys of version 4.
    static void Save();
    static void Load(const sr::Ref<SaveDataSection>& section);
    static void ResetMissions();
    static void CompleteFixedMissions();
    static sr::Ref<System::String> SlotKey(int32_t slot, int32_t field);
    static sr::Ref<System::String> MissionId(const sr::Ref<Mission>& mission);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnLevelReady);
    SR_METHOD(OnRunReset);
    SR_METHOD(OnSessionSyncRequested);
    void Awake();
    void OnDestroy();
    void Update();
    void OnSaveRequested() { Save(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    void OnRunStarted();
    void OnRunEnded() { isTrackingEnabled = false; }
    // The panel is read-only from the launch's loading until the first
    // run's reset; later readiness (each return to the menu) leaves it
    // live, so a mission met in a run is replaced on the next visit.
    void OnLevelReady() {
        isTrackingEnabled = true;
        if (!runResetSeen) panelReadOnly = true;
    }
    void OnRunReset();
    void OnSessionSyncRequested() { panelExtrasShown = true; }

    static void UpdateCustomProgress(const sr::Ref<Mission>& mission);
    static void ReportCompletion(const sr::Ref<Mission>& mission, bool skipped);
    static bool TypeInUse(MissionType type);
    static void LoadVersion4(const sr::Ref<SaveDataSection>& section);
    static void LoadLegacy(const sr::Ref<SaveDataSection>& section, int32_t version);
};

}  // namespace Game
