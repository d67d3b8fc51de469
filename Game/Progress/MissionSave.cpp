// The missions in the save data: version 4 writes the three counters and
// eight keys a slot; versions 1 to 3 kept a level and the slots' progress,
// and are converted at load.
#include <string>

#include "Game/Progress/SessionState.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Save/SaveData.h"

namespace Game {

namespace {

enum SlotField { kType, kTarget, kSkipCost, kSingleRun, kStart, kCurrent, kDisplayed, kFlags, kFieldCount };

sr::Ref<System::String> Key(std::string_view key) { return sr::Str(key); }

}  // namespace

sr::Ref<System::String> MissionManager::SlotKey(int32_t slot, int32_t field) {
    return sr::Str(std::string(SaveKeys::MissionSlotKeyPrefix) + std::to_string(slot) + std::string(MissionNames::SlotFields[field]));
}

void MissionManager::Save() {
    const sr::Ref<MissionManager> instance = get_Instance();
    SaveData::SetInt(Key(SaveKeys::MissionVersionKey), MissionNames::SaveVersion);
    SaveData::SetInt(Key(SaveKeys::MissionCompletedCountKey), instance->completedCount);
    SaveData::SetInt(Key(SaveKeys::MissionAssignedCountKey), instance->assignedCount);
    SaveData::SetInt(Key(SaveKeys::MissionAcknowledgedCountKey), instance->acknowledgedCount);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const sr::Ref<Mission> mission = (*instance->activeMissions)[slot];
        const sr::Ref<MissionDefinition>& definition = mission->definition;
        const sr::Ref<MissionProgress>& progress = mission->progress;
        SaveData::SetInt(SlotKey(slot, kType), int32_t(definition->type));
        SaveData::SetInt(SlotKey(slot, kTarget), definition->target);
        SaveData::SetInt(SlotKey(slot, kSkipCost), definition->skipCost);
        SaveData::SetBool(SlotKey(slot, kSingleRun), definition->singleRun);
        SaveData::SetLong(SlotKey(slot, kStart), progress->startValue);
        SaveData::SetLong(SlotKey(slot, kCurrent), progress->currentValue);
        SaveData::SetFloat(SlotKey(slot, kDisplayed), progress->displayedFraction);
        SaveData::SetInt(SlotKey(slot, kFlags), int32_t(progress->flags));
    }
}

void MissionManager::Load(const sr::Ref<SaveDataSection>& section) {
    if (!section->HasKey(Key(SaveKeys::MissionVersionKey))) {
        ResetMissions();
    } else if (const int32_t version = section->GetInt(Key(SaveKeys::MissionVersionKey));
               version == MissionNames::SaveVersion) {
        LoadVersion4(section);
    } else {
        LoadLegacy(section, version);
    }
    get_Instance()->isReady = true;
}

