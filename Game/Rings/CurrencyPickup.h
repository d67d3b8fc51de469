#pragma once
// Now and then a run offers a pickup worth one unit of the second currency.
// The pickup rises and shows when placed and, when the hero runs into it,
// grants the unit, counts it, plays its effects and hides. The schedule
// decides where along the run the next one may stand: a few a day at random
// spacing, its day counters kept in the save data between launches.
#include <cstdint>
#include <string_view>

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

namespace CurrencyPickupNames {
inline constexpr int32_t SpawnKind = 524288;
}  // namespace CurrencyPickupNames

// What the schedule needs of the game clock: whether a trusted time is
// known, and that time. The game clock sets it; until then it is not ready
// and the pickup days do not roll over on the device's own clock.
class PickupClock : public System::Object {
    SR_CLASS(PickupClock, System::Object);

public:
    static bool get_IsReady() { return ready; }
    static System::DateTime GetNow() { return now; }
    static void Set(System::DateTime value) {
        now = value;
        ready = true;
    }
    SR_STATIC_FIELD(bool, ready) = false;
    SR_STATIC_FIELD(System::DateTime, now);
};

class CurrencyPickup : public ContactSpawnable {
    SR_CLASS(CurrencyPickup, ContactSpawnable);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;

    SR_FIELD(bool, presetReferences) = false;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, effect);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, pickupCollider);
    SR_FIELD(sr::Ref<RendererArray>, renderers);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, collectClip);

    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    // The hero ran into it.
    void Collect();

private:
    SR_METHOD(Start);
    void Start();
    void FindReferences();
    void Show(bool shown);
};

// The five numbers of the schedule; game settings 6 to 10 replace them.
class CurrencyPickupConfig : public System::Object {
    SR_CLASS(CurrencyPickupConfig, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, maxPerDay) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, firstMin) = 500;
    SR_NONSERIALIZED_FIELD(int32_t, firstMax) = 1500;
    SR_NONSERIALIZED_FIELD(int32_t, nextMin) = 500;
    SR_NONSERIALIZED_FIELD(int32_t, nextMax) = 1000;
};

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
    SR_METHOD(OnTrackSectionStarted);
    void Awake();
    void OnDestroy();
    void OnSaveRequested();
    void OnLevelReady() { StartRun(); }
    void OnSettingsLoaded() { ApplySettings(); }
    void OnTrackSectionStarted(float, int32_t, int32_t, int32_t);
};

}  // namespace Game
