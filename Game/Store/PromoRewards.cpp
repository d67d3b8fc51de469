#include "Game/Store/PromoRewards.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

PromoRewards::PromoRewards()
    : ClaimKey(sr::Str(SaveKeys::PromoClaimKey)),
      SeenKey(sr::Str(SaveKeys::PromoLinkSeenKey)),
      CurrentUrl(System::String::Empty()) {}

void PromoRewards::Awake() {
    EventBus::Listen<Events::ItemAwarded>(sr::Ref<System::Object>(this));
    Singleton<PromoRewards>::Awake();
}

void PromoRewards::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PromoRewards::Notify(float seconds) {
    const sr::Ref<PromoRewards> self = get_Instance();
    if (self == nullptr) return;
    self->pending = true;
    self->pendingDelay = seconds;
}

void PromoRewards::OnItemAwarded() { OnItemGranted(PurchaseFlow::get_LastAwarded()); }

void PromoRewards::OnItemGranted(const sr::Ref<StoreItem>& item) {
    if (item.get() == nullptr || item->id == nullptr ||
        !System::String::Equals(item->id, sr::Str(Names::PromoItemId), System::StringComparison::InvariantCultureIgnoreCase))
        return;
    MarkClaimed();
    AfterClaim();
}

PromoRewards::StringRef PromoRewards::ChooseUrl(int32_t number) {
    CurrentUrl = System::String::Empty();
    if (number < 0 || RewardUrls.get() == nullptr || RewardUrls->get_Count() == 0) return CurrentUrl;
    const StringRef chosen = (*RewardUrls)[number % RewardUrls->get_Count()];
    if (chosen.get() != nullptr) CurrentUrl = chosen;
    return CurrentUrl;
}

void PromoRewards::MarkClaimed() {
    if (SaveData::get_Root()->GetInt(ClaimKey, 0) > 0) return;
    SaveData::SetInt(ClaimKey, 1);
    SaveData::Save(0);
}

bool PanelClickRouter::IsPanelVisible() { return get_Instance()->PanelObject->get_activeInHierarchy(); }

void PanelClickRouter::Awake() {
    Singleton<PanelClickRouter>::Awake();
    PanelObject = Panel->get_gameObject();
    PanelReady = true;
}

void PanelClickRouter::ClickWhileVisible() {
    if (PanelButton != nullptr && IsPanelVisible())
        PanelButton->SendMessage(sr::Str(Names::TriggerMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void PanelClickRouter::ClickWhileHidden() {
    if (!PanelReady || IsPanelVisible()) return;
    if (OtherButton != nullptr)
        OtherButton->SendMessage(sr::Str(Names::TriggerMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
