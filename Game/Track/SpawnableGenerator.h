#pragma once
// The component through which gameplay places objects on the track: it
// picks a prefab of its spawn pool by a rule (component class, challenge
// kind, an active promotion, or a given prefab), spawns it at a pose, hands
// it a release handler, keeps it among its live objects and takes it back
// when the object releases itself or everything is cleared.
#include <cstdint>

#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class SpawnableGenerator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpawnableGenerator, OrvanEngine::ScriptBehaviour);

public:
    using SpawnedSet = System::Collections::Generic::HashSet<sr::Ref<SpawnableObject>>;
    using ObjectRef = sr::Ref<System::Object>;

    SR_NONSERIALIZED_FIELD(sr::Ref<SpawnedSet>, Spawned);
    SR_NONSERIALIZED_FIELD(bool, SolidCollidersAllowed) = true;

    virtual sr::Ref<PoolKit::SpawnPool> get_Pool() { return nullptr; }
    virtual void set_Pool(const sr::Ref<PoolKit::SpawnPool>&) {}

    sr::Ref<OrvanEngine::GameObject> SpawnOfType(const sr::Ref<System::Type>& componentType, const TransformPose& pose,
                                                 const ObjectRef& context, const ObjectRef& source);
    sr::Ref<OrvanEngine::GameObject> SpawnOfKind(int32_t kind, const TransformPose& pose, const ObjectRef& context,
                                                 const ObjectRef& source);
    sr::Ref<OrvanEngine::GameObject> SpawnRandomAvailable(const TransformPose& pose, const ObjectRef& context,
                                                          const ObjectRef& source);
    // None, with an error naming generator and prefab, without a pool or
    // when the instance carries no spawnable.
    sr::Ref<OrvanEngine::GameObject> SpawnPrefab(const sr::Ref<OrvanEngine::Transform>& prefab,
                                                 const TransformPose& pose, const ObjectRef& context,
                                                 const ObjectRef& source);
    void TrackSpawned(const sr::Ref<SpawnableObject>& spawnable);
    void DisableSolidColliders(const sr::Ref<SpawnableObject>& spawnable);
    void Despawn(sr::Ref<SpawnableObject> spawnable);
    void DespawnTransform(const sr::Ref<OrvanEngine::Transform>& transform);
    // Every instance the pool has out goes back, newest first.
    void DespawnAll();
    void ReleaseAll() { DespawnAll(); }
    void ClearSpawned() { Spawned->Clear(); }
    sr::Ref<SpawnedSet> get_Spawned() const { return Spawned; }

protected:
    SR_METHOD(Awake);
    virtual void Awake();
    // The instance spawned from the prefab, with its spawnable of the class.
    sr::Ref<OrvanEngine::Transform> SpawnInstance(const sr::Ref<OrvanEngine::Transform>& prefab,
                                                  const TransformPose& pose, sr::Ref<SpawnableObject>& spawnable,
                                                  const sr::Ref<System::Type>& spawnableType);
    void HandOut(const sr::Ref<SpawnableObject>& spawnable, const ObjectRef& context, const ObjectRef& source);
    // The handler that gives the spawnable back to this generator, for
    // handing it out; the one an instance kept from its last time out goes
    // first, so a pooled instance holds one however often it is reused.
    sr::Ref<SpawnableObject::ReleaseHandler> ReleaseHandlerFor(const sr::Ref<SpawnableObject>& spawnable);
};

class PoolSpawnableGenerator : public SpawnableGenerator {
    SR_CLASS(PoolSpawnableGenerator, SpawnableGenerator);

public:
    SR_FIELD(sr::Ref<PoolKit::SpawnPool>, Pool);

    sr::Ref<PoolKit::SpawnPool> get_Pool() override { return Pool; }
    void set_Pool(const sr::Ref<PoolKit::SpawnPool>& value) override { Pool = value; }

protected:
    SR_METHOD(Awake);
    void Awake() override;
};

}  // namespace Game
