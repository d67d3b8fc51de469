#include "Game/Online/AdPlacements.h"

#include <string>

#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Store/StoreServices.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Utilities/UnscaledTime.h"

namespace Game {

void TimedAdPlacement::Update() {
    if (!IsShowing()) return;
    Elapsed += UnscaledTime::get_DeltaTime();
    if (Elapsed >= HideDelay) Hide();
}

}  // namespace Game
