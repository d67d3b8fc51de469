#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

using OrvanEngine::Time;

template<class E>
int32_t Count() {
    return sr::EnumMemberCount<E>();
}

sr::Ref<System::String> Decimal(int64_t value) { return sr::Str(std::to_string(value)); }

System::DateTime Yesterday() { return System::DateTime::get_Today().AddDays(-1); }

const System::Globalization::CultureInfo* Invariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

void Report(std::string_view name, std::string_view value = {}) { GameAnalytics::LogEvent(name, value); }

using StringRef = sr::Ref<System::String>;

// Reads every figure of the table but the per-run ones by its name; the
// per-launch ones start again at 0.
template<class Stat, class Value, class Read>
void LoadLasting(sr::Array<Value>& values, Read read) {
    const auto names = sr::EnumGetNames<Stat>();
    for (int32_t id = 0; id < names->Length(); ++id) {
        const StringRef& name = (*names)[id];
        if (PlayerStats::IsPerRun(name)) continue;
        values[id] = PlayerStats::IsPerLaunch(name) ? Value() : read(name);
    }
}

}  // namespace

StatData::StatData()
    : ints(sr::Array<int32_t>::New(Count<IntStat>())),
      longs(sr::Array<int64_t>::New(Count<LongStat>())),
      floats(sr::Array<float>::New(Count<FloatStat>())),
      dates(sr::Array<System::DateTime>::New(Count<DateStat>())) {}

StatData& PlayerStats::get_Data() {
    if (data.get() == nullptr) data = sr::New<StatData>();
    return *data;
}

int32_t PlayerStats::GetStat(int32_t id) { return (*get_Data().ints)[id]; }
void PlayerStats::SetStat(int32_t id, int32_t value) { (*get_Data().ints)[id] = value; }
void PlayerStats::AddToStat(int32_t id, int32_t amount) { (*get_Data().ints)[id] += amount; }
int64_t PlayerStats::GetLong(int32_t id) { return (*get_Data().longs)[id]; }
void PlayerStats::AddToLong(int32_t id, int64_t amount) { (*get_Data().longs)[id] += amount; }
float PlayerStats::GetStatFloat(int32_t id) { return (*get_Data().floats)[id]; }
void PlayerStats::SetStatFloat(int32_t id, float value) { (*get_Data().floats)[id] = value; }
System::DateTime PlayerStats::GetDate(int32_t id) { return (*get_Data().dates)[id]; }

void PlayerStats::AddPositiveFloat(int32_t id, float x) {
    float& figure = (*get_Data().floats)[id];
    if (x >= 0.f) figure += x;
}

void PlayerStats::AddNegativeFloat(int32_t id, float x) {
    float& figure = (*get_Data().floats)[id];
    if (x <= 0.f) figure += x;
}

void PlayerStats::MarkFloat(int32_t id) { SetStatFloat(id, GetStatFloat(0)); }

void PlayerStats::ResetAllFloats() {
    for (float& figure : *get_Data().floats) figure = 0.f;
}

void PlayerStats::RaiseBests(int32_t value) {
    for (int32_t id : {83, 82, 81}) SetStat(id, std::max(GetStat(id), value));
}

sr::Ref<System::String> PlayerStats::GetMilestoneName(int64_t score) {
    static constexpr int64_t kAbove[] = {999999, 499999, 199999, 99999, 49999, 19999, 10000};
    for (size_t i = 0; i < std::size(kAbove); ++i)
        if (score > kAbove[i]) return sr::Str(Names::ScoreMilestones[i]);
    return sr::Str("");
}

void PlayerStats::RaiseBestScore() {
    sr::Array<int64_t>& longs = *get_Data().longs;
    if (longs[5] >= longs[0]) return;
    const sr::Ref<System::String> before = GetMilestoneName(longs[5]);
    longs[5] = longs[0];
    const sr::Ref<System::String> after = GetMilestoneName(longs[5]);
    if (!after->Equals(before.get())) Report(after->ToUtf8());
}

void PlayerStats::SetRunScore(int64_t score) {
    sr::Array<int64_t>& longs = *get_Data().longs;
    longs[0] = score;
    longs[1] = score + longs[2];
    RaiseBestScore();
}

void PlayerStats::CountZone(int32_t kind) {
    AddToStat(34, 1);
    if (kind == 14) AddToStat(33, 1);
    if (kind == 15 || kind == 16) AddToStat(32, 1);
    if (kind >= 14 && kind <= 16) AddToStat(132, 1);
}

