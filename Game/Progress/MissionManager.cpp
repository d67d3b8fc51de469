#include "Game/Progress/MissionManager.h"

#include <algorithm>
#include <string>

#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/FontPrewarmer.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"

namespace Game {

namespace {

int64_t FloatUnits(int32_t id) { return static_cast<int64_t>(PlayerStats::GetStatFloat(id) * 10000.f); }
// The statistic in the units of its kind; time stamps in ticks.
int64_t StatUnits(StatKind kind, int32_t id) {
    switch (kind) {
        case StatKind::IntCounter: return PlayerStats::GetStat(id);
        case StatKind::LongCounter: return PlayerStats::GetLong(id);
        case StatKind::FloatValue: return FloatUnits(id);
        case StatKind::TimeStamp: return PlayerStats::GetDate(id).get_Ticks();
    }
    return 0;
}

bool IsPerRunMission(const sr::Ref<Mission>& mission) {
    return mission->tracking->HasFlag(MissionTrackingFlags::PerRun) || mission->definition->singleRun;
}

}  // namespace

MissionManager::MissionManager()
    : rewardItemIdLow(sr::Str("missionReward1")), rewardItemIdMid(sr::Str("missionReward2")),
      rewardItemIdHigh(sr::Str("missionReward2")) {}

void MissionManager::Awake() {
    Singleton<MissionManager>::Awake();
    isReady = false;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarted>(self, EventBusPriority::Last);
    EventBus::Listen<Events::RunEnded>(self);
    EventBus::Listen<Events::LevelReady>(self);
    auto after = InteractionBlocker::KindArray::New(2);
    (*after)[0] = BlockerKind::PlayerStats;
    (*after)[1] = BlockerKind::PowerupGenerator;
    InteractionBlocker::Register(self, BlockerKind::None, after);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::RunReset>(self);
    EventBus::Listen<Events::SessionSyncRequested>(self);
    activeMissions = MissionArray::New(kSlots);
    for (int32_t i = 0; i < kSlots; ++i) (*activeMissions)[i] = sr::New<Mission>(i);
    FontPrewarmer::Refresh();
}

void MissionManager::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

sr::Ref<Mission> MissionManager::GetActiveMission(int32_t index) {
    const sr::Ref<MissionManager> instance = get_Instance();
    if (instance == nullptr || !instance->isReady) return nullptr;
    return (*instance->activeMissions)[index];
}

int32_t MissionManager::get_FixedMissionCount() {
    const auto& fixed = get_Instance()->fixedMissions;
    return fixed.get() == nullptr ? 0 : fixed->Length();
}

bool MissionManager::HasCompletedMission() {
    const sr::Ref<MissionManager> instance = get_Instance();
    if (instance == nullptr || !instance->isReady) return false;
    for (int32_t i = 0; i < kSlots; ++i)
        if ((*instance->activeMissions)[i]->IsCompleted()) return true;
    return false;
}

sr::Ref<Mission> MissionManager::FindMostProgressed(const sr::Ref<TypeArray>& excludedTypes) {
    sr::Ref<Mission> best;
    float bestFraction = 0.f;
    for (int32_t i = 0; i < kSlots; ++i) {
        const sr::Ref<Mission> mission = (*get_Instance()->activeMissions)[i];
        const int32_t type = int32_t(mission->definition->type);
        if (excludedTypes != nullptr && std::find(excludedTypes->begin(), excludedTypes->end(), type) != excludedTypes->end())
            continue;
        const float fraction = mission->GetProgressFraction();
        if (fraction == 1.f) continue;
        if (best == nullptr || fraction > bestFraction) {
            best = mission;
            bestFraction = fraction;
        }
    }
    return best;
}

sr::Ref<System::String> MissionManager::GetRewardItemId() {
    const sr::Ref<MissionManager> instance = get_Instance();
    const int32_t level = GetLevel();
    if (level <= instance->rewardLowMaxLevel) return instance->rewardItemIdLow;
    if (level > instance->rewardMidMaxLevel) return instance->rewardItemIdHigh;
    return instance->rewardItemIdMid;
}

void MissionManager::TakeBaseline(const sr::Ref<Mission>& mission) {
    if (mission->IsCompleted()) return;
    const sr::Ref<MissionProgress>& progress = mission->progress;
    const sr::Ref<MissionTracking>& tracking = mission->tracking;
    const int64_t value = StatUnits(tracking->kind, tracking->statId);
    progress->currentValue = value;
    progress->startValue =
        tracking->kind != StatKind::TimeStamp && tracking->HasFlag(MissionTrackingFlags::CountFromZero) ? 0 : value;
    progress->displayedFraction = 0.f;
    progress->SetFlag(MissionProgressFlags::Baselined);
}

bool MissionManager::TypeInUse(MissionType type) {
    for (int32_t i = 0; i < kSlots; ++i)
        if ((*get_Instance()->activeMissions)[i]->definition->type == type) return true;
    return false;
}

int32_t MissionManager::DrawTemplate() {
    const auto& templates = get_Instance()->missionTemplates;
    if (templates.get() == nullptr || templates->Length() == 0) return -1;
    const int32_t drawable = std::max(templates->Length() - 1, 1);
    for (int32_t draw = 0; draw < kMostDraws; ++draw) {
        const int32_t index = OrvanEngine::Random::Range(0, drawable);
        if (!TypeInUse((*templates)[index]->type)) return index;
    }
    OrvanEngine::Debug::LogWarning(sr::Str("Missions: no free template type drawn; the first free one is taken"));
    for (int32_t index = 0; index < drawable; ++index)
        if (!TypeInUse((*templates)[index]->type)) return index;
    return 0;
}

void MissionManager::FillFromTemplate(const sr::Ref<MissionDefinition>& definition,
                                      const sr::Ref<MissionTemplate>& from) {
    const sr::Ref<MissionManager> instance = get_Instance();
    const int32_t over = (instance->assignedCount / 3 + 1) - GetFixedLevelCount();
    definition->type = from->type;
    definition->singleRun = from->allowSingleRun && OrvanEngine::Random::get_value() < from->singleRunChance;
    const float factor = over >= 0 ? static_cast<float>(over + 1) : 1.f;
    const float base = static_cast<float>(from->baseTarget);
    int32_t target = static_cast<int32_t>(base + base * (factor * from->growthPerLevel));
    if (definition->singleRun) target = static_cast<int32_t>(static_cast<float>(target) * from->singleRunFactor);
    target = std::min(target, from->maxTarget);
    const int32_t roundTo = std::max(from->roundTo, 1);
    definition->target = target / roundTo * roundTo;
    definition->textKey = from->textKey;
    definition->iconName = from->iconName;
    definition->skipCost = instance->skipCost;
}

void MissionManager::AssignNewMission(const sr::Ref<Mission>& mission) {
    const sr::Ref<MissionManager> instance = get_Instance();
    if (instance->assignedCount < get_FixedMissionCount()) {
        mission->definition->CopyFrom(*(*instance->fixedMissions)[instance->assignedCount]);
    } else if (const int32_t index = DrawTemplate(); index >= 0) {
        FillFromTemplate(mission->definition, (*instance->missionTemplates)[index]);
    }
    Mission::ApplyTrackingForType(mission);
    mission->progress->flags =
        MissionProgressFlags((int32_t(mission->progress->flags) & ~15) | int32_t(MissionProgressFlags::Baselined));
    TakeBaseline(mission);
    ++instance->assignedCount;
}

void MissionManager::Update() {
    if (!isTrackingEnabled || !isReady) return;
    const bool frontEnd = GameFlowManager::get_CurrentState() == GameFlowState::Menu;
    for (int32_t i = 0; i < kSlots; ++i) {
        const sr::Ref<Mission> mission = (*activeMissions)[i];
        if (frontEnd && !mission->tracking->HasFlag(MissionTrackingFlags::TrackInFrontEnd)) continue;
        UpdateFromStats(mission);
    }
}

void MissionManager::UpdateFromStats(const sr::Ref<Mission>& mission) {
    if (mission->IsCompleted()) return;
    const sr::Ref<MissionProgress>& progress = mission->progress;
    const sr::Ref<MissionTracking>& tracking = mission->tracking;
    if (tracking->HasFlag(MissionTrackingFlags::Custom)) {
        UpdateCustomProgress(mission);
    } else if (tracking->kind == StatKind::TimeStamp) {
        progress->currentValue = PlayerStats::GetDate(0).get_Ticks();
        progress->startValue = PlayerStats::GetDate(tracking->statId).get_Ticks();
    } else {
        progress->currentValue = StatUnits(tracking->kind, tracking->statId);
    }
    if (progress->currentValue >= GetTargetValue(mission)) CompleteMission(mission, false);
}

void MissionManager::UpdateCustomProgress(const sr::Ref<Mission>& mission) {
    const sr::Ref<MissionProgress>& progress = mission->progress;
    const int32_t statId = mission->tracking->statId;
    switch (int32_t(mission->definition->type)) {
        case 2:
        case 32:
            progress->currentValue = FloatUnits(0);
            progress->startValue = FloatUnits(statId);
            break;
        case 30: {
            progress->currentValue = PlayerStats::GetStat(statId);
            const int64_t remaining = PowerupGenerator::CountUpgradesAvailable();
            const int64_t target = GetTargetValue(mission);
            if (remaining < target - progress->currentValue) progress->currentValue = target;
            break;
        }
        case 31:
        case 47:
            progress->currentValue = PlayerStats::GetLong(1);
            progress->startValue = PlayerStats::GetLong(statId);
            if (IsPerRunMission(mission)) progress->startValue = std::max(progress->startValue, PlayerStats::GetLong(2));
            break;
        default: break;
    }
}

void MissionManager::OnRunStarted() {
    for (int32_t i = 0; i < kSlots; ++i) {
        const sr::Ref<Mission> mission = (*activeMissions)[i];
        if (IsPerRunMission(mission) || !mission->progress->HasFlag(MissionProgressFlags::Baselined)) TakeBaseline(mission);
    }
}

void MissionManager::OnRunReset() {
    for (int32_t i = 0; i < kSlots; ++i) UpdateFromStats((*activeMissions)[i]);
    panelReadOnly = false;
    runResetSeen = true;
}

void MissionManager::CompleteMission(const sr::Ref<Mission>& mission, bool skipped) {
    const sr::Ref<MissionManager> instance = get_Instance();
    mission->progress->SetFlag(MissionProgressFlags::Completed);
    if (skipped) mission->progress->SetFlag(MissionProgressFlags::Skipped);
    mission->progress->currentValue = GetTargetValue(mission);
    ++instance->completedCount;
    PlayerStats::AddToStat(kMissionsStat, 1);
    PlayerStats::SetStat(kCompletedCountStat, instance->completedCount);
    EventBus::Send<Events::MissionCompleted>(mission);
    // Done in a run, it unlocks the next mission, which the HUD's unlock
    // prompt tells him (its first variant: the special character's is not
    // earned in a run).
    if (!skipped && GameFlowManager::get_CurrentState() == GameFlowState::Playing)
        EventBus::Send<Events::UnlockPromptShown>(false);
    if (skipped) {
        PlayerStats::AddToStat(kSkippedStat, 1);
        PlayerStats::AddToStat(kSkipCostStat, mission->definition->skipCost);
    }
    SaveData::Save(2);
    ReportCompletion(mission, skipped);
}

void MissionManager::SkipMission(const sr::Ref<Mission>& mission) {
    const sr::Ref<MissionManager> instance = get_Instance();
    if (instance == nullptr || !instance->isReady) return;
    CompleteMission(mission, true);
}

sr::Ref<System::String> MissionManager::MissionId(const sr::Ref<Mission>& mission) {
    std::string id = std::to_string(GetLevel() - 1);
    id += MissionNames::IdSeparator;
    id += sr::EnumToString(mission->definition->type)->ToUtf8();
    id += MissionNames::IdSeparator;
    id += std::to_string(mission->definition->target);
    return sr::Str(id);
}

// Both events go through the analytics layer's gate (the recorder headless).
void MissionManager::ReportCompletion(const sr::Ref<Mission>& mission, bool skipped) {
    const sr::Ref<System::String> id = MissionId(mission);
    const std::string_view result = skipped ? MissionNames::SkippedResult : MissionNames::CompletedResult;
    const auto values = sr::New<AnalyticsValues>();
    values->SetText("missionId", id->ToUtf8());
    values->SetText("result", result);
    values->SetInt("skipCost", mission->definition->skipCost);
    const auto reward = sr::New<AnalyticsValues>();
    if (const sr::Ref<StoreItem> item = Store::GetItem(GetRewardItemId()); item != nullptr) {
        reward->SetInt("kind", int32_t(item->kind));
        reward->SetText("id", item->id == nullptr ? std::string() : item->id->ToUtf8());
    }
    values->SetNested("reward", reward);
    EventAnalyticsService::LogEvent(MissionNames::AnalyticsEvent, values);

    const auto add = [](std::string_view key, const std::string& value) {
        NativeAnalytics::AddParameter(sr::Str(key), sr::Str(value));
    };
    add("missionId", id->ToUtf8());
    add("result", std::string(result));
    add("missions", std::to_string(PlayerStats::GetStat(kMissionsStat)));
    add("playTime", std::to_string(static_cast<int64_t>(PlayerStats::get_TotalPlayTime())));
    add("runs", std::to_string(PlayerStats::GetStat(0)));
    add("distance", std::to_string(PlayerStats::GetStatFloat(0)));
    add("stat87", std::to_string(PlayerStats::GetStat(87)));
    add("stat90", std::to_string(PlayerStats::GetStat(90)));
    NativeAnalytics::LogEventWithParameters(sr::Str(MissionNames::NativeEvent));
}

}  // namespace Game
