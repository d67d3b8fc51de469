#include "Game/Store/StoreItemButton.h"

#include "Game/Panels/PanelServices.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreServices.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void StoreItemButton::FindHolders() {
    for (auto parent = get_transform()->get_parent(); parent != nullptr; parent = parent->get_parent()) {
        const auto object = parent->get_gameObject();
        if (list == nullptr) list = object->GetComponent<StoreItemList>();
        if (view == nullptr) view = object->GetComponent<StoreItemView>();
    }
}

sr::Ref<StoreItem> StoreItemButton::GetItem(const sr::Ref<OrvanEngine::GameObject>& clicked) {
    // A row built from its prefab wakes before the list takes it in.
    if (list == nullptr && view == nullptr) FindHolders();
    if (list != nullptr) {
        if (clicked == nullptr) return nullptr;
        for (auto parent = clicked->get_transform()->get_parent(); parent != nullptr; parent = parent->get_parent())
            if (const auto row = parent->get_gameObject()->GetComponent<Panelkit::UIButton>(); row != nullptr)
                return list->FindItemOfRow(row);
        return nullptr;
    }
    return view != nullptr ? view->get_Item() : nullptr;
}

void StoreItemButton::OnItemClicked(sr::Ref<OrvanEngine::GameObject> clicked) {
    const sr::Ref<StoreItem> item = GetItem(clicked);
    if (item.get() == nullptr) return;
    if (item->actionCode == kHidingActionCode) {
        if (const auto toggle = GetComponent<AnimatedToggle>(); toggle != nullptr) toggle->Hide();
        StartCoroutine(ShowAfter(kHiddenSeconds));
    }
    const auto links = [&](std::string_view marker) {
        return item->linkText.get() != nullptr && item->linkText->Contains(sr::Str(marker));
    };
    if (item->Has(StoreItemFlags::Owned) && (links(StoreNames::AppLinkMarker) || links(StoreNames::StoreLinkMarker))) {
        PurchaseFlow::OpenItemApp(*item);
        return;
    }
    StoreHelper::GetOfferItem(item->id, 1);
}

sr::Coro StoreItemButton::ShowAfter(float delay) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(delay);
    if (const auto toggle = GetComponent<AnimatedToggle>(); toggle != nullptr) toggle->Show();
}

}  // namespace Game
