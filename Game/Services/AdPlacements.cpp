#include "Game/Services/AdPlacements.h"

#include "Game/Services/NativeAds.h"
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

void AdPlacement::ShowAt(const sr::Ref<System::String>& location) { NativeAds::ShowMainMenuInterstitial(OrEmpty(location)); }

// The plug-in's hide of a location, which has no effect there.
void AdPlacement::HideAt(const sr::Ref<System::String>& location) { NativeAds::ReservedB(OrEmpty(location)); }

void AdPlacement::HideAll() { HideAt(sr::Str("")); }

void TimedAdPlacement::Update() {
    if (!IsShowing()) return;
    Elapsed += UnscaledTime::get_DeltaTime();
    if (Elapsed >= HideDelay) Hide();
}

}  // namespace Game
