#include "Game/Store/StoreTabs.h"

#include "Game/Framework/EventBus.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void StoreTabs::ShowPage(int32_t index) {
    shownPage = index;
    if (pages == nullptr) return;
    // Hide first, so the page shown last is the only one on show.
    for (int32_t i = 0; i < pages->Length(); ++i)
        if ((*pages)[i] != nullptr && i != index) (*pages)[i]->SetActive(false);
    if (index >= 0 && index < pages->Length() && (*pages)[index] != nullptr) (*pages)[index]->SetActive(true);
}

void StoreTabs::OnTabClicked(sr::Ref<OrvanEngine::GameObject> clicked) {
    if (clicked == nullptr) return;
    const auto transform = get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        if (transform->GetChild(i)->get_gameObject() == clicked) {
            ShowPage(i);
            return;
        }
}

void StoreTabs::OnEnable() {
    ShowPage(shownPage);
    EventBus::Send<Events::StoreMenuVisibility>(true);
}

void StoreTabs::OnDisable() { EventBus::Send<Events::StoreMenuVisibility>(false); }

}  // namespace Game
