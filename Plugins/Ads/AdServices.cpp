#include "Plugins/Ads/AdServices.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Platform/Host/RunLoop.h"
#include "Runtime/Player/PluginMessageQueue.h"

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

void OfferWallService::start(const std::string& appKey, const std::string& userId, const std::string& placement) {
    record("start " + appKey + " " + userId + " " + placement);
    m_Started = true;
}

void OfferWallService::setReceiver(const std::string& objectName) {
    record("receiver " + objectName);
    m_Receiver = objectName;
}

void OfferWallService::request(int kind, bool notify) {
    record("request " + std::to_string(kind) + (notify ? " notify" : ""));
    if (m_Failure) {
        const std::string error = std::move(*m_Failure);
        m_Failure.reset();
        return answer("OnOfferWallRequestError", error);
    }
    if (kind != 0 && kind != 1) return answer("OnOfferWallRequestFailed", std::to_string(kind));
    if (!m_Available[kind]) return answer("OnOfferWallAdNotAvailable", std::to_string(kind));
    answer("OnOfferWallAdAvailable", std::to_string(kind) + "|ad-" + std::to_string(m_NextAd++));
}

void OfferWallService::show(int kind, const std::string& adId) {
    record("show " + std::to_string(kind) + " " + adId);
    if (kind == 0) {
        m_Currency.insert(m_Currency.end(), m_OfferCurrency.begin(), m_OfferCurrency.end());
        m_OfferCurrency.clear();
    }
    std::string end = std::to_string(kind) + "|" + (kind == 1 ? m_FinishStatus : std::string());
    if (m_FinishDelay <= 0) return answer("OnOfferWallAdFinished", end);
    host::RunLoop::main().postAfter(m_FinishDelay, [this, generation = m_Generation, end = std::move(end)] {
        if (generation == m_Generation) answer("OnOfferWallAdFinished", end);
    });
}

void OfferWallService::requestCurrency(const std::string& currency, bool notify) {
    record("currency " + currency + (notify ? " notify" : ""));
    if (!m_Started || m_Receiver.empty()) return;  // the reports wait for a started service
    std::vector<CurrencyReport> reports = std::move(m_Currency);
    m_Currency.clear();
    for (const CurrencyReport& report : reports) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, report.amount);
        answer("OnOfferWallCurrency", report.currency + "|" + std::string(buffer, ec == std::errc() ? end : buffer));
    }
}

void OfferWallService::setAvailable(int kind, bool available) {
    if (kind == 0 || kind == 1) m_Available[kind] = available;
}

void OfferWallService::answer(const char* method, const std::string& text) const {
    if (!m_Receiver.empty()) PluginSendMessage(m_Receiver.c_str(), method, text.c_str());
}

void OfferWallService::reset() {
    const uint64_t next = m_Generation + 1;
    *this = OfferWallService();
    m_Generation = next;
}

double ScriptedAdDelay(const host::Value& script) {
    const host::Value* delay = script.find("delay");
    if (delay == nullptr || !delay->isNumber() || !(delay->doubleValue() > 0)) return 0;
    return std::min(delay->doubleValue(), 600.0);
}

OfferWallService& GetOfferWallService() {
    static OfferWallService service;
    return service;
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
