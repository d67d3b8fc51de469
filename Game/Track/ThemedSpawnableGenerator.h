#pragma once
#include <cstdint>

#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SpawnableGenerator.h"
#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class ThemedSpawnableGenerator : public SpawnableGenerator {
    SR_CLASS(ThemedSpawnableGenerator, SpawnableGenerator);

public:
    using PoolSetArray = sr::Array<sr::Ref<PoolKit::BundlePool>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<PoolSetArray>, PoolSets);
    SR_NONSERIALIZED_FIELD(int32_t, CurrentSet) = -1;

    sr::Ref<PoolKit::SpawnPool> get_Pool() override;
    sr::Ref<PoolKit::SpawnPool> CurrentPool() { return get_Pool(); }
    sr::Ref<OrvanEngine::GameObject> SpawnTemplatePrefab(const sr::Ref<OrvanEngine::Transform>& prefab,
                                                         const TransformPose& pose, const ObjectRef& context,
                                                         const ObjectRef& source);
    // Unloads the current set, loads the chosen one and despawns everything;
    // the current set itself only despawns.
    sr::Coro SelectSet(int32_t index, bool asynchronous);

protected:
    SR_METHOD(Awake);
    void Awake() override;
};

}  // namespace Game