void MissionManager::LoadVersion4(const sr::Ref<SaveDataSection>& section) {
    const sr::Ref<MissionManager> instance = get_Instance();
    instance->completedCount = section->GetInt(Key(SaveKeys::MissionCompletedCountKey));
    instance->assignedCount = section->GetInt(Key(SaveKeys::MissionAssignedCountKey));
    instance->acknowledgedCount = section->GetInt(Key(SaveKeys::MissionAcknowledgedCountKey));
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const sr::Ref<Mission> mission = (*instance->activeMissions)[slot];
        const sr::Ref<MissionDefinition>& definition = mission->definition;
        const sr::Ref<MissionProgress>& progress = mission->progress;
        definition->type = MissionType(section->GetInt(SlotKey(slot, kType)));
        definition->target = section->GetInt(SlotKey(slot, kTarget));
        definition->skipCost = section->GetInt(SlotKey(slot, kSkipCost));
        definition->singleRun = section->GetBool(SlotKey(slot, kSingleRun));
        progress->startValue = section->GetLong(SlotKey(slot, kStart));
        progress->currentValue = section->GetLong(SlotKey(slot, kCurrent));
        progress->displayedFraction = section->GetFloat(SlotKey(slot, kDisplayed));
        progress->flags = MissionProgressFlags(section->GetInt(SlotKey(slot, kFlags)));
        Mission::ApplyTrackingForType(mission);
    }
    // The texts and icons are not stored: the scene's lists give them again.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const sr::Ref<Mission> mission = (*instance->activeMissions)[slot];
        mission->index = slot;
        const sr::Ref<MissionDefinition>& definition = mission->definition;
        bool found = false;
        for (int32_t i = 0; !found && i < get_FixedMissionCount(); ++i) {
            const sr::Ref<MissionDefinition>& fixed = (*instance->fixedMissions)[i];
            if (fixed->type != definition->type || fixed->target != definition->target) continue;
            definition->iconName = fixed->iconName;
            definition->textKey = fixed->textKey;
            found = true;
        }
        const auto& templates = instance->missionTemplates;
        for (int32_t i = 0; !found && templates.get() != nullptr && i < templates->Length(); ++i) {
            const sr::Ref<MissionTemplate>& from = (*templates)[i];
            if (from->type != definition->type || from->allowSingleRun != definition->singleRun) continue;
            definition->iconName = from->iconName;
            definition->textKey = from->textKey;
            found = true;
        }
    }
}

void MissionManager::LoadLegacy(const sr::Ref<SaveDataSection>& section, int32_t version) {
    const sr::Ref<MissionManager> instance = get_Instance();
    const int32_t oldLevel = section->GetInt(Key(SaveKeys::MissionLevelKey));
    for (int32_t slot = 0; slot < kSlots; ++slot) (*instance->activeMissions)[slot]->index = slot;
    const bool allDone = section->GetBool(Key(SaveKeys::MissionAllDoneKey));
    const int32_t count = oldLevel == 0 && allDone ? 30 : oldLevel * 3;
    instance->completedCount = instance->assignedCount = instance->acknowledgedCount = count;
    for (int32_t slot = 0; slot < kSlots; ++slot) AssignNewMission((*instance->activeMissions)[slot]);
    if (instance->completedCount <= 89) {
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            const sr::Ref<MissionProgress>& progress = (*instance->activeMissions)[slot]->progress;
            progress->startValue = section->GetLong(SlotKey(slot, kStart));
            progress->currentValue = section->GetLong(SlotKey(slot, kCurrent));
            progress->flags = MissionProgressFlags(section->GetInt(SlotKey(slot, kFlags)));
            progress->displayedFraction = 0.f;
        }
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            const sr::Ref<MissionProgress>& progress = (*instance->activeMissions)[slot]->progress;
            if (!progress->HasFlag(MissionProgressFlags::Completed) &&
                !progress->HasFlag(MissionProgressFlags::LegacyCompleted))
                continue;
            progress->SetFlag(MissionProgressFlags::Completed);
            ++instance->completedCount;
        }
    }
    if (version > 2 || allDone) return;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const sr::Ref<Mission> mission = (*instance->activeMissions)[slot];
        if (mission->IsCompleted()) mission->progress->currentValue = GetTargetValue(mission);
        else if (mission->GetProgressFraction() > 0.f) CompleteMission(mission, false);
    }
}

void MissionManager::ResetMissions() {
    const sr::Ref<MissionManager> instance = get_Instance();
    instance->isReady = false;
    instance->completedCount = instance->assignedCount = instance->acknowledgedCount = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot) AssignNewMission((*instance->activeMissions)[slot]);
    instance->isReady = true;
}

void MissionManager::CompleteFixedMissions() {
    const sr::Ref<MissionManager> instance = get_Instance();
    instance->completedCount = instance->assignedCount = get_FixedMissionCount();
    for (int32_t slot = 0; slot < kSlots; ++slot) AssignNewMission((*instance->activeMissions)[slot]);
    SessionState::SetLevel(instance->maxMultiplier);
}

}  // namespace Game
