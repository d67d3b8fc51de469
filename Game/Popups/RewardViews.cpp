#include "Game/Popups/RewardViews.h"

#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/NumberFormatter.h"

namespace Game {

void RewardCarousel::SetEntries(const sr::Ref<EntryList>& list) {
    if (list.get() == nullptr || list->get_Count() == 0) return;
    entries = list;
    ShowEntry(0);
}

void RewardCarousel::Next() {
    const int32_t count = get_Count();
    if (count == 0) return;
    ShowEntry((shownIndex + 1) % count);
}

void RewardCarousel::ShowEntry(int32_t index) {
    shownIndex = index;
    const sr::Ref<RewardCarouselEntry>& entry = (*entries)[index];
    if (picture != nullptr) picture->set_mainTexture(entry->image);
    MenuRows::SetText(captionLabel, entry->caption.get() != nullptr ? entry->caption : System::String::Empty());
}

void ItemPriceView::Show(const sr::Ref<ItemPriceView>& view, const sr::Ref<PlayerRecord>& record,
                         const sr::Ref<StoreItem>& item) {
    if (view == nullptr) return;
    const sr::Ref<StoreItem> shown = item.get() != nullptr ? item : PlayerRecord::GetListItem(record.get(), true);
    view->shownItem = shown;
    const bool any = shown.get() != nullptr;
    if (view->picture != nullptr) {
        view->picture->get_gameObject()->SetActive(any);
        if (any) MenuRows::ShowPicture(view->picture, shown);
    }
    if (view->nameLabel != nullptr) view->nameLabel->get_gameObject()->SetActive(any);
    MenuRows::SetText(view->nameLabel, any ? MenuRows::NameOf(shown) : System::String::Empty());
    const bool owned = any && StoreHelper::RefreshOwned(shown, nullptr);
    MenuRows::SetActive(view->ownedObject, owned);
    MenuRows::SetActive(view->priceObject, any && !owned);
    MenuRows::SetText(view->priceLabel,
                      any && !owned ? NumberFormatter::Format(StoreHelper::GetPrice(shown, 1)) : System::String::Empty());
}

}  // namespace Game
