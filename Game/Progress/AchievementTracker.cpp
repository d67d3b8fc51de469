#include "Game/Progress/AchievementTracker.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Progress/GameCenterAchievements.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Progress/StatEvents.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

// What each achievement measures: the statistic's type and index, whether
// its threshold is the number of mission definitions, and its extra flags.
struct Row {
    int32_t type;
    int32_t index;
    bool missionCount;
    int32_t flags;
};
using T = AchievementTracker;
constexpr int32_t I = T::IntStat, L = T::LongStat, F = T::FloatStat, R = T::kPerRun;
constexpr std::array<Row, T::kCount> kTable = {{
    {F, 0, false, 0},   {I, 12, false, 0},  {I, 54, false, 0},  {F, 5, false, 0},   {I, 72, false, 0},
    {L, 0, false, R},   {I, 12, false, R},  {F, 0, false, R},   {I, 74, true, 0},   {I, 74, false, 0},
    {I, 74, false, 0},  {F, 0, false, R},   {I, 71, false, T::kMarker},             {I, 12, false, R},
    {F, 0, false, R},   {I, 11, false, 0},  {L, 6, false, 0},   {I, 112, false, 0}, {L, 7, false, 0},
    {L, 8, false, 0},   {F, 11, false, 0},  {L, 9, false, R},   {I, 113, false, 0}, {L, 10, false, R},
    {F, 12, false, 0},  {F, 13, false, R},  {I, 114, false, 0}, {I, 114, false, 0}, {F, 0, false, 0},
    {L, 0, false, R},   {F, 0, false, 0},   {I, 38, false, 0},  {I, 40, false, 0},  {I, 118, false, 0},
    {F, 14, false, R},  {I, 119, false, 0}, {I, 120, false, 0}, {I, 121, false, 0}, {I, 122, false, 0},
    {F, 15, false, 0},  {L, 11, false, 0},
}};
// The rows the front end checks, in order, and the one after them.
constexpr std::array<int32_t, 4> kFrontEndRows = {12, 2, 10, 9};
constexpr int32_t kMissionCountRow = 8;
constexpr int32_t kSignInRow = 12;
constexpr int32_t kUpgradeRow = 2;

bool Has(const sr::Ref<AchievementEntry>& entry, int32_t bit) { return (entry->flags & bit) != 0; }

// From the row's table: a progress report keeps only the reported bit of
// the flag word, so the word cannot be asked.
bool IsPerRunEntry(const sr::Ref<AchievementEntry>& entry) {
    return entry->id >= 0 && entry->id < T::kCount && (kTable[size_t(entry->id)].flags & T::kPerRun) != 0;
}

int64_t TargetFor(const sr::Ref<AchievementEntry>& entry, int64_t threshold) {
    return entry->statType == T::FloatStat ? threshold * 10000 : threshold;
}

}  // namespace

bool AchievementOverrides::TryGetValue(int32_t id, int32_t mask, int32_t& value) const {
    for (int32_t i = 0; overrides.get() != nullptr && i < overrides->Length(); ++i) {
        const AchievementOverride& element = (*overrides)[i];
        if (element.id == id && (element.mask & mask) > 0) {
            value = element.value;
            return true;
        }
    }
    value = -1;
    return false;
}

AchievementTracker::AchievementTracker()
    : thresholds(sr::Array<int32_t>::New(kCount)), entries(sr::NewArray<sr::Ref<AchievementEntry>>(kCount)) {
    for (int32_t i = 0; i < kCount; ++i) (*entries)[i] = sr::New<AchievementEntry>();
}

void AchievementTracker::OnValidate() {
    if (thresholds.get() != nullptr && thresholds->Length() == kCount) return;
    const auto resized = sr::Array<int32_t>::New(kCount);
    for (int32_t i = 0; thresholds.get() != nullptr && i < std::min(kCount, thresholds->Length()); ++i)
        (*resized)[i] = (*thresholds)[i];
    thresholds = resized;
}

void AchievementTracker::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarted>(self, EventBusPriority::Normal);
    EventBus::Listen<Events::RunEnded>(self, EventBusPriority::Last);
    EventBus::Listen<Events::GameCenterLoggedIn>(self, EventBusPriority::Normal);
    EventBus::Listen<Events::SocialNetworkLoggedIn>(self, EventBusPriority::Normal);
    EventBus::Listen<Events::UpgradeLevelChanged>(self, EventBusPriority::Last);
    EventBus::Listen<Events::SaveRequested>(self, EventBusPriority::Normal);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    BuildTable();
}

void AchievementTracker::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void AchievementTracker::BuildTable() {
    const int32_t missions = MissionManager::get_Instance() != nullptr ? MissionManager::get_FixedMissionCount() : 0;
    for (int32_t row = 0; row < kCount; ++row) {
        const auto entry = sr::New<AchievementEntry>();
        entry->id = row;
        entry->statType = kTable[size_t(row)].type;
        entry->statIndex = kTable[size_t(row)].index;
        entry->threshold = kTable[size_t(row)].missionCount ? missions
                           : thresholds.get() != nullptr && row < thresholds->Length() ? (*thresholds)[row]
                                                                                        : 0;
        entry->targetValue = TargetFor(entry, entry->threshold);
        entry->flags |= kTable[size_t(row)].flags;
        (*entries)[row] = entry;
    }
    const sr::Ref<AchievementOverrides> overrides = GetComponent<AchievementOverrides>();
    if (overrides == nullptr || overrides->overrides.get() == nullptr) return;
    for (int32_t i = 0; i < overrides->overrides->Length(); ++i) {
        int32_t value = 0;
        const int32_t id = (*overrides->overrides)[i].id;
        if (!overrides->TryGetValue(id, 1, value)) continue;
        for (const sr::Ref<AchievementEntry>& entry : *entries) {
            if (entry->id != id) continue;
            entry->threshold = value;
            entry->targetValue = TargetFor(entry, value);
        }
    }
}

