#include "Game/Texts/LanguageInfo.h"

#include <array>
#include <bit>
#include <string>

#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

constexpr int32_t kLanguageCount = 13;
// By bit position: the code of each language, its tag and its short code.
constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {
    "en", "en-us", "fr", "it", "de", "es", "pt", "pt-br", "ru", "ko", "zh", "ja", "zh"};
constexpr std::array<std::string_view, kLanguageCount> kLanguageTags = {
    "en-GB", "en-US", "fr-FR", "it-IT", "de-DE", "es-ES", "pt-PT", "pt-BR", "ru-RU", "ko-KR", "zh-CN", "ja-JP", "zh-TW"};
constexpr std::array<std::string_view, kLanguageCount> kShortCodes = {
    "en", "en", "fr", "it", "ger", "spa", "pt", "pt", "ru", "kor", "zh", "ja", "zh"};
constexpr std::string_view kLatinScript = "latn";

// The engine's system languages the game tells apart.
enum SystemLanguage : int32_t {
    kChinese = 6,
    kEnglish = 10,
    kFrench = 14,
    kGerman = 15,
    kItalian = 21,
    kJapanese = 22,
    kKorean = 23,
    kPortuguese = 28,
    kRussian = 30,
    kSpanish = 34,
};

bool Holds(int32_t set, Language value) { return (set & static_cast<int32_t>(value)) != 0; }

}  // namespace

int32_t DeviceLocale::GetLocaleLanguage() { return getLocaleLanguage(); }

int32_t DeviceLocale::GetLocaleCountry() { return getLocaleCountry(); }

int32_t DeviceLocale::GetSystemLanguage() {
    return systemLanguage >= 0 ? systemLanguage : OrvanEngine::Application::get_systemLanguage();
}

int32_t LanguageInfo::BitPosition(Language value) {
    return std::countr_zero(static_cast<uint32_t>(static_cast<int32_t>(value)));
}

bool LanguageInfo::IsMember(Language value) {
    const auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
    return std::popcount(bits) == 1 && std::countr_zero(bits) < kLanguageCount;
}

sr::Ref<sr::Array<sr::Ref<System::String>>> LanguageInfo::get_LanguageTags() {
    auto tags = sr::Array<sr::Ref<System::String>>::New(kLanguageCount);
    for (int32_t i = 0; i < kLanguageCount; ++i) (*tags)[i] = sr::Str(kLanguageTags[i]);
    return tags;
}

std::string_view LanguageInfo::NumberCultureName() { return kLanguageTags[BitPosition(Language::EnglishUS)]; }

void LanguageInfo::Awake() {
    Localization::set_Language(sr::Ref<LanguageInfo>(this));
    locale = static_cast<LocaleFlag>(1 << DeviceLocale::GetLocaleLanguage());
    if ((static_cast<int32_t>(locale) & supportedLocales) != static_cast<int32_t>(locale)) locale = defaultLocale;
    language = ResolveLanguage(DetectLanguage());
}

int32_t LanguageInfo::get_RegionCode() const {
    const int32_t at = BitPosition(language);
    return regionCodes != nullptr && at >= 0 && at < regionCodes->Length() ? (*regionCodes)[at] : 0;
}

// The run summary's "languages chosen" lists each choice and the language
// it came to ("German EnglishUS" on a build without German texts).
void LanguageInfo::SetLanguage(Language value) {
    languageForced = true;
    forcedLanguage = value;
    language = ResolveLanguage(DetectLanguage());
    OrvanEngine::RunSummary::Append(sr::Str("languages chosen"), sr::Str(sr::EnumToString(value)->ToUtf8() + " " +
                                                                         sr::EnumToString(language)->ToUtf8()));
    if (const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable(); table != nullptr) table->Reload();
}

Language LanguageInfo::DetectLanguage() const {
    if (languageForced) return forcedLanguage;
    switch (DeviceLocale::GetSystemLanguage()) {
        case kFrench: return Language::French;
        case kItalian: return Language::Italian;
        case kGerman: return Language::German;
        case kSpanish: return Language::Spanish;
        case kPortuguese: return locale == LocaleFlag::PtBR ? Language::PortugueseBrazil : Language::Portuguese;
        case kRussian: return Language::Russian;
        case kChinese: return Language::ChineseSimplified;
        case kJapanese:
        case kKorean: return Language::English;
        default: return locale == LocaleFlag::EnUS ? Language::EnglishUS : Language::English;
    }
}

Language LanguageInfo::ResolveLanguage(Language value) const {
    if (!IsMember(value)) return value;
    const auto pick = [&](Language first, Language second) {
        if (Holds(supportedLanguages, first)) return first;
        if (Holds(supportedLanguages, second)) return second;
        return defaultLanguage;
    };
    switch (value) {
        case Language::English: return pick(Language::English, Language::EnglishUS);
        case Language::EnglishUS: return pick(Language::EnglishUS, Language::English);
        case Language::Portuguese: return pick(Language::Portuguese, Language::PortugueseBrazil);
        case Language::PortugueseBrazil: return pick(Language::PortugueseBrazil, Language::Portuguese);
        default: return Holds(supportedLanguages, value) ? value : defaultLanguage;
    }
}

LocaleFlag LanguageInfo::ResolveLocale(LocaleFlag value) const {
    const auto bits = static_cast<int32_t>(value);
    return (bits & supportedLocales) == bits ? value : defaultLocale;
}

sr::Ref<System::String> LanguageInfo::GetLanguageCode() const {
    return IsMember(language) ? sr::Str(kLanguageCodes[BitPosition(language)]) : sr::Str("");
}

sr::Ref<System::String> LanguageInfo::GetWritingSystemCode() const {
    if (!IsMember(language)) return sr::Str("");
    switch (language) {
        case Language::ChineseSimplified:
        case Language::ChineseTraditional: return sr::Str(kLanguageCodes[BitPosition(Language::ChineseSimplified)]);
        case Language::Korean:
        case Language::Japanese: return GetLanguageCode();
        default: return sr::Str(kLatinScript);
    }
}

sr::Ref<System::String> LanguageInfo::GetShortLanguageCode() {
    const sr::Ref<LanguageInfo> info = Localization::get_Language();
    const Language current = info != nullptr ? info->language : Language::English;
    return sr::Str(kShortCodes[IsMember(current) ? BitPosition(current) : 0]);
}

Country LanguageInfo::GetCountry() {
    const int32_t value = DeviceLocale::GetLocaleCountry();
    return value >= 0 && value < sr::EnumMemberCount<Country>() ? static_cast<Country>(value) : Country::Unknown;
}

sr::Ref<System::String> LanguageInfo::GetCountryName() { return sr::EnumToString(GetCountry()); }

Country LanguageInfo::ParseCountryCode(const sr::Ref<System::String>& text) {
    if (text.get() == nullptr) return Country::Unknown;
    const sr::Ref<System::String> upper = sr::ToUpperInvariant(text.get());
    if (upper->View() == u"US") return Country::US;
    if (upper->View() == u"GB") return Country::GB;
    if (upper->Length() != 2 || !sr::EnumIsDefined(sr::ClassOf<Country>(), upper->View())) return Country::Unknown;
    return sr::EnumParse<Country>(upper->View(), false);
}

}  // namespace Game
