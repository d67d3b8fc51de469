#include "Plugins/Ads/AdServices.h"

#include <utility>

namespace {

void Mark(std::set<std::string>& marked, const std::string& key, bool on) {
    if (on)
        marked.insert(key);
    else
        marked.erase(key);
}

}  // namespace

void MediationService::requestNativeAd(const std::string& unitId, const std::vector<std::string>& assets,
                                       NativeCompletion done) {
    std::string line = "requestNativeAd " + unitId;
    for (const std::string& asset : assets) line += " " + asset;
    record(std::move(line));
    if (m_Scripted) return done(&*m_Scripted, "");
    m_Native.push_back(std::move(done));
}

void MediationService::cancelLoads() { record("cancelLoads"); }

void MediationService::setRewardedVideoAvailable(const std::string& unitId, bool available) {
    Mark(m_Available, unitId, available);
}

void MediationService::setInterstitialReady(const std::string& unitId, bool ready) { Mark(m_Ready, unitId, ready); }

void MediationService::completeNativeRequest(const host::Value& properties) {
    if (m_Native.empty()) return;
    NativeCompletion done = std::move(m_Native.front());
    m_Native.erase(m_Native.begin());
    done(&properties, "");
}

void MediationService::failNativeRequest(const std::string& error) {
    if (m_Native.empty()) return;
    NativeCompletion done = std::move(m_Native.front());
    m_Native.erase(m_Native.begin());
    done(nullptr, error);
}

void MediationService::reset() {
    clear();
    m_Available.clear();
    m_Ready.clear();
    m_Native.clear();
    m_Scripted.reset();
}

void InterstitialNetwork::setCached(const std::string& location, bool cached) { Mark(m_Cached, location, cached); }

void InterstitialNetwork::reset() {
    clear();
    m_Cached.clear();
}

MediationService& GetMediationService() {
    static MediationService service;
    return service;
}

SecondAdNetwork& GetSecondAdNetwork() {
    static SecondAdNetwork network;
    return network;
}

InterstitialNetwork& GetInterstitialNetwork() {
    static InterstitialNetwork network;
    return network;
}
