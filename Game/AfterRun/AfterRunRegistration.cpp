#include "Game/AfterRun/AfterRunRegistration.h"

#include "Game/AfterRun/AfterRunClasses.h"
#include "Game/AfterRun/PostRunPanelLayout.h"
#include "Game/AfterRun/PostRunResults.h"
#include "Game/AfterRun/PreviewCyclers.h"
#include "Game/AfterRun/PurchasePopupCycler.h"
#include "Game/AfterRun/OfferCycler.h"
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/AfterRun/RevivePricePanel.h"
#include "Game/AfterRun/RevivePurchase.h"
#include "Game/AfterRun/ReviveTokenPrompt.h"
#include "Game/AfterRun/RunFlowActions.h"
#include "Game/Framework/GameStatics.h"

namespace Game {

void RegisterAfterRunClasses(sr::Image* i) {
    AddGameClass<RevivePurchase>(i);
    i->Add<ReviveOfferState>();
    i->Add<ReviveOfferElements>();
    AddGameClass<ReviveOfferPanel>(i);
    AddGameClass<ReviveTokenPrompt>(i);
    AddGameClass<RevivePricePanel>(i);
    AddGameClass<RevivePriceTag>(i);
    AddGameClass<PostRunPanelLayout>(i);
    AddGameClass<PostRunResults>(i);
    AddGameClass<RunFlowActions>(i);
    AddGameClass<LinkOpener>(i);
    AddGameClass<GameDataActions>(i);
    AddGameClass<OfferCycler>(i);
    AddGameClass<ScreenPageCycler>(i);
    AddGameClass<EnumPageCycler>(i);
    AddGameClass<PurchasePopupCycler>(i);
    AddAfterRunClasses(i);
}

}  // namespace Game
