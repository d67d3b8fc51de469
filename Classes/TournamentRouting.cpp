#include "Classes/TournamentRouting.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Services/TournamentService.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

const std::string& TextOf(const host::Value* value) {
    static const std::string empty;
    return value && value->isString() ? value->stringValue() : empty;
}

// A number's string value: integers as integers, reals in their shortest form.
std::string NumberText(const host::Value* value) {
    if (!value || !value->isNumber()) return {};
    if (value->isIntegerNumber()) return std::to_string(value->int64Value());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value->doubleValue());
    return buffer;
}

// What a value shows in its platform description.
std::string Description(const host::Value& value) {
    if (value.isString()) return value.stringValue();
    if (value.isBool()) return value.boolValue() ? "1" : "0";
    return NumberText(&value);
}

void Join(std::string& out, const std::string& part, bool& first) {
    if (!first) out += '&';
    out += part;
    first = false;
}

}  // namespace

std::string TournamentUrlEncode(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    static constexpr const char* kAlsoEscaped = "!*'();:@&=+$,/?%#[]";
    std::string out;
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool unreserved = std::isalnum(b) || b == '-' || b == '.' || b == '_' || b == '~';
        const bool keptByURLs = b > 0x20 && b < 0x7F && !std::strchr("\"<>\\^`{|} ", c) && !std::strchr(kAlsoEscaped, c);
        if (unreserved || keptByURLs) {
            out += c;
        } else {
            out += '%';
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        }
    }
    return out;
}

const std::vector<const char*>& TournamentEventNames() {
    static const std::vector<const char*> names{
        services::kTournamentChallengeCountChanged, services::kTournamentInfo,
        services::kTournamentVirtualGoodsList,      services::kTournamentVirtualGoodsRollback,
        services::kTournamentUserValues,            services::kTournamentNotification};
    return names;
}

void RouteTournamentNotification(const host::Notification& notification) {
    const std::string& name = notification.name;
    const host::Value& info = notification.userInfo;
    const bool hasInfo = info.isDictionary();
    std::string text;
    bool first = true;
    if (name == services::kTournamentChallengeCountChanged) {
        const host::Value* count = hasInfo ? info.find("count") : nullptr;
        if (count && count->isNumber()) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%i", count->intValue());
            text = buffer;
            if (host::Application* app = host::Application::shared())
                app->setApplicationIconBadgeNumber(count->intValue());
        }
        PluginSendMessage(kTournamentServiceObject, "OnChallengeCountChanged", text.c_str());
    } else if (name == services::kTournamentInfo) {
        if (hasInfo) {
            for (const char* key : {"name", "campaignName", "sponsorName"})
                Join(text, TournamentUrlEncode(TextOf(info.find(key))), first);
            for (const char* key : {"startDate", "endDate"}) Join(text, TournamentUrlEncode(NumberText(info.find(key))), first);
            Join(text, TournamentUrlEncode(TextOf(info.find("logo"))), first);
        }
        PluginSendMessage(kTournamentServiceObject, "OnTournamentInfo", text.c_str());
    } else if (name == services::kTournamentVirtualGoodsList) {
        if (hasInfo) {
            Join(text, TextOf(info.find("transactionID")), first);
            if (const host::Value* goods = info.find("virtualGoods"); goods && goods->isArray())
                for (const host::Value& good : goods->arrayValue())
                    if (const host::Value* id = good.find("goodId"); id && id->isString()) Join(text, id->stringValue(), first);
        }
        PluginSendMessage(kTournamentServiceObject, "OnVirtualGoodsList", text.c_str());
    } else if (name == services::kTournamentVirtualGoodsRollback) {
        if (hasInfo) text = TextOf(info.find("transactionID"));
        PluginSendMessage(kTournamentServiceObject, "OnVirtualGoodsRollback", text.c_str());
    } else if (name == services::kTournamentUserValues) {
        if (hasInfo) {
            for (const char* table : {"variables", "dynamicConditions"})
                if (const host::Value* values = info.find(table); values && values->isDictionary())
                    for (const auto& [key, value] : values->dictionaryValue()) Join(text, key + Description(value), first);
        }
        PluginSendMessage(kTournamentValuesObject, "OnUserValues", text.c_str());
    }
}
