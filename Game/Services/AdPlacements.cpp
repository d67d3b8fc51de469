#include "Game/Services/AdPlacements.h"

#include "Game/Services/NativeAds.h"
#include "Game/Utilities/UnscaledTime.h"

namespace Game {

void AdPlacement::Show() {
    Flags |= kShownOnce;
    NativeAds::ShowMainMenuInterstitial(Location.get() != nullptr ? Location : sr::Str(""));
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
