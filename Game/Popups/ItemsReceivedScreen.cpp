#include "Game/Popups/ItemsReceivedScreen.h"

#include "Game/Framework/EventBus.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace R = RewardNames;

void ItemsReceivedScreen::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    items = ItemList::New();
}

ItemsReceivedScreen::TextList& ItemsReceivedScreen::get_LineTexts() {
    if (lineTexts.get() == nullptr) lineTexts = TextList::New();
    return *lineTexts;
}

bool ItemsReceivedScreen::Holds(const ItemList& list, const ItemRef& item) {
    for (const ItemRef& held : list)
        if (held.get() == item.get()) return true;
    return false;
}

void ItemsReceivedScreen::ShowItems(const sr::Ref<ItemList>& delivered) {
    if (delivered.get() == nullptr) return;
    auto copy = ItemList::New();
    for (const ItemRef& item : *delivered) copy->Add(item);
    ItemList& shown = *delivered;
    shown.Clear();
    TextList& lines = get_LineTexts();
    lines.Clear();
    if (MenuRows::IsTableLoaded()) {
        for (const ItemRef& item : *copy) {
            if (item.get() == nullptr) continue;
            if (item->contents.get() == nullptr || item->contents->get_Count() == 0) {
                if (Holds(shown, item)) continue;
                shown.Add(item);
                lines.Add(MenuRows::NameOf(item));
                continue;
            }
            for (const StringRef& id : *item->contents) {
                const ItemRef content = Store::GetItemEntry(id, true);
                if (!Store::IsEnabled(content) || Holds(shown, content)) continue;
                shown.Add(content);
                lines.Add(MenuRows::ContentLine(content, item));
            }
        }
    }
    const int32_t n = shown.get_Count();
    const sr::Ref<System::Object> size =
        n <= kSlotLayouts ? sr::Ref<System::Object>(System::Int32::ToString(n)) : sr::Str(R::ItemsReceivedManySuffix);
    if (!MenuScreenManager::get_Exists()) return;
    const sr::Ref<AnimatedPanel> panel =
        MenuScreenManager::FindScreen(MenuRows::FormatText(sr::Str(R::ItemsReceivedScreenNameFormat), {size}));
    if (panel == nullptr || panel->get_PanelObject() == nullptr) return;
    const auto screens = panel->get_PanelObject()->GetComponentsInChildren<ItemsReceivedScreen>(true);
    if (screens->Length() > 0) (*screens)[0]->Setup(delivered);
}

void ItemsReceivedScreen::Setup(const sr::Ref<ItemList>& list) {
    items->Clear();
    for (const ItemRef& item : *list) items->Add(item);
    if (items->get_Count() > kSlotLayouts) BuildRows(items, rowPrefab);
    EventBus::Send<Events::ItemsReceivedShown>();
}

sr::Coro ItemsReceivedScreen::ShowSlots() {
    co_yield nullptr;
    if (items->get_Count() > kSlotLayouts) co_return;
    for (int32_t i = 0; i < items->get_Count(); ++i)
        if (slots.get() != nullptr && i < slots->Length()) ShowItem((*items)[i], (*slots)[i], nullptr);
}

void ItemsReceivedScreen::ShowItem(const ItemRef& item, const GameObjectRef& slot, const StringRef& line) {
    if (item.get() == nullptr) return;
    const sr::Ref<Panelkit::UILabel> label = MenuRows::FirstLabel(slot);
    const sr::Ref<Panelkit::UITexture> texture = MenuRows::FirstTexture(slot);
    if (label == nullptr || texture == nullptr) return;
    if (line.get() != nullptr)
        label->set_text(line);
    else
        LocalizedLabel::SetKeyOn(slot, item->titleKey);
    MenuRows::ShowPicture(texture, item);
}

void ItemsReceivedScreen::BuildRows(const sr::Ref<ItemList>& list, const GameObjectRef& prefab) {
    ClearRows();
    if (rowGrid == nullptr) return;
    const TextList& lines = get_LineTexts();
    for (int32_t i = 0; i < list->get_Count(); ++i) {
        const GameObjectRef row = MenuRows::AddRow(rowGrid, prefab, i, (*list)[i]);
        ShowItem((*list)[i], row, i < lines.get_Count() ? lines[i] : nullptr);
    }
    MenuRows::Relayout(rowGrid, rowScrollView);
}

void ItemsReceivedScreen::ClearRows() { MenuRows::ClearRows(rowGrid); }

}  // namespace Game
