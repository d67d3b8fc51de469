// The game's entry points of the offer-wall and rewarded-video service. A
// headless run scripts the service with --video-ads when it starts.
#include <fstream>
#include <optional>
#include <sstream>

#include "Platform/Host/Application.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Services/JsonValue.h"
#include "Plugins/Ads/AdServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace {

bool Flag(const host::Value& script, const char* key) {
    const host::Value* value = script.find(key);
    return value != nullptr && value->isBool() && value->boolValue();
}

// {"video": bool, "offer": bool, "status": text, "delay": seconds,
// "currency": [{"name": text, "amount": number}, ...]}: the currency reports
// are what an offer pays, due at the first currency update after one is shown.
void ScriptOfferWall(OfferWallService& service) {
    const host::Application* app = host::Application::shared();
    if (app == nullptr || app->options().videoAdsPath.empty()) return;
    std::ifstream file(app->options().videoAdsPath);
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<host::Value> script = services::ParseJsonValue(text.str());
    if (!script || !script->isDictionary()) {
        host::HostLog("Video ads file %s holds no JSON object", app->options().videoAdsPath.c_str());
        return;
    }
    service.setAvailable(0, Flag(*script, "offer"));
    service.setAvailable(1, Flag(*script, "video"));
    if (const host::Value* status = script->find("status"); status != nullptr && status->isString())
        service.setFinishStatus(status->stringValue());
    service.setFinishDelay(ScriptedAdDelay(*script));
    if (const host::Value* reports = script->find("currency"); reports != nullptr && reports->isArray())
        for (const host::Value& report : reports->arrayValue()) {
            const host::Value* name = report.find("name");
            const host::Value* amount = report.find("amount");
            if (name == nullptr || !name->isString() || amount == nullptr || !amount->isNumber()) continue;
            service.addCurrencyReportAfterOffer({name->stringValue(), amount->doubleValue()});
        }
}

}  // namespace

extern "C" {

int32_t offerWallStart(const char* appKey, const char* userId, const char* placement) {
    OfferWallService& service = GetOfferWallService();
    if (!service.started()) ScriptOfferWall(service);
    service.start(plugins::PluginText(appKey), plugins::PluginText(userId), plugins::PluginText(placement));
    host::HostLog("%s", "Offer wall started");
    return 1;
}

void offerWallSetOption(int32_t on) { GetOfferWallService().setOption(on != 0); }
void offerWallSetReceiver(const char* objectName) { GetOfferWallService().setReceiver(plugins::PluginText(objectName)); }
void offerWallRequest(int32_t kind, int32_t notify) { GetOfferWallService().request(kind, notify != 0); }
void offerWallShow(int32_t kind, const char* adId) {
    host::HostLog("Offer wall shows kind %d", kind);
    GetOfferWallService().show(kind, plugins::PluginText(adId));
}
void offerWallRequestCurrency(const char* currency, int32_t notify) {
    GetOfferWallService().requestCurrency(plugins::PluginText(currency), notify != 0);
}

}  // extern "C"