bool PlayerStats::StartsWithAny(const sr::Ref<TextList>& prefixes, const sr::Ref<OrvanEngine::Object>& object) {
    if (prefixes.get() == nullptr || object == nullptr) return false;
    const sr::Ref<System::String> name = object->get_name();
    for (const sr::Ref<System::String>& prefix : *prefixes)
        if (prefix.get() != nullptr && name->StartsWith(prefix)) return true;
    return false;
}

void PlayerStats::CountPassedObject(const sr::Ref<OrvanEngine::Object>& object) {
    const sr::Ref<PlayerStats> stats = get_Instance();
    if (stats != nullptr && StartsWithAny(stats->passedObjectPrefixes, object)) AddToStat(103, 1);
}

void PlayerStats::CountClearedObject(const sr::Ref<OrvanEngine::Object>& object) {
    const sr::Ref<PlayerStats> stats = get_Instance();
    if (stats == nullptr || !StartsWithAny(stats->clearedObjectPrefixes, object)) return;
    AddToStat(105, 1);
    AddToStat(104, 1);
}

void PlayerStats::FlushPlayTime() {
    const int32_t tenths = int32_t(playTime * 10.f);
    AddToStat(77, tenths - recordedPlayTenths);
    SetStat(78, tenths);
    recordedPlayTenths = tenths;
}

float PlayerStats::GetPendingPlaySeconds() {
    const sr::Ref<PlayerStats> stats = get_Instance();
    return stats != nullptr ? (stats->playTime * 10.f - float(stats->recordedPlayTenths)) / 10.f : 0.f;
}

float PlayerStats::get_TotalPlayTime() {
    const sr::Ref<PlayerStats> stats = get_Instance();
    if (stats == nullptr) return 0.f;
    stats->FlushPlayTime();
    return float(GetStat(77) / 10);
}

float PlayerStats::get_UnrecordedPlayTime() {
    const sr::Ref<PlayerStats> stats = get_Instance();
    return stats != nullptr ? (stats->playTime * 10.f - float(stats->recordedPlayTenths)) / 10.f : 0.f;
}

int32_t PlayerStats::get_RunTimeSeconds() {
    const sr::Ref<PlayerStats> stats = get_Instance();
    return stats != nullptr ? int32_t(stats->runTime) : 0;
}

void PlayerStats::ClearCloudFlag() {
    if (const sr::Ref<PlayerStats> stats = get_Instance(); stats != nullptr) stats->cloudFlag = false;
}

void PlayerStats::SaveIfDirty() {
    const sr::Ref<PlayerStats> stats = get_Instance();
    if (stats == nullptr || !stats->dirty) return;
    stats->dirty = false;
    SaveData::Save(0);
}

bool PlayerStats::IsPerRun(const sr::Ref<System::String>& name) { return name->EndsWith(sr::Str(Names::PerRunSuffix)); }
bool PlayerStats::IsPerLaunch(const sr::Ref<System::String>& name) {
    return name->EndsWith(sr::Str(Names::PerLaunchSuffix));
}

void PlayerStats::Awake() {
    Singleton<PlayerStats>::Awake();
    pendingPurchase = false;
    perRunInts = IdList::New();
    perRunFloats = IdList::New();
    const auto intNames = sr::EnumGetNames<IntStat>();
    for (int32_t id = 0; id < intNames->Length(); ++id)
        if (IsPerRun((*intNames)[id])) perRunInts->Add(id);
    const auto floatNames = sr::EnumGetNames<FloatStat>();
    for (int32_t id = 0; id < floatNames->Length(); ++id)
        if (IsPerRun((*floatNames)[id])) perRunFloats->Add(id);
}

void PlayerStats::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunReset>(self, EventBusPriority::Early);
    EventBus::Listen<Events::RunEnded>(self, EventBusPriority::Late);
    EventBus::Listen<Events::ReviveTaken>(self);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::SessionSyncRequested>(self);
    EventBus::Listen<Events::HeroStateExited>(self, EventBusPriority::First);
    EventBus::Listen<Events::HeroLaunched>(self);
    EventBus::Listen<Events::HeroLanded>(self);
    EventBus::Listen<Events::RingTagCompleted>(self);
    EventBus::Listen<Events::CheckpointReached>(self, EventBusPriority::Last);
    EventBus::Listen<Events::RingBalanceChanged>(self);
    EventBus::Listen<Events::BoostMeterFull>(self);
    EventBus::Listen<Events::EnemyHit>(self);
    EventBus::Listen<Events::GameCenterLoggedIn>(self);
    EventBus::Listen<Events::TutorialDrillsPassed>(self);
    EventBus::Listen<Events::DailyPeriodReset>(self);
    markedStretch = false;
    dirty = false;
}

