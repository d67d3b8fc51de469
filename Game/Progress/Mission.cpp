#include "Game/Progress/Mission.h"

#include <algorithm>
#include <string>

#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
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

constexpr int64_t kTicksPerDay = 864000000000LL;
constexpr int32_t kTypeCount = 53;
struct TrackingRow {
    StatKind kind;
    int32_t stat;
    int32_t flags;
};

constexpr int32_t kC = int32_t(MissionTrackingFlags::Custom), kR = int32_t(MissionTrackingFlags::PerRun),
                  kF = int32_t(MissionTrackingFlags::TrackInFrontEnd), kT = int32_t(MissionTrackingFlags::TargetTimesTen),
                  kZ = int32_t(MissionTrackingFlags::CountFromZero);

constexpr StatKind kI = StatKind::IntCounter, kL = StatKind::LongCounter, kFl = StatKind::FloatValue,
                   kTs = StatKind::TimeStamp;

// What each mission type counts, by type.
constexpr TrackingRow kTracking[kTypeCount] = {
    {kFl, 0, 0},   {kI, 12, 0},  {kFl, 2, kC | kR}, {kI, 47, 0},   {kI, 38, 0},    {kI, 22, kF},   {kI, 26, 0},
    {kI, 55, 0},   {kI, 133, 0}, {kI, 98, 0},     {kI, 64, 0},   {kI, 30, 0},    {kI, 9, 0},    {kL, 1, 0},
    {kI, 29, 0},   {kI, 19, 0},  {kI, 23, 0},     {kI, 50, 0},   {kI, 101, 0},   {kI, 35, 0},   {kTs, 1, kF},
    {kI, 32, 0},   {kI, 2, 0},   {kI, 33, 0},     {kI, 5, 0},    {kI, 104, 0},   {kI, 103, 0},  {kI, 102, 0},
    {kI, 99, 0},   {kI, 106, kT}, {kI, 53, kC | kF}, {kL, 3, kC},    {kFl, 9, kC | kR}, {kFl, 10, 0}, {kI, 125, 0},
    {kI, 127, 0},  {kI, 129, 0}, {kFl, 16, 0},    {kFl, 12, 0},  {kFl, 5, 0},    {kFl, 17, 0},  {kFl, 18, 0},
    {kFl, 19, 0},  {kFl, 15, 0}, {kFl, 20, 0},    {kFl, 11, 0},  {kFl, 21, 0},   {kL, 4, kC},    {kI, 28, 0},
    {kI, 115, kR | kZ}, {kI, 116, 0}, {kI, 34, 0},  {kI, 132, 0}};

}  // namespace

Mission::Mission()
    : definition(sr::New<MissionDefinition>()), progress(sr::New<MissionProgress>()),
      tracking(sr::New<MissionTracking>()) {}

Mission::Mission(int32_t slot) : Mission() { index = slot; }

float Mission::GetProgressFraction(const sr::Ref<Mission>& mission) {
    return mission == nullptr ? 1.f : mission->GetProgressFraction();
}

float Mission::GetProgressFraction() const {
    if (IsCompleted()) return 1.f;
    const float start = static_cast<float>(progress->startValue);
    const float done = static_cast<float>(progress->currentValue) - start;
    const float whole = static_cast<float>(get_TargetValue()) - start;
    return std::clamp(done / whole, 0.f, 1.f);
}

float Mission::GetDisplayedFraction(const sr::Ref<Mission>& mission) {
    return mission == nullptr ? 1.f : mission->progress->displayedFraction;
}

float Mission::GetLevelFraction() { return static_cast<float>(MissionManager::get_CompletedCount() % 3) / 3.f; }

void Mission::ApplyTrackingForType(const sr::Ref<Mission>& mission) {
    const int32_t type = int32_t(mission->definition->type);
    if (type < 0 || type >= kTypeCount) return;
    const TrackingRow& row = kTracking[type];
    SetTracking(mission, row.kind, row.stat, MissionTrackingFlags(row.flags));
}

void Mission::SetTracking(const sr::Ref<Mission>& mission, StatKind kind, int32_t statId, MissionTrackingFlags flags) {
    mission->tracking->kind = kind;
    mission->tracking->statId = statId;
    mission->tracking->flags = flags;
}

int64_t Mission::get_TargetValue() const {
    const int32_t n = definition->target;
    int64_t scaled = n;
    switch (tracking->kind) {
        case StatKind::IntCounter:
            if (tracking->HasFlag(MissionTrackingFlags::TargetTimesTen))
                scaled = static_cast<int64_t>(static_cast<float>(n) * 10.f);
            break;
        case StatKind::LongCounter: break;
        case StatKind::FloatValue: scaled = static_cast<int64_t>(static_cast<float>(n) * 10000.f); break;
        case StatKind::TimeStamp: scaled = static_cast<int64_t>(n) * kTicksPerDay; break;
    }
    return progress->startValue + scaled;
}

}  // namespace Game
