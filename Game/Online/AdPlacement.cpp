#include "Game/Online/AdPlacement.h"

#include <string>

#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Store/StoreServices.h"
#include "Game/Utilities/UnscaledTime.h"

namespace Game {

namespace {

sr::Ref<System::String> OrEmpty(const sr::Ref<System::String>& location) {
    return location.get() != nullptr ? location : sr::Str("");
}

}  // namespace

void AdPlacement::Show() {
    MarkShownOnce();
    ShowAt(Location);
    Flags |= kShowing;
    OnShown();
}

void AdPlacement::Hide() {
    if (!IsShowing()) return;
    HideAt(Location);
    Flags &= ~kShowing;
    OnHidden();
}

// A shown interstitial is reported, its provider as the video provider's
// kind, as the store's rewarded video reports it.
void AdPlacement::ShowAt(const sr::Ref<System::String>& location) {
    const sr::Ref<System::String> at = OrEmpty(location);
    if (NativeAds::ShowMainMenuInterstitial(at))
        AnalyticsManager::LogAdShown(std::to_string(VideoAdProvider::get_ProviderKind()), at->ToUtf8());
}

// The plug-in's hide of a location, which has no effect there.
void AdPlacement::HideAt(const sr::Ref<System::String>& location) { NativeAds::ReservedB(OrEmpty(location)); }

void AdPlacement::HideAll() { HideAt(sr::Str("")); }

}  // namespace Game
