#include "Game/Boosts/LoadoutDisplays.h"

using namespace OrvanEngine;

namespace Game {

namespace LoadoutSlots {

sr::Ref<EquippedLoadout::RowArray> EmptySlots() {
    auto rows = EquippedLoadout::RowArray::New(kSlotCount);
    for (int32_t i = 0; i < kSlotCount; ++i) (*rows)[i] = -1;
    return rows;
}

}  // namespace LoadoutSlots

using LoadoutSlots::EmptySlots;
using LoadoutSlots::kSlotCount;

sr::Ref<EquippedLoadout::RowArray> EquippedLoadout::get_Slots() {
    if (slots.get() == nullptr) slots = EmptySlots();
    return slots;
}

int32_t EquippedLoadout::CountEquipped() {
    int32_t count = 0;
    for (int32_t row : *get_Slots())
        if (row != -1) ++count;
    return count;
}

}  // namespace Game
