#include "Game/Popups/PopupClasses.h"

#include "Game/Online/ContentPacks/OfferPriceButton.h"
#include "Game/Online/ContentPacks/PackPanel.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Popups/GiftMessageScheduler.h"
#include "Game/Popups/GiftMessageScreen.h"
#include "Game/Popups/GiftMessages.h"
#include "Game/Popups/PromoMessage.h"
#include "Game/Popups/PromoReward.h"
#include "Game/Popups/PopupQueue.h"
#include "Game/Popups/DailyRunsCondition.h"
#include "Game/Popups/DateWindowCondition.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggerManager.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Popups/RunPacingCondition.h"
#include "Game/Popups/RecordText.h"
#include "Game/Popups/RewardViews.h"
#include "Game/Menus/ScreenOpeners.h"

namespace Game {

void AddPopupClasses(sr::Image* i) {
    i->Add<RecordTextSlot>();
    AddGameClass<RecordTextTable>(i);
    AddGameClass<RecordText>(i);
    i->Add<PopupKind>();
    AddGameClass<PopupRequest>(i);
    AddGameClass<RewardCarouselEntry>(i);
    AddGameClass<RewardCarousel>(i);
    AddGameClass<ItemPriceView>(i);
    AddGameClass<PopupWidgetGroups>(i);
    AddGameClass<RecordStartedPanel>(i);
    AddGameClass<RecordProgressPanel>(i);
    AddGameClass<RecordCompletedPanel>(i);
    AddGameClass<RecordActivatedPanel>(i);
    AddGameClass<EventDetailsPanel>(i);
    AddGameClass<EventUnavailablePanel>(i);
    AddGameClass<EventTierPanel>(i);
    AddGameClass<RecordTierPanel>(i);
    AddGameClass<RecordRewardsPanel>(i);
    AddGameClass<PopupQueue>(i);
    AddGameClass<EventRunLauncher>(i);
    AddGameClass<EventPreviewSwitch>(i);
    i->Add<PopupConditionKind>();
    AddGameClass<PopupCondition>(i);
    AddGameClass<AlwaysCondition>(i);
    AddGameClass<OncePerDayCondition>(i);
    AddGameClass<MaxShowsCondition>(i);
    AddGameClass<CooldownCondition>(i);
    AddGameClass<ShowOnceCondition>(i);
    AddGameClass<DateWindowCondition>(i);
    AddGameClass<RunPacingCondition>(i);
    AddGameClass<DailyRunsCondition>(i);
    AddGameClass<StatBelowCondition>(i);
    AddGameClass<AfterEventCondition>(i);
    i->Add<SignInRequirement>();
    i->Add<NetworkRequirement>();
    i->Add<SwitchState>();
    AddGameClass<SignInCondition>(i);
    AddGameClass<NetworkCondition>(i);
    AddGameClass<SwitchCondition>(i);
    AddGameClass<PopupConditionTypes>(i);
    AddGameClass<PopupTriggerEntry>(i);
    AddGameClass<PopupCallbacks>(i);
    AddGameClass<PopupTrigger>(i);
    AddGameClass<PopupLimit>(i);
    i->Add<PopupManagerState>();
    AddGameClass<PopupTriggerManager>(i);
    AddGameClass<PopupOccasion>(i);
    AddGameClass<GiftMessage>(i);
    // The next mission level's reward screen, beside the gift message's.
    AddGameClass<NextRewardScreen>(i);
    AddGameClass<KeyedDecoration>(i);
    AddGameClass<ItemPreview>(i);
    AddGameClass<GiftMessageScreen>(i);
    AddGameClass<GiftMessageScheduler>(i);
    AddGameClass<PromoMessage>(i);
    AddGameClass<PromoReward>(i);
}

}  // namespace Game
