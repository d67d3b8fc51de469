#include "Game/Services/OfferClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/HUD/PanelSequence.h"
#include "Game/Services/AnalyticsParameter.h"
#include "Game/Services/RewardedOfferPopup.h"

namespace Game {

void AddOfferClasses(sr::Image* i) {
    AddGameClass<AnalyticsParameter>(i);
    AddGameClass<SessionProbe>(i);
    AddGameClass<PanelSequence>(i);
    i->Add<RewardedOfferState>();
    AddGameClass<RewardedOfferPopup>(i);
}

}  // namespace Game
