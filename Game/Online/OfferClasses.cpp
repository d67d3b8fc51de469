#include "Game/Online/OfferClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Menus/PanelSequence.h"
#include "Game/Online/Analytics/AnalyticsParameter.h"
#include "Game/Online/RewardedOfferPopup.h"

namespace Game {

void AddOfferClasses(sr::Image* i) {
    AddGameClass<AnalyticsParameter>(i);
    AddGameClass<SessionProbe>(i);
    AddGameClass<PanelSequence>(i);
    i->Add<RewardedOfferState>();
    AddGameClass<RewardedOfferPopup>(i);
}

}  // namespace Game
