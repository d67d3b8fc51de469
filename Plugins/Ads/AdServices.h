#pragma once

#include <cstdint>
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

// The offer-wall and rewarded-video service. Kind 0 is the offer advert,
// kind 1 the video. It answers on the main thread through its one
// receiver, the object named at registration: each answer is a plug-in
// message to that object (none before a receiver is named). A request is
// answered at once, available or not as scripted; a shown advert closes
// (a video with the scripted status) at once, or the scripted seconds of
// the main run loop's clock later, as a real advert plays for a while; a
// currency update delivers the reports held for it, oldest first, each once.
// Reports an offer earns are held back until an offer advert has been shown,
// as the offers' own pay comes only once the player has taken one.
class OfferWallService : public RecordingService {
public:
    struct CurrencyReport {
        std::string currency;
        double amount = 0;
    };

    void start(const std::string& appKey, const std::string& userId, const std::string& placement);
    void setOption(bool on) { record(std::string("option ") + (on ? "1" : "0")); }
    void setReceiver(const std::string& objectName);
    void request(int kind, bool notify);
    void show(int kind, const std::string& adId);
    void requestCurrency(const std::string& currency, bool notify);
    bool started() const { return m_Started; }

    // --- What a test or a headless run scripts ---
    void setAvailable(int kind, bool available);
    void setFinishStatus(std::string status) { m_FinishStatus = std::move(status); }
    // Seconds a shown advert plays before it reports its end; 0: at once.
    void setFinishDelay(double seconds) { m_FinishDelay = seconds; }
    void addCurrencyReport(CurrencyReport report) { m_Currency.push_back(std::move(report)); }
    void addCurrencyReportAfterOffer(CurrencyReport report) { m_OfferCurrency.push_back(std::move(report)); }
    // The next request fails with this text instead of an answer.
    void failNextRequest(std::string error) { m_Failure = std::move(error); }
    void reset();

private:
    void answer(const char* method, const std::string& text) const;

    bool m_Started = false;
    std::string m_Receiver;
    bool m_Available[2] = {false, false};
    int m_NextAd = 1;
    std::string m_FinishStatus = "completed";
    double m_FinishDelay = 0;
    uint64_t m_Generation = 0;  // a reset drops the ends still to come
    std::vector<CurrencyReport> m_Currency;
    std::vector<CurrencyReport> m_OfferCurrency;  // due once an offer advert is shown
    std::optional<std::string> m_Failure;
};

// The "delay" of a headless run's answers file: the seconds a shown advert
// plays before it ends, from 0 (the default, also for a value that is no
// number) to 600.
double ScriptedAdDelay(const host::Value& script);

MediationService& GetMediationService();
OfferWallService& GetOfferWallService();
SecondAdNetwork& GetSecondAdNetwork();
InterstitialNetwork& GetInterstitialNetwork();
