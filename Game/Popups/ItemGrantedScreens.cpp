#include "Game/Popups/ItemGrantedScreens.h"

#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"

namespace Game {

namespace R = RewardNames;

// --- The granted item ----------------------------------------------------------

void ItemGrantedAltScreen::Show(const sr::Ref<StoreItem>& item, int32_t count) {
    grantedItem = item;
    grantedCount = count;
    MenuRows::OpenScreen(R::ItemGrantedAltScreenName);
}

std::string_view ItemGrantedAltScreen::GetTitleKey() const { return R::ItemGrantedAltTitleKey; }
std::string_view ItemGrantedAltScreen::GetSubtitleKey() const { return R::ItemGrantedAltSubtitleKey; }

}  // namespace Game
