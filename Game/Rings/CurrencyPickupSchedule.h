#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Rings/CurrencyPickup.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CurrencyPickupSchedule : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CurrencyPickupSchedule, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kTutorialOffset = 1000.f;

    SR_NONSERIALIZED_FIELD(sr::Ref<CurrencyPickupConfig>, config);
    SR_NONSERIALIZED_FIELD(sr::Ref<CurrencyPickupConfig>, spareConfig);
    SR_NONSERIALIZED_FIELD(int32_t, spawnedThisRun) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, spawnedCounter) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, collectedThisRun) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, collectedToday) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, spawnedToday) = 0;
    SR_NONSERIALIZED_FIELD(bool, settingsChanged) = false;
    SR_NONSERIALIZED_FIELD(float, nextSpawnDistance) = -1.f;
    SR_NONSERIALIZED_FIELD(float, lastSpawnDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, runBase) = 0;
    SR_NONSERIALIZED_FIELD(System::DateTime, lastDay);
    // The spacings' draws: the runtime's generator, so that one seed of the
    // host gives one schedule.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);

    SR_STATIC_FIELD(sr::Ref<CurrencyPickupSchedule>, Instance);

    static bool CanSpawn(float distance);
    static void OnSpawned(float distance);
    static void OnCollected();
    static sr::Ref<CurrencyPickupConfig> get_Config();

    void RollNextDistance();
    bool NewDayBegun() const;
    void ResetDay();
    void StartRun();
    void ApplySettings();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnLevelReady);
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnHeroPaceChanged);
    void Awake();
    void OnDestroy();
    void OnSaveRequested();
    void OnLevelReady() { StartRun(); }
    void OnSettingsLoaded() { ApplySettings(); }
    void OnHeroPaceChanged(sr::Ref<System::Object>);
};

}  // namespace Game
