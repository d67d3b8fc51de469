#pragma once
// What shows the player his loadout items: a capsule prop of the menus that
// stays only while no run is in play and an item is equipped, and the HUD's
// three slot icons, which flash (and for two rows sound) when their item
// takes effect and show a hint on the tutorial's cue.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

namespace LoadoutNames {
inline constexpr std::string_view HideIfUnavailable = "HideIfUnavailable";
}  // namespace LoadoutNames

// The HUD's loadout slots: how many, and the rows of none equipped.
namespace LoadoutSlots {
inline constexpr int32_t kSlotCount = 3;
sr::Ref<sr::Array<int32_t>> EmptySlots();
}  // namespace LoadoutSlots

// The three equipped loadout rows as the displays read them (-1 marks an
// empty slot). The hero's loadout hands its own array in; until it does,
// all three slots are empty.
class EquippedLoadout : public System::Object {
    SR_CLASS(EquippedLoadout, System::Object);

public:
    using RowArray = sr::Array<int32_t>;
    SR_STATIC_FIELD(sr::Ref<RowArray>, slots);

    static sr::Ref<RowArray> get_Slots();
    static void set_Slots(const sr::Ref<RowArray>& value) { slots = value; }
    static int32_t CountEquipped();
};

}  // namespace Game
