#pragma once
// The pools of the current pack's placed objects, one prefab pool per
// object on the spawn pool beside it (by the object's name), and the
// spawning of a token of the current pack for the track.
#include <cstdint>

#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PackPool : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackPool, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(sr::Ref<PoolKit::SpawnPool>, Pool);

    bool HasPool(const sr::Ref<OrvanEngine::GameObject>& object) const;
    bool HasPool(const StringRef& name) const;
    // A prefab pool for the object's transform, named after its object.
    void AddPool(const sr::Ref<OrvanEngine::Transform>& prefab);
    // Takes the pool's instances back and drops the pool.
    void RemovePool(const StringRef& name);
    // A token of the current pack that is available now, spawned at the
    // pose through its pool and given its spawn step; null when none is.
    sr::Ref<OrvanEngine::GameObject> SpawnToken(const TransformPose& pose);

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    void TakeBack(sr::Ref<SpawnableObject> spawnable);
};

}  // namespace Game
