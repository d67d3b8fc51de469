#include "Game/Online/Downloads/DownloadPopup.h"

#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"

namespace Game {

namespace R = RewardNames;

void DownloadPopup::Close() {
    if (MenuScreenManager::get_Exists()) MenuScreenManager::CloseScreen();
}

void DownloadPopup::OnEnable() {
    SetOpen(true);
    if (progressBar != nullptr) {
        progressBar->set_value(0.f);
        StartCoroutine(sr::Str(R::ProgressCoroutineName));
    }
    const sr::Ref<StoreItem> item = ShownItem();
    if (item.get() == nullptr || itemSprite == nullptr || nameLabel == nullptr) return;
    itemSprite->set_spriteName(item->id);
    itemSprite->MarkAsChanged();
    nameLabel->set_text(MenuRows::Text(item->titleKey));
}

void DownloadPopup::OnDisable() {
    SetOpen(false);
    StopCoroutine(sr::Str(R::ProgressCoroutineName));
}

// The bar shows 0 on the frame the pop-up opens and the progress from the next.
sr::Coro DownloadPopup::UpdateProgress() {
    if (progressBar == nullptr) co_return;
    co_yield nullptr;
    while (get_isActiveAndEnabled()) {
        progressBar->set_value(ShownProgress());
        co_yield nullptr;
    }
}

}  // namespace Game
