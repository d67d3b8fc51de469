#include "Game/Track/TrackServices.h"

namespace Game {

sr::Ref<PlayerRecord> BundleManager::FindRecordForItem(const sr::Ref<System::String>& itemId) {
    if (dataA.get() == nullptr || itemId.get() == nullptr || dataA->itemId.get() == nullptr) return nullptr;
    return Store::NormaliseId(dataA->itemId)->Equals(Store::NormaliseId(itemId).get()) ? dataA : nullptr;
}

sr::Coro BundleManager::LoadContentForItem(sr::Ref<System::Object>, int32_t) { co_return; }

}  // namespace Game
