#include "Game/Services/AdPlacements.h"

#include <string>

#include "Game/Services/AnalyticsManager.h"
#include "Game/Services/NativeAds.h"
#include "Game/Store/StoreServices.h"
#include "Game/Utilities/UnscaledTime.h"

namespace Game {

void AdPlacement::Show() {
    Flags |= kShownOnce;
    const sr::Ref<System::String> location = Location.get() != nullptr ? Location : sr::Str("");
    // The provider goes as the video provider's kind, as the store's
    // rewarded video reports it.
    if (NativeAds::ShowMainMenuInterstitial(location))
        AnalyticsManager::LogAdShown(std::to_string(VideoAdProvider::get_ProviderKind()), location->ToUtf8());
    Flags |= kShowing;
    OnShown();
}

void AdPlacement::Hide() {
    if (!IsShowing()) return;
    NativeAds::ReservedB(Location);
    Flags &= ~kShowing;
    OnHidden();
}

void AdPlacement::HideAllNative() { NativeAds::ReservedB(sr::Str("")); }

void TimedAdPlacement::Update() {
    if (!IsShowing()) return;
    Elapsed += UnscaledTime::get_DeltaTime();
    if (Elapsed >= HideDelay) Hide();
}

}  // namespace Game
