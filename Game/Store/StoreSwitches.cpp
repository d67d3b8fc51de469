#include "Game/Store/StoreSwitches.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreHelper.h"

namespace Game {

void StoreCharacterGate::Refresh() {
    if (kind != StoreItemKind::Upgrade) return;
    bool owned = true;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (Store::get_IsReady() && character >= 0 && character < CharacterUnlocks::kTableSize) {
        const sr::Ref<System::String> key = CharacterUnlocks::get_CharacterItemKeys()[character];
        if (key.get() != nullptr) {
            const sr::Ref<StoreItem> item = Store::GetItem(key);
            owned = item.get() == nullptr || item->Has(StoreItemFlags::Owned);
        }
    }
    if (ownedObject != nullptr) ownedObject->SetActive(owned);
    if (notOwnedObject != nullptr) notOwnedObject->SetActive(!owned);
}

void StoreOfferSwitch::Refresh() { SetOffered(!StoreHelper::IsOfferSuppressed()); }

void StoreOfferSwitch::SetOffered(bool offered) {
    if (buttonMode == 0)
        if (const auto button = GetComponent<BlockableButton>(); button != nullptr) button->set_Blocked(!offered);
    unofferedObject->SetActive(!offered);
    offeredObject->SetActive(offered);
}

}  // namespace Game
