#include "Game/Menus/ScreenShortcuts.h"

#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"

namespace Game {

sr::Ref<ScreenPage> ScreenShortcuts::GetPage(int32_t index) {
    if (pages.get() == nullptr) {
        pages = PageArray::New(kPageCount);
        for (int32_t row = 0; row < kPageCount; ++row)
            (*pages)[row] = sr::New<ScreenPage>(sr::Str(MenuNames::InfoPageKeys[row][0]),
                                                sr::Str(MenuNames::InfoPageKeys[row][1]));
    }
    return (*pages)[index];
}

void ScreenShortcuts::ShowScreenPage(int32_t index) {
    const sr::Ref<AnimatedPanel> screen = MenuScreenManager::FindScreen(sr::Str(MenuNames::InfoPageScreenName));
    const sr::Ref<InfoPageScreen> component = screen->get_PanelObject()->GetComponent<InfoPageScreen>();
    component->PushPage(index);
}

}  // namespace Game
