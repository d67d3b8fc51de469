#include "Game/Track/SpringServices.h"

#include "Kits/Pool/PoolManager.h"

namespace Game {

sr::Ref<PoolKit::SpawnPool> SpringTargetPool::Get() {
    sr::Ref<PoolKit::SpawnPool> pool;
    PoolKit::PoolManager::get_Pools()->TryGetValue(sr::Str(PoolName), pool);
    return pool;
}

}  // namespace Game
