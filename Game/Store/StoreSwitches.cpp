#include "Game/Store/StoreSwitches.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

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
    if (OrvanEngine::RunSummary::get_isRecording())
        OrvanEngine::RunSummary::Append(sr::Str(StoreNames::OfferSwitchSummary),
                                        sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " ") +
                                            get_gameObject()->get_name() + sr::Str(offered ? " offered" : " unoffered"));
}

}  // namespace Game
