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

}  // namespace Game
