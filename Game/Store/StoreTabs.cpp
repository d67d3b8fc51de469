#include "Game/Store/StoreTabs.h"

#include "Game/Framework/EventBus.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

// Hides every object of the array but the one at the index, then shows that
// one, so it is the only one on show (an index out of range shows none).
void ShowOnly(const sr::Ref<StoreTabs::GameObjectArray>& objects, int32_t index) {
    if (objects == nullptr) return;
    for (int32_t i = 0; i < objects->Length(); ++i)
        if ((*objects)[i] != nullptr && i != index) (*objects)[i]->SetActive(false);
    if (index >= 0 && index < objects->Length() && (*objects)[index] != nullptr) (*objects)[index]->SetActive(true);
}

}  // namespace

void StoreTabs::ShowPage(int32_t index) {
    shownPage = index;
    ShowOnly(pages, index);
    ShowOnly(marks, index);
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
