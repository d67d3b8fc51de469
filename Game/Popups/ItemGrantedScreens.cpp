#include "Game/Popups/ItemGrantedScreens.h"

#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace R = RewardNames;

// --- The purchased item --------------------------------------------------------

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

// --- The granted item ----------------------------------------------------------

const std::string_view ItemGrantedScreen::kGrantTexts[kGrantTextCount] = {
    R::GrantOneSecondCurrencyKey, R::GrantSecondCurrencyKey, R::GrantFirstCurrencyKey, R::GrantBothCurrenciesKey,
    R::GrantOneItemKey,           R::GrantItemsKey,          R::GrantOneMarkedItemKey, R::GrantMarkedItemsKey,
    R::GrantUpgradeKey,           R::GrantSingleItemKey,     R::GrantFlagItemKey};

void ItemGrantedScreen::Show(const sr::Ref<StoreItem>& item, int32_t count) {
    grantedItem = item;
    grantedCount = count;
    MenuRows::OpenScreen(R::ItemGrantedScreenName);
}

void ItemGrantedAltScreen::Show(const sr::Ref<StoreItem>& item, int32_t count) {
    grantedItem = item;
    grantedCount = count;
    MenuRows::OpenScreen(R::ItemGrantedAltScreenName);
}

std::string_view ItemGrantedScreen::GetTitleKey() const { return R::ItemGrantedTitleKey; }
std::string_view ItemGrantedScreen::GetSubtitleKey() const { return R::ItemGrantedSubtitleKey; }
std::string_view ItemGrantedAltScreen::GetTitleKey() const { return R::ItemGrantedAltTitleKey; }
std::string_view ItemGrantedAltScreen::GetSubtitleKey() const { return R::ItemGrantedAltSubtitleKey; }

ItemGrantedScreen::StringRef ItemGrantedScreen::Describe(const sr::Ref<StoreItem>& item, int64_t count,
                                                         bool markedIds) {
    if (item.get() == nullptr) return nullptr;
    const auto text = [](int32_t position) { return MenuRows::Text(kGrantTexts[position]); };
    const auto number = [](int64_t value) { return sr::Ref<System::Object>(NumberFormatter::Format(value)); };
    switch (item->kind) {
        case StoreItemKind::Pack: {
            const int64_t a = item->amounts->currentAmount * count, b = item->amounts->currentBonusAmount * count;
            if (a > 0 && b > 0) return MenuRows::FormatText(text(3), {number(a), number(b)});
            if (a <= 0) return b == 1 ? text(0) : MenuRows::FormatText(text(1), {number(b)});
            return MenuRows::FormatText(text(2), {number(a)});
        }
        case StoreItemKind::Counted: {
            const int64_t n = item->count * count;
            const bool marked = markedIds && item->id.get() != nullptr && item->id->ToUtf8().starts_with(R::MarkedItemIdPrefix);
            const sr::Ref<System::Object> name = MenuRows::NameOf(item);
            if (n == 1) return MenuRows::FormatText(text(marked ? 6 : 4), {name});
            return MenuRows::FormatText(text(marked ? 7 : 5), {System::Int64::ToString(n), name});
        }
        case StoreItemKind::Upgrade: return MenuRows::FormatText(text(8), {MenuRows::NameOf(item)});
        case StoreItemKind::Character: return MenuRows::FormatText(text(9), {MenuRows::NameOf(item)});
        case StoreItemKind::Flag: return text(10);
        default: return nullptr;
    }
}

sr::Coro ItemGrantedScreen::RefreshLater() {
    co_yield nullptr;
    Refresh();
}

void ItemGrantedScreen::Refresh() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    MenuRows::SetText(titleLabel, MenuRows::Text(GetTitleKey()));
    MenuRows::SetText(subtitleLabel, MenuRows::Text(GetSubtitleKey()));
    MenuRows::SetText(descriptionLabel, Describe(GetItem(), GetCount()));
    MenuRows::ShowPicture(itemImage, GetItem());
}

}  // namespace Game
