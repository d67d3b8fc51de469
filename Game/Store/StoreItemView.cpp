#include "Game/Store/StoreItemView.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Random.h"

namespace Game {

void StoreItemView::Start() {
    const ObjectRef self(this);
    for (EventId name : {Events::StorePurchaseStarted, Events::StorePurchaseCompleted,
                         Events::StoreItemsChanged, Events::OfferListUpdated,
                         Events::StoreItemsGranted, Events::StoreReady, Events::SavedStateUpdated})
        EventBus::Listen(name, self);
    Choose();
}

void StoreItemView::OnEnable() { StartCoroutine(GoLive()); }

void StoreItemView::OnDestroy() { EventBus::RemoveAllListeners(ObjectRef(this)); }

sr::Coro StoreItemView::GoLive() {
    co_yield nullptr;
    viewFlags |= kLive;
    Choose();
}

void StoreItemView::SetItemId(const StringRef& id) {
    itemId = id;
    pickRandom = false;
    Choose();
}

void StoreItemView::Choose() {
    if (!Store::get_IsReady() || (viewFlags & kLive) == 0) return;
    if (!System::String::IsNullOrEmpty(itemId)) {
        item = Store::GetItem(itemId);
        if (!Store::IsEnabled(item) && fallbackMode != 0) {
            item = nullptr;
            if ((fallbackMode & kUseFallback) != 0) item = Store::GetItem(fallbackId);
        }
    } else if (pickRandom) {
        DrawRandom();
    }
    Present();
    // Each choice is the item shown anew; the store events only refresh it.
    if (item.get() != nullptr) AnalyticsManager::LogStoreItemOpened(item);
}

void StoreItemView::DrawRandom() {
    const Store::ItemList& items = Store::get_Items();
    const int32_t count = items.get_Count();
    for (int32_t draw = 0; draw < kDrawsPerItem * count; ++draw) {
        const sr::Ref<StoreItem> drawn = items[OrvanEngine::Random::Range(0, count)];
        if (drawn.get() == nullptr) continue;
        Store::RefreshAvailability(drawn);
        if (drawn->kind != StoreItemKind::Action && !drawn->Has(StoreItemFlags::Hidden) &&
            !drawn->Has(StoreItemFlags::Owned)) {
            item = drawn;
            return;
        }
    }
}

void StoreItemView::Present() {
    if (item.get() == nullptr) return;
    const auto holder = GetComponent<StoreItemWidgetHolder>();
    if (holder != nullptr) StoreItemPresenter::Show(holder->widgets, item);
}

sr::Ref<StoreItem> StoreOfferTarget::StartOfferFor(const sr::Ref<OrvanEngine::GameObject>& object) {
    if (object == nullptr) return nullptr;
    const auto view = object->GetComponent<StoreItemView>();
    return view != nullptr ? StoreHelper::GetOfferItem(view->itemId, 1) : nullptr;
}

}  // namespace Game
