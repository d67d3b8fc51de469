#include "Game/AfterRun/PreviewCyclers.h"

#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/StoreHelper.h"

namespace Game {

namespace {

int32_t PreviewWrapped(int32_t index, int32_t count) { return count > 0 ? (index + 1) % count : 0; }
}  // namespace

void ScreenPageCycler::Start() {
    pageIndex = 0;
    pageCount = ScreenPager::kPageCount;
}

void ScreenPageCycler::OnClick() {
    if (!MenuScreenManager::get_Exists()) return;
    const MenuScreenManager::PanelRef screen = MenuScreenManager::FindScreen(sr::Str(ScreenName));
    const auto content = screen != nullptr ? screen->get_PanelObject() : nullptr;
    if (content != nullptr)
        if (const auto pagers = content->GetComponentsInChildren<ScreenPager>(true); pagers->Length() > 0)
            (*pagers)[0]->ShowPage(pageIndex);
    pageIndex = PreviewWrapped(pageIndex, pageCount);
}

void EnumPageCycler::Start() {
    valueIndex = 0;
    valueCount = EnumScreen::kValueCount;
}

void EnumPageCycler::OnClick() {
    EnumScreen::ShowValue(valueIndex);
    valueIndex = PreviewWrapped(valueIndex, valueCount);
}

}  // namespace Game
