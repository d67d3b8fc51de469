#include "Game/Popups/PopupsRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Popups/BundleAddress.h"
#include "Game/Popups/EventProgressScreens.h"
#include "Game/Popups/ItemGrantedScreen.h"
#include "Game/Popups/ItemGrantedScreens.h"
#include "Game/Popups/ItemsReceivedScreen.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/NoticeService.h"
#include "Game/Popups/PackContentsScreen.h"
#include "Game/Popups/PopupClasses.h"
#include "Game/Popups/PrizeChoiceOffer.h"
#include "Game/Popups/PrizeChoiceScreen.h"
#include "Game/Popups/PurchasedItemScreen.h"
#include "Game/Popups/RewardContentChecks.h"
#include "Game/Popups/RewardNoticePanel.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Popups/RewardRunReport.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Popups/RewardsGrantedScreen.h"

namespace Game {

void RegisterPopupsClasses(sr::Image* i) {
    AddPopupClasses(i);
    AddGameClass<MenuRows>(i);
    AddGameClass<PostRunValue>(i);
    AddGameClass<UnlockEventCounter>(i);
    AddGameClass<BundleAddress>(i);
    AddGameClass<ItemCard>(i);
    AddGameClass<ItemCardRenderer>(i);
    AddGameClass<NoticeTemplate>(i);
    AddGameClass<RewardNotice>(i);
    AddGameClass<RewardNoticePanel>(i);
    AddGameClass<HeldNotice>(i);
    AddGameClass<NoticeService>(i);
    AddGameClass<PurchasedItemScreen>(i);
    AddGameClass<ItemGrantedScreen>(i);
    AddGameClass<ItemGrantedAltScreen>(i);
    AddGameClass<ItemsReceivedScreen>(i);
    AddGameClass<PrizeChoiceScreen>(i);
    AddGameClass<PrizeChoiceOffer>(i);
    AddGameClass<RewardsGrantedScreen>(i);
    AddGameClass<PackContentsScreen>(i);
    AddGameClass<EventProgressScreen>(i);
    AddGameClass<CharacterEventScreen>(i);
    AddGameClass<RemainingRecordsScreen>(i);
    AddGameClass<RewardRunReport>(i);
    AddRewardContentChecks();
}

}  // namespace Game
