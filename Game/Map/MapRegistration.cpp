#include "Game/Map/MapRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Map/MapButtonLock.h"
#include "Game/Map/MapClasses.h"
#include "Game/Map/MapDragController.h"
#include "Game/Map/MapMovers.h"
#include "Game/Map/MapFlyer.h"
#include "Game/Map/MapSpinner.h"
#include "Game/Map/NotificationBanner.h"
#include "Game/Map/WebRewardButtons.h"
#include "Game/Map/WebRewardRelay.h"

namespace Game {

void RegisterMapClasses(sr::Image* i) {
    AddMapClasses(i);
    AddGameClass<WebRewardOffer>(i);
    AddGameClass<WebRewardButtons>(i);
    AddGameClass<WebRewardRelay>(i);
    AddGameClass<MapButtonLock>(i);
    AddGameClass<DeactivateOnStart>(i);
    AddGameClass<ScreenOpenLock>(i);
    AddGameClass<MapShownMover>(i);
    AddGameClass<MapSpinner>(i);
    AddGameClass<MapZoomScaler>(i);
    AddGameClass<MapFlyer>(i);
    AddGameClass<MapDragController>(i);
    AddGameClass<MapDragRelay>(i);
    AddGameClass<MapPinchZoom>(i);
    i->Add<BannerMessageKind>();
    AddGameClass<BannerMessage>(i);
    AddGameClass<NotificationBanner>(i);
}

}  // namespace Game
