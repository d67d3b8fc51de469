#include "Game/Popups/PurchasedItemScreen.h"

#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Texts/LocalizedLabel.h"

namespace Game {

namespace R = RewardNames;

void PurchasedItemScreen::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    pending = ItemStack::New();
}

// A screen opened over a run would stop it (a menu screen freezes the
// played run until it closes): a purchase made as a run begins or while it
// is played, such as the boosts bought on the loadout, shows no screen.
bool PurchasedItemScreen::RunUnderWay() {
    if (!GameFlowManager::get_Exists()) return false;
    return GameFlowManager::get_CurrentState() == GameFlowState::Playing ||
           GameFlowManager::get_RequestedState() == GameFlowState::Playing;
}

void PurchasedItemScreen::AddPurchase(const sr::Ref<StoreItem>& item) {
    if (!MenuScreenManager::get_Exists() || RunUnderWay()) return;
    const sr::Ref<AnimatedPanel> panel = MenuScreenManager::FindScreen(sr::Str(R::PurchasedItemScreenName));
    if (panel == nullptr || panel->get_PanelObject() == nullptr) return;
    const auto screens = panel->get_PanelObject()->GetComponentsInChildren<PurchasedItemScreen>(true);
    if (screens->Length() > 0) (*screens)[0]->pending->Push(item);
}

void PurchasedItemScreen::ShowPending() {
    if (pending->get_Count() > 0) StartCoroutine(ShowNextPurchase());
}

sr::Coro PurchasedItemScreen::ShowNextPurchase() {
    co_yield nullptr;
    if (pending->get_Count() == 0) co_return;
    const sr::Ref<StoreItem> item = pending->Pop();
    if (nameLabel != nullptr) LocalizedLabel::SetKeyOn(nameLabel->get_gameObject(), item->titleKey);
    MenuRows::ShowPicture(itemImage, item);
}

}  // namespace Game
