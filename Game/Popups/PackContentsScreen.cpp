#include "Game/Popups/PackContentsScreen.h"

#include <cstdint>

#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Texts/LocalizedLabel.h"

namespace Game {

namespace R = RewardNames;

void PackContentsScreen::Show(const ItemRef& item) {
    if (screenName.get() == nullptr) screenName = sr::Str(R::PackContentsScreenName);
    if (item.get() == nullptr || System::String::IsNullOrEmpty(screenName) || !MenuScreenManager::get_Exists()) return;
    const sr::Ref<AnimatedPanel> panel = MenuScreenManager::FindScreen(screenName);
    if (panel == nullptr || panel->get_PanelObject() == nullptr) return;
    const auto screens = panel->get_PanelObject()->GetComponentsInChildren<PackContentsScreen>(true);
    if (screens->Length() > 0) (*screens)[0]->Populate(item);
}

void PackContentsScreen::Populate(const ItemRef& item) {
    if (titleLabel != nullptr && !System::String::IsNullOrEmpty(item->titleKey))
        titleLabel->set_text(MenuRows::NameOf(item));
    MenuRows::ShowPicture(iconTexture, item);
    const sr::Ref<ItemList> contents = StoreHelper::GetContents(item);
    if (rowPrefab != nullptr && contents->get_Count() > 0) FillRows(contents, rowPrefab);
}

void PackContentsScreen::FillRows(const sr::Ref<ItemList>& contents, const GameObjectRef& prefab) {
    MenuRows::ClearRows(grid);
    if (contents->get_Count() == 0 || grid == nullptr || scrollView == nullptr) return;
    for (int32_t i = 0; i < contents->get_Count(); ++i)
        FillContentRow((*contents)[i], MenuRows::AddRow(grid, prefab, i, (*contents)[i]));
    MenuRows::Relayout(grid, scrollView);
}

void PackContentsScreen::FillContentRow(const ItemRef& item, const GameObjectRef& row) {
    // Rows are filled while the screen may still be hidden: inactive
    // widgets count too.
    const sr::Ref<Panelkit::UILabel> label = MenuRows::FirstLabel(row);
    const sr::Ref<Panelkit::UITexture> texture = MenuRows::FirstTexture(row);
    if (label == nullptr || texture == nullptr) return;
    if (!System::String::IsNullOrEmpty(item->titleKey))
        label->set_text(MenuRows::ContentNameOf(item));
    else
        LocalizedLabel::SetKeyOn(label->get_gameObject(), nullptr);
    MenuRows::ShowPicture(texture, item);
}

void PackContentsScreen::OnDisable() { MenuRows::ClearRows(grid); }

}  // namespace Game
