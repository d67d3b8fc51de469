#pragma once

// Platform events that must reach scripts but arrive where script code must
// not run (inside a platform callback, in the middle of rebuilding the
// display list): the application layer only marks them, and once per frame
// the player loop's application-event step delivers each marked event once.
// Several events of one kind between two frames arrive as one. Main thread.

// The display list is being rebuilt.
void MarkDisplaysUpdatedPending();
// The banner and interstitial events of the ad views; the argument is the
// platform object and is not used.
void AppBannerWasClicked(void* banner);
void AppBannerWasLoaded(void* banner);
void AppInterstitialWasLoaded(void* interstitial);

// For each marked event, in this order: OrvanEngine.Display::FireDisplaysUpdated,
// OrvanEngine.ADBannerView::FireBannerWasClicked,
// OrvanEngine.ADBannerView::FireBannerWasLoaded,
// OrvanEngine.ADInterstitialAd::FireInterstitialWasLoaded; every mark is
// cleared.
void DeliverApplicationEvents();
