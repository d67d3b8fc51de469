#include "Game/Store/StoreRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Store/ItemRetirementSwitch.h"
#include "Game/Store/ObjectListHolder.h"
#include "Game/Store/MenuComponents.h"
#include "Game/Store/OfferPromptList.h"
#include "Game/Store/OfferPromptRule.h"
#include "Game/Store/OwedBundleContents.h"
#include "Game/Store/Offers/ConfigRewardPreview.h"
#include "Game/Store/Offers/RemoteLinkPrompt.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoCardPanel.h"
#include "Game/Store/Offers/PromoCardChooser.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/PurchaseRunReport.h"
#include "Game/Store/SpecialOfferScreen.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreBadge.h"
#include "Game/Store/StoreSeenMarker.h"
#include "Game/Store/StoreContentChecks.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemButton.h"
#include "Game/Store/StoreItemList.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreItemWidgets.h"
#include "Game/Store/StoreItemView.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Store/StoreOfferPopupScreen.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Store/StoreRunReport.h"
#include "Game/Store/StoreServices.h"
#include "Game/Store/StoreSwitches.h"
#include "Game/Store/StoreTabs.h"
#include "Game/Store/UpgradeTexts.h"
#include "Game/Store/UpgradeInfoScreen.h"

namespace Game {

void RegisterStoreClasses(sr::Image* i) {
    AddGameClass<OfferPromptRule>(i);
    AddGameClass<OfferPromptList>(i);
    AddGameClass<ItemRetirementSwitch>(i);
    AddGameClass<ObjectListHolder>(i);
    AddGameClass<StoreOffer>(i);
    AddGameClass<StoreOfferPrompt>(i);
    AddGameClass<StoreOfferPopupScreen>(i);
    i->Add<StoreItemKind>();
    i->Add<StoreCurrency>();
    AddGameClass<StoreLevelTable>(i);
    AddGameClass<StoreItemAmounts>(i);
    AddGameClass<StoreItem>(i);
    AddGameClass<DeviceCapabilities>(i);
    AddGameClass<Store>(i);
    AddGameClass<StoreHelper>(i);
    AddGameClass<StoreOverrideEntry>(i);
    AddGameClass<StoreItemBaseline>(i);
    AddGameClass<StoreOverrides>(i);
    i->Add<PurchaseOutcome>();
    AddGameClass<AdRewardPair>(i);
    AddGameClass<PurchaseFlow>(i);
    AddGameClass<OwedBundleContents>(i);
    AddGameClass<PurchaseRunReport>(i);
    i->Add<StoreItemWidgetSlot>();
    i->Add<StoreItemButtonMode>();
    i->Add<StoreItemStatus>();
    AddGameClass<StoreItemWidgets>(i);
    AddGameClass<StoreItemWidgetHolder>(i);
    AddGameClass<StoreDecorMarker>(i);
    AddGameClass<StoreItemPresenter>(i);
    AddGameClass<StoreItemView>(i);
    AddGameClass<StoreOfferTarget>(i);
    AddGameClass<StoreItemListRow>(i);
    AddGameClass<StoreItemList>(i);
    AddGameClass<StoreItemButton>(i);
    AddGameClass<StoreSeenMarker>(i);
    AddGameClass<StoreBadge>(i);
    AddGameClass<StoreCharacterGate>(i);
    AddGameClass<StoreOfferSwitch>(i);
    AddGameClass<StoreTabs>(i);
    AddGameClass<NativeFeatureBinding>(i);
    AddGameClass<StoreRunReport>(i);
    AddStoreContentChecks();
    AddGameClass<DailyChallengeRewardsPanel>(i);
    AddGameClass<ShowOnceObject>(i);
    i->Add<VisibilityMode>();
    AddGameClass<ConditionalVisibility>(i);
    AddGameClass<SpecialOfferScreen>(i);
    AddGameClass<UpgradeInfoScreen>(i);
    AddGameClass<UpgradeDescriptionLabels>(i);
    // The configured links: the link card and the remote link prompt.
    AddGameClass<LinkCard>(i);
    AddGameClass<RemoteLinkPrompt>(i);
    // The configured reward preview and its named pictures.
    AddGameClass<NamedImage>(i);
    AddGameClass<ConfigRewardPreview>(i);
    // The promo cards: their records, the chooser and the screens' panel.
    i->Add<PromoCardCategory>();
    i->Add<PromoCard>();
    i->Add<PromoSchedule>();
    AddGameClass<PromoCardChooser>(i);
    AddGameClass<PromoCardPanel>(i);
    AddGameClass<PriceTag>(i);
}

}  // namespace Game
