#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"
#include "Plugins/Analytics/AnalyticsServices.h"

// The three advert services the ads plugin drives. The host has none, so
// each is a recording fake: every call is kept as a line, and a test says
// what is ready or cached and completes native-advert requests by hand.
// Main thread.

// The mediation service: interstitials, rewarded video and native adverts
// for ad unit ids.
class MediationService : public RecordingService {
public:
    using NativeCompletion = std::function<void(const host::Value* properties, const std::string& error)>;

    void recordSessionEvent() { record("sessionEvent"); }
    void initialiseRewardedVideo() { record("initialiseRewardedVideo"); }
    void loadRewardedVideo(const std::string& unitId) { record("loadRewardedVideo " + unitId); }
    bool rewardedVideoAvailable(const std::string& unitId) const { return m_Available.count(unitId) > 0; }
    void presentRewardedVideo(const std::string& unitId) { record("presentRewardedVideo " + unitId); }
    void loadInterstitial(const std::string& unitId) { record("loadInterstitial " + unitId); }
    bool interstitialReady(const std::string& unitId) const { return m_Ready.count(unitId) > 0; }
    void showInterstitial(const std::string& unitId) { record("showInterstitial " + unitId); }
    // The assets asked for are part of the line.
    void requestNativeAd(const std::string& unitId, const std::vector<std::string>& assets, NativeCompletion done);
    void reportNative(const std::string& what) { record("native " + what); }
    // Stops every load in flight (the adverts blocked again); a native
    // request already out may still complete.
    void cancelLoads();

    // --- What a test scripts ---
    void setRewardedVideoAvailable(const std::string& unitId, bool available);
    void setInterstitialReady(const std::string& unitId, bool ready);
    size_t pendingNativeRequests() const { return m_Native.size(); }
    // Completes the oldest request with the properties, or with an error.
    void completeNativeRequest(const host::Value& properties);
    void failNativeRequest(const std::string& error);
    // Answers every later native request at once with these properties
    // (none: they wait for a test again).
    void setScriptedNativeAd(std::optional<host::Value> properties) { m_Scripted = std::move(properties); }
    void reset();

private:
    std::set<std::string> m_Available;
    std::set<std::string> m_Ready;
    std::vector<NativeCompletion> m_Native;
    std::optional<host::Value> m_Scripted;
};

// The second ad network: only initialised.
class SecondAdNetwork : public RecordingService {
public:
    void initialise(const std::string& accountId) { record("initialise " + accountId); }
};

// The interstitial network with named locations and a more-apps page.
class InterstitialNetwork : public RecordingService {
public:
    void start(const std::string& appId, const std::string& signature) { record("start " + appId + " " + signature); }
    void stop() { record("stop"); }
    void cache(const std::string& location) { record("cache " + location); }
    bool hasCached(const std::string& location) const { return m_Cached.count(location) > 0; }
    void show(const std::string& location) { record("show " + location); }
    void showMoreApps(const std::string& location) { record("showMoreApps " + location); }

    // --- What a test scripts ---
    void setCached(const std::string& location, bool cached);
    void reset();

private:
    std::set<std::string> m_Cached;
};

MediationService& GetMediationService();
SecondAdNetwork& GetSecondAdNetwork();
InterstitialNetwork& GetInterstitialNetwork();
