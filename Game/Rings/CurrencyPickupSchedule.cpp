#include "Game/Rings/CurrencyPickupSchedule.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowRunReport.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/GameSettings.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

namespace {

sr::Ref<System::String> PickupKey(std::string_view key) { return sr::Str(key); }
const System::Globalization::CultureInfo* PickupCulture() {
    static const sr::Ref<System::Globalization::CultureInfo> culture =
        System::Globalization::CultureInfo::get_InvariantCulture();
    return culture.get();
}

}  // namespace

void CurrencyPickupSchedule::Awake() {
    Instance = sr::Ref<CurrencyPickupSchedule>(this);
    config = sr::New<CurrencyPickupConfig>();
    spareConfig = sr::New<CurrencyPickupConfig>();
    random = sr::New<System::Random>();
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    for (EventId name : {Events::SaveRequested, Events::LevelReady, Events::SettingsLoaded})
        EventBus::Listen(name, self);
    EventBus::Listen<Events::HeroPaceChanged>(self, EventBusPriority(0));
}

void CurrencyPickupSchedule::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) Instance = nullptr;
}

sr::Ref<CurrencyPickupConfig> CurrencyPickupSchedule::get_Config() {
    return Instance != nullptr ? Instance->config : nullptr;
}

bool CurrencyPickupSchedule::CanSpawn(float distance) {
    if (Instance == nullptr) return false;
    const CurrencyPickupSchedule& s = *Instance;
    return s.spawnedThisRun + s.collectedToday < s.config->maxPerDay && !TrackTutorial::get_IsInPlay() &&
           s.runBase + distance >= s.nextSpawnDistance;
}

void CurrencyPickupSchedule::OnSpawned(float distance) {
    if (Instance == nullptr) return;
    CurrencyPickupSchedule& s = *Instance;
    s.lastSpawnDistance = s.runBase + distance;
    ++s.spawnedThisRun;
    ++s.spawnedCounter;
    ++s.spawnedToday;
    s.RollNextDistance();
}

void CurrencyPickupSchedule::OnCollected() {
    if (Instance == nullptr) return;
    ++Instance->collectedThisRun;
    ++Instance->collectedToday;
}

void CurrencyPickupSchedule::RollNextDistance() {
    const bool later = spawnedToday != 0;
    const int32_t low = later ? config->nextMin : config->firstMin;
    const int32_t high = later ? config->nextMax : config->firstMax;
    nextSpawnDistance = lastSpawnDistance + float(random->Next(low, high));
}

bool CurrencyPickupSchedule::NewDayBegun() const {
    return PickupClock::get_IsReady() && lastDay.get_Date().AddDays(1) <= PickupClock::GetNow();
}

void CurrencyPickupSchedule::ResetDay() {
    if (!PickupClock::get_IsReady()) return;
    lastDay = PickupClock::GetNow().get_Date();
    collectedToday = 0;
    spawnedToday = 0;
}

void CurrencyPickupSchedule::ApplySettings() {
    int32_t* fields[] = {&config->maxPerDay, &config->firstMin, &config->firstMax, &config->nextMin,
                         &config->nextMax};
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t value = GameSettings::GetInt(static_cast<int32_t>(Setting::PickupMaxPerDay) + i);
        if (value != -1) *fields[i] = value;
    }
    settingsChanged = true;
}

void CurrencyPickupSchedule::StartRun() {
    collectedThisRun = spawnedThisRun = spawnedCounter = 0;
    runBase = PlayerStats::GetStatFloat(0);
    bool reroll = false;
    if (TrackTutorial::get_IsInPlay()) {
        runBase -= kTutorialOffset;
    } else if (nextSpawnDistance - runBase > float(config->nextMin)) {
        reroll = true;
    }
    if (settingsChanged) {
        reroll = true;
        settingsChanged = false;
    }
    if (NewDayBegun()) {
        ResetDay();
        RollNextDistance();
    } else if (reroll) {
        RollNextDistance();
    }
}

// A zone begins (the hero's pace record; its values are not needed): the
// count of pickups placed in the section starts again.
void CurrencyPickupSchedule::OnHeroPaceChanged(sr::Ref<System::Object>) {
    FlowRunReport::NoteSectionStart("pickups: placed count " + std::to_string(spawnedThisRun) + " to 0");
    spawnedThisRun = 0;
    if (!settingsChanged) return;
    RollNextDistance();
    settingsChanged = false;
}

void CurrencyPickupSchedule::OnSaveRequested() {
    SaveData::SetInt(PickupKey(SaveKeys::PickupCollectedTodayKey), collectedToday);
    SaveData::SetInt(PickupKey(SaveKeys::PickupSpawnedTodayKey), spawnedToday);
    SaveData::SetFloat(PickupKey(SaveKeys::PickupLastDistanceKey), lastSpawnDistance);
    SaveData::SetFloat(PickupKey(SaveKeys::PickupNextDistanceKey), nextSpawnDistance);
    SaveData::SetString(PickupKey(SaveKeys::PickupLastDayKey), lastDay.get_Date().ToString("G", PickupCulture()));
}

void CurrencyPickupSchedule::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    collectedToday = root->GetInt(PickupKey(SaveKeys::PickupCollectedTodayKey));
    spawnedToday = root->GetInt(PickupKey(SaveKeys::PickupSpawnedTodayKey));
    lastSpawnDistance = root->GetFloat(PickupKey(SaveKeys::PickupLastDistanceKey), 0.f);
    nextSpawnDistance = root->GetFloat(PickupKey(SaveKeys::PickupNextDistanceKey), -1.f);
    const sr::Ref<System::String> text = root->GetString(PickupKey(SaveKeys::PickupLastDayKey));
    System::DateTime parsed;
    if (text.get() != nullptr && System::DateTime::TryParse(text.get(), PickupCulture(), parsed))
        lastDay = parsed;
    else
        lastDay = System::DateTime::get_UtcNow().get_Date();
    if (NewDayBegun()) ResetDay();
    // A saved "none" (-1) keeps the first chance open until the next roll of a run or a placement.
    if (nextSpawnDistance != -1.f) RollNextDistance();
}

}  // namespace Game
