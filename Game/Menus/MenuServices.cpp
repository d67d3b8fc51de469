#include "Game/Menus/MenuServices.h"

#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

sr::Ref<StoreItem> RewardSlots::GetSlotItem(int32_t slot, int32_t& amount, bool) {
    amount = 1;
    if (items.get() == nullptr || slot < 0 || slot >= items->Length()) return nullptr;
    return (*items)[slot];
}

bool CloudAccount::IsAccountAvailable() { return iCloudIsAccountAvailable() != 0; }

}  // namespace Game
