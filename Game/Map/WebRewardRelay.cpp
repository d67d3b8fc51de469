#include "Game/Map/WebRewardRelay.h"

#include "Game/Framework/EventBus.h"
#include "Game/Map/WebRewardButtons.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

void WebRewardRelay::Awake() { EventBus::Listen<Events::WebRewardVisited>(sr::Ref<System::Object>(this)); }

void WebRewardRelay::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void WebRewardRelay::OnWebRewardVisited() {
    preferDefault = false;
    refreshPending = 1.f;
    Refresh();
}

void WebRewardRelay::Update() {
    if (refreshPending < 1.f) return;
    refreshPending = 0.f;
    Refresh();
}

void WebRewardRelay::Refresh() {
    const auto offer = WebRewardOffer::get_Instance();
    if (panel == nullptr || offer == nullptr) return;
    if (preferDefault && panel->get_activeSelf()) {
        TriggerDefault();
        return;
    }
    bool flag = false;
    if (offer->CheckOffer(flag)) TriggerOffer();
    else TriggerDefault();
}

void WebRewardRelay::TriggerOffer() {
    if (offerTarget != nullptr) offerTarget->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
}

void WebRewardRelay::TriggerDefault() {
    if (defaultTarget != nullptr && IsPanelShown())
        defaultTarget->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
