#pragma once
// The collectable capsules the templates lay on the track: each carries
// what the hero gets from it (the magnet, the shield, a draw of the two, or
// a ring bonus), rises into view when placed and hides when collected. The
// spawner places them from its own pool and grants the ring bonus when the
// hero completes the spring gestures.
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Rings/CurrencyPickup.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SpawnableGenerator.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PowerupItem : public ContactSpawnable {
    SR_CLASS(PowerupItem, ContactSpawnable);

public:
    SR_FIELD(PowerupItemKind, kind) = PowerupItemKind::RingBonus;

    PowerupItemKind get_Kind() const { return kind; }
    void set_Kind(PowerupItemKind value) { kind = value; }
    // Neither the magnet, the shield nor a draw of them: a ring bonus.
    bool get_IsRingBonus() const {
        return kind != PowerupItemKind::Random && kind != PowerupItemKind::Magnet && kind != PowerupItemKind::Shield;
    }
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    virtual void OnPlaced(const sr::Ref<System::Object>& owner, const sr::Ref<System::Object>& data) {
        (void)owner, (void)data;
    }
    virtual void OnCollected() {}
};

class PowerupCapsule : public PowerupItem {
    SR_CLASS(PowerupCapsule, PowerupItem);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, SpawnData);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, SpawnOwner);

    // Stores the spawn's references, rises one unit along its own up and shows.
    void OnPlaced(const sr::Ref<System::Object>& owner, const sr::Ref<System::Object>& data) override;
    void OnCollected() override { Hide(); }
    // The renderers and colliders of the active children, its own included.
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

private:
    void SetShown(bool shown);
};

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
    SR_METHOD(OnSpringGesturesCompleted);
    void OnDestroy();
    void OnSpringGesturesCompleted();
    sr::Ref<PoolKit::SpawnPool> PoolAt(int32_t) { return get_Pool(); }
    static void ReportPlaced(const std::string& what, const sr::Ref<OrvanEngine::GameObject>& placed);
};

}  // namespace Game
