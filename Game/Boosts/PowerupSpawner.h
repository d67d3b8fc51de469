#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SpawnableGenerator.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PowerupSpawner : public SpawnableGenerator {
    SR_CLASS(PowerupSpawner, SpawnableGenerator);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, Pool);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, context);
    SR_STATIC_FIELD(sr::Ref<PowerupSpawner>, Instance);

    sr::Ref<PoolKit::SpawnPool> get_Pool() override { return Pool; }
    void set_Pool(const sr::Ref<PoolKit::SpawnPool>& value) override { Pool = value; }
    sr::Ref<System::Object> get_Context() const { return context; }
    void set_Context(const sr::Ref<System::Object>& value) { context = value; }

    // A capsule of the kind at the template spot; none while the scene's
    // spawner is missing or disabled.
    static sr::Ref<PowerupCapsule> PlaceCapsule(int32_t kind, const TransformPose& pose);
    // A second-currency pickup at the spot, when the schedule allows one at
    // the run distance; the schedule learns of it.
    static sr::Ref<CurrencyPickup> PlaceCurrencyPickup(const TransformPose& pose, float distance);
    // The run summary's list of pickups placed: "<frame> <what> at (x, y, z)".
    static constexpr std::string_view PlacedKey = "pickups placed";

    // The pool operations of the downloaded prefabs; the index names the
    // pool (this spawner has one).
    bool HasPrefabFor(const sr::Ref<OrvanEngine::GameObject>& object, int32_t index);
    bool HasPrefabNamed(const sr::Ref<System::String>& name, int32_t index);
    void PreloadInstance(const sr::Ref<OrvanEngine::Transform>& transform, int32_t index);
    void Despawn(const sr::Ref<OrvanEngine::Transform>& transform, int32_t index);

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTrickSequenceCompleted);
    void OnDestroy();
    void OnTrickSequenceCompleted();
    sr::Ref<PoolKit::SpawnPool> PoolAt(int32_t) { return get_Pool(); }
    static void ReportPlaced(const std::string& what, const sr::Ref<OrvanEngine::GameObject>& placed);
};

}  // namespace Game