void PlayerStats::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PlayerStats::Update() {
    // The fixed store purchase is the store's to start once it exists.
    pendingPurchase = false;
    playTime += Time::get_unscaledDeltaTime();
    if (GameFlowManager::get_CurrentState() == GameFlowState(1)) return;
    runTime += Time::get_deltaTime();
    CountDistance();
}

// The distance the hero ran since the last frame, into floats 0 (all runs),
// 6 and 7 (this run), and 10 while a stretch is marked.
// The tracker starts every run again from 0: that first step back counts
// nothing. The map's distances (floats 22 and 24) are its tracker's, counted
// once at the run's end.
void PlayerStats::CountDistance() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr) return;
    const float travelled = hero->get_DistanceRun();
    const float step = travelled - lastDistance;
    lastDistance = travelled;
    for (int32_t id : {0, 6, 7}) AddPositiveFloat(id, step);
    if (markedStretch) AddPositiveFloat(10, step);
}

void PlayerStats::CountRunDays() {
    sr::Array<System::DateTime>& dates = *get_Data().dates;
    const System::DateTime today = System::DateTime::get_Today();
    if (dates[0].get_Date() == today) return;
    if (dates[0].get_Date() != today.AddDays(-1)) dates[1] = today.AddDays(-1);
    dates[0] = today;
    SetStatFloat(24, 0.f);
}

void PlayerStats::OnRunReset() {
    if (!TrackTutorial::get_IsInPlay() || GetStat(0) < 1) {
        AddToStat(0, 1);
        AddToStat(1, 1);
    }
    AnalyticsManager::LogFunnelRun();
    AnalyticsManager::LogRunSetup(CharacterSelection::get_DefaultCharacter());
    if (GetStat(1) > 1) Report(Names::RunCountAttribution, Decimal(GetStat(1))->ToUtf8());
    CountRunDays();
    for (int32_t id : *perRunInts) SetStat(id, 0);
    for (int32_t id : *perRunFloats) SetStatFloat(id, 0.f);
    sr::Array<int64_t>& longs = *get_Data().longs;
    longs[0] = 0;
    longs[2] = longs[1];
    for (int32_t id : {1, 2, 9, 3}) MarkFloat(id);
    lastRunCounter = 0;
    lastScore = 0;
    markedStretch = false;
    stateTimeRemainder = 0.f;
    runTime = 0.f;
    SetStat(59, 0);
}

void PlayerStats::OnRunEnded() {
    SetStat(18, RunStats::get_CounterH());
    SetStat(15, RunStats::get_CounterB());
    const int32_t banked = RunStats::get_RingsBanked();
    AddToStat(16, banked - lastRunCounter);
    SetStat(17, banked);
    SetStat(79, int32_t(runTime * 10.f));
    SetStatFloat(4, std::max(GetStatFloat(4), GetStatFloat(7)));
    RaiseBestScore();
    for (auto [best, run] : {std::pair{67, 17}, {68, 20}, {69, 4}, {70, 10}}) SetStat(best, std::max(GetStat(best), GetStat(run)));
}

void PlayerStats::OnReviveTaken(bool) {
    SetStat(80, get_RunTimeSeconds() * 10);
    SetStatFloat(8, GetStatFloat(7));
    if (const sr::Ref<SessionState> session = SessionState::get_Instance(); session != nullptr)
        session->LongAtRevive = GetLong(0);
}

