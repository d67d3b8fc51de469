#pragma once
// Puts the enemies the track's templates ask for on the track: the first
// pool prefab of the asked class is spawned at the slot's pose, placed,
// given its bonus mark and linked with the enemies placed shortly before
// it. With the bonus item equipped a marker stands over the next marked
// enemy ahead of the hero.
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SpawnableGenerator.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ParticleSystem.h"

namespace Game {

class EnemyGenerator : public PoolSpawnableGenerator {
    SR_CLASS(EnemyGenerator, PoolSpawnableGenerator);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/EnemyGenerator")));

public:
    SR_FIELD(sr::Ref<OrvanEngine::Material>, normalMaterial);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, markedMaterial);
    // The window behind a new enemy in which enemies join its group.
    SR_FIELD(float, linkDistance) = 10.f;
    // The marker over the next marked enemy.
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, targetMarker);
    SR_NONSERIALIZED_FIELD(sr::Ref<Enemy>, currentTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackGenerator>, trackGenerator);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, extraReference);
    SR_STATIC_FIELD(sr::Ref<EnemyGenerator>, Instance);

    static sr::Ref<EnemyGenerator> get_Instance() { return Instance; }
    // The spawned enemy's object, none when no pool prefab carries the class.
    sr::Ref<OrvanEngine::GameObject> SpawnEnemy(const sr::Ref<System::Type>& enemyClass, const TransformPose& pose,
                                                const sr::Ref<TrackGenerator>& generator, const sr::Ref<Spline>& spline,
                                                int32_t mode, float trackDistance);
    // The marked enemy nearest beyond the distance (the first of equal ones).
    sr::Ref<Enemy> FindNextMarkedEnemy(float trackDistance);
    // The enemies placed from `from` to `to`, in the order they were placed.
    sr::Ref<Enemy::EnemyList> FindEnemiesBetween(float from, float to);
    // The marker's place over the current target, the next one once passed.
    void UpdateMarker();

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnRunStarted);
    void OnDestroy();
    void Update() { UpdateMarker(); }
    void OnRunStarted();
    void PlaceMarker();
    sr::Ref<sr::Array<sr::Ref<Enemy>>> AllEnemies();
};

// A holder of the enemy data the scene carries; the game does not read it.
class EnemyDatabase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyDatabase, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/EnemyDatabase")));

public:
    SR_FIELD(sr::Ref<OrvanEngine::Object>, entries);
    sr::Ref<OrvanEngine::Object> get_Entries() const { return entries; }
};

}  // namespace Game
