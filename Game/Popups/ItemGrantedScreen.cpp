#include "Game/Popups/ItemGrantedScreen.h"

#include "Game/Framework/GameFlowManager.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace R = RewardNames;

const std::string_view ItemGrantedScreen::kGrantTexts[kGrantTextCount] = {
    R::GrantOneSecondCurrencyKey, R::GrantSecondCurrencyKey, R::GrantFirstCurrencyKey, R::GrantBothCurrenciesKey,
    R::GrantOneItemKey,           R::GrantItemsKey,          R::GrantOneMarkedItemKey, R::GrantMarkedItemsKey,
    R::GrantUpgradeKey,           R::GrantSingleItemKey,     R::GrantFlagItemKey};

void ItemGrantedScreen::Show(const sr::Ref<StoreItem>& item, int32_t count) {
    grantedItem = item;
    grantedCount = count;
    MenuRows::OpenScreen(R::ItemGrantedScreenName);
}

std::string_view ItemGrantedScreen::GetTitleKey() const { return R::ItemGrantedTitleKey; }

std::string_view ItemGrantedScreen::GetSubtitleKey() const { return R::ItemGrantedSubtitleKey; }

ItemGrantedScreen::StringRef ItemGrantedScreen::Describe(const sr::Ref<StoreItem>& item, int64_t count,
                                                         bool markedIds) {
    if (item.get() == nullptr) return nullptr;
    const auto text = [](int32_t position) { return MenuRows::Text(kGrantTexts[position]); };
    const auto number = [](int64_t value) { return sr::Ref<System::Object>(NumberFormatter::Format(value)); };
    // n of the item, by its name.
    const auto itemsText = [&](int64_t n, bool marked) {
        const sr::Ref<System::Object> name = MenuRows::NameOf(item);
        if (n == 1) return MenuRows::FormatText(text(marked ? 6 : 4), {name});
        return MenuRows::FormatText(text(marked ? 7 : 5), {System::Int64::ToString(n), name});
    };
    switch (item->kind) {
        case StoreItemKind::Pack: {
            const int64_t a = item->amounts->currentAmount * count, b = item->amounts->currentBonusAmount * count;
            // A pack of items with no currency in it is told by its name,
            // as a counted item is: it holds no tokens to count.
            if (a <= 0 && b <= 0 && item->contents.get() != nullptr && item->contents->get_Count() > 0)
                return itemsText(count, false);
            if (a > 0 && b > 0) return MenuRows::FormatText(text(3), {number(a), number(b)});
            if (a <= 0) return b == 1 ? text(0) : MenuRows::FormatText(text(1), {number(b)});
            return MenuRows::FormatText(text(2), {number(a)});
        }
        case StoreItemKind::Counted: {
            const int64_t n = item->count * count;
            const bool marked = markedIds && item->id.get() != nullptr && item->id->ToUtf8().starts_with(R::MarkedItemIdPrefix);
            return itemsText(n, marked);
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