void PlayerStats::OnSaveRequested() {
    FlushPlayTime();
    StatData& figures = get_Data();
    const auto intNames = sr::EnumGetNames<IntStat>();
    for (int32_t id = 0; id < intNames->Length(); ++id)
        if (!perRunInts->Contains(id)) SaveData::SetInt((*intNames)[id], (*figures.ints)[id]);
    const auto longNames = sr::EnumGetNames<LongStat>();
    for (int32_t id = 0; id < longNames->Length(); ++id) SaveData::SetLong((*longNames)[id], (*figures.longs)[id]);
    const auto floatNames = sr::EnumGetNames<FloatStat>();
    for (int32_t id = 0; id < floatNames->Length(); ++id)
        if (!perRunFloats->Contains(id)) SaveData::SetFloat((*floatNames)[id], (*figures.floats)[id]);
    const auto dateNames = sr::EnumGetNames<DateStat>();
    for (int32_t id = 0; id < dateNames->Length(); ++id)
        SaveData::SetDateTime((*dateNames)[id], (*figures.dates)[id].get_Date());
    SaveData::SetString(sr::Str(SaveKeys::StatsMarkerKey), sr::Str(Names::StatsMarkerValue));
    dirty = false;
}

void PlayerStats::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    StatData& figures = get_Data();
    LoadLasting<IntStat>(*figures.ints, [&](const StringRef& name) { return root->GetInt(name); });
    const auto longNames = sr::EnumGetNames<LongStat>();
    for (int32_t id = 0; id < longNames->Length(); ++id) (*figures.longs)[id] = root->GetLong((*longNames)[id]);
    LoadLasting<FloatStat>(*figures.floats, [&](const StringRef& name) { return root->GetFloat(name); });
    const auto dateNames = sr::EnumGetNames<DateStat>();
    for (int32_t id = 0; id < dateNames->Length(); ++id) {
        System::DateTime date;
        const sr::Ref<System::String> text = root->GetString((*dateNames)[id]);
        if (text.get() == nullptr || !System::DateTime::TryParse(text.get(), Invariant(), date)) date = Yesterday();
        (*figures.dates)[id] = date;
    }
    AddToStat(96, 1);
    if (root->isNew) {
        AnalyticsManager::LogFirstLaunch();
        Report(Names::FirstLaunchAttribution, Names::FirstLaunchAttributionValue);
        dirty = true;
    } else if (const sr::Ref<System::String> marker = root->GetString(sr::Str(SaveKeys::StatsMarkerKey));
               marker.get() == nullptr || !marker->Equals(sr::Str(Names::StatsMarkerValue).get())) {
        AnalyticsManager::LogVersionProfile(false);
        dirty = true;
    }
    if (GetStat(96) > 1) Report(Names::LaunchCountAttribution, Decimal(GetStat(96))->ToUtf8());
}

void PlayerStats::OnApplicationPause(bool paused) {
    if (paused && SaveData::get_IsLoaded()) SaveData::Save(0);
}

void PlayerStats::OnHeroLaunched(int32_t) {
    AddToStat(19, 1);
    AddToStat(20, 1);
}

void PlayerStats::OnHeroLanded() {
    AddToStat(128, 1);
    AddToStat(127, 1);
}

void PlayerStats::OnTutorialDrillsPassed() {
    AddToStat(130, 1);
    AddToStat(129, 1);
}

void PlayerStats::OnRingTagCompleted(int32_t, float, float) {
    AddToStat(23, 1);
    AddToStat(24, GetStat(18));
    (*get_Data().longs)[3] = GetLong(1);
}

void PlayerStats::OnBoostMeterFull() {
    AddToStat(126, 1);
    AddToStat(125, 1);
    (*get_Data().longs)[4] = GetLong(1);
}

void PlayerStats::OnCheckpointReached() {
    MarkFloat(3);
    const int32_t banked = RunStats::get_RingsBanked();
    AddToStat(15, banked - lastRunCounter);
    AddToStat(16, banked - lastRunCounter);
    SetStat(17, banked);
    lastRunCounter = banked;
}

void PlayerStats::OnRingBalanceChanged(int32_t delta) {
    if (delta >= 0)
        AddToStat(21, delta);
    else
        AddToStat(22, -delta);
}

void PlayerStats::OnEnemyHit(sr::Ref<System::Object>, int32_t kind) {
    static constexpr int32_t kFirst[] = {6, 5, 7};
    if (kind < 0 || kind > 2) return;
    for (int32_t id : {kFirst[kind], 2, 3, 4}) AddToStat(id, 1);
    if (kind == 2) AddToStat(8, 1);
}

void PlayerStats::OnGameCenterLoggedIn() {
    if (GetStat(71) == 0) SetStat(71, 1);
}

void PlayerStats::OnDailyPeriodReset() {
    for (int32_t id : {22, 23, 24, 25}) AddNegativeFloat(id, -GetStatFloat(25));
}

}  // namespace Game
