#include "Kits/Pool/PoolKitImage.h"

#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/PoolManager.h"
#include "Kits/Pool/PrefabPool.h"
#include "Kits/Pool/SpawnPool.h"

namespace PoolKit {

sr::Image* RegisterImage_PoolKit() {
    sr::Image* image = sr::CreateImage("PoolKit");
    image->Add<PrefabPool>();
    image->Add<SpawnPool>();
    image->Add<BundlePool>();
    image->Add<PoolTable>();
    image->Add<PoolManager>();
    return image;
}

}  // namespace PoolKit
