#include "Game/Menus/GatedPanelActivator.h"

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Offers/LinkCard.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

void GatedPanelActivator::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SessionSyncRequested>(self);
    EventBus::Listen<Events::PlayerRecordSet>(self);
    EventBus::Listen<Events::PlayerRecordUpdated>(self);
    watched = watchedObject;
    slide = watchedObject == nullptr ? nullptr : watchedObject->GetComponent<Panelkit::TweenPosition>();
    started = true;
    Refresh();
}

void GatedPanelActivator::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void GatedPanelActivator::Refresh() {
    if (LinkCard::CanShow()) ShowPrimary();
    else ShowSecondary();
}

void GatedPanelActivator::Activate(const GameObjectRef& target) {
    target->SendMessage(sr::Str(GatedPanelNames::Activate), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void GatedPanelActivator::ShowPrimary() {
    if (primaryObject == nullptr) return;
    ConfigureSlide();
    if (IsWatchedActive() || !LinkCard::internetReachable()) return;
    Activate(primaryObject);
}

void GatedPanelActivator::ShowSecondary() {
    if (secondaryObject != nullptr && IsWatchedActive()) Activate(secondaryObject);
}

void GatedPanelActivator::ConfigureSlide() {
    if (slide == nullptr) return;
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager != nullptr && manager->Current != nullptr && !PlayerRecord::get_IsStatusOne(manager->Current.get())) {
        slide->from = slideFrom;
        slide->to = slideTo;
        return;
    }
    slide->to = OrvanEngine::Vector3(0, 0, 0);
}

void GatedPanelActivator::RestartSlide() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    StopCoroutine(sr::Str(GatedPanelNames::SlideRoutine));
    StartCoroutine(sr::Str(GatedPanelNames::SlideRoutine));
}

sr::Coro GatedPanelActivator::SlideIn() {
    if (!LinkCard::CanShow()) co_return;
    ConfigureSlide();
    if (primaryObject != nullptr) Activate(primaryObject);
    co_yield sr::New<OrvanEngine::WaitForSeconds>(1.f);
}

}  // namespace Game
