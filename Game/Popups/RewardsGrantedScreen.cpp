#include "Game/Popups/RewardsGrantedScreen.h"

#include "Game/Texts/LocalizedLabel.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Game/Store/StoreItemPresenter.h"

namespace Game {

namespace R = RewardNames;

namespace {

bool Holds(const System::Collections::Generic::List<sr::Ref<StoreItem>>& list, const sr::Ref<StoreItem>& item) {
    for (const sr::Ref<StoreItem>& held : list)
        if (held.get() == item.get()) return true;
    return false;
}

bool HasContents(const StoreItem& item) { return item.contents.get() != nullptr && item.contents->get_Count() > 0; }

}  // namespace

// --- The rewards ---------------------------------------------------------------

void RewardsGrantedScreen::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    items = ItemList::New();
}

RewardsGrantedScreen::TextList& RewardsGrantedScreen::get_Descriptions() {
    if (descriptions.get() == nullptr) descriptions = TextList::New();
    return *descriptions;
}

RewardsGrantedScreen::StringRef RewardsGrantedScreen::CollectItems(const sr::Ref<TextList>& ids, ItemList& collected) {
    collected.Clear();
    std::string text;
    for (const StringRef& id : *ids) {
        if (System::String::IsNullOrEmpty(id)) continue;
        const ItemRef item = Store::GetItemEntry(id, true);
        if (item.get() == nullptr) continue;
        collected.Add(item);
        text += id->ToUtf8() + std::string(R::ListSeparator);
    }
    return MenuRows::TrimSeparators(text);
}

RewardsGrantedScreen::StringRef RewardsGrantedScreen::QuantitiesText(int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += R::QuantityListEntry;
    return MenuRows::TrimSeparators(text);
}

void RewardsGrantedScreen::Expand(const ItemList& collected, ItemList& entries, TextList& captions) {
    entries.Clear();
    captions.Clear();
    for (const ItemRef& item : collected) {
        if (item.get() == nullptr || Holds(entries, item)) continue;
        if (!HasContents(*item)) {
            entries.Add(item);
            StringRef caption = MenuRows::NameOf(item);
            if (!caption->Contains(sr::Str(R::FormatPlaceholder)))
                caption = sr::Str(std::string(R::QuantityPrefixFormat)) + caption;
            const StringRef quantity =
                sr::Str(System::Int32::ToString(StoreHelper::GetQuantity(item))->ToUtf8() + std::string(R::QuantitySuffix));
            captions.Add(MenuRows::FormatText(caption, {quantity}));
            continue;
        }
        for (const StringRef& id : *item->contents) {
            const ItemRef content = Store::GetItemEntry(id, true);
            if (content.get() == nullptr || Holds(entries, content)) continue;
            entries.Add(content);
            captions.Add(MenuRows::ContentLine(content, item));
        }
    }
}

sr::Ref<RewardsGrantedScreen> RewardsGrantedScreen::GrantAndOpen(const sr::Ref<TextList>& ids, std::string* idText) {
    auto collected = ItemList::New();
    const StringRef text = CollectItems(ids, *collected);
    if (idText != nullptr) *idText = text->ToUtf8();
    auto entries = ItemList::New();
    auto captions = TextList::New();
    Expand(*collected, *entries, *captions);
    for (const ItemRef& entry : *entries)
        PurchaseFlow::Buy(entry->id, 1, R::RewardGrantReason, 1, sr::Str(R::RewardGrantContext), 0);
    if (!MenuScreenManager::get_Exists()) return nullptr;
    const sr::Ref<AnimatedPanel> panel = MenuScreenManager::FindScreen(sr::Str(R::RewardsScreenName));
    if (panel == nullptr || panel->get_PanelObject() == nullptr) return nullptr;
    const auto screens = panel->get_PanelObject()->GetComponentsInChildren<RewardsGrantedScreen>(true);
    if (screens->Length() == 0) return nullptr;
    const sr::Ref<RewardsGrantedScreen> screen = (*screens)[0];
    screen->Display(*entries, *captions);
    return screen;
}

void RewardsGrantedScreen::ShowRewards(const sr::Ref<TextList>& ids, int32_t value) {
    if (ids.get() == nullptr || ids->get_Count() == 0) return;
    std::string idText;
    GrantAndOpen(ids, &idText);
    AnalyticsManager::LogScreenChoice(idText, QuantitiesText(ids->get_Count())->ToUtf8(), value);
}

void RewardsGrantedScreen::ShowRewardsTitled(const StringRef& titleKey, const sr::Ref<TextList>& ids,
                                             const StringRef& subtitleKey) {
    if (ids.get() == nullptr || ids->get_Count() == 0) return;
    const sr::Ref<RewardsGrantedScreen> screen = GrantAndOpen(ids, nullptr);
    if (screen == nullptr) return;
    screen->SetTitleKey(titleKey);
    if (subtitleKey.get() != nullptr) screen->SetSubtitleKey(subtitleKey);
}

void RewardsGrantedScreen::KeyLabel(const sr::Ref<Panelkit::UILabel>& label, const StringRef& key) {
    if (label == nullptr) return;
    if (const sr::Ref<LocalizedLabel> localized = label->GetComponent<LocalizedLabel>(); localized != nullptr)
        localized->SetKeyAndShow(key);
}

void RewardsGrantedScreen::Display(const ItemList& entries, const TextList& captions) {
    items->Clear();
    for (const ItemRef& entry : entries) items->Add(entry);
    TextList& shown = get_Descriptions();
    shown.Clear();
    for (const StringRef& caption : captions) shown.Add(caption);
    FillRows();
}

void RewardsGrantedScreen::FillRows() {
    MenuRows::ClearRows(grid);
    if (items->get_Count() == 0 || grid == nullptr) return;
    const TextList& captions = get_Descriptions();
    for (int32_t i = 0; i < items->get_Count(); ++i) {
        const GameObjectRef row = MenuRows::AddRow(grid, rowPrefab, i, (*items)[i]);
        FillRewardRow(i < captions.get_Count() ? captions[i] : nullptr, row, (*items)[i]);
    }
    grid->set_repositionPending(true);
    MenuRows::Relayout(grid, scrollView);
}

void RewardsGrantedScreen::FillRewardRow(const StringRef& caption, const GameObjectRef& row, const ItemRef& item) {
    const sr::Ref<Panelkit::UILabel> label = MenuRows::FirstLabel(row);
    const sr::Ref<Panelkit::UITexture> texture = MenuRows::FirstTexture(row);
    if (label == nullptr || texture == nullptr) return;
    if (caption.get() != nullptr)
        label->set_text(caption);
    else
        LocalizedLabel::SetKeyOn(label->get_gameObject(), item->titleKey);
    MenuRows::ShowPicture(texture, item);
}

void RewardsGrantedScreen::RefreshLayout() { MenuRows::Relayout(grid, scrollView); }

void RewardsGrantedScreen::OnDisable() { MenuRows::ClearRows(grid); }

}  // namespace Game
