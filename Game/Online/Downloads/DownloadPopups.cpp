#include "Game/Online/Downloads/DownloadPopups.h"

#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"

namespace Game {

namespace R = RewardNames;

sr::Ref<AnimatedPanel> CharacterDownloadPopup::Open(const sr::Ref<StoreItem>& shown) {
    item = shown;
    return MenuRows::OpenScreen(R::CharacterDownloadScreenName);
}

sr::Ref<AnimatedPanel> ContentDownloadPopup::Open(const sr::Ref<StoreItem>& shown) {
    item = shown;
    return MenuRows::OpenScreen(R::ContentDownloadScreenName);
}

}  // namespace Game
