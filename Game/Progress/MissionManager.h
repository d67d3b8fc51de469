#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/Missions.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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
