#include "Game/Online/Ads/AdOverlayNotifier.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"

namespace Game {

void AdOverlayNotifier::NotifyShowing() { EventBus::Send<Events::TimeFreezeOn>(); }

void AdOverlayNotifier::NotifyClosed() { EventBus::Send<Events::TimeFreezeOff>(); }

}  // namespace Game
