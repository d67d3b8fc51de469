#include "Game/Menus/MenuServices.h"

namespace Game {

sr::Ref<StoreItem> RewardSlots::GetSlotItem(int32_t slot, int32_t& amount, bool) {
    amount = 1;
    if (items.get() == nullptr || slot < 0 || slot >= items->Length()) return nullptr;
    return (*items)[slot];
}

}  // namespace Game
