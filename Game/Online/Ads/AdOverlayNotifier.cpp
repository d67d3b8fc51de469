#include "Game/Online/Ads/AdOverlayNotifier.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"

namespace Game {

void AdOverlayNotifier::NotifyShowing() { EventBus::Send(Names::TimeFreezeOn); }

void AdOverlayNotifier::NotifyClosed() { EventBus::Send(Names::TimeFreezeOff); }

}  // namespace Game