int64_t AchievementTracker::StatValue(const sr::Ref<AchievementEntry>& entry) {
    StatData& data = PlayerStats::get_Data();
    switch (entry->statType) {
        case IntStat: return (*data.ints)[entry->statIndex];
        case LongStat: return (*data.longs)[entry->statIndex];
        default: return static_cast<int64_t>(valueScale * (*data.floats)[entry->statIndex]);
    }
}

void AchievementTracker::Evaluate(const sr::Ref<AchievementEntry>& entry) {
    if (!Has(entry, kEnabled)) return;
    if (!Has(entry, kAchieved)) {
        entry->currentValue = StatValue(entry);
        if (entry->currentValue >= entry->targetValue) entry->flags |= kAchieved;
    }
    if (Has(entry, kAchieved)) GameCenterAchievements::ReportProgress(entry->id, entry, 100.f);
}

void AchievementTracker::EvaluateAll(bool skipReported) {
    for (const sr::Ref<AchievementEntry>& entry : *entries)
        if (!skipReported || !Has(entry, kReported)) Evaluate(entry);
}

void AchievementTracker::Check() {
    const float now = OrvanEngine::Time::get_realtimeSinceStartup();
    if (now < nextCheckTime) return;
    nextCheckTime = now + kCheckInterval;
    try {
        const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
        if (user == nullptr || !user->get_IsGameCenterAuthenticated()) return;
    } catch (const sr::ScriptError& error) {
        OrvanEngine::Debug::LogError(sr::Str(std::string("AchievementTracker: the sign-in check failed: ") + error.what()));
    }
    for (const int32_t row : kFrontEndRows)
        if (!Has((*entries)[row], kReported)) Evaluate((*entries)[row]);
    if (!Has((*entries)[kMissionCountRow], kReported)) Evaluate((*entries)[kMissionCountRow]);
    if (GameFlowManager::get_CurrentState() != GameFlowState::Menu) EvaluateAll(true);
}

void AchievementTracker::Arm(const sr::Ref<AchievementEntry>& entry) {
    if (Has(entry, kReported)) return;
    const int64_t value = StatValue(entry);
    entry->startValue = entry->currentValue = value;
    entry->targetValue = entry->statType == FloatStat
                             ? static_cast<int64_t>(float(value) + float(entry->threshold) * valueScale)
                             : value + entry->threshold;
}

void AchievementTracker::ArmPerRunAchievements() {
    for (const sr::Ref<AchievementEntry>& entry : *entries)
        if (IsPerRunEntry(entry) && !Has(entry, kReported)) Arm(entry);
}

float AchievementTracker::ShareOf(const sr::Ref<AchievementEntry>& entry, int64_t value) {
    const int64_t span = entry->targetValue - entry->startValue;
    if (span == 0) return -1.f;
    return std::clamp(float(value - entry->startValue) / float(span) * 100.f, 0.f, 100.f);
}

void AchievementTracker::ReportPercent(const sr::Ref<AchievementEntry>& entry) {
    const float percent = ShareOf(entry, entry->currentValue);
    if (percent < 0.f) return;  // no share of nothing to report
    GameCenterAchievements::ReportProgress(entry->id, entry, percent);
}

float AchievementTracker::ShownPercent(const sr::Ref<AchievementEntry>& entry) {
    if (Has(entry, AchievementEntry::kAccepted)) return 100.f;
    const float percent = ShareOf(entry, IsPerRunEntry(entry) ? entry->currentValue : StatValue(entry));
    return percent < 0.f ? 100.f : percent;
}

void AchievementTracker::ReportAllProgress() {
    OrvanEngine::Debug::Log(sr::Str("AchievementTracker: reporting " + std::to_string(entries->Length()) + " achievements"));
    for (const sr::Ref<AchievementEntry>& entry : *entries) {
        Evaluate(entry);
        ReportPercent(entry);
    }
}

void AchievementTracker::ReportSignInAchievement() {
    GameCenterAchievements::ReportProgress(kSignInRow, (*entries)[kSignInRow], 100.f);
}

void AchievementTracker::ReportUpgradeAchievementProgress() {
    const sr::Ref<AchievementEntry> entry = (*entries)[kUpgradeRow];
    Evaluate(entry);
    ReportPercent(entry);
}

sr::Ref<System::String> AchievementTracker::KeyOf(int32_t id) {
    char name[8];
    std::snprintf(name, sizeof name, "A%02d", int(id));
    return sr::Str(std::string(SaveKeys::AchievementKeyPrefix) + name);
}

void AchievementTracker::SaveFlags() {
    for (int32_t i = 0; i < kCount; ++i) SaveData::SetInt(KeyOf(i), (*entries)[i]->flags);
}

void AchievementTracker::LoadFlags(const sr::Ref<SaveDataSection>& section) {
    for (int32_t i = 0; i < kCount; ++i) (*entries)[i]->flags |= section->GetInt(KeyOf(i));
}

void AchievementTracker::OnApplicationPause(bool paused) {
    if (!paused && SaveData::get_IsLoaded()) EvaluateAll(false);
}

}  // namespace Game
