#pragma once
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"

namespace PoolKit {

using TransformList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Transform>>;

// The instances of one prefab a spawn pool hands out and takes back: the
// ones out (in spawn order) and the idle ones (in despawn order). Written
// inline in a spawn pool's data, or made by the pool for a prefab it is
// first asked for.
class PrefabPool : public System::Object {
    SR_CLASS_IN("PoolKit", PrefabPool, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, prefab);
    // Instances made, idle, when the pool wakes (or the prefab pool joins it).
    SR_FIELD(int32_t, preloadCount) = 0;
    // With a limit, at most `limit` instances are out at once; past it the
    // oldest one out is handed out again (reuseOldest) or nothing is.
    SR_FIELD(bool, limited) = false;
    SR_FIELD(int32_t, limit) = 100;
    SR_FIELD(bool, reuseOldest) = false;

    SR_NONSERIALIZED_FIELD(sr::Ref<TransformList>, spawned);
    SR_NONSERIALIZED_FIELD(sr::Ref<TransformList>, idle);

    PrefabPool() = default;
    void Construct() override;

    // The prefab's name (empty when it has none).
    sr::Ref<System::String> PrefabName();
    // Instances out, destroyed ones no longer counted.
    int32_t CountSpawned();
    // Destroys the idle instances' game objects and empties the idle list.
    void DestroyIdle();
    SR_METHOD(DestroyIdle);

    // Drops the entries of instances destroyed meanwhile.
    void DropDestroyed();
    // The lists, made when first needed (an inline prefab pool comes from
    // the data without them).
    TransformList& Spawned();
    TransformList& Idle();
};

}  // namespace PoolKit
