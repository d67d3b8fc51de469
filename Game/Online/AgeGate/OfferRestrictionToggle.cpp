#include "Game/Online/AgeGate/OfferRestrictionToggle.h"

#include "Game/Framework/EventBus.h"
#include "Game/Store/StoreItemList.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void LayoutOffset::Awake() {
    restPosition = get_transform()->get_localPosition();
    awake = true;
    set_offset(offset);
}

void LayoutOffset::set_offset(OrvanEngine::Vector3 value) {
    offset = value;
    if (awake) get_transform()->set_localPosition(restPosition + offset);
}

void OfferRestrictionToggle::Start() {
    EventBus::Listen<Events::FeatureRestrictionsChanged>(sr::Ref<System::Object>(this));
}

void OfferRestrictionToggle::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void OfferRestrictionToggle::OnFeatureRestrictionsChanged() {
    // The special offers, as the store lists them under the restrictions.
    const bool none = StoreItemList::HasNoSpecialItems();
    if (offerButton != nullptr) offerButton->SetActive(!none);
    if (layout == nullptr) return;
    layout->set_offset(none ? offsetWithoutOffers : OrvanEngine::Vector3(0.f, 0.f, 0.f));
    if (panel == nullptr || !panel->get_enabled()) return;
    const auto content = panel->get_PanelObject();
    if (content == nullptr) return;
    for (int pass = 0; pass < 2; ++pass)
        content->SendMessage(sr::Str(kRelayoutMessage), OrvanEngine::SendMessageOptions::RequireReceiver);
}

}  // namespace Game
