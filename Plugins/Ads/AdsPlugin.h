#pragma once

#include <string>

// The ads plugin's native side: named placements over the mediation
// service, the second network and the interstitial network. It starts only
// once the adverts are unblocked for the player; blocking again drops the
// placements and stops the services' loads. The game's entry points are in
// Plugins/Include/NativeEntryPoints.h. Main thread.

// The "Adverts" age-block switch.
void adsSetAgeBlocked(bool blocked);
bool adsIsConfigured();
bool adsIsStarted();
// How many times the plugin started (tests).
int adsStartCount();

// The services' callbacks, as the plugin's one delegate answers them.
namespace AdsDelegate {
void interstitialAppeared();
void rewardedVideoAppeared();
// Disappeared or expired: the game resumes, the placement loads again.
void interstitialDisappeared(const std::string& unitId);
void rewardedVideoDisappeared(const std::string& unitId);
void rewardedVideoShouldReward(const std::string& unitId, const std::string& currency, const std::string& amount);
void networkInterstitialDisplayed();
void networkInterstitialClosed();
}  // namespace AdsDelegate

// The mediation service's answers as the player's --ads file scripts them
// (tests; after the start): the interstitial and the video filled or not,
// and how a shown video ends ("completed", "skipped", "failed CODE").
void SetAdsAnswersForTesting(const std::string& json);

// Back to the state at process start (tests): blocked, unconfigured, no
// placement, no reward queued, the service fakes cleared.
void ResetAdsPluginForTesting();
