#include "Game/Menus/LoadoutIcons.h"

#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/Framework/EventBus.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"

namespace Game {

void LoadoutIcons::Start() { EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this)); }

void LoadoutIcons::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

int32_t LoadoutIcons::IndexOf(int32_t row) const {
    if (slots.get() == nullptr) return -1;
    for (int32_t i = 0; i < slots->Length(); ++i)
        if ((*slots)[i] == row) return i;
    return -1;
}

void LoadoutIcons::Update() {
    if (dirty) {
        const auto equipped = Loadout::GetSlots();
        slots = sr::Array<int32_t>::New(equipped->Length());
        for (int32_t i = 0; i < equipped->Length(); ++i) (*slots)[i] = (*equipped)[i];
        dirty = false;
    }
    const SpriteRef sprites[] = {slot0, slot1, slot2};
    for (int32_t i = 0; i < 3; ++i) {
        const SpriteRef& sprite = sprites[i];
        if (sprite == nullptr) continue;
        LoadoutSlotsPanel::ShowRowIcon(sprite, i < slots->Length() ? (*slots)[i] : Loadout::kEmpty);
    }
}

}  // namespace Game
