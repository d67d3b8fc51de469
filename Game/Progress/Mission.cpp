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

constexpr int32_t C = int32_t(MissionTrackingFlags::Custom), R = int32_t(MissionTrackingFlags::PerRun),
                  F = int32_t(MissionTrackingFlags::TrackInFrontEnd), T = int32_t(MissionTrackingFlags::TargetTimesTen),
                  Z = int32_t(MissionTrackingFlags::CountFromZero);

constexpr StatKind I = StatKind::IntCounter, L = StatKind::LongCounter, Fl = StatKind::FloatValue,
                   Ts = StatKind::TimeStamp;

// What each mission type counts, by type.
constexpr TrackingRow kTracking[kTypeCount] = {
    {Fl, 0, 0},   {I, 12, 0},  {Fl, 2, C | R}, {I, 47, 0},   {I, 38, 0},    {I, 22, F},   {I, 26, 0},
    {I, 55, 0},   {I, 133, 0}, {I, 98, 0},     {I, 64, 0},   {I, 30, 0},    {I, 9, 0},    {L, 1, 0},
    {I, 29, 0},   {I, 19, 0},  {I, 23, 0},     {I, 50, 0},   {I, 101, 0},   {I, 35, 0},   {Ts, 1, F},
    {I, 32, 0},   {I, 2, 0},   {I, 33, 0},     {I, 5, 0},    {I, 104, 0},   {I, 103, 0},  {I, 102, 0},
    {I, 99, 0},   {I, 106, T}, {I, 53, C | F}, {L, 3, C},    {Fl, 9, C | R}, {Fl, 10, 0}, {I, 125, 0},
    {I, 127, 0},  {I, 129, 0}, {Fl, 16, 0},    {Fl, 12, 0},  {Fl, 5, 0},    {Fl, 17, 0},  {Fl, 18, 0},
    {Fl, 19, 0},  {Fl, 15, 0}, {Fl, 20, 0},    {Fl, 11, 0},  {Fl, 21, 0},   {L, 4, C},    {I, 28, 0},
    {I, 115, R | Z}, {I, 116, 0}, {I, 34, 0},  {I, 132, 0}};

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
