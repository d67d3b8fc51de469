#include "Plugins/Device/DeviceQueries.h"

#include <array>
#include <string_view>

#include "Platform/Host/Application.h"
#include "Platform/Host/Device.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace {

// The order is the numbering: a code's number is its place, from 1.
constexpr std::array<std::string_view, 126> kCountries = {
    "AF", "AL", "AE", "AR", "AM", "AU", "AT", "AZ", "BE", "BD", "BG", "BH", "BA", "BY", "BZ", "BO", "BR", "BN",
    "CA", "CH", "CL", "CN", "CO", "CR", "CZ", "DE", "DK", "DO", "DZ", "EC", "EG", "ES", "EE", "ET", "FI", "FR",
    "FO", "GB", "GE", "GR", "GL", "GT", "HK", "HN", "HR", "HU", "ID", "IN", "IE", "IR", "IQ", "IS", "IL", "IT",
    "JM", "JO", "JP", "KZ", "KE", "KG", "KH", "KR", "KW", "LA", "LB", "LY", "LI", "LK", "LT", "LU", "LV", "MO",
    "MA", "MC", "MV", "MX", "MK", "MT", "ME", "MN", "MY", "NG", "NI", "NL", "NO", "NP", "NZ", "OM", "PK", "PA",
    "PE", "PH", "PL", "PR", "PT", "PY", "QA", "RO", "RU", "RW", "SA", "CS", "SN", "SG", "SV", "RS", "SK", "SI",
    "SE", "SY", "TJ", "TH", "TM", "TT", "TN", "TR", "TW", "UA", "UY", "US", "UZ", "VE", "VN", "YE", "ZA", "ZW"};

struct LanguageEntry {
    std::string_view identifier;
    int32_t number;
};
constexpr LanguageEntry kLanguages[] = {{"en_US", 1}, {"pt_BR", 2}, {"ja_JP", 3},
                                        {"ko_KR", 4}, {"zh_CN", 5}, {"zh_TW", 5}};

// Web addresses: the only URLs a headless system opens.
bool CanOpen(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

int32_t LocaleLanguageNumber(const std::string& id) {
    for (const LanguageEntry& e : kLanguages)
        if (id == e.identifier) return e.number;
    return 0;
}

int32_t LocaleCountryNumber(const std::string& id) {
    const std::string country = id.size() >= 3 ? id.substr(id.size() - 2) : id;
    for (size_t i = 0; i < kCountries.size(); ++i)
        if (country == kCountries[i]) return static_cast<int32_t>(i + 1);
    return 0;
}

SystemMusicPlayer& SystemMusicPlayer::shared() {
    static SystemMusicPlayer player;
    return player;
}

extern "C" {

int32_t canOpenUrl(const char* url) { return CanOpen(plugins::PluginText(url)) ? 1 : 0; }

int32_t openUrlIfPossible(const char* url) {
    const std::string text = plugins::PluginText(url);
    host::Application* app = host::Application::shared();
    if (!CanOpen(text) || !app) return 0;
    app->openURL(text);
    return 1;
}

char* getAdvertisingIdentifier() {
    const AdvertisingIdentifierSource& source = CurrentAdvertisingIdentifierSource();
    return source ? plugins::CopyPluginText(source().identifier) : nullptr;
}

int32_t isMusicPlayerPlaying() {
    return SystemMusicPlayer::shared().state == SystemMusicPlayer::State::Playing ? 1 : 0;
}

int32_t getLocaleLanguage() { return LocaleLanguageNumber(host::Device::current().localeIdentifier()); }
int32_t getLocaleCountry() { return LocaleCountryNumber(host::Device::current().localeIdentifier()); }

int32_t getPurchaseHoldFrames() {
    const host::Application* app = host::Application::shared();
    return app != nullptr ? app->options().purchaseHoldFrames : 0;
}

}  // extern "C"
