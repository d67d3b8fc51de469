#include "Game/Boosts/LoadoutCapsuleDisplay.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"

using namespace OrvanEngine;

namespace Game {

bool LoadoutCapsuleDisplay::IsAvailable() {
    return !TrackTutorial::get_IsInPlay() && EquippedLoadout::CountEquipped() > 0;
}

void LoadoutCapsuleDisplay::Awake() {
    cachedObject = get_gameObject();
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this), EventBusPriority(0));
}

void LoadoutCapsuleDisplay::OnEnable() {
    if (!availabilityKnown) {
        available = IsAvailable();
        availabilityKnown = true;
    }
    StartCoroutine(sr::Str(LoadoutNames::HideIfUnavailable));
}

void LoadoutCapsuleDisplay::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void LoadoutCapsuleDisplay::OnRunStarted() {
    available = IsAvailable();
    availabilityKnown = true;
    if (cachedObject->get_activeInHierarchy()) StartCoroutine(sr::Str(LoadoutNames::HideIfUnavailable));
}

sr::Coro LoadoutCapsuleDisplay::HideIfUnavailable() {
    co_yield nullptr;
    while (!cachedObject->get_activeInHierarchy()) co_yield nullptr;
    if (!available) cachedObject->SetActive(false);
}

}  // namespace Game
